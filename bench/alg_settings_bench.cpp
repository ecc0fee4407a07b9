// How long the Algorithm Settings' Optimize takes: the whole button (busy
// state, 21 shares each with a full solve of the Net Retirement Income, the
// plan's own projection put back, the proposal written into the dialog) on the
// worst-case plan of the engine benchmarks (age 20 to 110, 41 events, 31
// dependents), and on the same plan retiring at 45 so that 72(t) payments
// start before 59.5; and on the plans of extreme but accepted entries of the
// Calc benchmarks, 72(t) allowed. Target for this machine class, checked here
// and never in a test: under 1 second per Optimize.

#include <benchmark/benchmark.h>

#include <iterator>
#include <string>

#include "../tests/engine/reference_plan.h"
#include "editors/alg_settings_rules.h"
#include "engine/engine.h"
#include "engine/recalc.h"
#include "extreme_plans.h"
#include "platform/prompter.h"
#include "support/scripted_prompter.h"

namespace {

using kv::Engine;
using kv::PlanDocument;

void retireAt45(Engine& e) {
    kv::testplans::buildWorstCasePlan(e);
    kv::Plan& p = e.doc.plan;
    const double death = p.distStartAge + p.distYears;
    p.yearsToRet = 45 - p.curAge;
    p.distStartAge = 45;
    p.distYears = death - 45;
    kv::testplans::deriveProjectionFactors(e);
}

template <typename Build>
void runOptimize(benchmark::State& state, const Build& build) {
    PlanDocument doc;
    Engine engine(doc);
    build(engine);
    kv::calcGoal(engine);
    kv::ScriptedPrompter prompter;
    kv::AlgSettingsRules rules(engine, prompter);
    rules.open();

    int steps = 0;
    kv::AlgOptimizeHooks hooks;
    hooks.progress = [&steps](int, int) { ++steps; };
    kv::AlgOptimizeResult result;
    for (auto _ : state) {
        result = rules.optimize(hooks);
        benchmark::DoNotOptimize(result);
    }
    state.counters["progress_steps"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
    state.counters["share_pct"] = 100.0 * result.share;
}

void BM_Optimize_WorstCasePlan(benchmark::State& state) {
    runOptimize(state, kv::testplans::buildWorstCasePlan);
}
BENCHMARK(BM_Optimize_WorstCasePlan)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_Optimize_WorstCasePlanRetiringAt45(benchmark::State& state) {
    runOptimize(state, retireAt45);
}
BENCHMARK(BM_Optimize_WorstCasePlanRetiringAt45)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_Optimize_ExtremePlan(benchmark::State& state) {
    kv::bench::ExtremePlan x = kv::bench::kExtremePlans[state.range(0)];
    x.sepp = true;  // Optimize is offered only with 72(t) allowed
    runOptimize(state, [&](Engine& e) { kv::bench::buildExtremePlan(e, x); });
    state.SetLabel(x.name);
}
BENCHMARK(BM_Optimize_ExtremePlan)
    ->DenseRange(0, std::size(kv::bench::kExtremePlans) - 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
