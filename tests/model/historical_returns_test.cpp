/*
 * Checks the built-in return and risk tables, the lookups that pick a period's averages by
 * calculator code or by file position, the mapping of a duration to a risk-table index, and the
 * two risk-factor calculations. The RiskTest fixture loads the tables and then passes them to
 * setDefaultRois. Each test therefore starts from the built-in values and sets only the allocation
 * it needs.
 */
#include "model/historical_returns.h"

#include <limits>

#include <gtest/gtest.h>

#include "model/records.h"

namespace kv {
namespace {

class RiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        loadRiskArrays(hist);
        setDefaultRois(hist, mix);
    }
    void allocate(float stocks, float bonds, float cash) {
        mix.stockPct = stocks;
        mix.bondPct = bonds;
        mix.cashPct = cash;
    }
    HistoricalReturns hist;
    AssetMix mix;
};

TEST_F(RiskTest, BuiltInTables) {
    EXPECT_FLOAT_EQ(mix.stockROI, 11.35f);
    EXPECT_DOUBLE_EQ(hist.hist1960Stock, 9.03);
    EXPECT_DOUBLE_EQ(hist.hist1989Cash, 2.98);
    EXPECT_FLOAT_EQ(hist.stockRisk[0], 10);
    EXPECT_FLOAT_EQ(hist.stockRisk[20], 2.3f);
    EXPECT_FLOAT_EQ(hist.bondRisk[20], 1.2f);
    EXPECT_FLOAT_EQ(hist.stockRisk[40], 1.5f);
    EXPECT_FLOAT_EQ(hist.bondRisk[40], 1);
    // Codes follow the calculator's options, not the periods' order: 1960 is 5.
    double s = 0, b = 0, c = 0;
    ASSERT_TRUE(historicalRow(hist, 5, s, b, c));
    EXPECT_DOUBLE_EQ(s, 9.03);
    ASSERT_TRUE(historicalRow(hist, 2, s, b, c));
    EXPECT_DOUBLE_EQ(b, 8.12);
    EXPECT_FALSE(historicalRow(hist, 0, s, b, c));
    EXPECT_FALSE(historicalRow(hist, 6, s, b, c));
    // The file order is 1926, 1960, 1969, 1979, 1989.
    EXPECT_EQ(hist.averageInFileOrder(3), &hist.hist1960Stock);
    EXPECT_EQ(hist.averageInFileOrder(14), &hist.hist1989Cash);
    EXPECT_EQ(hist.averageInFileOrder(15), nullptr);
}

TEST_F(RiskTest, DurationIndex) {
    // The cases fit twice the duration, truncated and clamped to 0..40. 4.9 years gives 9.8, hence
    // 9, and 20 years reaches the top at 40. Negative and NaN durations land at 0.
    EXPECT_EQ(durationIndex(0), 0);
    EXPECT_EQ(durationIndex(4.9), 9);
    EXPECT_EQ(durationIndex(20), 40);
    EXPECT_EQ(durationIndex(75), 40);
    EXPECT_EQ(durationIndex(-3), 0);
    EXPECT_EQ(durationIndex(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(durationIndex(1e300), 40);
}

TEST_F(RiskTest, RiskFactorCases) {
    allocate(60, 30, 10);
    EXPECT_NEAR(calcRisk(hist, mix, 10), 3.58, 1e-5);

    allocate(0, 0, 100);
    // All cash gives a factor of 1 at every duration, while an empty allocation below gives 0.
    for (double d : {0.0, 3.0, 12.0, 30.0}) EXPECT_NEAR(calcRisk(hist, mix, d), 1, 1e-9);

    allocate(100, 0, 0);
    EXPECT_DOUBLE_EQ(calcRisk(hist, mix, 1), 10);
    EXPECT_DOUBLE_EQ(calcRisk(hist, mix, 4.6), 10);
    EXPECT_NEAR(calcRisk(hist, mix, 5), 9, 1e-5);
    EXPECT_NEAR(calcRisk(hist, mix, 20), 3, 1e-5);

    allocate(0, 0, 0);
    EXPECT_EQ(calcRisk(hist, mix, 10), 0);
}

TEST_F(RiskTest, OnlyReturnsAboveTheReferencesRaiseTheFactor) {
    // A stock return of 10, below the default 11.35, leaves the factor at the same 3 the default
    // gives at 20 years.
    allocate(100, 0, 0);
    mix.stockROI = 10;
    EXPECT_NEAR(calcRisk(hist, mix, 20), 3, 1e-5);
    mix.stockROI = 25.96f;  // twice the reference doubles the stock factor to 4
    EXPECT_NEAR(calcRisk(hist, mix, 20), 6, 1e-4);
}

TEST_F(RiskTest, AlternativeFactor) {
    allocate(0, 0, 0);
    EXPECT_EQ(calcRisk0(hist, mix, 10), 0);
    allocate(0, 0, 100);
    EXPECT_NEAR(calcRisk0(hist, mix, 10), 1, 1e-9);
    allocate(100, 0, 0);
    mix.stockROI = 12.98f;
    EXPECT_NEAR(calcRisk0(hist, mix, 20), 3, 1e-4);
}

}  // namespace
}  // namespace kv
