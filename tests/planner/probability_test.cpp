// The Planner's Probability check box and phase figures, the Monte Carlo
// history looked for in the two data folders, the tables file read at
// start-up and the tax-table update command.

#include <QDir>
#include <QFile>
#include <QMenu>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/history_file.h"
#include "engine/monte_carlo.h"
#include "engine/tax_table_file.h"
#include "model/historical_returns.h"
#include "model/tax_tables.h"
#include "planner_fixture.h"
#include "support/scripted_prompter.h"

namespace kv::test {
namespace {

// The exact question recorded when the Probability box is ticked with no usable history. Tests
// compare it whole, and a setWhileOpen hook matches on it to put a file in place while the
// question is open.
const char* const kMissingHistoryQuestion =
    "Kestrelvane experienced an error trying to download data from the internet necessary to "
    "perform Monte Carlo simulation, and will not be able to provide plan success probabilities.  "
    "Do you want Kestrelvane to try downloading this data again?";

// A history file of `months` months from January 1930 whose yearly returns
// swing between good and bad years, so that the trials' windows differ.
std::string historyText(int months) {
    // The text is the header line, then one line per month, so historyText(1001) gives 1001 data
    // lines covering a little over 83 years.
    std::string text = std::string(kHistoryHeader) + "\n";
    // All three series start at 100, and month 0 is written before any growth is applied.
    double stock = 100, bond = 100, cash = 100;
    char line[128];
    for (int j = 0; j < months; ++j) {
        if (j > 0) {
            // Each month multiplies by the twelfth root of a yearly factor. The stock's yearly
            // rate 0.07 + 0.30·sin(j/23) runs from -0.23 to 0.37 over a sine period of about 2π·23
            // ≈ 144 months, so runs of good and bad years alternate roughly every six years.
            stock *= std::pow(1 + 0.07 + 0.30 * std::sin(j / 23.0), 1.0 / 12);
            bond *= std::pow(1 + 0.04 + 0.06 * std::sin(j / 41.0), 1.0 / 12);
            cash *= std::pow(1 + 0.03 + 0.01 * std::sin(j / 67.0), 1.0 / 12);
        }
        // The year is 1930 + j/12 and the month is j%12 + 1, so for example j = 13 writes
        // "1931-02" followed by the three values to six decimals.
        std::snprintf(line, sizeof line, "%04d-%02d,%.6f,%.6f,%.6f\n", 1930 + j / 12, j % 12 + 1, stock,
                      bond, cash);
        text += line;
    }
    return text;
}

// The 53 values of a tables file for `year`: the 2011 tables with every
// bracket top raised by 1000, and averages of 10.01, 10.02, ... 10.15; the
// first `values` of them, the rates multiplied by rateScale.
std::string tablesText(int year, int values = kTablesFileValues, double rateScale = 1) {
    // Starts from the built-in tables. Those are the 2011 ones the start-up cases fall back to, so
    // only the raised brackets and the new averages tell a taken file from the built-in tables.
    TaxTables t;
    loadBuiltInTaxTables(t);
    // The year comes first, then 15 bracket tops, 6 rates, 1 exemption, five rows of 3 values and
    // 15 averages: 1 + 15 + 6 + 1 + 15 + 15 = 53.
    std::vector<double> v{static_cast<double>(year)};
    for (int s = 1; s <= 3; ++s) {
        for (int b = 1; b <= 5; ++b) v.push_back(t.fedBrackets[s][b] + 1000.0);
    }
    // A rateScale of 100 writes the rates as percents, which the update must refuse.
    for (int b = 1; b <= 6; ++b) v.push_back(t.fedRates[b] * rateScale);
    v.push_back(t.exemptionAmt);
    for (int s = 1; s <= 3; ++s) v.push_back(t.stdDeduction[s]);
    for (int s = 1; s <= 3; ++s) v.push_back(t.deduction65[s]);
    for (int s = 1; s <= 3; ++s) v.push_back(t.ssTaxBase[s]);
    for (int s = 1; s <= 3; ++s) v.push_back(t.exemptPhaseOut[s]);
    for (int s = 1; s <= 3; ++s) v.push_back(t.statusLimits[s]);
    // The averages are 10.01 through 10.15. A test that sees 10.01 as the first average in file
    // order knows the file was taken.
    for (int i = 1; i <= 15; ++i) v.push_back(10 + i / 100.0);
    std::ostringstream out;
    // Seventeen significant digits make every double print exactly, so the stored file can be
    // compared byte for byte with a fresh tablesText.
    out.precision(17);
    // Values are separated by newlines with none after the last. With values = 40 the text stops
    // after the second average, leaving 13 out.
    for (int i = 0; i < values; ++i) out << v[i] << (i + 1 < values ? "\n" : "");
    return out.str();
}

// ASSERT_TRUE in a void helper only returns from the helper, so the calling test carries on after
// a failed open. WriteOnly replaces any earlier content.
void writeFile(const QString& folder, const char* name, const std::string& text) {
    QFile f(QDir(folder).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.data(), static_cast<qint64>(text.size()));
}

// A file that cannot be opened reads as empty. NoToTheQuestionFetchesNothing relies on this to
// show that no tables file was written.
std::string readFile(const QString& folder, const char* name) {
    QFile f(QDir(folder).filePath(name));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

// The network as the update sees it: scripted answers, every request kept,
// and whether the Planner was busy while it waited.
class ScriptedDownloader final : public TableDownloader {
public:
    // When ok is false, fetchText reports failure and leaves the caller's text untouched.
    bool ok = true;
    std::string body;
    // Every request is recorded, failed ones included, so an empty list proves nothing was
    // fetched.
    std::vector<std::string> urls;
    // The hook runs during the fetch, before the answer is given, so a test can see whether the
    // Planner is busy mid-download.
    std::function<void()> whileFetching;

    // The order is: record the URL, run the hook, then fill the text only on success.
    bool fetchText(const std::string& url, std::string& text) override {
        urls.push_back(url);
        if (whileFetching) whileFetching();
        if (ok) text = body;
        return ok;
    }
};

// SetUp does not start the Planner. Each test writes its history or tables file first and then
// calls start(), because those files are read at start-up.
class ProbabilityTest : public PlannerTest {
protected:
    // This is the second data folder. The not-found message names it after dataDir.
    QTemporaryDir installedDir;
    ScriptedDownloader downloader;
    ScriptedNewPlanScreen newPlan;

    void SetUp() override {
        // No first-run prompts: every box the tests see is theirs.
        settings.saveSetting(kAppName, kSettingsSection, "Version", "Desk Release 2011");
        // The installed folder must be set before start() so that start-up looks for the history
        // there as well.
        services.installedDataFolder = installedDir.path();
    }

    QCheckBox* probChk() const { return find<QCheckBox>("probChk"); }
    QLabel* probTxt() const { return find<QLabel>("probTxt"); }
    QLineEdit* preProb() const { return find<QLineEdit>("preProbTxt"); }
    QLineEdit* postProb() const { return find<QLineEdit>("postProbTxt"); }
    // Returns "" if the setting was never saved. The tests expect "1" after ticking and "0" after
    // unticking or declining.
    std::string monteCarloSetting() const {
        return settings.getSetting(kAppName, kSettingsSection, kMonteCarloKey, "");
    }
    // Worked example: percent(87) gives " Probability 87%". The leading space matches the figure's
    // untouched text " Probability".
    std::string percent(int p) const { return " Probability " + std::to_string(p) + "%"; }

    // A new plan of someone born in 1966: 45 at the fixed today, twenty years
    // of savings ahead and about twenty of distributions after them.
    void startNewPlan() {
        // The new-plan screen is answered with the birth date typed as text.
        services.windows.newPlanScreen = &newPlan;
        newPlan.push("01/15/1966");
        start();
        files().newPlan();
        // A birth in 1966 leaves more than nineteen years of savings, so both phases have years
        // for the trials to work on.
        ASSERT_GT(doc.plan.yearsToRet, 19);
        ASSERT_TRUE(doc.app.planComplete);
        // Prompts raised while building the plan are forgotten, so each test counts its own from
        // zero.
        prompter.clear();
    }

    // The downloader must be in place before start(). Without it the update command starts
    // disabled, as TheUpdateNeedsAWayToFetch shows.
    void startWithUpdate() {
        services.tablesDownloader = &downloader;
        start();
        uncoverForTest();
    }
    void uncoverForTest() { planner().uncover(); }
    // Used as the sign of a busy Planner: the File menu is disabled while a download is waiting.
    bool fileMenuEnabled() const { return find<QMenu>("mnuFile")->menuAction()->isEnabled(); }
};

// ---------------------------------------------------------------------------
// The Probability check box

TEST_F(ProbabilityTest, TheSwitchAndTheWholePlanFigureStayHidden) {
    // The history sits only in the installed folder, so it is found without any prompt.
    writeFile(installedDir.path(), kHistoryFileName, historyText(1001));
    start();
    EXPECT_EQ(probChk()->text().toStdString(), "Probability");
    EXPECT_EQ(probChk()->toolTip().toStdString(), "Turn on/off Monte Carlo probability analysis");
    EXPECT_EQ(probTxt()->text().toStdString(), "N/A");
    EXPECT_EQ(probTxt()->toolTip().toStdString(),
              "Probability of plan success from Monte Carlo simulation (see Help)");
    EXPECT_EQ(preProb()->text().toStdString(), " Probability");
    EXPECT_TRUE(preProb()->isReadOnly());
    EXPECT_TRUE(preProb()->isHidden());
    EXPECT_TRUE(postProb()->isHidden());

    // The box is ticked while the Planner is covered. Uncovering then hides the switch and the
    // whole-plan figure and shows the pre-retirement figure.
    probChk()->setChecked(true);
    planner().uncover();
    EXPECT_TRUE(probChk()->isHidden());
    EXPECT_TRUE(probTxt()->isHidden());
    EXPECT_FALSE(preProb()->isHidden());
}

// Neither folder holds a history file, so ticking asks the download question, and the queued No
// ends the attempt.
TEST_F(ProbabilityTest, WithoutHistoryNoSwitchesTheAnalysisOff) {
    start();
    ASSERT_TRUE(doc.app.planComplete);
    // Queued answers are consumed in the order the prompts appear.
    prompter.push(PromptAnswer::No);
    probChk()->setChecked(true);

    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].text, kMissingHistoryQuestion);
    EXPECT_EQ(prompter.asked()[0].icon, PromptIcon::Exclamation);
    EXPECT_EQ(prompter.asked()[0].buttons, PromptButtons::YesNo);
    EXPECT_FALSE(engine.prob.probOn);
    EXPECT_FALSE(probChk()->isChecked());
    EXPECT_EQ(probTxt()->text().toStdString(), "N/A");
    EXPECT_FALSE(probTxt()->isEnabled());
    EXPECT_TRUE(preProb()->isHidden());
    EXPECT_TRUE(postProb()->isHidden());
    EXPECT_EQ(monteCarloSetting(), "0");
    // The solved state is entered afresh and ends solved.
    EXPECT_EQ(status(), "Plan complete");
    EXPECT_TRUE(doc.app.planComplete);
    // The Planner is usable again.
    EXPECT_TRUE(probChk()->isEnabled());
    EXPECT_TRUE(find<QWidget>("postFrame")->isEnabled());
}

// Yes with still no file gives three prompts: the question, the not-found message, and the
// question again, which the queued No ends.
TEST_F(ProbabilityTest, YesLooksAgainAndSaysWhereTheFileBelongs) {
    start();
    prompter.push(PromptAnswer::Yes);
    prompter.push(PromptAnswer::No);
    probChk()->setChecked(true);

    const auto& asked = prompter.asked();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].text, kMissingHistoryQuestion);
    // The message names the user data folder first and the installed folder second.
    EXPECT_EQ(asked[1].text, "The monthly history file KVHistory.csv was not found in " +
                                 dataDir.path().toStdString() + " or in " +
                                 installedDir.path().toStdString() + ".");
    EXPECT_EQ(asked[1].icon, PromptIcon::Exclamation);
    EXPECT_EQ(asked[1].buttons, PromptButtons::Ok);
    EXPECT_EQ(asked[2].text, kMissingHistoryQuestion);
    EXPECT_FALSE(probChk()->isChecked());
}

