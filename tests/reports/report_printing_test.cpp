// The report on paper: a sheet ends between whole lines, nothing is drawn
// outside its printable area, no line is printed twice, a paragraph that
// does not fit at the foot of a sheet goes whole to the next one (one taller
// than a sheet is split between its lines) and a page of the report starts
// a new sheet.

#include <gtest/gtest.h>

#include <QPageSize>
#include <QTextDocument>

#include "reports/printed_sheets.h"
#include "reports/report_printing.h"

namespace kv::test {
namespace {

// The failures the running test has had so far.
int failuresSoFar() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

QString numberedLines(const char* label, int count, const char* separator) {
    QStringList lines;
    for (int i = 1; i <= count; ++i) lines << QStringLiteral("%1 %2").arg(QString::fromUtf8(label)).arg(i);
    return lines.join(QString::fromUtf8(separator));
}

QStringList numberedLabels(const char* label, int count) {
    return numberedLines(label, count, "\n").split('\n');
}

// Printed as the report is: fixed-width lines, one paragraph to a block of
// lines between blank lines, and a report page ended by a paragraph that
// breaks the page after it.
TEST(ReportPrintingTest, SheetsEndBetweenWholeLinesWhereverTheTextFalls) {
    struct Case {
        const char* what;
        QString tail;          // the text after the title and the blank lines
        QStringList lines;     // each printed once
        QStringList together;  // printed on one sheet
        QString startsSheet;   // printed below the previous line's sheet
    };
    const Case cases[] = {
        {"a paragraph of two lines at the foot of a sheet",
         "<pre>Above\n\nParagraph line 1\nParagraph line 2\n\nBelow</pre>",
         {"Above", "Paragraph line 1", "Paragraph line 2", "Below"},
         {"Paragraph line 1", "Paragraph line 2"}},
        {"a paragraph taller than a sheet", "<pre>" + numberedLines("Long", 70, "\n") + "</pre>",
         numberedLabels("Long", 70)},
        {"one block of lines taller than a sheet", "<div>" + numberedLines("Broken", 70, "<br>") + "</div>",
         numberedLabels("Broken", 70)},
        {"a page of the report ends at the foot of a sheet",
         "<pre>Last line</pre><p>&nbsp;</p><pre>Next page\nNext page line 2</pre>",
         {"Last line", "Next page", "Next page line 2"}, {}, "Next page"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // More blank lines above the text each time, until its first line goes
        // to a second sheet: the foot of the first sheet meets every line.
        const int failures = failuresSoFar();
        bool reachedSecondSheet = false;
        for (int blanks = 0; blanks < 400 && !reachedSecondSheet && failuresSoFar() == failures; ++blanks) {
            SCOPED_TRACE(std::to_string(blanks) + " blank lines");
            QTextDocument doc;
            doc.setHtml("<html><head><style type='text/css'>p{page-break-after:always}</style></head><body><pre>Title" +
                        QString(blanks + 1, '\n') + "</pre>" + c.tail + "</body></html>");
            RecordingPrinter printer;
            printer.setPageSize(QPageSize(QPageSize::A6));
            const ReportPrintout out = printReportDocument(doc, printer);
            ASSERT_EQ(out.pages, printer.sheets());
            expectEverythingWithinThePrintableArea(printer);
            const auto sheets = sheetsOfTexts(printer);
            for (const QString& line : c.lines) {
                const auto at = sheets.find(line);
                EXPECT_TRUE(at != sheets.end() && at->second.size() == 1) << line.toStdString() << " is printed once";
            }
            if (failuresSoFar() != failures) break;
            for (const QString& line : c.together) {
                EXPECT_EQ(sheets.at(line), sheets.at(c.together.front())) << line.toStdString();
            }
            if (!c.startsSheet.isEmpty()) {
                const qsizetype at = c.lines.indexOf(c.startsSheet);
                EXPECT_EQ(sheets.at(c.startsSheet)[0], sheets.at(c.lines[at - 1])[0] + 1);
            }
            reachedSecondSheet = sheets.at(c.lines.front())[0] > 0;
        }
        EXPECT_TRUE(reachedSecondSheet || failuresSoFar() != failures);
    }
}

}  // namespace
}  // namespace kv::test
