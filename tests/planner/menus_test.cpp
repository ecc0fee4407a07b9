// The Planner's menus, toolbar and drop-downs as the user sees them, and the
// commands that are not file commands: the desktop's calculator, the web
// site, help, and the asset list's import and export.

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "planner/about_box.h"
#include "planner_fixture.h"
#include "support/recording_desktop_launcher.h"

namespace kv::test {
namespace {

// Each test starts with the same stored version and birth date, set in SetUp before any test calls
// start(); tests that need services changed set them between SetUp and start().
class MenusTest : public PlannerTest {
protected:
    void SetUp() override {
        settings.saveSetting(kAppName, kSettingsSection, "Version", "Desk Release 2011");
        doc.plan.birthDate = makeDate(1966, 3, 1);
    }
    // This hides PlannerTest::startUncovered, which also sets the version and birth date; here
    // SetUp has done that. Clearing the prompter means each test counts only the prompts its own
    // commands raise.
    void startUncovered() {
        start();
        planner().uncover();
        prompter.clear();
    }
    // A menu's entries in order: caption and name, "-" for a separator, and
    // "(hidden)" after an entry that exists but is not shown.
    std::vector<std::string> entries(const char* menu) const {
        std::vector<std::string> out;
        for (QAction* a : find<QMenu>(menu)->actions()) {
            // A named entry gives, for example, "&New mnuNew", and a separator gives "-" with no
            // name, so a hidden separator reads "- (hidden)".
            std::string e = a->isSeparator() ? "-" : a->text().toStdString() + " " + a->objectName().toStdString();
            // QAction::isVisible reports the action's own visible flag, so this works while the
            // menu itself is closed.
            if (!a->isVisible()) e += " (hidden)";
            out.push_back(e);
        }
        return out;
    }
};

TEST_F(MenusTest, EveryMenuHoldsItsEntriesInOrder) {
    startUncovered();
    using V = std::vector<std::string>;
    EXPECT_EQ(find<QMenu>("mnuFile")->title().toStdString(), "&File");
    // Import, Export and the separator after them exist in the menu but are hidden in this state;
    // the export and import test later triggers them by name.
    EXPECT_EQ(entries("mnuFile"), (V{"&New mnuNew", "&Open... mnuOpen", "-", "&Save mnuSave",
                                     "Save &As... mnuSaveAs", "-", "&Import Assets... mnuImport (hidden)",
                                     "&Export Assets... mnuExport (hidden)", "- (hidden)", "&Print... mnuPrint",
                                     "E&xit mnuExit"}));
    EXPECT_EQ(find<QMenu>("mnuDetails")->title().toStdString(), "&Details");
    EXPECT_EQ(entries("mnuDetails"),
              (V{"&Interview... mnuInterview", "&ROI Calculator... mnuROICalc", "&Loan Calculator... mnuLoanCalc",
                 "&72(t) Calculator... mnuSeppCalc", "&Social Security Calculator... mnuSSCalc",
                 "Ca&lculator... mnuCalc", "&Algorithm Settings... mnuSettings",
                 "Client &Detail... mnuClient (hidden)", "&Consultant Detail... mnuInfo (hidden)"}));
    EXPECT_EQ(find<QMenu>("mnuData")->title().toStdString(), "&Reports");
    EXPECT_EQ(entries("mnuData"), (V{"&Report... mnuReport", "&Graph... mnuGraph", "&Pie Chart... mnuPieChart"}));
    EXPECT_EQ(find<QMenu>("mnuHelp")->title().toStdString(), "&Help");
    // No web site was set for this build: its entry is hidden.
    EXPECT_EQ(entries("mnuHelp"),
              (V{"&Contents... mnuHelpHelp", "&Update IRS Tables... mnuUpdate",
                 "&About Kestrelvane... mnuAbout", " mnuWebsite (hidden)"}));
}

TEST_F(MenusTest, TheToolbarButtonsCarryTheirToolTipsInTheirPlaces) {
    startUncovered();
    // The array is indexed by position, which runs from 1 to 14, so slot 0 is an unused nullptr;
    // each remaining nullptr marks a separator.
    const char* const tips[15] = {nullptr,        "New Plan",  "Open Plan",          "Save Plan", nullptr,
                                  "Print this Page", nullptr,  "Interview",          "Calculators",
                                  "Algorithm Settings", nullptr, "Graphs", "Report", nullptr, "Help"};
    const QList<QAction*> actions = find<QToolBar>("Toolbar1")->actions();
    // This stops the test before actions[position - 1] could index past the end.
    ASSERT_EQ(actions.size(), 14);
    for (int position = 1; position <= 14; ++position) {
        SCOPED_TRACE(position);
        QAction* a = actions[position - 1];
        if (tips[position] == nullptr) {
            EXPECT_TRUE(a->isSeparator());  // 4, 6, 10 and 13 do nothing
        } else {
            EXPECT_EQ(a->toolTip().toStdString(), tips[position]);
            // Each button is named after its 1-based place: "Help" at position 14 is Toolbar1_14,
            // and tests below trigger buttons by these names.
            EXPECT_EQ(a->objectName().toStdString(), "Toolbar1_" + std::to_string(position));
        }
    }
}

TEST_F(MenusTest, TheDropDownsAreFoundByTheirTagsAndRunTheirCommands) {
    startUncovered();
    const auto texts = [this](const char* tag) {
        std::vector<std::string> out;
        for (QAction* a : find<QMenu>(tag)->actions()) out.push_back(a->text().toStdString());
        return out;
    };
    EXPECT_EQ(texts("calc"), (std::vector<std::string>{"ROI Calculator", "Loan Calculator", "72(t) Calculator",
                                                       "Social Security Calculator", "Calculator"}));
    EXPECT_EQ(texts("graph"), (std::vector<std::string>{"Graph", "Pie Chart"}));

    // Position 5 of "calc": the desktop's calculator.
    find<QMenu>("calc")->actions()[4]->trigger();
    // With the fixture's launcher, the calculator command raises one prompt, and the first name it
    // looked for is gnome-calculator.
    EXPECT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(launcher.lookedFor().front(), "gnome-calculator");

    // Without the ROI calculator the Calculators button opens its drop-down.
    auto* button = find<QToolButton>("Toolbar1_8_button");
    EXPECT_TRUE(button->isEnabled());
    // InstantPopup opens the attached menu on a press, with no separate action on the button
    // itself.
    EXPECT_EQ(button->popupMode(), QToolButton::InstantPopup);
    EXPECT_EQ(button->menu(), find<QMenu>("calc"));
}

TEST_F(MenusTest, TheCalculatorIsTheFirstOneFoundAndStartsWithoutAShell) {
    struct Case {
        const char* what;
        std::vector<std::string> installed;
        bool startFails;
        const char* started;  // nullptr: "No calculator available"
    };
    // In the third case, xcalc, mate-calc and gnome-calculator are installed but gnome-calculator
    // starts, so the winner follows desktopCalculators()'s order, not the order of installation.
    const Case cases[] = {
        {"none installed", {}, false, nullptr},
        {"one installed", {"kcalc"}, false, "/usr/bin/kcalc"},
        {"the first of the list wins", {"xcalc", "mate-calc", "gnome-calculator"}, false,
         "/usr/bin/gnome-calculator"},
        {"found but does not start", {"galculator"}, true, nullptr},
    };
    startUncovered();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh launcher for each case keeps one case's installs, lookups and starts out of the
        // next.
        RecordingDesktopLauncher desktop;
        for (const std::string& p : c.installed) desktop.install(p);
        desktop.setStartsFail(c.startFails);
        // The swap comes after start(), so each case relies on the command reaching the launcher
        // through services when it is triggered.
        services.launcher = &desktop;
        prompter.clear();
        find<QAction>("mnuCalc")->trigger();
        if (c.started == nullptr) {
            ASSERT_EQ(prompter.asked().size(), 1u);
            EXPECT_EQ(prompter.asked()[0].text, "No calculator available");
            EXPECT_EQ(prompter.asked()[0].icon, PromptIcon::Exclamation);
        } else {
            EXPECT_TRUE(prompter.asked().empty());
        }
        if (c.installed.empty()) {
            EXPECT_TRUE(desktop.started().empty());
            // With nothing installed, every name in the search list is looked for, in order.
            EXPECT_EQ(desktop.lookedFor(), desktopCalculators());
        } else {
            // A calculator that is found but fails to start still counts one start attempt, and
            // its failure shows the prompt above.
            ASSERT_EQ(desktop.started().size(), 1u);
            if (c.started != nullptr) {
                EXPECT_EQ(desktop.started()[0].path, c.started);
            }
            // The calculator is started with no arguments at all.
            EXPECT_TRUE(desktop.started()[0].arguments.empty());
        }
    }
    // The local launcher is destroyed at the end of each pass, so services must point back at the
    // fixture's launcher before the test ends.
    services.launcher = &launcher;
}

TEST_F(MenusTest, TheWebSiteEntryShowsTheBuildsAddressAndOpensIt) {
    // The address must be set before start(), when the Planner builds the menu.
    services.websiteAddress = "https://www.kestrelvane.example/planner";
    startUncovered();
    QAction* entry = find<QAction>("mnuWebsite");
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->text().toStdString(), "https://www.kestrelvane.example/planner");
    entry->trigger();
    EXPECT_EQ(launcher.opened(), std::vector<std::string>{"https://www.kestrelvane.example/planner"});

