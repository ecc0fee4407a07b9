#include "platform/window_routines.h"

#include <QFont>
#include <QFontDatabase>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWidget>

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

namespace {

void applyUiFont(QWidget* w, const QString& family) {
    QFont font = w->font();
    if (font.family().compare("Arial", Qt::CaseInsensitive) == 0) return;
    if (font.family() == family) return;
    font.setFamily(family);
    w->setFont(font);
}

}  // namespace

void setFormFonts(QWidget* f) {
    if (f == nullptr) return;
    const QString family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    if (family.isEmpty()) return;
    applyUiFont(f, family);
    const auto children = f->findChildren<QWidget*>();
    for (QWidget* w : children) applyUiFont(w, family);
}

void showBoxText(QLineEdit* box, const std::string& text) {
    const QString t = QString::fromStdString(text);
    if (box->text() == t) return;
    const QSignalBlocker block(box);
    box->setText(t);
}

}  // namespace kv
