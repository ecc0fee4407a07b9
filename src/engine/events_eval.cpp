#include "engine/events_eval.h"

#include <cmath>
#include <cstring>

#include "engine/engine.h"
#include "engine/money_rules.h"
#include "model/dates.h"
#include "model/format.h"
#include "model/plan_document.h"

namespace kv {

namespace {

bool validSlot(int i) { return i >= 0 && i < kEventSlots; }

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

// floor(x) and roundHalfEven(x) without a library call, for the day counts of
// the steps (far below 2^52 days); any other x goes to the library.
double floorOfDays(double x) {
    if (!(std::fabs(x) < 0x1p52) || x == 0) return x == 0 ? x : std::floor(x);
    const double whole = static_cast<double>(static_cast<long long>(x));
    return whole > x ? whole - 1 : whole;
}

double roundDaysHalfEven(double x) {
    if (!(std::fabs(x) < 0x1p52)) return roundHalfEven(x);
    // Below 2^52 the sum's last bit is the unit: the addition rounds to the
    // nearest whole number, ties to even, and the subtraction is exact.
    return std::copysign((std::fabs(x) + 0x1p52) - 0x1p52, x);
}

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

// ---------------------------------------------------------------------------
// The sums of a step kept within and across projections (see run_cache.h).

int columnIndex(EventColumn column) { return static_cast<int>(column); }

// The class flag the category operations evaluate each column with.
int canonicalFlag(EventColumn column) {
    switch (column) {
        case EventColumn::TaxDef: return kClassTaxDef;
        case EventColumn::TaxFree: return kClassTaxFree;
        default: return kClassTaxable;
    }
}

EventFacts factsOf(const PlanDocument& doc, int i, double base) {
    const FinancialEvents& ev = doc.events;
    EventFacts f;
    f.start = eventStartDate(ev, doc.plan, i);
    f.end = eventEndDate(ev, doc.plan, i);
    f.period = f.start != f.end;
    const float type = ev.evInflType[i];
    const double rate = ev.evInflRate[i];
    const double t = (f.start - doc.plan.planDate) / kDaysPerYear;
    // As adjustAmountForRates forms them: amount x grow^t / discount^t.
    if (type == 1.0f || type == 2.0f) {
        const double grow = type == 1.0f ? base + rate : rate;
        f.reexpress = true;
        f.reexpressGrow = std::pow(1.0 + grow / 100.0, t);
        f.reexpressDiscount = std::pow(1.0 + base / 100.0, t);
    }
    if (f.period) {
        if (ev.evInflAdj[i]) {
            if (type == 1.0f) {
                f.growth = EventFacts::Growth::Times;
                f.growthBase = (base + rate + 100.0) / (base + 100.0);
            } else if (type == 2.0f) {
                f.growth = EventFacts::Growth::Times;
                f.growthBase = (rate + 100.0) / (base + 100.0);
            }
        } else {
            f.growth = EventFacts::Growth::Divided;
            f.growthBase = 1.0 + base / 100.0;
        }
    }
    f.conversion = ev.evTaxDef[i] < 0 && ev.evTaxFree[i] > 0;
    if (f.conversion) f.conversionRatio = static_cast<double>(ev.evTaxDef[i]) / ev.evTaxFree[i];
    return f;
}

// adjustEventAmount with the event's facts, for an amount that is not 0 (a
// zero amount stays zero, or becomes 0 where a rate gives no number; either
// way it adds nothing to a sum).
float adjustedAmount(const EventFacts& f, float amount, double c) {
    if (f.reexpress) {
        amount = static_cast<float>(static_cast<double>(amount) * f.reexpressGrow / f.reexpressDiscount);
    }
    if (f.growth != EventFacts::Growth::None) {
        const double x = c / kDaysPerYear - 1.0;
        if (f.growth == EventFacts::Growth::Times) {
            amount = static_cast<float>(amount * std::pow(f.growthBase, x));
        } else {
            amount = static_cast<float>(amount / std::pow(f.growthBase, x));
        }
    }
    if (!std::isfinite(amount)) amount = 0;
    return amount;
}

// The events' inputs as they stand, with the dates resolved against the plan.
void readEventInputs(const PlanDocument& doc, EventInputs& in) {
    const FinancialEvents& ev = doc.events;
    in.planDate = doc.plan.planDate;
    in.curAge = doc.plan.curAge;
    in.fedTaxRate = doc.plan.fedTaxRate;
    in.baseRate = inflationBoxRate(doc);
    in.last = userEventCount(ev);
    for (int i = 0; i <= in.last; ++i) {
        in.generic[i] = ev.evGeneric[i];
        in.taxDef[i] = ev.evTaxDef[i];
        in.taxable[i] = ev.evTaxable[i];
        in.taxFree[i] = ev.evTaxFree[i];
        in.start[i] = eventStartDate(ev, doc.plan, i);
        in.end[i] = eventEndDate(ev, doc.plan, i);
        in.off[i] = ev.evOff[i];
        in.inflAdj[i] = ev.evInflAdj[i];
        in.taxed[i] = ev.evTaxed[i];
        in.penalty[i] = ev.evPenalty[i];
        in.inflType[i] = ev.evInflType[i];
        in.inflRate[i] = ev.evInflRate[i];
        in.storedStart[i] = ev.evStart[i];
        in.storedEnd[i] = ev.evEnd[i];
        in.toDeath[i] = ev.evToDeath[i];
    }
    in.yearsToRet = doc.plan.yearsToRet;
    in.distStartAge = doc.plan.distStartAge;
    in.distYears = doc.plan.distYears;
}

// The first n entries of two columns hold the same bits.
template <typename T>
bool sameEntries(const std::array<T, kEventSlots>& a, const std::array<T, kEventSlots>& b, int n) {
    return std::memcmp(a.data(), b.data(), sizeof(T) * static_cast<std::size_t>(n)) == 0;
}

// Whether the plan's events read exactly as the kept inputs: the usual case
// between the projections of one solve, checked without copying anything.
// The resolved dates are the same when what they are resolved from is (a
// solve that moves an age compares them afresh, in refreshEventSteps).
bool sameEventInputs(const PlanDocument& doc, const EventInputs& in) {
    const FinancialEvents& ev = doc.events;
    const Plan& p = doc.plan;
    if (!sameBits(in.planDate, p.planDate) || !sameBits(in.curAge, p.curAge) ||
        !sameBits(in.fedTaxRate, p.fedTaxRate) || in.last != userEventCount(ev) ||
        !sameBits(in.yearsToRet, p.yearsToRet) || !sameBits(in.distStartAge, p.distStartAge) ||
        !sameBits(in.distYears, p.distYears) || !sameBits(in.baseRate, inflationBoxRate(doc))) {
        return false;
    }
    const int n = in.last + 1;
    return sameEntries(in.generic, ev.evGeneric, n) && sameEntries(in.taxDef, ev.evTaxDef, n) &&
           sameEntries(in.taxable, ev.evTaxable, n) && sameEntries(in.taxFree, ev.evTaxFree, n) &&
           sameEntries(in.off, ev.evOff, n) && sameEntries(in.inflAdj, ev.evInflAdj, n) &&
           sameEntries(in.taxed, ev.evTaxed, n) && sameEntries(in.penalty, ev.evPenalty, n) &&
           sameEntries(in.inflType, ev.evInflType, n) && sameEntries(in.inflRate, ev.evInflRate, n) &&
           sameEntries(in.storedStart, ev.evStart, n) && sameEntries(in.storedEnd, ev.evEnd, n) &&
           sameEntries(in.toDeath, ev.evToDeath, n);
}

// Whether two sets of inputs differ only in the resolved end dates of some
// events (each keeping whether it is a period event); those go into `changed`.
bool onlyEndsDiffer(const EventInputs& a, const EventInputs& b, std::array<bool, kEventSlots>& changed) {
    if (!sameBits(a.planDate, b.planDate) || !sameBits(a.curAge, b.curAge) ||
        !sameBits(a.fedTaxRate, b.fedTaxRate) || !sameBits(a.baseRate, b.baseRate) ||
        a.last != b.last) {
        return false;
    }
    for (int i = 0; i <= a.last; ++i) {
        if (!sameBits(a.generic[i], b.generic[i]) || !sameBits(a.taxDef[i], b.taxDef[i]) ||
            !sameBits(a.taxable[i], b.taxable[i]) || !sameBits(a.taxFree[i], b.taxFree[i]) ||
            !sameBits(a.start[i], b.start[i]) || a.off[i] != b.off[i] ||
            a.inflAdj[i] != b.inflAdj[i] || a.taxed[i] != b.taxed[i] ||
            a.penalty[i] != b.penalty[i] || !sameBits(a.inflType[i], b.inflType[i]) ||
            !sameBits(a.inflRate[i], b.inflRate[i])) {
            return false;
        }
        changed[i] = !sameBits(a.end[i], b.end[i]);
        if (changed[i] && (a.start[i] != a.end[i]) != (b.start[i] != b.end[i])) return false;
    }
    return true;
}

// Whether an event ending on `end` takes anything off a step whose last day is yearDate.
bool endTouchesStep(Date yearDate, Date end) { return roundHalfEven(yearDate - end) > 0; }

void dropAllSteps(EventStepCache& c) {
    if (++c.generation == 0) {
        for (EventStep& s : c.steps) s.generation = 0;
        c.generation = 1;
    }
}

// The four column sums of the step ending at t, as sumEventsForYear would sum
// them event by event: gross and net in one pass over each column. What the
// conversion events add goes to `adds` (the slot's share of conversionAdds).
void evaluateStep(Engine& e, float t, EventStep& out, double* adds) {
    const PlanDocument& doc = e.doc;
    const FinancialEvents& ev = doc.events;
    const EventStepCache& c = e.caches.events;
    Date yearDate = 0;
    int days = 0;
    stepCalendarOf(e, t, yearDate, days);
    out.yearDate = yearDate;
    const double yf = std::isfinite(e.st.yearFraction) ? e.st.yearFraction : 0.0;
    const bool before60 = ageAtStepEnd(e, t) < 60.0f;

    const double fedTaxRate = doc.plan.fedTaxRate;

    for (const EventColumn column :
         {EventColumn::Generic, EventColumn::TaxDef, EventColumn::Taxable, EventColumn::TaxFree}) {
        const int flag = canonicalFlag(column);
        const int col = columnIndex(column);
        EventColumnSums& sums = out.columns[col];
        sums = EventColumnSums{};
        for (int k = 0; k < c.columnEventCount[col]; ++k) {
            const ColumnEvent& ce = c.columnEvents[col][k];
            const int i = ce.index;
            const float amount = ce.amount;
            const EventFacts& f = c.facts[i];
            const double cDays = floorOfDays(yearDate - f.start);
            if (!(cDays >= 0)) continue;  // starts after the step

            float a = 0;
            if (!f.period) {
                if (cDays < days) {
                    a = amount;
                    if (yf < 1 && yf > 0) a = static_cast<float>(a / yf);
                }
            } else {
                // An event that ends before it starts never runs.
                if (f.end < f.start) continue;
                // Ended a whole step or more before the step's end: nothing is
                // left of it (the rounded days past its end reach the step's days).
                if (yearDate - f.end >= days + 1.0) continue;
                a = cDays < days ? static_cast<float>(static_cast<double>(amount) * cDays / days)
                                 : amount;
                const double h = roundDaysHalfEven(yearDate - f.end);
                if (h > 0) {
                    a = h < days ? static_cast<float>(a - static_cast<double>(amount) * h / days)
                                 : 0.0f;
                }
            }
            if (a == 0) continue;
            a = adjustedAmount(f, a, cDays);

            if (f.conversion) {
                const double ratio = flag == kClassTaxFree ? f.conversionRatio : 1.0;
                adds[c.conversionBase[col] + static_cast<std::size_t>(sums.conversions)] =
                    yf * std::fabs(ratio * a);
                ++sums.conversions;
            }
            // taxablePortion and amountNetOfTax of the category operations.
            const double portion = taxedAmount(a, ce.taxedSign);
            double taxablePart = portion;
            if (a < 0 && ev.evTaxed[i] && flag == kClassTaxFree) taxablePart -= a;
            sums.grossTotal += a;
            sums.grossTaxable += taxablePart;
            if (ev.evPenalty[i]) {
                if (flag == kClassTaxDef) {
                    sums.grossPenalty += taxablePart;
                } else if (flag == kClassTaxFree && a < 0) {
                    sums.grossPenalty -= a;
                }
            }
            double net = static_cast<double>(a) - portion * fedTaxRate / 100.0;
            if (ev.evPenalty[i] && flag == kClassTaxDef && before60 && ev.evTaxed[i] && a < 0) {
                net += 0.1 * a;
            }
            sums.netTotal += net;
        }
    }
}

// Whether a slot holds the sums of the step ending at t with length yf.
bool isKeptStep(const EventStepCache& c, const EventStep& slot, float t, double yf) {
    return slot.generation == c.generation && sameBits(slot.t, t) && sameBits(slot.yearFraction, yf);
}

// keptStep for a step not asked for last: found by its hash, or evaluated.
[[gnu::noinline]] const EventStep* findOrEvaluateStep(Engine& e, float t, double yf) {
    EventStepCache& c = e.caches.events;
    const auto isStep = [&](const EventStep& slot) { return isKeptStep(c, slot, t, yf); };
    bool found = false;
    EventStep& slot = slotFor(c.steps, c.generation, slotHash(bitsOf(t), bitsOf(yf)), isStep, found);
    c.lastSlot = static_cast<std::size_t>(&slot - c.steps.data());
    if (t >= 0 && t < static_cast<float>(EventStepCache::kYearHints)) {
        c.slotOfYear[static_cast<std::size_t>(t)] = static_cast<std::uint16_t>(c.lastSlot);
    }
    if (found) return &slot;
    slot.generation = 0;
    evaluateStep(e, t, slot, c.conversionAdds.data() + c.lastSlot * c.conversionsPerStep);
    slot.t = t;
    slot.yearFraction = yf;
    slot.generation = c.generation;
    return &slot;
}

// keptStep for a step other than the one asked for last.
[[gnu::noinline]] const EventStep* keptOtherStep(Engine& e, float t, double yf) {
    EventStepCache& c = e.caches.events;
    if (!usableStep(t)) return nullptr;
    // The step last kept for the same whole number of years.
    if (t >= 0 && t < static_cast<float>(EventStepCache::kYearHints)) {
        const std::size_t hint = c.slotOfYear[static_cast<std::size_t>(t)];
        if (isKeptStep(c, c.steps[hint], t, yf)) {
            c.lastSlot = hint;
            return &c.steps[hint];
        }
    }
    return findOrEvaluateStep(e, t, yf);
}

// The kept sums of the step ending at t, or null when they cannot be kept
// (outside a projection, or a step out of range).
inline const EventStep* keptStep(Engine& e, float t) {
    if (e.caches.depth == 0) return nullptr;
    EventStepCache& c = e.caches.events;
    const double yf = e.st.yearFraction;
    // Only usable steps are ever kept, so a step found kept was usable.
    const EventStep& last = c.steps[c.lastSlot];
    if (isKeptStep(c, last, t, yf)) return &last;
    return keptOtherStep(e, t, yf);
}

// One column of a kept step, and where what its conversion events add is kept.
struct KeptColumn {
    const EventColumnSums* sums = nullptr;
    std::size_t slot = 0;
    int col = 0;
};

// The kept sums of one column, or none (see keptStep; also for a column
// evaluated with a class flag other than its own).
KeptColumn keptColumn(Engine& e, float t, EventColumn column, int classFlag) {
    if (classFlag != canonicalFlag(column)) return {};
    // A column no event has an amount in sums to nothing in every step.
    static const EventColumnSums kNothing;
    const EventStepCache& c = e.caches.events;
    const int col = columnIndex(column);
    if (e.caches.depth > 0 && c.columnEventCount[col] == 0) return {&kNothing, 0, col};
    const EventStep* step = keptStep(e, t);
    if (step == nullptr) return {};
    return {&step->columns[col], static_cast<std::size_t>(step - c.steps.data()), col};
}

// The rule for tax-free withdrawals: from 60 none is taxed or penalised; before
// 60 only the Roth earnings are, once the freely drawable rest of the balance
// is used up. While a projection is being computed (endRow still 0) the table
// has no row for this step yet, so the step's own running balances decide;
// once the projection is closed, the step's row does.
void applyTaxFreeRule(const Engine& e, float t, double& taxableTotal, double& penaltyBase) {
    if (ageAtStepEnd(e, t) >= 60.0f) {
        penaltyBase = 0;
        taxableTotal = 0;
        return;
    }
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
    const double penaltyRest = penaltyBase - available;
    penaltyBase = penaltyRest > 0 ? std::fmin(penaltyRest, earnings) : 0;
}

}  // namespace

bool refreshEventSteps(Engine& e) {
    EventStepCache& c = e.caches.events;
    if (c.known && sameEventInputs(e.doc, c.inputs)) return false;
    EventInputs now;
    readEventInputs(e.doc, now);
    std::array<bool, kEventSlots> changed{};
    if (c.known && onlyEndsDiffer(c.inputs, now, changed)) {
        // Usually nothing changed, or only the date of death that events
        // lasting until death end on: steps that no changed end reaches keep their sums.
        bool anyChange = false;
        for (int i = 0; i <= now.last; ++i) anyChange = anyChange || changed[i];
        if (anyChange) {
            for (EventStep& step : c.steps) {
                if (step.generation != c.generation) continue;
                for (int i = 0; i <= now.last; ++i) {
                    if (changed[i] && (endTouchesStep(step.yearDate, c.inputs.end[i]) ||
                                       endTouchesStep(step.yearDate, now.end[i]))) {
                        step.generation = 0;
                        break;
                    }
                }
            }
            for (int i = 0; i <= now.last; ++i) {
                if (changed[i]) c.facts[i] = factsOf(e.doc, i, now.baseRate);
            }
        }
        c.inputs = now;
        return anyChange;
    }
    dropAllSteps(c);
    c.inputs = now;
    c.columnEventCount = {};
    std::array<std::size_t, 4> conversions{};
    for (int i = 0; i <= now.last; ++i) {
        c.facts[i] = factsOf(e.doc, i, now.baseRate);
        if (now.off[i]) continue;
        for (const EventColumn column :
             {EventColumn::Generic, EventColumn::TaxDef, EventColumn::Taxable, EventColumn::TaxFree}) {
            const int col = columnIndex(column);
            const float amount = columnAmount(e.doc.events, column, i);
            if (amount != 0) {
                ColumnEvent& ce = c.columnEvents[col][c.columnEventCount[col]++];
                ce.index = static_cast<std::uint8_t>(i);
                ce.amount = amount;
                ce.taxedSign = static_cast<std::int8_t>(taxedSign(e.doc.events, i, canonicalFlag(column)));
                if (c.facts[i].conversion) ++conversions[col];
            }
        }
    }
    c.conversionsPerStep = 0;
    for (int col = 0; col < 4; ++col) {
        c.conversionBase[col] = c.conversionsPerStep;
        c.conversionsPerStep += conversions[col];
    }
    c.conversionAdds.resize(EventStepCache::kSlots * c.conversionsPerStep);
    c.known = true;
    return true;
}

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
    if (end < start) return 0;  // ends before it starts: it never runs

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

namespace {

// sumEventsForYear outside a projection: event by event.
[[gnu::noinline]] double sumEventByEvent(Engine& e, float t, EventColumn column, int classFlag,
                                          double mode, double& taxableTotal) {
    double total = 0;
    e.st.penaltyBase = 0;
    const int last = userEventCount(e.doc.events);
    for (int i = 0; i <= last; ++i) {
        double m = mode;
        total += eventAmountForYear(e, i, t, column, classFlag, m);
        taxableTotal += m;
    }
    return total;
}

}  // namespace

double sumEventsForYear(Engine& e, float t, EventColumn column, int classFlag, double& mode) {
    double total = 0;
    double taxableTotal = 0;
    if (const KeptColumn kc = keptColumn(e, t, column, classFlag); kc.sums != nullptr) {
        // The step's sums as they were kept, with the scratch values the
        // evaluations leave behind rebuilt as they would have left them.
        const EventColumnSums* kept = kc.sums;
        const bool gross = mode != 0;
        e.st.penaltyBase = gross ? kept->grossPenalty : 0;
        if (kept->conversions > 0) {
            const EventStepCache& c = e.caches.events;
            const double* adds = c.conversionAdds.data() + kc.slot * c.conversionsPerStep +
                                 c.conversionBase[kc.col];
            for (int k = 0; k < kept->conversions; ++k) {
                e.st.eventConversionTotal = static_cast<float>(e.st.eventConversionTotal + adds[k]);
            }
        }
        total = gross ? kept->grossTotal : kept->netTotal;
        taxableTotal = gross ? kept->grossTaxable : 0;
    } else {
        total = sumEventByEvent(e, t, column, classFlag, mode, taxableTotal);
    }
    if (classFlag == kClassTaxFree) applyTaxFreeRule(e, t, taxableTotal, e.st.penaltyBase);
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

NetEvents netEventsForYear(Engine& e, float t) {
    bool followsBalance = false;
    return netEventsForYear(e, t, followsBalance);
}

NetEvents netEventsForYear(Engine& e, float t, bool& taxFreeFollowsBalance) {
    NetEvents net;
    const EventStep* step = keptStep(e, t);
    if (step == nullptr) {
        taxFreeFollowsBalance = true;
        net.generic = genEventsNet(e, t);
        net.taxable = taxableEventsNet(e, t);
        net.taxDef = taxDefEventsNet(e, t);
        net.taxFree = taxFreeEventsNet(e, t);
        return net;
    }
    // As the four operations form them from the same sums.
    const float fedTaxRate = e.doc.plan.fedTaxRate;
    const EventColumnSums& generic = step->columns[columnIndex(EventColumn::Generic)];
    net.generic = generic.grossTotal - generic.grossTaxable * fedTaxRate / 100.0;
    net.taxable = step->columns[columnIndex(EventColumn::Taxable)].netTotal;
    net.taxDef = step->columns[columnIndex(EventColumn::TaxDef)].netTotal;
    const EventColumnSums& taxFree = step->columns[columnIndex(EventColumn::TaxFree)];
    double taxablePart = taxFree.grossTaxable;
    double penaltyBase = taxFree.grossPenalty;
    // Before 60 the rule takes the taxable part and the penalty base only
    // beyond the freely drawable balance: with neither above 0 it takes
    // nothing, whatever the balance.
    taxFreeFollowsBalance =
        ageAtStepEnd(e, t) < 60.0f && (taxablePart > 0 || penaltyBase > 0);
    applyTaxFreeRule(e, t, taxablePart, penaltyBase);
    net.taxFree = taxFree.grossTotal - taxablePart * fedTaxRate / 100.0 - 0.1 * penaltyBase;
    return net;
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
    const int last = userEventCount(e.doc.events);
    for (int i = 0; i <= last; ++i) {
        double mode = 1;
        const double a = eventAmountForYear(e, i, t, EventColumn::Generic, kClassTaxable, mode);
        if (a < 0) total -= a;
    }
    return total;
}

int taxedSign(const FinancialEvents& ev, int i, int classFlag) {
    if (!validSlot(i) || !ev.evTaxed[i]) return 0;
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
    return flag;
}

double taxablePortion(const Engine& e, float amount, int index, int classFlag) {
    return taxedAmount(amount, taxedSign(e.doc.events, index, classFlag));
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

    // Amounts stay in today's dollars here in either display mode: whoever
    // shows or projects them in future dollars converts them once, for the
    // year they fall in.

    // Rates of -100% or below (or a day count that is not a number) leave the
    // growth factors meaningless; such an amount must not reach a balance.
    if (!std::isfinite(amount)) amount = 0;
}

double sumEventsForYearGraph(Engine& e, float t, EventColumn column, int classFlag) {
    double total = 0;
    if (!usableStep(t)) return 0;
    const FinancialEvents& ev = e.doc.events;
    const int last = userEventCount(ev);
    for (int i = 0; i <= last; ++i) {
        const float amount = columnAmount(ev, column, i);
        if (ev.evOff[i] || amount == 0) continue;
        const Date yearDate = dateAtYears(e.doc.plan.planDate, t);
        const Date start = eventStartDate(ev, e.doc.plan, i);
        const Date end = eventEndDate(ev, e.doc.plan, i);
        const double c = std::trunc(yearDate - start);
        if (c < 0 || end < start) continue;
        // The strip shows an event at its full yearly amount until 37 days
        // after its end, so a one-time event appears in the step that holds it.
        float a = (yearDate - end <= 37) ? amount : 0.0f;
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
    const int last = userEventCount(ev);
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
