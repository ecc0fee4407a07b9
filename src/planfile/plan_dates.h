#pragma once
// Dates as plan files store them: the digits MMDDYYYY read as a number
// (31 December 2005 is 12,312,005), 0 for no date; the oldest layout's birth
// date as MMDDYY. Every such number fits a 4-byte float exactly.

#include <optional>
#include <string>

#include "model/dates.h"

namespace kv {

// a - b x trunc(a / b) in double precision: the remainder takes the sign of a
// (varMod(-7, 3) is -1, varMod(7.5, 2) is 1.5). b = 0 gives NaN.
double varMod(double a, double b);

// The date number of a day number (the time of day plays no part), or 0 when
// the day lies outside the years 100 to 9999 or is not a number.
float dateToNumber(Date date);

// The date number of a text that reads as a date ("m/d/yyyy" or a bare year),
// else 0.
float dateToNumber(const std::string& text);

// The day number of a date number; no value for 0. Throws PlanFileError (bad
// file format) when the number is not finite, not whole, or its month, day and
// year form no calendar date of the years 100 to 9999.
std::optional<Date> numberToDate(double n);

// The day number of a short date number MMDDYY (years above 20 are 19yy, 20 and
// below 20yy); no value for 0; throws as numberToDate.
std::optional<Date> shortNumberToDate(double n);

// True when the day number lies within the years 100 to 9999.
bool isStorableDate(Date date);

}  // namespace kv
