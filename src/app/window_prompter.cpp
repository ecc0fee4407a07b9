/*
 * Picks the widget a box stands over each time one opens, then shows it through a
 * MessageBoxPrompter reparented to that widget.
 */
#include "app/window_prompter.h"

#include <QApplication>
#include <QWidget>

namespace kv {

WindowPrompter::WindowPrompter(std::function<QWidget*()> owner, QWidget* planner)
    : owner_(std::move(owner)), planner_(planner) {}

QWidget* WindowPrompter::parentForBox() const {
    // An open modal dialog wins, then the owner if it is visible, then the Planner. The QPointer
    // makes that last one null once the Planner is gone.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* own = owner_ ? owner_() : nullptr; own != nullptr && own->isVisible()) return own;
    return planner_.data();
}

PromptAnswer WindowPrompter::ask(const std::string& text, PromptIcon icon, PromptButtons buttons) {
    return askTitled({}, text, icon, buttons);
}

PromptAnswer WindowPrompter::askTitled(const std::string& title, const std::string& text, PromptIcon icon,
                                       PromptButtons buttons) {
    // The parent is set again on every call, because which window is modal or visible changes
    // between boxes.
    boxes_.setParent(parentForBox());
    return boxes_.askTitled(title, text, icon, buttons);
}

}  // namespace kv
