/*
 * Tests how the monthly market history is read and installed. `parseHistoryText` is checked two
 * ways: on good text, including the formatting it tolerates, and on each refusal, with its exact
 * message and proof that the output is left untouched. `historyFileMessage` is checked for how it
 * wraps a problem with the file path and a description of the format. A fixture gives each test
 * its own user and installed folders under the temp directory and calls `loadHistory` with the
 * user folder first, then checks which file wins, which messages come back and what the
 * `ProbabilityState` holds. A last test parses the series stored in the project's data folder.
 */
#include "engine/history_file.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/monte_carlo.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// `months` months from January 1990: stocks 100, 101, ..., bonds 200, 201, ...
// and cash 50, 50.5, ...
std::string historyText(int months, const std::string& eol = "\n") {
    // The header comes first, then month j is written as year 1990 + j/12 and month j%12 + 1,
    // zero-padded with "-0" below 10; for example j = 13 gives 1991-02. `std::to_string` writes
    // doubles with six decimals, so cash appears as 50.000000, and the parser must take that form.
    std::string s = std::string(kHistoryHeader) + eol;
    for (int j = 0; j < months; ++j) {
        const int year = 1990 + j / 12, month = j % 12 + 1;
        s += std::to_string(year) + (month < 10 ? "-0" : "-") + std::to_string(month) + "," +
             std::to_string(100 + j) + "," + std::to_string(200 + j) + "," +
             std::to_string(50 + j * 0.5) + eol;
    }
    return s;
}

TEST(HistoryText, GoodFileGivesThreeSeriesOldestFirst) {
    HistoryMonths h;
    std::string problem;
    // With 14 months the last row is j = 13: stocks 113, bonds 213 and cash 50 + 13 × 0.5 = 56.5.
    ASSERT_TRUE(parseHistoryText(historyText(14), h, problem)) << problem;
    EXPECT_EQ(h.firstYear, 1990);
    EXPECT_EQ(h.firstMonth, 1);
    ASSERT_EQ(h.stocks.size(), 14u);
    EXPECT_EQ(h.stocks.front(), 100);
    EXPECT_EQ(h.stocks.back(), 113);
    EXPECT_EQ(h.bonds.back(), 213);
    EXPECT_EQ(h.cash.back(), 56.5);

    // Windows line ends, a byte-order mark, blanks, a header in capitals and
    // blank lines at the end are all fine.
    std::string text = "\xEF\xBB\xBF" "Month, Stocks ,BONDS,cash\r\n1999-12, 1.5 ,2,3\r\n2000-01,1.6,2.1,3.1\r\n\r\n\n";
    // The same `h` and `problem` are reused, so a successful second parse must replace the first
    // result. The first month is read from the first data line, here December 1999.
    ASSERT_TRUE(parseHistoryText(text, h, problem)) << problem;
    EXPECT_EQ(h.firstYear, 1999);
    EXPECT_EQ(h.firstMonth, 12);
    EXPECT_EQ(h.stocks, (std::vector<double>{1.5, 1.6}));
}

