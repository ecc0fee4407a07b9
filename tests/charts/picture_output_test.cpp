// Printing and saving a picture of a window: the choice of target, the file
// name rules, the page layout, and the files and pages that come out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "charts/picture_output.h"
#include "platform/file_dialogs.h"
#include "platform/prompter.h"
#include "support/scripted_print_target_dialogs.h"
#include "support/scripted_prompter.h"

namespace kv {
namespace {

// ---- file name rules -------------------------------------------------------

TEST(PictureFileNameTest, OnlyTheFileNamesOwnSuffixDecides) {
    // Each case pairs a path with whether it counts as JPEG and, for non-JPEG names, the BMP path
    // expected; the table shows that only the last path component's suffix decides, compared in
    // any case, that ".jpeg" is not JPEG, and that a ".bmp" suffix in any case is kept while every
    // other name gets ".bmp" appended.
    struct Case {
        const char* path;
        bool jpeg;
        const char* bmpPath;  // where a BMP goes (unused for JPEG names)
    };
    // For example "x.jpg/pic" has its dot only in a folder name, so it is not JPEG and becomes
    // "x.jpg/pic.bmp", while "chart.png" keeps its suffix and gains ".bmp" after it.
    const Case cases[] = {
        {"pic.jpg", true, ""},
        {"pic.JPG", true, ""},
        {"/home/Ann/Plans/Chart.Jpg", true, ""},
        {"a.jpg.bmp", false, "a.jpg.bmp"},
        {"x.jpg/pic", false, "x.jpg/pic.bmp"},
        {"/plans/chart", false, "/plans/chart.bmp"},
        {"chart.png", false, "chart.png.bmp"},
        {"chartjpg", false, "chartjpg.bmp"},
        {"chartbmp", false, "chartbmp.bmp"},
        {"Chart.BMP", false, "Chart.BMP"},
        {"dir.bmp/chart", false, "dir.bmp/chart.bmp"},
        {"pic.jpeg", false, "pic.jpeg.bmp"},
    };
    // bmpFilePath is checked only for non-JPEG names, since a JPEG name is written under its own
    // name.
    for (const Case& c : cases) {
        EXPECT_EQ(isJpegPath(c.path), c.jpeg) << c.path;
        if (!c.jpeg) {
            EXPECT_EQ(bmpFilePath(c.path), QString(c.bmpPath)) << c.path;
        }
    }
    // The suffix is the text after the last dot of the last component: "/a.b/c.tar.gz" gives "gz",
    // not "tar.gz", and a dot only in a folder gives an empty suffix.
    EXPECT_EQ(fileNameSuffix("x.jpg/pic"), QString());
    EXPECT_EQ(fileNameSuffix("/a.b/c.tar.gz"), QString("gz"));
}

TEST(PictureFileNameTest, SaveDialogOffersOnlyThePictureType) {
    // The raw filter has the form "label|pattern" (see the save requests below); qtFileFilter
    // keeps only the label part that Qt shows.
    EXPECT_EQ(qtFileFilter(kPictureSaveFilter), QString("Chart Files (*.bmp)"));
}

// A typed print-to-file name is a picture only with a ".bmp" or ".jpg" suffix in any case on its
// last component; PDF, PNG, no suffix and a suffix on a folder all fall to the printer.
TEST(PictureFileNameTest, PictureNamesTypedForPrintingToAFile) {
    const struct {
        const char* typed;
        bool picture;
    } cases[] = {
        {"/d/shot.bmp", true}, {"/d/shot.BMP", true}, {"/d/shot.jpg", true}, {"/d/Shot.Jpg", true},
        {"/d/shot.pdf", false}, {"/d/shot", false},   {"/d/shot.png", false}, {"/d/x.bmp/shot", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isPictureFileName(c.typed), c.picture) << c.typed;
}

// ---- page layout -----------------------------------------------------------

TEST(PrintLayoutTest, PictureFillsItsShareOfTheLimitingSide) {
    // A NaN scale shows that a value that is not a number falls back to a scale of 1, like 0,
    // negatives and values above 1.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        double picW, picH, scale, expectW, expectH;
    };
    // Printable area 1000 x 2000 in every case.
    const Case cases[] = {
        {"wider than the page", 300, 100, 0.7, 700, 700.0 / 3},
        {"taller than the page", 100, 400, 0.7, 350, 1400},
        {"same shape as the page", 50, 100, 0.7, 700, 1400},
        {"scale 0 prints at 1", 300, 100, 0, 1000, 1000.0 / 3},
        {"scale 1.5 prints at 1", 100, 400, 1.5, 500, 2000},
        {"scale 1 is kept", 100, 400, 1, 500, 2000},
        {"negative scale prints at 1", 50, 100, -0.5, 1000, 2000},
        {"scale not a number prints at 1", 50, 100, nan, 1000, 2000},
        {"empty picture draws nothing", 0, 100, 0.7, 0, 0},
    };
    // The side with the smaller page-to-picture ratio limits: 300x100 on 1000x2000 gives ratios
    // 3.33 and 20, so the width is 1000*0.7=700 and the height 700/3; 100x400 gives 10 and 5, so
    // the height is 2000*0.7=1400 and the width 350.
    for (const Case& c : cases) {
        // Arguments are picture width and height, printable width and height, then the scale; a
        // picture with a zero side fits to 0x0.
        const PictureFit fit = fitPictureToPage(c.picW, c.picH, 1000, 2000, c.scale);
        EXPECT_NEAR(fit.width, c.expectW, 1e-9) << c.what;
        EXPECT_NEAR(fit.height, c.expectH, 1e-9) << c.what;
    }
    // A scale inside (0, 1] is passed through unchanged.
    EXPECT_DOUBLE_EQ(effectivePrintScale(0.7), 0.7);
}

// ---- choosing the target ---------------------------------------------------

// Makes w the active window, as a click on it would.
void activateWindow(QWidget* w) {
    w->activateWindow();
    QApplication::setActiveWindow(w);
    // Processing events here lets the activation take effect before the caller goes on to check or
    // change it.
    QApplication::processEvents();
}

// Each case queues print-dialog and save-dialog answers that the scripted dialogs hand out in
// order; a nullopt answer is a cancel.
TEST(ChoosePrintTargetTest, ScriptedDialogRounds) {
    using Print = std::optional<PrintDialogChoice>;
    using Save = std::optional<QString>;
    // On a cancel path keeps "offered.bmp" and copies keeps 7; on the printer or PDF route path
    // ends empty.
    struct Case {
        const char* what;
        std::vector<Print> prints;
        std::vector<Save> saves;
        bool result;
        QString path;  // after the call; the call starts with "offered.bmp"
        int copies;    // after the call; starts at 7
        int printDialogs;
        QStringList offered;  // the name each save dialog offered
        int refusals;         // plan-file names refused with a message
    };
    // The fields are the print-to-file flag, the copy count and the typed file name, in that
    // order.
    const PrintDialogChoice toPrinter{false, 1, {}};
    // The print-to-file destination with no name typed (a dialog that has no
    // field for one), and with a picture's name typed.
    const PrintDialogChoice toFile{true, 1, {}};
    // Two copies here end as copies == 2, so the picture route keeps the dialog's count, while a
    // PDF always ends at one copy.
    const PrintDialogChoice toBitmap{true, 2, "/Plans/Ann/Shot.BMP"};
    // The uppercase ".TDW" is still refused, so the plan-file check ignores case.
    const PrintDialogChoice toPlan{true, 1, "/Plans/Ann/Smith.TDW"};
    const Case cases[] = {
        {"printer with three copies", {PrintDialogChoice{false, 3, {}}}, {}, true, "", 3, 1, {}, 0},
        {"copies below one count as one", {PrintDialogChoice{false, 0, {}}}, {}, true, "", 1, 1, {}, 0},
        {"print dialog cancelled", {std::nullopt}, {}, false, "offered.bmp", 7, 1, {}, 0},
        {"a PDF is written by the printer, once", {PrintDialogChoice{true, 3, "/Plans/Ann/Smith.pdf"}},
         {}, true, "", 1, 1, {}, 0},
        {"a name of no picture type is a PDF too", {PrintDialogChoice{true, 1, "/Plans/Ann/print"}},
         {}, true, "", 1, 1, {}, 0},
        {"a picture's name opens the picture save dialog with it", {toBitmap},
         {QString("/Plans/Ann/Shot.BMP")}, true, "/Plans/Ann/Shot.BMP", 2, 1,
         {"/Plans/Ann/Shot.BMP"}, 0},
        {"a plan file's name in the print dialog is refused", {toPlan, std::nullopt}, {}, false,
         "offered.bmp", 7, 2, {}, 1},
        {"refused, then the printer", {toPlan, toPrinter}, {}, true, "", 1, 2, {}, 1},
        {"a plan file's name in the save dialog is refused and it shows again", {toFile},
         {QString("/Plans/Ann/Smith.tdw"), QString("/Plans/Ann/Smith.bmp")}, true,
         "/Plans/Ann/Smith.bmp", 1, 1, {"offered.bmp", "offered.bmp"}, 1},
        {"file chosen, case kept", {toFile}, {QString("/Plans/Ann/Chart.JPG")}, true,
         "/Plans/Ann/Chart.JPG", 1, 1, {"offered.bmp"}, 0},
        {"save cancelled, then print cancelled", {toFile, std::nullopt}, {std::nullopt}, false,
         "offered.bmp", 7, 2, {"offered.bmp"}, 0},
        {"save cancelled, then the printer", {toFile, toPrinter}, {std::nullopt}, true, "", 1, 2,
         {"offered.bmp"}, 0},
        {"empty name counts as cancelled", {toFile, std::nullopt}, {QString()}, false,
         "offered.bmp", 7, 2, {"offered.bmp"}, 0},
        {"second file round succeeds", {toFile, toFile}, {std::nullopt, QString("b.bmp")}, true,
         "b.bmp", 1, 2, {"offered.bmp", "offered.bmp"}, 0},
    };
    // The window printed, and another that takes the front while the dialogs
    // are up (as a window manager may give it to the Planner).
    QWidget asking;
    QWidget other;
    // Both windows are shown so that activation can move between them.
    for (QWidget* w : {&asking, &other}) w->show();
    for (const Case& c : cases) {
        // A fresh dialog script and prompter per case keep queued answers and records from
        // carrying over.
        ScriptedPrintTargetDialogs dialogs;
        ScriptedPrompter prompter;
        for (const Print& p : c.prints) dialogs.pushPrint(p);
        for (const Save& s : c.saves) dialogs.pushSave(s);
        // Every dialog steals activation for the other window while it is up, so the checks below
        // show that choosePrintTarget gives it back to the asking window.
        dialogs.whileShown = [&other] { activateWindow(&other); };
        activateWindow(&asking);
        QPrinter printer;
        // The printer starts at five copies to show that the call leaves it at one.
        printer.setCopyCount(5);
        QString path = "offered.bmp";
        int copies = 7;
        // The result is true once a target is chosen; path and copies are in-out arguments.
        EXPECT_EQ(choosePrintTarget(dialogs, &asking, printer, prompter, path, copies), c.result) << c.what;
        // Every dialog stood over the window printed, which is the active
        // window again once they have closed.
        EXPECT_EQ(dialogs.owners(),
                  std::vector<QWidget*>(c.printDialogs + dialogs.saveRequests().size(), &asking))
            << c.what;
        // Lets the activation changes from the closing dialogs settle before the active window is
        // read.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &asking) << c.what;
        EXPECT_EQ(path, c.path) << c.what;
        EXPECT_EQ(copies, c.copies) << c.what;
        EXPECT_EQ(dialogs.printDialogsShown(), c.printDialogs) << c.what;
        QStringList offered;
        for (const auto& request : dialogs.saveRequests()) {
            // Only the picture type is offered, and it is selected.
            EXPECT_EQ(request.filter, QString("Chart Files (*.bmp)|*.bmp")) << c.what;
            EXPECT_EQ(request.filterIndex, 0) << c.what;
            // In the refusal case the save dialog shows again with "offered.bmp", not with the
            // refused plan-file name.
            offered << request.fileName;
        }
        EXPECT_EQ(offered, c.offered) << c.what;
        // An ASSERT here ends the whole test on a count mismatch, so later cases are not run.
        ASSERT_EQ(static_cast<int>(prompter.asked().size()), c.refusals) << c.what;
        for (const PromptRecord& told : prompter.asked()) {
            EXPECT_NE(told.text.find("plan file (\".tdw\")"), std::string::npos) << c.what;
            EXPECT_EQ(told.icon, PromptIcon::Exclamation) << c.what;
        }
        // Every print dialog opens with one copy, and each print job makes one.
        for (int preset : dialogs.presetCopies()) EXPECT_EQ(preset, 1) << c.what;
        // Even after a preset of five and dialog choices of three, the printer is left at one
        // copy; the count the caller needs comes back through copies.
        EXPECT_EQ(printer.copyCount(), 1) << c.what;
    }
}

TEST(ChoosePrintTargetTest, APdfNameSetsThePrinterToWriteThatFile) {
    ScriptedPrintTargetDialogs dialogs;
    ScriptedPrompter prompter;
    // An uppercase ".PDF" name with a space in it still counts as a PDF, and a null parent is
    // accepted.
    dialogs.pushPrint(PrintDialogChoice{true, 1, "/tmp/Smith Graph.PDF"});
    QPrinter printer;
    QString path = "Smith.bmp";
    int copies = 1;
    ASSERT_TRUE(choosePrintTarget(dialogs, nullptr, printer, prompter, path, copies));
    // The empty path tells the caller to print rather than save a picture.
    EXPECT_EQ(path, QString());
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer.outputFileName(), QString("/tmp/Smith Graph.PDF"));
    EXPECT_TRUE(dialogs.saveRequests().empty());
}

TEST(QtPrintTargetDialogsTest, SaveDialogShowsTheChartFilterAndKeepsTheTypedNameOverTheWindowAskedFrom) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The dialog stands over the window asked from, not over the Planner.
    QWidget planner;
    QWidget asking;
    // The dialogs are built over the planner window, yet the save dialog must take the asking
    // window as its parent.
    QtPrintTargetDialogs dialogs(&planner);
    const QWidget* owner = nullptr;
    QStringList filters;
    QString selectedFilter;
    bool confirmsOverwrite = false;
    QString defaultSuffix = "unset";
    const QString typed = dir.filePath("New Chart.JPG");
    // Answers the dialog once it is up, as a user would.
    QTimer::singleShot(0, [&] {
        // If the active modal widget is not a QFileDialog, nothing is recorded or answered and the
        // 5000 ms timer closes it instead.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        owner = dialog->parentWidget();
        filters = dialog->nameFilters();
        selectedFilter = dialog->selectedNameFilter();
        // The overwrite question is on unless DontConfirmOverwrite is set.
        confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        // An empty default suffix means the typed "New Chart.JPG" is not given ".bmp" on top.
        defaultSuffix = dialog->defaultSuffix();
        dialog->selectFile(typed);
        // accept is protected in QFileDialog, so the call goes through the public QDialog
        // declaration and still reaches QFileDialog's override.
        static_cast<QDialog*>(dialog)->accept();
    });
    // Should the dialog not be found, it is closed so that the run goes on.
    QTimer::singleShot(5000, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    QString name = "offered.bmp";
    ASSERT_TRUE(dialogs.showSaveDialog(&asking, kPictureSaveFilter, 0, name));
    EXPECT_EQ(owner, &asking);
    // The typed JPEG name comes back as typed, although only the BMP filter is offered.
    EXPECT_EQ(name, typed);
    EXPECT_EQ(filters, QStringList({"Chart Files (*.bmp)"}));
    EXPECT_EQ(selectedFilter, QString("Chart Files (*.bmp)"));
    EXPECT_TRUE(confirmsOverwrite);
    EXPECT_EQ(defaultSuffix, QString());
}

TEST(QtPrintTargetDialogsTest, PrintToFileBringsTheNameTypedInThePrintDialogOverTheWindowAskedFrom) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QWidget planner;
    QWidget asking;
    QtPrintTargetDialogs dialogs(&planner);
    QPrinter printer;
    const QString pdf = dir.filePath("Smith.pdf");
    // Setting an output file name makes the print dialog open on its print-to-file destination.
    printer.setOutputFileName(pdf);  // the "Print to File (PDF)" destination
    const QWidget* owner = nullptr;
    QTimer::singleShot(0, [&owner] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        owner = dialog->parentWidget();
        dialog->accept();
    });
    QTimer::singleShot(5000, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    PrintDialogChoice choice;
    // The dialog fills choice from the printer's state once it is accepted.
    ASSERT_TRUE(dialogs.showPrintDialog(&asking, printer, choice));
    EXPECT_EQ(owner, &asking);
    EXPECT_TRUE(choice.printToFile);
    EXPECT_EQ(choice.fileName, pdf);
}

