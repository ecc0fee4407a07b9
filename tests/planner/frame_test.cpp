/*
 * Tests the Planner's main window frame, using a fixture that stores a version setting and a birth
 * date and then starts the Planner under its cover. The tests check that uncovering reveals and
 * enables the menus. They also check that the window's width is fixed while its height never drops
 * below the design height, and that the busy state disables commands but leaves Help available.
 * Further tests cover how the progress bar fills step by step, help topics, centring a popup over
 * the Planner, the About box text and its hiding on a click, and the system information text.
 */
#include <QCoreApplication>
#include <QGroupBox>
#include <QMenu>
#include <QToolBar>

#include "planner/about_box.h"
#include "planner_fixture.h"
#include "platform/system_info.h"

namespace kv::test {
namespace {

class FrameTest : public PlannerTest {
protected:
    void SetUp() override {
        // The title test expects "Desk Release 2011", so the version is stored before start().
        settings.saveSetting(kAppName, kSettingsSection, "Version", "Desk Release 2011");
        doc.plan.birthDate = makeDate(1966, 3, 1);
        start();
    }
};

TEST_F(FrameTest, UncoverShowsTheWorkingPlanner) {
    // While covered, the File and Help menus are hidden and Details is disabled.
    EXPECT_FALSE(find<QMenu>("mnuFile")->menuAction()->isVisible());
    EXPECT_FALSE(find<QMenu>("mnuHelp")->menuAction()->isVisible());
    EXPECT_FALSE(find<QMenu>("mnuDetails")->menuAction()->isEnabled());
    planner().uncover();
    for (const char* menu : {"mnuFile", "mnuDetails", "mnuData", "mnuHelp"}) {
        EXPECT_TRUE(find<QMenu>(menu)->menuAction()->isVisible()) << menu;
        EXPECT_TRUE(find<QMenu>(menu)->menuAction()->isEnabled()) << menu;
    }
    EXPECT_TRUE(find<QWidget>("coverFrame")->isHidden());
    EXPECT_FALSE(find<QToolBar>("Toolbar1")->isHidden());
    EXPECT_FALSE(planner().coverShown());
    EXPECT_FALSE(planner().engineHost().isCoverVisible());
    // The expected title has the trademark sign and two spaces on each side of the year.
    EXPECT_EQ(form->windowTitle().toStdString(), "Kestrelvane\u2122 Desk Release  2011  -  Planner");
}

TEST_F(FrameTest, TheWindowKeepsItsWidthAndNeverShrinksBelowTheDesignHeight) {
    const int width = form->width();
    EXPECT_EQ(width, form->designWidth());
    // A wider or shorter size is refused: the width snaps back and the height is raised to the
    // design height. A larger height is kept as it is.
    form->resize(width + 120, form->designHeight() - 150);
    EXPECT_EQ(form->width(), width);
    EXPECT_EQ(form->height(), form->designHeight());
    form->resize(width - 120, form->designHeight() + 80);
    EXPECT_EQ(form->width(), width);
    EXPECT_EQ(form->height(), form->designHeight() + 80);
    // The design height in pixels is at least the design height in twips divided by the twips per
    // pixel.
    EXPECT_GE(form->designHeight(), kDesignHeightTwips / kTwipsPerPixel);
}

TEST_F(FrameTest, BusyDisablesTheCommandsButNotHelp) {
    planner().uncover();
    planner().setBusy(true);
    for (const char* name : {"Label31", "Label32", "Toolbar1", "postFrame", "inflationFrame", "beginFrame",
                             "preFrame", "taxFrame", "probChk", "detailBtn", "addEvent", "List1",
                             "PreToggle", "postToggle"}) {
        EXPECT_FALSE(find<QWidget>(name)->isEnabled()) << name;
    }
    for (const char* menu : {"mnuFile", "mnuDetails", "mnuData"}) {
        EXPECT_FALSE(find<QMenu>(menu)->menuAction()->isEnabled()) << menu;
    }
    // Help stays enabled while busy; the other three menus do not.
    EXPECT_TRUE(find<QMenu>("mnuHelp")->menuAction()->isEnabled());
    EXPECT_TRUE(planner().busyPointer().busy());

    planner().setBusy(false);
    for (const char* name : {"Label32", "Toolbar1", "preFrame", "List1", "addEvent", "PreToggle"}) {
        EXPECT_TRUE(find<QWidget>(name)->isEnabled()) << name;
    }
    EXPECT_TRUE(find<QMenu>("mnuFile")->menuAction()->isEnabled());
    EXPECT_FALSE(planner().busyPointer().busy());
}

TEST_F(FrameTest, ProgressFillsStepByStepAndStopsAtTheStatusEnd) {
    const double width = find<QLabel>("Label16")->width();
    ASSERT_GT(width, 0);
    // With zero steps, stepping never fills the bar at all.
    planner().initProgress(0);
    for (int i = 0; i < 5; ++i) planner().stepProgress();
    EXPECT_EQ(progressFill(), 0);

    planner().initProgress(4);
    planner().stepProgress();
    // Each step adds a quarter of Label16's width. For example, with a width of 400 each step adds
    // 100.
    EXPECT_DOUBLE_EQ(progressFill(), width / 4);
    for (int i = 0; i < 40; ++i) planner().stepProgress();
    // Never more than one step past the end.
    EXPECT_LE(progressFill(), width + width / 4);
    // After 41 steps the fill stays between the width minus 3 and one step past the width, 303 to
    // 500 pixels in the example of 400.
    EXPECT_GE(progressFill(), width - 3);
    // Shape10 shows the fill with its fraction cut off.
    EXPECT_EQ(find<QWidget>("Shape10")->width(), static_cast<int>(progressFill()));
    planner().setCalc(-1);  // a change of state empties the bar
    EXPECT_EQ(progressFill(), 0);
}

TEST_F(FrameTest, HelpContentsAndF1OpenTheContextTopic) {
    commands().showHelpContents();
    // Help Contents opens topic 1, and F1 opens whatever context was set last.
    EXPECT_EQ(help.shown(), std::vector<int>{1});
    planner().setHelpContext(36);
    commands().sendF1();
    EXPECT_EQ(help.shown().back(), 36);
}

TEST_F(FrameTest, CenterPopupPlacesAWindowOverThePlanner) {
    QWidget popup;
    popup.resize(200, 100);
    form->move(100, 80);
    link().centerPopup(popup);
    const QRect planner = form->frameGeometry();
    // Worked example: a Planner frame of 800×600 at (100,80) and a popup frame of 200×100 give
    // (300+100, 250+80) = (400,330).
    EXPECT_EQ(popup.pos(), QPoint((planner.width() - popup.frameGeometry().width()) / 2 + planner.left(),
                                  (planner.height() - popup.frameGeometry().height()) / 2 + planner.top()));
}

TEST_F(FrameTest, AboutBoxShowsTheVersionAndHidesOnAClick) {
    const std::string text = aboutText("Desk Release 2011", "");
    // rfind with a start of 0 checks that the text begins with this header.
    EXPECT_EQ(text.rfind("Kestrelvane Desk Release 2011 - 11.1.1  for Linux\n\n", 0), 0u);
    EXPECT_NE(text.find("does not guarantee the technical accuracy"), std::string::npos);
    EXPECT_EQ(text.find("Windows"), std::string::npos);
    // The web-site button is named only where it shows.
    EXPECT_EQ(text.find("Visit Our Website"), std::string::npos);
    const std::string withSite = aboutText("Desk Release 2011", "https://example.org");
    EXPECT_NE(withSite.find("\"Visit Our Website...\""), std::string::npos);
    EXPECT_NE(withSite.find("https://example.org"), std::string::npos);
    // The paragraph count is one plus each "\n\n" separator, so 4 paragraphs means 3 separators.
    int paragraphs = 1;
    for (std::size_t at = text.find("\n\n"); at != std::string::npos; at = text.find("\n\n", at + 2)) ++paragraphs;
    EXPECT_EQ(paragraphs, 4);

    commands().showAbout();
    auto* about = form->findChild<AboutBox*>("About");
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowTitle().toStdString(), "Kestrelvane");
    EXPECT_FALSE(about->isModal());
    // Without a web site there is neither the button nor a word of it.
    EXPECT_TRUE(about->websiteButton()->isHidden());
    EXPECT_EQ(about->label()->text().toStdString().find("Visit Our Website"), std::string::npos);
    // A left-button release on the label hides the box.
    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(about->label(), &click);
    EXPECT_FALSE(about->isVisible());
}

TEST(SystemInfo, DescribesThePlatformFromInsideTheProgram) {
    const QString text = systemInfoText();
    EXPECT_TRUE(text.contains("Operating system: "));
    EXPECT_TRUE(text.contains("Qt version: "));
}

}  // namespace
}  // namespace kv::test
