// The Financial Event Wizard's window driven through its widgets over the
// editor's window: its pages, every type from page 1 to Finish, the linked
// events, the side buttons and hostile entries.

#include "editor_window_fixture.h"
#include "editors/wizard_types.h"
#include "model/format.h"

namespace kv {
namespace {

using test::d;
using Item = test::RecordingEditorHost::Item;

// Fixture for the wizard tests. Its helpers search only inside the wizard widget, because the
// editor has widgets with the same names (the editor's own Combo1 and rateTxt are read later in
// this file), and an unscoped lookup would find those instead.
class WizardDialogTest : public test::EditorWindowFixture {
protected:
    QWidget* wizardWidget() const { return dialog->wizard(); }
    template <typename T>
    T* in(const char* name) const {
        // Looks up the widget by name among the wizard's children only, so a test always reads the
        // wizard's box and never the editor's box of the same name.
        return find<T>(name, wizardWidget());
    }
    // isVisible is true only when the widget and all its ancestors are shown, so this tells which
    // wizard page is on screen, not merely whether the widget exists.
    bool shown(const char* name) const { return in<QWidget>(name)->isVisible(); }
    std::string wizText(const char* name) const { return text(name, wizardWidget()); }
    // `stay` is passed through to the fixture's enter. The hostile-entry test sets it to true to
    // type without leaving the box, and then lets a later click do the leaving.
    void wizEnter(const char* name, const std::string& entry, bool stay = false) {
        enter(box(name, wizardWidget()), entry, stay);
    }
    void wizClick(const char* name) { click(name, wizardWidget()); }

    // Page 1 to page 3 as the user goes: the type, the dates its page 2 asks
    // for, the amount and (types 22 to 25) the rate; Finish is not pressed.
    void walk(int type, const std::string& start, const std::string& end, const std::string& amount,
              const std::string& rate = "") {
        // Combo items are ordered by type number, so type N is item N - 1. For example, type 1 is
        // item 0, "One-time Payment", and kTypeLoanLend is item 24, "Loan You Lend".
        choose("Combo1", type - 1, wizardWidget());
        EXPECT_EQ(in<QLabel>("typeLabel")->text().toStdString(), wizardTypeName(type));
        wizClick("nextBtn");
        // Medicare goes straight from page 1 to the amount page. On that path no date is typed,
        // and start and end are not used.
        if (type == kTypeMedicare) {
            EXPECT_FALSE(shown("startTxt")) << "Medicare Premiums skips page 2";
        } else {
            ASSERT_TRUE(shown("startTxt"));
            EXPECT_TRUE(box("startTxt", wizardWidget())->hasFocus());
            wizEnter("startTxt", start);
            // Only types numbered from kTypeCollege up ask for an end date. Lower types, such as
            // Inheritance and Health Insurance, show the start box alone, so the `end` argument is
            // ignored for them.
            EXPECT_EQ(shown("endTxt"), type >= kTypeCollege);
            if (shown("endTxt")) wizEnter("endTxt", end);
            wizClick("nextBtn");
        }
        ASSERT_TRUE(shown("amountTxt"));
        EXPECT_TRUE(box("amountTxt", wizardWidget())->hasFocus());
        // The amount page is the last page, so Next is off there and only Finish moves on.
        EXPECT_FALSE(in<QPushButton>("nextBtn")->isEnabled());
        // The rate box appears only for types from kTypeDeferredAnnuity up. The default empty
        // `rate` is never typed for lower types, because the box is not shown for them.
        EXPECT_EQ(shown("rateTxt"), type >= kTypeDeferredAnnuity);
        wizEnter("amountTxt", amount);
        if (shown("rateTxt")) wizEnter("rateTxt", rate);
    }

