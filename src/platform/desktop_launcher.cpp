#include "platform/desktop_launcher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

#include "platform/outside_pages.h"

namespace kv {

const std::vector<std::string>& desktopCalculators() {
    // GNOME, KDE, MATE, Xfce and other desktops' calculators, the X one last.
    static const std::vector<std::string> programs = {
        "gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "qalculate-qt",
        "xcalc"};
    return programs;
}

bool startFirstProgramFound(DesktopLauncher& launcher, const std::vector<std::string>& programs) {
    for (const std::string& name : programs) {
        const std::string path = launcher.findProgram(name);
        if (path.empty()) continue;
        return launcher.startProgram(path, {});
    }
    return false;
}

std::string SystemDesktopLauncher::findProgram(const std::string& name) {
    return QStandardPaths::findExecutable(QString::fromStdString(name)).toStdString();
}

bool SystemDesktopLauncher::startProgram(const std::string& path,
                                         const std::vector<std::string>& arguments) {
    QStringList args;
    for (const std::string& a : arguments) args << QString::fromStdString(a);
    return QProcess::startDetached(QString::fromStdString(path), args);
}

bool SystemDesktopLauncher::openUrl(const std::string& address) {
    // Only web pages go to the browser: a file, mail or program address
    // would have the desktop open or run something else.
    if (!isWebPageAddress(address)) return false;
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::StrictMode));
}

}  // namespace kv
