// A dollar choice made while the plan is unsolved changes nothing. The switch
// projects the plan again and solves its Net Retirement Income, which on an
// unsolved plan would throw away the figure the user just typed and pick the
// variable the user has yet to choose. So neither the Planner's caption texts
// nor the graph's options (nor the report window, disabled meanwhile) switch
// until a Calc: the boxes, the plan, the dollars, the unsolved state and the
// file a save writes stay as they were, and the next Calc gives what it gives
// without the click. A solved plan still switches every way.

#include "charts/graph_window.h"
#include "plan_steps.h"
#include "reports/report_window.h"

namespace kv::test {
namespace {

// A figure typed into one box of the solved plan, and the Calc pressed after.
struct TypedFigure {
    const char* name;
    std::function<void(PlanStepsTest&)> type;
    int calc;
    friend void PrintTo(const TypedFigure& f, std::ostream* os) { *os << f.name; }
};

// A route by which a dollar choice reaches the Planner: the windows it needs
// shown while the plan is solved, and the clicks.
struct Route {
    const char* name;
    bool graph;
    bool report;
    std::vector<const char*> clicks;  // objectNames; OptionFD and OptionTD are the graph's
    friend void PrintTo(const Route& r, std::ostream* os) { *os << r.name; }
};

using Case = std::tuple<TypedFigure, Route>;

const TypedFigure kFigures[] = {
    {"AssetsAtRetirementAge",
     [](PlanStepsTest& t) {
         t.clickPlanner("postToggle");
         t.enter(BoxId::goalNWTxt, "3,000,000");
     },
     3},
    {"AssetsAtRetirementAgeInFutureDollars",
     [](PlanStepsTest& t) {
         kFutureDollars(t);
         t.clickPlanner("postToggle");
         t.enter(BoxId::goalNWTxt, "4,000,000");
     },
     4},
    {"NetRetirementIncome", [](PlanStepsTest& t) { t.enter(BoxId::goalIncomeTxt, "120,000"); }, 3},
    {"LeftoverAssetsAtDeath", [](PlanStepsTest& t) { t.enter(BoxId::endAssetsTxt, "100,000"); }, 10},
    {"RetirementAge", [](PlanStepsTest& t) { t.enter(BoxId::retAgeTxt, "62"); }, 10},
    {"TaxDeferredSavings", [](PlanStepsTest& t) { t.enter(BoxId::TDContribTxt, "15,000"); }, 10},
    {"OtherTaxableIncome", [](PlanStepsTest& t) { t.enter(BoxId::postAdjIncomeTxt, "5,000"); }, 10},
    {"SocialSecurityIncome", [](PlanStepsTest& t) { t.enter(BoxId::SSIncomeTxt, "20,000"); }, 10},
};

const Route kRoutes[] = {
    {"TodaysCaption", false, false, {"Text1"}},
    {"FutureCaption", false, false, {"Text2"}},
    {"CaptionsThereAndBack", false, false, {"Text2", "Text1"}},
    {"GraphActualDollars", true, false, {"OptionFD"}},
    {"GraphTodaysDollars", true, false, {"OptionTD"}},
    {"GraphThereAndBack", true, false, {"OptionFD", "OptionTD"}},
    // The report window in actual dollars, activated again (it is disabled).
    {"ReportWindow", false, true, {}},
};

class UnsolvedDollarsTest : public PlanStepsTest, public ::testing::WithParamInterface<Case> {
protected:
    // What the user sees of the plan and what the program holds of it.
    struct State {
        ShownPlan shown;
        bool futureDollars = false;
        bool complete = false;
        bool changed = false;
        int recalcCount = 0;
        std::string status;
        Plan plan;
        void expectSame(const State& before) const {
            EXPECT_EQ(showingDifferences(shown, before.shown), "");
            EXPECT_EQ(futureDollars, before.futureDollars);
            EXPECT_EQ(complete, before.complete);
            EXPECT_EQ(changed, before.changed);
            EXPECT_EQ(recalcCount, before.recalcCount);
            EXPECT_EQ(status, before.status);
            // Figures a switch or a projection writes.
            EXPECT_EQ(plan.retAssets, before.plan.retAssets);
            EXPECT_EQ(plan.goalIncome, before.plan.goalIncome);
            EXPECT_EQ(plan.distStartAssets, before.plan.distStartAssets);
            EXPECT_EQ(plan.inflation, before.plan.inflation);
            EXPECT_EQ(plan.baseInflation, before.plan.baseInflation);
            EXPECT_EQ(plan.futureDollars, before.plan.futureDollars);
        }
    };
    State state() {
        return {PlannerTest::shownOn(form()), doc.controls.futureDollarsShown, doc.app.planComplete,
                doc.app.planChanged, doc.app.recalcCount, status(), doc.plan};
    }
    void clickRoute(const Route& route) {
        GraphForm* graph = program->graph().form();
        for (const char* name : route.clicks) {
            const std::string option = name;
            if (option == "OptionFD" || option == "OptionTD") {
                ASSERT_NE(graph, nullptr);
                activate(graph);
                auto* button = in<QAbstractButton>(graph, name);
                EXPECT_FALSE(button->isEnabled()) << name << " is offered while the plan is unsolved";
                button->click();
                settle();
            } else {
                EXPECT_FALSE(onPlanner(name)->isEnabled()) << name << " is offered while the plan is unsolved";
                clickPlanner(name);
            }
        }
        if (route.report) activate(&program->report());
        // The user comes back to the Planner: a window that lent its dollars
        // gives them back.
        activate(&form());
    }
};

TEST_P(UnsolvedDollarsTest, TheChoiceChangesNothingAndTheCalcGivesWhatItGivesWithoutIt) {
    const auto& [figure, route] = GetParam();
    plannerPlan();
    pressCalc(10);
    if (route.graph) {
        trigger("mnuGraph");
        ASSERT_NE(program->graph().form(), nullptr);
        activate(program->graph().form());
    }
    if (route.report) {
        trigger("mnuReport");
        activate(&program->report());
        click(&program->report(), "Option2");
        settle();
        ASSERT_TRUE(doc.controls.futureDollarsShown);
    }
    activate(&form());
    ASSERT_FALSE(doc.controls.futureDollarsShown) << "the Planner has its own dollars back";
    figure.type(*this);
    if (HasFatalFailure()) return;
    ASSERT_FALSE(doc.app.planComplete) << "the figure leaves the plan unsolved";
    const QByteArray saved = saveAs("typed.tdw");
    ASSERT_FALSE(saved.isEmpty());
    const std::string typedPath = doc.app.planPath;
    const State before = state();

    clickRoute(route);
    if (HasFatalFailure()) return;

    state().expectSame(before);
    EXPECT_EQ(byteDifferences(saveAs("clicked.tdw"), saved), "") << "the plan saves to other bytes";
    EXPECT_TRUE(prompter.asked().empty()) << prompter.asked().front().text;

    // The Calc, and the same Calc on the plan as it was before the click.
    pressCalc(figure.calc);
    ASSERT_TRUE(doc.app.planComplete);
    ProgramRun run;
    run.clock.set(clock.today());
    run.start(typedPath);
    ASSERT_EQ(run.doc.app.planPath, typedPath);
    auto* button = run.form().findChild<QAbstractButton*>(QString("Command1_%1").arg(figure.calc));
    ASSERT_NE(button, nullptr);
    button->click();
    settle();
    EXPECT_EQ(showingDifferences(PlannerTest::shownOn(form()), PlannerTest::shownOn(run.form())), "");
}

INSTANTIATE_TEST_SUITE_P(Figures, UnsolvedDollarsTest,
                         ::testing::Combine(::testing::ValuesIn(kFigures), ::testing::ValuesIn(kRoutes)),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// With the plan solved every route switches the Planner's dollars; the
// amounts the plan holds in today's dollars stay as they were, and back in
// today's dollars the income is what it was.
class SolvedDollarsTest : public PlanStepsTest {};

TEST_F(SolvedDollarsTest, EveryRouteStillSwitches) {
    plannerPlan();
    pressCalc(10);
    const Plan plan = doc.plan;
    const auto expectFiguresKept = [&] {
        if (!doc.controls.futureDollarsShown) EXPECT_EQ(doc.plan.goalIncome, plan.goalIncome);
        EXPECT_EQ(doc.plan.ssIncome, plan.ssIncome);
        EXPECT_EQ(doc.plan.otherIncome, plan.otherIncome);
        EXPECT_EQ(doc.plan.endAssets, plan.endAssets);
        EXPECT_TRUE(doc.app.planComplete);
    };
    for (const char* caption : {"Text2", "Text1"}) {
        SCOPED_TRACE(caption);
        ASSERT_TRUE(onPlanner(caption)->isEnabled());
        clickPlanner(caption);
        EXPECT_EQ(doc.controls.futureDollarsShown, std::string(caption) == "Text2");
        expectFiguresKept();
    }

    trigger("mnuGraph");
    GraphForm* graph = program->graph().form();
    ASSERT_NE(graph, nullptr);
    activate(graph);
    for (const char* option : {"OptionFD", "OptionTD"}) {
        SCOPED_TRACE(option);
        auto* button = in<QAbstractButton>(graph, option);
        ASSERT_TRUE(button->isEnabled());
        button->click();
        settle();
        EXPECT_EQ(doc.controls.futureDollarsShown, std::string(option) == "OptionFD");
        expectFiguresKept();
    }
    // Greyed while the plan is unsolved, offered again once it is solved.
    activate(&form());
    enter(BoxId::TDContribTxt, "12,000");
    EXPECT_FALSE(in<QAbstractButton>(graph, "OptionFD")->isEnabled());
    pressCalc(10);
    EXPECT_TRUE(in<QAbstractButton>(graph, "OptionFD")->isEnabled());
}

}  // namespace
}  // namespace kv::test
