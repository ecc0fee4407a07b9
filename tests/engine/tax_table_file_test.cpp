/*
 * Tests reading, checking and downloading the tax tables file. The first fixture writes generated
 * table text into a private temporary folder and calls `readTables` on a plan document. A good
 * file replaces the tax tables and the averages, while a bad one restores the built-in tables. The
 * update fixture adds fakes for the settings, clock, downloader and host, and drives
 * `updateTables` for a chosen calendar year. It then checks the outcome, the questions and
 * messages shown, the URLs fetched, the busy toggles and the file left on disk.
 */
#include "engine/tax_table_file.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "model/dates.h"
#include "model/historical_returns.h"
#include "model/plan_document.h"
#include "model/settings_store.h"
#include "support/fixed_clock.h"
#include "support/in_memory_settings_store.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// The 53 values of a tables file for `year`: the 2011 tables with every
// bracket top raised by 1000, the standard deductions by 100, and averages
// of 10.01, 10.02, ... so that each one can be told apart.
std::vector<std::string> tablesValues(int year) {
    // Starts from the built-in tables so that every value has the right range and order; only the
    // offsets make the generated file differ. Indices in the result are: 0 the year, 1–15
    // brackets, 16–21 rates, 22 exemption, 23–25 standard deductions, 26–28 over-65 deductions,
    // 29–31 tax bases, 32–34 phase-outs, 35–37 status limits, 38–52 averages.
    TaxTables t;
    loadBuiltInTaxTables(t);
    std::vector<std::string> v{std::to_string(year)};
    auto add = [&](double x) {
        std::ostringstream s;
        // Seventeen significant digits, so the text reads back to the same double and the float
        // rates compare exactly.
        s.precision(17);
        s << x;
        v.push_back(s.str());
    };
    for (int s = 1; s <= 3; ++s) {
        for (int b = 1; b <= 5; ++b) add(t.fedBrackets[s][b] + 1000);
    }
    for (int b = 1; b <= 6; ++b) add(t.fedRates[b]);
    add(t.exemptionAmt + 50);
    for (int s = 1; s <= 3; ++s) add(t.stdDeduction[s] + 100);
    for (int s = 1; s <= 3; ++s) add(t.deduction65[s]);
    for (int s = 1; s <= 3; ++s) add(t.ssTaxBase[s]);
    for (int s = 1; s <= 3; ++s) add(t.exemptPhaseOut[s]);
    for (int s = 1; s <= 3; ++s) add(t.statusLimits[s]);
    // i / 100.0 gives 10.01 for i = 1 through 10.15 for i = 15.
    for (int i = 1; i <= 15; ++i) add(10 + i / 100.0);
    return v;
}

// One value a line after the year, the brackets five to a line.
std::string join(const std::vector<std::string>& v) {
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        out += v[i];
        if (i + 1 == v.size()) break;
        // Indices 1–15 are the brackets, so for example 1, 2, 3 and 4 are followed by ", " and 5
        // by a line break, giving five per line. No separator follows the last value.
        out += (i >= 1 && i <= 15 && i % 5 != 0) ? ", " : "\n";
    }
    return out;
}

std::string tablesText(int year) { return join(tablesValues(year)); }

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A plan document with the built-in tables and averages, 31 dependents, and a
// folder of its own for the tables file.
class TablesFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from the default tables and averages so that each test can tell a successful
        // read, which sets year 2012 or later, from a restore to the built-in 2011 values.
        loadDefaultTaxTables(doc);
        loadRiskArrays(doc.hist);
        doc.mix.roiSource = 1;
        setDefaultRois(doc.hist, doc.mix);
        for (int i = 0; i < kDependentSlots; ++i) doc.alg.depLabel[i] = "Child " + std::to_string(i);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep concurrent runs and separate tests from sharing a
        // folder. The removal first clears anything left by an earlier crashed run.
        folder = fs::temp_directory_path() /
                 ("kv-tables-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    void writeFile(const std::string& text) { std::ofstream(folder / kTablesFileName) << text; }
    bool read() { return readTables(doc, folder.string()); }

    // Compares against freshly loaded built-in values, so it proves that a failed read put back
    // the year, brackets, deductions, averages and risk tables, and did not just leave the last
    // good file's values.
    bool hasBuiltInTables() const {
        TaxTables t;
        loadBuiltInTaxTables(t);
        HistoricalReturns h;
        loadRiskArrays(h);
        return doc.tax.taxTableYear == 2011 && doc.tax.fedBrackets == t.fedBrackets &&
               doc.tax.stdDeduction == t.stdDeduction && doc.hist.hist1926Stock == h.hist1926Stock &&
               doc.hist.hist1989Cash == h.hist1989Cash && doc.hist.stockRisk == h.stockRisk;
    }
    // The label at index 30 was set in SetUp; if it survives, reading the tables did not reset the
    // dependents.
    bool dependentsKept() const { return doc.alg.depLabel[30] == "Child 30"; }

    PlanDocument doc;
    fs::path folder;
};

