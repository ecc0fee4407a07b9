// How long buildReport takes on the worst-case plan (age 20 to 110, 41
// events, 31 dependents), including the projections it asks the Planner's
// dollar switch for: none when the Planner and the report are both in today's
// dollars, one when either is in actual dollars, two when the Planner is in
// actual dollars and the report too (today's dollars for the profile, then
// actual dollars for the schedules). Target for this machine class, checked
// here and never in a test: under 20 ms per build in every case.

#include <benchmark/benchmark.h>

#include <chrono>

#include "../tests/engine/reference_plan.h"
#include "../tests/reports/dollar_switch.h"
#include "reports/report_builder.h"
#include "solved_plan.h"

namespace {

// The Planner's dollar switch, timed, so that a build's time splits into the
// projections it asks for and the writing of the report itself.
class TimedDollarSwitch final : public kv::ReportHost {
public:
    explicit TimedDollarSwitch(kv::ReportHost& inner) : inner_(inner) {}
    void selectDollars(bool future) override {
        const auto start = std::chrono::steady_clock::now();
        inner_.selectDollars(future);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double seconds = 0;

private:
    kv::ReportHost& inner_;
};

void BM_BuildReport_WorstCasePlan(benchmark::State& state) {
    const bool plannerActual = state.range(0) != 0;
    const bool reportActual = state.range(1) != 0;
    kv::bench::SolvedPlan plan(kv::testplans::buildWorstCasePlan);
    kv::testplans::PlannerDollarSwitch host(plan.engine);
    if (plannerActual) {
        host.selectDollars(true);
        plan.save();
    }
    const kv::ReportRequest request{reportActual, kv::makeDate(2011, 6, 1)};
    const int projectionsBefore = host.projections;
    TimedDollarSwitch timed(host);
    kv::ReportText report;
    for (auto _ : state) {
        state.PauseTiming();
        plan.restore();
        state.ResumeTiming();
        kv::buildReport(plan.engine, timed, request, report);
        benchmark::DoNotOptimize(report.lines.data());
    }
    const double builds = static_cast<double>(state.iterations());
    state.counters["lines"] = static_cast<double>(report.lines.size());
    state.counters["projections"] = (host.projections - projectionsBefore) / builds;
    state.counters["projection_ms"] = 1000.0 * timed.seconds / builds;
}
BENCHMARK(BM_BuildReport_WorstCasePlan)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"plannerActual", "reportActual"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

}  // namespace
