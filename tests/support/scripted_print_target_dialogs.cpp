/*
 * Each dialog records its owner and runs whileShown before taking the next answer from its own
 * queue; an empty queue or a null answer leaves the output argument untouched and returns false.
 */
#include "support/scripted_print_target_dialogs.h"

#include <QPrinter>

namespace kv {

bool ScriptedPrintTargetDialogs::showPrintDialog(QWidget* owner, QPrinter& printer, PrintDialogChoice& choice) {
    ++printShown_;
    owners_.push_back(owner);
    if (whileShown) whileShown();
    // Copies are read after whileShown runs, so a hook that changes the printer shows up in
    // presetCopies.
    presetCopies_.push_back(printer.copyCount());
    if (prints_.empty()) return false;
    const std::optional<PrintDialogChoice> answer = prints_.front();
    prints_.pop_front();
    if (!answer) return false;
    choice = *answer;
    return true;
}

bool ScriptedPrintTargetDialogs::showSaveDialog(QWidget* owner, const QString& filter, int filterIndex,
                                                QString& fileName) {
    // The file name is recorded as it was passed in, before an answer overwrites it.
    saveRequests_.push_back({filter, filterIndex, fileName});
    owners_.push_back(owner);
    if (whileShown) whileShown();
    if (saves_.empty()) return false;
    const std::optional<QString> answer = saves_.front();
    saves_.pop_front();
    if (!answer) return false;
    fileName = *answer;
    return true;
}

}  // namespace kv
