/*
 * Turns doubles into display text, and typed text back into doubles, through to_chars and
 * from_chars. The fixed-decimal formatters all go through formatFixed. It rounds half away from
 * zero at the given decimals, groups the whole part in threes, and writes no minus sign on a
 * result that shows as zero. parseNumber accepts thousands separators, a sign and an exponent.
 * leadingNumber reads the longest numeric prefix, gives 0 when there is none, and has parseCNumber
 * convert it.
 */
#include "model/format.h"

#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdio>

namespace kv {

double roundHalfEven(double x) {
    if (!std::isfinite(x)) return x;
    // 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(x);  // the default rounding mode is to nearest, ties to even
}

double roundForDisplay(double x, int digits) {
    if (!std::isfinite(x)) return x;
    const double scale = std::pow(10.0, digits);
    const double scaled = x * scale;
    // Above 2^53 a double holds no fraction, so at this size rounding would change nothing and x
    // is returned as is.
    if (std::fabs(scaled) >= 1e18) return x;
    // std::round sends halves away from zero: -12.5 becomes -13, so -0.125 at two digits gives
    // -0.13.
    return std::round(scaled) / scale;
}

namespace {

// The conversions below never depend on the process locale (a desktop
// session may set a decimal comma, which printf and strtod would follow).
std::string fixedText(double x, int decimals) {
    // The largest double has 309 whole digits in fixed notation, so this buffer holds it with the
    // few decimals used here.
    char buf[512];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
    if (res.ec != std::errc()) return "0";
    return std::string(buf, res.ptr);
}

std::string generalText(double x, int precision) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, precision);
    if (res.ec != std::errc()) return "0";
    return std::string(buf, res.ptr);
}

std::string groupThousands(const std::string& digits) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        out += digits[i];
        const std::size_t left = n - i - 1;
        // A comma follows each digit that has a nonzero multiple of three digits after it:
        // "1234567" gives "1,234,567".
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

std::string formatFixed(double x, int decimals) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
    double r = roundForDisplay(x, decimals);
    // -0.4 at no decimals rounds to -0, which compares equal to 0 and is replaced by +0.
    if (r == 0) r = 0;  // no "-0"
    bool negative = r < 0;
    if (negative) r = -r;
    std::string s = fixedText(r, decimals);
    std::string whole = s;
    std::string frac;
    if (const auto dot = s.find('.'); dot != std::string::npos) {
        whole = s.substr(0, dot);
        frac = s.substr(dot);
    }
    std::string out = groupThousands(whole) + frac;
    bool allZero = true;
    for (char c : out) {
        if (c >= '1' && c <= '9') allZero = false;
    }
    // A minus sign is written only when some nonzero digit shows.
    if (negative && !allZero) out = "-" + out;
    return out;
}

}  // namespace

std::string formatMoney(double x) { return formatFixed(x, 0); }

std::string formatRate(double x) { return formatFixed(x, 2); }

std::string formatDollars(double x) {
    const std::string digits = formatFixed(x, 0);
    // The sign goes before the dollar sign: -1234.6 gives "-$1,235".
    if (!digits.empty() && digits[0] == '-') return "-$" + digits.substr(1);
    return "$" + digits;
}

// 0.125 gives 12.5, which rounds to "13%".
std::string formatPercent(double fraction) { return formatFixed(fraction * 100.0, 0) + "%"; }

std::string formatTenths(double x) { return formatFixed(x, 1); }

