// The Assets at Retirement Age come back with the plan. Without its
// Post-Retirement half a plan aims its savings Calcs at the assets typed in
// that box; with both halves the box shows the projected assets at the
// Retirement Age. A plan saved unsolved and opened again, by a fresh run of
// the program and by one that held another plan first, shows what it showed
// before the save, and its next Calc gives what that Calc gives without the
// save and the reopen.

#include "plan_steps.h"

namespace kv::test {
namespace {

struct TargetCase {
    const char* name;
    // Builds the plan and leaves it unsolved.
    std::function<void(PlanStepsTest&)> build;
    // The Calc pressed after the reopen, and before it without one.
    int calc;
    friend void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }
};

class RetirementAssetsTest : public PlanStepsTest, public ::testing::WithParamInterface<TargetCase> {
protected:
    static void pressCalcOn(ProgramRun& run, int index) {
        auto* button = run.form().findChild<QAbstractButton*>(QString("Command1_%1").arg(index));
        ASSERT_NE(button, nullptr);
        ASSERT_FALSE(button->isHidden()) << "Calc " << index;
        button->click();
        settle();
    }
};

TEST_P(RetirementAssetsTest, TheReopenedPlanShowsAndSolvesAsBeforeTheSave) {
    const TargetCase& c = GetParam();
    c.build(*this);
    if (HasFatalFailure()) return;
    ASSERT_FALSE(doc.app.planComplete) << "the case leaves the plan unsolved";
    ASSERT_FALSE(saveAs("plan.tdw").isEmpty());
    const std::string path = doc.app.planPath;
    const ShownPlan saved = PlannerTest::shownOn(form());

    // The Calc without the save and the reopen.
    pressCalc(c.calc);
    const ShownPlan solved = PlannerTest::shownOn(form());
    ASSERT_TRUE(doc.app.planComplete);
    ASSERT_TRUE(prompter.asked().empty()) << prompter.asked().front().text;

    // A plan with other figures everywhere, saved by an earlier release.
    const std::string another = olderPlanFile(fixture::Layout::Y2011, "another.tdw");
    for (const bool heldAnother : {false, true}) {
        SCOPED_TRACE(heldAnother ? "opened by a run that held another plan" : "opened by a fresh run");
        ProgramRun run;
        run.clock.set(clock.today());
        if (heldAnother) {
            run.start(another);
            ASSERT_EQ(run.doc.app.planPath, another);
            run.dialogs.push(path);
            run.form().findChild<QAction*>("mnuOpen")->trigger();
            settle();
        } else {
            run.start(path);
        }
        ASSERT_EQ(run.doc.app.planPath, path);
        EXPECT_EQ(showingDifferences(PlannerTest::shownOn(run.form()), saved), "");
        pressCalcOn(run, c.calc);
        EXPECT_EQ(showingDifferences(PlannerTest::shownOn(run.form()), solved), "");
        EXPECT_TRUE(run.prompter.asked().empty()) << run.prompter.asked().front().text;
    }
}

// The plan typed on the Planner, solved, then its Post-Retirement half off
// and `target` typed into Assets at Retirement Age.
void targetTyped(PlanStepsTest& t, const std::string& target) {
    t.plannerPlan();
    t.pressCalc(10);
    t.clickPlanner("postToggle");
    t.enter(BoxId::goalNWTxt, target);
}

// A figure typed and typed back leaves the plan as it was, but unsolved.
void unsolvedAsItWas(PlanStepsTest& t) {
    const std::string shown = t.form().findChild<QLineEdit*>("TContribTxt")->text().toStdString();
    t.enter(BoxId::TContribTxt, "1");
    t.enter(BoxId::TContribTxt, shown);
}

const TargetCase kCases[] = {
    {"TargetAboveTheProjection", [](PlanStepsTest& t) { targetTyped(t, "3,000,000"); }, 3},
    {"TargetBelowTheProjection", [](PlanStepsTest& t) { targetTyped(t, "1,000,000"); }, 3},
    {"TargetInFutureDollars",
     [](PlanStepsTest& t) {
         t.plannerPlan();
         t.pressCalc(10);
         kFutureDollars(t);
         t.clickPlanner("postToggle");
         t.enter(BoxId::goalNWTxt, "4,000,000");
     },
     4},
    {"DistributionsStartAtRetirement",
     [](PlanStepsTest& t) {
         t.plannerPlan();
         t.pressCalc(10);
         unsolvedAsItWas(t);
     },
     10},
    {"DistributionsStartAYearAfterRetirement",
     [](PlanStepsTest& t) {
         t.plannerPlan();
         t.clickPlanner("slaveDistribChk");
         t.enter(BoxId::distStartTxt, "66.00");
         t.pressCalc(10);
         unsolvedAsItWas(t);
     },
     10},
};

INSTANTIATE_TEST_SUITE_P(Plans, RetirementAssetsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TargetCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kv::test
