#pragma once
// The Planner's file commands: New, Open, Save, Save As and Exit with the
// save-changes prompt that guards them, Print, and the asset list's import
// and export as comma-separated text.

#include <functional>
#include <string>

namespace kv {

class Planner;

class FileCommands {
public:
    explicit FileCommands(Planner& planner);

    // The save-changes prompt; true means go on.
    bool confirmSaveChanges();
    // File New: the new-plan screen until a birth date is accepted, the
    // defaults, Make Current, the solved state, then the Interview.
    void newPlan();
    // File Open: the open dialog, the defaults, the plan, its display, and
    // its projection when it was saved solved.
    void open();
    // A plan named on the command line, opened at start-up.
    void openFromCommandLine(const std::string& commandLine);
    bool save();
    bool saveAs();
    // File Exit: the save-changes prompt; the program ends when it allows.
    void exit();
    // A picture of the Planner to the printer or to a BMP or JPEG file.
    void print();
    void importAssets();
    void exportAssets();

    // How the program ends (the application's quit by default; tests record it).
    void setExitHandler(std::function<void()> handler) { exitProgram_ = std::move(handler); }
    void exitProgram() { exitProgram_(); }

private:
    bool openPlanAtPath();

    Planner& planner_;
    std::function<void()> exitProgram_;
};

}  // namespace kv
