#pragma once
// The graph window's choices that outlive it: the five series switches and
// bars or lines, kept in the settings store (section "Settings") and written
// each time a choice changes; and the print-friendly look, which shows every
// series for the picture and puts the user's choices back afterwards.

#include <array>
#include <string>

#include "charts/graph_scale.h"

namespace kv {

class SettingsStore;

// The settings key of each series switch.
const char* plotSettingKey(GraphSeries s);
inline constexpr const char* kBarChartKey = "barChart";

class GraphSettings {
public:
    explicit GraphSettings(SettingsStore& store) : store_(store) {}

    // Reads the switches as the window does when it is created: a stored
    // number 1 checks a series, anything else (nothing stored included) leaves it
    // unchecked, except Total, which is checked whatever is stored; any
    // "barChart" text but "False" (nothing stored included) selects bars.
    void load();

    const GraphChoices& choices() const { return choices_; }
    CheckValue plot(GraphSeries s) const { return choices_.plot(s); }
    bool barChart() const { return choices_.barChart; }

    // A click on a series check box or a bar/line option: the choice is kept
    // and written to its key ("0"/"1", "True"/"False"). Check values other
    // than 0 and 1 count as 1.
    void setPlot(GraphSeries s, CheckValue value);
    void setBarChart(bool bars);

    // The print-friendly look (see printFriendly below).
    bool printLook() const { return printLook_; }
    void beginPicture();
    void endPicture();

private:
    SettingsStore& store_;
    GraphChoices choices_;
    std::array<CheckValue, kGraphSeriesCount> savedPlots_{};
    bool printLook_ = false;
};

// What the look changes besides the series: the colour around the chart, the
// caption naming the dollars of the picture (where the dollars options are
// hidden), and whether the window's controls are hidden.
struct GraphLook {
    bool print = false;
    Rgb windowBackground = graph_colors::kWindow;
    std::string dollarsText;  // dollarsLbl: "Today's Dollars" or "Actual Dollars"
};

// The look of a picture (tf true) or of the working window (false). Turning
// it on saves the series switches and checks all five; turning it off puts
// the saved ones back, each through setPlot so the store follows. Turning it
// on twice, or off while it is not on, leaves the switches alone.
GraphLook printFriendly(GraphSettings& settings, bool tf, bool actualDollars);

// The look as it is now, for painting.
GraphLook graphLook(const GraphSettings& settings, bool actualDollars);

}  // namespace kv
