// The file commands: New, Open, Save, Save As and Exit, each with every
// branch of the save-changes prompt, and a plan that goes to a file and comes
// back from the command line exactly as it was shown.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "planfile/plan_writer.h"
#include "planner_fixture.h"
#include "support/recording_desktop_launcher.h"
#include "support/recording_help_service.h"
#include "support/recording_warning_presenter.h"
#include "support/scripted_file_dialogs.h"
#include "support/scripted_password_prompter.h"
#include "support/scripted_prompter.h"

namespace kv::test {
namespace {

constexpr const char* kPlanFilter = "Kestrelvane Files (*.tdw);;All Files (*)";

class FileCommandsTest : public PlannerTest {
protected:
    void SetUp() override {
        settings.saveSetting(kAppName, kSettingsSection, "Version", "Desk Release 2011");
        doc.plan.birthDate = makeDate(1966, 3, 1);
        services.windows.newPlanScreen = &screen;
        services.windows.interview = &interview;
        start();
        prompter.clear();
    }
    // Builds an absolute path inside the temporary data folder, keeping the name exactly as given,
    // so spaces and mixed case such as "Our Plans.TDW" reach the dialogs unchanged.
    std::string pathIn(const char* name) const {
        return QDir(dataDir.path()).filePath(QString::fromUtf8(name)).toStdString();
    }
    // An edit that leaves the plan changed: 5,000 of taxable assets, or
    // 1,000 more than the box holds when it holds 5,000 or more already.
    void change() {
        const double held = doc.plan.taxableAssets;
        enter(BoxId::TAssetsTxt, formatMoney(held < 5000 ? 5000 : held + 1000));
        ASSERT_TRUE(doc.app.planChanged);
        prompter.clear();
    }
    // The exact wording of the save-changes prompt for the current plan path, for example "Save
    // changes to file Untitled?" before any save.
    std::string savePrompt() const { return "Save changes to file " + doc.app.planPath + "?"; }
    bool fileExists(const std::string& path) const { return QFileInfo::exists(QString::fromStdString(path)); }
    std::string text(BoxId id) const { return box(id)->text().toStdString(); }

