#pragma once
// Everything the Planner uses that is not the plan itself: message boxes, help,
// the warning window, file dialogs, the settings store, today's date, the
// password prompt, the neighbouring windows and the folder the program keeps
// its own files in. The program passes the real services; tests pass doubles.

#include <QString>
#include <string>

#include "planner/seams.h"

namespace kv {

class Clock;
class DesktopLauncher;
class FileDialogs;
class HelpService;
class PasswordPrompter;
class Prompter;
class SettingsStore;
class TableDownloader;
class WarningPresenter;

struct PlannerServices {
    Prompter& prompter;
    HelpService& help;
    WarningPresenter& warnings;
    FileDialogs& fileDialogs;
    SettingsStore& settings;
    const Clock& clock;
    PasswordPrompter& passwordPrompter;
    // The per-user folder of the marker file "xtdwx" and the program's other files.
    QString dataFolder;
    NeighbourWindows windows;
    // Starts the desktop's calculator and opens web pages; none: the
    // Calculator command finds no calculator and the web site opens nothing.
    DesktopLauncher* launcher = nullptr;
    // The maker's web site (a build setting); empty hides the Help menu's
    // web-site entry and the About box's link.
    std::string websiteAddress;
    // The read-only data shipped with the program (the Monte Carlo history a
    // user has not replaced with a file of their own); empty: none.
    QString installedDataFolder;
    // Fetches the tax-table file for the update command; none (or no data
    // folder to keep the file in) leaves the command disabled.
    TableDownloader* tablesDownloader = nullptr;
};

}  // namespace kv
