#include "calculators/allocation_search.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "calculators/allocation_search_reference.h"
#include "calculators/history_fixture.h"
#include "engine/engine.h"
#include "model/historical_returns.h"
#include "model/plan_document.h"

namespace kv {
namespace {

struct Mix {
    float stocks, bonds, cash;
};

// The built-in tables, the 1926 returns and a duration of 10 years, with no
// Monte Carlo history.
class AllocationTest : public ::testing::Test {
protected:
    AllocationTest() {
        loadRiskArrays(doc.hist);
        setDefaultRois(doc.hist, doc.mix);
        setMix(40, 30, 30);
        s.fixedValue = 30;
    }
    void setMix(float stocks, float bonds, float cash) {
        doc.mix.stockPct = stocks;
        doc.mix.bondPct = bonds;
        doc.mix.cashPct = cash;
    }
    Mix mix() const { return {doc.mix.stockPct, doc.mix.bondPct, doc.mix.cashPct}; }

    PlanDocument doc;
    Engine e{doc};
    RoiCalcState s;
};

void expectMix(const Mix& got, float stocks, float bonds, float cash) {
    EXPECT_EQ(got.stocks, stocks);
    EXPECT_EQ(got.bonds, bonds);
    EXPECT_EQ(got.cash, cash);
}

TEST_F(AllocationTest, ScoreOfSixtyThirtyTenAtSevenPercent) {
    setMix(60, 30, 10);
    EXPECT_NEAR(quality(e, s, 7), 6.42, 1e-5);
    // The margin (about 1.665) is what the blended 8.867 must clear.
    EXPECT_EQ(quality(e, s, 7.21), 0);
    EXPECT_GT(quality(e, s, 7.2), 0);
}

struct SearchCase {
    const char* target;
    float stocks, bonds, cash;
};

TEST_F(AllocationTest, SearchFindsTheLeastRiskyAllocationForEachTarget) {
    const SearchCase cases[] = {
        {"5", 36, 1, 63},  {"6", 51, 0, 49},  {"7", 66, 0, 34},     {"8", 80, 2, 18},
        {"9", 95, 1, 4},   {"10", 100, 0, 0}, {"15.00", 100, 0, 0}, {"7.00 %", 66, 0, 34},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.target);
        RoiCalcState fresh;
        EXPECT_TRUE(calcAssetAlloc(e, fresh, c.target).empty());
        expectMix(mix(), c.stocks, c.bonds, c.cash);
        EXPECT_FLOAT_EQ(fresh.targetRoi, static_cast<float>(std::atof(c.target)));
        EXPECT_EQ(fresh.ratioBars[0], c.stocks);
        EXPECT_EQ(fresh.ratioBars[1], c.bonds);
        EXPECT_EQ(fresh.ratioBars[2], c.cash);
    }
}

TEST_F(AllocationTest, FoundZeroMakesItsClassFixedAndSwitchesSuggestionOff) {
    s.suggestOn = true;
    calcAssetAlloc(e, s, "7");
    EXPECT_EQ(s.fixedClass, AssetClass::Bonds);
    EXPECT_EQ(s.fixedValue, 0);
    EXPECT_FALSE(s.suggestOn);
    EXPECT_NEAR(doc.mix.mixROI, (11.35f * 66 + 3.53f * 34) / 100, 1e-5);
}

TEST_F(AllocationTest, FallbackGoesToTheHighestExpectedReturn) {
    struct Case {
        float stockRoi, bondRoi, cashRoi;
        float stocks, bonds, cash;
    };
    const Case cases[] = {
        {11.35f, 5.68f, 3.53f, 100, 0, 0},
        {6, 6, 3, 0, 100, 0},   // equal stocks and bonds above cash: bonds
        {4, 7, 3, 0, 100, 0},
        {3, 3, 3, 0, 0, 100},   // cash at least as high as both: cash
        {2, 1, 5, 0, 0, 100},
    };
    for (const Case& c : cases) {
        doc.mix.stockROI = c.stockRoi;
        doc.mix.bondROI = c.bondRoi;
        doc.mix.cashROI = c.cashRoi;
        RoiCalcState fresh;
        calcAssetAlloc(e, fresh, "40");
        expectMix(mix(), c.stocks, c.bonds, c.cash);
    }
}

TEST_F(AllocationTest, TargetTextThatIsNotANumberSearchesForZero) {
    calcAssetAlloc(e, s, "abc");
    EXPECT_EQ(s.targetRoi, 0);
    // Every allocation clears 0; all cash has the least risk.
    expectMix(mix(), 0, 0, 100);
}

TEST_F(AllocationTest, EqualScoresKeepTheFirstCandidate) {
    // Every allocation has a risk factor of 1, so every acceptable one scores
    // 9. Cash earns nothing: with no stocks, 36 % bonds is the first to clear
    // the target, and later equal scores (up to all stocks) do not replace it.
    doc.mix.stockROI = doc.mix.bondROI = 5;
    doc.mix.cashROI = 0;
    doc.hist.stockRisk.fill(0.5f);
    doc.hist.bondRisk.fill(0.5f);
    setMix(100, 0, 0);
    EXPECT_FLOAT_EQ(quality(e, s, 1), 9);
    calcAssetAlloc(e, s, "1");
    expectMix(mix(), 0, 36, 64);
}

TEST_F(AllocationTest, SuggestionForTenYearsAndMiddleTolerance) {
    s.suggestOn = true;
    s.durationTenths = 100;
    s.riskTolerance = 50;
    EXPECT_TRUE(suggest(doc, s).empty());
    expectMix(mix(), 47, 39, 14);
    // The suggestion's own bar changes leave it on.
    EXPECT_TRUE(s.suggestOn);
    EXPECT_FALSE(s.suggesting);
}

TEST_F(AllocationTest, SuggestionWaitsForItsCheckBox) {
    s.suggestOn = false;
    suggest(doc, s);
    expectMix(mix(), 40, 30, 30);
}

TEST_F(AllocationTest, UserChangeBalancesTheThirdClass) {
    struct Case {
        AssetClass fixed, changed;
        const char* text;
        float stocks, bonds, cash;
    };
    const Case cases[] = {
        {AssetClass::Cash, AssetClass::Stocks, "50", 50, 20, 30},
        {AssetClass::Cash, AssetClass::Bonds, "10", 60, 10, 30},
        {AssetClass::Bonds, AssetClass::Stocks, "45", 45, 30, 25},
        {AssetClass::Bonds, AssetClass::Cash, "20", 50, 30, 20},
        {AssetClass::Stocks, AssetClass::Bonds, "35.5", 40, 36, 24},  // halves to even
        {AssetClass::Stocks, AssetClass::Cash, "10", 40, 50, 10},
    };
    for (const Case& c : cases) {
        setMix(40, 30, 30);
        RoiCalcState st;
        st.fixedClass = c.fixed;
        st.fixedValue = classPct(doc, c.fixed);
        ASSERT_TRUE(ratioTyped(doc, st, c.changed, c.text, true));
        expectMix(mix(), c.stocks, c.bonds, c.cash);
        EXPECT_EQ(st.fixedClass, c.fixed);
    }
}

TEST_F(AllocationTest, ProgramWritesDoNotBalance) {
    ASSERT_TRUE(ratioTyped(doc, s, AssetClass::Stocks, "50", false));
    expectMix(mix(), 50, 30, 30);
}

TEST_F(AllocationTest, TypedZeroBalancesThenBecomesFixed) {
    // Cash fixed at 30: a 0 in the bond box moves stocks to 70 and fixes bonds.
    ASSERT_TRUE(ratioTyped(doc, s, AssetClass::Bonds, "0", true));
    expectMix(mix(), 70, 0, 30);
    EXPECT_EQ(s.fixedClass, AssetClass::Bonds);
    EXPECT_EQ(s.fixedValue, 0);
}

TEST_F(AllocationTest, BalancedZeroFixesTheAbsorbingClass) {
    ASSERT_TRUE(ratioTyped(doc, s, AssetClass::Stocks, "70", true));
    expectMix(mix(), 70, 0, 30);
    EXPECT_EQ(s.fixedClass, AssetClass::Bonds);
}

TEST_F(AllocationTest, RatioBoxRefusesBadTextAndKeepsTheMix) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"abc", "Stock ratio must be numeric between 0 and 100"},
        {"NaN", "Stock ratio must be numeric between 0 and 100"},
        {"inf", "Stock ratio must be numeric between 0 and 100"},
        {"1e40", "Stock ratio must be numeric between 0 and 100"},
        {"71", "Stock ratio cannot exceed 70"},
        {"1e9", "Stock ratio cannot exceed 70"},
        {"-1", "Stock ratio cannot be less than 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Check k = ratioTyped(doc, s, AssetClass::Stocks, c.text, true);
        EXPECT_FALSE(k);
        EXPECT_EQ(k.message, c.message);
        expectMix(mix(), 40, 30, 30);
    }
}

