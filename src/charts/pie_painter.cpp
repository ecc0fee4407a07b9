/*
 * Paints the pie-chart window's picture by mapping a fixed design, measured in twips, onto
 * whatever rectangle the caller gives. DesignMap scales the whole design by one factor and anchors
 * it at the area's top-left corner. Because of this, pieRect and pieLabelRect return exactly the
 * rectangles that drawPieCharts paints into. drawPieCharts draws each frame with its caption,
 * calls drawPie for the frame's two pies and adds one legend per frame, then draws the twelve
 * percentage labels. Each drawing function saves and restores the painter, so the caller's pen,
 * brush and font come back unchanged.
 */
#include "charts/pie_painter.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// The window's design, in twips.
constexpr double kDesignWidth = 6165;
constexpr double kDesignHeight = 7305;
constexpr double kFrameLeft = 75;
// Index 0 is the upper frame ("Asset Allocation") and index 1 the lower one; kLabelTops is indexed
// by frame in the same way.
constexpr double kFrameTops[2] = {105, 3690};
constexpr double kFrameWidth = 6015;
constexpr double kFrameHeight = 3510;
constexpr double kLabelTops[2] = {3045, 3060};             // within the frame
// Six label columns per frame: the first three sit under the left pie and the last three under the
// right pie.
constexpr double kLabelLefts[6] = {480, 1050, 1620, 2745, 3330, 3915};
constexpr double kLabelWidth = 510;
constexpr double kLabelHeight = 270;
// Offsets from the frame's left edge. For example, the right pie's centre is at 75 + 3585 = 3660
// twips, so its column spans 2610 to 4710.
constexpr double kPieCentres[2] = {1305, 3585};            // under their three labels
constexpr double kPieColumnWidth = 2100;
constexpr double kPieColumnTop = 350;
constexpr double kPieColumnBottom = 2950;
constexpr double kLegendLeft = 4800;
constexpr double kLegendTop = 1250;
constexpr double kLegendStep = 330;
constexpr double kLegendSwatch = 160;
constexpr double kLabelFont = 165;    // 8.25 points
constexpr double kCaptionFont = 180;  // 9 points
constexpr Rgb kCaptionColour{208, 64, 0};
constexpr Rgb kWindowColour{224, 224, 224};
constexpr Rgb kPrintColour{255, 255, 255};
constexpr Rgb kOutline{64, 64, 64};
const char* const kFrameCaptions[2] = {"Asset Allocation", "Tax Category Allocation"};

QColor colour(Rgb c) { return QColor(c.r, c.g, c.b); }

// Twips of the design to the area's pixels: the whole design scaled to fit.
struct DesignMap {
    QPointF origin;
    double scale = 1;
    explicit DesignMap(const QRectF& area) {
        // The smaller ratio wins, so the design keeps its shape. For a 616.5 × 1000 area, the
        // width ratio is 0.1 and the height ratio is about 0.137, so the scale is 0.1 and the
        // spare height stays empty below. The 1e-6 floor keeps an empty area from giving a zero
        // scale.
        scale = std::max(1e-6, std::min(area.width() / kDesignWidth, area.height() / kDesignHeight));
        origin = area.topLeft();
    }
    QRectF rect(double left, double top, double width, double height) const {
        return QRectF(origin.x() + left * scale, origin.y() + top * scale, width * scale,
                      height * scale);
    }
};

// Pies 0 and 1 are in frame 0 and pies 2 and 3 in frame 1; index % 2 picks the column. For
// example, pie 3 has its centre at 3660, its top at 3690 + 350 = 4040 and a height of 2600.
QRectF designPieColumn(int index) {
    const int frame = index / 2;
    const double centre = kFrameLeft + kPieCentres[index % 2];
    return QRectF(centre - kPieColumnWidth / 2, kFrameTops[frame] + kPieColumnTop,
                  kPieColumnWidth, kPieColumnBottom - kPieColumnTop);
}

// Labels 0–5 belong to frame 0 and 6–11 to frame 1. For example, label 7 is at left 75 + 1050 =
// 1125 and top 3690 + 3060 = 6750.
QRectF designLabel(int label) {
    const int frame = label / 6;
    return QRectF(kFrameLeft + kLabelLefts[label % 6], kFrameTops[frame] + kLabelTops[frame],
                  kLabelWidth, kLabelHeight);
}

void setFontSize(QPainter& painter, double pixels, bool bold) {
    QFont f = painter.font();
    // Rounds to the nearest pixel and never goes below 1, so a very small area still gives a
    // usable pixel size.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    f.setBold(bold);
    painter.setFont(f);
}

}  // namespace