    // Answers the birth-date screen in the order they were pushed. Once its answers run out, the
    // screen acts as cancelled, which is why the refusal tests see it shown twice.
    ScriptedNewPlanScreen screen;
    // Counts how often the interview opens after a successful New.
    FakeInterview interview;
};

// ---- New ------------------------------------------------------------------

// The plan date of 15 June lies half-way into the calendar-aligned schedule
// year, so a projection made before the schedule was aligned to it would show
// other figures than the solved plan really has.
TEST_F(FileCommandsTest, NewShowsFiguresThatARecalculationReproduces) {
    // Only one birth date is pushed, so New takes it and solves the plan without showing the
    // screen a second time.
    screen.push("3/1/1970");
    find<QAction>("mnuNew")->trigger();
    ASSERT_EQ(status(), "Plan complete");
    // Confirms the case the comment describes: more than 40% of the first schedule year has
    // already passed on the plan date.
    ASSERT_GT(engine.st.firstYearFraction, 0.4);
    const std::string assets = text(BoxId::goalNWTxt);
    const std::string income = text(BoxId::goalIncomeTxt);
    // Recalculating with the same argument must leave the goal boxes showing exactly the text that
    // New put there.
    planner().calculate(10);
    EXPECT_EQ(text(BoxId::goalNWTxt), assets);
    EXPECT_EQ(text(BoxId::goalIncomeTxt), income);
}


TEST_F(FileCommandsTest, NewBuildsAPlanForTheBirthDateAndOpensTheInterview) {
    screen.push("3/1/1970");
    find<QAction>("mnuNew")->trigger();
    // The plan is unchanged, so New must not raise the save-changes prompt before it asks for the
    // birth date.
    EXPECT_TRUE(prompter.asked().empty());  // nothing changed, nothing asked
    EXPECT_EQ(doc.plan.birthDate, makeDate(1970, 3, 1));
    // Age is the number of days from birth to the plan date divided by 365.25. From 1 March 1970
    // to 15 June 2011 that comes to about 41.29 years.
    EXPECT_FLOAT_EQ(doc.plan.curAge, static_cast<float>((makeDate(2011, 6, 15) - makeDate(1970, 3, 1)) / 365.25));
    EXPECT_EQ(doc.plan.planDate, makeDate(2011, 6, 15));
    EXPECT_FALSE(doc.app.planChanged);
    EXPECT_EQ(status(), "Plan complete");
    EXPECT_FALSE(planner().coverShown());
    EXPECT_EQ(interview.shows, 1);
    EXPECT_FALSE(planner().busyPointer().busy());
}

TEST_F(FileCommandsTest, NewMovesAFutureTwoDigitYearBackACentury) {
    // 2025 lies after the plan date of 15 June 2011, so New moves it back to 1925. The age is then
    // (2011-06-15 minus 1925-03-01) / 365.25, about 86.29 years.
    screen.push("3/1/25");  // read as 2025
    files().newPlan();
    EXPECT_EQ(doc.plan.birthDate, makeDate(1925, 3, 1));
    EXPECT_NEAR(doc.plan.curAge, 86.29, 0.01);
}

// New applies the new-plan screen's own rule: a date still after today once
// moved back a century, or a year written with four digits below 100, gives
// no age, so the message comes and the screen again.
TEST_F(FileCommandsTest, NewRefusesDatesThatGiveNoAge) {
    // 2150 moved back a century is 2050, still in the future. 12/31/2111 becomes 31 December 2011,
    // which is after 15 June 2011. "0000" is a four-digit year below 100.
    for (const char* text : {"1/1/2150", "12/31/2111", "1/1/0000"}) {
        SCOPED_TRACE(text);
        // Resets the prompt and screen counters for each case, so every case sees only its own
        // refusal message and its own two showings.
        prompter.clear();
        screen.shown = 0;
        screen.push(text);
        files().newPlan();
        EXPECT_EQ(screen.shown, 2);  // again after the refusal, then cancelled
        ASSERT_EQ(prompter.asked().size(), 1u);
        EXPECT_EQ(prompter.asked()[0].text, "The birthdate you entered is invalid, please re-enter as mm/dd/yyyy");
        EXPECT_EQ(doc.plan.birthDate, makeDate(1966, 3, 1));
        EXPECT_EQ(interview.shows, 0);
    }
}

TEST_F(FileCommandsTest, NewAfterARejectedBirthDateAndCancelKeepsThePlanHeld) {
    planner().uncover();
    change();
    prompter.push(PromptAnswer::No);
    // The test expects a birth date 311 years before the plan date to be refused, just like a
    // future date.
    screen.push("1/1/1700");  // 311 years old
    files().newPlan();
    // The order of prompts matters: first the save-changes prompt, answered No, then the refusal.
    // The held plan stays changed because New never got a usable date.
    ASSERT_EQ(prompter.asked().size(), 2u);
    EXPECT_EQ(prompter.asked()[0].text, "Save changes to file Untitled?");
    EXPECT_EQ(prompter.asked()[1].text, "The birthdate you entered is invalid, please re-enter as mm/dd/yyyy");
    EXPECT_EQ(prompter.asked()[1].icon, PromptIcon::Exclamation);
    EXPECT_EQ(screen.shown, 2);  // again after the rejection, then cancelled
    EXPECT_EQ(doc.plan.birthDate, makeDate(1966, 3, 1));
    EXPECT_FLOAT_EQ(doc.plan.taxableAssets, 5000);
    EXPECT_TRUE(doc.app.planChanged);
    EXPECT_EQ(interview.shows, 0);
}

TEST_F(FileCommandsTest, NewStopsAtTheSaveChangesPrompt) {
    struct Case {
        const char* what;
        PromptAnswer answer;
        // Here a Yes goes through Save As because the plan is still untitled, and the pushed empty
        // answer cancels that dialog.
        bool dialogCancelled;  // Yes on "Untitled" goes through Save As
    };
    const Case cases[] = {
        {"Cancel", PromptAnswer::Cancel, false},
        {"Yes, Save As cancelled", PromptAnswer::Yes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        change();
        const float held = doc.plan.taxableAssets;
        prompter.push(c.answer);
        // An empty optional stands for a cancelled file dialog.
        if (c.dialogCancelled) dialogs.push(std::nullopt);
        screen.push("3/1/1970");
        files().newPlan();
        // Both cases stop New before the birth-date screen would be shown.
        EXPECT_EQ(screen.shown, 0);
        EXPECT_TRUE(doc.app.planChanged);
        EXPECT_FLOAT_EQ(doc.plan.taxableAssets, held);
        EXPECT_EQ(doc.plan.birthDate, makeDate(1966, 3, 1));
        // Drops the unused birth-date answer so that it cannot leak into the next case.
        screen.answers.clear();
    }
}

// ---- Open -----------------------------------------------------------------

TEST_F(FileCommandsTest, OpenKeepsTheChosenNameAsItIs) {
    planner().uncover();
    enter(BoxId::nameTxt, "Mixed Case");
    // The chosen name already ends in ".TDW" in capitals, so Save As must not add ".tdw" on top of
    // it.
    const std::string path = pathIn("Our Plans.TDW");
    dialogs.push(path);
    ASSERT_TRUE(files().saveAs());
    EXPECT_EQ(doc.app.planPath, path);  // ".TDW" is the extension already

    // Replaces the plan with a new, unsaved one. The No pushed next answers a save-changes prompt
    // if Open raises one.
    link().initDefs();  // a new plan, not saved
    prompter.push(PromptAnswer::No);
    dialogs.push(path);
    files().open();
    // Open offers the same filter string as the save dialogs.
    EXPECT_EQ(dialogs.requests().back().filter, kPlanFilter);
    EXPECT_EQ(doc.app.planPath, path);
    EXPECT_EQ(doc.plan.planName, "Mixed Case");
    EXPECT_EQ(find<QLabel>("fileText")->text().toStdString(), path);
    EXPECT_FALSE(doc.app.planChanged);
}

TEST_F(FileCommandsTest, OpenCancelledAnywhereChangesNothing) {
    planner().uncover();
    change();
    // A Cancel at the save-changes prompt ends Open before any file dialog appears. A No followed
    // by a cancelled dialog leads to exactly one dialog request.
    prompter.push(PromptAnswer::Cancel);
    files().open();
    EXPECT_TRUE(dialogs.requests().empty());

    prompter.push(PromptAnswer::No);
    dialogs.push(std::nullopt);
    files().open();
    EXPECT_EQ(dialogs.requests().size(), 1u);
    EXPECT_FLOAT_EQ(doc.plan.taxableAssets, 5000);
    EXPECT_TRUE(doc.app.planChanged);
}

TEST_F(FileCommandsTest, AFailedOpenShowsTheDefaultPlanAndNeverSavesOverTheFile) {
    planner().uncover();
    const std::string path = pathIn("broken.tdw");
    {
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 600 bytes of 'x' that Open cannot read as a plan.
        f.write(QByteArray(600, 'x'));
    }
    change();
    prompter.push(PromptAnswer::No);
    dialogs.push(path);
    files().open();
    // The save-changes prompt answered No, then the message refusing the file.
    EXPECT_EQ(prompter.asked().size(), 2u);  // the prompt and the refusal
    EXPECT_EQ(doc.plan.planName, "Anonymous");
    EXPECT_EQ(doc.plan.taxableAssets, 0);
    EXPECT_EQ(doc.app.planPath, kUntitledPlanPath);
    EXPECT_FALSE(doc.app.planChanged);
    EXPECT_TRUE(find<QLabel>("fileText")->isHidden());

    // Save now asks for a name instead of writing over the broken file.
    dialogs.push(std::nullopt);
    // After the failure the path is the untitled one, so Save goes through Save As. Cancelling
    // that dialog makes Save return false and leaves the broken file byte for byte as it was.
    EXPECT_FALSE(files().save());
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(600, 'x'));
}

// ---- Save and Save As -----------------------------------------------------

TEST_F(FileCommandsTest, SaveOfAnUntitledPlanAsksForANameOfferingThePlanName) {
    planner().uncover();
    enter(BoxId::nameTxt, "Retire Early");
    change();
    dialogs.push(std::nullopt);
    EXPECT_FALSE(files().save());
    ASSERT_EQ(dialogs.requests().size(), 1u);
    // The Save As dialog proposes the plan name plus ".tdw" as the file name.
    EXPECT_EQ(dialogs.requests()[0].fileName, "Retire Early.tdw");
    EXPECT_EQ(dialogs.requests()[0].filter, kPlanFilter);
    EXPECT_TRUE(doc.app.planChanged);
    EXPECT_EQ(doc.app.planPath, kUntitledPlanPath);
}

TEST_F(FileCommandsTest, SaveAsToAMixedCaseNameWritesExactlyThatNamePlusTdw) {
    planner().uncover();
    change();
    // The chosen name has no extension, so ".tdw" is appended. It must be the only file in the
    // folder, with its case kept.
    const std::string chosen = pathIn("Retire Early At SIXTY");
    dialogs.push(chosen);
    ASSERT_TRUE(files().saveAs());
    EXPECT_EQ(doc.app.planPath, chosen + ".tdw");
    EXPECT_EQ(QDir(dataDir.path()).entryList(QDir::Files), QStringList{"Retire Early At SIXTY.tdw"});
    EXPECT_FALSE(doc.app.planChanged);
    EXPECT_FALSE(find<QLabel>("fileText")->isHidden());
    EXPECT_EQ(find<QLabel>("fileText")->text().toStdString(), chosen + ".tdw");

    // The plan was saved unsolved; a further edit is a change again, and
    // Save writes to that file, keeping a backup of the one before.
    ASSERT_EQ(status(), "Choose a variable to recalculate");
    change();
    // This answer would cancel a dialog. Save must write to the known path instead, so the dialog
    // request count stays at one.
    dialogs.push(std::nullopt);  // would cancel, must not be asked
    EXPECT_TRUE(files().save());
    EXPECT_EQ(dialogs.requests().size(), 1u);
    // The backup name is the plan name with ".bak.tdw" in place of ".tdw".
    EXPECT_TRUE(fileExists(pathIn("Retire Early At SIXTY.bak.tdw")));

    // The next Save As offers the plan's own path.
    dialogs.push(std::nullopt);
    files().saveAs();
    // With a path already held, Save As proposes that path rather than the plan name.
    EXPECT_EQ(dialogs.requests().back().fileName, chosen + ".tdw");
}

TEST_F(FileCommandsTest, SaveAsOverAnExistingFileAsksUnlessItIsEmpty) {
    planner().uncover();
    const std::string full = pathIn("full.tdw");
    const std::string empty = pathIn("empty.tdw");
    {
        QFile f(QString::fromStdString(full));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("an older plan");
        QFile e(QString::fromStdString(empty));
        ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    }

    change();
    // The existing file is empty, so Save As writes over it without asking.
    dialogs.push(empty);
    EXPECT_TRUE(files().saveAs());
    EXPECT_TRUE(prompter.asked().empty());
    EXPECT_GT(QFileInfo(QString::fromStdString(empty)).size(), 0);

    change();
    dialogs.push(full);
    // The file has content, so Save As beeps and asks with OK and Cancel. Cancel keeps the
    // previous path and the unsaved changes.
    prompter.push(PromptAnswer::Cancel);
    EXPECT_FALSE(files().saveAs());
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].text, full + " already exists - overwrite it?");
    EXPECT_EQ(prompter.asked()[0].icon, PromptIcon::Question);
    EXPECT_EQ(prompter.asked()[0].buttons, PromptButtons::OkCancel);
    EXPECT_EQ(prompter.beeps(), 1);
    EXPECT_EQ(doc.app.planPath, empty);  // the path before
    EXPECT_TRUE(doc.app.planChanged);

