#pragma once
// The windows around the Planner that other parts of the program build: the
// Financial Event editor, Algorithm Settings, the Interview and its new-plan
// screen, the report and client details, the graph and pie charts, the
// calculators and the picture output. The Planner reaches each through one of
// these interfaces; a window not built yet is a null pointer, and the Planner
// keeps the commands that open it visible but disabled.

#include <string>

class QWidget;

namespace kv {

// A modeless window the Planner shows, closes (unloads) and asks about.
class PlannerWindow {
public:
    virtual ~PlannerWindow() = default;
    // Shows it modeless, restored to the normal state when it was minimized.
    virtual void show() = 0;
    // Closes (unloads) it when it is open; the next showing loads it afresh.
    virtual void close() = 0;
    // True while it is shown; false while never shown or hidden.
    virtual bool isVisible() const = 0;
};

// The Financial Event editor. It works on the events table's curEvent, which
// the Planner sets before showing it (0 a new event, 1..eventCount an
// existing one). Whenever it closes it calls Form1::eventEditorClosed().
class EventEditorWindow : public PlannerWindow {
public:
    // Shows it for a new event and starts its wizard at once (the Interview's
    // "Create your own Event...").
    virtual void showWithWizard() { show(); }
};

// The six-page Interview.
class InterviewWindow : public PlannerWindow {
public:
    // Shows the assets page, as a click on its second tab would.
    virtual void selectAssetsTab() = 0;
};

// The new-plan screen, shown modally; returns the text of its birth-date box
// when it closes (empty: the user cancelled).
class NewPlanScreen {
public:
    virtual ~NewPlanScreen() = default;
    virtual std::string askBirthDate() = 0;
};

// The report window.
class ReportWindow : public PlannerWindow {
public:
    // Enabled while the plan is solved; setting it loads the window without showing it.
    virtual void setEnabled(bool enabled) = 0;
};

// The client details window.
class ClientDetailWindow : public PlannerWindow {
public:
    // Empties every client field and the plan password.
    virtual void initDefs() = 0;
    // The next showing works on the plan's client (setClient) or on the
    // adviser's own details (setCompany).
    virtual void setClient() = 0;
    virtual void setCompany() = 0;
};

// Printing and saving a window as a picture.
class PictureOutput {
public:
    virtual ~PictureOutput() = default;
    // The print dialog; false on Cancel. path comes back empty for the
    // printer, else the file name chosen for printing to a file.
    virtual bool choosePrintTarget(std::string& path, int& copies) = 0;
    // Captures the window and prints it (path empty) or saves it as a picture.
    virtual void printOrSaveForm(QWidget* form, const std::string& path) = 0;
};

// A calculator that the Financial Event Wizard also shows modally over itself.
class CalculatorWindow : public PlannerWindow {
public:
    // Shows it modally; returns once it is hidden or closed.
    virtual void showModal() = 0;
};

struct NeighbourWindows {
    EventEditorWindow* eventEditor = nullptr;
    PlannerWindow* algSettings = nullptr;
    InterviewWindow* interview = nullptr;
    NewPlanScreen* newPlanScreen = nullptr;
    ReportWindow* report = nullptr;
    ClientDetailWindow* clientDetail = nullptr;
    PlannerWindow* graph = nullptr;
    PlannerWindow* pieChart = nullptr;
    PlannerWindow* roiCalc = nullptr;
    PlannerWindow* loanCalc = nullptr;
    PlannerWindow* seppCalc = nullptr;
    PlannerWindow* ssCalc = nullptr;
    PictureOutput* picture = nullptr;
};

}  // namespace kv
