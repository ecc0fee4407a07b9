/*
 * Checks what happens when the program starts. Which prompt is asked depends on the stored version
 * setting and a marker file, and a Yes answer opens a help topic. The tests also check the cover
 * and the default plan after start, and how quotes are stripped from a command-line plan path.
 * Fixture tests run a full start() with a scripted prompter and in-memory settings. The version
 * and command-line cases call versionCheck and planPathFromCommandLine directly.
 */
#include <QFile>

#include "planner_fixture.h"
#include "support/in_memory_settings_store.h"
#include "support/scripted_prompter.h"

namespace kv::test {
namespace {

TEST_F(PlannerTest, FirstStartAsksTheWelcomePromptAndShowsTheCover) {
    // The answer is queued before start() so the welcome prompt finds it.
    prompter.push(PromptAnswer::Yes);
    start();
    ASSERT_FALSE(prompter.asked().empty());
    const PromptRecord& welcome = prompter.asked().front();
    EXPECT_EQ(welcome.text,
              "Welcome to Kestrelvane Desk Release 2011.  Do you want to read the Kestrelvane "
              "Overview and \"Getting Started\" tutorial first? (recommended)");
    EXPECT_EQ(welcome.icon, PromptIcon::None);
    EXPECT_EQ(welcome.buttons, PromptButtons::YesNo);
    // Yes opens the overview and the Planner keeps its help context.
    EXPECT_EQ(help.shown(), std::vector<int>{2});
    EXPECT_EQ(planner().helpContext(), 2);

    EXPECT_TRUE(planner().coverShown());
    EXPECT_FALSE(find<QWidget>("coverFrame")->isHidden());
    // While the cover is shown, the toolbar stays hidden.
    EXPECT_TRUE(find<QWidget>("Toolbar1")->isHidden());
    EXPECT_EQ(form->windowTitle().toStdString(), "Kestrelvane\u2122 Desk Release  2011");
    EXPECT_EQ(find<QLabel>("versionLabel")->text().toStdString(), "Desk Release 2011");
    EXPECT_EQ(find<QLabel>("Label31")->text().toStdString(), "Start a New Retirement Plan");
    EXPECT_EQ(find<QLabel>("Label32")->text().toStdString(), "Open an Existing Plan");
    // Start saves the current version, which is why the next start asks nothing.
    EXPECT_EQ(settings.getSetting(kAppName, kSettingsSection, "Version", ""), "Desk Release 2011");
    EXPECT_FALSE(doc.app.planChanged);
}

TEST_F(PlannerTest, TheNextStartAsksNothing) {
    settings.saveSetting(kAppName, kSettingsSection, "Version", "Desk Release 2011");
    start();
    EXPECT_TRUE(prompter.asked().empty());
    EXPECT_TRUE(help.shown().empty());
}

TEST_F(PlannerTest, TheDefaultPlanIsProjectedAndComplete) {
    start();
    EXPECT_EQ(status(), "Plan complete");
    EXPECT_EQ(stripColor(), QColor(0, 192, 0));
    EXPECT_TRUE(visibleCalcButtons().empty());
    EXPECT_TRUE(doc.app.planComplete);
    // Start projects the default plan once, so the count is 1 and the status reads complete.
    EXPECT_EQ(doc.app.recalcCount, 1);
    EXPECT_EQ(doc.plan.planName, "Anonymous");
    EXPECT_EQ(box(BoxId::nameTxt)->text().toStdString(), "Anonymous");
    // The combined rate of 25 shows as its federal part.
    EXPECT_EQ(box(BoxId::preTaxRateTxt)->text().toStdString(), "20.00");
    EXPECT_EQ(box(BoxId::postTaxRateTxt)->text().toStdString(), "5.00");
    EXPECT_EQ(box(BoxId::inflationTxt)->text().toStdString(), "3.10");
    EXPECT_EQ(box(BoxId::SSIncomeTxt)->text().toStdString(), "12,000");
    EXPECT_EQ(doc.events.evName[0], "Social Security");
    EXPECT_FALSE(doc.app.planChanged);
}

struct VersionCase {
    const char* name;
    const char* stored;  // settings value "Version" ("" = none)
    const char* marker;  // marker file contents (nullptr = no file)
    StartPrompt expected;
    const char* markerAfter;  // nullptr = no file afterwards
};

// A parameterised suite with no shared state. Each case builds its own temporary directory and
// settings store.
class VersionCheckTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionCheckTest, MarkerAndSettingsDecideThePrompt) {
    const VersionCase& c = GetParam();
    QTemporaryDir dir;
    InMemorySettingsStore store;
    // An empty stored value means no setting is saved at all, not a saved empty string.
    if (*c.stored) store.saveSetting(kAppName, kSettingsSection, "Version", c.stored);
    const QString marker = dir.path() + "/xtdwx";
    if (c.marker != nullptr) {
        QFile f(marker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.marker);
    }
    // versionCheck may also rewrite the marker file, which the lines below compare with
    // markerAfter.
    EXPECT_EQ(versionCheck(store, marker, "Desk Release 2011"), c.expected);
    QFile after(marker);
    if (c.markerAfter == nullptr) {
        EXPECT_FALSE(after.exists());
    } else {
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll().toStdString(), c.markerAfter);
    }
}

