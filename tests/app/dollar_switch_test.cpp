// A switch of the dollar display, to the other dollars and back, changes
// nothing of the plan: every box shows what it showed, the projection is the
// same to the cent, and the plan saves to the same bytes. Plans whose
// inflation rate has more decimals than its box shows are the test: the box
// shows that rate rounded.
//
// Each case builds a plan step by step as a user would; after each step the
// display is switched there and back three times, by the captions and by the
// options.

#include "plan_steps.h"

namespace kv::test {
namespace {

class DollarSwitchTest : public PlanStepsTest, public ::testing::WithParamInterface<StepsCase> {
public:
    // What the plan is at one moment: what the Planner shows, its rates, its
    // projection, and the bytes it saves to.
    struct Snapshot {
        ShownPlan shown;
        bool complete = false;
        float inflation = 0;
        float baseInflation = 0;
        ResultsTable res;
        QByteArray bytes;
    };
    Snapshot snapshot() {
        ++saves_;
        Snapshot s{PlannerTest::shownOn(form()), doc.app.planComplete, doc.plan.inflation, doc.plan.baseInflation, engine.res,
                   saveAs(QString("switch%1.tdw").arg(saves_))};
        EXPECT_FALSE(s.bytes.isEmpty());
        return s;
    }

    // To the other dollars and back, by the captions or by the options.
    void switchThereAndBack(bool byOptions) {
        const bool future = doc.controls.futureDollarsShown;
        for (const bool toFuture : {!future, future}) {
            // The options are enabled only where the plan has a Net Retirement Income.
            const char* option = toFuture ? "OptionFutureDollars" : "OptionTodayDollars";
            if (byOptions && onPlanner(option)->isEnabled()) {
                clickPlanner(option);
            } else {
                clickPlanner(toFuture ? "Text2" : "Text1");
            }
            ASSERT_EQ(doc.controls.futureDollarsShown, toFuture);
        }
    }

    void expectSwitchesChangeNothing(const std::string& step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(doc.app.planComplete) << "the step leaves the plan unsolved";
        const Snapshot before = snapshot();
        for (const bool byOptions : {false, true, false}) {
            switchThereAndBack(byOptions);
            if (HasFatalFailure()) return;
        }
        EXPECT_TRUE(prompter.asked().empty()) << prompter.asked().front().text;
        const Snapshot after = snapshot();
        EXPECT_EQ(showingDifferences(after.shown, before.shown), "");
        EXPECT_EQ(after.complete, before.complete);
        EXPECT_EQ(after.inflation, before.inflation);
        EXPECT_EQ(after.baseInflation, before.baseInflation);
        EXPECT_EQ(rowDifferences(after.res, before.res, 0.0), "");
        EXPECT_EQ(byteDifferences(after.bytes, before.bytes), "") << "the plan saves to other bytes";
    }

private:
    int saves_ = 0;
};

TEST_P(DollarSwitchTest, SwitchingThereAndBackChangesNothing) {
    eachStep(GetParam().steps, [this](const std::string& step) { expectSwitchesChangeNothing(step); });
}

// A plan typed on the Planner with an inflation rate of three decimals, solved.
const Step kPlannerPlanAt2875{"typed on the Planner, inflation 2.875, solved", [](PlanStepsTest& t) {
                                  kPlannerPlan(t);
                                  t.enter(BoxId::inflationTxt, "2.875");
                                  t.pressCalc(10);
                              }};

const StepsCase kCases[] = {
    {"PlannerPlanThroughEveryCalcButton",
     throughTheCalcButtons(kPlannerPlanAt2875, 45000, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11})},
    {"PlannerPlanThroughTheCalcButtonsInFutureDollars",
     throughTheCalcButtons({"solved at 2.875, shown in future dollars",
                            [](PlanStepsTest& t) {
                                kPlannerPlanAt2875.run(t);
                                kFutureDollars(t);
                            }},
                           90000, {1, 3, 6, 7, 9, 11})},
    {"RateTypedWhileFutureDollarsShow",
     {{"typed on the Planner, solved, shown in future dollars, inflation 3.125 typed and solved",
       [](PlanStepsTest& t) {
           kPlannerPlan(t);
           t.pressCalc(10);
           kFutureDollars(t);
           t.enter(BoxId::inflationTxt, "3.125");
           t.pressCalc(10);
       }},
      {"back in today's dollars", [](PlanStepsTest& t) { t.clickPlanner("Text1"); }},
      solving("Retirement Age solved", "40,000", 1)}},
    {"InterviewPlan",
     {{"through the Interview, inflation 3.375, solved",
       [](PlanStepsTest& t) {
           kInterviewPlan(t);
           t.enter(BoxId::inflationTxt, "3.375");
           t.pressCalc(10);
       }},
      solving("Retirement Age solved", "50,000", 1),
      solving("Other Taxable Income solved", "68,000", 7)}},
    // Plan files of several layouts, their inflation 2.625.
    {"PlanFile", {{"opened", [](PlanStepsTest& t) { t.olderPlan(fixture::Layout::Y2011); }}}},
    {"PlanFileSavedInFutureDollars",
     {{"opened", [](PlanStepsTest& t) { t.olderPlan(fixture::Layout::Y2011, true); }},
      {"tax-deferred savings solved",
       [](PlanStepsTest& t) {
           t.enter(BoxId::goalNWTxt, "900,000");
           t.pressCalc(3);
       }}}},
    {"PlanFileOf2007", {{"opened", [](PlanStepsTest& t) { t.olderPlan(fixture::Layout::Y2007); }}}},
    {"PlanFileOfBefore2006",
     {{"opened and solved",
       [](PlanStepsTest& t) {
           t.olderPlan(fixture::Layout::Y2005);
           // The recalculation of the half that is on.
           t.pressCalc(t.doc.controls.postToggle == 1 ? 10 : 0);
       }}}},
};

INSTANTIATE_TEST_SUITE_P(Plans, DollarSwitchTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StepsCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kv::test
