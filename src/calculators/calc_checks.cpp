#include "calculators/calc_checks.h"

#include <cmath>

#include "model/format.h"

namespace kv {

bool readBoxNumber(const std::string& text, double& out) {
    double v = 0;
    if (!parseBoxNumber(text, v) || !fitsSingle(v)) return false;
    out = v;
    return true;
}

BoxCheck numberBoxCheck(const std::string& text, double inForce, const NumberBoxRule& rule) {
    BoxCheck out;
    double v = 0;
    if (!readBoxNumber(text, v)) {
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