// A current setting outranks an older marker, which is then left untouched. An older or empty
// marker asks what changed and is rewritten to the current version with CRLF. Only the first
// comma-separated item is compared, and a missing marker is never created. The lambda names each
// case in the test output.
INSTANTIATE_TEST_SUITE_P(
    StartUp, VersionCheckTest,
    ::testing::Values(
        VersionCase{"FirstRun", "", nullptr, StartPrompt::Welcome, nullptr},
        VersionCase{"SameVersion", "Desk Release 2011", nullptr, StartPrompt::None, nullptr},
        VersionCase{"OlderStoredNoMarker", "Desk Release 2010", nullptr, StartPrompt::WhatChanged,
                    nullptr},
        VersionCase{"OlderMarkerNoSetting", "", "Desk Release 2010\r\n", StartPrompt::WhatChanged,
                    "Desk Release 2011\r\n"},
        VersionCase{"MarkerFirstItemOnly", "", "Desk Release 2009,extra\r\n", StartPrompt::WhatChanged,
                    "Desk Release 2011\r\n"},
        VersionCase{"MarkerAndSettingCurrent", "Desk Release 2011", "Desk Release 2010\r\n",
                    StartPrompt::None, "Desk Release 2010\r\n"},
        VersionCase{"EmptyMarkerFile", "", "", StartPrompt::WhatChanged, "Desk Release 2011\r\n"}),
    [](const ::testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.name); });

TEST_F(PlannerTest, AnOlderVersionAsksWhatChangedAndYesOpensTopic28) {
    settings.saveSetting(kAppName, kSettingsSection, "Version", "Desk Release 2010");
    prompter.push(PromptAnswer::Yes);
    start();
    ASSERT_EQ(prompter.asked().size(), 1u);
    const std::string& text = prompter.asked()[0].text;
    EXPECT_NE(text.find("\r\rThere are several important changes in Desk Release 2011.  Do you want "
                        "to review a summary of the changes first?"),
              std::string::npos);
    // Yes on the what-changed prompt opens topic 28, and the Planner keeps 28 as its help context.
    EXPECT_EQ(help.shown(), std::vector<int>{28});
    EXPECT_EQ(planner().helpContext(), 28);
}

TEST(CommandLine, OnlyASurroundingPairOfQuotesIsRemoved) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"\"/home/ann/My Plans/plan.tdw\"", "/home/ann/My Plans/plan.tdw"},
        {"/home/ann/plan.tdw", "/home/ann/plan.tdw"},
        {"/home/ann/odd\"name.tdw", "/home/ann/odd\"name.tdw"},  // a quote inside stays
        {"\"/home/ann/plan.tdw", "\"/home/ann/plan.tdw"},        // no closing quote: kept whole
        {"\"\"", ""},
        {"\"", "\""},
        {"", ""},
    };
    // Only a matching opening and closing pair is removed. A lone quote, or an opening quote with
    // no closing one, is returned as given.
    for (const Case& c : cases) EXPECT_EQ(planPathFromCommandLine(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace kv::test
