// The rules of the pages beyond the checks of single boxes: the ages that
// follow one another, warnings that accept, the best Social Security age, the
// named events' marks and the help texts.

#include <gtest/gtest.h>

#include "engine/social_security.h"
#include "interview_fixture.h"
#include "model/format.h"

namespace kv::test {
namespace {

class PagesTest : public InterviewTest {
protected:
    // Each test starts with the Interview loaded over the fixture's new plan.
    void SetUp() override { rules->load(); }

    // A birth date giving the age `years` today.
    static std::string birthDateForAge(double years) {
        // Steps back `years` times kDaysPerYear days from today and floors to a whole day.
        // Flooring moves the date earlier, so the age it gives is at least `years`, a little above
        // it when the product has a fraction.
        return shortDateText(std::floor(kToday - years * kDaysPerYear));
    }
};

TEST_F(PagesTest, NameReachesTheClientUnlessAnonymous) {
    doc.client.clientName = "Kim";
    // A name of spaces alone is stored as Anonymous in the Interview and leaves the client's name
    // as it was; a real name is trimmed and copied to both.
    enter(InterviewBox::name, "   ");
    EXPECT_EQ(doc.intvw.intvwName, "Anonymous");
    EXPECT_EQ(doc.client.clientName, "Kim");
    enter(InterviewBox::name, " Pat ");
    EXPECT_EQ(doc.intvw.intvwName, "Pat");
    EXPECT_EQ(doc.client.clientName, "Pat");
}

TEST_F(PagesTest, NewBirthDateRaisesTheAgesBelowIt) {
    st().retAge = 60;
    st().distAge = 61;
    st().lifeExp = 62;
    st().distAtRetirement = false;
    // At 62.4 the age passes all three held ages, so each is raised: the retirement and
    // distribution ages to the age, and the life expectancy to one year above it.
    const LeaveResult r = rules->leave(InterviewBox::birthDate, birthDateForAge(62.4));
    EXPECT_TRUE(r.check.ok);
    EXPECT_TRUE(r.messages.empty());
    const double age = rules->myAge();
    EXPECT_NEAR(age, 62.4, 0.01);
    // retAge is held as float, so it matches the age only after narrowing.
    EXPECT_DOUBLE_EQ(st().retAge, static_cast<float>(age));
    EXPECT_DOUBLE_EQ(st().distAge, age);
    EXPECT_DOUBLE_EQ(st().lifeExp, age + 1);
    EXPECT_EQ(rules->ageText(), formatRate(age));
    // The Roth-basis box is hidden at this age and shown again at 40.
    EXPECT_FALSE(rules->boxVisible(InterviewBox::rothBasis));
    // Younger again: the Roth-basis line comes back; higher ages stay.
    enter(InterviewBox::birthDate, birthDateForAge(40));
    EXPECT_TRUE(rules->boxVisible(InterviewBox::rothBasis));
    // Lowering the age undoes no raise.
    EXPECT_NEAR(st().retAge, 62.4, 0.01);
}

TEST_F(PagesTest, BirthDateInTheFutureIsRefused) {
    const Date before = st().birthDt;
    // A refused birth date leaves both the stored date and the age of about 50.78 years as they
    // were.
    const LeaveResult r = rules->leave(InterviewBox::birthDate, "12/25/2011");
    EXPECT_EQ(r.check.message, "Your birthdate cannot be later than today");
    EXPECT_EQ(st().birthDt, before);
    EXPECT_DOUBLE_EQ(rules->myAge(), kAge);
    // Today itself is a birth date (age 0).
    enter(InterviewBox::birthDate, "3/15/2011");
    EXPECT_DOUBLE_EQ(rules->myAge(), 0);
}

TEST_F(PagesTest, LifeExpectancyTestsRunInOrder) {
    // With retirement at 70 and distribution at 75, the retirement test runs first. 70 equals the
    // retirement age and fails it; 72 passes it and then fails against the distribution age.
    st().retAge = 70;
    st().distAge = 75;
    // Equal to the retirement age (and below the distribution age): the retirement message.
    EXPECT_EQ(rules->leave(InterviewBox::lifeExpectancy, "70").check.message,
              "Life Expectancy must be greater than your Retirement Age");
    EXPECT_EQ(rules->leave(InterviewBox::lifeExpectancy, "72").check.message,
              "Life Expectancy must be greater than your Distribution Start Age");
    enter(InterviewBox::lifeExpectancy, "90");
    EXPECT_DOUBLE_EQ(st().lifeExp, 90);
}

TEST_F(PagesTest, StatisticalEstimateGoesThroughTheLifeExpectancyCheck) {
    st().retAge = 95;
    st().lifeExpBtnEnabled = true;
    const double before = st().lifeExp;
    // The button puts the statistical estimate for the current age through the same check as a
    // typed value. Here it is refused against a retirement age of 95, the old value stays, and the
    // button is disabled.
    LeaveResult r = rules->lifeExpBtnClick();
    EXPECT_EQ(r.check.message, "Life Expectancy must be greater than your Retirement Age");
    EXPECT_EQ(st().lifeExp, before);
    EXPECT_FALSE(st().lifeExpBtnEnabled);
    // A key in the box or a new birth-date text enables it again.
    rules->keyPressed(InterviewBox::lifeExpectancy);
    EXPECT_TRUE(st().lifeExpBtnEnabled);
    st().retAge = 65;
    r = rules->lifeExpBtnClick();
    EXPECT_TRUE(r.check.ok);
    // Once accepted, the estimate is stored as lifeExpectancyAge of the current age.
    EXPECT_DOUBLE_EQ(st().lifeExp, lifeExpectancyAge(kAge));
    rules->textChanged(InterviewBox::birthDate);
    EXPECT_TRUE(st().lifeExpBtnEnabled);
}

TEST_F(PagesTest, RetiredAnswerPutsTheRetirementAgeAtTheAge) {
    enter(InterviewBox::birthDate, birthDateForAge(58.2));
    const double age = rules->myAge();
    st().distAge = 55;
    // Answering retired sets the retirement age to the current age and raises the lower
    // distribution age of 55 to it; a distribution age of 60, above the age of about 58.2, is
    // kept.
    rules->setRetired(true);
    EXPECT_DOUBLE_EQ(st().retAge, age);
    EXPECT_DOUBLE_EQ(st().distAge, age);
    st().distAge = 60;
    rules->setRetired(true);
    EXPECT_DOUBLE_EQ(st().distAge, 60);
}

TEST_F(PagesTest, TaxRateSpinBarHoldsTenTimesTheRate) {
    // 12.34 gives 123.4, rounded to 123. An empty text is position 0, and a text above 100, below
    // 0 or not a number gives -1.
    EXPECT_EQ(InterviewRules::spinPosition("12.34"), 123);
    EXPECT_EQ(InterviewRules::spinPosition("12.35"), 124);  // 123.5: halves to even
    EXPECT_EQ(InterviewRules::spinPosition(""), 0);
    EXPECT_EQ(InterviewRules::spinPosition("100"), 1000);
    EXPECT_EQ(InterviewRules::spinPosition("100.01"), -1);
    EXPECT_EQ(InterviewRules::spinPosition("-1"), -1);
    EXPECT_EQ(InterviewRules::spinPosition("abc"), -1);
    // The text of a position is a tenth of it, with two decimals.
    EXPECT_EQ(InterviewRules::spinText(123), "12.30");
    enter(InterviewBox::fedRate, "100");
    EXPECT_EQ(st().fedRate, 100.0f);
}

TEST_F(PagesTest, IraWarningAcceptsTheContribution) {
    // Contributions summing to exactly 9000 pass silently; one more cent in the IRA box, or one
    // more dollar in the Roth box, brings a warning, yet the amount is stored.
    enter(InterviewBox::contribRoth, "4000");
    enter(InterviewBox::contribIRA, "5000");  // exactly 9000 together
    const LeaveResult r = rules->leave(InterviewBox::contribIRA, "5000.01");
    EXPECT_TRUE(r.check.ok);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_TRUE(r.messages[0].text.starts_with("Warning: Total IRA contributions"));
    EXPECT_EQ(doc.intvw.intvwContribIRA, 5000.01f);
    EXPECT_EQ(rules->leave(InterviewBox::contribRoth, "4001").messages.size(), 1u);
}

TEST_F(PagesTest, RetirementAgeMovesTheDistributionAgeAndTheRetiredAnswer) {
    st().distAtRetirement = false;
    st().distAge = 62;
    // Raising the retirement age above the distribution age carries the distribution age along: 62
    // becomes 65, and the box shows 65.00.
    enter(InterviewBox::retirementAge, "65");
    EXPECT_DOUBLE_EQ(st().distAge, 65);
    EXPECT_EQ(rules->displayText(InterviewBox::distStartAge), "65.00");
    st().distAge = 62;
    // Lowering it to 60 leaves the distribution age at 62; once the tick is set, the distribution
    // age follows the retirement age to 61.
    enter(InterviewBox::retirementAge, "60");
    EXPECT_DOUBLE_EQ(st().distAge, 62);
    rules->check1Click(true);
    enter(InterviewBox::retirementAge, "61");
    EXPECT_DOUBLE_EQ(st().distAge, 61);

    // At the current age the retired answer stays; above it becomes "No".
    rules->setRetired(true);
    // numberText(kAge) puts the retirement age exactly at the current age, so the retired answer
    // survives; 66, above it, turns the answer to No.
    enter(InterviewBox::retirementAge, numberText(kAge));
    EXPECT_TRUE(st().retired);
    enter(InterviewBox::retirementAge, "66");
    EXPECT_FALSE(st().retired);
}

TEST_F(PagesTest, RetirementAgeComparesWithTheAgeOfTheBirthDateNotThePlansAge) {
    // The plan's age is years old; the Interview's birth date gives 50.78 today.
    doc.plan.curAge = 40;
    doc.plan.yearsToRet = 25;
    // The Interview is rebuilt and loaded again so that it reads the changed plan.
    reload();
    rules->load();
    EXPECT_EQ(rules->leave(InterviewBox::retirementAge, "45").check.message,
              "Retirement Age cannot be less than than your current age (check Birthdate)");
    EXPECT_EQ(rules->leave(InterviewBox::ssStartAge, "45").check.message,
              "Social Security age cannot be less than than your current age (check Birthdate)");
    // Neither refusal stores its value; the retirement age is still 65.
    EXPECT_DOUBLE_EQ(st().retAge, 65);
}

TEST_F(PagesTest, IrsWarningAfterSeventyAndAHalfWithTaxDeferredContributions) {
    // A life expectancy of 90 keeps the ages tried here clear of the life-expectancy check.
    st().lifeExp = 90;
    // Above 70.5 with no tax-deferred contribution, no warning is given. A 401k contribution of 1
    // is enough to bring it, and 70.5 itself stays silent, so the limit is strictly above 70.5.
    EXPECT_TRUE(rules->leave(InterviewBox::retirementAge, "71").messages.empty());
    enter(InterviewBox::contrib401k, "1");
    const LeaveResult r = rules->leave(InterviewBox::retirementAge, "71");
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text,
              "Warning:  The IRS does not allow you to make contributions to tax-deferred savings plans after age "
              "70.5, however Kestrelvane is allowing you to set your Retirement Age beyond that.");
    EXPECT_DOUBLE_EQ(st().retAge, 71);
    EXPECT_TRUE(rules->leave(InterviewBox::retirementAge, "70.5").messages.empty());
}

TEST_F(PagesTest, DistributionWarningAboveSeventyOneWithTaxDeferredMoney) {
    st().lifeExp = 90;
    rules->check1Click(false);
    // Unticking enables the distribution box for typed ages.
    EXPECT_TRUE(rules->boxEnabled(InterviewBox::distStartAge));
    EXPECT_TRUE(rules->leave(InterviewBox::distStartAge, "71.5").messages.empty());
    // An IRA cash balance of 10 counts as tax-deferred money. With it, 71 passes silently, while
    // 71.5 warns but is kept, with focus returning to the box.
    doc.intvw.intvwIRACash = 10;
    EXPECT_TRUE(rules->leave(InterviewBox::distStartAge, "71").messages.empty());
    const LeaveResult r = rules->leave(InterviewBox::distStartAge, "71.5");
    EXPECT_TRUE(r.check.ok);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_TRUE(r.messages[0].text.starts_with("Your distributions will include tax-deferred assets."));
    EXPECT_EQ(r.focus, InterviewBox::distStartAge);
    EXPECT_DOUBLE_EQ(st().distAge, 71.5);
}

TEST_F(PagesTest, RefusedDistributionAgeShowsTheAgeStillHeld) {
    st().lifeExp = 90;
    rules->check1Click(false);
    enter(InterviewBox::distStartAge, "67");
    // The refused 60 is not shown; the box goes back to the 67.00 still held.
    const LeaveResult r = rules->leave(InterviewBox::distStartAge, "60");
    EXPECT_EQ(r.check.message, "This age cannot be less than than your retirement age (check Birthdate)");
    EXPECT_EQ(rules->displayText(InterviewBox::distStartAge), "67.00");
    EXPECT_DOUBLE_EQ(st().distAge, 67);
}

TEST_F(PagesTest, ImmediatelyUponRetirementTakesTheRetirementAge) {
    st().lifeExp = 90;
    rules->check1Click(false);
    enter(InterviewBox::distStartAge, "67");
    // Ticking copies the retirement age of 65 over the typed 67 and disables the box.
    LeaveResult r = rules->check1Click(true);
    EXPECT_TRUE(r.check.ok);
    EXPECT_DOUBLE_EQ(st().distAge, 65);
    EXPECT_FALSE(rules->boxEnabled(InterviewBox::distStartAge));
    // With the retirement age not below the life expectancy the tick is refused by the check.
    st().lifeExp = 65;
    // A life expectancy equal to the retirement age fails the check, and the box stays disabled
    // all the same.
    r = rules->check1Click(true);
    EXPECT_EQ(r.check.message, "This age must be less than your Life Expectancy");
    EXPECT_FALSE(rules->boxEnabled(InterviewBox::distStartAge));
}

TEST_F(PagesTest, SocialSecurityAgeWarnsBelowSixtyTwoAndStopsAtSeventy) {
    // Below 62 the age is kept with a warning and no focus move; above 70 it is cut to 70 with a
    // message.
    LeaveResult r = rules->leave(InterviewBox::ssStartAge, "61.5");
    EXPECT_TRUE(r.check.ok);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_TRUE(r.messages[0].text.starts_with("The minimum age to begin receiving social security payments is 62."));
    EXPECT_EQ(r.focus, InterviewBox::None);
    EXPECT_EQ(rules->displayText(InterviewBox::ssStartAge), "61.50");
    r = rules->leave(InterviewBox::ssStartAge, "75");
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, "The maximum age to begin receiving social security payments is 70.");
    EXPECT_EQ(rules->displayText(InterviewBox::ssStartAge), "70.00");
}

