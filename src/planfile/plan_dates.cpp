/*
 * Converts between day numbers and the MMDDYYYY or MMDDYY date numbers of plan files. A date
 * number is first checked as a finite whole number in range. It is then split with truncation and
 * varMod and validated as a calendar date. Any malformed number throws PlanFileError with the
 * bad-format code instead of yielding a date.
 */
#include "planfile/plan_dates.h"

#include <cmath>
#include <limits>

#include "planfile/file_errors.h"

namespace kv {

namespace {

bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

Date calendarDate(double month, double day, double year) {
    // The month test comes first in the chain, so daysInMonth is only reached with a month from 1
    // to 12. The year bounds are checked before the int casts.
    if (month < 1 || month > 12 || year < 100 || year > 9999 || day < 1 ||
        day > daysInMonth(static_cast<int>(year), static_cast<int>(month))) {
        throw PlanFileError(kErrInvalidFormat, "a date number names no calendar date");
    }
    return makeDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
}

void requireWholeNumber(double n) {
    // Every valid date number is a whole number below 16,777,216; checking the
    // range here also keeps the conversions below defined.
    if (!std::isfinite(n) || n < 0 || n >= 16777216.0 || std::trunc(n) != n) {
        throw PlanFileError(kErrInvalidFormat, "a date number is not a whole number in range");
    }
}

}  // namespace

double varMod(double a, double b) {
    if (b == 0) return std::numeric_limits<double>::quiet_NaN();
    return a - b * std::trunc(a / b);
}

bool isStorableDate(Date date) {
    if (!std::isfinite(date)) return false;
    // 1 January 100 and 31 December 9999 as day numbers.
    static const Date kFirst = makeDate(100, 1, 1);
    static const Date kLast = makeDate(9999, 12, 31);
    // Adding 1 to kLast keeps any time of day on 31 December 9999 inside the range.
    return date >= kFirst && date < kLast + 1;
}

float dateToNumber(Date date) {
    if (!isStorableDate(date)) return 0.0f;
    const YearMonthDay ymd = splitDate(datePart(date));
    // For 31 December 2005: 12×1,000,000 + 31×10,000 + 2005 = 12,312,005.
    return static_cast<float>(ymd.month * 1000000 + ymd.day * 10000 + ymd.year);
}

float dateToNumber(const std::string& text) {
    Date d = 0;
    if (!parseDateText(text, d)) return 0.0f;
    return dateToNumber(d);
}

std::optional<Date> numberToDate(double n) {
    if (n == 0) return std::nullopt;
    requireWholeNumber(n);
    // Traced for 12,312,005: the month is trunc(12.312005) = 12, the day is varMod(1231, 100) = 31
    // and the year is varMod(n, 10000) = 2005.
    const double month = std::trunc(n / 1000000.0);
    const double day = varMod(std::trunc(n / 10000.0), 100.0);
    const double year = varMod(n, 10000.0);
    return calendarDate(month, day, year);
}

std::optional<Date> shortNumberToDate(double n) {
    if (n == 0) return std::nullopt;
    requireWholeNumber(n);
    const double yy = varMod(n, 100.0);
    const double month = std::trunc(n / 10000.0);
    const double day = varMod(std::trunc(n / 100.0), 100.0);
    // 123105 gives 2005, 123199 gives 1999, and yy = 20 gives 2020.
    const double year = yy > 20 ? 1900 + yy : 2000 + yy;
    return calendarDate(month, day, year);
}

}  // namespace kv
