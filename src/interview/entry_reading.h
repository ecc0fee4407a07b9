#pragma once
// Reading what is typed into the Interview's boxes: amounts and ages (an empty
// box counts as 0). Dates are read by model/dates.h (readDateEntry,
// readDateOrYear).

#include <string>

#include "model/dates.h"
#include "model/format.h"

namespace kv {

// A number typed into a box (parseBoxNumber of model/format.h), for a value
// held in single precision: a number beyond the
// single-precision range counts as not a number. out holds the number rounded
// to single precision.
bool readBoxSingle(const std::string& text, double& out);

// An amount of any sign, within the money boxes' limit (kMaxBoxAmount), held
// in single precision. When refused, message is subject + " must be numeric"
// or subject + " cannot exceed 1,000,000,000,000".
bool readSignedAmount(const std::string& text, const std::string& subject, double& out, std::string& message);

// As readSignedAmount, for an amount of 0 or more: a negative one is refused
// with subject + " cannot be negative".
bool readAmount(const std::string& text, const std::string& subject, double& out, std::string& message);

}  // namespace kv
