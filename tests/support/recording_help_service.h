#pragma once
// A help service that only remembers the topics asked for.

#include <vector>

#include "platform/help_service.h"

namespace kv {

// Test double: remembers the topics asked for.
class RecordingHelpService final : public HelpService {
public:
    void showTopic(int context) override { shown_.push_back(context); }
    const std::vector<int>& shown() const { return shown_; }

private:
    std::vector<int> shown_;
};

}  // namespace kv
