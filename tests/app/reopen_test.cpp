// A plan saved and opened again by a fresh run of the program (which projects a
// plan saved solved as it opens it) shows what it showed before the save: every
// box of the Planner with the same text, the same solved state, and the same
// projection to the dollar. Saved again, it gives the same bytes.
//
// Each case builds a plan step by step as a user would; after each step the
// plan goes through that round trip.

#include "plan_steps.h"

namespace kv::test {
namespace {

class ReopenTest : public PlanStepsTest, public ::testing::WithParamInterface<StepsCase> {
public:
    // Saves the plan, opens it in a fresh run of the program, and compares.
    void expectReopensAsShown(const std::string& step) {
        SCOPED_TRACE(step);
        const QByteArray saved = saveAs(QString("plan%1.tdw").arg(++saves_));
        ASSERT_FALSE(saved.isEmpty());
        const std::string path = doc.app.planPath;

        ProgramRun fresh;
        fresh.clock.set(clock.today());
        fresh.start(path);
        ASSERT_EQ(fresh.doc.app.planPath, path);
        EXPECT_EQ(showingDifferences(PlannerTest::shownOn(fresh.form()), PlannerTest::shownOn(form())), "");
        EXPECT_EQ(fresh.doc.app.planComplete, doc.app.planComplete);
        if (doc.app.planComplete) {
            EXPECT_EQ(rowDifferences(fresh.engine.res, engine.res), "");
        }
        EXPECT_TRUE(fresh.prompter.asked().empty()) << fresh.prompter.asked().front().text;

        // Saved again by the fresh run: the same bytes.
        const std::string again = path + ".again.tdw";
        fresh.dialogs.push(again);
        fresh.form().findChild<QAction*>("mnuSaveAs")->trigger();
        settle();
        EXPECT_EQ(byteDifferences(fileBytes(again), saved), "") << "the plan saved again differs from the plan opened";
    }

private:
    int saves_ = 0;
};

TEST_P(ReopenTest, EveryStepReopensAsItWasShown) {
    eachStep(GetParam().steps, [this](const std::string& step) { expectReopensAsShown(step); });
}

const StepsCase kCases[] = {
    {"InterviewPlanThroughTheCalcButtonsInTurn",
     {{"transferred from the Interview, unsolved", kInterviewPlan},
      {"Net Retirement Income solved", [](PlanStepsTest& t) { t.pressCalc(10); }},
      solving("Retirement Age solved", "50,000", 1),
      solving("pre-retirement ROI solved", "60,000", 2),
      solving("tax-deferred savings solved", "62,000", 3),
      solving("Life Expectancy solved", "64,000", 8),
      solving("post-retirement ROI solved", "66,000", 6),
      solving("Other Taxable Income solved", "68,000", 7),
      solving("Leftover Assets solved", "50,000", 11)}},
    {"PlannerPlanThroughEveryCalcButton",
     throughTheCalcButtons({"typed on the Planner", kPlannerPlan}, 45000, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})},
    {"PlannerPlanThroughEveryCalcButtonInFutureDollars",
     throughTheCalcButtons({"typed on the Planner, solved, then shown in future dollars",
                            [](PlanStepsTest& t) {
                                kPlannerPlan(t);
                                t.pressCalc(10);
                                kFutureDollars(t);
                            }},
                           90000, {1, 2, 3, 6, 7, 8, 9, 11},
                           Step{"unsolved by a typed saving", [](PlanStepsTest& t) { t.enter(BoxId::TContribTxt, "2,500"); }})},
    {"StartOfDistributionsMovedWithoutACalc",
     {{"typed on the Planner", kPlannerPlan},
      {"distributions freed from retirement and started at 67",
       [](PlanStepsTest& t) {
           t.clickPlanner("slaveDistribChk");
           t.enter(BoxId::distStartTxt, "67.3");
           t.pressCalc(10);
       }},
      {"Retirement Age typed past the start",
       [](PlanStepsTest& t) {
           t.enter(BoxId::retAgeTxt, "68.6");
           t.pressCalc(10);
       }},
      {"distributions tied to retirement again",
       [](PlanStepsTest& t) {
           t.enter(BoxId::retAgeTxt, "61.45");
           t.clickPlanner("slaveDistribChk");
           t.pressCalc(10);
       }}}},
    {"PreserveAssets",
     {{"typed on the Planner", kPlannerPlan},
      {"Preserve Assets chosen and solved",
       [](PlanStepsTest& t) {
           t.clickPlanner("OptionPreserve");
           t.pressCalc(10);
       }},
      solving("Retirement Age", "40,000", 1),
      {"in future dollars", kFutureDollars}}},
    {"InflationOfThreeDecimalsInFutureDollars",
     {{"typed on the Planner", kPlannerPlan},
      {"inflation 2.875 solved",
       [](PlanStepsTest& t) {
           t.enter(BoxId::inflationTxt, "2.875");
           t.pressCalc(10);
       }},
      {"in future dollars", kFutureDollars},
      solving("tax-deferred savings", "100,000", 3)}},
    {"HalvesSwitchedOff",
     {{"typed on the Planner", kPlannerPlan},
      {"Post-Retirement off, savings solved for assets at retirement",
       [](PlanStepsTest& t) {
           t.clickPlanner("postToggle");
           t.enter(BoxId::goalNWTxt, "900,000");
           t.pressCalc(3);
       }},
      {"Post-Retirement on, Pre-Retirement off",
       [](PlanStepsTest& t) {
           t.clickPlanner("postToggle");
           t.clickPlanner("PreToggle");
           t.pressCalc(10);
       }}}},
    {"OlderLayout2007",
     {{"opened", [](PlanStepsTest& t) { t.olderPlan(fixture::Layout::Y2007); }},
      {"changed and solved",
       [](PlanStepsTest& t) {
           t.enter(BoxId::TContribTxt, "3,500");
           // The recalculation of the half that is on.
           t.pressCalc(t.doc.controls.postToggle == 1 ? 10 : 0);
       }}}},
    {"OlderLayoutBefore2006",
     {{"opened", [](PlanStepsTest& t) { t.olderPlan(fixture::Layout::Y2005); }},
      {"changed and solved",
       [](PlanStepsTest& t) {
           t.enter(BoxId::TContribTxt, "3,500");
           // The recalculation of the half that is on.
           t.pressCalc(t.doc.controls.postToggle == 1 ? 10 : 0);
       }}}},
};

INSTANTIATE_TEST_SUITE_P(Plans, ReopenTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StepsCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kv::test
