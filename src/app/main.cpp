// Kestrelvane: the program's entry. Creates the application, the plan and the
// services the windows use, assembles the Planner with every window around
// it (app/program.h), runs the start-up sequence with the plan file named on
// the command line, and hands over to the window events.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <string>

#include "app/program.h"
#include "charts/picture_output.h"
#include "engine/engine.h"
#include "model/dates.h"
#include "model/plan_document.h"
#include "model/settings_store.h"
#include "netupdate/table_downloader.h"
#include "planner/input_password_prompter.h"
#include "planner/main_window.h"
#include "planner/planner_services.h"
#include "platform/data_folder.h"
#include "platform/desktop_launcher.h"
#include "platform/file_dialogs.h"
#include "platform/help_service.h"
#include "platform/outside_pages.h"
#include "platform/prompter.h"
#include "platform/qt_settings_store.h"
#include "platform/warn_window.h"
#include "reports/reports_host.h"

namespace {

// "--quit-when-shown": the program ends as soon as its start-up is over and
// its first window is on the screen, and says after how many milliseconds.
// It measures the start-up to a shown cover screen (bench/startup_bench.cpp
// runs it).
constexpr const char* kQuitWhenShown = "--quit-when-shown";

}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(kv::kAppName);
    QApplication::setApplicationName(kv::kAppName);

    // The command line names at most one plan file; a path with blanks may
    // arrive split into several arguments.
    QStringList args = QApplication::arguments().mid(1);
    const bool quitWhenShown = args.removeAll(QString::fromUtf8(kQuitWhenShown)) > 0;
    const std::string commandLine = args.join(' ').toStdString();

    kv::PlanDocument doc;
    kv::Engine engine(doc);

    kv::MessageBoxPrompter prompter;
    kv::WindowHelpService help;
    kv::WarnWindowPresenter warnings(doc.app, nullptr, &prompter);
    kv::QtFileDialogs fileDialogs;
    fileDialogs.setPlanPath(&doc.app.planPath);
    kv::QtSettingsStore settings;
    const kv::SystemClock clock;
    kv::DialogPasswordPrompter passwordPrompter;
    kv::QtPrintTargetDialogs printDialogs;
    kv::QtReportPrintDialog reportPrintDialog;
    kv::SystemDesktopLauncher launcher;
    kv::QtTableDownloader tablesDownloader;
    // Read-only data that ships with the program sits in the folder "data"
    // beside the executable.
    const QString installedData = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
    kv::PlannerServices plannerServices{prompter,         help,       warnings,         fileDialogs, settings,
                                        clock,            passwordPrompter, kv::programDataFolder(),
                                        {},               &launcher,  kv::websiteAddress(),
                                        installedData,    &tablesDownloader};
    kv::ProgramServices services{plannerServices, printDialogs, reportPrintDialog};

    kv::Program program(engine, services);
    kv::MainWindow& planner = program.planner();
    prompter.setParent(&planner);
    help.setParent(&planner);
    warnings.setPlanner(&planner);
    fileDialogs.setParent(&planner);
    passwordPrompter.setParent(&planner);
    printDialogs.setParent(&planner);

    program.load(commandLine);
    if (quitWhenShown) {
        // The first turn of the event loop: the window drawn whole, then the end.
        QTimer::singleShot(0, &planner, [&planner, &sinceStart] {
            planner.repaint();
            std::fprintf(stderr, "Kestrelvane: first window shown after %lld ms\n",
                         static_cast<long long>(sinceStart.elapsed()));
            QCoreApplication::exit(0);
        });
    }
    return QApplication::exec();
}