TEST_F(TablesFileTest, GoodFileReplacesTablesAndAveragesButNotTheRiskTables) {
    writeFile(tablesText(2012) + "\n");
    doc.hist.stockRisk[3] = 42;  // a successful read leaves the risk tables alone
    ASSERT_TRUE(read());
    const TaxTables& t = doc.tax;
    EXPECT_EQ(t.taxTableYear, 2012);
    EXPECT_EQ(t.fedBrackets[kFilingSingle][1], 9500);
    EXPECT_EQ(t.fedBrackets[kFilingHeadOfHousehold][5], 380150);
    EXPECT_EQ(t.fedRates[1], 0.10f);
    EXPECT_EQ(t.fedRates[6], 0.35f);
    EXPECT_EQ(t.exemptionAmt, 3750);
    // The expected value is the built-in joint deduction plus the 100 that `tablesValues` adds to
    // every standard deduction.
    EXPECT_EQ(t.stdDeduction[kFilingJoint], 11600 + 2 * 3700 + 100);
    EXPECT_EQ(t.exemptPhaseOut[kFilingJoint], 250200);
    EXPECT_EQ(t.statusLimits[kFilingSingle], 116000);
    // Averages at indices 38, 40, 41 and 52 of the generated file, that is 10.01, 10.03, 10.04 and
    // 10.15.
    EXPECT_EQ(doc.hist.hist1926Stock, 10.01);
    EXPECT_EQ(doc.hist.hist1926Cash, 10.03);
    EXPECT_EQ(doc.hist.hist1960Stock, 10.04);
    EXPECT_EQ(doc.hist.hist1989Cash, 10.15);
    EXPECT_EQ(doc.hist.stockRisk[3], 42);
    EXPECT_TRUE(dependentsKept());
}

