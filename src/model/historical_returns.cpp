/*
 * Holds built-in historical return averages and two risk-weight tables, and turns an asset mix and
 * a holding period into a risk score from 0 to 10. loadRiskArrays fills a HistoricalReturns; until
 * then every average and weight is 0. setDefaultRois, historicalRow and both risk functions read
 * it, and durationIndex picks the table slot that the risk functions use.
 */
#include "model/historical_returns.h"

#include <cmath>

#include "model/records.h"

namespace kv {

namespace {

// Stock weights by half-year slot; they never rise as the slot grows, so longer holds score lower.
constexpr std::array<float, kRiskSlots> kStockRisk = {
    10, 10, 10, 9, 8, 7.5f, 6.7f, 6, 5.5f, 5, 4.5f, 4.1f, 3.9f, 3.6f,
    3.4f, 3.2f, 3, 2.8f, 2.6f, 2.4f, 2.3f, 2.2f, 2.1f, 2.1f, 2, 2, 1.9f,
    1.9f, 1.9f, 1.8f, 1.8f, 1.8f, 1.7f, 1.7f, 1.7f, 1.6f, 1.6f, 1.6f, 1.5f, 1.5f, 1.5f};

constexpr std::array<float, kRiskSlots> kBondRisk = {
    4, 3.5f, 3, 2.7f, 2.4f, 2.2f, 2, 1.9f, 1.8f, 1.7f, 1.6f, 1.5f, 1.5f, 1.4f,
    1.4f, 1.3f, 1.3f, 1.3f, 1.2f, 1.2f, 1.2f, 1.2f, 1.2f, 1.1f, 1.1f, 1.1f, 1.1f,
    1.1f, 1.1f, 1.1f, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

}  // namespace

double* HistoricalReturns::averageInFileOrder(int n) {
    double* order[15] = {&hist1926Stock, &hist1926Bond, &hist1926Cash, &hist1960Stock,
                         &hist1960Bond,  &hist1960Cash, &hist1969Stock, &hist1969Bond,
                         &hist1969Cash,  &hist1979Stock, &hist1979Bond, &hist1979Cash,
                         &hist1989Stock, &hist1989Bond, &hist1989Cash};
    // An index outside 0..14 gives nullptr. A valid result points into this object and lives only
    // as long as it does.
    if (n < 0 || n >= 15) return nullptr;
    return order[n];
}

void loadRiskArrays(HistoricalReturns& h) {
    h.hist1926Stock = 11.35; h.hist1926Bond = 5.68; h.hist1926Cash = 3.53;
    h.hist1960Stock = 9.03;  h.hist1960Bond = 7.14; h.hist1960Cash = 4.97;
    h.hist1969Stock = 8.87;  h.hist1969Bond = 8.12; h.hist1969Cash = 5.28;
    h.hist1979Stock = 10.79; h.hist1979Bond = 8.86; h.hist1979Cash = 4.98;
    h.hist1989Stock = 8.29;  h.hist1989Bond = 7.93; h.hist1989Cash = 2.98;
    h.stockRisk = kStockRisk;
    h.bondRisk = kBondRisk;
}

void setDefaultRois(const HistoricalReturns& h, AssetMix& mix) {
    mix.stockROI = static_cast<float>(h.hist1926Stock);
    mix.bondROI = static_cast<float>(h.hist1926Bond);
    mix.cashROI = static_cast<float>(h.hist1926Cash);
}

bool historicalRow(const HistoricalReturns& h, int roiSource, double& stock, double& bond,
                   double& cash) {
    // Source codes do not follow field order: 2 is 1969 and 5 is 1960. Any other code, such as 0
    // or 6, returns false and leaves the outputs untouched.
    switch (roiSource) {
        case 1: stock = h.hist1926Stock; bond = h.hist1926Bond; cash = h.hist1926Cash; return true;
        case 2: stock = h.hist1969Stock; bond = h.hist1969Bond; cash = h.hist1969Cash; return true;
        case 3: stock = h.hist1979Stock; bond = h.hist1979Bond; cash = h.hist1979Cash; return true;
        case 4: stock = h.hist1989Stock; bond = h.hist1989Bond; cash = h.hist1989Cash; return true;
        case 5: stock = h.hist1960Stock; bond = h.hist1960Bond; cash = h.hist1960Cash; return true;
        default: return false;
    }
}

int durationIndex(double durationYears) {
    if (!(durationYears > 0)) return 0;  // negative and NaN durations use the shortest period
    // Two slots per year, truncated: 3.7 years gives trunc(7.4) = 7, and 25 years gives 50, which
    // is clamped to slot 40.
    const double i = std::trunc(2.0 * durationYears);
    return i > kRiskSlots - 1 ? kRiskSlots - 1 : static_cast<int>(i);
}

double calcRisk(const HistoricalReturns& h, const AssetMix& mix, double durationYears) {
    const int i = durationIndex(durationYears);
    // A return at or below the reference keeps the factor at 2; only a higher return scales it, so
    // a stock return of 25.96 gives 4.
    double stockFactor = 2.0 * mix.stockROI / kStockReferenceReturn;
    if (stockFactor < 2) stockFactor = 2;
    double bondFactor = 2.0 * mix.bondROI / kBondReferenceReturn;
    if (bondFactor < 2) bondFactor = 2;
    // Cash counts at weight 1. For 60% stocks and 40% bonds at reference returns over 20 years:
    // (2·60·1.5 + 2·40·1)/100 = 2.6. At 0 years the same mix gives 15.2, which is capped to 10.
    double risk = (stockFactor * mix.stockPct * h.stockRisk[i] +
                   bondFactor * mix.bondPct * h.bondRisk[i] + mix.cashPct) /
                  100.0;
    if (risk > 10) risk = 10;
    return risk;
}

double calcRisk0(const HistoricalReturns& h, const AssetMix& mix, double durationYears) {
    const int i = durationIndex(durationYears);
    // One blended factor with no floor. Only an exact 0, as for an all-cash mix, becomes 2. All
    // stocks at the reference return gives 2·(12.98·100/12.98)/100 = 2.
    double f = 2.0 * (mix.stockROI * mix.stockPct / kStockReferenceReturn +
                      mix.bondROI * mix.bondPct / kBondReferenceReturn) /
               100.0;
    if (f == 0) f = 2;
    double risk = (f * (mix.stockPct * h.stockRisk[i] + mix.bondPct * h.bondRisk[i]) + mix.cashPct) /
                  100.0;
    if (risk > 10) risk = 10;
    return risk;
}

}  // namespace kv