    dialogs.push(full);
    // OK lets the overwrite go ahead: the path moves to the full file and the plan counts as
    // saved.
    prompter.push(PromptAnswer::Ok);
    EXPECT_TRUE(files().saveAs());
    EXPECT_EQ(doc.app.planPath, full);
    EXPECT_FALSE(doc.app.planChanged);
}

TEST_F(FileCommandsTest, AFailedSaveAsKeepsTheOldPathAndTheChanges) {
    planner().uncover();
    change();
    // The folder does not exist, so writing fails. The single message names the path with ".tdw"
    // already appended.
    dialogs.push(pathIn("no such folder/plan"));
    EXPECT_FALSE(files().saveAs());
    EXPECT_EQ(doc.app.planPath, kUntitledPlanPath);
    EXPECT_TRUE(doc.app.planChanged);
    EXPECT_TRUE(find<QLabel>("fileText")->isHidden());
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_NE(prompter.asked()[0].text.find("no such folder/plan.tdw"), std::string::npos);
}

// ---- Exit -----------------------------------------------------------------

TEST_F(FileCommandsTest, ExitAsksToSaveChangesInEveryBranch) {
    struct Case {
        const char* what;
        bool changed;
        bool titled;  // saved before under a name
        std::vector<PromptAnswer> answers;
        // An empty value cancels the Save As dialog when it comes; a value stands for a name
        // chosen in that dialog.
        std::optional<std::string> saveAsName;  // the Save As dialog's answer, when it comes
        bool exits;
        bool saved;
    };
    const Case cases[] = {
        {"no changes", false, false, {}, std::nullopt, true, false},
        {"Cancel", true, false, {PromptAnswer::Cancel}, std::nullopt, false, false},
        {"No", true, false, {PromptAnswer::No}, std::nullopt, true, false},
        {"Yes, Save As cancelled", true, false, {PromptAnswer::Yes}, std::nullopt, false, false},
        {"Yes, Save As named", true, false, {PromptAnswer::Yes}, "named", true, true},
        {"Yes, saved before", true, true, {PromptAnswer::Yes}, std::nullopt, true, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new uncovered plan, so state from one case never carries into
        // the next.
        link().initDefs();
        planner().uncover();
        // One path per case, "exit1" to "exit6", so files written by earlier cases do not count as
        // saved in later ones.
        const std::string path = pathIn(("exit" + std::to_string(++n)).c_str());
        if (c.titled) {
            dialogs.push(path);
            ASSERT_TRUE(files().saveAs());
        }
        if (c.changed) change();
        // Sets the flag directly, so the "no changes" case is unchanged even after a titled Save
        // As.
        doc.app.planChanged = c.changed;
        prompter.clear();
        for (PromptAnswer a : c.answers) prompter.push(a);
        // Save As is reached only when Yes is given on a plan that has never been saved. Only then
        // does a dialog answer get queued.
        if (!c.titled && c.answers == std::vector<PromptAnswer>{PromptAnswer::Yes}) {
            dialogs.push(c.saveAsName ? std::optional<std::string>(path) : std::nullopt);
        }
        // The fixture counts each call of the exit handler in exits.
        const int before = exits;

        files().exit();

        EXPECT_EQ(exits - before, c.exits ? 1 : 0);
        if (c.changed) {
            ASSERT_EQ(prompter.asked().size(), 1u);
            EXPECT_EQ(prompter.asked()[0].buttons, PromptButtons::YesNoCancel);
            EXPECT_EQ(prompter.asked()[0].icon, PromptIcon::Question);
        } else {
            EXPECT_TRUE(prompter.asked().empty());
        }
        EXPECT_EQ(doc.app.planChanged, c.changed && !c.saved);
        const std::string written = path + ".tdw";
        // The file is on disk if it was saved during Exit or by the earlier titled Save As.
        EXPECT_EQ(fileExists(written), c.saved || c.titled);
        if (c.saved) {
            EXPECT_EQ(doc.app.planPath, written);
        }
    }
}

// A save whose backup cannot be made says so and does not count as saved:
// Exit stays, the changes stay, and the file keeps the plan saved before.
TEST_F(FileCommandsTest, ASaveWhoseBackupCannotBeMadeSaysSoAndExitStays) {
    planner().uncover();
    dialogs.push(pathIn("kept"));
    ASSERT_TRUE(files().saveAs());
    const std::string path = pathIn("kept.tdw");
    const std::string backup = pathIn("kept.bak.tdw");
    const auto bytesOf = [](const std::string& p) {
        QFile f(QString::fromStdString(p));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytesOf(path);
    // A folder sitting at the backup path keeps the backup file from being written.
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(backup)));
    change();
    prompter.push(PromptAnswer::Yes);

    files().exit();

    EXPECT_EQ(exits, 0);
    ASSERT_EQ(prompter.asked().size(), 2u);
    EXPECT_EQ(prompter.asked()[1].text,
              backupFailedText(backup, PlanFileError(kErrPathFileAccess, "", kFolderNotFileText)) + "\n" + path);
    EXPECT_EQ(prompter.asked()[1].icon, PromptIcon::Exclamation);
    EXPECT_TRUE(doc.app.planChanged);
    // The earlier save is still on disk unchanged, because the failed backup stopped the write.
    EXPECT_EQ(bytesOf(path), before);
}

