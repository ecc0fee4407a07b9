// Kestrelvane: the program's entry. Creates the application, the services the
// windows use and the Planner, runs the start-up sequence with the plan file
// named on the command line, and hands over to the window events.

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <string>

#include "engine/engine.h"
#include "model/dates.h"
#include "model/plan_document.h"
#include "model/settings_store.h"
#include "netupdate/table_downloader.h"
#include "planner/form1.h"
#include "charts/picture_output.h"
#include "planner/input_password_prompter.h"
#include "planner/planner_printing.h"
#include "planner/planner_services.h"
#include "platform/data_folder.h"
#include "platform/desktop_launcher.h"
#include "platform/file_dialogs.h"
#include "platform/help_service.h"
#include "platform/prompter.h"
#include "platform/qt_settings_store.h"
#include "platform/warn_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(kv::kAppName);
    QApplication::setApplicationName(kv::kAppName);

    // The command line names at most one plan file; a path with blanks may
    // arrive split into several arguments.
    const QStringList args = QApplication::arguments().mid(1);
    const std::string commandLine = args.join(' ').toStdString();

    kv::PlanDocument doc;
    kv::Engine engine(doc);

    kv::MessageBoxPrompter prompter;
    kv::WindowHelpService help;
    kv::WarnWindowPresenter warnings(doc.app, nullptr, &prompter);
    kv::QtFileDialogs fileDialogs;
    kv::QtSettingsStore settings;
    const kv::SystemClock clock;
    kv::DialogPasswordPrompter passwordPrompter;
    kv::QtPrintTargetDialogs printDialogs;
    kv::ChartsPictureOutput picture(printDialogs, prompter);
    kv::SystemDesktopLauncher launcher;
    kv::QtTableDownloader tablesDownloader;
    // Read-only data that ships with the program sits in the folder "data"
    // beside the executable.
    const QString installedData =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
    kv::PlannerServices services{prompter,         help,     warnings,  fileDialogs, settings,
                                 clock,            passwordPrompter, kv::programDataFolder(),
                                 {},               &launcher, KV_WEBSITE_URL,
                                 installedData,    &tablesDownloader};
    services.windows.picture = &picture;

    kv::Form1 planner(engine, services);
    prompter.setParent(&planner);
    help.setParent(&planner);
    warnings.setPlanner(&planner);
    fileDialogs.setParent(&planner);
    passwordPrompter.setParent(&planner);
    printDialogs.setParent(&planner);

    planner.load(commandLine);
    return QApplication::exec();
}
