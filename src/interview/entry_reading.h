#pragma once
// Reading what is typed into the Interview's boxes: amounts and ages (an empty
// box counts as 0) and dates.

#include <string>

#include "model/dates.h"

namespace kv {

// A number typed into a box (parseBoxNumber of model/format.h), for a value
// held in single precision: a number beyond the
// single-precision range counts as not a number. out holds the number rounded
// to single precision.
bool readBoxSingle(const std::string& text, double& out);

// An amount of 0 or more held in single precision. When refused, message is
// subject + " must be numeric" or subject + " cannot be negative".
bool readAmount(const std::string& text, const std::string& subject, double& out, std::string& message);

// A date typed as m/d/yyyy or m-d-yyyy (a two-digit year is 1930..2029) that
// names a real calendar day of the years 100 to 9999; a year written with
// three or four digits below 100 ("1/1/0000") is refused.
bool readDateEntry(const std::string& text, Date& out);

// readDateEntry, or a bare year from 100 to 9999 meaning 1 January of it.
bool readDateOrYear(const std::string& text, Date& out);

}  // namespace kv
