/*
 * Turns the plan's ages into dates, bounds the dates an event may use, fills a date box once its
 * mode is chosen and reads dates or year counts typed into a box. Each reader reports a refusal
 * through Check or DateEntry's kind and leaves its output untouched, so the caller's date stays as
 * it was on bad input.
 */
#include "editors/box_entry.h"

#include <cmath>

#include "editors/event_form.h"
#include "model/format.h"
#include "model/records.h"

namespace kv {

Date planAgeDate(const Plan& p, PlanAge age) {
    switch (age) {
        case PlanAge::Retirement: return p.planDate + p.yearsToRet * kDaysPerYear;
        case PlanAge::DistributionStart: return p.birthDate + p.distStartAge * kDaysPerYear;
        // Death, and any value outside the enum, falls out of the switch to the end of
        // distribution: birth date plus distribution start age plus distribution years.
        case PlanAge::Death: break;
    }
    return p.birthDate + (p.distStartAge + p.distYears) * kDaysPerYear;
}

Date firstEventDate() { return kDistStartAgeDate + 1.0; }

Date lastEventDate() { return makeDate(9999, 12, 31); }

bool inEventDateRange(Date date) {
    // isfinite refuses NaN and infinities; the upper test is against the day after the last date,
    // so any time within the last day still counts.
    return std::isfinite(date) && date >= firstEventDate() && date < lastEventDate() + 1.0;
}

std::string dateRangeMessage(const std::string& what) {
    return what + " must lie between " + shortDateText(firstEventDate()) + " and " +
           shortDateText(lastEventDate());
}

ModeBox modeBoxFor(const Plan& p, bool end, int mode, Date own, Date start) {
    // The end list has "Number of Years" where the start list's plan ages begin.
    if (!end && mode >= kEndNumberOfYears) ++mode;
    ModeBox box;
    switch (mode) {
        case kEndFixedDate: box.text = shortDateText(own); break;
        case kEndFixedAge:
            box.text = formatRate((own - p.birthDate) / kDaysPerYear);
            box.commit = false;
            break;
        case kEndNumberOfYears:
            box.text = formatRate((own - start) / kDaysPerYear);
            box.commit = false;
            break;
        case kEndRetirementAge: box.text = shortDateText(planAgeDate(p, PlanAge::Retirement)); break;
        case kEndDistStartAge: box.text = shortDateText(planAgeDate(p, PlanAge::DistributionStart)); break;
        default: box.text = shortDateText(planAgeDate(p, PlanAge::Death)); break;
    }
    // The box is enabled only for modes numbered up to Number of Years; the modes after it show a
    // plan age's date that the user cannot type over.
    box.enabled = mode <= kEndNumberOfYears;
    return box;
}

Check readYearsEntry(const std::string& text, Date from, double years, const std::string& what, Date& out) {
    double n = 0;
    if (!parseNumber(text, n)) return Check::refuse("");
    // With `from` a whole day, years 0 and an entry of 65.5 add 23923.875 days, which floor cuts
    // to 23923.
    const double day = std::floor(from + (years + n) * kDaysPerYear);
    if (!inEventDateRange(day)) return Check::refuse(dateRangeMessage(what));
    out = day;
    return Check::accept();
}

DateEntry readDateEntry(const std::string& entry) {
    DateEntry result;
    double number = 0;
    std::string text = entry;
    if (parseNumber(entry, number)) {
        // Halves go to the even year, so 2024.5 gives 2024 and 2025.5 gives 2026; the year is then
        // read through the same date parser as a typed date.
        const double year = roundHalfEven(number);
        if (year < 0) {
            result.kind = DateEntry::Kind::NegativeYear;
            return result;
        }
        if (year > 9999) {
            result.kind = DateEntry::Kind::OutOfRange;
            return result;
        }
        text = "1/1/" + std::to_string(static_cast<int>(year));
    }
    Date date = 0;
    if (!parseDateText(text, date)) {
        result.kind = DateEntry::Kind::NotADate;
        return result;
    }
    if (!inEventDateRange(date)) {
        result.kind = DateEntry::Kind::OutOfRange;
        return result;
    }
    result.kind = DateEntry::Kind::Accepted;
    result.date = date;
    result.text = text;
    return result;
}

}  // namespace kv
