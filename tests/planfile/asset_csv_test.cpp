/*
 * Checks the asset list's CSV import and export against a default plan: how a line is split into
 * fields, how owner, tax type and allocation codes become the list's own names, what a file does
 * to the accounts, and what the two commands ask before they act. RecordingAssetHost answers every
 * host call, keeps each message and question, and returns a scripted reply. rowsOf and setRows
 * move accounts between a vector of Row and the 1-based parallel arrays of Accounts, whose count
 * is held as text. Each fixture test starts from a fresh default plan, a fresh host and an empty
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "model/format.h"
#include "model/plan_document.h"
#include "planfile/asset_csv.h"
#include "planfile/code_page.h"
#include "planfile_test_support.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// The Planner's side of the two commands, with scripted answers.
class RecordingAssetHost final : public AssetListHost {
public:
    // Keeps both the text and the icon, so failure tests can check the exact wording and that a
    // refused import shows the exclamation icon.
    void showMessage(const std::string& text, MessageIcon icon) override { messages.push_back({text, icon}); }
    // Holds only the last call, so a test that expects false after an import or export shows that
    // the pointer was switched back at the end.
    void setBusyPointer(bool b) override { busy = b; }
    // Counted so the export command can be seen to beep once before it asks about overwriting a
    // file.
    void beep() override { ++beeps; }
    void finishPendingEdits() override {}
    // Keeps the question text and gives back replaceAnswer, which is Append unless a test sets it.
    ReplaceAnswer askReplaceAssets(const std::string& text) override {
        questions.push_back(text);
        return replaceAnswer;
    }
    // Keeps the question text and gives back overwrite, which is true unless a test sets it, so an
    // export writes without delay by default.
    bool askOverwrite(const std::string& text) override {
        questions.push_back(text);
        return overwrite;
    }
    // importAssetsCommand shows this page once after a successful import and not at all after a
    // failed one or a Cancel.
    void showInterviewAssetsPage() override { ++assetsPageShown; }

    std::vector<test::ShownMessage> messages;
    std::vector<std::string> questions;
    ReplaceAnswer replaceAnswer = ReplaceAnswer::Append;
    bool overwrite = true;
    bool busy = false;
    int beeps = 0;
    int assetsPageShown = 0;
};

// One account as six texts in the file's column order; the defaulted == lets EXPECT_EQ compare
// whole vectors of rows.
struct Row {
    std::string name, value, owner, taxType, alloc, contrib;
    bool operator==(const Row&) const = default;
};

// Lets gtest print a mismatched row as its six fields between bars instead of as raw bytes.
std::ostream& operator<<(std::ostream& o, const Row& r) {
    return o << '[' << r.name << '|' << r.value << '|' << r.owner << '|' << r.taxType << '|' << r.alloc << '|'
             << r.contrib << ']';
}

// Reads slots 1 up to accountCount(a), so slot 0 is never looked at and the result has exactly as
// many rows as the list counts.
std::vector<Row> rowsOf(const Accounts& a) {
    std::vector<Row> rows;
    for (int i = 1; i <= accountCount(a); ++i) {
        rows.push_back({a.acctName[i], a.acctValue[i], a.acctOwner[i], a.acctTaxType[i], a.acctAlloc[i], a.acctContrib[i]});
    }
    return rows;
}

// Writes row i into slot i + 1 and sets the count, but it leaves any slot past the new count as it
// was, so a shorter list keeps old names in the higher slots.
void setRows(Accounts& a, const std::vector<Row>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        a.acctName[i + 1] = r.name;
        a.acctValue[i + 1] = r.value;
        a.acctOwner[i + 1] = r.owner;
        a.acctTaxType[i + 1] = r.taxType;
        a.acctAlloc[i + 1] = r.alloc;
        a.acctContrib[i + 1] = r.contrib;
    }
    // The count is text: three rows give "3".
    a.acctCount = std::to_string(rows.size());
}

// Writes the string's bytes as they are, so a literal such as "Caf\xE9" reaches the file as one
// byte for the accented letter, which is how a Windows-1252 file is built.
void writeText(const std::string& path, const std::string& text) {
    test::writeBytes(path, std::vector<unsigned char>(text.begin(), text.end()));
}

// Gives the file's bytes back unchanged, so an export can be compared byte for byte, CR LF ends
// and single-byte letters included.
std::string readText(const std::string& path) {
    const auto b = test::readBytes(path);
    return std::string(b.begin(), b.end());
}

class AssetCsvTest : public ::testing::Test {
protected:
    // Every test starts from the default plan, so its name and allocation tables are in place
    // before rows are set or imported.
    AssetCsvTest() { test::makeDefaultPlan(doc); }

    // Every call writes the same in.csv and replaces the one before it; replace is false by
    // default, which appends the file's rows to the list.
    bool importText(const std::string& text, bool replace = false) {
        const std::string path = folder.file("in.csv");
        writeText(path, text);
        return importAssets(doc, path, host, replace);
    }

    PlanDocument doc;
    RecordingAssetHost host;
    test::TempFolder folder;
};

// ------------------------------------------------------------------ fields and codes

TEST(NextCsvField, TakesFieldsFromTheLeft) {
    // Each case calls nextCsvField once per expected field on the same string, which the call
    // shortens from the front; rest is what is left afterwards.
    const struct {
        const char* line;
        std::vector<std::string> fields;  // taken one after the other
        const char* rest;
    } cases[] = {
        {"a , b,c", {"a", "b", "c"}, ""},
        // The last field is the whole rest, blanks included.
        {"Old 401k, 12000,  growth fund ", {"Old 401k", "12000", "  growth fund "}, ""},
        {"", {"", ""}, ""},
        {"only", {"only", ""}, ""},
        {",,", {"", "", ""}, ""},
        {"x, y", {"x"}, " y"},
        // Quoted fields keep their commas, spaces and doubled quotes.
        {"\"Smith, Jones\" , 5", {"Smith, Jones", " 5"}, ""},
        {"  \" padded \",\"say \"\"hi\"\"\"", {" padded ", "say \"hi\""}, ""},
        {"\"unclosed, runs to the end", {"unclosed, runs to the end", ""}, ""},
        {"\"a\"b , c", {"ab", " c"}, ""},
    };
    // For "x, y" one call returns "x" and drops the comma, leaving " y"; for "only" the first call
    // takes the whole line and a second call on the empty line returns "".
    for (const auto& c : cases) {
        std::string line = c.line;
        for (const std::string& expected : c.fields) EXPECT_EQ(nextCsvField(line), expected) << c.line;
        EXPECT_EQ(line, c.rest) << c.line;
    }
}

// In the tables below, "fre" gives Other while "free account" gives Tax-Free, and " growth fund"
// with a leading blank gives Other while "growth fund" gives Stocks, so a code is matched with its
// blanks as they stand.
TEST(AssetCodes, OwnersTaxTypesAndAllocationsByTheirFirstLetters) {
    // Each wrapper turns a string literal into a std::string before the call.
    const auto owner = [](std::string s) { return ownerFromCode(s); };
    const auto taxType = [](std::string s) { return taxTypeFromCode(s); };
    const auto alloc = [](std::string s) { return allocationFromCode(s); };
    // Only an s or o start gives Spouse or Other; anything else, the empty field and "joint
    // account" included, gives You.
    const std::pair<const char*, const char*> owners[] = {
        {"spouse", "Spouse"}, {"S", "Spouse"}, {"other", "Other"}, {"joint account", "You"}, {"", "You"}, {"me", "You"}};
    for (const auto& [in, out] : owners) EXPECT_EQ(owner(in), out) << in;
    const std::pair<const char*, const char*> taxTypes[] = {
        {"trad", "Traditional IRA"},     {"IRA", "Traditional IRA"},      {"deferred comp", "Traditional IRA"},
        {"401k", "401(k)/401(a)"},       {"403b", "403(b)/457(b)"},       {"457", "403(b)/457(b)"},
        {"453", "403(b)/457(b)"},        {"keogh", "Keogh"},              {"simple", "SIMPLE Plan"},
        {"sep ira", "SEP/SARSEP"},       {"sarsep", "SEP/SARSEP"},        {"purchase", "Purch Pension"},
        {"pension", "Purch Pension"},    {"hsa", "HSA/MSA"},              {"health", "HSA/MSA"},
        {"msa", "HSA/MSA"},              {"annuity", "Annuity"},          {"roth 401k", "Roth IRA"},
        {"529", "529 Plan"},             {"coverdell", "529 Plan"},       {"education", "529 Plan"},
        {"esa", "529 Plan"},             {"prepaid", "Prepaid Tuition"},  {"tuition", "Prepaid Tuition"},
        {"life", "Whole Life Ins"},      {"whole", "Whole Life Ins"},     {"insurance", "Whole Life Ins"},
        {"home", "Home (primary)"},      {"house", "Home (primary)"},     {"primary", "Home (primary)"},
        {"residence", "Home (primary)"}, {"muni", "Muni Bonds"},          {"mortgage", "Mortgage"},
        {"free account", "Tax-Free"},    {"exempt", "Tax-Free"},          {"fre", "Other"},
        {"ugma", "UGMA/UTMA"},           {"utma", "UGMA/UTMA"},           {"real estate", "Real Estate"},
        {"bank account", "Bank Account"}, {"savings", "Bank Account"},    {"debt", "Debt"},
        {"credit card", "Debt"},         {"revolving", "Debt"},           {"heloc", "Debt"},
        {"loc", "Debt"},                 {"loan", "Debt"},                {"tax-deferred comp", "Other"},
        {"brokerage", "Other"},          {"", "Other"},
    };
    // Each failure prints the input, so one bad entry in the table can be found at once.
    for (const auto& [in, out] : taxTypes) EXPECT_EQ(taxType(in), out) << in;
    // "CD" and "cds" give Cash but "CD ladder" gives Other, so a code that begins alike can still
    // be kept apart.
    const std::pair<const char*, const char*> allocations[] = {
        {"cash", "Cash"},           {"money market", "Cash"},    {"CD", "Cash"},          {"cds", "Cash"},
        {"CD ladder", "Other"},     {"stocks", "Stocks"},        {"aggressive", "Stocks"}, {"growth fund", "Stocks"},
        {" growth fund", "Other"},  {"small cap", "Stocks"},     {"mid cap", "Stocks"},   {"large cap", "Stocks"},
        {"S&P 500", "Stocks"},      {"nasdaq", "Stocks"},        {"bonds", "Bonds"},      {"muni", "Bonds"},
        {"treasury", "Bonds"},      {"conservative", "Conservative Mix"}, {"income", "Conservative Mix"},
        {"moderate", "Moderate Mix"}, {"balanced", "Moderate Mix"}, {"mixed", "Moderate Mix"},
        {"blend", "Moderate Mix"},  {"real estate", "Real Estate"}, {"house", "Real Estate"},
        {"home", "Real Estate"},    {"gold", "Other"},           {"", "Other"},
    };
    // The empty field gives Other, as with the tax types.
    for (const auto& [in, out] : allocations) EXPECT_EQ(alloc(in), out) << in;
}

// A field that is one of the list's own owner or tax-type names, but for case
// and blanks, gives that name, though its first letters may say another;
// anything more or less goes by the codes.
TEST(AssetCodes, TheListsOwnNamesGiveThemselves) {
    // Same wrappers as above, so literals and built strings can be passed alike.
    const auto owner = [](std::string s) { return ownerFromCode(s); };
    const auto taxType = [](std::string s) { return taxTypeFromCode(s); };
    // Builds three spellings of each name: as it stands, all lower case, and all upper case with a
    // blank in front and a blank and a tab behind.
    const auto variants = [](std::string_view name) {
        std::string lower(name), upper(name);
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return std::vector<std::string>{std::string(name), lower, " " + upper + " \t"};
    };
    // Every owner name must come back as itself in all three spellings.
    for (std::string_view name : kOwnerNames) {
        for (const std::string& in : variants(name)) EXPECT_EQ(owner(in), name) << in;
    }
    // The same holds for every name in kTaxTypeNameList.
    for (std::string_view name : kTaxTypeNameList) {
        for (const std::string& in : variants(name)) EXPECT_EQ(taxType(in), name) << in;
    }
    // "Joint account" and "Joints" are more than the name Joint, so they go by the codes and give
    // You.
    const std::pair<const char*, const char*> owners[] = {{"Joint account", "You"}, {"Joints", "You"}};
    for (const auto& [in, out] : owners) EXPECT_EQ(owner(in), out) << in;
    // "Roth 401k" goes by the codes to Roth IRA and "401k Loans" to 401(k)/401(a); extra words
    // after a list name stop the name from matching itself.
    const std::pair<const char*, const char*> taxTypes[] = {
        {"Roth 401k", "Roth IRA"},     {"401k Loans", "401(k)/401(a)"}, {"Tax-Free account", "Other"},
        {"Taxable brokerage", "Other"}, {"Tax Deferred", "Other"},       {"Other IRA", "Other"}};
    for (const auto& [in, out] : taxTypes) EXPECT_EQ(taxType(in), out) << in;
}

// ------------------------------------------------------------------ import

TEST_F(AssetCsvTest, SampleLinesBecomeRows) {
    // The first line is not a row, ", 500" has no name, and "n/a" is no number, so those three
    // lines leave no account behind and no message. "12abc" keeps its leading digits as 12, "x"
    // gives 0, and a line with only five fields gets a contribution of 0.
    ASSERT_TRUE(importText("Asset Name, Value, Owner, Tax Type, Allocation, Annual Contribution\r\n"
                           "Savings, 2500, spouse, bank account, money market, 100\r\n"
                           "Old 401k, 12000, joint, 401k, growth fund\r\n"
                           ", 500, you, ira, cash, 1\r\n"
                           "Unknown, n/a, you, ira, cash, 1\r\n"
                           "Deferred, 7.5, other, deferred comp, bonds, 12abc\r\n"
                           "Free, -3, o, free account, cd, x\r\n"));
    // In the second row the allocation is the last field, so it keeps its leading blank as "
    // growth fund" and falls to Other; "joint" matches the owner name Joint itself.
    const std::vector<Row> expected = {
        {"Savings", "2500", "Spouse", "Bank Account", "Cash", "100"},
        {"Old 401k", "12000", "Joint", "401(k)/401(a)", "Other", "0"},
        {"Deferred", "7.5", "Other", "Traditional IRA", "Bonds", "12"},
        {"Free", "-3", "Other", "Tax-Free", "Cash", "0"},
    };
    // Slots 1 to 4 hold the four kept rows in file order.
    EXPECT_EQ(rowsOf(doc.accounts), expected);
    EXPECT_EQ(doc.accounts.acctCount, "4");
    // A successful import marks the plan as changed.
    EXPECT_TRUE(doc.app.planChanged);
    EXPECT_TRUE(host.messages.empty());
    // The busy pointer is off again once the import returns.
    EXPECT_FALSE(host.busy);
}

// Both imports here append, so "Kept" stays in slot 1 and each file's rows follow in order.
TEST_F(AssetCsvTest, LineEndsEncodingsAndAppending) {
    setRows(doc.accounts, {{"Kept", "1", "You", "Other", "Other", "0"}});
    // CR alone, LF alone, a last line without an end; Windows-1252 text.
    ASSERT_TRUE(importText("A, 1, s, roth, bonds, 2\rB, 2, o, roth, bonds, 3\nCaf\xE9, 3, y, roth, stocks, 4"));
    // The same as UTF-8 with a byte-order mark.
    ASSERT_TRUE(importText("\xEF\xBB\xBF" "Caf\xC3\xA9 2, 4, y, roth, stocks, 5\r\n"));
    const std::vector<Row> expected = {
        {"Kept", "1", "You", "Other", "Other", "0"},
        {"A", "1", "Spouse", "Roth IRA", "Bonds", "2"},
        {"B", "2", "Other", "Roth IRA", "Bonds", "3"},
        {"Café", "3", "You", "Roth IRA", "Stocks", "4"},
        {"Café 2", "4", "You", "Roth IRA", "Stocks", "5"},
    };
    EXPECT_EQ(rowsOf(doc.accounts), expected);
}

// 98 rows plus 3 make 101, one more than the 100 the list can hold, so the whole file is refused
// and not cut short.
TEST_F(AssetCsvTest, AFileThatWouldPassOneHundredRowsIsRefusedWhole) {
    std::vector<Row> rows;
    for (int i = 1; i <= 98; ++i) rows.push_back({"Acct " + std::to_string(i), "10", "You", "Other", "Cash", "0"});
    setRows(doc.accounts, rows);
    // Cleared first so the check below shows that a refused import does not mark the plan as
    // changed.
    doc.app.planChanged = false;
    const std::string path = folder.file("three.csv");
    writeText(path, "X, 1, y, ira, cash, 0\r\nY, 2, y, ira, cash, 0\r\nZ, 3, y, ira, cash, 0\r\n");
    EXPECT_FALSE(importAssets(doc, path, host));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              "The asset list holds at most 100 accounts: the 3 accounts of this file and the 98 already in the "
              "list would make 101. Nothing was imported.\n" + path);
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Exclamation);
    // The 98 rows are left as they were and slot 99 stays empty, so not even the first row of the
    // file was written.
    EXPECT_EQ(rowsOf(doc.accounts), rows);
    EXPECT_EQ(doc.accounts.acctCount, "98");
    EXPECT_TRUE(doc.accounts.acctName[99].empty());
    EXPECT_FALSE(doc.app.planChanged);
    EXPECT_FALSE(host.busy);

    // Replacing the list instead, the same file fits; and two rows fit on top of 98.
    EXPECT_TRUE(importAssets(doc, path, host, true));
    EXPECT_EQ(doc.accounts.acctCount, "3");
    EXPECT_TRUE(doc.accounts.acctName[4].empty());
    setRows(doc.accounts, rows);
    // Only the rows that will be imported count toward the limit: two good rows on top of 98 make
    // exactly 100, and "not a row" is skipped before the count is checked.
    writeText(path, "X, 1, y, ira, cash, 0\r\nY, 2, y, ira, cash, 0\r\nnot a row\r\n");
    EXPECT_TRUE(importAssets(doc, path, host));
    EXPECT_EQ(doc.accounts.acctCount, "100");
}

// Both a missing file and a folder path fail and leave the one kept row; a missing file fails even
// with replace set, so the list is not cleared before the file is read.
TEST_F(AssetCsvTest, AFileThatCannotBeReadChangesNothing) {
    setRows(doc.accounts, {{"Kept", "1", "You", "Other", "Other", "0"}});
    const std::string missing = folder.file("nothing.csv");
    EXPECT_FALSE(importAssets(doc, missing, host, true));
    ASSERT_EQ(host.messages.size(), 1u);
    // The message puts the path on a second line under the reason.
    EXPECT_EQ(host.messages[0].text, "File or path not found\n" + missing);
    EXPECT_EQ(doc.accounts.acctCount, "1");
    EXPECT_EQ(doc.accounts.acctName[1], "Kept");
    EXPECT_FALSE(importAssets(doc, folder.path().string(), host));  // a folder
    EXPECT_EQ(doc.accounts.acctCount, "1");
}

// ------------------------------------------------------------------ export

TEST_F(AssetCsvTest, ExportWritesOneLinePerAccount) {
    // The second name needs quotes for its comma and doubled quotes for its own; its value with
    // thousands commas is written to 7 significant digits, so 1,234,567.891 becomes 1234568.
    setRows(doc.accounts, {{"Savings", "2500", "Spouse", "Bank Account", "Cash", "100"},
                           {"Smith, Jones \"joint\"", "1,234,567.891", "Joint", "Roth IRA", "Stocks", ""},
                           {"Café", " 0.1 ", "You", "Other", "Moderate Mix", "-12.5"}});
    const std::string path = folder.file("out.csv");
    ASSERT_TRUE(exportAssets(doc, path, host));
    // Each line ends in CR LF, the empty contribution is written as 0, " 0.1 " loses its blanks,
    // and é is written as one Windows-1252 byte.
    EXPECT_EQ(readText(path),
              "Asset Name, Value, Owner, Tax Type, Allocation, Annual Contribution\r\n"
              "Savings, 2500, Spouse, Bank Account, Cash, 100\r\n"
              "\"Smith, Jones \"\"joint\"\"\", 1234568, Joint, Roth IRA, Stocks, 0\r\n"
              "Caf\xE9, 0.1, You, Other, Moderate Mix, -12.5\r\n");
    EXPECT_FALSE(host.busy);
    // Nothing but the file itself is left in the folder.
    int files = 0;
    // Counting regular files shows that writing leaves out.csv and no other file in the folder.
    for (const auto& e : fs::directory_iterator(folder.path())) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);

    // An empty list writes only the first line.
    doc.accounts.acctCount = "";
    ASSERT_TRUE(exportAssets(doc, path, host));
    EXPECT_EQ(readText(path), "Asset Name, Value, Owner, Tax Type, Allocation, Annual Contribution\r\n");
}

// The bad value is in account 2; the message names it by its 1-based number and its name, and the
// old file keeps its bytes, so every value is checked before the file is opened for writing.
TEST_F(AssetCsvTest, ExportRefusesAnAmountThatIsNoNumberBeforeWritingAnything) {
    const std::string path = folder.file("out.csv");
    writeText(path, "earlier content");
    setRows(doc.accounts, {{"Good", "5", "You", "Other", "Cash", "1"}, {"Bad", "n/a", "You", "Other", "Cash", "1"}});
    EXPECT_FALSE(exportAssets(doc, path, host));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              "The value of account 2 (Bad) is not a number: the asset list was not exported.\n" + path);
    EXPECT_EQ(readText(path), "earlier content");

    // A folder that does not exist.
    const std::string nowhere = folder.file("missing/out.csv");
    setRows(doc.accounts, {{"Good", "5", "You", "Other", "Cash", "1"}});
    host.messages.clear();
    EXPECT_FALSE(exportAssets(doc, nowhere, host));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "File or path not found\n" + nowhere);
}

// Export then import into an empty list gives the list back: every owner and
// tax type the list offers, names with commas and quotes, amounts as a float
// holds them.
TEST_F(AssetCsvTest, ExportThenImportGivesTheListBack) {
    // Fills taxTypeNames and allocNames, which the rows below take their tax types and allocations
    // from.
    fillNameTables(doc.accounts);
    std::vector<Row> rows;
    static const char* const kOwners[4] = {"You", "Spouse", "Joint", "Other"};
    // One row per tax type slot 1 to 26; names get a comma when t is a multiple of 5 and quotes
    // when it is a multiple of 7, owners cycle through the four, allocations take slots 1 to 7,
    // and the contribution is empty when t is a multiple of 3. For t = 10 the row is "Account 10,
    // with a comma", "10000.25", Joint, the tenth tax type, allocation slot 4, contribution "110".
    for (int t = 1; t <= 26; ++t) {
        rows.push_back({"Account " + std::to_string(t) + (t % 5 == 0 ? ", with a comma" : "") +
                            (t % 7 == 0 ? " \"quoted\"" : ""),
                        std::to_string(1000 * t) + ".25", kOwners[t % 4], doc.accounts.taxTypeNames[t],
                        doc.accounts.allocNames[1 + t % 7], t % 3 == 0 ? "" : std::to_string(t * 11)});
    }
    // The name's outer blanks must come back though unquoted fields are trimmed on import, and
    // 0.000123 must survive as written.
    rows.push_back({" Leading and trailing ", "123456789", "You", "Other", "Cash", "0.000123"});
    setRows(doc.accounts, rows);
    const std::string path = folder.file("list.csv");
    ASSERT_TRUE(exportAssets(doc, path, host));

    // Imported into a separate fresh plan so nothing from doc can leak into the result.
    PlanDocument fresh;
    test::makeDefaultPlan(fresh);
    ASSERT_TRUE(importAssets(fresh, path, host));
    std::vector<Row> expected = rows;
    for (Row& r : expected) {
        // An empty contribution is exported as 0 and so comes back as "0".
        if (r.contrib.empty()) r.contrib = "0";
    }
    // 123456789 lies between floats that are 8 apart there; 123456789 / 8 is 15432098.625, which
    // rounds to 15432099, and 15432099 × 8 is 123456792.
    expected.back().value = "123456792";  // as a float holds it
    EXPECT_EQ(rowsOf(fresh.accounts), expected);
    EXPECT_TRUE(host.messages.empty());
}

// The value of an amount text to 7 significant digits (either zero is 0).
double toSevenDigits(const std::string& text) {
    double v = 0;
    // An EXPECT here only records a failure; the helper still returns, with 0 for text that does
    // not parse.
    EXPECT_TRUE(parseNumber(text, v)) << text;
    double rounded = 0;
    EXPECT_TRUE(parseCNumber(significantText(v, 7), rounded)) << text;
    return rounded == 0 ? 0.0 : rounded;
}

// Each name and amount, exported alone and imported into an empty list, comes
// back as it was: whatever bytes a name gives in Windows-1252 (a capital
// accented letter followed by a quote, a dash, a euro or trade mark sign
// forms valid UTF-8, but of rare letters), and to 7 significant digits
// whatever the amount, including those too small for a float. A name whose
// bytes are those of ordinary letters in UTF-8 as well ("Ã©" is "é") comes
// back as those letters, as from a spreadsheet's UTF-8 file. A character the
// code page lacks comes back as "?", and a second round changes nothing more.
TEST_F(AssetCsvTest, NamesAndAmountsComeBackAsExported) {
    // nameBack and amountBack are the texts the list must hold after an import; they differ from
    // name and amount only where the file cannot keep the original.
    struct Case {
        std::string name, amount, nameBack, amountBack;
    };
    // "-0" comes back as "0", and "1e40" as "1e+40"; 2e-45, 1e-50 and -1e-80 are below what a
    // float can hold, yet come back as they were written.
    const std::vector<Case> cases = {
        {"Plain savings", "2500", "Plain savings", "2500"},
        {"JOSÉ’S IRA", "1234.567", "JOSÉ’S IRA", "1234.567"},
        {"CAFÉ–BAR", "0.1234567", "CAFÉ–BAR", "0.1234567"},
        {"ÖL—FONDS", "2e-45", "ÖL—FONDS", "2e-45"},
        {"RENÉ€", "1e-50", "RENÉ€", "1e-50"},
        {"ÜBER™", "-1e-80", "ÜBER™", "-1e-80"},
        {"MÜNZE°", "-0", "MÜNZE°", "0"},
        {"AÇ©", "-1.5e-39", "AÇ©", "-1.5e-39"},
        {"Ã©tude", "1e40", "étude", "1e+40"},
        {"â‚¬ fund", "3.4e38", "€ fund", "3.4e+38"},
        {"Zoë’s", "-98765.43", "Zoë’s", "-98765.43"},
        {"Łódź fund ✓", "1.17549435e-38", "?ód? fund ?", "1.175494e-38"},
    };
    const std::string path = folder.file("round.csv");
    for (const Case& c : cases) {
        // The contribution holds the same amount as the value, so both columns are checked for
        // every number.
        setRows(doc.accounts, {{c.name, c.amount, "Spouse", "Roth IRA", "Bonds", c.amount}});
        // The second round exports what the first round imported, because doc.accounts is replaced
        // by the result, so a name already reduced to "?" must not change again.
        for (int round = 1; round <= 2; ++round) {
            ASSERT_TRUE(exportAssets(doc, path, host)) << c.name;
            PlanDocument back;
            test::makeDefaultPlan(back);
            ASSERT_TRUE(importAssets(back, path, host)) << c.name;
            ASSERT_EQ(back.accounts.acctCount, "1") << c.name;
            const Accounts& a = back.accounts;
            EXPECT_EQ(a.acctName[1], c.nameBack) << c.name << " round " << round;
            EXPECT_EQ(a.acctValue[1], c.amountBack) << c.amount << " round " << round;
            // Compared to 7 digits as well as by text, so an amount written another way with the
            // same value would still be seen as equal.
            EXPECT_EQ(toSevenDigits(a.acctValue[1]), toSevenDigits(c.amount)) << c.amount;
            EXPECT_EQ(toSevenDigits(a.acctContrib[1]), toSevenDigits(c.amount)) << c.amount;
            doc.accounts = a;
        }
    }
    EXPECT_TRUE(host.messages.empty());
}

// A file saved as UTF-8 by another program keeps its names, whether its bytes
// say so by a byte-order mark or only by being valid UTF-8, under any first
// line.
TEST_F(AssetCsvTest, AUtf8FileFromAnotherProgramKeepsItsNames) {
    // No blanks after the commas, LF ends, and bytes that are valid UTF-8 with no byte-order mark;
    // "bank" gives Bank Account.
    const std::string rows = "José’s IRA,1500,you,ira,stocks,100\n"
                             "Müller € fund,2e-45,spouse,roth,bonds,0\n"
                             "Łódź,3,other,bank,cash,1\n";
    const std::vector<Row> expected = {
        {"José’s IRA", "1500", "You", "Traditional IRA", "Stocks", "100"},
        {"Müller € fund", "2e-45", "Spouse", "Roth IRA", "Bonds", "0"},
        {"Łódź", "3", "Other", "Bank Account", "Cash", "1"},
    };
    // The export's own first line with its CR LF end, for the variant that also has a byte-order
    // mark.
    const std::string exportedFirst = std::string(kAssetHeaderLine) + "\r\n";
    // Four first lines: a different header, none at all, the mark with the export's header and CR
    // LF, and the export's header with LF only.
    for (const std::string& text : {"Name,Value,Owner,Type,Allocation,Contribution\n" + rows, rows,
                                    "\xEF\xBB\xBF" + exportedFirst + rows,
                                    std::string(kAssetHeaderLine) + "\n" + rows}) {
        // Replace is set so that each variant starts from an empty list and must give the same
        // three rows.
        ASSERT_TRUE(importText(text, true)) << text;
        EXPECT_EQ(rowsOf(doc.accounts), expected) << text;
    }
}

// An asset list kept in a spreadsheet comes back whichever way the file was
// saved: the program's own Windows-1252 export, a Windows-1252 file with LF
// ends, or UTF-8 under the export's first line with CR LF or LF ends, with or
// without a byte-order mark. Each file holds one name on rows of every owner
// and tax type the list offers; each row keeps its name, owner, tax type
// (and so its tax category) and amounts.
TEST_F(AssetCsvTest, EveryKindOfFileKeepsItsNamesOwnersAndTaxTypes) {
    // Fills the name tables, which the allocations of the rows below are taken from.
    fillNameTables(doc.accounts);
    const std::string names[] = {"Plain savings",   "JOSÉ’S IRA",         "Café",           "CAFÉ–BAR",
                                 "RENÉ€ fund",      "Zoë’s “rainy day”",  "Crème—brûlée",   "‘Ålesund’ trust"};
    const std::string amounts[] = {"2500", "1234.5", "-98765.43", "0.1234567", "0"};
    // Exported files are written by exportAssets; the other kinds are built by hand from
    // kAssetHeaderLine and ", " between fields.
    enum class Kind { Exported, Cp1252, Utf8, Utf8Bom };
    const struct {
        const char* label;
        Kind kind;
        const char* lineEnd;
    } files[] = {
        {"exported", Kind::Exported, "\r\n"},
        {"Windows-1252 LF", Kind::Cp1252, "\n"},
        {"UTF-8 CR LF", Kind::Utf8, "\r\n"},
        {"UTF-8 LF", Kind::Utf8, "\n"},
        {"UTF-8 with byte-order mark, CR LF", Kind::Utf8Bom, "\r\n"},
        {"UTF-8 with byte-order mark, LF", Kind::Utf8Bom, "\n"},
    };
    const std::string path = folder.file("kinds.csv");
    for (const std::string& name : names) {
        std::vector<Row> rows;
        // One row per tax type in the list; owners cycle by t % 4, allocation slots by 1 + t % 7,
        // value and contribution from two offsets into amounts.
        for (std::size_t t = 0; t < kTaxTypeNameList.size(); ++t) {
            rows.push_back({name, amounts[t % 5], std::string(kOwnerNames[t % 4]), std::string(kTaxTypeNameList[t]),
                            doc.accounts.allocNames[1 + t % 7], amounts[(t + 2) % 5]});
        }
        for (const auto& f : files) {
            const std::string what = name + ", " + f.label;
            if (f.kind == Kind::Exported) {
                setRows(doc.accounts, rows);
                ASSERT_TRUE(exportAssets(doc, path, host)) << what;
            } else {
                std::string text = std::string(kAssetHeaderLine) + f.lineEnd;
                for (const Row& r : rows) {
                    text += r.name + ", " + r.value + ", " + r.owner + ", " + r.taxType + ", " + r.alloc + ", " +
                            r.contrib + f.lineEnd;
                }
                // The text is built in UTF-8 and only then turned into Windows-1252 bytes, so the
                // two Windows-1252 kinds hold the same names in different bytes.
                if (f.kind == Kind::Cp1252) text = utf8ToCp1252(text);
                if (f.kind == Kind::Utf8Bom) text = "\xEF\xBB\xBF" + text;
                writeText(path, text);
            }
            // A fresh plan for each file, so rows from an earlier kind cannot pass for this one's.
            PlanDocument back;
            test::makeDefaultPlan(back);
            ASSERT_TRUE(importAssets(back, path, host)) << what;
            EXPECT_EQ(rowsOf(back.accounts), rows) << what;
            for (int i = 1; i <= accountCount(back.accounts); ++i) {
                // Looks up the slot of a tax type name in the imported plan's tables and the
                // category of that slot, so two type names can be compared by category.
                const auto category = [&](const Accounts& a, const std::string& type) {
                    return categoryOfSlot(a, taxTypeSlot(a, type));
                };
                // The imported type and the original type are both looked up in the same imported
                // tables, so a type that came back under another name in the same category would
                // still pass this check.
                EXPECT_EQ(category(back.accounts, back.accounts.acctTaxType[i]),
                          category(back.accounts, rows[i - 1].taxType))
                    << what << " row " << i;
            }
        }
    }
    EXPECT_TRUE(host.messages.empty());
}

// ------------------------------------------------------------------ the two commands

TEST_F(AssetCsvTest, ImportCommandAsksOnlyWhenTheListHoldsRows) {
    // Two good rows in CR LF lines, read by every case below.
    const std::string path = folder.file("in.csv");
    writeText(path, "New A, 1, y, roth, cash, 0\r\nNew B, 2, y, roth, cash, 0\r\n");
    const std::vector<Row> old = {{"Old 1", "1", "You", "Other", "Cash", "0"},
                                  {"Old 2", "2", "You", "Other", "Cash", "0"},
                                  {"Old 3", "3", "You", "Other", "Cash", "0"}};

    // Empty list: no question.
    doc.accounts.acctCount = "";
    doc.intvw.assetEntryMethod = 0;
    ASSERT_TRUE(importAssetsCommand(doc, path, host));
    EXPECT_TRUE(host.questions.empty());
    EXPECT_EQ(doc.accounts.acctCount, "2");
    EXPECT_EQ(doc.intvw.assetEntryMethod, 1.0f);
    EXPECT_EQ(host.assetsPageShown, 1);
    EXPECT_TRUE(doc.app.planChanged);

    // Replace keeps only the new rows, Append puts them after the old ones, and Cancel returns
    // false with the old list untouched.
    const struct {
        ReplaceAnswer answer;
        bool imported;
        std::vector<std::string> names;
    } cases[] = {
        {ReplaceAnswer::Replace, true, {"New A", "New B"}},
        {ReplaceAnswer::Append, true, {"Old 1", "Old 2", "Old 3", "New A", "New B"}},
        {ReplaceAnswer::Cancel, false, {"Old 1", "Old 2", "Old 3"}},
    };
    for (const auto& c : cases) {
        setRows(doc.accounts, old);
        // Set to -1 so the check below can tell that only an import that went through sets it to
        // 1.
        doc.intvw.assetEntryMethod = -1;
        doc.app.planChanged = false;
        host.questions.clear();
        host.replaceAnswer = c.answer;
        EXPECT_EQ(importAssetsCommand(doc, path, host), c.imported);
        ASSERT_EQ(host.questions.size(), 1u);
        // The same question text, with a CR after its title, is asked for every answer.
        EXPECT_EQ(host.questions[0],
                  "Replace Existing Assets?\rYou already have asset information entered for this plan.  Do you wish "
                  "to REPLACE it with the data imported from this file (answer Yes), or APPEND the imported data to "
                  "your existing assets (answer No)?");
        std::vector<std::string> names;
        for (const Row& r : rowsOf(doc.accounts)) names.push_back(r.name);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(doc.app.planChanged, c.imported);
        EXPECT_EQ(doc.intvw.assetEntryMethod, c.imported ? 1.0f : -1.0f);
        // Rows past the count are empty after a Replace.
        if (c.answer == ReplaceAnswer::Replace) {
            // Three old rows replaced by two leave slot 3 empty.
            EXPECT_TRUE(doc.accounts.acctName[3].empty());
        }
    }
}

// The host answers Replace, yet a missing file and a file of 101 rows both leave the two old rows,
// so replacing takes effect only once the file has been read and fits.
TEST_F(AssetCsvTest, ReplaceThenAFailedImportKeepsTheOldList) {
    const std::vector<Row> old = {{"Old 1", "1", "You", "Other", "Cash", "0"}, {"Old 2", "2", "You", "Other", "Cash", "0"}};
    for (const bool missingFile : {true, false}) {
        setRows(doc.accounts, old);
        doc.intvw.assetEntryMethod = 0;
        doc.app.planChanged = false;
        host.replaceAnswer = ReplaceAnswer::Replace;
        host.messages.clear();
        std::string path = folder.file("missing.csv");
        if (!missingFile) {
            // 101 good rows: more than the list can hold even when replaced.
            std::string text;
            // 101 good rows are more than the 100 allowed even on an empty list.
            for (int i = 0; i < 101; ++i) text += "R" + std::to_string(i) + ", 1, y, roth, cash, 0\r\n";
            path = folder.file("big.csv");
            writeText(path, text);
        }
        // Each failure shows one message, leaves assetEntryMethod and the changed flag as they
        // were, and does not show the assets page.
        EXPECT_FALSE(importAssetsCommand(doc, path, host));
        EXPECT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(rowsOf(doc.accounts), old);
        EXPECT_EQ(doc.accounts.acctCount, "2");
        EXPECT_EQ(doc.intvw.assetEntryMethod, 0.0f);
        EXPECT_FALSE(doc.app.planChanged);
        EXPECT_EQ(host.assetsPageShown, 0);
    }
}

TEST_F(AssetCsvTest, ExportCommandNamesTheFileAndAsksBeforeOverwriting) {
    doc.plan.planName = "Retirement";
    // The proposed name is the plan's name with ".csv" added.
    EXPECT_EQ(proposedAssetFileName(doc), "Retirement.csv");
    // ".csv" is added only when the last part of the path has no extension; the dot in "me.old"
    // belongs to a folder and does not count.
    EXPECT_EQ(assetExportPath("/home/me/list"), "/home/me/list.csv");
    EXPECT_EQ(assetExportPath("/home/me/list.txt"), "/home/me/list.txt");
    EXPECT_EQ(assetExportPath("/home/me.old/list"), "/home/me.old/list.csv");

    setRows(doc.accounts, {{"A", "1", "You", "Other", "Cash", "0"}});
    const std::string chosen = folder.file("assets");
    const std::string path = chosen + ".csv";

    // No file yet, then an empty one: written without a question.
    ASSERT_TRUE(exportAssetsCommand(doc, chosen, host));
    writeText(path, "");
    ASSERT_TRUE(exportAssetsCommand(doc, chosen, host));
    EXPECT_TRUE(host.questions.empty());
    EXPECT_EQ(host.beeps, 0);

    // A file with content: a beep and the question; Cancel keeps the file.
    writeText(path, "keep me");
    host.overwrite = false;
    EXPECT_FALSE(exportAssetsCommand(doc, chosen, host));
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0], path + " already exists - overwrite it?");
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(readText(path), "keep me");
    host.overwrite = true;
    // Answering yes writes the export over the old content.
    EXPECT_TRUE(exportAssetsCommand(doc, chosen, host));
    EXPECT_NE(readText(path), "keep me");
}

}  // namespace
}  // namespace kv
