#pragma once
// A plan and its engine as the Planner would hold them after calcGoal, with a
// copy of both, so that every benchmark iteration can start from the same state.

#include "engine/engine.h"
#include "engine/recalc.h"

namespace kv::bench {

struct SolvedPlan {
    template <typename Build>
    explicit SolvedPlan(const Build& build) {
        build(engine);
        calcGoal(engine);
        save();
    }
    // The current state becomes the one restore() goes back to.
    void save() {
        savedDoc = doc;
        savedState = engine.st;
        savedSolver = engine.solver;
        savedResults = engine.res;
    }
    void restore() {
        doc = savedDoc;
        engine.st = savedState;
        engine.solver = savedSolver;
        engine.res = savedResults;
    }

    PlanDocument doc;
    Engine engine{doc};
    PlanDocument savedDoc;
    ProjectionState savedState;
    SolverState savedSolver;
    ResultsTable savedResults;
};

}  // namespace kv::bench
