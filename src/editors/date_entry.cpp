/*
 * Bounds the dates an event may use and reads a typed date or year, reporting through DateEntry's
 * kind which rule a bad entry broke, and moves a date on by a number of years.
 */
#include "editors/date_entry.h"

#include <cmath>

#include "model/format.h"

namespace kv {

Date firstEventDate() { return kDistStartAgeDate + 1.0; }

Date lastEventDate() { return makeDate(9999, 12, 31); }

bool inEventDateRange(Date date) {
    return std::isfinite(date) && date >= firstEventDate() && date < lastEventDate() + 1.0;
}

std::string dateRangeMessage(const std::string& what) {
    return what + " must lie between " + shortDateText(firstEventDate()) + " and " +
           shortDateText(lastEventDate());
}

bool dateAfterYears(Date from, double years, Date& out) {
    // floor cuts toward the earlier day, so a fractional result lands on the day it falls within;
    // NaN years give NaN, which the range test refuses, leaving `out` unchanged.
    const double d = std::floor(from + years * kDaysPerYear);
    if (!inEventDateRange(d)) return false;
    out = d;
    return true;
}

DateEntry readDateEntry(const std::string& entry) {
    DateEntry result;
    double number = 0;
    std::string text = entry;
    if (parseNumber(entry, number)) {
        const double year = roundHalfEven(number);
        // A bare number is a year; once rounded, years below 0 or above 9999 are refused before
        // any date is built, so the text handed to the parser holds a year of at most four digits.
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
