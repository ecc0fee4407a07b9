#pragma once
// Painting the balance graph with a QPainter on any paint device: a window, a
// printer or an image. The numbers come from graph_scale.h; this file only
// places them: the background and phase shading, the grid, the age labels
// above the chart and the value labels right of it, the five series as bars
// or lines, the event strip under the chart and the pointer lines.
//
// Sizes the design gives in twips are converted with the device's resolution
// and pen widths given in pixels are screen pixels (1/96 inch), so a printed
// graph looks like the one on the screen.

#include <QPointF>
#include <QRectF>

#include <string>
#include <vector>

#include "charts/graph_scale.h"
#include "charts/graph_settings.h"

class QColor;
class QPaintDevice;
class QPainter;

namespace kv {

struct Engine;
struct PlanDocument;

QColor toColor(Rgb c);

// Where the parts of the graph go, in the device's pixels.
struct GraphCanvas {
    QRectF area;   // everything the graph paints (filled with the window colour)
    QRectF chart;  // the chart, Picture1
    QRectF strip;  // the event strip, Picture2
    double twipsPerPixelX = 15;
    double twipsPerPixelY = 15;
    double pixelScale = 1;         // device pixels per screen pixel
    double windowWidthTwips = 0;   // the window's width for the bar width; 0: the area's
};

// The graph laid out in `area` of a device of dpiX x dpiY dots per inch: age
// labels above the chart, value labels right of it, the event strip under it
// taking a fifth of the height.
GraphCanvas graphCanvas(const QRectF& area, double dpiX, double dpiY);
// The same over a whole device.
GraphCanvas graphCanvas(const QPaintDevice& device);

// A text painted beside the chart; `name` is the window control that shows
// it in the design (Label8, Label12, ...).
struct GraphLabel {
    std::string name;
    std::string text;
    QRectF rect;
};

struct GraphPicture {
    bool drawn = false;  // false: nothing was painted (no balance to scale)
    GraphScale scale;
    AgeLabelPlacement ageLabels;  // in twips from the canvas's left edge
    std::vector<GraphLabel> labels;
    double eventNamePointSize = 0;  // the event names' size on the strip (0: no event drawn)
};

// The point size of the labels beside the chart, the smallest text of the graph.
inline constexpr double kGraphLabelPointSize = 8;

// The point size of the event names on the strip: the strip's own size
// (stripFontSize), never smaller than the labels beside the chart.
double eventNamePointSize(double stripWidthTwips, int enabledEvents);

// The whole graph from the plan, its last projection and the window's
// choices. When the largest balance is 0 nothing is painted, so the device
// keeps its previous picture; the result's scale still holds the captions and
// end ages. The engine is left as it was.
GraphPicture drawGraph(QPainter& painter, const GraphCanvas& canvas, Engine& e,
                       const GraphChoices& choices, const GraphLook& look);

// The event bars and names into the strip (part of drawGraph); returns the
// names' point size (0 when there is no event to draw).
double drawEvents(QPainter& painter, const GraphCanvas& canvas, const PlanDocument& doc,
                const GraphScale& s);

// The pointer lines: vertical through chart and strip at x, horizontal across
// the chart at the value y.
void drawPointer(QPainter& painter, const GraphCanvas& canvas, const GraphScale& s, double x,
                 double y);

// A device pixel on the chart as (x in tenths of a year, y in dollars), and back.
QPointF chartValueAt(const GraphCanvas& canvas, const GraphScale& s, QPointF pixel);
QPointF chartPixelOf(const GraphCanvas& canvas, const GraphScale& s, QPointF value);
// A device pixel on the strip as (x in tenths of a year, y in rows from the bottom).
QPointF stripValueAt(const GraphCanvas& canvas, const GraphScale& s, QPointF pixel);

}  // namespace kv
