// The report window over a solved plan: building on activation, the dollar
// hand-over and hand-back with the Planner, moving around the report and the
// year detail of a clicked row.

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>

#include <QScreen>

#include "reports/report_window_fixture.h"
#include "reports/year_detail.h"

namespace kv::test {
namespace {

// Clicks line `row` of the list with the mouse, as the user does.
void clickRow(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    ASSERT_NE(item, nullptr) << row;
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &press);
    QCoreApplication::sendEvent(list->viewport(), &release);
}

void pressKey(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

TEST_F(ReportWindowTest, ActivationBuildsTheReport) {
    solvePlan();
    const int recalcs = doc.app.recalcCount;
    ReportForm& w = openReport();

    const ReportText& r = w.report();
    ASSERT_GT(r.lines.size(), 100u);
    ASSERT_EQ(list()->count(), static_cast<int>(r.lines.size()));
    EXPECT_EQ(w.windowTitle(), "Kestrelvane Report");
    // The heading code is not shown; every other character is.
    EXPECT_EQ(list()->item(5)->text().toStdString(), "   " + ruleLine());
    EXPECT_EQ(list()->item(6)->text(), "   Beginning Profile as of 3/15/2011");
    EXPECT_TRUE(QFontInfo(list()->font()).fixedPitch());
    EXPECT_TRUE(QFontInfo(child<QLabel>("Label1")->font()).fixedPitch());
    EXPECT_TRUE(button("Command4")->isEnabled());
    EXPECT_TRUE(button("Command5")->isEnabled());
    EXPECT_FALSE(button("Command6")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>("option1")->isChecked());
    // Today's Dollars for the profile and for the schedules: no switch ran.
    EXPECT_EQ(host.selections, (std::vector<bool>{false, false}));
    EXPECT_EQ(doc.app.recalcCount, recalcs);
    EXPECT_FALSE(doc.app.planChanged);
}

TEST_F(ReportWindowTest, JumpToAScheduleAndClickARow) {
    solvePlan();
    ReportForm& w = openReport();
    const ReportText& r = w.report();

    button("Command4")->click();
    EXPECT_EQ(list()->currentRow(), r.profileEndLine + 10);
    // The heading at the top, unless the pane took the list's room (the
    // selected row is then second from the top).
    const int top = list()->indexAt(QPoint(1, 1)).row();
    EXPECT_TRUE(top == r.profileEndLine + 5 || top == r.profileEndLine + 9) << top;
    EXPECT_TRUE(paneText().startsWith("\n    Savings Detail  -  Year 1.0: 03/2011 to 03/2012  -  Age: 45.0"));
    EXPECT_TRUE(button("Command6")->isEnabled());

    clickRow(list(), r.profileEndLine + 12);
    EXPECT_TRUE(paneText().startsWith("\n    Savings Detail  -  Year 3.0: 03/2013 to 03/2014"));
    EXPECT_EQ(w.detailText(), yearDetail(e, r, r.profileEndLine + 12, true));
    EXPECT_DOUBLE_EQ(e.st.yearFraction, e.res.resTime[3] - e.res.resTime[2]);

    button("Command5")->click();
    EXPECT_EQ(list()->currentRow(), r.savingsEndLine + 10);
    EXPECT_TRUE(paneText().startsWith("\n    Distribution Detail  -  Year 1.0: 03/2028 to 03/2029"));

    clickRow(list(), r.savingsEndLine + 14);
    EXPECT_TRUE(paneText().startsWith("\n    Distribution Detail  -  Year 5.0"));
    EXPECT_TRUE(paneText().contains("  Taxes..."));

    // Any other line empties the pane and disables "Print Detail...".
    clickRow(list(), r.savingsEndLine + 8);
    EXPECT_EQ(paneText(), "");
    EXPECT_FALSE(button("Command6")->isEnabled());

    button("Command3")->click();
    EXPECT_EQ(list()->indexAt(QPoint(1, 1)).row(), 0);
    EXPECT_TRUE(list()->selectedItems().isEmpty());
    EXPECT_EQ(paneText(), "");
}

TEST_F(ReportWindowTest, ThePaneGrowsToShowTheWholeDetail) {
    solvePlan();
    ReportForm& w = openReport();
    const int before = child<QWidget>("paneArea")->height();
    button("Command5")->click();
    settle();
    const int lines = static_cast<int>(paneText().count('\n')) + 1;
    const int needed = lines * QFontMetrics(child<QLabel>("Label1")->font()).lineSpacing();
    EXPECT_GT(child<QWidget>("paneArea")->height(), before);
    // Either it fits, or the window took the whole screen's height.
    const QRect screen = w.screen()->availableGeometry();
    EXPECT_TRUE(child<QWidget>("paneArea")->height() >= needed ||
                w.frameGeometry().height() >= screen.height() - 1);
    // The selected row stays in sight.
    EXPECT_TRUE(list()->viewport()->rect().intersects(list()->visualItemRect(list()->currentItem())));
}

// A jump to a schedule shows its heading lines above the selected first year,
// however much room the year's detail takes from the list.
TEST_F(ReportWindowTest, AJumpShowsTheSchedulesColumnHeadings) {
    solvePlan();
    ReportForm& w = openReport();
    const ReportText& r = w.report();
    auto shown = [&](int row) {
        return list()->viewport()->rect().contains(list()->visualItemRect(list()->item(row)));
    };
    for (const char* jump : {"Command5", "Command4", "Command5"}) {
        button(jump)->click();
        settle();
        const int base = std::string(jump) == "Command4" ? r.profileEndLine : r.savingsEndLine;
        EXPECT_EQ(list()->currentRow(), base + 10) << jump;
        // The two lines of column headings ("Year  Age ...") and the first year.
        EXPECT_TRUE(list()->item(base + 8)->text().contains("Year")) << jump;
        EXPECT_TRUE(shown(base + 7) && shown(base + 8)) << jump;
        EXPECT_TRUE(shown(base + 10)) << jump;
    }
}

// At the window's designed size the list gives the pane the room for a
// year's whole detail, keeping ten lines of its own; the window grows only
// by what is still missing.
TEST_F(ReportWindowTest, AtTheDesignedSizeThePaneShowsAYearsWholeDetail) {
    solvePlan();
    ReportForm& w = openReport();
    const QSize designed = w.size();
    auto* splitter = child<QSplitter>("splitter");
    const int room = splitter->height() - splitter->handleWidth();
    const int listKept = 10 * list()->sizeHintForRow(0) + 2 * list()->frameWidth();

    clickRow(list(), w.report().savingsEndLine + 14);
    settle();
    auto* paneArea = child<QScrollArea>("paneArea");
    const int lines = static_cast<int>(paneText().count('\n')) + 1;
    const int needed = lines * QFontMetrics(child<QLabel>("Label1")->font()).lineSpacing() +
                       2 * paneArea->frameWidth() + 4;
    ASSERT_GT(lines, 20);
    EXPECT_GE(paneArea->height(), needed);
    if (needed + listKept <= room) {
        EXPECT_EQ(w.size(), designed);
        EXPECT_GE(list()->height(), listKept);
    } else {
        // Fonts with wide line spacing: the window grew by what was missing
        // (less where the screen ends).
        EXPECT_GT(w.height(), designed.height());
        EXPECT_LE(w.height(), designed.height() + needed + listKept - room);
    }
}

// A maximized window keeps its size: only the list gives the pane room.
TEST_F(ReportWindowTest, AMaximizedWindowMakesRoomForTheDetailInsideItself) {
    solvePlan();
    ReportForm& w = openReport();
    w.showMaximized();
    settle();
    ASSERT_TRUE(w.isMaximized());
    const QSize maximized = w.size();
    auto* paneArea = child<QScrollArea>("paneArea");
    const int before = paneArea->height();
    clickRow(list(), w.report().savingsEndLine + 14);
    settle();
    EXPECT_EQ(w.size(), maximized);
    EXPECT_GT(paneArea->height(), before);
    const int lines = static_cast<int>(paneText().count('\n')) + 1;
    EXPECT_GE(paneArea->height(), std::min(lines * QFontMetrics(child<QLabel>("Label1")->font()).lineSpacing(),
                                           child<QSplitter>("splitter")->height() - 100));
}

TEST_F(ReportWindowTest, WithoutSavingsScheduleTheDistributionJumpStartsAfterTheProfile) {
    solvePlan(testplans::buildRetiredPlan);
    ReportForm& w = openReport();
    EXPECT_FALSE(button("Command4")->isEnabled());
    button("Command5")->click();
    EXPECT_EQ(list()->currentRow(), w.report().profileEndLine + 10);
    EXPECT_TRUE(paneText().startsWith("\n    Distribution Detail  -  Year 1.0"));
}

TEST_F(ReportWindowTest, TheDollarModeIsLentAndGivenBack) {
    solvePlan();
    ReportForm& w = openReport();
    const ReportText& r = w.report();
    clickRow(list(), r.profileEndLine + 12);

    // Actual Dollars while the window is active: rebuilt, same line selected.
    child<QRadioButton>("Option2")->click();
    EXPECT_EQ(host.selections, (std::vector<bool>{false, false, false, true}));
    EXPECT_TRUE(doc.controls.futureDollarsShown);
    EXPECT_EQ(list()->currentRow(), r.profileEndLine + 12);
    EXPECT_TRUE(paneText().contains("(Actual Future Dollars)"));
    EXPECT_NE(list()->item(r.profileEndLine + 4)->text().indexOf("(Actual Future Dollars)"), -1);
    EXPECT_EQ(getSettingCompat(settings, kReportDollarsKey), "False");
    EXPECT_TRUE(doc.app.planChanged);  // the Planner's switch marked the plan changed

    // Leaving the window: the Planner's own dollars and changed flag come back.
    goToPlanner();
    EXPECT_FALSE(doc.controls.futureDollarsShown);
    EXPECT_FALSE(doc.app.planChanged);
    EXPECT_TRUE(doc.app.planComplete);

    // Coming back without a recalculation: no rebuild, the window's dollars
    // again, the list where it was.
    const std::size_t selections = host.selections.size();
    goToReport();
    EXPECT_EQ(host.selections.size(), selections + 1);
    EXPECT_TRUE(host.selections.back());
    EXPECT_TRUE(doc.controls.futureDollarsShown);
    EXPECT_EQ(list()->currentRow(), r.profileEndLine + 12);
    goToPlanner();
    EXPECT_FALSE(doc.controls.futureDollarsShown);
    EXPECT_FALSE(doc.app.planChanged);

    // The next window remembers the choice.
    ReportForm second(sv, nullptr);
    EXPECT_TRUE(second.findChild<QRadioButton*>("Option2")->isChecked());
}

// Switching the dollar option keeps the selected line and the first visible
// line, the line's detail shown in the new dollars; what the screen does
// after the click (the layouts left waiting) is done before the list is read.
TEST_F(ReportWindowTest, SwitchingDollarsKeepsTheSelectedAndFirstVisibleLines) {
    solvePlan();
    ReportForm& w = openReport();
    const ReportText& r = w.report();
    auto firstShown = [&] { return list()->indexAt(QPoint(1, 1)).row(); };
    struct Case {
        const char* jump;     // the schedule's button
        int year;             // the schedule row clicked, 1 for its first year
        const char* option;   // the dollar option clicked
        const char* dollars;  // how the detail names its dollars
    };
    const Case cases[] = {
        {"Command5", 5, "Option2", "(Actual Future Dollars)"},
        {"Command5", 5, "option1", "(Today's Dollars)"},
        {"Command4", 3, "Option2", "(Actual Future Dollars)"},
        {"Command4", 12, "option1", "(Today's Dollars)"},
        {"Command5", 17, "Option2", "(Actual Future Dollars)"},
        {"Command5", 2, "option1", "(Today's Dollars)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.jump) + " year " + std::to_string(c.year) + " " + c.option);
        button(c.jump)->click();
        settle();
        const int base = std::string(c.jump) == "Command4" ? r.profileEndLine : r.savingsEndLine;
        const int row = base + 9 + c.year;
        ASSERT_LT(row, std::string(c.jump) == "Command4" ? r.savingsEndLine : r.distribEndLine);
        clickRow(list(), row);
        settle();
        const int top = firstShown();
        ASSERT_GT(top, 0);
        const QString year = QString("Year %1.0").arg(c.year);
        ASSERT_TRUE(paneText().contains(year)) << paneText().toStdString();

        child<QRadioButton>(c.option)->click();
        settle();
        EXPECT_EQ(list()->currentRow(), row);
        EXPECT_EQ(firstShown(), top);
        EXPECT_TRUE(list()->viewport()->rect().contains(list()->visualItemRect(list()->item(row))));
        EXPECT_TRUE(paneText().contains(year) && paneText().contains(c.dollars)) << paneText().toStdString();
    }
}

TEST_F(ReportWindowTest, AChangeMadeWhileTheWindowWasInactiveKeepsItsSavePrompt) {
    solvePlan();
    openReport();
    child<QRadioButton>("Option2")->click();
    goToPlanner();
    ASSERT_FALSE(doc.app.planChanged);

    // The client details (or an import) change the plan while the Planner is
    // active; the plan stays solved.
    doc.client.clientPhone = "555-0100";
    doc.app.planChanged = true;

    goToReport();  // no rebuild: only the dollar hand-over
    goToPlanner();
    EXPECT_TRUE(doc.app.planChanged);
    EXPECT_FALSE(doc.controls.futureDollarsShown);
}

// While the plan is unsolved the window is disabled and keeps the report of
// the plan last solved: it lends the Planner no dollars, since a switch would
// project the plan again over what the user typed.
TEST_F(ReportWindowTest, RebuiltAfterARecalculationButNotWhileUnsolved) {
    solvePlan();
    openReport();
    goToPlanner();

    auto rebuildsOnActivation = [&] {
        const std::size_t before = host.selections.size();
        goToReport();
        const bool rebuilt = host.selections.size() == before + 2;
        goToPlanner();
        return rebuilt;
    };
    EXPECT_FALSE(rebuildsOnActivation());
    ++doc.app.recalcCount;  // the user recalculated on the Planner
    EXPECT_TRUE(rebuildsOnActivation());
    EXPECT_FALSE(rebuildsOnActivation());
    // The window in actual dollars, the Planner in today's.
    goToReport();
    child<QRadioButton>("Option2")->click();
    goToPlanner();
    ASSERT_FALSE(doc.controls.futureDollarsShown);
    doc.app.planComplete = false;
    const std::size_t selections = host.selections.size();
    EXPECT_FALSE(rebuildsOnActivation());
    for (std::size_t i = selections; i < host.selections.size(); ++i) {
        EXPECT_FALSE(host.selections[i]) << "actual dollars lent to an unsolved plan";
    }
    doc.app.planComplete = true;
    ++doc.app.recalcCount;  // solved again
    EXPECT_TRUE(rebuildsOnActivation());
}

TEST_F(ReportWindowTest, ClosingOnlyHidesAndGivesTheDollarsBack) {
    solvePlan();
    ReportForm& w = openReport();
    child<QRadioButton>("Option2")->click();
    ASSERT_TRUE(doc.controls.futureDollarsShown);

    static_cast<QWidget&>(w).close();  // the close box
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(doc.controls.futureDollarsShown);
    EXPECT_FALSE(doc.app.planChanged);
    EXPECT_GT(list()->count(), 0);  // kept for the next showing

    showAgain();
    EXPECT_TRUE(doc.controls.futureDollarsShown);
    button("Command1")->click();  // Cancel
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(doc.controls.futureDollarsShown);

    showAgain();
    pressKey(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(doc.controls.futureDollarsShown);

    // The Planner's seam closes it the same way.
    showAgain();
    static_cast<ReportWindow&>(w).close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(doc.controls.futureDollarsShown);
}

TEST_F(ReportWindowTest, HelpShowsTheReportTopic) {
    solvePlan();
    ReportForm& w = openReport();
    button("HelpBtn")->click();
    pressKey(&w, Qt::Key_F1);
    EXPECT_EQ(help.shown(), (std::vector<int>{24, 24}));
}

TEST_F(ReportWindowTest, TheSplitterMovesTheBoundary) {
    solvePlan();
    openReport();
    auto* splitter = child<QSplitter>("splitter");
    const QList<int> before = splitter->sizes();
    splitter->setSizes({before[0] - 100, before[1] + 100});
    EXPECT_EQ(splitter->sizes()[1], before[1] + 100);
    EXPECT_EQ(list()->height(), before[0] - 100);
}

TEST_F(ReportWindowTest, SeamEnablesAndShows) {
    solvePlan();
    ReportForm w(sv, nullptr);
    ReportWindow& seam = w;
    EXPECT_FALSE(seam.isVisible());
    seam.setEnabled(false);
    EXPECT_FALSE(w.isEnabled());
    seam.setEnabled(true);
    seam.show();
    EXPECT_TRUE(seam.isVisible());
    seam.close();
    EXPECT_FALSE(seam.isVisible());
}

}  // namespace
}  // namespace kv::test
