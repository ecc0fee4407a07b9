#include "charts/pie_data.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/plan_rules.h"
#include "model/format.h"
#include "model/plan_document.h"

namespace kv {

namespace {

constexpr Rgb kStocks{255, 0, 0};
constexpr Rgb kBonds{0, 0, 255};
constexpr Rgb kCash{0, 128, 0};
constexpr Rgb kTaxableSlice{255, 128, 0};
constexpr Rgb kDeferredSlice{192, 0, 192};
constexpr Rgb kTaxFreeSlice{0, 0, 255};

// A chart control holds each value as the text of a single-precision number
// and gives back what that text reads as.
double asChartHolds(float v) {
    if (!std::isfinite(v)) return 0;
    double back = 0;
    if (!parseCNumber(numberText(static_cast<double>(v)), back)) return 0;
    return back;
}

// A pie of three parts, each divided by `divisor`; the labels show the
// values as percent (`inPercent`, the allocation shares) or as fractions.
PieChart makePie(std::string rowLabel, std::array<std::string, 3> names,
                 std::array<Rgb, 3> colours, std::array<float, 3> parts, float divisor,
                 bool inPercent) {
    PieChart pie;
    pie.rowLabel = std::move(rowLabel);
    pie.seriesLabels = std::move(names);
    pie.colours = colours;
    for (int i = 0; i < 3; ++i) {
        pie.values[i] = asChartHolds(parts[i] / divisor);
        pie.percentLabels[i] = formatPercent(inPercent ? pie.values[i] / 100 : pie.values[i]);
    }
    return pie;
}

PieChart mixPie(std::string rowLabel, const AssetMix& mix) {
    return makePie(std::move(rowLabel), {"Stocks", "Bonds", "Cash"}, {kStocks, kBonds, kCash},
                   {mix.stockPct, mix.bondPct, mix.cashPct}, 1, true);
}

PieChart categoryPie(std::string rowLabel, std::array<float, 3> parts, float divisor) {
    return makePie(std::move(rowLabel), {"Taxable", "Deferred", "Tax-free"},
                   {kTaxableSlice, kDeferredSlice, kTaxFreeSlice}, parts, divisor, false);
}

}  // namespace

PieCharts pieChartData(const PlanDocument& doc, const ProjectionState& st) {
    const Plan& p = doc.plan;
    PieCharts out;
    const std::string current = "Current (" + shortDateText(p.planDate) + ")";

    // The current allocation, worked out without touching the plan's mix.
    out.pies[0] = mixPie(current, currentAllocation(doc));

    // The shares as the last writer (the ROI calculator) left them.
    out.pies[1] = mixPie("Proposed (ROI Calculator)", doc.mix);

    float total = p.taxableAssets + p.taxDefAssets + p.taxFreeAssets;
    if (total == 0) total = 1;
    out.pies[2] = categoryPie(current, {p.taxableAssets, p.taxDefAssets, p.taxFreeAssets}, total);

    const float atDistStart = p.distStartAssets == 0 ? 0.1f : p.distStartAssets;
    const Date distStart = p.planDate + (p.distStartAge - p.curAge) * kDaysPerYear;
    out.pies[3] = categoryPie("At Distrib Start (" + shortMonthYearText(distStart) + ")",
                              {st.taxableBal, st.taxDefBal, st.taxFreeBal}, atDistStart);
    return out;
}

std::array<std::string, 12> pieLabels(const PieCharts& pies) {
    std::array<std::string, 12> labels;
    for (int pie = 0; pie < kPieCount; ++pie) {
        for (int i = 0; i < 3; ++i) labels[pie * 3 + i] = pies.pies[pie].percentLabels[i];
    }
    return labels;
}

}  // namespace kv
