#pragma once
// What the graph and pie-chart windows ask of the Planner. The Planner (or a
// test's recorder) implements these; the windows never reach its widgets.

#include "charts/graph_dollars.h"

class QWidget;

namespace kv {

// Both chart windows.
class ChartWindowHost {
public:
    virtual ~ChartWindowHost() = default;
    // Places a window that has just loaded centred over the Planner.
    virtual void centerOverPlanner(QWidget& window) = 0;
};

// The graph window: the Planner's dollar options (DollarModeSwitch), and its
// list of Financial Events, which is disabled while the graph has the event
// editor open (the editor enables it again when it closes).
class GraphHost : public DollarModeSwitch, public ChartWindowHost {
public:
    virtual void setEventsListEnabled(bool enabled) = 0;
};

}  // namespace kv
