/*
 * Converts between calendar dates and day numbers counted from 1899-12-30. It goes through a day
 * count from 1970-01-01: daysFromCivil one way, civilFromDays the other, with kEpochOffset between
 * the two counts. splitDate clamps and floors any double before converting, so the getters and
 * text functions accept any day number. On that base sit the projection-step helpers that add leap
 * days, the text forms, and the date parsers. readDateEntry and readDateOrYear add checks around
 * parseDateText, which does the reading.
 */
#include "model/dates.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>

namespace kv {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (month 1..12).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // January and February count as the last months of the previous year, so a leap day falls at
    // the end of the March-based year.
    y -= m <= 2;
    // Years below 0 are floored to their era, not truncated: y = -1 gives (-400) / 400 = -1.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days from 1 March, so 1 March gives (153 * 0 + 2) / 5 = 0 and 1 January gives (153 * 10 + 2)
    // / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 traces to y 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080
    // = 719468, so the result is 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The calendar date of a day counted from 1970-01-01, for days within some
// eight thousand years of it, by the Euclidean affine functions of C. Neri and
// L. Schneider (2022): the days are shifted to a March-based calendar that
// starts far enough back for unsigned arithmetic, the century and the year
// found by multiplications rather than divisions.
YearMonthDay civilFromDays(long long z) {
    constexpr std::uint32_t kEras = 82;  // eras of 400 years shifted back
    // This is the 719468 of daysFromCivil plus 82 eras of 146097 days, undone by subtracting
    // kYears from the year. With splitDate's clamp, n stays near 1.27e7, so 4 * n + 3 fits in 32
    // bits.
    constexpr std::uint32_t kShift = 719468 + 146097 * kEras;
    constexpr std::uint32_t kYears = 400 * kEras;
    // Day 0 gives n 12699422, century 347, year of century 69, dayOfYear 306, month 13 and day 1.
    // The year is 34769 - 32800 = 1969, which becomes 1970, month 1, because dayOfYear is at least
    // 306.
    const std::uint32_t n = static_cast<std::uint32_t>(z + kShift);
    const std::uint32_t n1 = 4 * n + 3;
    const std::uint32_t century = n1 / 146097;
    const std::uint32_t dayOfCentury = n1 % 146097 / 4;
    const std::uint64_t p2 = std::uint64_t{2939745} * (4 * dayOfCentury + 3);
    const std::uint32_t yearOfCentury = static_cast<std::uint32_t>(p2 >> 32);
    const std::uint32_t dayOfYear = static_cast<std::uint32_t>(p2) / 2939745 / 4;  // from 1 March
    const std::uint32_t n3 = 2141 * dayOfYear + 197913;
    const std::uint32_t month = n3 >> 16;  // March 3 .. February 14
    const std::uint32_t day = (n3 & 0xFFFF) / 2141;
    // Index 0 is 1 March, so indices from 306 are January and February of the next calendar year.
    const bool janFeb = dayOfYear >= 306;
    const std::int32_t year = static_cast<std::int32_t>(100 * century + yearOfCentury - kYears);
    return {year + (janFeb ? 1 : 0), static_cast<int>(janFeb ? month - 12 : month),
            static_cast<int>(day + 1)};
}

// 1899-12-30 counted from 1970-01-01.
constexpr long long kEpochOffset = -25569;

// Dates far outside any plan are clamped so that the arithmetic stays defined.
constexpr double kMaxDays = 3.0e6;

bool isLeapYearByFour(int year) { return year % 4 == 0; }

}  // namespace

Date makeDate(int year, int month, int day) {
    long long y = year;
    long long m0 = static_cast<long long>(month) - 1;
    // The month is floored into the year: month 13 gives m0 12, one year on and January; month 0
    // gives m0 -1, (-12) / 12 = -1 year and m0 11, December.
    y += m0 >= 0 ? m0 / 12 : (m0 - 11) / 12;
    m0 = ((m0 % 12) + 12) % 12;
    const long long first = daysFromCivil(y, static_cast<unsigned>(m0 + 1), 1);
    // The day is an offset from the 1st, so day 0 is the last day of the month before. Subtracting
    // the negative offset moves the count to 1899-12-30, where 1970-01-01 is day 25569.
    return static_cast<Date>(first - kEpochOffset + (static_cast<long long>(day) - 1));
}

Date datePart(Date date) { return std::floor(date); }

YearMonthDay splitDate(Date date) {
    // NaN and infinities read as day 0, 30 December 1899.
    if (!std::isfinite(date)) date = 0;
    if (date > kMaxDays) date = kMaxDays;
    if (date < -kMaxDays) date = -kMaxDays;
    // The whole day below the date (the clamp keeps it far inside the range
    // of the conversion).
    long long whole = static_cast<long long>(date);
    // The cast truncates toward zero, so -0.5 first gives 0; stepping down to -1 gives 29 December
    // 1899.
    if (static_cast<double>(whole) > date) --whole;
    return civilFromDays(whole + kEpochOffset);
}

int yearOf(Date date) { return splitDate(date).year; }
int monthOf(Date date) { return splitDate(date).month; }
int dayOf(Date date) { return splitDate(date).day; }

bool spansLeapDay(Date a, Date z) {
    const YearMonthDay from = splitDate(a);
    const YearMonthDay to = splitDate(z);
    if (from.month <= 2 && isLeapYearByFour(from.year)) return true;
    // When a and z fall in one year, this loop does nothing and the answer rests on the two month
    // tests alone.
    for (int y = from.year + 1; y < to.year; ++y) {
        if (isLeapYearByFour(y)) return true;
    }
    return to.month > 2 && isLeapYearByFour(to.year);
}

