#include "platform/desktop_launcher.h"

#include <gtest/gtest.h>
#include "support/recording_desktop_launcher.h"

namespace kv {
namespace {

TEST(DesktopLauncher, StartsTheFirstProgramFoundWithoutArguments) {
    RecordingDesktopLauncher desktop;
    EXPECT_FALSE(startFirstProgramFound(desktop, {"one", "two"}));
    EXPECT_EQ(desktop.lookedFor(), (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(desktop.started().empty());

    desktop.install("two");
    desktop.install("three");
    EXPECT_TRUE(startFirstProgramFound(desktop, {"one", "two", "three"}));
    ASSERT_EQ(desktop.started().size(), 1u);
    EXPECT_EQ(desktop.started()[0].path, "/usr/bin/two");
    EXPECT_TRUE(desktop.started()[0].arguments.empty());

    // The one found does not start: no other is tried.
    desktop.setStartsFail(true);
    EXPECT_FALSE(startFirstProgramFound(desktop, {"three", "two"}));
    EXPECT_EQ(desktop.started().size(), 2u);
}

TEST(DesktopLauncher, TheCalculatorsAreDesktopProgramNamesOnly) {
    const auto& list = desktopCalculators();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front(), "gnome-calculator");
    for (const std::string& name : list) {
        // Plain program names: nothing a shell or the PATH search could read otherwise.
        EXPECT_EQ(name.find_first_of("/ ;|&$`'\"\\"), std::string::npos) << name;
    }
}

TEST(SystemDesktopLauncher, FindsProgramsOnThePathOnly) {
    SystemDesktopLauncher desktop;
    EXPECT_FALSE(desktop.findProgram("sh").empty());
    EXPECT_TRUE(desktop.findProgram("no-such-program-kestrelvane").empty());
    // An address that is not one opens nothing.
    EXPECT_FALSE(desktop.openUrl(""));
    EXPECT_FALSE(desktop.openUrl("http://exa mple.org"));
}

}  // namespace
}  // namespace kv
