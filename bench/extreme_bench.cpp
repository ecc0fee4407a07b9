// How long every Calc takes on the plans of extreme but accepted entries
// (extreme_plans.h). Target for this machine class, checked here and never in
// a test: every Calc within 100 ms, whether it meets its target or says it
// cannot.

#include <benchmark/benchmark.h>

#include <iterator>
#include <string>

#include "../tests/engine/reference_plan.h"
#include "engine/engine.h"
#include "engine/engine_host.h"
#include "engine/recalc.h"
#include "engine/solver.h"
#include "extreme_plans.h"
#include "solved_plan.h"

namespace {

void BM_CalcButton_ExtremePlan(benchmark::State& state) {
    const kv::bench::ExtremePlan& x = kv::bench::kExtremePlans[state.range(0)];
    const int button = static_cast<int>(state.range(1));
    kv::bench::SolvedPlan plan([&](kv::Engine& e) { kv::bench::buildExtremePlan(e, x); });
    for (auto _ : state) {
        state.PauseTiming();
        plan.restore();
        kv::testplans::prepareForButton(plan.doc, button);
        state.ResumeTiming();
        kv::calcButton(plan.engine, button);
        benchmark::DoNotOptimize(plan.doc.plan.goalIncome);
    }
    state.SetLabel(std::string(x.name) + " Calc " + std::to_string(button));
}
BENCHMARK(BM_CalcButton_ExtremePlan)
    ->ArgsProduct({benchmark::CreateDenseRange(0, std::size(kv::bench::kExtremePlans) - 1, 1),
                   benchmark::CreateDenseRange(0, kv::kCalcButtonCount - 1, 1)})
    ->Unit(benchmark::kMillisecond);

}  // namespace
