#pragma once
// Open and save dialogs that answer for the user.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_dialogs.h"

namespace kv {

// Test double: answers with scripted names in order (std::nullopt is Cancel;
// once they run out, every dialog is cancelled) and records the requests.
class ScriptedFileDialogs final : public FileDialogs {
public:
    void push(std::optional<std::string> answer) { answers_.push_back(std::move(answer)); }
    std::optional<std::string> openFile(const FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const FileDialogRequest& request) override;
    const std::vector<FileDialogRequest>& requests() const { return requests_; }

private:
    std::optional<std::string> next(const FileDialogRequest& request);
    std::deque<std::optional<std::string>> answers_;
    std::vector<FileDialogRequest> requests_;
};

}  // namespace kv
