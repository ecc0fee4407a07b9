#include "interview/entry_reading.h"

#include <cmath>

#include "model/format.h"

namespace kv {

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
