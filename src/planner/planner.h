#pragma once
// The Planner's plan-wide operations: the solved and unsolved state, a new
// plan's defaults and the display of a plan, "Make Current", the dollar
// switch, the Calc buttons, the busy state, and the start-up. It implements
// PlannerLink, through which every other window reaches the Planner, and it
// is the engine's and the plan files' host. The window parts it drives each
// own their controls; it only calls what they offer.

#include <QObject>
#include <memory>
#include <optional>
#include <string>

#include "planner/seams.h"
#include "platform/busy_pointer.h"

namespace kv {

struct Engine;
struct PlanDocument;
struct PlannerServices;
struct CalcResult;
class CommandBar;
class CoverScreen;
class FileCommands;
class InputPanel;
class MainWindow;
class PlannerAssetHost;
class PlannerEngineHost;
class PlannerFileHost;
class PlannerProbabilityHost;
class PlannerUpdateHost;
class StatusStrip;
class WindowCommands;
enum class BoxId;
enum class PlannerBox;

// The parts of the window the Planner drives.
struct PlannerParts {
    MainWindow& window;
    CommandBar& commands;
    CoverScreen& cover;
    InputPanel& panel;
    StatusStrip& status;
};

class Planner final : public QObject, public PlannerLink {
    Q_OBJECT
public:
    Planner(Engine& engine, PlannerServices& services, QObject* parent);
    ~Planner() override;
    // The window's parts, once they are built (they reach the Planner
    // through PlannerLink, so they are made after it).
    void attach(const PlannerParts& parts);
    // The windows around the Planner, handed over once they are built (they
    // reach the Planner through PlannerLink, so they are made after it),
    // before the start-up: their commands are enabled, the events list gets
    // the editor. Empty windows take them away again (the program ends).
    void setWindows(const NeighbourWindows& windows);

    // The start-up: the tax tables and historical returns (then a stored
    // tables file and the Monte Carlo history from the data folders), the
    // default plan, the version prompts, the plan named on the command line,
    // and the version stored in the settings.
    void start(const std::string& commandLine);

    // --- PlannerLink ------------------------------------------------------
    void setCalc(int flag) override;
    void initDefs() override;
    void initFields() override;
    void finishEditing() override;
    bool makeCurrent() override;
    bool confirmMakeCurrent() override;
    void applyMakeCurrent() override;
    void selectConsumeAssets() override;
    void selectPreserveAssets() override;
    void selectDollars(bool futureDollars) override;
    bool enterValue(PlannerEntry entry, const std::string& text) override;
    void showPlanValue(PlannerEntry entry) override;
    void showPlanOptions() override;
    void refreshEventsList() override;
    int eventItemCount() const override;
    void appendEventItem(const std::string& name) override;
    void insertEventItem(int row, const std::string& name, bool checked) override;
    void removeEventItem(int row) override;
    bool eventItemChecked(int row) const override;
    void setEventItemChecked(int row, bool checked) override;
    void setEventsListEnabled(bool enabled) override;
    bool eventsListEnabled() const override;
    int eventsListTopRow() const override;
    void setEventsListTopRow(int row) override;
    void clearEventsListSelection() override;
    void eventEditorClosed() override;
    void openEventEditor(int index) override;
    void newPlan() override;
    void showInterview() override;
    void showSettings() override;
    void importAssets() override;
    void showClientDetail() override;
    void showHelpContents() override;
    void showHelpTopic(int context) override;
    void openWebPage(const std::string& address) override;
    void setBusy(bool busy) override;
    void centerPopup(QWidget& w) override;
    void bringToFront() override;
    QWidget* window() override;
    bool coverShown() const override;

    // --- What the hosts and the commands ask of the Planner ---------------
    // Leaves the cover screen for the working Planner.
    void uncover();
    // The plan's file beside its name, shown unless the plan was never saved.
    void showPlanPath();
    // The recalculation's progress on the status line, and its status text.
    void initProgress(int steps);
    void stepProgress();
    void showStatusText(const std::string& text);
    // A box the engine changed, showing `text` (its change handling runs).
    void writeBox(PlannerBox box, const std::string& text);
    // Reprojects the plan (calcGoal) and shows what came of it.
    void recalculate();
    // The Calc button `index` (0..11) pressed: that variable solved, then the
    // plan reprojected.
    void calculate(int index);
    // Before the plan is written: the keyboard focus moves off the box being
    // edited, which is left, and every box changed and not left is left.
    void leaveEditedBox();
    // The help context F1 opens (it stays as a command sets it).
    int helpContext() const { return helpContext_; }
    void setHelpContext(int context) { helpContext_ = context; }

    Engine& engine() { return e_; }
    PlanDocument& doc();
    PlannerServices& services() { return sv_; }
    BusyPointer& busyPointer() { return busyPointer_; }
    FileCommands& files() { return *files_; }
    WindowCommands& windowCommands() { return *windowCommands_; }
    PlannerEngineHost& engineHost() { return *engineHost_; }
    PlannerFileHost& fileHost() { return *fileHost_; }
    PlannerAssetHost& assetHost() { return *assetHost_; }
    PlannerProbabilityHost& probabilityHost() { return *probabilityHost_; }
    PlannerUpdateHost& updateHost() { return *updateHost_; }

private Q_SLOTS:
    void makeCurrentClicked();
    void probabilitySwitched(bool on);

private:
    // A recalculation's result on the window: a failed search shows the
    // unsolved state again, whatever the state was.
    void show(const CalcResult& result);
    void setCalc(int flag, bool repaint);
    void startUpVersionCheck();
    void loadDataFiles();
    void openCommandLinePlan(const std::string& commandLine);
    void connectCommands();

    Engine& e_;
    PlannerServices& sv_;
    std::optional<PlannerParts> parts_;
    BusyPointer busyPointer_;
    std::unique_ptr<PlannerEngineHost> engineHost_;
    std::unique_ptr<PlannerFileHost> fileHost_;
    std::unique_ptr<PlannerAssetHost> assetHost_;
    std::unique_ptr<PlannerProbabilityHost> probabilityHost_;
    std::unique_ptr<PlannerUpdateHost> updateHost_;
    std::unique_ptr<FileCommands> files_;
    std::unique_ptr<WindowCommands> windowCommands_;
    int helpContext_ = 1;
    bool coverShown_ = true;
};

}  // namespace kv
