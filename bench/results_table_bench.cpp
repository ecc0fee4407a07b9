// Resetting and closing the results table happens at every recalculation.

#include <benchmark/benchmark.h>

#include "engine/engine.h"

namespace {

void BM_ResetAndCloseResults(benchmark::State& state) {
    kv::PlanDocument doc;
    // Fixed ages (40 now, distributions from 65 for 25 years) give every iteration the same plan
    // to reset and close the table against.
    doc.plan.distStartAge = 65;
    doc.plan.distYears = 25;
    doc.plan.curAge = 40;
    doc.controls.consume = false;
    kv::Engine engine(doc);
    for (auto _ : state) {
        engine.res.resetResults(doc);
        // Fifty rows go in between the reset and the close, so the timed close works on a filled
        // table, not an empty one.
        for (int i = 1; i <= 50; ++i) engine.res.addTaxableRow(static_cast<float>(i), i * 1000.0, 10);
        engine.res.markRetirementRow();
        engine.res.markProjectionEnd(doc);
        // Reading the total at the closing row keeps the compiler from discarding the iteration's
        // work.
        benchmark::DoNotOptimize(engine.res.resTotal[engine.res.endRow]);
    }
}
BENCHMARK(BM_ResetAndCloseResults);

}  // namespace
