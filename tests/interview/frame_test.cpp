// The Interview window's frame: the date check, the age, moving between
// pages, Skip and Finish, and filling the pages from the plan.

#include <gtest/gtest.h>

#include "interview/interview_texts.h"
#include "interview_fixture.h"
#include "model/format.h"

namespace kv::test {
namespace {

class FrameTest : public InterviewTest {};

// An accepted entry is rewritten in place (a bare year becomes January 1 of the rounded year),
// while a refused one is left exactly as typed. 2/29/2011 is refused because 2011 has no February
// 29.
TEST_F(FrameTest, CheckDateKeepsDatesTurnsYearsIntoTheFirstOfJanuaryAndRefusesTheRest) {
    struct Case {
        std::string entry;
        bool ok;
        std::string after;    // the entry afterwards (when accepted)
        std::string message;  // when refused
    };
    const std::vector<Case> cases = {
        {"7/4/2020", true, "7/4/2020", ""},
        {"07-04-2020", true, "07-04-2020", ""},
        {"1995", true, "1/1/1995", ""},
        {"1995.5", true, "1/1/1996", ""},  // the nearest year, halves to the even one
        {"1994.5", true, "1/1/1994", ""},
        {"-5", false, "", "Year cannot be negative"},
        {"abc", false, "", "Year must be numeric or date must be entered as mm/dd/yy or mm-dd-yy"},
        {"", false, "", "Year must be numeric or date must be entered as mm/dd/yy or mm-dd-yy"},
        {"2/29/2011", false, "", "Year must be numeric or date must be entered as mm/dd/yy or mm-dd-yy"},
        {"0", false, "", "Year must be from 100 to 9999"},
        {"40000", false, "", "Year must be from 100 to 9999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        std::string entry = c.entry;
        // Filled only when the date is refused; its text is checked for the refused cases.
        InterviewNotice message;
        EXPECT_EQ(rules->checkDate(entry, message), c.ok);
        if (c.ok) {
            EXPECT_EQ(entry, c.after);
        } else {
            EXPECT_EQ(entry, c.entry);
            EXPECT_EQ(message.text, c.message);
        }
    }
}

// A birth date 40 × 365.25 days before today gives exactly 40.
TEST_F(FrameTest, MyAgeCountsYearsOf365AndAQuarterDaysFromTheBirthDate) {
    rules->load();
    st().birthDt = kToday - 365.25 * 40;
    EXPECT_DOUBLE_EQ(rules->myAge(), 40);
    // Today carries no time of day.
    clock.set(kToday + 0.75);
    EXPECT_DOUBLE_EQ(rules->myAge(), 40);
}

// Going forward from page 2 to page 4, and back, skips page 3 when the person is retired; choosing
// its tab still shows it.
TEST_F(FrameTest, NextAndBackPassOverTheContributionsPageForARetiredPerson) {
    rules->load();
    rules->setRetired(true);
    EXPECT_EQ(rules->next().page, 2);
    EXPECT_TRUE(st().backEnabled);
    EXPECT_EQ(rules->next().page, 4);
    EXPECT_EQ(rules->back().page, 2);
    // A tab chosen by the user still shows it.
    EXPECT_EQ(rules->selectTab(3).page, 3);
    rules->setRetired(false);
    rules->selectTab(2);
    EXPECT_EQ(rules->next().page, 3);
}

// Next steps through pages 2 to 5 and then 6, where Finish becomes enabled and Next disabled.
// Going back to 5 keeps Finish enabled, and on page 1 Back is disabled, so it stays on page 1.
TEST_F(FrameTest, FinishIsEnabledOnTheLastPageAndStaysEnabled) {
    rules->load();
    EXPECT_FALSE(st().finishEnabled);
    for (int page = 2; page <= 5; ++page) EXPECT_EQ(rules->next().page, page);
    EXPECT_FALSE(st().finishEnabled);
    EXPECT_EQ(rules->next().page, 6);
    EXPECT_TRUE(st().finishEnabled);
    EXPECT_FALSE(st().nextEnabled);
    EXPECT_EQ(rules->next().page, 6);  // Next is disabled on the last page
    EXPECT_EQ(rules->back().page, 5);
    EXPECT_TRUE(st().finishEnabled);
    EXPECT_TRUE(st().nextEnabled);
    rules->selectTab(1);
    EXPECT_FALSE(st().backEnabled);
    EXPECT_EQ(rules->back().page, 1);
}

// Page 4 shows frame 4 with the help text of page 5, and page 5 shows frame 3 with the help text
// of page 4; the Assets page clears the default button that page 1 sets on Next.
TEST_F(FrameTest, PagesFourAndFiveUseEachOthersFrame) {
    rules->load();
    const PageView first = rules->showFrame(1);
    EXPECT_EQ(first.caption, "Personal Information");
    EXPECT_EQ(first.helpText2, kFirstPageHelp2);
    EXPECT_TRUE(first.nextIsDefault);
    const PageView events = rules->showFrame(4);
    EXPECT_EQ(events.frameIndex, 4);
    EXPECT_EQ(events.caption, "Loans and Financial Events");
    EXPECT_EQ(events.helpText, pageHelpText(5));
    EXPECT_TRUE(events.helpText.starts_with("Enter dates and amounts for current or anticipated financial events."));
    const PageView income = rules->showFrame(5);
    EXPECT_EQ(income.frameIndex, 3);
    EXPECT_EQ(income.caption, "Retirement Income");
    EXPECT_EQ(income.helpText, pageHelpText(4));
    EXPECT_TRUE(rules->showFrame(2).defaultCleared);
}

// A first run that is closed returns kSkipMessage and leaves the plan's tax rate and tax-deferred
// assets as they were. Once interviewDone is set, close returns an empty string.
TEST_F(FrameTest, ClosingAFirstRunInterviewGivesTheSkipMessageAndWritesNothingToThePlan) {
    rules->load();
    EXPECT_FALSE(st().doneMode);
    enter(InterviewBox::fedRate, "40");
    enter(InterviewBox::k401Cash, "5000");
    const Plan before = doc.plan;
    EXPECT_EQ(rules->close(), kSkipMessage);
    EXPECT_EQ(doc.plan.fedTaxRate, before.fedTaxRate);
    EXPECT_EQ(doc.plan.taxDefAssets, before.taxDefAssets);
    // What the pages stored in the Interview's own record stays.
    EXPECT_EQ(doc.intvw.intvw401k, 5000);
    doc.app.interviewDone = true;
    EXPECT_EQ(rules->close(), "");
}

// The text changes with the entry method. The keep-ROI box is shown only once the interview is
// done, and ticking it also sets keepPlannerROI.
TEST_F(FrameTest, FinishDialogTextAndRoiBoxFollowTheEntryMethodAndDoneMode) {
    rules->load();
    FinishDialog d = rules->finish();
    EXPECT_TRUE(d.text.starts_with("The values you have just entered will now be placed on the Planner.  If you"));
    EXPECT_TRUE(d.text.ends_with("The date of your Beginning Status will be set to today.  "));
    EXPECT_FALSE(d.keepRoiVisible);
    rules->calcRORYesClick();
    d = rules->finish();
    EXPECT_NE(d.text.find("automatically calculated from your current asset mix"), std::string::npos);
    EXPECT_TRUE(d.text.ends_with("conservative asset mix after you retire."));
    EXPECT_FALSE(d.keepRoiVisible);  // first run
    doc.app.interviewDone = true;
    rules->setKeepPlannerRoi(true);
    d = rules->finish();
    EXPECT_TRUE(d.keepRoiVisible);
    EXPECT_TRUE(d.keepRoiTicked);
    EXPECT_TRUE(doc.intvw.keepPlannerROI);
}

// The other income box shows the plan's other income minus the pension, 250 - 200 = 50. Because
// consume is false, preserve is set and the leftover box is disabled. Loading reports no notices
// and leaves planChanged false.
TEST_F(FrameTest, LoadingFillsThePagesFromThePlanAndLeavesItUnchanged) {
    Plan& p = doc.plan;
    p.fedTaxRate = 30;
    p.stateTaxRate = 5;
    p.otherIncome = 250;
    doc.intvw.intvwPension = 200;
    doc.client.clientName = "Kim Lee";
    p.planName = "Retirement";
    p.ssIncome = 15000;
    p.ssAge = 66;
    p.endAssets = 10000;
    doc.controls.filingStatus = 3;
    doc.controls.consume = false;
    doc.app.planChanged = false;
    const auto notices = rules->load();
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(rules->displayText(InterviewBox::fedRate), "25.00");
    EXPECT_EQ(rules->displayText(InterviewBox::stateRate), "5.00");
    EXPECT_EQ(rules->displayText(InterviewBox::name), "Kim Lee");
    EXPECT_EQ(rules->displayText(InterviewBox::otherIncome), "50");
    EXPECT_EQ(rules->displayText(InterviewBox::ssIncome), "15,000");
    EXPECT_EQ(rules->displayText(InterviewBox::ssStartAge), "66.00");
    EXPECT_EQ(rules->displayText(InterviewBox::leftover), "10,000");
    EXPECT_EQ(rules->displayText(InterviewBox::retirementAge), "65.00");
    EXPECT_EQ(rules->displayText(InterviewBox::birthDate), "6/1/1960");
    EXPECT_EQ(st().filingStatus, 3);
    EXPECT_TRUE(st().preserve);
    EXPECT_FALSE(rules->boxEnabled(InterviewBox::leftover));
    EXPECT_TRUE(st().distAtRetirement);  // a new plan starts distributions at retirement
    EXPECT_FALSE(rules->boxEnabled(InterviewBox::distStartAge));
    EXPECT_FALSE(doc.app.planChanged);

    // Pension above the plan's other income: nothing else is left.
    p.otherIncome = 200;
    doc.intvw.intvwPension = 250;
    doc.client.clientName.clear();
    reload();
    rules->load();
    EXPECT_EQ(rules->displayText(InterviewBox::otherIncome), "0");
    EXPECT_EQ(rules->displayText(InterviewBox::name), "Retirement");
}

// Something stored in the interview record (food 100) puts the next load in done mode, which
// enables Finish and sets interviewDone. A plan path alone does the same even when the record is
// empty again.
TEST_F(FrameTest, LoadingDecidesFirstRunOrDoneMode) {
    rules->load();
    EXPECT_FALSE(st().doneMode);
    EXPECT_FALSE(doc.app.interviewDone);
    enter(InterviewBox::foodMo, "100");
    reload();
    rules->load();
    EXPECT_TRUE(st().doneMode);
    EXPECT_TRUE(st().finishEnabled);
    EXPECT_TRUE(doc.app.interviewDone);

    doc.intvw.intvwFoodMo = 0;
    doc.app.interviewDone = false;
    doc.app.planPath = "/home/pat/plan.tdw";
    reload();
    rules->load();
    EXPECT_TRUE(st().doneMode);
}

TEST_F(FrameTest, RothBasisLineAndEstimateButtonFollowTheAgeOfTheBirthDate) {
    // The plan's own age is stale (its plan date lies years back); the lines
    // follow the age of the birth date today.
    doc.plan.birthDate = kToday - 59.4 * kDaysPerYear;
    doc.plan.curAge = 50;
    rules->load();
    EXPECT_TRUE(st().rothBasisShown);
    EXPECT_TRUE(rules->boxVisible(InterviewBox::rothBasis));
    doc.plan.birthDate = kToday - 59.5 * kDaysPerYear;
    reload();
    rules->load();
    EXPECT_FALSE(rules->boxVisible(InterviewBox::rothBasis));

    // The estimate button is enabled when the life expectancy is not the estimate.
    EXPECT_TRUE(st().lifeExpBtnEnabled);
    // Setting distYears so that the start age plus the years equals the estimate makes the life
    // expectancy match it, which disables the button.
    doc.plan.distYears = lifeExpectancyAge(rules->myAge()) - doc.plan.distStartAge;
    reload();
    rules->load();
    EXPECT_FALSE(st().lifeExpBtnEnabled);
}

// A preToggle of 0 loads as retired: the retirement and distribution ages both become the current
// age kAge, regardless of the plan's distStartAge of 45.
TEST_F(FrameTest, RetiredPlanFillsRetirementAgeWithTheAge) {
    doc.controls.preToggle = 0;
    doc.plan.distStartAge = 45;
    doc.plan.distAtRet = 0;
    rules->load();
    EXPECT_TRUE(st().retired);
    EXPECT_DOUBLE_EQ(st().retAge, kAge);
    EXPECT_DOUBLE_EQ(st().distAge, kAge);
}

// With distYears 0 the life expectancy equals the distribution start age. Loading returns exactly
// one notice and stays on page 1.
TEST_F(FrameTest, DistributionCheckWhileFillingReportsItsMessage) {
    // A plan whose retirement age is not below its life expectancy: ticking
    // "Immediately upon retirement" while filling refuses, and filling goes on.
    doc.plan.distYears = 0;
    const auto notices = rules->load();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, "This age must be less than your Life Expectancy");
    EXPECT_EQ(st().curPage, 1);
}

// An existing mortgage event with taxDef -120 shows as the amount 120, with its end date in the
// date box, and is not marked edited on load.
TEST_F(FrameTest, ActivationKeepsWhatWasTypedOnTheEventsPage) {
    EventFields f;
    f.name = "Mortgage Payments";
    f.taxDef = -120;
    f.start = kToday;
    f.end = makeDate(2030, 6, 1);
    doc.events.appendEvent(f);
    rules->load();
    EXPECT_TRUE(st().eventYes[groupIndex(EventGroup::Mortgage)]);
    EXPECT_EQ(rules->displayText(InterviewBox::mtgAmt), "120");
    EXPECT_EQ(rules->displayText(InterviewBox::mtgDate), "6/1/2030");
    EXPECT_FALSE(st().eventEdited[groupIndex(EventGroup::Mortgage)]);

    // textChanged before the entry marks the group edited, so the typed 900 survives activate,
    // which returns to page 1.
    rules->textChanged(InterviewBox::mtgAmt);
    enter(InterviewBox::mtgAmt, "900");
    // A visit to the Planner and back.
    const PageView v = rules->activate();
    EXPECT_EQ(v.page, 1);
    EXPECT_EQ(rules->displayText(InterviewBox::mtgAmt), "900");
    EXPECT_TRUE(st().eventEdited[groupIndex(EventGroup::Mortgage)]);
    // An existing event the user did not touch is not marked by an activation.
    EXPECT_FALSE(st().eventEdited[groupIndex(EventGroup::College)]);
}

}  // namespace
}  // namespace kv::test
