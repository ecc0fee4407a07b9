// File Print: the picture of the Planner to the printer (once per copy) or to
// a BMP or JPEG file, never over a plan or a report file.

#include <QDir>
#include <QFile>

#include "planner_fixture.h"

namespace kv::test {
namespace {

TEST(PrintNames, TheOfferedNameIsThePlansPathAsAPicture) {
    struct Case {
        const char* planPath;
        const char* offered;
    };
    const Case cases[] = {
        {"/home/ann/Plans/Retire Early.tdw", "/home/ann/Plans/Retire Early.bmp"},
        {"/home/ann/Plans/RETIRE.TDW", "/home/ann/Plans/RETIRE.bmp"},
        {"Untitled", "Untitled.bmp"},
        {"/home/ann/v1.2/plan", "/home/ann/v1.2/plan.bmp"},  // a dot in a folder is no extension
    };
    for (const Case& c : cases) EXPECT_EQ(printOfferedName(c.planPath), c.offered) << c.planPath;
}

TEST(PrintNames, APlanOrReportNameBecomesABitmapNameAndOthersStay) {
    struct Case {
        const char* chosen;
        const char* target;
    };
    const Case cases[] = {
        {"/d/Planner.tdw", "/d/Planner.bmp"},
        {"/d/Planner.TDW", "/d/Planner.bmp"},
        {"/d/Report.rpt", "/d/Report.bmp"},
        {"/d/Planner.JPG", "/d/Planner.JPG"},  // kept: JPEG is told without regard to case
        {"/d/Mixed Case Shot", "/d/Mixed Case Shot"},
        {"/d/old.tdw/Shot", "/d/old.tdw/Shot"},  // the folder's ".tdw" is not the file's
        {"/d/Shot.tdw.png", "/d/Shot.tdw.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(printTargetPath(c.chosen), c.target) << c.chosen;
}

// A picture output that records what the Print command asked of it.
class RecordingPicture final : public PictureOutput {
public:
    bool choosePrintTarget(std::string& path, int& copies) override {
        offered.push_back(path);
        if (!answer) return false;
        path = *answer;
        copies = answerCopies;
        return true;
    }
    void printOrSaveForm(QWidget* form, const std::string& path) override { outputs.push_back({form, path}); }
    std::optional<std::string> answer;
    int answerCopies = 1;
    std::vector<std::string> offered;
    std::vector<std::pair<QWidget*, std::string>> outputs;
};

class PrintCommandTest : public PlannerTest {
protected:
    void SetUp() override {
        settings.saveSetting(kAppName, kSettingsSection, "Version", "Desk Release 2011");
        doc.plan.birthDate = makeDate(1966, 3, 1);
        services.windows.picture = &picture;
        start();
        planner().uncover();
    }
    RecordingPicture picture;
};

TEST_F(PrintCommandTest, CancelPrintsNothing) {
    find<QAction>("mnuPrint")->trigger();
    ASSERT_EQ(picture.offered.size(), 1u);
    EXPECT_EQ(picture.offered[0], "Untitled.bmp");
    EXPECT_TRUE(picture.outputs.empty());
}

TEST_F(PrintCommandTest, ThePrinterGetsOnePictureOfThePlannerPerCopy) {
    picture.answer = "";
    picture.answerCopies = 3;
    find<QAction>("Toolbar1_5")->trigger();  // "Print this Page"
    ASSERT_EQ(picture.outputs.size(), 3u);
    for (const auto& [window, path] : picture.outputs) {
        EXPECT_EQ(window, form.get());
        EXPECT_EQ(path, "");
    }
}

TEST_F(PrintCommandTest, AFileGetsOnePictureAndNeverReplacesThePlan) {
    const std::string plan = QDir(dataDir.path()).filePath("Our Plan.tdw").toStdString();
    dialogs.push(plan);
    ASSERT_TRUE(files().saveAs());
    picture.answer = plan;  // the user picked the plan file itself
    picture.answerCopies = 2;
    files().print();
    EXPECT_EQ(picture.offered.back(), QDir(dataDir.path()).filePath("Our Plan.bmp").toStdString());
    ASSERT_EQ(picture.outputs.size(), 1u);
    EXPECT_EQ(picture.outputs[0].second, QDir(dataDir.path()).filePath("Our Plan.bmp").toStdString());
}

}  // namespace
}  // namespace kv::test
