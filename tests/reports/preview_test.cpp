// "Print Report..." and "Print Detail...": the HTML file in the report's
// private temporary folder, the preview that shows, saves and prints it, and
// the clean-up that deletes only the files the report made.
//
// The golden HTML of the events plan is rewritten with KV_UPDATE_GOLDEN=1
// (review the change with git diff before committing it).

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QCheckBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QTextBrowser>

#include "reports/preview_window.h"
#include "reports/printed_sheets.h"
#include "reports/report_html.h"
#include "reports/report_options_window.h"
#include "reports/report_window_fixture.h"

namespace kv::test {
namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Paper of the usual shapes.
struct Paper {
    const char* what;
    QPageSize::PageSizeId size;
    QPageLayout::Orientation orientation;
    void setOn(QPrinter& printer) const {
        printer.setPageSize(QPageSize(size));
        printer.setPageOrientation(orientation);
    }
};
const Paper kUsualPapers[] = {
    {"A4", QPageSize::A4, QPageLayout::Portrait},
    {"Letter", QPageSize::Letter, QPageLayout::Portrait},
    {"A4 landscape", QPageSize::A4, QPageLayout::Landscape},
};

class PreviewTest : public ReportWindowTest {
protected:
    // A solved events plan, its report window, and "Print Report..." pressed.
    PreviewWindow& printReport() {
        solvePlan();
        openReport();
        button("Command2")->click();
        settle();
        PreviewWindow* p = window->preview();
        EXPECT_NE(p, nullptr);
        return *p;
    }
    void trigger(PreviewWindow& p, const char* key) {
        QAction* action = p.findChild<QAction*>(key);
        ASSERT_NE(action, nullptr) << key;
        action->trigger();
    }
};

TEST_F(PreviewTest, PrintReportWritesTheGoldenHtmlAndShowsIt) {
    PreviewWindow& p = printReport();
    const QString file = window->reportFilePath();
    // A private folder inside the temporary folder, the file named "_rpt".
    EXPECT_EQ(QFileInfo(file).fileName(), "_rpt");
    EXPECT_EQ(QFileInfo(QFileInfo(file).absolutePath()).absolutePath(), QFileInfo(temp.path()).absoluteFilePath());
    EXPECT_EQ(doc.app.reportFilePath, file.toStdString());

    const QByteArray html = readAll(file);
    const QString golden = QString(KV_REPORTS_GOLDEN_DIR) + "/events_today.html";
    if (qgetenv("KV_UPDATE_GOLDEN") == "1") {
        writeFile(golden, html);
    } else {
        EXPECT_EQ(html.toStdString(), readAll(golden).toStdString());
    }
    EXPECT_EQ(html.toStdString(), reportHtml(window->report(), true).html);

    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(p.windowTitle(), "Kestrelvane Report - Print Preview");
    const QString shown = p.browser()->toPlainText();
    EXPECT_TRUE(shown.contains("Beginning Profile as of 3/15/2011"));
    // Read as UTF-8: names, marks and the trademark sign as typed.
    EXPECT_TRUE(shown.contains(QString::fromUtf8("Zo\u00EB O'Brien & <Partner>")));
    EXPECT_TRUE(shown.contains(QString::fromUtf8("Kestrelvane\u2122 Retirement Plan")));
}

TEST_F(PreviewTest, PrintDetailWritesTheSelectedPeriod) {
    solvePlan();
    openReport();
    button("Command4")->click();
    button("Command6")->click();
    settle();
    ASSERT_NE(window->preview(), nullptr);
    const std::string html = readAll(window->reportFilePath()).toStdString();
    EXPECT_NE(html.find("    Savings Detail  -  Year 1.0"), std::string::npos);
    EXPECT_EQ(html.find("</body></html>"), std::string::npos);
    EXPECT_EQ(html, detailHtml(window->report(), window->detailText()).html);
}

TEST_F(PreviewTest, SaveWritesTheHtmlAndCanSaveAgain) {
    PreviewWindow& p = printReport();
    const QByteArray html = readAll(window->reportFilePath());
    const QString saved = temp.filePath("Smith Report");

    fileDialogs.push(saved.toStdString());
    trigger(p, "Save");
    ASSERT_EQ(fileDialogs.requests().size(), 1u);
    EXPECT_EQ(fileDialogs.requests()[0].fileName, "/home/ana/plans/smith&s\u00F6hne.html");
    EXPECT_EQ(fileDialogs.requests()[0].filter, "HTML Files (*.html)|*.html|All Files (*.*)|*.*");
    EXPECT_EQ(readAll(saved + ".html"), html);
    EXPECT_TRUE(prompter.asked().empty());
    // The temporary file stays while the preview is open.
    EXPECT_TRUE(QFile::exists(window->reportFilePath()));

    // A second Save over the same name asks first; Cancel keeps the file.
    writeFile(saved + ".html", "mine");
    fileDialogs.push(saved.toStdString() + ".html");
    prompter.push(PromptAnswer::Cancel);
    trigger(p, "Save");
    EXPECT_EQ(readAll(saved + ".html"), "mine");
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].text, saved.toStdString() + ".html already exists - overwrite it?");
    EXPECT_EQ(prompter.asked()[0].buttons, PromptButtons::OkCancel);
    EXPECT_EQ(prompter.asked()[0].icon, PromptIcon::Question);
    EXPECT_EQ(prompter.beeps(), 1);

    fileDialogs.push(saved.toStdString() + ".html");
    prompter.push(PromptAnswer::Ok);
    trigger(p, "Save");
    EXPECT_EQ(readAll(saved + ".html"), html);

    // An empty file is replaced without a question; a cancelled dialog writes nothing.
    writeFile(temp.filePath("empty.html"), "");
    fileDialogs.push(temp.filePath("empty.html").toStdString());
    prompter.clear();
    trigger(p, "Save");
    EXPECT_TRUE(prompter.asked().empty());
    EXPECT_EQ(readAll(temp.filePath("empty.html")), html);
    trigger(p, "Save");  // no answer left: cancelled
    EXPECT_EQ(fileDialogs.requests().size(), 5u);
}

