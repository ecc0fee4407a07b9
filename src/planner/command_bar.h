#pragma once
// The Planner's menus and toolbar. Each command is an action named as the
// menu entry is ("mnuOpen", "mnuSaveAs", ...); the toolbar's buttons
// ("Toolbar1_<position>") and the entries of its two drop-downs ("calc",
// "graph") run the menu command of the same name. Which command does what is
// the Planner's business: it connects its handlers with onCommand().

#include <QAction>
#include <QObject>
#include <array>
#include <string>

class QMainWindow;
class QMenu;
class QToolBar;

namespace kv {

struct NeighbourWindows;

class CommandBar final : public QObject {
    Q_OBJECT
public:
    // Builds the menus into the window's menu bar and the toolbar at its top.
    // websiteAddress: the Help menu's web-site entry shows it; empty hides it.
    CommandBar(QMainWindow& window, const std::string& websiteAddress);

    // Runs `handler` when the command named `name` is chosen from a menu or
    // the toolbar.
    template <typename Handler>
    void onCommand(const char* name, QObject* context, Handler handler) {
        connect(command(name), &QAction::triggered, context, handler);
    }

    // The cover screen's state: no toolbar, the menus hidden (and File,
    // Details and Reports disabled); or the working Planner's.
    void showCoverMode(bool cover);
    // Busy: the File, Details and Reports menus and the toolbar disabled.
    void setBusy(bool busy);
    // The Graph and Report commands, which the solved state decides.
    void setGraphAndReportEnabled(bool graph, bool report);
    // The commands of windows not built yet stay visible and disabled;
    // the tax-table update needs a way to fetch and a folder to keep its file.
    void showAvailability(const NeighbourWindows& windows, bool tablesUpdateAvailable);
    bool enabled(const char* name) const;

private:
    QAction* command(const char* name) const;
    void buildMenus(QMainWindow& window, const std::string& websiteAddress);
    void buildToolbar(QMainWindow& window);

    QMenu* file_ = nullptr;
    QMenu* details_ = nullptr;
    QMenu* reports_ = nullptr;
    QMenu* help_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    std::array<QAction*, 15> buttons_{};  // toolbar positions 1..14
};

}  // namespace kv