TEST_F(ProbabilityTest, AFileSuppliedBeforeYesIsFoundAndAnalysed) {
    startNewPlan();
    // The projection is recorded before the trials so the test can check it is restored once they
    // finish.
    const double assetsBefore = doc.plan.distStartAssets;
    const double endBefore = doc.plan.endAssets;
    // The user puts the file in place while the question is open, then answers Yes.
    prompter.setWhileOpen([this](const PromptRecord& r) {
        if (r.text == kMissingHistoryQuestion) writeFile(dataDir.path(), kHistoryFileName, historyText(1001));
    });
    prompter.push(PromptAnswer::Yes);
    probChk()->setChecked(true);

    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_TRUE(engine.prob.histLoaded);
    EXPECT_TRUE(engine.prob.probOn);
    EXPECT_TRUE(probChk()->isChecked());
    // Figures of trials, not the retired plan's 100.
    for (int p : {engine.prob.probPre, engine.prob.probPost, engine.prob.probPlan}) {
        EXPECT_GE(p, 0);
        EXPECT_LE(p, 99);
    }
    EXPECT_FALSE(preProb()->isHidden());
    EXPECT_EQ(preProb()->text().toStdString(), percent(engine.prob.probPre));
    EXPECT_FALSE(postProb()->isHidden());
    EXPECT_EQ(postProb()->text().toStdString(), percent(engine.prob.probPost));
    EXPECT_EQ(probTxt()->text().toStdString(), std::to_string(engine.prob.probPlan) + "%");
    EXPECT_TRUE(probTxt()->isEnabled());
    EXPECT_EQ(monteCarloSetting(), "1");
    EXPECT_EQ(status(), "Plan complete");
    // The plan's own projection is back once the trials are over.
    EXPECT_EQ(doc.plan.distStartAssets, assetsBefore);
    EXPECT_EQ(doc.plan.endAssets, endBefore);
}