// ---- capture and output ----------------------------------------------------

// A window whose top half is red and bottom half blue, so that a picture of it
// shows whether it came out upright.
class TwoToneWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(0, 0, width(), height() / 2, Qt::red);
        // The blue part covers height() - height()/2 rows, so an odd height such as 77 gives 38
        // red and 39 blue rows with none left unpainted.
        p.fillRect(0, height() / 2, width(), height() - height() / 2, Qt::blue);
    }
};

bool nearly(QRgb actual, QRgb expected) {
    // Each channel may differ by under 40, enough for JPEG loss on flat colours.
    return std::abs(qRed(actual) - qRed(expected)) < 40 &&
           std::abs(qGreen(actual) - qGreen(expected)) < 40 &&
           std::abs(qBlue(actual) - qBlue(expected)) < 40;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty, so it never matches old content.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A failed ASSERT here returns only from this helper, but still marks the test as failed.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class PictureOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        window = std::make_unique<TwoToneWindow>();
        // An odd height checks that the two colour halves both come out in a picture.
        window->resize(123, 77);
        window->show();
    }
    // The size a picture of the window has on this screen.
    QSize pictureSize() const { return window->size() * window->devicePixelRatio(); }

    // An empty path prints on printer, any other saves a picture; the last argument is a wait
    // before capture, zero here.
    bool save(const QString& path) { return printOrSaveForm(*window, path, printer, prompter, 0); }

    QTemporaryDir dir;
    std::unique_ptr<TwoToneWindow> window;
    QPrinter printer;
    ScriptedPrompter prompter;
};

