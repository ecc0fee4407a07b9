// A Financial Event made through the Interview's "Create your own Event..."
// with the wizard, in the assembled program: the wizard names its Inheritance
// as the Interview's own group, the Interview shows it when the user comes
// back to it, and Finish keeps it.

#include <QRadioButton>
#include <algorithm>

#include "editors/event_dialog.h"
#include "editors/wizard_types.h"
#include "new_user_fixture.h"

namespace kv::test {
namespace {

// The default plan of a person born on 1 March 1966 on the working Planner.
class InterviewEventsTest : public NewUserTest {
protected:
    void SetUp() override {
        doc.plan.birthDate = makeDate(1966, 3, 1);
        start();
        planner().uncover();
        prompter.clear();
    }
};

TEST_F(InterviewEventsTest, AnInheritanceMadeWithTheWizardIsShownAndKeptAtFinish) {
    trigger("mnuInterview");
    ASSERT_TRUE(interview().isVisible());
    activate(&interview());
    next();
    next();
    next();
    ASSERT_EQ(interview().currentPage(), 4);
    ASSERT_TRUE(in<QRadioButton>(&interview(), "Option10")->isChecked());

    // "Create your own Event...": the wizard's Inheritance, saved in the editor.
    whenModal([](QDialog* wizard) {
        EXPECT_EQ(wizard->windowTitle(), "Financial Event Wizard");
        activate(wizard);
        pick(wizard, "Combo1", kTypeInheritance - 1);
        click(wizard, "nextBtn");
        typeIn(wizard, "startTxt", "1/1/2030");
        click(wizard, "nextBtn");
        typeIn(wizard, "amountTxt", "50000");
        click(wizard, "finishBtn");
    });
    click(&interview(), "eventBtn");
    settle();
    ASSERT_EQ(modalsAnswered, 1);
    EventDialog& editor = program->eventEditor();
    ASSERT_TRUE(editor.isVisible());
    activate(&editor);
    click(&editor, "OKButton");
    settle();
    const int made = doc.events.findEvent("Inheritance");
    ASSERT_GT(made, 0);
    EXPECT_EQ(doc.events.evGeneric[made], 50000);

    // Back in the Interview the group reads "Yes" with the event's figures.
    activate(&interview());
    EXPECT_EQ(interview().currentPage(), 4);
    EXPECT_TRUE(in<QRadioButton>(&interview(), "Option9")->isChecked());
    EXPECT_EQ(interview().box(InterviewBox::ihtAmt)->text().toStdString(), "50,000");
    EXPECT_EQ(interview().box(InterviewBox::ihtDate)->text().toStdString(), "1/1/2030");

    next();
    next();
    ASSERT_EQ(interview().currentPage(), 6);
    finishWithOk();
    ASSERT_EQ(modalsAnswered, 2);
    EXPECT_FALSE(interview().isVisible());
    const int kept = doc.events.findEvent("Inheritance");
    ASSERT_GT(kept, 0);
    EXPECT_EQ(doc.events.evGeneric[kept], 50000);
    EXPECT_EQ(doc.events.evStart[kept], makeDate(2030, 1, 1));
    const std::vector<std::string> rows = eventRows();
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Inheritance"), rows.end());
}

}  // namespace
}  // namespace kv::test