Date dateAtYears(Date planDate, float years) {
    double y = years;
    // The -1 makes the step end on its last day rather than on the first day of the next step.
    Date d = planDate + y * 365.0 - 1.0;
    // Years 10 add two days here and leave y = 2. Exactly 4 years add none here, leaving the leap
    // test below to decide.
    while (y > 4) {
        d += 1.0;
        y -= 4;
    }
    const Date s = d - y * 365.0;
    if (spansLeapDay(s, d)) d += 1.0;
    // The small nudge keeps a sum that lands a hair under a whole day, from float years, from
    // being floored one day short.
    return std::floor(d + 0.0001);
}

int daysInStep(Date yearDate, double yearFraction) {
    double n = yearFraction * 365.0;
    if (spansLeapDay(yearDate - n, yearDate)) n = yearFraction * 366.0;
    // Half a year gives 182.5, truncated to 182, or 183 when the span holds 29 February.
    return static_cast<int>(std::trunc(n + 0.0001));
}

std::string shortDateText(Date date) {
    const YearMonthDay ymd = splitDate(date);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d/%d/%04d", ymd.month, ymd.day, ymd.year);
    return buf;
}

std::string monthYearText(Date date) {
    const YearMonthDay ymd = splitDate(date);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%04d", ymd.month, ymd.year);
    return buf;
}

std::string shortMonthYearText(Date date) {
    const YearMonthDay ymd = splitDate(date);
    return std::to_string(ymd.month) + "/" + std::to_string(ymd.year);
}

std::string generalDateText(Date date) {
    std::string text = shortDateText(date);
    if (!std::isfinite(date)) return text;
    const double frac = date - std::floor(date);
    long seconds = std::lround(frac * 86400.0);
    // A fraction that rounds to 0 or to a full 86400 seconds prints no time.
    if (seconds <= 0 || seconds >= 86400) return text;
    const int h = static_cast<int>(seconds / 3600);
    const int m = static_cast<int>((seconds / 60) % 60);
    const int s = static_cast<int>(seconds % 60);
    // Hours 0 and 12 both print as 12, with AM or PM chosen by h.
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    char buf[32];
    std::snprintf(buf, sizeof buf, " %d:%02d:%02d %s", h12, m, s, h < 12 ? "AM" : "PM");
    return text + buf;
}

namespace {

// The year as written after the last separator; its number of digits, or -1
// when it is not all digits.
int writtenYearDigits(const std::string& text, int& value) {
    std::string year;
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        if (*it == '/' || *it == '-') break;
        if (*it != ' ' && *it != '\t') year.insert(year.begin(), *it);
    }
    value = 0;
    for (char c : year) {
        if (c < '0' || c > '9') return -1;
        // Digits keep counting once the value passes 100000, but the value stops growing, so a
        // long run of digits cannot overflow.
        if (value < 100000) value = value * 10 + (c - '0');
    }
    return static_cast<int>(year.size());
}

}  // namespace

bool readDateEntry(const std::string& text, Date& out) {
    if (text.find('/') == std::string::npos && text.find('-') == std::string::npos) return false;
    int year = 0;
    const int digits = writtenYearDigits(text, year);
    // "1/1/0099" has four digits and value 99 and is refused, while "1/1/99" has two and passes on
    // to mean 1999.
    if (digits >= 3 && year < 100) return false;
    Date d = 0;
    if (!parseDateText(text, d)) return false;
    out = d;
    return true;
}

bool readDateOrYear(const std::string& text, Date& out) {
    if (readDateEntry(text, out)) return true;
    // Text with a separator that failed as a date is not retried as a bare year.
    if (text.find('/') != std::string::npos || text.find('-') != std::string::npos) return false;
    return parseDateText(text, out);  // a bare year, 100..9999
}

bool parseDateText(const std::string& text, Date& out) {
    std::string t;
    for (char c : text) {
        // Blanks are dropped anywhere, so "1 2/3/2020" reads as 12/3/2020.
        if (c != ' ' && c != '\t') t += c;
    }
    if (t.empty()) return false;
    auto readInt = [](const std::string& s, std::size_t& pos, int& value) {
        std::size_t start = pos;
        long v = 0;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            v = v * 10 + (s[pos] - '0');
            // Stopping at 99999 keeps long digit runs from overflowing.
            if (v > 99999) return false;
            ++pos;
        }
        if (pos == start) return false;
        value = static_cast<int>(v);
        return true;
    };
    std::size_t pos = 0;
    int a = 0;
    if (!readInt(t, pos, a)) return false;
    if (pos == t.size()) {
        if (a < 100 || a > 9999) return false;
        out = makeDate(a, 1, 1);
        return true;
    }
    const char sep = t[pos];
    if (sep != '/' && sep != '-') return false;
    ++pos;
    int b = 0, c = 0;
    if (!readInt(t, pos, b)) return false;
    // Both separators must be the same: "1/2-2020" is refused.
    if (pos >= t.size() || t[pos] != sep) return false;
    ++pos;
    if (!readInt(t, pos, c) || pos != t.size()) return false;
    int year = c;
    // Two-digit years pivot at 30: 29 gives 2029 and 30 gives 1930.
    if (year < 100) year += year < 30 ? 2000 : 1900;
    if (a < 1 || a > 12 || b < 1 || year > 9999) return false;
    const Date d = makeDate(year, a, b);
    // The day is only range-checked here: 2/30/2021 rolls over to 3/2/2021, its month no longer
    // matches, and it is refused.
    if (monthOf(d) != a) return false;  // day beyond the month's end
    out = d;
    return true;
}

Date SystemClock::today() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0. The time of day is dropped, so today is a whole
    // day number.
    return makeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace kv
