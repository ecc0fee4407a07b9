/*
 * Tests the Monte Carlo success-probability engine against synthetic and shipped return histories.
 * The fixture builds the reference plan, solves it with calcGoal, marks it complete and switches
 * the analysis on. Each test then loads stock, bond and cash level series through installHistory.
 * It calls calcSuccessProbability, calcProbability, probChkClick or returnProbability and checks
 * the percentages, the rates left in the plan, the host's recorded calls and the stored setting.
 * The series helpers make outcomes predictable: flat levels give no growth, and a constant rate
 * gives every window the same return. The last tests check returnProbability, and trials drawn
 * once by drawReturnTrials, against a reference implementation over many histories, durations,
 * targets and allocations.
 */
#include "engine/monte_carlo.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/accumulation.h"
#include "engine/distribution.h"
#include "engine/engine.h"
#include "engine/engine_host.h"
#include "engine/history_file.h"
#include "engine/plan_rules.h"
#include "engine/recalc.h"
#include "engine/reference_plan.h"
#include "engine/return_probability_reference.h"
#include "model/historical_returns.h"
#include "model/plan_document.h"
#include "model/settings_store.h"
#include "support/in_memory_settings_store.h"
#include "support/recording_engine_host.h"

namespace kv {
namespace {

using Kind = RecordingEngineHost::Kind;

// Monthly levels of `months` months growing at the yearly rate that
// yearRate(month) gives for each month (monthly compounding).
std::vector<double> levels(int months, const std::function<double(int)>& yearRate) {
    std::vector<double> out;
    // The series starts at 100, so a zero rate reproduces flat() exactly, since pow(1, 1/12) is 1.
    double level = 100;
    for (int j = 0; j < months; ++j) {
        // Month 0 keeps the starting level, so yearRate is only asked for months 1 and later. Each
        // month multiplies by the twelfth root of 1 + rate, so twelve months compound to the
        // yearly rate. For example, a rate of 1.0 gives about 1.0595 a month and doubles the level
        // over a year.
        if (j > 0) level *= std::pow(1 + yearRate(j), 1.0 / 12);
        out.push_back(level);
    }
    return out;
}

// Flat stock levels still leave stocks at 2% a year in the trials, as
// FlatHistoryGivesStocksExactlyTwoPercent expects.
std::vector<double> flat(int months) { return std::vector<double>(months, 100.0); }

// A history whose yearly returns swing between good and bad years, so that
// the windows of the trials differ.
std::vector<double> swinging(int months, double mean, double swing) {
    // sin(j / 23) repeats about every 144.5 months, roughly twelve years, so windows of a few
    // years fall on different parts of the wave. The yearly rate ranges over mean ± swing; for
    // example, 0.08 ± 0.25 runs from -17% to +33%.
    return levels(months, [=](int j) { return mean + swing * std::sin(j / 23.0); });
}

// A scripted ProbabilityHost: it records each question, counts seekHistory calls and keeps
// settings in memory so tests can read what the engine stored.
class TestProbabilityHost final : public ProbabilityHost {
public:
    bool visible = true;
    std::deque<bool> answers;  // scripted Yes (true) / No; No once they run out
    std::vector<std::string> asked;
    int seeks = 0;
    // Lets a test act during a seek, for example installing history on the second seek only.
    std::function<void(ProbabilityState&)> onSeek;
    InMemorySettingsStore store;

    bool isPlannerVisible() const override { return visible; }
    bool askYesNo(const std::string& text) override {
        asked.push_back(text);
        // With an empty script every question is answered No, so a default host declines every
        // retry.
        if (answers.empty()) return false;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    void seekHistory(ProbabilityState& prob) override {
        ++seeks;
        if (onSeek) onSeek(prob);
    }
    SettingsStore& settings() override { return store; }

    std::string monteCarloSetting() const {
        return getSettingCompat(store, kMonteCarloKey, "<none>");
    }
};

// The reference plan (45 years old, distributions from 65), solved, with the
// analysis switched on and both phases active.
class MonteCarloTest : public ::testing::Test {
protected:
    // The host is attached before calcGoal so the solve reports to it; clear() then drops those
    // calls, leaving each test only its own.
    void SetUp() override {
        testplans::buildReferencePlan(e);
        e.host = &host;
        ASSERT_TRUE(calcGoal(e));
        doc.app.planComplete = true;
        e.prob.probOn = true;
        host.clear();
    }

    void install(const std::vector<double>& s, const std::vector<double>& b,
                 const std::vector<double>& c) {
        // Wrapping the call in ASSERT stops the test at once if a series is refused, instead of
        // running trials without history.
        ASSERT_TRUE(installHistory(e.prob, s, b, c));
    }

