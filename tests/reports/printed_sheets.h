#pragma once
// What a recording printer shows of a printed report: its sheets, each with
// the texts drawn on it and its page number, checked against the printable
// area (the paper within its margins, less the foot of the sheet where the
// page number stands one of its own lines below the text).

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QString>

#include <map>
#include <vector>

#include "support/recording_printer.h"

namespace kv::test {

// Where each text of the printout was drawn: its sheets, in order. Page
// numbers and blank texts aside.
inline std::map<QString, std::vector<int>> sheetsOfTexts(const RecordingPrinter& printer) {
    std::map<QString, std::vector<int>> sheets;
    for (const RecordingPrinter::Drawn& d : printer.drawn()) {
        if (d.text.trimmed().isEmpty() || d.text.startsWith(QStringLiteral("Page "))) continue;
        sheets[d.text.trimmed()].push_back(d.sheet);
    }
    return sheets;
}

// Every sheet carries "Page n of N" and something above it, and everything
// drawn on a sheet lies whole within its printable area.
inline void expectEverythingWithinThePrintableArea(const RecordingPrinter& printer) {
    const QRectF paper = printer.pageLayout().paintRectPixels(printer.resolution());
    const int sheets = printer.sheets();
    ASSERT_GT(sheets, 0);
    constexpr qreal kRounding = 0.5;  // half a dot
    for (int s = 0; s < sheets; ++s) {
        SCOPED_TRACE("sheet " + std::to_string(s + 1));
        const QString pageNumber = QStringLiteral("Page %1 of %2").arg(s + 1).arg(sheets);
        std::vector<RecordingPrinter::Drawn> footers;
        std::vector<RecordingPrinter::Drawn> body;
        for (const RecordingPrinter::Drawn& d : printer.drawn()) {
            if (d.sheet != s) continue;
            if (d.text == pageNumber) {
                footers.push_back(d);
            } else if (d.text.isEmpty() || !d.text.trimmed().isEmpty()) {
                body.push_back(d);
            }
        }
        ASSERT_EQ(footers.size(), 1u) << pageNumber.toStdString();
        const RecordingPrinter::Drawn& footer = footers.front();
        EXPECT_LE(footer.rect.bottom(), paper.height() + kRounding);
        const qreal bottom = footer.rect.top() - footer.rect.height();
        EXPECT_FALSE(body.empty());
        for (const RecordingPrinter::Drawn& d : body) {
            const std::string what = d.text.isEmpty() ? std::string("a drawing") : d.text.toStdString();
            EXPECT_GE(d.rect.top(), -kRounding) << what;
            EXPECT_LE(d.rect.bottom(), bottom + kRounding) << what;
            EXPECT_GE(d.rect.left(), -kRounding) << what;
            EXPECT_LE(d.rect.right(), paper.width() + kRounding) << what;
        }
    }
    for (const RecordingPrinter::Drawn& d : printer.drawn()) EXPECT_LT(d.sheet, sheets);
}

}  // namespace kv::test