TEST_F(PictureOutputTest, CaptureOfAnEmptyRectangleIsNull) {
    // A zero-width rectangle yields a null image, while a real one is sized in device pixels.
    EXPECT_TRUE(captureWindow(*window, 0, 0, 0, 10).isNull());
    EXPECT_EQ(captureWindow(*window, 0, 0, 10, 5).size(), QSize(10, 5) * window->devicePixelRatio());
}

TEST_F(PictureOutputTest, NameWithoutBmpGetsItAndIsWrittenAsBitmap) {
    const QString path = dir.filePath("Chart");
    ASSERT_TRUE(save(path));
    // The name as given is not created; only the name with ".bmp" added is.
    EXPECT_FALSE(QFile::exists(path));
    QImageReader reader(path + ".bmp");
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
    const QImage image = reader.read();
    ASSERT_EQ(image.size(), pictureSize());
    // Rows near the top and the bottom tell an upright picture from a flipped one.
    EXPECT_EQ(image.pixel(60, 1), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(60, image.height() - 2), qRgb(0, 0, 255));
    EXPECT_TRUE(prompter.asked().empty());
}

TEST_F(PictureOutputTest, JpgNameInAnyCaseIsWrittenAsJpegOverAnOldFile) {
    const QString path = dir.filePath("Chart.JPG");
    // The old content shows that an existing file is replaced.
    writeFile(path, "an older picture");
    ASSERT_TRUE(save(path));
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage image = reader.read();
    ASSERT_EQ(image.size(), pictureSize());
    // Rows 2 and height-3 stay clear of the edges, where JPEG blocks blend the colours most.
    EXPECT_TRUE(nearly(image.pixel(60, 2), qRgb(255, 0, 0)));
    EXPECT_TRUE(nearly(image.pixel(60, image.height() - 3), qRgb(0, 0, 255)));
    // A JPEG name gets no ".bmp" added.
    EXPECT_FALSE(QFile::exists(path + ".bmp"));
    EXPECT_TRUE(prompter.asked().empty());
}