TEST(HistoryText, RefusalsSayWhatAndWhere) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"", "the file is empty"},
        {"\n\n", "the file is empty"},
        {"month,stocks,bonds,cash\n", "the file holds no months"},
        {"1990-01,1,2,3\n", "the first line must be the header \"month,stocks,bonds,cash\""},
        {"month,stock,bonds,cash\n1990-01,1,2,3\n",
         "the first line must be the header \"month,stocks,bonds,cash\""},
        {"month,stocks,bonds,cash\n1990-01,1,2\n",
         "line 2: a month must hold four values (the month, stocks, bonds and cash), not 3"},
        {"month,stocks,bonds,cash\n1990-13,1,2,3\n",
         "line 2: \"1990-13\" is not a month written yyyy-mm"},
        {"month,stocks,bonds,cash\n90-01,1,2,3\n", "line 2: \"90-01\" is not a month written yyyy-mm"},
        {"month,stocks,bonds,cash\n1990-01,1,2,3\n1990-03,1,2,3\n",
         "line 3: 1990-03 does not follow 1990-01 (the months must follow one another, oldest "
         "first, without gaps)"},
        {"month,stocks,bonds,cash\n1990-02,1,2,3\n1990-01,1,2,3\n",
         "line 3: 1990-01 does not follow 1990-02 (the months must follow one another, oldest "
         "first, without gaps)"},
        {"month,stocks,bonds,cash\n1990-01,1,2,3\n1990-01,1,2,3\n",
         "line 3: 1990-01 does not follow 1990-01 (the months must follow one another, oldest "
         "first, without gaps)"},
        {"month,stocks,bonds,cash\n1990-01,1,n/a,3\n",
         "line 2: the bonds level \"n/a\" is not a number"},
        {"month,stocks,bonds,cash\n1990-01,1,2,\n", "line 2: the cash level \"\" is not a number"},
        {"month,stocks,bonds,cash\n1990-01,1,2,1e999\n",
         "line 2: the cash level \"1e999\" is not a number"},
        {"month,stocks,bonds,cash\n1990-01,0,2,3\n", "line 2: the stocks level 0 is not above 0"},
        {"month,stocks,bonds,cash\n\n1990-01,1,-2,3\n", "line 3: the bonds level -2 is not above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        HistoryMonths h;
        // `firstYear` is seeded with 7 so the check after the call shows that a refused parse
        // leaves `h` as it was.
        h.firstYear = 7;
        std::string problem;
        EXPECT_FALSE(parseHistoryText(c.text, h, problem));
        EXPECT_EQ(problem, c.problem);
        EXPECT_EQ(h.firstYear, 7) << "a refused file changes nothing";
    }
}

TEST(HistoryText, MessageNamesTheFileAndTheFormat) {
    // The message is built as a fixed prefix with the path, then the problem, then a period, two
    // spaces and the fixed description of the format.
    EXPECT_EQ(historyFileMessage("/data/KVHistory.csv", "line 2: the stocks level 0 is not above 0"),
              "The monthly history file /data/KVHistory.csv cannot be used for the probability "
              "analysis: line 2: the stocks level 0 is not above 0.  The file must hold the header "
              "line month,stocks,bonds,cash and then one line per month, oldest first and without "
              "gaps: the month as yyyy-mm and the index levels of stocks, bonds and cash as numbers "
              "above 0.");
}

class HistoryFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name joins the process id and the test name, so concurrent runs and different
        // tests never share a folder. `remove_all` first clears anything left by an earlier run.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() /
               ("kv-history-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(root);
        user = root / "user";
        installed = root / "share";
        fs::create_directories(user);
        fs::create_directories(installed);
    }
    void TearDown() override { fs::remove_all(root); }

    void put(const fs::path& folder, const std::string& text) {
        // Binary mode writes "\r\n" exactly as given, with no newline translation. The temporary
        // stream is closed at the end of the statement, so the file is complete before `load`
        // reads it.
        std::ofstream(folder / kHistoryFileName, std::ios::binary) << text;
    }
    // The user folder is listed before the installed one, and that order decides which file is
    // tried first; a good file is installed into `prob`.
    HistoryLookup load() { return loadHistory(prob, {user.string(), installed.string()}); }

    fs::path root;
    fs::path user;       // the per-user data folder
    fs::path installed;  // the program's installed data folder
    // `prob` lives for the whole test, so a later failed load can be checked against what an
    // earlier load left there.
    ProbabilityState prob;
};

TEST_F(HistoryFoldersTest, UserFolderComesFirst) {
    put(user, historyText(30));
    put(installed, historyText(20));
    const HistoryLookup r = load();
    EXPECT_TRUE(r.loaded);
    EXPECT_EQ(r.path, (user / kHistoryFileName).string());
    EXPECT_TRUE(r.messages.empty());
    EXPECT_TRUE(prob.histLoaded);
    EXPECT_EQ(prob.histStockMonths, 30);
    // The newest month sits at index 1000. With 30 months that slot holds stock 100 + 29 = 129 and
    // cash 50 + 29 × 0.5 = 64.5, and the oldest month sits at 1001 − 30 = 971, holding bond 200.
    EXPECT_EQ(prob.histStockSeries[1000], 129);
    EXPECT_EQ(prob.histBondSeries[1001 - 30], 200);
    EXPECT_EQ(prob.histCashSeries[1000], 50 + 29 * 0.5);
}

