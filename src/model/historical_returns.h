#pragma once
// Average yearly returns of stocks, bonds and cash over five historical periods,
// and the risk weights by holding period that the ROI calculator uses.

#include <array>

namespace kv {

struct AssetMix;

inline constexpr int kRiskSlots = 41;  // durations 0 to 20 years and longer, by half years

// The reference returns of stocks and bonds in the risk factor: returns up to
// these leave a class's risk weight alone, higher ones raise it in proportion.
inline constexpr double kStockReferenceReturn = 12.98;
inline constexpr double kBondReferenceReturn = 5.71;

struct HistoricalReturns {
    double hist1926Stock = 0, hist1926Bond = 0, hist1926Cash = 0;
    double hist1960Stock = 0, hist1960Bond = 0, hist1960Cash = 0;
    double hist1969Stock = 0, hist1969Bond = 0, hist1969Cash = 0;
    double hist1979Stock = 0, hist1979Bond = 0, hist1979Cash = 0;
    double hist1989Stock = 0, hist1989Bond = 0, hist1989Cash = 0;
    std::array<float, kRiskSlots> stockRisk{};
    std::array<float, kRiskSlots> bondRisk{};

    // The fifteen averages in the order a tax-table file supplies them:
    // 1926 stocks, bonds, cash; 1960; 1969; 1979; 1989.
    double* averageInFileOrder(int n);
};

// Built-in averages and both risk tables.
void loadRiskArrays(HistoricalReturns& hist);

// The 1926 averages become the mix's expected returns.
void setDefaultRois(const HistoricalReturns& hist, AssetMix& mix);

// Whether an ROI source code names a historical period (1..5), and its row.
bool historicalRow(const HistoricalReturns& hist, int roiSource, double& stock, double& bond,
                   double& cash);

// Index into the risk tables for a holding period in years.
int durationIndex(double durationYears);

// Volatility risk factor (0..10) of the mix's allocation and returns over a holding period.
double calcRisk(const HistoricalReturns& hist, const AssetMix& mix, double durationYears);

// Alternative risk factor, capped at 10 like calcRisk.
double calcRisk0(const HistoricalReturns& hist, const AssetMix& mix, double durationYears);

}  // namespace kv
