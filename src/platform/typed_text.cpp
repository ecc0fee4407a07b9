#include "platform/typed_text.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWidget>

namespace kv {

TypedText::TypedText(QWidget* window) : QObject(window), window_(window) {
    connect(qApp, &QApplication::focusChanged, this, &TypedText::focusChanged);
    window->installEventFilter(this);
}

QLineEdit* TypedText::box() const {
    auto* b = qobject_cast<QLineEdit*>(window_->focusWidget());
    return b != nullptr && b->isModified() ? b : nullptr;
}

void TypedText::keepWhile(const std::function<void()>& show) const {
    const QPointer<QLineEdit> b = box();
    if (b.isNull()) {
        show();
        return;
    }
    const QString text = b->text();
    const int cursor = b->cursorPosition();
    const int selectionStart = b->selectionStart();
    const int selectionLength = b->selectionLength();
    show();
    if (b.isNull() || b->text() == text) return;
    const QSignalBlocker block(b.data());
    b->setText(text);
    if (selectionStart >= 0) {
        // The cursor stands at the end of the selection it was made from.
        if (cursor == selectionStart) {
            b->setSelection(selectionStart + selectionLength, -selectionLength);
        } else {
            b->setSelection(selectionStart, selectionLength);
        }
    } else {
        b->setCursorPosition(cursor);
    }
    // Still the user's typing, for the next showing.
    b->setModified(true);
}

void TypedText::focusChanged(QWidget* old, QWidget* now) {
    // The focus moving to a box within the window starts the typing in it
    // afresh; coming back to the window from another one carries on with it.
    auto* b = qobject_cast<QLineEdit*>(now);
    if (b == nullptr || b->window() != window_) return;
    if (old != nullptr && old->window() == window_) b->setModified(false);
}

bool TypedText::eventFilter(QObject* watched, QEvent* event) {
    // A window put away leaves no typing behind for its next showing.
    if (watched == window_ && event->type() == QEvent::Hide && !event->spontaneous()) {
        for (QLineEdit* b : window_->findChildren<QLineEdit*>()) b->setModified(false);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kv