TEST_F(PagesTest, CalculateBestAgeAsksAndTakesTheAgeAndTheBenefit) {
    enter(InterviewBox::ssIncome, "12,000");
    enter(InterviewBox::ssStartAge, "62");
    double ratio = 0;
    // The expected values come from calcBestSsAge on the same inputs. The ratio is cut, not
    // rounded, to three places, so a ratio of 1.2349 would give 1.234 and a benefit of $14,808 on
    // $12,000.
    const double best = calcBestSsAge(doc, st().lifeExp, 62, ratio, doc.plan.postROI, nullptr);
    const double cut = std::trunc(ratio * 1000) / 1000;
    ASSERT_GT(cut, 0);

    // Answering No returns false after one Yes/No question with no icon, and leaves the start age
    // at 62.
    prompter.push(PromptAnswer::No);
    EXPECT_FALSE(rules->calculateBestAge());
    ASSERT_EQ(prompter.asked().size(), 1u);
    const PromptRecord& q = prompter.asked()[0];
    EXPECT_EQ(q.buttons, PromptButtons::YesNo);
    EXPECT_EQ(q.icon, PromptIcon::None);
    EXPECT_TRUE(q.text.starts_with("Using your life expectancy of " + formatRate(st().lifeExp) +
                                   " years and a post-retirement 6.00% Return on Investments, Kestrelvane has"));
    EXPECT_NE(q.text.find("based on the $12,000 amount you entered for age 62.00."), std::string::npos);
    EXPECT_NE(q.text.find(" would be $" + formatMoney(12000 * cut) + ".  Do you want to use Kestrelvane's values?"),
              std::string::npos);
    EXPECT_EQ(st().ssStartAge, 62);

    prompter.push(PromptAnswer::Yes);
    // planChanged is cleared first, so finding it set proves the Yes answer marked the plan.
    doc.app.planChanged = false;
    EXPECT_TRUE(rules->calculateBestAge());
    EXPECT_EQ(rules->displayText(InterviewBox::ssStartAge), formatRate(best));
    EXPECT_DOUBLE_EQ(st().ssIncomeAmt, 12000 * cut);
    EXPECT_TRUE(doc.app.planChanged);
}

