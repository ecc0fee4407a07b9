// Opening the Algorithm Settings, Apply, OK, Cancel and Defaults, and the
// dependents kept through saving and opening the plan.

#include <cmath>
#include <string>
#include <vector>

#include "editors/alg_settings_fixture.h"
#include "engine/life_expectancy.h"
#include "support/scripted_prompter.h"

namespace kv {
namespace {

using test::AlgSettingsTest;
using test::planImage;
using test::ScriptedDatePrompt;

// ------------------------------------------------------------------ opening

TEST_F(AlgSettingsTest, OpeningShowsTheAppliedSettings) {
    // Each field is set away from its default, so every control checked after opening can be
    // traced to one stored value.
    AlgorithmSettings& a = doc.alg;
    a.seppAmortize = true;
    a.calendarYears = false;
    a.yearStartMonth = 7;
    a.yearStartDay = 15;
    a.borrowLevel = 1;
    a.rrpOn = true;
    a.rrpMinIncome = 25000;
    a.rrpRate = 0.04f;
    a.seppRate = 6.5f;
    a.seppShare = 0.4f;
    a.fedTaxAdjust = -0.1f;
    a.tdWithdrawMin = 3;
    a.probMix = 2;
    a.seppConvertAge = 55;
    a.seppToMinDist = true;

    openDialog();
    const AlgSettingsForm& f = form();
    EXPECT_EQ(f.caption, "Algorithm Settings");
    EXPECT_FALSE(f.changed);
    EXPECT_EQ(f.method, SeppMethod::Amortization);
    EXPECT_FALSE(f.isChecked(AlgCheck::calendarChk));
    // calendarYears false closes the month box, yet the box still shows the stored month 7 and day
    // 15.
    EXPECT_FALSE(f.isEnabled(AlgControl::moTxt));
    EXPECT_EQ(text(AlgBox::moTxt), "7");
    EXPECT_EQ(text(AlgBox::dayTxt), "15");
    // borrowLevel 1 shows as BorrowChoice::Minimize; the defaults test stores -1 as the default.
    EXPECT_EQ(f.borrowing, BorrowChoice::Minimize);
    EXPECT_TRUE(f.isEnabled(AlgControl::realityRateTxt));
    // rrpMinIncome is shown with thousands separators, and rrpRate 0.04 as the percent "4.00".
    EXPECT_EQ(text(AlgBox::realityTxt), "25,000");
    EXPECT_EQ(text(AlgBox::realityRateTxt), "4.00");
    // The scroll bars hold rates in their own scales: the 4% spending reduction gives 4, seppRate
    // 6.5 gives 65 and the loan rate 6.00 gives 60.
    EXPECT_EQ(f.barValue(AlgBar::VScroll6), 4);
    EXPECT_EQ(text(AlgBox::iRateTxt), "6.50");
    EXPECT_EQ(f.barValue(AlgBar::VScroll1), 65);
    EXPECT_EQ(text(AlgBox::pctTxt), "40.00");
    // The 72(t) amount is the share times the projection's tax-deferred balance, so it follows the
    // fixture's engine state rather than a fixed number.
    EXPECT_EQ(text(AlgBox::amtTxt), formatMoney(0.4f * engine.st.taxDefBal));
    // fedTaxAdjust -0.1 is shown as a percent, "-10.00".
    EXPECT_EQ(text(AlgBox::taxAdjustTxt), "-10.00");
    // borrowRate is not set in this test, so the loan rate box shows the fixture's rate.
    EXPECT_EQ(text(AlgBox::loanRorTxt), "6.00");
    EXPECT_EQ(f.barValue(AlgBar::VScroll5), 60);
    // Floor option is the stored code plus one, so tdWithdrawMin 3 selects option 4. Captions are
    // indexed by option: 4 is the 25% bracket, 6 the 33% one.
    EXPECT_EQ(f.floorOption, 4);
    EXPECT_EQ(f.floorCaption[4], "25% Bracket");
    EXPECT_EQ(f.floorCaption[6], "33% Bracket");
    // probMix 2 maps to ProbChoice::Proposed.
    EXPECT_EQ(f.probability, ProbChoice::Proposed);
    // seppConvertAge 55 selects the list item "at age 55".
    EXPECT_EQ(f.listState(AlgList::Combo3).text(), "at age 55");
    EXPECT_TRUE(f.isEnabled(AlgControl::Combo3));
    EXPECT_TRUE(f.isEnabled(AlgControl::iRateTxt));
    // With the amortization method the rate box is open and the annuity factor box closed.
    EXPECT_FALSE(f.isEnabled(AlgControl::factorTxt));
    // The Interview does not match the Planner: said once, lists closed.
    EXPECT_TRUE(prompter.asked().empty());  // cleared after opening
    EXPECT_FALSE(f.isEnabled(AlgControl::Combo2));
    EXPECT_FALSE(f.isEnabled(AlgControl::OptionCurrent));
}

// rules.open() is called directly instead of openDialog, so the prompter still holds what opening
// said. That is the mismatch warning, then a second message about probMix 1, the
// current-allocation choice.
TEST_F(AlgSettingsTest, OpeningWarnsWhenTheInterviewDoesNotMatch) {
    doc.alg.probMix = 1;
    rules.open();
    ASSERT_EQ(prompter.asked().size(), 2u);
    EXPECT_EQ(prompter.asked()[0].text,
              "Certain options are unavailable because the asset information you have entered in the "
              "Interview does not match what you are using on the Planner.");
    EXPECT_EQ(prompter.asked()[0].icon, PromptIcon::Exclamation);
    // rfind with a start position of 0 checks only that the text begins with this sentence.
    EXPECT_EQ(prompter.asked()[1].text.rfind("You've elected to use your current asset allocation", 0), 0u);
    // Asking does not touch the plan's debt total.
    EXPECT_EQ(doc.plan.debtTotal, 0);
}

// The Interview's assets are compared with the Planner's totals (taxable
// 60,000 with 2,000 of debts, tax-deferred 180,000, tax-free 25,000) where the
// plan's entry method keeps them; the amounts another method left behind
// count for nothing. Each method offers only what it holds: the account lists
// need an asset list, "Actual (current)" a split by class or an asset list.
TEST_F(AlgSettingsTest, TheInterviewMatchesThePlannerWhereItsEntryMethodKeepsTheAssets) {
    const std::string mismatch =
        "Certain options are unavailable because the asset information you have entered in the "
        "Interview does not match what you are using on the Planner.";
    // Each way of entering the assets, `off` dollars away from the Planner's
    // taxable total. Cash, CDs and debts are one field under both the
    // category totals and the split.
    const auto categories = [this](float off) {
        // The category totals give taxable 50,000 + 12,000 - 2,000 = 60,000, tax-deferred 100,000
        // + 80,000 = 180,000 and tax-free 20,000 + 5,000 = 25,000, equal to the Planner's.
        InterviewDetail& v = doc.intvw;
        v.intvwFunds = 50000 + off;
        v.intvwCashCDs = 12000;
        v.intvwDebts = -2000;
        v.intvwIRA = 100000;
        v.intvw401k = 80000;
        v.intvwRoth = 20000;
        v.intvwOtherTF = 5000;
    };
    // The split gives taxable 30,000 + 20,000 + 12,000 - 2,000 = 60,000, tax-deferred 100,000 +
    // 70,000 + 10,000 = 180,000 and tax-free 25,000.
    const auto split = [this](float off) {
        InterviewDetail& v = doc.intvw;
        v.intvwFundsStocks = 30000 + off;
        v.intvwFundsBonds = 20000;
        v.intvwCashCDs = 12000;
        v.intvwDebts = -2000;
        v.intvwIRAStocks = 100000;
        v.intvw401kBonds = 70000;
        v.intvw401kCash = 10000;
        v.intvwRothStocks = 25000;
    };
    // In the asset list, brokerage 62,000 and the card's -2,000 give 60,000, the IRA and 401(k)
    // 180,000 and the Roth 25,000. Rows 1 to 5 are filled and acctCount is the text "5".
    const auto assetList = [this](float off) {
        Accounts& a = doc.accounts;
        const auto row = [&a](int i, const char* owner, const char* name, const char* type, std::string value) {
            a.acctOwner[i] = owner;
            a.acctName[i] = name;
            a.acctTaxType[i] = type;
            a.acctValue[i] = std::move(value);
            a.acctAlloc[i] = "Stocks";
            a.acctContrib[i] = "0";
        };
        // off is added as a whole number, so 1000 moves the brokerage row to 63,000.
        row(1, "Joint", "Brokerage", "Stocks/Funds", std::to_string(62000 + static_cast<int>(off)));
        row(2, "Joint", "Card", "Bank Account", "-2000");
        row(3, "You", "Rollover IRA", "Traditional IRA", "100000");
        row(4, "You", "Work 401(k)", "401(k)/401(a)", "80000");
        row(5, "You", "Roth", "Roth IRA", "25000");
        a.acctCount = "5";
    };
    // As used here, method 0 is category totals, -1 a split and 1 an asset list.
    struct Case {
        const char* what;
        float method;
        bool differs;      // the method's own amounts differ from the Planner's totals
        bool othersMatch;  // the other methods' amounts equal the Planner's totals
    };
    const Case cases[] = {
        {"category totals", 0, false, false},
        {"category totals, a split left equal to the Planner", 0, false, true},
        {"category totals that differ, a split left equal to the Planner", 0, true, true},
        {"a split", -1, false, false},
        {"a split that differs, the others left equal to the Planner", -1, true, true},
        {"an asset list", 1, false, false},
        {"an asset list that differs, a split left equal to the Planner", 1, true, true},
    };
    // early401kOn is on in every case, so the early-401(k) list and its label are part of what
    // each case checks.
    doc.alg.early401kOn = true;  // its account list opens with it
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from empty Interview detail and no account rows, so only the amounts
        // this case fills in are present.
        doc.intvw = InterviewDetail{};
        clearAccountRows(doc.accounts);
        doc.accounts.acctCount = "0";
        const float off = c.differs ? 1000 : 0;
        // Only the plan's own method receives off. The other methods, when filled, always get 0,
        // so they equal the Planner's totals.
        if (c.method == 0 || c.othersMatch) categories(c.method == 0 ? off : 0);
        if (c.method == -1 || c.othersMatch) split(c.method == -1 ? off : 0);
        if (c.method == 1 || c.othersMatch) assetList(c.method == 1 ? off : 0);
        doc.intvw.assetEntryMethod = c.method;

        rules.open();
        std::vector<std::string> said;
        for (const PromptRecord& r : prompter.asked()) said.push_back(r.text);
        // The warning appears only when the method's own amounts differ, never because of amounts
        // other methods left behind.
        EXPECT_EQ(said, c.differs ? std::vector<std::string>{mismatch} : std::vector<std::string>{});
        // Both account lists and their labels open only for an asset list that matches; Combo4
        // then holds two items, otherwise one.
        const bool listsOffered = c.method == 1 && !c.differs;
        for (AlgControl list : {AlgControl::Combo2, AlgControl::Label7, AlgControl::Combo4, AlgControl::acct401kLbl}) {
            EXPECT_EQ(form().isEnabled(list), listsOffered) << controlName(list);
        }
        EXPECT_EQ(form().listState(AlgList::Combo4).items.size(), listsOffered ? 2u : 1u);
        // OptionCurrent needs a split or an asset list that matches; category totals never offer
        // it.
        EXPECT_EQ(form().isEnabled(AlgControl::OptionCurrent), c.method != 0 && !c.differs);
        // Clearing the prompter keeps one case's messages out of the next.
        prompter.clear();
    }
}

// seppMinAge 30 is below the plan's current age, so opening raises it to curAge in the stored
// settings, without marking the plan changed.
TEST_F(AlgSettingsTest, OpeningRaisesAPastStartAgeToTheCurrentAge) {
    doc.alg.seppMinAge = 30;
    doc.app.planChanged = false;
    openDialog();
    EXPECT_EQ(doc.alg.seppMinAge, doc.plan.curAge);
    EXPECT_EQ(text(AlgBox::seppAgeTxt), formatRate(doc.plan.curAge));
    EXPECT_FALSE(doc.app.planChanged);
}

TEST_F(AlgSettingsTest, WithdrawalFloorWithoutAnOptionFallsBackToExemptAmount) {
    struct Case {
        float stored;
        int option;
        float pending;
    };
    // Stored whole codes from -1 to 5 map to option code + 1 and keep their value. Everything else
    // (6, -2, 7e9, 2.5, NaN) falls to option 1 with 0 pending.
    const Case cases[] = {{-1, 0, -1}, {0, 1, 0}, {5, 6, 5}, {2, 3, 2},      {6, 1, 0},
                          {-2, 1, 0},  {7e9f, 1, 0}, {2.5f, 1, 0}, {std::nanf(""), 1, 0}};
    for (const Case& c : cases) {
        doc.alg.tdWithdrawMin = c.stored;
        openDialog();
        EXPECT_EQ(form().floorOption, c.option) << c.stored;
        EXPECT_EQ(form().pending.floor, c.pending) << c.stored;
        // Applying any change stores a code that has an option.
        rules.clickCheck(AlgCheck::rothChk, !form().isChecked(AlgCheck::rothChk));
        rules.apply();
        EXPECT_EQ(doc.alg.tdWithdrawMin, c.pending) << c.stored;
    }
}

// Code 9 has no option, so Formula is shown and 0 becomes the pending code.
TEST_F(AlgSettingsTest, ProbabilityCodeWithoutAnOptionFallsBackToFormula) {
    doc.alg.probMix = 9;
    openDialog();
    EXPECT_EQ(form().probability, ProbChoice::Formula);
    EXPECT_EQ(form().pending.probMix, 0);
}

// At 60 every listed early-withdrawal control closes.
TEST_F(AlgSettingsTest, LateAgeClosesTheEarlyWithdrawalOptions) {
    doc.plan.curAge = 60;
    openDialog();
    for (AlgControl c : {AlgControl::allowExemptChk, AlgControl::allowSeppChk, AlgControl::early401kChk,
                         AlgControl::k401Txt, AlgControl::pctTxt, AlgControl::optSeppBtn,
                         AlgControl::OptionAmort}) {
        EXPECT_FALSE(form().isEnabled(c)) << controlName(c);
    }
    // The other groups still work.
    EXPECT_TRUE(form().isEnabled(AlgControl::moTxt));
}

// ------------------------------------------------------------------ Apply

TEST_F(AlgSettingsTest, ApplyWithoutAnEditStoresNothing) {
    doc.app.planChanged = false;
    // planImage snapshots the plan, so comparing before and after shows a bare Apply changes
    // nothing.
    const auto before = planImage(engine);
    openDialog();
    AlgApplyResult r = rules.apply();
    EXPECT_FALSE(r.stored);
    EXPECT_FALSE(r.planUnsolved);
    EXPECT_FALSE(doc.app.planChanged);
    EXPECT_EQ(planImage(engine), before);

    // One edit makes Apply store. After that the pending settings equal the plan, so a second
    // Apply stores nothing and leaves planChanged false.
    rules.chooseBorrowing(BorrowChoice::Eliminate);
    r = rules.apply();
    EXPECT_TRUE(r.stored);
    // A second press has nothing left to store.
    doc.app.planChanged = false;
    r = rules.apply();
    EXPECT_FALSE(r.stored);
    EXPECT_FALSE(doc.app.planChanged);
}

TEST_F(AlgSettingsTest, ApplyStoresEveryGroupAndLeavesThePlanUnsolved) {
    doc.app.planChanged = false;
    // useAccountList enters the assets as an account list, which is what lets the account lists
    // open (see the offered-lists test).
    useAccountList();
    openDialog();

    // Report formatting: the schedule starts on 1 February.
    EXPECT_TRUE(enter(AlgBox::moTxt, "2"));
    EXPECT_TRUE(enter(AlgBox::dayTxt, "1"));
    // Regular withdrawals.
    rules.chooseFloor(3);
    rules.clickCheck(AlgCheck::allowExemptChk, false);
    rules.clickCheck(AlgCheck::rothChk, false);
    rules.clickCheck(AlgCheck::leaveDefChk, true);
    // Early 401(k): an amount.
    rules.clickCheck(AlgCheck::early401kChk, true);
    EXPECT_TRUE(enter(AlgBox::k401Txt, "40000"));
    // Dependents and the tax-rate adjustment.
    ScriptedDatePrompt dates({"1/1/2012", "12/31/2020"});
    rules.addDependent(dates);
    EXPECT_TRUE(enter(AlgBox::taxAdjustTxt, "12.5"));
    // Spending reduction.
    rules.clickCheck(AlgCheck::realityChk, true);
    EXPECT_TRUE(enter(AlgBox::realityTxt, "30000"));
    EXPECT_TRUE(enter(AlgBox::realityRateTxt, "2"));
    // 72(t).
    rules.clickCheck(AlgCheck::encourageSeppChk, true);
    rules.clickCheck(AlgCheck::delaySeppChk, true);
    EXPECT_TRUE(enter(AlgBox::seppAgeTxt, "50"));
    rules.chooseMethod(SeppMethod::Annuity);
    EXPECT_TRUE(enter(AlgBox::factorTxt, "18"));
    rules.clickCheck(AlgCheck::seppConvertChk, true);
    // Combo3 opens only once the conversion check is on, so that is asserted before an item is
    // chosen by its text.
    ASSERT_TRUE(form().isEnabled(AlgControl::Combo3));
    rules.chooseItem(AlgList::Combo3, itemIndex(AlgList::Combo3, "at age 53"));
    EXPECT_TRUE(enter(AlgBox::pctTxt, "60"));
    // Borrowing.
    rules.chooseBorrowing(BorrowChoice::Eliminate);
    rules.clickCheck(AlgCheck::avoidPenaltyChk, true);
    EXPECT_TRUE(enter(AlgBox::loanRorTxt, "8"));
    // Probability.
    rules.chooseProbability(ProbChoice::Current);
    // The caption gains " - Changed" while edits are pending and loses it after a stored Apply.
    EXPECT_EQ(form().caption, "Algorithm Settings - Changed");

    const AlgApplyResult r = rules.apply();
    ASSERT_TRUE(r.check) << r.check.message;
    EXPECT_TRUE(r.stored);
    EXPECT_TRUE(r.planUnsolved);
    EXPECT_TRUE(doc.app.planChanged);
    EXPECT_EQ(form().caption, "Algorithm Settings");

    test::expectEveryGroupApplied(doc.alg);
    // With the lists offered and nothing chosen, both account fields store as empty strings, and
    // the typed 60 becomes a share of 0.6.
    EXPECT_EQ(doc.alg.early401kAcct, "");
    EXPECT_EQ(doc.alg.seppShare, 0.6f);
    EXPECT_EQ(doc.alg.seppAccounts, "");
    // The schedule is realigned to the new start: 15 March is 42 days past 1 February.
    EXPECT_DOUBLE_EQ(engine.st.firstYearFraction, 42.0 / 365);
}

// ok() checks the focused box first. A rate that is no number is refused with its message and the
// dialog stays open; a valid rate is stored and closes it.
TEST_F(AlgSettingsTest, OkClosesAfterStoringAndStaysOpenOnARefusal) {
    openDialog();
    rules.editBox(AlgBox::loanRorTxt, "abc");
    AlgApplyResult r = rules.ok(AlgBox::loanRorTxt);
    EXPECT_FALSE(r.check);
    EXPECT_EQ(r.check.message, "Interest Rate must be numeric");
    EXPECT_FALSE(r.closes);
    EXPECT_TRUE(form().open);

    rules.editBox(AlgBox::loanRorTxt, "7");
    r = rules.ok(AlgBox::loanRorTxt);
    EXPECT_TRUE(r.stored);
    EXPECT_TRUE(r.closes);
    EXPECT_FALSE(form().open);
    EXPECT_EQ(doc.alg.borrowRate, 7);
}

// Defaults only fill the form's pending settings, and Cancel drops them, so the plan image and
// planChanged stay as they were.
TEST_F(AlgSettingsTest, DefaultsThenCancelChangesNothing) {
    doc.alg.calendarYears = false;
    doc.alg.seppAmortize = true;
    doc.alg.borrowRate = 9;
    doc.alg.tdWithdrawMin = 4;
    doc.app.planChanged = false;
    const auto before = planImage(engine);
    openDialog();
    rules.defaults();
    EXPECT_TRUE(form().changed);
    EXPECT_TRUE(rules.cancel());
    EXPECT_FALSE(form().open);
    EXPECT_EQ(planImage(engine), before);
    EXPECT_FALSE(doc.app.planChanged);
}

// Every setting starts away from its default, so each default can be seen after Apply.
TEST_F(AlgSettingsTest, DefaultsThenApplyStoresTheDefaults) {
    AlgorithmSettings& a = doc.alg;
    a.calendarYears = false;
    a.yearStartMonth = 7;
    a.yearStartDay = 4;
    a.seppAmortize = true;
    a.tdWithdrawMin = -1;
    a.borrowLevel = 0;
    a.borrowRate = 9;
    a.forceBorrow = true;
    a.rrpOn = true;
    a.rrpRate = 0.08f;
    a.rrpMinIncome = 1000;
    a.fedTaxAdjust = 0.2f;
    a.seppShare = 0.3f;
    a.seppAnnuityFactor = 20;
    a.seppRate = 7;
    a.seppMinAge = 50;
    a.probMix = 2;
    a.rothConvert = false;
    a.allowEarlyTD = false;
    a.deferTaxes = true;
    a.early401kOn = true;
    a.early401kAmt = 5000;
    openDialog();
    rules.defaults();
    ASSERT_TRUE(rules.apply().stored);

    EXPECT_TRUE(a.calendarYears);
    EXPECT_EQ(a.yearStartMonth, 1);
    EXPECT_EQ(a.yearStartDay, 1);
    EXPECT_FALSE(a.seppAmortize);
    EXPECT_FALSE(a.seppAnnuity);
    EXPECT_EQ(a.tdWithdrawMin, 0);
    EXPECT_EQ(a.borrowLevel, -1);
    EXPECT_EQ(a.borrowRate, 6);  // the post-retirement ROI
    EXPECT_FALSE(a.forceBorrow);
    EXPECT_FALSE(a.rrpOn);
    EXPECT_EQ(a.rrpRate, 0.03f);
    EXPECT_EQ(a.rrpMinIncome, 0);
    EXPECT_EQ(a.fedTaxAdjust, 0);
    EXPECT_EQ(a.seppShare, 1);
    EXPECT_EQ(a.seppAnnuityFactor, 15);
    EXPECT_EQ(a.seppRate, 5);
    // The default start age for 72(t) is the plan's current age, not a fixed number.
    EXPECT_EQ(a.seppMinAge, doc.plan.curAge);
    EXPECT_EQ(a.probMix, 0);
    EXPECT_TRUE(a.rothConvert);
    EXPECT_TRUE(a.allowEarlyTD);
    EXPECT_FALSE(a.deferTaxes);
    EXPECT_FALSE(a.early401kOn);
    EXPECT_EQ(a.early401kAmt, 0);
    // allowSepp and seppToMinDist are not set before Defaults, yet both are checked as true after
    // Apply.
    EXPECT_TRUE(a.allowSepp);
    EXPECT_TRUE(a.seppToMinDist);
}

// ------------------------------------------------------------------ faults mended

TEST_F(AlgSettingsTest, DisabledAccountListsKeepTheStoredAccounts) {
    // The stored strings are kept exactly, inner padding included, because the closed lists never
    // replace them.
    doc.alg.seppAccounts = "You          Rollover IRA";
    doc.alg.early401kAcct = "Spouse    Spouse 403b";
    // Assets entered as category totals: neither list is offered.
    openDialog();
    ASSERT_FALSE(form().isEnabled(AlgControl::Combo2));
    ASSERT_FALSE(form().isEnabled(AlgControl::Combo4));
    // Checking leaveDefChk gives Apply something to store without touching either list.
    rules.clickCheck(AlgCheck::leaveDefChk, true);
    ASSERT_TRUE(rules.apply().stored);
    EXPECT_EQ(doc.alg.seppAccounts, "You          Rollover IRA");
    EXPECT_EQ(doc.alg.early401kAcct, "Spouse    Spouse 403b");
}

// Fault: a share or amount typed while its account list could not be reached
// was stored next to the old account, and the next Interview Finish, which
// works the share and the amount out again from a stored account, put the
// account's figures back over the typed ones. A changed share or amount now
// drops the account it no longer stands for; the untouched one keeps its own.
TEST_F(AlgSettingsTest, ATypedShareOrAmountReplacesTheAccountOfADisabledList) {
    // The two kept flags say which stored account should survive: each edit drops only the account
    // of the field it changed.
    struct Case {
        const char* what;
        AlgBox box;
        const char* entry;
        bool seppKept;
        bool early401kKept;
    };
    const Case cases[] = {
        {"72(t) percent", AlgBox::pctTxt, "40", false, true},
        {"72(t) amount", AlgBox::amtTxt, "10000", false, true},
        {"early 401(k) amount", AlgBox::k401Txt, "12000", true, false},
    };
    const std::string seppAccount = strip(allAccountsItem("You"));
    const std::string early401kAccount = strip(accountListItem("You", "Work 401(k) with a very long plan name"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useAccountList();
        doc.alg.seppAccounts = seppAccount;
        doc.alg.seppShare = 0.75f;
        doc.alg.early401kAcct = early401kAccount;
        doc.alg.early401kOn = true;
        doc.alg.early401kAmt = 30000;
        // The Planner's taxable assets changed since the Interview: the
        // accounts are not offered.
        doc.plan.taxableAssets += 1000;
        // After the taxable change, the dialog opens with both lists closed but the percent and
        // 401(k) amount boxes still open, the case the fault arose in.
        openDialog();
        ASSERT_FALSE(form().isEnabled(AlgControl::Combo2));
        ASSERT_FALSE(form().isEnabled(AlgControl::Combo4));
        ASSERT_TRUE(form().isEnabled(AlgControl::pctTxt));
        ASSERT_TRUE(form().isEnabled(AlgControl::k401Txt));

        ASSERT_TRUE(enter(c.box, c.entry));
        ASSERT_TRUE(rules.apply().stored);
        // An amount becomes a percent of two decimals.
        const double typedShare = c.box == AlgBox::pctTxt  ? 0.4
                                  : c.box == AlgBox::amtTxt ? 10000 / engine.st.taxDefBal
                                                            : 0.75;
        // The 1e-4 tolerance allows for the percent being kept to two decimals.
        EXPECT_NEAR(doc.alg.seppShare, typedShare, 1e-4);
        EXPECT_EQ(doc.alg.early401kAmt, c.box == AlgBox::k401Txt ? 12000.0f : 30000.0f);
        EXPECT_EQ(doc.alg.seppAccounts, c.seppKept ? seppAccount : "");
        EXPECT_EQ(doc.alg.early401kAcct, c.early401kKept ? early401kAccount : "");

        // What was typed is what the plan keeps, through its file too.
        PlanDocument reopenedDoc;
        Engine reopened{reopenedDoc};
        // saveAndReopen writes the plan and loads it into a fresh document and engine, so the
        // comparisons below check the file keeps the typed figures and the cleared accounts.
        test::saveAndReopen(engine, reopened);
        EXPECT_EQ(reopenedDoc.alg.seppShare, doc.alg.seppShare);
        EXPECT_EQ(reopenedDoc.alg.seppAccounts, doc.alg.seppAccounts);
        EXPECT_EQ(reopenedDoc.alg.early401kAmt, doc.alg.early401kAmt);
        EXPECT_EQ(reopenedDoc.alg.early401kAcct, doc.alg.early401kAcct);
        // The taxable assets are put back so the next case starts from matching Planner totals.
        doc.plan.taxableAssets -= 1000;
    }
}

// Defaults set the share to 100% and so replace the account too, while an
// Apply of other settings after it keeps the account the dialog opened with.
TEST_F(AlgSettingsTest, DefaultsReplaceTheAccountOfADisabledList) {
    // With assets in category totals, as in the test above, the SEPP list stays closed. A first
    // Apply of another setting keeps the account; Defaults then sets the share to 1 and so drops
    // it.
    doc.alg.seppAccounts = "You          Rollover IRA";
    doc.alg.seppShare = 0.5f;
    openDialog();
    ASSERT_FALSE(form().isEnabled(AlgControl::Combo2));
    rules.clickCheck(AlgCheck::leaveDefChk, true);
    ASSERT_TRUE(rules.apply().stored);
    EXPECT_EQ(doc.alg.seppAccounts, "You          Rollover IRA");
    rules.defaults();
    ASSERT_TRUE(rules.apply().stored);
    EXPECT_EQ(doc.alg.seppShare, 1.0f);
    EXPECT_EQ(doc.alg.seppAccounts, "");
}

TEST_F(AlgSettingsTest, OfferedAccountListsStoreTheChoice) {
    useAccountList();
    doc.alg.seppAccounts = strip(accountListItem("You", "Rollover IRA"));
    // This stored account is not one the list offers, so Combo4 shows index 0.
    doc.alg.early401kAcct = "You          No such account";
    doc.alg.early401kOn = true;
    openDialog();
    ASSERT_TRUE(form().isEnabled(AlgControl::Combo2));
    EXPECT_EQ(form().listState(AlgList::Combo2).text(), accountListItem("You", "Rollover IRA"));
    // A stored account the list no longer offers shows "Unspecified".
    EXPECT_EQ(form().listState(AlgList::Combo4).index, 0);
    // The item is chosen by the index of its text in the list.
    rules.chooseItem(AlgList::Combo4, itemIndex(AlgList::Combo4, accountListItem("Spouse", "Spouse 403b")));
    ASSERT_TRUE(rules.apply().stored);
    // The stored form is the list item stripped, keeping the inner padding.
    EXPECT_EQ(doc.alg.seppAccounts, "You          Rollover IRA");
    EXPECT_EQ(doc.alg.early401kAcct, "Spouse    Spouse 403b");

    // Going back to "Unspecified" is stored too.
    openDialog();
    rules.chooseItem(AlgList::Combo2, 0);
    ASSERT_TRUE(rules.apply().stored);
    EXPECT_EQ(doc.alg.seppAccounts, "");
}

TEST_F(AlgSettingsTest, ApplyChecksTheFocusedBoxFirst) {
    doc.app.planChanged = false;
    openDialog();
    // A borrowing rate typed and applied with Enter.
    rules.editBox(AlgBox::loanRorTxt, "7.5");
    AlgApplyResult r = rules.apply(AlgBox::loanRorTxt);
    EXPECT_TRUE(r.stored);
    EXPECT_EQ(doc.alg.borrowRate, 7.5f);

    // A minimum income typed (the box has no change handler) and applied.
    rules.editBox(AlgBox::realityTxt, "12345");
    r = rules.apply(AlgBox::realityTxt);
    EXPECT_TRUE(r.stored);
    EXPECT_EQ(doc.alg.rrpMinIncome, 12345);

    // A spending-reduction entry that is no number stops Apply.
    doc.app.planChanged = false;
    const auto before = planImage(engine);
    // A non-numeric entry is refused at Apply: the box to focus is returned, nothing is stored,
    // planChanged stays false and the box shows "3.00" again.
    rules.editBox(AlgBox::realityRateTxt, "abc");
    r = rules.apply(AlgBox::realityRateTxt);
    EXPECT_FALSE(r.check);
    EXPECT_EQ(r.check.message, "Rate Adjustment must be numeric");
    EXPECT_EQ(r.focus, AlgBox::realityRateTxt);
    EXPECT_FALSE(r.stored);
    EXPECT_FALSE(doc.app.planChanged);
    EXPECT_EQ(planImage(engine), before);
    EXPECT_EQ(text(AlgBox::realityRateTxt), "3.00");
}

TEST_F(AlgSettingsTest, MonthAndDayAreCheckedTogetherAtApply) {
    openDialog();
    // Day 31 is accepted against January. Changing the month later does not recheck the day, so
    // Apply checks the pair and refuses February 31 with the day box focused.
    EXPECT_TRUE(enter(AlgBox::dayTxt, "31"));   // against January
    EXPECT_TRUE(enter(AlgBox::moTxt, "2"));     // the day is not checked again here
    AlgApplyResult r = rules.apply();
    EXPECT_FALSE(r.check);
    EXPECT_EQ(r.check.message, "Enter valid day of month");
    EXPECT_EQ(r.focus, AlgBox::dayTxt);
    EXPECT_FALSE(r.stored);
    EXPECT_EQ(doc.alg.yearStartMonth, 1);

    // Once the day fits February, both parts are stored together.
    EXPECT_TRUE(enter(AlgBox::dayTxt, "28"));
    r = rules.apply();
    EXPECT_TRUE(r.stored);
    EXPECT_EQ(doc.alg.yearStartMonth, 2);
    EXPECT_EQ(doc.alg.yearStartDay, 28);
}

TEST_F(AlgSettingsTest, StoredMonthAndDayWithoutCalendarAlignmentAreLeftAlone) {
    // With calendar alignment off, the impossible 2/31 passes an Apply of other settings
    // untouched.
    doc.alg.calendarYears = false;
    doc.alg.yearStartMonth = 2;
    doc.alg.yearStartDay = 31;
    openDialog();
    rules.clickCheck(AlgCheck::rothChk, false);
    ASSERT_TRUE(rules.apply().stored);
    EXPECT_EQ(doc.alg.yearStartDay, 31);

    // Turned on, the impossible date must be mended first.
    openDialog();
    // Turning alignment on makes the same date fail the check, and calendarYears stays off because
    // nothing was stored.
    rules.clickCheck(AlgCheck::calendarChk, true);
    const AlgApplyResult r = rules.apply();
    EXPECT_EQ(r.check.message, "Enter valid day of month");
    EXPECT_FALSE(doc.alg.calendarYears);
}

// ------------------------------------------------------------------ dependents

TEST_F(AlgSettingsTest, DependentsAreAddedAskedForAgainAndDeleted) {
    openDialog();
    // "not a date" makes the start prompt ask again, "2013" is taken as the start, and "" cancels
    // the end prompt, so nothing is added; the last two answers serve the next add.
    ScriptedDatePrompt dates({"not a date", "2013", "", "3/1/2014", "6/30/2030"});
    rules.addDependent(dates);
    ASSERT_EQ(dates.asked.size(), 3u);  // the start twice, then the end, cancelled
    EXPECT_EQ(dates.asked[0].title, "Dependent Start Date");
    // The start prompt proposes the plan date each time it asks; the end prompt proposes nothing.
    EXPECT_EQ(dates.asked[0].proposal, "3/15/2011");
    EXPECT_EQ(dates.asked[1].proposal, "3/15/2011");
    EXPECT_EQ(dates.asked[2].title, "Dependent End Date");
    EXPECT_EQ(dates.asked[2].proposal, "");
    EXPECT_TRUE(form().listState(AlgList::Combo1).items.empty());
    // A cancelled add leaves the form unchanged.
    EXPECT_FALSE(form().changed);

    rules.addDependent(dates);
    ASSERT_EQ(form().listState(AlgList::Combo1).items,
              (std::vector<std::string>{"3/1/2014 - 6/30/2030"}));
    EXPECT_TRUE(form().isEnabled(AlgControl::Combo1));
    // A bare year is read as 1 January, and an end before the start is not refused.
    ScriptedDatePrompt more({"2013", "1/1/2012"});  // an end before the start is taken
    rules.addDependent(more);
    EXPECT_EQ(form().listState(AlgList::Combo1).items[1], "1/1/2013 - 1/1/2012");

    // Choosing an item asks before deleting it.
    prompter.push(PromptAnswer::Cancel);
    rules.chooseItem(AlgList::Combo1, 0);
    EXPECT_TRUE(prompter.sawText("Delete this dependent?"));
    EXPECT_EQ(prompter.asked().back().buttons, PromptButtons::OkCancel);
    EXPECT_EQ(form().listState(AlgList::Combo1).items.size(), 2u);
    prompter.push(PromptAnswer::Ok);
    rules.chooseItem(AlgList::Combo1, 0);
    EXPECT_EQ(form().listState(AlgList::Combo1).items, (std::vector<std::string>{"1/1/2013 - 1/1/2012"}));
    prompter.push(PromptAnswer::Ok);
    rules.chooseItem(AlgList::Combo1, 0);
    EXPECT_TRUE(form().listState(AlgList::Combo1).items.empty());
    EXPECT_FALSE(form().isEnabled(AlgControl::Combo1));
}

TEST_F(AlgSettingsTest, ThirtyDependentsAreTheMostTheListTakes) {
    // All 30 slots are filled with distinct end dates, so every slot is listed.
    for (int i = 0; i < 30; ++i) {
        doc.alg.depStart[i] = makeDate(2012, 1, 1);
        doc.alg.depEnd[i] = makeDate(2013 + i, 1, 1);
    }
    openDialog();
    ScriptedDatePrompt dates({"1/1/2012", "1/1/2020"});
    // With the list full, adding refuses before any date prompt is shown.
    rules.addDependent(dates);
    EXPECT_TRUE(dates.asked.empty());
    EXPECT_TRUE(prompter.sawText("Cannot add any more dependents"));
    EXPECT_EQ(form().listState(AlgList::Combo1).items.size(), 30u);
}

TEST_F(AlgSettingsTest, DependentsSurviveSaveAndReopen) {
    // A slot without an end date is not listed, and is dropped by Apply.
    doc.alg.depStart[3] = makeDate(2015, 5, 5);
    doc.alg.depLabel[3] = "Gone";
    doc.alg.depStart[5] = makeDate(2011, 6, 1);
    doc.alg.depEnd[5] = makeDate(2029, 6, 1);
    // (The plan file keeps the first characters of a label that its number holds.)
    doc.alg.depLabel[5] = "An";
    openDialog();
    ScriptedDatePrompt dates({"1/1/2012", "12/31/2020"});
    rules.addDependent(dates);
    // Apply packs the listed dependents to the front: slot 5 moves to slot 0 with its label, the
    // new one goes to slot 1, and slot 3's start is cleared.
    ASSERT_TRUE(rules.apply().stored);
    EXPECT_EQ(doc.alg.depLabel[0], "An");
    EXPECT_EQ(doc.alg.depEnd[1], makeDate(2020, 12, 31));
    EXPECT_EQ(doc.alg.depStart[3], 0);
    const std::vector<std::string> listed = form().listState(AlgList::Combo1).items;
    // A labelled dependent lists as "label: start - end", an unlabelled one as "start - end".
    ASSERT_EQ(listed, (std::vector<std::string>{"An: 6/1/2011 - 6/1/2029", "1/1/2012 - 12/31/2020"}));

    PlanDocument reopened;
    Engine reopenedEngine(reopened);
    test::saveAndReopen(engine, reopenedEngine);
    // This stops the test if an assertion inside saveAndReopen failed.
    ASSERT_FALSE(HasFatalFailure());
    for (int i = 0; i < kDependentSlots; ++i) {
        EXPECT_EQ(reopened.alg.depStart[i], doc.alg.depStart[i]) << i;
        EXPECT_EQ(reopened.alg.depEnd[i], doc.alg.depEnd[i]) << i;
        EXPECT_EQ(reopened.alg.depLabel[i], doc.alg.depLabel[i]) << i;
    }
    // A second rules object on the reopened engine, with its own prompter, lists the same
    // dependents as before saving.
    ScriptedPrompter quiet;
    AlgSettingsRules again(reopenedEngine, quiet);
    again.open();
    EXPECT_EQ(again.form().listState(AlgList::Combo1).items, listed);
}

}  // namespace
}  // namespace kv
