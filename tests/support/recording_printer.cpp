/*
 * The printer hands Qt its own paint engine, which keeps the text and bounding rectangle of each
 * painted item, mapped through the painter's transform, together with the index of the current
 * sheet. The engine owns the sheet count: beginning a paint makes it 1 and each newPage adds one,
 * so an item is tagged with sheets - 1. The engine stores items and draws none of them.
 */
#include "support/recording_printer.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygonF>

namespace kv {

class RecordingPrinter::Engine final : public QPaintEngine {
public:
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override {
        // Only the first begin starts sheet 1; a later paint on the same printer continues from
        // the sheet count reached.
        if (sheets == 0) sheets = 1;
        return true;
    }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        // The text's box runs from ascent above the baseline point down to descent below it, and
        // is item.width() wide.
        keep(item.text(), QRectF(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent()));
    }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { keep({}, r); }
    void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
        keep({}, r);
    }
    // Paths, polygons and pictures are kept only as their bounding rectangles.
    void drawPath(const QPainterPath& path) override { keep({}, path.boundingRect()); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
        keep({}, QPolygonF(QList<QPointF>(points, points + count)).boundingRect());
    }
    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) keep({}, rects[i]);
    }
    void drawLines(const QLineF* lines, int count) override {
        // A line becomes the normalized rectangle between its ends, so a horizontal line gives a
        // rectangle of zero height.
        for (int i = 0; i < count; ++i) keep({}, QRectF(lines[i].p1(), lines[i].p2()).normalized());
    }

    int sheets = 0;
    std::vector<Drawn> drawn;

private:
    void keep(const QString& text, const QRectF& rect) {
        // The current transform maps the rectangle into device dots; the sheet index counts from
        // 0.
        drawn.push_back({sheets - 1, text, state->transform().mapRect(rect)});
    }
};

// HighResolution sets the resolution in whose dots the kept rectangles are measured.
RecordingPrinter::RecordingPrinter() : QPrinter(QPrinter::HighResolution), engine_(std::make_unique<Engine>()) {
    setOutputFormat(QPrinter::PdfFormat);
    setPageSize(QPageSize(QPageSize::A4));
}

RecordingPrinter::~RecordingPrinter() = default;

// Only advances the engine's count, so items painted afterwards carry the next sheet index.
bool RecordingPrinter::newPage() {
    ++engine_->sheets;
    return true;
}

QPaintEngine* RecordingPrinter::paintEngine() const { return engine_.get(); }

const std::vector<RecordingPrinter::Drawn>& RecordingPrinter::drawn() const { return engine_->drawn; }

int RecordingPrinter::sheets() const { return engine_->sheets; }

}  // namespace kv
