// The checks made when a box of the Algorithm Settings is left, group by
// group, and the handlers of the withdrawal, early 401(k), borrowing,
// spending-reduction, tax-rate, schedule and probability groups.

#include "editors/alg_settings_fixture.h"

namespace kv {
namespace {

using test::AlgSettingsTest;

struct BoxCase {
    AlgBox box;
    const char* typed;
    const char* message;  // empty: accepted
    const char* shown;    // the box's text afterwards
};

// The reference plan opens with: month 1, day 1, early amount 0, tax-rate
// adjustment 0, minimum income 0, reduction 3%, borrowing rate 6 (the
// post-retirement ROI), start age 45, 72(t) rate 5, factor 15, 100%.
const BoxCase kBoxCases[] = {
    // Report Formatting: the month and day must be whole numbers; empty is no number.
    {AlgBox::moTxt, "", "Enter month as integer", "1"},
    {AlgBox::moTxt, "x", "Enter month as integer", "1"},
    {AlgBox::moTxt, "-3", "Enter month as integer", "1"},
    {AlgBox::moTxt, "0", "Enter month as integer", "1"},
    {AlgBox::moTxt, "13", "Enter month as integer", "1"},
    {AlgBox::moTxt, "2.5", "Enter month as integer", "1"},
    {AlgBox::moTxt, "12", "", "12"},
    {AlgBox::dayTxt, "", "Enter valid day of month", "1"},
    {AlgBox::dayTxt, "abc", "Enter valid day of month", "1"},
    {AlgBox::dayTxt, "-1", "Enter valid day of month", "1"},
    {AlgBox::dayTxt, "32", "Enter valid day of month", "1"},
    {AlgBox::dayTxt, "1.5", "Enter valid day of month", "1"},
    {AlgBox::dayTxt, "31", "", "31"},
    // Early 401(k) amount.
    {AlgBox::k401Txt, "", "", "0"},
    {AlgBox::k401Txt, "abc", "Amount must be numeric", "0"},
    {AlgBox::k401Txt, "1e39", "Amount must be numeric", "0"},  // beyond what the setting holds
    {AlgBox::k401Txt, "-5", "Amount cannot be negative", "0"},
    {AlgBox::k401Txt, "1234.4", "", "1,234"},
    // Tax-rate adjustment.
    {AlgBox::taxAdjustTxt, "", "", "0.00"},
    {AlgBox::taxAdjustTxt, "abc", "Tax Rate Adjustment must be numeric", "0.00"},
    {AlgBox::taxAdjustTxt, "300.5", "Tax Rate Adjustment cannot exceed 300", "0.00"},
    {AlgBox::taxAdjustTxt, "-100.5", "Tax Rate Adjustment cannot be less than -100", "0.00"},
    {AlgBox::taxAdjustTxt, "-50", "", "-50.00"},
    // Spending reduction.
    {AlgBox::realityTxt, "", "", "0"},
    {AlgBox::realityTxt, "abc", "Amount must be numeric", "0"},
    {AlgBox::realityTxt, "-1", "Amount cannot be negative", "0"},
    {AlgBox::realityTxt, "1,000,000,000,001", "Amount cannot exceed 1,000,000,000,000", "0"},
    {AlgBox::realityTxt, "1,000,000,000,000", "", "1,000,000,000,000"},
    {AlgBox::realityTxt, "25000.6", "", "25,001"},
    {AlgBox::realityRateTxt, "", "", "0.00"},
    {AlgBox::realityRateTxt, "x", "Rate Adjustment must be numeric", "3.00"},
    {AlgBox::realityRateTxt, "21", "Rate Adjustment cannot exceed 20", "3.00"},
    {AlgBox::realityRateTxt, "-1", "Rate Adjustment cannot be less than 0", "3.00"},
    {AlgBox::realityRateTxt, "20", "", "20.00"},
    // Borrowing rate.
    {AlgBox::loanRorTxt, "", "", "0.00"},
    {AlgBox::loanRorTxt, "x", "Interest Rate must be numeric", "6.00"},
    {AlgBox::loanRorTxt, "100.01", "Interest Rate cannot exceed 100", "6.00"},
    {AlgBox::loanRorTxt, "-0.5", "Interest Rate cannot be less than 0", "6.00"},
    {AlgBox::loanRorTxt, "5", "", "5.00"},
    // 72(t).
    {AlgBox::seppAgeTxt, "x", "Age must be numeric", "45.00"},
    {AlgBox::seppAgeTxt, "200.5", "Age cannot exceed 200", "45.00"},
    {AlgBox::seppAgeTxt, "-1", "Age cannot be less than 0", "45.00"},
    {AlgBox::seppAgeTxt, "", "", "0.00"},
    {AlgBox::iRateTxt, "", "", "0.00"},
    {AlgBox::iRateTxt, "five", "Interest Rate must be numeric", "5.00"},
    {AlgBox::iRateTxt, "20.5", "Interest Rate cannot exceed 20", "5.00"},
    {AlgBox::iRateTxt, "-1", "Interest Rate cannot be less than 0", "5.00"},
    {AlgBox::factorTxt, "", "Annuity Factor cannot be less than 5", "15.00"},
    {AlgBox::factorTxt, "x", "Annuity Factor must be numeric", "15.00"},
    {AlgBox::factorTxt, "4.99", "Annuity Factor cannot be less than 5", "15.00"},
    {AlgBox::factorTxt, "1000", "", "1,000.00"},
    {AlgBox::pctTxt, "x", "Percent must be numeric", "100.00"},
    {AlgBox::pctTxt, "-1", "Percent cannot be less than 0", "100.00"},
    {AlgBox::pctTxt, "", "", "0.00"},
    {AlgBox::amtTxt, "x", "Amount must be numeric", ""},
    {AlgBox::amtTxt, "-1", "Amount cannot be negative", ""},
};

TEST_F(AlgSettingsTest, EachBoxRefusesBadInputWithItsMessage) {
    for (const BoxCase& c : kBoxCases) {
        openDialog();
        rules.editBox(c.box, c.typed);
        const Check check = rules.leaveBox(c.box);
        const std::string what = std::string(boxName(c.box)) + " \"" + c.typed + "\"";
        EXPECT_EQ(check.ok, std::string(c.message).empty()) << what;
        EXPECT_EQ(check.message, c.message) << what;
        if (*c.shown != '\0') {
            EXPECT_EQ(text(c.box), c.shown) << what;
        }
    }
    EXPECT_EQ(refusalIcon(AlgBox::moTxt), PromptIcon::None);
    EXPECT_EQ(refusalIcon(AlgBox::dayTxt), PromptIcon::None);
    EXPECT_EQ(refusalIcon(AlgBox::loanRorTxt), PromptIcon::Exclamation);
}

TEST_F(AlgSettingsTest, RefusalsPutTheLastAcceptedValueBack) {
    openDialog();
    ASSERT_TRUE(enter(AlgBox::loanRorTxt, "7"));
    EXPECT_FALSE(enter(AlgBox::loanRorTxt, "abc"));
    EXPECT_EQ(text(AlgBox::loanRorTxt), "7.00");
    EXPECT_EQ(form().pending.borrowRate, 7);

    // The minimum income goes back to the plan's own amount.
    doc.alg.rrpMinIncome = 15000;
    openDialog();
    ASSERT_TRUE(enter(AlgBox::realityTxt, "20000"));
    EXPECT_FALSE(enter(AlgBox::realityTxt, "-2"));
    EXPECT_EQ(text(AlgBox::realityTxt), "15,000");
}

TEST_F(AlgSettingsTest, AmountsMayExceedTheBalanceByOneDollar) {
    engine.st.taxDefBal = 300000;
    const std::string tooMuch =
        "Amount cannot be more than the value of your tax-deferred assets at your Distribution Start "
        "Age ($300,000)";
    for (AlgBox box : {AlgBox::k401Txt, AlgBox::amtTxt}) {
        openDialog();
        EXPECT_TRUE(enter(box, "300001")) << boxName(box);
        const Check c = enter(box, "300001.5");
        EXPECT_EQ(c.message, tooMuch) << boxName(box);
    }
}

TEST_F(AlgSettingsTest, MonthAndDayBoxes) {
    openDialog();
    // The day is checked against the month the month box shows.
    ASSERT_TRUE(enter(AlgBox::moTxt, "4"));
    EXPECT_FALSE(enter(AlgBox::dayTxt, "31"));
    ASSERT_TRUE(enter(AlgBox::moTxt, "2"));
    EXPECT_FALSE(enter(AlgBox::dayTxt, "29"));
    ASSERT_TRUE(enter(AlgBox::moTxt, "12"));
    EXPECT_TRUE(enter(AlgBox::dayTxt, "31"));
    EXPECT_EQ(form().pending.month, 12);
    EXPECT_EQ(form().pending.day, 31);

    // The boxes work only while calendar alignment is ticked.
    rules.clickCheck(AlgCheck::calendarChk, false);
    for (AlgControl c : {AlgControl::moLbl, AlgControl::moTxt, AlgControl::dayLbl, AlgControl::dayTxt}) {
        EXPECT_FALSE(form().isEnabled(c)) << controlName(c);
    }
}

TEST_F(AlgSettingsTest, WithdrawalFloorOptions) {
    openDialog();
    EXPECT_FALSE(form().changed);
    rules.chooseFloor(3);
    EXPECT_EQ(form().pending.floor, 2);
    EXPECT_TRUE(form().changed);
    rules.chooseFloor(0);
    EXPECT_EQ(form().pending.floor, -1);
    rules.chooseFloor(7);  // no such option
    EXPECT_EQ(form().floorOption, 0);
    EXPECT_EQ(form().floorCaption[0], "No more than required");
    EXPECT_EQ(form().floorCaption[1], "Exempt Amount");
    EXPECT_EQ(form().floorCaption[2], "10% Bracket");
    EXPECT_EQ(form().floorCaption[3], "15% Bracket");
}

TEST_F(AlgSettingsTest, BorrowingRateAboveTheReturnSuggestsAnotherLevel) {
    const std::string advice =
        "When your interest rate for borrowing is much greater than your ROI, you may want to try "
        "disabling \"Allow flexible borrowing\" (try all ways).";
    openDialog();  // postROI 6
    ASSERT_TRUE(enter(AlgBox::loanRorTxt, "7.2"));
    EXPECT_FALSE(prompter.sawText(advice));
    ASSERT_TRUE(enter(AlgBox::loanRorTxt, "7.3"));
    ASSERT_TRUE(prompter.sawText(advice));
    EXPECT_EQ(prompter.asked().back().icon, PromptIcon::Information);
    EXPECT_EQ(form().pending.borrowRate, 7.3f);

    // Given once for the rate: checked again unchanged (its bar left, Apply
    // with the bar focused, the box left again) it is not repeated.
    prompter.clear();
    EXPECT_TRUE(rules.leaveBar(AlgBar::VScroll5));
    EXPECT_TRUE(rules.leaveBox(AlgBox::loanRorTxt));
    EXPECT_TRUE(rules.apply(AlgBox::loanRorTxt).stored);
    EXPECT_EQ(doc.alg.borrowRate, 7.3f);
    // A refusal puts the rate advised on back.
    EXPECT_FALSE(enter(AlgBox::loanRorTxt, "101"));
    EXPECT_TRUE(rules.leaveBox(AlgBox::loanRorTxt));
    EXPECT_TRUE(prompter.asked().empty());

    prompter.clear();
    rules.chooseBorrowing(BorrowChoice::Minimize);
    ASSERT_TRUE(enter(AlgBox::loanRorTxt, "9"));
    EXPECT_TRUE(prompter.asked().empty());
    // Flexible borrowing chosen again: the rate left now earns the advice.
    rules.chooseBorrowing(BorrowChoice::Flexible);
    EXPECT_TRUE(rules.leaveBox(AlgBox::loanRorTxt));
    EXPECT_EQ(prompter.asked().size(), 1u);
    EXPECT_TRUE(rules.leaveBar(AlgBar::VScroll5));
    EXPECT_EQ(prompter.asked().size(), 1u);
}

TEST_F(AlgSettingsTest, SpinBarsAndTheirBoxes) {
    openDialog();
    // Typing moves the bar (rounded, halves to even) and the pending fraction.
    rules.editBox(AlgBox::taxAdjustTxt, "2.5");
    EXPECT_EQ(form().barValue(AlgBar::VScroll3), 2);
    EXPECT_EQ(form().pending.fedTaxAdjust, 0.025f);
    EXPECT_EQ(text(AlgBox::taxAdjustTxt), "2.5");
    EXPECT_TRUE(rules.leaveBox(AlgBox::taxAdjustTxt));
    EXPECT_EQ(text(AlgBox::taxAdjustTxt), "2.50");

    // The reduction bar stops at its limits; one step up from 3 writes 4.00.
    EXPECT_EQ(form().barValue(AlgBar::VScroll6), 3);
    rules.moveBar(AlgBar::VScroll6, 4);
    EXPECT_EQ(text(AlgBox::realityRateTxt), "4.00");
    EXPECT_EQ(form().pending.rrpRate, 0.04f);
    rules.moveBar(AlgBar::VScroll6, 25);
    EXPECT_EQ(form().barValue(AlgBar::VScroll6), 20);
    EXPECT_EQ(text(AlgBox::realityRateTxt), "20.00");

    // The borrowing bar holds ten times the rate; the rate is taken when the bar is left.
    rules.moveBar(AlgBar::VScroll5, 75);
    EXPECT_EQ(text(AlgBox::loanRorTxt), "7.50");
    EXPECT_EQ(form().pending.borrowRate, 6);
    EXPECT_TRUE(rules.leaveBar(AlgBar::VScroll5));
    EXPECT_EQ(form().pending.borrowRate, 7.5f);
    EXPECT_EQ(boxCheckedByBar(AlgBar::VScroll5), AlgBox::loanRorTxt);
    EXPECT_EQ(boxCheckedByBar(AlgBar::VScroll6), std::nullopt);

    // A typed value beyond the bar leaves the bar where it was.
    rules.editBox(AlgBox::loanRorTxt, "150");
    EXPECT_EQ(form().barValue(AlgBar::VScroll5), 75);
}

TEST_F(AlgSettingsTest, EarlyWithdrawalsAt55) {
    useAccountList();
    openDialog();
    EXPECT_FALSE(form().isEnabled(AlgControl::k401Txt));
    EXPECT_FALSE(form().isEnabled(AlgControl::Combo4));
    rules.clickCheck(AlgCheck::early401kChk, true);
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].icon, PromptIcon::Information);
    EXPECT_EQ(prompter.asked()[0].text.rfind("IRS rules allow you to take penalty-free withdrawals", 0), 0u);
    EXPECT_NE(prompter.asked()[0].text.find("55,\n\n2)  You must take"), std::string::npos);
    EXPECT_TRUE(form().isEnabled(AlgControl::k401Txt));
    EXPECT_TRUE(form().isEnabled(AlgControl::Combo4));
    EXPECT_TRUE(form().isEnabled(AlgControl::acct401kLbl));

