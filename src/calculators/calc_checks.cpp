/*
 * Turns a box's typed text into an outcome. readBoxNumber reads and bounds the number,
 * numberBoxCheck applies a NumberBoxRule, limitAmount fills in a rule's upper limit, and
 * rangeBoxCheck leaves acceptance to checkSpinEntry before choosing the value shown.
 */
#include "calculators/calc_checks.h"

#include <cmath>

#include "model/format.h"
#include "planner/rules/box_rules.h"

namespace kv {

bool readBoxNumber(const std::string& text, double& out) {
    double v = 0;
    // Both the reading and the single-precision bound must pass; on failure `out` is left as it
    // was.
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
        // With an empty tooHigh the check stays accepted, so the box quietly takes
        // shownWhenTooHigh.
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

void limitAmount(NumberBoxRule& rule, const std::string& subject, double inForce) {
    rule.hasHighest = true;
    rule.highest = kMaxBoxAmount;
    rule.tooHigh = boxAmountLimitText(subject);
    rule.shownWhenTooHigh = inForce;
}

BoxCheck rangeBoxCheck(const std::string& text, double inForce, double lower, double upper,
                       const std::string& description) {
    // The spin range is in tenths: lower 0.5 and upper 99 become 5 and 990.
    const SpinRange range{"", static_cast<int>(std::lround(lower * 10)),
                          static_cast<int>(std::lround(upper * 10)), 0};
    float val = static_cast<float>(inForce);
    BoxCheck out;
    out.check = checkSpinEntry(text, range, description, val);
    double typed = 0;
    const bool numeric = parseBoxNumber(text, typed);
    if (out.check) {
        out.value = typed;
    } else if (!numeric) {
        out.value = inForce;
    } else {
        // A refused number broke the range, so the broken limit is shown: above upper gives upper,
        // anything else gives lower.
        out.value = typed > upper ? upper : lower;
    }
    out.text = formatRate(out.value);
    return out;
}

}  // namespace kv
