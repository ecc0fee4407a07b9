#pragma once
// The report preview ("Kestrelvane Report - Print Preview"): shows the HTML
// file the report window has just written, goes back and forward, saves it as
// ".html" and prints it. Closing it deletes the temporary files it was given,
// and only those.

#include <QString>
#include <QStringList>
#include <QWidget>

#include "reports/report_printing.h"

class QPrinter;
class QTextBrowser;
class QToolBar;

namespace kv {

struct ReportServices;

class PreviewWindow final : public QWidget {
    Q_OBJECT
public:
    // Shows `reportFile` (an HTML file without extension). `madeFiles` are the
    // files the report made for this preview (the report file among them):
    // closing the preview deletes those that exist, nothing else.
    PreviewWindow(const ReportServices& services, QString reportFile, QStringList madeFiles,
                  QWidget* parent = nullptr);
    ~PreviewWindow() override;
    PreviewWindow(const PreviewWindow&) = delete;
    PreviewWindow& operator=(const PreviewWindow&) = delete;

    const QString& reportFile() const { return reportFile_; }
    QTextBrowser* browser() const { return browser_; }

    // Prints the shown document on a printer already set up.
    ReportPrintout printTo(QPrinter& printer);

Q_SIGNALS:
    // The window closed and its files are gone.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private Q_SLOTS:
    void back();
    void forward();
    void saveFile();
    void print();

private:
    void copyStuff(const QString& fileName);
    void cleanup();

    const ReportServices& sv_;
    QString reportFile_;
    QStringList madeFiles_;
    QToolBar* toolBar_ = nullptr;
    QTextBrowser* browser_ = nullptr;
    bool cleaned_ = false;
};

}  // namespace kv