TEST_F(TablesFileTest, UnusableFileRestoresTheBuiltInTablesAndKeepsTheDependents) {
    struct Case {
        const char* name;
        std::string text;  // empty: no file at all
    };
    // Builds a 2013 file with one value swapped out. Since 2013 is newer than the 2012 file read
    // first, each case fails only because of the swapped value.
    auto with = [](int index, const std::string& value) {
        std::vector<std::string> v = tablesValues(2013);
        v[index] = value;
        return join(v);
    };
    std::vector<std::string> forty = tablesValues(2013);
    forty.resize(40);
    std::vector<std::string> extra = tablesValues(2013);
    extra.push_back("1");
    const Case cases[] = {
        {"no file", ""},
        {"year 2100", tablesText(2100)},
        {"year 2012 after 2012 was read", tablesText(2012)},
        {"year not a whole number", with(0, "2013.5")},
        {"cut short at 40 values", join(forty)},
        {"54 values", join(extra)},
        {"a value that is not a number", with(20, "abc")},
        {"an empty value", with(30, "")},
        {"two commas in a row", with(2, ",34500")},
        {"a decimal comma", with(17, "0,1")},
        {"a rate given in percent", with(16, "10")},
        {"a negative rate", with(17, "-0.1")},
        {"bracket tops not increasing", with(3, "30000")},
        {"a bracket top of 0", with(1, "0")},
        {"a negative deduction", with(27, "-1450")},
        {"a phase-out that is not whole", with(33, "166800.5")},
        {"a Single overflow", with(36, "1e300")},
        {"an average of 150%", with(40, "150")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A good 2012 file is in force first.
        writeFile(tablesText(2012));
        // Resets the year to 2011 so that the 2012 file counts as newer and is read successfully.
        // Each case therefore starts from the same tables in force.
        loadBuiltInTaxTables(doc.tax);
        ASSERT_TRUE(read());
        // Removing the file first makes the "no file" case, whose text is empty, leave the folder
        // without a tables file.
        fs::remove(folder / kTablesFileName);
        if (!c.text.empty()) writeFile(c.text);
        EXPECT_FALSE(read());
        EXPECT_TRUE(hasBuiltInTables());
        EXPECT_TRUE(dependentsKept());
    }
}

TEST_F(TablesFileTest, FreeFormatAcceptsCommasLineBreaksBlanksAndSigns) {
    std::vector<std::string> v = tablesValues(2012);
    // Index 16 is the first rate. "+1e-1" tests a sign and an exponent, and " 3.75E3" a leading
    // blank and a capital E.
    v[16] = "+1e-1";   // rate of bracket 1
    v[22] = " 3.75E3";  // the exemption
    // The text opens with three extra bytes before the year that the reader has to get past.
    std::string text = "\xEF\xBB\xBF";
    for (std::size_t i = 0; i < v.size(); ++i) {
        text += v[i];
        const char* separators[] = {" ,\t", "\r\n", "\n\n", " ,\r\n"};
        // Cycles through four separator mixes, so every value is followed by blanks, commas, CR-LF
        // or blank lines in turn.
        text += separators[i % 4];
    }
    writeFile(text);
    ASSERT_TRUE(read());
    EXPECT_EQ(doc.tax.fedRates[1], 0.1f);
    // 3750 replaces the built-in exemption plus 50 from `tablesValues`, so the parsed " 3.75E3" is
    // the value in force.
    EXPECT_EQ(doc.tax.exemptionAmt, 3750);
}

TEST(ParseDataNumber, TakesPlainNumbersOnly) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"1.5", true, 1.5},   {" -2 ", true, -2},    {"+3", true, 3},        {"1e3", true, 1000},
        {".25", true, 0.25},  {"\t7\t", true, 7},    {"", false, 0},         {"  ", false, 0},
        {"abc", false, 0},    {"1,5", false, 0},     {"1.2.3", false, 0},    {"+-1", false, 0},
        {"inf", false, 0},    {"nan", false, 0},     {"1e999", false, 0},    {"0x10", false, 0},
        {"12abc", false, 0},  {"$5", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The sentinel -99 shows that a rejected text leaves the output untouched, while an
        // accepted one overwrites it.
        double v = -99;
        EXPECT_EQ(parseDataNumber(c.text, v), c.ok);
        EXPECT_EQ(v, c.ok ? c.value : -99);
    }
}

TEST(TablesYearRule, NewerThanInForceAndBelow2100) {
    // A year is taken only if it is greater than the one in force and less than 2100.
    EXPECT_TRUE(isNewerTablesYear(2012, 2011));
    EXPECT_TRUE(isNewerTablesYear(2099, 2011));
    EXPECT_FALSE(isNewerTablesYear(2100, 2011));
    EXPECT_FALSE(isNewerTablesYear(2011, 2011));
    EXPECT_FALSE(isNewerTablesYear(2010, 2011));
}

// ---------------------------------------------------------------------------
// The update

class FakeDownloader final : public TableDownloader {
public:
    bool ok = true;
    std::string body;
    std::vector<std::string> urls;
    // Records every URL asked for. On failure the text argument is left as it was.
    bool fetchText(const std::string& url, std::string& text) override {
        urls.push_back(url);
        if (ok) text = body;
        return ok;
    }
};

class RecordingUpdateHost final : public TableUpdateHost {
public:
    bool answer = true;
    std::vector<std::string> questions;
    struct Message {
        std::string text;
        UpdateIcon icon;
    };
    std::vector<Message> messages;
    // Records each setBusy call in order, so the tests can check it was turned on once and then
    // off once.
    std::vector<bool> busy;
    bool askYesNo(const std::string& text) override {
        questions.push_back(text);
        return answer;
    }
    void showMessage(const std::string& text, UpdateIcon icon) override {
        messages.push_back({text, icon});
    }
    void setBusy(bool b) override { busy.push_back(b); }
};

const char* const kQuestion =
    "Automatically update IRS tables and ROI Calculator values for the current year from the "
    "internet?";

class UpdateTablesTest : public TablesFileTest {
protected:
    void SetUp() override {
        TablesFileTest::SetUp();
        // A server address is configured by default; one test overwrites it with blanks.
        saveSettingCompat(settings, kTablesServerKey, "http://tables.example/");
    }

