#include "planner/plan_boxes.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cmath>

#include "model/format.h"
#include "planner/panel_style.h"
#include "platform/activation_steps.h"
#include "platform/leave_check.h"
#include "platform/window_routines.h"

namespace kv {

PlanBoxes::PlanBoxes(QObject* parent) : QObject(parent) {}

void PlanBoxes::addRow(QWidget* parent, QGridLayout* grid, int row, BoxId id) {
    const BoxInfo& info = boxInfo(id);
    const std::size_t i = index(id);
    auto* label = new QLabel(QString::fromUtf8(info.caption).trimmed(), parent);
    label->setObjectName(info.labelName);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(info.name);
    edit->setToolTip(QString::fromUtf8(info.tooltip));
    edit->setAlignment(Qt::AlignRight);
    // Every box of the panel as wide as its money boxes need.
    edit->setFixedWidth(96);
    fitMoneyBox(edit);
    label->setBuddy(edit);
    labels_[i] = label;
    boxes_[i] = edit;
    edit->installEventFilter(this);
    if (id != BoxId::nameTxt) {
        connect(edit, &QLineEdit::textChanged, this, [this, id](const QString& text) { Q_EMIT edited(id, text); });
    }
    if (grid == nullptr) return;
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    if (info.spin.exists()) {
        auto* spin = new QScrollBar(Qt::Vertical, parent);
        spin->setObjectName(info.spin.name);
        // The spin runs with its larger end at the top, so that its up arrow,
        // the track above the thumb, the Up and Page Up keys all raise the
        // value. A scroll bar's top is its minimum, so the bar holds the
        // spin's value negated (see spinPosition); drawing, arrows, track and
        // keys then all agree without a style of its own.
        spin->setRange(-info.spin.upper, -info.spin.lower);
        spin->setSingleStep(1);
        spin->setPageStep(info.spin.trackStep);
        // The box follows a completed move, not the thumb while it is dragged.
        spin->setTracking(false);
        spin->setFixedSize(16, edit->sizeHint().height());
        spin->setFocusPolicy(Qt::ClickFocus);
        spin->installEventFilter(this);
        spins_[i] = spin;
        grid->addWidget(spin, row, 2);
        connect(spin, &QScrollBar::valueChanged, this, [this, id](int v) { spinMoved(id, v); });
    }
    if (info.calcButton >= 0) {
        const int calcIndex = info.calcButton;
        auto* calc = new QPushButton("Calc", parent);
        calc->setObjectName(QString("Command1_%1").arg(calcIndex));
        calc->setToolTip("Calculate this variable");
        calc->setFixedWidth(44);
        calc->setFocusPolicy(Qt::TabFocus);
        calc->setVisible(false);
        // The button keeps its place while hidden, so the panel never jumps.
        QSizePolicy sp = calc->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        calc->setSizePolicy(sp);
        calcButtons_[static_cast<std::size_t>(calcIndex)] = calc;
        grid->addWidget(calc, row, 3);
        connect(calc, &QPushButton::clicked, this, [this, calcIndex] { Q_EMIT calcClicked(calcIndex); });
    }
}

void PlanBoxes::showCalcButton(int i, bool shown) { calcButtons_[static_cast<std::size_t>(i)]->setVisible(shown); }

std::string PlanBoxes::text(BoxId id) const { return box(id)->text().toStdString(); }

void PlanBoxes::write(BoxId id, const std::string& text) { box(id)->setText(QString::fromStdString(text)); }

void PlanBoxes::show(BoxId id, const std::string& text) {
    const QSignalBlocker block(box(id));
    box(id)->setText(QString::fromStdString(text));
}

void PlanBoxes::show(BoxId id, const std::string& text, double value) {
    // The spin holds ten times the box's value as a 16-bit integer.
    double position = std::round(value * 10.0);
    if (!std::isfinite(position)) position = 0;
    setSpinPosition(id, static_cast<int>(std::clamp(position, static_cast<double>(SHRT_MIN),
                                                    static_cast<double>(SHRT_MAX))));
    show(id, text);
}

void PlanBoxes::setSpinPosition(BoxId id, int position) {
    QScrollBar* s = spin(id);
    if (s == nullptr) return;
    const QSignalBlocker block(s);
    s->setValue(-position);  // the bar holds the value negated
}

int PlanBoxes::spinPosition(BoxId id) const {
    const QScrollBar* s = spin(id);
    return s == nullptr ? 0 : -s->value();
}

void PlanBoxes::setRowEnabled(BoxId id, bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{box(id), label(id), spin(id)}) {
        if (w != nullptr) w->setEnabled(enabled);
    }
}

