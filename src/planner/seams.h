#pragma once
// The seams between the Planner and the windows around it.
//
// The Planner reaches each neighbouring window (the Financial Event editor,
// Algorithm Settings, the Interview and its new-plan screen, the report and
// client details, the graph and pie charts, the calculators and the picture
// output) through one of the interfaces below; a window not built yet is a
// null pointer, and the Planner keeps the commands that open it visible but
// disabled. Handing the Planner a window (NeighbourWindows) is all it takes to
// enable its command.
//
// The other way round, every window reaches the Planner through PlannerLink,
// which the Planner implements; tests use the recording fake of tests/support.
//
// This header is all a window library needs of the Planner: it is the
// header-only target kv_seams, so a window never links the Planner's library.

#include <string>

class QWidget;

namespace kv {

// ---------------------------------------------------------------------------
// The Planner's side: the windows it opens.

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
// existing one). Whenever it closes it calls PlannerLink::eventEditorClosed().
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
    // The print dialog, standing over `window` (the window to be printed,
    // which the user asked from and which is in front and active again once
    // the dialogs close); false on Cancel. path comes back empty for the
    // printer, else the file name chosen for printing to a file.
    virtual bool choosePrintTarget(QWidget* window, std::string& path, int& copies) = 0;
    // Captures the window and prints it (path empty) or saves it as a picture.
    virtual void printOrSaveForm(QWidget* form, const std::string& path) = 0;
};

// A calculator that the Financial Event Wizard also shows modally over itself.
class CalculatorWindow : public PlannerWindow {
public:
    // Shows it modally; returns once it is hidden or closed.
    virtual void showModal() = 0;
};

// The graph window, whose dollar choice switches the Planner's dollars: the
// choice is offered only while the plan is solved.
class GraphDollarsWindow : public PlannerWindow {
public:
    virtual void setDollarsEnabled(bool enabled) = 0;
};

// The windows the program hands the Planner (Planner::setWindows); null:
// not built, its command disabled.
struct NeighbourWindows {
    EventEditorWindow* eventEditor = nullptr;
    PlannerWindow* algSettings = nullptr;
    InterviewWindow* interview = nullptr;
    NewPlanScreen* newPlanScreen = nullptr;
    ReportWindow* report = nullptr;
    ClientDetailWindow* clientDetail = nullptr;
    GraphDollarsWindow* graph = nullptr;
    PlannerWindow* pieChart = nullptr;
    PlannerWindow* roiCalc = nullptr;
    PlannerWindow* loanCalc = nullptr;
    PlannerWindow* seppCalc = nullptr;
    PlannerWindow* ssCalc = nullptr;
    PictureOutput* picture = nullptr;
};

// ---------------------------------------------------------------------------
// The windows' side: what they may ask of the Planner.

// The boxes of the Planner that other windows fill in or show again: the
// returns and the Social Security age and income (the calculators) and the
// plan's name (the client details).
enum class PlannerEntry {
    preRetirementRoi,   // preROITxt, "Pre-retirement ROI", 0 to 200
    postRetirementRoi,  // postROITxt, "Post-retirement ROI", 0 to 200
    socialSecurityAge,  // SSAgeTxt, "Social Security Age", 0 to 100, notes below 62 and above 70
    socialSecurityIncome,  // SSIncomeTxt, in the dollars the Planner shows
    planName,           // nameTxt
};

class PlannerLink {
public:
    virtual ~PlannerLink() = default;

