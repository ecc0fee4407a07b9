#include "editors/alg_settings_optimizer.h"

#include <memory>

#include "engine/accumulation.h"
#include "engine/engine.h"
#include "engine/solver.h"
#include "model/plan_document.h"

namespace kv {

namespace {

// The engine's state and the plan values that a projection writes.
struct ProjectionSnapshot {
    explicit ProjectionSnapshot(const Engine& e)
        : plan(e.doc.plan),
          alg(e.doc.alg),
          res(std::make_unique<ResultsTable>(e.res)),
          st(e.st),
          solver(e.solver) {}

    void restoreInto(Engine& e) const {
        e.doc.plan = plan;
        e.doc.alg = alg;
        e.res = *res;
        e.st = st;
        e.solver = solver;
    }

    Plan plan;
    AlgorithmSettings alg;
    std::unique_ptr<ResultsTable> res;  // large: kept off the stack
    ProjectionState st;
    SolverState solver;
};

// Puts the plan, its warnings' suppressions and its projection back when the
// search ends, whether it ends normally or by an exception.
class RestoreOnExit {
public:
    explicit RestoreOnExit(Engine& e)
        : e_(e),
          before_(e),
          hideBorrow_(e.doc.app.hideBorrowWarning),
          hideIncome_(e.doc.app.hideIncomeWarning) {}
    ~RestoreOnExit() {
        before_.restoreInto(e_);
        e_.doc.app.hideBorrowWarning = hideBorrow_;
        e_.doc.app.hideIncomeWarning = hideIncome_;
    }
    RestoreOnExit(const RestoreOnExit&) = delete;
    RestoreOnExit& operator=(const RestoreOnExit&) = delete;

private:
    Engine& e_;
    ProjectionSnapshot before_;
    bool hideBorrow_;
    bool hideIncome_;
};

}  // namespace

ShareSearch searchSeppShare(Engine& e, const ShareProgress& progress) {
    PlanDocument& doc = e.doc;
    const RestoreOnExit restore(e);
    doc.app.hideBorrowWarning = true;
    doc.app.hideIncomeWarning = true;

    // The years before distributions do not depend on the share: projected
    // once, as calcGoal projects them, and every trial starts from there.
    e.solver.calcError = false;
    e.res.resetResults(doc);
    calcNetWorth(e);
    e.res.markRetirementRow();
    const ProjectionSnapshot accumulated(e);

    ShareSearch search;
    search.trials.reserve(kShareTrials);
    for (int k = 0; k < kShareTrials; ++k) {
        if (k > 0) accumulated.restoreInto(e);
        ShareTrial trial;
        trial.share = static_cast<float>(k * kShareStepPercent / 100.0);
        doc.alg.seppShare = trial.share;
        trial.solved = calcIncome(e);
        trial.income = doc.plan.goalIncome;
        search.trials.push_back(trial);
        if (trial.solved && (!search.found || trial.income > search.bestIncome)) {
            search.found = true;
            search.bestShare = trial.share;
            search.bestIncome = trial.income;
        }
        if (progress) progress(k + 1, kShareTrials);
    }
    return search;
}

}  // namespace kv
