/*
 * Pins the text the model shows in its boxes and how it reads typed numbers. It covers the money,
 * rate, dollar, percent and tenths formats, the truncating and half-even helpers, and two parsers
 * of different tolerance. It also covers the single-precision and box-amount limits and
 * independence from the process's numeric locale. Most tests walk a table of cases and stream the
 * input into each failure, so the failing case is named.
 */
#include "model/format.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(Format, MoneyAndRateFormats) {
    struct Case {
        double value;
        const char* money;
        const char* rate;
    };
    // Money rounds to whole units half away from zero: 1234.5 gives 1,235 and -1234.5 gives
    // -1,235, where half-even would give 1,234. A result of zero loses its sign, so -0.4 shows 0.
    // 999.995 carries into a new thousands group in both formats.
    const Case cases[] = {
        {0, "0", "0.00"},
        {20, "20", "20.00"},
        {3.1, "3", "3.10"},
        {1234.5, "1,235", "1,234.50"},
        {1234567.49, "1,234,567", "1,234,567.49"},
        {-1234.5, "-1,235", "-1,234.50"},
        {0.005, "0", "0.01"},
        {-0.4, "0", "-0.40"},
        {999.995, "1,000", "1,000.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatMoney(c.value), c.money) << c.value;
        EXPECT_EQ(formatRate(c.value), c.rate) << c.value;
    }
}

TEST(Format, DollarPercentAndTenthsFormats) {
    EXPECT_EQ(formatDollars(1300000), "$1,300,000");
    EXPECT_EQ(formatDollars(-260000), "-$260,000");
    EXPECT_EQ(formatDollars(-0.4), "$0");
    EXPECT_EQ(formatDollars(0), "$0");
    EXPECT_EQ(formatPercent(0.333), "33%");
    EXPECT_EQ(formatPercent(1), "100%");
    EXPECT_EQ(formatPercent(0), "0%");
    // The fraction is scaled by 100 and rounded, so 0.125 becomes 12.5 and shows as 13%.
    EXPECT_EQ(formatPercent(0.125), "13%");
    EXPECT_EQ(formatPercent(-0.05), "-5%");
    EXPECT_EQ(formatTenths(45.04), "45.0");
    EXPECT_EQ(formatTenths(65), "65.0");
    EXPECT_EQ(formatTenths(109.96), "110.0");
    EXPECT_EQ(formatTenths(1234.56), "1,234.6");
}

