/*
 * Paints the plan graph with QPainter. graphCanvas splits a device or rectangle into margins, the
 * chart and the events strip below it. drawGraph fills the backgrounds and phase shading, draws
 * the grid, writes the age and value labels, plots the chosen balance series and income as lines
 * or bars, then draws the event bars. Plan values map to pixels through ChartMap and StripMap, and
 * chartValueAt, stripValueAt and chartPixelOf convert between the two for callers. drawGraph
 * returns the labels it wrote and the event names' point size, and drawPointer draws crosshair
 * lines separately.
 */
#include "charts/graph_painter.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "model/format.h"
#include "model/plan_document.h"

namespace kv {

namespace {

// The layout around the chart, in twips.
constexpr double kLeftMargin = 750;    // room for "Age:" and the left age
// At 96 dpi one pixel is 15 twips, so these margins come to 50 pixels left, 22 top, 100 right and
// 4 bottom.
constexpr double kTopMargin = 330;     // the row of age labels
constexpr double kRightMargin = 1500;  // the value labels
constexpr double kBottomMargin = 60;
constexpr double kStripShare = 0.2;    // the strip's share of chart and strip together
constexpr double kLabelOffset = 150;   // an age label's left lies this far left of its age
constexpr double kValueLabelGap = 60;  // between the chart's right edge and the value labels
constexpr double kBottomLabelDrop = 100;  // Label16 hangs this far below the chart
constexpr double kEventsCaptionRise = 100;
constexpr double kSeriesPen = 3;       // pen width of lines, screen pixels
// Used when a device reports no positive dpi, and the dpi at which pixelScale is 1.
constexpr double kScreenDpi = 96;

using ResultsColumn = ResultsTable::Column<double>;

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Characters of a name (UTF-8 continuation bytes do not count).
std::size_t characterCount(const std::string& s) {
    // A byte of the form 10xxxxxx continues a UTF-8 sequence, so counting the other bytes gives
    // one per character: a two-byte letter counts once.
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Cuts the segment a-b to the rectangle; false when nothing of it is inside
// (or a coordinate is not a number).
bool clipSegment(QPointF& a, QPointF& b, const QRectF& r) {
    // Points of the segment are a + t(b - a) for t in 0..1; each edge test narrows that range,
    // raising t0 where the segment enters and lowering t1 where it leaves.
    const double x0 = a.x(), y0 = a.y();
    const double dx = b.x() - x0, dy = b.y() - y0;
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(dx) || !std::isfinite(dy)) {
        return false;
    }
    double t0 = 0, t1 = 1;
    auto edge = [&](double p, double q) {
        // Parallel to this edge: the segment is kept or dropped whole by which side of the edge it
        // lies on.
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    // Example: a (-10,5) to b (10,5) against a 0..20 by 0..10 rectangle gives t0 = 0.5 from the
    // left edge and t1 = 1, so a becomes (0,5) and b stays.
    if (!edge(-dx, x0 - r.left()) || !edge(dx, r.right() - x0) || !edge(-dy, y0 - r.top()) ||
        !edge(dy, r.bottom() - y0)) {
        return false;
    }
    b = QPointF(x0 + t1 * dx, y0 + t1 * dy);
    a = QPointF(x0 + t0 * dx, y0 + t0 * dy);
    return true;
}

// The chart's coordinate system: x 0..S left to right, y T..B top to bottom.
struct ChartMap {
    QRectF r;
    double span, top, bottom;
    double px(double x) const { return r.left() + x / span * r.width(); }
    // y = top lands on the chart's top edge and y = bottom on its bottom edge: values grow upward
    // while pixel y grows downward.
    double py(double y) const { return r.top() + (top - y) / (top - bottom) * r.height(); }
    QPointF at(double x, double y) const { return {px(x), py(y)}; }
};

// The strip's: x 0..S, y rows..0.
struct StripMap {
    QRectF r;
    double span, rows;
    double px(double x) const { return r.left() + x / span * r.width(); }
    // Row n fills the band from py(n + 1) at its top to py(n) at its bottom; row 0 rests on the
    // strip's bottom edge.
    double py(double y) const { return r.top() + (rows - y) / rows * r.height(); }
};

// Draws a segment cut to `clip` (the painter's own clip does the exact edge;
// cutting first keeps far-off coordinates out of the raster engine).
void segment(QPainter& painter, QPointF a, QPointF b, const QRectF& clip) {
    if (clipSegment(a, b, clip)) painter.drawLine(a, b);
}

void fillBetween(QPainter& painter, const QRectF& bounds, double x1, double y1, double x2,
                 double y2, const QColor& c) {
    if (!std::isfinite(x1) || !std::isfinite(x2) || !std::isfinite(y1) || !std::isfinite(y2)) {
        return;
    }
    // normalized() lets the corners come in any order; the fill is cut to bounds and skipped when
    // nothing is left.
    const QRectF r = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized().intersected(bounds);
    if (!r.isEmpty()) painter.fillRect(r, c);
}

QPen pen(Rgb c, double width, Qt::PenCapStyle cap) {
    QPen p(toColor(c));
    p.setWidthF(width);
    p.setCapStyle(cap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

class LabelWriter {
public:
    // The font and text colour are set on the painter itself, so they stay in force after the
    // writer is gone, until the caller restores the painter.
    LabelWriter(QPainter& painter, std::vector<GraphLabel>& out) : painter_(painter), out_(out) {
        QFont f = painter.font();
        f.setPointSizeF(kGraphLabelPointSize);
        painter_.setFont(f);
        painter_.setPen(toColor(graph_colors::kText));
    }
    double height() const { return painter_.fontMetrics().height(); }
    double width(const std::string& text) const {
        return painter_.fontMetrics().horizontalAdvance(qs(text));
    }
    // The width of the box a label is drawn in.
    double boxWidth(const std::string& text) const { return width(text) + 2; }
    // The width a label takes on a row of labels: its box and a space, so
    // that the next one never runs into it.
    double room(const std::string& text) const { return boxWidth(text) + width(" "); }
    void write(const char* name, const std::string& text, double left, double top) {
        const QRectF rect(left, top, boxWidth(text), height());
        painter_.drawText(rect, Qt::AlignLeft | Qt::AlignTop, qs(text));
        // Each label written is recorded with its name, text and box, in drawing order.
        out_.push_back(GraphLabel{name, text, rect});
    }

private:
    QPainter& painter_;
    std::vector<GraphLabel>& out_;
};

void drawSeriesBars(QPainter& painter, const ChartMap& m, const QRectF& clip, double offset,
                    double start, const ResultsTable& r, int last,
                    const ResultsColumn& column) {
    // The first bar, at x = offset, shows the starting balance; rows 1 to last follow at ten times
    // their resTime, shifted by the same offset.
    segment(painter, m.at(offset, 0), m.at(offset, start), clip);
    for (int k = 1; k <= last; ++k) {
        const double x = r.resTime[k] * 10.0 + offset;
        segment(painter, m.at(x, 0), m.at(x, column[k]), clip);
    }
}

void drawSeriesLine(QPainter& painter, const ChartMap& m, const QRectF& clip, double start,
                    const ResultsTable& r, int last, const ResultsColumn& column) {
    // The line starts at x 0 from the starting balance and joins each row's point to the one
    // before; row 0 of the column is not read.
    QPointF current = m.at(0, start);
    for (int k = 1; k <= last; ++k) {
        const QPointF next = m.at(r.resTime[k] * 10.0, column[k]);
        segment(painter, current, next, clip);
        current = next;
    }
}

void drawIncome(QPainter& painter, const ChartMap& m, const QRectF& clip, Engine& e,
                const GraphScale& s, bool bars, double barWidth) {
    const ResultsTable& r = e.res;
    // endRow is clamped into 0..kLastResultRow so an out-of-range end row cannot read past the
    // results.
    const int last = std::clamp(r.endRow, 0, kLastResultRow);
    Rgb colour = graph_colors::kIncome;
    if (bars) {
        const double offset = barOffset(GraphSeries::Income, s.barUnit);
        // Bars begin at row 0; each call to incomeAtRow receives the colour the previous row
        // returned.
        for (int k = 0; k <= last; ++k) {
            const IncomePoint pt = incomeAtRow(e, s, k, colour);
            colour = pt.colour;
            painter.setPen(pen(colour, barWidth, Qt::FlatCap));
            const double x = r.resTime[k] * 10.0 + offset;
            segment(painter, m.at(x, 0), m.at(x, pt.value), clip);
        }
        return;
    }
    double startValue = 0;
    // When there is no start point, haveCurrent stays false and the first row only sets where the
    // next segment begins.
    bool haveCurrent = incomeLineStart(e, s, startValue);
    QPointF current = m.at(0, startValue);
    for (int k = 1; k <= last; ++k) {
        const float t = r.resTime[k];
        const IncomePoint pt = incomeAtRow(e, s, k, colour);
        colour = pt.colour;
        // A semi-retirement row draws nothing: it moves the line's start to distX, so the line
        // jumps there with no joining segment.
        if (pt.kind == IncomeYear::SemiRetirement) {
            current = m.at(s.distX, semiRetirementLineStart(e, s, t));
            haveCurrent = true;
            continue;
        }
        const QPointF next = m.at(t * 10.0, pt.value);
        if (haveCurrent) {
            painter.setPen(pen(colour, barWidth, Qt::RoundCap));
            segment(painter, current, next, clip);
        }
        current = next;
        haveCurrent = true;
    }
}

}  // namespace

QColor toColor(Rgb c) { return QColor(c.r, c.g, c.b); }

GraphCanvas graphCanvas(const QRectF& area, double dpiX, double dpiY) {
    GraphCanvas c;
    c.area = area;
    // !(dpi > 0) also catches NaN; either way the screen's 96 dpi is assumed.
    if (!(dpiX > 0)) dpiX = kScreenDpi;
    if (!(dpiY > 0)) dpiY = kScreenDpi;
    c.twipsPerPixelX = 1440.0 / dpiX;
    c.twipsPerPixelY = 1440.0 / dpiY;
    c.pixelScale = dpiX / kScreenDpi;
    // Example for an 800 x 600 area at 96 dpi: chart left 50, top 22, width 800 - 150 = 650; both
    // = 600 - 26 = 574, of which the chart takes 459.2 and the strip the 114.8 below it.
    const double left = area.left() + kLeftMargin / c.twipsPerPixelX;
    const double top = area.top() + kTopMargin / c.twipsPerPixelY;
    // The minimums keep both rectangles non-empty on a tiny area, so the mappings never divide by
    // zero.
    const double width = std::max(1.0, area.width() - (kLeftMargin + kRightMargin) / c.twipsPerPixelX);
    const double both =
        std::max(2.0, area.height() - (kTopMargin + kBottomMargin) / c.twipsPerPixelY);
    const double chartHeight = both * (1 - kStripShare);
    c.chart = QRectF(left, top, width, chartHeight);
    c.strip = QRectF(left, top + chartHeight, width, both - chartHeight);
    return c;
}

GraphCanvas graphCanvas(const QPaintDevice& device) {
    return graphCanvas(QRectF(0, 0, device.width(), device.height()), device.logicalDpiX(),
                       device.logicalDpiY());
}

QPointF chartValueAt(const GraphCanvas& canvas, const GraphScale& s, QPointF pixel) {
    const QRectF& r = canvas.chart;
    // The inverse of ChartMap: the chart's left edge gives x 0, its right edge s.span, its top
    // edge s.top.
    const double x = (pixel.x() - r.left()) / r.width() * s.span;
    const double y = s.top - (pixel.y() - r.top()) / r.height() * (s.top - s.bottom);
    return {x, y};
}

QPointF chartPixelOf(const GraphCanvas& canvas, const GraphScale& s, QPointF value) {
    const ChartMap m{canvas.chart, s.span, s.top, s.bottom};
    return m.at(value.x(), value.y());
}

QPointF stripValueAt(const GraphCanvas& canvas, const GraphScale& s, QPointF pixel) {
    const QRectF& r = canvas.strip;
    const double x = (pixel.x() - r.left()) / r.width() * s.span;
    // The inverse of StripMap: the strip's top gives stripRows and its bottom 0.
    const double y = s.stripRows - (pixel.y() - r.top()) / r.height() * s.stripRows;
    return {x, y};
}

GraphPicture drawGraph(QPainter& painter, const GraphCanvas& canvas, Engine& e,
                       const GraphChoices& choices, const GraphLook& look) {
    GraphPicture pic;
    pic.scale = graphScale(e);
    const GraphScale& s = pic.scale;
    // An undrawable scale returns at once with drawn false and nothing painted.
    if (!s.drawable) return pic;

    // Every save below is paired with a restore, so the caller gets its painter state back.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const ChartMap m{canvas.chart, s.span, s.top, s.bottom};
    const StripMap sm{canvas.strip, s.span, double(s.stripRows)};

    // Backgrounds and the shading of the phases.
    painter.fillRect(canvas.area, toColor(look.windowBackground));
    painter.fillRect(canvas.chart, toColor(graph_colors::kBackground));
    painter.fillRect(canvas.strip, toColor(graph_colors::kBackground));
    const QColor pre = toColor(graph_colors::kPreShade);
    const QColor semi = toColor(graph_colors::kSemiShade);
    // Pre-retirement shading spans x 0 to retX and semi-retirement retX to distX, each over the
    // chart's full height.
    fillBetween(painter, canvas.chart, m.px(0), m.py(s.bottom), m.px(s.retX), m.py(s.top), pre);
    fillBetween(painter, canvas.chart, m.px(s.retX), m.py(s.bottom), m.px(s.distX), m.py(s.top),
                semi);

    // Grid and zero line (the zero line lies on the bottom edge, out of
    // sight, unless the chart runs below 0 for borrowing).
    painter.save();
    painter.setClipRect(canvas.chart);
    painter.setPen(pen(graph_colors::kGrid, canvas.pixelScale, Qt::FlatCap));
    // Lines at a quarter, half and three quarters of s.top, then the zero line.
    for (double f : {0.25, 0.5, 0.75, 0.0}) {
        segment(painter, m.at(0, f * s.top), m.at(s.span, f * s.top), canvas.chart);
    }
    painter.restore();

    // The same shading on the strip.
    fillBetween(painter, canvas.strip, sm.px(0), canvas.strip.bottom(), sm.px(s.retX),
                canvas.strip.top(), pre);
    fillBetween(painter, canvas.strip, sm.px(s.retX), canvas.strip.bottom(), sm.px(s.distX),
                canvas.strip.top(), semi);

    // Age labels above the chart, value labels right of it.
    {
        // The block only limits the writer's lifetime; its font and pen stay on the painter until
        // the outer restore.
        LabelWriter labels(painter, pic.labels);
        const double tx = canvas.twipsPerPixelX;
        const double h = labels.height();
        // The label row sits one label height plus 30 twips above the chart.
        const double rowTop = canvas.chart.top() - h - 30 / canvas.twipsPerPixelY;
        // Age label positions are worked in twips from the area's left edge and turned back into
        // pixels by atTwips.
        const double chartLeftTw = (canvas.chart.left() - canvas.area.left()) * tx;
        const double chartWidthTw = canvas.chart.width() * tx;
        const double endLeftTw = chartLeftTw + chartWidthTw - kLabelOffset;
        const std::string leftText = formatRate(s.leftAge);
        const std::string retText = formatRate(s.retAge);
        const std::string distText = formatRate(s.distStartAge);
        const AgeLabelWidths rooms{labels.room(leftText) * tx, labels.room(retText) * tx,
                                   labels.room(distText) * tx};
        // placeAgeLabels decides whether and where the retirement and distribution ages are
        // written, from each label's room in twips.
        pic.ageLabels = placeAgeLabels(s, chartLeftTw, chartWidthTw, endLeftTw, rooms);
        auto atTwips = [&](double tw) { return canvas.area.left() + tw / tx; };
        // The left age starts kLabelOffset twips left of the chart, and "Age:" ends 4 pixels
        // before it.
        const double leftAgeLeft = canvas.chart.left() - kLabelOffset / tx;
        labels.write("Label9", "Age:", leftAgeLeft - labels.width("Age:") - 4, rowTop);
        labels.write("Label10", leftText, leftAgeLeft, rowTop);
        if (pic.ageLabels.retShown) {
            labels.write("Label11", retText, atTwips(pic.ageLabels.retLeft), rowTop);
        }
        if (pic.ageLabels.distShown) {
            labels.write("Label22", distText, atTwips(pic.ageLabels.distLeft), rowTop);
        }
        labels.write("Label12", formatRate(s.endAge), atTwips(endLeftTw), rowTop);

        const double valueLeft = canvas.chart.right() + kValueLabelGap / tx;
        const auto values = valueLabelValues(s.top);
        const auto tops = valueLabelTops(canvas.chart.top(), canvas.chart.height(), h,
                                         s.borrowed, kBottomLabelDrop / canvas.twipsPerPixelY);
        // The sixth name, Label16, is written only when s.borrowed is set; otherwise five value
        // labels are written.
        const char* names[6] = {"Label8", "Label7", "Label6", "Label5", "Label4", "Label16"};
        for (int i = 0; i < (s.borrowed ? 6 : 5); ++i) {
            labels.write(names[i], formatDollars(values[i]), valueLeft, tops[i]);
        }
        labels.write("Label18", "Events", valueLeft,
                     canvas.strip.center().y() - kEventsCaptionRise / canvas.twipsPerPixelY);
    }

    // The series.
    painter.save();
    painter.setClipRect(canvas.chart);
    painter.setRenderHint(QPainter::Antialiasing, !choices.barChart);
    const double lineWidth = kSeriesPen * canvas.pixelScale;
    // Bar widths follow the window's width in twips when the canvas gives one, otherwise the
    // area's own width.
    const double windowTwips = canvas.windowWidthTwips > 0
                                   ? canvas.windowWidthTwips
                                   : canvas.area.width() * canvas.twipsPerPixelX;
    const double width =
        choices.barChart ? barPenWidth(windowTwips, s.span) * canvas.pixelScale : lineWidth;
    // Segments are cut one pen width outside the chart, so thick ends reach past its edge and the
    // chart clip set above trims them exactly.
    const QRectF clip = canvas.chart.adjusted(-width, -width, width, width);
    const Plan& p = e.doc.plan;
    const ResultsTable& r = e.res;
    const int last = std::clamp(r.endRow, 0, kLastResultRow);
    struct Balance {
        GraphSeries series;
        double start;
        const ResultsColumn* column;
    };
    // The total starts from the sum of the three asset values, each other series from its own
    // asset value, all at x 0.
    const Balance balances[] = {
        {GraphSeries::Total,
         static_cast<double>(p.taxableAssets) + p.taxDefAssets + p.taxFreeAssets, &r.resTotal},
        {GraphSeries::Taxable, p.taxableAssets, &r.resTaxable},
        {GraphSeries::TaxFree, p.taxFreeAssets, &r.resTaxFree},
        {GraphSeries::TaxDeferred, p.taxDefAssets, &r.resTaxDef},
    };
    for (const Balance& b : balances) {
        // A series is drawn only when its plot choice is exactly 1.
        if (choices.plot(b.series) != 1) continue;
        if (choices.barChart) {
            painter.setPen(pen(seriesColour(b.series), width, Qt::FlatCap));
            drawSeriesBars(painter, m, clip, barOffset(b.series, s.barUnit), b.start, r, last,
                           *b.column);
        } else {
            painter.setPen(pen(seriesColour(b.series), width, Qt::RoundCap));
            drawSeriesLine(painter, m, clip, b.start, r, last, *b.column);
        }
    }
    // Income is drawn after the balances, so it lies on top of them.
    if (choices.plot(GraphSeries::Income) == 1) {
        drawIncome(painter, m, clip, e, s, choices.barChart, width);
    }
    // The chart clip is lifted before the events, which set the strip as their own clip.
    painter.restore();

    pic.eventNamePointSize = drawEvents(painter, canvas, e.doc, s);
    painter.restore();
    pic.drawn = true;
    return pic;
}

double eventNamePointSize(double stripWidthTwips, int enabledEvents) {
    // Event names never get smaller than the label font, whatever stripFontSize gives.
    return std::max(stripFontSize(stripWidthTwips, enabledEvents), kGraphLabelPointSize);
}

double drawEvents(QPainter& painter, const GraphCanvas& canvas, const PlanDocument& doc,
                  const GraphScale& s) {
    const std::vector<EventBar> bars = eventBars(doc);
    // No events, or a span that is not positive or not a number, draws nothing and reports size 0.
    if (bars.empty() || !(s.span > 0)) return 0;
    const StripMap sm{canvas.strip, s.span, double(s.stripRows)};
    const double stripTwips = canvas.strip.width() * canvas.twipsPerPixelX;
    // Names of many events on a narrow strip stay readable: they may reach
    // into the rows above and below theirs.
    const double fontSize = eventNamePointSize(stripTwips, static_cast<int>(bars.size()));

    painter.save();
    painter.setClipRect(canvas.strip);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QFont f = painter.font();
    f.setPointSizeF(fontSize);
    painter.setFont(f);
    for (const EventBar& b : bars) {
        if (!b.drawn) continue;
        // A one-day event still shows as a bar one pixel wide.
        const double right = std::max(sm.px(b.x2), sm.px(b.x1) + canvas.pixelScale);
        fillBetween(painter, canvas.strip, sm.px(b.x1), sm.py(b.row), right, sm.py(b.row + 1),
                    toColor(b.colour));
        const std::string& name = doc.events.evName[b.index];
        // The bar's width in twips: x from 10 to 20 of a span of 100 on a 9000-twip strip gives
        // 900.
        const double barTwips = (b.x2 - b.x1) * stripTwips / s.span;
        // White on its bar only while the name stays within the bar's row.
        const bool inRow = painter.fontMetrics().height() <= sm.py(b.row) - sm.py(b.row + 1);
        const Rgb text = inRow && eventNameInWhite(fontSize, characterCount(name), barTwips)
                             ? graph_colors::kWhiteText
                             : graph_colors::kText;
        // A name whose event starts at or before x 0 begins at the strip's left edge; names that
        // would start past the strip's right edge are skipped.
        const double left = b.x1 > 0 ? sm.px(b.x1) : canvas.strip.left();
        const double top = sm.py(b.row + 1);
        if (!std::isfinite(left) || left > canvas.strip.right()) continue;
        painter.setPen(toColor(text));
        // The baseline goes at top + ascent so the text's top meets the top of the event's row.
        painter.drawText(QPointF(left, top + painter.fontMetrics().ascent()), qs(name));
    }
    painter.restore();
    return fontSize;
}

void drawPointer(QPainter& painter, const GraphCanvas& canvas, const GraphScale& s, double x,
                 double y) {
    // Guards the divisions in ChartMap against a zero or reversed scale.
    if (!(s.span > 0) || !(s.top > s.bottom)) return;
    const ChartMap m{canvas.chart, s.span, s.top, s.bottom};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(pen(graph_colors::kPointer, canvas.pixelScale, Qt::FlatCap));
    // In graphCanvas the strip shares the chart's left and width, so the chart's x mapping places
    // the line in the strip too.
    const double px = m.px(x);
    segment(painter, QPointF(px, canvas.chart.top()), QPointF(px, canvas.chart.bottom()),
            canvas.chart);
    segment(painter, QPointF(px, canvas.strip.top()), QPointF(px, canvas.strip.bottom()),
            canvas.strip);
    const double py = m.py(y);
    // The horizontal line crosses the chart only; the strip has no value axis.
    segment(painter, QPointF(canvas.chart.left(), py), QPointF(canvas.chart.right(), py),
            canvas.chart);
    painter.restore();
}

}  // namespace kv
