// Whole plans checked against the same plan reached another way: what a
// switched-off Social Security event, the closing of the results table and
// the runs before the last one may never change.

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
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

}  // namespace
}  // namespace kv