TEST_F(FileCommandsTest, TheCloseBoxAsksLikeExit) {
    planner().uncover();
    change();
    prompter.push(PromptAnswer::Cancel);
    // A close that is cancelled is refused and does not call the exit handler. After a No, the
    // close goes through and the handler runs once.
    EXPECT_FALSE(form->close());
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(prompter.asked()[0].text, "Save changes to file Untitled?");
    prompter.push(PromptAnswer::No);
    EXPECT_TRUE(form->close());
    EXPECT_EQ(exits, 1);
}

// ---- A plan there and back ------------------------------------------------

TEST_F(FileCommandsTest, APlanSavedAndReopenedFromTheCommandLineShowsTheSame) {
    planner().uncover();
    enter(BoxId::nameTxt, "There And Back");
    find<QCheckBox>("slaveDistribChk")->setChecked(false);
    enter(BoxId::retAgeTxt, "62.5");
    enter(BoxId::distStartTxt, "64");
    enter(BoxId::deathTxt, "93");
    enter(BoxId::preROITxt, "7.25");
    enter(BoxId::postROITxt, "5.5");
    enter(BoxId::TDContribTxt, "8,000");
    enter(BoxId::TContribTxt, "-1,200");
    enter(BoxId::TFContribTxt, "2,000");
    enter(BoxId::TDAssetsTxt, "180,000");
    enter(BoxId::TAssetsTxt, "75,500");
    enter(BoxId::TFAssetsTxt, "30,000");
    enter(BoxId::postAdjIncomeTxt, "3,000");
    enter(BoxId::preTaxRateTxt, "18");
    enter(BoxId::postTaxRateTxt, "6.5");
    // The file keeps the Social Security start as a date of whole days and
    // derives the age from it; 68 years are a whole number of days.
    enter(BoxId::SSAgeTxt, "68");
    enter(BoxId::SSIncomeTxt, "21,000");
    enter(BoxId::inflationTxt, "2.75");
    find<QRadioButton>("OptionHoH")->setChecked(true);
    find<QCheckBox>("Check1")->setChecked(true);
    planner().calculate(10);
    // Chosen after the calculation so that the display option itself is one of the things saved
    // and compared.
    find<QRadioButton>("OptionFutureDollars")->click();
    ASSERT_EQ(status(), "Plan complete");
    // If a prompt did come, its text is printed with the failure.
    ASSERT_TRUE(prompter.asked().empty()) << prompter.asked()[0].text;
    const std::string path = pathIn("There And Back.tdw");
    dialogs.push(path);
    ASSERT_TRUE(files().saveAs());
    const ShownPlan before = shownPlan();

    // A second program run on its own plan records.
    PlanDocument doc2;
    Engine engine2{doc2};
    ScriptedPrompter prompter2;
    RecordingHelpService help2;
    RecordingWarningPresenter warnings2{doc2.app};
    ScriptedFileDialogs dialogs2;
    ScriptedPasswordPrompter passwords2;
    RecordingDesktopLauncher launcher2;
    PlannerServices services2{prompter2, help2,          warnings2, dialogs2,   settings, clock,
                              passwords2, dataDir.path(), {},        &launcher2, "",
                              {},         nullptr};
    MainWindow second(engine2, services2);
    // The empty exit handler leaves the test process running.
    second.planner().files().setExitHandler([] {});
    // The path is wrapped in quotes as a command line would give it, because it contains spaces.
    second.load("\"" + path + "\"");

    EXPECT_FALSE(second.planner().coverShown());
    EXPECT_TRUE(prompter2.asked().empty());
    EXPECT_EQ(doc2.app.planPath, path);
    EXPECT_FALSE(doc2.app.planChanged);
    // Everything the second window shows must equal what the first showed just after Save As.
    EXPECT_EQ(shownOn(second), before);
}

}  // namespace
}  // namespace kv::test
