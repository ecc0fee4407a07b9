/*
 * Checks that the Planner serves as host for both the engine and the plan files. Engine and file
 * messages reach the prompter and warnings reach the warning list. Status, busy and progress calls
 * reach the Planner's widgets, and a box the engine writes updates its text, the document, its
 * spin and the status together. Each test starts from a started Planner and an empty prompt
 * record.
 */
#include "planner_fixture.h"

namespace kv::test {
namespace {

class HostTest : public PlannerTest {
protected:
    void SetUp() override {
        settings.saveSetting(kAppName, kSettingsSection, "Version", "Desk Release 2011");
        doc.plan.birthDate = makeDate(1966, 3, 1);
        start();
        // Clears the prompts raised while starting, so each test's size checks count only its own
        // calls.
        prompter.clear();
    }
    // Dereferences engine.host without a check; it holds only while the form lives, since closing
    // the Planner sets it to null.
    EngineHost& host() { return *engine.host; }
};

TEST_F(HostTest, ThePlannerIsTheEnginesHost) {
    EXPECT_EQ(engine.host, &planner().engineHost());
    host().showMessage("Exact value", EngineIcon::Information);
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].text, "Exact value");
    EXPECT_EQ(prompter.asked()[0].icon, PromptIcon::Information);
    EXPECT_EQ(prompter.asked()[0].buttons, PromptButtons::Ok);

    // Warnings go to their own list rather than the prompter, so asked() still holds the one
    // record above.
    host().showWarning("Warning:  Your Net Retirement Income is less than ... the Interview.");
    ASSERT_EQ(warnings.shown().size(), 1u);

    host().setStatusText("Recalculating plan");
    EXPECT_EQ(status(), "Recalculating plan");
}

TEST_F(HostTest, VisibilityQuestionsFollowTheWindows) {
    EXPECT_TRUE(host().isCoverVisible());
    EXPECT_FALSE(host().isReportVisible());
    EXPECT_FALSE(host().isGraphVisible());
    report.visible = true;
    graph.visible = true;
    EXPECT_TRUE(host().isReportVisible());
    EXPECT_TRUE(host().isGraphVisible());
    planner().uncover();
    EXPECT_FALSE(host().isCoverVisible());
}

TEST_F(HostTest, ABoxWrittenByTheEngineShowsItsTextAndMarksThePlanUnsolved) {
    ASSERT_EQ(status(), "Plan complete");
    host().boxWritten(PlannerBox::deathTxt, "91.50");
    EXPECT_EQ(box(BoxId::deathTxt)->text().toStdString(), "91.50");
    EXPECT_EQ(doc.controls.deathText, "91.50");
    // The spin holds tenths: "91.50" becomes 915.
    EXPECT_EQ(spinValue(BoxId::deathTxt), 915);
    // A box the engine writes leaves the plan needing a recalculation, even when it was complete.
    EXPECT_EQ(status(), "Choose a variable to recalculate");
    host().boxWritten(PlannerBox::goalNWTxt, "1,234");
    EXPECT_EQ(box(BoxId::goalNWTxt)->text().toStdString(), "1,234");
}

TEST_F(HostTest, BusyAndProgressGoThroughThePlanner) {
    host().setBusy(true);
    // Busy disables List1; clearing it enables the list again.
    EXPECT_FALSE(find<QWidget>("List1")->isEnabled());
    host().initProgress(10);
    host().stepProgress();
    EXPECT_GT(progressFill(), 0);
    host().setBusy(false);
    EXPECT_TRUE(find<QWidget>("List1")->isEnabled());
}

TEST_F(HostTest, ThePlanFilesReportThroughThePlanner) {
    PlanFileHost& files = planner().fileHost();
    files.showMessage("File or path not found\n/x.tdw", MessageIcon::Exclamation);
    files.beep();
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].icon, PromptIcon::Exclamation);
    EXPECT_EQ(prompter.beeps(), 1);
    files.setBusyPointer(true);
    EXPECT_TRUE(planner().busyPointer().busy());
    files.setBusyPointer(false);
    EXPECT_FALSE(planner().busyPointer().busy());
}

TEST_F(HostTest, TheEngineForgetsAClosedPlanner) {
    form.reset();
    // Destroying the form closes the Planner, and the engine's host pointer is reset to null.
    EXPECT_EQ(engine.host, nullptr);
}

}  // namespace
}  // namespace kv::test
