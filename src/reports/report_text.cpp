/*
 * Builds the report's fixed-width text: the rule line, fields placed by character column, the
 * six-line heading block, and the number and date strings the report prints. addFld and addLJFld
 * measure the line built so far with textLength, so a line's fields are appended left to right.
 * Each stored line starts with the indent, and clear resets the section marks before a rebuild.
 */
#include "reports/report_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "model/format.h"

namespace kv {

namespace {

// Sixteen '#': addFld shows an overflowing field with at most this many.
constexpr std::string_view kHashRun = "################";  // 16

// Plain fixed-point text without grouping, rounded half away from zero like
// the display formats, never "-0".
std::string plainFixed(double x, int decimals) {
    if (!std::isfinite(x)) return formatRate(x);  // "NaN" / "Infinity"
    double r = roundForDisplay(x, decimals);
    if (r == 0) r = 0;  // a value that rounds to zero prints without its sign
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::fixed, decimals);
    // to_chars fails only when 64 characters are too few, such as 1e100 in fixed form, which then
    // prints "0".
    if (res.ec != std::errc()) return "0";
    return std::string(buf, res.ptr);
}

}  // namespace

const std::string& ruleLine() {
    // Built once, on first use; kRuleChar is several bytes, so the rule has 114 characters but
    // more bytes.
    static const std::string rule = [] {
        std::string r;
        for (int i = 0; i < kReportWidth; ++i) r += kRuleChar;
        return r;
    }();
    return rule;
}

void addFld(std::string_view fld, int col, std::string& out) {
    // For example, with out at 20 columns and col 30, "1,234" gets 5 blanks and ends at column 30;
    // a 12-character field gets ten '#'.
    const int room = col - textLength(out);
    if (room < 0) {
        // The line already runs past the column (a very long plan name and
        // path): the field follows directly rather than overwrite anything.
        out += fld;
        return;
    }
    const int len = textLength(fld);
    if (len > room) {
        out += kHashRun.substr(0, static_cast<std::size_t>(room < 16 ? room : 16));
        return;
    }
    out.append(static_cast<std::size_t>(room - len), ' ');
    out += fld;
}

int addLJFld(std::string_view fld, int col, std::string& out) {
    const int len = textLength(out);
    // The returned column is where the field actually starts.
    if (len > col) {
        col = len;
    } else {
        out.append(static_cast<std::size_t>(col - len), ' ');
    }
    out += fld;
    return col;
}

void ReportText::clear() {
    lines.clear();
    profileEndLine = 0;
    savingsEndLine = 0;
    distribEndLine = 0;
    hasSavingsSchedule = false;
    hasDistribSchedule = false;
}

void ReportText::addText(std::string_view txt) {
    std::string line(kReportIndent, ' ');
    line += txt;
    lines.push_back(std::move(line));
}

void ReportText::addTitle(std::string_view txt) {
    // Indent plus three blanks makes the six-blank kPageBreakLine.
    addText("");
    addText("   ");
    std::string code(1, kHeadingCode);
    code += ruleLine();
    addText(code);
    addText(txt);
    addText(ruleLine());
    addText("");
}

std::string moneyText(double x) {
    const std::string digits = formatMoney(x);
    const bool negative = !digits.empty() && digits[0] == '-';
    std::string text = negative ? "-$" : "$";
    // Starting at index 1 drops formatMoney's minus, so -1234 becomes "-$1,234".
    text.append(digits, negative ? 1 : 0);
    return text;
}

std::string liabilityText(double x) {
    std::string text(1, '(');
    text += moneyText(x);
    text += ')';
    return text;
}

std::string twoDecimalText(double x) { return formatRate(x); }

std::string percentText(double x) { return formatRate(x) + "%"; }

std::string oneDecimalText(double x) { return plainFixed(x, 1); }

std::string wholePercentText(double fraction) { return plainFixed(fraction * 100.0, 0) + "%"; }

std::string fractionPercentText(double fraction) { return plainFixed(fraction * 100.0, 2) + "%"; }

std::string yearText(Date date) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", yearOf(date));
    return buf;
}

std::string monthYearOfYears(Date planDate, double years) {
    // The years are converted to days with kDaysPerYear and added to the plan date.
    return "  (" + monthYearText(planDate + years * kDaysPerYear) + ")";
}

}  // namespace kv
