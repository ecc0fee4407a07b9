#include "engine/look_ahead.h"

#include <cmath>

#include "engine/distribution.h"
#include "engine/engine.h"
#include "engine/events_eval.h"
#include "engine/money_rules.h"
#include "engine/run_cache.h"
#include "engine/taxes.h"
#include "model/format.h"
#include "model/plan_document.h"

namespace kv {

namespace {

double finiteOrZero(double x) { return std::isfinite(x) ? x : 0.0; }

// The reserves take the event classes in this order.
enum EventClass { kGeneric, kTaxable, kTaxDef, kTaxFree, kClasses };

// The kept later years of step `step`, the year k years on at [k], for k up
// to lastK; null where none are kept (outside a projection, a step of
// unknown place, a table too short).
AheadYear* laterYearsOf(Engine& e, int step, double lastK) {
    if (e.caches.depth == 0 || step <= 0) return nullptr;
    if (!(step + lastK < static_cast<double>(LookAheadCache::kPlaces))) return nullptr;
    return &e.caches.ahead.years[static_cast<std::size_t>(step)];
}

// The slot of a step's own sums, or null where none is kept.
AheadStep* stepSums(Engine& e, const DistYear& y) {
    if (e.caches.depth == 0 || y.step <= 0 ||
        y.step >= static_cast<int>(LookAheadCache::kPlaces)) {
        return nullptr;
    }
    return &e.caches.ahead.steps[static_cast<std::size_t>(y.step)];
}

// A place taken over by another year forgets what it knew of the last one.
void holdYear(AheadYear& a, double t) {
    if (sameBits(a.t, t)) return;
    a.t = t;
    a.eventsGeneration = 0;
    a.roomGeneration = 0;
}

// The net event amounts of the later year ending at t, in projection dollars.
const AheadYear& eventsOfYear(Engine& e, AheadYear* slot, AheadYear& scratch, double t) {
    const LookAheadCache& c = e.caches.ahead;
    if (slot != nullptr && slot->eventsGeneration == c.eventsGeneration && sameBits(slot->t, t)) {
        return *slot;
    }
    AheadYear& a = slot != nullptr ? *slot : scratch;
    holdYear(a, t);
    bool followsBalance = false;
    const NetEvents net = netEventsForYear(e, static_cast<float>(t), followsBalance);
    const PlanDocument& doc = e.doc;
    a.events = {toFutureDollarsForYear(doc, net.generic, t), toFutureDollarsForYear(doc, net.taxable, t),
                toFutureDollarsForYear(doc, net.taxDef, t), toFutureDollarsForYear(doc, net.taxFree, t)};
    a.taxFreeFollowsBalance = followsBalance;
    a.nonZero = 0;
    a.negative = 0;
    for (int k = 0; k < kClasses; ++k) {
        const bool unknown = k == kTaxFree && followsBalance;
        if (unknown || a.events[k] != 0) a.nonZero |= static_cast<std::uint8_t>(1u << k);
        if (unknown || a.events[k] < 0) a.negative |= static_cast<std::uint8_t>(1u << k);
    }
    a.eventsGeneration = slot != nullptr ? c.eventsGeneration : 0;
    return a;
}

// The bracket room of the later year ending at t.
const RoomYear& roomOfYear(Engine& e, AheadYear* slot, AheadYear& scratch, double t, int status,
                           double top) {
    const LookAheadCache& c = e.caches.ahead;
    if (slot != nullptr && slot->roomGeneration == c.roomGeneration && sameBits(slot->t, t)) {
        return slot->room;
    }
    AheadYear& a = slot != nullptr ? *slot : scratch;
    holdYear(a, t);
    a.room = roomYearOf(e, t, status, top);
    a.roomGeneration = slot != nullptr ? c.roomGeneration : 0;
    return a.room;
}

// The later years a step looks at: k = 1, 2, ... while k is not above the
// years left, then one more with the part of a year left over.
double lastLaterYear(double remainingYears) {
    return remainingYears >= 1 ? std::floor(remainingYears) + 1 : 1;
}

}  // namespace

RoomYear roomYearOf(const Engine& e, double t, int status, double top) {
    const PlanDocument& doc = e.doc;
    const Plan& p = doc.plan;
    RoomYear r;
    r.otherIncome = toFutureDollarsForYear(doc, p.otherIncome, t);
    r.topAndDeductions = toFutureDollars2(doc, top + calcDeductions(e, t, status, 0), t);
    r.ssBase = e.memo.power(static_cast<double>(e.st.deflator), t) * doc.tax.ssTaxBase[status];
    r.ssIncome = toFutureDollarsForYear(doc, p.ssIncome, t);
    r.ssStarted = socialSecurityPaid(doc, p.curAge + t);
    return r;
}

float addEventReserves(Engine& e, DistYear& y, double g, bool keepDeposits) {
    const double ysb = y.yrsSinceBegin;
    const double left = y.remainingYears;
    const double lastK = lastLaterYear(left);
    const float lastYear = static_cast<float>(ysb + lastK);

    // Kept sums start from no reserve at all, as every step does.
    AheadStep* kept = stepSums(e, y);
    if (!(sameBits(y.reserveTaxable, 0.0) && sameBits(y.reserveTaxDef, 0.0) &&
          sameBits(y.reserveTaxFree, 0.0))) {
        kept = nullptr;
    }
    const LookAheadCache& c = e.caches.ahead;
    if (kept != nullptr && kept->eventsGeneration == c.eventsGeneration &&
        sameBits(kept->eventsYrsSinceBegin, ysb) && sameBits(kept->eventsRemainingYears, left) &&
        sameBits(kept->eventsGrowth, g) && kept->keepDeposits == keepDeposits) {
        y.reserveTaxable = kept->reserveTaxable;
        y.reserveTaxDef = kept->reserveTaxDef;
        y.reserveTaxFree = kept->reserveTaxFree;
        return lastYear;
    }

    const WholeYearLookAhead laterYears(e);
    const PlanDocument& doc = e.doc;
    // Where each later year is discounted by a positive factor (and counts
    // with a positive share), only a negative amount can be a withdrawal to
    // keep back; a year without one adds nothing (nor does an amount of 0,
    // whatever the factor).
    const bool onlyNegatives = !keepDeposits && g > 0;
    double* const reserves[kClasses] = {&y.reserveTaxable, &y.reserveTaxable, &y.reserveTaxDef,
                                        &y.reserveTaxFree};
    bool keepable = kept != nullptr;
    AheadYear scratch;
    // The amount of class `cls` of the later year `a`, ending at t.
    const auto amountOf = [&](const AheadYear& a, int cls, double t) {
        if (cls != kTaxFree || !a.taxFreeFollowsBalance) return a.events[cls];
        keepable = false;
        return toFutureDollarsForYear(doc, netEventsForYear(e, static_cast<float>(t)).taxFree, t);
    };
    // The year k years on, `share` of it in the schedule.
    const auto addYear = [&](AheadYear* slot, double k, double share) {
        const double t = ysb + k;
        const AheadYear& a = eventsOfYear(e, slot, scratch, t);
        const unsigned mask = onlyNegatives && share > 0 ? a.negative : a.nonZero;
        if (mask == 0) return;
        const double discount = e.memo.wholePower(g, k);
        for (int cls = 0; cls < kClasses; ++cls) {
            if ((mask & (1u << cls)) == 0) continue;
            const double x = finiteOrZero(amountOf(a, cls, t) / discount * share);
            if (x < 0 || keepDeposits) *reserves[cls] -= x;
        }
    };
    AheadYear* const row = laterYearsOf(e, y.step, lastK);
    const double* const powers =
        row != nullptr ? e.memo.wholePowers(g, static_cast<int>(std::fmin(lastK, 1e6))) : nullptr;
    if (powers != nullptr) {
        // The kept years, one after the other: this is the innermost loop of
        // a projection. Whole years: a share of 1 changes no amount.
        const int last = static_cast<int>(lastK);
        const std::uint32_t generation = c.eventsGeneration;
        double taxable = y.reserveTaxable, taxDef = y.reserveTaxDef, taxFree = y.reserveTaxFree;
        const auto take = [keepDeposits](double& reserve, double amount, double discount) {
            const double x = finiteOrZero(amount / discount);
            if (x < 0 || keepDeposits) reserve -= x;
        };
        for (int k = 1; k < last; ++k) {
            AheadYear& a = row[k];
            const double t = ysb + k;
            if (a.eventsGeneration != generation || !sameBits(a.t, t)) eventsOfYear(e, &a, a, t);
            const unsigned mask = onlyNegatives ? a.negative : a.nonZero;
            if (mask == 0) continue;
            const double discount = powers[k];
            if ((mask & (1u << kGeneric)) != 0) take(taxable, a.events[kGeneric], discount);
            if ((mask & (1u << kTaxable)) != 0) take(taxable, a.events[kTaxable], discount);
            if ((mask & (1u << kTaxDef)) != 0) take(taxDef, a.events[kTaxDef], discount);
            if ((mask & (1u << kTaxFree)) != 0) take(taxFree, amountOf(a, kTaxFree, t), discount);
        }
        y.reserveTaxable = taxable;
        y.reserveTaxDef = taxDef;
        y.reserveTaxFree = taxFree;
    } else {
        for (double k = 1; k < lastK; k += 1) addYear(nullptr, k, 1);
    }
    // The part of a year left over (a share of 0 adds nothing).
    const double share = left - vbTrunc(left);
    if (share != 0) addYear(row != nullptr ? &row[static_cast<int>(lastK)] : nullptr, lastK, share);

    if (keepable) {
        kept->eventsGeneration = c.eventsGeneration;
        kept->eventsYrsSinceBegin = ysb;
        kept->eventsRemainingYears = left;
        kept->eventsGrowth = g;
        kept->keepDeposits = keepDeposits;
        kept->reserveTaxable = y.reserveTaxable;
        kept->reserveTaxDef = y.reserveTaxDef;
        kept->reserveTaxFree = y.reserveTaxFree;
    }
    return lastYear;
}

namespace {

// The bracket room of the later year with `r` at its present value, `share`
// of the year in the schedule.
double roomAtPresentValue(const RoomYear& r, double discount, double share) {
    const double base = share * r.otherIncome;
    double room = (r.topAndDeductions - base) / discount;
    if (r.ssStarted) {
        const double limit = (r.ssBase + room - share * r.ssIncome / 2 - base) / 2;
        if (limit < room) room = limit;
    }
    return finiteOrZero(room);
}

}  // namespace

double laterYearsRoom(Engine& e, const DistYear& y, double g, int status, double top) {
    const double ysb = y.yrsSinceBegin;
    const double left = y.remainingYears;
    AheadStep* kept = stepSums(e, y);
    const LookAheadCache& c = e.caches.ahead;
    if (kept != nullptr && kept->roomGeneration == c.roomGeneration &&
        sameBits(kept->roomYrsSinceBegin, ysb) && sameBits(kept->roomRemainingYears, left) &&
        sameBits(kept->roomGrowth, g)) {
        return kept->roomSum;
    }

    const WholeYearLookAhead laterYears(e);
    const double lastK = lastLaterYear(left);
    const double frac = left - vbTrunc(left);
    double sum = 0;
    AheadYear* const row = laterYearsOf(e, y.step, lastK);
    const double* const powers = e.memo.wholePowers(g, static_cast<int>(std::fmin(lastK, 1e6)));
    if (row != nullptr && powers != nullptr) {
        // The kept years, one after the other: this is the innermost loop of
        // a projection.
        const int last = static_cast<int>(lastK);
        const std::uint32_t generation = c.roomGeneration;
        for (int k = 1; k < last; ++k) {
            AheadYear& a = row[k];
            const double t = ysb + k;
            if (a.roomGeneration != generation || !sameBits(a.t, t)) {
                holdYear(a, t);
                a.room = roomYearOf(e, t, status, top);
                a.roomGeneration = generation;
            }
            sum += roomAtPresentValue(a.room, powers[k], 1);
        }
        if (frac > 0.01) {
            const RoomYear& r = roomOfYear(e, &row[last], row[last], ysb + lastK, status, top);
            sum += roomAtPresentValue(r, powers[last], frac);
        }
    } else {
        AheadYear scratch;
        double k = 1;
        for (; k < lastK; k += 1) {
            sum += roomAtPresentValue(roomOfYear(e, nullptr, scratch, ysb + k, status, top),
                                      e.memo.wholePower(g, k), 1);
        }
        if (frac > 0.01) {
            sum += roomAtPresentValue(roomOfYear(e, nullptr, scratch, ysb + k, status, top),
                                      e.memo.wholePower(g, k), frac);
        }
    }

    if (kept != nullptr) {
        kept->roomGeneration = c.roomGeneration;
        kept->roomYrsSinceBegin = ysb;
        kept->roomRemainingYears = left;
        kept->roomGrowth = g;
        kept->roomSum = sum;
    }
    return sum;
}

}  // namespace kv
