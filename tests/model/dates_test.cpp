/*
 * Tests the serial day calendar, where makeDate turns a year, month and day into a day count with
 * 0 on 12/30/1899 and splitDate turns a count back into its date. The other helpers build on this
 * pair: dateAtYears and daysInStep measure plan steps, the text functions print and parse dates,
 * and spansLeapDay checks a range. The later tests walk six million days to prove the two
 * directions agree, then try fractions, far-off values and NaN. No test shares state with another.
 */
#include "model/dates.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(Dates, DayNumbersMatchTheSerialCalendar) {
    EXPECT_EQ(makeDate(1899, 12, 30), 0);
    // Counting from 0 on 12/30/1899, the next two days are 1 and 2, the same values the event
    // tests use as the retirement and distribution-start markers.
    EXPECT_EQ(makeDate(1899, 12, 31), kRetirementAgeDate);
    EXPECT_EQ(makeDate(1900, 1, 1), kDistStartAgeDate);
    EXPECT_EQ(makeDate(2011, 1, 1), 40544);
    // The .75 is a time of day, so the split drops it and still gives 1/1/2011.
    const YearMonthDay ymd = splitDate(40544.75);
    EXPECT_EQ(ymd.year, 2011);
    EXPECT_EQ(ymd.month, 1);
    EXPECT_EQ(ymd.day, 1);
    // Month 13 rolls over into January of the next year instead of being refused.
    EXPECT_EQ(makeDate(2011, 13, 1), makeDate(2012, 1, 1));
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

TEST(Dates, SpansLeapDayUsesTheYearAndMonthTest) {
    // No 29 February falls between these two January days, yet the result is true, while 2/28/2011
    // to 2/28/2012 gives false, so the answer depends on more than whether that day lies inside
    // the range.
    EXPECT_TRUE(spansLeapDay(makeDate(2012, 1, 10), makeDate(2012, 1, 20)));
    EXPECT_TRUE(spansLeapDay(makeDate(2011, 3, 1), makeDate(2013, 3, 1)));
    EXPECT_FALSE(spansLeapDay(makeDate(2012, 3, 1), makeDate(2013, 2, 1)));
    EXPECT_FALSE(spansLeapDay(makeDate(2011, 2, 28), makeDate(2012, 2, 28)));
    // Century years count like any other year divisible by four.
    EXPECT_TRUE(spansLeapDay(makeDate(2100, 2, 1), makeDate(2100, 2, 2)));
}

TEST(Dates, DateAtYearsAndDaysInStep) {
    struct Case {
        Date planDate;
        float years;
        Date expected;
        // A value of -1 skips the step-length check for a case whose step is shorter than a year.
        int fullStepDays;
    };
    const Case cases[] = {
        {makeDate(2011, 1, 1), 1, makeDate(2011, 12, 31), 365},
        {makeDate(2012, 1, 1), 1, makeDate(2012, 12, 31), 366},
        {makeDate(2012, 1, 1), 5, makeDate(2016, 12, 31), 366},
        {makeDate(2011, 3, 1), 1, makeDate(2012, 2, 28), 365},
        {makeDate(2011, 1, 1), 0.5f, makeDate(2011, 7, 1), -1},
    };
    for (const Case& c : cases) {
        // The result is the last day of the span, not the first day after it: one year from
        // 3/1/2011 ends on 2/28/2012.
        const Date d = dateAtYears(c.planDate, c.years);
        EXPECT_EQ(d, c.expected) << shortDateText(c.planDate) << " + " << c.years << " gave "
                                 << shortDateText(d);
        if (c.fullStepDays > 0) {
            // A one-year step ending on that date has 366 days when it holds a leap day and 365
            // otherwise.
            EXPECT_EQ(daysInStep(d, 1.0), c.fullStepDays);
        }
    }
    // A partial step has its share of the days.
    EXPECT_EQ(daysInStep(makeDate(2011, 12, 31), 0.5), 182);
}

TEST(Dates, TextForms) {
    EXPECT_EQ(shortDateText(makeDate(2011, 12, 31)), "12/31/2011");
    EXPECT_EQ(generalDateText(makeDate(2011, 1, 5)), "1/5/2011");
    // A whole day prints without a time, and 0.75 of a day shows as 6:00:00 PM.
    EXPECT_EQ(generalDateText(makeDate(2011, 1, 5) + 0.75), "1/5/2011 6:00:00 PM");
    Date d = 0;
    EXPECT_TRUE(parseDateText("3/15/1960", d));
    EXPECT_EQ(d, makeDate(1960, 3, 15));
    EXPECT_TRUE(parseDateText("1970", d));
    EXPECT_EQ(d, makeDate(1970, 1, 1));
    const Date before = d;
    // Each rejected text must leave d as it was; the cases cover empty text, a day the month
    // lacks, month 13, letters, a missing year and a month too large to convert.
    for (const char* bad : {"", "2/30/2011", "13/1/2011", "abc", "1/2", "99999999999/1/1"}) {
        EXPECT_FALSE(parseDateText(bad, d)) << bad;
        EXPECT_EQ(d, before);
    }
}

// Every day the split accepts, some eight thousand years either side of the
// serial calendar's start, goes back to the same day, with a valid month and
// day; a fraction of a day belongs to the day it starts in; the days beyond
// the range stop at its ends.
TEST(Dates, EveryDayOfTheRangeSplitsIntoTheDateItCameFrom) {
    const int kDays = 3'000'000;
    int previousDay = splitDate(-kDays - 1).day;
    for (int date = -kDays + 1; date <= kDays; ++date) {
        const YearMonthDay ymd = splitDate(date);
        ASSERT_GE(ymd.month, 1) << date;
        ASSERT_LE(ymd.month, 12) << date;
        ASSERT_GE(ymd.day, 1) << date;
        ASSERT_EQ(makeDate(ymd.year, ymd.month, ymd.day), date) << date;
        // Neighbouring days either go up by one or start a new month at 1, so no day is repeated
        // or skipped.
        ASSERT_TRUE(ymd.day == previousDay + 1 || ymd.day == 1) << date;
        previousDay = ymd.day;
    }
    for (const double date : {-0.5, -1.25, 40544.999, -2'999'999.5}) {
        const YearMonthDay ymd = splitDate(date);
        // Negative fractions round down: -0.5 belongs to day -1, 12/29/1899, not to day 0.
        EXPECT_EQ(makeDate(ymd.year, ymd.month, ymd.day), std::floor(date)) << date;
    }
    const YearMonthDay last = splitDate(kDays);
    // Values far outside the range give the same date as the nearest end.
    const YearMonthDay beyond = splitDate(1e12);
    EXPECT_EQ(beyond.year, last.year);
    EXPECT_EQ(beyond.month, last.month);
    EXPECT_EQ(beyond.day, last.day);
    const YearMonthDay first = splitDate(-kDays);
    const YearMonthDay before = splitDate(-1e12);
    EXPECT_EQ(before.year, first.year);
    EXPECT_EQ(before.day, first.day);
}

TEST(Dates, NonFiniteDatesAreSafe) {
    // NaN splits to a date in 1899.
    const YearMonthDay ymd = splitDate(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(ymd.year, 1899);
    EXPECT_FALSE(shortDateText(1e300).empty());
}

}  // namespace
}  // namespace kv