void drawPie(QPainter& painter, const QRectF& rect, const PieChart& pie) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QFontMetricsF fm(painter.font(), painter.device());
    // The row label's band is 1.4 line heights of the font currently set on the painter, so
    // callers set the font before calling drawPie.
    const double labelHeight = fm.height() * 1.4;
    painter.setPen(Qt::black);
    painter.drawText(QRectF(rect.left(), rect.top(), rect.width(), labelHeight),
                     Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(pie.rowLabel));

    const double room = rect.height() - labelHeight;
    // The diameter is 95% of the smaller of the width and the height left under the label. If
    // there is negative room, the diameter is 0.
    const double d = std::max(0.0, std::min(rect.width(), room) * 0.95);
    const QRectF circle(rect.center().x() - d / 2, rect.top() + labelHeight + (room - d) / 2, d, d);
    // The outline thickens with the diameter but is never thinner than one pixel.
    const double outline = std::max(1.0, d / 150);

    double total = 0;
    for (double v : pie.values) {
        // Values that are not finite, or are 0 or less, add nothing to the total and get no slice
        // below.
        if (std::isfinite(v) && v > 0) total += v;
    }
    painter.setPen(Qt::NoPen);
    if (total > 0) {
        // Qt angles are in sixteenths of a degree, and negative spans run clockwise. 5760 is a
        // full turn of 360 × 16.
        int start = 90 * 16;  // twelve o'clock, going clockwise
        double done = 0;
        for (int i = 0; i < 3; ++i) {
            const double v = pie.values[i];
            if (!std::isfinite(v) || !(v > 0)) continue;
            // Each slice ends where the running share ends, so rounding never
            // leaves a gap at the last one.
            done += v;
            // Example with values 50, 30 and 20: the first end is 1440 − 2880 = −1440, a half-turn
            // span. At the last slice done equals total, so the end is 1440 − 5760 = −4320 and the
            // circle closes exactly.
            const int end = 90 * 16 - static_cast<int>(std::lround(done / total * 5760));
            painter.setBrush(colour(pie.colours[i]));
            painter.drawPie(circle, start, end - start);
            start = end;
        }
    } else {
        // With no positive value, the pie is a white disc with the same outline.
        painter.setBrush(Qt::white);
        painter.drawEllipse(circle);
    }
    QPen edge(colour(kOutline));
    edge.setWidthF(outline);
    painter.setPen(edge);
    painter.setBrush(Qt::NoBrush);
    // The outline is drawn after the slices and with no brush, so it lies over the slice edges
    // without covering them.
    painter.drawEllipse(circle);
    painter.restore();
}

QRectF pieRect(const QRectF& area, int index) {
    // An out-of-range index is clamped to the nearest pie, so the design arrays are never overrun.
    const QRectF r = designPieColumn(std::clamp(index, 0, kPieCount - 1));
    return DesignMap(area).rect(r.left(), r.top(), r.width(), r.height());
}

QRectF pieLabelRect(const QRectF& area, int label) {
    // Labels are clamped into 0..11 in the same way.
    const QRectF r = designLabel(std::clamp(label, 0, 11));
    return DesignMap(area).rect(r.left(), r.top(), r.width(), r.height());
}

void drawPieCharts(QPainter& painter, const QRectF& area, const PieCharts& pies, bool printLook) {
    const DesignMap map(area);
    const double s = map.scale;
    painter.save();
    // Fills the whole area, including any part outside the scaled design.
    painter.fillRect(area, colour(printLook ? kPrintColour : kWindowColour));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    for (int frame = 0; frame < 2; ++frame) {
        // The frame: a border with its caption set into the top edge.
        setFontSize(painter, kCaptionFont * s, true);
        const QFontMetricsF fm(painter.font(), painter.device());
        const QRectF box = map.rect(kFrameLeft, kFrameTops[frame], kFrameWidth, kFrameHeight);
        // The border starts half a caption line below the frame top, so the caption sits across
        // the top edge.
        const QRectF border = box.adjusted(0, fm.height() / 2, 0, 0);
        QPen line(QColor(160, 160, 160));
        line.setWidthF(std::max(1.0, 15 * s));
        painter.setPen(line);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(border);
        const QString caption = QString::fromUtf8(kFrameCaptions[frame]);
        const QRectF captionRect(box.left() + 120 * s, box.top(),
                                 fm.horizontalAdvance(caption) + 8, fm.height());
        // Painting the background colour behind the caption hides the stretch of border underneath
        // it.
        painter.fillRect(captionRect, colour(printLook ? kPrintColour : kWindowColour));
        painter.setPen(colour(kCaptionColour));
        painter.drawText(captionRect, Qt::AlignCenter, caption);

        // The pies' row labels use this font, because drawPie measures the painter's current font.
        setFontSize(painter, kLabelFont * s, false);
        for (int i = 0; i < 2; ++i) {
            const int index = frame * 2 + i;
            drawPie(painter, pieRect(area, index), pies.pies[index]);
        }

        // One legend per frame: both pies of a frame share their series.
        const PieChart& first = pies.pies[frame * 2];
        // The swatches are 330 twips apart. Their colours and names come from the frame's first
        // pie only.
        for (int k = 0; k < 3; ++k) {
            const double top = kFrameTops[frame] + kLegendTop + k * kLegendStep;
            const QRectF swatch =
                map.rect(kFrameLeft + kLegendLeft, top, kLegendSwatch, kLegendSwatch);
            painter.fillRect(swatch, colour(first.colours[k]));
            painter.setPen(Qt::black);
            // The text box reaches 60 twips above the swatch and is 280 twips high, so its middle
            // lines up with the swatch's middle (top + 80).
            const QRectF text = map.rect(kFrameLeft + kLegendLeft + kLegendSwatch + 80,
                                         top - 60, 1000, kLegendSwatch + 120);
            painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                             QString::fromStdString(first.seriesLabels[k]));
        }
    }

    // The twelve percentage labels in their slices' colours.
    setFontSize(painter, kLabelFont * s, false);
    for (int label = 0; label < 12; ++label) {
        // label / 3 picks the pie and label % 3 the slice. For example, label 7 is pie 2, slice 1;
        // this matches designLabel, which puts labels 6–11, and so pies 2 and 3, in the lower
        // frame.
        const PieChart& pie = pies.pies[label / 3];
        painter.setPen(colour(pie.colours[label % 3]));
        painter.drawText(pieLabelRect(area, label), Qt::AlignCenter,
                         QString::fromStdString(pie.percentLabels[label % 3]));
    }
    painter.restore();
}

}  // namespace kv