TEST_F(ProbabilityTest, ARefusedFileIsReportedWhenTheHistoryIsSoughtAgain) {
    writeFile(dataDir.path(), kHistoryFileName,
              "month,stocks,bonds,cash\n1990-01,100,100,100\n1990-02,101,x,100\n");
    start();
    // Start-up reads it quietly.
    EXPECT_TRUE(prompter.asked().empty());
    // A bad file at start-up is refused without a prompt and is only reported when the history is
    // sought again.
    EXPECT_FALSE(engine.prob.histLoaded);

    prompter.push(PromptAnswer::Yes);
    prompter.push(PromptAnswer::No);
    probChk()->setChecked(true);
    const auto& asked = prompter.asked();
    ASSERT_EQ(asked.size(), 3u);
    const std::string path = QDir(dataDir.path()).filePath(kHistoryFileName).toStdString();
    EXPECT_EQ(asked[1].text.rfind("The monthly history file " + path +
                                      " cannot be used for the probability analysis: line 3: ",
                                  0),
              0u)
        << asked[1].text;
    EXPECT_NE(asked[1].text.find("\"x\" is not a number"), std::string::npos) << asked[1].text;
    EXPECT_EQ(asked[1].icon, PromptIcon::Exclamation);
    EXPECT_FALSE(engine.prob.probOn);
}

