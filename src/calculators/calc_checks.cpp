#include "calculators/calc_checks.h"

#include <cctype>
#include <cfloat>
#include <cmath>

#include "model/format.h"

namespace kv {

bool readSingleBoxNumber(const std::string& text, double& out) {
    double v = 0;
    if (!readBoxNumber(text, v) || std::fabs(v) > FLT_MAX) return false;
    out = v;
    return true;
}

double leadingNumber(const std::string& text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string t;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') t += '-';
        ++i;
    }
    bool sawDigit = false;
    bool sawDot = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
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
    // An exponent counts only when digits follow it.
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exp = "e";
        if (j < n && (text[j] == '+' || text[j] == '-')) exp += text[j++];
        bool expDigit = false;
        while (j < n && std::isdigit(static_cast<unsigned char>(text[j]))) {
            exp += text[j++];
            expDigit = true;
        }
        if (expDigit) t += exp;
    }
    if (t.back() == '.') t.pop_back();
    double v = 0;
    if (!parseCNumber(t, v)) return 0;
    return v;
}

BoxCheck numberBoxCheck(const std::string& text, double inForce, const NumberBoxRule& rule) {
    BoxCheck out;
    double v = 0;
    if (!readSingleBoxNumber(text, v)) {
        out.check = Check::refuse(rule.notNumeric);
        out.value = inForce;
    } else if (rule.hasHighest && v > rule.highest) {
        if (!rule.tooHigh.empty()) out.check = Check::refuse(rule.tooHigh);
        out.value = rule.shownWhenTooHigh;
    } else if (rule.lowestAllowed ? v < rule.lowest : !(v > rule.lowest)) {
        out.check = Check::refuse(rule.tooLow);
        out.value = rule.shownWhenTooLow;
    } else {
        out.value = v;
    }
    out.text = rule.money ? formatMoney(out.value) : formatRate(out.value);
    return out;
}

BoxCheck rangeBoxCheck(const std::string& text, double inForce, double lower, double upper,
                       const std::string& description) {
    NumberBoxRule rule;
    rule.notNumeric = description + " must be numeric";
    rule.lowest = lower;
    rule.tooLow = description + " cannot be less than " + numberText(lower);
    rule.shownWhenTooLow = lower;
    rule.hasHighest = true;
    rule.highest = upper;
    rule.tooHigh = description + " cannot exceed " + numberText(upper);
    rule.shownWhenTooHigh = upper;
    return numberBoxCheck(text, inForce, rule);
}

}  // namespace kv
