/*
 * Checks how the Planner moves between solved and unsolved: which Calc buttons show, which
 * commands and dollar choices are enabled, the status strip's caption and colour, and the recalc
 * count. Each SolvedStateTest starts from a default plan for a 1966 birth with 250,000 entered in
 * TAssetsTxt and solved with Calc 10. Tests then type into a box, flip an option or call setCalc
 * directly and check the visible state. setCalc(0) marks the plan solved and setCalc(-1) marks it
 * unsolved, and several tests pair them to refresh the commands after changing the document
 * directly. The last test builds the Planner without its other windows and checks which commands
 * stay off.
 */
#include <QToolBar>

#include "planner_fixture.h"

namespace kv::test {
namespace {

// A 45-year-old's default plan with some savings, so that the projection has
// assets to show and the Graph and Report commands have something to open.
class SolvedStateTest : public PlannerTest {
protected:
    // The birth date is set before start() so the default plan uses it, and the Planner is
    // uncovered before any box is entered.
    void SetUp() override {
        doc.plan.birthDate = makeDate(1966, 3, 1);
        start();
        planner().uncover();
        enter(BoxId::TAssetsTxt, "250,000");
        planner().calculate(10);
        ASSERT_EQ(status(), "Plan complete");
    }
    bool enabled(const char* action) const { return find<QAction>(action)->isEnabled(); }
};

TEST_F(SolvedStateTest, WritingABoxMarksThePlanUnsolvedWithTheCalcButtonsItAllows) {
    // Marking the plan unsolved must not count as a recalculation, so the count is compared at the
    // end.
    const int count = doc.app.recalcCount;
    EXPECT_TRUE(enabled("Toolbar1_11"));
    EXPECT_TRUE(enabled("Toolbar1_12"));
    EXPECT_TRUE(enabled("mnuGraph"));
    EXPECT_TRUE(enabled("mnuReport"));
    EXPECT_TRUE(find<QRadioButton>("OptionFutureDollars")->isEnabled());
    EXPECT_TRUE(find<QLineEdit>("Text2")->isEnabled());
    EXPECT_TRUE(report.enabled);
    EXPECT_TRUE(graph.dollarsEnabled);
    // Cleared so that the typing alone has to set the changed flag again.
    doc.app.planChanged = false;

    // Typing, without leaving the box, is enough to unsolve the plan.
    typeText(box(BoxId::preROITxt), "9");

    EXPECT_EQ(status(), "Choose a variable to recalculate");
    EXPECT_EQ(find<QLabel>("Label16")->toolTip().toStdString(),
              "Displayed numbers do not add up; you must recalculate one");
    EXPECT_EQ(stripColor(), QColor(255, 0, 0));
    EXPECT_TRUE(doc.app.planChanged);
    EXPECT_FALSE(doc.app.planComplete);
    // Not 0 (an output while Post-Retirement is on), not 9 (distributions
    // start at retirement).
    EXPECT_EQ(visibleCalcButtons(), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 10, 11}));
    for (const char* name : {"Toolbar1_11", "Toolbar1_12", "mnuGraph", "mnuReport"}) {
        EXPECT_FALSE(enabled(name)) << name;
    }
    EXPECT_FALSE(find<QRadioButton>("OptionFutureDollars")->isEnabled());
    EXPECT_FALSE(find<QRadioButton>("OptionTodayDollars")->isEnabled());
    // The caption texts beside them, and the graph's dollar choice, which
    // switch the same dollars.
    EXPECT_FALSE(find<QLineEdit>("Text1")->isEnabled());
    EXPECT_FALSE(find<QLineEdit>("Text2")->isEnabled());
    // ... and look it: greyed, not in their own colours.
    EXPECT_NE(find<QLineEdit>("Text1")->palette().color(QPalette::Disabled, QPalette::Text), QColor(0, 0, 192));
    EXPECT_NE(find<QLineEdit>("Text2")->palette().color(QPalette::Disabled, QPalette::Text), QColor(192, 0, 192));
    EXPECT_FALSE(graph.dollarsEnabled);
    EXPECT_FALSE(report.enabled);
    EXPECT_EQ(doc.app.recalcCount, count);
    EXPECT_EQ(calc(1)->text().toStdString(), "Calc");
    EXPECT_EQ(calc(1)->toolTip().toStdString(), "Calculate this variable");
}