// The history is in place before start, so ticking raises no prompt.
TEST_F(ProbabilityTest, PercentagesRepeatAndUntickingTakesThemDown) {
    writeFile(installedDir.path(), kHistoryFileName, historyText(1001));
    startNewPlan();
    ASSERT_TRUE(engine.prob.histLoaded);
    probChk()->setChecked(true);
    EXPECT_TRUE(prompter.asked().empty());
    const std::string pre = preProb()->text().toStdString();
    const std::string post = postProb()->text().toStdString();
    const std::string plan = probTxt()->text().toStdString();
    ASSERT_NE(pre, " Probability");
    ASSERT_NE(post, " Probability");

    // Unticking turns off the analysis and the stored setting, and takes down all three figures.
    probChk()->setChecked(false);
    EXPECT_FALSE(engine.prob.probOn);
    EXPECT_TRUE(preProb()->isHidden());
    EXPECT_TRUE(postProb()->isHidden());
    EXPECT_EQ(probTxt()->text().toStdString(), "N/A");
    EXPECT_FALSE(probTxt()->isEnabled());
    EXPECT_EQ(monteCarloSetting(), "0");

    // The generator starts afresh: the same plan gets the same figures.
    probChk()->setChecked(true);
    EXPECT_EQ(preProb()->text().toStdString(), pre);
    EXPECT_EQ(postProb()->text().toStdString(), post);
    EXPECT_EQ(probTxt()->text().toStdString(), plan);
    EXPECT_TRUE(prompter.asked().empty());
}

