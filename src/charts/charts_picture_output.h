#pragma once
// The picture output of the charts subsystem behind the Planner's
// PictureOutput seam: the print dialog, the save dialog and the printer.
// The program's main hands it to the Planner, whose Print command it serves.

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>

#include "planner/seams.h"

class QPrinter;

namespace kv {

class Prompter;
class PrintTargetDialogs;

class ChartsPictureOutput final : public PictureOutput {
public:
    // settleMilliseconds: how long the window may repaint before its capture
    // (one second in the program; tests need no wait).
    ChartsPictureOutput(PrintTargetDialogs& dialogs, Prompter& prompter, int settleMilliseconds = 1000);
    ~ChartsPictureOutput() override;
    ChartsPictureOutput(const ChartsPictureOutput&) = delete;
    ChartsPictureOutput& operator=(const ChartsPictureOutput&) = delete;

    bool choosePrintTarget(QWidget* window, std::string& path, int& copies) override;
    void printOrSaveForm(QWidget* form, const std::string& path) override;

    // The printer the print dialog sets up and the pages go to.
    QPrinter& printer() { return *printer_; }
    // The window last asked for (its dialogs' and messages' owner); null
    // before the first print or once that window has gone.
    QWidget* window() const { return window_.data(); }

private:
    PrintTargetDialogs& dialogs_;
    Prompter& prompter_;
    std::unique_ptr<QPrinter> printer_;
    int settle_;
    QPointer<QWidget> window_;
};

}  // namespace kv
