/*
 * Drives the recalculation entry points, calcGoal and calcButton, on the reference plan through a
 * RecordingEngineHost, and checks both the figures and the order of what the host is told.
 * RecalcTest solves the plan once in SetUp, keeps that income and clears the recorder, so each
 * test sees only its own calls. reproject reruns the projection, and target gives the figure its
 * end must reach. Button tests first change the wish so the solved variable has to move. They then
 * compare the recorded boxes, busy state and Calc flags with the expected sequence, and check
 * failures for the unsolved flag -1 and the message shown.
 */
#include "engine/recalc.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/accumulation.h"
#include "engine/distribution.h"
#include "engine/engine.h"
#include "engine/engine_host.h"
#include "engine/money_rules.h"
#include "engine/reference_plan.h"
#include "engine/solver.h"
#include "model/format.h"
#include "support/recording_engine_host.h"

namespace kv {
namespace {

using Kind = RecordingEngineHost::Kind;

// The reference plan, solved once by calcGoal as a new plan is, with a recorder.
class RecalcTest : public ::testing::Test {
protected:
    void SetUp() override {
        testplans::buildReferencePlan(e);
        // The recorder is hooked up before calcGoal, so the first solve already reports to it, and
        // clear() then drops those calls.
        host.app = &doc.app;
        e.host = &host;
        ASSERT_TRUE(calcGoal(e));
        solvedIncome = doc.plan.goalIncome;
        host.clear();
    }

    double target() const {
        const Plan& p = doc.plan;
        // When preserving assets the goal is whatsGoal. Otherwise it is endAssets in future
        // dollars over the years from now to the end of distributions, distStartAge + distYears −
        // curAge.
        if (!doc.controls.consume) return whatsGoal(e);
        return toFutureDollars(doc, p.endAssets, p.distYears + p.distStartAge - p.curAge);
    }

    // A fresh projection of the plan as it now stands, as the next recalculation
    // would run it.
    double reproject() {
        // Growth factors are rebuilt from the percentages, so 6 becomes 1.06. The retirement row
        // is marked between the accumulation pass and the distribution pass, whose end figure is
        // compared with target().
        e.st.preGrowth = 1 + doc.plan.preROI / 100;
        e.st.postGrowth = 1 + doc.plan.postROI / 100;
        e.res.resetResults(doc);
        calcNetWorth(e);
        e.res.markRetirementRow();
        return iterateIncomeOverDuration(e);
    }

    PlanDocument doc;
    Engine e{doc};
    RecordingEngineHost host;
    double solvedIncome = 0;
};

TEST_F(RecalcTest, NewPlanIsSolvedAndItsNumbersFitTogether) {
    EXPECT_GT(solvedIncome, 0);
    EXPECT_FALSE(doc.app.forceRecalc);
    EXPECT_LT(std::fabs(reproject() - target()), 5);
}

TEST_F(RecalcTest, CalcGoalWritesTheResultBoxesThenMarksThePlanSolved) {
    ASSERT_TRUE(calcGoal(e));
    ASSERT_GE(host.calls.size(), 3u);
    EXPECT_EQ(host.calls.front().kind, Kind::BoxWritten);
    EXPECT_EQ(host.calls.front().value, static_cast<int>(PlannerBox::goalNWTxt));
    EXPECT_EQ(host.calls.front().text, formatMoney(doc.plan.retAssets));
    EXPECT_EQ(host.lastBoxText(PlannerBox::goalIncomeTxt), formatMoney(doc.plan.goalIncome));
    EXPECT_EQ(host.calls.back().kind, Kind::SetCalc);
    EXPECT_EQ(host.calls.back().value, 0);
    EXPECT_GT(e.res.endRow, e.res.retRow) << "the results table is closed";
}

TEST_F(RecalcTest, IncomeBoxInFutureDollarsShowsOneYearOfInflation) {
    doc.controls.futureDollarsShown = true;
    doc.plan.baseInflation = doc.plan.inflation;
    doc.plan.inflation = 0;
    e.st.deflator = 1;
    ASSERT_TRUE(calcGoal(e));
    EXPECT_EQ(host.lastBoxText(PlannerBox::goalIncomeTxt),
              formatMoney(doc.plan.goalIncome * 1.031));
}

TEST_F(RecalcTest, StaleFailureOfAnEarlierSolveDoesNotHoldANewProjectionUnsolved) {
    e.solver.calcError = true;  // left by a Calc that failed before the plan was reopened
    // calcGoal does not read the leftover flag as this projection's failure: it clears it, and the
    // plan ends solved.
    EXPECT_TRUE(calcGoal(e));
    EXPECT_FALSE(e.solver.calcError);
    EXPECT_EQ(host.setCalcFlags().back(), 0);
}

// Every Calc button on the reference plan, with a wish that makes its variable move.
struct ButtonCase {
    // Each case holds the Calc button's index, the box holding the variable it solves, and the
    // change to the wish made before pressing it.
    int index;
    PlannerBox box;
    void (*prepare)(PlanDocument&);
};

class CalcButtonTest : public RecalcTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(CalcButtonTest, SolvesTheVariableThenRecalculatesInTheHandlersOrder) {
    const ButtonCase& c = GetParam();
    c.prepare(doc);
    calcButton(e, c.index);

