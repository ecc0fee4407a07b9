/*
 * Tests how box text becomes a number and how a range-checked box reacts when it is left.
 * readBoxNumber either writes the value it read or refuses and leaves its output alone.
 * rangeBoxCheck turns accepted text into two decimals; on refusal it gives a message naming the
 * box and the limit, and the shown text and value fall back to the value in force or to the nearer
 * limit.
 */
#include "calculators/calc_checks.h"

#include <gtest/gtest.h>

#include "calculators/box_cases.h"

namespace kv {
namespace {

TEST(ReadBoxNumber, ReadsWhatABoxHolds) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // Blank text reads as 0, and separators and surrounding spaces are allowed. NaN, infinities, a
    // leading "$" and magnitudes past 1e38 are refused, while 1e38 itself is accepted.
    const Case cases[] = {
        {"", true, 0},          {"   ", true, 0},        {"12", true, 12},
        {" 1,234.5 ", true, 1234.5}, {"-3", true, -3},   {"1e3", true, 1000},
        {"abc", false, 0},      {"12abc", false, 0},     {"NaN", false, 0},
        {"inf", false, 0},      {"1e39", false, 0},      {"-1e39", false, 0},
        {"1e38", true, 1e38},   {"$5", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The -99 sentinel proves that a refused read leaves the output unchanged.
        double v = -99;
        EXPECT_EQ(readBoxNumber(c.text, v), c.ok);
        if (c.ok) EXPECT_EQ(v, c.value);
        else EXPECT_EQ(v, -99);
    }
}

TEST(RangeBoxCheck, KeepsTheBoxWithinItsSpinBar) {
    auto leave = [](const std::string& text, double inForce) {
        return rangeBoxCheck(text, inForce, 0, 20, "Interest Rate");
    };
    // With 7 in force, text that is not a number puts "7.00" back, while an out-of-range number is
    // pulled to the nearer limit: "20.01" shows "20.00".
    expectBoxCases(leave, 7,
                   {{"12.5", true, "", "12.50"},
                    {"", true, "", "0.00"},
                    {"20", true, "", "20.00"},
                    {"abc", false, "Interest Rate must be numeric", "7.00"},
                    {"NaN", false, "Interest Rate must be numeric", "7.00"},
                    {"1e40", false, "Interest Rate cannot exceed 20", "20.00"},  // a number, beyond the range
                    {"-1e40", false, "Interest Rate cannot be less than 0", "0.00"},
                    {"20.01", false, "Interest Rate cannot exceed 20", "20.00"},
                    {"1e30", false, "Interest Rate cannot exceed 20", "20.00"},
                    {"-0.5", false, "Interest Rate cannot be less than 0", "0.00"}});
    // The value matches the shown text: 12.5 accepted, 7 kept, and 99 pulled down to 20.
    EXPECT_EQ(leave("12.5", 7).value, 12.5);
    EXPECT_EQ(leave("abc", 7).value, 7);
    EXPECT_EQ(leave("99", 7).value, 20);
}

// Limits in messages have no trailing zeros, unlike box text: "59.5", not "59.50".
TEST(RangeBoxCheck, LimitsWithFractionsAppearAsPlainNumbers) {
    EXPECT_EQ(rangeBoxCheck("99", 1, 0.5, 59.5, "Age").check.message, "Age cannot exceed 59.5");
    EXPECT_EQ(rangeBoxCheck("0", 1, 0.5, 59.5, "Age").check.message,
              "Age cannot be less than 0.5");
}

}  // namespace
}  // namespace kv
