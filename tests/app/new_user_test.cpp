// A new user, started with no plan file: the cover screen's "Start a New
// Retirement Plan", the new-plan screen, the whole Interview, Finish and OK,
// then a Calc on the Planner solves the plan. The answers are the Interview
// tests' standard answers, so the plan must hold what their transfer holds.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>

#include "editors/alg_settings_window.h"
#include "new_user_fixture.h"

namespace kv::test {
namespace {

TEST_F(NewUserTest, StartsFromNothingThroughNewAndTheWholeInterviewAndThePlannerSolvesIt) {
    newPlanThroughTheInterview();
    if (HasFatalFailure()) return;

    // The Planner shows the answers, unsolved; the Interview's debts are the
    // plan's.
    const Plan& p = doc.plan;
    EXPECT_EQ(p.taxDefAssets, 160000.0f);
    EXPECT_EQ(p.taxableAssets, 46000.0f);
    EXPECT_EQ(p.taxFreeAssets, 125500.0f);
    EXPECT_EQ(p.debtTotal, 5000.0f);
    EXPECT_EQ(p.taxDefContrib, 15000);
    EXPECT_EQ(p.taxableContrib, 4500);
    EXPECT_EQ(p.taxFreeContrib, 12000);
    EXPECT_EQ(p.goalIncome, 33000);
    EXPECT_EQ(p.planName, "Pat Doe");
    expectNamedEvents(doc, {mortgageEvent(),
                            {"College Expenses", 0, -10000, 0, 0, makeDate(2015, 9, 1), makeDate(2019, 5, 31), true,
                             true},
                            inheritanceEvent()});
    EXPECT_TRUE(doc.app.interviewDone);
    EXPECT_EQ(status(), "Choose a variable to recalculate");
    EXPECT_EQ(plannerBox(BoxId::nameTxt), "Pat Doe");
    EXPECT_EQ(plannerBox(BoxId::TDAssetsTxt), "160,000");
    EXPECT_EQ(plannerBox(BoxId::goalIncomeTxt), "33,000");
    EXPECT_EQ(plannerBox(BoxId::SSAgeTxt), "66.00");
    EXPECT_EQ(plannerBox(BoxId::deathTxt), "90.00");
    EXPECT_TRUE(onPlanner<QRadioButton>("OptionSingle")->isChecked());
    EXPECT_EQ(eventRows(), (std::vector<std::string>{"Mortgage Payments", "College Expenses", "Inheritance"}));

    // A Calc solves it.
    calc(10);
    EXPECT_EQ(status().rfind("Plan complete", 0), 0u) << status();
    EXPECT_TRUE(doc.app.planComplete);
    EXPECT_GT(doc.plan.goalIncome, 0);
    EXPECT_TRUE(onPlanner<QAction>("mnuReport")->isEnabled());
    EXPECT_TRUE(onPlanner<QAction>("mnuGraph")->isEnabled());
}

// A plan built through the Interview and solved, saved, opened again and
// saved again gives the same bytes: the plan holds what its file gives back
// (the Social Security event starts on the whole day the file keeps, and the
// age shown is the one that day gives back), so the plan projected again on
// opening solves the same Net Retirement Income.
TEST_F(NewUserTest, APlanBuiltThisWayReopensAndSavesToTheSameBytes) {
    newPlanThroughTheInterview();
    if (HasFatalFailure()) return;
    calc(10);
    ASSERT_EQ(status().rfind("Plan complete", 0), 0u);
    const std::string path = QDir(dataDir.path()).filePath("Pat Doe.tdw").toStdString();
    dialogs.push(path);
    trigger("mnuSaveAs");
    const QByteArray first = fileBytes(path);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_FALSE(doc.app.planChanged);
    const double income = doc.plan.goalIncome;
    const float ssAge = doc.plan.ssAge;

    // Opened again: the same plan, projected again because it was saved solved.
    dialogs.push(path);
    trigger("mnuOpen");
    EXPECT_EQ(doc.app.planPath, path);
    EXPECT_EQ(doc.plan.goalIncome, income);
    EXPECT_EQ(doc.plan.ssAge, ssAge);
    EXPECT_NEAR(doc.plan.ssAge, 66.0, 1.0 / 365.25);
    EXPECT_EQ(eventRows(), (std::vector<std::string>{"Mortgage Payments", "College Expenses", "Inheritance"}));
    EXPECT_EQ(status().rfind("Plan complete", 0), 0u);
    trigger("mnuSave");
    EXPECT_TRUE(fileBytes(path) == first);

    dialogs.push(path);
    trigger("mnuOpen");
    trigger("mnuSave");
    EXPECT_TRUE(fileBytes(path) == first);
    EXPECT_TRUE(prompter.asked().empty()) << prompter.asked().front().text;
}

// A saved plan opened, the Interview opened on it and left with Esc: the
// plan is unchanged, so New asks nothing before its screen and Save writes
// the same bytes.
TEST_F(NewUserTest, TheInterviewOpenedAndLeftWithEscLeavesASavedPlanUnchanged) {
    newPlanThroughTheInterview();
    if (HasFatalFailure()) return;
    const std::string path = QDir(dataDir.path()).filePath("Pat Doe.tdw").toStdString();
    dialogs.push(path);
    trigger("mnuSaveAs");
    const QByteArray saved = fileBytes(path);
    dialogs.push(path);
    trigger("mnuOpen");
    ASSERT_FALSE(doc.app.planChanged);

    trigger("mnuInterview");
    activate(&interview());
    ASSERT_EQ(QApplication::focusWidget(), interview().box(InterviewBox::name));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(interview().isVisible());
    EXPECT_FALSE(doc.app.planChanged);

    answerNewPlanScreen("");
    trigger("mnuNew");
    EXPECT_EQ(modalsAnswered, 3);  // the new-plan screen, no question before it
    EXPECT_TRUE(prompter.asked().empty()) << prompter.asked().front().text;
    trigger("mnuSave");
    EXPECT_TRUE(fileBytes(path) == saved);
}

// The Planner's assets came from the Interview's category totals: Algorithm
// Settings finds them in the Interview and says nothing, and closes without
// a word what a plan entered this way cannot give (the current allocation).
// A Planner total changed afterwards no longer matches.
TEST_F(NewUserTest, AlgorithmSettingsFindsThePlannersAssetsInTheInterview) {
    newPlanThroughTheInterview();
    if (HasFatalFailure()) return;
    ASSERT_EQ(doc.intvw.assetEntryMethod, 0);
    trigger("mnuSettings");
    AlgSettings& settings = program->algSettings();
    ASSERT_TRUE(settings.isVisible());
    EXPECT_TRUE(prompter.asked().empty()) << prompter.asked().front().text;
    EXPECT_FALSE(in<QRadioButton>(&settings, "OptionCurrent")->isEnabled());
    EXPECT_FALSE(in<QComboBox>(&settings, "Combo2")->isEnabled());
    settings.close();

    activate(&form());
    type(onPlanner<QLineEdit>(boxInfo(BoxId::TAssetsTxt).name), "47000",
         onPlanner<QLineEdit>(boxInfo(BoxId::TFAssetsTxt).name));
    ASSERT_EQ(doc.plan.taxableAssets, 47000.0f);
    prompter.clear();
    trigger("mnuSettings");
    EXPECT_TRUE(prompter.sawText("Certain options are unavailable because the asset information you have "
                                 "entered in the Interview does not match what you are using on the Planner."));
}

// The Planner's New checks the birth date by the screen's own rule: a date
// still in the future after the century shift gives no plan.
TEST_F(NewUserTest, NewRefusesABirthDateAfterTodayAndCancelChangesNothing) {
    start();
    const Plan before = doc.plan;
    answerNewPlanScreen("");
    trigger("mnuNew");
    EXPECT_EQ(modalsAnswered, 1);
    EXPECT_TRUE(planner().coverShown());
    EXPECT_EQ(doc.plan.birthDate, before.birthDate);
    EXPECT_FALSE(interview().isVisible());

    // The screen refuses a date that gives no age and stays up; Cancel then.
    whenModal([this](QDialog* d) {
        in<QLineEdit>(d, "Text1")->setText("1/1/2150");
        click(d, "Command1");
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(prompter.sawText("The birthdate you entered is invalid, please re-enter as mm/dd/yyyy"));
        click(d, "Command2");
    });
    trigger("mnuNew");
    EXPECT_EQ(modalsAnswered, 2);
    EXPECT_TRUE(planner().coverShown());
    EXPECT_EQ(doc.plan.birthDate, before.birthDate);
}

}  // namespace
}  // namespace kv::test
