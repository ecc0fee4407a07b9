// What the build puts beside the program: the Monte Carlo history, from the
// project's own copy, where the program's installed data folder is.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/history_file.h"
#include "engine/monte_carlo.h"

namespace kv::test {
namespace {

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(InstalledData, TheHistoryShipsAsKVHistoryBesideTheProgram) {
    const std::string installed = std::string(KV_INSTALLED_DATA_DIR) + "/" + kHistoryFileName;
    const std::string project = std::string(KV_PROJECT_DATA_DIR) + "/history-monthly.csv";
    const std::string text = fileText(installed);
    ASSERT_FALSE(text.empty()) << installed;
    EXPECT_EQ(text, fileText(project));

    // The program finds it there, in the folders it searches.
    ProbabilityState prob;
    const HistoryLookup found = loadHistory(prob, {"/nonexistent-user-folder", KV_INSTALLED_DATA_DIR});
    EXPECT_TRUE(found.loaded);
    EXPECT_TRUE(found.messages.empty());
    EXPECT_TRUE(prob.histLoaded);
}

}  // namespace
}  // namespace kv::test
