// How long the probability analysis takes: calcProbability (savings phase,
// distribution phase and whole plan, 100 trials each, then the plan's own
// projection again) on the worst-case plan (age 20 to 110, 41 events, 31
// dependents) and on the reference plan, with full 1001-month histories.
// Targets for this machine class, checked here and never in a test: 3 ms on
// the reference plan and 16 ms on the worst case with every phase. The worst case's whole plan (1080
// months) is longer than the history, so its whole-plan run stops at once;
// the same plan ending at 103 (996 months) runs all three phases.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "../tests/engine/reference_plan.h"
#include "engine/engine.h"
#include "engine/monte_carlo.h"
#include "engine/recalc.h"
#include "model/format.h"
#include "model/settings_store.h"
#include "support/in_memory_settings_store.h"

namespace {

using kv::Engine;
using kv::PlanDocument;

class BenchProbabilityHost final : public kv::ProbabilityHost {
public:
    bool isPlannerVisible() const override { return true; }
    bool askYesNo(const std::string&) override { return false; }
    void seekHistory(kv::ProbabilityState&) override {}
    kv::SettingsStore& settings() override { return store; }
    kv::InMemorySettingsStore store;
};

// 1001 months whose yearly return swings around `mean`, so that the trials differ.
std::vector<double> swingingHistory(double mean, double swing) {
    std::vector<double> out;
    double level = 100;
    for (int j = 0; j < kv::kHistorySlots; ++j) {
        if (j > 0) level *= std::pow(1 + mean + swing * std::sin(j / 23.0), 1.0 / 12);
        out.push_back(level);
    }
    return out;
}

void runAnalysis(benchmark::State& state, void (*build)(Engine&)) {
    PlanDocument doc;
    Engine engine{doc};
    build(engine);
    kv::calcGoal(engine);
    doc.app.planComplete = true;
    engine.prob.probOn = true;
    kv::installHistory(engine.prob, swingingHistory(0.08, 0.25), swingingHistory(0.05, 0.08),
                       swingingHistory(0.04, 0.02));
    BenchProbabilityHost host;
    for (auto _ : state) {
        kv::calcProbability(engine, host);
        benchmark::DoNotOptimize(engine.prob.probPlan);
    }
    state.counters["probPre"] = engine.prob.probPre;
    state.counters["probPost"] = engine.prob.probPost;
    state.counters["probPlan"] = engine.prob.probPlan;
}

void BM_CalcProbabilityWorstCase(benchmark::State& state) {
    runAnalysis(state, kv::testplans::buildWorstCasePlan);
}
BENCHMARK(BM_CalcProbabilityWorstCase)->Unit(benchmark::kMillisecond);

// The worst case with a life expectancy of 103, the longest whole plan a
// 1001-month history covers.
void buildWorstCaseWithinHistory(Engine& e) {
    kv::testplans::buildWorstCasePlan(e);
    kv::Plan& p = e.doc.plan;
    p.distYears = 103 - p.distStartAge;
    e.doc.controls.deathText = kv::formatRate(p.distStartAge + p.distYears);
}

void BM_CalcProbabilityWorstCaseAllPhases(benchmark::State& state) {
    runAnalysis(state, buildWorstCaseWithinHistory);
}
BENCHMARK(BM_CalcProbabilityWorstCaseAllPhases)->Unit(benchmark::kMillisecond);

void BM_CalcProbabilityReferencePlan(benchmark::State& state) {
    runAnalysis(state, kv::testplans::buildReferencePlan);
}
BENCHMARK(BM_CalcProbabilityReferencePlan)->Unit(benchmark::kMillisecond);

}  // namespace
