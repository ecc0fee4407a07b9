#include "engine/monte_carlo.h"

#include "engine/engine.h"

namespace kv {

void setTrialYearReturns(Engine& e, double t) {
    // Outside a trial the plan's own returns stay in force.
    if (!e.prob.inTrial) return;
    (void)t;
}

}  // namespace kv
