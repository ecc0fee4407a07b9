/*
 * Pushes one wait cursor onto Qt's override-cursor stack when busy begins, and pops it when busy
 * ends.
 */
#include "platform/busy_pointer.h"

#include <QApplication>
#include <QCursor>

namespace kv {

void BusyPointer::set(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    if (qApp == nullptr) return;
    if (busy) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else {
        QApplication::restoreOverrideCursor();
    }
}

}  // namespace kv
