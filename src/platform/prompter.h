#pragma once
// Message boxes of the program: every box carries the product name as its
// title. Windows ask through a Prompter so that tests can answer for the user.

#include <string>

class QWidget;

namespace kv {

enum class PromptIcon { None, Question, Exclamation, Information, Critical };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No };

class Prompter {
public:
    virtual ~Prompter() = default;
    // Shows text with the icon and buttons and returns the button pressed.
    // Closing the box without a button counts as Cancel where there is one,
    // else as No (Yes/No boxes) or OK.
    virtual PromptAnswer ask(const std::string& text, PromptIcon icon, PromptButtons buttons) = 0;
    // The same box with its own title in place of the product name (an empty
    // title keeps the product name). A prompter that does not title its boxes
    // shows the plain box.
    virtual PromptAnswer askTitled(const std::string& title, const std::string& text, PromptIcon icon,
                                   PromptButtons buttons) {
        (void)title;
        return ask(text, icon, buttons);
    }
    // The platform's warning sound.
    virtual void beep() = 0;

    // A box with an OK button only.
    void tell(const std::string& text, PromptIcon icon = PromptIcon::None) {
        ask(text, icon, PromptButtons::Ok);
    }
};

// One box as it was asked: its text, icon, buttons and title (empty: the
// product name).
struct PromptRecord {
    std::string text;
    PromptIcon icon = PromptIcon::None;
    PromptButtons buttons = PromptButtons::Ok;
    std::string title;
};

// The real message boxes (QMessageBox), titled "Kestrelvane", over a parent window.
class MessageBoxPrompter final : public Prompter {
public:
    explicit MessageBoxPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    PromptAnswer ask(const std::string& text, PromptIcon icon, PromptButtons buttons) override;
    PromptAnswer askTitled(const std::string& title, const std::string& text, PromptIcon icon,
                           PromptButtons buttons) override;
    void beep() override;

private:
    QWidget* parent_;
};

// The answer a box gives when it is closed without pressing a button.
PromptAnswer closedAnswer(PromptButtons buttons);

}  // namespace kv