    // The list offers the accounts whose type begins with "40".
    EXPECT_EQ(form().listState(AlgList::Combo4).items,
              (std::vector<std::string>{"Unspecified", accountListItem("You", "Work 401(k) with a very long plan name"),
                                        accountListItem("Spouse", "Spouse 403b")}));
    // An account worth more than the balance gives exactly the balance.
    engine.st.taxDefBal = 1000;
    rules.chooseItem(AlgList::Combo4, 1);
    EXPECT_EQ(text(AlgBox::k401Txt), "1,000");
    EXPECT_EQ(form().pending.early401kAmt, 1000);
    EXPECT_EQ(form().listState(AlgList::Combo4).index, 1);

    // Unticked and ticked again: the message each time the user ticks it.
    rules.clickCheck(AlgCheck::early401kChk, false);
    rules.clickCheck(AlgCheck::early401kChk, true);
    EXPECT_EQ(prompter.asked().size(), 2u);
    // Defaults untick it without a message.
    rules.defaults();
    EXPECT_EQ(prompter.asked().size(), 2u);
    EXPECT_FALSE(form().isEnabled(AlgControl::k401Txt));
}

TEST_F(AlgSettingsTest, ProbabilityAllocation) {
    openDialog();
    rules.chooseProbability(ProbChoice::Proposed);
    EXPECT_EQ(form().pending.probMix, 2);
    rules.chooseProbability(ProbChoice::Current);
    EXPECT_EQ(form().pending.probMix, 1);
    EXPECT_EQ(form().probability, ProbChoice::Current);  // the selection stays
    EXPECT_TRUE(prompter.sawText(
        "You've elected to use your current asset allocation for Monte Carlo simulation, but the asset "
        "information you have entered in the Interview does not appear to be up-to-date.  It does not "
        "match what is on the Planner.  You should make sure the asset information is correct so that "
        "Kestrelvane correctly calculates your asset allocation."));

    // With the Interview matching, no warning.
    useAccountList();
    openDialog();
    EXPECT_TRUE(form().isEnabled(AlgControl::OptionCurrent));
    rules.chooseProbability(ProbChoice::Current);
    EXPECT_TRUE(prompter.asked().empty());
}