TEST_F(AllocationTest, BlankRatioCountsAsZero) {
    ASSERT_TRUE(ratioTyped(doc, s, AssetClass::Stocks, "", true));
    expectMix(mix(), 0, 70, 30);
    EXPECT_EQ(s.fixedClass, AssetClass::Stocks);
}

TEST_F(AllocationTest, ShowAllocationRoundsThroughTheBoxes) {
    setMix(33.333f, 33.333f, 33.334f);
    EXPECT_TRUE(showAllocation(doc, s).empty());
    expectMix(mix(), 33, 33, 33);
    EXPECT_EQ(s.fixedValue, 33);  // cash is fixed and took its new value
}

TEST_F(AllocationTest, SuggestionSurvivesUnchangedBarsOnly) {
    s.suggestOn = true;
    setMix(40, 30, 30);
    showAllocation(doc, s);  // the bars already hold these values
    EXPECT_TRUE(s.suggestOn);
    setMix(41, 29, 30);
    showAllocation(doc, s);
    EXPECT_FALSE(s.suggestOn);
}

// With Monte Carlo history the search maximises the probability of the target.
TEST_F(AllocationTest, WithHistoryTheScoreIsTheProbability) {
    installSwingingHistory(e.prob, 1000);
    setMix(60, 30, 10);
    double a = 0, b = 0, c = 0;
    const int p = returnProbability(e, 7, 10, a, b, c);
    EXPECT_EQ(quality(e, s, 7), static_cast<float>(p));

    calcAssetAlloc(e, s, "7");
    const Mix found = mix();
    EXPECT_EQ(found.stocks + found.bonds + found.cash, 100);
    const float bestScore = quality(e, s, 7);
    EXPECT_GT(bestScore, 0);
    // No whole-percent allocation scores higher.
    for (int stocks = 0; stocks <= 100; stocks += 5) {
        for (int bonds = 0; bonds <= 100 - stocks; bonds += 5) {
            setMix(stocks, bonds, 100 - stocks - bonds);
            EXPECT_LE(quality(e, s, 7), bestScore);
        }
    }
}

