#pragma once
// The Planner's commands that open other windows or outside programs: the
// Interview, the calculators, Algorithm Settings, the client and consultant
// details, the report, the graph and the pie charts, help, the About box, the
// web site, the desktop's calculator, and the tax-table update.

#include "engine/tax_table_file.h"

namespace kv {

class AboutBox;
class Planner;
class PlannerWindow;

class WindowCommands {
public:
    explicit WindowCommands(Planner& planner);

    void showInterview();
    void showSettings();
    void showClientDetail();
    void showConsultantDetail();
    // ROI, loan, 72(t) and Social Security calculators; the ROI calculator
    // with the hourglass while it loads.
    void showCalculator(PlannerWindow* calculator, bool hourglass);
    // Report and Graph: with the Planner busy around the showing.
    void showBusy(PlannerWindow* window);
    void showPieChart();
    // Help Contents: topic 1.
    void showHelpContents();
    // What pressing F1 does: the topic of the Planner's help context.
    void sendF1();
    void showAbout();
    void openWebsite();
    // The desktop's calculator; "No calculator available" when none starts.
    void startDesktopCalculator();
    // Help > Update IRS Tables; returns what came of it.
    TableUpdateOutcome updateTables();

private:
    Planner& planner_;
    AboutBox* about_ = nullptr;
};

}  // namespace kv
