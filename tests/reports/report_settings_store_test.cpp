// The report options and the client and consultant details as operations on
// the settings store and the plan, and the names the preview saves under.

#include <gtest/gtest.h>

#include <string>

#include "model/plan_document.h"
#include "model/settings_store.h"
#include "reports/client_details.h"
#include "reports/report_files.h"
#include "reports/report_options.h"
#include "support/in_memory_settings_store.h"

namespace kv {
namespace {

// Reads a key back through getSettingCompat, the same read the loaders use, so each assertion sees
// what a later load would see.
std::string stored(const SettingsStore& s, const std::string& key) { return getSettingCompat(s, key); }

// ---------------------------------------------------------------------------
// Report options

TEST(ReportOptions, LoadingReadsTheHeadingSettingsAndStartsEverythingElseTicked) {
    // Only the four heading keys are stored; the ticks and detail fields checked below come from
    // loadReportOptions itself, not from the store.
    InMemorySettingsStore s;
    saveSettingCompat(s, kTitleTextKey, "Smith Family\nPlan");
    // Alignment and page choice are stored as numbers: "2" loads as Center and "1" as All, the
    // same numeric forms storeReportOptions writes further down.
    saveSettingCompat(s, kTitleAlignKey, "2");
    saveSettingCompat(s, kTitlePagesKey, "1");
    saveSettingCompat(s, kTitleMarginKey, "7");
    const ReportOptions o = loadReportOptions(s);
    EXPECT_EQ(o.titleText, "Smith Family\nPlan");
    EXPECT_EQ(o.align, TitleAlign::Center);
    EXPECT_EQ(o.pages, TitlePages::All);
    EXPECT_EQ(o.margin, 7);
    EXPECT_TRUE(o.titlePages && o.charts && o.appendices && o.logo);
    EXPECT_EQ(o.detailCount, 2);
    EXPECT_FALSE(o.allDetails);
}

TEST(ReportOptions, HostileStoredNumbers) {
    struct Case {
        const char* align;
        const char* margin;
        TitleAlign wantAlign;
        int wantMargin;
    };
    // Each row is a stored alignment and margin and what loading gives. Text, empty, NaN, negative
    // or out-of-range alignments fall back to Left; margins below 2 come out as 2; a "1e300"
    // margin is held at 1000000; "2.9" and "12.7" are cut down to 2 (Center) and 12, not rounded.
    const Case cases[] = {
        {"", "", TitleAlign::Left, 2},          {"abc", "x", TitleAlign::Left, 2},
        {"-1", "1", TitleAlign::Left, 2},       {"3", "-40", TitleAlign::Left, 2},
        {"1", "2", TitleAlign::Right, 2},       {"1e300", "1e300", TitleAlign::Left, 1000000},
        {"NaN", "NaN", TitleAlign::Left, 2},    {"2.9", "12.7", TitleAlign::Center, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.align) + " / " + c.margin);
        InMemorySettingsStore s;
        saveSettingCompat(s, kTitleAlignKey, c.align);
        saveSettingCompat(s, kTitleMarginKey, c.margin);
        const ReportOptions o = loadReportOptions(s);
        EXPECT_EQ(o.align, c.wantAlign);
        EXPECT_EQ(o.margin, c.wantMargin);
    }
}

TEST(ReportOptions, OkStoresAllFourOnlyWithAHeadingText) {
    InMemorySettingsStore s;
    ReportOptions o;
    o.align = TitleAlign::Right;
    o.pages = TitlePages::None;
    o.margin = 5;
    // With an empty heading text the call reports false and writes none of the four keys, not even
    // the ones that were set.
    EXPECT_FALSE(storeReportOptions(s, o));
    for (const char* key : {kTitleTextKey, kTitleAlignKey, kTitlePagesKey, kTitleMarginKey}) {
        EXPECT_EQ(stored(s, key), "") << key;
    }
    o.titleText = "Heading";
    EXPECT_TRUE(storeReportOptions(s, o));
    EXPECT_EQ(stored(s, kTitleTextKey), "Heading");
    // Right is stored as "1" and None as "2", the numeric forms the loader maps back.
    EXPECT_EQ(stored(s, kTitleAlignKey), "1");
    EXPECT_EQ(stored(s, kTitlePagesKey), "2");
    EXPECT_EQ(stored(s, kTitleMarginKey), "5");
}

// Charts are offered only when both the goal income and the distribution start assets pass; a zero
// asset figure or a negative income each turns them off.
TEST(ReportOptions, ChartsNeedIncomeAndAssets) {
    Plan p;
    p.goalIncome = 1;
    p.distStartAssets = 1;
    EXPECT_TRUE(chartsAvailable(p));
    p.distStartAssets = 0;
    EXPECT_FALSE(chartsAvailable(p));
    p.distStartAssets = 1;
    p.goalIncome = -5;
    EXPECT_FALSE(chartsAvailable(p));
}

TEST(ReportOptions, SpinBarsMoveTheNumberTheOtherWay) {
    // The second and third arguments are the bar's previous and new positions; the number moves
    // opposite to the bar, so 30 to 29 raises 5 to 6, and a jump of 1000 stops at the floor of 2.
    EXPECT_EQ(marginAfterSpin(5, 30, 29), 6);   // up arrow
    EXPECT_EQ(marginAfterSpin(5, 30, 31), 4);   // down arrow
    EXPECT_EQ(marginAfterSpin(2, 30, 31), 2);   // never below 2
    EXPECT_EQ(marginAfterSpin(2, 0, 1000), 2);
    EXPECT_EQ(detailCountAfterSpin(0, 30, 31), 0);
    // The detail count follows the same rule with a floor of 0 and a cap: 30 down to 0 adds 30 (2
    // to 32), and 999999 plus 1000 is held at 1000000.
    EXPECT_EQ(detailCountAfterSpin(2, 30, 0), 32);
    EXPECT_EQ(detailCountAfterSpin(999999, 1000, 0), 1000000);
}

// ---------------------------------------------------------------------------
// Client and consultant details

class ClientDetailsTest : public ::testing::Test {
protected:
    // Every test starts from a plan named "Anonymous", the name applyClientEntries replaces with
    // the client's name.
    ClientDetailsTest() {
        doc.plan.planName = "Anonymous";
    }
    PlanDocument doc;
    InMemorySettingsStore settings;
};

TEST_F(ClientDetailsTest, ANewPlanEmptiesTheClientAndThePassword) {
    doc.client.clientName = "Ann";
    doc.client.clientEmail = "ann@example.org";
    doc.client.clientAcctNo = "42";
    doc.client.planPassword = "secret";
    // A hide tick saved beforehand shows that starting a new plan clears the document, not the
    // settings.
    saveSettingCompat(settings, clientHideKey(1), "1");
    initClientDefs(doc.client);
    const ClientDetailEntries e = openClientEntries(doc, settings);
    // From index 1: entry 0 is the name, which falls back to the plan name and so is not empty.
    for (int i = 1; i < kDetailLines; ++i) EXPECT_EQ(e.texts[i], "") << i;
    EXPECT_EQ(doc.client.planPassword, "");
    EXPECT_FALSE(e.protect);
    EXPECT_EQ(stored(settings, clientHideKey(1)), "1");  // the store is not touched
}

TEST_F(ClientDetailsTest, TheNameFallsBackToTheInterviewThenThePlan) {
    // Fallback order: client name first, then the Interview's name, then the plan name.
    EXPECT_EQ(openClientEntries(doc, settings).texts[0], "Anonymous");
    doc.intvw.intvwName = "Ann Typed";
    EXPECT_EQ(openClientEntries(doc, settings).texts[0], "Ann Typed");
    doc.client.clientName = "Ann Client";
    const ClientDetailEntries e = openClientEntries(doc, settings);
    EXPECT_EQ(e.texts[0], "Ann Client");
    EXPECT_EQ(e.caption, "Client Detail for Anonymous");
    EXPECT_EQ(e.line10Label, "Account Number:");
}

TEST_F(ClientDetailsTest, OkWritesTheClientThePasswordAndTheTicks) {
    ClientDetailEntries e = openClientEntries(doc, settings);
    const std::array<std::string, kDetailLines> texts = {
        "Zo\u00EB & Co", "Company", "1 Main St", "Apt 2", "Springfield, IL 62701", "USA",
        "555-0100", "555-0101", "zoe@example.org", "A-77", "other"};
    e.texts = texts;
    e.shown.fill(true);
    e.shown[3] = false;
    e.protect = true;
    e.password = "p<w>d";
    e.hidePassword = true;
    EXPECT_TRUE(applyClientEntries(doc, settings, e));  // "Anonymous" takes the name
    markDetailsChanged(doc);
    const ClientDetails& c = doc.client;
    EXPECT_EQ(c.clientName, texts[0]);
    EXPECT_EQ(c.clientCompany, texts[1]);
    EXPECT_EQ(c.clientAddr1, texts[2]);
    EXPECT_EQ(c.clientAddr2, texts[3]);
    EXPECT_EQ(c.clientCity, texts[4]);
    EXPECT_EQ(c.clientCountry, texts[5]);
    EXPECT_EQ(c.clientPhone, texts[6]);
    EXPECT_EQ(c.clientPhone2, texts[7]);
    EXPECT_EQ(c.clientEmail, texts[8]);
    EXPECT_EQ(c.clientAcctNo, texts[9]);
    EXPECT_EQ(c.clientOther, texts[10]);
    EXPECT_EQ(c.planPassword, "p<w>d");
    EXPECT_EQ(doc.intvw.intvwName, texts[0]);
    EXPECT_EQ(doc.plan.planName, texts[0]);
    EXPECT_TRUE(doc.app.planChanged);
    EXPECT_EQ(stored(settings, kHidePasswordsKey), "1");
    for (int n = 1; n <= kDetailLines; ++n) EXPECT_EQ(stored(settings, clientHideKey(n)), n == 4 ? "1" : "0");

    // Reopened: what was stored comes back.
    const ClientDetailEntries again = openClientEntries(doc, settings);
    EXPECT_EQ(again.texts, texts);
    EXPECT_FALSE(again.shown[3]);
    EXPECT_TRUE(again.protect);
    EXPECT_TRUE(again.hidePassword);
}

TEST_F(ClientDetailsTest, PasswordAndNameRules) {
    struct Case {
        const char* planName;
        const char* clientName;
        bool protect;
        const char* password;
        const char* wantPlanName;
        const char* wantPassword;
        bool renamed;
    };
    // Columns: starting plan name, typed client name, protect tick, typed password, then the
    // expected plan name, stored password and return value. "Anonymous" is replaced even by an
    // empty client name, an unticked box drops a typed password, and the name match is
    // case-sensitive.
    const Case cases[] = {
        {"Anonymous", "", true, "", "", "", true},              // ticked but empty: unprotected
        {"Anonymous", "Bo", false, "kept?", "Bo", "", true},     // cleared: the password goes
        {"My Plan", "Bo", true, "pw", "My Plan", "pw", false},   // any other name is kept
        {"anonymous", "Bo", true, "pw", "anonymous", "pw", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.planName);
        doc.plan.planName = c.planName;
        // Interview name and old password are reset every case, so a value left from the previous
        // row cannot pass for the expected one.
        doc.intvw.intvwName = "Typed";
        doc.client.planPassword = "old";
        ClientDetailEntries e = openClientEntries(doc, settings);
        e.texts[0] = c.clientName;
        e.protect = c.protect;
        e.password = c.password;
        EXPECT_EQ(applyClientEntries(doc, settings, e), c.renamed);
        EXPECT_EQ(doc.plan.planName, c.wantPlanName);
        EXPECT_EQ(doc.client.planPassword, c.wantPassword);
        // An empty client name leaves the Interview's name alone.
        EXPECT_EQ(doc.intvw.intvwName, std::string(c.clientName).empty() ? "Typed" : c.clientName);
    }
}

TEST_F(ClientDetailsTest, ConsultantDetailsLiveInTheSettingsStore) {
    ClientDetailEntries first = openConsultantEntries(settings);
    EXPECT_EQ(first.caption, "Consultant Detail");
    EXPECT_EQ(first.line10Label, "Tax ID:");
    for (int i = 0; i < kDetailLines; ++i) {
        EXPECT_EQ(first.texts[i], "");
        EXPECT_TRUE(first.shown[i]);
    }
    // The sibling product's values stand in for missing ones.
    settings.saveSetting(kCompatAppName, kSettingsSection, "companyEmail", "old@example.org");
    EXPECT_EQ(openConsultantEntries(settings).texts[8], "old@example.org");

    for (int i = 0; i < kDetailLines; ++i) first.texts[i] = "line " + std::to_string(i + 1);
    first.shown[10] = false;
    // A copy of the document, to show that saving consultant details leaves the plan untouched.
    const PlanDocument before = doc;
    applyConsultantEntries(settings, first);
    EXPECT_EQ(doc.client.clientName, before.client.clientName);
    // Entries map to company keys by index: 0 to companyName, 9 to companyTaxId, 10 to
    // companyOther; hide keys are numbered from 1 as for the client.
    EXPECT_EQ(stored(settings, "companyName"), "line 1");
    EXPECT_EQ(stored(settings, "companyTaxId"), "line 10");
    EXPECT_EQ(stored(settings, "companyOther"), "line 11");
    EXPECT_EQ(stored(settings, companyHideKey(11)), "1");
    EXPECT_EQ(stored(settings, companyHideKey(1)), "0");
    // Once written, the value reads back instead of the one saved under kCompatAppName.
    EXPECT_EQ(openConsultantEntries(settings).texts[8], "line 9");
}

// ---------------------------------------------------------------------------
// Saved file names

TEST(ReportFiles, ProposedNamesKeepTheirCase) {
    struct Case {
        const char* planPath;
        const char* planName;
        const char* want;
    };
    // A ".tdw" extension in either case becomes ".html", another extension leaves the path as it
    // is, and an "Untitled" or empty path uses the plan name with both slash kinds turned to
    // underscores; an empty name or ".." gives "Report.html".
    const Case cases[] = {
        {"/home/Ann/Plans/Smith.tdw", "x", "/home/Ann/Plans/Smith.html"},
        {"/home/Ann/Plans/Smith.TDW", "x", "/home/Ann/Plans/Smith.html"},
        {"/home/Ann/Plans/Smith.plan", "x", "/home/Ann/Plans/Smith.plan"},
        {"Untitled", "My Plan", "My Plan.html"},
        {"Untitled", "a/b\\c", "a_b_c.html"},
        {"Untitled", "", "Report.html"},
        {"", "..", "Report.html"},
    };
    for (const Case& c : cases) {
        PlanDocument doc;
        doc.app.planPath = c.planPath;
        doc.plan.planName = c.planName;
        EXPECT_EQ(proposedHtmlName(doc), c.want) << c.planPath;
    }
}

TEST(ReportFiles, ChosenNamesEndInHtml) {
    // ".html" is appended unless the name already ends in lowercase ".html"; ".HTML" and ".htm"
    // still get it. A picture name replaces the ".html" ending with its suffix.
    EXPECT_EQ(htmlFileName("/out/smith"), "/out/smith.html");
    EXPECT_EQ(htmlFileName("/out/smith.html"), "/out/smith.html");
    EXPECT_EQ(htmlFileName("/out/Smith.HTML"), "/out/Smith.HTML.html");
    EXPECT_EQ(htmlFileName("/out/smith.htm"), "/out/smith.htm.html");
    EXPECT_EQ(pictureBesideHtml("/out/smith.html", "_graph.jpg"), "/out/smith_graph.jpg");
}

}  // namespace
}  // namespace kv
