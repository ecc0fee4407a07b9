// Each Monte Carlo trial is a projection of its own: what it reaches depends
// on the plan and on its own window of the history, never on what an earlier
// trial, solve or projection left in the engine.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/accumulation.h"
#include "engine/engine.h"
#include "engine/golden_plans.h"
#include "engine/monte_carlo.h"
#include "engine/recalc.h"
#include "model/settings_store.h"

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
    class Host final : public ProbabilityHost {
    public:
        bool isPlannerVisible() const override { return true; }
        bool askYesNo(const std::string&) override { return false; }
        void seekHistory(ProbabilityState&) override {}
        SettingsStore& settings() override { return store; }
        InMemorySettingsStore store;
    } host;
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
