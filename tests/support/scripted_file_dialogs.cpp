/*
 * Open and save dialogs share one answer queue and one request record through next, so answers are
 * used in the order dialogs of either kind appear, and cancelled requests are still recorded.
 */
#include "support/scripted_file_dialogs.h"

namespace kv {

std::optional<std::string> ScriptedFileDialogs::next(const FileDialogRequest& request) {
    requests_.push_back(request);
    if (answers_.empty()) return std::nullopt;
    auto answer = answers_.front();
    answers_.pop_front();
    return answer;
}


std::optional<std::string> ScriptedFileDialogs::openFile(const FileDialogRequest& request) {
    return next(request);
}


std::optional<std::string> ScriptedFileDialogs::saveFile(const FileDialogRequest& request) {
    return next(request);
}

}  // namespace kv