void PlanBoxes::showDollarColour(bool futureDollars) {
    const QColor colour = futureDollars ? kFutureDollarColour : kTodaysDollarColour;
    for (BoxId id : {BoxId::goalNWTxt, BoxId::goalIncomeTxt, BoxId::endAssetsTxt, BoxId::postAdjIncomeTxt,
                     BoxId::SSIncomeTxt}) {
        setBoxTextColour(box(id), colour);
    }
}

void PlanBoxes::spinMoved(BoxId id, int barValue) {
    // Only a move by the user reaches here: the program sets spins with their
    // signals blocked, so the box keeps the text as typed. The value the spin
    // set is the user's, committed as a typed one is when the spin or its
    // box is left.
    write(id, formatRate(-barValue / 10.0));
    box(id)->setModified(true);
}

bool PlanBoxes::changedByUser(BoxId id) const { return box(id)->isModified(); }

void PlanBoxes::leave(BoxId id) {
    // Text the program wrote itself (a plan shown, a value solved or
    // converted, a refusal's value put back) never reaches the plan through a
    // leave: only what the user typed, or set with the spin, since then.
    // A leave check that shows a message moves the focus again; the check
    // already running is the only one.
    if (leaving_ || !changedByUser(id)) return;
    leaving_ = true;
    Q_EMIT left(id);
    leaving_ = false;
    // Whatever the rules showed, the box holds no entry of the user's now.
    box(id)->setModified(false);
}

void PlanBoxes::selectFromStart(QLineEdit* box) {
    box->setSelection(0, std::min<int>(20, static_cast<int>(box->text().size())));
}

void PlanBoxes::finishEditing(const std::function<bool()>& moveFocus) {
    for (std::size_t i = 0; moveFocus && i < boxes_.size(); ++i) {
        QWidget* focused = boxes_[i] != nullptr && boxes_[i]->hasFocus() ? static_cast<QWidget*>(boxes_[i])
                           : spins_[i] != nullptr && spins_[i]->hasFocus() ? static_cast<QWidget*>(spins_[i])
                                                                            : nullptr;
        if (focused == nullptr) continue;
        if (!moveFocus()) focused->clearFocus();
        break;
    }
    // Without an active window no focus event arrives; a spin moved with the
    // wheel never had the focus: such boxes are left here.
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        if (boxes_[i] != nullptr) leave(static_cast<BoxId>(i));
    }
    // The boxes repaint; nothing else is delivered here, since this runs
    // inside a window's activation (the report's and the graph's dollars)
    // and inside a command that goes on with the plan.
    letPlatformRepaint();
}

bool PlanBoxes::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonRelease && watched == selectOnRelease_) {
        // The click that gave a box the focus is through: its text is
        // selected now, after the box's own handling of the release, which
        // would otherwise drop the selection made when the focus came.
        QLineEdit* box = selectOnRelease_;
        selectOnRelease_ = nullptr;
        box->event(event);
        if (box->hasFocus()) selectFromStart(box);
        return true;
    }
    if (type != QEvent::FocusIn && type != QEvent::FocusOut) return QObject::eventFilter(watched, event);
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Opening a message box or another window, or a menu, takes the keyboard
    // away without leaving the box: the user comes back to it.
    const bool away = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const bool isBox = watched == boxes_[i];
        if (!isBox && (spins_[i] == nullptr || watched != spins_[i])) continue;
        if (type == QEvent::FocusIn) {
            if (!isBox || away) break;
            // The box's own focus handling first, then the selection: the
            // text from its start, at most 20 characters, so typing replaces
            // the value. A mouse click places the cursor after the focus
            // arrives, so the selection is made again once the click is through.
            QLineEdit* box = boxes_[i];
            box->event(event);
            selectFromStart(box);
            if (reason == Qt::MouseFocusReason) {
                selectOnRelease_ = box;
                QTimer::singleShot(0, box, [box] {
                    if (box->hasFocus()) selectFromStart(box);
                });
            }
            return true;
        }
        if (!away) runLeaveCheck(static_cast<QWidget*>(watched), reason, [this, i] { leave(static_cast<BoxId>(i)); });
        break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kv
