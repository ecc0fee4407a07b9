/*
 * Both kinds of question go through askTitled, which records the box, runs the while-open hook,
 * and then gives the next scripted answer or, once none remain, closedAnswer's.
 */
#include "support/scripted_prompter.h"

namespace kv {

PromptAnswer ScriptedPrompter::ask(const std::string& text, PromptIcon icon,
                                   PromptButtons buttons) {
    // An untitled question is recorded with an empty title.
    return askTitled({}, text, icon, buttons);
}

PromptAnswer ScriptedPrompter::askTitled(const std::string& title, const std::string& text,
                                         PromptIcon icon, PromptButtons buttons) {
    asked_.push_back({text, icon, buttons, title});
    if (whileOpen_) {
        // A copy: the hook may itself ask and so grow the record.
        const PromptRecord record = asked_.back();
        whileOpen_(record);
    }
    // Answers are taken only after the hook runs, so a box that the hook asks takes the front
    // answer before this one.
    if (answers_.empty()) return closedAnswer(buttons);
    const PromptAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

bool ScriptedPrompter::sawText(const std::string& text) const {
    for (const PromptRecord& r : asked_) {
        if (r.text == text) return true;
    }
    return false;
}

}  // namespace kv
