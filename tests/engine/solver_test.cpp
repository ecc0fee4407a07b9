/*
 * Tests the solver that searches one plan variable until the projection's end assets meet a
 * target. The fixture builds the reference plan, solves its income once, and records every host
 * call: messages, warnings, box text, progress steps. Tests run in sections: dependent values and
 * goals, the savings bound, the bisection in calcVariable, float overflow, the per-variable
 * solvers, the income warnings, and an engine with no host. Each test calls host.clear() before
 * the step under test, so the recorded calls are only that step's own; calls left from setup or
 * earlier trials would break the counts.
 */
#include "engine/solver.h"

#include <cfloat>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/accumulation.h"
#include "engine/distribution.h"
#include "engine/engine.h"
#include "engine/engine_host.h"
#include "engine/money_rules.h"
#include "engine/reference_plan.h"
#include "model/format.h"
#include "support/recording_engine_host.h"

namespace kv {
namespace {

using Kind = RecordingEngineHost::Kind;

// The full texts the engine shows are compared with exact string equality, so any change in the
// engine's wording must be made here too.
const std::string kReasonable =
    "Kestrelvane was unable to calculate this variable to a reasonable value.  Check to make sure "
    "your other variables are set to reasonable values.";
// Shown when the search just misses, with the Information icon; the solve still returns true and
// leaves calcError clear.
const std::string kExact =
    "Kestrelvane was unable to calculate this variable to an exact value, and may have had to "
    "slightly adjust your Net Retirement Income.";
// The three contribution solvers give this message and stop when retirement is at the beginning
// age.
const std::string kNoContrib =
    "Your Retirement Age must be greater than your Beginning Age to calculate an annual "
    "contribution.";
// calcRoiAfter gives this when there are no assets at the distribution start and an income is
// wanted.
const std::string kNoPostRoi =
    "You have no assets at your Distribution Start Age, so Kestrelvane cannot calculate a "
    "post-retirement ROI.";
// calcDistStart gives this when its answer falls before retirement and it moves the start to the
// retirement age.
const std::string kDistAtRet =
    "Distributions can start at retirement and produce a higher income than specified.  "
    "Retirement income will therefore be adjusted.";
// Starts with two carriage returns. The threshold test also checks the tail on its own.
const std::string kIncomeWarning =
    "\r\rWarning:  Your Net Retirement Income is less than your Retirement Expenses you estimated "
    "in the Interview.";

// The word carries its own trailing space ("Taxable ") or is empty, and is joined straight to
// "assets". So the text reads "Your Taxable assets" or, in the generic case, "Your assets".
std::string borrowWarning(const std::string& word) {
    return "Warning:  Your " + word +
           "assets will become negative during your lifetime, requiring you to borrow money.  This "
           "may occur because of income optimization, or may be unavoidable due to one or more "
           "Financial Events.  Optimization often helps increase your income, but if you will not "
           "have the ability to borrow in retirement, this plan may not be realistic for you.  "
           "Check the Report Schedules to see details of borrowing needs.  Examine your Algorithm "
           "Settings and your Financial Events to determine how borrowing can be avoided.";
}

// Checks that no field the solver can write holds an infinity or NaN. The doubles and floats go in
// two separate braced lists because std::initializer_list deduction needs a single element type.
bool allFinite(const Plan& p) {
    for (double v : {p.goalIncome, p.yearsToRet, p.postROI, p.preROI, p.taxDefContrib,
                     p.taxableContrib, p.taxFreeContrib, p.distYears, p.otherIncome, p.endAssets,
                     p.distStartAge}) {
        if (!std::isfinite(v)) return false;
    }
    for (float v : {p.distStartAssets, p.retAssets, p.taxDefAssets, p.taxableAssets,
                    p.taxFreeAssets, p.curAge}) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// The reference plan, its income solved once, with a recording host.
class SolverTest : public ::testing::Test {
protected:
    // The order matches a normal income solve: build the plan, attach the host, reset the results,
    // accumulate, mark the retirement row, then solve.
    void SetUp() override {
        testplans::buildReferencePlan(e);
        // The recording host is handed the document's app settings alongside the engine's pointer
        // to it.
        host.app = &doc.app;
        e.host = &host;
        e.res.resetResults(doc);
        calcNetWorth(e);
        e.res.markRetirementRow();
        // A failed income solve here stops setup, so every test built on this fixture fails early
        // instead of running on an unsolved plan.
        ASSERT_TRUE(calcIncome(e));
        // Calls recorded while solving the income would otherwise count against every test.
        host.clear();
    }

    // The end-of-life target of the full search for the plan as it stands.
    double target() const {
        // Mirrors the engine's two goals. Without consumption it uses whatsGoal. With consumption
        // it takes endAssets in future dollars over the years from the current age to the end of
        // distributions. For example, distributions from 65 for 20 years at current age 45 give 40
        // years.
        const Plan& p = doc.plan;
        if (!doc.controls.consume) return whatsGoal(e);
        return toFutureDollars(doc, p.endAssets, p.distYears + p.distStartAge - p.curAge);
    }

    // A fresh projection of the plan as it stands: the end assets it reaches.
    double reproject() {
        // Re-deriving, resetting and re-accumulating first matters after a solve has moved the
        // retirement or distribution age. Without it, stale accumulation rows would be projected.
        setDependentVariables(e);
        e.res.resetResults(doc);
        calcNetWorth(e);
        e.res.markRetirementRow();
        return iterateIncomeOverDuration(e);
    }

    std::vector<std::string> messages() const {
        // Keeps only Message calls. Warnings, box writes and progress steps are left out.
        std::vector<std::string> out;
        for (const auto& c : host.callsOf(Kind::Message)) out.push_back(c.text);
        return out;
    }

    // Declared before e, whose constructor takes it, because members are initialised in
    // declaration order.
    PlanDocument doc;
    Engine e{doc};
    RecordingEngineHost host;
};

// --- setDependentVariables, whatsGoal ---------------------------------------

TEST_F(SolverTest, DependentValuesFollowTheVariablesUnderTrial) {
    // The growth factors are 1 + ROI/100, so 7.5 gives 1.075. The distribution years come from the
    // death text: 88 - 66 = 22.
    Plan& p = doc.plan;
    p.preROI = 7.5;
    p.postROI = 4;
    doc.controls.deathText = "88.00";
    p.distStartAge = 66;
    setDependentVariables(e);
    EXPECT_DOUBLE_EQ(e.st.preGrowth, 1.075);
    EXPECT_DOUBLE_EQ(e.st.postGrowth, 1.04);
    EXPECT_DOUBLE_EQ(p.distStartAge, 66) << "moved only by the retirement-age search";
    EXPECT_DOUBLE_EQ(p.distYears, 22);
}

// With solvingRetAge set, the typed distribution start stays only when distAtRet is 0 and the box
// age is not earlier than the trial retirement. Otherwise it moves to curAge + yearsToRet.
TEST_F(SolverTest, RetirementAgeSearchMovesTheDistributionStartAsTheBoxAllows) {
    Plan& p = doc.plan;
    struct Case {
        int slaveChecked;
        double boxDistStart;
        double trialRetirementAge;
        bool keepsBox;
    };
    const Case cases[] = {{0, 70, 60, true},    // later than the trial retirement: kept
                          {1, 70, 60, false},   // distributions start at retirement
                          {0, 60, 65, false},   // earlier than the trial retirement
                          {0, 65, 65, true}};   // equal: kept
    for (const Case& c : cases) {
        // The Case field slaveChecked feeds distAtRet.
        p.distAtRet = c.slaveChecked;
        e.solver.distStartBoxAge = c.boxDistStart;
        p.yearsToRet = c.trialRetirementAge - p.curAge;
        // Set only around the call and cleared at once, so the flag does not leak into the next
        // case.
        e.st.solvingRetAge = true;
        setDependentVariables(e);
        e.st.solvingRetAge = false;
        const double expected = c.keepsBox ? c.boxDistStart : p.curAge + p.yearsToRet;
        EXPECT_DOUBLE_EQ(p.distStartAge, expected) << c.slaveChecked << " " << c.boxDistStart;
        // The years are rounded to the float precision the plan stores.
        EXPECT_EQ(p.distYears, storedPrecision(deathBoxAge(doc) - p.distStartAge));
    }
}

// The preserve goal is the distribution start assets. With future dollars shown and 3% inflation
// over 20 distribution years, it becomes 500000 × 1.03^20, about 903,056.
TEST_F(SolverTest, PreserveTargetIsTheDistributionStartAssetsInTheDollarsShown) {
    Plan& p = doc.plan;
    p.distStartAssets = 500000;
    p.distYears = 20;
    EXPECT_DOUBLE_EQ(whatsGoal(e), 500000);
    doc.controls.futureDollarsShown = true;
    doc.controls.inflationText = "3.00";
    EXPECT_NEAR(whatsGoal(e), 500000 * std::pow(1.03, 20), 1e-6);
}

// --- setupContrib -------------------------------------------------------------

TEST_F(SolverTest, SavingsBoundIsTwiceTheIncomeOfAllYearsOrTheAssetsAtDistributionStart) {
    // The upper bound for a savings search is twice the income over all distribution years,
    // computed in float: 18.8 × 41234.5 × 2 = 1,550,417.2. With the post-retirement part off, the
    // bound is distStartAssets instead.
    Plan& p = doc.plan;
    p.distYears = 18.8;
    p.goalIncome = 41234.5;
    float hi = 0;
    ASSERT_TRUE(setupContrib(e, hi));
    EXPECT_EQ(hi, static_cast<float>(18.8 * 41234.5 * 2));
    doc.controls.postToggle = 0;
    ASSERT_TRUE(setupContrib(e, hi));
    EXPECT_EQ(hi, p.distStartAssets);
    EXPECT_FALSE(e.solver.calcError);
    EXPECT_TRUE(host.calls.empty());
}

// Each contribution solver must stop at the message alone: no box write, no progress step, and the
// contribution left as it was.
TEST_F(SolverTest, SavingsCannotBeSolvedWithRetirementAtTheBeginningAge) {
    Plan& p = doc.plan;
    p.yearsToRet = 0;
    p.distStartAge = p.curAge;
    const double before[] = {p.taxDefContrib, p.taxableContrib, p.taxFreeContrib};
    for (auto solve : {calcTaxDefContrib, calcTaxableContrib, calcTaxFreeContrib}) {
        host.clear();
        // calcError persists between calls, so it is cleared before each solver is checked.
        e.solver.calcError = false;
        solve(e);
        EXPECT_TRUE(e.solver.calcError);
        ASSERT_EQ(host.calls.size(), 1u) << "the message and nothing else, no box written";
        EXPECT_EQ(host.calls[0].text, kNoContrib);
        EXPECT_EQ(host.calls[0].value, static_cast<int>(EngineIcon::None));
        EXPECT_EQ(host.progressSteps, 0);
    }
    EXPECT_EQ(p.taxDefContrib, before[0]);
    EXPECT_EQ(p.taxableContrib, before[1]);
    EXPECT_EQ(p.taxFreeContrib, before[2]);
}

// --- calcVariable ------------------------------------------------------------

TEST_F(SolverTest, TargetMetAtTheFirstMidpointTakesOneTrial) {
    // The bounds 200 and 0 put the first trial at 100. endAssets is set to the projection at 100%
    // ROI, so that first trial meets the target and the search ends after one progress step, with
    // no message.
    Plan& p = doc.plan;
    p.preROI = 100;
    doc.plan.endAssets = reproject();  // today's dollars: the target is the end value itself
    p.preROI = 8;
    host.clear();
    EXPECT_TRUE(calcVariable(e, p.preROI, 200, 0, true));
    EXPECT_EQ(p.preROI, 100);
    EXPECT_EQ(host.progressSteps, 1);
    EXPECT_TRUE(messages().empty());
}

// Up to 100 progress steps allows for a second pass. Re-running the projection afterwards must
// leave the solved income unchanged.
TEST_F(SolverTest, FullSearchEndsWithinFiveDollarsOfTheTarget) {
    Plan& p = doc.plan;
    p.endAssets = 250000;
    ASSERT_TRUE(calcVariable(e, p.goalIncome, 0, 400000, false));
    const double solved = p.goalIncome;
    EXPECT_GT(host.progressSteps, 1);
    EXPECT_LE(host.progressSteps, 100);
    EXPECT_LT(std::fabs(iterateIncomeOverDuration(e) - target()), 5);
    EXPECT_EQ(p.goalIncome, solved);
}

// With the post-retirement part off, the search aims at the assets at retirement instead. It runs
// without progress steps and meets 1,500,000 within half a dollar. A fresh calcNetWorth reproduces
// the same retAssets, so the plan holds the state of its final trial.
TEST_F(SolverTest, AccumulationOnlySearchMatchesTheAssetsAtRetirementWithinHalfADollar) {
    Plan& p = doc.plan;
    doc.controls.postToggle = 0;
    p.retAssets = 1500000;
    ASSERT_TRUE(calcVariable(e, p.taxableContrib, p.distStartAssets, 0, true));
    EXPECT_EQ(host.progressSteps, 0) << "the progress bar follows the full search only";
    const float reached = p.retAssets;
    calcNetWorth(e);
    EXPECT_EQ(p.retAssets, reached);
    EXPECT_LT(std::fabs(p.retAssets - 1500000.0), 0.5);
}

// Retiring at 50 on tax-deferred money alone: the income at which a 72(t) plan
// starts makes the end value jump (near 43,700 of income), and a target inside
// the jump is met by neither side.
TEST(SolverSecondPassTest, SeventyTwoTNearFitRunsTheSearchOnceMoreAndNeverAThirdTime) {
    // Built from scratch instead of the fixture because the plan is reshaped before any income is
    // solved.
    PlanDocument doc;
    Engine e{doc};
    RecordingEngineHost host;
    e.host = &host;
    testplans::buildReferencePlan(e);
    Plan& p = doc.plan;
    p.yearsToRet = 50 - p.curAge;
    p.distStartAge = 50;
    p.distYears = deathBoxAge(doc) - 50;
    p.taxDefAssets = 1000000;
    p.taxableAssets = p.taxFreeAssets = 0;
    p.taxableContrib = p.taxFreeContrib = 0;
    doc.events.clearEvents();
    testplans::deriveProjectionFactors(e);
    e.res.resetResults(doc);
    calcNetWorth(e);

    // The flag is cleared before each probe so that neither projection starts from a flag left by
    // an earlier one.
    p.goalIncome = 43700;
    e.solver.seppNearFit = false;
    const double before = iterateIncomeOverDuration(e);
    p.goalIncome = 43750;
    e.solver.seppNearFit = false;
    const double after = iterateIncomeOverDuration(e);
    // The gap between incomes 43,700 and 43,750 must exceed 100,000 of end value, or a target in
    // the middle would be reachable.
    ASSERT_GT(before - after, 100000) << "the plan no longer jumps here";
    // A target at the midpoint of the jump lies inside it, where neither side of the jump meets
    // it.
    p.endAssets = (before + after) / 2;

    calcVariable(e, p.goalIncome, 0, 150000, false);
    EXPECT_TRUE(e.solver.seppNearFit);
    // A pass takes at most 50 progress steps, so between 51 and 100 means exactly two passes.
    EXPECT_GT(host.progressSteps, 50) << "a second pass ran";
    EXPECT_LE(host.progressSteps, 100) << "and no third";

    // Without a near fit one pass is all there is.
    host.clear();
    // 200,000 below the post-jump end lies on the smooth side of the jump, so one pass meets it.
    p.endAssets = after - 200000;
    calcVariable(e, p.goalIncome, 0, 150000, false);
    EXPECT_FALSE(e.solver.seppNearFit);
    EXPECT_LE(host.progressSteps, 50);
}

// An end value of 5e8 is out of reach. The search fails with one Exclamation message after 50
// progress steps. After 50 halvings toward 2 × income, the last trial is within 2 × income / 2^50
// of the bound.
TEST_F(SolverTest, UnreachableTargetFailsWithTheReasonableValueMessage) {
    Plan& p = doc.plan;
    p.endAssets = 5e8;
    const double income = p.goalIncome;
    EXPECT_FALSE(calcVariable(e, p.otherIncome, 2 * income, 0, false));
    EXPECT_TRUE(e.solver.calcError);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], kReasonable);
    EXPECT_EQ(host.callsOf(Kind::Message)[0].value, static_cast<int>(EngineIcon::Exclamation));
    EXPECT_EQ(host.progressSteps, 50);
    EXPECT_NEAR(p.otherIncome, 2 * income, 1e-6) << "the last trial value stays";
}

// A search whose trials all fall short, and whose upper bound falls short too,
// goes straight to its last trial: it leaves the plan as the whole search of
// 50 trials would have left it (the value its bisection reaches, that value's
// projection, the message, the progress bar), after a fraction of the work.
TEST_F(SolverTest, SearchThatCannotReachItsTargetEndsAsTheWholeSearchWould) {
    // The loop repeats the bisection the solver would perform: each trial falls short and becomes
    // the new lower bound. The 50th trial is therefore hi × (1 − 2^−50).
    Plan& p = doc.plan;
    p.endAssets = 5e8;
    const double hi = 2 * p.goalIncome;
    // Every trial falls short, so every one moves the lower bound.
    double lo = 0;
    double value = 0;
    for (int i = 0; i < 50; ++i) lo = value = (hi + lo) / 2;

    EXPECT_FALSE(calcVariable(e, p.otherIncome, hi, 0, false));
    // As the plan holds it, in single precision.
    EXPECT_EQ(p.otherIncome, storedPrecision(value));
    EXPECT_EQ(messages(), std::vector<std::string>{kReasonable});
    EXPECT_EQ(host.progressSteps, 50);

    const double end = iterateIncomeOverDuration(e);
    // A copy of the table the solve left behind, to compare row by row with a fresh projection of
    // the same value.
    const ResultsTable left = e.res;
    p.otherIncome = storedPrecision(value);
    // The projection the solver left must equal one rerun from the stored value, both at the end
    // and in every row's totals and taxes.
    EXPECT_EQ(iterateIncomeOverDuration(e), end);
    for (int r = 0; r <= e.res.resRow; ++r) {
        EXPECT_EQ(e.res.resTotal[r], left.resTotal[r]) << "row " << r;
        EXPECT_EQ(e.res.resTax[r], left.resTax[r]) << "row " << r;
    }
}

// The trials of a target just inside a bound move the same bound too, but the
// bound itself lies beyond the target: the search goes on and meets it.
TEST_F(SolverTest, TargetJustInsideABoundIsStillMet) {
    // The target is set just under the bound at hi × (1 − 2^−12). Many early trials fall short and
    // move the lower bound, as in the unreachable case. The bound itself reaches past the target,
    // so the search must keep going rather than jump to its last trial. More than ten progress
    // steps and no message check this.
    Plan& p = doc.plan;
    const double hi = 2 * p.goalIncome;
    p.otherIncome = hi * (1 - 1.0 / 4096);  // past the tenth trial, short of the bound
    p.endAssets = iterateIncomeOverDuration(e);
    p.otherIncome = 0;
    host.clear();
    EXPECT_TRUE(calcVariable(e, p.otherIncome, hi, 0, false));
    EXPECT_LT(std::fabs(iterateIncomeOverDuration(e) - target()), 5);
    EXPECT_GT(host.progressSteps, 10);
    EXPECT_TRUE(messages().empty());
}

// Unlike the near-miss message, the failure message is not shown while a plan loads, though
// calcError is still set.
TEST_F(SolverTest, ReasonableValueFailureIsSilentWhileAPlanLoads) {
    doc.app.loadingPlan = true;
    doc.plan.endAssets = 5e8;
    EXPECT_FALSE(calcVariable(e, doc.plan.otherIncome, 2 * doc.plan.goalIncome, 0, false));
    EXPECT_TRUE(e.solver.calcError);
    EXPECT_TRUE(messages().empty());
}

// A target just out of reach, by half the Net Retirement Income.
class NearMissTest : public SolverTest {
protected:
    // The best end value the search can reach is the one at the upper bound, 2 × income. The
    // target sits half an income beyond it, so the last trial just misses.
    void SetUp() override {
        SolverTest::SetUp();
        Plan& p = doc.plan;
        const double income = p.goalIncome;
        p.otherIncome = 2 * income;
        const double best = iterateIncomeOverDuration(e);
        p.otherIncome = 0;
        p.endAssets = best + income / 2;
        host.clear();
    }
    bool solve() { return calcVariable(e, doc.plan.otherIncome, 2 * doc.plan.goalIncome, 0, false); }
};

TEST_F(NearMissTest, ShowsTheExactValueMessageAndCountsAsSolved) {
    EXPECT_TRUE(solve());
    EXPECT_FALSE(e.solver.calcError);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], kExact);
    EXPECT_EQ(host.callsOf(Kind::Message)[0].value, static_cast<int>(EngineIcon::Information));
}

