// The Print command with the picture output of the charts, as the program's
// main hands it to the Planner: a picture of the Planner to the printer, to a
// PDF file or to a BMP or JPEG file, never over a plan file.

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

// The pages of the PDF file at `path`; -1 when it is none.
int pdfPages(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = f.readAll();
    if (!bytes.startsWith("%PDF")) return -1;
    return static_cast<int>(
        QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"))));
}

// The real picture output with scripted dialogs and no wait before the capture.
class PrintOutputTest : public PlannerTest {
protected:
    void SetUp() override {
        services.windows.picture = &output;  // as main hands it over
        startUncovered();
    }
    QString file(const char* name) const { return QDir(dataDir.path()).filePath(QString::fromUtf8(name)); }
    void printToFile(const QString& name) {
        printDialogs.pushPrint(PrintDialogChoice{true, 1, {}});
        printDialogs.pushSave(name);
        files().print();
    }
    ScriptedPrintTargetDialogs printDialogs;
    ChartsPictureOutput output{printDialogs, prompter, 0};
};

TEST_F(PrintOutputTest, PrintToFileWritesABitmapOfThePlannersSize) {
    printToFile(file("Planner Shot"));
    ASSERT_EQ(printDialogs.saveRequests().size(), 1u);
    EXPECT_EQ(printDialogs.saveRequests()[0].fileName, QString("Untitled.bmp"));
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
    printDialogs.pushPrint(PrintDialogChoice{false, 1, {}});
    files().print();
    EXPECT_EQ(pdfPages(pdf), 1);
    EXPECT_TRUE(printDialogs.saveRequests().empty());
}

// Qt's "Print to File (PDF)": the PDF named in the print dialog is written,
// with the Planner's picture on its one page; no save dialog comes.
TEST_F(PrintOutputTest, PrintToFileAsPdfWritesThePdf) {
    const QString pdf = file("Smith.pdf");
    printDialogs.pushPrint(PrintDialogChoice{true, 2, pdf});
    files().print();
    EXPECT_TRUE(printDialogs.saveRequests().empty());
    EXPECT_EQ(pdfPages(pdf), 1);
    EXPECT_FALSE(QFile::exists(pdf + ".bmp"));
    EXPECT_TRUE(prompter.asked().empty());
}

// A plan file's name is refused in the print dialog and in the picture's save
// dialog: the plan stays as it was.
TEST_F(PrintOutputTest, APlanFilesNameIsRefused) {
    const QString plan = file("Smith.tdw");
    QFile planFile(plan);
    ASSERT_TRUE(planFile.open(QIODevice::WriteOnly));
    planFile.write("the plan");
    planFile.close();
    printDialogs.pushPrint(PrintDialogChoice{true, 1, plan});  // as a PDF
    printDialogs.pushPrint(PrintDialogChoice{true, 1, {}});    // as a picture
    printDialogs.pushSave(plan);
    printDialogs.pushSave(file("Smith.bmp"));
    files().print();
    EXPECT_EQ(printDialogs.printDialogsShown(), 2);
    EXPECT_EQ(printDialogs.saveRequests().size(), 2u);
    ASSERT_EQ(prompter.asked().size(), 2u);
    EXPECT_TRUE(prompter.asked()[0].text.starts_with(plan.toStdString() + "\n\n"));
    ASSERT_TRUE(planFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(planFile.readAll(), QByteArray("the plan"));
    EXPECT_EQ(QImageReader(file("Smith.bmp")).format(), QByteArray("bmp"));
}

TEST_F(PrintOutputTest, CancelInThePrintDialogWritesNothing) {
    printDialogs.pushPrint(std::nullopt);
    files().print();
    EXPECT_EQ(printDialogs.printDialogsShown(), 1);
    EXPECT_TRUE(QDir(dataDir.path()).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace kv::test