TEST_F(SolvedStateTest, CalcBesideNetRetirementIncomeSolvesThePlanAgain) {
    // The box is left after typing so the entry is committed before Calc is clicked.
    leave(BoxId::preROITxt);
    typeText(box(BoxId::preROITxt), "9");
    leave(BoxId::preROITxt);
    ASSERT_EQ(status(), "Choose a variable to recalculate");
    const int count = doc.app.recalcCount;
    const double before = doc.plan.goalIncome;

    calc(10)->click();

    EXPECT_EQ(status(), "Plan complete");
    EXPECT_EQ(find<QLabel>("Label16")->toolTip().toStdString(),
              "All numbers displayed now fit together mathematically");
    EXPECT_EQ(stripColor(), QColor(0, 192, 0));
    // One solve adds exactly one to the recalc count, and once solved no Calc button is shown.
    EXPECT_EQ(doc.app.recalcCount, count + 1);
    EXPECT_TRUE(visibleCalcButtons().empty());
    EXPECT_GT(doc.plan.goalIncome, before);  // a better return pays more income
    EXPECT_EQ(box(BoxId::goalIncomeTxt)->text().toStdString(), formatMoney(doc.plan.goalIncome));
    EXPECT_TRUE(enabled("mnuReport"));
    EXPECT_TRUE(report.enabled);
    EXPECT_TRUE(find<QLineEdit>("Text1")->isEnabled());
    EXPECT_TRUE(graph.dollarsEnabled);
}

// Preserve hides Calc 8 and Calc 11 and disables the leftover-assets box. Choosing Consume brings
// both Calcs back.
TEST_F(SolvedStateTest, PreserveAssetsHidesLifeExpectancyAndLeftoverAssetsCalc) {
    find<QRadioButton>("OptionPreserve")->setChecked(true);
    EXPECT_FALSE(doc.controls.consume);
    EXPECT_EQ(visibleCalcButtons(), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 10}));
    EXPECT_FALSE(box(BoxId::endAssetsTxt)->isEnabled());

    find<QRadioButton>("OptionConsume")->setChecked(true);
    EXPECT_TRUE(doc.controls.consume);
    EXPECT_EQ(visibleCalcButtons(), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 10, 11}));
}