// Entering a rate unsolves the plan. Ticking then turns the analysis on but runs no trials:
// probPre stays -1 and the figures stay hidden.
TEST_F(ProbabilityTest, AnUnsolvedPlanIsNotAnalysedAndStaysUnsolved) {
    writeFile(installedDir.path(), kHistoryFileName, historyText(1001));
    start();
    planner().uncover();
    enter(BoxId::inflationTxt, "4");
    ASSERT_FALSE(doc.app.planComplete);
    probChk()->setChecked(true);
    EXPECT_TRUE(engine.prob.probOn);
    EXPECT_EQ(engine.prob.probPre, -1);
    EXPECT_TRUE(preProb()->isHidden());
    EXPECT_FALSE(probTxt()->isEnabled());
    EXPECT_EQ(status(), "Choose a variable to recalculate");
    EXPECT_FALSE(doc.app.planComplete);
    // Solving the plan enables the figure (setCalc reads the switch).
    planner().calculate(10);
    EXPECT_TRUE(doc.app.planComplete);
    EXPECT_TRUE(probTxt()->isEnabled());
}

TEST_F(ProbabilityTest, TheRealHistoryGivesFiguresWhenItIsThere) {
    // The path comes from a compile-time define. The shipped history is copied into the installed
    // folder so start-up finds it there.
    const QString shared = QString::fromUtf8(KV_PROJECT_DATA_DIR "/history-monthly.csv");
    ASSERT_TRUE(QFile::exists(shared)) << "the history the program ships is missing";
    ASSERT_TRUE(QFile::copy(shared, QDir(installedDir.path()).filePath(kHistoryFileName)));
    startNewPlan();
    ASSERT_TRUE(engine.prob.histLoaded) << "the shared history file was refused";
    probChk()->setChecked(true);
    EXPECT_TRUE(prompter.asked().empty());
    for (int p : {engine.prob.probPre, engine.prob.probPost, engine.prob.probPlan}) {
        EXPECT_GE(p, 0);
        EXPECT_LE(p, 99);
    }
    EXPECT_EQ(preProb()->text().toStdString(), percent(engine.prob.probPre));
    EXPECT_EQ(postProb()->text().toStdString(), percent(engine.prob.probPost));
}

// ---------------------------------------------------------------------------
// The tables file at start-up

struct StartupTablesCase {
    const char* name;
    int year;
    int values;
    // 2011, the built-in tables' year, means the file was not taken.
    int yearInForce;  // the tables year after start-up
};

class StartupTablesTest : public ProbabilityTest,
                          public ::testing::WithParamInterface<StartupTablesCase> {};

// The tables file is written to dataDir before start, and start-up must take it only when it is
// complete and its year is newer than the built-in tables.
TEST_P(StartupTablesTest, AStoredFileIsTakenOnlyWhenGoodAndNewer) {
    const StartupTablesCase& c = GetParam();
    writeFile(dataDir.path(), kTablesFileName, tablesText(c.year, c.values));
    start();
    TaxTables builtIn;
    loadBuiltInTaxTables(builtIn);
    HistoricalReturns hist;
    loadRiskArrays(hist);
    EXPECT_EQ(doc.tax.taxTableYear, c.yearInForce);
    // Any year in force other than 2011 means the file's values replaced the built-in ones.
    const bool taken = c.yearInForce != 2011;
    EXPECT_EQ(doc.tax.fedBrackets[2][3], builtIn.fedBrackets[2][3] + (taken ? 1000.0f : 0.0f));
    // The default plan's expected returns come from the averages in force.
    const double stock1926 = taken ? 10.01 : *hist.averageInFileOrder(0);
    EXPECT_EQ(*doc.hist.averageInFileOrder(0), stock1926);
    EXPECT_FLOAT_EQ(doc.mix.stockROI, static_cast<float>(stock1926));
    EXPECT_TRUE(doc.app.planComplete);
    EXPECT_TRUE(prompter.asked().empty());
}