TEST_F(PagesTest, PreserveGreysTheLeftoverWithoutClearingIt) {
    enter(InterviewBox::leftover, "50000");
    // Preserve disables the leftover box but keeps the 50,000, which is shown again once the box
    // is enabled.
    rules->setPreserve(true);
    EXPECT_FALSE(rules->boxEnabled(InterviewBox::leftover));
    rules->setPreserve(false);
    EXPECT_TRUE(rules->boxEnabled(InterviewBox::leftover));
    EXPECT_EQ(rules->displayText(InterviewBox::leftover), "50,000");
}

TEST_F(PagesTest, EventMarksComeFromEditsNotFromAnswers) {
    const int mortgage = groupIndex(EventGroup::Mortgage);
    // Answering yes for the mortgage enables its boxes, while the college amount stays disabled.
    rules->setEventAnswer(EventGroup::Mortgage, true);
    EXPECT_TRUE(rules->boxEnabled(InterviewBox::mtgAmt));
    EXPECT_FALSE(rules->boxEnabled(InterviewBox::clgAmt));
    // Leaving a box without changing it is no edit.
    rules->leave(InterviewBox::mtgAmt, rules->displayText(InterviewBox::mtgAmt));
    rules->leave(InterviewBox::mtgDate, rules->displayText(InterviewBox::mtgDate));
    EXPECT_FALSE(st().eventEdited[mortgage]);
    rules->textChanged(InterviewBox::mtgDate);
    EXPECT_TRUE(st().eventEdited[mortgage]);
    // A date typed as a year is rewritten in its display form, which marks the group.
    rules->leave(InterviewBox::ihtDate, "2030");
    EXPECT_EQ(rules->displayText(InterviewBox::ihtDate), "1/1/2030");
    // The mark goes to the inheritance group alone.
    EXPECT_TRUE(st().eventEdited[groupIndex(EventGroup::Inheritance)]);
    EXPECT_FALSE(st().eventEdited[groupIndex(EventGroup::Roth)]);
}

