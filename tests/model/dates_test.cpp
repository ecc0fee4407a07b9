#include "model/dates.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(Dates, DayNumbersMatchTheSerialCalendar) {
    EXPECT_EQ(makeDate(1899, 12, 30), 0);
    EXPECT_EQ(makeDate(1899, 12, 31), kRetirementAgeDate);
    EXPECT_EQ(makeDate(1900, 1, 1), kDistStartAgeDate);
    EXPECT_EQ(makeDate(2011, 1, 1), 40544);
    const YearMonthDay ymd = splitDate(40544.75);
    EXPECT_EQ(ymd.year, 2011);
    EXPECT_EQ(ymd.month, 1);
    EXPECT_EQ(ymd.day, 1);
    EXPECT_EQ(makeDate(2011, 13, 1), makeDate(2012, 1, 1));
}

}  // namespace
}  // namespace kv
