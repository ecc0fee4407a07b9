// The new-plan screen's birth date as the Planner's New command reads it.

#include <gtest/gtest.h>

#include "interview/new_plan.h"
#include "model/dates.h"

namespace kv {
namespace {

const Date kToday = makeDate(2011, 3, 15);

// Accepted: slashes or dashes, a bare year and a two-digit year. Refused: an empty or partial
// date, a day the month lacks, year 0000 or a five-digit year, letters and a leading sign.
TEST(NewPlanScreen, ContinueIsEnabledOnlyForADate) {
    for (const char* text : {"6/1/1960", "6-1-1960", "1960", "6/1/60"}) {
        EXPECT_TRUE(isBirthDateText(text)) << text;
    }
    for (const char* text : {"", "6/1/", "6/1", "2/30/1960", "1/1/0000", "1/1/10000", "0", "abc", "-1960"}) {
        EXPECT_FALSE(isBirthDateText(text)) << text;
    }
}

TEST(NewPlanScreen, BirthDateGivesTheAgeOfTheNewPlan) {
    Date birth = 0;
    float age = 0;
    ASSERT_TRUE(newPlanBirthDate("6/1/1960", kToday, birth, age).ok);
    EXPECT_EQ(birth, makeDate(1960, 6, 1));
    // The age is the days from birth to today over 365.25, narrowed to float: 18549 days gives
    // about 50.78.
    EXPECT_EQ(age, static_cast<float>(18549 / 365.25));
    // A date after today is taken a century earlier.
    ASSERT_TRUE(newPlanBirthDate("1/1/2050", kToday, birth, age).ok);
    // 1/1/2050 lies after 15 March 2011, so it becomes 1/1/1950.
    EXPECT_EQ(birth, makeDate(1950, 1, 1));
    ASSERT_TRUE(newPlanBirthDate("3/15/2011", kToday, birth, age).ok);
    EXPECT_EQ(age, 0.0f);
}

TEST(NewPlanScreen, BirthDatesGivingNoAgeAreRefused) {
    const std::string message = "The birthdate you entered is invalid, please re-enter as mm/dd/yyyy";
    for (const char* text : {"1/1/2200", "1/1/1800", "2/31/1960", "abc", ""}) {
        // The odd starting values show that a refused text writes to neither output.
        Date birth = 123;
        float age = 7;
        const Check c = newPlanBirthDate(text, kToday, birth, age);
        EXPECT_FALSE(c.ok) << text;
        EXPECT_EQ(c.message, message) << text;
        EXPECT_EQ(birth, 123) << text;
        EXPECT_EQ(age, 7) << text;
    }
}

TEST(NewPlanScreen, TextsJoinTheProductName) {
    // Only the ends and one paragraph break are checked; paragraphs are split by CRLF pairs, and
    // the product name sits inside the text.
    EXPECT_TRUE(newPlanIntroText().starts_with("Be prepared to list the assets you own now and approximately"));
    EXPECT_TRUE(newPlanIntroText().ends_with("What you need"));
    const std::string detail = newPlanDetailText();
    EXPECT_TRUE(detail.starts_with("to pay attention to, however, is the tax treatment of the asset.  Kestrelvane"));
    EXPECT_NE(detail.find("regularly save).  \r\n\r\nYou'll also be asked"), std::string::npos);
    EXPECT_TRUE(detail.ends_with("\r\n\r\nTo begin, you must enter your birthdate:"));
}

}  // namespace
}  // namespace kv
