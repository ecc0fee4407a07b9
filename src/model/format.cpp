#include "model/format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kv {

double vbTrunc(double x) { return std::trunc(x); }

double roundHalfEven(double x) {
    if (!std::isfinite(x)) return x;
    return std::nearbyint(x);  // the default rounding mode is to nearest, ties to even
}

double roundForDisplay(double x, int digits) {
    if (!std::isfinite(x)) return x;
    const double scale = std::pow(10.0, digits);
    const double scaled = x * scale;
    if (std::fabs(scaled) >= 1e18) return x;
    return std::round(scaled) / scale;
}

namespace {

std::string groupThousands(const std::string& digits) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        out += digits[i];
        const std::size_t left = n - i - 1;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

std::string formatFixed(double x, int decimals) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
    double r = roundForDisplay(x, decimals);
    if (r == 0) r = 0;  // no "-0"
    bool negative = r < 0;
    if (negative) r = -r;
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, r);
    std::string s = buf;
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
    if (negative && !allZero) out = "-" + out;
    return out;
}

}  // namespace

std::string formatMoney(double x) { return formatFixed(x, 0); }

std::string formatRate(double x) { return formatFixed(x, 2); }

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
            continue;  // thousands separator
        } else if (c == '.' && !sawDot && !sawExp) {
            sawDot = true;
            t += c;
        } else if ((c == '+' || c == '-') && (t.empty() || t.back() == 'e')) {
            t += c;
        } else if ((c == 'e' || c == 'E') && sawDigit && !sawExp) {
            sawExp = true;
            t += 'e';
        } else {
            return false;
        }
    }
    if (!sawDigit) return false;
    if (!t.empty() && (t.back() == 'e' || t.back() == '+' || t.back() == '-')) return false;
    char* stop = nullptr;
    const double v = std::strtod(t.c_str(), &stop);
    if (stop == t.c_str() || *stop != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

std::string numberText(double x) {
    if (!std::isfinite(x)) return std::isnan(x) ? "NaN" : (x > 0 ? "Infinity" : "-Infinity");
    if (x == std::trunc(x) && std::fabs(x) < 1e15) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.0f", x);
        return buf;
    }
    const bool isFloat = static_cast<double>(static_cast<float>(x)) == x;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", isFloat ? 7 : 15, x);
    return buf;
}

}  // namespace kv
