#pragma once
// A help service that remembers the topics asked for.

#include <vector>

#include "platform/help_service.h"

namespace kv {

// Test double: remembers the topics asked for. Told to, it also shows each
// topic in the program's own help window, which then takes the keyboard as
// it does for the user.
class RecordingHelpService final : public HelpService {
public:
    void showTopic(int context) override {
        shown_.push_back(context);
        if (windowed_) windows_.showTopic(context);
    }
    const std::vector<int>& shown() const { return shown_; }

    void showInWindow() { windowed_ = true; }
    // The help window, once a topic was shown in it.
    HelpWindow* window() const { return windows_.window(); }

private:
    std::vector<int> shown_;
    bool windowed_ = false;
    WindowHelpService windows_;
};

}  // namespace kv
