#pragma once
// The message boxes of one window around the Planner. A box stands over the
// modal dialog that is up (the wizard over the editor, the finish dialog over
// the Interview), else over its own window while that is shown, else over the
// Planner: the windows that load on first use have no window yet when their
// prompter is made, so it asks `owner` each time a box opens.

#include <QPointer>
#include <functional>

#include "platform/prompter.h"

namespace kv {

class WindowPrompter final : public Prompter {
public:
    WindowPrompter(std::function<QWidget*()> owner, QWidget* planner);

    PromptAnswer ask(const std::string& text, PromptIcon icon, PromptButtons buttons) override;
    PromptAnswer askTitled(const std::string& title, const std::string& text, PromptIcon icon,
                           PromptButtons buttons) override;
    void beep() override { boxes_.beep(); }

    // The window the next box stands over.
    QWidget* parentForBox() const;

private:
    std::function<QWidget*()> owner_;
    QPointer<QWidget> planner_;
    MessageBoxPrompter boxes_;
};

}  // namespace kv
