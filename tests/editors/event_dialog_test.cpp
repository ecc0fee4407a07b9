// The Financial Event editor's window driven through its widgets: opening,
// saving, deleting, the Planner's "Add..." while it is open, and the plan
// file round trip of what it stored.

#include <QGroupBox>
#include <cmath>
#include <map>

#include "editor_window_fixture.h"
#include "editors/event_editor_rules.h"
#include "support/click_through_message.h"

namespace kv {
namespace {

using test::d;

class EventDialogTest : public test::EditorWindowFixture {
protected:
    // A period event of 1 January 2025 to 1 January 2030 entered in actual
    // dollars at a fixed 5%, as the user enters it, without saving it.
    void enterActualDollarTrip() {
        enter("nameTxt", "Trip");
        click("periodOption");
        enter("startYearTxt", "2025");
        enter("endYearTxt", "2030");
        choose("Combo1", kFixedRate);
        EXPECT_TRUE(box("rateTxt")->hasFocus()) << "a rate of its own is typed next";
        enter("rateTxt", "5");
        click("OptionFut");
        enter("genAmountTxt", "-1344");
    }
};

// ---------------------------------------------------------------------------
// Opening

struct ControlText {
    const char* name;
    const char* caption;  // "" for a control without one
    const char* toolTip;
};

TEST_F(EventDialogTest, NewEventOpensWithItsCaptionsToolTipsAndDefaults) {
    openOn(0);
    EXPECT_EQ(dialog->windowTitle(), "Financial Event");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(host.centred, 1);

    const ControlText controls[] = {
        {"Command1", "Create using Event Wizard...", "Financial Event Wizard helps you create an event"},
        {"delete", "Delete this Event", "Remove this event from Events list"},
        {"helpBtn", "Help...", "Display Help"},
        {"OKButton", "Save Event", "Add or change this event"},
        {"CancelButton", "Cancel", ""},
        {"pointOption", "Single Point in Time", "Event takes place within a single year"},
        {"periodOption", "Continuing over Period", "Event spans multiple years"},
        {"optionGen", "Generic", "Use whichever asset category is most available at the time"},
        {"optionSpec", "Specify Category(s)", "Specify which asset category(s) to use"},
        {"OptionTod", "Today's Dollars", "Represent amounts in today's dollars"},
        {"OptionFut", "Actual Dollars", "Represent amounts in real dollars as of event start"},
        {"taxChk", "Taxable", "Apply taxation to event in the year(s) it occurs"},
        {"penaltyChk", "Subject to Early-Withdrawal Penalty",
         "Apply 10% penalty to taxable withdrawals made before age 59.5"},
        {"InflationChk", "Inflation-Adjusted", "Annual amounts will be inflation-adjusted each year"},
    };
    for (const ControlText& c : controls) {
        auto* b = find<QAbstractButton>(c.name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text().toStdString(), c.caption) << c.name;
        EXPECT_EQ(b->toolTip().toStdString(), c.toolTip) << c.name;
    }
    const ControlText boxes[] = {
        {"nameTxt", "", "Name describing this event"},
        {"startYearTxt", "", "Start date (or year) of event"},
        {"endYearTxt", "", "Ending date (or year) of event"},
        {"genAmountTxt", "",
         "Amount to add (positive) or withdraw (negative) from most efficient assets available in each year of "
         "event"},
        {"defAmountTxt", "",
         "Amount to add (positive) or withdraw (negative) from your tax-deferred assets in each year of event"},
        {"taxAmountTxt", "",
         "Amount to add (positive) or withdraw (negative) from your taxable assets in each year of event"},
        {"freeAmountTxt", "",
         "Amount to add (positive) or withdraw (negative) from your tax-free assets in each year of event"},
    };
    for (const ControlText& c : boxes) EXPECT_EQ(box(c.name)->toolTip().toStdString(), c.toolTip) << c.name;
    const ControlText lists[] = {{"Combo1", "", "Type of inflation to apply to this event"},
                                 {"Combo2", "", "Select how to specify start"},
                                 {"Combo3", "", "Select how to specify end"}};
    for (const ControlText& c : lists) EXPECT_EQ(find<QComboBox>(c.name)->toolTip().toStdString(), c.toolTip);
    EXPECT_EQ(find<QPlainTextEdit>("noteTxt")->toolTip().toStdString(),
              "Add any notes or description you wish to save with this event");
    const ControlText labels[] = {{"Label1", "Event Name", ""},       {"Label2", "Date", ""},
                                  {"Label3", "End Date", ""},         {"Label14", "Age:", ""},
                                  {"Label15", "Age:", ""},            {"Label7", "Amount(s) in:", ""},
                                  {"Label11", "Generic Change to Assets  $", ""},
                                  {"Label12", "Will use best category available (see Help)", ""},
                                  {"Label4", "Change to Tax-Deferred Assets  $", ""},
                                  {"Label5", "Change to Taxable Assets  $", ""},
                                  {"Label6", "Change to Tax-Free Assets  $", ""},
                                  {"Label10", "Event Inflation Rate:", ""}, {"Label8", "%", ""},
                                  {"Label9", "Notes", ""}};
    for (const ControlText& c : labels) EXPECT_EQ(find<QLabel>(c.name)->text().toStdString(), c.caption) << c.name;
    EXPECT_EQ(find<QGroupBox>("timeFrame")->title(), "Time of Event");
    EXPECT_EQ(find<QGroupBox>("assetFrame")->title(), "Change to Assets");
    EXPECT_EQ(find<QGroupBox>("taxFrame")->title(), "Adjustments");
    const char* startModes[] = {"Fixed Date", "Fixed Age", "Retirement Age", "Distribution Start Age"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(find<QComboBox>("Combo2")->itemText(i).toStdString(), startModes[i]);
    EXPECT_EQ(find<QComboBox>("Combo3")->itemText(5), "Continue Until Death");
    EXPECT_EQ(find<QComboBox>("Combo1")->itemText(2), "Fixed Rate");
    EXPECT_FALSE(find<QComboBox>("Combo1")->isEditable()) << "the inflation type takes no typing";

    // The defaults of a new event.
    EXPECT_EQ(text("nameTxt"), "Event");
    EXPECT_TRUE(box("nameTxt")->hasFocus());
    EXPECT_EQ(box("nameTxt")->maxLength(), 30);
    EXPECT_EQ(text("startYearTxt"), "1/1/2015");
    EXPECT_TRUE(find<QRadioButton>("pointOption")->isChecked());
    EXPECT_TRUE(box("endYearTxt")->isHidden());
    EXPECT_TRUE(find<QCheckBox>("InflationChk")->isHidden());
    EXPECT_TRUE(find<QRadioButton>("optionGen")->isChecked());
    EXPECT_FALSE(box("defAmountTxt")->isEnabled());
    EXPECT_TRUE(find<QRadioButton>("OptionTod")->isChecked());
    EXPECT_EQ(find<QComboBox>("Combo1")->currentText(), "Base Inflation");
    EXPECT_EQ(text("rateTxt"), "3.00");
    EXPECT_FALSE(box("rateTxt")->isEnabled());
    EXPECT_EQ(text("genAmountTxt"), "0");
    EXPECT_EQ(box("genAmountTxt")->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_TRUE(find<QCheckBox>("InflationChk")->isChecked());
    EXPECT_FALSE(find<QCheckBox>("taxChk")->isChecked());
    EXPECT_FALSE(find<QCheckBox>("taxChk")->isEnabled());
    EXPECT_TRUE(find<QPushButton>("delete")->isHidden());
    EXPECT_TRUE(find<QLabel>("noteLbl")->isHidden());
    EXPECT_TRUE(find<QPushButton>("Command1")->isDefault()) << "Enter starts the wizard";
    EXPECT_TRUE(prompter.asked().empty());

    // A letter typed into the inflation type picks nothing.
    find<QComboBox>("Combo1")->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(find<QComboBox>("Combo1"), "Fixed");
    EXPECT_EQ(find<QComboBox>("Combo1")->currentText(), "Base Inflation");
}

TEST_F(EventDialogTest, TypingChangesTheCaptionAndLeavingTheNameMakesSaveTheDefault) {
    openOn(0);
    enter("nameTxt", "Roof", true);
    EXPECT_EQ(dialog->windowTitle(), "Financial Event - Changed");
    EXPECT_TRUE(find<QPushButton>("Command1")->isDefault());
    QTest::keyClick(box("nameTxt"), Qt::Key_Tab);
    EXPECT_TRUE(find<QPushButton>("OKButton")->isDefault());
    // Entering a box selects its first 20 characters, so typing replaces them.
    box("startYearTxt")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(box("startYearTxt")->selectedText(), "1/1/2015");
}

// Coming back to the editor from the Planner shows the Planner's base rate as
// it is now, and keeps a rate of the event's own that is still being typed.
TEST_F(EventDialogTest, ActivationShowsTheBaseRateOfTheMomentAndKeepsATypedRate) {
    openOn(0);
    QWidget planner;
    planner.show();
    activate(&planner);
    setBaseInflation(4);
    activate(dialog.get());
    EXPECT_EQ(text("rateTxt"), "4.00");
    EXPECT_EQ(dialog->windowTitle(), "Financial Event");

    choose("Combo1", kFixedRate);
    enter("rateTxt", "6.5", true);
    activate(&planner);
    activate(dialog.get());
    EXPECT_EQ(text("rateTxt"), "6.5");
    box("rateTxt")->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(box("rateTxt"), Qt::Key_Tab);
    EXPECT_EQ(text("rateTxt"), "6.50");
    EXPECT_FLOAT_EQ(form().eventRate, 6.5f);
}

TEST_F(EventDialogTest, HelpOpensTheTaxCategoriesTopic) {
    openOn(0);
    click("helpBtn");
    QTest::mouseClick(find<QLabel>("Label12"), Qt::LeftButton);
    QTest::keyClick(dialog.get(), Qt::Key_F1);
    EXPECT_EQ(help.shown(), (std::vector<int>{kEventEditorHelpTopic, kEventEditorHelpTopic, kEventEditorHelpTopic}));
}

// ---------------------------------------------------------------------------
// Saving

TEST_F(EventDialogTest, PeriodEventInActualDollarsAtAFixedRateIsSavedInTodaysDollars) {
    openOn(0);
    enterActualDollarTrip();
    EXPECT_EQ(text("genAmountTxt"), "-1,344");
    EXPECT_EQ(box("genAmountTxt")->palette().color(QPalette::Text), QColor(192, 0, 192));
    EXPECT_EQ(find<QLabel>("Label11")->text(), "Annual Generic Change to Assets  $");
    EXPECT_EQ(find<QLabel>("durLbl")->text(), "5.0  Years");
    click("OKButton");

    EXPECT_FALSE(dialog->isVisible());
    ASSERT_EQ(doc.events.eventCount, 1);
    EXPECT_EQ(doc.events.evName[1], "Trip");
    const double years = (d(2015, 1, 1) - d(2025, 1, 1)) / 365.25;
    EXPECT_FLOAT_EQ(doc.events.evGeneric[1], static_cast<float>(-1344 * std::pow(1.05, years)));
    EXPECT_EQ(doc.events.evStart[1], d(2025, 1, 1));
    EXPECT_EQ(doc.events.evEnd[1], d(2030, 1, 1));
    EXPECT_TRUE(doc.events.evFutureDollars[1]);
    EXPECT_EQ(doc.events.evInflType[1], 2.0f);
    EXPECT_EQ(doc.events.evInflRate[1], 5.0f);
    EXPECT_FALSE(doc.events.evOff[1]);
    // Listed, checked, the plan unsolved, the list released.
    EXPECT_EQ(host.items, (std::vector<test::RecordingEditorHost::Item>{{"Trip", true}}));
    EXPECT_EQ(host.unsolved, 1);
    EXPECT_EQ(host.closed, 1);
    EXPECT_EQ(host.fronts, 0) << "only an event that existed brings the Planner forward";
    EXPECT_TRUE(prompter.asked().empty());

    // Opened again, it shows the figures it was entered with.
    openOn(1);
    EXPECT_EQ(dialog->windowTitle(), "Financial Event");
    EXPECT_EQ(text("nameTxt"), "Trip");
    EXPECT_TRUE(find<QRadioButton>("periodOption")->isChecked());
    EXPECT_EQ(text("startYearTxt"), "1/1/2025");
    EXPECT_EQ(text("endYearTxt"), "1/1/2030");
    EXPECT_TRUE(find<QRadioButton>("OptionFut")->isChecked());
    EXPECT_EQ(text("genAmountTxt"), "-1,344");
    EXPECT_EQ(find<QComboBox>("Combo1")->currentText(), "Fixed Rate");
    EXPECT_EQ(text("rateTxt"), "5.00");
    EXPECT_TRUE(box("rateTxt")->isEnabled());
    EXPECT_FALSE(find<QPushButton>("delete")->isHidden());
    EXPECT_EQ(find<QPushButton>("Command1")->text(), "Event Wizard...");
    EXPECT_FALSE(find<QPushButton>("Command1")->isEnabled()) << "\"Trip\" is no wizard type";
    EXPECT_TRUE(find<QPushButton>("OKButton")->isDefault());

    // Saved again unchanged, it keeps its place, its figures and its check mark.
    host.items[0].checked = false;
    doc.events.evOff[1] = true;
    const float stored = doc.events.evGeneric[1];
    click("OKButton");
    EXPECT_FLOAT_EQ(doc.events.evGeneric[1], stored);
    EXPECT_EQ(host.items, (std::vector<test::RecordingEditorHost::Item>{{"Trip", false}}));
    EXPECT_EQ(host.fronts, 1);
    EXPECT_EQ(host.unsolved, 2);
}

// A late tax-deferred contribution typed and saved with a click on Save: the
// warning comes as the box is left, once (Save's own commits find the same
// amount and dates), and the click then saves, although the warning took the
// release of the mouse.
TEST_F(EventDialogTest, SaveClickedFromABoxWithAWarningWarnsOnceAndSaves) {
    openOn(0);
    enter("nameTxt", "Late");
    enter("startYearTxt", "1/1/2040");  // age 79
    if (!box("defAmountTxt")->isEnabled()) click("optionSpec");
    enter("defAmountTxt", "1000", true);
    prompter.clear();
    auto* save = find<QPushButton>("OKButton");
    clickThroughMessage(save, prompter);
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].text,
              "Warning: The IRS does not normally allow you to make contributions to tax-deferred savings plans "
              "after age 70.5.");
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_EQ(doc.events.eventCount, 1);
    EXPECT_EQ(doc.events.evTaxDef[1], 1000.0f);
}

TEST_F(EventDialogTest, DuplicateNameIsRefusedUnderTheEventTitle) {
    addEvent("Trip");
    host.listEvents(doc.events);
    const FinancialEvents before = doc.events;
    openOn(0);
    enter("nameTxt", "Trip");
    enter("genAmountTxt", "500");
    click("OKButton");
    EXPECT_EQ(prompter.lastText(), "You already have an event by this name.  New event names must be unique.");
    EXPECT_EQ(prompter.lastTitle(), "Event");
    EXPECT_EQ(prompter.asked().back().icon, PromptIcon::Exclamation);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(box("nameTxt")->hasFocus());
    test::expectSameEvents(doc.events, before);
    EXPECT_TRUE(host.changes.empty());
    EXPECT_EQ(host.unsolved, 0);

    // Another name goes through.
    enter("nameTxt", "Trip 2");
    click("OKButton");
    EXPECT_EQ(doc.events.eventCount, 2);
    EXPECT_EQ(host.items.back().name, "Trip 2");
}

TEST_F(EventDialogTest, UntouchedNewEventClosesWithoutStoringAndCancelStoresNothing) {
    openOn(0);
    click("OKButton");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(doc.events.eventCount, 0);
    EXPECT_EQ(host.closed, 1);

    addEvent("Trip");
    const FinancialEvents before = doc.events;
    openOn(1);
    enter("nameTxt", "Voyage");
    enter("genAmountTxt", "-99");
    click("CancelButton");
    EXPECT_FALSE(dialog->isVisible());
    test::expectSameEvents(doc.events, before);
    EXPECT_EQ(host.closed, 2);
    EXPECT_EQ(host.unsolved, 0);

    // Escape and the close box are Cancel too.
    openOn(1);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    openOn(1);
    dialog->QWidget::close();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(host.closed, 4);
    test::expectSameEvents(doc.events, before);
}

TEST_F(EventDialogTest, FullTableRefusesANewEventCleanly) {
    for (int i = 1; i <= kMaxUserEvents; ++i) addEvent("E" + std::to_string(i));
    host.listEvents(doc.events);
    const FinancialEvents before = doc.events;
    openOn(0);
    enter("nameTxt", "One more");
    enter("genAmountTxt", "10");
    click("OKButton");
    EXPECT_EQ(prompter.lastText(),
              "The plan already holds 41 Financial Events, the most it can hold.  Delete an event before adding "
              "another.");
    EXPECT_EQ(prompter.lastTitle(), "Event");
    EXPECT_TRUE(dialog->isVisible());
    test::expectSameEvents(doc.events, before);
    EXPECT_TRUE(host.changes.empty());
}

// ---------------------------------------------------------------------------
// Deleting

TEST_F(EventDialogTest, DeletingTheSecondOfThreeShiftsTheThird) {
    addEvent("First");
    addEvent("Second");
    addEvent("Third", 2500);
    doc.events.evOff[3] = true;
    host.listEvents(doc.events);

    // Cancel in the question changes nothing.
    openOn(2);
    click("delete");
    EXPECT_EQ(prompter.lastText(), "Delete this event?");
    EXPECT_EQ(prompter.lastTitle(), "");
    EXPECT_EQ(prompter.asked().back().icon, PromptIcon::Question);
    EXPECT_EQ(prompter.asked().back().buttons, PromptButtons::OkCancel);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(doc.events.eventCount, 3);

    prompter.push(PromptAnswer::Ok);
    click("delete");
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_EQ(doc.events.eventCount, 2);
    EXPECT_EQ(doc.events.evName[1], "First");
    EXPECT_EQ(doc.events.evName[2], "Third");
    EXPECT_EQ(doc.events.evGeneric[2], 2500);
    EXPECT_TRUE(doc.events.evOff[2]);
    EXPECT_EQ(host.items, (std::vector<test::RecordingEditorHost::Item>{{"First", true}, {"Third", false}}));
    EXPECT_EQ(host.unsolved, 1);
    EXPECT_EQ(host.fronts, 1);
    EXPECT_EQ(host.closed, 1);
}

// The Planner's "Add..." sets curEvent to 0 and shows the editor, whatever is
// open. An editor open on an existing event closes first; an editor whose
// curEvent changed under it still deletes the event it shows.
TEST_F(EventDialogTest, AddWhileTheEditorIsOpenNeverDeletesTheWrongEvent) {
    addEvent("First");
    addEvent("Second");
    addEvent("Third");
    host.listEvents(doc.events);

    openOn(2);
    enter("nameTxt", "Second renamed");
    openOn(0);  // "Add..."
    EXPECT_EQ(host.closed, 1) << "the editor of \"Second\" closed first";
    EXPECT_EQ(text("nameTxt"), "Event");
    EXPECT_TRUE(find<QPushButton>("delete")->isHidden());
    EXPECT_EQ(doc.events.evName[2], "Second") << "its edits were not stored";

    // "Add..." again while the new event is open only brings it forward.
    enter("nameTxt", "Bonus");
    openOn(0);
    EXPECT_EQ(text("nameTxt"), "Bonus");
    EXPECT_EQ(host.closed, 1);
    click("CancelButton");

    // curEvent moved under an open editor: Delete still removes what it shows.
    openOn(2);
    doc.events.curEvent = 0;
    prompter.push(PromptAnswer::Ok);
    click("delete");
    ASSERT_EQ(doc.events.eventCount, 2);
    EXPECT_EQ(doc.events.evName[1], "First");
    EXPECT_EQ(doc.events.evName[2], "Third");
    EXPECT_EQ(host.items, (std::vector<test::RecordingEditorHost::Item>{{"First", true}, {"Third", true}}));

    // And Save stores over the event it was opened on.
    openOn(2);
    doc.events.curEvent = 1;
    enter("nameTxt", "Third kept");
    click("OKButton");
    EXPECT_EQ(doc.events.evName[1], "First");
    EXPECT_EQ(doc.events.evName[2], "Third kept");
    EXPECT_EQ(host.items[1].name, "Third kept");
}

TEST_F(EventDialogTest, ClosedByAnotherWindowStoresNothingAndReleasesTheList) {
    addEvent("Trip");
    const FinancialEvents before = doc.events;
    openOn(1);
    enter("genAmountTxt", "12345");
    dialog->close();  // the Planner puts another plan on screen
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(host.closed, 1);
    test::expectSameEvents(doc.events, before);
    dialog->close();  // closing a closed editor does nothing more
    EXPECT_EQ(host.closed, 1);
}

// ---------------------------------------------------------------------------
// Every opening shows its own event, whatever the dialog showed before.

// What each named control of the editor shows: shown or not, enabled or not,
// its text and its state; the wizard's controls are left out.
std::map<std::string, std::string> shownControls(QWidget* dialog) {
    std::map<std::string, std::string> shown;
    shown["(caption)"] = dialog->windowTitle().toStdString();
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith("qt_") || w->window() != dialog) continue;
        QString s = QString("shown %1 enabled %2 ").arg(w->isVisibleTo(dialog)).arg(w->isEnabled());
        if (auto* b = qobject_cast<QLineEdit*>(w)) {
            s += b->text() + " " + b->palette().color(QPalette::Text).name() + " " + b->toolTip();
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
            s += t->toPlainText();
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            s += b->text() + QString(" checked %1").arg(b->isChecked());
            if (auto* p = qobject_cast<QPushButton*>(w)) s += QString(" default %1").arg(p->isDefault());
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            s += c->currentText();
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            s += l->text();
        }
        shown[name.toStdString()] = s.toStdString();
    }
    return shown;
}

