#pragma once
// The dismissible warning window as a recorder.

#include <string>
#include <vector>

#include "platform/warn_window.h"

namespace kv {

// Test double: records the texts; when told to, ticks "Don't show me this
// again" before OK, exactly as the window's check box would.
class RecordingWarningPresenter final : public WarningPresenter {
public:
    explicit RecordingWarningPresenter(AppState& app) : app_(app) {}
    void showWarning(const std::string& text) override;
    void setTickDontShow(bool tick) { tick_ = tick; }
    const std::vector<std::string>& shown() const { return shown_; }

private:
    AppState& app_;
    bool tick_ = false;
    std::vector<std::string> shown_;
};

}  // namespace kv