TEST_F(NearMissTest, ExactValueMessageIsHeldBackWhereThePartSays) {
    struct Case {
        const char* name;
        bool report, graph, loading;
        int calcIndex;
        bool shown;
    };
    // A visible report or graph holds the message back, and so does calcIndex 10. A loading plan
    // still shows it, which is the reverse of the failure message.
    const Case cases[] = {{"report visible", true, false, false, 7, false},
                          {"graph visible", false, true, false, 7, false},
                          {"income button", false, false, false, 10, false},
                          {"plan loading", false, false, true, 7, true}};
    for (const Case& c : cases) {
        host.clear();
        host.reportVisible = c.report;
        host.graphVisible = c.graph;
        doc.app.loadingPlan = c.loading;
        e.solver.calcIndex = c.calcIndex;
        // The previous case's solve left its answer in otherIncome, so each case starts the search
        // again from 0.
        doc.plan.otherIncome = 0;
        EXPECT_TRUE(solve()) << c.name;
        EXPECT_EQ(messages().size(), c.shown ? 1u : 0u) << c.name;
    }
}

// --- Overflow: a trial that a float cannot hold is "too large" ----------------

TEST(SolverOverflowTest, ReturnsThatOverflowAFloatNeverReachThePlan) {
    // Built on the worst-case plan so that retiring at 110 overflows. Growth of 3 per year for 90
    // years is about 8.7e42, beyond the float maximum of about 3.4e38, so the assets at the top
    // ROI bound become infinite.
    PlanDocument doc;
    Engine e{doc};
    RecordingEngineHost host;
    e.host = &host;
    testplans::buildWorstCasePlan(e);
    Plan& p = doc.plan;
    p.yearsToRet = 90;  // retire at 110: 90 years of growth at up to 200%
    p.distStartAge = p.curAge + p.yearsToRet;
    p.distYears = 1;
    // The life expectancy is set one year past the distribution start so that it agrees with
    // distYears = 1.
    doc.controls.deathText = formatRate(p.distStartAge + 1);
    p.preROI = 200;
    setDependentVariables(e);
    calcNetWorth(e);
    ASSERT_FALSE(std::isfinite(p.distStartAssets)) << "the top bound overflows a float";
    p.preROI = 8;

    // 1e36 lies just under the float maximum, so only an ROI close to where the float overflows
    // reaches it. The answer must fall strictly between 50 and 200.
    p.endAssets = 1e36;  // reachable only just below where a float overflows
    calcRoiBefore(e);
    EXPECT_TRUE(allFinite(p));
    EXPECT_TRUE(std::isfinite(e.st.taxableBal) && std::isfinite(e.st.taxDefBal) &&
                std::isfinite(e.st.taxFreeBal));
    EXPECT_GT(p.preROI, 50);
    EXPECT_LT(p.preROI, 200);

    // Out of reach altogether: the search ends at the overflow boundary, fails,
    // and still leaves only finite numbers.
    host.clear();
    e.solver.calcError = false;
    // 1e300 cannot be held in a float at all. The search must fail and still leave finite numbers
    // and a box showing digits.
    p.endAssets = 1e300;
    calcRoiBefore(e);
    EXPECT_TRUE(e.solver.calcError);
    EXPECT_TRUE(allFinite(p));
    EXPECT_NE(host.lastBoxText(PlannerBox::preROITxt).find_first_of("0123456789"), std::string::npos);
}

// postGrowth is set to 3 directly, which is 1 + 200/100, because setDependentVariables is not
// called here. A hundred years at that growth exceeds a float, yet endAssets must stay within
// FLT_MAX in magnitude.
TEST(SolverOverflowTest, BoundsBeyondAFloatAreSearchedAsTheLargestFloat) {
    PlanDocument doc;
    Engine e{doc};
    testplans::buildReferencePlan(e);
    Plan& p = doc.plan;
    doc.alg.deferTaxes = true;
    p.postROI = 200;
    e.st.postGrowth = 3;
    p.distYears = 100;
    doc.controls.deathText = formatRate(p.distStartAge + 100);
    calcNetWorth(e);
    calcEndAssets(e);
    EXPECT_TRUE(allFinite(p));
    EXPECT_LE(std::fabs(p.endAssets), FLT_MAX);
}

// --- The per-variable solvers -------------------------------------------------

TEST_F(SolverTest, RetirementAgeSolveMovesTheDistributionStartWhenItIsTied) {
    // With distributions tied to retirement, solving the retirement age also moves the
    // distribution start, and both boxes are written. solvingRetAge must be cleared afterwards.
    Plan& p = doc.plan;
    p.goalIncome *= 1.2;  // more income: a later retirement
    calcRetAge(e);
    EXPECT_FALSE(e.st.solvingRetAge);
    EXPECT_FALSE(e.solver.calcError);
    EXPECT_GT(p.yearsToRet, 20);
    EXPECT_EQ(p.distStartAge, storedPrecision(p.curAge + p.yearsToRet));
    EXPECT_EQ(host.lastBoxText(PlannerBox::retAgeTxt), formatRate(p.curAge + p.yearsToRet));
    EXPECT_EQ(host.lastBoxText(PlannerBox::distStartTxt), formatRate(p.distStartAge));
    EXPECT_LT(std::fabs(reproject() - target()), 5) << "a fresh projection meets the target";
}

// A typed start of 70, later than the solved retirement, is kept as typed, and its box still shows
// "70.00".
TEST_F(SolverTest, RetirementAgeSolveKeepsALaterTypedDistributionStart) {
    Plan& p = doc.plan;
    p.distAtRet = 0;
    p.distStartAge = 70;
    p.distYears = deathBoxAge(doc) - 70;
    p.goalIncome *= 0.9;  // less income: an earlier retirement
    calcRetAge(e);
    EXPECT_LT(p.curAge + p.yearsToRet, 70);
    EXPECT_DOUBLE_EQ(p.distStartAge, 70);
    EXPECT_EQ(host.lastBoxText(PlannerBox::distStartTxt), "70.00");
}

// An end value of 1e15 drives the search to its bound of 100 years. The life expectancy is then
// pushed to one year past the distribution start, leaving a single distribution year.
TEST_F(SolverTest, RetirementBeyondTheLifeExpectancyPushesTheLifeExpectancyOn) {
    Plan& p = doc.plan;
    p.endAssets = 1e15;  // out of reach: the search runs to the 100-year bound
    calcRetAge(e);
    EXPECT_TRUE(e.solver.calcError);
    // curAge is widened to double before the sum, then rounded as the plan stores it.
    EXPECT_EQ(p.distStartAge, storedPrecision(static_cast<double>(p.curAge) + 100));
    EXPECT_EQ(doc.controls.deathText, formatRate(p.distStartAge + 1));
    EXPECT_EQ(host.lastBoxText(PlannerBox::deathTxt), doc.controls.deathText);
    EXPECT_DOUBLE_EQ(p.distYears, 1);
    EXPECT_EQ(host.lastBoxText(PlannerBox::retAgeTxt), formatRate(p.curAge + p.yearsToRet));
}

TEST_F(SolverTest, ContributionSolvesReachTheTarget) {
    // Each case pairs a solver with the plan field it writes and the box it fills, using a pointer
    // to member.
    struct Case {
        void (*solve)(Engine&);
        double Plan::*field;
        PlannerBox box;
    };
    const Case cases[] = {{calcTaxDefContrib, &Plan::taxDefContrib, PlannerBox::TDContribTxt},
                          {calcTaxableContrib, &Plan::taxableContrib, PlannerBox::TContribTxt},
                          {calcTaxFreeContrib, &Plan::taxFreeContrib, PlannerBox::TFContribTxt}};
    const Plan saved = doc.plan;
    for (const Case& c : cases) {
        // Restoring the saved plan makes each solver start from the same state, not from the
        // previous solver's answer.
        doc.plan = saved;
        doc.plan.goalIncome *= 1.1;
        host.clear();
        c.solve(e);
        EXPECT_FALSE(e.solver.calcError);
        EXPECT_GT(doc.plan.*c.field, saved.*c.field) << "more income needs more savings";
        EXPECT_EQ(host.lastBoxText(c.box), formatMoney(doc.plan.*c.field));
        EXPECT_LT(std::fabs(reproject() - target()), 5);
    }
}

// Each ROI solve must keep its growth factor at 1 + ROI/100. calcRoiAfter then runs on a plan
// already at its target and must stay within the tolerance.
TEST_F(SolverTest, RatesOfReturnSolveAndKeepTheirGrowthFactors) {
    Plan& p = doc.plan;
    p.goalIncome *= 1.1;
    calcRoiBefore(e);
    EXPECT_GT(p.preROI, 8);
    EXPECT_DOUBLE_EQ(e.st.preGrowth, 1 + p.preROI / 100);
    EXPECT_EQ(host.lastBoxText(PlannerBox::preROITxt), formatRate(p.preROI));
    EXPECT_LT(std::fabs(reproject() - target()), 5);

    calcRoiAfter(e);  // already solved: stays put within the tolerance
    EXPECT_DOUBLE_EQ(e.st.postGrowth, 1 + p.postROI / 100);
    EXPECT_EQ(host.lastBoxText(PlannerBox::postROITxt), formatRate(p.postROI));
    EXPECT_LT(std::fabs(reproject() - target()), 5);
}

TEST_F(SolverTest, PostRetirementRoiNeedsAssetsAtTheDistributionStart) {
    Plan& p = doc.plan;
    p.distStartAssets = 0;
    const double roi = p.postROI;
    // The check is made with calcIndex 6. With no assets at the distribution start, the search
    // gives kNoPostRoi and runs no trials.
    e.solver.calcIndex = 6;
    calcRoiAfter(e);
    EXPECT_TRUE(e.solver.calcError);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], kNoPostRoi);
    EXPECT_EQ(p.postROI, roi);
    EXPECT_EQ(host.progressSteps, 0);

    // With no income wanted the search runs.
    host.clear();
    e.solver.calcError = false;
    // With no income wanted, zero assets are no obstacle and the search runs.
    p.goalIncome = 0;
    calcRoiAfter(e);
    EXPECT_GT(host.progressSteps, 0);
}

// The stored value is in today's dollars. With future dollars shown, the box shows it grown by the
// factor 1.031 per year up to the distribution start.
TEST_F(SolverTest, OtherIncomeIsShownInTheDollarsOfItsStart) {
    Plan& p = doc.plan;
    p.goalIncome *= 1.1;
    calcOtherIncome(e);
    EXPECT_GT(p.otherIncome, 0);
    EXPECT_EQ(host.lastBoxText(PlannerBox::postAdjIncomeTxt), formatMoney(p.otherIncome));
    EXPECT_LT(std::fabs(iterateIncomeOverDuration(e) - target()), 5);

    doc.controls.futureDollarsShown = true;
    calcOtherIncome(e);
    EXPECT_EQ(host.lastBoxText(PlannerBox::postAdjIncomeTxt),
              formatMoney(p.otherIncome * std::pow(1.031, p.distStartAge - p.curAge)));
}

// Less income lasts longer, so the distribution years grow past 18.8 and the death text becomes
// distStartAge + distYears.
TEST_F(SolverTest, LifeExpectancySolveWritesTheAgeBox) {
    Plan& p = doc.plan;
    p.goalIncome *= 0.9;  // less income lasts longer
    calcDeathAge(e);
    EXPECT_GT(p.distYears, 18.8);
    EXPECT_EQ(doc.controls.deathText, formatRate(p.distStartAge + p.distYears));
    EXPECT_EQ(host.lastBoxText(PlannerBox::deathTxt), doc.controls.deathText);
    EXPECT_LT(std::fabs(iterateIncomeOverDuration(e) - target()), 5);
}

// The income is first solved for retirement at 60 with distributions from 66. Retirement then
// moves to 66 and the income drops to 70%. The solved start now falls before retirement, so
// calcDistStart clamps it to the retirement age and ends with kDistAtRet.
TEST_F(SolverTest, DistributionStartBeforeRetirementStartsAtRetirement) {
    Plan& p = doc.plan;
    p.distAtRet = 0;
    p.yearsToRet = 60 - p.curAge;
    p.distStartAge = 66;
    p.distYears = deathBoxAge(doc) - 66;
    calcNetWorth(e);
    calcIncome(e);
    p.yearsToRet = 66 - p.curAge;  // retire later: the old income comes earlier than needed
    p.goalIncome *= 0.7;
    host.clear();
    calcDistStart(e);
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages().back(), kDistAtRet);
    EXPECT_DOUBLE_EQ(p.distStartAge, p.curAge + p.yearsToRet);
    EXPECT_EQ(p.distYears, storedPrecision(deathBoxAge(doc) - p.distStartAge));
    EXPECT_EQ(host.lastBoxText(PlannerBox::distStartTxt), formatRate(p.distStartAge));
}

TEST_F(SolverTest, DistributionStartSolveReachesTheTarget) {
    Plan& p = doc.plan;
    p.distAtRet = 0;
    p.goalIncome *= 1.05;  // more income: a later start
    calcDistStart(e);
    EXPECT_FALSE(e.solver.calcError);
    EXPECT_GT(p.distStartAge, 65);
    EXPECT_EQ(host.lastBoxText(PlannerBox::distStartTxt), formatRate(p.distStartAge));
    EXPECT_LT(std::fabs(reproject() - target()), 5);
}

TEST_F(SolverTest, DistributionStartReachingTheLifeExpectancyFailsSilently) {
    Plan& p = doc.plan;
    p.distAtRet = 0;
    // Just beyond what distributions starting at the life expectancy leave:
    // the search runs up to the life expectancy and misses by less than a
    // tenth of the income, so no message at all.
    p.distStartAge = deathBoxAge(doc) - 1e-9;
    setDependentVariables(e);
    calcNetWorth(e);
    p.endAssets = iterateIncomeOverDuration(e) + p.goalIncome / 20;
    // Moved back to 65 and re-derived, so the search starts from an ordinary plan.
    p.distStartAge = 65;
    setDependentVariables(e);
    calcNetWorth(e);
    host.clear();
    calcDistStart(e);
    EXPECT_TRUE(e.solver.calcError);
    EXPECT_TRUE(messages().empty());
    // The search ran up to the life expectancy, within 0.0001 of it.
    EXPECT_LT(deathBoxAge(doc) - p.distStartAge, 0.0001);
}

// Without deferred taxes, the leftover assets are the projection's end value, with no search. The
// preset of 1 shows that the value is overwritten.
TEST_F(SolverTest, LeftoverAssetsWithoutDeferredTaxesTakeTheProjectionsEndValue) {
    Plan& p = doc.plan;
    calcNetWorth(e);
    const double end = iterateIncomeOverDuration(e);
    p.endAssets = 1;
    calcEndAssets(e);
    EXPECT_EQ(host.progressSteps, 0) << "no search";
    EXPECT_DOUBLE_EQ(p.endAssets, end);
    EXPECT_EQ(host.lastBoxText(PlannerBox::endAssetsTxt), formatMoney(end));
}

// With future dollars shown, the box shows the nominal end value. The stored endAssets is that
// value divided by 1.031 per year from the current age to the end of distributions, and target()
// turns it back into the same end value.
TEST_F(SolverTest, LeftoverAssetsInFutureDollarsAreStoredInTodaysDollars) {
    Plan& p = doc.plan;
    doc.controls.futureDollarsShown = true;
    p.inflation = 0;
    e.st.deflator = 1;
    calcNetWorth(e);
    const double end = iterateIncomeOverDuration(e);
    calcEndAssets(e);
    const double years = p.distStartAge + p.distYears - p.curAge;
    EXPECT_NEAR(p.endAssets, end / std::pow(1.031, years), 1e-6 * std::fabs(end));
    EXPECT_EQ(host.lastBoxText(PlannerBox::endAssetsTxt), formatMoney(end))
        << "the box shows the projection's end value";
    EXPECT_NEAR(target(), end, 1e-6 * std::fabs(end)) << "the income search aims at it again";
}

// With deferred taxes, the leftover assets are found by a search, so progress steps appear.
TEST_F(SolverTest, LeftoverAssetsWithDeferredTaxesAreSearched) {
    Plan& p = doc.plan;
    doc.alg.deferTaxes = true;
    calcNetWorth(e);
    calcEndAssets(e);
    EXPECT_GT(host.progressSteps, 0);
    EXPECT_EQ(host.lastBoxText(PlannerBox::endAssetsTxt), formatMoney(p.endAssets));
    EXPECT_LT(std::fabs(iterateIncomeOverDuration(e) - target()), 5);
}

// --- Income warnings ------------------------------------------------------------

class IncomeWarningTest : public SolverTest {
protected:
    // An income of 40000 with every borrowing flag cleared, so each test sets only the conditions
    // it checks.
    void SetUp() override {
        SolverTest::SetUp();
        doc.plan.goalIncome = 40000;
        e.st.borrowed = false;
        SolverState& s = e.solver;
        s.borrowedTaxablePre = s.borrowedTaxDefPre = s.borrowedTaxFreePre = false;
        s.borrowedTaxablePost = s.borrowedTaxDefPost = s.borrowedTaxFreePost = false;
    }
    std::vector<std::string> warnings() const {
        std::vector<std::string> out;
        for (const auto& c : host.callsOf(Kind::Warning)) out.push_back(c.text);
        return out;
    }
};

// Any borrowing flag, or st.borrowed alone, gives exactly one warning and leaves st.borrowed true.
// The word names the last flagged category in the order Taxable, Tax-Free, Tax-Deferred, which is
// why all three give "Tax-Deferred ". A repaint call comes first.
TEST_F(IncomeWarningTest, BorrowingWarningNamesTheLastCategoryInItsOrder) {
    struct Case {
        bool taxablePre, taxDefPost, taxFreePre, borrowedOnly;
        const char* word;
    };
    const Case cases[] = {{true, false, false, false, "Taxable "},
                          {true, true, false, false, "Tax-Deferred "},
                          {true, false, true, false, "Tax-Free "},
                          {true, true, true, false, "Tax-Deferred "},
                          {false, false, false, true, ""}};
    for (const Case& c : cases) {
        host.clear();
        e.solver.borrowedTaxablePre = c.taxablePre;
        e.solver.borrowedTaxDefPost = c.taxDefPost;
        e.solver.borrowedTaxFreePre = c.taxFreePre;
        e.st.borrowed = c.borrowedOnly;
        showIncomeWarnings(e);
        EXPECT_TRUE(e.st.borrowed);
        ASSERT_EQ(warnings().size(), 1u) << c.word;
        EXPECT_EQ(warnings()[0], borrowWarning(c.word));
        ASSERT_GE(host.calls.size(), 2u);
        EXPECT_EQ(host.calls[0].kind, Kind::PendingEvents) << "repaint before the warning";
    }
}

TEST_F(IncomeWarningTest, BorrowingWarningIsHeldBackWhereThePartSays) {
    struct Case {
        const char* name;
        bool report, graph, cover, calcError, hidden, postOff;
    };
    const Case cases[] = {{"report", true, false, false, false, false, false},
                          {"graph", false, true, false, false, false, false},
                          {"cover", false, false, true, false, false, false},
                          {"failed solve", false, false, false, true, false, false},
                          {"dismissed", false, false, false, false, true, false},
                          {"post-retirement off", false, false, false, false, false, true}};
    for (const Case& c : cases) {
        host.clear();
        host.reportVisible = c.report;
        host.graphVisible = c.graph;
        host.coverVisible = c.cover;
        e.solver.calcError = c.calcError;
        doc.app.hideBorrowWarning = c.hidden;
        doc.controls.postToggle = c.postOff ? 0 : 1;
        e.solver.borrowedTaxDefPre = true;
        showIncomeWarnings(e);
        EXPECT_TRUE(warnings().empty()) << c.name;
        EXPECT_TRUE(e.st.borrowed) << c.name;
    }
}

// Yearly expenses are 12 × the monthly food figure, here 36000. The warning needs the income to be
// more than ten dollars below that: 35990 is silent, 35989.99 warns. With no expenses there is
// never a warning.
TEST_F(IncomeWarningTest, IncomeWarningNeedsExpensesMoreThanTenDollarsAboveTheIncome) {
    struct Case {
        float monthlyFood;
        double income;
        bool shown;
    };
    // 12 x 3000 = 36000 of yearly expenses.
    const Case cases[] = {{0, 0, false},        {0, 100, false},     {3000, 35990, false},
                          {3000, 35989.99, true}, {3000, 36000, false}, {3000, 20000, true}};
    for (const Case& c : cases) {
        host.clear();
        doc.intvw.intvwFoodMo = c.monthlyFood;
        doc.plan.goalIncome = c.income;
        showIncomeWarnings(e);
        if (c.shown) {
            ASSERT_EQ(warnings().size(), 1u) << c.income;
            EXPECT_EQ(warnings()[0], kIncomeWarning);
            EXPECT_EQ(warnings()[0].substr(warnings()[0].size() - 10), "Interview.");
        } else {
            EXPECT_TRUE(warnings().empty()) << c.income;
        }
    }
}

// Ticking "don't show again" sets both hide flags while each warning is shown once. A second call
// then shows neither.
TEST_F(IncomeWarningTest, DismissingEachWarningForGoodSuppressesOnlyThatOne) {
    doc.intvw.intvwFoodMo = 3000;
    doc.plan.goalIncome = 20000;
    e.solver.borrowedTaxablePost = true;
    host.tickDontShowAgain = true;
    showIncomeWarnings(e);
    EXPECT_EQ(warnings().size(), 2u);
    EXPECT_TRUE(doc.app.hideBorrowWarning);
    EXPECT_TRUE(doc.app.hideIncomeWarning);
    host.clear();
    showIncomeWarnings(e);
    EXPECT_TRUE(warnings().empty());
}

TEST_F(IncomeWarningTest, IncomeWarningIsHeldBackLikeTheBorrowingWarning) {
    doc.intvw.intvwFoodMo = 3000;
    doc.plan.goalIncome = 20000;
    // Each value of k switches on exactly one holding condition.
    for (int k = 0; k < 5; ++k) {
        host.clear();
        host.reportVisible = k == 0;
        host.graphVisible = k == 1;
        host.coverVisible = k == 2;
        e.solver.calcError = k == 3;
        doc.controls.postToggle = k == 4 ? 0 : 1;
        showIncomeWarnings(e);
        EXPECT_TRUE(warnings().empty()) << k;
    }
}

// With no host attached, hostOf still returns a host that reports nothing visible and absorbs
// messages and progress. Once a host is attached, hostOf returns it and its calls are recorded.
TEST(EngineHostTest, AnEngineWithoutAHostRunsSilently) {
    PlanDocument doc;
    Engine e{doc};
    EngineHost& h = hostOf(e);
    EXPECT_FALSE(h.isReportVisible() || h.isGraphVisible() || h.isCoverVisible());
    h.showMessage("nothing", EngineIcon::Exclamation);
    h.stepProgress();
    RecordingEngineHost rec;
    e.host = &rec;
    hostOf(e).setCalc(0);
    EXPECT_EQ(rec.setCalcFlags(), std::vector<int>{0});
}

}  // namespace
}  // namespace kv