bool parseNumber(const std::string& text, double& out) {
    std::string t;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::size_t end = text.size();
    while (end > i && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    bool sawDigit = false;
    bool sawDot = false;
    bool sawExp = false;
    for (std::size_t k = i; k < end; ++k) {
        const char c = text[k];
        if (c >= '0' && c <= '9') {
            sawDigit = true;
            t += c;
        } else if (c == ',' && !sawDot && !sawExp && sawDigit) {
            // A comma is skipped only after a digit and before any dot or exponent: "1,234.5"
            // reads as 1234.5, while ",5" and "1.2,3" are refused.
            continue;  // thousands separator
        } else if (c == '.' && !sawDot && !sawExp) {
            sawDot = true;
            t += c;
        } else if ((c == '+' || c == '-') && (t.empty() || t.back() == 'e')) {
            // A sign is taken only at the start or right after the exponent mark, so "1-2" is
            // refused.
            t += c;
        } else if ((c == 'e' || c == 'E') && sawDigit && !sawExp) {
            sawExp = true;
            t += 'e';
        } else {
            return false;
        }
    }
    if (!sawDigit) return false;
    // A dangling exponent or sign, as in "1e" or "1e-", is refused.
    if (!t.empty() && (t.back() == 'e' || t.back() == '+' || t.back() == '-')) return false;
    std::size_t start = 0;
    if (!t.empty() && t[0] == '+') start = 1;  // from_chars takes no plus sign
    if (start < t.size() && t[start] == '-' && start == 1) return false;
    double v = 0;
    const char* first = t.data() + start;
    const char* last = t.data() + t.size();
    const auto res = std::from_chars(first, last, v);
    // An overflowing exponent such as "1e400" makes from_chars fail, and the text is refused.
    if (res.ec != std::errc() || res.ptr != last || !std::isfinite(v)) return false;
    out = v;
    return true;
}

std::string significantText(double x, int digits) {
    if (!std::isfinite(x)) return std::isnan(x) ? "NaN" : (x > 0 ? "Infinity" : "-Infinity");
    // General notation turns to an exponent once the value needs more digits than asked: 1234567
    // at 3 gives "1.23e+06".
    return generalText(x, digits);
}

bool parseBoxNumber(const std::string& text, double& out) {
    if (text.find_first_not_of(" \t") == std::string::npos) {
        // A blank box reads as 0.
        out = 0;
        return true;
    }
    return parseNumber(text, out);
}

// A double within FLT_MAX in magnitude converts to float without overflowing.
bool fitsSingle(double x) { return std::isfinite(x) && std::fabs(x) <= FLT_MAX; }

// The test is negated so that NaN also counts as beyond the limit.
bool beyondBoxAmount(double amount) { return !(std::fabs(amount) <= kMaxBoxAmount); }

std::string boxAmountLimitText(const std::string& subject) {
    return subject + " cannot exceed " + formatMoney(kMaxBoxAmount);
}

double leadingNumber(const std::string& text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string t;
    // Only one leading sign is read, and "12abc" reads as 12.
    if (i < n && (text[i] == '+' || text[i] == '-')) t += text[i++];
    bool sawDigit = false;
    bool sawDot = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            sawDigit = true;
            t += c;
        } else if (c == '.' && !sawDot) {
            sawDot = true;
            t += c;
        } else {
            break;
        }
    }
    if (!sawDigit) return 0;
    // "d" and "D" also mark an exponent, so "1D3" gives 1000. A mark with no digits after it is
    // ignored, so "2e" gives 2.
    if (i < n && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        std::string exp = "e";
        std::size_t k = i + 1;
        if (k < n && (text[k] == '+' || text[k] == '-')) exp += text[k++];
        const std::size_t first = k;
        while (k < n && text[k] >= '0' && text[k] <= '9') exp += text[k++];
        if (k > first) t += exp;
    }
    // A trailing dot is dropped: "7." is read as "7".
    if (t.back() == '.') t.pop_back();
    double v = 0;
    // A prefix that converts to infinity, such as "1e999", gives 0.
    if (!parseCNumber(t, v)) return 0;
    return v;
}

bool parseCNumber(const std::string& text, double& out) {
    double v = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars takes no plus sign, so one leading plus is skipped.
    if (first != last && *first == '+') ++first;
    const auto res = std::from_chars(first, last, v);
    if (res.ec != std::errc() || res.ptr != last || !std::isfinite(v)) return false;
    out = v;
    return true;
}

std::string numberText(double x) {
    if (!std::isfinite(x)) return std::isnan(x) ? "NaN" : (x > 0 ? "Infinity" : "-Infinity");
    // Whole numbers below 1e15 print with no decimals: 42.0 gives "42".
    if (x == std::trunc(x) && std::fabs(x) < 1e15) return fixedText(x, 0);
    const bool isFloat = static_cast<double>(static_cast<float>(x)) == x;
    // A value exactly representable as a float gets 7 significant digits, so 0.1f widened to
    // double prints "0.1" rather than its longer double digits. Any other value gets 15.
    return generalText(x, isFloat ? 7 : 15);
}

}  // namespace kv
