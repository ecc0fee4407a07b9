#include "engine/rebasing.h"

#include <cmath>

#include "engine/money_rules.h"
#include "model/plan_document.h"

namespace kv {

namespace {

// All four amounts of an event are kept in today's dollars, the generic one
// included, so all four are re-expressed together.
template <typename F>
void forEachFutureDollarAmount(PlanDocument& doc, F&& change) {
    FinancialEvents& e = doc.events;
    const int last = userEventCount(e);
    for (int i = 0; i <= last; ++i) {
        if (!e.evFutureDollars[i]) continue;
        const Date start = eventStartDate(e, doc.plan, i);
        for (float* amount : {&e.evGeneric[i], &e.evTaxDef[i], &e.evTaxable[i], &e.evTaxFree[i]}) {
            *amount = static_cast<float>(change(static_cast<double>(*amount), start));
        }
    }
}

}  // namespace

void rebaseEventsToPlanDate(PlanDocument& doc, Date oldDate, Date newDate) {
    if (oldDate == newDate) return;
    const double f = 1.0 + static_cast<double>(doc.plan.baseInflation) / 100.0;
    forEachFutureDollarAmount(doc, [&](double amount, Date start) {
        const double tOld = (start - oldDate) / kDaysPerYear;
        const double tNew = (start - newDate) / kDaysPerYear;
        // Each pass is stored as a Single: first the nominal amount at the
        // event's start, then today's dollars of the new plan date.
        const float nominal = static_cast<float>(amount * std::pow(f, tOld));
        return static_cast<double>(nominal) * std::pow(f, -tNew);
    });
}

void reinflateFutureDollarEvents(PlanDocument& doc, double oldRate, double newRate) {
    if (oldRate == newRate) return;
    forEachFutureDollarAmount(doc, [&](double amount, Date start) {
        return adjustAmountForRates(doc, amount, start, oldRate, newRate);
    });
}

}  // namespace kv
