#pragma once
// The password prompt of a protected plan, answering for the user.

#include <deque>
#include <string>

#include "planfile/plan_file_host.h"

namespace kv {

// A prompter that gives scripted answers in order; once they run out it gives
// up (returns the empty text). It counts the showings and keeps their captions.
class ScriptedPasswordPrompter final : public PasswordPrompter {
public:
    ScriptedPasswordPrompter() = default;
    explicit ScriptedPasswordPrompter(std::deque<std::string> answers) : answers_(std::move(answers)) {}
    std::string askPassword(const std::string& planPath) override;
    int timesAsked() const { return timesAsked_; }
    const std::string& lastCaption() const { return lastCaption_; }

private:
    std::deque<std::string> answers_;
    int timesAsked_ = 0;
    std::string lastCaption_;
};

}  // namespace kv
