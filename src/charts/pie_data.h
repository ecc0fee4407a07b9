#pragma once
// The four pies of the pie-chart window and the twelve percentage labels
// under them: the plan's current allocation to stocks, bonds and cash; the
// allocation the ROI calculator proposed (the shares the asset mix holds now);
// the assets by tax category at the plan date; and the same split at the
// distribution start age. Computed from the plan and the last projection
// without changing either.

#include <array>
#include <string>

#include "charts/graph_scale.h"
#include "model/dates.h"

namespace kv {

struct PlanDocument;
struct ProjectionState;

struct PieChart {
    std::string rowLabel;                      // shown with the pie
    std::array<std::string, 3> seriesLabels;   // the three slices' names
    std::array<double, 3> values{};            // the slices as the chart holds them
    std::array<std::string, 3> percentLabels;  // the labels under the pie, "##0%"
    std::array<Rgb, 3> colours;                // slices and labels
};

enum class PieId { CurrentMix, ProposedMix, CurrentCategories, DistStartCategories };
inline constexpr int kPieCount = 4;

struct PieCharts {
    std::array<PieChart, kPieCount> pies;
    const PieChart& operator[](PieId id) const { return pies[static_cast<int>(id)]; }
};

// All four pies. Nothing in the plan changes: the current allocation is
// worked out beside the plan's asset mix (shares and blended return), and the
// assets at the distribution start are divided by 0.1 when they are 0,
// without storing 0.1 in the plan.
PieCharts pieChartData(const PlanDocument& doc, const ProjectionState& st);

// The twelve labels Label1(0) to Label1(11), left pie first in each frame.
std::array<std::string, 12> pieLabels(const PieCharts& pies);

}  // namespace kv
