// How fast the engine recalculates: calcGoal, one projection (an accumulation
// and a run of the distribution years) and every Calc button on the reference
// plan (a 45-year-old's default plan with five Financial Events) and on the
// worst-case plan (age 20 to 110, 41 events, 31 dependents, borrowing level 1,
// the widest tax-deferred policy, 72(t) allowed); the first projection after an
// edit (every kept value dropped), also as it grows with the years and the
// events. Targets for this machine class, checked here and never in a test:
// one projection of the reference plan in 3.5 us and the first one after an
// edit in 10 us, its calcGoal in 100 us, every Calc on the worst case in
// 1.2 ms; no heap allocation inside a projection.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "../tests/engine/reference_plan.h"
#include "solved_plan.h"
#include "engine/accumulation.h"
#include "engine/distribution.h"
#include "engine/engine.h"
#include "engine/engine_host.h"
#include "engine/recalc.h"
#include "engine/solver.h"

// Every heap allocation of the benchmark program is counted, so that a
// projection can show how many it makes.
namespace {
std::size_t allocationCount = 0;
}  // namespace

// The replacements pair malloc with free; GCC cannot see that they replace
// the global pair and warns where it inlines them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++allocationCount;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using kv::Engine;
using kv::PlanDocument;

using kv::bench::SolvedPlan;

const char* const kButtonNames[kv::kCalcButtonCount] = {
    "AssetsAtRetirement", "RetirementAge",   "PreRetirementRoi", "TaxDeferredSavings",
    "TaxableSavings",     "TaxFreeSavings",  "PostRetirementRoi", "OtherIncome",
    "LifeExpectancy",     "DistributionStart", "NetRetirementIncome", "LeftoverAssets"};

void BM_CalcGoal_ReferencePlan(benchmark::State& state) {
    SolvedPlan plan(kv::testplans::buildReferencePlan);
    for (auto _ : state) {
        benchmark::DoNotOptimize(kv::calcGoal(plan.engine));
    }
}
BENCHMARK(BM_CalcGoal_ReferencePlan)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void runButton(benchmark::State& state, void (*build)(Engine&), int index) {
    SolvedPlan plan(build);
    for (auto _ : state) {
        state.PauseTiming();
        plan.restore();
        kv::testplans::prepareForButton(plan.doc, index);
        state.ResumeTiming();
        kv::calcButton(plan.engine, index);
        benchmark::DoNotOptimize(plan.doc.plan.goalIncome);
    }
    state.SetLabel(kButtonNames[index]);
}

void BM_CalcButton_ReferencePlan(benchmark::State& state) {
    runButton(state, kv::testplans::buildReferencePlan, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_CalcButton_ReferencePlan)
    ->DenseRange(0, kv::kCalcButtonCount - 1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5);

void BM_CalcButton_WorstCasePlan(benchmark::State& state) {
    runButton(state, kv::testplans::buildWorstCasePlan, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_CalcButton_WorstCasePlan)
    ->DenseRange(0, kv::kCalcButtonCount - 1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5);

// One accumulation and one run of the distribution years, with the heap
// allocations of each counted per run.
void runProjection(benchmark::State& state, void (*build)(Engine&)) {
    SolvedPlan plan(build);
    Engine& e = plan.engine;
    std::size_t accumulationAllocs = 0;
    std::size_t distributionAllocs = 0;
    for (auto _ : state) {
        e.res.resetResults(plan.doc);
        std::size_t before = allocationCount;
        kv::calcNetWorth(e);
        accumulationAllocs += allocationCount - before;
        e.res.markRetirementRow();
        before = allocationCount;
        benchmark::DoNotOptimize(kv::iterateIncomeOverDuration(e));
        distributionAllocs += allocationCount - before;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["allocs_accumulation"] = static_cast<double>(accumulationAllocs) / runs;
    state.counters["allocs_distribution"] = static_cast<double>(distributionAllocs) / runs;
    state.counters["rows"] = e.res.resRow;
}

void BM_Projection_ReferencePlan(benchmark::State& state) {
    runProjection(state, kv::testplans::buildReferencePlan);
}
BENCHMARK(BM_Projection_ReferencePlan)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_Projection_WorstCasePlan(benchmark::State& state) {
    runProjection(state, kv::testplans::buildWorstCasePlan);
}
BENCHMARK(BM_Projection_WorstCasePlan)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The first projection after an edit: every value kept from earlier
// projections is dropped before each one (dropping them is part of the cost).
void runColdProjection(benchmark::State& state, SolvedPlan& plan) {
    Engine& e = plan.engine;
    for (auto _ : state) {
        kv::dropRunCaches(e);
        e.res.resetResults(e.doc);
        kv::calcNetWorth(e);
        e.res.markRetirementRow();
        benchmark::DoNotOptimize(kv::iterateIncomeOverDuration(e));
    }
    state.counters["rows"] = e.res.resRow;
}

void BM_ProjectionCold_ReferencePlan(benchmark::State& state) {
    SolvedPlan plan(kv::testplans::buildReferencePlan);
    runColdProjection(state, plan);
}
BENCHMARK(BM_ProjectionCold_ReferencePlan)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// How the first projection grows with the years of distributions (the
// reference plan's five events) and with the number of events (its own
// distribution years): range(0) is the years, or the events.
void BM_ProjectionCold_ReferencePlanYears(benchmark::State& state) {
    const double years = static_cast<double>(state.range(0));
    SolvedPlan plan([&](Engine& e) { kv::testplans::buildReferencePlanVariant(e, years, -1); });
    runColdProjection(state, plan);
}
BENCHMARK(BM_ProjectionCold_ReferencePlanYears)
    ->DenseRange(10, 45, 5)
    ->Unit(benchmark::kMicrosecond);

void BM_ProjectionCold_ReferencePlanEvents(benchmark::State& state) {
    const int events = static_cast<int>(state.range(0));
    SolvedPlan plan([&](Engine& e) { kv::testplans::buildReferencePlanVariant(e, 0, events); });
    runColdProjection(state, plan);
}
BENCHMARK(BM_ProjectionCold_ReferencePlanEvents)
    ->Arg(0)->Arg(5)->Arg(10)->Arg(15)->Arg(20)->Arg(25)->Arg(30)->Arg(35)->Arg(41)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
