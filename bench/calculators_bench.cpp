// How long the ROI calculator's allocation search takes: calcAssetAlloc scores
// all 5,151 whole-percent allocations. With Monte Carlo history each score is
// a returnProbability of 100 trials; without it, the risk score. Target for
// this machine class, checked here and never in a test: 16 ms per search with
// a 1,000-month history.

#include <benchmark/benchmark.h>

#include "../tests/calculators/history_fixture.h"
#include "calculators/allocation_search.h"
#include "engine/engine.h"
#include "engine/monte_carlo.h"
#include "model/historical_returns.h"
#include "model/plan_document.h"

namespace {

void runSearch(benchmark::State& state, bool withHistory) {
    kv::PlanDocument doc;
    kv::loadRiskArrays(doc.hist);
    kv::setDefaultRois(doc.hist, doc.mix);
    kv::Engine engine{doc};
    if (withHistory) {
        kv::installSwingingHistory(engine.prob, 1000);
    }
    kv::RoiCalcState s;
    s.duration = static_cast<float>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(kv::calcAssetAlloc(engine, s, "7"));
    }
    state.counters["stocks"] = doc.mix.stockPct;
    state.counters["bonds"] = doc.mix.bondPct;
    state.counters["cash"] = doc.mix.cashPct;
}

void BM_CalcAssetAllocHistory1000Months(benchmark::State& state) { runSearch(state, true); }
BENCHMARK(BM_CalcAssetAllocHistory1000Months)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

void BM_CalcAssetAllocRiskScore(benchmark::State& state) { runSearch(state, false); }
BENCHMARK(BM_CalcAssetAllocRiskScore)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
