// How long the ROI calculator's allocation search takes: calcAssetAlloc scores
// all 5,151 whole-percent allocations. With Monte Carlo history each score is
// the probability over 100 trials drawn once per search; without it, the risk
// score. Target for this machine class, checked here and never in a test:
// 16 ms per search with a 1,000-month history.
//
// BM_CalcAssetAllocPerCandidate runs the search as it was before the trials
// were shared (every candidate redraws its own 100 trials), for a side-by-side
// figure: run with --benchmark_enable_random_interleaving=true
// --benchmark_repetitions=N and compare the minimum of each.

#include <benchmark/benchmark.h>

#include "../tests/calculators/allocation_search_reference.h"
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

void BM_CalcAssetAllocPerCandidate(benchmark::State& state) {
    kv::PlanDocument doc;
    kv::loadRiskArrays(doc.hist);
    kv::setDefaultRois(doc.hist, doc.mix);
    kv::ProbabilityState prob;
    kv::installSwingingHistory(prob, 1000);
    const float duration = static_cast<float>(state.range(0));
    kv::reference::AllocationFound found;
    for (auto _ : state) {
        found = kv::reference::searchByProbability(prob, doc.mix, 7, duration);
        benchmark::DoNotOptimize(found);
    }
    state.counters["stocks"] = found.stocks;
    state.counters["bonds"] = found.bonds;
    state.counters["cash"] = found.cash;
}
BENCHMARK(BM_CalcAssetAllocPerCandidate)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

void BM_CalcAssetAllocRiskScore(benchmark::State& state) { runSearch(state, false); }
BENCHMARK(BM_CalcAssetAllocRiskScore)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
