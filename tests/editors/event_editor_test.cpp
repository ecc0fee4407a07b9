/*
 * Tests the event editor through the plan fixture: each case opens an editor on doc, types into
 * boxes with the set calls and leaves them with the commit calls, then presses Save, Delete or
 * Cancel. It checks the EventForm the dialog shows, the EditorOutcome handed back to the Planner,
 * the notices and questions the ui recorder caught, and what reached doc.events. Index 0 opens a
 * new event; stored events are numbered from 1, and the list item of an event is its index less
 * one. The refusal in an outcome converts to true when Save stored the event. A separate table
 * tests adviseTax with no editor.
 */
#include "editors/event_editor_rules.h"

#include <gtest/gtest.h>

#include <cmath>

#include "editors/event_advice.h"
#include "editor_fixture.h"
#include "model/format.h"

namespace kv {
namespace {

using test::d;

// Each helper types and then leaves the box, as tabbing out does; its Check is true when the entry
// was accepted.
class EventEditorTest : public test::PlanFixture {
protected:
    // Types into a box and leaves it, as the user does.
    Check enterStart(EventEditor& e, const std::string& text) {
        e.setStartText(text);
        return e.commitStart();
    }
    Check enterEnd(EventEditor& e, const std::string& text) {
        e.setEndText(text);
        return e.commitEnd();
    }
    Check enterAmount(EventEditor& e, AmountBox box, const std::string& text) {
        e.setAmountText(box, text);
        return e.commitAmount(box);
    }
};

// ---------------------------------------------------------------------------
// Opening

TEST_F(EventEditorTest, NewEventOpensWithTheDefaults) {
    auto e = openEditor(0);
    const EventForm& f = e->form();
    EXPECT_EQ(f.eventIndex, 0);
    EXPECT_EQ(f.caption, "Financial Event");
    EXPECT_EQ(f.nameTxt, "Event");
    // The new event starts at 1/1/2015, and its end, hidden in single-point mode, lies 365 days
    // later.
    EXPECT_EQ(f.startYearTxt, "1/1/2015");
    EXPECT_EQ(f.startDate, d(2015, 1, 1));
    EXPECT_EQ(f.endDate, d(2015, 1, 1) + 365);
    EXPECT_FALSE(f.period);
    EXPECT_FALSE(f.endRowVisible());
    EXPECT_EQ(f.startLabel, "Date");
    EXPECT_EQ(f.amountLabel[static_cast<int>(AmountBox::Generic)], "Generic Change to Assets  $");
    EXPECT_FALSE(f.specifyCategories);
    EXPECT_FALSE(f.actualDollars);
    EXPECT_EQ(f.inflType, kBaseInflation);
    // The base rate is shown, but its box stays disabled until a fixed rate is chosen.
    EXPECT_EQ(f.rateTxt, "3.00");
    EXPECT_FALSE(f.rateEnabled);
    for (AmountBox box : kAmountBoxes) EXPECT_EQ(f.amount(box), "0");
    EXPECT_TRUE(f.inflationChk);
    EXPECT_FALSE(f.taxChk);
    EXPECT_FALSE(f.taxChkEnabled);
    EXPECT_FALSE(f.penaltyChkEnabled);
    EXPECT_FALSE(f.deleteVisible);
    EXPECT_EQ(f.wizardCaption, "Create using Event Wizard...");
    // A new event offers the wizard as the default button; a stored one offers Save.
    EXPECT_EQ(f.defaultButton, EditorDefault::Wizard);
    EXPECT_TRUE(f.adviceNote.empty());
    EXPECT_TRUE(ui.told.empty());
}

TEST_F(EventEditorTest, AnyChangeMarksTheCaptionUntilTheDialogCloses) {
    auto e = openEditor(0);
    // Any edit, here a note, marks the caption.
    e->setNoteText("a note");
    EXPECT_EQ(e->form().caption, "Financial Event - Changed");
    // Activation re-applies the base rate but keeps the caption.
    e->activate();
    EXPECT_EQ(e->form().caption, "Financial Event - Changed");
}

TEST_F(EventEditorTest, ExistingEventOpensWithItsValues) {
    addEvent("Trip");
    // A period event from the retirement-age special date to 2040, then given a tax-deferred
    // withdrawal and the stored inflation type 2, which the form shows as kFixedRate.
    const int i = addEvent("House", 0, kRetirementAgeDate, d(2040, 1, 1));
    doc.events.evTaxDef[i] = -2000;
    doc.events.evTaxed[i] = true;
    doc.events.evInflType[i] = 2;
    doc.events.evInflRate[i] = 4.5f;
    auto e = openEditor(i);
    const EventForm& f = e->form();
    EXPECT_EQ(f.eventIndex, i);
    EXPECT_EQ(f.nameTxt, "House");
    EXPECT_EQ(f.noteTxt, "note of House");
    EXPECT_EQ(f.startMode, kStartRetirementAge);
    // A plan-bound start mode locks the start box.
    EXPECT_FALSE(f.startBoxEnabled);
    EXPECT_TRUE(f.period);
    EXPECT_EQ(f.endYearTxt, "1/1/2040");
    EXPECT_TRUE(f.specifyCategories);
    // Amounts are shown with thousands separators.
    EXPECT_EQ(f.amount(AmountBox::TaxDef), "-2,000");
    EXPECT_TRUE(f.taxChk);
    EXPECT_EQ(f.inflType, kFixedRate);
    EXPECT_EQ(f.rateTxt, "4.50");
    EXPECT_TRUE(f.rateEnabled);
    EXPECT_TRUE(f.deleteVisible);
    EXPECT_EQ(f.wizardCaption, "Event Wizard...");
    EXPECT_FALSE(f.wizardEnabled) << "\"House\" is no wizard type";
    EXPECT_EQ(f.defaultButton, EditorDefault::Save);
    EXPECT_EQ(f.caption, "Financial Event");
}

TEST_F(EventEditorTest, WizardButtonIsEnabledForAWizardTypeName) {
    // Start and end are equal, so the stored event opens as a single point; this name, unlike
    // House, enables the wizard.
    const int i = addEvent("Inheritance", 50000, d(2016, 1, 1), d(2016, 1, 1));
    auto e = openEditor(i);
    EXPECT_TRUE(e->form().wizardEnabled);
    EXPECT_EQ(e->wizardPreselect(), 2);
    EXPECT_FALSE(e->form().period);
}

// ---------------------------------------------------------------------------
// Dates

TEST_F(EventEditorTest, DateEntriesTurnIntoFixedDates) {
    auto e = openEditor(0);
    // A bare year becomes January 1 of that year.
    EXPECT_TRUE(enterStart(*e, "2030"));
    EXPECT_EQ(e->form().startYearTxt, "1/1/2030");
    EXPECT_EQ(e->form().startDate, d(2030, 1, 1));
    // A single point: the hidden end follows the start.
    EXPECT_EQ(e->form().endDate, d(2030, 1, 1));

    // In age mode the box shows the age at the start, counted from the 6/1/1960 birth date in
    // years of 365.25 days, about 69.59 here.
    e->selectStartMode(kStartFixedAge);
    EXPECT_EQ(e->form().startYearTxt, formatRate((d(2030, 1, 1) - d(1960, 6, 1)) / 365.25));
    EXPECT_TRUE(enterStart(*e, "45"));
    // Worked: 45 * 365.25 = 16436.25 days after the birth date, floored to a whole day; the mode
    // then goes back to fixed date and the box shows that date.
    EXPECT_EQ(e->form().startDate, std::floor(d(1960, 6, 1) + 45 * 365.25));
    EXPECT_EQ(e->form().startMode, kStartFixedDate);
    EXPECT_EQ(e->form().startYearTxt, shortDateText(e->form().startDate));

    e->periodOption_Click();
    e->selectEndMode(kEndNumberOfYears);
    // 10 years are 3652.5 days from the start, floored; durLbl reports the length with one
    // decimal.
    EXPECT_TRUE(enterEnd(*e, "10"));
    EXPECT_EQ(e->form().endDate, std::floor(e->form().startDate + 3652.5));
    EXPECT_EQ(e->form().endMode, kEndFixedDate);
    EXPECT_EQ(e->form().durLbl, "10.0  Years");
}

TEST_F(EventEditorTest, AgeThatIsNoNumberKeepsTheDateWithoutAMessage) {
    // An age that is no number is refused silently, the start date is kept and the mode goes back
    // to fixed date.
    auto e = openEditor(0);
    e->selectStartMode(kStartFixedAge);
    const Check c = enterStart(*e, "forty");
    EXPECT_FALSE(c);
    EXPECT_TRUE(c.message.empty());
    EXPECT_TRUE(ui.told.empty());
    EXPECT_EQ(e->form().startDate, d(2015, 1, 1));
    EXPECT_EQ(e->form().startMode, kStartFixedDate);
}

TEST_F(EventEditorTest, PlanBoundModesShowTheirDates) {
    // Plan-bound modes derive the shown date from doc.plan and lock the box: retirement from the
    // plan date plus yearsToRet, death from the birth date plus distStartAge and distYears, each
    // in years of 365.25 days.
    auto e = openEditor(0);
    e->periodOption_Click();
    e->selectStartMode(kStartRetirementAge);
    const Plan& p = doc.plan;
    EXPECT_EQ(e->form().startYearTxt, shortDateText(p.planDate + p.yearsToRet * 365.25));
    EXPECT_FALSE(e->form().startBoxEnabled);
    e->selectEndMode(kEndUntilDeath);
    EXPECT_EQ(e->form().endYearTxt, shortDateText(p.birthDate + (p.distStartAge + p.distYears) * 365.25));
    EXPECT_FALSE(e->form().endBoxEnabled);
}

// ---------------------------------------------------------------------------
// Today's and actual dollars

TEST_F(EventEditorTest, ActualDollarsConvertTheShownAmountsBothWays) {
    auto e = openEditor(0);
    // Worked: 1/1/2015 to 1/1/2025 is 3653 days, t is about 10.001 years, 1.03^t is about 1.344,
    // so 1000 shows as 1,344.
    enterStart(*e, "1/1/2025");
    enterAmount(*e, AmountBox::Generic, "1000");
    e->selectActualDollars();
    EXPECT_EQ(e->form().amount(AmountBox::Generic), "1,344");
    EXPECT_TRUE(e->form().amountsInActualDollars());
    // Back in today's dollars the amount reads 1,000 again.
    e->selectTodaysDollars();
    EXPECT_EQ(e->form().amount(AmountBox::Generic), "1,000");
}

TEST_F(EventEditorTest, ARateChangeRescalesActualDollarsOnly) {
    auto e = openEditor(0);
    enterStart(*e, "1/1/2025");
    enterAmount(*e, AmountBox::Generic, "10000");
    e->selectActualDollars();
    // About 13,439 at the 3% base rate.
    const double shown = 10000 * std::pow(1.03, (d(2025, 1, 1) - d(2015, 1, 1)) / 365.25);
    EXPECT_EQ(e->form().amount(AmountBox::Generic), formatMoney(shown));
    e->selectInflationType(kFixedRate);
    e->setRateText("5");
    ASSERT_TRUE(e->commitRate());
    const double t = (d(2025, 1, 1) - d(2015, 1, 1)) / 365.25;
    // The new figure starts from the rounded shown amount and scales it by the ratio of the two
    // growth factors, (1.05/1.03)^t.
    EXPECT_EQ(e->form().amount(AmountBox::Generic),
              formatMoney(std::round(shown) * std::pow(1.05 / 1.03, t)));

    // In today's dollars a rate change alters nothing that is shown.
    auto today = openEditor(0);
    enterAmount(*today, AmountBox::Generic, "10000");
    today->selectInflationType(kFixedRate);
    today->setRateText("5");
    ASSERT_TRUE(today->commitRate());
    EXPECT_EQ(today->form().amount(AmountBox::Generic), "10,000");
}

TEST_F(EventEditorTest, ActivationAppliesABaseRateChangedOnThePlanner) {
    auto e = openEditor(0);
    enterStart(*e, "1/1/2025");
    enterAmount(*e, AmountBox::Generic, "1000");
    e->selectActualDollars();
    ASSERT_EQ(e->form().amount(AmountBox::Generic), "1,344");
    // The Planner's base rate changes while the editor is open; the form moves only on activate.
    setBaseInflation(4);
    e->activate();
    EXPECT_EQ(e->form().rateTxt, "4.00");
    const double t = (d(2025, 1, 1) - d(2015, 1, 1)) / 365.25;
    // Worked: (1.04/1.03)^10.001 is about 1.1015, so 1,344 becomes about 1,480.
    EXPECT_EQ(e->form().amount(AmountBox::Generic), formatMoney(1344 * std::pow(1.04 / 1.03, t)));
}

// Issue: a period event in actual dollars at a fixed rate is stored in today's
// dollars, listed and checked, leaves the plan unsolved, and shows the same
// figures when opened again.
TEST_F(EventEditorTest, PeriodEventInActualDollarsIsStoredInTodaysDollars) {
    auto e = openEditor(0);
    e->setNameText("Boat");
    e->periodOption_Click();
    enterStart(*e, "1/1/2025");
    enterEnd(*e, "1/1/2030");
    e->optionSpec_Click();
    e->selectInflationType(kFixedRate);
    e->setRateText("4");
    ASSERT_TRUE(e->commitRate());
    e->selectActualDollars();
    // Typed after the switch, so these amounts are entered in actual dollars.
    enterAmount(*e, AmountBox::Taxable, "-5000");
    enterAmount(*e, AmountBox::Generic, "1344");
    e->setNoteText("sail away");

    const EditorOutcome out = e->OKButton_Click();
    // A new event closes the editor but leaves the Planner where it is, unlike a stored one.
    ASSERT_TRUE(out.refusal) << out.refusal.message;
    EXPECT_TRUE(out.closeEditor);
    EXPECT_TRUE(out.markUnsolved);
    EXPECT_FALSE(out.bringPlannerToFront);
    ASSERT_EQ(out.list.size(), 1u);
    // Event 1 is appended as list item 0, checked because it is not switched off.
    EXPECT_EQ(out.list[0].kind, ListChange::Kind::Append);
    EXPECT_EQ(out.list[0].item, 0);
    EXPECT_EQ(out.list[0].name, "Boat");
    EXPECT_TRUE(out.list[0].checked);

    const FinancialEvents& ev = doc.events;
    ASSERT_EQ(ev.eventCount, 1);
    const double t = (d(2025, 1, 1) - d(2015, 1, 1)) / 365.25;
    // Worked: 1.04^10.001 is about 1.4803, so -5000 is stored as about -3,378 and 1344 as about
    // 908.
    EXPECT_FLOAT_EQ(ev.evTaxable[1], static_cast<float>(-5000 / std::pow(1.04, t)));
    EXPECT_FLOAT_EQ(ev.evGeneric[1], static_cast<float>(1344 / std::pow(1.04, t)));
    EXPECT_EQ(ev.evStart[1], d(2025, 1, 1));
    EXPECT_EQ(ev.evEnd[1], d(2030, 1, 1));
    // evFutureDollars records the actual-dollar display, so reopening converts the stored figures
    // back.
    EXPECT_TRUE(ev.evFutureDollars[1]);
    EXPECT_EQ(ev.evInflType[1], 2.0f);
    EXPECT_EQ(ev.evInflRate[1], 4.0f);
    EXPECT_EQ(ev.evNote[1], "sail away");
    EXPECT_FALSE(ev.evOff[1]);
    EXPECT_FALSE(ev.evToDeath[1]);

    // Reopened, the stored figures turn back into the typed -5,000 and 1,344.
    auto again = openEditor(1);
    const EventForm& f = again->form();
    EXPECT_TRUE(f.actualDollars);
    EXPECT_TRUE(f.period);
    EXPECT_TRUE(f.specifyCategories);
    EXPECT_EQ(f.amount(AmountBox::Taxable), "-5,000");
    EXPECT_EQ(f.amount(AmountBox::Generic), "1,344");
    EXPECT_EQ(f.inflType, kFixedRate);
    EXPECT_EQ(f.rateTxt, "4.00");
    EXPECT_EQ(f.startYearTxt, "1/1/2025");
    EXPECT_EQ(f.endYearTxt, "1/1/2030");
}

// ---------------------------------------------------------------------------
// Category modes

TEST_F(EventEditorTest, GenericTakesTheSumOfTheShownAmounts) {
    auto e = openEditor(0);
    // Categories on, so the category boxes take amounts.
    e->optionSpec_Click();
    enterAmount(*e, AmountBox::TaxDef, "-1000");
    enterAmount(*e, AmountBox::Taxable, "250");
    enterAmount(*e, AmountBox::Generic, "50");
    // Worked: -1000 + 250 + 50 = -700 moves into Generic, and the category boxes are zeroed and
    // disabled.
    e->optionGen_Click();
    EXPECT_FALSE(e->form().categoryBoxesEnabled());
    EXPECT_EQ(e->form().amount(AmountBox::Generic), "-700");
    EXPECT_EQ(e->form().amount(AmountBox::TaxDef), "0");
    EXPECT_EQ(e->form().committedAmount(AmountBox::Generic), -700.0f);
}

// ---------------------------------------------------------------------------
// Save

TEST_F(EventEditorTest, SavingAnExistingEventKeepsItsPlaceAndCheckMark) {
    addEvent("A");
    const int i = addEvent("B");
    addEvent("C");
    // B is event 2, switched off.
    doc.events.evOff[i] = true;
    auto e = openEditor(i);
    e->setNameText("B renamed");
    const EditorOutcome out = e->OKButton_Click();
    ASSERT_TRUE(out.refusal);
    ASSERT_EQ(out.list.size(), 1u);
    // The stored event keeps its index: Replace at list item 1 for event 2.
    EXPECT_EQ(out.list[0].kind, ListChange::Kind::Replace);
    EXPECT_EQ(out.list[0].item, 1);
    EXPECT_EQ(out.list[0].name, "B renamed");
    EXPECT_FALSE(out.list[0].checked) << "listed by the event's own flag";
    // Unlike a new event, an existing one brings the Planner to the front.
    EXPECT_TRUE(out.bringPlannerToFront);
    EXPECT_TRUE(out.markUnsolved);
    EXPECT_EQ(doc.events.evName[i], "B renamed");
    // The off flag, the untouched note and the count stay as stored.
    EXPECT_TRUE(doc.events.evOff[i]);
    EXPECT_EQ(doc.events.evNote[i], "note of B");
    EXPECT_EQ(doc.events.eventCount, 3);
}

TEST_F(EventEditorTest, NamesAreTrimmedAndMustBeUnique) {
    addEvent("Mortgage Payments");
    const int own = addEvent("Car");

    auto e = openEditor(0);
    // The name of a stored event: Save refuses with a notice and puts focus on the name box.
    e->setNameText("Mortgage Payments");
    enterAmount(*e, AmountBox::Generic, "-100");
    EditorOutcome out = e->OKButton_Click();
    EXPECT_FALSE(out.refusal);
    EXPECT_FALSE(out.closeEditor);
    EXPECT_EQ(out.focus, EditorFocus::NameBox);
    ASSERT_EQ(ui.told.size(), 1u);
    EXPECT_EQ(ui.told[0].text, "You already have an event by this name.  New event names must be unique.");
    EXPECT_EQ(ui.told[0].title, "Event");
    EXPECT_EQ(doc.events.eventCount, 2);

    // Letter case makes another name; outer blanks are dropped.
    e->setNameText("  mortgage payments ");
    out = e->OKButton_Click();
    ASSERT_TRUE(out.refusal);
    // Two events are stored, so the new one is event 3, with the outer blanks gone.
    EXPECT_EQ(doc.events.evName[3], "mortgage payments");

    // An existing event may keep its own name.
    auto mine = openEditor(own);
    // Its own name does not count as a duplicate.
    out = mine->OKButton_Click();
    EXPECT_TRUE(out.refusal);
    EXPECT_EQ(doc.events.evName[own], "Car");
}

TEST_F(EventEditorTest, EmptyNameIsRefused) {
    auto e = openEditor(0);
    // Blanks alone trim to an empty name.
    e->setNameText("   ");
    enterAmount(*e, AmountBox::Generic, "-100");
    const EditorOutcome out = e->OKButton_Click();
    EXPECT_FALSE(out.refusal);
    EXPECT_EQ(ui.lastText(), "This event must have a name.");
    EXPECT_EQ(ui.told.back().title, "Event");
    EXPECT_EQ(doc.events.eventCount, 0);
}

TEST_F(EventEditorTest, EndBeforeStartAsksBeforeSaving) {
    auto e = openEditor(0);
    e->setNameText("Backwards");
    e->periodOption_Click();
    enterStart(*e, "1/1/2030");
    enterEnd(*e, "1/1/2020");
    enterAmount(*e, AmountBox::Generic, "-100");

    // ui.answers scripts the reply to the question Save asks; no sends focus to the start mode
    // list and stores nothing.
    ui.answers = {false};
    EditorOutcome out = e->OKButton_Click();
    EXPECT_FALSE(out.refusal);
    EXPECT_EQ(out.focus, EditorFocus::StartModeList);
    ASSERT_EQ(ui.asked.size(), 1u);
    EXPECT_EQ(ui.asked[0].title, "Event");
    EXPECT_EQ(ui.asked[0].icon, NoticeIcon::None);
    EXPECT_TRUE(ui.askedYesNo[0]);
    EXPECT_EQ(doc.events.eventCount, 0);

    // Yes stores the reversed dates as they are.
    ui.answers = {true};
    out = e->OKButton_Click();
    EXPECT_TRUE(out.refusal);
    EXPECT_EQ(doc.events.evStart[1], d(2030, 1, 1));
    EXPECT_EQ(doc.events.evEnd[1], d(2020, 1, 1));
}

TEST_F(EventEditorTest, PlanBoundEndsAreStoredAsSpecialDates) {
    auto e = openEditor(0);
    e->setNameText("Until retired");
    e->periodOption_Click();
    // A retirement end is stored as kRetirementAgeDate, so it follows the plan's age.
    e->selectEndMode(kEndRetirementAge);
    enterAmount(*e, AmountBox::Generic, "500");
    ASSERT_TRUE(e->OKButton_Click().refusal);
    EXPECT_EQ(doc.events.evEnd[1], kRetirementAgeDate);
    EXPECT_FALSE(doc.events.evToDeath[1]);

    auto life = openEditor(0);
    life->setNameText("For life");
    life->periodOption_Click();
    life->selectEndMode(kEndUntilDeath);
    enterAmount(*life, AmountBox::Generic, "500");
    ASSERT_TRUE(life->OKButton_Click().refusal);
    const Plan& p = doc.plan;
    // Until death is stored as the computed date, floored, plus the evToDeath flag.
    EXPECT_TRUE(doc.events.evToDeath[2]);
    EXPECT_EQ(doc.events.evEnd[2], std::floor(p.birthDate + (p.distStartAge + p.distYears) * 365.25));
}

TEST_F(EventEditorTest, SinglePointDropsAnEndModeChosenAsAPeriod) {
    auto e = openEditor(0);
    e->setNameText("Once");
    e->periodOption_Click();
    e->selectEndMode(kEndUntilDeath);
    // Back to a single point: the end follows the start and the death flag stays clear.
    e->pointOption_Click();
    enterStart(*e, "6/15/2018");
    enterAmount(*e, AmountBox::Generic, "500");
    ASSERT_TRUE(e->OKButton_Click().refusal);
    EXPECT_EQ(doc.events.evStart[1], d(2018, 6, 15));
    EXPECT_EQ(doc.events.evEnd[1], d(2018, 6, 15));
    EXPECT_FALSE(doc.events.evToDeath[1]);
}

// Fault: a one-time event at the Retirement Age stored the special date as its
// start but a fixed date as its end, so it changed meaning when the age moved
// and opened again as a period.
TEST_F(EventEditorTest, OneTimeEventAtASpecialAgeStoresTheSpecialDateForBoth) {
    // Both plan-bound start modes; the event just appended is the last one, at index eventCount.
    for (const int mode : {kStartRetirementAge, kStartDistStartAge}) {
        auto e = openEditor(0);
        e->setNameText("At " + std::to_string(mode));
        e->selectStartMode(mode);
        enterAmount(*e, AmountBox::Generic, "25000");
        ASSERT_TRUE(e->OKButton_Click().refusal);
        const int i = doc.events.eventCount;
        const Date special = mode == kStartRetirementAge ? kRetirementAgeDate : kDistStartAgeDate;
        EXPECT_EQ(doc.events.evStart[i], special);
        EXPECT_EQ(doc.events.evEnd[i], special);

        // Opened again, it must read as a single point in the same mode.
        auto again = openEditor(i);
        EXPECT_FALSE(again->form().period);
        EXPECT_EQ(again->form().startMode, mode);
    }
}

// Fault: the "nothing entered" shortcut also threw away the edits of an
// existing event named "Event".
TEST_F(EventEditorTest, NothingEnteredShortcutOnlyForANewEvent) {
    // A new event left as opened saves nothing, closes and leaves the plan solved.
    auto untouched = openEditor(0);
    EditorOutcome out = untouched->OKButton_Click();
    EXPECT_TRUE(out.closeEditor);
    EXPECT_TRUE(out.list.empty());
    EXPECT_FALSE(out.markUnsolved);
    EXPECT_EQ(doc.events.eventCount, 0);

    // "Event " with a blank goes on and is stored as "Event".
    auto blank = openEditor(0);
    blank->setNameText("Event ");
    ASSERT_TRUE(blank->OKButton_Click().refusal);
    EXPECT_EQ(doc.events.evName[1], "Event");

    const int i = addEvent("Placeholder", 900);
    // The stored event takes the default name and event 1 is renamed so no duplicate arises; its
    // amount is then typed as the default 0, so it matches an untouched new event in name and
    // amount.
    doc.events.evName[i] = "Event";
    doc.events.evName[1] = "First";
    auto existing = openEditor(i);
    enterAmount(*existing, AmountBox::Generic, "0");
    existing->setNoteText("edited");
    out = existing->OKButton_Click();
    EXPECT_TRUE(out.refusal);
    ASSERT_EQ(out.list.size(), 1u);
    // The typed 0 replaces the stored 900.
    EXPECT_EQ(doc.events.evGeneric[i], 0.0f);
    EXPECT_EQ(doc.events.evNote[i], "edited");
}

TEST_F(EventEditorTest, AmountTypedAndSavedWithEnterIsNotDiscarded) {
    auto e = openEditor(0);
    e->setAmountText(AmountBox::Generic, "500");  // not left: Enter pressed Save
    const EditorOutcome out = e->OKButton_Click();
    EXPECT_TRUE(out.refusal);
    ASSERT_EQ(doc.events.eventCount, 1);
    EXPECT_EQ(doc.events.evGeneric[1], 500.0f);
}

// Fault: Save showed the refusal of a box and then went on with the previous value.
TEST_F(EventEditorTest, ARefusedEntryStopsSave) {
    auto e = openEditor(0);
    e->setNameText("Gift");
    enterAmount(*e, AmountBox::Generic, "700");
    // Letters, not zeros: refused though 700 was taken before.
    e->setAmountText(AmountBox::Generic, "7OO");
    EditorOutcome out = e->OKButton_Click();
    EXPECT_FALSE(out.refusal);
    EXPECT_FALSE(out.closeEditor);
    EXPECT_EQ(out.focus, EditorFocus::GenericBox);
    EXPECT_EQ(ui.lastText(), "Amount must be numeric");
    // The box shows the last accepted amount again.
    EXPECT_EQ(e->form().amount(AmountBox::Generic), "700");
    EXPECT_EQ(doc.events.eventCount, 0);

    // A start that cannot be read also stops Save, with focus sent to its box.
    e->setStartText("someday");
    out = e->OKButton_Click();
    EXPECT_FALSE(out.refusal);
    EXPECT_EQ(out.focus, EditorFocus::StartBox);
    EXPECT_EQ(doc.events.eventCount, 0);
}

// Fault: nothing checked the 41-event limit before appending.
TEST_F(EventEditorTest, FullTableRefusesANewEventAndChangesNothing) {
    // kMaxUserEvents events fill every user slot.
    for (int i = 1; i <= kMaxUserEvents; ++i) addEvent("E" + std::to_string(i));
    const FinancialEvents before = doc.events;
    auto e = openEditor(0);
    e->setNameText("One too many");
    enterAmount(*e, AmountBox::Generic, "100");
    const EditorOutcome out = e->OKButton_Click();
    EXPECT_FALSE(out.refusal);
    EXPECT_FALSE(out.closeEditor);
    EXPECT_TRUE(out.list.empty());
    EXPECT_FALSE(out.markUnsolved);
    ASSERT_EQ(ui.told.size(), 1u);
    EXPECT_EQ(ui.told[0].text,
              "The plan already holds 41 Financial Events, the most it can hold.  Delete an event before "
              "adding another.");
    test::expectSameEvents(doc.events, before);

    // An existing event of a full table is still saved.
    auto last = openEditor(kMaxUserEvents);
    last->setNoteText("changed");
    EXPECT_TRUE(last->OKButton_Click().refusal);
    EXPECT_EQ(doc.events.evNote[kMaxUserEvents], "changed");
}

TEST_F(EventEditorTest, StarNoteOfANewEventDoesNotInheritAnOldNote) {
    addEvent("Gone");
    // deleteEvent removes curEvent, set just before; the deleted event's note must not pass to the
    // new one.
    doc.events.curEvent = 1;
    doc.events.deleteEvent();
    auto e = openEditor(0);
    e->setNameText("Fresh");
    // A note of "*" on a new event is stored as empty.
    e->setNoteText("*");
    enterAmount(*e, AmountBox::Generic, "10");
    ASSERT_TRUE(e->OKButton_Click().refusal);
    EXPECT_EQ(doc.events.evNote[1], "");
}

// ---------------------------------------------------------------------------
// Delete

TEST_F(EventEditorTest, DeletingTheSecondOfThreeShiftsTheThird) {
    addEvent("First");
    addEvent("Second");
    addEvent("Third", 333);
    doc.events.evOff[3] = true;
    // Second is event 2; Third carries an amount and the off flag so its shift can be checked.
    auto e = openEditor(2);

    // No to the Question prompt keeps all three events and the editor open; this prompt has no
    // title and is not a yes/no one.
    ui.answers = {false};
    EditorOutcome out = e->delete_Click();
    EXPECT_FALSE(out.closeEditor);
    EXPECT_EQ(doc.events.eventCount, 3);
    ASSERT_EQ(ui.asked.size(), 1u);
    EXPECT_EQ(ui.asked[0].text, "Delete this event?");
    EXPECT_EQ(ui.asked[0].icon, NoticeIcon::Question);
    EXPECT_TRUE(ui.asked[0].title.empty());
    EXPECT_FALSE(ui.askedYesNo[0]);

    ui.answers = {true};
    // Yes removes list item 1, and Third moves to index 2 with its amount and flag.
    out = e->delete_Click();
    EXPECT_TRUE(out.closeEditor);
    EXPECT_TRUE(out.markUnsolved);
    EXPECT_TRUE(out.bringPlannerToFront);
    ASSERT_EQ(out.list.size(), 1u);
    EXPECT_EQ(out.list[0].kind, ListChange::Kind::Remove);
    EXPECT_EQ(out.list[0].item, 1);
    EXPECT_EQ(doc.events.eventCount, 2);
    EXPECT_EQ(doc.events.evName[2], "Third");
    EXPECT_EQ(doc.events.evGeneric[2], 333.0f);
    EXPECT_TRUE(doc.events.evOff[2]);
}

// Fault: "Add..." while the editor was open set curEvent to 0 under it, so a
// later Delete removed event 0's neighbour and Save appended a copy.
TEST_F(EventEditorTest, EditorKeepsTheEventItWasOpenedOn) {
    addEvent("First");
    addEvent("Second");
    addEvent("Third");
    auto e = openEditor(2);
    // Moving curEvent under an open editor must not redirect its Save.
    doc.events.curEvent = 0;  // the Planner's "Add..." meanwhile
    e->setNoteText("kept");
    ASSERT_TRUE(e->OKButton_Click().refusal);
    EXPECT_EQ(doc.events.eventCount, 3);
    EXPECT_EQ(doc.events.evNote[2], "kept");

    auto del = openEditor(3);
    // Nor its Delete: event 3 is removed as item 2, and entry 0 plus events 1 and 2 stay.
    doc.events.curEvent = 0;
    ui.answers = {true};
    const EditorOutcome out = del->delete_Click();
    ASSERT_EQ(out.list.size(), 1u);
    EXPECT_EQ(out.list[0].item, 2);
    EXPECT_EQ(doc.events.eventCount, 2);
    EXPECT_EQ(doc.events.evName[0], "Social Security");
    EXPECT_EQ(doc.events.evName[1], "First");
    EXPECT_EQ(doc.events.evName[2], "Second");
}

TEST_F(EventEditorTest, CancelStoresNothing) {
    addEvent("Trip");
    const FinancialEvents before = doc.events;
    auto e = openEditor(1);
    e->setNameText("Changed");
    enterAmount(*e, AmountBox::Generic, "12345");
    // Cancel closes with no list change and without marking the plan unsolved.
    const EditorOutcome out = e->cancel();
    EXPECT_TRUE(out.closeEditor);
    EXPECT_TRUE(out.list.empty());
    EXPECT_FALSE(out.markUnsolved);
    test::expectSameEvents(doc.events, before);
}

// ---------------------------------------------------------------------------
// Warnings

TEST_F(EventEditorTest, LateTaxDeferredContributionWarnsOnceForAnAmountAndItsDates) {
    auto e = openEditor(0);
    e->setNameText("Late");
    enterStart(*e, "1/1/2040");  // age 79
    enterAmount(*e, AmountBox::TaxDef, "1000");
    const std::string warning =
        "Warning: The IRS does not normally allow you to make contributions to tax-deferred savings "
        "plans after age 70.5.";
    // One warning, and the amount is still taken.
    EXPECT_EQ(ui.told.size(), 1u);
    EXPECT_TRUE(ui.saw(warning));
    // The same amount and dates committed again (the boxes left as they
    // were, Save's commits) are not warned of again.
    ui.reset();
    // With a comma it reads as the same amount.
    enterAmount(*e, AmountBox::TaxDef, "1,000");
    enterStart(*e, "1/1/2040");
    EXPECT_TRUE(ui.told.empty());
    // Another late start is, once, however many commits repeat it.
    e->setStartText("1/1/2041");
    EditorOutcome out = e->OKButton_Click();
    EXPECT_TRUE(out.refusal) << "the amount is accepted all the same";
    EXPECT_EQ(ui.told.size(), 1u) << "Save's commits repeat the warning only once";
    EXPECT_EQ(doc.events.evTaxDef[1], 1000.0f);

    // Opened again, the event is warned of when its amount is committed.
    ui.reset();
    e = openEditor(1);
    // Reopened, the stored amount warns again when committed.
    enterAmount(*e, AmountBox::TaxDef, "1000");
    EXPECT_EQ(ui.told.size(), 1u);
    // A start before 70.5 ends the warning; a late one again brings it.
    enterStart(*e, "1/1/2020");
    enterStart(*e, "1/1/2041");
    EXPECT_EQ(ui.told.size(), 2u);
}

// ---------------------------------------------------------------------------
// The advice rule

struct AdviceCase {
    // what labels the row in failure output; the amounts and the three flags after them are the
    // input, the next four fields the expected enabled and checked states, and note the expected
    // text.
    const char* what;
    double taxable, taxDef, taxFree, generic;
    bool young, taxChecked, penaltyChecked;
    bool taxEnabled, penaltyEnabled, taxAfter, penaltyAfter;
    std::string note;
};

// No fixture: adviseTax needs only its AdviceInput.
class AdviceTable : public ::testing::TestWithParam<AdviceCase> {};

TEST_P(AdviceTable, EnablesTheBoxesAndWritesTheNote) {
    const AdviceCase& c = GetParam();
    // Filled in the field order of AdviceInput.
    AdviceInput in{c.taxable, c.taxDef, c.taxFree, c.generic, c.young, c.taxChecked, c.penaltyChecked};
    const Advice a = adviseTax(in);
    EXPECT_EQ(a.taxEnabled, c.taxEnabled) << c.what;
    EXPECT_EQ(a.penaltyEnabled, c.penaltyEnabled) << c.what;
    EXPECT_EQ(a.taxChecked, c.taxAfter) << c.what;
    EXPECT_EQ(a.penaltyChecked, c.penaltyAfter) << c.what;
    EXPECT_EQ(a.note, c.note) << c.what;
}

using namespace advice;
// Several expected notes begin with a line break before their text; the note constants come from
// advice.
const std::string kBreak = "\n";

// In these rows the penalty box is enabled only for a young owner with the tax box checked and a
// tax-deferred or tax-free withdrawal; an unchecked tax box leaves the penalty box cleared, and a
// note made of several constants is their plain concatenation.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdviceTable,
    ::testing::Values(
        AdviceCase{"nothing", 0, 0, 0, 0, true, true, true, false, false, false, false, ""},
        AdviceCase{"generic withdrawal alone", 0, 0, 0, -5000, true, true, false, false, false, false, false,
                   kGeneric},
        AdviceCase{"generic deposit", 0, 0, 0, 5000, false, false, false, true, false, false, false,
                   kBreak + kCheckTaxable},
        AdviceCase{"taxable deposit, checked", 1000, 0, 0, 0, false, true, false, true, false, true, false,
                   kBreak + kCheckTaxable},
        AdviceCase{"taxable withdrawal alone", -1000, 0, 0, 0, true, true, true, false, false, false, false, ""},
        AdviceCase{"tax-deferred deposit alone", 0, 1000, 0, 0, true, true, false, false, false, false, false, ""},
        AdviceCase{"tax-deferred withdrawal, young, unchecked", 0, -5000, 0, 0, true, false, false, true, false,
                   false, false, kBreak + kTaxDeferred},
        AdviceCase{"tax-deferred withdrawal, young, checked", 0, -5000, 0, 0, true, true, true, true, true,
                   true, true, std::string(kTaxDeferred) + kPenalty},
        AdviceCase{"tax-deferred withdrawal, older, checked", 0, -5000, 0, 0, false, true, true, true, false,
                   true, false, kBreak + kTaxDeferred},
        AdviceCase{"tax-free withdrawal, young, unchecked", 0, 0, -800, 0, true, false, false, true, false,
                   false, false, std::string(kRoth) + kRothEarnings},
        AdviceCase{"tax-free withdrawal, young, checked", 0, 0, -800, 0, true, true, false, true, true, true,
                   false, std::string(kRoth) + kPenalty + kRothEarnings},
        AdviceCase{"tax-free withdrawal, older", 0, 0, -800, 0, false, true, false, false, false, false, false,
                   ""},
        AdviceCase{"both withdrawals, young", 0, -1, -1, 0, true, false, false, true, false, false, false,
                   kCombined},
        AdviceCase{"transfer taxable to tax-free, checked", -1000, 0, 1000, 0, true, true, false, true, false,
                   true, false, kTransfer},
        AdviceCase{"transfer taxable to tax-free, unchecked", -1000, 0, 1000, 0, true, false, false, true,
                   false, false, false, kBreak + kCheckTaxable},
        AdviceCase{"Roth conversion, young, checked", 0, -1000, 1000, 0, true, true, false, true, true, true,
                   false, std::string(kTransfer) + kQuotedPenalty},
        AdviceCase{"transfer into tax-deferred, checked", -1000, 1000, 0, 0, true, true, false, false, false,
                   false, false, ""},
        AdviceCase{"generic withdrawal with a taxable deposit", 500, 0, 0, -500, false, true, false, true,
                   false, true, false, kTransfer}));

TEST_F(EventEditorTest, AdviceRuleRunsAsTheAmountsAreTyped) {
    auto e = openEditor(0);
    // Typing alone, without leaving the box, reruns the rule; a generic withdrawal by itself
    // leaves the tax box disabled.
    e->setAmountText(AmountBox::Generic, "-5000");
    EXPECT_FALSE(e->form().taxChkEnabled);
    EXPECT_EQ(e->form().adviceNote, advice::kGeneric);
    EXPECT_EQ(ui.beeps, 1) << "a new note beeps while the dialog is shown";

    e->optionSpec_Click();
    e->setAmountText(AmountBox::Generic, "0");
    // A tax-deferred withdrawal enables the tax box; the penalty box waits until that is checked.
    e->setAmountText(AmountBox::TaxDef, "-5000");
    EXPECT_TRUE(e->form().taxChkEnabled);
    EXPECT_FALSE(e->form().penaltyChkEnabled);
    e->setTaxChecked(true);
    EXPECT_TRUE(e->form().taxedOn);
    EXPECT_TRUE(e->form().penaltyChkEnabled);
    e->setPenaltyChecked(true);
    EXPECT_TRUE(e->form().penaltyOn);
    // A deposit instead: both boxes are disabled and cleared, their flags with them.
    e->setAmountText(AmountBox::TaxDef, "5000");
    EXPECT_FALSE(e->form().taxChk);
    EXPECT_FALSE(e->form().taxedOn);
    EXPECT_FALSE(e->form().penaltyChk);
    EXPECT_FALSE(e->form().penaltyOn);
    EXPECT_TRUE(e->form().adviceNote.empty());
}

}  // namespace
}  // namespace kv
