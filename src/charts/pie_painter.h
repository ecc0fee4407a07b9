#pragma once
// Painting the pie charts with a QPainter on any paint device. A pie is three
// slices (slices of 0 or less take no room; a pie with nothing to show is an
// empty circle), its row label above it, and under it the three series names
// and percentage labels in the slices' colours.

#include <QRectF>

#include "charts/pie_data.h"

class QPainter;

namespace kv {

// One pie with its row label, centred in `rect`.
void drawPie(QPainter& painter, const QRectF& rect, const PieChart& pie);

// The window's picture: the frames "Asset Allocation" and "Tax Category
// Allocation" with two pies each and their twelve labels, laid out as the
// window's design places them and scaled to fit `area`; the background is
// white in the print-friendly look, light grey otherwise.
void drawPieCharts(QPainter& painter, const QRectF& area, const PieCharts& pies, bool printLook);

// Where drawPieCharts puts pie `index` (0..3) and label `label` (0..11) in `area`.
QRectF pieRect(const QRectF& area, int index);
QRectF pieLabelRect(const QRectF& area, int label);

}  // namespace kv
