#pragma once
// The Planner's window: the menus and toolbar, the input panel over the
// status line, and the cover screen over all of it at start-up. The window
// lays its parts out and keeps its size; the Planner drives them.

#include <QMainWindow>
#include <memory>
#include <string>

namespace kv {

struct Engine;
struct PlannerServices;
class CommandBar;
class CoverScreen;
class InputPanel;
class Planner;
class PlannerLink;
class StatusStrip;

class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Engine& engine, PlannerServices& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start-up: the window shown with its cover screen at its design
    // size, then the Planner's start-up sequence with the plan file named on
    // the command line.
    void load(const std::string& commandLine);

    Planner& planner() { return *planner_; }
    // What the other windows are handed to reach the Planner.
    PlannerLink& link();

    // The caption: the product and version, and "  -  Planner" once the
    // cover screen is left.
    void showCaption(bool planner);
    // The height for the events listed: one list row per event beyond the
    // eighth, never taller than the room its whole frame has below the
    // window's top; where even the smallest height has no room there, the
    // window moves up until its frame ends at the bottom of the screen's
    // available area.
    void setSize(int eventCount, int rowHeight);
    int designHeight() const { return designHeight_; }
    int designWidth() const { return designWidth_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutCover();

    CommandBar* commands_;
    InputPanel* panel_;
    StatusStrip* status_;
    CoverScreen* cover_;
    Planner* planner_;
    int designHeight_ = 0;
    int designWidth_ = 0;
};

}  // namespace kv
