#include "platform/leave_check.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace kv {

namespace {

// Waits on the control pressed for the press still on its way to it, which
// arrives as soon as the focus change is over: lets it through and releases
// it there, or drops it. Goes at the next round of the event loop, pressed
// or not.
class PressAfterCheck final : public QObject {
public:
    PressAfterCheck(QWidget* pressed, bool release) : QObject(pressed), release_(release) {
        pressed->installEventFilter(this);
        QTimer::singleShot(0, this, [this] { deleteLater(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress) return false;
        watched->removeEventFilter(this);
        if (!release_) return true;
        const auto* press = static_cast<const QMouseEvent*>(event);
        const QPointF at = press->position();
        const QPointF global = press->globalPosition();
        const Qt::MouseButton button = press->button();
        QTimer::singleShot(0, watched, [watched, at, global, button] {
            QMouseEvent release(QEvent::MouseButtonRelease, at, global, button, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(watched, &release);
        });
        return false;
    }

private:
    bool release_;
};

}  // namespace

void runLeaveCheck(QWidget* left, Qt::FocusReason reason, const std::function<void()>& check) {
    // The control the press gives the focus to; its window's focus follows
    // the check, whether or not the window is active again by then.
    const bool pressing = reason == Qt::MouseFocusReason && QGuiApplication::mouseButtons() != Qt::NoButton;
    const QPointer<QWidget> pressed = left->window()->focusWidget();
    const QPointer<QWidget> box = left;
    check();
    if (!pressing || QGuiApplication::mouseButtons() != Qt::NoButton) return;
    if (pressed.isNull() || pressed == box) return;
    const bool focusWentOn = box.isNull() || box->window()->focusWidget() != box;
    new PressAfterCheck(pressed, focusWentOn);
}

}  // namespace kv
