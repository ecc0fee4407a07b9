/*
 * Tests EventWizard, the three-page dialog that turns a chosen event type, its dates, an amount
 * and sometimes a rate into a financial event. Each test drives it the way a user would. It picks
 * a type, moves with next() and back(), sets box text and validates it with the matching commit
 * call, and then calls finish() against an event editor taken from the shared PlanFixture. For
 * types 1 to 21, finish() only fills the editor, and nothing is stored until the editor's Save.
 * For the four rate-asking types, it writes linked events straight into doc.events and closes the
 * editor. Messages land in ui.told, and an outcome's refusal converts to true when the step was
 * accepted. calcPmt, the payment formula behind the linked events, is checked with worked numbers.
 */
#include "editors/wizard_rules.h"

#include <gtest/gtest.h>

#include <cmath>

#include "editor_fixture.h"
#include "editors/event_advice.h"
#include "editors/wizard_types.h"
#include "engine/plan_rules.h"
#include "model/format.h"

namespace kv {
namespace {

using test::d;

// Every wizard and editor here shares the fixture's doc, ui and clock, so a test can read back the
// wizard form, the editor form, the stored events and the shown messages after the same steps.
class WizardTest : public test::PlanFixture {
protected:
    // The wizard is loaded and ui is then cleared, so messages raised while loading never count in
    // a test's checks. TypeLookupIsExact builds a wizard without load() to show that inWizardList
    // loads on its own.
    std::unique_ptr<EventWizard> openWizard() {
        auto w = std::make_unique<EventWizard>(doc, ui, clock);
        w->load();
        ui.reset();
        return w;
    }

    // Page 1 to page 3 as the user goes: the type, the dates the type asks
    // for, the amount and (types 22 to 25) the rate.
    void walk(EventWizard& w, int type, const std::string& start, const std::string& end,
              const std::string& amount, const std::string& rate = "") {
        // The ASSERTs in this void helper only return from walk, as gtest asserts do in any
        // helper. A caller carries on to finish() even after a failed commit, which is why each
        // message carries the type.
        w.selectType(type);
        w.next();
        // Types with no page 2, such as Medicare, go from page 1 straight to page 3 on the first
        // next(). The start row is then hidden and this block, including its second next(), is
        // skipped.
        if (w.form().startRowVisible()) {
            w.setStartText(start);
            ASSERT_TRUE(w.commitStart()) << type;
            // Single-date types hide the end row, so the end argument is ignored for them, and
            // callers pass an empty string.
            if (w.form().endRowVisible()) {
                w.setEndText(end);
                ASSERT_TRUE(w.commitEnd()) << type;
            }
            w.next();
        }
        ASSERT_EQ(w.form().wizPage, 3) << type;
        w.setAmountText(amount);
        ASSERT_TRUE(w.commitAmount()) << type;
        if (w.form().rateRowVisible()) {
            w.setRateText(rate);
            ASSERT_TRUE(w.commitRate()) << type;
        }
    }