// A plan built from an asset list with a debt, its Interview fields holding
// other debts that still add up to the Planner's totals: every check of the
// dialog against the Interview keeps the plan's own debt total.
TEST_F(AlgSettingsTest, CheckingTheInterviewKeepsThePlansDebts) {
    useAccountList();
    doc.intvw.intvwDebts = -700;
    doc.intvw.intvwCashCDs = doc.plan.taxableAssets + 700;
    doc.plan.debtTotal = 4200;
    openDialog();
    EXPECT_TRUE(form().isEnabled(AlgControl::OptionCurrent));
    rules.chooseProbability(ProbChoice::Current);
    ASSERT_TRUE(rules.apply().check);
    EXPECT_EQ(doc.plan.debtTotal, 4200);
}

TEST_F(AlgSettingsTest, SpendingReductionBoxesFollowTheirCheckBox) {
    openDialog();
    for (AlgControl c : {AlgControl::realityTxt, AlgControl::realityRateTxt, AlgControl::VScroll6}) {
        EXPECT_FALSE(form().isEnabled(c)) << controlName(c);
    }
    rules.clickCheck(AlgCheck::realityChk, true);
    for (AlgControl c : {AlgControl::realityTxt, AlgControl::realityRateTxt, AlgControl::VScroll6}) {
        EXPECT_TRUE(form().isEnabled(c)) << controlName(c);
    }
    // Typing the minimum income alone does not mark the dialog changed.
    openDialog();
    rules.editBox(AlgBox::realityTxt, "5000");
    EXPECT_FALSE(form().changed);
    EXPECT_TRUE(rules.leaveBox(AlgBox::realityTxt));
    EXPECT_TRUE(form().changed);
}

}  // namespace
}  // namespace kv
