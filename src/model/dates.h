#pragma once
// Day-number dates: a date is a count of days from 30 December 1899 (day 0),
// the time of day held as the fraction. Plans, events and schedules all use it.

#include <string>

namespace kv {

using Date = double;

// Stored as an event's start or end date, these two day numbers stand for the
// plan's Retirement Age (31 December 1899) and Distribution Start Age
// (1 January 1900); they are resolved every time they are read.
inline constexpr Date kRetirementAgeDate = 1.0;
inline constexpr Date kDistStartAgeDate = 2.0;

inline constexpr double kDaysPerYear = 365.25;

struct YearMonthDay {
    int year = 1899;
    int month = 12;
    int day = 30;
};

// Day number of a calendar date. Months and days outside their range roll over
// the way date arithmetic does (month 13 is January of the next year, day 0 the
// last day of the month before).
Date makeDate(int year, int month, int day);

// Calendar date of the whole day of a day number.
YearMonthDay splitDate(Date date);

// The date part of a day number, the time of day dropped.
Date datePart(Date date);

int yearOf(Date date);
int monthOf(Date date);
int dayOf(Date date);

// True when the span from a to z may hold a 29 February, by the year-and-month
// test the schedules use: a in January or February of a year divisible by 4, a
// year divisible by 4 strictly between the two years, or z after February of a
// year divisible by 4. Century years count as leap years like all others.
bool spansLeapDay(Date a, Date z);

// The last calendar day of the projection step that ends `years` after the plan
// date, one leap day added per whole four years and one more when the rest of
// the span holds a 29 February.
Date dateAtYears(Date planDate, float years);

// Days in the projection step that ends on yearDate and is yearFraction of a year long.
int daysInStep(Date yearDate, double yearFraction);

// Short date text, "M/d/yyyy" (12/31/2011).
std::string shortDateText(Date date);

// A month as the report writes it, "mm/yyyy" (03/2028), and as the pie
// charts write it, "m/yyyy" (3/2021).
std::string monthYearText(Date date);
std::string shortMonthYearText(Date date);

// General date text: the short date, followed by the time of day
// ("h:mm:ss AM") when the day number has a fraction.
std::string generalDateText(Date date);

// Reads a date typed as "m/d/yyyy" (or "m-d-yyyy"), or a bare year meaning
// 1 January of that year. Returns false and leaves out unchanged when the text
// is not a valid date.
bool parseDateText(const std::string& text, Date& out);

// The stricter reading of a date typed into a box: "m/d/yyyy" or "m-d-yyyy"
// (a two-digit year is 1930..2029) naming a real calendar day of the years
// 100 to 9999; a year written with three or four digits below 100
// ("1/1/0000") is refused. False, out unchanged, for anything else.
bool readDateEntry(const std::string& text, Date& out);

// readDateEntry, or a bare year from 100 to 9999 meaning 1 January of it.
bool readDateOrYear(const std::string& text, Date& out);

// Where "today" comes from: the program uses the wall clock, tests a fixed day.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Date today() const = 0;
};

class SystemClock final : public Clock {
public:
    Date today() const override;
};

}  // namespace kv