TEST_F(PagesTest, CollegeEndBeforeStartTakesTheStart) {
    enter(InterviewBox::clgFrom, "9/1/2015");
    // An end before the start brings a notice titled Event, sets the end to the start date and
    // sends focus to the start box.
    const LeaveResult r = rules->leave(InterviewBox::clgTo, "5/31/2014");
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0], (InterviewNotice{"End Date cannot be earlier than Start Date.", "Event"}));
    EXPECT_EQ(r.focus, InterviewBox::clgFrom);
    EXPECT_EQ(st().clgTo, makeDate(2015, 9, 1));
    EXPECT_EQ(rules->displayText(InterviewBox::clgTo), "9/1/2015");
}

TEST_F(PagesTest, CreateYourOwnEventLeavesAnEditorOpenOnAnEventAlone) {
    doc.events.curEvent = 3;
    // Passing true leaves the current event at 3 and returns false; passing false resets it to 0
    // and returns true.
    EXPECT_FALSE(rules->createOwnEvent(true));
    EXPECT_EQ(doc.events.curEvent, 3);
    EXPECT_TRUE(rules->createOwnEvent(false));
    EXPECT_EQ(doc.events.curEvent, 0);
}

TEST_F(PagesTest, ExpensesTotalTwelveMonthsAndTheYearlyAmounts) {
    EXPECT_EQ(rules->totalText(), "0");
    enter(InterviewBox::foodMo, "1,000");
    enter(InterviewBox::travelYr, "2400");
    // The total is twelve times each monthly amount plus each yearly one: 12 × 1,000 + 2,400 =
    // 14,400.
    EXPECT_EQ(rules->totalText(), "14,400");
    // A refused negative changes no amount, so the total stands; an emptied box counts as zero.
    EXPECT_EQ(rules->leave(InterviewBox::utilitiesMo, "-5").check.message, "Expense cannot be negative");
    EXPECT_EQ(rules->totalText(), "14,400");
    enter(InterviewBox::foodMo, "");
    EXPECT_EQ(rules->totalText(), "2,400");
}

