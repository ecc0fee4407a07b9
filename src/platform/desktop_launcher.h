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
    // Opens the address with the desktop's web browser; false when it could not.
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

// Test double: knows the programs it is told are installed, records what was
// started and opened, and never starts anything.
class RecordingDesktopLauncher final : public DesktopLauncher {
public:
    struct Start {
        std::string path;
        std::vector<std::string> arguments;
    };
    // Makes `name` findable as "/usr/bin/<name>".
    void install(const std::string& name) { installed_.push_back(name); }
    void setStartsFail(bool fail) { startsFail_ = fail; }
    std::string findProgram(const std::string& name) override;
    bool startProgram(const std::string& path, const std::vector<std::string>& arguments) override;
    bool openUrl(const std::string& address) override;
    const std::vector<Start>& started() const { return started_; }
    const std::vector<std::string>& opened() const { return opened_; }
    const std::vector<std::string>& lookedFor() const { return lookedFor_; }

private:
    std::vector<std::string> installed_;
    bool startsFail_ = false;
    std::vector<Start> started_;
    std::vector<std::string> opened_;
    std::vector<std::string> lookedFor_;
};

}  // namespace kv
