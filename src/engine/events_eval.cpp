#include "engine/events_eval.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/money_rules.h"
#include "model/dates.h"
#include "model/format.h"
#include "model/plan_document.h"

namespace kv {

namespace {

bool validSlot(int i) { return i >= 0 && i < kEventSlots; }

// The last entry the loops visit. Entry 0 (Social Security) is always there;
// a damaged count never takes a loop past the table's 42 entries.
int lastEventIndex(const FinancialEvents& ev) {
    if (ev.eventCount < 0) return 0;
    return ev.eventCount > kMaxUserEvents ? kMaxUserEvents : ev.eventCount;
}

float columnAmount(const FinancialEvents& ev, EventColumn column, int i) {
    switch (column) {
        case EventColumn::Generic: return ev.evGeneric[i];
        case EventColumn::TaxDef: return ev.evTaxDef[i];
        case EventColumn::Taxable: return ev.evTaxable[i];
        case EventColumn::TaxFree: return ev.evTaxFree[i];
    }
    return 0;
}

// The age at the end of the step, added in single precision like the ages
// themselves, so that an age of 59.9 plus 0.1 lands exactly where the rules expect.
float ageAtStepEnd(const Engine& e, float t) { return static_cast<float>(e.doc.plan.curAge + t); }

// Steps further out than any plan (or not a number) would make the calendar
// arithmetic run away; such a step gets nothing from the events.
bool usableStep(float t) { return std::isfinite(t) && std::fabs(t) <= 10000.0f; }

// Days of the current step. A step length that is not a positive, sane number
// of years has no days at all, so no event falls inside it and nothing below
// divides by its length.
int stepDays(const Engine& e, Date yearDate) {
    const double yf = e.st.yearFraction;
    if (!std::isfinite(yf) || yf <= 0 || yf > 10000.0) return 0;
    return daysInStep(yearDate, yf);
}

// The step's last day and its days, worked out once per step rather than once per event.
void stepCalendarOf(Engine& e, float t, Date& yearDate, int& days) {
    ProjectionState::StepCalendar& c = e.st.stepCalendar;
    const Date planDate = e.doc.plan.planDate;
    const double yf = e.st.yearFraction;
    if (!c.valid || c.planDate != planDate || c.t != t || c.yearFraction != yf) {
        c.yearDate = dateAtYears(planDate, t);
        c.days = stepDays(e, c.yearDate);
        c.planDate = planDate;
        c.t = t;
        c.yearFraction = yf;
        c.valid = true;
    }
    yearDate = c.yearDate;
    days = c.days;
}

}  // namespace

double eventAmountForYear(Engine& e, int index, float t, EventColumn column, int classFlag,
                          double& mode) {
    double result = 0;
    double taxablePart = 0;
    const bool gross = mode != 0;
    mode = 0;
    if (!validSlot(index) || !usableStep(t)) return 0;

    const FinancialEvents& ev = e.doc.events;
    const int i = index;
    const float amount = columnAmount(ev, column, i);
    if (ev.evOff[i] || amount == 0) return 0;

    Date yearDate = 0;  // last day of the step
    int days = 0;
    stepCalendarOf(e, t, yearDate, days);
    const Date start = eventStartDate(ev, e.doc.plan, i);
    const Date end = eventEndDate(ev, e.doc.plan, i);
    const double c = std::floor(yearDate - start);
    if (!(c >= 0)) return 0;  // starts after the step

    // A step length that is not a number moves nothing; it must not carry
    // into the conversion total.
    const double yf = std::isfinite(e.st.yearFraction) ? e.st.yearFraction : 0.0;
    float a = 0;
    if (start == end) {
        if (c < days) {
            a = amount;
            // The step's amounts are yearly rates that the caller scales by the
            // step's length, so a one-time event in a short step is blown up here
            // to arrive whole. days > 0 guarantees yf > 0.
            if (yf < 1 && yf > 0) a = static_cast<float>(a / yf);
        }
    } else {
        if (c < days) {
            a = static_cast<float>(static_cast<double>(amount) * c / days);
        } else {
            a = amount;
        }
        const double h = roundHalfEven(yearDate - end);
        if (h > 0) {
            if (h < days) {
                a = static_cast<float>(a - static_cast<double>(amount) * h / days);
            } else {
                a = 0;
            }
        }
    }

    adjustEventAmount(e, a, i, c);

    // A Roth conversion moves money from tax-deferred to tax-free. The
    // tax-free side counts it at the tax-deferred amount.
    if (ev.evTaxDef[i] < 0 && ev.evTaxFree[i] > 0) {
        double ratio = 1;
        if (classFlag == kClassTaxFree) {
            ratio = static_cast<double>(ev.evTaxDef[i]) / ev.evTaxFree[i];
        }
        e.st.eventConversionTotal =
            static_cast<float>(e.st.eventConversionTotal + yf * std::fabs(ratio * a));
    }

    if (!gross) {
        result = amountNetOfTax(e, a, i, classFlag);
        if (ev.evPenalty[i] && classFlag == kClassTaxDef && ageAtStepEnd(e, t) < 60.0f &&
            ev.evTaxed[i] && a < 0) {
            result += 0.1 * a;  // an early withdrawal yields 10% less
        }
    } else {
        result = a;
        taxablePart = taxablePortion(e, a, i, classFlag);
        if (a < 0 && ev.evTaxed[i] && classFlag == kClassTaxFree) taxablePart -= a;
        if (ev.evPenalty[i]) {
            if (classFlag == kClassTaxDef) {
                e.st.penaltyBase += taxablePart;
            } else if (classFlag == kClassTaxFree && a < 0) {
                e.st.penaltyBase -= a;
            }
        }
    }

    mode = taxablePart;
    return result;
}

double sumEventsForYear(Engine& e, float t, EventColumn column, int classFlag, double& mode) {
    e.st.penaltyBase = 0;
    double total = 0;
    double taxableTotal = 0;
    const int last = lastEventIndex(e.doc.events);
    for (int i = 0; i <= last; ++i) {
        double m = mode;
        total += eventAmountForYear(e, i, t, column, classFlag, m);
        taxableTotal += m;
    }

    if (classFlag == kClassTaxFree) {
        if (ageAtStepEnd(e, t) >= 60.0f) {
            // From 60 on the tax-free balance is withdrawn without tax or penalty.
            e.st.penaltyBase = 0;
            taxableTotal = 0;
        } else {
            // Before 60 only the Roth earnings are taxed and penalised, and only
            // once the freely withdrawable rest of the balance is used up.
            // While a projection is being computed (endRow still 0) the table
            // has no row for this step yet, so the step's own running balances
            // decide; once the projection is closed, the step's row does.
            double balance = 0;
            double earnings = 0;
            if (e.res.endRow == 0) {
                balance = e.st.taxFreeBal;
                earnings = e.st.rothEarnings;
            } else {
                int row = e.res.rowForYear(t);
                // Past the last row the table has no row to read; the last one stands in.
                if (row > kLastResultRow) row = kLastResultRow;
                if (row < 0) row = 0;
                balance = e.res.resTaxFree[row];
                earnings = e.res.resRothBasis[row];
            }
            if (!std::isfinite(earnings)) earnings = 0;
            double available = balance - earnings;
            if (!(available > 0)) available = 0;

            const double taxableRest = taxableTotal - available;
            taxableTotal = taxableRest > 0 ? std::fmin(taxableRest, earnings) : 0;
            const double penaltyRest = e.st.penaltyBase - available;
            e.st.penaltyBase = penaltyRest > 0 ? std::fmin(penaltyRest, earnings) : 0;
        }
    }

    mode = taxableTotal;
    return total;
}

double genEventsForYear(Engine& e, float t, double& taxablePart) {
    taxablePart = 1;
    const double total = sumEventsForYear(e, t, EventColumn::Generic, kClassTaxable, taxablePart);
    e.st.penaltyBase = 0;
    return total;
}

double taxableEventsForYear(Engine& e, float t, double& taxablePart) {
    taxablePart = 1;
    const double total = sumEventsForYear(e, t, EventColumn::Taxable, kClassTaxable, taxablePart);
    e.st.penaltyBase = 0;
    return total;
}

double taxDefEventsForYear(Engine& e, float t, double& taxablePart) {
    taxablePart = 1;
    return sumEventsForYear(e, t, EventColumn::TaxDef, kClassTaxDef, taxablePart);
}

double taxFreeEventsForYear(Engine& e, float t, double& taxablePart) {
    e.st.eventConversionTotal = 0;
    taxablePart = 1;
    return sumEventsForYear(e, t, EventColumn::TaxFree, kClassTaxFree, taxablePart);
}

double taxableEventsNet(Engine& e, float t) {
    double net = 0;
    return sumEventsForYear(e, t, EventColumn::Taxable, kClassTaxable, net);
}

double genEventsNet(Engine& e, float t) {
    double taxablePart = 0;
    const double gross = genEventsForYear(e, t, taxablePart);
    return gross - taxablePart * e.doc.plan.fedTaxRate / 100.0;
}

double taxDefEventsNet(Engine& e, float t) {
    e.st.eventConversionTotal = 0;
    double net = 0;
    return sumEventsForYear(e, t, EventColumn::TaxDef, kClassTaxDef, net);
}

double taxFreeEventsNet(Engine& e, float t) {
    double taxablePart = 1;
    const double gross = sumEventsForYear(e, t, EventColumn::TaxFree, kClassTaxFree, taxablePart);
    return gross - taxablePart * e.doc.plan.fedTaxRate / 100.0 - 0.1 * e.st.penaltyBase;
}

double allEventsNet(Engine& e, float t) {
    // Each sum leaves its scratch values behind, so the order is kept.
    double total = taxableEventsNet(e, t);
    total += taxDefEventsNet(e, t);
    total += taxFreeEventsNet(e, t);
    total += genEventsNet(e, t);
    return total;
}

double ssEventGross(Engine& e, float t) {
    double mode = 1;
    return eventAmountForYear(e, 0, t, EventColumn::Generic, kClassTaxable, mode);
}

double ssEventNet(Engine& e, float t) {
    double mode = 0;
    return eventAmountForYear(e, 0, t, EventColumn::Generic, kClassTaxable, mode);
}

double sumGenWithdrawals(Engine& e, float t) {
    double total = 0;
    const int last = lastEventIndex(e.doc.events);
    for (int i = 0; i <= last; ++i) {
        double mode = 1;
        const double a = eventAmountForYear(e, i, t, EventColumn::Generic, kClassTaxable, mode);
        if (a < 0) total -= a;
    }
    return total;
}

double taxablePortion(const Engine& e, float amount, int index, int classFlag) {
    if (!validSlot(index)) return 0;
    const FinancialEvents& ev = e.doc.events;
    const int i = index;
    int flag = classFlag;

    // A transfer out of tax-deferred money is taxed on its tax-deferred side only.
    if (ev.evTaxDef[i] < 0 && (ev.evTaxable[i] > 0 || ev.evTaxFree[i] > 0 || ev.evGeneric[i] > 0) &&
        flag != kClassTaxDef) {
        return 0;
    }
    // A transfer out of tax-free money is taxed on neither side here.
    if (ev.evTaxFree[i] < 0 && (ev.evTaxable[i] > 0 || ev.evTaxDef[i] > 0 || ev.evGeneric[i] > 0)) {
        if (flag != kClassTaxFree) return 0;
        flag = kClassTaxable;
    } else if (flag == kClassTaxFree) {
        flag = kClassTaxable;
    }

    if (static_cast<float>(flag) * amount > 0 && ev.evTaxed[i]) {
        return std::fabs(amount);
    }
    return 0;
}

double amountNetOfTax(const Engine& e, double amount, int index, int classFlag) {
    return amount -
           taxablePortion(e, static_cast<float>(amount), index, classFlag) * e.doc.plan.fedTaxRate / 100.0;
}

void adjustEventAmount(Engine& e, float& amount, int index, double daysSinceStart) {
    if (!validSlot(index)) return;
    const PlanDocument& doc = e.doc;
    const FinancialEvents& ev = doc.events;
    const int i = index;
    const double base = inflationBoxRate(doc);
    const float type = ev.evInflType[i];
    const double rate = ev.evInflRate[i];
    const Date start = eventStartDate(ev, doc.plan, i);

    // Amounts are kept in today's dollars at the base rate; an event with a
    // rate of its own is re-expressed at its start.
    if (type == 1.0f) {
        amount = static_cast<float>(adjustAmountForRates(doc, amount, start, base + rate, base));
    } else if (type == 2.0f) {
        amount = static_cast<float>(adjustAmountForRates(doc, amount, start, rate, base));
    }

    // Growth after the start of a continuing event.
    if (start != eventEndDate(ev, doc.plan, i)) {
        const double x = daysSinceStart / kDaysPerYear - 1.0;
        if (ev.evInflAdj[i]) {
            if (type == 1.0f) {
                amount = static_cast<float>(amount * std::pow((base + rate + 100.0) / (base + 100.0), x));
            } else if (type == 2.0f) {
                amount = static_cast<float>(amount * std::pow((rate + 100.0) / (base + 100.0), x));
            }
        } else {
            // A fixed nominal amount loses value in today's dollars.
            amount = static_cast<float>(amount / std::pow(1.0 + base / 100.0, x));
        }
    }

    if (daysSinceStart < 366 && doc.controls.futureDollarsShown) {
        amount = static_cast<float>(inflate(doc, amount, (365.0 - daysSinceStart) / 365.0));
    }

    // Rates of -100% or below (or a day count that is not a number) leave the
    // growth factors meaningless; such an amount must not reach a balance.
    if (!std::isfinite(amount)) amount = 0;
}

double sumEventsForYearGraph(Engine& e, float t, EventColumn column, int classFlag) {
    double total = 0;
    if (!usableStep(t)) return 0;
    const FinancialEvents& ev = e.doc.events;
    const int last = lastEventIndex(ev);
    for (int i = 0; i <= last; ++i) {
        const float amount = columnAmount(ev, column, i);
        if (ev.evOff[i] || amount == 0) continue;
        const Date yearDate = dateAtYears(e.doc.plan.planDate, t);
        const double c = std::trunc(yearDate - eventStartDate(ev, e.doc.plan, i));
        if (c < 0) continue;
        // The strip shows an event at its full yearly amount until 37 days
        // after its end, so a one-time event appears in the step that holds it.
        float a = (yearDate - eventEndDate(ev, e.doc.plan, i) <= 37) ? amount : 0.0f;
        adjustEventAmount(e, a, i, c);
        total += amountNetOfTax(e, a, i, classFlag);
        if (ev.evPenalty[i] && classFlag == kClassTaxDef && ageAtStepEnd(e, t) < 60.0f &&
            ev.evTaxed[i] && a < 0) {
            total += 0.1 * a;
        }
    }
    return total;
}

double eventsTotalForGraph(Engine& e, float t) {
    // The tax-free column is drawn with the taxable categories' class flag.
    double total = sumEventsForYearGraph(e, t, EventColumn::TaxFree, kClassTaxable);
    total += sumEventsForYearGraph(e, t, EventColumn::TaxDef, kClassTaxDef);
    total += sumEventsForYearGraph(e, t, EventColumn::Taxable, kClassTaxable);
    total += sumEventsForYearGraph(e, t, EventColumn::Generic, kClassTaxable);
    return total;
}

double sumPositiveEventAmounts(const Engine& e) {
    const FinancialEvents& ev = e.doc.events;
    double total = 0;
    const int last = lastEventIndex(ev);
    for (int i = 0; i <= last; ++i) {
        for (float a : {ev.evTaxDef[i], ev.evTaxable[i], ev.evTaxFree[i]}) {
            if (a > 0) total += a;
        }
    }
    return total;
}

double eventInflationRate(const Engine& e, int index) {
    if (!validSlot(index)) return 0;
    const FinancialEvents& ev = e.doc.events;
    if (!ev.evInflAdj[index]) return 0;
    const double base = inflationBoxRate(e.doc);
    if (ev.evInflType[index] == 1.0f) return base + ev.evInflRate[index];
    if (ev.evInflType[index] == 2.0f) return ev.evInflRate[index];
    return base;
}

}  // namespace kv
