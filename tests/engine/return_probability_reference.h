#pragma once
// The ROI calculator's probability computed the way it was before the trials
// could be drawn once and shared: every call redraws its 100 windows on the
// fixed sequence and takes three annualised returns per trial. The tests (and
// the calculator benchmark) hold the shared-trial form against it, so it must
// stay exactly this computation: the same generator and seed, the same
// rounding of the window's ends, the same order of the sums.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/monte_carlo.h"
#include "model/format.h"
#include "model/records.h"

namespace kv::reference {

struct ReturnProbabilityResult {
    int probability = -1;
    // Left at 0 when the probability is -1.
    double avgStock = 0, avgBond = 0, avgCash = 0;
};

class FixedSequence {
public:
    // The next uniform number in [0, 1) of the SplitMix64 sequence the engine
    // restarts at every call.
    double next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * 0x1.0p-53;
    }

private:
    std::uint64_t state_ = 0x4b65737472656c76ULL;
};

inline int slotsOf(int months) { return std::clamp(months, 0, kHistorySlots); }

inline double annualised(const std::array<double, kHistorySlots>& series, int n, double m,
                         double r) {
    n = slotsOf(n);
    const double s = (kHistorySlots - n) + (n - m) * r;
    double e = s + m;
    if (e > kLastHistorySlot) e = kLastHistorySlot;
    const int is =
        std::clamp(static_cast<int>(roundHalfEven(s)), kHistorySlots - n, kLastHistorySlot);
    const int ie = std::clamp(static_cast<int>(roundHalfEven(e)), is, kLastHistorySlot);
    return std::pow(series[ie] / series[is], 12 / m) - 1;
}

// returnProbability of the allocation in `mix` over `years`, as one call
// computed it on its own.
inline ReturnProbabilityResult returnProbability(const ProbabilityState& pr, const AssetMix& mix,
                                                 double targetRoi, double years) {
    ReturnProbabilityResult out;
    if (!(years > 0) || !pr.histLoaded) return out;
    const double m = 12 * years;
    int longest = 0;
    if (mix.stockPct > 0) longest = std::max(longest, slotsOf(pr.histStockMonths));
    if (mix.bondPct > 0) longest = std::max(longest, slotsOf(pr.histBondMonths));
    if (mix.cashPct > 0) longest = std::max(longest, slotsOf(pr.histCashMonths));
    if (!(longest >= m)) return out;
    const bool bondOk = slotsOf(pr.histBondMonths) >= m;
    const bool cashOk = slotsOf(pr.histCashMonths) >= m;
    const double bondRate = mix.bondROI / 100.0;
    const double cashRate = mix.cashROI / 100.0;
    if (!(slotsOf(pr.histStockMonths) - m > 0)) return out;

    FixedSequence random;
    int successes = 0;
    double sumStock = 0, sumBond = 0, sumCash = 0;
    for (int trial = 0; trial < kProbabilityTrials; ++trial) {
        const double r = random.next();
        const double stock = annualised(pr.histStockSeries, pr.histStockMonths, m, r) + 0.02;
        const double bond =
            bondOk ? annualised(pr.histBondSeries, pr.histBondMonths, m, r) : bondRate;
        const double cash =
            cashOk ? annualised(pr.histCashSeries, pr.histCashMonths, m, r) : cashRate;
        if (mix.stockPct * stock + mix.bondPct * bond + mix.cashPct * cash >= targetRoi) {
            ++successes;
        }
        sumStock += stock;
        sumBond += bond;
        sumCash += cash;
    }
    out.avgStock = sumStock * 100 / kProbabilityTrials;
    out.avgBond = sumBond * 100 / kProbabilityTrials;
    out.avgCash = sumCash * 100 / kProbabilityTrials;
    const int result = successes * 100 / kProbabilityTrials;
    out.probability = result >= 100 ? 99 : result;
    return out;
}

}  // namespace kv::reference
