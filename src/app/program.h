#pragma once
// The whole program assembled: the Planner and every window around it, each
// handed the seams it needs, and the Planner handed all of them, so that
// every command is enabled. main() builds one with the real services; the
// tests build one with scripted message boxes and dialogs.
//
// The Planner is built at start; every other window is built on its first
// use (windows_on_first_use.h), so that the cover screen shows without
// waiting for windows the user may never open.
//
// Who gets what:
// - the event editor: the loan and 72(t) calculators (its wizard shows them
//   modally) and the reverse-mortgage page;
// - Algorithm Settings: the 72(t) calculator;
// - the Interview: the event editor ("Create your own Event...") and the
//   Social Security calculator's tables ("Calculate Best Age");
// - the graph: the event editor (a click on the event strip) and the picture
//   output;
// - the ROI calculator: the pie charts (the proposed mix) and the picture output;
// - the report: the client details (the report options open them).
// Each window reaches the Planner through an adapter of window_hosts.h.

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calculators/ss_calc_rules.h"
#include "planner/seams.h"
#include "reports/reports_host.h"

namespace kv {

struct Engine;
struct PlannerServices;
class AlgSettings;
class AlgSettingsOnFirstUse;
class CalculatorPlannerHost;
class ChartsPictureOutput;
class ChartsPlannerHost;
class ClientDetailDialog;
class ClientDetailOnFirstUse;
class DependentDatePrompt;
class DesktopLauncher;
class EditorPlannerHost;
class EventDialog;
class EventEditorOnFirstUse;
class GraphWindow;
class InterviewForm;
class InterviewOnFirstUse;
class LoanCalculatorWindow;
class MainWindow;
class NewPlanDialog;
class NewPlanScreenOnFirstUse;
class PictureOnFirstUse;
class PieChartWindow;
class PrintTargetDialogs;
class Prompter;
class ReportForm;
class ReportOnFirstUse;
class ReportsPlannerHost;
class RoiCalculatorWindow;
class SeppCalculatorWindow;
class SettingsPlannerHost;
class SsCalculatorWindow;
class TransferPlannerHost;

struct ProgramServices {
    // The Planner's services (its windows are filled in by the program).
    PlannerServices& planner;
    // The print dialogs of the window pictures, and the report preview's.
    PrintTargetDialogs& printDialogs;
    ReportPrintDialog& reportPrintDialog;
    // The message boxes of the windows around the Planner. None: each window
    // has its own boxes, standing over it (the program); tests script every
    // window's boxes through one prompter.
    Prompter* windowsPrompter = nullptr;
    // Algorithm Settings' prompt for a dependent's dates; none: the input box.
    DependentDatePrompt* datePrompt = nullptr;
    // Where the report keeps its private temporary folder; empty: the system's.
    QString reportFolder{};
    // How long a window may repaint before its picture is taken.
    int pictureSettleMilliseconds = 1000;
};

class Program {
public:
    Program(Engine& engine, ProgramServices& services);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The start-up: the Planner shown with its cover screen, the plan named
    // on the command line opened.
    void load(const std::string& commandLine);

    MainWindow& planner() { return *planner_; }
    const NeighbourWindows& windows() const { return windows_; }

    // The windows, for the tests and the pictures of them (built here when
    // they were not yet).
    EventDialog& eventEditor();
    AlgSettings& algSettings();
    InterviewForm& interview();
    NewPlanDialog& newPlanScreen();
    ReportForm& report();
    ClientDetailDialog& clientDetail();
    GraphWindow& graph() { return *graph_; }
    PieChartWindow& pieChart() { return *pieChart_; }
    RoiCalculatorWindow& roiCalculator() { return *roiCalc_; }
    LoanCalculatorWindow& loanCalculator() { return *loanCalc_; }
    SeppCalculatorWindow& seppCalculator() { return *seppCalc_; }
    SsCalculatorWindow& ssCalculator() { return *ssCalc_; }
    // The Social Security calculator's tables, shared with the Interview.
    SsCalculator& ssTables() { return ssTables_; }
    ChartsPictureOutput& picture();

private:
    // The message boxes of a window: the shared test prompter, or boxes over
    // what `owner` gives when they open.
    Prompter& prompterFor(std::function<QWidget*()> owner);
    DesktopLauncher& launcher();

    Engine& engine_;
    ProgramServices& sv_;
    std::vector<std::unique_ptr<Prompter>> prompters_;
    std::unique_ptr<DesktopLauncher> noLauncher_;
    std::unique_ptr<PictureOnFirstUse> picture_;
    SsCalculator ssTables_;
    std::unique_ptr<MainWindow> planner_;

    std::unique_ptr<EditorPlannerHost> editorHost_;
    std::unique_ptr<SettingsPlannerHost> settingsHost_;
    std::unique_ptr<CalculatorPlannerHost> calculatorHost_;
    std::unique_ptr<TransferPlannerHost> transferHost_;
    std::unique_ptr<ReportsPlannerHost> reportsHost_;
    std::unique_ptr<ChartsPlannerHost> chartsHost_;
    std::unique_ptr<ReportServices> reportServices_;

    std::unique_ptr<LoanCalculatorWindow> loanCalc_;
    std::unique_ptr<SeppCalculatorWindow> seppCalc_;
    std::unique_ptr<SsCalculatorWindow> ssCalc_;
    std::unique_ptr<PieChartWindow> pieChart_;
    std::unique_ptr<RoiCalculatorWindow> roiCalc_;
    std::unique_ptr<EventEditorOnFirstUse> eventEditor_;
    std::unique_ptr<GraphWindow> graph_;
    std::unique_ptr<AlgSettingsOnFirstUse> algSettings_;
    std::unique_ptr<ClientDetailOnFirstUse> clientDetail_;
    std::unique_ptr<ReportOnFirstUse> report_;
    std::unique_ptr<InterviewOnFirstUse> interview_;
    std::unique_ptr<NewPlanScreenOnFirstUse> newPlanScreen_;
    NeighbourWindows windows_;
};

}  // namespace kv