    // --- The plan as a whole --------------------------------------------
    // The one switch between "Plan complete" (0) and "Choose a variable to
    // recalculate" (-1). -1 also marks the plan changed; a change from
    // unsolved to solved counts a recalculation. Every window that changes
    // the plan (an event saved or deleted, settings applied) calls it with -1.
    virtual void setCalc(int flag) = 0;
    // The defaults of a new plan for the birth date the plan holds, projected.
    virtual void initDefs() = 0;
    // Puts the plan held in the records on the Planner (closing the
    // Interview, the ROI calculator, Algorithm Settings and the event
    // editor); the plan is unsolved afterwards until it is projected.
    virtual void initFields() = 0;
    // What the user typed into a Planner box, or set with its spin, and has
    // not left yet goes into the plan, with the box's checks and rules:
    // before the plan is replaced or another window writes into it.
    virtual void finishEditing() = 0;
    // "Make Current": the Plan Date moves to today, keeping the Retirement
    // Age. While future dollars are shown it first asks the OK/Cancel
    // question; false when the user cancelled it (nothing changed).
    virtual bool makeCurrent() = 0;
    // The two halves of it, for a caller that must ask before it changes
    // anything else: the question alone (asked only while future dollars are
    // shown; false on Cancel), then Make Current without asking again.
    virtual bool confirmMakeCurrent() = 0;
    virtual void applyMakeCurrent() = 0;
    // Consume Assets or Preserve Assets chosen, with their handling.
    virtual void selectConsumeAssets() = 0;
    virtual void selectPreserveAssets() = 0;
    // The dollar switch: today's (false) or actual future (true) dollars,
    // which converts the dollar boxes and projects the plan again. Only a
    // solved plan switches (what was typed and not yet left is taken first):
    // while the plan is unsolved nothing changes.
    virtual void selectDollars(bool futureDollars) = 0;
    // A box filled in as if the user had typed the text into it and left it:
    // the box's own checks and messages apply, and the plan turns unsolved.
    // True when accepted.
    virtual bool enterValue(PlannerEntry entry, const std::string& text) = 0;
    // A box shows again what the plan holds, after a window stored the value
    // itself (with its own checks): no check or rule of the box runs, and the
    // solved state is left to the caller.
    virtual void showPlanValue(PlannerEntry entry) = 0;
    // The filing status, the Pre- and Post-Retirement switches, "Start
    // Distributions at Retirement" and Consume or Preserve shown as the
    // document holds them, without their Click handling.
    virtual void showPlanOptions() = 0;

    // --- The Financial Events list (row k is event k + 1) -----------------
    // The list built again from the events table.
    virtual void refreshEventsList() = 0;
    virtual int eventItemCount() const = 0;
    // A row appended for an event just added, checked while the list is enabled.
    virtual void appendEventItem(const std::string& name) = 0;
    // A row inserted at `row` (an edited event moved) or removed (a deleted
    // one); neither runs the list's check-mark handling.
    virtual void insertEventItem(int row, const std::string& name, bool checked) = 0;
    virtual void removeEventItem(int row) = 0;
    virtual bool eventItemChecked(int row) const = 0;
    virtual void setEventItemChecked(int row, bool checked) = 0;
    virtual void setEventsListEnabled(bool enabled) = 0;
    virtual bool eventsListEnabled() const = 0;
    // The list's scroll position (its top row) and its selection.
    virtual int eventsListTopRow() const = 0;
    virtual void setEventsListTopRow(int row) = 0;
    virtual void clearEventsListSelection() = 0;
    // The event editor closed: the list is enabled again, without a selection.
    virtual void eventEditorClosed() = 0;
    // Opens the event editor on event `index` (0 a new event), as the list does.
    virtual void openEventEditor(int index) = 0;

    // --- Commands other windows run ---------------------------------------
    virtual void newPlan() = 0;             // File New
    virtual void showInterview() = 0;       // Details > Interview
    virtual void showSettings() = 0;        // Details > Algorithm Settings
    virtual void importAssets() = 0;        // File > Import Assets
    virtual void showClientDetail() = 0;    // Details > Client Detail
    virtual void showHelpContents() = 0;    // Help > Contents
    // Sets the Planner's help context and opens that topic (as F1 does).
    virtual void showHelpTopic(int context) = 0;
    // An outside web page in the user's browser (nothing when none opens,
    // and nothing for an address that is not http or https).
    virtual void openWebPage(const std::string& address) = 0;

    // --- The window ---------------------------------------------------------
    // Commands disabled and the hourglass shown (true), or ready again.
    virtual void setBusy(bool busy) = 0;
    // Places window w centred over the Planner, never above or left of the screen.
    virtual void centerPopup(QWidget& w) = 0;
    // Shows the Planner in front of the other windows.
    virtual void bringToFront() = 0;
    // The Planner's window, to parent a modal dialog on.
    virtual QWidget* window() = 0;
    // True while the cover screen is shown.
    virtual bool coverShown() const = 0;
};

}  // namespace kv
