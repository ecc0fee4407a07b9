/*
 * Shows a modal, masked text prompt titled with the plan path and returns what was typed, or an
 * empty string when the dialog is not accepted.
 */
#include "planner/input_password_prompter.h"

#include <QInputDialog>
#include <QLineEdit>

#include "planfile/password_prompt.h"

namespace kv {

std::string DialogPasswordPrompter::askPassword(const std::string& planPath) {
    QInputDialog dialog(parent_);
    dialog.setObjectName("passwordPrompt");
    dialog.setWindowTitle(QString::fromStdString(planPath));
    dialog.setLabelText(QString::fromUtf8(kPasswordPromptText));
    dialog.setTextEchoMode(QLineEdit::Password);
    dialog.setInputMode(QInputDialog::TextInput);
    if (dialog.exec() != QDialog::Accepted) return {};
    std::string entry = dialog.textValue().toStdString();
    // The entry is cleared from the dialog once it has been copied out, so the dialog no longer
    // holds it.
    dialog.setTextValue(QString());
    return entry;
}

}  // namespace kv