    // A fixed allocation (the proposed one): the trials then change only the returns.
    void fixAllocation(float stock, float bond, float cash) {
        // probMix 2 is the mode these tests use to hold the allocation;
        // AgeBasedAllocationCountsTheYearOffset uses 0 instead.
        doc.alg.probMix = 2;
        doc.mix.stockPct = stock;
        doc.mix.bondPct = bond;
        doc.mix.cashPct = cash;
    }

    // Years until distributions times 12; 45 to 65 gives 240 months, which
    // StockSeriesMustCoverThePhase asserts after moving the start age.
    double savingMonths() const { return (doc.plan.distStartAge - doc.plan.curAge) * 12; }
    // Ages and years may be fractional, so callers truncate this before counting levels.
    double planMonths() const {
        return (doc.plan.distYears + doc.plan.distStartAge - doc.plan.curAge) * 12;
    }

    PlanDocument doc;
    // e takes doc by reference, so doc must be declared first; members are built in declaration
    // order.
    Engine e{doc};
    RecordingEngineHost host;
    // Separate from host: host records the engine's calls, while probHost answers questions and
    // holds settings.
    TestProbabilityHost probHost;
};

TEST_F(MonteCarloTest, InstallPlacesTheMostRecentMonthInTheLastSlot) {
    std::vector<double> many(1200);
    for (int j = 0; j < 1200; ++j) many[j] = 1 + j;
    // Levels 1 to 1200 lose their first 199 when only 1001 are kept, so slot 0 holds 200 and slot
    // 1000 holds 1200. The 24 bond levels fill slots 977 to 1000, and slot 976 stays 0.
    install(many, flat(24), flat(1));
    const ProbabilityState& pr = e.prob;
    EXPECT_TRUE(pr.histLoaded);
    EXPECT_EQ(pr.histStockMonths, 1001) << "only the most recent 1001 months are kept";
    EXPECT_EQ(pr.histStockSeries[1000], 1200);
    EXPECT_EQ(pr.histStockSeries[0], 200);
    EXPECT_EQ(pr.histBondMonths, 24);
    EXPECT_EQ(pr.histBondSeries[1001 - 24], 100);
    EXPECT_EQ(pr.histBondSeries[1000 - 24], 0);
    EXPECT_EQ(pr.histCashMonths, 1);

    // Levels that are not numbers above 0 are refused and change nothing.
    ProbabilityState other;
    // Each call carries one bad series (a zero level, a NaN, or an empty series). `other` is still
    // unloaded after all three, so a refusal leaves no partial data behind.
    EXPECT_FALSE(installHistory(other, std::vector<double>{0.0, 1.0}, flat(3), flat(3)));
    EXPECT_FALSE(installHistory(other, flat(3), std::vector<double>{1.0, NAN}, flat(3)));
    EXPECT_FALSE(installHistory(other, flat(3), flat(3), std::vector<double>{}));
    EXPECT_FALSE(other.histLoaded);
    EXPECT_EQ(other.histStockMonths, 0);
}

TEST_F(MonteCarloTest, FlatHistoryGivesStocksExactlyTwoPercent) {
    install(flat(1001), flat(1001), flat(1001));
    fixAllocation(100, 0, 0);
    // Mode -1 is the savings-phase run; the tests measure its coverage against savingMonths().
    EXPECT_GE(calcSuccessProbability(e, -1), 0);
    // The rates the last trial step left in the plan.
    EXPECT_EQ(doc.plan.postROI, 2.0);
    // The growth factor follows postROI as 1 + 2/100.
    EXPECT_EQ(e.st.postGrowth, 1.02);
    EXPECT_EQ(e.prob.trialBondRate, 0.0);
    EXPECT_EQ(e.prob.trialCashRate, 0.0);
    // The flag is cleared after the last trial, so later projections use the plan's own rates
    // again.
    EXPECT_FALSE(e.prob.inTrial);
}

TEST_F(MonteCarloTest, ShortBondAndCashSeriesFallBackToTheExpectedReturns) {
    struct Case {
        int bondMonths, cashMonths;
    };
    // 24 months is shorter than the 240 savings months, so each case makes bonds, cash or both
    // fall back.
    for (const Case c : {Case{24, 1001}, Case{1001, 24}, Case{24, 24}}) {
        SCOPED_TRACE(std::to_string(c.bondMonths) + " bond and " + std::to_string(c.cashMonths) +
                     " cash months");
        install(flat(1001), flat(c.bondMonths), flat(c.cashMonths));
        fixAllocation(50, 30, 20);
        ASSERT_GE(calcSuccessProbability(e, -1), 0);
        const bool bondOk = c.bondMonths > savingMonths();
        const bool cashOk = c.cashMonths > savingMonths();
        EXPECT_EQ(e.prob.trialBondOk, bondOk);
        EXPECT_EQ(e.prob.trialCashOk, cashOk);
        const double bond = bondOk ? 0.0 : doc.mix.bondROI / 100.0;
        const double cash = cashOk ? 0.0 : doc.mix.cashROI / 100.0;
        // With 50/30/20 and only bonds short, postROI = 50 × 0.02 + 30 × bondROI/100 + 20 × 0,
        // since flat cash that covers the phase earns nothing.
        EXPECT_DOUBLE_EQ(doc.plan.postROI, doc.mix.stockPct * 0.02 + doc.mix.bondPct * bond +
                                               doc.mix.cashPct * cash);
    }
}

TEST_F(MonteCarloTest, StockSeriesMustCoverThePhase) {
    doc.plan.distStartAge = doc.plan.curAge + 20.0;
    const int months = 240;
    ASSERT_EQ(savingMonths(), months);
    install(flat(100), flat(1001), flat(1001));
    // 100 levels cannot cover 240 months, whether the savings phase (-1) or the whole plan (0) is
    // asked for.
    EXPECT_EQ(calcSuccessProbability(e, -1), -1);
    EXPECT_EQ(calcSuccessProbability(e, 0), -1);
    // A window of m months reads m + 1 levels: a series of exactly m levels
    // does not cover it, one more does.
    install(flat(months), flat(1001), flat(1001));
    EXPECT_EQ(calcSuccessProbability(e, -1), -1);
    // Bonds and cash at exactly 240 levels are too short, yet the run goes ahead: only the stock
    // series is required, and the others fall back.
    install(flat(months + 1), flat(months), flat(months));
    EXPECT_GE(calcSuccessProbability(e, -1), 0);
    EXPECT_FALSE(e.prob.trialBondOk);
    EXPECT_FALSE(e.prob.trialCashOk);
}

TEST_F(MonteCarloTest, OffOrWithoutHistoryOrUnknownModeGivesMinusOne) {
    EXPECT_EQ(calcSuccessProbability(e, -1), -1) << "no history";
    install(flat(1001), flat(1001), flat(1001));
    e.prob.probOn = false;
    EXPECT_EQ(calcSuccessProbability(e, 0), -1);
    e.prob.probOn = true;
    // Mode 2 is not one the engine runs.
    EXPECT_EQ(calcSuccessProbability(e, 2), -1);
    // No progress was reported, so every refusal happens before any trial starts.
    EXPECT_EQ(host.progressSteps, 0);
}

TEST_F(MonteCarloTest, EveryTrialSucceedingShowsAs99) {
    // Stocks doubling every year: every savings window beats the plan's target.
    install(levels(1001, [](int) { return 1.0; }), flat(1001), flat(1001));
    fixAllocation(100, 0, 0);
    // Even when every trial succeeds the result is capped at 99, and progress advances once per
    // trial.
    EXPECT_EQ(calcSuccessProbability(e, -1), 99);
    EXPECT_EQ(host.progressSteps, kProbabilityTrials);
    // Stocks halving every year: none does.
    install(levels(1001, [](int) { return -0.5; }), flat(1001), flat(1001));
    EXPECT_EQ(calcSuccessProbability(e, -1), 0);
}

TEST_F(MonteCarloTest, SavingsPhaseShorterThanAYearIsAnalysedOverTwelveMonths) {
    // A half-year savings phase is stretched to a 12-month window, which needs 13 levels.
    doc.plan.distStartAge = doc.plan.curAge + 0.5;
    install(flat(12), flat(1001), flat(1001));
    EXPECT_EQ(calcSuccessProbability(e, -1), -1) << "12 levels hold only 11 months";
    install(flat(13), flat(13), flat(13));
    EXPECT_GE(calcSuccessProbability(e, -1), 0);
    // With 13 right-aligned levels there is only one window, and it starts at slot 1001 - 13 =
    // 988.
    EXPECT_EQ(e.prob.trialStockStart, 1001 - 13);
}

TEST_F(MonteCarloTest, WholePlanTrialsLiveTheDistributionYearsAfterTheSavingsYears) {
    // A series just one month longer than the plan fixes every trial's window.
    // Its savings years gain 30% a year and its later years lose 60%: the
    // distribution years must meet the losses, not replay the savings years.
    const double saving = savingMonths();
    // One level more than the truncated plan length leaves a single start slot, so every trial
    // replays the same months.
    const int n = static_cast<int>(std::trunc(planMonths())) + 1;
    auto history = [&](double later) {
        // Months up to the end of saving gain 30% a year; later months use `later`.
        return levels(n, [=](int j) { return j <= saving ? 0.3 : later; });
    };
    fixAllocation(100, 0, 0);
    install(history(-0.6), flat(1001), flat(1001));
    EXPECT_EQ(calcSuccessProbability(e, 0), 0);
    EXPECT_EQ(e.prob.trialStockStart, 1001 - n);
    install(history(0.3), flat(1001), flat(1001));
    EXPECT_EQ(calcSuccessProbability(e, 0), 99);
}

TEST_F(MonteCarloTest, AgeBasedAllocationCountsTheYearOffset) {
    install(flat(1001), flat(1001), flat(1001));
    doc.alg.probMix = 0;
    ProbabilityState& pr = e.prob;
    pr.inTrial = true;
    // Slot 100 lies inside the flat series, so stocks yield 2% there and bonds and cash, both
    // marked covering, yield 0.
    pr.trialStockStart = pr.trialBondStart = pr.trialCashStart = 100;
    pr.trialBondOk = pr.trialCashOk = true;
    pr.trialYearOffset = 20;
    setTrialYearReturns(e, 3);

    PlanDocument expected = doc;
    const Plan& p = doc.plan;
    // The expected allocation passes ten times the years left after age curAge + 3 + 20, halved,
    // so both the year and trialYearOffset count.
    suggestAllocation(expected, 10 * ((p.distYears + p.distStartAge) - (p.curAge + 3.0 + 20.0)) / 2,
                      50);
    EXPECT_EQ(doc.mix.stockPct, expected.mix.stockPct);
    EXPECT_EQ(doc.mix.bondPct, expected.mix.bondPct);
    // Only the stock share earns anything here, so preROI is stockPct times 2%.
    EXPECT_DOUBLE_EQ(doc.plan.preROI, doc.mix.stockPct * 0.02);
    pr.inTrial = false;

    // Outside a trial nothing changes.
    const double before = doc.plan.preROI;
    // Changing stockPct means any recompute would move preROI; an unchanged value shows none
    // happened outside a trial.
    doc.mix.stockPct = 1;
    setTrialYearReturns(e, 3);
    EXPECT_EQ(doc.plan.preROI, before);
}

TEST_F(MonteCarloTest, TwoRunsGiveTheSamePercentagesAndThePlanIsPutBack) {
    install(swinging(1001, 0.08, 0.25), swinging(1001, 0.05, 0.08), flat(1001));
    const Plan before = doc.plan;
    const AssetMix mixBefore = doc.mix;
    // The projection totals are copied before the run so the rows can be compared after it.
    const auto totals = e.res.resTotal;

    calcProbability(e, probHost);
    const ProbabilityState first = e.prob;
    EXPECT_GT(first.probPre, 0);
    EXPECT_LT(first.probPre, 100);
    EXPECT_GE(first.probPost, 0);
    EXPECT_GE(first.probPlan, 0);
    calcProbability(e, probHost);
    // A second run over the same history gives identical percentages.
    EXPECT_EQ(e.prob.probPre, first.probPre);
    EXPECT_EQ(e.prob.probPost, first.probPost);
    EXPECT_EQ(e.prob.probPlan, first.probPlan);

    const ProbabilityDisplay& d = e.prob.display;
    EXPECT_EQ(d.probTxt, std::to_string(first.probPlan) + "%");
    EXPECT_TRUE(d.preProbVisible);
    EXPECT_EQ(d.preProbTxt, " Probability " + std::to_string(first.probPre) + "%");
    EXPECT_TRUE(d.postProbVisible);
    EXPECT_EQ(d.postProbTxt, " Probability " + std::to_string(first.probPost) + "%");

    // The plan's own returns, allocation and projection are back.
    EXPECT_EQ(doc.plan.preROI, before.preROI);
    EXPECT_EQ(doc.plan.postROI, before.postROI);
    EXPECT_EQ(doc.plan.distStartAssets, before.distStartAssets);
    EXPECT_EQ(doc.mix.stockPct, mixBefore.stockPct);
    EXPECT_EQ(doc.mix.mixROI, mixBefore.mixROI);
    EXPECT_EQ(e.st.preGrowth, 1 + before.preROI / 100);
    for (int row = 1; row <= e.res.endRow; ++row) EXPECT_EQ(e.res.resTotal[row], totals[row]);

    // Busy around the run, the status text, and three phases of 100 trials.
    const auto inits = host.callsOf(Kind::InitProgress);
    ASSERT_FALSE(inits.empty());
    // 300 is three phases of 100 trials.
    EXPECT_EQ(inits.front().value, 300);
    // Each of the two runs advanced progress 300 times.
    EXPECT_EQ(host.progressSteps, 2 * 300);
    EXPECT_EQ(host.callsOf(Kind::StatusText).front().text, "Analyzing probability");
    // The first and last recorded calls are SetBusy, the last with 0, so busy state is released
    // after the run.
    EXPECT_EQ(host.calls.front().kind, Kind::SetBusy);
    EXPECT_EQ(host.calls.back().kind, Kind::SetBusy);
    EXPECT_EQ(host.calls.back().value, 0);
}

TEST_F(MonteCarloTest, PhaseSwitchesDecideWhatRuns) {
    install(swinging(1001, 0.08, 0.25), flat(1001), flat(1001));
    struct Case {
        const char* name;
        CheckValue pre, post;
        double yearsToRet;
        bool preRun, postRun, planRun;
    };
    // "distribution only" also runs the whole-plan phase, while "already retired" (0 years to go)
    // skips both the savings and the whole-plan runs.
    for (const Case c : {Case{"both off", 0, 0, 20, false, false, false},
                         Case{"savings only", 1, 0, 20, true, false, false},
                         Case{"distribution only", 0, 1, 20, false, true, true},
                         Case{"already retired", 1, 1, 0, false, true, false}}) {
        SCOPED_TRACE(c.name);
        doc.controls.preToggle = c.pre;
        doc.controls.postToggle = c.post;
        doc.plan.yearsToRet = c.yearsToRet;
        calcProbability(e, probHost);
        const ProbabilityState& pr = e.prob;
        // With savings switched on but not run because retirement has already come, the savings
        // phase reports 100.
        if (c.pre == 1 && !c.preRun) {
            EXPECT_EQ(pr.probPre, 100) << "already retired: the savings phase has succeeded";
        } else {
            EXPECT_EQ(pr.probPre >= 0, c.preRun);
        }
        EXPECT_EQ(pr.probPost >= 0, c.postRun);
        // Without a whole-plan run, probPlan takes the distribution result if that phase is on,
        // else the savings result.
        if (c.planRun) {
            EXPECT_GE(pr.probPlan, 0);
        } else if (c.post == 1) {
            EXPECT_EQ(pr.probPlan, pr.probPost) << "without a whole-plan run";
        } else {
            EXPECT_EQ(pr.probPlan, pr.probPre);
        }
        if (c.pre == 0 && c.post == 0) {
            EXPECT_EQ(pr.probPlan, -1);
            EXPECT_EQ(pr.display.probTxt, "N/A");
            EXPECT_FALSE(pr.display.preProbVisible);
            EXPECT_FALSE(pr.display.postProbVisible);
        }
    }
}

TEST_F(MonteCarloTest, AnalysisOffShowsNotAvailable) {
    install(flat(1001), flat(1001), flat(1001));
    e.prob.probOn = false;
    calcProbability(e, probHost);
    EXPECT_EQ(e.prob.probPost, -1);
    EXPECT_EQ(e.prob.display.probTxt, "N/A");
    // When the analysis is off, no question is asked and no status text is shown.
    EXPECT_TRUE(probHost.asked.empty());
    EXPECT_TRUE(host.callsOf(Kind::StatusText).empty());
}

TEST_F(MonteCarloTest, MissingHistoryAsksUntilFoundOrDeclined) {
    // Yes twice: the second look finds the history and the analysis runs.
    probHost.answers = {true, true};
    // History appears only on the second seek, so the first seek still finds none and the question
    // is asked again.
    probHost.onSeek = [&](ProbabilityState& pr) {
        if (probHost.seeks == 2) {
            ASSERT_TRUE(installHistory(pr, flat(1001), flat(1001), flat(1001)));
        }
    };
    calcProbability(e, probHost);
    EXPECT_EQ(probHost.asked.size(), 2u);
    EXPECT_EQ(probHost.asked.front(), missingHistoryQuestion());
    EXPECT_TRUE(e.prob.probOn);
    EXPECT_NE(e.prob.display.probTxt, "N/A");

    // No: the analysis is switched off through the check box's handling.
    PlanDocument doc2;
    Engine e2{doc2};
    testplans::buildReferencePlan(e2);
    ASSERT_TRUE(calcGoal(e2));
    e2.prob.probOn = true;
    TestProbabilityHost noHost;
    calcProbability(e2, noHost);
    EXPECT_EQ(noHost.asked.size(), 1u);
    EXPECT_EQ(noHost.seeks, 0);
    EXPECT_FALSE(e2.prob.probOn);
    EXPECT_FALSE(e2.prob.display.probTxtEnabled);
    // Declining writes "0" to the setting, the same as unticking the check box.
    EXPECT_EQ(noHost.monteCarloSetting(), "0");
    EXPECT_EQ(e2.prob.display.probTxt, "N/A");
}

TEST(MissingHistoryQuestion, NamesTheProductTwice) {
    // The question must match this text exactly, double spaces after full stops included.
    EXPECT_EQ(missingHistoryQuestion(),
              "Kestrelvane experienced an error trying to download data from the internet "
              "necessary to perform Monte Carlo simulation, and will not be able to provide plan "
              "success probabilities.  Do you want Kestrelvane to try downloading this data "
              "again?");
}

TEST_F(MonteCarloTest, CheckBoxClickRunsTheAnalysisAndEntersTheSolvedStateAfresh) {
    install(flat(1001), flat(1001), flat(1001));
    probChkClick(e, true, probHost);
    EXPECT_TRUE(e.prob.probOn);
    EXPECT_TRUE(e.prob.display.probTxtEnabled);
    EXPECT_EQ(e.prob.display.probTxt, std::to_string(e.prob.probPlan) + "%");
    // The calc-flag sequence -1 then 0 is recorded around the analysis of a solved plan.
    EXPECT_EQ(host.setCalcFlags(), (std::vector<int>{-1, 0}));
    EXPECT_EQ(probHost.monteCarloSetting(), "1");

    host.clear();
    // For an unsolved plan the flags come in reverse order and no progress is started.
    doc.app.planComplete = false;
    probChkClick(e, true, probHost);
    EXPECT_EQ(host.setCalcFlags(), (std::vector<int>{0, -1}));
    EXPECT_TRUE(host.callsOf(Kind::InitProgress).empty()) << "an unsolved plan is not analysed";

    host.clear();
    // Unticking sets no calc flags and stores "0".
    probChkClick(e, false, probHost);
    EXPECT_FALSE(e.prob.probOn);
    EXPECT_FALSE(e.prob.display.probTxtEnabled);
    EXPECT_TRUE(host.setCalcFlags().empty());
    EXPECT_EQ(probHost.monteCarloSetting(), "0");
}

TEST_F(MonteCarloTest, CheckBoxWithoutHistoryAsksOnlyWhileThePlannerIsVisible) {
    probChkClick(e, true, probHost);  // the answer is No
    EXPECT_FALSE(e.prob.probOn);
    EXPECT_EQ(probHost.asked.size(), 1u);
    EXPECT_EQ(probHost.monteCarloSetting(), "0");
    EXPECT_EQ(host.setCalcFlags(), (std::vector<int>{-1, 0})) << "the solved state is entered afresh";

    // Hidden Planner: the check box asks nothing, the analysis asks once.
    TestProbabilityHost hidden;
    hidden.visible = false;
    // The question asked here comes from the analysis; with the Planner hidden the check box skips
    // its own.
    probChkClick(e, true, hidden);
    EXPECT_EQ(hidden.asked.size(), 1u);
    EXPECT_FALSE(e.prob.probOn);
}

TEST_F(MonteCarloTest, ReturnProbability) {
    // Starting values of 7, 8 and 9 show that every -1 result leaves the output averages
    // untouched.
    double s = 7, b = 8, c = 9;
    EXPECT_EQ(returnProbability(e, 5, 10, s, b, c), -1) << "no history";
    install(flat(1001), flat(60), flat(1001));
    EXPECT_EQ(returnProbability(e, 5, 0, s, b, c), -1);
    EXPECT_EQ(returnProbability(e, 5, -1, s, b, c), -1);
    EXPECT_EQ(returnProbability(e, 5, NAN, s, b, c), -1);
    // 84 years is 1008 months, more than the 1001 stock levels.
    EXPECT_EQ(returnProbability(e, 5, 84, s, b, c), -1) << "longer than every series";
    EXPECT_EQ(s, 7);
    EXPECT_EQ(b, 8);
    EXPECT_EQ(c, 9);

    // Flat stocks and cash, bonds too short for ten years: stocks 2%, cash 0%,
    // bonds their expected return.
    doc.mix.stockPct = 60;
    doc.mix.bondPct = 30;
    doc.mix.cashPct = 10;
    // Every window returns the same rate: 60 × 2% + 30 × bondROI/100 + 10 × 0. A target just below
    // it scores 99 and one just above scores 0.
    const double rate = 60 * 0.02 + 30 * (doc.mix.bondROI / 100.0);
    EXPECT_EQ(returnProbability(e, rate - 0.001, 10, s, b, c), 99);
    EXPECT_NEAR(s, 2, 1e-12);
    EXPECT_NEAR(b, doc.mix.bondROI, 1e-5);
    EXPECT_NEAR(c, 0, 1e-12);
    EXPECT_EQ(returnProbability(e, rate + 0.001, 10, s, b, c), 0);

    // Stocks doubling every year return 100% + 2% whatever the window.
    install(levels(1001, [](int) { return 1.0; }), flat(1001), flat(1001));
    EXPECT_EQ(returnProbability(e, 0, 20, s, b, c), 99);
    // Doubling is a 100% yearly return, plus the 2% stocks carry on flat history.
    EXPECT_NEAR(s, 102, 1e-6);

    // The stock series must be longer than the years asked about.
    install(flat(120), flat(1001), flat(1001));
    EXPECT_EQ(returnProbability(e, 0, 10, s, b, c), -1);
    EXPECT_GE(returnProbability(e, 0, 9.5, s, b, c), 0);
}

TEST_F(MonteCarloTest, ReturnProbabilityIsRepeatableOnSwingingHistory) {
    install(swinging(1001, 0.08, 0.4), swinging(1001, 0.05, 0.1), flat(1001));
    fixAllocation(60, 30, 10);
    double s1 = 0, b1 = 0, c1 = 0, s2 = 0, b2 = 0, c2 = 0;
    const int first = returnProbability(e, 7, 5, s1, b1, c1);
    EXPECT_GT(first, 0);
    // The swinging series keeps the result strictly between 0 and 99, so repeatability is tested
    // on a mixed outcome.
    EXPECT_LT(first, 99);
    EXPECT_EQ(returnProbability(e, 7, 5, s2, b2, c2), first);
    EXPECT_EQ(s1, s2);
    EXPECT_EQ(b1, b2);
}

// The monthly history the program ships.
void readShippedHistory(HistoryMonths& h) {
    // The path joins the KV_PROJECT_DATA_DIR macro with the file name.
    const std::string path = std::string(KV_PROJECT_DATA_DIR) + "/history-monthly.csv";
    std::FILE* f = std::fopen(path.c_str(), "rb");
    // An ASSERT here only returns from this helper, so callers check it with
    // ASSERT_NO_FATAL_FAILURE or HasFatalFailure.
    ASSERT_NE(f, nullptr) << "the history the program ships is missing: " << path;
    std::string text;
    char buf[4096];
    std::size_t got = 0;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, got);
    std::fclose(f);
    std::string problem;
    ASSERT_TRUE(parseHistoryText(text, h, problem)) << problem;
}

TEST_F(MonteCarloTest, RealHistoryGivesRepeatablePercentages) {
    HistoryMonths h;
    ASSERT_NO_FATAL_FAILURE(readShippedHistory(h));
    install(h.stocks, h.bonds, h.cash);
    calcProbability(e, probHost);
    const ProbabilityState first = e.prob;
    // Real history also keeps each phase within 0 to 99.
    for (int p : {first.probPre, first.probPost, first.probPlan}) {
        EXPECT_GE(p, 0);
        EXPECT_LE(p, 99);
    }
    calcProbability(e, probHost);
    EXPECT_EQ(e.prob.probPre, first.probPre);
    EXPECT_EQ(e.prob.probPost, first.probPost);
    EXPECT_EQ(e.prob.probPlan, first.probPlan);
}

// ---------------------------------------------------------------------------
// The ROI calculator's probability over trials drawn once: every allocation,
// target and holding period scores exactly what a call of its own computed
// (the reference redraws the windows at every call), averages included.

struct HistoryCase {
    const char* name;
    std::vector<double> stocks, bonds, cash;
};

std::vector<HistoryCase> returnHistories() {
    HistoryMonths shipped;
    // A failure to read the shipped file records a fatal failure, which the caller checks right
    // after this returns.
    readShippedHistory(shipped);
    return {
        {"swinging, every series full", swinging(1001, 0.08, 0.4), swinging(1001, 0.05, 0.1),
         swinging(1001, 0.04, 0.02)},
        {"bonds of five years, cash of 400 months", swinging(1001, 0.07, 0.3), swinging(60, 0.05, 0.1),
         swinging(400, 0.03, 0.02)},
        {"stocks of 130 months", swinging(130, 0.09, 0.5), swinging(1001, 0.05, 0.1),
         swinging(1001, 0.04, 0.02)},
        {"the shipped history", shipped.stocks, shipped.bonds, shipped.cash},
    };
}

// Whole-tenth allocations, a fractional one and an empty one.
std::vector<AssetMix> returnAllocations(const AssetMix& base) {
    // Produces 66 whole-tenth mixes (11 + 10 + … + 1), then the two extras, 68 in all.
    std::vector<AssetMix> out;
    const auto add = [&](float stocks, float bonds, float cash) {
        AssetMix m = base;
        m.stockPct = stocks;
        m.bondPct = bonds;
        m.cashPct = cash;
        out.push_back(m);
    };
    for (int stocks = 0; stocks <= 100; stocks += 10) {
        for (int bonds = 0; bonds <= 100 - stocks; bonds += 10) {
            add(static_cast<float>(stocks), static_cast<float>(bonds),
                static_cast<float>(100 - stocks - bonds));
        }
    }
    add(33.3f, 33.3f, 33.4f);
    // An empty mix holds no class, and TheComparisonCoversEveryOutcome expects it to score -1.
    add(0, 0, 0);
    return out;
}

TEST(ReturnTrialsTest, EveryAllocationScoresWhatItsOwnCallComputed) {
    PlanDocument doc;
    // Default expected returns are set on the mix, since a series too short for the period falls
    // back to them.
    loadRiskArrays(doc.hist);
    setDefaultRois(doc.hist, doc.mix);
    Engine e{doc};
    const std::vector<HistoryCase> histories = returnHistories();
    // Catches an ASSERT failure inside readShippedHistory, which only ended that helper.
    ASSERT_FALSE(HasFatalFailure());
    // 10.8 and 10.84 years lie on either side of what the 130-month stock series covers. 83.3
    // years (999.6 months) fits only the full series, and 0.5 years tests the shortest case.
    const double durations[] = {0.5, 3, 10, 10.8, 10.84, 25.25, 83.3};
    // Targets from -3 to 15 reach both the 99 and the 0 outcomes as well as results in between.
    const double targets[] = {-3, 0, 4, 7, 9.5, 15};

    std::vector<std::string> mismatches;
    // At most ten mismatches are kept so that a wide failure still prints a short report, and the
    // loops keep going.
    const auto mismatch = [&](const std::string& what) {
        if (mismatches.size() < 10) mismatches.push_back(what);
    };
    for (const HistoryCase& h : histories) {
        ASSERT_TRUE(installHistory(e.prob, h.stocks, h.bonds, h.cash)) << h.name;
        for (double years : durations) {
            // Drawn once per history and duration, then scored for every allocation and target
            // that follows.
            const ReturnTrials trials = drawReturnTrials(e.prob, doc.mix, years);
            for (const AssetMix& m : returnAllocations(doc.mix)) {
                doc.mix = m;
                for (double target : targets) {
                    const reference::ReturnProbabilityResult want =
                        reference::returnProbability(e.prob, m, target, years);
                    // Starting values that no computed average matches, so a -1 result must leave
                    // them exactly as they are.
                    double s = -7, b = -8, c = -9;
                    const int got = returnProbability(e, target, years, s, b, c);
                    const std::string where = std::string(h.name) + ", " + std::to_string(years) +
                                              " years, " + std::to_string(m.stockPct) + "/" +
                                              std::to_string(m.bondPct) + "/" +
                                              std::to_string(m.cashPct) + ", target " +
                                              std::to_string(target);
                    if (got != want.probability) {
                        mismatch(where + ": " + std::to_string(got) + " for " +
                                 std::to_string(want.probability));
                    }
                    // The shared trials must give the reference's result too, not just
                    // returnProbability.
                    if (trialsProbability(trials, m, target) != want.probability) {
                        mismatch(where + ": the shared trials score differently");
                    }
                    // The averages are the reference's to the bit; a -1 leaves them alone.
                    const bool averagesKept =
                        want.probability < 0
                            ? (s == -7 && b == -8 && c == -9)
                            : (s == want.avgStock && b == want.avgBond && c == want.avgCash);
                    if (!averagesKept) mismatch(where + ": averages");
                }
            }
        }
    }
    // The list holds up to ten mismatches, printed in full.
    EXPECT_TRUE(mismatches.empty()) << ::testing::PrintToString(mismatches);
}

// The cases above must reach every rule: a probability strictly between 0 and
// 99, 0, 99, and each of the -1 rules.
TEST(ReturnTrialsTest, TheComparisonCoversEveryOutcome) {
    PlanDocument doc;
    loadRiskArrays(doc.hist);
    setDefaultRois(doc.hist, doc.mix);
    const std::vector<HistoryCase> histories = returnHistories();
    ASSERT_FALSE(HasFatalFailure());
    ProbabilityState pr;
    AssetMix m = doc.mix;
    // Draws fresh trials on every call, so each outcome is checked on its own.
    const auto probability = [&](float stocks, float bonds, float cash, double target,
                                 double years) {
        m.stockPct = stocks;
        m.bondPct = bonds;
        m.cashPct = cash;
        return trialsProbability(drawReturnTrials(pr, m, years), m, target);
    };

    ASSERT_TRUE(installHistory(pr, histories[0].stocks, histories[0].bonds, histories[0].cash));
    const int between = probability(60, 30, 10, 7, 10);
    EXPECT_GT(between, 0);
    EXPECT_LT(between, 99);
    EXPECT_EQ(probability(60, 30, 10, -3, 10), 99);
    EXPECT_EQ(probability(60, 30, 10, 15, 10), 0);
    // With nothing held, there is no return to score.
    EXPECT_EQ(probability(0, 0, 0, 7, 10), -1) << "no class held";

    // Bonds of five years alone cannot cover ten; stocks beside them can.
    ASSERT_TRUE(installHistory(pr, histories[1].stocks, histories[1].bonds, histories[1].cash));
    // Five years of bonds cannot cover ten years, and bonds alone have no stock series to lean on.
    EXPECT_EQ(probability(0, 100, 0, 0, 10), -1);
    EXPECT_GE(probability(10, 90, 0, 0, 10), 0);

    // Stocks of 130 months: 10.8 years (129.6 months) fit in them, 10.84 years
    // do not, whatever the allocation holds; no years at all is never scored.
    ASSERT_TRUE(installHistory(pr, histories[2].stocks, histories[2].bonds, histories[2].cash));
    EXPECT_GE(probability(0, 100, 0, 0, 10.8), 0);
    EXPECT_EQ(probability(0, 100, 0, 0, 10.84), -1);
    EXPECT_FALSE(drawReturnTrials(pr, m, 10.84).drawn);
    // A zero-year period is never drawn, and a default ProbabilityState has no history, so nothing
    // is drawn for it either.
    EXPECT_FALSE(drawReturnTrials(pr, m, 0).drawn);
    EXPECT_FALSE(drawReturnTrials(ProbabilityState{}, m, 10).drawn) << "no history";
}

}  // namespace
}  // namespace kv
