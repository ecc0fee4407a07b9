#pragma once
// What the report windows need from outside the folder: the Planner (through
// ReportsHost) and the program's services. The program hands the real ones;
// the tests hand recorders and scripted doubles.

#include <QString>

#include "reports/report_builder.h"

class QPrinter;
class QWidget;

namespace kv {

class Clock;
class FileDialogs;
class HelpService;
class Prompter;
class SettingsStore;

// The help topic of the report window, the preview and the report options.
inline constexpr int kReportHelpTopic = 24;

// The Planner as the report windows reach it.
class ReportsHost : public ReportHost {
public:
    // selectDollars (ReportHost): selects the Planner's option "Show/Enter
    // Amounts in Actual (Future) Dollars" (true) or "... in Today's Dollars";
    // the other option than the one selected runs the Planner's dollar switch,
    // which projects the plan again (and so may raise recalcCount and set
    // planChanged). The Planner's current option is the document's
    // controls.futureDollarsShown.

    // The Planner's window: the report windows are centred over it when they
    // open (centerPopup). Null: they stay where the platform puts them.
    virtual const QWidget* plannerWindow() const = 0;

    // The plan's name changed (the client details gave an "Anonymous" plan the
    // client's name): the Planner's plan-name box shows planName again.
    virtual void planNameChanged() = 0;
};

// The print dialog of the preview, so that tests can answer for the user.
class ReportPrintDialog {
public:
    virtual ~ReportPrintDialog() = default;
    // Shows the print dialog for `printer` over `parent`; the printer and its
    // settings chosen stay in `printer`. False when the user cancelled.
    virtual bool choosePrinter(QPrinter& printer, QWidget* parent) = 0;
};

// QPrintDialog.
class QtReportPrintDialog final : public ReportPrintDialog {
public:
    bool choosePrinter(QPrinter& printer, QWidget* parent) override;
};

struct Engine;

// Everything the report window and its preview, options and client details use.
struct ReportServices {
    Engine& engine;  // and through it the plan document
    ReportsHost& host;
    // The report window's message boxes, and the preview's: each stands over
    // the window that asks.
    Prompter& prompter;
    Prompter& previewPrompter;
    HelpService& help;
    FileDialogs& fileDialogs;
    SettingsStore& settings;
    const Clock& clock;
    ReportPrintDialog& printDialog;
    // The folder in which the report makes its private temporary folder for
    // the HTML files it writes; empty: the system's temporary folder.
    QString temporaryFolder;
};

}  // namespace kv