TEST_F(PreviewTest, AFailedSaveIsReportedAndTheFileKept) {
    PreviewWindow& p = printReport();
    const QString missing = temp.filePath("no such folder/out.html");
    fileDialogs.push(missing.toStdString());
    trigger(p, "Save");
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].text.rfind("The report could not be saved as " + missing.toStdString(), 0), 0u);
    EXPECT_EQ(prompter.asked()[0].icon, PromptIcon::Exclamation);
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_TRUE(QFile::exists(window->reportFilePath()));

    fileDialogs.push(temp.filePath("out.html").toStdString());
    trigger(p, "Save");
    EXPECT_EQ(readAll(temp.filePath("out.html")), readAll(window->reportFilePath()));
}

TEST_F(PreviewTest, ClosingDeletesOnlyTheReportsOwnFile) {
    PreviewWindow& p = printReport();
    const QString file = window->reportFilePath();
    const QString privateFolder = QFileInfo(file).absolutePath();
    // Files the report did not make, beside it and in the folder above.
    const QString beside = privateFolder + "/_rpt_notes.txt";
    const QString above = temp.filePath("_rpt");
    const QString aboveToo = temp.filePath("_rpt_mine.html");
    for (const QString& f : {beside, above, aboveToo}) writeFile(f, "user");

    p.close();
    settle();
    EXPECT_FALSE(QFile::exists(file));
    for (const QString& f : {beside, above, aboveToo}) EXPECT_EQ(readAll(f), "user") << f.toStdString();
    EXPECT_EQ(window->preview(), nullptr);
}

TEST_F(PreviewTest, EscClosesThePreviewAndDeletesItsFile) {
    PreviewWindow& p = printReport();
    QPointer<PreviewWindow> preview(&p);
    const QString file = window->reportFilePath();
    ASSERT_TRUE(QFile::exists(file));
    // The key reaches the browser, which has the focus, and goes on to the window.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(p.browser(), &esc);
    settle();
    EXPECT_TRUE(preview.isNull());
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(window->preview(), nullptr);
}

TEST_F(PreviewTest, APrintCommandClosesThePreviousPreview) {
    PreviewWindow& first = printReport();
    QPointer<PreviewWindow> old(&first);
    button("Command2")->click();
    settle();
    EXPECT_TRUE(old.isNull());
    ASSERT_NE(window->preview(), nullptr);
    EXPECT_TRUE(QFile::exists(window->reportFilePath()));
}

TEST_F(PreviewTest, PrintingToAPdfGivesTheReportsPages) {
    PreviewWindow& p = printReport();
    const QString pdf = temp.filePath("report.pdf");
    printDialog.push(pdf);
    trigger(p, "Print");
    EXPECT_EQ(printDialog.shown, 1);
    const int pages = reportHtml(window->report(), true).pages;
    ASSERT_GT(pages, 3);
    // Every page of the report starts a sheet; one taller than a sheet goes on
    // to the next.
    const int sheets = pdfPageCount(pdf);
    EXPECT_GE(sheets, pages);
    EXPECT_LE(sheets, 2 * pages);
    EXPECT_TRUE(prompter.asked().empty());

    // Cancelling the print dialog prints nothing.
    QFile::remove(pdf);
    trigger(p, "Print");
    EXPECT_EQ(printDialog.shown, 2);
    EXPECT_FALSE(QFile::exists(pdf));
}

