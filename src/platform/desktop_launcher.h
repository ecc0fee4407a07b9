#pragma once
// Starting programs and opening web pages through the desktop: the Planner's
// Calculator command and its web-site entry. Programs are found on the PATH
// and started with an argument list, never through a shell, so no character
// of a name or an argument is ever interpreted.

#include <string>
#include <vector>

namespace kv {

class DesktopLauncher {
public:
    virtual ~DesktopLauncher() = default;
    // The full path of the program `name` found on the PATH; "" when none.
    virtual std::string findProgram(const std::string& name) = 0;
    // Starts the program detached from this one; false when it could not start.
    virtual bool startProgram(const std::string& path, const std::vector<std::string>& arguments) = 0;
    // Opens the address with the desktop's web browser; false when it could
    // not. The program's own launcher opens http and https addresses only.
    virtual bool openUrl(const std::string& address) = 0;
};

// The desktops' calculators, in the order they are looked for.
const std::vector<std::string>& desktopCalculators();

// Starts the first of `programs` found on the PATH, without arguments. False
// when none is found or the one found does not start.
bool startFirstProgramFound(DesktopLauncher& launcher, const std::vector<std::string>& programs);

// The real desktop: QStandardPaths, QProcess and QDesktopServices.
class SystemDesktopLauncher final : public DesktopLauncher {
public:
    std::string findProgram(const std::string& name) override;
    bool startProgram(const std::string& path, const std::vector<std::string>& arguments) override;
    bool openUrl(const std::string& address) override;
};

}  // namespace kv