// Fault: the notes of the event shown before stayed in the box when a new
// event was opened (Cancel, then Add...), since the box was only rewritten
// when the note to show differed from the last one shown.
TEST_F(EventDialogTest, EveryOpeningShowsOnlyTheEventItOpensOn) {
    // Event 1 differs from a new event in every control; event 2 is plain.
    EventFields rich;
    rich.name = "Roof";
    rich.taxDef = -5000;
    rich.taxable = 2000;
    rich.start = d(2020, 1, 1);
    rich.end = d(2025, 1, 1);
    rich.inflAdj = false;
    rich.taxed = true;
    rich.penalty = true;
    rich.futureDollars = true;
    rich.inflType = kFixedRate;
    rich.inflRate = 5;
    rich.note = "Paid in two parts\nafter the survey";
    ASSERT_TRUE(doc.events.appendEvent(rich));
    addEvent("Trip");
    host.listEvents(doc.events);

    // Each event as a dialog that showed nothing before shows it.
    std::map<int, std::map<std::string, std::string>> fresh;
    for (const int e : {0, 1, 2}) {
        makeDialog();
        openOn(e);
        fresh[e] = shownControls(dialog.get());
        click("CancelButton");
    }
    ASSERT_EQ(fresh[1]["noteTxt"], "shown 1 enabled 1 Paid in two parts\nafter the survey");
    ASSERT_NE(fresh[0]["noteTxt"], fresh[2]["noteTxt"]);

    makeDialog();
    struct Sequence {
        int first;
        bool cancel;  // Cancel before the second opening, else the Planner's "Add..." while it is open
        int then;
    };
    const Sequence sequences[] = {{1, true, 0}, {1, false, 0}, {1, true, 2}, {2, true, 1}, {2, true, 0}};
    for (const Sequence& q : sequences) {
        SCOPED_TRACE(std::to_string(q.first) + (q.cancel ? ", Cancel, " : ", Add..., ") + std::to_string(q.then));
        openOn(q.first);
        if (q.cancel) click("CancelButton");
        openOn(q.then);
        const auto now = shownControls(dialog.get());
        for (const auto& [name, state] : fresh[q.then]) EXPECT_EQ(now.at(name), state) << name;
        click("CancelButton");
    }

    // A note typed into a new event and cancelled is gone at the next Add...
    openOn(0);
    auto* notes = find<QPlainTextEdit>("noteTxt");
    notes->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(notes, "Call the roofer");
    EXPECT_EQ(form().noteTxt, "Call the roofer");
    click("CancelButton");
    openOn(0);
    EXPECT_EQ(notes->toPlainText().toStdString(), "");
    EXPECT_EQ(shownControls(dialog.get()), fresh[0]);
}

