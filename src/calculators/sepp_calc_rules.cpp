#include "calculators/sepp_calc_rules.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/engine.h"
#include "engine/life_expectancy.h"
#include "engine/plan_rules.h"
#include "model/format.h"
#include "model/plan_document.h"

namespace kv {

namespace {

constexpr double kHighestAge = 350;
constexpr double kHighestRate = 20;
constexpr double kLowestFactor = 5;
// A 72(t) plan must start before the year of the 59th and a half birthday.
constexpr double kSeppAgeLimit = 59.5;
constexpr double kLastSeppAge = 59.49;

constexpr double kBalanceSearchTop = 99999999;
constexpr double kAgeSearchTop = 60;
constexpr double kRateSearchTop = 999;
// A search stops when its payment is within this many dollars of the wanted one.
constexpr double kSearchTolerance = 5;

// The amortization payment, truncated to whole dollars; no value (NaN) at a
// rate of 0, where its divisor is 0.
double amortizationPayment(double balance, double rate, double age) {
    if (rate == 0) return std::numeric_limits<double>::quiet_NaN();
    return seppPayment(balance, rate, age);
}

enum class Sought { Age, Rate, Balance };

// Halves [lo, hi] until the amortization payment with the sought value comes
// within $5 of the wanted distribution, for at most 50 steps. The payment
// grows with the age, the rate and the balance. A step whose payment has no
// value keeps the previous step's (0 before the first). The last midpoint is
// the answer; without a match it is still written, with the failure message.
SolveResult amortizationSearch(const SeppValues& v, Sought sought, double lo, double hi) {
    // The wanted payment in whole dollars, as a 32-bit whole number holds it.
    const double wanted = roundHalfEven(v.distribution);
    if (!(wanted >= std::numeric_limits<std::int32_t>::min() &&
          wanted <= std::numeric_limits<std::int32_t>::max())) {
        return SolveResult::refused(kSeppSolveFailed);
    }
    double payment = 0;
    double x = 0;
    bool found = false;
    for (int step = 0; step < kSeppSearchSteps && !found; ++step) {
        x = (lo + hi) / 2;
        double p = 0;
        switch (sought) {
            case Sought::Age: p = amortizationPayment(v.balance, v.rate, x); break;
            case Sought::Rate: p = amortizationPayment(v.balance, x, v.age); break;
            case Sought::Balance: p = amortizationPayment(x, v.rate, v.age); break;
        }
        if (std::isfinite(p)) payment = p;
        if (std::fabs(payment - wanted) < kSearchTolerance) {
            found = true;
        } else if (payment < wanted) {
            lo = x;
        } else {
            hi = x;
        }
    }
    SolveResult r = SolveResult::answer(x, sought == Sought::Balance ? formatMoney(x) : formatRate(x));
    if (!found) r.check = Check::refuse(kSeppSolveFailed);
    return r;
}

}  // namespace

Check seppValuesFromBoxes(const std::string& ageText, const std::string& rateText,
                          const std::string& factorText, const std::string& balanceText,
                          const std::string& distributionText, SeppValues& out) {
    SeppValues v;
    if (!readBoxNumber(ageText, v.age)) return Check::refuse("Beginning Age must be numeric");
    if (!readBoxNumber(rateText, v.rate)) return Check::refuse("Interest Rate must be numeric");
    if (!readBoxNumber(factorText, v.factor)) return Check::refuse("Annuity Factor must be numeric");
    if (!readBoxNumber(balanceText, v.balance) || !readBoxNumber(distributionText, v.distribution)) {
        return Check::refuse("Amount value must be numeric");
    }
    out = v;
    return Check::accept();
}

double seppRemainingYears(double age) { return lifeExpectancyAge(age) - age; }

SolveResult solveSeppDistribution(SeppMethod method, const SeppValues& v) {
    double d = 0;
    switch (method) {
        case SeppMethod::MinimumDistribution:
            d = vbTrunc(v.balance / seppRemainingYears(v.age));
            break;
        case SeppMethod::Amortization:
            d = seppPayment(v.balance, v.rate, v.age);
            break;
        case SeppMethod::Annuity:
            // A factor of 0 (which the factor solve can write) has no payment.
            if (!(v.factor > 0)) return SolveResult::refused(kSeppSolveFailed);
            d = vbTrunc(v.balance / v.factor);
            break;
    }
    if (!std::isfinite(d)) return SolveResult::refused(kSeppSolveFailed);
    return SolveResult::answer(d, formatMoney(d));
}

SolveResult solveSeppBalance(SeppMethod method, const SeppValues& v) {
    double b = 0;
    switch (method) {
        case SeppMethod::Annuity: b = v.distribution * v.factor; break;
        case SeppMethod::MinimumDistribution: b = seppRemainingYears(v.age) * v.distribution; break;
        case SeppMethod::Amortization: return amortizationSearch(v, Sought::Balance, 0, kBalanceSearchTop);
    }
    if (!std::isfinite(b)) return SolveResult::refused(kSeppSolveFailed);
    return SolveResult::answer(b, formatMoney(b));
}

namespace {

// An age found for the payment is an answer only when a 72(t) plan can start
// at it: not below 0, and before 59 1/2, judged as the box would show it.
// Otherwise the solve fails and the age box keeps what it held.
SolveResult startableAge(SolveResult r) {
    if (!r.check || !r.writes) return r;
    const double shown = roundForDisplay(r.value, 2);
    if (shown < 0 || shown >= kSeppAgeLimit) return SolveResult::refused(kSeppSolveFailed);
    return r;
}

}  // namespace

SolveResult solveSeppAge(SeppMethod method, const SeppValues& v) {
    if (!(v.distribution > 0)) return SolveResult::refused(kSeppSolveFailed);
    switch (method) {
        case SeppMethod::MinimumDistribution: {
            // One step, with the life expectancy at the age now in the box.
            const double a = (lifeExpectancyAge(v.age) * v.distribution - v.balance) / v.distribution;
            if (!std::isfinite(a)) return SolveResult::refused(kSeppSolveFailed);
            return startableAge(SolveResult::answer(a, formatRate(a)));
        }
        case SeppMethod::Amortization:
            // At 0% the amortization payment has no value at any age.
            if (v.rate == 0) return SolveResult::refused(kSeppSolveFailed);
            return startableAge(amortizationSearch(v, Sought::Age, 0, kAgeSearchTop));
        case SeppMethod::Annuity:
            break;
    }
    return SolveResult::refused(kSeppSolveFailed);
}

SolveResult solveSeppRate(const SeppValues& v) {
    return amortizationSearch(v, Sought::Rate, 0, kRateSearchTop);
}

SolveResult solveSeppFactor(const SeppValues& v) {
    if (!(v.distribution > 0)) return SolveResult::refused(kSeppSolveFailed);
    const double f = vbTrunc(v.balance / v.distribution);
    if (!std::isfinite(f)) return SolveResult::refused(kSeppSolveFailed);
    return SolveResult::answer(f, numberText(f));
}

BoxCheck seppAgeLeft(const std::string& text, double inForce) {
    BoxCheck r = rangeBoxCheck(text, inForce, 0, kHighestAge, "Beginning Age");
    if (r.check && r.value >= kSeppAgeLimit) {
        r.check = Check::refuse("A 72(t) plan cannot be started in or after the year you turn 59\u00bd.");
        r.value = kLastSeppAge;
        r.text = formatRate(kLastSeppAge);
    }
    return r;
}

BoxCheck seppRateLeft(const std::string& text, double inForce) {
    return rangeBoxCheck(text, inForce, 0, kHighestRate, "Interest Rate");
}

BoxCheck seppFactorLeft(const std::string& text, double inForce) {
    NumberBoxRule rule;
    rule.notNumeric = "Annuity Factor must be numeric";
    rule.lowest = kLowestFactor;
    rule.tooLow = "Annuity Factor cannot be less than " + numberText(kLowestFactor);
    rule.shownWhenTooLow = kLowestFactor;
    return numberBoxCheck(text, inForce, rule);
}

BoxCheck seppAmountLeft(const std::string& text, double inForce) {
    NumberBoxRule rule;
    rule.notNumeric = "Amount value must be numeric";
    rule.tooLow = "Amount value cannot be negative";
    rule.money = true;
    limitAmount(rule, "Amount value", inForce);
    return numberBoxCheck(text, inForce, rule);
}

std::string seppYearsText(const PlanDocument& doc, const std::string& ageText) {
    double age = 0;
    if (ageText.find_first_not_of(" \t") == std::string::npos || !readBoxNumber(ageText, age)) {
        return "";
    }
    return numberText(seppYears(doc, doc.plan.birthDate + age * kDaysPerYear));
}

SeppBoxes seppLoadBoxes(const Engine& e) {
    SeppBoxes b;
    b.age = formatRate(e.doc.plan.curAge);
    b.rate = formatRate(5);
    b.factor = numberText(15);
    // Only a failed projection could leave a balance that is not a number.
    b.balance = formatMoney(std::isfinite(e.st.taxDefBal) ? e.st.taxDefBal : 0.0f);
    // The first payment is worked out from the boxes as they show the values.
    SeppValues v;
    const bool read = seppValuesFromBoxes(b.age, b.rate, b.factor, b.balance, "", v).ok;
    const SolveResult d = read ? solveSeppDistribution(SeppMethod::MinimumDistribution, v)
                               : SolveResult{};
    b.distribution = d.writes ? d.text : formatMoney(0);
    return b;
}

SeppMethodDisplay seppMethodDisplay(SeppMethod method) {
    SeppMethodDisplay d;
    d.rateEnabled = method == SeppMethod::Amortization;
    d.factorEnabled = method == SeppMethod::Annuity;
    d.ageCalcEnabled = method != SeppMethod::Annuity;
    d.distributionLabel = method == SeppMethod::MinimumDistribution ? "First Year Distribution  $"
                                                                     : "Annual Distribution  $";
    return d;
}

}  // namespace kv
