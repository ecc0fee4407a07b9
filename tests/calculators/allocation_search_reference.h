#pragma once
// The allocation search with Monte Carlo history as it ran before the trials
// were drawn once per search: every one of the 5,151 candidates asks its own
// returnProbability (the reference computation of the engine's tests), and
// the first with the highest probability above 0 wins; without one,
// everything goes into the class with the highest expected return.

#include "engine/monte_carlo.h"
#include "engine/return_probability_reference.h"
#include "model/records.h"

namespace kv::reference {

struct AllocationFound {
    float stocks = 0, bonds = 0, cash = 0;
    float best = 0;  // the winning probability; 0 when the fallback was taken
};

inline AllocationFound searchByProbability(const ProbabilityState& pr, AssetMix mix,
                                           float targetRoi, float duration) {
    constexpr float kMaxProbability = 99;
    AllocationFound out;
    bool found = false;
    int bestStocks = 0, bestBonds = 0;
    for (int stocks = 0; stocks <= 100 && out.best < kMaxProbability; ++stocks) {
        for (int bonds = 0; bonds <= 100 - stocks && out.best < kMaxProbability; ++bonds) {
            mix.stockPct = static_cast<float>(stocks);
            mix.bondPct = static_cast<float>(bonds);
            mix.cashPct = static_cast<float>(100 - (bonds + stocks));
            const float q =
                static_cast<float>(returnProbability(pr, mix, targetRoi, duration).probability);
            if (q > out.best) {
                out.best = q;
                found = true;
                bestStocks = stocks;
                bestBonds = bonds;
            }
        }
    }
    if (found) {
        out.stocks = static_cast<float>(bestStocks);
        out.bonds = static_cast<float>(bestBonds);
        out.cash = static_cast<float>(100 - (bestStocks + bestBonds));
    } else if (mix.stockROI > mix.cashROI || mix.bondROI > mix.cashROI) {
        (mix.stockROI > mix.bondROI ? out.stocks : out.bonds) = 100;
    } else {
        out.cash = 100;
    }
    return out;
}

}  // namespace kv::reference