TEST_F(PagesTest, AssetHelpNamesThePortionOnlyUnderSplitEntry) {
    // After calcRORNoClick the 401k help names whole accounts, and after calcRORYesClick it names
    // the cash portion; the taxable rows name their portions either way.
    rules->calcRORNoClick();
    EXPECT_EQ(rules->focus(InterviewBox::k401Cash).helpText,
              "Enter the sum of the current values of all 401k accounts (or similar employer-provided plans) you "
              "have.  Press F1 for a description of 401k and similar accounts.");
    // The taxable rows name their portion under every method.
    EXPECT_TRUE(rules->focus(InterviewBox::cashCDs).helpText.starts_with(
        "Enter the sum of the current values of the cash (or cash equivalent) portions of all ordinary"));
    EXPECT_TRUE(rules->focus(InterviewBox::funds).helpText.starts_with(
        "Enter the sum of the current values of the stock and bond portions of all ordinary"));
    rules->calcRORYesClick();
    EXPECT_TRUE(rules->focus(InterviewBox::k401Cash).helpText.starts_with(
        "Enter the sum of the current values of the cash (or cash equivalent) portions of all 401k accounts"));
    EXPECT_TRUE(rules->focus(InterviewBox::otherTFBonds).helpText.starts_with(
        "Enter the sum of the current values of the bond portions of any other tax-free"));
    EXPECT_EQ(rules->focus(InterviewBox::muni).helpText,
              "Enter the sum of all municipal bonds or municipal bond funds (often called \"tax-exempt\" bond "
              "funds) you own.");
    // The Roth-basis focus also clears the second help text.
    const FocusHelp roth = rules->focus(InterviewBox::rothBasis);
    EXPECT_TRUE(roth.clearsHelp2);
    EXPECT_TRUE(roth.helpText.starts_with("Enter the sum of all Roth IRA contributions and conversions"));
}

