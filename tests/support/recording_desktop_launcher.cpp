/*
 * Lookups, starts and opened addresses are only logged; lookups are answered from the installed
 * list.
 */
#include "support/recording_desktop_launcher.h"

namespace kv {

std::string RecordingDesktopLauncher::findProgram(const std::string& name) {
    lookedFor_.push_back(name);
    for (const std::string& n : installed_) {
        // An installed name resolves to /usr/bin/<name>; an unknown name gives the empty path.
        if (n == name) return "/usr/bin/" + name;
    }
    return {};
}


bool RecordingDesktopLauncher::openUrl(const std::string& address) {
    opened_.push_back(address);
    return true;
}

bool RecordingDesktopLauncher::startProgram(const std::string& path,
                                            const std::vector<std::string>& arguments) {
    started_.push_back({path, arguments});
    // The start is recorded even when it is reported as failed.
    return !startsFail_;
}

}  // namespace kv
