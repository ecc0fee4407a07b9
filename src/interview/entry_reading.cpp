/*
 * Converts box text to numbers with parseBoxNumber, refusing values outside single precision or
 * beyond the box amount limit, and returns them rounded to float precision. The two amount readers
 * share one helper and differ only in whether negatives pass.
 */
#include "interview/entry_reading.h"

#include <cmath>

#include "model/format.h"

namespace kv {

bool readBoxSingle(const std::string& text, double& out) {
    double x = 0;
    // fitsSingle is checked before the cast, since converting an out-of-range double to float is
    // undefined.
    if (!parseBoxNumber(text, x) || !fitsSingle(x)) return false;
    out = static_cast<float>(x);
    return true;
}

namespace {

bool readAmountOf(const std::string& text, const std::string& subject, bool negativeAllowed, double& out,
                  std::string& message) {
    double x = 0;
    if (!parseBoxNumber(text, x)) {
        message = subject + " must be numeric";
        return false;
    }
    if (!negativeAllowed && x < 0) {
        message = subject + " cannot be negative";
        return false;
    }
    if (beyondBoxAmount(x)) {
        message = boxAmountLimitText(subject);
        return false;
    }
    out = static_cast<float>(x);
    return true;
}

}  // namespace

bool readSignedAmount(const std::string& text, const std::string& subject, double& out, std::string& message) {
    return readAmountOf(text, subject, true, out, message);
}

bool readAmount(const std::string& text, const std::string& subject, double& out, std::string& message) {
    return readAmountOf(text, subject, false, out, message);
}

}  // namespace kv
