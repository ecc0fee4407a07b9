#pragma once
// Number helpers shared by every window and rule: the two display formats and
// the two roundings the program uses.

#include <string>

namespace kv {

// The integer part of x, toward zero.
double vbTrunc(double x);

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

// Text of a number as the plain conversion gives it (no separators, up to
// seven significant digits for a float value): 3.1 -> "3.1", 100 -> "100".
std::string numberText(double x);

// x with at most `digits` significant digits ("%g" style), whatever the locale.
std::string significantText(double x, int digits);

// Reads a plain number ("-1.5e3", no separators or blanks), whatever the locale.
bool parseCNumber(const std::string& text, double& out);

}  // namespace kv