// Newer (2012) is taken. The same year (2011) is not newer. A year of 2100 is not taken. A file
// cut to 40 of the 53 values is refused even though it is newer.
INSTANTIATE_TEST_SUITE_P(
    Files, StartupTablesTest,
    ::testing::Values(StartupTablesCase{"Newer", 2012, kTablesFileValues, 2012},
                      StartupTablesCase{"SameYear", 2011, kTablesFileValues, 2011},
                      StartupTablesCase{"Year2100", 2100, kTablesFileValues, 2011},
                      StartupTablesCase{"CutShort", 2012, 40, 2011}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The update command

TEST_F(ProbabilityTest, TheUpdateNeedsAWayToFetch) {
    // With no downloader the command is disabled, and calling it directly returns Unavailable
    // without asking anything.
    start();
    planner().uncover();
    EXPECT_FALSE(find<QAction>("mnuUpdate")->isEnabled());
    EXPECT_EQ(commands().updateTables(), TableUpdateOutcome::Unavailable);
    EXPECT_TRUE(prompter.asked().empty());
}

// The fixture's today is in 2011 and the built-in tables are for 2011, so the command only says
// they are up to date and fetches nothing.
TEST_F(ProbabilityTest, TablesOfTheCurrentYearNeedNoUpdate) {
    startWithUpdate();
    EXPECT_TRUE(find<QAction>("mnuUpdate")->isEnabled());
    find<QAction>("mnuUpdate")->trigger();
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].text, "IRS tables and ROI Calculator values are up to date for 2011.");
    EXPECT_EQ(prompter.asked()[0].icon, PromptIcon::Information);
    EXPECT_TRUE(downloader.urls.empty());
}

TEST_F(ProbabilityTest, WithoutAServerAddressUpdatesAreUnavailable) {
    // Moving today to 2013 makes the tables out of date. With no server address saved, the command
    // reports Unavailable and fetches nothing.
    clock.set(makeDate(2013, 2, 1));
    startWithUpdate();
    EXPECT_EQ(commands().updateTables(), TableUpdateOutcome::Unavailable);
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].text,
              "Updates for 2013 unavailable (will continue using 2011 values and try again later).");
    EXPECT_EQ(prompter.asked()[0].icon, PromptIcon::Critical);
    EXPECT_TRUE(downloader.urls.empty());
    EXPECT_EQ(doc.tax.taxTableYear, 2011);
    EXPECT_TRUE(doc.app.planComplete);
}

