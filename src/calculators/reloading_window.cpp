#include "calculators/reloading_window.h"

#include <QEvent>

#include "platform/window_routines.h"

namespace kv {

ReloadingWindow::ReloadingWindow() : closeWatch_(this) {}

ReloadingWindow::~ReloadingWindow() { delete form_.data(); }

QDialog* ReloadingWindow::load(bool& made) {
    made = form_ == nullptr;
    if (made) {
        form_ = createForm();
        form_->installEventFilter(&closeWatch_);
    }
    return form_;
}

void ReloadingWindow::show() {
    bool made = false;
    QDialog* f = load(made);
    openInFront(f);
    if (made) formShown(f);
}

void ReloadingWindow::close() { unload(); }

void ReloadingWindow::unload() {
    if (form_ == nullptr) return;
    QDialog* f = form_;
    form_ = nullptr;
    // The window may be in the middle of its own handling (the close box) or
    // of a modal showing; it goes once control is back in the event loop.
    f->removeEventFilter(&closeWatch_);
    f->hide();
    f->deleteLater();
}

bool ReloadingWindow::isVisible() const { return form_ != nullptr && form_->isVisible(); }

void ReloadingWindow::showModal() {
    bool made = false;
    QDialog* f = load(made);
    if (made) formShown(f);
    // A window shown modeless is hidden first, then shown modally.
    if (f->isVisible()) f->hide();
    const QPointer<QDialog> guard = f;
    rememberOpener(f);
    f->exec();
    // exec() leaves the window modal for its next showing; make it modeless again.
    if (guard != nullptr) f->setWindowModality(Qt::NonModal);
}

bool ReloadingWindow::CloseWatch::eventFilter(QObject* watched, QEvent* event) {
    // The close box (or any close request) unloads the window; Cancel and Esc
    // only hide it, which sends no close event.
    if (event->type() == QEvent::Close && watched == owner_->form_) owner_->unload();
    return false;
}

}  // namespace kv
