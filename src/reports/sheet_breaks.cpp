#include "reports/sheet_breaks.h"

#include <algorithm>

namespace kv {

namespace {

// The first line of the paragraph that holds line `i`.
std::size_t paragraphStart(const std::vector<PrintedLine>& lines, std::size_t i) {
    while (i > 0 && lines[i].continuesParagraph && !lines[i].startsPage) --i;
    return i;
}

// Whether the paragraph that starts at line `start` fits on a sheet of its own.
bool paragraphFits(const std::vector<PrintedLine>& lines, std::size_t start, double height) {
    std::size_t end = start + 1;
    while (end < lines.size() && lines[end].continuesParagraph && !lines[end].startsPage) ++end;
    return lines[end - 1].bottom - lines[start].top <= height;
}

}  // namespace

std::vector<SheetLines> sheetBreaks(const std::vector<PrintedLine>& lines, double height) {
    std::vector<SheetLines> sheets;
    for (std::size_t first = 0; first < lines.size();) {
        const double top = lines[first].top;
        std::size_t end = first + 1;
        while (end < lines.size() && !lines[end].startsPage && lines[end].bottom - top <= height) ++end;
        if (end < lines.size() && !lines[end].startsPage) {
            // Line `end` does not fit: its paragraph goes to the next sheet
            // when it began on this one below the top and fits on a sheet.
            const std::size_t start = paragraphStart(lines, end);
            if (start > first && paragraphFits(lines, start, height)) end = start;
        }
        double bottom = top;
        for (std::size_t i = first; i < end; ++i) bottom = std::max(bottom, lines[i].bottom);
        sheets.push_back({first, end, top, bottom});
        first = end;
    }
    return sheets;
}

}  // namespace kv
