#include "reports/preview_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QPrinter>
#include <QSaveFile>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include "engine/engine.h"
#include "model/records.h"
#include "model/settings_store.h"
#include "platform/file_dialogs.h"
#include "platform/help_service.h"
#include "platform/picture_names.h"
#include "platform/prompter.h"
#include "platform/window_routines.h"
#include "reports/report_files.h"
#include "reports/report_printing.h"
#include "reports/reports_host.h"

namespace kv {

namespace {


// The window's designed size: 13935 x 9225 twips.
constexpr QSize kPreviewSize(929, 615);

// Chart pictures that may lie beside the report file and are saved with it.
const char* const kPictureSuffixes[] = {"_pieChart.jpg", "_graph.jpg"};

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

// The file in the report's folder whose name is `name` compared without
// regard to case; empty when there is none.
QString findIgnoringCase(const QString& folder, const QString& name) {
    const QStringList entries = QDir(folder).entryList(QDir::Files);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return QDir(folder).filePath(entry);
    }
    return {};
}

// Copies `from` over `to` through a temporary file beside `to`, so a failed
// copy never leaves a broken file. The error text is empty on success.
QString copyReplacing(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) return source.errorString();
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError) return source.errorString();
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly)) return target.errorString();
    if (target.write(bytes) != bytes.size()) {
        const QString error = target.errorString();
        target.cancelWriting();
        return error;
    }
    if (!target.commit()) return target.errorString();
    return {};
}

}  // namespace

PreviewWindow::PreviewWindow(const ReportServices& services, QString reportFile,
                             QStringList madeFiles, QWidget* parent)
    : QWidget(parent, Qt::Window),
      sv_(services),
      reportFile_(std::move(reportFile)),
      madeFiles_(std::move(madeFiles)) {
    setObjectName("preview");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString(kAppName) + " Report - Print Preview");
    resize(kPreviewSize);

    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName("tbToolBar");
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar_->setMovable(false);
    auto addButton = [this](const char* key, const char* theme, QStyle::StandardPixmap icon,
                            const char* tip, void (PreviewWindow::*slot)()) {
        QAction* action =
            toolBar_->addAction(QIcon::fromTheme(theme, style()->standardIcon(icon)), key);
        action->setObjectName(key);
        action->setToolTip(tip);
        connect(action, &QAction::triggered, this, slot);
    };
    addButton("Back", "go-previous", QStyle::SP_ArrowBack, "Back", &PreviewWindow::back);
    addButton("Forward", "go-next", QStyle::SP_ArrowForward, "Forward", &PreviewWindow::forward);
    addButton("Save", "document-save", QStyle::SP_DialogSaveButton, "Save to File", &PreviewWindow::saveFile);
    addButton("Print", "document-print", QStyle::SP_FileDialogContentsView, "Print", &PreviewWindow::print);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName("brwWebBrowser");
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 0, 3, 3);
    layout->setSpacing(2);
    layout->addWidget(toolBar_);
    layout->addWidget(browser_, 1);

    setFormFonts(this);
    centerPopup(this, sv_.host.plannerWindow());
    // The file has no extension: it is read as HTML, in the character set its head declares.
    browser_->setSource(QUrl::fromLocalFile(reportFile_), QTextDocument::HtmlResource);
}

PreviewWindow::~PreviewWindow() { cleanup(); }

void PreviewWindow::closeEvent(QCloseEvent* event) {
    cleanup();
    event->accept();
    Q_EMIT closed();
}

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        sv_.help.showTopic(kReportHelpTopic);
        return;
    }
    // Esc closes the preview, as it closes any dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PreviewWindow::cleanup() {
    if (cleaned_) return;
    cleaned_ = true;
    // Only what the report made for this preview; failures are of no consequence.
    for (const QString& file : madeFiles_) QFile::remove(file);
}

void PreviewWindow::back() {
    // The preview's history holds only the pages shown in it, so one step back
    // is the previous page.
    browser_->backward();
}

void PreviewWindow::forward() { browser_->forward(); }

void PreviewWindow::saveFile() {
    FileDialogRequest request;
    request.title = "Save Report";
    request.filter = kHtmlSaveFilter;
    request.fileName = proposedHtmlName(sv_.engine.doc);
    const std::optional<std::string> chosen = sv_.fileDialogs.saveFile(request);
    if (!chosen || chosen->empty()) return;
    const std::string name = htmlFileName(*chosen);

    const QFileInfo existing(fromStd(name));
    if (existing.exists() && existing.size() > 0) {
        sv_.previewPrompter.beep();
        const PromptAnswer answer = sv_.previewPrompter.ask(name + " already exists - overwrite it?",
                                                     PromptIcon::Question, PromptButtons::OkCancel);
        if (answer != PromptAnswer::Ok) return;
    }
    copyStuff(fromStd(name));
}

void PreviewWindow::copyStuff(const QString& fileName) {
    // The report file stays until the preview closes, so it can be saved again.
    const QString error = copyReplacing(reportFile_, fileName);
    if (!error.isEmpty()) {
        sv_.previewPrompter.tell("The report could not be saved as " + fileName.toStdString() + ".\n\n" +
                              error.toStdString(),
                          PromptIcon::Exclamation);
        return;
    }
    const QFileInfo report(reportFile_);
    for (const char* suffix : kPictureSuffixes) {
        const QString picture = findIgnoringCase(report.absolutePath(), report.fileName() + suffix);
        if (picture.isEmpty()) continue;
        copyReplacing(picture, fromStd(pictureBesideHtml(fileName.toStdString(), suffix)));
    }
}

void PreviewWindow::print() {
    QPrinter printer(QPrinter::HighResolution);
    for (;;) {
        if (!sv_.printDialog.choosePrinter(printer, this)) return;
        // Printing to a file never replaces a plan.
        const std::string file =
            printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName().toStdString() : "";
        if (!isPlanFileName(file)) break;
        sv_.previewPrompter.tell(planFileNameRefused(file), PromptIcon::Exclamation);
    }
    if (printTo(printer).pages == 0) {
        sv_.previewPrompter.tell("The report could not be printed.", PromptIcon::Exclamation);
    }
}

ReportPrintout PreviewWindow::printTo(QPrinter& printer) {
    return printReportDocument(*browser_->document(), printer);
}

}  // namespace kv
