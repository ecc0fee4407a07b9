#include "reports/report_printing.h"

#include <QAbstractTextDocumentLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>
#include <memory>

#include "reports/reports_host.h"

namespace kv {

namespace {

// Room around a page's text, in the document's own units (pixels of the screen).
constexpr qreal kPageSlack = 24;

// The height of the tallest page of `doc` laid out without pages: the blocks
// that end a page (break after them) cut the text into its pages.
qreal tallestPage(QTextDocument& doc) {
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    qreal top = 0;
    qreal tallest = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (!(block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter)) continue;
        const qreal bottom = layout->blockBoundingRect(block).bottom();
        tallest = std::max(tallest, bottom - top);
        top = bottom;
    }
    return std::max(tallest, layout->documentSize().height() - top);
}

}  // namespace

int printReportDocument(const QTextDocument& document, QPrinter& printer) {
    std::unique_ptr<QTextDocument> doc(document.clone());
    // Laid out as one long page first, to find the widest line and the tallest page.
    doc->setTextWidth(-1);
    const qreal width = doc->idealWidth() + kPageSlack;
    doc->setTextWidth(width);
    const qreal margins = 2 * doc->rootFrame()->frameFormat().toFrameFormat().margin();
    const qreal height = tallestPage(*doc) + margins + kPageSlack;

    // A page of the printer's shape that holds the widest line and the tallest page.
    const QRectF paper = printer.pageLayout().paintRectPixels(printer.resolution());
    if (paper.width() <= 0 || paper.height() <= 0) return 0;
    const qreal shape = paper.height() / paper.width();
    const qreal pageWidth = std::max(width, height / shape);
    doc->setPageSize(QSizeF(pageWidth, pageWidth * shape));
    const int pages = doc->pageCount();
    doc->print(&printer);
    return printer.printerState() == QPrinter::Error ? 0 : pages;
}

bool QtReportPrintDialog::choosePrinter(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace kv
