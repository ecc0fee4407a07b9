#pragma once
// The plan report as fixed-width text: its lines, the four primitives that
// compose them, the in-band heading code and rule, the footnote marks, and the
// number and date forms the report prints.
//
// Every line is three blanks of indent followed by up to 114 columns of text.
// Columns are counted in characters (Unicode code points) over the text
// without the indent, so a name typed with accents or a footnote mark (both
// several bytes in UTF-8) takes one column like any other character.

#include <string>
#include <string_view>
#include <vector>

#include "model/dates.h"
#include "model/text.h"  // textLength, leftChars: columns are counted in characters

namespace kv {

inline constexpr int kReportWidth = 114;
inline constexpr int kReportIndent = 3;

// A line that contains this character opens a boxed heading: the next line is
// the heading text, the one after it the closing rule.
inline constexpr char kHeadingCode = '\n';

// A line of exactly six blanks: a conditional page break (only the second line
// of a heading block).
inline constexpr std::string_view kPageBreakLine = "      ";

// The rule character (an em dash); a rule is 114 of them.
inline constexpr std::string_view kRuleChar = "\u2014";

// Footnote marks, one character each.
inline constexpr std::string_view kDaggerMark = "\u2020";        // 72(t) used
inline constexpr std::string_view kTildeMark = "~";              // penalty
inline constexpr std::string_view kSup1Mark = "\u00B9";          // Roth conversion (detail only)
inline constexpr std::string_view kDoubleDaggerMark = "\u2021";  // borrowing
inline constexpr std::string_view kSup2Mark = "\u00B2";          // 72(t) converted to RMD method
inline constexpr std::string_view kOrdinalMark = "\u00AA";       // net-zero event (detail only)

// 114 rule characters.
const std::string& ruleLine();

// Appends `fld` to `out` right-aligned so that it ends at column `col`. A field
// longer than the room left shows as a run of '#' (at most 16) filling the
// room. When `out` already reaches past `col`, the field follows directly.
void addFld(std::string_view fld, int col, std::string& out);

// Appends `fld` to `out` left-aligned after column `col`: blanks up to `col`,
// then the field. When `out` is already longer, the field follows directly and
// the column used is the length of `out`. Returns the column used.
int addLJFld(std::string_view fld, int col, std::string& out);

// The report's lines and the marks that the year-detail pane and the HTML
// output count on. Rebuilt from scratch by every build.
struct ReportText {
    std::vector<std::string> lines;
    // Index of the last line of the profile.
    int profileEndLine = 0;
    // Index of the last line of the savings / distribution schedule section;
    // 0 when the report has none.
    int savingsEndLine = 0;
    int distribEndLine = 0;
    // Whether the report has each schedule (the window's jump buttons follow these).
    bool hasSavingsSchedule = false;
    bool hasDistribSchedule = false;

    void clear();
    // Index of the last line (-1 when there is none).
    int lastLine() const { return static_cast<int>(lines.size()) - 1; }

    // One line: three blanks followed by `txt` (an empty text gives three blanks).
    void addText(std::string_view txt);
    // The six-line heading block: empty, three blanks (the page-break line),
    // the heading code with the rule, the heading, the rule, empty.
    void addTitle(std::string_view txt);
};

// Number and date forms of the report.
std::string moneyText(double x);      // "$##,###,##0": "$1,234", "-$1,234"
std::string liabilityText(double x);  // "($##,###,##0)": "($1,500)"
std::string twoDecimalText(double x); // "#,##0.00"
std::string percentText(double x);    // "#,##0.00" and "%": a rate held in percent
std::string oneDecimalText(double x); // "##0.0": no grouping
std::string wholePercentText(double fraction);  // "##%": 0.25 -> "25%"
std::string fractionPercentText(double fraction);  // "##0.00%": 0.05 -> "5.00%"
std::string yearText(Date date);      // "yyyy"

// "  (mm/yyyy)" of the date `years` after the plan date.
std::string monthYearOfYears(Date planDate, double years);

}  // namespace kv