TEST_F(SolvedStateTest, DistributionsAtRetirementHideTheirCalcAndFreeingThemShowsIt) {
    // Unticking sets distAtRet to 0 and frees the start box without changing any number.
    find<QCheckBox>("slaveDistribChk")->setChecked(false);
    EXPECT_EQ(doc.plan.distAtRet, 0);
    EXPECT_TRUE(box(BoxId::distStartTxt)->isEnabled());
    // Freeing the box changes no number: the plan stays solved.
    EXPECT_EQ(status(), "Plan complete");
    // Any typed change then unsolves the plan, and Calc 9 now shows with all the others from 1 to
    // 11.
    typeText(box(BoxId::TContribTxt), "1");
    EXPECT_EQ(visibleCalcButtons(), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

// Worked example: retirement at 60, distributions from 65, death at 90 gives 25 years. Ticking the
// box moves the start to 60 and keeps 90, giving 30 years.
TEST_F(SolvedStateTest, CheckingStartDistributionsAtRetirementMovesTheStartKeepingLifeExpectancy) {
    Plan& p = doc.plan;
    find<QCheckBox>("slaveDistribChk")->setChecked(false);
    enter(BoxId::retAgeTxt, "60");
    enter(BoxId::distStartTxt, "65");
    enter(BoxId::deathTxt, "90");
    find<QCheckBox>("slaveDistribChk")->setChecked(true);
    EXPECT_FLOAT_EQ(static_cast<float>(p.distStartAge), 60.0f);
    EXPECT_NEAR(p.distYears, 30.0, 1e-4);
    EXPECT_EQ(box(BoxId::distStartTxt)->text().toStdString(), "60.00");
    EXPECT_FALSE(box(BoxId::distStartTxt)->isEnabled());
    EXPECT_EQ(status(), "Choose a variable to recalculate");
}

// Clearing Pre-Retirement sets the retirement age to the current age, leaving zero years to save
// and only Calcs 6, 7, 8, 10 and 11. Clearing Post-Retirement instead leaves Calcs 0 to 5.
TEST_F(SolvedStateTest, ClearingOneHalfChecksTheOther) {
    Plan& p = doc.plan;
    find<QCheckBox>("PreToggle")->setChecked(false);
    EXPECT_TRUE(find<QCheckBox>("postToggle")->isChecked());
    // The age goes through the box as text, so it comes back within a float's digits.
    EXPECT_NEAR(p.yearsToRet, 0, 1e-4);
    EXPECT_EQ(box(BoxId::retAgeTxt)->text().toStdString(), formatRate(p.curAge));
    EXPECT_EQ(status(), "Choose a variable to recalculate");
    EXPECT_EQ(visibleCalcButtons(), (std::set<int>{6, 7, 8, 10, 11}));
    EXPECT_FALSE(box(BoxId::retAgeTxt)->isEnabled());

    find<QCheckBox>("PreToggle")->setChecked(true);
    find<QCheckBox>("postToggle")->setChecked(false);
    EXPECT_TRUE(find<QCheckBox>("PreToggle")->isChecked());
    // Without the Post-Retirement half, Assets at Retirement is the input solved for.
    EXPECT_TRUE(box(BoxId::goalNWTxt)->isEnabled());
    EXPECT_FALSE(box(BoxId::goalIncomeTxt)->isEnabled());
    EXPECT_EQ(visibleCalcButtons(), (std::set<int>{0, 1, 2, 3, 4, 5}));
}

// A Calc makes the Planner busy and ready again; the half switched off stays
// off, the spin beside its return included.
TEST_F(SolvedStateTest, AfterACalcTheSwitchedOffHalfStaysOffWithItsSpins) {
    // With the Post-Retirement half off, Calc 3 solves the plan from the entered assets at
    // retirement.
    find<QCheckBox>("postToggle")->setChecked(false);
    enter(BoxId::goalNWTxt, "900,000");
    click("Command1_3");
    ASSERT_EQ(status(), "Plan complete");
    for (const char* name : {"postROITxt", "VScroll1", "distStartTxt", "VScroll9", "deathTxt", "VScroll6",
                             "goalIncomeTxt", "postAdjIncomeTxt", "endAssetsTxt"}) {
        EXPECT_FALSE(find<QWidget>(name)->isEnabled()) << name;
    }
    find<QCheckBox>("postToggle")->setChecked(true);
    EXPECT_TRUE(find<QWidget>("VScroll1")->isEnabled());
    EXPECT_TRUE(find<QWidget>("postROITxt")->isEnabled());
}

// A second solved mark does not add to the count, but it still re-reads the plan: with goalIncome
// at 0, Report and today's dollars turn off while Graph stays on.
TEST_F(SolvedStateTest, ARepeatedSolvedMarkCountsOnceButStillRefreshesTheCommands) {
    const int count = doc.app.recalcCount;
    planner().setCalc(0);
    EXPECT_EQ(doc.app.recalcCount, count);
    doc.plan.goalIncome = 0;
    planner().setCalc(0);
    EXPECT_EQ(doc.app.recalcCount, count);
    EXPECT_FALSE(enabled("mnuReport"));
    EXPECT_FALSE(find<QRadioButton>("OptionTodayDollars")->isEnabled());
    EXPECT_TRUE(enabled("mnuGraph"));
}

TEST_F(SolvedStateTest, BorrowingIsNamedInTheSolvedCaption) {
    // Unsolving first makes the next mark a fresh solve, so the caption is built again with the
    // borrowed flag set.
    planner().setCalc(-1);
    engine.st.borrowed = true;
    planner().setCalc(0);
    EXPECT_EQ(status(), "Plan complete (borrowing)");
}

// A solve that fails leaves the plan unsolved with that state shown again:
// the strip no longer reads "Recalculating plan" and the progress bar is empty.
TEST_F(SolvedStateTest, AFailedSolveRepaintsTheUnsolvedState) {
    enter(BoxId::retAgeTxt, "40");  // below the current age: retirement is now, no years to save in
    ASSERT_EQ(status(), "Choose a variable to recalculate");
    prompter.clear();
    click("Command1_3");
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].text,
              "Your Retirement Age must be greater than your Beginning Age to calculate an annual contribution.");
    EXPECT_EQ(status(), "Choose a variable to recalculate");
    EXPECT_EQ(stripColor(), QColor(255, 0, 0));
    EXPECT_EQ(progressFill(), 0);
    EXPECT_FALSE(doc.app.planComplete);
    // The busy pointer is released after the failed solve.
    EXPECT_FALSE(planner().busyPointer().busy());
}

