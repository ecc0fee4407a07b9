#pragma once
// Number helpers shared by every window and rule: the two display formats and
// the two roundings the program uses.

#include <cmath>
#include <string>

namespace kv {

// The integer part of x, toward zero (keeping the sign of a zero). Below 2^52
// the conversion to a whole number is exact and needs no library call; every
// larger number, an infinity or a NaN goes to std::trunc.
inline double vbTrunc(double x) {
    if (!(std::fabs(x) < 0x1p52)) return std::trunc(x);
    return std::copysign(static_cast<double>(static_cast<long long>(x)), x);
}

// Rounds to the nearest whole number, halves to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double roundHalfEven(double x);

// Rounds to `digits` decimals, halves away from zero, as the display formats do.
double roundForDisplay(double x, int digits);

// "##,###,##0": whole dollars with thousands separators (1234567.5 -> "1,234,568").
std::string formatMoney(double x);

// "#,##0.00": two decimals with thousands separators (1234.5 -> "1,234.50").
std::string formatRate(double x);

// "$##,###,##0": whole dollars after a dollar sign, the minus sign before it
// (-260000 -> "-$260,000").
std::string formatDollars(double x);

// "##0%": a fraction as whole percent (0.333 -> "33%", 1 -> "100%").
std::string formatPercent(double fraction);

// "#,##0.0": one decimal with thousands separators (45.04 -> "45.0", 1234.56 -> "1,234.6").
std::string formatTenths(double x);

// Reads a number as typed into a box: optional blanks, sign, thousands
// separators, decimals, an exponent. Returns false for anything else (the
// text is then "not numeric"), and for numbers that are not finite.
bool parseNumber(const std::string& text, double& out);

// A box's text as a number: an empty or blank text (spaces, tabs) counts as
// 0, any other is read by parseNumber. False when the text is not a number.
bool parseBoxNumber(const std::string& text, double& out);

// Whether a number can be held in single precision (a plan's 4-byte reals).
bool fitsSingle(double x);

// The largest amount, in dollars, that a money box of any window accepts,
// either way: every such box shows it whole ("1,000,000,000,000"), where a
// larger one would run past the box and lose its last digits in the plan.
inline constexpr double kMaxBoxAmount = 1e12;

// Whether an amount typed into a money box lies beyond kMaxBoxAmount, either way.
bool beyondBoxAmount(double amount);

// The refusal of such an amount: subject + " cannot exceed 1,000,000,000,000".
std::string boxAmountLimitText(const std::string& subject);

// The number at the start of a text, the way a plain numeric conversion reads
// it: leading blanks, a sign, digits with one decimal point and an exponent
// ("e" or "d", either case, counted only when digits follow); reading stops at
// the first character that is not part of the number, and a text that does
// not start with a number reads as 0 ("12abc" -> 12, "1,500" -> 1, "1d2" ->
// 100, "abc" -> 0). A result beyond what a double holds reads as 0.
double leadingNumber(const std::string& text);

// Text of a number as the plain conversion gives it (no separators, up to
// seven significant digits for a float value): 3.1 -> "3.1", 100 -> "100".
std::string numberText(double x);

// x with at most `digits` significant digits ("%g" style), whatever the locale.
std::string significantText(double x, int digits);

// Reads a plain number ("-1.5e3", no separators or blanks), whatever the locale.
bool parseCNumber(const std::string& text, double& out);

}  // namespace kv
