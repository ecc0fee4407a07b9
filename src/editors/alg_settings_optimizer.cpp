#include "editors/alg_settings_optimizer.h"

#include <algorithm>
#include <memory>

#include "engine/accumulation.h"
#include "engine/engine.h"
#include "engine/engine_host.h"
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

// The engine's host while the search runs: message boxes and the dismissible
// warning are collected instead of shown, and no pending window events are
// processed in the middle of a trial (the caller's progress lets the windows
// repaint between trials); everything else goes on to the host the engine had.
class CollectingHost final : public EngineHost {
public:
    explicit CollectingHost(EngineHost& inner) : inner_(inner) {}

    void showMessage(const std::string& text, EngineIcon) override { keep(text); }
    void showWarning(const std::string& label) override { keep(label); }
    void setBusy(bool busy) override { inner_.setBusy(busy); }
    void initProgress(int steps) override { inner_.initProgress(steps); }
    void stepProgress() override { inner_.stepProgress(); }
    void setStatusText(const std::string& text) override { inner_.setStatusText(text); }
    void processPendingEvents() override {}
    bool isReportVisible() const override { return inner_.isReportVisible(); }
    bool isGraphVisible() const override { return inner_.isGraphVisible(); }
    bool isCoverVisible() const override { return inner_.isCoverVisible(); }
    void setCalc(int flag) override { inner_.setCalc(flag); }
    void boxWritten(PlannerBox box, const std::string& text) override { inner_.boxWritten(box, text); }

    std::vector<std::string> texts;

private:
    void keep(const std::string& text) {
        if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(text);
    }
    EngineHost& inner_;
};

// Puts the engine's own host back when the search ends, however it ends.
class HostSwap {
public:
    HostSwap(Engine& e, EngineHost& during) : e_(e), before_(e.host) { e.host = &during; }
    ~HostSwap() { e_.host = before_; }
    HostSwap(const HostSwap&) = delete;
    HostSwap& operator=(const HostSwap&) = delete;

private:
    Engine& e_;
    EngineHost* before_;
};

}  // namespace

ShareSearch searchSeppShare(Engine& e, const ShareProgress& progress) {
    PlanDocument& doc = e.doc;
    const RestoreOnExit restore(e);
    CollectingHost collector(hostOf(e));
    const HostSwap swap(e, collector);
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
    search.heldBack = collector.texts;
    return search;
}

}  // namespace kv
