#pragma once
// Printing and saving a picture of a window.
//
// Every window with a "Print..." button (graph, pie charts, ROI calculator)
// and the Planner's Print command go through the same two steps:
//
//   QString path = <name to offer>;
//   int copies = 1;
//   if (choosePrintTarget(dialogs, w, printer, prompter, path, copies)) {
//       <switch on the print-friendly look>
//       if (path.isEmpty()) for (int i = 0; i < copies; ++i) printOrSaveForm(w, "", printer, prompter);
//       else printOrSaveForm(w, path, printer, prompter);
//       <switch it off again>
//   }
//
// Each printOrSaveForm call for the printer is a print job of its own with one
// page. The print dialog's "Print to File (PDF)" destination is such a
// printer: the page goes into the PDF file named there. Only a name of a
// picture type typed there (".bmp", ".jpg") asks for a picture instead, in
// the picture save dialog: a BMP file, or a JPEG of quality 90 when the file
// name ends in ".jpg". A plan file's name (".tdw") is refused in both dialogs.

#include <QImage>
#include <QString>
#include <QStringList>


class QPrinter;
class QWidget;

namespace kv {

class Prompter;

// The picture save dialog's file types, in the form the program's commands
// write them: pictures only.
inline constexpr const char* kPictureSaveFilter = "Chart Files (*.bmp)|*.bmp";

// What the user chose in the print dialog.
struct PrintDialogChoice {
    bool printToFile = false;  // the print-to-file destination was chosen
    int copies = 1;            // the copies asked for
    QString fileName;          // with printToFile: the file named in the print dialog
};

// The two dialogs behind choosePrintTarget, so that tests can answer for the
// user. Each stands over `owner`, the window the user asked from.
class PrintTargetDialogs {
public:
    virtual ~PrintTargetDialogs() = default;
    // Shows the print dialog for `printer`: page ranges and selection are not
    // offered, printing to a file is. The printer picked stays selected in
    // `printer`. False when the dialog was cancelled or could not be shown.
    virtual bool showPrintDialog(QWidget* owner, QPrinter& printer, PrintDialogChoice& choice) = 0;
    // Shows the save dialog with `filter` ("Desc (*.a)|*.a|..."), the filter
    // at `filterIndex` selected and `fileName` offered; it asks before
    // replacing an existing file and adds no extension. On OK `fileName` is
    // the name chosen; false (name unchanged) on Cancel.
    virtual bool showSaveDialog(QWidget* owner, const QString& filter, int filterIndex, QString& fileName) = 0;
};

// QPrintDialog and QFileDialog over the owner, else over a parent window.
class QtPrintTargetDialogs final : public PrintTargetDialogs {
public:
    explicit QtPrintTargetDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    bool showPrintDialog(QWidget* owner, QPrinter& printer, PrintDialogChoice& choice) override;
    bool showSaveDialog(QWidget* owner, const QString& filter, int filterIndex, QString& fileName) override;

private:
    QWidget* parent_;
};

// Asks where the picture of `window` goes, in dialogs standing over it; once
// they close, `window` is in front and the active window again, whatever
// moved in the meantime. `path` comes in as the file name to offer in
// the save dialog and goes out as the picture file chosen, or "" for the
// printer; `copies` goes out as the number of copies to print (one
// printOrSaveForm call each).
// With the print-to-file destination the name typed in the print dialog
// decides: a picture name (".bmp", ".jpg", any case) opens the picture save
// dialog offering that name (with no name typed, `path`); any other name is a
// PDF file that `printer` writes, once ("" and one copy). A plan file's name
// is refused through `prompter`, in the print dialog (which shows again) and
// in the save dialog (which shows again). Cancelling the save dialog shows
// the print dialog again; cancelling the print dialog gives false and leaves
// `path` and `copies` as they were.
bool choosePrintTarget(PrintTargetDialogs& dialogs, QWidget* window, QPrinter& printer, Prompter& prompter,
                       QString& path, int& copies);

// Whether a name typed for printing to a file asks for a picture: its file
// name ends in ".bmp" or ".jpg" (any case).
bool isPictureFileName(const QString& path);

// Captures `window` as it looks now and prints it on one page of `printer`
// (path "") or saves it at `path`. Waits settleMilliseconds first (one second
// normally) so that the window finishes repainting after the dialogs and the
// caller's preparations; the user's input waits meanwhile. A failed save is
// told through `prompter`; failed printing is silent. True when the page was
// printed or the file written.
bool printOrSaveForm(QWidget& window, const QString& path, QPrinter& printer, Prompter& prompter,
                     int settleMilliseconds = 1000);

// The picture of the rectangle (left, top, width, height) of the window's
// client area, in pixels. Null for an empty rectangle.
QImage captureWindow(QWidget& window, int left, int top, int width, int height);

// Prints `picture` as one print job of one page, portrait, at the top-left
// corner of the printable area, as large as `scale` (0 < scale <= 1; any
// other value counts as 1) of the printable width or height allows with its
// shape kept. Steps that fail are skipped without a message; false when
// nothing could be printed.
bool printPicture(QPrinter& printer, const QImage& picture, double scale);

// The scale printPicture uses for the one asked for.
double effectivePrintScale(double scale);

struct PictureFit {
    double width = 0;
    double height = 0;
};

// The size at which a picture of pictureWidth x pictureHeight is drawn on a
// printable area of pageWidth x pageHeight (any one unit): a picture
// relatively wider than the area fills `scale` of its width, a relatively
// taller one `scale` of its height. 0 x 0 when either size is empty.
PictureFit fitPictureToPage(double pictureWidth, double pictureHeight, double pageWidth,
                            double pageHeight, double scale);

// The file name's own suffix (after its last "."; "" when it has none). Dots
// in the folders do not count.
QString fileNameSuffix(const QString& path);

// Whether a picture saved at `path` is written as JPEG: the file name ends in
// ".jpg", in any case.
bool isJpegPath(const QString& path);

// The file a BMP picture is written to: `path` itself when the file name ends
// in ".bmp" (any case), otherwise `path` with ".bmp" appended.
QString bmpFilePath(const QString& path);

}  // namespace kv
