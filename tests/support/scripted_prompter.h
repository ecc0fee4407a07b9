#pragma once
// A prompter that answers for the user: scripted answers in order, then the
// answer closing the box would give; it records every box it was asked.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/prompter.h"

namespace kv {

// Answers with scripted answers in order; once they run out, with the answer
// that closing the box would give (OK, No, or Cancel). Records every box.
class ScriptedPrompter final : public Prompter {
public:
    ScriptedPrompter() = default;
    explicit ScriptedPrompter(std::deque<PromptAnswer> answers) : answers_(std::move(answers)) {}

    PromptAnswer ask(const std::string& text, PromptIcon icon, PromptButtons buttons) override;
    // Recorded with its title.
    PromptAnswer askTitled(const std::string& title, const std::string& text, PromptIcon icon,
                           PromptButtons buttons) override;
    void beep() override { ++beeps_; }

    void push(PromptAnswer answer) { answers_.push_back(answer); }
    const std::vector<PromptRecord>& asked() const { return asked_; }
    int beeps() const { return beeps_; }
    void clear() { asked_.clear(); }
    // Whether any box so far showed exactly this text.
    bool sawText(const std::string& text) const;
    // The last box's text and title ("" for the product's title, and when no
    // box was shown).
    std::string lastText() const { return asked_.empty() ? "" : asked_.back().text; }
    std::string lastTitle() const { return asked_.empty() ? "" : asked_.back().title; }
    // Runs while a box is "open", after it was recorded: what the platform
    // may deliver to the windows underneath while a real box waits.
    void setWhileOpen(std::function<void(const PromptRecord&)> hook) { whileOpen_ = std::move(hook); }

private:
    std::function<void(const PromptRecord&)> whileOpen_;
    std::deque<PromptAnswer> answers_;
    std::vector<PromptRecord> asked_;
    int beeps_ = 0;
};

}  // namespace kv
