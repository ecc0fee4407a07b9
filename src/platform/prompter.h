#pragma once
// Message boxes of the program: every box carries the product name as its
// title. Windows ask through a Prompter so that tests can answer for the user.

#include <deque>
#include <functional>
#include <string>
#include <vector>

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

// One box as a test double saw it.
struct PromptRecord {
    std::string text;
    PromptIcon icon = PromptIcon::None;
    PromptButtons buttons = PromptButtons::Ok;
};

// Answers with scripted answers in order; once they run out, with the answer
// that closing the box would give (OK, No, or Cancel). Records every box.
class ScriptedPrompter final : public Prompter {
public:
    ScriptedPrompter() = default;
    explicit ScriptedPrompter(std::deque<PromptAnswer> answers) : answers_(std::move(answers)) {}

    PromptAnswer ask(const std::string& text, PromptIcon icon, PromptButtons buttons) override;
    void beep() override { ++beeps_; }

    void push(PromptAnswer answer) { answers_.push_back(answer); }
    const std::vector<PromptRecord>& asked() const { return asked_; }
    int beeps() const { return beeps_; }
    void clear() { asked_.clear(); }
    // Whether any box so far showed exactly this text.
    bool sawText(const std::string& text) const;
    // Runs while a box is "open", after it was recorded: what the platform
    // may deliver to the windows underneath while a real box waits.
    void setWhileOpen(std::function<void(const PromptRecord&)> hook) { whileOpen_ = std::move(hook); }

private:
    std::function<void(const PromptRecord&)> whileOpen_;
    std::deque<PromptAnswer> answers_;
    std::vector<PromptRecord> asked_;
    int beeps_ = 0;
};

// The answer a box gives when it is closed without pressing a button.
PromptAnswer closedAnswer(PromptButtons buttons);

}  // namespace kv
