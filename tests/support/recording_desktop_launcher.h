#pragma once
// A desktop that starts nothing: it finds the programs it is told are
// installed and records what was started and opened.

#include <string>
#include <vector>

#include "platform/desktop_launcher.h"

namespace kv {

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
