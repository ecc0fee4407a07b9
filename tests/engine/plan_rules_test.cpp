/*
 * Checks the plan rules one figure at a time: 72(t) payment years and amounts, the sums of the
 * asset list and of the Interview fields, entered debts, each account's projected value, the
 * current and suggested allocations, the spending reduction, age-55 eligibility and annual
 * expenses. Each fixture owns a PlanDocument and an Engine bound to it, so a rule that reads
 * engine state, such as the projected balances or the step's year fraction, sees what the test set
 * on e.st. AccountsTest fills the name tables and resets the Interview before any row is added.
 * Its addAccount writes the next row of the document's text columns and stores the count as text.
 */
#include "engine/plan_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/engine.h"

namespace kv {
namespace {

// ---------------------------------------------------------------------------
// 72(t) payments

TEST(SeppYears, UntilFiftyNineAndAHalfOrFiveYears) {
    PlanDocument doc;
    doc.plan.birthDate = makeDate(1950, 1, 1);
    // Ages become dates at 365.25 days a year from this birth date. The expected years fit the
    // time left to 59.5 rounded up, never below five: 54.4 leaves 5.1 years, hence 6, while 54.5
    // leaves exactly 5, and 57 or 70 still get 5.
    const struct {
        double age, years;
    } cases[] = {{57.0, 5}, {50.2, 10}, {40, 20}, {54.5, 5}, {54.4, 6}, {70, 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(seppYears(doc, doc.plan.birthDate + c.age * 365.25), c.years) << c.age;
    }
}

TEST(SeppPayment, AmortizationAndMinimumDistribution) {
    // 25.2 years remain at 60.
    EXPECT_NEAR(seppPayment(100000, 0.0, 60), 3968.25, 0.005);
    // The 0% case is a straight division, 100000 / 25.2 = 3968.25. At 5% the annuity payment is
    // 5000 / (1 − 1.05^−25.2), about 7066.4, and only its whole dollars come back. A rate given as
    // text is parsed, and text that is not a number falls back to the 0% figure.
    EXPECT_EQ(seppPayment(100000, 5.0, 60), 7066);  // truncated amortization payment
    EXPECT_EQ(seppPayment(100000, std::string("5"), 60), 7066);
    EXPECT_NEAR(seppPayment(100000, std::string("abc"), 60), 3968.25, 0.005);
    // A rate that has no amortization payment never gives an undefined amount.
    EXPECT_EQ(seppPayment(100000, -150.0, 60), 0);
    EXPECT_TRUE(std::isfinite(seppPayment(100000, -100.0, 60)));
}

// ---------------------------------------------------------------------------
// Sums of the asset list and of the Interview

class AccountsTest : public ::testing::Test {
protected:
    AccountsTest() : e(doc) {
        fillNameTables(doc.accounts);
        resetInterviewData(doc);
    }
    void addAccount(const char* taxType, const char* value, const char* contrib,
                    const char* alloc = "") {
        // Rows are appended from index 1, so the first added account is row 1, the index the later
        // tests pass to projectAccountValue.
        const int i = accountCount(doc.accounts) + 1;
        doc.accounts.acctTaxType[i] = taxType;
        doc.accounts.acctValue[i] = value;
        doc.accounts.acctContrib[i] = contrib;
        doc.accounts.acctAlloc[i] = alloc;
        doc.accounts.acctCount = std::to_string(i);
    }
    PlanDocument doc;
    Engine e;
};

TEST_F(AccountsTest, SumAccountsByCategory) {
    addAccount("traditional ira", "10000", "1000");
    addAccount("Tax-Deferred", "500", "x");
    addAccount("Roth IRA", "4000", "400");
    addAccount("Tax-Free", "1,000", "");
    addAccount("Bank Account", "3000", "300");
    addAccount("Taxable", "-2000", "0");
    addAccount("No Such Type", "700", "70");  // no match counts as taxable
    addAccount("", "50", "5");
    addAccount("Debt", "abc", "9");           // non-numeric value counts 0
    double tv, dv, fv, tc, dc, fc, debts;
    // Type names match regardless of case ('traditional ira'). Value text may carry thousands
    // commas ('1,000' counts 1000), while unreadable text ('x', 'abc') counts 0. Unknown and empty
    // types land in taxable. A negative taxable value lowers the taxable sum and adds its size to
    // debts. The Debt row's contribution still counts among taxable contributions: 300 + 70 + 5 +
    // 9.
    sumAccountsByCategory(doc, tv, dv, fv, tc, dc, fc, debts);
    EXPECT_EQ(dv, 10500);
    EXPECT_EQ(dc, 1000);
    EXPECT_EQ(fv, 5000);
    EXPECT_EQ(fc, 400);
    EXPECT_EQ(tv, 3000 - 2000 + 700 + 50);
    EXPECT_EQ(tc, 300 + 70 + 5 + 9);
    EXPECT_EQ(debts, 2000);

    // An account count beyond the list reads no further than row 100.
    doc.accounts.acctCount = "1000";
    doc.accounts.acctValue[100] = "1";
    // Rows 10 to 99 hold nothing, so the extra 1 shows that row 100 is read and nothing past it.
    sumAccountsByCategory(doc, tv, dv, fv, tc, dc, fc, debts);
    EXPECT_EQ(tv, 3000 - 2000 + 700 + 50 + 1);
    doc.accounts.acctCount = "-3";
    // The previous call left nonzero sums, so a total of zero shows that a negative count resets
    // every output rather than leaving it.
    sumAccountsByCategory(doc, tv, dv, fv, tc, dc, fc, debts);
    EXPECT_EQ(tv + dv + fv + tc + dc + fc + debts, 0);
}

TEST_F(AccountsTest, InterviewSumsAndTheMatchWithThePlanner) {
    InterviewDetail& v = doc.intvw;
    v.intvwFundsStocks = 100;
    v.intvwCashCDs = 200;
    v.intvwFundsBonds = 300;
    v.intvwOtherTaxableStocks = 1;
    v.intvwOtherTaxableBonds = 2;
    v.intvwOtherTaxableCash = 3;
    v.intvwDebts = -50;
    v.intvw401kStocks = 1000;
    v.intvwIRABonds = 2000;
    v.intvwOtherTDCash = 3000;
    v.intvwRothStocks = 10;
    v.intvwMuni = 20;
    v.intvwHomeEquity = 30;
    v.intvwLifeEquity = 40;
    v.intvwOtherTFCash = 50;
    float taxable = 0, taxDef = 0, taxFree = 0;
    // Taxable is 100 + 200 + 300 + 1 + 2 + 3 less the 50 of debts = 556. Tax-deferred is 1000 +
    // 2000 + 3000. Tax-free is 10 + 20 + 30 + 40 + 50, with home and life equity included.
    sumInterviewAssets(doc, taxable, taxDef, taxFree);
    EXPECT_EQ(taxable, 556);
    EXPECT_EQ(taxDef, 6000);
    EXPECT_EQ(taxFree, 150);
    EXPECT_EQ(doc.plan.debtTotal, 0) << "summing never makes the Interview's debts the plan's";

    doc.plan.taxableAssets = 556;
    doc.plan.taxDefAssets = 6000;
    doc.plan.taxFreeAssets = 150;
    v.assetEntryMethod = -1;  // the split is where the assets were entered
    EXPECT_TRUE(interviewMatchesPlanner(doc));
    EXPECT_EQ(doc.plan.debtTotal, 0);
    // A hundredth off in one category is enough to break the match.
    doc.plan.taxFreeAssets = 150.01f;
    EXPECT_FALSE(interviewMatchesPlanner(doc));
}

// A plan whose assets came from an asset list with a debt, and whose
// Interview fields hold other debts: the sums, the match and the allocation
// that the report, the pies, the Algorithm Settings and the ROI calculator
// run leave the plan's own debt total alone.
TEST_F(AccountsTest, TheChecksAndTheAllocationKeepThePlansDebts) {
    addAccount("401(k)/401(a)", "50000", "0", "Stocks");
    addAccount("Bank Account", "8000", "0", "Cash");
    addAccount("Debt", "-3000", "0", "Cash");
    doc.intvw.assetEntryMethod = 1;
    doc.intvw.intvwDebts = -700;
    doc.intvw.intvwCashCDs = 5700;
    doc.intvw.intvw401kStocks = 50000;
    doc.plan.taxableAssets = 5000;
    doc.plan.taxDefAssets = 50000;
    // The list's Debt row gives 3000 of debts while the Interview holds 700, and method 1 takes
    // the list's. The Interview's taxable 5700 − 700 = 5000 agrees with the plan, so the match
    // below holds.
    doc.plan.debtTotal = enteredDebts(doc);
    ASSERT_EQ(doc.plan.debtTotal, 3000);

    float taxable = 0, taxDef = 0, taxFree = 0;
    sumInterviewAssets(doc, taxable, taxDef, taxFree);
    EXPECT_EQ(taxable, 5000);
    EXPECT_TRUE(interviewMatchesPlanner(doc));
    // Stocks are 50000 of 58000, the 401(k) plus the bank account, with the negative Debt row
    // adding nothing. currentAllocation only returns the mix, and calcCurrentAllocation is the
    // call that writes doc.mix.
    const AssetMix current = currentAllocation(doc);
    EXPECT_FLOAT_EQ(current.stockPct, static_cast<float>(50000 * 100.0 / 58000));
    EXPECT_NE(doc.mix.stockPct, current.stockPct) << "working it out leaves the plan's mix";
    EXPECT_TRUE(calcCurrentAllocation(doc));
    EXPECT_EQ(doc.mix.stockPct, current.stockPct);
    EXPECT_EQ(doc.mix.mixROI, current.mixROI);
    EXPECT_EQ(doc.plan.debtTotal, 3000);
}

TEST_F(AccountsTest, EnteredDebtsComeFromWhereTheAssetsWereEntered) {
    addAccount("Bank Account", "-1200.5", "0");
    addAccount("Roth IRA", "-99", "0");  // not taxable: no debt
    doc.intvw.intvwDebts = -400;
    // Method 1 takes debts from the list's negative taxable rows, so the bank row counts and the
    // Roth row is skipped. Methods 0 and -1 take the size of the Interview's debts.
    const struct {
        float method, debts;
    } cases[] = {{1, 1200.5f}, {0, 400}, {-1, 400}};
    for (const auto& c : cases) {
        doc.intvw.assetEntryMethod = c.method;
        EXPECT_EQ(enteredDebts(doc), c.debts) << c.method;
    }
    doc.intvw.intvwDebts = 0;
    doc.intvw.assetEntryMethod = 0;
    EXPECT_EQ(enteredDebts(doc), 0);
}

TEST_F(AccountsTest, ProjectAccountValueSharesOutTheProjectedGrowth) {
    Plan& p = doc.plan;
    p.preROI = 6;
    p.baseInflation = 2;
    p.yearsToRet = 10;
    p.taxDefContrib = 1000;
    p.taxDefAssets = 50000;
    e.st.taxDefBal = 100000;
    // The expected values split the growth taxDefBal − taxDefAssets = 50000. P goes out by each
    // account's share of taxDefContrib, and the remaining 48530.8811 by its share of taxDefAssets.
    // Row 1: 20000 + 0.4 × 48530.8811 = 39412.3525. Row 2: 10000 + 0.2 × 48530.8811 + 0.5 ×
    // 1469.1189 = 20440.7357.
    addAccount("401(k)/401(a)", "20000", "");
    addAccount("Traditional IRA", "10000", "500");
    addAccount("Keogh", "", "");

    // P = (1.06 / 1.02)^10 x 1000 = 1469.1189.
    EXPECT_NEAR(projectAccountValue(e, 1), 39412.3525, 1e-4);
    // An empty contribution is read as 0 and written back as "0".
    EXPECT_EQ(doc.accounts.acctContrib[1], "0");
    EXPECT_NEAR(projectAccountValue(e, 2), 20440.7357, 1e-4);
    // A row with neither value nor contribution projects to 0, and both its texts become "0".
    EXPECT_EQ(projectAccountValue(e, 3), 0);
    EXPECT_EQ(doc.accounts.acctValue[3], "0");
    EXPECT_EQ(doc.accounts.acctContrib[3], "0");

    // Without savings the contribution text is left alone.
    p.taxDefContrib = 0;
    doc.accounts.acctContrib[3] = "";
    doc.accounts.acctValue[3] = "5000";
    // With no savings, all 50000 of growth goes by value: 5000 is a tenth of taxDefAssets, so it
    // gets a tenth.
    EXPECT_NEAR(projectAccountValue(e, 3), 5000 + 5000 * 50000.0 / 50000, 1e-9);
    EXPECT_EQ(doc.accounts.acctContrib[3], "");

    // Rows outside the list are refused, never read or written.
    EXPECT_EQ(projectAccountValue(e, 0), 0);
    EXPECT_EQ(projectAccountValue(e, 101), 0);
    EXPECT_EQ(projectAccountValue(e, -7), 0);
}

// ---------------------------------------------------------------------------
// Allocation

TEST_F(AccountsTest, CurrentAllocationFromTheAssetList) {
    doc.intvw.assetEntryMethod = 1;
    doc.mix.stockROI = 10;
    doc.mix.bondROI = 5;
    doc.mix.cashROI = 2;

    // No numeric rows: a third each.
    addAccount("Taxable", "n/a", "", "Stocks");
    // The only row reads as no amount, so there is no total to divide and each class gets a third.
    // The mix return is then the plain mean (10 + 5 + 2) / 3.
    calcCurrentAllocation(doc);
    EXPECT_FLOAT_EQ(doc.mix.stockPct, 100.0f / 3);
    EXPECT_FLOAT_EQ(doc.mix.bondPct, 100.0f / 3);
    EXPECT_FLOAT_EQ(doc.mix.cashPct, 100.0f / 3);
    EXPECT_FLOAT_EQ(doc.mix.mixROI, (10 + 5 + 2) / 3.0f);

    // Conservative Mix of 900: 300 to stocks, 600 to bonds; a negative cash row adds nothing.
    addAccount("Taxable", "900", "", "conservative mix");
    addAccount("Bank Account", "-100", "", "Cash");
    // Conservative Mix sends a third to stocks and two thirds to bonds, as the 300 / 600 split
    // shows, and the 900 is the whole total.
    calcCurrentAllocation(doc);
    EXPECT_FLOAT_EQ(doc.mix.stockPct, 100.0f / 3);
    EXPECT_FLOAT_EQ(doc.mix.bondPct, 200.0f / 3);
    EXPECT_EQ(doc.mix.cashPct, 0);
    // The return is weighted by the percentages: (10 × 33.33 + 5 × 66.67) / 100 ≈ 6.67.
    EXPECT_FLOAT_EQ(doc.mix.mixROI, static_cast<float>((10 * 100.0 / 3 + 5 * 200.0 / 3) / 100));

    // Moderate Mix two thirds stocks; Real Estate, Other and unknown names go to cash.
    addAccount("Taxable", "300", "", "Moderate Mix");
    addAccount("Taxable", "100", "", "Real Estate");
    addAccount("Taxable", "100", "", "Gold");
    addAccount("Taxable", "100", "", "Bonds");
    calcCurrentAllocation(doc);
    // stocks 300 + 200, bonds 600 + 100 + 100, cash 200: total 1500
    EXPECT_FLOAT_EQ(doc.mix.stockPct, static_cast<float>(500 * 100.0 / 1500));
    EXPECT_FLOAT_EQ(doc.mix.bondPct, static_cast<float>(800 * 100.0 / 1500));
    EXPECT_FLOAT_EQ(doc.mix.cashPct, static_cast<float>(200 * 100.0 / 1500));
}

TEST_F(AccountsTest, CurrentAllocationFromTheInterviewFields) {
    InterviewDetail& v = doc.intvw;
    v.intvw401kStocks = 600;
    v.intvwMuni = 200;
    v.intvwHomeEquity = 100;
    v.intvwCashCDs = 100;
    doc.plan.taxableAssets = 100;
    doc.plan.taxDefAssets = 600;
    doc.plan.taxFreeAssets = 300;

    v.assetEntryMethod = -1;
    // 600 of 1000 is in 401(k) stocks and 200 in muni bonds, while home equity and cash CDs make
    // the 200 of cash. The plan's 100 / 600 / 300 are the same sums split by tax class.
    EXPECT_TRUE(calcCurrentAllocation(doc));
    EXPECT_FLOAT_EQ(doc.mix.stockPct, 60);
    EXPECT_FLOAT_EQ(doc.mix.bondPct, 20);
    EXPECT_FLOAT_EQ(doc.mix.cashPct, 20);

    // Method 0 uses the same fields only when the Interview matches the Planner.
    v.assetEntryMethod = 0;
    EXPECT_TRUE(calcCurrentAllocation(doc));
    EXPECT_FLOAT_EQ(doc.mix.stockPct, 60);
    doc.plan.taxableAssets = 101;
    // One dollar more in the plan's taxable assets breaks the match, so the call returns false and
    // the mix falls back to thirds.
    EXPECT_FALSE(calcCurrentAllocation(doc));
    EXPECT_FLOAT_EQ(doc.mix.stockPct, 100.0f / 3);
    EXPECT_FLOAT_EQ(doc.mix.cashPct, 100.0f / 3);
}

TEST(SuggestAllocation, ByHorizonAndRiskTolerance) {
    const struct {
        double d, r;
        float bond, cash, stock;
    } cases[] = {
        {100, 50, 38.888889f, 13.75f, 47.361111f},
        {900, 50, 5, 6.125f, 88.875f},  // bonds below 5 are raised to 5
        {100, 30, 45, 19.625f, 35.375f},
        {0, 50, 50, 16.25f, 33.75f},
    };
    PlanDocument doc;
    doc.mix.stockROI = 10;
    doc.mix.bondROI = 6;
    doc.mix.cashROI = 3;
    for (const auto& c : cases) {
        // In every case bonds, cash and stocks add up to 100, so stocks get what is left: 100 −
        // 38.888889 − 13.75 = 47.361111. The return is the share-weighted mean of the three
        // returns.
        suggestAllocation(doc, c.d, c.r);
        EXPECT_NEAR(doc.mix.bondPct, c.bond, 1e-4) << c.d << " " << c.r;
        EXPECT_NEAR(doc.mix.cashPct, c.cash, 1e-4) << c.d << " " << c.r;
        EXPECT_NEAR(doc.mix.stockPct, c.stock, 1e-4) << c.d << " " << c.r;
        EXPECT_NEAR(doc.mix.mixROI, (10 * c.stock + 6 * c.bond + 3 * c.cash) / 100, 1e-4);
    }
}

// ---------------------------------------------------------------------------
// Spending reduction, age-55 rule, expenses

class SpendingReductionTest : public ::testing::Test {
protected:
    SpendingReductionTest() : e(doc) {
        // The reduction is on at 3% with no floor, distributions start at 60, the 3.00 inflation
        // text feeds the future-dollar floor, and each step is a full year.
        doc.alg.rrpOn = true;
        doc.alg.rrpRate = 0.03f;
        doc.alg.rrpMinIncome = 0;
        doc.plan.distStartAge = 60;
        doc.controls.inflationText = "3.00";
        e.st.yearFraction = 1;
    }
    double reduce(double income, double age) {
        // applySpendingReduction changes income in place, and the helper hands back the reduced
        // figure.
        applySpendingReduction(e, income, age);
        return income;
    }
    PlanDocument doc;
    Engine e;
};

TEST_F(SpendingReductionTest, ReducesFromTheYearAfterDistributionStartUntil75) {
    const struct {
        double age, factor;
    } cases[] = {{61, 1}, {60.5, 1}, {66, std::pow(0.97, 5)}, {80, std::pow(0.97, 14)},
                 {75, std::pow(0.97, 14)}};
    // The factors count whole years from 61, the year after the start, up to 75. So 66 gets 5
    // years at 0.97, while 75 and 80 both stop at 14, and 60.5 and 61 are not reduced.
    for (const auto& c : cases) {
        EXPECT_NEAR(reduce(50000, c.age), 50000 * c.factor, 50000 * c.factor * 1e-6) << c.age;
    }
    // Starting before 55, the reduction counts from 55.
    doc.plan.distStartAge = 50;
    // 57 is two years past 55, hence 0.97 squared.
    EXPECT_NEAR(reduce(50000, 57), 50000 * 0.97 * 0.97, 1e-2);
}

TEST_F(SpendingReductionTest, OffOrLateStartChangesNothing) {
    // A start at 75 or later leaves no year to reduce before 75, and a switched-off reduction
    // changes nothing at any age.
    doc.plan.distStartAge = 75;
    EXPECT_EQ(reduce(50000, 80), 50000);
    doc.plan.distStartAge = 80;
    EXPECT_EQ(reduce(50000, 85), 50000);
    doc.plan.distStartAge = 60;
    doc.alg.rrpOn = false;
    EXPECT_EQ(reduce(50000, 70), 50000);
}

TEST_F(SpendingReductionTest, FloorHoldsOnlyAnIncomeThatStartedAboveIt) {
    doc.alg.rrpMinIncome = 45000;
    e.st.yearFraction = 0.5;  // the step's floor is 22500
    // Unfloored, 25000 would fall to about 16320 at 80 (0.97^14 ≈ 0.653), below the 22500 floor,
    // so it stops at the floor. 20000 began under the floor and is reduced in full.
    EXPECT_EQ(reduce(25000, 80), 22500);
    EXPECT_NEAR(reduce(20000, 80), 20000 * std::pow(0.97, 14), 1e-2);
    // In future dollars the floor is inflated to the step.
    doc.controls.futureDollarsShown = true;
    // The future-dollar floor grows 3% a year from 61. At 62 it is 22500 × 1.03, under the reduced
    // 24250, so it does not hold. At 80 it is 22500 × 1.03^19 ≈ 39450, so 50000, which would fall
    // to about 32640, is held there. 30000 starts below that floor and is reduced.
    EXPECT_NEAR(reduce(25000, 62), 25000 * 0.97, 1e-2);  // floor 23175
    EXPECT_NEAR(reduce(50000, 80), 22500 * std::pow(1.03, 19), 1e-2);
    EXPECT_NEAR(reduce(30000, 80), 30000 * std::pow(0.97, 14), 1e-2);
}

TEST(Age55Rule, RetirementInOrAfterTheYearOfTheFiftyFifthBirthday) {
    PlanDocument doc;
    doc.plan.birthDate = makeDate(1960, 7, 1);
    doc.plan.curAge = 50;
    doc.alg.early401kOn = true;
    // T = 183 / 365 + 54, about 54.50
    doc.plan.yearsToRet = 4.6;
    // Retiring at 50 + 4.6 = 54.6 comes after the T of about 54.50, while 54.4 comes before it.
    // With the early-401(k) option off, even a retirement at 60 does not qualify.
    EXPECT_TRUE(isAge55Eligible(doc));
    doc.plan.yearsToRet = 4.4;
    EXPECT_FALSE(isAge55Eligible(doc));
    doc.plan.yearsToRet = 10;
    doc.alg.early401kOn = false;
    EXPECT_FALSE(isAge55Eligible(doc));
}

TEST(AnnualExpenses, TwelveMonthsPlusTheYearlyAmounts) {
    PlanDocument doc;
    InterviewDetail& v = doc.intvw;
    v.intvwFoodMo = 1;
    v.intvwUtilitiesMo = 2;
    v.intvwHousingMo = 3;
    v.intvwHomeAutoMo = 4;
    v.intvwInsuranceMo = 5;
    v.intvwMedicalMo = 6;
    v.intvwCharityMo = 7;
    v.intvwOtherMo = 8;
    v.intvwPropertyTaxYr = 1000;
    v.intvwTravelYr = 200;
    v.intvwEducationYr = 30;
    v.intvwOtherYr = 4;
    v.intvwOtherIncome = 99999;  // income, not an expense
    // The monthly items total 1 + … + 8 = 36, so 432 a year, and the yearly ones add 1000 + 200 +
    // 30 + 4 = 1234.
    EXPECT_EQ(calcAnnualExpenses(doc), 12 * 36 + 1234);
}

}  // namespace
}  // namespace kv
