// File Print: the picture of the Planner to the printer (once per copy) or to
// a BMP or JPEG file, never over a plan or a report file.

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPrinter>
#include <QRegularExpression>

#include "charts/picture_output.h"
#include "planner/planner_printing.h"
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
        form->uncover();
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
    ASSERT_TRUE(form->mnuSaveAs_Click());
    picture.answer = plan;  // the user picked the plan file itself
    picture.answerCopies = 2;
    form->mnuPrint_Click();
    EXPECT_EQ(picture.offered.back(), QDir(dataDir.path()).filePath("Our Plan.bmp").toStdString());
    ASSERT_EQ(picture.outputs.size(), 1u);
    EXPECT_EQ(picture.outputs[0].second, QDir(dataDir.path()).filePath("Our Plan.bmp").toStdString());
}

// The real picture output with scripted dialogs and no wait before the capture.
class PrintOutputTest : public PlannerTest {
protected:
    void SetUp() override {
        settings.saveSetting(kAppName, kSettingsSection, "Version", "Desk Release 2011");
        doc.plan.birthDate = makeDate(1966, 3, 1);
        services.windows.picture = &output;
        start();
        form->uncover();
    }
    QString file(const char* name) const { return QDir(dataDir.path()).filePath(QString::fromUtf8(name)); }
    void printToFile(const QString& name) {
        printDialogs.pushPrint(PrintDialogChoice{true, 1});
        printDialogs.pushSave(name);
        form->mnuPrint_Click();
    }
    ScriptedPrintTargetDialogs printDialogs;
    ChartsPictureOutput output{printDialogs, prompter, 0};
};

TEST_F(PrintOutputTest, PrintToFileWritesABitmapOfThePlannersSize) {
    printToFile(file("Planner Shot.tdw"));
    ASSERT_EQ(printDialogs.saveRequests().size(), 1u);
    EXPECT_EQ(printDialogs.saveRequests()[0].fileName, QString("Untitled.bmp"));
    EXPECT_FALSE(QFile::exists(file("Planner Shot.tdw")));
    QImageReader reader(file("Planner Shot.bmp"));
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
    const QImage picture = reader.read();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), form->size());
    EXPECT_TRUE(prompter.asked().empty());
}

TEST_F(PrintOutputTest, PrintToAJpgNameWritesAJpegOfThePlannersSize) {
    printToFile(file("Planner Shot.JPG"));
    QImageReader reader(file("Planner Shot.JPG"));
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage picture = reader.read();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), form->size());
    EXPECT_FALSE(QFile::exists(file("Planner Shot.JPG.bmp")));
}

TEST_F(PrintOutputTest, PrintingToAPdfPrinterMakesOnePage) {
    const QString pdf = file("planner.pdf");
    output.printer().setOutputFormat(QPrinter::PdfFormat);
    output.printer().setOutputFileName(pdf);
    printDialogs.pushPrint(PrintDialogChoice{false, 1});
    form->mnuPrint_Click();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_TRUE(bytes.startsWith("%PDF"));
    const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    EXPECT_EQ(QString::fromLatin1(bytes).count(page), 1);
    EXPECT_TRUE(printDialogs.saveRequests().empty());
}

TEST_F(PrintOutputTest, CancelInThePrintDialogWritesNothing) {
    printDialogs.pushPrint(std::nullopt);
    form->mnuPrint_Click();
    EXPECT_EQ(printDialogs.printDialogsShown(), 1);
    EXPECT_TRUE(QDir(dataDir.path()).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace kv::test
