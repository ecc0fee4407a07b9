// How fast the balance graph is painted: drawGraph of the worst-case plan of
// the engine benchmarks (age 20 to 110, 41 events, every series) into a
// 1920 x 1200 image, as bars and as lines. Target for this machine class,
// checked here and never in a test: one frame, 16 ms.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "../tests/engine/reference_plan.h"
#include "charts/graph_painter.h"
#include "charts/pie_data.h"
#include "charts/pie_painter.h"
#include "engine/recalc.h"

namespace {

struct WorstCase {
    WorstCase() {
        kv::testplans::buildWorstCasePlan(engine);
        kv::calcGoal(engine);
    }
    kv::PlanDocument doc;
    kv::Engine engine{doc};
};

void drawWorstCase(benchmark::State& state, bool bars) {
    WorstCase plan;
    QImage image(1920, 1200, QImage::Format_RGB32);
    const kv::GraphCanvas canvas = kv::graphCanvas(image);
    kv::GraphChoices choices;
    choices.plots = {1, 1, 1, 1, 1};
    choices.barChart = bars;
    for (auto _ : state) {
        QPainter painter(&image);
        const kv::GraphPicture pic = kv::drawGraph(painter, canvas, plan.engine, choices, {});
        painter.end();
        benchmark::DoNotOptimize(pic.drawn);
    }
}

void BM_DrawGraph_WorstCase_Bars(benchmark::State& state) { drawWorstCase(state, true); }
BENCHMARK(BM_DrawGraph_WorstCase_Bars)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_DrawGraph_WorstCase_Lines(benchmark::State& state) { drawWorstCase(state, false); }
BENCHMARK(BM_DrawGraph_WorstCase_Lines)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_PieCharts(benchmark::State& state) {
    WorstCase plan;
    QImage image(822, 974, QImage::Format_RGB32);
    for (auto _ : state) {
        const kv::PieCharts pies = kv::pieChartData(plan.doc, plan.engine.st);
        QPainter painter(&image);
        kv::drawPieCharts(painter, QRectF(0, 0, image.width(), image.height()), pies, false);
        painter.end();
    }
}
BENCHMARK(BM_PieCharts)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

// Painting text needs a GUI application; the offscreen platform serves
// unless the environment chooses another.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
