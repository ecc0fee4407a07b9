// The new-plan screen as the Planner's New command shows it: Continue only
// for a date, a birth date that gives no age refused on the screen, Cancel,
// Esc and the close box giving the empty text, and the help link.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "interview/new_plan_dialog.h"
#include "model/dates.h"
#include "platform/help_service.h"
#include "platform/prompter.h"
#include "support/fixed_clock.h"
#include "support/recording_help_service.h"
#include "support/scripted_prompter.h"

namespace kv {
namespace {

// Each test shows the one screen through askBirthDate, with the clock at 15 March 2011; the
// scripted prompter records any message the screen raises, and the help recorder records the
// topics it opens.
class NewPlanDialogTest : public ::testing::Test {
protected:
    // Shows the screen through the seam and runs `steps` once it is up.
    std::string ask(std::function<void()> steps) {
        // The steps are queued on a zero timer so they run inside the modal loop that askBirthDate
        // starts. Run before the call, they would find the screen hidden; after it, they would
        // never run, since the call blocks until the screen closes.
        QTimer::singleShot(0, [this, steps] {
            EXPECT_EQ(QApplication::activeModalWidget(), &screen);
            steps();
            // Command2 is the Cancel button. It is clicked when the steps leave the screen open,
            // so the loop always ends and a failing test cannot hang.
            if (screen.isVisible()) screen.findChild<QPushButton*>("Command2")->click();
        });
        return screen.askBirthDate();
    }
    // Found by object name; a renamed widget makes findChild return null.
    QLineEdit* box() { return screen.findChild<QLineEdit*>("Text1"); }
    QPushButton* continueButton() { return screen.findChild<QPushButton*>("Command1"); }

    FixedClock clock{makeDate(2011, 3, 15)};
    ScriptedPrompter prompter;
    RecordingHelpService help;
    NewPlanDialog screen{clock, prompter, help};
};

TEST_F(NewPlanDialogTest, ContinueIsEnabledExactlyWhileTheBoxHoldsADate) {
    const std::string answer = ask([this] {
        EXPECT_EQ(screen.windowTitle().toStdString(), "Kestrelvane - New Plan");
        EXPECT_EQ(screen.findChild<QLabel*>("Label3")->text().toStdString(), "Starting a New Kestrelvane Plan");
        EXPECT_TRUE(box()->text().isEmpty());
        EXPECT_FALSE(continueButton()->isEnabled());
        // A date cut short and one naming a day the month lacks both keep Continue disabled, so
        // the test is on the date and not on the characters.
        box()->setText("6/1/");
        EXPECT_FALSE(continueButton()->isEnabled());
        box()->setText("6/1/1960");
        EXPECT_TRUE(continueButton()->isEnabled());
        box()->setText("2/30/1960");
        EXPECT_FALSE(continueButton()->isEnabled());
        box()->setText("6/1/1960");
        continueButton()->click();
    });
    EXPECT_EQ(answer, "6/1/1960");
    // A birth date that gives an age closes the screen with the typed text and raises no message.
    EXPECT_TRUE(prompter.asked().empty());
}

TEST_F(NewPlanDialogTest, RefusesABirthDateThatGivesNoAgeAndStaysOpen) {
    const std::string message = "The birthdate you entered is invalid, please re-enter as mm/dd/yyyy";
    const std::string answer = ask([&] {
        // Both texts pass the date test, so Continue is enabled, but neither gives an age; each
        // click raises the message and leaves the screen up.
        for (const char* bad : {"1/1/2150", "1/1/1800"}) {
            box()->setText(bad);
            ASSERT_TRUE(continueButton()->isEnabled()) << bad;
            continueButton()->click();
            EXPECT_TRUE(screen.isVisible()) << bad;
            EXPECT_EQ(box()->text().toStdString(), bad);  // kept for correcting
        }
        // Enter presses Continue as well.
        box()->setText("1960");
        // A bare year counts as a date, so Return sent to the box closes the screen with it, as a
        // click on Continue would.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(box(), &enter);
    });
    EXPECT_EQ(answer, "1960");
    ASSERT_EQ(prompter.asked().size(), 2u);
    EXPECT_EQ(prompter.asked()[0].text, message);
    EXPECT_EQ(prompter.asked()[1].text, message);
    EXPECT_EQ(prompter.asked()[0].icon, PromptIcon::Exclamation);
}

// The typed date is dropped whichever way the screen is left without Continue.
TEST_F(NewPlanDialogTest, CancelEscAndTheCloseBoxGiveTheEmptyText) {
    EXPECT_EQ(ask([this] {
                  box()->setText("6/1/1960");
                  screen.findChild<QPushButton*>("Command2")->click();
              }),
              "");
    EXPECT_EQ(ask([this] {
                  box()->setText("6/1/1960");
                  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                  QCoreApplication::sendEvent(box(), &esc);
              }),
              "");
    EXPECT_EQ(ask([this] {
                  box()->setText("6/1/1960");
                  screen.close();
              }),
              "");
    // Each showing starts empty again.
    EXPECT_EQ(ask([this] { EXPECT_TRUE(box()->text().isEmpty()); }), "");
}

TEST_F(NewPlanDialogTest, ClickHereOpensTheTaxCategoriesHelpAndLeavesTheScreenOpen) {
    ask([this] {
        auto* text = screen.findChild<QLabel*>("Label4");
        EXPECT_TRUE(text->text().contains("Click here"));
        // Emitting linkActivated acts as a click on the link; the recorder must then hold that one
        // topic, and the screen must still be showing.
        Q_EMIT text->linkActivated("help");
        EXPECT_TRUE(screen.isVisible());
    });
    EXPECT_EQ(help.shown(), std::vector<int>{25});
}

}  // namespace
}  // namespace kv
