/*
 * Implements the Prompter with Qt message boxes. ask passes an empty title to askTitled, which
 * builds a QMessageBox over parent_ and maps the icon and button set onto Qt's. It then runs the
 * box modally and maps the pressed button back to a PromptAnswer. closedAnswer gives the answer
 * when the result is none of the four buttons.
 */
#include "platform/prompter.h"

#include <QApplication>
#include <QMessageBox>

#include "model/settings_store.h"

namespace kv {

PromptAnswer closedAnswer(PromptButtons buttons) {
    switch (buttons) {
        case PromptButtons::Ok: return PromptAnswer::Ok;
        case PromptButtons::YesNo: return PromptAnswer::No;
        case PromptButtons::OkCancel:
        case PromptButtons::YesNoCancel: return PromptAnswer::Cancel;
    }
    // This is reached only for a value outside the four enumerators, and it answers Cancel.
    return PromptAnswer::Cancel;
}

PromptAnswer MessageBoxPrompter::ask(const std::string& text, PromptIcon icon,
                                     PromptButtons buttons) {
    return askTitled({}, text, icon, buttons);
}

PromptAnswer MessageBoxPrompter::askTitled(const std::string& title, const std::string& text,
                                           PromptIcon icon, PromptButtons buttons) {
    QMessageBox box(parent_);
    // An empty title falls back to kAppName, so boxes from ask carry the product name.
    box.setWindowTitle(QString::fromStdString(title.empty() ? std::string(kAppName) : title));
    // Texts break their lines with carriage returns as well as line feeds.
    QString shown = QString::fromStdString(text);
    // CR LF must be replaced first. Replacing lone CRs first would turn each CR LF into two line
    // breaks.
    shown.replace("\r\n", "\n");
    shown.replace('\r', '\n');
    box.setText(shown);
    switch (icon) {
        case PromptIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case PromptIcon::Question: box.setIcon(QMessageBox::Question); break;
        case PromptIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case PromptIcon::Information: box.setIcon(QMessageBox::Information); break;
        case PromptIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    switch (buttons) {
        case PromptButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            // Escape presses OK, so a one-button box dismissed with Escape still answers Ok.
            box.setEscapeButton(QMessageBox::Ok);
            break;
        case PromptButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Ok);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        case PromptButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::No);
            break;
        case PromptButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
    }
    switch (box.exec()) {
        case QMessageBox::Ok: return PromptAnswer::Ok;
        case QMessageBox::Yes: return PromptAnswer::Yes;
        case QMessageBox::No: return PromptAnswer::No;
        case QMessageBox::Cancel: return PromptAnswer::Cancel;
        // Any other result from exec is mapped by closedAnswer for the same button set. For
        // example, YesNo gives No.
        default: return closedAnswer(buttons);
    }
}

void MessageBoxPrompter::beep() { QApplication::beep(); }

}  // namespace kv
