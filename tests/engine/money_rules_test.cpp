/*
 * Tests the money helpers: conversion between today's and future dollars, `roundUp` and the
 * leap-day test, one year's growth of the taxable, tax-deferred and tax-free balances together
 * with the Roth bookkeeping, the Roth shares at the start of a run, the swap of pre- and
 * post-retirement returns, the historical return presets and the alignment of the schedule year.
 * Fixtures build a `PlanDocument` with an `Engine` over it and set the engine-state fields
 * (`e.st`) directly, so each result can be traced by hand.
 */
#include "engine/money_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/accumulation.h"
#include "engine/engine.h"
#include "engine/life_expectancy.h"

namespace kv {
namespace {

// ---------------------------------------------------------------------------
// Today's and future dollars

TEST(DollarConversions, FollowTheDisplayModeAndTheInflationBox) {
    PlanDocument doc;
    doc.controls.inflationText = "3.00";
    doc.controls.futureDollarsShown = false;
    // With future dollars hidden, the three display conversions return the amount unchanged, while
    // `inflate` still compounds at the box's rate: 1000 × 1.03^10.
    EXPECT_DOUBLE_EQ(toFutureDollars(doc, 1000, 10), 1000);
    EXPECT_DOUBLE_EQ(toFutureDollars2(doc, 1000, 10), 1000);
    EXPECT_DOUBLE_EQ(toFutureDollarsForYear(doc, 1000, 1), 1000);
    EXPECT_DOUBLE_EQ(inflate(doc, 1000, 10), 1000 * std::pow(1.03, 10));

    doc.controls.futureDollarsShown = true;
    EXPECT_DOUBLE_EQ(toFutureDollars(doc, 1000, 10), 1000 * std::pow(1.03, 10));
    EXPECT_DOUBLE_EQ(toFutureDollars2(doc, 1000, 10), 1000 * std::pow(1.03, 10));
    EXPECT_DOUBLE_EQ(toFutureDollarsForYear(doc, 1000, 1), 1000);
    // Year 1 is the base year, so year 3 is inflated twice: 1000 × 1.03².
    EXPECT_DOUBLE_EQ(toFutureDollarsForYear(doc, 1000, 3), 1000 * 1.03 * 1.03);

    // The box, not the plan's inflation field, gives the rate at every call.
    doc.plan.inflation = 9;
    doc.controls.inflationText = "2.50";
    EXPECT_DOUBLE_EQ(toFutureDollars(doc, 1000, 2), 1000 * 1.025 * 1.025);
    doc.controls.inflationText = "n/a";
    // Unreadable rate text gives no inflation at all.
    EXPECT_DOUBLE_EQ(inflate(doc, 1000, 5), 1000);
}

TEST(DollarConversions, AdjustAmountForRatesCountsYearsOf365Point25Days) {
    PlanDocument doc;
    doc.plan.planDate = makeDate(2011, 1, 1);
    const Date twoYears = doc.plan.planDate + 2 * 365.25;
    // Two years of 365.25 days grow at 5% and discount at 3% each year: 1000 × 1.05² / 1.03² ≈
    // 1039.2. At the plan date zero years pass and the amount stays 1000.
    EXPECT_DOUBLE_EQ(adjustAmountForRates(doc, 1000, twoYears, 5, 3), 1000 * 1.05 * 1.05 / 1.03 / 1.03);
    EXPECT_DOUBLE_EQ(adjustAmountForRates(doc, 1000, doc.plan.planDate, 5, 3), 1000);
}

// ---------------------------------------------------------------------------
// roundUp and the leap-day test

TEST(RoundUp, IsTheIntegerPartOfXPlus099) {
    const struct {
        double x, expected;
    } cases[] = {{2.5, 3}, {2.005, 2}, {4, 4}, {-0.5, 0}, {9.3, 10}, {2.01, 3}, {-1.5, -0}};
    // `roundUp` truncates x + 0.99: 2.005 gives 2.995, which becomes 2, while 2.01 gives exactly
    // 3. Truncation is toward zero, so −1.5 gives −0.51, which becomes −0.
    for (const auto& c : cases) EXPECT_EQ(roundUp(c.x), c.expected) << c.x;
}

TEST(SpansLeapDay, UsesTheYearAndMonthTest) {
    const struct {
        Date from, to;
        bool expected;
    } cases[] = {
        {makeDate(2012, 1, 10), makeDate(2012, 1, 20), true},
        {makeDate(2011, 3, 1), makeDate(2013, 3, 1), true},
        {makeDate(2012, 3, 1), makeDate(2013, 2, 1), false},
        {makeDate(2011, 4, 1), makeDate(2012, 3, 1), true},
        {makeDate(2099, 3, 1), makeDate(2100, 3, 1), true},  // century years count too
    };
    // The result follows from years and months only. A span inside January 2012 therefore counts,
    // and 2100 counts as a leap year although it has no 29 February.
    for (const auto& c : cases) EXPECT_EQ(spansLeapDay(c.from, c.to), c.expected);
}

// ---------------------------------------------------------------------------
// Growth of one year

// A plan of 40 at 6% before and 4% after retirement, 8% borrowing rate, 25%
// combined tax rate, no Financial Events, today's dollars without inflation.
class GrowthTest : public ::testing::Test {
protected:
    // The growth factors are set to match the returns, and the deflator and year fraction are 1,
    // so one call grows one whole, unscaled year.
    GrowthTest() : e(doc) {
        Plan& p = doc.plan;
        p.planDate = makeDate(2011, 1, 1);
        p.curAge = 40;
        p.preROI = 6;
        p.postROI = 4;
        p.fedTaxRate = 25;
        p.inflation = 0;
        doc.alg.borrowRate = 8;
        doc.controls.inflationText = "3.00";
        e.st.preGrowth = 1.06;
        e.st.postGrowth = 1.04;
        e.st.deflator = 1;
        e.st.yearFraction = 1;
    }

