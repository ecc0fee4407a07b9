#pragma once
// The Planner's Print command: where the picture of the window goes, and the
// picture output of the charts subsystem behind the PictureOutput seam.

#include <memory>
#include <string>

#include "planner/seams.h"

class QPrinter;

namespace kv {

class Prompter;
class PrintTargetDialogs;

// The file name the Print command offers in the save dialog: the plan's path
// with the file name's own extension replaced by "bmp" (plan.tdw ->
// plan.bmp); a name without an extension ("Untitled") gets ".bmp" appended.
std::string printOfferedName(const std::string& planPath);

// The file the Planner's picture is written to for a name chosen in the save
// dialog: a file name ending in ".rpt" or ".tdw" (in any case) has that
// extension replaced by "bmp", so a plan or report file is never overwritten
// by a picture; every other name is kept exactly as chosen. Only the file
// name counts, never a "." in its folders.
std::string printTargetPath(const std::string& chosen);

// The print dialog, the save dialog and the printer of the charts subsystem.
class ChartsPictureOutput final : public PictureOutput {
public:
    // settleMilliseconds: how long the window may repaint before its capture
    // (one second in the program; tests need no wait).
    ChartsPictureOutput(PrintTargetDialogs& dialogs, Prompter& prompter, int settleMilliseconds = 1000);
    ~ChartsPictureOutput() override;
    ChartsPictureOutput(const ChartsPictureOutput&) = delete;
    ChartsPictureOutput& operator=(const ChartsPictureOutput&) = delete;

    bool choosePrintTarget(std::string& path, int& copies) override;
    void printOrSaveForm(QWidget* form, const std::string& path) override;

    // The printer the print dialog sets up and the pages go to.
    QPrinter& printer() { return *printer_; }

private:
    PrintTargetDialogs& dialogs_;
    Prompter& prompter_;
    std::unique_ptr<QPrinter> printer_;
    int settle_;
};

}  // namespace kv