// ---------------------------------------------------------------------------
// What the editor stored survives a plan file.

TEST_F(EventDialogTest, SavedEventsSurviveAPlanFileAndReopenTheSame) {
    openOn(0);
    enterActualDollarTrip();
    enter("nameTxt", "Caf\u00E9 trip");
    click("OKButton");
    openOn(0);
    enter("nameTxt", "Bonus");
    choose("Combo2", kStartRetirementAge);
    click("optionSpec");
    enter("taxAmountTxt", "25000");
    QTest::mouseClick(find<QCheckBox>("taxChk"), Qt::LeftButton);
    click("OKButton");
    ASSERT_EQ(doc.events.eventCount, 2);
    EXPECT_TRUE(doc.events.evTaxed[2]);

    PlanDocument reopened;
    ASSERT_TRUE(test::reopenThroughPlanFile(doc, reopened));
    test::expectSameEvents(doc.events, reopened.events, 1);

    // The reopened plan's editor shows what was typed.
    doc = reopened;
    openOn(1);
    EXPECT_EQ(text("nameTxt"), "Caf\u00E9 trip");
    EXPECT_EQ(text("genAmountTxt"), "-1,344");
    EXPECT_EQ(text("rateTxt"), "5.00");
    openOn(2);
    EXPECT_EQ(find<QComboBox>("Combo2")->currentText(), "Retirement Age");
    EXPECT_FALSE(box("startYearTxt")->isEnabled());
    EXPECT_TRUE(find<QRadioButton>("optionSpec")->isChecked());
    EXPECT_EQ(text("taxAmountTxt"), "25,000");
    EXPECT_TRUE(find<QCheckBox>("taxChk")->isChecked());
}

}  // namespace
}  // namespace kv
