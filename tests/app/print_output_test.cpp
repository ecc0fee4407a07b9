// The Print command with the picture output of the charts, as the program's
// main hands it to the Planner: a picture of the Planner to the printer or to
// a BMP or JPEG file.

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPrinter>
#include <QRegularExpression>

#include "charts/charts_picture_output.h"
#include "planner/planner_fixture.h"
#include "support/scripted_print_target_dialogs.h"

namespace kv::test {
namespace {

// The real picture output with scripted dialogs and no wait before the capture.
class PrintOutputTest : public PlannerTest {
protected:
    void SetUp() override {
        services.windows.picture = &output;  // as main hands it over
        startUncovered();
    }
    QString file(const char* name) const { return QDir(dataDir.path()).filePath(QString::fromUtf8(name)); }
    void printToFile(const QString& name) {
        printDialogs.pushPrint(PrintDialogChoice{true, 1});
        printDialogs.pushSave(name);
        files().print();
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
    files().print();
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
    files().print();
    EXPECT_EQ(printDialogs.printDialogsShown(), 1);
    EXPECT_TRUE(QDir(dataDir.path()).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace kv::test
