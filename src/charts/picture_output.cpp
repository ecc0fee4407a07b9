#include "charts/picture_output.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#include "charts/dib_section.h"
#include "charts/image_file.h"
#include "model/format.h"
#include "platform/busy_pointer.h"
#include "platform/file_dialogs.h"
#include "platform/picture_names.h"
#include "platform/prompter.h"
#include "platform/window_routines.h"

namespace kv {

namespace {

// JPEG quality of saved pictures.
constexpr int kJpegQuality = 90;
// Share of the printable width or height a printed window fills.
constexpr double kPrintScale = 0.7;
// HiMetric units (0.01 mm) in a metre.
constexpr double kHiMetricPerMetre = 100000.0;
// Dots per metre of a picture that does not say (96 dots per inch).
constexpr double kDefaultDotsPerMetre = 96.0 / 0.0254;

// A picture's side in whole HiMetric units, from its pixels and resolution.
double hiMetric(int pixels, int dotsPerMetre) {
    const double dpm = dotsPerMetre > 0 ? dotsPerMetre : kDefaultDotsPerMetre;
    return roundHalfEven(pixels * kHiMetricPerMetre / dpm);
}

// Lets the window repaint for `milliseconds` before it is captured. Input
// events wait until afterwards, so the user cannot start another command
// (or close the window) in the middle of a print.
void settle(int milliseconds) {
    if (milliseconds <= 0) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

// ---- dialogs ---------------------------------------------------------------

bool QtPrintTargetDialogs::showPrintDialog(QWidget* owner, QPrinter& printer, PrintDialogChoice& choice) {
    QPrintDialog dialog(&printer, owner != nullptr ? owner : parent_);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Qt's print-to-file destination writes through the PDF engine, to the
    // file named in the dialog.
    choice.printToFile = printer.outputFormat() == QPrinter::PdfFormat;
    choice.fileName = choice.printToFile ? printer.outputFileName() : QString();
    choice.copies = printer.copyCount();
    return true;
}

bool QtPrintTargetDialogs::showSaveDialog(QWidget* owner, const QString& filter, int filterIndex,
                                          QString& fileName) {
    QFileDialog dialog(owner != nullptr ? owner : parent_);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = qtFileFilter(filter.toStdString()).split(QStringLiteral(";;"));
    dialog.setNameFilters(filters);
    if (filterIndex >= 0 && filterIndex < filters.size()) dialog.selectNameFilter(filters[filterIndex]);
    // The name offered lies beside the plan; an unsaved plan's bare name goes
    // into the documents folder.
    const QString start = dialogStartPath(fileName.toStdString(), {}, documentsFolder());
    if (fileName.isEmpty()) {
        dialog.setDirectory(start);
    } else {
        dialog.selectFile(start);
    }
    if (dialog.exec() != QDialog::Accepted) return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return false;
    fileName = chosen.front();
    return true;
}

// ---- choosing the target ---------------------------------------------------

namespace {

void refusePlanFileName(Prompter& prompter, const QString& name) {
    prompter.tell(planFileNameRefused(name.toStdString()), PromptIcon::Exclamation);
}

// The picture save dialog offering `name`; on OK `name` is the picture file
// chosen. A plan file's name is refused and the dialog shows again. False
// on Cancel.
bool choosePictureFile(PrintTargetDialogs& dialogs, QWidget* window, Prompter& prompter, QString& name) {
    for (;;) {
        QString chosen = name;
        // An empty name would mean "the printer" to the caller, so a dialog
        // that somehow returns one counts as cancelled.
        const bool saved =
            dialogs.showSaveDialog(window, QString::fromLatin1(kPictureSaveFilter), 0, chosen) && !chosen.isEmpty();
        // Let the windows under the closed dialog repaint before anything
        // captures them.
        QCoreApplication::processEvents();
        if (!saved) return false;
        if (!isPlanFileName(chosen.toStdString())) {
            name = chosen;
            return true;
        }
        refusePlanFileName(prompter, chosen);
    }
}

}  // namespace

bool isPictureFileName(const QString& path) {
    const QString suffix = fileNameSuffix(path);
    return suffix.compare(QLatin1String("bmp"), Qt::CaseInsensitive) == 0 || isJpegPath(path);
}

namespace {

// The dialogs' part of choosePrintTarget.
bool askPrintTarget(PrintTargetDialogs& dialogs, QWidget* window, QPrinter& printer, Prompter& prompter,
                    QString& path, int& copies) {
    for (;;) {
        printer.setCopyCount(1);
        PrintDialogChoice choice;
        if (!dialogs.showPrintDialog(window, printer, choice)) return false;
        // The caller prints one job per copy, so the printer itself must make
        // only one copy of each job.
        printer.setCopyCount(1);
        const int wanted = std::max(1, choice.copies);

        if (!choice.printToFile) {
            path.clear();
            copies = wanted;
            return true;
        }

        const QString typed = choice.fileName;
        if (isPlanFileName(typed.toStdString())) {
            refusePlanFileName(prompter, typed);
            continue;
        }
        if (!typed.isEmpty() && !isPictureFileName(typed)) {
            // The PDF destination: the printer writes the page into the file,
            // once (more copies would only write the same file again).
            if (printer.outputFormat() != QPrinter::PdfFormat) printer.setOutputFormat(QPrinter::PdfFormat);
            if (printer.outputFileName() != typed) printer.setOutputFileName(typed);
            path.clear();
            copies = 1;
            return true;
        }

        QString name = typed.isEmpty() ? path : typed;
        if (choosePictureFile(dialogs, window, prompter, name)) {
            path = name;
            copies = wanted;
            return true;
        }
        // Cancel in the save dialog goes back to the print dialog.
    }
}

}  // namespace

bool choosePrintTarget(PrintTargetDialogs& dialogs, QWidget* window, QPrinter& printer, Prompter& prompter,
                       QString& path, int& copies) {
    const QPointer<QWidget> asking(window);
    const bool chosen = askPrintTarget(dialogs, window, printer, prompter, path, copies);
    // A window manager may hand the front to another window when a dialog
    // closes (the Planner, say); the user goes on in the window asked from.
    if (asking != nullptr && asking->isVisible()) showInFront(asking);
    return chosen;
}

// ---- capture and output ----------------------------------------------------

QImage captureWindow(QWidget& window, int left, int top, int width, int height) {
    // QWidget::grab takes an empty rectangle to mean "the whole widget", so an
    // empty one is answered here.
    if (width <= 0 || height <= 0) return {};
    return window.grab(QRect(left, top, width, height)).toImage();
}

double effectivePrintScale(double scale) {
    // Zero, negative, too large or not a number: print at full size.
    if (!(scale > 0.0) || scale > 1.0) return 1.0;
    return scale;
}

PictureFit fitPictureToPage(double pictureWidth, double pictureHeight, double pageWidth,
                            double pageHeight, double scale) {
    const double s = effectivePrintScale(scale);
    const double printableWidth = pageWidth * s;
    const double printableHeight = pageHeight * s;
    if (!(pictureWidth > 0) || !(pictureHeight > 0) || !(printableWidth > 0) ||
        !(printableHeight > 0)) {
        return {};
    }
    const double pictureRatio = pictureWidth / pictureHeight;
    const double printerRatio = printableWidth / printableHeight;
    if (pictureRatio >= printerRatio) return {printableWidth, printableWidth / pictureRatio};
    return {printableHeight * pictureRatio, printableHeight};
}

bool printPicture(QPrinter& printer, const QImage& picture, double scale) {
    if (picture.isNull()) return false;
    // The shape of the picture is taken from its size in HiMetric units, as
    // the printed size of a picture is measured.
    const double widthHm = hiMetric(picture.width(), picture.dotsPerMeterX());
    const double heightHm = hiMetric(picture.height(), picture.dotsPerMeterY());
    if (widthHm <= 0 || heightHm <= 0) return false;

    printer.setPageOrientation(QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // The painter's origin is the top-left corner of the printable area and
    // the device's size is that area, in device pixels.
    const PictureFit fit = fitPictureToPage(widthHm, heightHm, painter.device()->width(),
                                            painter.device()->height(), scale);
    if (fit.width > 0 && fit.height > 0) {
        // One twip in from the left and two down, as the page was always laid out.
        const double twip = printer.resolution() / 1440.0;
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(1 * twip, 2 * twip, fit.width, fit.height), picture);
    }
    return painter.end();
}

QString fileNameSuffix(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

bool isJpegPath(const QString& path) {
    return fileNameSuffix(path).compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0;
}

QString bmpFilePath(const QString& path) {
    if (fileNameSuffix(path).compare(QLatin1String("bmp"), Qt::CaseInsensitive) == 0) return path;
    return path + QStringLiteral(".bmp");
}

bool printOrSaveForm(QWidget& window, const QString& path, QPrinter& printer, Prompter& prompter,
                     int settleMilliseconds) {
    BusyPointer busy;
    busy.set(true);

    const QPointer<QWidget> alive(&window);
    settle(settleMilliseconds);
    // Something may still have deleted the window while events ran.
    if (alive.isNull()) return false;

    const QImage picture = captureWindow(window, 0, 0, window.width(), window.height());

    if (path.isEmpty()) return printPicture(printer, picture, kPrintScale);

    QString message;
    bool ok = false;
    if (isJpegPath(path)) {
        DibSection dib;
        dib.createFromPicture(picture);
        ok = saveJpeg(dib, path, kJpegQuality, &message);
    } else {
        const QString target = bmpFilePath(path);
        QString reason;
        ok = writeImageFile(picture, target, "BMP", -1, &reason);
        if (!ok) message = QStringLiteral("Failed to save to BMP ") + target + QLatin1Char('\n') + reason;
    }
    busy.set(false);
    if (!ok) prompter.tell(message.toStdString(), PromptIcon::Exclamation);
    return ok;
}

}  // namespace kv
