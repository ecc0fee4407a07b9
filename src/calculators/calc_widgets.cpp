/*
 * Builds the widgets the calculator windows share and wires up how they behave. Spin bars hold the
 * value negated, so makeSpinBar, spinValue, showSpinValue, spinFollowsBox and onSpinMoved each
 * negate on the way in or out. Boxes and buttons get their names, widths and alignment here, and
 * StatusIndicator repaints itself for its two states. FocusWatch filters focus events into enter
 * and leave handlers and runs the leave handler through runLeaveCheck.
 */
#include "calculators/calc_widgets.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "calculators/calc_checks.h"
#include "model/format.h"
#include "platform/leave_check.h"
#include "platform/prompter.h"

namespace kv {

namespace {

// The most characters selectBoxStart selects; shorter text is selected whole.
constexpr int kSelectedCharacters = 20;

}  // namespace

QScrollBar* makeSpinBar(QWidget* parent, const char* objectName, int lower, int upper, int step,
                        int page) {
    auto* bar = new QScrollBar(Qt::Vertical, parent);
    bar->setObjectName(objectName);
    // Negated range: lower 0 and upper 1000 become -1000..0, so the top of the bar (its minimum)
    // holds the largest value.
    bar->setRange(-upper, -lower);
    bar->setSingleStep(step);
    bar->setPageStep(page);
    // The box follows a completed move, not the thumb while it is dragged.
    bar->setTracking(false);
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->setFixedWidth(16);
    return bar;
}

int spinValue(const QScrollBar* bar) { return -bar->value(); }

void showSpinValue(QScrollBar* bar, int value) {
    const QSignalBlocker block(bar);
    // The clamp works in value terms before negating: on a bar of -1000..0, a value of 1200 is
    // shown as 1000.
    bar->setValue(-std::clamp(value, -bar->maximum(), -bar->minimum()));
}

bool spinFollowsBox(QScrollBar* bar, const std::string& text) {
    double v = 0;
    if (!readBoxNumber(text, v)) return false;
    const double tenfold = 10 * v;
    // The range test uses the unrounded tenfold. On a 0..1000 bar, the text 100.04 gives 1000.4
    // and is refused, although it would round to 1000.
    if (!(tenfold >= -bar->maximum() && tenfold <= -bar->minimum())) return false;
    // Halves round to even: 12.25 gives 122.5, which becomes 122.
    showSpinValue(bar, static_cast<int>(roundHalfEven(tenfold)));
    return true;
}

void onSpinMoved(QScrollBar* bar, QObject* context, std::function<void(int)> moved) {
    // The handler gets the value already turned back from its negated form.
    QObject::connect(bar, &QScrollBar::valueChanged, context,
                     [moved = std::move(moved)](int v) { moved(-v); });
}

std::string boxText(const QLineEdit* box) { return box->text().toStdString(); }

void selectBoxStart(QLineEdit* box) {
    box->setSelection(0, std::min<int>(kSelectedCharacters, static_cast<int>(box->text().size())));
}

QLineEdit* makeNumberBox(QWidget* parent, const char* objectName, int width, const QString& toolTip) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(width);
    if (!toolTip.isEmpty()) box->setToolTip(toolTip);
    return box;
}

QLineEdit* makeReadOnlyBox(QWidget* parent, const char* objectName, int width) {
    QLineEdit* box = makeNumberBox(parent, objectName, width);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QPushButton* makeButton(QWidget* parent, const char* objectName, const QString& caption,
                        const QString& toolTip) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    // Without auto-default, a button that has the focus does not become the Enter target.
    b->setAutoDefault(false);
    if (!toolTip.isEmpty()) b->setToolTip(toolTip);
    return b;
}

StatusIndicator::StatusIndicator(QWidget* parent) : QLabel(parent) {
    setObjectName("indicator");
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    setMinimumWidth(90);
    QFont f = font();
    f.setBold(true);
    setFont(f);
    // A new indicator starts red and reads Recalculate until showRecalculate(false) is called.
    showRecalculate(true);
}

void StatusIndicator::showRecalculate(bool recalculate) {
    recalculate_ = recalculate;
    setText(recalculate ? "Recalculate" : "Complete");
    QPalette p = palette();
    p.setColor(QPalette::Window, recalculate ? QColor(255, 0, 0) : QColor(0, 192, 0));
    p.setColor(QPalette::WindowText, recalculate ? QColor(255, 255, 255) : QColor(0, 0, 0));
    setPalette(p);
}

StatusRow addStatusRow(QWidget* form, QBoxLayout* layout, QPushButton* extra) {
    StatusRow row;
    auto* bottom = new QHBoxLayout;
    row.indicator = new StatusIndicator(form);
    row.help = makeButton(form, "helpBtn", "Help");
    row.cancel = makeButton(form, "okBtn", "Cancel");
    row.cancel->setDefault(true);
    bottom->addWidget(row.indicator);
    bottom->addStretch(1);
    if (extra != nullptr) bottom->addWidget(extra);
    bottom->addWidget(row.help);
    bottom->addWidget(row.cancel);
    layout->addLayout(bottom);
    return row;
}

FocusWatch::FocusWatch(QObject* parent, std::function<void(QWidget*)> entered,
                       std::function<void(QWidget*)> left)
    : QObject(parent), entered_(std::move(entered)), left_(std::move(left)) {}

void FocusWatch::watch(QWidget* control) { control->installEventFilter(this); }

bool FocusWatch::eventFilter(QObject* watched, QEvent* event) {
    // Only focus changes are handled; every other event passes on untouched.
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
    auto* control = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusIn) {
        if (!entered_) return false;
        // The control's own focus handling first (a box places its cursor),
        // then the selection.
        static_cast<QObject*>(control)->event(event);
        entered_(control);
        return true;
    }
    // leaving_ guards against re-entry: a leave check that shows a message or moves the focus
    // produces another FocusOut, which is passed on without running the handler.
    if (leaving_ || !left_) return false;
    leaving_ = true;
    runLeaveCheck(control, reason, [this, control] { left_(control); });
    leaving_ = false;
    // Focus-out is always passed on, so the control still processes it.
    return false;
}

void tellExclamation(Prompter& prompter, const std::string& text) {
    prompter.tell(text, PromptIcon::Exclamation);
}

}  // namespace kv