TEST_F(HistoryFoldersTest, MissingOrRefusedFileFallsThroughToTheInstalledOne) {
    // Only the installed folder holds a file here. The empty user folder yields no message, and
    // the file's "\r\n" line ends are accepted.
    put(installed, historyText(20, "\r\n"));
    HistoryLookup r = load();
    EXPECT_TRUE(r.loaded);
    EXPECT_TRUE(r.messages.empty()) << "a folder without the file is passed over in silence";
    EXPECT_EQ(prob.histStockMonths, 20);

    // A cash level of 0 makes the user file unusable, so the lookup falls back to the installed
    // file. It reports exactly one message, which names the user file's path.
    put(user, "month,stocks,bonds,cash\n1990-01,1,2,0\n");
    r = load();
    EXPECT_TRUE(r.loaded);
    EXPECT_EQ(r.path, (installed / kHistoryFileName).string());
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages.front(),
              historyFileMessage((user / kHistoryFileName).string(),
                                 "line 2: the cash level 0 is not above 0"));
}

TEST_F(HistoryFoldersTest, NoGoodFileLeavesTheStateAsItWas) {
    HistoryLookup r = load();
    EXPECT_FALSE(r.loaded);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_FALSE(prob.histLoaded);

    put(user, historyText(25));
    ASSERT_TRUE(load().loaded);
    // The first 200 characters of a 40-month text, followed by "x", leave a text the parser
    // refuses. No folder yields a good file, so the 25 months loaded just before must remain.
    put(user, historyText(40).substr(0, 200) + "x\n");
    r = load();
    EXPECT_FALSE(r.loaded);
    EXPECT_EQ(r.messages.size(), 1u);
    EXPECT_TRUE(prob.histLoaded) << "the history loaded before stays";
    EXPECT_EQ(prob.histStockMonths, 25);
}

TEST_F(HistoryFoldersTest, LongFileKeepsTheMostRecent1001Months) {
    // Of 1200 months only the newest 1001 are kept. Index 1000 is month 1199 (stock 1299) and
    // index 0 is month 1199 − 1000 = 199 (stock 299).
    put(user, historyText(1200));
    ASSERT_TRUE(load().loaded);
    EXPECT_EQ(prob.histStockMonths, 1001);
    EXPECT_EQ(prob.histStockSeries[1000], 100 + 1199);
    EXPECT_EQ(prob.histStockSeries[0], 100 + 199);
}

// A file beyond the size limit is refused as too large without being read;
// one of exactly the limit is read (and here refused for what it holds).
TEST_F(HistoryFoldersTest, AFileBeyondTheLimitIsRefusedAsTooLarge) {
    put(installed, historyText(20));
    struct Case {
        std::uintmax_t bytes;
        std::string problem;
    };
    // The installed file is good, so each load still succeeds. The single message names the user
    // file and gives its reason for refusal: the size, or, at exactly the limit, the zero bytes
    // that do not form the header.
    for (const Case& c : {Case{kMaxHistoryFileBytes + 1, "the file is too large"},
                          Case{kMaxHistoryFileBytes, "the first line must be the header \"month,stocks,bonds,cash\""}}) {
        SCOPED_TRACE(c.bytes);
        // Writing empty text truncates the file left by the previous case; `resize_file` then
        // extends it with zero bytes to the size wanted.
        put(user, "");
        fs::resize_file(user / kHistoryFileName, c.bytes);  // zero bytes, sparse on most file systems
        const HistoryLookup r = load();
        EXPECT_TRUE(r.loaded);
        EXPECT_EQ(r.path, (installed / kHistoryFileName).string());
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_EQ(r.messages.front(), historyFileMessage((user / kHistoryFileName).string(), c.problem));
    }
}

TEST(SharedHistory, ParsesTheRealMonthlySeries) {
    // The whole file is read into a string through `rdbuf` and parsed. The checks fix its first
    // month (April 1953), its length of 814 months and its first stock level of 100.
    const std::string path = std::string(KV_PROJECT_DATA_DIR) + "/history-monthly.csv";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "the history the program ships is missing: " << path;
    std::ostringstream s;
    s << in.rdbuf();
    HistoryMonths h;
    std::string problem;
    ASSERT_TRUE(parseHistoryText(s.str(), h, problem)) << problem;
    EXPECT_EQ(h.firstYear, 1953);
    EXPECT_EQ(h.firstMonth, 4);
    EXPECT_EQ(h.stocks.size(), 814u);
    EXPECT_EQ(h.stocks.front(), 100);
}

}  // namespace
}  // namespace kv
