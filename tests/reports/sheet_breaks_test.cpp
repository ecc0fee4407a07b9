// Where the printed report's sheets end, on columns of lines of one height.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "reports/sheet_breaks.h"

namespace kv {
namespace {

// A column built top to bottom, every line (and blank line) 10 high.
class Column {
public:
    // Height of every ordinary line and blank; each case gives its sheet height in lines and
    // multiplies by this, so 5 means 50 high.
    static constexpr double kLine = 10;

    // The first line gets continuesParagraph false and the rest true, so paragraph(3) from y 0
    // gives [0,10), [10,20) and [20,30), flagged false, true, true.
    Column& paragraph(int lines) {
        for (int i = 0; i < lines; ++i) add(kLine, i > 0);
        return *this;
    }
    // Moves y on without adding a PrintedLine, so a blank leaves a gap in positions but takes no
    // index in lines.
    Column& blank() {
        y_ += kLine;
        return *this;
    }
    Column& tallLine(double height) {
        add(height, false);
        return *this;
    }
    // The next line starts a page of the report.
    Column& pageEnd() {
        pageStarts_ = true;
        return *this;
    }
    std::vector<PrintedLine> lines;

private:
    // Clears pageStarts_ after each line, so only the very first line or the line after pageEnd()
    // is marked as starting a report page.
    void add(double height, bool continuesParagraph) {
        lines.push_back({y_, y_ + height, pageStarts_, continuesParagraph});
        y_ += height;
        pageStarts_ = false;
    }
    double y_ = 0;
    bool pageStarts_ = true;
};

TEST(SheetBreaksTest, SheetsEndBetweenLinesAndKeepParagraphsWhole) {
    using Sheets = std::vector<std::pair<std::size_t, std::size_t>>;  // [first, end) of each sheet
    struct Case {
        const char* what;
        Column column;
        double sheetLines;  // the sheet's height in lines
        Sheets sheets;
    };
    const Case cases[] = {
        {"nothing to print", Column(), 5, {}},
        {"everything on one sheet", Column().paragraph(2).blank().paragraph(1), 5, {{0, 3}}},
        {"a paragraph ending on the sheet's last line stays",
         Column().paragraph(2).blank().paragraph(2).blank().paragraph(1), 5, {{0, 4}, {4, 5}}},
        {"a paragraph one line past the sheet goes whole to the next",
         Column().paragraph(3).blank().paragraph(2).blank().paragraph(1), 5, {{0, 3}, {3, 6}}},
        {"a paragraph taller than a sheet fills it and goes on between its lines",
         Column().paragraph(1).blank().paragraph(7), 5, {{0, 4}, {4, 8}}},
        {"a paragraph goes on from a sheet it filled to the next, then the next paragraph moves",
         Column().paragraph(13).blank().paragraph(2), 5, {{0, 5}, {5, 10}, {10, 13}, {13, 15}}},
        {"a page of the report starts a sheet though room is left",
         Column().paragraph(1).pageEnd().paragraph(2), 5, {{0, 1}, {1, 3}}},
        {"a page of the report after a full sheet leaves no empty sheet",
         Column().paragraph(5).pageEnd().paragraph(1), 5, {{0, 5}, {5, 6}}},
        {"a page of the report ends a paragraph", Column().paragraph(4).pageEnd().paragraph(2), 5, {{0, 4}, {4, 6}}},
        {"a line taller than a sheet has a sheet to itself",
         Column().paragraph(1).blank().tallLine(7 * Column::kLine).paragraph(1), 5, {{0, 1}, {1, 2}, {2, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<SheetLines> sheets = sheetBreaks(c.column.lines, c.sheetLines * Column::kLine);
        Sheets got;
        for (const SheetLines& s : sheets) {
            got.emplace_back(s.first, s.end);
            // Each sheet's top and bottom must match its first and last lines; an empty column
            // yields no sheets, so nothing is indexed.
            EXPECT_EQ(s.top, c.column.lines[s.first].top);
            EXPECT_EQ(s.bottom, c.column.lines[s.end - 1].bottom);
        }
        EXPECT_EQ(got, c.sheets);
    }
}

}  // namespace
}  // namespace kv
