// Whole plans checked against the same plan reached another way: what a
// switched-off Social Security event, the closing of the results table and
// the runs before the last one may never change.

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/monte_carlo.h"
#include "engine/distribution.h"
#include "engine/accumulation.h"
#include "engine/golden_plans.h"
#include "engine/recalc.h"
#include "model/plan_document.h"

namespace kv {
namespace {

using namespace testplans;

// Every column of every row that the report, the graph and the year detail read.
void expectSameRows(const ResultsTable& a, const ResultsTable& b) {
    ASSERT_EQ(a.endRow, b.endRow);
    ASSERT_EQ(a.retRow, b.retRow);
    EXPECT_EQ(a.firstRMD[0], b.firstRMD[0]);
    EXPECT_EQ(a.firstRMD[1], b.firstRMD[1]);
    for (int i = 0; i <= a.endRow; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(a.resTime[i], b.resTime[i]);
        EXPECT_EQ(a.resTotal[i], b.resTotal[i]);
        EXPECT_EQ(a.resTaxable[i], b.resTaxable[i]);
        EXPECT_EQ(a.resTaxDef[i], b.resTaxDef[i]);
        EXPECT_EQ(a.resTaxFree[i], b.resTaxFree[i]);
        EXPECT_EQ(a.resTaxableChg[i], b.resTaxableChg[i]);
        EXPECT_EQ(a.resTaxDefChg[i], b.resTaxDefChg[i]);
        EXPECT_EQ(a.resTaxFreeChg[i], b.resTaxFreeChg[i]);
        EXPECT_EQ(a.resTax[i], b.resTax[i]);
        EXPECT_EQ(a.resPenalty[i], b.resPenalty[i]);
        EXPECT_EQ(a.resSepp[i], b.resSepp[i]);
        EXPECT_EQ(a.resRMD[i], b.resRMD[i]);
        EXPECT_EQ(a.resRothBasis[i], b.resRothBasis[i]);
        EXPECT_EQ(a.resOtherIncome[i], b.resOtherIncome[i]);
        EXPECT_EQ(a.resDeductions[i], b.resDeductions[i]);
        EXPECT_EQ(a.resPenaltyAmt[i], b.resPenaltyAmt[i]);
        EXPECT_EQ(a.resShortfall[i], b.resShortfall[i]);
        EXPECT_EQ(a.resTaxableIncome[i], b.resTaxableIncome[i]);
        EXPECT_EQ(a.resRothConversion[i], b.resRothConversion[i]);
    }
}

// Social Security is received through its event. With the event switched off
// in the Planner's list nothing is received, and nothing may be taxed either:
// the plan is the same as one whose benefits never start.
TEST(PlanConsistency, SwitchedOffSocialSecurityIsNeitherPaidNorTaxed) {
    for (const auto build : {buildReferencePlan, buildRetiredPlan}) {
        PlanDocument offDoc, neverDoc;
        Engine off(offDoc), never(neverDoc);
        build(off);
        build(never);
        ASSERT_GT(offDoc.plan.ssIncome, 0);
        offDoc.events.evOff[0] = true;
        neverDoc.events.evOff[0] = true;
        // Benefits that would start only after the life expectancy.
        neverDoc.plan.ssAge = 150;
        updateSSEvent(neverDoc);
        ASSERT_TRUE(calcGoal(off).solved);
        ASSERT_TRUE(calcGoal(never).solved);
        EXPECT_EQ(offDoc.plan.goalIncome, neverDoc.plan.goalIncome);
        expectSameRows(off.res, never.res);
    }
}

// Every run leaves the results table with the figures of the plan itself: a
// Calc button after an earlier solve, and the probability analysis with its
// hundreds of trials, end with the rows a fresh recalculation of the solved
// plan gives, the required-distribution column and the closing row included.
struct AfterRunsCase {
    const char* name;
    void (*build)(Engine&);
    int button;         // -1: none
    bool probability;   // the Monte Carlo analysis after it
};

void PrintTo(const AfterRunsCase& c, std::ostream* os) { *os << c.name; }

class RowsAfterRuns : public ::testing::TestWithParam<AfterRunsCase> {};

TEST_P(RowsAfterRuns, HoldThePlansOwnFigures) {
    const AfterRunsCase& c = GetParam();
    PlanDocument runDoc;
    Engine run(runDoc);
    c.build(run);
    ASSERT_TRUE(calcGoal(run).solved);
    if (c.button >= 0) {
        prepareForButton(runDoc, c.button);
        ASSERT_TRUE(calcButton(run, c.button).solved);
    }
    if (c.probability) {
        runDoc.app.planComplete = true;
        run.prob.probOn = true;
        installSyntheticHistory(run.prob);
        SilentProbabilityHost host;
        calcProbability(run, host);
    }

    // The solved plan recalculated from scratch by an engine that ran nothing before.
    PlanDocument freshDoc = runDoc;
    Engine fresh(freshDoc);
    fresh.st = run.st;
    fresh.solver = run.solver;
    fresh.st.distPayment = 0;  // as in an engine that never projected
    fresh.res.resetResults(freshDoc);
    calcNetWorth(fresh);
    fresh.res.markRetirementRow();
    iterateIncomeOverDuration(fresh);
    fresh.res.markProjectionEnd(freshDoc);
    expectSameRows(run.res, fresh.res);
}

INSTANTIATE_TEST_SUITE_P(
    Plans, RowsAfterRuns,
    ::testing::Values(AfterRunsCase{"reference_calc8", buildReferencePlan, 8, false},
                      AfterRunsCase{"preserve_calc3", buildPreservePlan, 3, false},
                      AfterRunsCase{"retired_probability", buildRetiredPlan, -1, true},
                      AfterRunsCase{"reference_probability", buildReferencePlan, -1, true},
                      AfterRunsCase{"preserve_probability", buildPreservePlan, -1, true}),
    [](const ::testing::TestParamInfo<AfterRunsCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv
