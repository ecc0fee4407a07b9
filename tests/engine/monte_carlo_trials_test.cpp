// Each Monte Carlo trial is a projection of its own: what it reaches depends
// on the plan and on its own window of the history, never on what an earlier
// trial, solve or projection left in the engine.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/accumulation.h"
#include "engine/engine_host.h"
#include "engine/engine.h"
#include "engine/golden_plans.h"
#include "engine/monte_carlo.h"
#include "engine/recalc.h"
#include "support/recording_engine_host.h"

namespace kv {
namespace {

using Results = std::array<double, kProbabilityTrials>;

// The early retiree on 72(t) payments with a taxable tax-free withdrawal
// before 60, solved, with the analysis on over the synthetic history and a
// fixed allocation of 60% stocks, 30% bonds and 10% cash.
class MonteCarloTrialsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testplans::buildSeppPlan(e);
        ASSERT_TRUE(calcGoal(e));
        doc.alg.probMix = 2;
        doc.mix.stockPct = 60;
        doc.mix.bondPct = 30;
        doc.mix.cashPct = 10;
        e.prob.probOn = true;
        testplans::installSyntheticHistory(e.prob);
    }

    // The engine as it stands, to start several runs from.
    struct Snapshot {
        PlanDocument doc;
        ProjectionState st;
        SolverState solver;
        ResultsTable res;
    };
    Snapshot snapshot() const { return {doc, e.st, e.solver, e.res}; }
    void restore(const Snapshot& s) {
        doc = s.doc;
        e.st = s.st;
        e.solver = s.solver;
        e.res = s.res;
    }

    // The distribution phase's percentage and what each of its trials reached.
    int distributionPhase(Results& reached) {
        const int percent = calcSuccessProbability(e, 1);
        reached = e.prob.trialResults;
        return percent;
    }

    PlanDocument doc;
    Engine e{doc};
};

// A 72(t) start test that came within a dollar of the need sets seppNearFit,
// which starts 72(t) payments in the projections that follow. A trial must
// not inherit it from the solve or from an earlier trial.
TEST_F(MonteCarloTrialsTest, ANearFitFoundBeforeNeverStartsATrialsPayments) {
    // A need the 72(t) payment cannot meet, so that only a near fit starts it.
    doc.plan.goalIncome *= 1.6;
    e.solver.seppNearFit = false;
    const Snapshot start = snapshot();
    Results clean{};
    const int cleanPercent = distributionPhase(clean);
    ASSERT_NE(clean.front(), clean.back()) << "the trials must differ";

    restore(start);
    e.solver.seppNearFit = true;
    Results afterNearFit{};
    const int percent = distributionPhase(afterNearFit);
    EXPECT_EQ(percent, cleanPercent);
    EXPECT_EQ(afterNearFit, clean);
}

// Before 60 a tax-free withdrawal is taxed and penalised beyond the freely
// drawable part of the tax-free balance. A trial judges that by its own
// balances, not by the results rows another projection wrote.
TEST_F(MonteCarloTrialsTest, RowsLeftInTheResultsTableNeverReachATrial) {
    const Snapshot start = snapshot();
    Results clean{};
    const int cleanPercent = distributionPhase(clean);
    ASSERT_NE(clean.front(), clean.back()) << "the trials must differ";

    restore(start);
    // Rows of some other projection: nothing drawable, all earnings.
    for (int row = 1; row <= e.res.endRow; ++row) {
        e.res.resTaxFree[row] = 1000;
        e.res.resRothBasis[row] = 1000;
    }
    Results afterOtherRows{};
    const int percent = distributionPhase(afterOtherRows);
    EXPECT_EQ(percent, cleanPercent);
    EXPECT_EQ(afterOtherRows, clean);
}

// The whole plan's trials begin with the savings years and the analysis ends
// with the plan's own projection: that projection gives the rows calcGoal
// gave, whatever the trials saw.
TEST_F(MonteCarloTrialsTest, TheAnalysisEndsWithThePlansOwnProjection) {
    const ResultsTable solved = e.res;
    const SolverState solver = e.solver;
    doc.app.planComplete = true;
    testplans::SilentProbabilityHost host;
    calcProbability(e, host);
    ASSERT_GE(e.prob.probPlan, 0);

    EXPECT_EQ(e.solver.seppNearFit, solver.seppNearFit);
    EXPECT_EQ(e.res.endRow, solved.endRow);
    // Every distribution row but the closing one, which the analysis leaves
    // as its projection wrote it.
    for (int row = solved.retRow + 1; row < solved.endRow; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(e.res.resTotal[row], solved.resTotal[row]);
        EXPECT_EQ(e.res.resTaxFree[row], solved.resTaxFree[row]);
        EXPECT_EQ(e.res.resTax[row], solved.resTax[row]);
        EXPECT_EQ(e.res.resPenaltyAmt[row], solved.resPenaltyAmt[row]);
    }
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// The trials run side by side on as many threads as asked for; the draws are
// made up front and every trial starts from the plan's state, so the analysis
// gives the same trials, percentages and plan at any number of threads.
TEST(MonteCarloThreadsTest, TheSameAtOneTwoFourAndEightThreads) {
    struct Run {
        std::array<int, 3> percent{};
        std::array<Results, 3> reached{};
        ProbabilityState after;
        PlanDocument doc;
        ResultsTable res;
        ProjectionState st;
        int progressSteps = 0;
    };
    const auto analyse = [](void (*build)(Engine&), int probMix, int threads) {
        Run run;
        PlanDocument& doc = run.doc;
        Engine e(doc);
        RecordingEngineHost host;
        build(e);
        doc.alg.probMix = static_cast<float>(probMix);
        calcGoal(e);
        e.host = &host;
        doc.app.planComplete = true;
        e.prob.probOn = true;
        e.prob.trialThreads = threads;
        testplans::installSyntheticHistory(e.prob);
        for (int mode : {-1, 1, 0}) {
            run.percent[static_cast<std::size_t>(mode + 1)] = calcSuccessProbability(e, mode);
            run.reached[static_cast<std::size_t>(mode + 1)] = e.prob.trialResults;
        }
        testplans::SilentProbabilityHost probHost;
        calcProbability(e, probHost);
        run.after = e.prob;
        run.res = e.res;
        run.st = e.st;
        run.progressSteps = host.progressSteps;
        return run;
    };

    const struct {
        const char* name;
        void (*build)(Engine&);
        int probMix;
    } plans[] = {
        {"reference, allocation by age", testplans::buildReferencePlan, 0},
        {"72(t) plan, current allocation", testplans::buildSeppPlan, 1},
        {"borrowing plan", testplans::buildBorrowingPlan, 0},
    };
    for (const auto& plan : plans) {
        SCOPED_TRACE(plan.name);
        const Run one = analyse(plan.build, plan.probMix, 1);
        ASSERT_GE(one.after.probPlan, 0);
        for (const int threads : {2, 4, 8}) {
            SCOPED_TRACE(std::to_string(threads) + " threads");
            const Run many = analyse(plan.build, plan.probMix, threads);
            EXPECT_EQ(many.percent, one.percent);
            EXPECT_EQ(many.reached, one.reached);
            EXPECT_EQ(many.after.probPre, one.after.probPre);
            EXPECT_EQ(many.after.probPost, one.after.probPost);
            EXPECT_EQ(many.after.probPlan, one.after.probPlan);
            EXPECT_EQ(many.after.trialStockStart, one.after.trialStockStart);
            EXPECT_EQ(many.after.trialBondRate, one.after.trialBondRate);
            EXPECT_EQ(many.progressSteps, one.progressSteps);
            EXPECT_EQ(many.doc.plan.goalIncome, one.doc.plan.goalIncome);
            EXPECT_EQ(many.doc.plan.distStartAssets, one.doc.plan.distStartAssets);
            EXPECT_EQ(many.st.distPayment, one.st.distPayment);
            EXPECT_EQ(many.st.taxableBal, one.st.taxableBal);
            ASSERT_EQ(many.res.endRow, one.res.endRow);
            for (int row = 0; row <= one.res.endRow; ++row) {
                EXPECT_EQ(many.res.resTotal[row], one.res.resTotal[row]) << row;
                EXPECT_EQ(many.res.resTax[row], one.res.resTax[row]) << row;
                EXPECT_EQ(many.res.resRMD[row], one.res.resRMD[row]) << row;
            }
        }
    }
}

}  // namespace
}  // namespace kv
