// File Print: the picture of the Planner to the printer (once per copy) or to
// a BMP or JPEG file, never over a plan or a report file.

#include <QDir>
#include <QFile>

#include "planner_fixture.h"
#include "platform/picture_names.h"
#include "support/recording_picture.h"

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
    for (const Case& c : cases) EXPECT_EQ(pictureOfferedName(c.planPath), c.offered) << c.planPath;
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
    for (const Case& c : cases) EXPECT_EQ(pictureTargetPath(c.chosen), c.target) << c.chosen;
}

class PrintCommandTest : public PlannerTest {
protected:
    void SetUp() override {
        settings.saveSetting(kAppName, kSettingsSection, "Version", "Desk Release 2011");
        doc.plan.birthDate = makeDate(1966, 3, 1);
        services.windows.picture = &picture;
        start();
        planner().uncover();
    }
    RecordingPicture picture;  // records what the Print command asked of it
};

TEST_F(PrintCommandTest, CancelPrintsNothing) {
    find<QAction>("mnuPrint")->trigger();
    ASSERT_EQ(picture.offered.size(), 1u);
    EXPECT_EQ(picture.offered[0], "Untitled.bmp");
    EXPECT_TRUE(picture.captures.empty());
}

TEST_F(PrintCommandTest, ThePrinterGetsOnePictureOfThePlannerPerCopy) {
    picture.answer = "";
    picture.answerCopies = 3;
    find<QAction>("Toolbar1_5")->trigger();  // "Print this Page"
    ASSERT_EQ(picture.captures.size(), 3u);
    for (const RecordingPicture::Capture& c : picture.captures) {
        EXPECT_EQ(c.form, form.get());
        EXPECT_EQ(c.path, "");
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
    ASSERT_EQ(picture.captures.size(), 1u);
    EXPECT_EQ(picture.captures[0].path, QDir(dataDir.path()).filePath("Our Plan.bmp").toStdString());
}

}  // namespace
}  // namespace kv::test