// Out-of-range input still yields text: NaN and infinity come back as words, and 1e30 comes back
// as a comma-grouped number whose first group is checked.
TEST(Format, NonFiniteAndHugeValuesNeverCrash) {
    EXPECT_EQ(formatMoney(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(formatMoney(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(formatMoney(1e30).substr(0, 5), "1,000");
    EXPECT_FALSE(formatRate(-1e300).empty());
}

// vbTrunc drops the fraction toward zero, so -2.9 gives -2. roundHalfEven sends an exact half to
// the even neighbour (2.5 to 2, -2.5 to -2) and rounds other values normally.
TEST(Format, TruncAndBankersRounding) {
    EXPECT_EQ(vbTrunc(2.9), 2);
    EXPECT_EQ(vbTrunc(-2.9), -2);
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    EXPECT_EQ(roundHalfEven(2.6), 3);
}

TEST(Format, ParseNumberAcceptsWhatABoxAccepts) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // Accepted: surrounding spaces, thousands commas, a sign, an exponent and a bare leading
    // point. Refused: empty text, trailing characters, a second point, a lone sign, an overflowing
    // exponent, nan and a leading comma.
    const Case cases[] = {
        {"3.1", true, 3.1},       {" 1,234.50 ", true, 1234.5}, {"-20", true, -20},
        {"+5", true, 5},          {"1e3", true, 1000},          {".5", true, 0.5},
        {"", false, 0},           {"abc", false, 0},            {"1.2.3", false, 0},
        {"12abc", false, 0},      {"-", false, 0},              {"1e999", false, 0},
        {"nan", false, 0},        {",5", false, 0},
    };
    for (const Case& c : cases) {
        // -7 is a sentinel that no accepted case yields, so a refused parse that still writes its
        // output is caught.
        double v = -7;
        EXPECT_EQ(parseNumber(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        } else {
            EXPECT_EQ(v, -7) << "a refused text must leave the value alone: " << c.text;
        }
    }
}

}  // namespace
}  // namespace kv

#include <clocale>
#include <string>

namespace kv {
namespace {

// A desktop session with a decimal comma must not change what the boxes show
// or how they read (the windows' toolkit adopts the session's locale).
TEST(Format, IndependentOfTheProcessLocale) {
    // The name is copied into a string because the pointer setlocale returns may be overwritten by
    // the next setlocale call.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    bool switched = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            switched = true;
            break;
        }
    }
    if (!switched) GTEST_SKIP() << "no decimal-comma locale installed";
    double v = 0;
    // Every result is taken while the comma locale is active, and the locale is restored before
    // any check, so the switch never outlives these calls.
    const bool parsed = parseNumber("3.10", v);
    const std::string rate = formatRate(1234.5);
    const std::string money = formatMoney(1234567.5);
    const std::string plain = numberText(3.1f);
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_TRUE(parsed);
    EXPECT_DOUBLE_EQ(v, 3.1);
    EXPECT_EQ(rate, "1,234.50");
    EXPECT_EQ(money, "1,234,568");
    EXPECT_EQ(plain, "3.1");
}

TEST(LeadingNumber, StopsAtTheFirstCharacterOutsideTheNumber) {
    struct Case {
        const char* text;
        double value;
    };
    // leadingNumber reads the longest numeric prefix and gives 0 when there is none. A comma ends
    // the number (1,500 reads 1), and an exponent without digits is dropped (1e+ reads 1). d or D
    // works as an exponent marker (2D-1x reads 0.2), and an overflowing exponent or a doubled sign
    // gives 0.
    const Case cases[] = {
        {"7", 7},         {"  7.25 %", 7.25}, {"-2.5x", -2.5}, {"+4", 4},     {"12abc", 12},
        {"1,500", 1},     {"abc", 0},         {"", 0},         {".5", 0.5},   {"5.", 5},
        {"1e2", 100},     {"1e", 1},          {"1e+", 1},      {"2E-1x", 0.2}, {"-", 0},
        {"1e999", 0},     {"NaN", 0},         {"--3", 0},     {"1d2", 100},  {"2D-1x", 0.2},
        {"1d", 1},        {"\t+3.5e1", 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.value);
    }
}

TEST(ParseBoxNumber, ABlankBoxIsZeroAndAnythingElseAsParseNumberReadsIt) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // Unlike parseNumber, blank text is accepted as 0. 1e39 is accepted although it exceeds the
    // float range, which fitsSingle checks separately.
    const Case cases[] = {{"", true, 0},       {" \t ", true, 0},      {" 1,234.5 ", true, 1234.5},
                          {"-3", true, -3},     {"1e39", true, 1e39},   {"abc", false, 0},
                          {"12abc", false, 0},  {"NaN", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double v = -99;
        EXPECT_EQ(parseBoxNumber(c.text, v), c.ok);
        EXPECT_EQ(v, c.ok ? c.value : -99);
    }
    // fitsSingle accepts finite values within the float range of either sign and refuses overflow,
    // infinity and NaN.
    EXPECT_TRUE(fitsSingle(3.4e38));
    EXPECT_FALSE(fitsSingle(-1e39));
    EXPECT_FALSE(fitsSingle(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(fitsSingle(std::nan("")));
}

// One limit for every money box: what a box shows whole, either way.
TEST(BoxAmountLimit, RefusesAmountsBeyondWhatABoxShowsWhole) {
    // The limit applies to the shown amount. 999999999999.5 rounds to the 1,000,000,000,000 of
    // kMaxBoxAmount and passes, while 1000000000000.5 would show one more and is refused. Negative
    // amounts are held to the same size, and infinity and NaN are beyond it.
    const struct {
        double amount;
        bool beyond;
    } cases[] = {
        {0, false},
        {1e12, false},
        {-1e12, false},
        {999999999999.5, false},
        {1000000000000.5, true},
        {-1000000000001, true},
        {99999999999999, true},  // held as 100,000,000,376,832 in a plan, wider than its box
        {1e39, true},
        {std::numeric_limits<double>::infinity(), true},
        {std::nan(""), true},
    };
    for (const auto& c : cases) EXPECT_EQ(beyondBoxAmount(c.amount), c.beyond) << c.amount;
    EXPECT_EQ(formatMoney(kMaxBoxAmount), "1,000,000,000,000");
    EXPECT_EQ(boxAmountLimitText("Taxable Assets"), "Taxable Assets cannot exceed 1,000,000,000,000");
}

}  // namespace
}  // namespace kv