    commands().showAbout();
    auto* about = form->findChild<AboutBox*>("About");
    ASSERT_NE(about, nullptr);
    EXPECT_FALSE(about->websiteButton()->isHidden());
    about->websiteButton()->click();
    // The about box's button opens the address a second time; the first opening came from the menu
    // entry.
    EXPECT_EQ(launcher.opened().size(), 2u);
}

TEST_F(MenusTest, WithoutAnAddressNeitherLinkShows) {
    startUncovered();
    commands().openWebsite();
    EXPECT_TRUE(launcher.opened().empty());
    commands().showAbout();
    EXPECT_TRUE(form->findChild<AboutBox*>("About")->websiteButton()->isHidden());
}

TEST_F(MenusTest, HelpContentsOpensTopicOne) {
    startUncovered();
    // Starting from topic 25 shows that Contents resets the help context to 1 instead of leaving
    // it as it was.
    planner().setHelpContext(25);
    find<QAction>("Toolbar1_14")->trigger();
    EXPECT_EQ(help.shown(), std::vector<int>{1});
    EXPECT_EQ(planner().helpContext(), 1);
}

TEST_F(MenusTest, WindowOpenersShowTheirWindows) {
    FakeInterview interview;
    FakeWindow settingsWindow;
    services.windows.interview = &interview;
    services.windows.algSettings = &settingsWindow;
    startUncovered();
    find<QAction>("mnuInterview")->trigger();
    // Toolbar1_9 is the "Algorithm Settings" button, so this shows settingsWindow.
    find<QAction>("Toolbar1_9")->trigger();
    EXPECT_EQ(interview.shows, 1);
    EXPECT_EQ(settingsWindow.shows, 1);
    // The busy pointer must be off again once the windows have opened.
    EXPECT_FALSE(planner().busyPointer().busy());

    // The report opens only for a solved plan with income.
    enter(BoxId::TAssetsTxt, "250,000");
    planner().calculate(10);
    find<QAction>("mnuReport")->trigger();
    EXPECT_EQ(report.shows, 1);
    EXPECT_FALSE(planner().busyPointer().busy());
}