TEST_F(AllocationTest, HistoryTooShortEverywhereFallsBack) {
    installSwingingHistory(e.prob, 60);  // five years of months
    s.duration = 10;
    calcAssetAlloc(e, s, "7");
    expectMix(mix(), 100, 0, 0);
}

TEST_F(AllocationTest, ZeroDurationUsesTheRiskScoreEvenWithHistory) {
    installSwingingHistory(e.prob, 1000);
    s.duration = 0;
    setMix(60, 30, 10);
    EXPECT_NEAR(quality(e, s, 5), 10 - calcRisk(doc.hist, doc.mix, 0), 1e-5);
}

// The search scores every candidate over trials drawn once per search; it must
// find what scoring each candidate with a probability of its own found: a best
// probability in between, 99 reached early, 0 everywhere, and series too short
// everywhere (both fall back).
TEST_F(AllocationTest, SearchOverSharedTrialsFindsWhatEachCandidateAloneFound) {
    const std::vector<double> histories[][3] = {
        {swingingLevels(1000, 0.08, 0.25), swingingLevels(1000, 0.05, 0.08),
         swingingLevels(1000, 0.04, 0.02)},
        // Bonds of 100 months, wild stocks.
        {swingingLevels(1000, 0.07, 0.45), swingingLevels(100, 0.06, 0.05),
         swingingLevels(1000, 0.035, 0.01)},
        // Stocks of 400 months.
        {swingingLevels(400, 0.09, 0.3), swingingLevels(1000, 0.05, 0.08),
         swingingLevels(1000, 0.04, 0.02)},
    };
    const struct {
        int history;
        float duration;
        const char* target;
    } cases[] = {
        {0, 1, "7"},      // 95/1/4 at 54
        {0, 7.5, "9.25"}, // 78/21/1 at 43
        {0, 10, "3"},     // all cash reaches 99
        {1, 1, "3"},      // 0/27/73 at 94
        {1, 7.5, "7"},    // 0/88/12 reaches 99
        {1, 40, "9.25"},  // bonds at their expected return beyond 100 months; 0 everywhere
        {2, 1, "9.25"},   // 93/3/4 at 65
        {2, 10, "7"},     // 99/0/1 at 56
        {2, 40, "7"},     // stocks too short everywhere
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.history) + ", " + std::to_string(c.duration) +
                     " years, target " + c.target);
        const std::vector<double>* h = histories[c.history];
        ASSERT_TRUE(installHistory(e.prob, h[0], h[1], h[2]));
        RoiCalcState fresh;
        fresh.duration = c.duration;
        const reference::AllocationFound want = reference::searchByProbability(
            e.prob, doc.mix, static_cast<float>(std::atof(c.target)), c.duration);
        calcAssetAlloc(e, fresh, c.target);
        expectMix(mix(), want.stocks, want.bonds, want.cash);
        if (want.best > 0) {
            EXPECT_EQ(quality(e, fresh, fresh.targetRoi), want.best);
        }
    }
}

}  // namespace
}  // namespace kv
