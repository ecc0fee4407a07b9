// The windows around the Planner are built on their first use: none exists
// when the cover screen shows; a window first opened after a plan was opened
// shows that plan; the Planner's steps that reach every window (a new plan's
// client details emptied, the windows closed when a plan is shown, the
// report's enabled state) work with windows never built; and the program
// ends cleanly whether no window or every window was built.

#include <QDir>
#include <QMenu>
#include <QRadioButton>
#include <algorithm>

#include "charts/charts_picture_output.h"
#include "editors/alg_settings_window.h"
#include "editors/event_dialog.h"
#include "editors/event_editor_rules.h"
#include "interview/interview_window.h"
#include "interview/new_plan_dialog.h"
#include "program_fixture.h"
#include "reports/client_detail_window.h"
#include "reports/report_window.h"

namespace kv::test {
namespace {

class FirstUseTest : public ProgramTest {
protected:
    // The windows there are besides the Planner and its menus.
    static std::vector<std::string> otherWindows(const QWidget* planner) {
        std::vector<std::string> names;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == planner || qobject_cast<QMenu*>(w) != nullptr) continue;
            names.push_back(w->objectName().toStdString() + " (" + w->metaObject()->className() + ")");
        }
        return names;
    }

    // A solved plan saved with a Financial Event, its own Algorithm Settings
    // and client details, as a user's plan file brings them.
    std::string writePlan() {
        const std::string path = QDir(dataDir.path()).filePath("saved.tdw").toStdString();
        writePlanFile(path, clock, true, [](PlanDocument& saved) {
            EventFields boat;
            boat.name = "Boat";
            boat.generic = -30000;
            boat.start = boat.end = makeDate(2025, 7, 1);
            EXPECT_TRUE(saved.events.appendEvent(boat));
            saved.alg.borrowLevel = 0;
            saved.client.clientName = "Pat Doe";
        });
        return path;
    }
};

TEST_F(FirstUseTest, NoWindowIsBuiltAtStartAndEndingThenIsClean) {
    doc.plan.birthDate = makeDate(1966, 3, 1);
    doc.client.clientName = "Left From Before";
    start();
    EXPECT_TRUE(planner().coverShown());
    EXPECT_EQ(otherWindows(&form()), std::vector<std::string>{});
    // The new plan's client details are emptied without their window.
    EXPECT_EQ(doc.client.clientName, "");
    // Every command that opens a window is enabled all the same.
    planner().uncover();
    for (const char* command : {"mnuInterview", "mnuSettings", "mnuReport", "mnuGraph", "mnuPieChart", "mnuROICalc",
                                "mnuLoanCalc", "mnuSeppCalc", "mnuSSCalc", "mnuNew", "mnuPrint"}) {
        EXPECT_TRUE(onPlanner<QAction>(command)->isEnabled()) << command;
    }
    form().close();
    EXPECT_EQ(exits, 1);
    program.reset();
}

TEST_F(FirstUseTest, AWindowFirstOpenedAfterAPlanIsOpenedShowsThatPlan) {
    start(writePlan());
    ASSERT_FALSE(planner().coverShown());
    ASSERT_EQ(doc.plan.planName, "Retire Early");
    ASSERT_EQ(otherWindows(&form()), std::vector<std::string>{});

    trigger("mnuSettings");
    EXPECT_TRUE(in<QRadioButton>(&program->algSettings(), "OptionNoBorrow")->isChecked());
    program->algSettings().close();

    planner().openEventEditor(1);
    settle();
    ASSERT_TRUE(program->eventEditor().isVisible());
    EXPECT_EQ(program->eventEditor().rules()->form().nameTxt, "Boat");
    program->eventEditor().close();

    planner().showClientDetail();
    EXPECT_EQ(in<QLineEdit>(&program->clientDetail(), "nameTxt")->text(), "Pat Doe");
    program->clientDetail().close();

    trigger("mnuReport");
    ReportForm& report = program->report();
    activate(&report);
    const std::vector<std::string>& lines = report.report().lines;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("Boat") != std::string::npos; }));
    report.close();
}

// The report follows the solved state from the start, built or not.
TEST_F(FirstUseTest, AReportBuiltWhileThePlanIsUnsolvedIsDisabledUntilItIsSolved) {
    doc.plan.birthDate = makeDate(1966, 3, 1);
    start();
    planner().uncover();
    planner().setCalc(-1);
    EXPECT_FALSE(program->report().isEnabled());
    calc(10);
    ASSERT_TRUE(doc.app.planComplete);
    EXPECT_TRUE(program->report().isEnabled());
}

TEST_F(FirstUseTest, ClosingThePlannerWithEveryWindowBuiltEndsCleanly) {
    doc.plan.birthDate = makeDate(1966, 3, 1);
    start();
    planner().uncover();
    program->eventEditor();
    program->algSettings();
    program->interview();
    program->newPlanScreen();
    program->report();
    program->clientDetail();
    program->picture();
    for (const char* command : {"mnuGraph", "mnuPieChart", "mnuROICalc", "mnuLoanCalc", "mnuSeppCalc", "mnuSSCalc"}) {
        trigger(command);
    }
    EXPECT_GE(otherWindows(&form()).size(), 12u);
    form().close();
    EXPECT_EQ(exits, 1);
    // Everything goes with the program (the leak check sees it all freed).
    program.reset();
}

}  // namespace
}  // namespace kv::test
