#include "interview/entry_reading.h"

#include <cmath>

#include "model/format.h"

namespace kv {

namespace {

// The year as written after the last separator, or -1 when it is not all digits.
int writtenYearDigits(const std::string& text, int& value) {
    std::string year;
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        if (*it == '/' || *it == '-') break;
        if (*it != ' ' && *it != '\t') year.insert(year.begin(), *it);
    }
    value = 0;
    for (char c : year) {
        if (c < '0' || c > '9') return -1;
        if (value < 100000) value = value * 10 + (c - '0');
    }
    return static_cast<int>(year.size());
}

}  // namespace

bool readBoxSingle(const std::string& text, double& out) {
    double x = 0;
    if (!parseBoxNumber(text, x) || !fitsSingle(x)) return false;
    out = static_cast<float>(x);
    return true;
}

bool readAmount(const std::string& text, const std::string& subject, double& out, std::string& message) {
    double x = 0;
    if (!readBoxSingle(text, x)) {
        message = subject + " must be numeric";
        return false;
    }
    if (x < 0) {
        message = subject + " cannot be negative";
        return false;
    }
    out = x;
    return true;
}

}  // namespace kv
