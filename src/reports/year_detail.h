#pragma once
// The year detail of a schedule row: what the report window's pane shows when
// a row of the Annual Savings Schedule or the Annual Distribution Schedule is
// selected. The selected report line is turned back into a row of the Results
// table, and the period is explained: its dates and ages, the balances at its
// beginning, the Financial Events, contributions or distributions, borrowing
// and growth, the balances at its end, the taxes of a distribution year, the
// net income and notes.
//
// The text is one string whose lines are separated by kDetailBreak (a carriage
// return and four blanks); it always starts with a break, so its first line is
// empty. Values stand right-aligned at fixed columns counted over a line's own
// text after the four blanks: Taxable 47, Tax-Free 60, Tax-Def'd 73, Total 86
// and, in a distribution detail, Income 99; the taxes of a distribution year
// at 36. The HTML output splits the text at the same breaks.

#include <string>
#include <string_view>
#include <vector>

#include "reports/generic_events.h"

namespace kv {

struct Engine;
struct ReportText;
struct ResultsTable;

inline constexpr int kDetailValueColumn = 47;  // `pos`: the Taxable column
inline constexpr int kDetailTaxColumn = 36;    // the values of the Taxes block

enum class ScheduleKind { None, Savings, Distribution };

// A report line read as a schedule row: which schedule and which Results row.
struct ScheduleRow {
    ScheduleKind kind = ScheduleKind::None;
    int row = 0;
};

// The schedule row shown by report line `line` (an index into report.lines).
// The n-th savings row (line profileEndLine + 9 + n) shows Results row n for n
// up to retRow; the n-th distribution row (line D + 9 + n, D being
// savingsEndLine when the report has a savings schedule, else profileEndLine)
// shows Results row retRow + n up to endRow. Any other line, a line of a
// schedule the report does not have, and a row outside the Results table give
// ScheduleKind::None.
ScheduleRow scheduleRowOfLine(const ReportText& report, const ResultsTable& res, int line);

// The Savings Detail of Results row `row` (1..retRow), and the Distribution
// Detail of a row after retRow. todayDollars names the dollars of the title
// (the report window's own option); the amounts follow the Planner's dollar
// mode as the engine holds it. Both set the engine's yearFraction to the
// row's length and leave it there. `placement` receives where the generic
// withdrawals went (netZeroShown is cleared first).
std::string savingsDetail(Engine& e, int row, bool todayDollars, GenericPlacement& placement);
std::string distributionDetail(Engine& e, int row, bool todayDollars, GenericPlacement& placement);

// The detail text for report line `line`: the Savings or the Distribution
// Detail of the row it shows, or an empty text for any other line.
std::string yearDetail(Engine& e, const ReportText& report, int line, bool todayDollars);

// The lines of a detail text: the text cut at every break, the carriage return
// dropped and the four blanks kept at the start of each line after the first.
// A text without a break is one line.
std::vector<std::string> detailLines(std::string_view text);

// The lines the pane needs for a detail text: the number of breaks less one
// (0 for an empty text).
int detailPaneLines(std::string_view text);

}  // namespace kv
