#pragma once
// The print and save dialogs of the picture output, answering for the user.

#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "charts/picture_output.h"

namespace kv {

// Test double: answers each dialog with the next scripted answer of its own
// queue (std::nullopt is Cancel; once a queue runs out, that dialog is
// cancelled) and records what each dialog was shown with and over which
// window. `whileShown` runs while each dialog is up (a test moves the front
// elsewhere, as a window manager may).
class ScriptedPrintTargetDialogs final : public PrintTargetDialogs {
public:
    struct SaveRequest {
        QString filter;
        int filterIndex = 0;
        QString fileName;
    };
    void pushPrint(std::optional<PrintDialogChoice> answer) { prints_.push_back(answer); }
    void pushSave(std::optional<QString> answer) { saves_.push_back(std::move(answer)); }

    bool showPrintDialog(QWidget* owner, QPrinter& printer, PrintDialogChoice& choice) override;
    bool showSaveDialog(QWidget* owner, const QString& filter, int filterIndex, QString& fileName) override;

    int printDialogsShown() const { return printShown_; }
    // Copies preset in the printer each time the print dialog opened.
    const std::vector<int>& presetCopies() const { return presetCopies_; }
    const std::vector<SaveRequest>& saveRequests() const { return saveRequests_; }
    // The window each dialog stood over, print and save dialogs in the order shown.
    const std::vector<QWidget*>& owners() const { return owners_; }
    void clearOwners() { owners_.clear(); }

    std::function<void()> whileShown;

private:
    std::deque<std::optional<PrintDialogChoice>> prints_;
    std::deque<std::optional<QString>> saves_;
    int printShown_ = 0;
    std::vector<int> presetCopies_;
    std::vector<SaveRequest> saveRequests_;
    std::vector<QWidget*> owners_;
};

}  // namespace kv
