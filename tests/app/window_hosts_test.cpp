// The adapters that carry each window library's host interface over to the
// Planner: what each asks of the Planner, against a recorder; and the event
// editor's list changes on the real Planner's list.

#include <QListWidget>

#include "app/window_hosts.h"
#include "program_fixture.h"
#include "support/recording_planner_link.h"

namespace kv::test {
namespace {

TEST(WindowHostsTest, TheEditorsListChangesKeepTheScrollPositionAndLeaveNothingSelected) {
    RecordingPlannerLink planner;
    planner.rows = {{"A", true}, {"B", false}, {"C", true}};
    planner.topRow = 2;
    EditorPlannerHost host(planner);

    host.changeEventsList({ListChange::Kind::Append, -1, "D", false});
    host.changeEventsList({ListChange::Kind::Replace, 1, "B2", true});
    host.changeEventsList({ListChange::Kind::Remove, 0, "", true});

    ASSERT_EQ(planner.rows.size(), 3u);
    EXPECT_EQ(planner.rows[0].name, "B2");
    EXPECT_TRUE(planner.rows[0].checked);
    EXPECT_EQ(planner.rows[1].name, "C");
    EXPECT_EQ(planner.rows[2].name, "D");
    EXPECT_FALSE(planner.rows[2].checked);  // the event's own flag, not the list's state
    EXPECT_EQ(planner.topRow, 2);
    EXPECT_EQ(planner.callsStartingWith("clearEventsListSelection").size(), 3u);
    EXPECT_TRUE(planner.callsStartingWith("setCalc").empty());
    EXPECT_TRUE(planner.callsStartingWith("setEventItemChecked").empty());
}

TEST(WindowHostsTest, ADollarOptionAlreadySelectedIsNotSelectedAgain) {
    PlanDocument doc;
    RecordingPlannerLink planner;
    ReportsPlannerHost reports(planner, doc);
    ChartsPlannerHost charts(planner, doc);
    reports.selectDollars(false);
    charts.selectTodayDollars();
    EXPECT_TRUE(charts.todayDollarsSelected());
    EXPECT_TRUE(planner.calls.empty());
    reports.selectDollars(true);
    charts.selectActualDollars();
    EXPECT_EQ(planner.calls, (std::vector<std::string>{"selectDollars future", "selectDollars future"}));
    doc.controls.futureDollarsShown = true;
    EXPECT_FALSE(charts.todayDollarsSelected());
    charts.selectTodayDollars();
    EXPECT_EQ(planner.calls.back(), "selectDollars today");
}

// A calculator stored the value itself: the Planner's box only shows the
// plan again, and the calculator's help topic leaves the Planner's alone.
TEST(WindowHostsTest, ACalculatorsResultIsShownFromThePlanWithoutTheBoxRules) {
    RecordingPlannerLink planner;
    RecordingHelpService help;
    CalculatorPlannerHost host(planner, help);
    host.setCalc(-1);
    host.showPlannerBox(PlannerInput::preROITxt, "8.69");
    host.showPlannerBox(PlannerInput::postROITxt, "6.00");
    host.showPlannerBox(PlannerInput::SSAgeTxt, "68.00");
    host.showPlannerBox(PlannerInput::SSIncomeTxt, "21,345");
    host.showHelp(40);
    host.openWebPage("https://example.org/");
    EXPECT_EQ(planner.calls, (std::vector<std::string>{"setCalc -1", "showPlanValue preRetirementRoi",
                                                       "showPlanValue postRetirementRoi",
                                                       "showPlanValue socialSecurityAge",
                                                       "showPlanValue socialSecurityIncome",
                                                       "openWebPage https://example.org/"}));
    EXPECT_EQ(help.shown(), std::vector<int>{40});
}

TEST(WindowHostsTest, TheInterviewsTransferStepsAreThePlannersOwn) {
    RecordingPlannerLink planner;
    TransferPlannerHost host(planner);
    planner.makeCurrentAnswer = false;
    EXPECT_FALSE(host.confirmMakeCurrent());
    host.showPlannerOptions();
    host.selectPreserve(true);
    host.selectPreserve(false);
    host.makeCurrent();
    host.initFields();
    EXPECT_EQ(planner.calls,
              (std::vector<std::string>{"confirmMakeCurrent", "showPlanOptions", "selectPreserveAssets",
                                        "selectConsumeAssets", "applyMakeCurrent", "initFields"}));
}

// On the real Planner: a row the editor appends takes the event's own check
// mark while the list is disabled, and no check-mark handling runs (the plan
// stays solved).
class EditorListTest : public ProgramTest {};

TEST_F(EditorListTest, AnAppendedRowShowsTheEventsOwnCheckMark) {
    doc.plan.birthDate = makeDate(1966, 3, 1);
    start();
    planner().uncover();
    ASSERT_TRUE(doc.app.planComplete);
    EditorPlannerHost host(form().link());
    auto* list = onPlanner<QListWidget>("List1");
    list->setEnabled(false);
    host.changeEventsList({ListChange::Kind::Append, -1, "On", true});
    host.changeEventsList({ListChange::Kind::Append, -1, "Off", false});
    list->setEnabled(true);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_TRUE(doc.app.planComplete);
}

}  // namespace
}  // namespace kv::test