    TableUpdateOutcome update(int calendarYear) {
        // Fixes "today" at May 1 of the given year; the outcome depends on how that year compares
        // with the tables year in force.
        clock.set(makeDate(calendarYear, 5, 1));
        return updateTables(doc, folder.string(), TableUpdateServices{settings, clock, net, host});
    }
    std::string fileText() const { return readAll(folder / kTablesFileName); }
    const std::string& onlyMessage() const {
        static const std::string none = "<no single message>";
        // Returns a fixed marker unless there is exactly one message, so a missing or extra
        // message fails the comparison instead of indexing an empty vector.
        return host.messages.size() == 1 ? host.messages.front().text : none;
    }

    InMemorySettingsStore settings;
    FixedClock clock{0};
    FakeDownloader net;
    RecordingUpdateHost host;
};

TEST_F(UpdateTablesTest, GoodDownloadIsWrittenReadAndReported) {
    net.body = tablesText(2012);
    EXPECT_EQ(update(2012), TableUpdateOutcome::Updated);
    EXPECT_EQ(host.questions, std::vector<std::string>{kQuestion});
    EXPECT_EQ(net.urls, std::vector<std::string>{"http://tables.example/KVTables.txt"});
    // The downloaded text is stored as received, plus one trailing line break.
    EXPECT_EQ(fileText(), net.body + "\n") << "the text as it came, and one line break";
    // No "KVTables.txt.new" side file may be left in the folder after a successful update.
    EXPECT_FALSE(fs::exists(folder / "KVTables.txt.new"));
    EXPECT_EQ(doc.tax.taxTableYear, 2012);
    // `stockROI` takes the first average, 10.01, narrowed to float.
    EXPECT_EQ(doc.mix.stockROI, static_cast<float>(10.01)) << "the expected returns follow";
    EXPECT_EQ(onlyMessage(), "IRS tables and ROI Calculator values have been updated for 2012");
    EXPECT_EQ(host.messages.front().icon, UpdateIcon::Information);
    EXPECT_EQ(host.busy, (std::vector<bool>{true, false}));
    EXPECT_TRUE(dependentsKept());
}

TEST_F(UpdateTablesTest, NothingHappensWhileTheTablesAreCurrent) {
    // The built-in 2011 tables already match a 2011 calendar year, so nothing is asked or fetched.
    EXPECT_EQ(update(2011), TableUpdateOutcome::NotDue);
    // A newer file already in the folder is taken, and then nothing is fetched.
    writeFile(tablesText(2012));
    EXPECT_EQ(update(2012), TableUpdateOutcome::TablesCurrent);
    EXPECT_EQ(doc.tax.taxTableYear, 2012);
    EXPECT_EQ(doc.mix.stockROI, static_cast<float>(10.01));
    EXPECT_TRUE(net.urls.empty());
    EXPECT_TRUE(host.questions.empty());
    EXPECT_TRUE(host.messages.empty());
    // A second run in the same year does nothing and leaves the 2012 file's values as they are.
    EXPECT_EQ(update(2012), TableUpdateOutcome::NotDue);
    EXPECT_EQ(doc.tax.taxTableYear, 2012) << "the file in force is not read again";
}

TEST_F(UpdateTablesTest, QuestionIsSkippedForTheYearAlreadyUpdatedAndNoStops) {
    host.answer = false;
    // Declining stops before any fetch.
    EXPECT_EQ(update(2012), TableUpdateOutcome::Declined);
    EXPECT_TRUE(net.urls.empty());
    // Once 2012 is stored as the year already updated, the update runs without asking again.
    saveSettingCompat(settings, kYearTablesUpdatedKey, "2012");
    net.body = tablesText(2012);
    EXPECT_EQ(update(2012), TableUpdateOutcome::Updated);
    EXPECT_EQ(host.questions.size(), 1u) << "asked only the first time";
}

TEST_F(UpdateTablesTest, WithoutAServerAddressUpdatesAreUnavailable) {
    // An address made only of blanks counts as no address.
    saveSettingCompat(settings, kTablesServerKey, "  ");
    EXPECT_EQ(update(2012), TableUpdateOutcome::Unavailable);
    EXPECT_TRUE(host.questions.empty());
    EXPECT_TRUE(net.urls.empty());
    EXPECT_EQ(onlyMessage(),
              "Updates for 2012 unavailable (will continue using 2011 values and try again later).");
    EXPECT_EQ(host.messages.front().icon, UpdateIcon::Error);
}