    // The Interview's "Create your own Event...": the editor opens on a new
    // event and starts the wizard at once; `steps` run in the wizard once it
    // is on screen.
    void runShowWithWizard(const std::function<void()>& steps) {
        // Records that `steps` ran. The check after showWithWizard then fails if the wizard never
        // became visible.
        bool ran = false;
        // The tick can only run from an event loop that showWithWizard spins itself, because `ran`
        // is checked as soon as that call returns. The lambda captures itself by reference, which
        // holds only while this frame is alive.
        std::function<void()> tick = [&] {
            // The wizard may not be on screen yet when the first timer fires, so the tick queues
            // itself again with another zero-delay timer until the wizard is shown.
            if (!dialog->wizard()->isVisible()) {
                QTimer::singleShot(0, tick);
                return;
            }
            ran = true;
            // Makes the wizard the active window, so that focus checks and key clicks inside
            // `steps` go to its widgets.
            activate(dialog->wizard());
            steps();
        };
        // Queued before the call, because the steps have to run inside showWithWizard's own loop
        // rather than after it.
        QTimer::singleShot(0, tick);
        dialog->showWithWizard();
        EXPECT_TRUE(ran);
    }
};

// ---------------------------------------------------------------------------
// Pages

TEST_F(WizardDialogTest, OpensOnPageOneWithItsCaptions) {
    // Index 0 opens the editor on a new event. The final checks expect it to keep the default name
    // "Event".
    openOn(0);
    runWizard([&](EventWizardDialog& w) {
        EXPECT_EQ(w.windowTitle(), "Financial Event Wizard");
        EXPECT_EQ(w.objectName(), "Wizard");
        EXPECT_TRUE(w.isModal());
        const std::pair<const char*, const char*> buttons[] = {{"Command2", "Cancel"},
                                                               {"backBtn", "Return to the previous step"},
                                                               {"nextBtn", "Move to the next step"},
                                                               {"finishBtn", "Create this Financial Event"}};
        // Checks each navigation button's tooltip against its expected caption, one pair at a
        // time.
        for (const auto& [name, tip] : buttons) EXPECT_EQ(in<QPushButton>(name)->toolTip().toStdString(), tip);
        EXPECT_EQ(in<QPushButton>("backBtn")->text(), "< Back");
        EXPECT_EQ(in<QPushButton>("nextBtn")->text(), "Next >");
        EXPECT_EQ(in<QPushButton>("finishBtn")->text(), "Finish");
        EXPECT_EQ(in<QPushButton>("loanBtn")->toolTip(), "Use Loan Calculator to determine dates and amounts");
        EXPECT_EQ(in<QPushButton>("seppBtn")->toolTip(), "Use 72(t) Calculator to determine start date and amount");
        EXPECT_EQ(in<QLabel>("comboLabel")->text(), "Event Type");
        EXPECT_EQ(in<QLabel>("rateLabel")->text(), "Interest Rate  %");
        EXPECT_EQ(in<QComboBox>("Combo2")->toolTip(), "Select how to specify start");
        EXPECT_EQ(box("endTxt", &w)->toolTip(), "End date (or year) of event");

        // The combo is editable, so a type can also be typed; the next test relies on this. Item
        // 24 is checked because it is the last type, kTypeLoanLend.
        auto* types = in<QComboBox>("Combo1");
        ASSERT_EQ(types->count(), kWizardTypeCount);
        EXPECT_TRUE(types->isEditable());
        EXPECT_EQ(types->itemText(24), "Loan You Lend");
        EXPECT_TRUE(types->hasFocus());
        EXPECT_EQ(types->currentText(), "One-time Payment");
        EXPECT_EQ(in<QLabel>("Label2")->text(), "A single payment you will make to pay for something");
        EXPECT_TRUE(in<QLabel>("helpLabel")->text().startsWith("Select an Event type."));
        // On page 1 there is no earlier page, and no type has been given its dates or amount yet.
        // So Back and Finish start disabled, and Next is the default button.
        EXPECT_FALSE(in<QPushButton>("backBtn")->isEnabled());
        EXPECT_TRUE(in<QPushButton>("nextBtn")->isDefault());
        EXPECT_FALSE(in<QPushButton>("finishBtn")->isEnabled());
        // Page 1 shows only the type choice. Every entry box and side button belongs to a later
        // page.
        for (const char* hidden : {"startTxt", "endTxt", "amountTxt", "rateTxt", "loanBtn", "seppBtn", "RevMtgBtn"}) {
            EXPECT_FALSE(shown(hidden)) << hidden;
        }
    });
    // Cancel leaves the editor as it was.
    EXPECT_TRUE(dialog->isVisible());
    // The lambda ends without Finish, so none of the wizard's settings reach the editor. The
    // editor's name, default button and focus are as openOn left them.
    EXPECT_EQ(text("nameTxt"), "Event");
    EXPECT_TRUE(find<QPushButton>("OKButton")->isDefault());
    EXPECT_TRUE(box("nameTxt")->hasFocus());
}

TEST_F(WizardDialogTest, MedicareSkipsPageTwoBothWays) {
    openOn(0);
    runWizard([&](EventWizardDialog&) {
        // Medicare is picked by its index (type minus one), as walk does.
        choose("Combo1", kTypeMedicare - 1, wizardWidget());
        wizClick("nextBtn");
        EXPECT_TRUE(shown("amountTxt"));
        EXPECT_FALSE(shown("startTxt"));
        // Back from the amount page returns to page 1 for Medicare, matching the skip forward.
        // Back is then disabled again.
        wizClick("backBtn");
        EXPECT_TRUE(shown("Combo1"));
        EXPECT_FALSE(in<QPushButton>("backBtn")->isEnabled());
        // Health insurance asks for its start only.
        choose("Combo1", kTypeHealthInsurance - 1, wizardWidget());
        wizClick("nextBtn");
        EXPECT_TRUE(shown("startTxt"));
        EXPECT_FALSE(shown("endTxt"));
        EXPECT_EQ(in<QLabel>("startLabel")->text(), "Start Date of Health Insurance Premiums");
    });
}

TEST_F(WizardDialogTest, TypingAnExactTypeNameSelectsItAndAnythingElseTheFirst) {
    openOn(0);
    runWizard([&](EventWizardDialog&) {
        auto* types = in<QComboBox>("Combo1");
        types->setFocus(Qt::TabFocusReason);
        types->lineEdit()->selectAll();
        // Typing the exact name, matched case by case, selects that type at once. The type label
        // follows as the keys arrive.
        QTest::keyClicks(types, "Annuity");
        EXPECT_EQ(in<QLabel>("typeLabel")->text(), "Annuity");
        types->lineEdit()->selectAll();
        // Lower-case "annuity" matches no item, so the description label is blanked rather than
        // left showing the earlier type's text.
        QTest::keyClicks(types, "annuity");
        EXPECT_EQ(in<QLabel>("Label2")->text(), "") << "no type has this name";
        // Leaving the combo with unmatched text falls back to item 0, the first type.
        QTest::keyClick(types, Qt::Key_Tab);
        EXPECT_EQ(types->currentText(), "One-time Payment");
        EXPECT_EQ(in<QLabel>("typeLabel")->text(), "One-time Payment");
    });
}

// ---------------------------------------------------------------------------
// Every type from page 1 to Finish

struct Filled {
    // Type number of the row, as used by walk and wizardTypeName.
    int type;
    // Whether the editor's periodOption should be checked after Finish.
    bool period;
    // Expected text of the editor's generic amount box after the 1000 typed in the wizard. A minus
    // sign marks a payment, as in "-1,000".
    const char* generic;
    // Expected text of the editor's tax-deferred amount box after Finish.
    const char* taxDef;
};

TEST_F(WizardDialogTest, EveryTypeWalkedFromPageOneToFinish) {
    // Rows cover types 1 to 21, the types that fill the editor with one event. Types 22 to 25,
    // which create linked events, are checked in the second loop.
    const Filled rows[] = {
        {1, false, "-1,000", "0"}, {2, false, "1,000", "0"},   {3, false, "0", "-1,000"},  {4, false, "0", "-1,000"},
        {5, false, "0", "-1,000"}, {6, false, "1,000", "0"},   {7, false, "1,000", "0"},   {8, false, "1,000", "0"},
        {9, true, "1,000", "0"},   {10, true, "1,000", "0"},   {11, true, "1,000", "-1,000"}, {12, true, "-1,000", "0"},
        {13, true, "-1,000", "0"}, {14, true, "1,000", "0"},   {15, true, "-1,000", "0"},  {16, true, "-1,000", "0"},
        {17, true, "-1,000", "0"}, {18, true, "1,000", "0"},   {19, true, "-1,000", "0"},  {20, true, "1,000", "0"},
        {21, true, "1,000", "0"},
    };
    for (const Filled& r : rows) {
        SCOPED_TRACE(wizardTypeName(r.type));
        // Each row starts from an empty plan and a fresh host. Without this, the counts and lists
        // checked below would build up across rows, and a repeated name would get a number added.
        doc.events.clearEvents();
        host = test::RecordingEditorHost{};
        openOn(0);
        runWizard([&](EventWizardDialog&) {
            // The same dates and amount are used for every type. A type without an end box ignores
            // the end date, and Medicare ignores both dates.
            walk(r.type, "1/1/2016", "1/1/2020", "1000");
            EXPECT_TRUE(in<QPushButton>("finishBtn")->isEnabled());
            wizClick("finishBtn");
        });
        // The editor holds the recommended settings; nothing is stored yet.
        ASSERT_TRUE(dialog->isVisible());
        // Finish only fills the editor. The plan still holds no event until OK is clicked.
        EXPECT_EQ(doc.events.eventCount, 0);
        EXPECT_EQ(text("nameTxt"), wizardTypeName(r.type));
        EXPECT_TRUE(box("nameTxt")->hasFocus());
        EXPECT_TRUE(find<QPushButton>("OKButton")->isDefault());
        EXPECT_EQ(find<QRadioButton>("periodOption")->isChecked(), r.period);
        EXPECT_EQ(text("genAmountTxt"), r.generic);
        EXPECT_EQ(text("defAmountTxt"), r.taxDef);
        click("OKButton");
        EXPECT_FALSE(dialog->isVisible());
        ASSERT_EQ(doc.events.eventCount, 1);
        EXPECT_EQ(doc.events.evName[1], wizardTypeName(r.type));
        // After OK the host lists exactly the one new event, under the type's name, and flags one
        // unsolved change.
        EXPECT_EQ(host.items, (std::vector<Item>{{wizardTypeName(r.type), true}}));
        EXPECT_EQ(host.unsolved, 1);
    }

    // A type whose Finish adds several events straight to the plan, the names the host should list
    // in order, and the opening words of the message shown afterwards.
    struct Linked {
        int type;
        std::vector<Item> items;
        const char* messageStart;
    };
    const Linked linked[] = {
        {kTypeDeferredAnnuity,
         {{"Purchase Def Annuity", true}, {"Receive Def Annuity", true}},
         "Two events have been created to model this annuity: 'Purchase Def Annuity' and 'Receive Def Annuity'."},
        {kTypeAnnuity,
         {{"Purchase Annuity", true}, {"Nontaxable Annuity", true}, {"Taxable Annuity", true}},
         "Three events have been created to model this annuity's purchase"},
        {kTypeLoanBorrow,
         {{"Receive Loan", true}, {"Repay Loan", true}},
         "Two events have been created to model this loan: 'Receive Loan' and 'Repay Loan'."},
        {kTypeLoanLend,
         {{"Make Loan", true}, {"Repayment from Loan", true}, {"Income from Loan", true}},
         "Three events have been created to model this loan and its principle and interest repayment"},
    };
    for (const Linked& l : linked) {
        SCOPED_TRACE(wizardTypeName(l.type));
        doc.events.clearEvents();
        host = test::RecordingEditorHost{};
        openOn(0);
        runWizard([&](EventWizardDialog&) {
            // Linked types show the rate box, so a rate of 5 is typed as well.
            walk(l.type, "1/1/2016", "1/1/2020", "1000", "5");
            wizClick("finishBtn");
        });
        // The linked events are in the plan and listed; the editor closed
        // without storing anything of its own.
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(doc.events.eventCount, static_cast<int>(l.items.size()));
        EXPECT_EQ(host.items, l.items);
        EXPECT_EQ(host.unsolved, 1);
        EXPECT_EQ(host.closed, 1);
        // rfind at position 0 returns 0 only when the message starts with messageStart, so this is
        // a prefix check that ignores the rest of the text.
        EXPECT_EQ(prompter.lastText().rfind(l.messageStart, 0), 0u) << prompter.lastText();
        EXPECT_EQ(prompter.lastTitle(), "");
        // An empty title and no icon mark this as information rather than a warning, unlike the
        // refusals in the hostile-entry cases.
        EXPECT_EQ(prompter.asked().back().icon, PromptIcon::None);
    }
}

TEST_F(WizardDialogTest, LoanOf100000At6PercentOver30YearsRepays7200AYear) {
    openOn(0);
    runWizard([&](EventWizardDialog&) {
        walk(kTypeLoanBorrow, "1/1/2015", "1/1/2045", "100000", "6");
        // The wizard shows the amount with thousands separators and the rate with two decimals, as
        // soon as each box is left.
        EXPECT_EQ(wizText("amountTxt"), "100,000");
        EXPECT_EQ(wizText("rateTxt"), "6.00");
        wizClick("finishBtn");
    });
    const FinancialEvents& ev = doc.events;
    ASSERT_EQ(ev.eventCount, 2);
    EXPECT_EQ(ev.evName[1], "Receive Loan");
    // Receiving the loan is a one-date event: its start and end are both the loan's start date.
    EXPECT_EQ(ev.evGeneric[1], 100000.0f);
    EXPECT_EQ(ev.evStart[1], d(2015, 1, 1));
    EXPECT_EQ(ev.evEnd[1], d(2015, 1, 1));
    EXPECT_EQ(ev.evName[2], "Repay Loan");
    // The repayment is stored as a negative yearly amount of 7200 over the full term, from 2015 to
    // 2045.
    EXPECT_EQ(ev.evGeneric[2], -7200.0f);
    EXPECT_EQ(ev.evStart[2], d(2015, 1, 1));
    EXPECT_EQ(ev.evEnd[2], d(2045, 1, 1));
    EXPECT_EQ(prompter.lastText(),
              "Two events have been created to model this loan: 'Receive Loan' and 'Repay Loan'.  You can edit these "
              "events directly to rename or make adjustments.");
}

TEST_F(WizardDialogTest, CollegeCostsWithTaxDeferredAssetsFillATaxDeferredWithdrawalAt8Percent) {
    // With 100000 in tax-deferred assets, four years at 20000 are taken from the tax-deferred
    // amount; with 80000 they are not. The second half of this test checks that lower case.
    doc.plan.taxDefAssets = 100000;
    openOn(0);
    runWizard([&](EventWizardDialog&) {
        walk(kTypeCollege, "1/1/2015", "1/1/2019", "20000");
        wizClick("finishBtn");
    });
    EXPECT_EQ(text("defAmountTxt"), "-20,000");
    EXPECT_EQ(text("genAmountTxt"), "0");
    EXPECT_TRUE(find<QRadioButton>("optionSpec")->isChecked());
    EXPECT_TRUE(find<QCheckBox>("taxChk")->isChecked());
    // The editor's own Combo1 and rateTxt are read here, not the wizard's. Finish sets a fixed
    // inflation rate of 8 for this withdrawal.
    EXPECT_EQ(find<QComboBox>("Combo1")->currentText(), "Fixed Rate");
    EXPECT_EQ(text("rateTxt"), "8.00");
    click("OKButton");
    ASSERT_EQ(doc.events.eventCount, 1);
    EXPECT_EQ(doc.events.evTaxDef[1], -20000.0f);
    // Inflation type 2 is what the editor stores for "Fixed Rate".
    EXPECT_EQ(doc.events.evInflType[1], 2.0f);
    EXPECT_EQ(doc.events.evInflRate[1], 8.0f);
    EXPECT_TRUE(doc.events.evTaxed[1]);

    // Without enough tax-deferred assets the withdrawal is generic.
    doc.plan.taxDefAssets = 80000;
    // The first College event was stored by OK, so this new one gets the number 2 added to its
    // name.
    openOn(0);
    runWizard([&](EventWizardDialog&) {
        walk(kTypeCollege, "1/1/2015", "1/1/2019", "20000");
        wizClick("finishBtn");
    });
    EXPECT_EQ(text("nameTxt"), "College Expenses 2");
    EXPECT_EQ(text("genAmountTxt"), "-20,000");
    EXPECT_EQ(text("defAmountTxt"), "0");
}

TEST_F(WizardDialogTest, ASecondInheritanceIsNumberedAndAnExistingOneKeepsItsName) {
    // A stored Inheritance, so the next one made through the wizard must take a numbered name.
    addEvent("Inheritance", 50000, d(2020, 1, 1), d(2020, 1, 1));
    host.listEvents(doc.events);
    openOn(0);
    runWizard([&](EventWizardDialog&) {
        // A bare year is accepted as a start date and shown as January 1 of that year.
        walk(kTypeInheritance, "2022", "", "75000");
        wizClick("finishBtn");
    });
    EXPECT_EQ(text("nameTxt"), "Inheritance 2");
    EXPECT_EQ(text("startYearTxt"), "1/1/2022");
    // Cancel leaves the plan with the single Inheritance added at the start.
    click("CancelButton");

    // The wizard on the existing event starts at its type and keeps its name.
    openOn(1);
    // On an existing event the editor's Command1 opens the wizard. The wizard starts on that
    // event's type.
    auto* wizardButton = find<QPushButton>("Command1");
    EXPECT_EQ(wizardButton->text(), "Event Wizard...");
    ASSERT_TRUE(wizardButton->isEnabled());
    runWizard([&](EventWizardDialog&) {
        EXPECT_EQ(in<QComboBox>("Combo1")->currentText(), "Inheritance");
        wizClick("nextBtn");
        wizEnter("startTxt", "2023");
        wizClick("nextBtn");
        wizEnter("amountTxt", "60000");
        wizClick("finishBtn");
    });
    // Re-running the wizard on an existing event changes its amount and start but keeps its name.
    // OK then updates the event in place, so the count stays at 1.
    EXPECT_EQ(text("nameTxt"), "Inheritance");
    EXPECT_EQ(text("genAmountTxt"), "60,000");
    click("OKButton");
    ASSERT_EQ(doc.events.eventCount, 1);
    EXPECT_EQ(doc.events.evGeneric[1], 60000.0f);
    EXPECT_EQ(doc.events.evStart[1], d(2023, 1, 1));
    EXPECT_EQ(host.items, (std::vector<Item>{{"Inheritance", true}}));
}

TEST_F(WizardDialogTest, NearlyFullTableRefusesLinkedEventsCleanly) {
    // Fills the plan to two short of kMaxUserEvents, which leaves room for exactly two more
    // events.
    for (int i = 1; i <= kMaxUserEvents - 2; ++i) addEvent("E" + std::to_string(i));
    host.listEvents(doc.events);
    // A copy of the events taken before the wizard runs. Both checks below compare the plan
    // against it to prove the refusal changed nothing.
    const FinancialEvents before = doc.events;
    openOn(0);
    runWizard([&](EventWizardDialog& w) {
        walk(kTypeLoanLend, "1/1/2016", "1/1/2020", "1000", "5");
        // Loan You Lend needs three events, one more than fits. Finish is refused before anything
        // is added, and the wizard stays open so the entries can be changed.
        wizClick("finishBtn");
        EXPECT_EQ(prompter.lastText(),
                  "A Loan You Lend needs 3 Financial Events, and the plan has room for 2 more.  Delete events before "
                  "adding it.");
        EXPECT_TRUE(w.isVisible()) << "the wizard stays open";
        test::expectSameEvents(doc.events, before);
    });
    EXPECT_TRUE(dialog->isVisible());
    test::expectSameEvents(doc.events, before);
    EXPECT_TRUE(host.changes.empty());
    // No change and no unsolved flag reached the host from the refused Finish.
    EXPECT_EQ(host.unsolved, 0);

    // Two events still fit.
    runWizard([&](EventWizardDialog&) {
        // Loan You Borrow needs two events, exactly the room left. The plan then reaches
        // kMaxUserEvents.
        walk(kTypeLoanBorrow, "1/1/2016", "1/1/2020", "1000", "5");
        wizClick("finishBtn");
    });
    EXPECT_EQ(doc.events.eventCount, kMaxUserEvents);
    EXPECT_EQ(host.items.size(), static_cast<std::size_t>(kMaxUserEvents));
}

TEST_F(WizardDialogTest, LumpSumWithNoTermIsRefused) {
    openOn(0);
    runWizard([&](EventWizardDialog& w) {
        // An annuity whose end equals its start has no term over which to spread payments, so
        // Finish refuses it and stores nothing.
        walk(kTypeAnnuity, "1/1/2016", "1/1/2016", "100000", "5");
        wizClick("finishBtn");
        EXPECT_EQ(prompter.lastText(),
                  "The End Date of the Annuity must be later than its start date, so that its payments can be worked "
                  "out.");
        EXPECT_TRUE(w.isVisible());
    });
    EXPECT_EQ(doc.events.eventCount, 0);
}

// ---------------------------------------------------------------------------
// Side buttons

TEST_F(WizardDialogTest, CalculatorsOpenModallyOverTheWizard) {
    bool wizardShownMeanwhile = false;
    // Runs while the loan calculator is up. It records whether the wizard is still visible at that
    // moment, which shows the calculator opened over the wizard rather than in its place.
    loanCalc.whileShown = [&] { wizardShownMeanwhile = dialog->wizard()->isVisible(); };
    openOn(0);
    runWizard([&](EventWizardDialog&) {
        choose("Combo1", kTypeLoanBorrow - 1, wizardWidget());
        // The side buttons belong to page 2 and later pages, not to the type page.
        EXPECT_FALSE(shown("loanBtn")) << "page 1 has no side button";
        wizClick("nextBtn");
        ASSERT_TRUE(shown("loanBtn"));
        EXPECT_EQ(in<QPushButton>("loanBtn")->text(), "Loan Calculator...");
        wizClick("loanBtn");
        // The loan calculator button stays on the amount page too, not only on the date page.
        wizClick("nextBtn");
        EXPECT_TRUE(shown("loanBtn"));
        wizClick("backBtn");
        // Two Backs return from page 3 to page 1, so that another type can be chosen.
        wizClick("backBtn");
        choose("Combo1", kTypeSepp - 1, wizardWidget());
        wizClick("nextBtn");
        // A 72(t) type shows its own calculator button and hides the loan one. Only one side
        // button is shown for a type.
        EXPECT_FALSE(shown("loanBtn"));
        ASSERT_TRUE(shown("seppBtn"));
        EXPECT_EQ(in<QPushButton>("seppBtn")->text(), "72(t) Calculator...");
        wizClick("seppBtn");
    });
    EXPECT_EQ(loanCalc.modal, 1);
    EXPECT_TRUE(wizardShownMeanwhile);
    EXPECT_EQ(seppCalc.modal, 1);
    // Each calculator opened once, modally. Neither was ever shown modeless.
    EXPECT_EQ(loanCalc.shows + seppCalc.shows, 0);
}

TEST_F(WizardDialogTest, WithoutCalculatorsTheirButtonsAreDisabled) {
    // makeDialog(false) builds the editor without calculators. The side button is still shown, but
    // it cannot be clicked.
    makeDialog(false);
    openOn(0);
    runWizard([&](EventWizardDialog&) {
        choose("Combo1", kTypeLoanLend - 1, wizardWidget());
        wizClick("nextBtn");
        EXPECT_TRUE(shown("loanBtn"));
        EXPECT_FALSE(in<QPushButton>("loanBtn")->isEnabled());
    });
}

TEST_F(WizardDialogTest, ReverseMortgageLinkOpensItsPageOnlyWhenTheBuildNamesOne) {
    // Only the first address, kReverseMortgagePage, should give the type a working link. The empty
    // address and the two others should leave the button hidden.
    const std::pair<std::string, bool> addresses[] = {{kReverseMortgagePage, true},
                                                      {"", false},
                                                      {"file:///etc/passwd", false},
                                                      {"javascript:alert(1)", false}};
    for (const auto& [address, linked] : addresses) {
        SCOPED_TRACE(address);
        // Builds a fresh editor with this address for each row, so hasReverseMortgagePage reflects
        // that row alone.
        makeDialog(true, address);
        openOn(0);
        runWizard([&](EventWizardDialog& w) {
            EXPECT_EQ(w.hasReverseMortgagePage(), linked);
            choose("Combo1", kTypeReverseMortgage - 1, wizardWidget());
            wizClick("nextBtn");
            EXPECT_EQ(shown("RevMtgBtn"), linked);
            if (linked) {
                EXPECT_EQ(in<QPushButton>("RevMtgBtn")->text(), "Reverse Mortgage Calculator");
                wizClick("RevMtgBtn");
            }
        });
    }
    // Across all four rows the launcher opened one address only: the one from the linked row.
    EXPECT_EQ(launcher.opened(), (std::vector<std::string>{kReverseMortgagePage}));
}

// ---------------------------------------------------------------------------
// Hostile entries

struct WizardCase {
    // Type to walk to before entering the refused text.
    int type;
    // Name of the wizard box that receives the entry.
    const char* box;
    std::string entry;
    // Exact refusal text expected from the prompter.
    std::string message;
    std::string title;  // "" for the product name
};

// Prints a case in gtest's failure output. The entry is cut to 30 characters so that a long entry
// does not flood the log.
std::ostream& operator<<(std::ostream& os, const WizardCase& c) {
    return os << c.type << " " << c.box << " \"" << c.entry.substr(0, 30) << "\"";
}

class HostileWizardBox : public WizardDialogTest, public ::testing::WithParamInterface<WizardCase> {};

TEST_P(HostileWizardBox, IsRefusedAndStopsFinish) {
    const WizardCase& c = GetParam();
    openOn(0);
    runWizard([&](EventWizardDialog& w) {
        walk(c.type, "1/1/2016", "1/1/2020", "1000", "5");
        // Start and end boxes are on page 2, but walk ends on page 3, so one Back brings them on
        // screen.
        const bool onPage2 = std::string(c.box) == "startTxt" || std::string(c.box) == "endTxt";
        if (onPage2) wizClick("backBtn");
        QLineEdit* b = box(c.box, &w);
        // Text the box held before the refused entry. After each refusal the box must show this
        // text again.
        const std::string kept = b->text().toStdString();
        prompter.clear();
        wizEnter(c.box, c.entry);
        // Exactly one prompt is expected: the refusal must not be repeated, and no second message
        // may follow it.
        ASSERT_EQ(prompter.asked().size(), 1u);
        EXPECT_EQ(prompter.lastText(), c.message);
        EXPECT_EQ(prompter.lastTitle(), c.title);
        EXPECT_EQ(prompter.asked().back().icon, PromptIcon::Exclamation);
        EXPECT_EQ(b->text().toStdString(), kept);
        EXPECT_TRUE(b->hasFocus());

        // Typed again and Finish clicked: the box refuses as it is left and
        // the click does nothing more.
        prompter.clear();
        // With `stay` true, focus is still in the box. The Finish click moves focus away, so the
        // box's own check runs first, and Finish must not add a second prompt or close the wizard.
        wizEnter(c.box, c.entry, true);
        wizClick("finishBtn");
        ASSERT_EQ(prompter.asked().size(), 1u);
        EXPECT_EQ(prompter.lastText(), c.message);
        EXPECT_TRUE(w.isVisible());

        // Typed again and Finish pressed without leaving the box (its default
        // button or its key): Finish checks the box itself and stops.
        prompter.clear();
        wizEnter(c.box, c.entry, true);
        // QAbstractButton::click() fires the button without moving focus, like the default button
        // or its shortcut would. In that case the box is never left, so Finish must run the check
        // itself.
        in<QPushButton>("finishBtn")->click();
        ASSERT_EQ(prompter.asked().size(), 1u);
        EXPECT_EQ(prompter.lastText(), c.message);
        EXPECT_EQ(b->text().toStdString(), kept);
        EXPECT_TRUE(w.isVisible());
    });
    // None of the three attempts filled the editor or stored anything. The editor keeps its
    // default name, and the plan stays empty.
    EXPECT_EQ(text("nameTxt"), "Event") << "the editor was not filled";
    EXPECT_EQ(doc.events.eventCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryBox, HostileWizardBox,
    ::testing::Values(
        WizardCase{kTypeInheritance, "startTxt", "next spring", "Year must be numeric or entered as date", "Inheritance"},
        WizardCase{kTypeInheritance, "startTxt", "-5", "Year cannot be negative", ""},
        WizardCase{kTypeInheritance, "startTxt", "1e300", "Start Date must lie between 1/2/1900 and 12/31/9999", ""},
        WizardCase{kTypeCollege, "endTxt", "NaN", "Year must be numeric or entered as date", "College Expenses"},
        WizardCase{kTypeSepp, "startTxt", "2025", "You cannot start a 72(t) plan after you are 59\u00BD", ""},
        WizardCase{kTypeInheritance, "amountTxt", "lots", "Amount must be numeric", ""},
        WizardCase{kTypeInheritance, "amountTxt", "-5", "Amount cannot be negative", ""},
        WizardCase{kTypeInheritance, "amountTxt", "1e300", "Amount cannot exceed 1,000,000,000,000", ""},
        WizardCase{kTypeLoanBorrow, "rateTxt", "high", "Rate must be numeric", ""},
        WizardCase{kTypeLoanBorrow, "rateTxt", "-1", "Rate cannot be negative", ""},
        WizardCase{kTypeLoanBorrow, "rateTxt", "1e300", "Rate cannot exceed 100", ""}));

// ---------------------------------------------------------------------------
// The Interview's "Create your own Event..."

TEST_F(WizardDialogTest, ShowWithWizardOpensANewEventAndStartsTheWizard) {
    // A stored event, which the editor opens on before the Interview's entry point is used.
    addEvent("Trip");
    openOn(1);
    runShowWithWizard([&] {
        // showWithWizard first closes the open event, which the host counts below, and then starts
        // on a new event at index 0.
        EXPECT_EQ(form().eventIndex, 0) << "a new event, the open one closed first";
        // Health insurance asks only for its start. The end year checked below follows from the
        // plan's birth date, not from anything typed.
        walk(kTypeHealthInsurance, "2016", "", "4800");
        wizClick("finishBtn");
    });
    EXPECT_EQ(host.closed, 1);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(text("nameTxt"), "Health Insurance Premiums");
    EXPECT_EQ(text("endYearTxt"), shortDateText(doc.plan.birthDate + 23741.25));
    // This is the editor's rate box, set by the wizard's Finish for this type.
    EXPECT_EQ(text("rateTxt"), "8.00");
}

// Fault: an Inheritance made after an event with notes had been shown (and
// cancelled) showed that event's notes, from the Interview's "Create your own
// Event..." and from "Add..." alike.
TEST_F(WizardDialogTest, AnEventFromTheWizardShowsNoNotesOfAnEarlierEvent) {
    addEvent("Trip");
    host.listEvents(doc.events);
    auto* notes = find<QPlainTextEdit>("noteTxt");
    // Both passes make the same Inheritance; only the way the wizard is reached changes.
    const auto inheritance = [&] {
        walk(kTypeInheritance, "2022", "", "75000");
        wizClick("finishBtn");
    };
    // Each pass first shows the stored event with its note, then cancels, before making the new
    // event. The note expectation assumes addEvent gives each event the note "note of" followed by
    // its name.
    for (const bool fromInterview : {true, false}) {
        SCOPED_TRACE(fromInterview ? "Create your own Event..." : "Add...");
        openOn(1);
        ASSERT_EQ(notes->toPlainText().toStdString(), "note of Trip");
        click("CancelButton");
        if (fromInterview) {
            runShowWithWizard(inheritance);
        } else {
            openOn(0);
            EXPECT_EQ(notes->toPlainText().toStdString(), "");
            runWizard([&](EventWizardDialog&) { inheritance(); });
        }
        ASSERT_TRUE(dialog->isVisible());
        EXPECT_EQ(text("nameTxt"), "Inheritance");
        EXPECT_EQ(form().noteTxt, "");
        // Both the editor's form and the visible note box must be empty. Checking only one could
        // miss text left in the other.
        EXPECT_EQ(notes->toPlainText().toStdString(), "");
        click("OKButton");
        ASSERT_EQ(doc.events.eventCount, 2);
        EXPECT_EQ(doc.events.evNote[2], "");
        // Selects the event just made and deletes it. The list is then refreshed, so the next pass
        // starts again from the single Trip event.
        doc.events.curEvent = 2;
        doc.events.deleteEvent();
        host.listEvents(doc.events);
    }
}

}  // namespace
}  // namespace kv
