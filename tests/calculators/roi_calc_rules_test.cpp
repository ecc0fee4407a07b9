/*
 * Tests the ROI calculator's rules as plain functions over a PlanDocument, an Engine built on it
 * and a RoiCalcState, with no window involved. Every test starts from the plan setUpRoiPlan
 * builds, whose stock, bond and cash returns are 11.35, 5.68 and 3.53 and whose mix is 40 / 30 /
 * 30. Box rules return a BoxCheck whose check and text the tests read, and refused input is
 * expected to leave the document's value as it was.
 */
#include "calculators/roi_calc_rules.h"

#include <string>

#include <gtest/gtest.h>

#include "calculators/box_cases.h"
#include "calculators/history_fixture.h"
#include "calculators/roi_plan_fixture.h"
#include "engine/engine.h"
#include "model/format.h"
#include "model/historical_returns.h"
#include "model/plan_document.h"

namespace kv {
namespace {

// The calculator as the window creates it, over the tests' plan.
class RoiCalcTest : public ::testing::Test {
protected:
    RoiCalcTest() { setUpRoiPlan(doc); }
    void setMix(float stocks, float bonds, float cash) { kv::setMix(doc, stocks, bonds, cash); }

    PlanDocument doc;
    // Declared after doc so the document is constructed before the Engine is built over it;
    // swapping these members would hand the Engine an unconstructed document.
    Engine e{doc};
    RoiCalcState s;
};

// The captions end one year before doc.tax.taxTableYear: raising it to 2012 moves the end year
// from 2010 to 2011.
TEST_F(RoiCalcTest, PeriodCaptionsEndTheYearBeforeTheTaxTables) {
    const auto captions = periodCaptions(doc);
    EXPECT_EQ(captions[0], "1926-2010*");
    EXPECT_EQ(captions[1], "1960-2010*");
    EXPECT_EQ(captions[4], "1989-2010*");
    doc.tax.taxTableYear = 2012;
    EXPECT_EQ(periodCaptions(doc)[0], "1926-2011*");
}

TEST_F(RoiCalcTest, PeriodOptionsSetTheirAveragesAndCode) {
    struct Case {
        int code;
        const char* stock;
        const char* bond;
        const char* cash;
    };
    const Case cases[] = {{1, "11.35", "5.68", "3.53"}, {5, "9.03", "7.14", "4.97"},
                          {2, "8.87", "8.12", "5.28"},  {3, "10.79", "8.86", "4.98"},
                          {4, "8.29", "7.93", "2.98"}};
    // Codes are visited out of order, so each selection must overwrite every return and the source
    // left by the one before.
    for (const Case& c : cases) {
        ASSERT_TRUE(selectPeriod(doc, c.code));
        const auto texts = expectedReturnTexts(doc);
        EXPECT_EQ(texts[0], c.stock);
        EXPECT_EQ(texts[1], c.bond);
        EXPECT_EQ(texts[2], c.cash);
        EXPECT_EQ(doc.mix.roiSource, c.code);
        EXPECT_FLOAT_EQ(doc.mix.mixROI, static_cast<float>(projectedReturn(doc.mix)));
    }
    const AssetMix before = doc.mix;
    // The checks after show that a refused code leaves the returns and the source untouched.
    EXPECT_FALSE(selectPeriod(doc, 0));
    EXPECT_FALSE(selectPeriod(doc, 9));
    EXPECT_EQ(doc.mix.stockROI, before.stockROI);
    EXPECT_EQ(doc.mix.roiSource, before.roiSource);
}

TEST_F(RoiCalcTest, UserEditsMakeTheSourceUserEntered) {
    // Refused text keeps the fixture's kRoiFrom1926 source; only accepted text switches it to
    // kRoiUserEntered.
    EXPECT_FALSE(expectedReturnTyped(doc, {"150", "5.68", "3.53"}, AssetClass::Stocks));
    EXPECT_EQ(doc.mix.roiSource, kRoiFrom1926);
    EXPECT_FALSE(expectedReturnTyped(doc, {"abc", "5.68", "3.53"}, AssetClass::Stocks));
    EXPECT_TRUE(expectedReturnTyped(doc, {"9.5", "5.68", "3.53"}, AssetClass::Stocks));
    EXPECT_EQ(doc.mix.roiSource, kRoiUserEntered);
    EXPECT_FLOAT_EQ(doc.mix.stockROI, 9.5f);
    // An emptied box is accepted while typing and reads as a return of 0.
    EXPECT_TRUE(expectedReturnTyped(doc, {"9.5", "", "3.53"}, AssetClass::Bonds));
    EXPECT_EQ(doc.mix.bondROI, 0);
}

TEST_F(RoiCalcTest, ExpectedReturnBoxOnLeaving) {
    // Accepted texts come back to two decimals, an empty one as 0.00; each refusal restores 11.35,
    // the stock return already held, and NaN is reported as non-numeric rather than passing the
    // range checks.
    expectBoxCases(expectedReturnLeft, doc.mix.stockROI,
                   {{"12.5", true, "", "12.50"},
                    {"", true, "", "0.00"},
                    {"100", true, "", "100.00"},
                    {"150", false, "ROI cannot exceed 100", "11.35"},
                    {"-1", false, "ROI cannot be less than 0", "11.35"},
                    {"abc", false, "ROI must be numeric", "11.35"},
                    {"NaN", false, "ROI must be numeric", "11.35"}});
}

// With no history installed, Monte Carlo is refused and the source stays on the 1926 averages.
TEST_F(RoiCalcTest, MonteCarloOptionNeedsHistory) {
    EXPECT_FALSE(selectMonteCarlo(e, s));
    EXPECT_EQ(doc.mix.roiSource, kRoiFrom1926);

    installSwingingHistory(e.prob, 1000);
    s.duration = 10;
    ASSERT_TRUE(selectMonteCarlo(e, s));
    EXPECT_EQ(doc.mix.roiSource, kRoiMonteCarlo);
    double stock = 0, bond = 0, cash = 0;
    returnProbability(e, 5, 10, stock, bond, cash);
    EXPECT_EQ(expectedReturnTexts(doc)[0], formatRate(stock));
    EXPECT_EQ(expectedReturnTexts(doc)[1], formatRate(bond));
    // The returns are what the boxes show.
    EXPECT_FLOAT_EQ(doc.mix.stockROI, static_cast<float>(leadingNumber(formatRate(stock))));

    // A duration the history does not cover leaves the 1926 averages.
    s.duration = 90;
    ASSERT_TRUE(selectMonteCarlo(e, s));
    EXPECT_EQ(expectedReturnTexts(doc)[0], "11.35");
}

TEST_F(RoiCalcTest, DurationWhileTypingAndOnLeaving) {
    s.duration = 7;
    s.durationTenths = 70;
    // While typing, 101 and abc are refused and leave 7, and durationTenths follows at ten times
    // the duration, 12.34 giving 123.
    EXPECT_FALSE(durationTyped(e, s, "101"));
    EXPECT_FALSE(durationTyped(e, s, "abc"));
    EXPECT_EQ(s.duration, 7);
    EXPECT_TRUE(durationTyped(e, s, "12.34"));
    EXPECT_FLOAT_EQ(s.duration, 12.34f);
    EXPECT_EQ(s.durationTenths, 123);
    EXPECT_TRUE(durationTyped(e, s, ""));
    EXPECT_EQ(s.duration, 0);

    s.duration = 7;
    // The lambda adapts durationLeft to the text-and-value callback expectBoxCases takes; 1e40
    // counts as non-numeric rather than above 100, and every refusal restores 7.00.
    expectBoxCases([&](const std::string& text, double) { return durationLeft(e, s, text); }, 7,
                   {{"101", false, "Duration cannot exceed 100", "7.00"},
                    {"-1", false, "Duration cannot be less than 0", "7.00"},
                    {"soon", false, "Duration must be numeric", "7.00"},
                    {"1e40", false, "Duration must be numeric", "7.00"},
                    {"NaN", false, "Duration must be numeric", "7.00"}});
    EXPECT_EQ(s.duration, 7);
    const BoxCheck ok = durationLeft(e, s, "15.5");
    EXPECT_TRUE(ok.check);
    EXPECT_EQ(ok.text, "15.50");
    EXPECT_EQ(s.durationTenths, 155);
}

TEST_F(RoiCalcTest, DurationBarSuggestsWhileSuggestionIsOn) {
    suggestChecked(doc, s, true);
    EXPECT_TRUE(s.suggestOn);
    // The bar counts tenths of a year, so 100 shows 10.00.
    EXPECT_EQ(durationBarMoved(e, s, 100), "10.00");
    EXPECT_EQ(doc.mix.stockPct, 47);
    EXPECT_EQ(doc.mix.bondPct, 39);
    EXPECT_EQ(doc.mix.cashPct, 14);
    riskToleranceMoved(doc, s, 95);
    EXPECT_GT(doc.mix.stockPct, 47);
    EXPECT_TRUE(s.suggestOn);
    // 500 is not taken: the tolerance stays at the 95 set before.
    riskToleranceMoved(doc, s, 500);
    EXPECT_EQ(s.riskTolerance, 95);
    suggestChecked(doc, s, false);
    EXPECT_FALSE(s.suggestOn);
    // Off: the duration no longer moves the allocation.
    const float stocks = doc.mix.stockPct;
    durationBarMoved(e, s, 400);
    EXPECT_EQ(doc.mix.stockPct, stocks);
}

TEST_F(RoiCalcTest, ProposedDurationFollowsThePostRetirementSwitch) {
    // With postToggle off the proposal is 20.00, and setDuration stores whichever proposal is
    // current in the state.
    EXPECT_EQ(proposedDurationText(doc), "20.00");
    doc.controls.postToggle = 1;
    EXPECT_EQ(proposedDurationText(doc), "22.50");
    EXPECT_EQ(setDuration(e, s), "22.50");
    EXPECT_FLOAT_EQ(s.duration, 22.5f);
}

TEST_F(RoiCalcTest, TargetFollowsTypingAndARefusalRestoresIt) {
    targetTyped(s, "7.5");
    EXPECT_FLOAT_EQ(s.targetRoi, 7.5f);
    EXPECT_TRUE(targetLeft(s, "7.5").check);
    // While typing, the leading number of 12abc becomes the target, but leaving with that text
    // refuses it and restores 7.50, the last accepted target.
    targetTyped(s, "12abc");
    EXPECT_FLOAT_EQ(s.targetRoi, 12);
    BoxCheck r = targetLeft(s, "12abc");
    EXPECT_EQ(r.check.message, "ROI must be numeric");
    EXPECT_EQ(r.text, "7.50");
    EXPECT_FLOAT_EQ(s.targetRoi, 7.5f);
    targetTyped(s, "-3");
    r = targetLeft(s, "-3");
    EXPECT_EQ(r.check.message, "ROI cannot be negative");
    EXPECT_FLOAT_EQ(s.targetRoi, 7.5f);
    r = targetLeft(s, "NaN");
    EXPECT_EQ(r.check.message, "ROI must be numeric");
    // Leaving an empty box is accepted and shows 0.00.
    r = targetLeft(s, "");
    EXPECT_TRUE(r.check);
    EXPECT_EQ(r.text, "0.00");
}

TEST_F(RoiCalcTest, PerformanceOfAnAllocation) {
    setMix(60, 30, 10);
    s.duration = 10;
    s.targetRoi = 7;
    // The projection is also written into mixROI, and the shares are cumulative: stocks 0.6,
    // stocks plus bonds 0.9.
    RoiPerformance p = performance(e, s);
    EXPECT_EQ(p.riskText, "3.58");
    EXPECT_EQ(p.projectedText, "8.87");
    EXPECT_FLOAT_EQ(doc.mix.mixROI, static_cast<float>(p.projectedRoi));
    EXPECT_EQ(p.probabilityText, "N/A");  // no history
    EXPECT_DOUBLE_EQ(p.stockShare, 0.6);
    EXPECT_DOUBLE_EQ(p.bondAndStockShare, 0.9);
    // A zero duration gives 0 rather than N/A, even with no history installed.
    s.duration = 0;
    EXPECT_EQ(performance(e, s).probabilityText, "0");
}

TEST_F(RoiCalcTest, ProbabilityWithHistoryIsRepeatable) {
    installSwingingHistory(e.prob, 814);
    setMix(60, 30, 10);
    s.duration = 10;
    s.targetRoi = 7;
    const RoiPerformance first = performance(e, s);
    EXPECT_GE(first.probability, 0);
    EXPECT_LE(first.probability, 99);
    // Identical inputs must give an identical probability, so any sampling behind it has to repeat
    // between calls.
    EXPECT_EQ(performance(e, s).probability, first.probability);
    s.duration = 80;  // longer than the history
    EXPECT_EQ(performance(e, s).probabilityText, "N/A");
}

TEST_F(RoiCalcTest, ActivationAppliesTheSourceAndTheTarget) {
    const RoiActivation a = activate(e, s);
    EXPECT_TRUE(a.messages.empty());
    EXPECT_EQ(a.durationText, "20.00");
    EXPECT_FALSE(a.monteCarloEnabled);
    EXPECT_EQ(a.returnTexts[0], "11.35");
    EXPECT_EQ(a.returnTexts[1], "5.68");
    EXPECT_EQ(a.returnTexts[2], "3.53");
    EXPECT_EQ(doc.mix.roiSource, kRoiFrom1926);
    // A target of 0 becomes the projected return of 40 / 30 / 30.
    EXPECT_EQ(a.targetText, formatRate(projectedReturn(doc.mix)));
    // Only the pre-retirement buttons are enabled while the fixture's postToggle is off.
    EXPECT_TRUE(a.preButtonsEnabled);
    EXPECT_FALSE(a.postButtonsEnabled);
    EXPECT_EQ(a.periodCaptions[2], "1969-2010*");

    // A target already set stays.
    s.targetRoi = 6.25f;
    EXPECT_EQ(activate(e, s).targetText, "6.25");
}

TEST_F(RoiCalcTest, ActivationWithoutHistoryTurnsMonteCarloInto1926) {
    doc.mix.roiSource = kRoiMonteCarlo;
    doc.mix.stockROI = 7;
    // Without history in the engine, a saved Monte Carlo source is replaced and its stock return
    // of 7 gives way to 11.35.
    activate(e, s);
    EXPECT_EQ(doc.mix.roiSource, kRoiFrom1926);
    EXPECT_FLOAT_EQ(doc.mix.stockROI, 11.35f);
}

TEST_F(RoiCalcTest, ActivationOfUserEnteredReturnsShowsThemToTwoDecimalsAndKeepsThem) {
    doc.mix.roiSource = kRoiUserEntered;
    doc.mix.stockROI = 9.876f;
    // 9.876 is shown rounded, while the stored return keeps all its places.
    const RoiActivation a = activate(e, s);
    EXPECT_EQ(a.returnTexts[0], "9.88");
    EXPECT_EQ(doc.mix.stockROI, 9.876f);
    EXPECT_EQ(doc.mix.roiSource, kRoiUserEntered);
}

TEST_F(RoiCalcTest, FindForPostRoiSearchesOverHalfTheDistributionYears) {
    doc.plan.distYears = 20;
    doc.plan.postROI = 7;
    // distYears 20 gives a 10-year duration, and the target is taken from postROI.
    EXPECT_TRUE(findForPostRoi(e, s).empty());
    EXPECT_FLOAT_EQ(s.duration, 10);
    EXPECT_FLOAT_EQ(s.targetRoi, 7);
    EXPECT_EQ(doc.mix.stockPct, 66);
    EXPECT_EQ(doc.mix.bondPct, 0);
    EXPECT_EQ(doc.mix.cashPct, 34);
}

TEST_F(RoiCalcTest, FindForPreRoiUsesTheProposedDuration) {
    doc.plan.preROI = 9;
    doc.plan.yearsToRet = 10;
    // The duration comes out as yearsToRet, 10, and a target of 9 pushes the mix almost entirely
    // into stocks.
    findForPreRoi(e, s);
    EXPECT_FLOAT_EQ(s.duration, 10);
    EXPECT_EQ(doc.mix.stockPct, 95);
    EXPECT_EQ(doc.mix.bondPct, 1);
}

TEST_F(RoiCalcTest, SetPlannerRoisFromTheProjectedReturn) {
    setMix(60, 30, 10);
    // performance runs first so mixROI holds the projection setPlannerPreRoi copies; preGrowth
    // then becomes 1 + 8.87f / 100.
    performance(e, s);
    const BoxCheck pre = setPlannerPreRoi(e);
    ASSERT_TRUE(pre.check);
    EXPECT_EQ(pre.text, "8.87");
    EXPECT_DOUBLE_EQ(doc.plan.preROI, static_cast<float>(8.87));
    EXPECT_DOUBLE_EQ(e.st.preGrowth, 1 + doc.plan.preROI / 100);
    EXPECT_DOUBLE_EQ(doc.plan.postROI, 6);  // untouched

    const BoxCheck post = setPlannerPostRoi(e);
    ASSERT_TRUE(post.check);
    EXPECT_DOUBLE_EQ(doc.plan.postROI, static_cast<float>(8.87));
    EXPECT_DOUBLE_EQ(e.st.postGrowth, 1 + doc.plan.postROI / 100);
}

TEST_F(RoiCalcTest, SetPlannerRoiRefusesWhatThePlannerBoxWould) {
    // Only returns entered far beyond the boxes' limits (a damaged plan) can
    // give a projected return the Planner refuses; the plan keeps its own.
    doc.mix.mixROI = 250;
    // 250 fails the Planner's limit of 200, so the plan's preROI of 8 stays and the text shown is
    // 8.00.
    const BoxCheck r = setPlannerPreRoi(e);
    EXPECT_EQ(r.check.message, "Pre-retirement ROI cannot exceed 200");
    EXPECT_EQ(doc.plan.preROI, 8);
    EXPECT_EQ(r.text, "8.00");
}

TEST_F(RoiCalcTest, ResetActualShowsThePlansAllocation) {
    s.suggestOn = true;
    // Resetting turns the suggestion off and proposes 20 years again.
    resetActual(e, s);
    // No assets anywhere: a third each, rounded by the boxes.
    EXPECT_EQ(doc.mix.stockPct, 33);
    EXPECT_EQ(doc.mix.bondPct, 33);
    EXPECT_EQ(doc.mix.cashPct, 33);
    EXPECT_FALSE(s.suggestOn);
    EXPECT_FLOAT_EQ(s.duration, 20);
}

// A plan built from an asset list with a debt, whose Interview fields hold
// other debts: showing its allocation keeps the plan's own debt total.
TEST_F(RoiCalcTest, ResetActualKeepsThePlansDebts) {
    fillNameTables(doc.accounts);
    Accounts& a = doc.accounts;
    a.acctCount = "2";
    a.acctValue[1] = "60000";
    a.acctTaxType[1] = "401(k)/401(a)";
    a.acctAlloc[1] = "Stocks";
    a.acctValue[2] = "-5000";
    a.acctTaxType[2] = "Debt";
    a.acctAlloc[2] = "Cash";
    doc.intvw.assetEntryMethod = 1;
    doc.intvw.intvwDebts = -250;
    doc.plan.taxDefAssets = 60000;
    doc.plan.taxableAssets = -5000;
    doc.plan.debtTotal = 5000;
    // The Interview's -250 differs from the plan's 5000; after the reset stocks show 100 although
    // the debt account is filed under Cash, and debtTotal is not recomputed from either.
    resetActual(e, s);
    EXPECT_EQ(doc.mix.stockPct, 100);
    EXPECT_EQ(doc.plan.debtTotal, 5000);
}

}  // namespace
}  // namespace kv
