/*
 * Keeps the 42-entry events table, stored as parallel column arrays, with the user events packed
 * into entries 1..eventCount. Editing goes through curEvent: appendEvent sets it, storeEvent
 * writes that entry, and deleteEvent removes it. Loops take their bound from userEventCount, so a
 * damaged count stays inside the arrays. The free functions resolve an entry's stored start and
 * end, including the two marker day numbers, against the plan's dates.
 */
#include "model/financial_events.h"

#include <cmath>

#include "model/records.h"

namespace kv {

namespace {

bool validSlot(int i) { return i >= 0 && i < kEventSlots; }

int slotOf(double index) {
    if (!std::isfinite(index)) return -1;
    // The index is rounded to the nearest slot, so 2.6 gives 3. NaN or anything outside 0..41
    // gives -1.
    const double r = std::nearbyint(index);
    if (r < 0 || r >= kEventSlots) return -1;
    return static_cast<int>(r);
}

}  // namespace

int userEventCount(const FinancialEvents& ev) {
    if (ev.eventCount < 0) return 0;
    return ev.eventCount > kMaxUserEvents ? kMaxUserEvents : ev.eventCount;
}

int FinancialEvents::findEvent(const std::string& name) const {
    const int n = userEventCount(*this);
    for (int i = 1; i <= n; ++i) {
        if (evName[i] == name) return i;
    }
    return 0;
}

bool FinancialEvents::appendEvent(const EventFields& fields) {
    // A negative count is refused rather than treated as an empty table.
    if (userEventCount(*this) >= kMaxUserEvents || eventCount < 0) return false;
    eventCount = static_cast<short>(eventCount + 1);
    curEvent = eventCount;
    storeEvent(fields);
    // The slot may still hold a disabled flag from an earlier event, since deleteEvent leaves the
    // vacated last entry as it was and storeEvent keeps the flag.
    evOff[curEvent] = false;
    return true;
}

void FinancialEvents::storeEvent(const EventFields& f) {
    const int i = curEvent;
    if (!validSlot(i)) return;
    evName[i] = f.name;
    evGeneric[i] = static_cast<float>(f.generic);
    evTaxDef[i] = static_cast<float>(f.taxDef);
    evTaxable[i] = static_cast<float>(f.taxable);
    evTaxFree[i] = static_cast<float>(f.taxFree);
    evStart[i] = f.start;
    evEnd[i] = f.end;
    evInflAdj[i] = f.inflAdj;
    evTaxed[i] = f.taxed;
    evPenalty[i] = f.penalty;
    evToDeath[i] = f.toDeath;
    evFutureDollars[i] = f.futureDollars;
    evInflType[i] = static_cast<float>(f.inflType);
    evInflRate[i] = static_cast<float>(f.inflRate);
    if (f.note != "*") evNote[i] = f.note;
}

void FinancialEvents::deleteEvent() {
    const int n = userEventCount(*this);
    const int i = curEvent;
    if (i < 1 || i > n) return;
    // Every column moves down one place. The old last entry keeps its contents, uncounted.
    // curEvent now names the entry that followed, or lies past the end when the last one was
    // removed.
    for (int k = i; k < n; ++k) {
        evName[k] = evName[k + 1];
        evGeneric[k] = evGeneric[k + 1];
        evTaxDef[k] = evTaxDef[k + 1];
        evTaxable[k] = evTaxable[k + 1];
        evTaxFree[k] = evTaxFree[k + 1];
        evStart[k] = evStart[k + 1];
        evEnd[k] = evEnd[k + 1];
        evInflAdj[k] = evInflAdj[k + 1];
        evTaxed[k] = evTaxed[k + 1];
        evPenalty[k] = evPenalty[k + 1];
        evToDeath[k] = evToDeath[k + 1];
        evFutureDollars[k] = evFutureDollars[k + 1];
        evInflType[k] = evInflType[k + 1];
        evInflRate[k] = evInflRate[k + 1];
        evNote[k] = evNote[k + 1];
        evOff[k] = evOff[k + 1];
    }
    eventCount = static_cast<short>(n - 1);
}

void FinancialEvents::clearEvents() {
    eventCount = 0;
    evOff.fill(false);
}

std::string FinancialEvents::uniqueEventName(std::string& name) const {
    int counter = 1;
    // At most 41 names can be taken, so the loop ends within 42 rounds.
    while (findEvent(name) != 0) {
        ++counter;
        name += " " + std::to_string(counter);
    }
    return name;
}

int FinancialEvents::countEnabledEvents() const {
    const int n = userEventCount(*this);
    int count = 0;
    // Entry 0 is counted too, so three enabled user events give 4.
    for (int i = 0; i <= n; ++i) {
        if (!evOff[i]) ++count;
    }
    return count;
}

namespace {

// Ten years to retirement give 3652.5 days, so the result can carry half a day.
Date retirementDate(const Plan& p) { return p.planDate + p.yearsToRet * kDaysPerYear; }

Date distStartDate(const Plan& p) {
    return p.planDate + (p.distStartAge - static_cast<double>(p.curAge)) * kDaysPerYear;
}

}  // namespace

Date eventStartDate(const FinancialEvents& e, const Plan& plan, double index) {
    const int i = slotOf(index);
    if (i < 0) return 0;
    const Date s = e.evStart[i];
    if (s == kRetirementAgeDate) return retirementDate(plan);
    if (s == kDistStartAgeDate) return distStartDate(plan);
    return s;
}

Date eventEndDate(const FinancialEvents& e, const Plan& plan, double index) {
    const int i = slotOf(index);
    if (i < 0) return 0;
    const Date d = e.evEnd[i];
    if (d == kRetirementAgeDate) return retirementDate(plan);
    if (d == kDistStartAgeDate) return distStartDate(plan);
    if (e.evToDeath[i]) {
        // evToDeath is read only when the end is not one of the markers. The end then falls at the
        // age distStartAge + distYears, counted from curAge.
        return plan.planDate +
               (plan.distStartAge + plan.distYears - static_cast<double>(plan.curAge)) * kDaysPerYear;
    }
    return d;
}

bool isPeriodEvent(const FinancialEvents& e, const Plan& plan, double index) {
    // An index outside the table gives day 0 for both dates, so it is never a period event.
    return eventStartDate(e, plan, index) != eventEndDate(e, plan, index);
}

std::string eventDateText(const FinancialEvents& e, const Plan& plan, double index) {
    const Date start = eventStartDate(e, plan, index);
    if (isPeriodEvent(e, plan, index)) {
        return "From " + shortDateText(start) + " to " + shortDateText(eventEndDate(e, plan, index));
    }
    // A resolved marker date can carry a fraction from the 365.25-day years, and general date text
    // then shows it as a time of day.
    return generalDateText(start);
}

}  // namespace kv
