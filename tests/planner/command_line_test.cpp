/*
 * Tests how the Planner opens a plan: from a path given on the command line, or through File Open.
 * A plan saved solved is shown projected and one saved unsolved is left unsolved, and neither
 * hides the cover nor asks to be saved when the program exits. A missing file keeps the default
 * plan and the cover. Save As adds the extension and asks before it overwrites a file. Each test
 * writes its plan into the fixture's data directory, then starts the window and drives it through
 * queued dialog paths and prompt answers.
 */
#include <QDir>

#include "planner_fixture.h"

namespace kv::test {
namespace {

class CommandLineTest : public PlannerTest {
protected:
    // Writes a plan of a 50-year-old with taxable assets, saved solved or not.
    std::string writePlan(bool solved, const std::string& fileName) {
        // The plan file goes inside the fixture's data directory, under the name given.
        const std::string path = QDir(dataDir.path()).filePath(QString::fromStdString(fileName)).toStdString();
        savedIncome = writePlanFile(path, clock, solved);
        return path;
    }
    double savedIncome = 0;
};

TEST_F(CommandLineTest, APlanSavedSolvedOpensProjectedInPlaceOfTheCover) {
    const std::string path = writePlan(true, "my plan.tdw");
    // The quotes keep the path together as one argument, since "my plan.tdw" contains a space.
    start("\"" + path + "\"");
    EXPECT_FALSE(planner().coverShown());
    EXPECT_TRUE(find<QWidget>("coverFrame")->isHidden());
    EXPECT_EQ(form->windowTitle().toStdString(), "Kestrelvane\u2122 Desk Release  2011  -  Planner");
    EXPECT_EQ(doc.app.planPath, path);
    EXPECT_EQ(doc.plan.planName, "Retire Early");
    EXPECT_EQ(box(BoxId::nameTxt)->text().toStdString(), "Retire Early");
    EXPECT_EQ(box(BoxId::TAssetsTxt)->text().toStdString(), "250,000");
    EXPECT_EQ(find<QLabel>("fileText")->text().toStdString(), path);
    EXPECT_FALSE(find<QLabel>("fileText")->isHidden());
    EXPECT_EQ(status(), "Plan complete");
    EXPECT_FALSE(doc.app.planChanged);
    // The income is solved again when the plan opens, so it only has to come within 5 of the saved
    // value.
    EXPECT_NEAR(doc.plan.goalIncome, savedIncome, 5.0);
    EXPECT_FALSE(planner().busyPointer().busy());
}

TEST_F(CommandLineTest, APlanSavedUnsolvedOpensUnsolved) {
    const std::string path = writePlan(false, "plan.tdw");
    start(path);
    EXPECT_FALSE(planner().coverShown());
    EXPECT_EQ(doc.plan.planName, "Retire Early");
    EXPECT_EQ(status(), "Choose a variable to recalculate");
}

// Opened from the command line or through File Open, a plan saved unsolved
// holds no changes: Exit asks nothing.
TEST_F(CommandLineTest, APlanSavedUnsolvedExitsWithoutTheSavePrompt) {
    settings.saveSetting(kAppName, kSettingsSection, "Version", "Desk Release 2011");
    const std::string path = writePlan(false, "unsolved.tdw");
    // Both routes are run against the same file: starting with the path on the command line, and
    // starting empty, then opening it through the menu.
    for (const bool commandLine : {true, false}) {
        SCOPED_TRACE(commandLine ? "command line" : "File Open");
        // Dropping the window and the recorded prompts makes each pass begin from nothing.
        form.reset();
        prompter.clear();
        if (commandLine) {
            start(path);
        } else {
            start();
            // Queues the path that the next file dialog returns.
            dialogs.push(path);
            trigger("mnuOpen");
        }
        ASSERT_EQ(status(), "Choose a variable to recalculate");
        const int before = exits;
        trigger("mnuExit");
        EXPECT_EQ(exits, before + 1);
        EXPECT_TRUE(prompter.asked().empty()) << prompter.asked()[0].text;
    }
}

TEST_F(CommandLineTest, AMissingPlanLeavesTheDefaultPlanAndTheCover) {
    const std::string path = QDir(dataDir.path()).filePath("missing.tdw").toStdString();
    start(path);
    EXPECT_TRUE(planner().coverShown());
    EXPECT_TRUE(prompter.sawText("File or path not found\n" + path));
    EXPECT_EQ(doc.plan.planName, "Anonymous");
    EXPECT_EQ(status(), "Plan complete");
    EXPECT_FALSE(planner().busyPointer().busy());
    // The default plan is never saved over the file that failed to open.
    EXPECT_EQ(doc.app.planPath, kUntitledPlanPath);
}

TEST_F(CommandLineTest, OpenThroughTheFileMenuShowsThePlan) {
    const std::string path = writePlan(true, "menu.tdw");
    start();
    dialogs.push(path);
    // Calls the file handler directly rather than going through the menu, as test 399 did.
    files().open();
    EXPECT_FALSE(planner().coverShown());
    EXPECT_EQ(doc.plan.planName, "Retire Early");
    EXPECT_EQ(status(), "Plan complete");
    EXPECT_FALSE(doc.app.planChanged);
}

TEST_F(CommandLineTest, SaveAsAppendsTheExtensionAndKeepsThePathAsChosen) {
    start();
    planner().uncover();
    const std::string chosen = QDir(dataDir.path()).filePath("Plans Of Ours").toStdString();
    dialogs.push(chosen);
    enter(BoxId::TAssetsTxt, "1000");
    EXPECT_TRUE(files().saveAs());
    EXPECT_EQ(doc.app.planPath, chosen + ".tdw");
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(chosen + ".tdw")));
    EXPECT_FALSE(doc.app.planChanged);
    EXPECT_EQ(find<QLabel>("fileText")->text().toStdString(), chosen + ".tdw");

    // Saving over an existing file asks first; Cancel keeps the old path.
    enter(BoxId::TAssetsTxt, "2000");
    dialogs.push(chosen + ".tdw");
    prompter.clear();
    prompter.push(PromptAnswer::Cancel);
    const std::string before = doc.app.planPath;
    doc.app.planPath = kUntitledPlanPath;
    EXPECT_FALSE(files().saveAs());
    // Cancel leaves the cleared path in place, and the prompt names the file that already exists.
    // A single beep comes with it.
    EXPECT_EQ(doc.app.planPath, kUntitledPlanPath);
    EXPECT_TRUE(prompter.sawText(before + " already exists - overwrite it?"));
    EXPECT_EQ(prompter.beeps(), 1);
}

}  // namespace
}  // namespace kv::test
