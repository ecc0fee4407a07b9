/*
 * Gives scripted passwords in order, counting prompts and keeping the last plan path.
 */
#include "support/scripted_password_prompter.h"

#include "planfile/password_prompt.h"

namespace kv {

std::string ScriptedPasswordPrompter::askPassword(const std::string& planPath) {
    ++timesAsked_;
    lastCaption_ = planPath;
    if (answers_.empty()) return "";
    std::string answer = answers_.front();
    // The queued copy is wiped before it is dropped, so only the returned copy remains.
    wipeString(answers_.front());
    answers_.pop_front();
    return answer;
}

}  // namespace kv
