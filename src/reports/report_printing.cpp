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

// The part of the laid-out document one sheet shows, in its units.
struct Sheet {
    qreal top = 0;
    qreal bottom = 0;
};

// The sheets of `doc`, laid out without pages, at most `height` tall: every
// page of the report (up to a block that breaks the page after it) starts a
// sheet, and one taller than a sheet goes on to the next, cut below a
// paragraph. The blank lines that close a report page take no sheet of
// their own.
std::vector<Sheet> sheetsOf(QTextDocument& doc, qreal height) {
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    std::vector<Sheet> sheets;
    qreal pageTop = 0;
    qreal inkBottom = 0;   // the end of the last text or rule of the page
    std::vector<qreal> cuts;  // where the page may be cut: below each paragraph
    auto endPage = [&](qreal pageBottom) {
        for (qreal top = pageTop; inkBottom > top;) {
            qreal bottom = inkBottom;
            if (bottom - top > height) {
                // Below the last paragraph that still fits; a paragraph
                // taller than a sheet is cut where the sheet ends.
                bottom = top + height;
                const auto fits = std::find_if(cuts.rbegin(), cuts.rend(),
                                               [&](qreal cut) { return cut > top && cut <= top + height; });
                if (fits != cuts.rend()) bottom = *fits;
            }
            sheets.push_back({top, bottom});
            top = bottom;
        }
        pageTop = pageBottom;
        inkBottom = pageBottom;
        cuts.clear();
    };
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QRectF rect = layout->blockBoundingRect(block);
        const bool inTable = QTextCursor(block).currentTable() != nullptr;
        if (inTable || !block.text().trimmed().isEmpty()) inkBottom = std::max(inkBottom, rect.bottom());
        if (inTable) continue;
        cuts.push_back(rect.bottom());
        if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter) endPage(rect.bottom());
    }
    endPage(layout->documentSize().height());
    if (sheets.empty()) sheets.push_back({0, std::min(height, layout->documentSize().height())});
    return sheets;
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
    const std::vector<Sheet> sheets = sheetsOf(*doc, sheet.height());
    const int pages = static_cast<int>(sheets.size());

    QPainter painter;
    if (!painter.begin(&printer)) return {};
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    for (int i = 0; i < pages; ++i) {
        if (i > 0 && !printer.newPage()) break;
        const Sheet& part = sheets[static_cast<std::size_t>(i)];
        painter.save();
        painter.scale(scale, scale);
        painter.translate(0, -part.top);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, part.top, sheet.width(), part.bottom - part.top);
        painter.setClipRect(context.clip);
        layout->draw(&painter, context);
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
