#include "platform/window_routines.h"

#include <QFont>
#include <QFontDatabase>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWidget>
#include <algorithm>

#include "model/format.h"

namespace kv {

QPoint centeredTopLeft(const QRect& planner, const QSize& popup) {
    int left = (planner.width() - popup.width()) / 2 + planner.left();
    int top = (planner.height() - popup.height()) / 2 + planner.top();
    if (top < 0) top = 0;
    if (left < 0) left = 0;
    return {left, top};
}

void centerPopup(QWidget* f, const QWidget* planner) {
    if (f == nullptr || planner == nullptr) return;
    f->move(centeredTopLeft(planner->frameGeometry(), f->frameGeometry().size()));
}

void showInFront(QWidget* w) {
    if (w == nullptr) return;
    if (w->isMinimized()) {
        w->showNormal();
    } else {
        w->show();
    }
    w->raise();
    w->activateWindow();
}

void fitMoneyBox(QLineEdit* box) {
    // The widest amount, and room for the box's frame, margins and cursor.
    constexpr int kFrameAndMargins = 16;
    const QString widest = QString::fromStdString(formatMoney(-kMaxBoxAmount));
    const int needed = box->fontMetrics().horizontalAdvance(widest) + kFrameAndMargins;
    const bool fixed = box->minimumWidth() == box->maximumWidth();
    box->setFixedWidth(fixed ? std::max(box->minimumWidth(), needed) : needed);
}

void showBoxText(QLineEdit* box, const std::string& text) {
    const QString t = QString::fromStdString(text);
    // Left alone when it shows the text already, so the cursor and the
    // selection stay where the user put them.
    if (box->text() == t) return;
    const QSignalBlocker block(box);
    box->setText(t);
}

namespace {

void applyUiFont(QWidget* w, const QString& family) {
    QFont font = w->font();
    if (font.family().compare("Arial", Qt::CaseInsensitive) == 0) return;
    if (font.family() == family) return;
    font.setFamily(family);
    w->setFont(font);
}

// The controls of window w: its child widgets and theirs, but not the other
// windows it owns (a dialog over the Planner sets up its own fonts, and the
// report keeps its fixed-width one).
void applyUiFontToControls(QWidget* w, const QString& family) {
    for (QObject* child : w->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control == nullptr || control->isWindow()) continue;
        applyUiFont(control, family);
        applyUiFontToControls(control, family);
    }
}

}  // namespace

void setFormFonts(QWidget* f) {
    if (f == nullptr) return;
    const QString family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    if (family.isEmpty()) return;
    applyUiFont(f, family);
    applyUiFontToControls(f, family);
}

}  // namespace kv