    double taxable(float balance, float t, double contribution) {
        return growTaxable(e, balance, t, contribution);
    }
    double taxFree(float balance, float t, double contribution) {
        return growTaxFree(e, balance, t, contribution);
    }

    PlanDocument doc;
    Engine e;
};

TEST_F(GrowthTest, TaxableGrowthAndTheAfterTaxFactor) {
    // 1000 × 1.06 + 100 = 1160.
    EXPECT_DOUBLE_EQ(taxable(1000, 1, 100), 1160);
    doc.plan.taxesFromSavings = 1;
    // The factor 0.75 reduces the contribution and the year's growth.
    EXPECT_DOUBLE_EQ(taxable(1000, 1, 100), 1000 + 60 * 0.75 + 75);
    // Without a positive contribution nothing is deducted.
    EXPECT_DOUBLE_EQ(taxable(1000, 1, 0), 1060);
    // A withdrawal comes straight off: 1060 − 100 = 960.
    EXPECT_DOUBLE_EQ(taxable(1000, 1, -100), 960);
}

TEST_F(GrowthTest, NegativeTaxableBalanceGrowsAtTheBorrowingRate) {
    // A debt grows at the 8% borrowing rate instead of the 6% return: −1000 × 1.08 = −1080.
    EXPECT_DOUBLE_EQ(taxable(-1000, 1, 0), -1080);
    doc.plan.taxesFromSavings = 1;
    // Still scaled by the after-tax factor when a contribution is made.
    EXPECT_DOUBLE_EQ(taxable(-1000, 1, 100), -1000 + -80 * 0.75 + 75);
}

TEST_F(GrowthTest, DeflatorAndFutureDollarSavings) {
    e.st.deflator = 0.5f;
    // The deflator scales the whole result: 1160 × 0.5 = 580.
    EXPECT_DOUBLE_EQ(taxable(1000, 1, 100), 580);
    e.st.deflator = 1;
    doc.controls.futureDollarsShown = true;
    // Savings of the third year are inflated twice.
    EXPECT_NEAR(taxable(1000, 3, 100), 1060 + 100 * 1.03 * 1.03, 1e-9);
}

TEST_F(GrowthTest, TaxDeferredGrowthAppliesNoAfterTaxFactor) {
    doc.plan.taxesFromSavings = 1;
    float b = 1000, t = 1;
    bool rmd = true;
    // The after-tax factor set just above changes nothing here. At age 41 there is no required
    // distribution, so the flag is cleared.
    EXPECT_DOUBLE_EQ(growTaxDef(e, b, t, 100, rmd), 1160);
    EXPECT_FALSE(rmd);
    b = -1000;
    EXPECT_DOUBLE_EQ(growTaxDef(e, b, t, 0, rmd), -1080);
}

TEST_F(GrowthTest, TaxDeferredGrowthTakesAThirdOfTheRmdPastAge70AndAHalf) {
    doc.plan.curAge = 70;
    e.st.distPayment = 0;
    float b = 100000, t = 0.4f;
    bool rmd = true;
    // Age 70 plus t = 0.4 is 70.4, below 70.5, so nothing is taken and the payment stays 0.
    EXPECT_DOUBLE_EQ(growTaxDef(e, b, t, 0, rmd), 106000);
    EXPECT_FALSE(rmd);
    EXPECT_EQ(e.st.distPayment, 0);

    t = 0.6f;  // age 70.6: 100000 / 27.4 = 3649 (truncated)
    // Only a third of the 3649 computed by `calcRmd` comes off this step's balance, while
    // `distPayment` keeps the full amount and the flag is set.
    EXPECT_NEAR(growTaxDef(e, b, t, 0, rmd), 106000 - 3649.0 / 3, 1e-9);
    EXPECT_TRUE(rmd);
    EXPECT_EQ(e.st.distPayment, 3649);
}

TEST_F(GrowthTest, TaxFreeGrowthKeepsTheRothShare) {
    e.st.rothShare = 0.4f;
    e.st.rothContribShare = 0.5f;
    e.st.rothEarnings = 1000;
    e.st.yearFraction = 0.5;
    // Roth part 4000 grows 120 over the half year, Roth savings 250; the stored
    // balance is 10000 + 0.5 x (11600 - 10000) = 10800.
    EXPECT_DOUBLE_EQ(taxFree(10000, 0.5f, 1000), 11600);
    // The shares are floats (0.4f is a hair above 0.4).
    EXPECT_NEAR(e.st.rothEarnings, 1120, 1e-4);
    // Only the Roth part's growth (120) is added to the earnings, not the Roth savings. The new
    // share is the Roth amount 4000 + 120 + 250 = 4370 over the stored 10800.
    EXPECT_FLOAT_EQ(e.st.rothShare, static_cast<float>(4370.0 / 10800.0));
}

TEST_F(GrowthTest, TaxFreeGrowthDeflatesTheRothPartCarriedIn) {
    doc.plan.inflation = 3;
    e.st.deflator = static_cast<float>(1 / 1.03);
    e.st.rothShare = 0.4f;
    e.st.rothContribShare = 0.5f;
    e.st.rothEarnings = 1000;
    const double n = taxFree(10000, 1, 1000);
    // The deflator scales both the balance and the earnings carried in: 1000 / 1.03 plus 6% of
    // 4000, also divided by 1.03.
    EXPECT_NEAR(n, 11600 * static_cast<double>(e.st.deflator), 1e-6);
    EXPECT_NEAR(e.st.rothEarnings, 1000 / 1.03 + 0.06 * 4000 / 1.03, 1e-4);
}

TEST_F(GrowthTest, RothEarningsNeverExceedTheStoredBalanceAndTheShareStaysAtMostOne) {
    e.st.rothShare = 1;
    e.st.rothContribShare = 1;
    e.st.rothEarnings = 20000;
    // A growth factor below the return (as a trial may leave it) makes the Roth
    // parts add up to more than the balance.
    e.st.preGrowth = 1.0;
    // With a growth factor of 1.0 the balance is 1000 + 1000 = 2000. The 20000 of earnings are cut
    // to that 2000, and the share is held at 1.
    EXPECT_DOUBLE_EQ(taxFree(1000, 1, 1000), 2000);
    EXPECT_DOUBLE_EQ(e.st.rothEarnings, 2000);
    EXPECT_EQ(e.st.rothShare, 1.0f);
}

TEST_F(GrowthTest, NonPositiveTaxFreeBalanceClearsTheRothShare) {
    e.st.rothShare = 0.5f;
    e.st.rothEarnings = 300;
    // The negative balance grows at the borrowing rate: −100 × 1.08 = −108.
    EXPECT_DOUBLE_EQ(taxFree(-100, 1, 0), -108);
    EXPECT_EQ(e.st.rothShare, 0);
    EXPECT_EQ(e.st.rothEarnings, 0);
}

TEST_F(GrowthTest, PartialStepWithAStoredBalanceOfZeroOrBelowHoldsNoRoth) {
    // The full-year balance is positive but the stored balance of the partial
    // step is exactly 0, then negative: the share must not divide by it.
    const struct {
        float balance;
        double yf, contribution;
    } cases[] = {{-1000, 0.5, 2080}, {-1000, 0.1, 1500}};
    // In the first case the full year gives −1060 + 2080 = 1020, and the stored balance is −1000 +
    // 0.5 × 2020 = 0. In the second the full year gives 440, and the stored balance is −1000 + 0.1
    // × 1440 = −856.
    for (const auto& c : cases) {
        e.st.rothShare = 0.5f;
        e.st.rothContribShare = 0.5f;
        e.st.rothEarnings = 100;
        e.st.yearFraction = c.yf;
        EXPECT_GT(taxFree(c.balance, 1, c.contribution), 0);
        EXPECT_EQ(e.st.rothShare, 0);
        EXPECT_EQ(e.st.rothEarnings, 0);
    }
}

TEST_F(GrowthTest, UndefinedValuesNeverReachTheRothShare) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    e.st.rothShare = 0.5f;
    e.st.rothEarnings = nan;
    // The NaN earnings must not carry into the share or the earnings; both stay finite and the
    // share stays within [0, 1].
    taxFree(1000, 1, 0);
    EXPECT_TRUE(std::isfinite(e.st.rothShare));
    EXPECT_TRUE(std::isfinite(e.st.rothEarnings));
    EXPECT_GE(e.st.rothShare, 0);
    EXPECT_LE(e.st.rothShare, 1);
}

// ---------------------------------------------------------------------------
// Roth shares at the start of the tax-free walk

class RothSharesTest : public ::testing::Test {
protected:
    RothSharesTest() : e(doc) {
        // Filling the name tables and resetting the interview give each test default accounts and
        // interview fields to start from.
        fillNameTables(doc.accounts);
        resetInterviewData(doc);
    }
    void addAccount(const char* taxType, const char* value, const char* contrib) {
        // Accounts are numbered from 1. The count is read from its text, the next slot is filled
        // and the count is written back as text.
        const int i = accountCount(doc.accounts) + 1;
        doc.accounts.acctTaxType[i] = taxType;
        doc.accounts.acctValue[i] = value;
        doc.accounts.acctContrib[i] = contrib;
        doc.accounts.acctCount = std::to_string(i);
    }
    PlanDocument doc;
    Engine e;
};

TEST_F(RothSharesTest, AssetListCountsTheFourRothTypesOnly) {
    doc.intvw.assetEntryMethod = 1;
    addAccount("roth ira", "5000", "500");
    addAccount("529 Plan", "1000", "abc");  // a non-numeric contribution counts 0
    addAccount("Prepaid Tuition", "x", "0");
    addAccount("Whole Life Ins", "3000", "300");
    addAccount("Traditional IRA", "7000", "700");
    doc.plan.taxFreeAssets = 12000;
    doc.plan.taxFreeContrib = 1000;
    doc.intvw.intvwRothBasis = 2000;
    e.st.rothEarnings = 77;
    // Only the Roth IRA, 529 and Prepaid Tuition rows are counted. That gives 6000 of the 12000 in
    // value and 500 of the 1000 in contributions, so both shares are 0.5. The earnings, 6000 −
    // basis 2000 = 4000, replace the 77 seeded before.
    calcRothShares(e);
    EXPECT_FLOAT_EQ(e.st.rothShare, 0.5f);
    EXPECT_FLOAT_EQ(e.st.rothContribShare, 0.5f);
    EXPECT_DOUBLE_EQ(e.st.rothEarnings, 4000);
    EXPECT_DOUBLE_EQ(e.res.resRothBasis[0], 4000);
}

TEST_F(RothSharesTest, CategoryMethodsAndCaps) {
    InterviewDetail& v = doc.intvw;
    v.intvwRothStocks = 1000;
    v.intvwRothBonds = 500;
    v.intvwRothCash = 500;
    v.intvwLifeEquity = 1000;
    v.intvwContribRoth = 300;
    v.intvwContribLife = 100;
    v.intvwRoth = 1000;
    v.intvwRothBasis = 500;
    doc.plan.taxFreeAssets = 2000;
    doc.plan.taxFreeContrib = 800;

    v.assetEntryMethod = -1;  // value 3000 capped at 2000
    // Stocks, bonds, cash and life equity sum to 3000, capped at 2000 (share 1). The contributions
    // are 300 + 100 = 400 of 800 (share 0.5), and the earnings are 2000 − 500 = 1500.
    calcRothShares(e);
    EXPECT_EQ(e.st.rothShare, 1.0f);
    EXPECT_FLOAT_EQ(e.st.rothContribShare, 0.5f);
    EXPECT_DOUBLE_EQ(e.st.rothEarnings, 1500);

    v.assetEntryMethod = 0;  // Roth total 1000 + whole life 1000
    doc.plan.taxFreeAssets = 4000;
    doc.plan.taxFreeContrib = 0;  // no division by a zero total
    calcRothShares(e);
    EXPECT_FLOAT_EQ(e.st.rothShare, 0.5f);
    EXPECT_EQ(e.st.rothContribShare, 0);
    EXPECT_DOUBLE_EQ(e.st.rothEarnings, 1500);

    doc.plan.taxFreeAssets = 0;
    calcRothShares(e);
    EXPECT_EQ(e.st.rothShare, 0);
    EXPECT_DOUBLE_EQ(e.res.resRothBasis[0], -500);  // value capped at 0, less the basis
}

TEST_F(RothSharesTest, NegativeRothEntriesGiveNoNegativeShare) {
    doc.intvw.assetEntryMethod = 0;
    doc.intvw.intvwRoth = -3000;
    doc.intvw.intvwContribRoth = -100;
    doc.plan.taxFreeAssets = 1000;
    doc.plan.taxFreeContrib = 100;
    calcRothShares(e);
    EXPECT_EQ(e.st.rothShare, 0);
    EXPECT_EQ(e.st.rothContribShare, 0);
    // Both shares stop at 0, while the earnings keep the negative entry of −3000.
    EXPECT_DOUBLE_EQ(e.st.rothEarnings, -3000);
}

TEST_F(RothSharesTest, AnOversizedAccountCountStaysInsideTheList) {
    doc.intvw.assetEntryMethod = 1;
    // The count of 250 runs past the list. Slot 100 is still read, giving 100 / 1000 = 0.1, while
    // reading stays inside the list.
    doc.accounts.acctCount = "250";
    doc.accounts.acctTaxType[100] = "Roth IRA";
    doc.accounts.acctValue[100] = "100";
    doc.plan.taxFreeAssets = 1000;
    calcRothShares(e);
    EXPECT_FLOAT_EQ(e.st.rothShare, 0.1f);
}

// ---------------------------------------------------------------------------
// Post-retirement return swap, historical presets, schedule alignment

TEST(RoiSwap, RestoreBeforeAnySwapChangesNothing) {
    PlanDocument doc;
    Engine e(doc);
    doc.plan.preROI = 7;
    doc.plan.postROI = 4;
    e.st.preGrowth = 1.07;
    e.st.postGrowth = 1.04;
    // With no swap saved, restoring keeps the current pre-retirement return and growth.
    restorePreRoi(e);
    EXPECT_EQ(doc.plan.preROI, 7);
    EXPECT_EQ(e.st.preGrowth, 1.07);

    // The swap puts the post-retirement return and growth in the pre-retirement slots and saves
    // the pair it replaced.
    usePostRoi(e);
    EXPECT_EQ(doc.plan.preROI, 4);
    EXPECT_EQ(e.st.preGrowth, 1.04);
    restorePreRoi(e);
    EXPECT_EQ(doc.plan.preROI, 7);
    EXPECT_EQ(e.st.preGrowth, 1.07);
    // The saved pair is kept: a second restore gives it again.
    doc.plan.preROI = 1;
    restorePreRoi(e);
    EXPECT_EQ(doc.plan.preROI, 7);
}

TEST(RoiSource, HistoricalPeriodsBySourceCode) {
    PlanDocument doc;
    loadRiskArrays(doc.hist);
    const HistoricalReturns& h = doc.hist;
    const struct {
        short source;
        double stock, bond, cash;
    } cases[] = {{1, h.hist1926Stock, h.hist1926Bond, h.hist1926Cash},
                 {2, h.hist1969Stock, h.hist1969Bond, h.hist1969Cash},
                 {3, h.hist1979Stock, h.hist1979Bond, h.hist1979Cash},
                 {4, h.hist1989Stock, h.hist1989Bond, h.hist1989Cash},
                 {5, h.hist1960Stock, h.hist1960Bond, h.hist1960Cash}};
    for (const auto& c : cases) {
        doc.mix.roiSource = c.source;
        // Codes 1 to 5 copy the stock, bond and cash rates of their period, stored as floats.
        // Codes 0 and 6 leave the rates as they are.
        applyRoiSource(doc);
        EXPECT_EQ(doc.mix.stockROI, static_cast<float>(c.stock)) << c.source;
        EXPECT_EQ(doc.mix.bondROI, static_cast<float>(c.bond)) << c.source;
        EXPECT_EQ(doc.mix.cashROI, static_cast<float>(c.cash)) << c.source;
    }
    for (short source : {0, 6}) {
        doc.mix.stockROI = 1;
        doc.mix.bondROI = 2;
        doc.mix.cashROI = 3;
        doc.mix.roiSource = source;
        applyRoiSource(doc);
        EXPECT_EQ(doc.mix.stockROI, 1);
        EXPECT_EQ(doc.mix.bondROI, 2);
        EXPECT_EQ(doc.mix.cashROI, 3);
    }
}

TEST(ScheduleAlignment, FractionsOfTheScheduleYearDivideBy365) {
    PlanDocument doc;
    Engine e(doc);
    doc.plan.curAge = 50;
    doc.plan.distStartAge = 60.5;  // distribution starts 2 July 2021, 3 hours in
    doc.alg.yearStartMonth = 1;
    doc.alg.yearStartDay = 1;
    const struct {
        bool on;
        Date planDate;
        double first;
    } cases[] = {
        {true, makeDate(2011, 1, 1), 0},
        {true, makeDate(2011, 7, 2), 182.0 / 365},
        {true, makeDate(2011, 12, 31), 0},  // 364/365 is above 0.99
        {true, makeDate(2011, 1, 6), 5.0 / 365},
        {false, makeDate(2011, 7, 2), 0},
    };
    // The first fraction is the days from the schedule's start day to the plan date over 365: 2
    // July 2011 gives 182/365 and 6 January gives 5/365. 31 December gives 364/365, which lies
    // above 0.99 and becomes 0. With calendar years off, both fractions are 0.
    for (const auto& c : cases) {
        doc.alg.calendarYears = c.on;
        doc.plan.planDate = c.planDate;
        e.st.firstYearFraction = e.st.distYearFraction = 0.5;
        calcScheduleAlignment(e);
        EXPECT_DOUBLE_EQ(e.st.firstYearFraction, c.first);
        if (!c.on) {
            EXPECT_EQ(e.st.distYearFraction, 0);
        }
    }
    doc.alg.calendarYears = true;
    doc.plan.planDate = makeDate(2011, 1, 1);
    calcScheduleAlignment(e);
    // The distribution starts 182 days and 3 hours after 1 January, which gives 182.125 / 365.
    EXPECT_NEAR(e.st.distYearFraction, (182 + 0.125) / 365, 1e-9);

    // A plan date before the start day gives a negative fraction, which is 0.
    doc.alg.yearStartMonth = 7;
    doc.plan.planDate = makeDate(2011, 3, 1);
    calcScheduleAlignment(e);
    // A plan date of 1 March, before the 1 July start, gives a negative fraction, which becomes 0.
    EXPECT_EQ(e.st.firstYearFraction, 0);
    // Settings out of any range keep the arithmetic defined.
    doc.alg.yearStartMonth = std::numeric_limits<float>::quiet_NaN();
    doc.alg.yearStartDay = 1e30f;
    calcScheduleAlignment(e);
    // A NaN fails both comparisons, so this check also proves the fraction is a number.
    EXPECT_TRUE(e.st.firstYearFraction == 0 || e.st.firstYearFraction >= 0.01);
}

}  // namespace
}  // namespace kv
