/*
 * Keeps the graph window's series switches and bars-or-lines choice in step with the settings
 * store: load reads them once, and setPlot and setBarChart write each change back. The
 * print-friendly look works through the same switches. beginPicture copies choices_.plots into
 * savedPlots_ and turns every series on through setPlot, so the store holds all ones while the
 * picture is up. endPicture replays the copy through setPlot. printFriendly calls one of the two
 * and builds the GraphLook from the flag they leave.
 */
#include "charts/graph_settings.h"

#include "model/format.h"
#include "model/settings_store.h"

namespace kv {

const char* plotSettingKey(GraphSeries s) {
    switch (s) {
        case GraphSeries::Total: return "plotTotal";
        case GraphSeries::Taxable: return "PlotTaxable";
        case GraphSeries::TaxFree: return "PlotFree";
        case GraphSeries::TaxDeferred: return "PlotDeferred";
        case GraphSeries::Income: return "plotIncome";
    }
    // Reached only when s holds a value outside the five listed cases.
    return "";
}

namespace {

constexpr GraphSeries kAllSeries[] = {GraphSeries::Total, GraphSeries::Taxable,
                                      GraphSeries::TaxFree, GraphSeries::TaxDeferred,
                                      GraphSeries::Income};

}  // namespace

void GraphSettings::load() {
    for (GraphSeries s : kAllSeries) {
        double v = 0;
        // A failed parse and any number other than exactly 1 both end as 0, so a stored 2 or 0.5
        // leaves the series unchecked.
        if (!parseNumber(getSettingCompat(store_, plotSettingKey(s)), v)) v = 0;
        choices_.setPlot(s, v == 1 ? 1 : 0);
    }
    // Total is checked whenever the window is created.
    choices_.setPlot(GraphSeries::Total, 1);
    choices_.barChart = getSettingCompat(store_, kBarChartKey) != "False";
}

void GraphSettings::setPlot(GraphSeries s, CheckValue value) {
    const CheckValue v = value == 0 ? 0 : 1;
    choices_.setPlot(s, v);
    saveSettingCompat(store_, plotSettingKey(s), v == 1 ? "1" : "0");
}

void GraphSettings::setBarChart(bool bars) {
    choices_.barChart = bars;
    saveSettingCompat(store_, kBarChartKey, bars ? "True" : "False");
}

void GraphSettings::beginPicture() {
    // Without this guard, a second begin would overwrite savedPlots_ with the all-ones switches
    // and lose the user's own choices.
    if (printLook_) return;
    // The copy has to come before the loop below, which overwrites choices_.plots.
    savedPlots_ = choices_.plots;
    printLook_ = true;
    for (GraphSeries s : kAllSeries) setPlot(s, 1);
}

void GraphSettings::endPicture() {
    if (!printLook_) return;
    printLook_ = false;
    // Each saved value goes back through setPlot, so the store is rewritten with the user's
    // choices rather than left holding the picture's ones.
    for (GraphSeries s : kAllSeries) setPlot(s, savedPlots_[static_cast<int>(s)]);
}

GraphLook graphLook(const GraphSettings& settings, bool actualDollars) {
    GraphLook look;
    look.print = settings.printLook();
    look.windowBackground = look.print ? graph_colors::kPrintWindow : graph_colors::kWindow;
    look.dollarsText = actualDollars ? "Actual Dollars" : "Today's Dollars";
    return look;
}

GraphLook printFriendly(GraphSettings& settings, bool tf, bool actualDollars) {
    if (tf) {
        settings.beginPicture();
    } else {
        settings.endPicture();
    }
    return graphLook(settings, actualDollars);
}

}  // namespace kv
