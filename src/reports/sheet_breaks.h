#pragma once
// Where the sheets of a printed report begin and end. The report is laid out
// as one long column; its printed lines (a line of text, or a table kept
// whole) are given top to bottom with their place in that column, and each
// sheet takes the lines that fit its height:
//
// - a sheet ends between two lines, never through one;
// - a page of the report starts a new sheet;
// - a paragraph that does not fit on what is left of a sheet goes whole to
//   the next sheet; one taller than a whole sheet fills the sheet and goes on
//   to the next, cut between two of its lines;
// - a single line taller than a sheet has a sheet to itself.

#include <cstddef>
#include <vector>

namespace kv {

struct PrintedLine {
    double top = 0;
    double bottom = 0;
    bool startsPage = false;          // the first line of a page of the report
    bool continuesParagraph = false;  // in the same paragraph as the line above
};

// One sheet: lines [first, end), from the top of its first line to the
// bottom of its lowest.
struct SheetLines {
    std::size_t first = 0;
    std::size_t end = 0;
    double top = 0;
    double bottom = 0;
};

// The sheets of `lines`, each at most `height` tall; none for no lines.
std::vector<SheetLines> sheetBreaks(const std::vector<PrintedLine>& lines, double height);

}  // namespace kv
