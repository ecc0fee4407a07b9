// The distribution year loop: its schedule, the 72(t) period from start to
// end, required distributions, the state a projection hands back, and a whole
// plan from 45 to 95.

#include <cmath>
#include <vector>

#include "distribution_fixture.h"
#include "engine/accumulation.h"
#include "engine/life_expectancy.h"
#include "model/format.h"
#include "model/tax_tables.h"

namespace kv {
namespace {

using DistributionLoopTest = DistributionFixture;

// ---------------------------------------------------------------------------
// Schedule

TEST_F(DistributionLoopTest, ScheduleStepsAndTheirLengths) {
    const struct {
        double distYears, distYearFraction;
        std::vector<double> lengths;
    } cases[] = {
        {20, 0, std::vector<double>(20, 1.0)},
        // 20.4 years with a first step of 0.75: n = 20.65, 20 whole steps and
        // a last one of 0.65 ending exactly at 20.4.
        {20.4, 0.25,
         [] {
             std::vector<double> v{0.75};
             v.insert(v.end(), 19, 1.0);
             v.push_back(0.65);
             return v;
         }()},
        {0.5, 0.3, {0.5}},  // 0.8 is below 1: one step of the whole half year
        {3, 0.25, {0.75, 1, 1, 0.25}},
    };
    for (const auto& c : cases) {
        startAt(62, c.distYears);
        e.st.distYearFraction = c.distYearFraction;
        e.res = ResultsTable{};
        setBalances(1000000, 0, 0);
        doc.plan.goalIncome = 1000;
        run();
        ASSERT_EQ(e.res.resRow, static_cast<int>(c.lengths.size())) << c.distYears;
        double t = 0;
        for (std::size_t i = 0; i < c.lengths.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            t += c.lengths[i];
            EXPECT_NEAR(e.res.resTime[row], t, 1e-5) << c.distYears << " step " << row;
            EXPECT_NEAR(e.res.resTaxableChg[row], 1000 * c.lengths[i], 1e-3)
                << "the need is that of the step's length";
        }
        EXPECT_NEAR(e.res.resTime[e.res.resRow], c.distYears, 1e-5)
            << "ends at the life expectancy";
    }
}

TEST_F(DistributionLoopTest, NoDistributionYearsReturnsTheStartAssetsAndTouchesNothing) {
    startAt(62, 0);
    setBalances(1000, 2000, 3000);
    e.res.resRow = 7;
    e.solver.borrowedTaxablePost = true;
    e.solver.seppActive = true;
    EXPECT_DOUBLE_EQ(run(), 6000);
    EXPECT_EQ(e.res.resRow, 7) << "no row written";
    EXPECT_TRUE(e.solver.borrowedTaxablePost) << "no flag reset";
    EXPECT_TRUE(e.solver.seppActive);
    doc.plan.distYears = -3;
    EXPECT_DOUBLE_EQ(run(), 6000);
    doc.plan.distYears = std::nan("");
    EXPECT_DOUBLE_EQ(run(), 6000);
}

TEST_F(DistributionLoopTest, RowsFollowTheLastAccumulationRow) {
    startAt(62, 3);
    setBalances(10000, 0, 0);
    e.res.retRow = 4;
    e.res.resRow = 30;  // left by an earlier, longer projection
    run();
    EXPECT_EQ(e.res.resRow, 7);
    EXPECT_FLOAT_EQ(e.res.resTime[5], 1);
}

// ---------------------------------------------------------------------------
// 72(t)

// From 55.2, 100,000 of tax-deferred and 40,000 of taxable money, a need of
// 10,000, no growth, no tax, the Minimum Distribution method. The start test
// at 56.2 passes (accelerated start; 40,000 / 5 + 3,484 covers the need) and
// the payments are the balance over the remaining life expectancy:
//   56.2: 100,000 / 28.7 = 3,484     57.2: 96,516 / 27.9 = 3,459
//   58.2:  93,057 / 27   = 3,446     59.2: 89,611 / 26.1 = 3,433
//   60.2:  86,178 / 25.2 = 3,419     (five payment years, age 59 or more: ends)
// Together 17,241, so 82,759 is left; taxable money pays the rest of each need
// (40,000 - 5 x 10,000 + 17,241 = 7,241 left). At 61.2 the need takes those
// 7,241 and 2,759 of tax-deferred money: 80,000 left, then 10,000 a year.
TEST_F(DistributionLoopTest, SeppRunsFromStartToEnd) {
    startAt(55.2, 10);
    setBalances(40000, 100000, 0);
    doc.alg.allowSepp = true;
    doc.alg.accelSepp = true;
    doc.plan.goalIncome = 10000;
    const double end = run();

    const float payments[] = {3484, 3459, 3446, 3433, 3419};
    for (int row = 1; row <= 5; ++row) {
        EXPECT_TRUE(e.res.resSepp[row]) << row;
        EXPECT_EQ(e.res.resRMD[row], payments[row - 1]) << row;
        EXPECT_FALSE(e.res.resPenalty[row]) << "the payment carries no penalty";
    }
    EXPECT_NEAR(e.res.resTaxDef[5], 82759, 1e-2);
    EXPECT_NEAR(e.res.resTaxable[5], 7241, 1e-2);
    EXPECT_FALSE(e.res.resSepp[6]);
    EXPECT_EQ(e.res.resRMD[6], 0);
    EXPECT_NEAR(e.res.resTaxable[6], 0, 1e-2);
    EXPECT_NEAR(e.res.resTaxDef[6], 80000, 1e-2);
    EXPECT_NEAR(end, 40000, 1e-2);
    EXPECT_FALSE(e.solver.seppActive);
    EXPECT_EQ(e.solver.seppBalance, 0);
    EXPECT_EQ(e.res.firstRMD[0], 3484);
    EXPECT_EQ(e.res.firstRMD[1], 1);
}

TEST_F(DistributionLoopTest, SeppDoesNotStartWhenBlockedLateOrWithoutTaxDeferredMoney) {
    const struct {
        const char* name;
        double startAge;
        bool allow, accel, waitAge;
        float taxDef;
        float taxable;
    } cases[] = {
        {"not allowed", 55.2, false, true, false, 100000, 40000},
        {"the first step ends at 58.0", 57, true, true, false, 100000, 40000},
        {"waiting for the minimum age", 55.2, true, true, true, 100000, 40000},
        {"no tax-deferred money", 55.2, true, true, false, 0, 40000},
        {"enough taxable money without acceleration", 55.2, true, false, false, 100000, 40000},
    };
    for (const auto& c : cases) {
        startAt(c.startAge, 2);
        setBalances(c.taxable, c.taxDef, 0);
        doc.alg.allowSepp = c.allow;
        doc.alg.accelSepp = c.accel;
        doc.alg.seppWaitAge = c.waitAge;
        doc.alg.seppMinAge = 57;
        doc.plan.goalIncome = 10000;
        run();
        EXPECT_FALSE(e.res.resSepp[1]) << c.name;
        EXPECT_EQ(e.res.resRMD[1], 0) << c.name;
    }
}

TEST_F(DistributionLoopTest, SeppStartsAtFiftySevenPointNine) {
    startAt(56.9, 1);
    setBalances(40000, 100000, 0);
    doc.alg.allowSepp = true;
    doc.alg.accelSepp = true;
    doc.plan.goalIncome = 10000;
    run();
    EXPECT_TRUE(e.res.resSepp[1]);
}

// Annuity method with the post-retirement return equal to inflation: the real
// return is 0 and the payment may be at most 100,000 / 5 = 20,000 a year. A
// factor of 5 pays exactly that; a factor of 4.9 would pay 20,408 and never
// starts, even when a near fit from an earlier trial is still flagged.
TEST_F(DistributionLoopTest, SeppPaymentMustBeSustainable) {
    const struct {
        float factor;
        bool nearFit;
        bool starts;
    } cases[] = {
        {5, false, true},
        {4.9f, false, false},
        {4.9f, true, false},
        {5, true, true},
    };
    for (const auto& c : cases) {
        setReturns(3, 3);
        startAt(55.2, 1);
        setBalances(400000, 100000, 0);
        doc.alg.allowSepp = true;
        doc.alg.accelSepp = true;
        doc.alg.seppAnnuity = true;
        doc.alg.seppAnnuityFactor = c.factor;
        e.solver.seppNearFit = c.nearFit;
        doc.plan.goalIncome = 10000;
        run();
        EXPECT_EQ(e.res.resSepp[1], c.starts) << c.factor << " " << c.nearFit;
        EXPECT_NEAR(e.res.resRMD[1], c.starts ? 20000 : 0, 1e-2) << c.factor << " " << c.nearFit;
    }
}

TEST_F(DistributionLoopTest, ANearFitIsFlaggedAndStartsTheSepp) {
    // Minimum Distribution at 56.2: 40,000 / 5 + 3,484 = 11,484, half a dollar
    // short of the need.
    startAt(55.2, 1);
    setBalances(40000, 100000, 0);
    doc.alg.allowSepp = true;
    doc.alg.accelSepp = true;
    doc.plan.goalIncome = 11484.5;
    run();
    EXPECT_TRUE(e.solver.seppNearFit);
    EXPECT_TRUE(e.res.resSepp[1]);

    e.solver.seppNearFit = false;
    doc.plan.goalIncome = 11486;
    run();
    EXPECT_FALSE(e.solver.seppNearFit);
    EXPECT_FALSE(e.res.resSepp[1]);
}

// Amortization at 5% over the 28.7 years left at 56.2 pays
// trunc(5,000 / (1 - 1.05^-28.7)) = trunc(6,635.95) = 6,635. With the one-time conversion to
// Minimum Distribution the method changes once: at 57 (the step ending at
// 57.2), or "when safe" already in the first step, where the taxable money
// (40,000) exceeds 3.8 years of the need.
TEST_F(DistributionLoopTest, AmortizationAndTheConversionToMinimumDistribution) {
    const double amortized = vbTrunc(5000 / (1 - std::pow(1.05, -28.7)));
    ASSERT_EQ(amortized, 6635);
    const struct {
        bool convert;
        float convertAge;
        int convertRow;
        double firstPayment, secondPayment;
    } cases[] = {
        {false, 0, 0, 6635, 6635},
        {true, 57, 2, 6635, vbTrunc((100000 - 6635) / 27.9)},
        {true, 0, 1, 3484, vbTrunc((100000 - 3484) / 27.9)},
    };
    for (const auto& c : cases) {
        startAt(55.2, 3);
        setBalances(40000, 100000, 0);
        doc.alg.allowSepp = true;
        doc.alg.accelSepp = true;
        doc.alg.seppAmortize = true;
        doc.alg.seppToMinDist = c.convert;
        doc.alg.seppConvertAge = c.convertAge;
        doc.plan.goalIncome = 10000;
        run();
        EXPECT_EQ(e.res.resRMD[1], c.firstPayment) << c.convertAge;
        EXPECT_EQ(e.res.resRMD[2], c.secondPayment) << c.convertAge;
        EXPECT_EQ(e.res.seppConvertRow, c.convertRow) << c.convertAge;
        EXPECT_TRUE(doc.alg.seppAmortize) << "the method is restored after the run";
        EXPECT_FALSE(doc.alg.seppAnnuity);
    }
}

TEST_F(DistributionLoopTest, WhileSeppRunsTheAccountIsKeptOutOfOtherDraws) {
    // At 56.2 the 72(t) payment of 3,484 is the only tax-deferred money drawn:
    // the other 1,516 of the need come from the Roth earnings (all of the
    // tax-free balance here), penalised and grossed up to 1,516 / 0.9.
    startAt(55.2, 1);
    setBalances(0, 100000, 10000);
    e.st.rothEarnings = 10000;
    e.st.rothShare = 1;
    doc.alg.allowSepp = true;
    doc.alg.accelSepp = true;
    doc.plan.goalIncome = 5000;  // 10,000 / 5 + 3,484 covers it
    run();
    EXPECT_TRUE(e.res.resSepp[1]);
    EXPECT_NEAR(e.res.resTaxDefChg[1], 3484, 1e-3);
    EXPECT_NEAR(e.res.resTaxDef[1], 96516, 1e-3);
    EXPECT_NEAR(e.res.resTaxFreeChg[1], 1516 / 0.9, 1e-3);
    EXPECT_TRUE(e.res.resPenalty[1]);
    EXPECT_NEAR(e.res.resPenaltyAmt[1], 151.6 / 0.9, 1e-3) << "the payment itself is not penalised";
}

// ---------------------------------------------------------------------------
// Required minimum distributions

// From 70.5 the whole tax-deferred balance pays its RMD: at 71 (26.5 years
// left) 100,000 / 26.5 = 3,773; with no need it goes to taxable money.
TEST_F(DistributionLoopTest, RequiredDistributionsFromSeventyAndAHalf) {
    startAt(70, 2);
    setBalances(0, 100000, 0);
    run();
    EXPECT_EQ(e.res.resRMD[1], 3773);
    EXPECT_NEAR(e.res.resTaxable[1], 3773, 1e-3);
    EXPECT_NEAR(e.res.resTaxDef[1], 96227, 1e-3);
    EXPECT_EQ(e.res.resRMD[2], vbTrunc(96227 / 25.6));
    EXPECT_EQ(e.res.firstRMD[0], 3773);

    startAt(69.4, 2);  // steps end at 70.4 and 71.4
    setBalances(0, 100000, 0);
    run();
    EXPECT_EQ(e.res.resRMD[1], 0);
    EXPECT_EQ(e.res.resRMD[2], 3773);
}

TEST_F(DistributionLoopTest, AHalfFirstStepPaysHalfTheRequiredDistribution) {
    startAt(71, 2);
    e.st.distYearFraction = 0.5;  // steps of 0.5, 1 and 0.5 years
    setBalances(0, 100000, 0);
    run();
    EXPECT_FLOAT_EQ(e.res.resRMD[1], 3773 / 2.0f);
    EXPECT_EQ(e.res.resRMD[2], vbTrunc((100000 - 1886.5) / 25.6));
}

// ---------------------------------------------------------------------------
// The state a projection hands back

struct Snapshot {
    ProjectionState st;
    AlgorithmSettings alg;
};

void expectSameState(const Snapshot& a, const Engine& e) {
    const ProjectionState& s = e.st;
    EXPECT_EQ(s.taxableBal, a.st.taxableBal);
    EXPECT_EQ(s.taxDefBal, a.st.taxDefBal);
    EXPECT_EQ(s.taxFreeBal, a.st.taxFreeBal);
    EXPECT_EQ(s.rothEarnings, a.st.rothEarnings);
    EXPECT_EQ(s.rothShare, a.st.rothShare);
    EXPECT_EQ(s.taxableAtRet, a.st.taxableAtRet);
    EXPECT_EQ(s.taxDefAtRet, a.st.taxDefAtRet);
    EXPECT_EQ(s.taxFreeAtRet, a.st.taxFreeAtRet);
    EXPECT_EQ(s.preGrowth, a.st.preGrowth);
    EXPECT_EQ(s.postGrowth, a.st.postGrowth);
    EXPECT_EQ(s.deflator, a.st.deflator);
    EXPECT_EQ(s.firstYearFraction, a.st.firstYearFraction);
    EXPECT_EQ(s.distYearFraction, a.st.distYearFraction);
    EXPECT_EQ(s.rothContribShare, a.st.rothContribShare);
    EXPECT_EQ(s.savedPreRoi, a.st.savedPreRoi);
    EXPECT_EQ(s.savedPreGrowth, a.st.savedPreGrowth);

    const AlgorithmSettings& g = e.doc.alg;
    const AlgorithmSettings& b = a.alg;
    EXPECT_EQ(g.seppAmortize, b.seppAmortize);
    EXPECT_EQ(g.seppAnnuity, b.seppAnnuity);
    EXPECT_EQ(g.early401kAmt, b.early401kAmt);
    EXPECT_EQ(g.allowSepp, b.allowSepp);
    EXPECT_EQ(g.seppToMinDist, b.seppToMinDist);
    EXPECT_EQ(g.seppConvertAge, b.seppConvertAge);
    EXPECT_EQ(g.seppRate, b.seppRate);
    EXPECT_EQ(g.seppShare, b.seppShare);
    EXPECT_EQ(g.tdWithdrawMin, b.tdWithdrawMin);
    EXPECT_EQ(g.rothConvert, b.rothConvert);
    EXPECT_EQ(g.borrowLevel, b.borrowLevel);
    EXPECT_EQ(g.borrowRate, b.borrowRate);
}

// A 72(t) plan converted to Minimum Distribution that also borrows, with the
// age-55 set-aside, Roth earnings and a Roth conversion: every value a run
// changes on the way is back afterwards, run after run.
TEST_F(DistributionLoopTest, TheStateIsHandedBackUnchanged) {
    setReturns(6, 2);
    startAt(55.2, 12);
    setBalances(5000, 150000, 30000);
    e.st.rothEarnings = 5000;
    e.st.rothShare = 0.4f;
    e.st.distYearFraction = 0.3;
    doc.alg.allowSepp = true;
    doc.alg.accelSepp = true;
    doc.alg.seppAmortize = true;
    doc.alg.seppToMinDist = true;
    doc.alg.seppConvertAge = 57;
    doc.alg.early401kOn = true;
    doc.alg.early401kAmt = 10000;
    doc.alg.tdWithdrawMin = 1;
    doc.alg.allowEarlyTD = true;
    doc.alg.rothConvert = true;
    doc.tax.fedBrackets[kFilingSingle][1] = 10000;
    doc.tax.stdDeduction[kFilingSingle] = 5000;
    doc.plan.goalIncome = 20000;

    const Snapshot before{e.st, doc.alg};
    const double first = run();
    EXPECT_TRUE(e.st.borrowed);
    EXPECT_TRUE(e.res.resSepp[2]);
    EXPECT_GT(e.res.seppConvertRow, 0);
    expectSameState(before, e);

    const double second = run();
    EXPECT_EQ(first, second) << "a second run from the restored state gives the same result";
    expectSameState(before, e);
}

// ---------------------------------------------------------------------------
// The loop keeps the look-ahead event amounts of a projection instead of
// evaluating them again every year; the results must be those of steps that
// evaluate everything afresh.

// The year loop for a plan without 72(t) and without the age-55 set-aside,
// one consumeOneYear after the other.
double stepByStep(Engine& e) {
    const Plan& p = e.doc.plan;
    e.solver.seppActive = false;
    e.solver.seppBlocked = true;
    resetDeficit(e);
    e.res.firstRMD[0] = 0;
    e.st.distPayment = 0;
    e.solver.seppBalance = 0;
    e.res.rewindToRetirement();
    const double f = e.st.distYearFraction;
    const double n = p.distYears + f >= 1 ? p.distYears + f : p.distYears;
    double yf = 1 - f;
    double since = 0;
    double total = 0;
    for (int i = 1; i <= std::trunc(n); ++i) {
        since += yf;
        total = consumeOneYear(e, since, yf);
        yf = 1;
    }
    if (n > std::trunc(n)) total = consumeOneYear(e, p.distYears, n - std::trunc(n));
    return total;
}

void expectSameRows(const ResultsTable& a, const ResultsTable& b, const char* name) {
    ASSERT_EQ(a.resRow, b.resRow) << name;
    for (int r = a.retRow + 1; r <= a.resRow; ++r) {
        EXPECT_EQ(a.resTime[r], b.resTime[r]) << name << " row " << r;
        EXPECT_EQ(a.resTotal[r], b.resTotal[r]) << name << " row " << r;
        EXPECT_EQ(a.resTaxable[r], b.resTaxable[r]) << name << " row " << r;
        EXPECT_EQ(a.resTaxDef[r], b.resTaxDef[r]) << name << " row " << r;
        EXPECT_EQ(a.resTaxFree[r], b.resTaxFree[r]) << name << " row " << r;
        EXPECT_EQ(a.resTaxableChg[r], b.resTaxableChg[r]) << name << " row " << r;
        EXPECT_EQ(a.resTaxDefChg[r], b.resTaxDefChg[r]) << name << " row " << r;
        EXPECT_EQ(a.resTaxFreeChg[r], b.resTaxFreeChg[r]) << name << " row " << r;
        EXPECT_EQ(a.resTax[r], b.resTax[r]) << name << " row " << r;
        EXPECT_EQ(a.resPenalty[r], b.resPenalty[r]) << name << " row " << r;
        EXPECT_EQ(a.resRothBasis[r], b.resRothBasis[r]) << name << " row " << r;
        EXPECT_EQ(a.resShortfall[r], b.resShortfall[r]) << name << " row " << r;
        EXPECT_EQ(a.resTaxableIncome[r], b.resTaxableIncome[r]) << name << " row " << r;
        EXPECT_EQ(a.resRothConversion[r], b.resRothConversion[r]) << name << " row " << r;
    }
}

TEST_F(DistributionLoopTest, KeptLookAheadAmountsGiveTheSameProjection) {
    loadDefaultTaxTables(doc);
    doc.plan.stateTaxRate = 5;
    doc.plan.fedTaxRate = 25;
    setReturns(6, 3);
    const auto addEvent = [&](double generic, double taxDef, double taxable, double taxFree,
                              Date start, Date end, bool taxed, bool penalty) {
        EventFields f;
        f.name = "Event " + std::to_string(doc.events.eventCount + 1);
        f.generic = generic;
        f.taxDef = taxDef;
        f.taxable = taxable;
        f.taxFree = taxFree;
        f.start = start;
        f.end = end;
        f.taxed = taxed;
        f.penalty = penalty;
        f.inflAdj = true;
        ASSERT_TRUE(doc.events.appendEvent(f));
    };
    addEvent(0, 0, -3000, 0, makeDate(2015, 1, 1), makeDate(2025, 1, 1), false, false);
    addEvent(0, -2000, 0, 0, makeDate(2014, 3, 1), makeDate(2017, 1, 1), true, true);
    addEvent(0, 0, 0, -4000, makeDate(2014, 7, 1), makeDate(2014, 7, 1), true, true);
    addEvent(0, -5000, 0, 5000, makeDate(2016, 5, 1), makeDate(2016, 5, 1), true, false);
    addEvent(8000, 0, 0, 0, makeDate(2018, 1, 1), makeDate(2040, 1, 1), true, false);
    addEvent(0, 0, 20000, 0, makeDate(2024, 2, 1), makeDate(2024, 2, 1), false, false);

    const struct {
        const char* name;
        float level;
        double yearsToRet;  // 0: no accumulation row, so the Roth column moves
        bool closedTable;   // a previous projection left endRow set
    } cases[] = {
        {"level 0", 0, 2, false},
        {"level 1", 1, 2, false},
        {"level 1 without accumulation rows", 1, 0, false},
        {"level 0 over a closed table", 0, 2, true},
    };
    for (const auto& c : cases) {
        Plan& p = doc.plan;
        startAt(55, 20);
        p.yearsToRet = c.yearsToRet;
        p.distStartAge = 55 + c.yearsToRet;
        p.goalIncome = 45000;
        p.taxableAssets = 60000;
        p.taxDefAssets = 250000;
        // Little tax-free money outside the Roth earnings, so that the tax-free
        // withdrawal's taxable part depends on the Roth column it reads.
        p.taxFreeAssets = 6000;
        doc.alg.borrowLevel = c.level;
        e.st.preGrowth = 1.06;
        e.res.resetResults(doc);
        calcNetWorth(e);
        e.st.rothEarnings = 4000;
        e.st.rothShare = 0.6f;
        e.st.distYearFraction = 0.4;
        if (c.closedTable) {
            run();
            e.res.markProjectionEnd(doc);
        }

        const ResultsTable before = e.res;
        const ProjectionState start = e.st;
        const double kept = run();
        const ResultsTable withKept = e.res;
        const float conversionTotal = e.st.eventConversionTotal;
        const double penaltyBase = e.st.penaltyBase;

        e.res = before;
        e.st = start;
        const double afresh = stepByStep(e);
        EXPECT_EQ(kept, afresh) << c.name;
        expectSameRows(withKept, e.res, c.name);
        EXPECT_EQ(conversionTotal, e.st.eventConversionTotal) << c.name;
        EXPECT_EQ(penaltyBase, e.st.penaltyBase) << c.name;
        e.st = start;
    }
}

// ---------------------------------------------------------------------------
// A whole plan

// From 45 to 95: 100,000 taxable and 200,000 tax-free money grow at 6% for 15
// years to 239,655.82 and 479,311.64 at 60. Then 30,000 a year, no tax, 5%:
//   taxable T(k) = 1.05^k (T0 - 630,000) + 630,000 while it lasts:
//     T(1) = 220,138.61, T(9) = 24,448.06;
//   the tax-free money grows untouched to F(9) = 479,311.64 x 1.05^9 = 743,569.67;
//   in year 10 taxable money gives its 24,448.06 and tax-free money 5,551.94:
//     F(10) = (743,569.67 - 5,551.94) x 1.05 = 774,918.61;
//   then F(k) = 1.05^(k-10) (F(10) - 630,000) + 630,000, so at 95
//     F(35) = 3.3863549 x 144,918.61 + 630,000 = 1,120,745.87.
TEST_F(DistributionLoopTest, AWholePlanFromFortyFiveToNinetyFive) {
    Plan& p = doc.plan;
    startAt(45, 35);
    p.yearsToRet = 15;
    p.distStartAge = 60;
    p.preROI = 6;
    setReturns(5, 0);
    e.st.preGrowth = 1.06;
    p.taxableAssets = 100000;
    p.taxFreeAssets = 200000;
    p.goalIncome = 30000;
    e.res.resetResults(doc);
    calcNetWorth(e);
    ASSERT_EQ(e.res.retRow, 15);

    const double t0 = 100000 * std::pow(1.06, 15);
    const double f0 = 200000 * std::pow(1.06, 15);
    EXPECT_NEAR(t0, 239655.82, 0.01);
    EXPECT_NEAR(e.st.taxableBal, t0, 0.1);
    EXPECT_NEAR(e.st.taxFreeBal, f0, 0.1);

    const double end = run();

    const auto taxableAfter = [&](int k) { return std::pow(1.05, k) * (t0 - 630000) + 630000; };
    const double t9 = taxableAfter(9);
    const double f10 = (f0 * std::pow(1.05, 9) - (30000 - t9)) * 1.05;
    const double f35 = std::pow(1.05, 25) * (f10 - 630000) + 630000;
    EXPECT_NEAR(taxableAfter(1), 220138.61, 0.01);
    EXPECT_NEAR(t9, 24448.06, 0.01);
    EXPECT_NEAR(f10, 774918.61, 0.01);
    EXPECT_NEAR(f35, 1120745.87, 0.01);

    const ResultsTable& r = e.res;
    EXPECT_EQ(r.resRow, 50);
    EXPECT_FLOAT_EQ(r.resTime[16], 16);
    EXPECT_NEAR(r.resTaxable[16], taxableAfter(1), 0.5);
    EXPECT_NEAR(r.resTaxableChg[16], 30000, 0.01);
    EXPECT_NEAR(r.resTaxable[24], t9, 0.5);
    EXPECT_NEAR(r.resTaxable[25], 0, 0.01);
    EXPECT_NEAR(r.resTaxableChg[25], t9, 0.5);
    EXPECT_NEAR(r.resTaxFreeChg[25], 30000 - t9, 0.5);
    EXPECT_NEAR(r.resTaxFree[25], f10, 1);
    EXPECT_FLOAT_EQ(r.resTime[50], 50);
    EXPECT_NEAR(r.resTaxFree[50], f35, 5);
    EXPECT_NEAR(end, f35, 5);
    EXPECT_FALSE(e.st.borrowed);
    for (int row = 16; row <= 50; ++row) EXPECT_NEAR(r.resShortfall[row], 0, 0.01) << row;
}

}  // namespace
}  // namespace kv