    // This is the birth date plus the ages up to the end of distributions in 365.25-day years,
    // left unfloored. It matches the end date the editor shows for until-death types.
    Date deathDate() const {
        const Plan& p = doc.plan;
        return p.birthDate + (p.distStartAge + p.distYears) * 365.25;
    }
};

// ---------------------------------------------------------------------------
// Pages

TEST_F(WizardTest, OpensOnPageOneWithFinishDisabled) {
    // The defaults checked here are the fixture plan's. Type 1 is preselected, the dates are
    // 1/1/2015 and a year later, and the amount and rate are zero, so Finish stays disabled until
    // the amount changes.
    auto w = openWizard();
    const WizardForm& f = w->form();
    EXPECT_EQ(f.wizPage, 1);
    EXPECT_EQ(f.typeNum, 1);
    EXPECT_EQ(f.typeName, "One-time Payment");
    EXPECT_EQ(f.typeLabel, "One-time Payment");
    EXPECT_EQ(f.descLabel, "A single payment you will make to pay for something");
    EXPECT_TRUE(f.typeRowVisible());
    EXPECT_FALSE(f.backEnabled);
    EXPECT_TRUE(f.nextEnabled);
    EXPECT_FALSE(f.finishEnabled);
    EXPECT_EQ(f.defaultButton, WizardButton::Next);
    EXPECT_EQ(f.startTxt, "1/1/2015");
    EXPECT_EQ(f.endTxt, "1/1/2016");
    EXPECT_EQ(f.eventStart, d(2015, 1, 1));
    EXPECT_EQ(f.eventEnd, d(2016, 1, 1));
    EXPECT_EQ(f.amountTxt, "0");
    EXPECT_EQ(f.rateTxt, "0");
    EXPECT_EQ(f.startMode, kStartFixedDate);
    EXPECT_EQ(f.endMode, kEndFixedDate);
    EXPECT_EQ(f.sideButton(), WizardSideButton::None);
    // rfind from position 0 equals 0 only when the text starts with this sentence, so this is a
    // prefix check on a longer help text.
    EXPECT_EQ(f.helpLabel.rfind("Select an Event type.", 0), 0u);
}

TEST_F(WizardTest, MedicareSkipsPageTwoBothWays) {
    auto w = openWizard();
    // Medicare asks for no dates. next() jumps from page 1 to page 3, and back() jumps from page 3
    // to page 1.
    w->selectType(kTypeMedicare);
    w->next();
    EXPECT_EQ(w->form().wizPage, 3);
    EXPECT_TRUE(w->form().amountRowVisible());
    EXPECT_FALSE(w->form().nextEnabled);
    w->next();
    // Finish is also still disabled here, because the amount was never changed.
    EXPECT_EQ(w->form().wizPage, 3) << "Next is never enabled on page 3";
    w->back();
    EXPECT_EQ(w->form().wizPage, 1);
    EXPECT_FALSE(w->form().backEnabled);

    // Health insurance keeps page 2 but shows only the start row. So back() from page 3 lands on
    // page 2, unlike Medicare.
    w->selectType(kTypeHealthInsurance);
    w->next();
    EXPECT_EQ(w->form().wizPage, 2);
    EXPECT_TRUE(w->form().startRowVisible());
    EXPECT_FALSE(w->form().endRowVisible()) << "health insurance asks for the start only";
    EXPECT_EQ(w->form().startLabel, "Start Date of Health Insurance Premiums");
    w->next();
    EXPECT_EQ(w->form().wizPage, 3);
    w->back();
    EXPECT_EQ(w->form().wizPage, 2);
}

TEST_F(WizardTest, PagesAskWhatTheGroupNeeds) {
    struct Row {
        int type;
        bool endRow;
        bool rateRow;
        WizardSideButton side;
    };
    // Each row gives whether page 2 shows an end row, whether page 3 shows a rate row, and which
    // side button pages 2 and 3 offer. Single-date types show neither the end nor the rate row,
    // and the four linked types show both.
    const Row rows[] = {{1, false, false, WizardSideButton::None},
                        {kTypeSepp, false, false, WizardSideButton::Sepp},
                        {kTypeReverseMortgage, false, false, WizardSideButton::ReverseMortgage},
                        {kTypeCollege, true, false, WizardSideButton::None},
                        {kTypeDeferredAnnuity, true, true, WizardSideButton::None},
                        {kTypeAnnuity, true, true, WizardSideButton::None},
                        {kTypeLoanBorrow, true, true, WizardSideButton::Loan},
                        {kTypeLoanLend, true, true, WizardSideButton::Loan}};
    for (const Row& r : rows) {
        auto w = openWizard();
        w->selectType(r.type);
        // On page 1 no side button shows for any type. The button appears only once the type's own
        // pages are reached.
        EXPECT_EQ(w->form().sideButton(), WizardSideButton::None) << r.type;
        w->next();
        EXPECT_EQ(w->form().endRowVisible(), r.endRow) << r.type;
        EXPECT_EQ(w->form().sideButton(), r.side) << r.type;
        w->next();
        EXPECT_EQ(w->form().rateRowVisible(), r.rateRow) << r.type;
        EXPECT_EQ(w->form().sideButton(), r.side) << r.type;
        // Next is never enabled on page 3, and Finish waits for an amount change. With the amount
        // still untouched, Back becomes the default button.
        EXPECT_EQ(w->form().defaultButton, WizardButton::Back) << r.type;
    }
}

TEST_F(WizardTest, PageInstructionsFollowTheType) {
    auto w = openWizard();
    // The page 2 and page 3 help texts and labels take the type's name. Single-date types get the
    // one-date sentence, and College also gets the end-date and until-death wording.
    w->selectType(kTypeInheritance);
    w->next();
    EXPECT_EQ(w->form().helpLabel,
              "Enter the approximate date (or year) of the Inheritance.  You can set a fixed date or age, or "
              "you can tie the event to your Retirement Age or Distribution Start Age.");
    EXPECT_EQ(w->form().startLabel, "Date of Inheritance");
    w->next();
    EXPECT_EQ(w->form().helpLabel, "Enter the amount of the Inheritance in today's dollars.");
    EXPECT_EQ(w->form().amountLabel, "Amount of Inheritance  $");

    auto college = openWizard();
    college->selectType(kTypeCollege);
    college->next();
    EXPECT_EQ(college->form().helpLabel,
              "Enter the approximate date (or year) the College Expenses will begin, and the approximate date "
              "(or year) the College Expenses will end.  You can set a fixed date or age, you can tie the "
              "event to begin or end at your Retirement Age or Distribution Start Age, or set the event to "
              "continue until your death.");
    college->next();
    // Annual types add the prorating sentence on page 3. The 72(t) text below is annual too, but
    // it lacks that sentence.
    EXPECT_EQ(college->form().helpLabel,
              "Enter the annual amount of the College Expenses in today's dollars.  It will be prorated for "
              "partial years.");

    auto sepp = openWizard();
    sepp->selectType(kTypeSepp);
    sepp->next();
    sepp->next();
    EXPECT_EQ(sepp->form().helpLabel, "Enter the annual amount of the 72(t) Distribution in today's dollars.");
}

TEST_F(WizardTest, LoanPageThreeShowsTheFinishNoteBeforeTheRateSentence) {
    auto w = openWizard();
    w->selectType(kTypeLoanBorrow);
    w->next();
    // Finish is turned on by any amount change, even while page 2 is showing. It then becomes the
    // default button and stays so on page 3.
    w->setAmountText("5");  // Finish becomes available on page 2
    EXPECT_TRUE(w->form().finishEnabled);
    EXPECT_EQ(w->form().defaultButton, WizardButton::Finish);
    w->next();
    // Once Finish is enabled, the finish note is placed between the amount sentence and the rate
    // sentence, after a blank line.
    EXPECT_EQ(w->form().helpLabel,
              "Enter the amount of the Loan You Borrow in today's dollars.\n\nWhen you click 'Finish', the "
              "Wizard will setup your Financial Event with its recommended settings.  You can make "
              "alterations to the Event now or at any time in the future, but you must click the 'Save "
              "Event' button to add it to your list of Events.  Enter the annual interest rate for "
              "calculating payments.");
    EXPECT_EQ(w->form().defaultButton, WizardButton::Finish);
}

TEST_F(WizardTest, FinishDoesNothingUntilTheAmountChanges) {
    auto editor = openEditor(0);
    auto w = openWizard();
    const EventForm before = editor->form();
    // Finish is tried on each of pages 1, 2 and 3 before any amount is set. Each time it must
    // neither close the wizard nor touch the editor, whose name and caption are compared
    // afterwards.
    for (int page = 1; page <= 3; ++page) {
        const WizardOutcome out = w->finish(*editor);
        EXPECT_FALSE(out.closeWizard) << page;
        EXPECT_FALSE(w->form().finishEnabled) << page;
        w->next();
    }
    EXPECT_EQ(editor->form().nameTxt, before.nameTxt);
    EXPECT_EQ(editor->form().caption, before.caption);
}

// ---------------------------------------------------------------------------
// The type box

TEST_F(WizardTest, TypeLookupIsExact) {
    // No load() is called here. The expectations show that inWizardList loads the wizard before it
    // looks up the name.
    auto w = std::make_unique<EventWizard>(doc, ui, clock);
    EXPECT_TRUE(w->inWizardList("Inheritance")) << "loads the wizard first";
    EXPECT_EQ(w->form().typeNum, kTypeInheritance);
    EXPECT_EQ(w->form().typeName, "Inheritance");
    // Only an exact name matches. A failed lookup, including one on the empty string, puts the
    // form back on type 1.
    EXPECT_FALSE(w->inWizardList("Inheritance 2"));
    EXPECT_EQ(w->form().typeNum, 1);
    EXPECT_FALSE(w->inWizardList(""));
    EXPECT_EQ(w->form().typeNum, 1);
    EXPECT_TRUE(w->inWizardList("Loan You Lend"));
    EXPECT_EQ(w->form().typeNum, kTypeLoanLend);

    // Lower-case text does not match "Annuity". While the box holds it, typeNum is 0, the
    // description is empty and the label repeats the typed text. Leaving the box falls back to
    // type 1.
    w->setTypeText("annuity");
    EXPECT_EQ(w->form().typeNum, 0);
    EXPECT_EQ(w->form().descLabel, "");
    EXPECT_EQ(w->form().typeLabel, "annuity");
    w->leaveTypeBox();
    EXPECT_EQ(w->form().typeNum, 1);
    EXPECT_EQ(w->form().typeName, "One-time Payment");
    w->setTypeText("Annuity");
    w->next();  // leaving page 1 resolves the typed text
    EXPECT_EQ(w->form().typeNum, kTypeAnnuity);
    EXPECT_EQ(w->form().wizPage, 2);
}

// ---------------------------------------------------------------------------
// Dates, amount and rate

TEST_F(WizardTest, DateEntries) {
    auto w = openWizard();
    w->selectType(kTypeCollege);
    w->next();
    // A bare year is accepted as 1 January of that year and shown in short date form.
    w->setStartText("2015");
    EXPECT_TRUE(w->commitStart());
    EXPECT_EQ(w->form().startTxt, "1/1/2015");
    EXPECT_EQ(w->form().eventStart, d(2015, 1, 1));

    // An age becomes the date that many 365.25-day years after the birth date, floored to a whole
    // day: 70 × 365.25 = 25,567.5 days after 1/6/1960. The mode then reverts to a fixed date, and
    // the box shows that date.
    w->selectStartMode(kStartFixedAge);
    w->setStartText("70");
    EXPECT_TRUE(w->commitStart());
    EXPECT_EQ(w->form().eventStart, std::floor(d(1960, 6, 1) + 70 * 365.25));
    EXPECT_EQ(w->form().startMode, kStartFixedDate);
    EXPECT_EQ(w->form().startTxt, shortDateText(w->form().eventStart));

    // A number of years counts from the age at the start. The end is the birth date plus (age at
    // start + 4) × 365.25 days, floored, and the mode again reverts to a fixed date.
    w->selectEndMode(kEndNumberOfYears);
    w->setEndText("4");
    EXPECT_TRUE(w->commitEnd());
    const double ageAtStart = (w->form().eventStart - d(1960, 6, 1)) / 365.25;
    EXPECT_EQ(w->form().eventEnd, std::floor(d(1960, 6, 1) + (ageAtStart + 4) * 365.25));
    EXPECT_EQ(w->form().endMode, kEndFixedDate);

    // Text that is neither a number nor a date is refused with a message titled with the type's
    // name. The box shows the last accepted end date again.
    w->setEndText("whenever");
    const Check c = w->commitEnd();
    EXPECT_FALSE(c);
    ASSERT_EQ(ui.told.size(), 1u);
    EXPECT_EQ(ui.told[0].text, "Year must be numeric or entered as date");
    EXPECT_EQ(ui.told[0].title, "College Expenses");
    EXPECT_EQ(w->form().endTxt, shortDateText(w->form().eventEnd));

    ui.reset();
    // A negative year is refused with a message that has no title, unlike the non-numeric case
    // above.
    w->setStartText("-3");
    EXPECT_FALSE(w->commitStart());
    EXPECT_EQ(ui.lastText(), "Year cannot be negative");
    EXPECT_TRUE(ui.told.back().title.empty());

    // In age mode, text that is not a number is refused silently, and the end mode still returns
    // to a fixed date.
    w->selectEndMode(kEndFixedAge);
    w->setEndText("old");
    ui.reset();
    EXPECT_FALSE(w->commitEnd());
    EXPECT_TRUE(ui.told.empty()) << "an age that is no number gives no message";
    EXPECT_EQ(w->form().endMode, kEndFixedDate);

    // Retirement-age mode disables the end box. It sets the end to the plan date plus the years to
    // retirement in 365.25-day years, floored.
    w->selectEndMode(kEndRetirementAge);
    EXPECT_FALSE(w->form().endEnabled);
    EXPECT_EQ(w->form().eventEnd, std::floor(doc.plan.planDate + doc.plan.yearsToRet * 365.25));
}

TEST_F(WizardTest, HostileDateAndTypeEntriesKeepThePreviousValues) {
    struct Row {
        std::string text;
        std::string message;
    };
    // Each entry must be refused with its message. 1/1/1900 is outside the range because the lower
    // bound is 1/2/1900. Both 1e300 and three hundred 7s read as numbers but fall outside the date
    // range. Non-ASCII text is treated like letters.
    const Row rows[] = {{"", "Year must be numeric or entered as date"},
                        {"letters", "Year must be numeric or entered as date"},
                        {"NaN", "Year must be numeric or entered as date"},
                        {"-5", "Year cannot be negative"},
                        {"1e300", "Start Date must lie between 1/2/1900 and 12/31/9999"},
                        {"1/1/1900", "Start Date must lie between 1/2/1900 and 12/31/9999"},
                        {std::string(300, '7'), "Start Date must lie between 1/2/1900 and 12/31/9999"},
                        {"\u6771\u4EAC", "Year must be numeric or entered as date"}};
    auto w = openWizard();
    // Type 6 has a start row on page 2. Every refused entry must leave the start text at 1/1/2015
    // and the start date unchanged.
    w->selectType(6);
    w->next();
    for (const Row& r : rows) {
        ui.reset();
        w->setStartText(r.text);
        EXPECT_FALSE(w->commitStart()) << r.text;
        EXPECT_EQ(ui.lastText(), r.message) << r.text;
        EXPECT_EQ(w->form().startTxt, "1/1/2015") << r.text;
        EXPECT_EQ(w->form().eventStart, d(2015, 1, 1)) << r.text;
    }
    // An age too large for any date is refused in age mode as well, without moving the start date.
    w->selectStartMode(kStartFixedAge);
    w->setStartText("1e300");
    EXPECT_FALSE(w->commitStart());
    EXPECT_EQ(w->form().eventStart, d(2015, 1, 1));

    // A type box holding any text at all gives way to a type on leaving page 1.
    auto typed = openWizard();
    // Even very long text with a non-ASCII character is not refused. It leaves typeNum at 0 until
    // next() resolves it to type 1 and moves on to page 2.
    typed->setTypeText(std::string(300, 'x') + "\U0001F600");
    EXPECT_EQ(typed->form().typeNum, 0);
    typed->next();
    EXPECT_EQ(typed->form().typeNum, 1);
    EXPECT_EQ(typed->form().wizPage, 2);
}

TEST_F(WizardTest, SeppStartMustNotFollowAge59AndAHalf) {
    doc.plan.curAge = 51.5f;  // 59.5 falls exactly 8 x 365.25 days after the plan date
    auto w = openWizard();
    w->selectType(kTypeSepp);
    w->next();
    // With the plan date on 1/1/2015, 8 × 365.25 = 2922 days lands exactly on age 59.5. That day
    // is accepted, and the day after it is refused.
    w->setStartText(shortDateText(d(2015, 1, 1) + 2922));
    EXPECT_TRUE(w->commitStart());
    w->setStartText(shortDateText(d(2015, 1, 1) + 2923));
    EXPECT_FALSE(w->commitStart());
    EXPECT_EQ(ui.lastText(), "You cannot start a 72(t) plan after you are 59\u00BD");
    // The refused later date leaves the last accepted start in place.
    EXPECT_EQ(w->form().eventStart, d(2015, 1, 1) + 2922);
}

TEST_F(WizardTest, SeppEndDateCoversTheYearsOfThePlan) {
    doc.plan.birthDate = d(1965, 4, 1);  // 50.2 on 15 June 2015
    auto w = openWizard();
    w->setStartText("6/15/2015");
    w->commitStart();
    // Ten years is the count seppYears gives for a start at age 50.2. The end must cover all ten
    // years.
    ASSERT_EQ(seppYears(doc, d(2015, 6, 15)), 10);
    // The expectations show the start text at 1/1/2015 and the end at 12/31/2024. That is ten
    // whole calendar years ending on the last day of the tenth.
    w->setSeppEndDate();
    EXPECT_EQ(w->form().startTxt, "1/1/2015");
    EXPECT_EQ(w->form().endTxt, "12/31/2024");
}

// Fault: from a start on 1 January, n x 365.25 days end on 31 December of the
// year before, and the payments were cut a year short.
TEST_F(WizardTest, SeppEndDateFromTheFirstOfJanuaryKeepsEveryYear) {
    auto w = openWizard();
    w->setStartText("2016");  // aged 55.6: five years
    w->commitStart();
    ASSERT_EQ(seppYears(doc, d(2016, 1, 1)), 5);
    // A start at 55.6 gives five years, so the range runs from 1/1/2016 to 12/31/2020 and keeps
    // every one of the five calendar years.
    w->setSeppEndDate();
    EXPECT_EQ(w->form().startTxt, "1/1/2016");
    EXPECT_EQ(w->form().endTxt, "12/31/2020");
}

TEST_F(WizardTest, AmountAndRateRefusals) {
    auto w = openWizard();
    // The box shows the amount rounded to whole dollars with a thousands separator. eventAmount
    // keeps the exact 1234.6, which each refused entry below must leave untouched.
    w->setAmountText("1234.6");
    EXPECT_TRUE(w->commitAmount());
    EXPECT_EQ(w->form().amountTxt, "1,235");
    struct Row {
        std::string text;
        std::string message;
    };
    // 1e300 parses as a number, so it reaches the upper limit check. NaN is refused as non-numeric
    // rather than compared against the limit.
    const Row amounts[] = {{"abc", "Amount must be numeric"},
                           {"-5", "Amount cannot be negative"},
                           {"NaN", "Amount must be numeric"},
                           {"1e300", "Amount cannot exceed 1,000,000,000,000"}};
    for (const Row& r : amounts) {
        ui.reset();
        w->setAmountText(r.text);
        EXPECT_FALSE(w->commitAmount()) << r.text;
        EXPECT_EQ(ui.lastText(), r.message) << r.text;
        EXPECT_EQ(w->form().amountTxt, "1,235") << r.text;
        EXPECT_EQ(w->form().eventAmount, 1234.6) << r.text;
    }
    // The rate box shows two decimals, so 6.125 is displayed as 6.13. Refused rates keep that
    // text.
    w->setRateText("6.125");
    EXPECT_TRUE(w->commitRate());
    EXPECT_EQ(w->form().rateTxt, "6.13");
    const Row rates[] = {{"x", "Rate must be numeric"},
                         {"-1", "Rate cannot be negative"},
                         {"101", "Rate cannot exceed 100"}};
    for (const Row& r : rates) {
        ui.reset();
        w->setRateText(r.text);
        EXPECT_FALSE(w->commitRate()) << r.text;
        EXPECT_EQ(ui.lastText(), r.message) << r.text;
        EXPECT_EQ(w->form().rateTxt, "6.13") << r.text;
    }
}

// ---------------------------------------------------------------------------
// calcPmt

TEST(CalcPmt, WorkedNumbers) {
    // 360.016 months at 0.5%: 599.54 a month, rounded to 600.
    EXPECT_EQ(calcPmt(100000, 6, d(2015, 1, 1), d(2045, 1, 1)), 7200);
    // 240 months at 5/12%: 659.96, rounded to 660.
    EXPECT_EQ(calcPmt(100000, 5, d(2015, 1, 1), d(2035, 1, 1)), 7920);
    // Without interest: 12,000 over 11.992 months, not rounded.
    EXPECT_NEAR(calcPmt(12000, 0, d(2015, 1, 1), d(2016, 1, 1)), 12008.22, 0.005);
    // The zero-rate result is 12 × principal / months, where months = days × 12 / 365.25. 365 days
    // gives 11.9918 months, and the result is left unrounded.
    EXPECT_DOUBLE_EQ(calcPmt(12000, 0, d(2015, 1, 1), d(2016, 1, 1)), 12 * 12000 / (365 * 12 / 365.25));
    // No term: the principal itself.
    EXPECT_DOUBLE_EQ(calcPmt(12000, 5, d(2015, 1, 1), d(2015, 1, 1)), 12000);
    // An end before the start is handled like a zero-length term and also returns the principal.
    EXPECT_DOUBLE_EQ(calcPmt(12000, 5, d(2016, 1, 1), d(2015, 1, 1)), 12000);
    // The unrounded monthly payment of the first case.
    const double r = 0.06 / 12;
    // The 30-year span is 10,958 days, which is 360.016 months by the same 365.25-day rule. That
    // makes the unrounded figure slightly below a round 360-month payment.
    const double m = (d(2045, 1, 1) - d(2015, 1, 1)) * 12 / 365.25;
    EXPECT_NEAR(r * 100000 / (1 - std::pow(1 + r, -m)), 599.54, 0.005);
}

// ---------------------------------------------------------------------------
// Linked events

TEST_F(WizardTest, LoanYouBorrowMakesTwoEvents) {
    auto editor = openEditor(0);
    auto w = openWizard();
    // 100,000 borrowed at 6% over 30 years gives calcPmt's 7200 a year, which the repayment event
    // stores as a negative amount.
    walk(*w, kTypeLoanBorrow, "1/1/2015", "1/1/2045", "100,000", "6");
    const WizardOutcome out = w->finish(*editor);
    // The refusal is true here because Finish was accepted, and its message is printed only when
    // it is not.
    ASSERT_TRUE(out.refusal) << out.refusal.message;
    EXPECT_TRUE(out.closeWizard);
    EXPECT_FALSE(out.editorFilled);
    EXPECT_TRUE(out.editor.closeEditor);
    EXPECT_TRUE(out.editor.markUnsolved) << "the Planner recalculates afterwards";

    const FinancialEvents& ev = doc.events;
    ASSERT_EQ(ev.eventCount, 2);
    EXPECT_EQ(ev.evName[1], "Receive Loan");
    // The proceeds event starts and ends on the loan's start date, so it is a single payment of
    // the whole principal.
    EXPECT_EQ(ev.evGeneric[1], 100000.0f);
    EXPECT_EQ(ev.evStart[1], d(2015, 1, 1));
    EXPECT_EQ(ev.evEnd[1], d(2015, 1, 1));
    EXPECT_EQ(ev.evNote[1], "Proceeds from taking a loan");
    EXPECT_EQ(ev.evName[2], "Repay Loan");
    EXPECT_EQ(ev.evGeneric[2], -7200.0f);
    EXPECT_EQ(ev.evStart[2], d(2015, 1, 1));
    EXPECT_EQ(ev.evEnd[2], d(2045, 1, 1));
    EXPECT_EQ(ev.evNote[2], "Repayment of loan");
    for (int i = 1; i <= 2; ++i) {
        // Both linked events carry no tax-category amounts and none of the flags. They keep
        // inflation type 0 with a rate of 3.
        EXPECT_EQ(ev.evTaxDef[i], 0.0f);
        EXPECT_EQ(ev.evTaxable[i], 0.0f);
        EXPECT_EQ(ev.evTaxFree[i], 0.0f);
        EXPECT_FALSE(ev.evTaxed[i]);
        EXPECT_FALSE(ev.evInflAdj[i]);
        EXPECT_FALSE(ev.evPenalty[i]);
        EXPECT_FALSE(ev.evToDeath[i]);
        EXPECT_FALSE(ev.evFutureDollars[i]);
        EXPECT_FALSE(ev.evOff[i]);
        EXPECT_EQ(ev.evInflType[i], 0.0f);
        EXPECT_EQ(ev.evInflRate[i], 3.0f);
    }
    // The editor's list receives one entry per new event, at items 0 and 1, with the first one
    // checked.
    ASSERT_EQ(out.editor.list.size(), 2u);
    EXPECT_EQ(out.editor.list[0].name, "Receive Loan");
    EXPECT_EQ(out.editor.list[0].item, 0);
    EXPECT_TRUE(out.editor.list[0].checked);
    EXPECT_EQ(out.editor.list[1].name, "Repay Loan");
    EXPECT_EQ(out.editor.list[1].item, 1);

    // Exactly one notice is shown, with no icon and no title, naming both events.
    ASSERT_EQ(ui.told.size(), 1u);
    EXPECT_EQ(ui.told[0].text,
              "Two events have been created to model this loan: 'Receive Loan' and 'Repay Loan'.  You can edit "
              "these events directly to rename or make adjustments.");
    EXPECT_EQ(ui.told[0].icon, NoticeIcon::None);
    EXPECT_TRUE(ui.told[0].title.empty());
}

TEST_F(WizardTest, AnnuitySplitsPrincipalAndInterest) {
    addEvent("Purchase Annuity");
    auto editor = openEditor(0);
    auto w = openWizard();
    walk(*w, kTypeAnnuity, "1/1/2015", "1/1/2035", "100000", "5");
    ASSERT_TRUE(w->finish(*editor).refusal);
    const FinancialEvents& ev = doc.events;
    ASSERT_EQ(ev.eventCount, 4);
    // The base name is already taken by event 1, so the purchase event is numbered. The three new
    // events fill slots 2 to 4.
    EXPECT_EQ(ev.evName[2], "Purchase Annuity 2");
    EXPECT_EQ(ev.evGeneric[2], -100000.0f);
    EXPECT_EQ(ev.evEnd[2], ev.evStart[2]);
    EXPECT_EQ(ev.evName[3], "Nontaxable Annuity");
    // The principal is returned evenly: 100,000 / 20 years = 5,000 a year, untaxed. The taxable
    // part is the rest of calcPmt's 7,920: 7,920 − 5,000 = 2,920.
    EXPECT_FLOAT_EQ(ev.evGeneric[3], 5000.0f);
    EXPECT_FALSE(ev.evTaxed[3]);
    EXPECT_EQ(ev.evName[4], "Taxable Annuity");
    EXPECT_FLOAT_EQ(ev.evGeneric[4], 2920.0f);
    EXPECT_TRUE(ev.evTaxed[4]);
    EXPECT_EQ(ev.evEnd[4], d(2035, 1, 1));
    EXPECT_EQ(ui.lastText(),
              "Three events have been created to model this annuity's purchase, its tax-free income, and its "
              "taxable income respectively: 'Purchase Annuity 2', 'Nontaxable Annuity', and 'Taxable "
              "Annuity'.  You can edit these events directly to rename or make adjustments.");
}

TEST_F(WizardTest, DeferredAnnuityPaysOutUntilDeath) {
    auto editor = openEditor(0);
    auto w = openWizard();
    // This buys 12,000 a year for ten years at 4%, then pays the accumulated value out at the same
    // rate until death.
    walk(*w, kTypeDeferredAnnuity, "1/1/2015", "1/1/2025", "12000", "4");
    ASSERT_TRUE(w->finish(*editor).refusal);
    double V = 0;
    // The accumulation test models 12,000 a year as 120 monthly deposits of 1,000. Each deposit is
    // grown by one month's interest at 4/1200, including the deposit of the final month.
    for (int k = 1; k <= 120; ++k) V = (V + 1000) * (1 + 4.0 / 1200);
    const Plan& p = doc.plan;
    // The payout ends at the plan date plus the years from the current age to the end of
    // distributions, in 365.25-day years.
    const Date L = p.planDate + (p.distYears + p.distStartAge - p.curAge) * 365.25;
    const double P = calcPmt(V, 4, d(2025, 1, 1), L);
    const FinancialEvents& ev = doc.events;
    ASSERT_EQ(ev.eventCount, 2);
    EXPECT_EQ(ev.evName[1], "Purchase Def Annuity");
    EXPECT_EQ(ev.evGeneric[1], -12000.0f);
    // The purchase moves money from the generic amount into the tax-deferred amount. The payout
    // event reverses that with the opposite signs.
    EXPECT_EQ(ev.evTaxDef[1], 12000.0f);
    EXPECT_EQ(ev.evStart[1], d(2015, 1, 1));
    EXPECT_EQ(ev.evEnd[1], d(2025, 1, 1));
    EXPECT_EQ(ev.evName[2], "Receive Def Annuity");
    EXPECT_EQ(ev.evGeneric[2], static_cast<float>(P));
    EXPECT_EQ(ev.evTaxDef[2], static_cast<float>(-P));
    EXPECT_EQ(ev.evStart[2], d(2025, 1, 1));
    EXPECT_EQ(ev.evEnd[2], L);
    EXPECT_TRUE(ev.evTaxed[2]);
    EXPECT_TRUE(ev.evToDeath[2]);
    EXPECT_GT(P, 0);
}

TEST_F(WizardTest, LoanYouLendWithLaterNames) {
    auto editor = openEditor(0);
    auto w = openWizard();
    walk(*w, kTypeLoanLend, "1/1/2015", "1/1/2035", "100000", "5");
    ASSERT_TRUE(w->finish(*editor).refusal);
    const FinancialEvents& ev = doc.events;
    ASSERT_EQ(ev.eventCount, 3);
    EXPECT_EQ(ev.evName[1], "Make Loan");
    EXPECT_EQ(ev.evGeneric[1], -100000.0f);
    // A loan you lend splits like an annuity. 5% over 20 years on 100,000 gives 7,920: 5,000 of
    // principal back untaxed and 2,920 of taxed income.
    EXPECT_EQ(ev.evName[2], "Repayment from Loan");
    EXPECT_FLOAT_EQ(ev.evGeneric[2], 5000.0f);
    EXPECT_EQ(ev.evName[3], "Income from Loan");
    EXPECT_FLOAT_EQ(ev.evGeneric[3], 2920.0f);
    EXPECT_TRUE(ev.evTaxed[3]);
}

// Fault: types 23 and 25 with the end at the start divided by zero, and a
// loan or deferred annuity ending before it began paid out nothing back.
// Every linked type needs its end after its start.
TEST_F(WizardTest, LinkedTypesNeedTheEndAfterTheStart) {
    struct EndCase {
        const char* end;
        bool accepted;
    };
    // An end before the start and an end on the start are both refused. Only an end a year later
    // is accepted, for each of the four linked types.
    const EndCase ends[] = {{"1/1/2014", false}, {"1/1/2015", false}, {"1/1/2016", true}};
    for (const int type : {kTypeDeferredAnnuity, kTypeAnnuity, kTypeLoanBorrow, kTypeLoanLend}) {
        for (const EndCase& c : ends) {
            SCOPED_TRACE(std::string(wizardTypeName(type)) + " ending " + c.end);
            doc.events.clearEvents();
            ui.reset();
            auto editor = openEditor(0);
            auto w = openWizard();
            walk(*w, type, "1/1/2015", c.end, "100000", "5");
            const WizardOutcome out = w->finish(*editor);
            // The refusal converts to true exactly when Finish was accepted, and only then does
            // the wizard close.
            EXPECT_EQ(static_cast<bool>(out.refusal), c.accepted);
            EXPECT_EQ(out.closeWizard, c.accepted);
            if (c.accepted) {
                const bool three = type == kTypeAnnuity || type == kTypeLoanLend;
                EXPECT_EQ(doc.events.eventCount, three ? 3 : 2);
                continue;
            }
            // A refused Finish stores nothing, sends no list changes, does not mark the plan
            // unsolved, and names the type in its message.
            EXPECT_EQ(doc.events.eventCount, 0);
            EXPECT_TRUE(out.editor.list.empty());
            EXPECT_FALSE(out.editor.markUnsolved);
            EXPECT_EQ(ui.lastText(), std::string("The End Date of the ") + wizardTypeName(type) +
                                         " must be later than its start date, so that its payments can be "
                                         "worked out.");
        }
    }
}

// Fault: linked events were appended one by one with no room check.
TEST_F(WizardTest, NearlyFullTableRefusesLinkedEventsCleanly) {
    // With 40 events stored, the message reports room for one more. A two-event loan must
    // therefore be refused before anything is written.
    for (int i = 1; i <= 40; ++i) addEvent("E" + std::to_string(i));
    const FinancialEvents before = doc.events;
    auto editor = openEditor(0);
    auto w = openWizard();
    walk(*w, kTypeLoanBorrow, "1/1/2015", "1/1/2045", "100000", "6");
    const WizardOutcome out = w->finish(*editor);
    EXPECT_FALSE(out.refusal);
    EXPECT_FALSE(out.closeWizard);
    EXPECT_TRUE(out.editor.list.empty());
    EXPECT_FALSE(out.editor.markUnsolved);
    EXPECT_EQ(ui.lastText(),
              "A Loan You Borrow needs 2 Financial Events, and the plan has room for 1 more.  Delete events "
              "before adding it.");
    // The whole event table must equal its earlier copy, so no part of the loan is left behind.
    test::expectSameEvents(doc.events, before);

    // Deleting the last two events leaves 38. A three-event loan you lend then fills the table
    // exactly to kMaxUserEvents.
    doc.events.curEvent = 40;
    doc.events.deleteEvent();
    doc.events.curEvent = 39;
    doc.events.deleteEvent();  // room for 3: a loan you lend fits exactly
    auto lend = openWizard();
    walk(*lend, kTypeLoanLend, "1/1/2015", "1/1/2035", "5000", "5");
    EXPECT_TRUE(lend->finish(*editor).refusal);
    EXPECT_EQ(doc.events.eventCount, kMaxUserEvents);
}

// ---------------------------------------------------------------------------
// Types 1 to 21 fill the editor

TEST_F(WizardTest, CollegeCostsArePaidFromTaxDeferredAssetsWhenTheyCoverThem) {
    // Four years of 20,000 raised by 3% make 82,400. 100,000 covers that, so the cost is paid from
    // tax-deferred assets with the tax box checked. 80,000 does not, so the cost stays a generic
    // amount.
    for (const float assets : {100000.0f, 80000.0f}) {
        doc.plan.taxDefAssets = assets;
        auto editor = openEditor(0);
        auto w = openWizard();
        walk(*w, kTypeCollege, "1/1/2015", "1/1/2019", "20,000");
        const WizardOutcome out = w->finish(*editor);
        ASSERT_TRUE(out.refusal);
        EXPECT_TRUE(out.editorFilled);
        const EventForm& f = editor->form();
        EXPECT_TRUE(f.period);
        EXPECT_TRUE(f.specifyCategories);
        EXPECT_TRUE(f.inflationChk);
        EXPECT_EQ(f.inflType, kFixedRate);
        // College costs get their own fixed inflation rate of 8, in place of the base inflation.
        EXPECT_EQ(f.rateTxt, "8");
        // 4 x 20,000 x 1.03 = 82,400.
        if (assets == 100000.0f) {
            EXPECT_EQ(f.amount(AmountBox::TaxDef), "-20,000");
            EXPECT_EQ(f.amount(AmountBox::Generic), "0");
            EXPECT_TRUE(f.taxChk);
        } else {
            EXPECT_EQ(f.amount(AmountBox::TaxDef), "0");
            EXPECT_EQ(f.amount(AmountBox::Generic), "-20,000");
            EXPECT_FALSE(f.taxChk);
        }
    }
}

TEST_F(WizardTest, ASecondInheritanceIsNumbered) {
    // An existing event named Inheritance makes the wizard's fill propose the numbered name.
    // Saving stores it as event 2.
    addEvent("Inheritance", 50000, d(2020, 1, 1), d(2020, 1, 1));
    auto editor = openEditor(0);
    auto w = openWizard();
    walk(*w, kTypeInheritance, "2022", "", "40000");
    ASSERT_TRUE(w->finish(*editor).editorFilled);
    EXPECT_EQ(editor->form().nameTxt, "Inheritance 2");
    ASSERT_TRUE(editor->OKButton_Click().refusal);
    EXPECT_EQ(doc.events.evName[2], "Inheritance 2");
}

// Fault: running the wizard on an existing event renamed it "X 2", since the
// event's own name counted as taken.
TEST_F(WizardTest, WizardOnAnExistingEventKeepsItsName) {
    addEvent("Inheritance", 50000, d(2020, 1, 1), d(2020, 1, 1));
    addEvent("Home Sale", 90000, d(2030, 1, 1), d(2030, 1, 1));
    // The editor is opened on event 1, whose name matches the wizard's Inheritance type. That lets
    // inWizardList select the type from it.
    auto editor = openEditor(1);
    auto w = std::make_unique<EventWizard>(doc, ui, clock);
    ASSERT_TRUE(w->inWizardList(editor->form().nameTxt));
    w->next();
    w->setStartText("2021");
    w->commitStart();
    w->next();
    w->setAmountText("60000");
    ASSERT_TRUE(w->finish(*editor).editorFilled);
    // The edited event's own name does not count as taken, so the name stays unnumbered.
    EXPECT_EQ(editor->form().nameTxt, "Inheritance");
    const EditorOutcome saved = editor->OKButton_Click();
    ASSERT_TRUE(saved.refusal);
    ASSERT_EQ(saved.list.size(), 1u);
    // The save replaces event 1 in place with the new amount and start. It does not add an event.
    EXPECT_EQ(saved.list[0].kind, ListChange::Kind::Replace);
    EXPECT_EQ(doc.events.eventCount, 2);
    EXPECT_EQ(doc.events.evGeneric[1], 60000.0f);
    EXPECT_EQ(doc.events.evStart[1], d(2021, 1, 1));

    // Another event's name still counts.
    auto other = openEditor(2);
    // This editor is on event 2, so event 1's name Inheritance is taken, and the fill numbers the
    // name.
    auto w2 = openWizard();
    walk(*w2, kTypeInheritance, "2021", "", "1");
    ASSERT_TRUE(w2->finish(*other).editorFilled);
    EXPECT_EQ(other->form().nameTxt, "Inheritance 2");
}

// Fault: Finish showed the refusal of the amount and went on with the old value.
TEST_F(WizardTest, ARefusedEntryStopsFinish) {
    auto editor = openEditor(0);
    editor->setNoteText("mine");
    const EventForm before = editor->form();
    auto w = openWizard();
    walk(*w, kTypeInheritance, "2021", "", "5000");
    w->setAmountText("five thousand");
    // Finish commits the box text itself. A refused amount stops it with focus on the amount box
    // and leaves the editor's note and name as they were.
    WizardOutcome out = w->finish(*editor);
    EXPECT_FALSE(out.refusal);
    EXPECT_EQ(out.focus, WizardFocus::AmountBox);
    EXPECT_FALSE(out.closeWizard);
    EXPECT_EQ(ui.lastText(), "Amount must be numeric");
    EXPECT_EQ(editor->form().noteTxt, "mine");
    EXPECT_EQ(editor->form().nameTxt, before.nameTxt);

    // The amount is made valid again first, so that the bad start text is the only refused entry
    // this time.
    w->setAmountText("5000");
    w->back();
    w->setStartText("tomorrow");
    out = w->finish(*editor);
    EXPECT_FALSE(out.refusal);
    EXPECT_EQ(out.focus, WizardFocus::StartBox);
    EXPECT_EQ(editor->form().noteTxt, "mine");
}

TEST_F(WizardTest, AnAgeLeftInAHiddenBoxArrivesAsAFixedDate) {
    auto editor = openEditor(0);
    auto w = openWizard();
    w->selectType(kTypeCollege);
    w->next();
    // The start box is left showing an age with the mode on fixed age, and it is never committed
    // before the type changes.
    w->selectStartMode(kStartFixedAge);  // the box shows an age, never left
    w->selectEndMode(kEndNumberOfYears);
    w->back();
    w->selectType(kTypeMedicare);
    w->next();
    w->setAmountText("3000");
    ASSERT_TRUE(w->finish(*editor).editorFilled);
    EXPECT_EQ(editor->form().startMode, kStartFixedDate);
    // The start arrives as a fixed date at the same birth-date offset the type table calls age65,
    // and the end arrives in until-death mode.
    EXPECT_EQ(editor->form().startDate, std::floor(doc.plan.birthDate + 23741.25));
    EXPECT_EQ(editor->form().endMode, kEndUntilDeath);
}

TEST_F(WizardTest, APlanBoundStartArrivesAsTheSameMode) {
    auto editor = openEditor(0);
    auto w = openWizard();
    w->selectType(kTypeHealthInsurance);
    w->next();
    // Retirement-age mode is passed to the editor as that mode, not resolved to a date.
    w->selectStartMode(kStartRetirementAge);
    w->next();
    w->setAmountText("6000");
    ASSERT_TRUE(w->finish(*editor).editorFilled);
    EXPECT_EQ(editor->form().startMode, kStartRetirementAge);
    ASSERT_TRUE(editor->OKButton_Click().refusal);
    // The saved start holds the kRetirementAgeDate marker, while the end is stored as the floored
    // age65 date.
    EXPECT_EQ(doc.events.evStart[1], kRetirementAgeDate);
    EXPECT_EQ(doc.events.evEnd[1], std::floor(doc.plan.birthDate + 23741.25));
    // Health insurance is stored with inflation type 2 and a rate of 8.
    EXPECT_EQ(doc.events.evInflType[1], 2.0f);
    EXPECT_EQ(doc.events.evInflRate[1], 8.0f);
}

// Every type walked from page 1 to Finish, then saved where the editor is filled.
struct TypeSettings {
    // One row per type with the editor settings expected after Finish with an amount of 1000. The
    // four amount strings are the Generic, TaxDef, Taxable and TaxFree boxes, and endMode and
    // inflType are the editor's mode constants.
    int type;
    bool period;
    const char* generic;
    const char* taxDef;
    const char* taxable;
    const char* taxFree;
    bool specify;
    bool taxed;
    bool penalty;
    bool inflAdj;
    int endMode;
    int inflType;
};

TEST_F(WizardTest, EveryTypeFromPageOneToFinish) {
    const TypeSettings rows[] = {
        {1, false, "-1,000", "0", "0", "0", false, false, false, true, kEndFixedDate, kBaseInflation},
        {2, false, "1,000", "0", "0", "0", false, false, false, true, kEndFixedDate, kBaseInflation},
        {3, false, "0", "-1,000", "0", "1,000", true, true, false, true, kEndFixedDate, kBaseInflation},
        {4, false, "0", "-1,000", "1,000", "0", true, true, false, true, kEndFixedDate, kBaseInflation},
        {5, false, "0", "-1,000", "1,000", "0", true, true, true, true, kEndFixedDate, kBaseInflation},
        {6, false, "1,000", "0", "0", "0", false, false, false, true, kEndFixedDate, kBaseInflation},
        {7, false, "1,000", "0", "0", "0", false, true, false, true, kEndFixedDate, kBaseInflation},
        {8, false, "1,000", "0", "0", "0", false, false, false, true, kEndFixedDate, kBaseInflation},
        {9, true, "1,000", "0", "0", "0", false, true, false, false, kEndUntilDeath, kBaseInflation},
        {10, true, "1,000", "0", "0", "0", false, false, false, true, kEndUntilDeath, kBaseInflation},
        {11, true, "1,000", "-1,000", "0", "0", true, true, false, false, kEndFixedDate, kBaseInflation},
        {12, true, "-1,000", "0", "0", "0", false, false, false, true, kEndFixedDate, kFixedRate},
        {13, true, "-1,000", "0", "0", "0", false, false, false, true, kEndUntilDeath, kBaseInflation},
        {14, true, "1,000", "0", "0", "0", false, false, false, false, kEndUntilDeath, kBaseInflation},
        {15, true, "-1,000", "0", "0", "0", true, false, false, true, kEndFixedDate, kFixedRate},
        {16, true, "-1,000", "0", "0", "0", false, false, false, false, kEndFixedDate, kBaseInflation},
        {17, true, "-1,000", "0", "0", "0", false, false, false, false, kEndFixedDate, kBaseInflation},
        {18, true, "1,000", "0", "0", "0", false, false, false, false, kEndFixedDate, kBaseInflation},
        {19, true, "-1,000", "0", "0", "0", false, false, false, false, kEndFixedDate, kBaseInflation},
        {20, true, "1,000", "0", "0", "0", false, true, false, false, kEndFixedDate, kBaseInflation},
        {21, true, "1,000", "0", "0", "0", false, true, false, true, kEndFixedDate, kBaseInflation},
    };
    // Medicare's start and health insurance's end are both this date, the birth date plus 23741.25
    // days, so it is computed once from the plan.
    const std::string age65 = shortDateText(doc.plan.birthDate + 23741.25);
    const std::string death = shortDateText(deathDate());
    for (const TypeSettings& r : rows) {
        SCOPED_TRACE(wizardTypeName(r.type));
        doc.events.clearEvents();
        auto editor = openEditor(0);
        auto w = openWizard();
        // Every type is walked with the same start, end and amount. Single-date types ignore the
        // end, and Medicare ignores both dates.
        walk(*w, r.type, "1/1/2016", "1/1/2020", "1000");
        const WizardOutcome out = w->finish(*editor);
        ASSERT_TRUE(out.refusal) << out.refusal.message;
        EXPECT_TRUE(out.closeWizard);
        EXPECT_TRUE(out.editorFilled);
        EXPECT_FALSE(out.editor.closeEditor);
        // Finish for these types only fills the editor. The event count stays 0 until
        // OKButton_Click.
        EXPECT_EQ(doc.events.eventCount, 0) << "nothing is stored before Save";

        const EventForm& f = editor->form();
        EXPECT_EQ(f.nameTxt, wizardTypeName(r.type));
        EXPECT_EQ(f.period, r.period);
        EXPECT_EQ(f.amount(AmountBox::Generic), r.generic);
        EXPECT_EQ(f.amount(AmountBox::TaxDef), r.taxDef);
        EXPECT_EQ(f.amount(AmountBox::Taxable), r.taxable);
        EXPECT_EQ(f.amount(AmountBox::TaxFree), r.taxFree);
        EXPECT_EQ(f.specifyCategories, r.specify);
        EXPECT_EQ(f.taxChk, r.taxed);
        EXPECT_EQ(f.penaltyChk, r.penalty);
        EXPECT_EQ(f.inflationChk, r.inflAdj);
        EXPECT_EQ(f.endMode, r.endMode);
        EXPECT_EQ(f.inflType, r.inflType);
        EXPECT_EQ(f.defaultButton, EditorDefault::Save);
        const std::string start = r.type == kTypeMedicare ? age65 : "1/1/2016";
        EXPECT_EQ(f.startYearTxt, start);
        // A single-date event ends on its start. A period event ends on the walked end date, or at
        // death in until-death mode.
        std::string end = start;
        if (r.period) {
            end = r.endMode == kEndUntilDeath ? death : "1/1/2020";
            // 72(t) replaces the walked end with its own span, five years from 1/1/2016 through
            // 12/31/2020.
            if (r.type == kTypeSepp) end = "12/31/2020";
            // Health insurance ends where Medicare begins.
            if (r.type == kTypeHealthInsurance) end = age65;
        }
        EXPECT_EQ(f.endYearTxt, end);

        const EditorOutcome saved = editor->OKButton_Click();
        ASSERT_TRUE(saved.refusal) << saved.refusal.message;
        EXPECT_TRUE(saved.markUnsolved);
        ASSERT_EQ(doc.events.eventCount, 1);
        EXPECT_EQ(doc.events.evName[1], wizardTypeName(r.type));
        EXPECT_EQ(doc.events.evTaxed[1], r.taxed);
        EXPECT_EQ(doc.events.evPenalty[1], r.penalty);
        // The stored to-death flag follows the editor's until-death end mode.
        EXPECT_EQ(doc.events.evToDeath[1], r.endMode == kEndUntilDeath);
        // Fixed-rate types store their own inflation rate of 8.
        if (r.inflType == kFixedRate) {
            EXPECT_EQ(doc.events.evInflRate[1], 8.0f);
        }
    }
    // The linked types skip the editor entirely. They close it and send one list entry per created
    // event: three for an annuity or a loan you lend, two otherwise.
    for (const int type : {kTypeDeferredAnnuity, kTypeAnnuity, kTypeLoanBorrow, kTypeLoanLend}) {
        SCOPED_TRACE(wizardTypeName(type));
        doc.events.clearEvents();
        auto editor = openEditor(0);
        auto w = openWizard();
        walk(*w, type, "1/1/2016", "1/1/2020", "1000", "5");
        const WizardOutcome out = w->finish(*editor);
        ASSERT_TRUE(out.refusal) << out.refusal.message;
        EXPECT_TRUE(out.editor.closeEditor);
        const bool three = type == kTypeAnnuity || type == kTypeLoanLend;
        EXPECT_EQ(doc.events.eventCount, three ? 3 : 2);
        EXPECT_EQ(out.editor.list.size(), three ? 3u : 2u);
    }
}

TEST_F(WizardTest, RothConversionFillShowsTheTransferAdvice) {
    auto editor = openEditor(0);
    auto w = openWizard();
    walk(*w, 3, "1/1/2016", "", "1000");
    ASSERT_TRUE(w->finish(*editor).editorFilled);
    // Type 3 fills the editor with the transfer advice followed by the quoted penalty text, and
    // leaves the penalty box enabled.
    EXPECT_EQ(editor->form().adviceNote, std::string(advice::kTransfer) + advice::kQuotedPenalty);
    EXPECT_TRUE(editor->form().penaltyChkEnabled);
}

}  // namespace
}  // namespace kv