TEST_F(SolvedStateTest, FilingStatusAndDeductTaxesMarkThePlanUnsolved) {
    // Single is stored as filing status 1.
    find<QRadioButton>("OptionSingle")->setChecked(true);
    EXPECT_EQ(doc.controls.filingStatus, 1);
    EXPECT_EQ(status(), "Choose a variable to recalculate");
    // Solving again in between shows that the deduct-taxes box unsolves the plan on its own.
    planner().calculate(10);
    find<QCheckBox>("Check1")->setChecked(true);
    EXPECT_EQ(doc.plan.taxesFromSavings, 1);
    EXPECT_EQ(status(), "Choose a variable to recalculate");
}

// The plan's name is not a figure, so changing it keeps the plan solved.
TEST_F(SolvedStateTest, RenamingThePlanLeavesItSolved) {
    typeText(box(BoxId::nameTxt), "Our plan");
    leave(BoxId::nameTxt);
    EXPECT_EQ(status(), "Plan complete");
    EXPECT_EQ(doc.plan.planName, "Our plan");
}

TEST_F(SolvedStateTest, WithoutPostRetirementAndNoYearsGraphAndReportStayOff) {
    find<QCheckBox>("postToggle")->setChecked(false);
    // yearsToRet is changed directly, so the unsolve and solve marks are needed to refresh the
    // commands.
    doc.plan.yearsToRet = 0;
    planner().setCalc(-1);
    planner().setCalc(0);
    EXPECT_FALSE(enabled("mnuGraph"));
    EXPECT_FALSE(enabled("mnuReport"));
}

TEST_F(PlannerTest, CommandsOfWindowsNotBuiltStayVisibleAndDisabled) {
    doc.plan.birthDate = makeDate(1966, 3, 1);
    // Built without the other windows, the commands that open them remain in the menus but
    // disabled.
    start("", /*withWindows=*/false);
    planner().uncover();
    for (const char* name : {"mnuNew", "mnuInterview", "mnuROICalc", "mnuLoanCalc", "mnuSeppCalc",
                             "mnuSSCalc", "mnuSettings", "mnuReport", "mnuGraph", "mnuPieChart",
                             "mnuPrint", "Toolbar1_7", "Toolbar1_9"}) {
        QAction* a = find<QAction>(name);
        EXPECT_TRUE(a->isVisible()) << name;
        EXPECT_FALSE(a->isEnabled()) << name;
    }
    EXPECT_FALSE(find<QPushButton>("addEvent")->isEnabled());
    // Solving does not bring them on while their windows do not exist.
    planner().calculate(10);
    EXPECT_FALSE(find<QAction>("mnuReport")->isEnabled());
    // The file and help commands do not depend on the missing windows and stay enabled.
    for (const char* name : {"mnuOpen", "mnuSave", "mnuSaveAs", "mnuExit", "mnuHelpHelp", "mnuAbout"}) {
        EXPECT_TRUE(find<QAction>(name)->isEnabled()) << name;
    }
}

}  // namespace
}  // namespace kv::test
