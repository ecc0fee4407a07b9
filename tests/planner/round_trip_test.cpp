// A plan of every mode saved, reopened, saved again and reopened again: every
// box, every option and check box, the status strip and the dollar mode come
// back as they were, and the second file equals the first byte for byte.

#include <QDir>
#include <QFile>
#include <functional>

#include "planner_fixture.h"

namespace kv::test {
namespace {

struct RoundTripCase {
    const char* name;
    Date birth;
    // Puts the plan of this mode on the Planner (which shows the default
    // plan of the birth date, uncovered).
    std::function<void(PlannerTest&)> setUp;
};

// The Social Security age of every case but the one of the default age:
// 68 years are a whole number of days, so the file's whole-day start date
// of the Social Security event gives this age back unchanged.
void wholeDaySocialSecurityAge(PlannerTest& t) { t.type("SSAgeTxt", "68"); }

void solve(PlannerTest& t) { t.click("Command1_10"); }

const RoundTripCase kCases[] = {
    {"PreRetirementOff", makeDate(1955, 3, 1),
     [](PlannerTest& t) {
         wholeDaySocialSecurityAge(t);
         t.setChecked("PreToggle", false);
         t.setChecked("slaveDistribChk", false);
         t.type("distStartTxt", "62");
         t.type("deathTxt", "97");
         t.type("TDAssetsTxt", "400,000");
         solve(t);
     }},
    {"PostRetirementOff", makeDate(1966, 3, 1),
     [](PlannerTest& t) {
         wholeDaySocialSecurityAge(t);
         t.type("TDContribTxt", "9,000");
         t.setChecked("postToggle", false);
         t.type("goalNWTxt", "750,000");
         t.click("Command1_3");
     }},
    {"PreserveAssets", makeDate(1960, 8, 17),
     [](PlannerTest& t) {
         wholeDaySocialSecurityAge(t);
         t.type("TDAssetsTxt", "250,000");
         t.type("TAssetsTxt", "120,000");
         t.setChecked("OptionPreserve", true);
         solve(t);
     }},
    {"UnsolvedInFutureDollars", makeDate(1962, 11, 30),
     [](PlannerTest& t) {
         wholeDaySocialSecurityAge(t);
         t.type("TDAssetsTxt", "300,000");
         t.type("postAdjIncomeTxt", "4,000");
         solve(t);
         t.click("Text2");  // "Actual (Future) Dollars"
         t.type("TContribTxt", "2,500");
     }},
    {"SolvedInFutureDollars", makeDate(1958, 5, 9),
     [](PlannerTest& t) {
         wholeDaySocialSecurityAge(t);
         t.type("TDAssetsTxt", "180,000");
         t.type("inflationTxt", "2.75");
         t.setChecked("OptionHoH", true);
         t.setChecked("Check1", true);
         solve(t);
         t.click("Text2");
     }},
    {"DefaultSocialSecurityAge", makeDate(1966, 3, 1),
     [](PlannerTest& t) {
         t.type("TDAssetsTxt", "500,000");
         solve(t);
     }},
    {"EventsOfEveryKind", makeDate(1964, 1, 20),
     [](PlannerTest& t) {
         wholeDaySocialSecurityAge(t);
         t.type("TDAssetsTxt", "350,000");
         t.type("TAssetsTxt", "90,000");
         t.addEventsOfEveryKind();
         solve(t);
     }},
};

class RoundTripTest : public PlannerTest, public ::testing::WithParamInterface<RoundTripCase> {
protected:
    void SetUp() override {
        settings.saveSetting(kAppName, kSettingsSection, "Version", "Desk Release 2011");
        doc.plan.birthDate = GetParam().birth;
        start();
        planner().uncover();
    }
    std::string pathIn(const std::string& name) const {
        return QDir(dataDir.path()).filePath(QString::fromStdString(name)).toStdString();
    }
    QByteArray bytesOf(const std::string& path) const {
        QFile f(QString::fromStdString(path));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path;
        return f.readAll();
    }
    void saveAs(const std::string& path) {
        dialogs.push(path);
        trigger("mnuSaveAs");
        ASSERT_EQ(doc.app.planPath, path);
        ASSERT_FALSE(doc.app.planChanged);
    }
    void open(const std::string& path) {
        dialogs.push(path);
        trigger("mnuOpen");
        ASSERT_EQ(doc.app.planPath, path);
    }
};

TEST_P(RoundTripTest, SavedAndReopenedTwiceThePlanIsAsItWas) {
    GetParam().setUp(*this);
    ASSERT_TRUE(prompter.asked().empty()) << prompter.asked()[0].text;
    const std::string first = pathIn("first.tdw");
    const std::string second = pathIn("second.tdw");

    saveAs(first);
    const ShownPlan saved = shownPlan();
    open(first);
    EXPECT_EQ(showingDifferences(shownPlan(), saved), "") << "first reopen";
    EXPECT_FALSE(doc.app.planChanged);

    saveAs(second);
    open(second);
    EXPECT_EQ(showingDifferences(shownPlan(), saved), "") << "second reopen";
    EXPECT_TRUE(prompter.asked().empty()) << prompter.asked()[0].text;
    EXPECT_TRUE(bytesOf(second) == bytesOf(first)) << "the second file differs from the first";
}

INSTANTIATE_TEST_SUITE_P(EveryMode, RoundTripTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kv::test