// The report on paper of any usual shape: its fixed-width text at a size one
// can read, never blown up, within margins of at least 15 mm.
TEST_F(PreviewTest, ThePrintedReportIsReadableWithinMargins) {
    PreviewWindow& p = printReport();
    for (const Paper& c : kUsualPapers) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFileName(temp.filePath(QString(c.what) + ".pdf"));
        c.setOn(printer);
        printer.setPageMargins(QMarginsF(2, 2, 2, 30), QPageLayout::Millimeter);
        const ReportPrintout out = p.printTo(printer);
        EXPECT_EQ(pdfPageCount(printer.outputFileName()), out.pages) << c.what;
        EXPECT_GE(out.textPointSize, 6.8) << c.what;
        EXPECT_LE(out.textPointSize, 10.0) << c.what;
        const QMarginsF m = printer.pageLayout().margins(QPageLayout::Millimeter);
        EXPECT_NEAR(m.left(), 15, 0.1) << c.what;
        EXPECT_NEAR(m.top(), 15, 0.1) << c.what;
        EXPECT_NEAR(m.right(), 15, 0.1) << c.what;
        EXPECT_NEAR(m.bottom(), 30, 0.1) << c.what;  // a larger margin is kept
    }
}

// The report on paper of each usual shape: whatever falls at the foot of a
// sheet, every line is drawn whole within the printable area of one sheet.
TEST_F(PreviewTest, EveryPrintedLineLiesWithinItsSheet) {
    PreviewWindow& p = printReport();
    for (const Paper& paper : kUsualPapers) {
        SCOPED_TRACE(paper.what);
        RecordingPrinter printer;
        paper.setOn(printer);
        const ReportPrintout out = p.printTo(printer);
        EXPECT_EQ(out.pages, printer.sheets());
        expectEverythingWithinThePrintableArea(printer);
    }
}

TEST_F(PreviewTest, PrintingToAPlanFilesNameIsRefused) {
    PreviewWindow& p = printReport();
    const QString plan = temp.filePath("Smith.TDW");
    writeFile(plan, "the plan");
    const QString pdf = temp.filePath("Smith.pdf");
    printDialog.push(plan);
    printDialog.push(pdf);
    trigger(p, "Print");
    EXPECT_EQ(printDialog.shown, 2);
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_TRUE(prompter.asked()[0].text.starts_with(plan.toStdString() + "\n\n"));
    EXPECT_EQ(readAll(plan), QByteArray("the plan"));
    EXPECT_TRUE(readAll(pdf).startsWith("%PDF"));
}

TEST_F(PreviewTest, BackAndForwardWithNothingToGoToChangeNothing) {
    PreviewWindow& p = printReport();
    const QString before = p.browser()->toPlainText();
    trigger(p, "Back");
    trigger(p, "Forward");
    EXPECT_EQ(p.browser()->toPlainText(), before);
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(&p, &f1);
    EXPECT_EQ(help.shown(), std::vector<int>{24});
}

TEST_F(PreviewTest, AFolderThatCannotBeMadeIsReported) {
    sv.temporaryFolder = "/proc/no-such-folder";
    solvePlan();
    openReport();
    button("Command2")->click();
    settle();
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].text.rfind("The report's temporary folder could not be made in /proc/no-such-folder", 0),
              0u);
    EXPECT_EQ(window->preview(), nullptr);
}

TEST_F(PreviewTest, AfterTheOptionsCancelAPrintCommandOnlyEnablesPrintReport) {
    solvePlan();
    openReport();
    ReportOptionsDialog* options = window->reportOptions();
    options->findChild<QPushButton*>("Command2")->click();  // Cancel
    EXPECT_FALSE(button("Command2")->isEnabled());

    button("Command4")->click();
    button("Command6")->click();  // Print Detail
    EXPECT_TRUE(button("Command2")->isEnabled());
    EXPECT_EQ(window->preview(), nullptr);
    EXPECT_TRUE(window->reportFilePath().isEmpty());
}

TEST_F(PreviewTest, WithoutTitlePagesTheReportHasNoAnchors) {
    solvePlan();
    openReport();
    window->reportOptions()->findChild<QCheckBox*>("titleChk")->setChecked(false);
    button("Command2")->click();
    settle();
    EXPECT_EQ(readAll(window->reportFilePath()).indexOf("<a name="), -1);
}

}  // namespace
}  // namespace kv::test