TEST_F(PagesTest, FocusHelpOfTheOtherPages) {
    // The name, home-contribution and distribution-age boxes show the help of pages 1, 3 and 4.
    EXPECT_EQ(rules->focus(InterviewBox::name).helpText, pageHelpText(1));
    EXPECT_TRUE(rules->focus(InterviewBox::fedRate).helpText.starts_with(
        "Estimate the rate of federal income tax you currently pay on your investment earnings.  Use your highest "
        "federal tax bracket"));
    EXPECT_EQ(rules->focus(InterviewBox::contribHome).helpText, pageHelpText(3));
    EXPECT_EQ(rules->focus(InterviewBox::rothAmt).helpText,
              "Enter the expected amount of the Roth conversion in today's dollars.  Press F1 to learn more about "
              "Roth conversions.");
    EXPECT_EQ(rules->focus(InterviewBox::ihtDate).helpText, "Enter the expected date of the inheritance.");
    // The Social Security income box also shows a link and fills the second help text.
    const FocusHelp ss = rules->focus(InterviewBox::ssIncome);
    EXPECT_TRUE(ss.showsLink);
    EXPECT_TRUE(ss.helpText2.starts_with("You can obtain your personal information from the Social Security"));
    EXPECT_EQ(rules->focus(InterviewBox::distStartAge).helpText, pageHelpText(4));
    // Focus on the yearly other-expense box leaves the help as it was.
    EXPECT_FALSE(rules->focus(InterviewBox::otherYr).changesHelp);
    EXPECT_TRUE(InterviewRules::entryMethodHelp().starts_with("Changing entry method...  Kestrelvane will only"));
}

}  // namespace
}  // namespace kv::test