TEST_F(PictureOutputTest, JpgFolderDoesNotMakeAJpeg) {
    // A real folder named "x.jpg" checks the suffix rule on disk, not only on the name.
    ASSERT_TRUE(QDir(dir.path()).mkdir("x.jpg"));
    const QString path = dir.filePath("x.jpg/pic");
    ASSERT_TRUE(save(path));
    EXPECT_EQ(QImageReader(path + ".bmp").format(), QByteArray("bmp"));
}

TEST_F(PictureOutputTest, FailedSaveKeepsTheOldFileAndSaysSo) {
    // A name so long that the finished file cannot be given it: the write
    // fails at the last step, when the old file would be replaced.
    const QString longName = QString(250, QLatin1Char('p'));
    // A folder that cannot be written to (unless the tests run with the
    // rights to write anywhere, in which case that case is left out).
    const QString lockedDir = dir.filePath("locked");
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
    struct Case {
        QString path;
        const char* prefix;
    };
    std::vector<Case> cases = {
        {dir.filePath(longName + ".bmp"), "Failed to save to BMP "},
        {dir.filePath(longName + ".jpg"), "Failed to save to JPG "},
    };
    // The old files in the locked folder are written before it loses write permission.
    for (const QString& name : {QString("old.bmp"), QString("old.jpg")}) {
        writeFile(lockedDir + "/" + name, "the old picture");
    }
    QFile::setPermissions(lockedDir, QFile::ReadOwner | QFile::ExeOwner);
    // If a probe file can still be opened for writing, the process writes anywhere and the locked
    // cases are left out.
    const bool lockedHolds = !QFile(lockedDir + "/probe").open(QIODevice::WriteOnly);
    QFile::remove(lockedDir + "/probe");
    if (lockedHolds) {
        cases.push_back({lockedDir + "/old.bmp", "Failed to save to BMP "});
        cases.push_back({lockedDir + "/old.jpg", "Failed to save to JPG "});
    }
    for (const Case& c : cases) {
        // Long-name files get their old content here, since the locked ones already have it.
        if (!c.path.startsWith(lockedDir)) writeFile(c.path, "the old picture");
        // Prompts are cleared so each case counts only its own message.
        prompter.clear();
        EXPECT_FALSE(save(c.path)) << c.path.toStdString();
        EXPECT_EQ(readAll(c.path), QByteArray("the old picture")) << c.path.toStdString();
        ASSERT_EQ(prompter.asked().size(), 1u) << c.path.toStdString();
        const std::string expected = c.prefix + c.path.toStdString() + "\n";
        // rfind from position 0 checks that the message starts with the prefix, the full path and
        // a newline.
        EXPECT_EQ(prompter.asked()[0].text.rfind(expected, 0), 0u) << prompter.asked()[0].text;
        EXPECT_EQ(prompter.asked()[0].icon, PromptIcon::Exclamation);
    }
    // Write permission is restored so the temporary folder can be removed.
    QFile::setPermissions(lockedDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(PictureOutputTest, EmptyWindowSavesNothingAndSaysSo) {
    window->resize(0, 0);
    const QString path = dir.filePath("old.bmp");
    writeFile(path, "the old picture");
    EXPECT_FALSE(save(path));
    EXPECT_EQ(readAll(path), QByteArray("the old picture"));
    // One prompt says that nothing was saved.
    EXPECT_EQ(prompter.asked().size(), 1u);
}

TEST_F(PictureOutputTest, EmptyPathPrintsOnePage) {
    const QString pdf = dir.filePath("page.pdf");
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(save(""));
    const QByteArray bytes = readAll(pdf);
    ASSERT_TRUE(bytes.startsWith("%PDF"));
    // The lookahead keeps "/Pages" from being counted as a page.
    const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    EXPECT_EQ(QString::fromLatin1(bytes).count(page), 1);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_TRUE(prompter.asked().empty());
    // Nothing else was written beside the page.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"page.pdf"});
}

TEST_F(PictureOutputTest, LandscapePrinterIsTurnedToPortrait) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("page.pdf"));
    // The printer starts in landscape to show the call turns it to portrait.
    printer.setPageOrientation(QPageLayout::Landscape);
    ASSERT_TRUE(save(""));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

TEST_F(PictureOutputTest, WindowDeletedWhileWaitingIsNotCaptured) {
    // The window is created with new because deleteLater deletes it, so no smart pointer may own
    // it.
    auto* doomed = new TwoToneWindow;
    doomed->resize(40, 30);
    doomed->show();
    doomed->deleteLater();
    const QString path = dir.filePath("gone.bmp");
    // The wait lets the deletion happen; the capture must not touch the window.
    const bool saved = printOrSaveForm(*doomed, path, printer, prompter, 20);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace kv