TEST_F(UpdateTablesTest, FailedOrBadDownloadLeavesFileAndTablesUntouched) {
    struct Case {
        const char* name;
        bool ok;
        std::string body;
    };
    std::vector<std::string> percent = tablesValues(2013);
    percent[16] = "10";
    const Case cases[] = {
        {"fetch failed", false, tablesText(2013)},
        {"empty text", true, ""},
        {"an error page", true, "<html>404 Not Found</html>"},
        {"rates in percent", true, join(percent)},
        {"cut short", true, tablesText(2013).substr(0, 80)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string previous = tablesText(2012);
        writeFile(previous);
        loadBuiltInTaxTables(doc.tax);
        // Each case starts with a fresh host, so `onlyMessage` and `busy` see only this case's
        // calls.
        host = RecordingUpdateHost{};
        net.ok = c.ok;
        net.body = c.body;
        // The 2012 file in the folder is read first, which is why the message names 2012 values,
        // and then the 2013 download fails or is refused.
        EXPECT_EQ(update(2013), TableUpdateOutcome::DownloadFailed);
        EXPECT_EQ(onlyMessage(),
                  "Failure downloading 2013 updates from Quarrydale Software (will continue using "
                  "2012 values and try again later).");
        EXPECT_EQ(host.messages.front().icon, UpdateIcon::Error);
        EXPECT_EQ(fileText(), previous);
        EXPECT_EQ(doc.tax.taxTableYear, 2012) << "the folder's newer file stays in force";
        EXPECT_EQ(host.busy, (std::vector<bool>{true, false}));
    }
}

TEST_F(UpdateTablesTest, SameYearDownloadKeepsTheTablesInForce) {
    // The folder's 2012 file is in force; the server still offers 2012.
    writeFile(tablesText(2012));
    net.body = tablesText(2012);
    // A download that is not newer than the tables in force is not taken; it is reported as
    // unavailable after a single fetch.
    EXPECT_EQ(update(2013), TableUpdateOutcome::Unavailable);
    EXPECT_EQ(doc.tax.taxTableYear, 2012) << "not the built-in 2011 tables";
    EXPECT_EQ(doc.hist.hist1926Stock, 10.01);
    EXPECT_EQ(onlyMessage(),
              "Updates for 2013 unavailable (will continue using 2012 values and try again later).");
    EXPECT_EQ(net.urls.size(), 1u);
}

TEST_F(UpdateTablesTest, NewerButNotCurrentTablesAreTakenAndReportedUnavailable) {
    net.body = tablesText(2013);
    // 2013 is newer than 2011 and so is written and read, but it is still not the 2014 calendar
    // year, so the outcome is Unavailable.
    EXPECT_EQ(update(2014), TableUpdateOutcome::Unavailable);
    EXPECT_EQ(doc.tax.taxTableYear, 2013);
    EXPECT_EQ(fileText(), net.body + "\n");
    EXPECT_EQ(onlyMessage(),
              "Updates for 2014 unavailable (will continue using 2013 values and try again later).");
}

TEST_F(UpdateTablesTest, UnwritableFolderIsReportedWithTheErrorNumber) {
    // A subfolder that was never created makes writing the tables file fail.
    const fs::path missing = folder / "missing";
    net.body = tablesText(2012);
    clock.set(makeDate(2012, 5, 1));
    EXPECT_EQ(updateTables(doc, missing.string(), TableUpdateServices{settings, clock, net, host}),
              TableUpdateOutcome::WriteFailed);
    EXPECT_EQ(onlyMessage(), "Could not write " + (missing / kTablesFileName).string() +
                                 " - Error 2.  Update could not be completed (will continue using "
                                 "2011 values and try again later).");
    // The write failure leaves the built-in tables in force.
    EXPECT_EQ(doc.tax.taxTableYear, 2011);
    EXPECT_EQ(host.busy, (std::vector<bool>{true, false}));
}

TEST(TablesFileUrl, FileAtTheServerRoot) {
    EXPECT_EQ(tablesFileUrl("https://a.example"), "https://a.example/KVTables.txt");
    // Surrounding blanks and trailing slashes are dropped before the file name is appended. An
    // empty address, or one made only of a slash, gives an empty URL.
    EXPECT_EQ(tablesFileUrl(" https://a.example// "), "https://a.example/KVTables.txt");
    EXPECT_EQ(tablesFileUrl(""), "");
    EXPECT_EQ(tablesFileUrl("/"), "");
}

}  // namespace
}  // namespace kv
