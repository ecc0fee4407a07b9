#pragma once
// Monthly histories for the calculators' tests: levels whose yearly returns
// swing between good and bad years, so that Monte Carlo trials differ.

#include <cmath>
#include <vector>

#include "engine/monte_carlo.h"

namespace kv {

inline std::vector<double> swingingLevels(int months, double mean, double swing) {
    std::vector<double> out;
    double level = 100;
    for (int j = 0; j < months; ++j) {
        if (j > 0) level *= std::pow(1 + mean + swing * std::sin(j / 23.0), 1.0 / 12);
        out.push_back(level);
    }
    return out;
}

// Stocks around 8 %, bonds around 5 %, cash around 4 % a year.
inline void installSwingingHistory(ProbabilityState& prob, int months) {
    installHistory(prob, swingingLevels(months, 0.08, 0.25), swingingLevels(months, 0.05, 0.08),
                   swingingLevels(months, 0.04, 0.02));
}

}  // namespace kv
