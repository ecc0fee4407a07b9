#include "reports/report_printing.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <memory>
#include <vector>

#include "reports/report_font.h"
#include "reports/reports_host.h"
#include "reports/sheet_breaks.h"

namespace kv {

namespace {

// The least room left free around the printed text, on every side.
constexpr qreal kMarginMillimetres = 15;
// The document's base font on paper; the report's fixed-width text
// ("size=2") is 0.8 of it before the page's scale.
constexpr qreal kBasePointSize = 10;
constexpr qreal kFixedTextShare = 0.8;
// A narrow report is not blown up beyond this on wide paper.
constexpr qreal kLargestScale = 1.25;
// The page number's size.
constexpr qreal kFooterPointSize = 8;

// The fixed-width text takes the report's own fixed-width font, which Qt
// confirms, so that its columns line up on paper as in the report window.
void useReportFont(QTextDocument& doc) {
    const QString family = reportFont().family();
    struct Change {
        int position;
        int length;
        QTextCharFormat format;
    };
    std::vector<Change> changes;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            QStringList families = format.fontFamilies().toStringList();
            if (!families.contains(QStringLiteral("monospace"), Qt::CaseInsensitive)) continue;
            families.prepend(family);
            format.setFontFamilies(families);
            changes.push_back({fragment.position(), fragment.length(), format});
        }
    }
    for (const Change& c : changes) {
        QTextCursor cursor(&doc);
        cursor.setPosition(c.position);
        cursor.setPosition(c.position + c.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(c.format);
    }
}

// The rules (tables of a fixed screen width) span the printed text instead;
// preformatted blocks lose the blank room above and below them.
void fitLayoutToPaper(QTextDocument& doc) {
    for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (table == nullptr) continue;
        QTextTableFormat format = table->format();
        if (format.width().type() != QTextLength::FixedLength) continue;
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        table->setFormat(format);
    }
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (format.topMargin() == 0 && format.bottomMargin() == 0) continue;
        format.setTopMargin(0);
        format.setBottomMargin(0);
        QTextCursor(block).setBlockFormat(format);
    }
}

// The width of the widest line of text (tables aside), laid out unwrapped.
qreal widestLine(QTextDocument& doc) {
    doc.setTextWidth(-1);
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    qreal widest = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (QTextCursor(block).currentTable() != nullptr) continue;
        const qreal left = layout->blockBoundingRect(block).left();
        const QTextLayout* lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            widest = std::max(widest, left + lines->lineAt(i).naturalTextWidth());
        }
    }
    return widest;
}

// The printed lines of a laid-out document and where each comes from: a line
// of a block's layout, or a table (a rule of the report) drawn whole.
struct PrintedText {
    struct Source {
        const QTextLayout* text = nullptr;  // none for a table
        int line = 0;
        QRectF table;
    };
    std::vector<PrintedLine> lines;
    std::vector<Source> sources;
};

// The printed lines of `doc`, laid out without pages, top to bottom: each
// line of text that shows something, and each table. The first line of a
// page of the report (the document's first, and the first after a block that
// breaks the page after it) reaches up to the top of that page, so that its
// sheet keeps the room above it. A paragraph is a run of lines without a
// blank line, a table or a page's end between them.
PrintedText printedText(QTextDocument& doc) {
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    PrintedText printed;
    qreal pageTop = 0;
    bool pageStarts = true;
    bool inParagraph = false;
    auto add = [&](qreal top, qreal bottom, const PrintedText::Source& source) {
        printed.lines.push_back({pageStarts ? pageTop : top, bottom, pageStarts, inParagraph && !pageStarts});
        printed.sources.push_back(source);
        pageStarts = false;
    };
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame()) {
            const QRectF rect = layout->frameBoundingRect(frame);
            inParagraph = false;
            add(rect.top(), rect.bottom(), {nullptr, 0, rect});
            continue;
        }
        const QTextBlock block = it.currentBlock();
        const QTextLayout* text = block.layout();
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            if (block.text().mid(line.textStart(), line.textLength()).trimmed().isEmpty()) {
                inParagraph = false;
                continue;
            }
            const qreal top = text->position().y() + line.y();
            add(top, top + line.height(), {text, i, {}});
            inParagraph = true;
        }
        if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter) {
            pageTop = layout->blockBoundingRect(block).bottom();
            pageStarts = true;
            inParagraph = false;
        }
    }
    return printed;
}