TEST_F(MenusTest, AssetsGoOutAndComeBackAsCommaSeparatedText) {
    FakeInterview interview;
    services.windows.interview = &interview;
    startUncovered();
    // The row count is held as text, and rows are numbered from 1, so the first account goes in
    // slot 1.
    Accounts& a = doc.accounts;
    a.acctCount = "1";
    a.acctName[1] = "Brokerage";
    a.acctValue[1] = "25000";
    a.acctOwner[1] = "You";
    a.acctTaxType[1] = "Bank Account";
    a.acctAlloc[1] = "Stocks";
    a.acctContrib[1] = "1000";
    // The chosen name has no extension; the export adds ".csv", as the check below shows.
    const std::string chosen = QDir(dataDir.path()).filePath("Our Assets").toStdString();

    // Each push queues the answer that the next file dialog returns.
    dialogs.push(chosen);
    find<QAction>("mnuExport")->trigger();
    EXPECT_EQ(planner().helpContext(), 36);
    ASSERT_EQ(dialogs.requests().size(), 1u);
    EXPECT_EQ(dialogs.requests()[0].filter, "Comma Separated (*.csv);;All Files (*)");
    EXPECT_EQ(dialogs.requests()[0].fileName, "Anonymous.csv");
    ASSERT_TRUE(QFile::exists(QString::fromStdString(chosen + ".csv")));

    // Importing into a list that holds rows asks first; No appends.
    doc.app.planChanged = false;
    planner().setHelpContext(1);
    dialogs.push(chosen + ".csv");
    // No keeps the existing row and adds the file's row after it, so the count goes from "1" to
    // "2" and row 2 is the imported Brokerage.
    prompter.push(PromptAnswer::No);
    find<QAction>("mnuImport")->trigger();
    EXPECT_EQ(planner().helpContext(), 36);
    ASSERT_EQ(prompter.asked().size(), 1u);
    // rfind with position 0 only matches at the start, so this checks that the question begins
    // with that line.
    EXPECT_EQ(prompter.asked()[0].text.rfind("Replace Existing Assets?\r", 0), 0u);
    EXPECT_EQ(prompter.asked()[0].buttons, PromptButtons::YesNoCancel);
    EXPECT_EQ(prompter.asked()[0].icon, PromptIcon::Question);
    EXPECT_EQ(a.acctCount, "2");
    EXPECT_EQ(a.acctName[2], "Brokerage");
    EXPECT_TRUE(doc.app.planChanged);
    EXPECT_EQ(doc.intvw.assetEntryMethod, 1);
    EXPECT_EQ(interview.assetsTabs, 1);

    // Cancel in the dialog or in the question changes nothing.
    dialogs.push(std::nullopt);
    find<QAction>("mnuImport")->trigger();
    dialogs.push(chosen + ".csv");
    prompter.push(PromptAnswer::Cancel);
    find<QAction>("mnuImport")->trigger();
    // Neither cancelled import added a row: the count is still the "2" left by the first import.
    EXPECT_EQ(a.acctCount, "2");
}

}  // namespace
}  // namespace kv::test