    EXPECT_FALSE(e.solver.calcError);
    EXPECT_EQ(e.solver.calcIndex, c.index);
    const auto& calls = host.calls;
    // The recorded run opens with busy on, the progress set-up, the status text and a
    // pending-events call. It ends with Calc flag 0 just before busy goes off, and no message box
    // is shown.
    ASSERT_GE(calls.size(), 6u);
    EXPECT_EQ(calls[0].kind, Kind::SetBusy);
    EXPECT_EQ(calls[0].value, 1);
    EXPECT_EQ(calls[1].kind, Kind::InitProgress);
    EXPECT_EQ(calls[1].value, 40);
    EXPECT_EQ(calls[2].kind, Kind::StatusText);
    EXPECT_EQ(calls[2].text, "Recalculating plan");
    EXPECT_EQ(calls[3].kind, Kind::PendingEvents);
    EXPECT_EQ(calls.back().kind, Kind::SetBusy);
    EXPECT_EQ(calls.back().value, 0);
    EXPECT_EQ(calls[calls.size() - 2].kind, Kind::SetCalc);
    EXPECT_EQ(calls[calls.size() - 2].value, 0) << "Plan complete";
    EXPECT_TRUE(host.callsOf(Kind::Message).empty());

    // The solved box is written before the recalculation's own boxes.
    std::vector<int> boxes;
    for (const auto& call : host.callsOf(Kind::BoxWritten)) boxes.push_back(call.value);
    ASSERT_GE(boxes.size(), 2u);
    // The last two boxes are calcGoal's own, Assets at Retirement then income. For any other
    // button, its solved box was written too, and the first box recorded has a value below
    // kCalcButtonCount.
    EXPECT_EQ(boxes[boxes.size() - 2], static_cast<int>(PlannerBox::goalNWTxt));
    EXPECT_EQ(boxes.back(), static_cast<int>(PlannerBox::goalIncomeTxt));
    if (c.box != PlannerBox::goalNWTxt && c.box != PlannerBox::goalIncomeTxt) {
        EXPECT_TRUE(host.wasWritten(c.box));
        EXPECT_LT(boxes.front(), kCalcButtonCount);
    }
    EXPECT_LT(std::fabs(reproject() - target()), 5) << "a fresh projection meets the target";
}

void noChange(PlanDocument&) {}
void moreIncome(PlanDocument& d) { d.plan.goalIncome *= 1.1; }
void lessIncome(PlanDocument& d) { d.plan.goalIncome *= 0.9; }
void moreIncomeOwnStart(PlanDocument& d) {
    d.plan.distAtRet = 0;
    d.plan.goalIncome *= 1.05;
}
void deferredTaxes(PlanDocument& d) {
    d.plan.endAssets = 100000;
    d.alg.deferTaxes = true;
}

// Button 11 appears twice, once with the plan as solved and once with deferred taxes and a 100000
// end-assets target. Buttons 10 and 11, whose boxes are the income and the end assets, need no
// change to the wish.
INSTANTIATE_TEST_SUITE_P(
    EveryButton, CalcButtonTest,
    ::testing::Values(ButtonCase{0, PlannerBox::goalNWTxt, moreIncome},
                      ButtonCase{1, PlannerBox::retAgeTxt, moreIncome},
                      ButtonCase{2, PlannerBox::preROITxt, moreIncome},
                      ButtonCase{3, PlannerBox::TDContribTxt, moreIncome},
                      ButtonCase{4, PlannerBox::TContribTxt, moreIncome},
                      ButtonCase{5, PlannerBox::TFContribTxt, moreIncome},
                      ButtonCase{6, PlannerBox::postROITxt, moreIncome},
                      ButtonCase{7, PlannerBox::postAdjIncomeTxt, moreIncome},
                      ButtonCase{8, PlannerBox::deathTxt, lessIncome},
                      ButtonCase{9, PlannerBox::distStartTxt, moreIncomeOwnStart},
                      ButtonCase{10, PlannerBox::goalIncomeTxt, noChange},
                      ButtonCase{11, PlannerBox::endAssetsTxt, noChange},
                      ButtonCase{11, PlannerBox::endAssetsTxt, deferredTaxes}));

TEST_F(RecalcTest, ButtonsZeroAndTenSolveOnlyTheIncome) {
    for (int index : {0, 10}) {
        // The typed 12345 is replaced by the searched income. With nothing else changed, it comes
        // back within a dollar of the income solved in SetUp, and no other input moves.
        doc.plan.goalIncome = 12345;
        const Plan before = doc.plan;
        calcButton(e, index);
        EXPECT_EQ(doc.plan.yearsToRet, before.yearsToRet);
        EXPECT_EQ(doc.plan.preROI, before.preROI);
        EXPECT_EQ(doc.plan.taxDefContrib, before.taxDefContrib);
        EXPECT_EQ(doc.plan.otherIncome, before.otherIncome);
        EXPECT_EQ(doc.plan.distYears, before.distYears);
        EXPECT_NEAR(doc.plan.goalIncome, solvedIncome, 1.0) << index;
    }
}

TEST_F(RecalcTest, SolvedVariablesWishIsMetAgainByTheIncomeSearch) {
    const double wanted = solvedIncome * 1.1;
    doc.plan.goalIncome = wanted;
    // A 10% higher wish makes button 1 move the retirement age, and the income search that follows
    // lands within 1% of that wish.
    calcButton(e, 1);  // the retirement age that affords the wish
    EXPECT_NEAR(doc.plan.goalIncome, wanted, 0.01 * wanted);
}

TEST_F(RecalcTest, WithoutPostRetirementSavingsAreSolvedForTheAssetsAtRetirement) {
    // With Post-Retirement off, button 4's variable is solved so that the projection reaches the
    // typed 2,000,000 within half a dollar, and the box shows that figure.
    doc.controls.postToggle = 0;
    doc.plan.retAssets = 2000000;  // typed into the Assets at Retirement box
    calcButton(e, 4);
    EXPECT_FALSE(e.solver.calcError);
    EXPECT_EQ(host.setCalcFlags().back(), 0);
    reproject();
    EXPECT_LT(std::fabs(doc.plan.retAssets - 2000000.0), 0.5);
    EXPECT_EQ(host.lastBoxText(PlannerBox::goalNWTxt), "2,000,000");
}

TEST_F(RecalcTest, PreserveAssetsShowsItsTargetAsTheLeftoverAssets) {
    doc.controls.consume = false;
    const double endAssets = doc.plan.endAssets;
    // Under Preserve Assets, the end-assets box shows the preserve goal, not the plan's endAssets.
    calcButton(e, 10);
    EXPECT_EQ(host.lastBoxText(PlannerBox::endAssetsTxt), formatMoney(whatsGoal(e)));
    EXPECT_EQ(doc.plan.endAssets, endAssets) << "the Consume Assets amount is kept";
    EXPECT_EQ(host.setCalcFlags().back(), 0);
    EXPECT_LT(std::fabs(reproject() - whatsGoal(e)), 5);
}

TEST_F(RecalcTest, FailedSolveLeavesThePlanUnsolvedWithoutRecalculating) {
    // With no years to retirement and distributions starting now, button 3 fails. The only Calc
    // flag recorded is -1, and busy is still switched off at the end.
    doc.plan.yearsToRet = 0;
    doc.plan.distStartAge = doc.plan.curAge;
    calcButton(e, 3);
    EXPECT_TRUE(e.solver.calcError);
    EXPECT_EQ(host.setCalcFlags(), std::vector<int>{-1});
    EXPECT_FALSE(host.wasWritten(PlannerBox::goalNWTxt)) << "calcGoal does not run";
    EXPECT_EQ(host.calls.back().kind, Kind::SetBusy);
    EXPECT_EQ(host.calls.back().value, 0);
}

// The entry points say what came of a recalculation: solved, or failed with
// the message the failure showed, or (a negative income) neither.
TEST_F(RecalcTest, TheResultSaysSolvedOrFailedWithItsMessage) {
    const CalcResult solved = calcButton(e, 10);
    EXPECT_TRUE(solved.solved);
    EXPECT_FALSE(solved.failed);
    EXPECT_EQ(solved.message, "");

    doc.plan.yearsToRet = 0;
    doc.plan.distStartAge = doc.plan.curAge;
    const CalcResult failed = calcButton(e, 3);
    EXPECT_FALSE(failed.solved);
    EXPECT_TRUE(failed.failed);
    EXPECT_EQ(failed.message,
              "Your Retirement Age must be greater than your Beginning Age to calculate an annual contribution.");
    EXPECT_EQ(e.host, &host) << "the engine's host is back";

    // Index 12 is past the buttons, so the result is neither solved nor failed.
    const CalcResult outOfRange = calcButton(e, 12);
    EXPECT_FALSE(outOfRange.solved);
    EXPECT_FALSE(outOfRange.failed);
}

TEST_F(RecalcTest, ReasonableValueFailureLeavesThePlanUnsolved) {
    // An end-assets target of 5e8 is beyond what other income can reach. The run shows one message
    // and the unsolved flag, and the income box is left with the last trial.
    doc.plan.endAssets = 5e8;
    calcButton(e, 7);
    EXPECT_TRUE(e.solver.calcError);
    const auto messages = host.callsOf(Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text.rfind("Kestrelvane was unable to calculate this variable to a "
                                     "reasonable value.",
                                     0),
              0u);
    EXPECT_EQ(host.setCalcFlags(), std::vector<int>{-1});
    EXPECT_TRUE(host.wasWritten(PlannerBox::postAdjIncomeTxt)) << "the box shows the last trial";
}

// A failed solve leaves the plan unsolved with the Assets at Retirement Age the
// box shows: the target typed while Post-Retirement is off, which the next
// Calc aims at again, or the last projection's, never a trial's.
TEST_F(RecalcTest, AFailedSolveKeepsTheAssetsAtRetirementAgeTheBoxShows) {
    const struct {
        const char* what;
        bool postRetirement;
        int button;
    } cases[] = {{"a target beyond reach without Post-Retirement", false, 3},
                 {"other income beyond reach", true, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case rebuilds and re-solves the plan, so the second case starts from the reference
        // plan and not from the first case's failure.
        testplans::buildReferencePlan(e);
        ASSERT_TRUE(calcGoal(e));
        Plan& p = doc.plan;
        // A plan whose every projection differs from the one shown.
        p.taxableAssets = 5e6f;
        if (c.postRetirement) {
            p.endAssets = 5e8;
        } else {
            doc.controls.postToggle = 0;
            p.retAssets = 1e6f;  // below what the assets grow to without savings
        }
        // This is the figure the box shows before the failing Calc, and neither a trial nor a
        // recalculation may replace it.
        const float shown = p.retAssets;
        host.clear();
        calcButton(e, c.button);
        EXPECT_TRUE(e.solver.calcError);
        EXPECT_EQ(host.setCalcFlags(), std::vector<int>{-1});
        EXPECT_FALSE(host.wasWritten(PlannerBox::goalNWTxt));
        EXPECT_EQ(p.retAssets, shown);
    }
}

// A plan so deep in debt that its income search starts below 0, with a target
// that the first (negative) trial meets: the search succeeds without calcError
// but leaves no usable income.
class NegativeIncomeTest : public RecalcTest {
protected:
    void SetUp() override {
        RecalcTest::SetUp();
        Plan& p = doc.plan;
        // The plan gets two million of debt and no other assets, savings, Social Security or
        // events.
        p.taxableAssets = -2000000;
        p.taxDefAssets = p.taxFreeAssets = 0;
        p.taxDefContrib = p.taxableContrib = p.taxFreeContrib = 0;
        p.ssIncome = 0;
        updateSSEvent(doc);
        doc.events.clearEvents();
        p.goalIncome = 30000;
        // The first trial of the income search, and the end it reaches.
        e.res.resetResults(doc);
        calcNetWorth(e);
        // The search's first trial is the assets at distribution start grown one year. Projecting
        // at that negative income and taking its end as endAssets makes the very first trial meet
        // the target.
        const double firstTrial = e.st.postGrowth * p.distStartAssets;
        ASSERT_LT(firstTrial, 0);
        p.goalIncome = firstTrial;
        p.endAssets = iterateIncomeOverDuration(e);
        p.goalIncome = 30000;
        host.clear();
    }
};

TEST_F(NegativeIncomeTest, IncomeSearchWithoutAUsableIncomeNeverShowsPlanComplete) {
    calcButton(e, 0);  // recalculation only
    EXPECT_FALSE(e.solver.calcError) << "the search met its target";
    // The search met its target without calcError, yet the Calc flag is -1, and the typed 30000 is
    // restored in the plan and in its box.
    EXPECT_EQ(host.setCalcFlags().back(), -1);
    EXPECT_DOUBLE_EQ(doc.plan.goalIncome, 30000) << "the typed income comes back from its box";
    EXPECT_EQ(host.lastBoxText(PlannerBox::goalIncomeTxt), "30,000");
}

TEST_F(NegativeIncomeTest, IncomeButtonShowsTheSearchedIncomeButLeavesThePlanUnsolved) {
    calcButton(e, 10);
    // Button 10 shows the searched income in its box but still leaves the flag at -1.
    EXPECT_EQ(host.setCalcFlags().back(), -1);
    EXPECT_EQ(host.lastBoxText(PlannerBox::goalIncomeTxt), formatMoney(doc.plan.goalIncome));
}

TEST_F(RecalcTest, BorrowingPlanWarnsOnceAfterTheIncomeSearch) {
    // A negative tax-deferred amount of 250000 in a single year makes the plan borrow. After the
    // income search the host gets exactly one warning, whose text starts with two spaces after the
    // colon, and st.borrowed is set.
    EventFields f;
    f.name = "Boat";
    f.taxDef = -250000;
    f.start = f.end = makeDate(2013, 6, 1);
    ASSERT_TRUE(doc.events.appendEvent(f));
    calcButton(e, 10);
    EXPECT_FALSE(e.solver.calcError);
    const auto warnings = host.callsOf(Kind::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].text.rfind("Warning:  Your ", 0), 0u);
    EXPECT_TRUE(e.st.borrowed);

    host.clear();
    // When the run is repeated with the graph visible, no warning is recorded.
    host.graphVisible = true;
    calcButton(e, 10);
    EXPECT_TRUE(host.callsOf(Kind::Warning).empty());
}

TEST_F(RecalcTest, IndexOutsideTheButtonsDoesNothing) {
    const Plan before = doc.plan;
    // Indices below 0 and from 12 up reach no host call and leave the plan as it was.
    for (int index : {-1, 12, 1000}) calcButton(e, index);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(doc.plan.goalIncome, before.goalIncome);
}

TEST(RecalcWithoutHostTest, RunsEveryButtonWithNoWindows) {
    PlanDocument doc;
    Engine e{doc};
    // The test attaches no host and does not run calcGoal first, yet every button has to finish
    // without calcError.
    testplans::buildReferencePlan(e);
    for (int index = 0; index < kCalcButtonCount; ++index) {
        calcButton(e, index);
        EXPECT_FALSE(e.solver.calcError) << index;
    }
}

}  // namespace
}  // namespace kv