// Draws the lines of one sheet and nothing else: what a clip hides still
// goes to the printer and into a PDF file. A line of text is drawn on its
// own, since the document's layout draws every line its clip touches, and
// the line above it too where both are of one block. A table is drawn by the
// layout with a clip just inside the table, which keeps the lines around it
// out.
void drawSheet(QPainter& painter, QAbstractTextDocumentLayout& layout, const PrintedText& printed,
               const SheetLines& sheet) {
    constexpr qreal kInside = 0.25;  // of a dot, more than the layout's rounding
    QAbstractTextDocumentLayout::PaintContext context;
    painter.setPen(context.palette.color(QPalette::Text));
    for (std::size_t i = sheet.first; i < sheet.end; ++i) {
        const PrintedText::Source& source = printed.sources[i];
        if (source.text != nullptr) {
            source.text->lineAt(source.line).draw(&painter, source.text->position());
        } else {
            context.clip = source.table.adjusted(0, kInside, 0, -kInside);
            layout.draw(&painter, context);
        }
    }
}

void ensureMargins(QPrinter& printer) {
    const QMarginsF m = printer.pageLayout().margins(QPageLayout::Millimeter);
    printer.setPageMargins(QMarginsF(std::max(m.left(), kMarginMillimetres), std::max(m.top(), kMarginMillimetres),
                                     std::max(m.right(), kMarginMillimetres),
                                     std::max(m.bottom(), kMarginMillimetres)),
                           QPageLayout::Millimeter);
}

}  // namespace

ReportPrintout printReportDocument(const QTextDocument& document, QPrinter& printer) {
    ensureMargins(printer);
    const QRectF paper = printer.pageLayout().paintRectPixels(printer.resolution());
    if (paper.width() <= 0 || paper.height() <= 0) return {};

    std::unique_ptr<QTextDocument> doc(document.clone());
    // Laid out at the printer's resolution: one unit is one dot of the page.
    doc->documentLayout()->setPaintDevice(&printer);
    QFont base = doc->defaultFont();
    base.setPointSizeF(kBasePointSize);
    doc->setDefaultFont(base);
    useReportFont(*doc);
    fitLayoutToPaper(*doc);

    // The widest line fills the printable width, the text never larger than
    // kLargestScale of its size.
    const qreal widest = widestLine(*doc);
    const qreal scale = widest > 0 ? std::min(kLargestScale, paper.width() / widest) : kLargestScale;

    QFont footerFont = base;
    footerFont.setPointSizeF(kFooterPointSize);
    const QFontMetricsF footerMetrics(footerFont, &printer);
    const qreal footer = 2 * footerMetrics.height();
    const QSizeF sheet(paper.width() / scale, (paper.height() - footer) / scale);
    if (sheet.height() <= 0) return {};
    doc->setTextWidth(sheet.width());
    const PrintedText printed = printedText(*doc);
    std::vector<SheetLines> sheets = sheetBreaks(printed.lines, sheet.height());
    if (sheets.empty()) sheets.push_back({});
    const int pages = static_cast<int>(sheets.size());

    QPainter painter;
    if (!painter.begin(&printer)) return {};
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    for (int i = 0; i < pages; ++i) {
        if (i > 0 && !printer.newPage()) break;
        const SheetLines& part = sheets[static_cast<std::size_t>(i)];
        painter.save();
        painter.scale(scale, scale);
        painter.translate(0, -part.top);
        painter.setClipRect(QRectF(0, part.top, sheet.width(), sheet.height()));
        drawSheet(painter, *layout, printed, part);
        painter.restore();

        painter.setFont(footerFont);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, paper.height() - footer, paper.width(), footer),
                         Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages));
    }
    painter.end();
    if (printer.printerState() == QPrinter::Error) return {};
    return {pages, kBasePointSize * kFixedTextShare * scale};
}

bool QtReportPrintDialog::choosePrinter(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace kv