TEST_F(ProbabilityTest, AGoodDownloadReplacesTheTablesAndIsKept) {
    clock.set(makeDate(2013, 2, 1));
    // The request URL is this saved address followed by the tables file name, as the expected URL
    // below shows.
    settings.saveSetting(kAppName, kSettingsSection, kTablesServerKey, "http://tables.example/");
    downloader.body = tablesText(2013);
    bool busyWhileFetching = false;
    // Records whether the File menu was disabled at the moment of the fetch.
    downloader.whileFetching = [&] { busyWhileFetching = !fileMenuEnabled(); };
    startWithUpdate();
    // The queued Yes answers the question that asks whether to update.
    prompter.push(PromptAnswer::Yes);

    EXPECT_EQ(commands().updateTables(), TableUpdateOutcome::Updated);
    EXPECT_EQ(downloader.urls, std::vector<std::string>{"http://tables.example/KVTables.txt"});
    EXPECT_TRUE(busyWhileFetching);
    EXPECT_TRUE(fileMenuEnabled());
    const auto& asked = prompter.asked();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].text,
              "Automatically update IRS tables and ROI Calculator values for the current year from the "
              "internet?");
    EXPECT_EQ(asked[0].icon, PromptIcon::Question);
    EXPECT_EQ(asked[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(asked[1].text, "IRS tables and ROI Calculator values have been updated for 2013");
    EXPECT_EQ(asked[1].icon, PromptIcon::Information);

    EXPECT_EQ(doc.tax.taxTableYear, 2013);
    EXPECT_EQ(*doc.hist.averageInFileOrder(0), 10.01);
    // The download is stored with a trailing newline added.
    EXPECT_EQ(readFile(dataDir.path(), kTablesFileName), tablesText(2013) + "\n");
    // The panel's numbers were worked out under the old tables.
    EXPECT_FALSE(doc.app.planComplete);
    EXPECT_EQ(status(), "Choose a variable to recalculate");

    // The next start takes the stored tables.
    PlanDocument doc2;
    Engine engine2{doc2};
    MainWindow second(engine2, services);
    second.planner().files().setExitHandler([] {});
    second.load("");
    EXPECT_EQ(doc2.tax.taxTableYear, 2013);
}

struct BadDownloadCase {
    const char* name;
    // When false, fetchText fails. When true, body is handed back as the downloaded text.
    bool fetched;
    std::string body;
};

class BadDownloadTest : public ProbabilityTest, public ::testing::WithParamInterface<BadDownloadCase> {};

TEST_P(BadDownloadTest, LeavesTheTablesAndTheStoredFileAlone) {
    const BadDownloadCase& c = GetParam();
    clock.set(makeDate(2013, 2, 1));
    settings.saveSetting(kAppName, kSettingsSection, kTablesServerKey, "http://tables.example");
    // A stored 2012 file is in force before the update. Each bad download must leave that year,
    // that file and the solved state as they were.
    writeFile(dataDir.path(), kTablesFileName, tablesText(2012));
    downloader.ok = c.fetched;
    downloader.body = c.body;
    startWithUpdate();
    ASSERT_EQ(doc.tax.taxTableYear, 2012);
    prompter.push(PromptAnswer::Yes);

    EXPECT_EQ(commands().updateTables(), TableUpdateOutcome::DownloadFailed);
    ASSERT_EQ(prompter.asked().size(), 2u);
    EXPECT_EQ(prompter.asked()[1].text,
              "Failure downloading 2013 updates from Quarrydale Software (will continue using 2012 "
              "values and try again later).");
    EXPECT_EQ(prompter.asked()[1].icon, PromptIcon::Critical);
    EXPECT_EQ(doc.tax.taxTableYear, 2012);
    EXPECT_EQ(readFile(dataDir.path(), kTablesFileName), tablesText(2012));
    EXPECT_TRUE(doc.app.planComplete);
    EXPECT_TRUE(fileMenuEnabled());
}

// The cases are: a failed fetch, an empty text, a non-tables text, a file cut to 40 values, and
// rates given as percents.
INSTANTIATE_TEST_SUITE_P(
    Downloads, BadDownloadTest,
    ::testing::Values(BadDownloadCase{"FetchFails", false, ""}, BadDownloadCase{"EmptyText", true, ""},
                      BadDownloadCase{"NotATablesFile", true, "<html>Not found</html>"},
                      BadDownloadCase{"CutShort", true, tablesText(2013, 40)},
                      // Ten for ten percent would make every tax a hundred times too large.
                      BadDownloadCase{"PercentRates", true, tablesText(2013, kTablesFileValues, 100)}),
    [](const auto& info) { return std::string(info.param.name); });

// No to the question returns Declined before any fetch, and no tables file is written.
TEST_F(ProbabilityTest, NoToTheQuestionFetchesNothing) {
    clock.set(makeDate(2013, 2, 1));
    settings.saveSetting(kAppName, kSettingsSection, kTablesServerKey, "http://tables.example");
    startWithUpdate();
    prompter.push(PromptAnswer::No);
    EXPECT_EQ(commands().updateTables(), TableUpdateOutcome::Declined);
    EXPECT_EQ(prompter.asked().size(), 1u);
    EXPECT_TRUE(downloader.urls.empty());
    EXPECT_TRUE(readFile(dataDir.path(), kTablesFileName).empty());
}

}  // namespace
}  // namespace kv::test
