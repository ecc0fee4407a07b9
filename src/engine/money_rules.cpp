#include "engine/money_rules.h"

#include <cmath>

#include "model/format.h"
#include "model/plan_document.h"

namespace kv {

double inflationBoxRate(const PlanDocument& doc) {
    double rate = 0;
    if (!parseNumber(doc.controls.inflationText, rate)) return 0;
    return rate;
}

double toFutureDollars(const PlanDocument& doc, double amount, double years) {
    if (!doc.controls.futureDollarsShown) return amount;
    return amount * std::pow(1.0 + inflationBoxRate(doc) / 100.0, years);
}

double toFutureDollars2(const PlanDocument& doc, double amount, double years) {
    return toFutureDollars(doc, amount, years);
}

double toFutureDollarsForYear(const PlanDocument& doc, double amount, double year) {
    return toFutureDollars(doc, amount, year - 1.0);
}

double inflate(const PlanDocument& doc, double amount, double years) {
    return amount * std::pow(1.0 + inflationBoxRate(doc) / 100.0, years);
}

double adjustAmountForRates(const PlanDocument& doc, double amount, Date atDate, double growRate,
                            double discountRate) {
    const double t = (atDate - doc.plan.planDate) / kDaysPerYear;
    return amount * std::pow(1.0 + growRate / 100.0, t) / std::pow(1.0 + discountRate / 100.0, t);
}

}  // namespace kv
