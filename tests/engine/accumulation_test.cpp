/*
 * Tests how calcNetWorth grows the taxable, tax-deferred and tax-free balances from the plan date
 * to retirement and on to the distribution start, with hand-checked numbers. The fixture builds a
 * plan with no inflation. project() then derives the growth factors, clears the results table and
 * runs the projection, in that order. The tests cover step lengths, timed events, withdrawal
 * order, the Roth share, borrowing, oversized horizons and one worked example. A final
 * parameterized suite requires that the walks run together give the same bits as calcNetWorth-like
 * walks run one after another.
 */
#include "engine/accumulation.h"

#include <cmath>
#include <ostream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/money_rules.h"
#include "engine/reference_plan.h"

namespace kv {
namespace {

// A plan in today's dollars without inflation, so that growth is easy to follow.
class AccumulationTest : public ::testing::Test {
protected:
    // Age 60 on the plan date, retiring after 2 years with distributions from 62, so by default
    // retirement and the distribution start share one row. The account count is zero, so only the
    // plan's own balances and events take part.
    void SetUp() override {
        Plan& p = doc.plan;
        p.planDate = makeDate(2011, 1, 1);
        p.birthDate = makeDate(1951, 1, 1);
        p.curAge = 60;
        p.yearsToRet = 2;
        p.distStartAge = 62;
        p.distYears = 25;
        p.preROI = 10;
        p.postROI = 5;
        p.fedTaxRate = 25;
        p.inflation = 0;
        doc.controls.inflationText = "0.00";
        doc.alg.calendarYears = false;
        doc.alg.borrowRate = 8;
        fillNameTables(doc.accounts);
        doc.accounts.acctCount = "0";
    }
    // Called after a test edits the plan, because the growth factors are computed here from the
    // percentages: preROI 10 gives preGrowth 1.10 and postROI 5 gives 1.05.
    void project() {
        e.st.deflator = 1;
        e.st.preGrowth = 1 + doc.plan.preROI / 100;
        e.st.postGrowth = 1 + doc.plan.postROI / 100;
        // Results are cleared before each run, so a test that projects twice, as
        // BorrowingFlagsBeforeRetirement does, does not read rows from the first run.
        e.res.resetResults(doc);
        calcNetWorth(e);
    }
    // The name uses the event count plus one, so each added event gets a distinct name. A failed
    // ASSERT here returns only from this helper, and the test then goes on.
    void addGenericEvent(double amount, Date start, Date end, bool taxed = false) {
        EventFields f;
        f.name = "Generic " + std::to_string(doc.events.eventCount + 1);
        f.generic = amount;
        f.start = start;
        f.end = end;
        f.taxed = taxed;
        ASSERT_TRUE(doc.events.appendEvent(f));
    }
    // The schedule's step lengths, read back from the rows' times.
    std::vector<double> stepLengths() const {
        std::vector<double> lengths;
        // Covers rows 1 through retRow only, so the vector has retRow entries. Each entry is the
        // difference between a row's time and the row before it, so steps after retirement are not
        // counted.
        for (int r = 1; r <= e.res.retRow; ++r) {
            lengths.push_back(static_cast<double>(e.res.resTime[r]) - e.res.resTime[r - 1]);
        }
        return lengths;
    }
    PlanDocument doc;
    Engine e{doc};
};

// Distribution start moves to 63, one step past retirement. Taxable 1,000 grows at 10% to 1,100
// and then 1,210, the balance at retirement. It then earns the 5% post-retirement return, giving
// 1,270.5. Tax-deferred 2,000 reaches 2,420, so retAssets is 3,630 and distStartAssets is 3,630 ×
// 1.05 = 3,811.5.
TEST_F(AccumulationTest, GrowsEachCategoryToRetirementAndDistributionStart) {
    doc.plan.taxableAssets = 1000;
    doc.plan.taxDefAssets = 2000;
    doc.plan.taxFreeAssets = 0;
    doc.plan.distStartAge = 63;
    project();
    ASSERT_EQ(e.res.retRow, 3);
    EXPECT_NEAR(e.res.resTaxable[1], 1100, 1e-3);
    EXPECT_NEAR(e.res.resTaxable[2], 1210, 1e-3);
    EXPECT_NEAR(e.res.resTaxable[3], 1270.5, 1e-2) << "the post-retirement return after retirement";
    EXPECT_NEAR(e.st.taxableAtRet, 1210, 1e-3);
    EXPECT_NEAR(e.st.taxDefAtRet, 2420, 1e-3);
    EXPECT_NEAR(doc.plan.retAssets, 3630, 1e-2);
    EXPECT_NEAR(doc.plan.distStartAssets, 3630 * 1.05, 1e-1);
    EXPECT_DOUBLE_EQ(e.doc.plan.preROI, 10) << "the pre-retirement return is restored";
    EXPECT_EQ(e.st.yearFraction, 1);
}

// The 100 saved in year 1 appears undiminished in row 1. Row 2 is 100 × 1.10 + 100 = 210, which
// shows that a contribution starts growing only in the following step.
TEST_F(AccumulationTest, SavingsEarnNothingInTheYearTheyAreMade) {
    doc.plan.taxDefContrib = 100;
    project();
    EXPECT_NEAR(e.res.resTaxDef[1], 100, 1e-4);
    EXPECT_NEAR(e.res.resTaxDef[2], 210, 1e-4);
    EXPECT_NEAR(e.res.resTaxDefChg[1], 100, 1e-4);
}

// One schedule shape and its expected step lengths. yearsToDistStart is measured from the current
// age, and an empty lengths vector means no steps up to retirement.
struct ScheduleCase {
    const char* name;
    bool aligned;
    double firstYearFraction;
    double yearsToRet;
    double yearsToDistStart;
    std::vector<double> lengths;
};

class ScheduleTest : public AccumulationTest, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(ScheduleTest, StepLengths) {
    const ScheduleCase& c = GetParam();
    doc.alg.calendarYears = c.aligned;
    // The first schedule year's fraction is written straight into the engine state instead of
    // being derived from a year-start date.
    e.st.firstYearFraction = c.firstYearFraction;
    doc.plan.yearsToRet = c.yearsToRet;
    doc.plan.distStartAge = doc.plan.curAge + c.yearsToDistStart;
    doc.plan.taxableAssets = 1000;
    project();
    const std::vector<double> got = stepLengths();
    // The size is checked as fatal first, so the loop below never indexes past either vector.
    ASSERT_EQ(got.size(), c.lengths.size()) << c.name;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.lengths[i], 1e-4) << c.name << " step " << i + 1;
}

// The two cases near 5 and 10 years show the difference between modes: aligned, a 0.005 remainder
// is dropped, but unaligned, a 0.004 remainder becomes its own step. With a first-year fraction of
// 0.25, the first step is 0.75 long, and the steps 0.75 + 1 + 1 + 1 + 1 + 0.25 reach the 5-year
// distribution start. The suffix is "Case" plus the index, because the descriptive names contain
// characters that test names may not.
INSTANTIATE_TEST_SUITE_P(
    Accumulation, ScheduleTest,
    ::testing::Values(
        ScheduleCase{"aligned 10.005 years: the remainder makes no step", true, 0, 10.005, 10.005,
                     std::vector<double>(10, 1.0)},
        ScheduleCase{"aligned 10.5 years", true, 0, 10.5, 10.5,
                     {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.5}},
        ScheduleCase{"aligned 0.005 years: no step", true, 0, 0.005, 0.005, {}},
        ScheduleCase{"aligned horizon within the first schedule year", true, 0.5, 0.3, 0.3, {0.3}},
        ScheduleCase{"aligned plan date a quarter into the year, retirement 3.5 years later", true,
                     0.25, 3.5, 5, {0.75, 1, 1, 1, 1, 0.25}},
        ScheduleCase{"not aligned 5.004 years to retirement", false, 0, 5.004, 5.004,
                     {1, 1, 1, 1, 1, 0.004}},
        ScheduleCase{"not aligned, retired now", false, 0, 0, 3, {1, 1, 1}},
        ScheduleCase{"distribution start at retirement", false, 0, 3, 3, {1, 1, 1}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Retirement at 3.5 years falls inside step 4, which runs from 2.75 to 3.75. Only 0.75 of a year
// of the 1,000 savings is credited (750), and row 5 carries none. The balance at retirement lies
// strictly between rows 3 and 4.
TEST_F(AccumulationTest, AlignedRetirementStepIsSplitAtTheRetirementDate) {
    doc.alg.calendarYears = true;
    e.st.firstYearFraction = 0.25;
    doc.plan.yearsToRet = 3.5;
    doc.plan.distStartAge = doc.plan.curAge + 5;
    doc.plan.taxableContrib = 1000;
    project();
    // Step 4 runs from 2.75 to 3.75 years: 0.75 before retirement, 0.25 after,
    // one row whose savings figure covers the 0.75 years.
    EXPECT_FLOAT_EQ(e.res.resTime[4], 3.75f);
    EXPECT_NEAR(e.res.resTaxableChg[4], 750, 1e-3);
    EXPECT_NEAR(e.res.resTaxableChg[5], 0, 1e-6);
    EXPECT_GT(e.st.taxableAtRet, e.res.resTaxable[3]);
    EXPECT_LT(e.st.taxableAtRet, e.res.resTaxable[4]);
}

// Twenty aligned whole years end exactly at retirement, so the final row still carries a full
// year's 100 of savings. The balance at retirement equals the running balance. Because the
// distribution start is also at 20 years, retAssets equals distStartAssets.
TEST_F(AccumulationTest, AlignedRetirementAtTheLastStepsEnd) {
    doc.alg.calendarYears = true;
    doc.plan.yearsToRet = 20;
    doc.plan.distStartAge = doc.plan.curAge + 20;
    doc.plan.taxableContrib = 100;
    doc.plan.taxableAssets = 1000;
    project();
    ASSERT_EQ(e.res.retRow, 20);
    EXPECT_NEAR(e.res.resTaxableChg[20], 100, 1e-4) << "all twenty steps carry savings";
    EXPECT_FLOAT_EQ(e.st.taxableAtRet, e.st.taxableBal);
    EXPECT_FLOAT_EQ(doc.plan.retAssets, doc.plan.distStartAssets);
}

// With no events, distStartAssets is just each category grown two years at 10%: (500 + 700 + 900)
// × 1.21 = 2,541.
TEST_F(AccumulationTest, NoEventsLeavesTheWalksResults) {
    doc.plan.taxableAssets = 500;
    doc.plan.taxFreeAssets = 700;
    doc.plan.taxDefAssets = 900;
    project();
    const float walksTotal = static_cast<float>(500 * 1.21 + 700 * 1.21 + 900 * 1.21);
    EXPECT_NEAR(doc.plan.distStartAssets, walksTotal, 1e-2);
}

TEST_F(AccumulationTest, GenericWithdrawalTakesCategoriesInOrder) {
    // One-time withdrawal of 2,000 at the end of the first year: 500 taxable,
    // 200 tax-free, then the 1,300 left from tax-deferred grossed up by 1.35.
    doc.plan.yearsToRet = 1;
    // A one-year horizon with zero growth keeps every amount at face value, so the 2,000
    // withdrawal can be traced exactly: 10,000 − 1,755 = 8,245 tax-deferred.
    doc.plan.distStartAge = 61;
    doc.plan.preROI = 0;
    doc.plan.taxableAssets = 500;
    doc.plan.taxFreeAssets = 200;
    doc.plan.taxDefAssets = 10000;
    // A one-time event 100 days after the plan date falls within the first step.
    const Date when = doc.plan.planDate + 100;
    addGenericEvent(-2000, when, when);
    project();
    EXPECT_NEAR(e.res.resTaxable[1], 0, 1e-3);
    EXPECT_NEAR(e.res.resTaxFree[1], 0, 1e-3);
    EXPECT_NEAR(e.res.resTaxDef[1], 10000 - 1300 * 1.35, 1e-2);
}

// Tax-free money other than the Roth earnings leaves while the earnings stay,
// so the Roth share of what remains rises (at most to 1). A 1,000 tax-free
// balance of which 500 is Roth money (300 contributed, 200 earnings).
TEST_F(AccumulationTest, TaxFreeWithdrawalRaisesTheRothShareOfWhatRemains) {
    // The starting share is 500 / 1,000 = 0.5. Withdrawing 400 leaves 600, and the share becomes
    // 0.5 × 1,000 / 600 ≈ 0.833. Withdrawing 900 would give 0.5 × 1,000 / 100 = 5, which is capped
    // at 1. An emptied balance or a deposit leaves 0.5 unchanged.
    const struct {
        const char* name;
        double withdrawal;
        double rothBasis;
        float share;
    } cases[] = {
        {"400 of the 800 outside the earnings", -400, 300, 0.5f * 1000 / 600},
        {"all 800 outside the earnings: capped at 1", -900, 300, 1},
        {"a balance emptied: no share to rescale", -1000, 500, 0.5f},
        {"a deposit leaves the share alone", 400, 300, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Events are cleared and the plan is re-entered on each pass, so every case runs with a
        // single event and the same starting balances.
        doc.events = FinancialEvents{};
        doc.plan.yearsToRet = 1;
        doc.plan.distStartAge = 61;
        doc.plan.preROI = 0;
        doc.plan.taxableAssets = 0;
        doc.plan.taxFreeAssets = 1000;
        doc.plan.taxDefAssets = 10000;
        doc.intvw.assetEntryMethod = 0;
        doc.intvw.intvwRoth = 500;
        doc.intvw.intvwRothBasis = static_cast<float>(c.rothBasis);
        const Date when = doc.plan.planDate + 100;
        addGenericEvent(c.withdrawal, when, when);
        project();
        EXPECT_FLOAT_EQ(e.st.rothShare, c.share);
    }
}

// 1,350 of tax-deferred money covers 1,000 of the withdrawal after the 1.35 gross-up. The
// remaining 500 turns the taxable balance negative at face value.
TEST_F(AccumulationTest, GenericWithdrawalBeyondEverythingIsBorrowed) {
    doc.plan.yearsToRet = 1;
    doc.plan.distStartAge = 61;
    doc.plan.preROI = 0;
    doc.plan.taxDefAssets = 1350;  // covers 1,000 grossed up
    const Date when = doc.plan.planDate + 100;
    addGenericEvent(-1500, when, when);
    project();
    EXPECT_NEAR(e.res.resTaxDef[1], 0, 1e-3);
    EXPECT_NEAR(e.res.resTaxable[1], -500, 1e-2) << "the rest is borrowed, no longer grossed up";
}

// The negative taxable balance grows at the 8% borrowing rate, not the 10% return: −5,000 →
// −5,400, plus the 1,000 deposit gives −4,400. Next year, −5,832 + 1,080 = −4,752.
TEST_F(AccumulationTest, DepositIntoABorrowedBalanceIsCarriedAtTheBorrowingRate) {
    doc.plan.yearsToRet = 3;
    doc.plan.distStartAge = 63;
    doc.plan.taxableAssets = -5000;
    const Date when = doc.plan.planDate + 100;
    addGenericEvent(1000, when, when);
    project();
    // The walk grows the debt at 8%; the deposit made in the first year is
    // carried into the second at 8% too, since row 1 is still below 0.
    EXPECT_NEAR(e.res.resTaxable[1], -5400 + 1000, 1e-2);
    EXPECT_NEAR(e.res.resTaxable[2], -5400 * 1.08 + 1080, 1e-2);
}

// The same engine is projected twice. Only the second run, with calendar alignment, sets the
// pre-retirement borrowing flag for the negative tax-deferred balance.
TEST_F(AccumulationTest, BorrowingFlagsBeforeRetirement) {
    doc.plan.yearsToRet = 2;
    doc.plan.distStartAge = 62;
    doc.plan.taxDefAssets = -100;
    project();
    EXPECT_FALSE(e.solver.borrowedTaxDefPre) << "without alignment no pre-retirement flag survives";
    EXPECT_FALSE(e.solver.borrowedTaxablePre);

    // Aligned: the generic-events walk checks after every step.
    doc.alg.calendarYears = true;
    project();
    EXPECT_TRUE(e.solver.borrowedTaxDefPre);
    EXPECT_FALSE(e.solver.borrowedTaxablePre);
    EXPECT_FALSE(e.solver.borrowedTaxFreePre);
}

// A 5,000-year horizon must not write rows past kLastResultRow. A NaN horizon produces no rows
// before retirement at all.
TEST_F(AccumulationTest, HugeHorizonsStayInsideTheTable) {
    doc.plan.yearsToRet = 5000;
    doc.plan.distStartAge = 5060;
    doc.plan.taxableAssets = 1;
    project();
    EXPECT_LE(e.res.retRow, kLastResultRow);
    doc.plan.yearsToRet = std::nan("");
    project();
    EXPECT_EQ(e.res.retRow, 0);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// A person of 45 retiring at 65 with four events of different kinds, worked by
// hand (today's dollars, no inflation, 5% a year, schedule not aligned, so
// step k ends on 31 December of 2010 + k):
//   taxable:  10,000 growing 5% a year; an untaxed inheritance of 50,000 on
//             30 June 2021 lands in step 11:
//             T20 = 10,000 x 1.05^20 + 50,000 x 1.05^9 = 104,099.39
//   generic:  a car bought for 10,000 on 1 March 2016 (step 6) comes out of the
//             taxable money (13,400.96 by then) and its effect grows on for 14 steps:
//             -10,000 x 1.05^14 = -19,799.32
//   tax-deferred: 1,000 a year from the plan date to 31 December 2030; the
//             first step ends the day before the anniversary, so it brings
//             1,000 x 364/365 = 997.26, every later step 1,000:
//             D20 = 997.26 x 1.05^19 + 1,000 x (1.05^19 - 1) / 0.05 = 33,059.03
//   tax-free: a one-time gift of 5,000 on 30 June 2030 (step 20): F20 = 5,000
// Assets at retirement = distribution start = 84,300.07 + 33,059.03 + 5,000
//                                           = 122,359.10
TEST_F(AccumulationTest, FortyFiveYearOldWithFourEvents) {
    // Every figure below comes from the hand calculation above. The tolerance of 0.5 allows for
    // float rounding over twenty steps.
    Plan& p = doc.plan;
    p.curAge = 45;
    p.yearsToRet = 20;
    p.distStartAge = 65;
    p.preROI = 5;
    p.postROI = 5;
    p.taxableAssets = 10000;

    EventFields inheritance;
    inheritance.name = "Inheritance";
    inheritance.taxable = 50000;
    inheritance.start = inheritance.end = makeDate(2021, 6, 30);
    ASSERT_TRUE(doc.events.appendEvent(inheritance));
    // The negative generic amount is the car purchase. It is drawn from the taxable balance, which
    // is large enough, so no other category is touched.
    addGenericEvent(-10000, makeDate(2016, 3, 1), makeDate(2016, 3, 1));
    EventFields savings;
    savings.name = "Extra 401(k)";
    savings.taxDef = 1000;
    savings.start = p.planDate;
    savings.end = makeDate(2030, 12, 31);
    ASSERT_TRUE(doc.events.appendEvent(savings));
    EventFields gift;
    gift.name = "Gift";
    gift.taxFree = 5000;
    gift.start = gift.end = makeDate(2030, 6, 30);
    ASSERT_TRUE(doc.events.appendEvent(gift));

    project();
    ASSERT_EQ(e.res.retRow, 20);
    EXPECT_NEAR(e.res.resTaxable[20], 84300.07, 0.5);
    EXPECT_NEAR(e.res.resTaxDef[20], 33059.03, 0.5);
    EXPECT_NEAR(e.res.resTaxFree[20], 5000, 0.01);
    // Row 6 is 13,400.96 − 10,000 = 3,400.96. The purchase is subtracted in the step it occurs and
    // earns nothing negative within that step.
    EXPECT_NEAR(e.res.resTaxable[6], 10000 * std::pow(1.05, 6) - 10000, 0.05);
    EXPECT_NEAR(p.retAssets, 122359.10, 1);
    EXPECT_NEAR(p.distStartAssets, 122359.10, 1);
}

// With future dollars shown and inflation at 3%, the savings figure stays 1,000 in row 1 and grows
// by 3% in each later row: row 3 is 1,000 × 1.03² = 1,060.9.
TEST_F(AccumulationTest, FutureDollarsInflateSavingsFigures) {
    doc.controls.futureDollarsShown = true;
    doc.controls.inflationText = "3.00";
    doc.plan.taxableContrib = 1000;
    doc.plan.yearsToRet = 3;
    doc.plan.distStartAge = 63;
    project();
    EXPECT_NEAR(e.res.resTaxableChg[1], 1000, 1e-3);
    EXPECT_NEAR(e.res.resTaxableChg[3], 1000 * 1.03 * 1.03, 1e-2);
}

}  // namespace
}  // namespace kv

// ---------------------------------------------------------------------------
// The category walks run side by side must give what each gives on its own.

namespace kv {
namespace {

// calcNetWorth with the walks run one after the other, as three separate
// walks over the schedule.
void walksOneAtATime(Engine& e) {
    // The scope object lives for the whole function, so every walk below runs inside one
    // projection. The three category sums run in sequence, and the generic-events walk runs only
    // after the retirement row is marked and the deficit is reset.
    const ProjectionScope scope(e);
    e.st.taxableBal = sumTaxable(e);
    e.st.taxDefBal = sumTaxDeferred(e);
    e.st.taxFreeBal = sumTaxFree(e);
    // The three balances are added in double and rounded once to float. The comparison test checks
    // bits, so any change in this arithmetic shows up as a failure.
    e.doc.plan.distStartAssets = static_cast<float>(static_cast<double>(e.st.taxableBal) +
                                                    e.st.taxDefBal + e.st.taxFreeBal);
    e.res.markRetirementRow();
    resetDeficit2(e);
    sumGenEvents(e);
    e.doc.plan.retAssets = static_cast<float>(static_cast<double>(e.st.taxDefAtRet) +
                                              e.st.taxableAtRet + e.st.taxFreeAtRet);
}

// Every event built here is marked taxed and subject to penalty, so the penalty paths in each
// category are exercised.
void addFields(PlanDocument& doc, const char* name, double generic, double taxable, double taxDef,
               double taxFree, Date start, Date end) {
    EventFields f;
    f.name = name;
    f.generic = generic;
    f.taxable = taxable;
    f.taxDef = taxDef;
    f.taxFree = taxFree;
    f.start = start;
    f.end = end;
    f.taxed = true;
    f.penalty = true;
    ASSERT_TRUE(doc.events.appendEvent(f));
}

// A named plan builder. build receives an engine whose document is empty and fills in the whole
// plan.
struct WalkCase {
    const char* name;
    void (*build)(Engine&);
};

// gtest calls this to print a WalkCase, so failure messages show the case name instead of raw
// bytes.
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

// Builders that change the plan after the reference plan is built re-derive the projection factors
// or the schedule alignment at the end, so the state matches the edited plan.
const WalkCase kWalkCases[] = {
    {"Reference", testplans::buildReferencePlan},
    {"WorstCase", testplans::buildWorstCasePlan},
    // Calendar years starting in July: retirement falls inside a step.
    {"AlignedSplitStep",
     [](Engine& e) {
         testplans::buildReferencePlan(e);
         e.doc.alg.calendarYears = true;
         e.doc.alg.yearStartMonth = 7;
         e.doc.alg.yearStartDay = 1;
         calcScheduleAlignment(e);
     }},
    // Steps between retirement and a later distribution start, with tax-free
    // withdrawals before 60 (judged against the running tax-free balance) and
    // early withdrawals from every category.
    {"LateDistributionStartAndEarlyWithdrawals",
     [](Engine& e) {
         testplans::buildReferencePlan(e);
         Plan& p = e.doc.plan;
         p.yearsToRet = 10;
         p.distStartAge = 62;
         addFields(e.doc, "Early withdrawals", -3000, -2000, -4000, -6000, makeDate(2013, 5, 1),
                   makeDate(2022, 5, 1));
         addFields(e.doc, "Deposit", 0, 1500, 2500, 3500, makeDate(2012, 1, 1), makeDate(2012, 1, 1));
         testplans::deriveProjectionFactors(e);
     }},
    // Required distributions during the savings years.
    {"RequiredDistributionsBeforeDistributionStart",
     [](Engine& e) {
         testplans::buildReferencePlan(e);
         Plan& p = e.doc.plan;
         p.curAge = 66;
         p.birthDate = makeDate(1945, 3, 15);
         p.yearsToRet = 2;
         p.distStartAge = 75;
         testplans::deriveProjectionFactors(e);
     }},
    // A Roth conversion: its running total goes from one walk to the next.
    {"RothConversion",
     [](Engine& e) {
         testplans::buildReferencePlan(e);
         addFields(e.doc, "Conversion", 0, 0, -10000, 10000, makeDate(2014, 1, 1), makeDate(2018, 1, 1));
         testplans::deriveProjectionFactors(e);
     }},
    {"BorrowedBalances",
     [](Engine& e) {
         testplans::buildReferencePlan(e);
         addFields(e.doc, "Spending", -90000, -50000, -60000, -40000, makeDate(2012, 1, 1),
                   makeDate(2016, 1, 1));
         testplans::deriveProjectionFactors(e);
     }},
};

class WalksTogetherTest : public ::testing::TestWithParam<WalkCase> {};

// Stops at the first row that differs, printing both values. Only that column is abandoned,
// because a fatal assertion returns from this helper alone.
template <typename Column>
void expectSameColumn(const Column& a, const Column& b, const char* name) {
    for (std::size_t r = 0; r < a.size(); ++r) {
        ASSERT_TRUE(sameBits(a[r], b[r])) << name << " row " << r << ": " << a[r] << " vs " << b[r];
    }
}

// Both dollar modes run, each on two separately built documents and engines, so neither projection
// can see the other's state.
TEST_P(WalksTogetherTest, GiveWhatEachWalkGivesOnItsOwn) {
    for (const bool futureDollars : {false, true}) {
        SCOPED_TRACE(futureDollars ? "future dollars" : "today's dollars");
        PlanDocument togetherDoc, aloneDoc;
        Engine together{togetherDoc}, alone{aloneDoc};
        for (Engine* e : {&together, &alone}) {
            GetParam().build(*e);
            e->doc.controls.futureDollarsShown = futureDollars;
            // Leftovers of an earlier projection that the walks must not read.
            e->st.taxFreeBal = 12345;
            e->st.rothEarnings = 678;
            e->st.distPayment = 910;
            e->res.resetResults(e->doc);
        }
        calcNetWorth(together);
        walksOneAtATime(alone);

        const ResultsTable& a = together.res;
        const ResultsTable& b = alone.res;
        expectSameColumn(a.resTime, b.resTime, "time");
        expectSameColumn(a.resTaxable, b.resTaxable, "taxable");
        expectSameColumn(a.resTaxDef, b.resTaxDef, "tax-deferred");
        expectSameColumn(a.resTaxFree, b.resTaxFree, "tax-free");
        expectSameColumn(a.resTaxableChg, b.resTaxableChg, "taxable savings");
        expectSameColumn(a.resTaxDefChg, b.resTaxDefChg, "tax-deferred savings");
        expectSameColumn(a.resTaxFreeChg, b.resTaxFreeChg, "tax-free savings");
        expectSameColumn(a.resRothBasis, b.resRothBasis, "Roth earnings");
        expectSameColumn(a.resRMD, b.resRMD, "required distribution");
        expectSameColumn(a.resPenalty, b.resPenalty, "penalty");
        EXPECT_EQ(a.resRow, b.resRow);
        EXPECT_EQ(a.retRow, b.retRow);
        EXPECT_TRUE(sameBits(a.firstRMD, b.firstRMD));

        const ProjectionState& s = together.st;
        const ProjectionState& t = alone.st;
        // eventConversionTotal is included because the Roth conversion total is passed from one
        // walk to the next, which is exactly where running the walks together could go wrong.
        for (const auto& [x, y] : {std::pair{s.taxableBal, t.taxableBal}, {s.taxDefBal, t.taxDefBal},
                                   {s.taxFreeBal, t.taxFreeBal}, {s.taxableAtRet, t.taxableAtRet},
                                   {s.taxDefAtRet, t.taxDefAtRet}, {s.taxFreeAtRet, t.taxFreeAtRet},
                                   {s.rothShare, t.rothShare}, {s.rothContribShare, t.rothContribShare},
                                   {s.distPayment, t.distPayment},
                                   {s.eventConversionTotal, t.eventConversionTotal}}) {
            EXPECT_TRUE(sameBits(x, y)) << x << " vs " << y;
        }
        EXPECT_TRUE(sameBits(s.rothEarnings, t.rothEarnings));
        EXPECT_TRUE(sameBits(s.penaltyBase, t.penaltyBase));
        EXPECT_TRUE(sameBits(s.preGrowth, t.preGrowth));
        EXPECT_TRUE(sameBits(together.doc.plan.preROI, alone.doc.plan.preROI));
        EXPECT_TRUE(sameBits(together.doc.plan.retAssets, alone.doc.plan.retAssets));
        EXPECT_TRUE(sameBits(together.doc.plan.distStartAssets, alone.doc.plan.distStartAssets));
        const SolverState& u = together.solver;
        const SolverState& v = alone.solver;
        EXPECT_EQ(u.borrowedTaxablePre, v.borrowedTaxablePre);
        EXPECT_EQ(u.borrowedTaxDefPre, v.borrowedTaxDefPre);
        EXPECT_EQ(u.borrowedTaxFreePre, v.borrowedTaxFreePre);
    }
}

// Each instance is named after its WalkCase name, which contains only identifier characters.
INSTANTIATE_TEST_SUITE_P(Plans, WalksTogetherTest, ::testing::ValuesIn(kWalkCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv
