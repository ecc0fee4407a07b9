/*
 * Implements the editors' shared window pieces over Qt: EditorUi forwarded to the Prompter, a
 * focus watcher on entry boxes, a guard that drops the click following a refused leave, and
 * helpers that build named controls or write them with their signals blocked. The show helpers do
 * nothing when the control already holds the value, so writing the same form again emits nothing.
 */
#include "editors/editor_widgets.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QWidget>

#include "platform/leave_check.h"
#include "platform/prompter.h"
#include "platform/window_routines.h"

namespace kv {

namespace {

PromptIcon promptIcon(NoticeIcon icon) {
    switch (icon) {
        case NoticeIcon::None: return PromptIcon::None;
        case NoticeIcon::Exclamation: return PromptIcon::Exclamation;
        case NoticeIcon::Question: return PromptIcon::Question;
    }
    // Reached only for a value outside the enum; such a value shows no icon.
    return PromptIcon::None;
}

}  // namespace

void PrompterEditorUi::tell(const Notice& notice) {
    prompter_.askTitled(notice.title, notice.text, promptIcon(notice.icon), PromptButtons::Ok);
}

bool PrompterEditorUi::ask(const Notice& notice, bool yesNo) {
    const PromptAnswer a = prompter_.askTitled(notice.title, notice.text, promptIcon(notice.icon),
                                               yesNo ? PromptButtons::YesNo : PromptButtons::OkCancel);
    // Both button sets map their affirmative answer to true; any other answer is false.
    return a == PromptAnswer::Yes || a == PromptAnswer::Ok;
}

void PrompterEditorUi::beep() { prompter_.beep(); }

BoxWatcher::BoxWatcher(QLineEdit* box, int selectChars, std::function<void()> onLeave)
    : QObject(box), box_(box), selectChars_(selectChars), onLeave_(std::move(onLeave)) {
    box->installEventFilter(this);
}

bool BoxWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (watched != box_) return false;
    if (event->type() == QEvent::FocusIn) {
        const auto* focus = static_cast<QFocusEvent*>(event);
        // The selection is clamped to the text's length; the QPointer makes the delayed call do
        // nothing if the box was destroyed meanwhile.
        const auto select = [box = QPointer<QLineEdit>(box_), n = selectChars_] {
            if (box) box->setSelection(0, std::min<int>(n, static_cast<int>(box->text().size())));
        };
        select();
        // A click places the cursor after the focus arrives: select once more
        // when the click is done.
        if (focus->reason() == Qt::MouseFocusReason) QTimer::singleShot(0, box_, select);
    } else if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Losing the focus to another window or a popup commits nothing; any other reason runs the
        // leave step through runLeaveCheck.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && onLeave_) {
            runLeaveCheck(box_, reason, onLeave_);
        }
    }
    // Always false: the box still receives every focus event itself.
    return false;
}

void RefusalGuard::refused() {
    pending_ = true;
    // The click that caused the refusal arrives before the next round of the
    // event loop; anything later is a new gesture.
    QTimer::singleShot(0, this, [this] { pending_ = false; });
}

// Reading clears the flag, so only the first button click after a refusal is swallowed; the timer
// queued by refused clears it anyway on the next loop round, with the guard as its context so it
// never runs after the guard is destroyed.
bool RefusalGuard::swallowClick() {
    const bool swallow = pending_;
    pending_ = false;
    return swallow;
}

QLabel* makeLabel(const char* name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QPushButton* makeButton(const char* name, const QString& text, const QString& toolTip, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    if (!toolTip.isEmpty()) b->setToolTip(toolTip);
    b->setAutoDefault(false);
    return b;
}

QLineEdit* makeBox(const char* name, const QString& toolTip, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    if (!toolTip.isEmpty()) box->setToolTip(toolTip);
    return box;
}

QComboBox* makeList(const char* name, const QString& toolTip, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setToolTip(toolTip);
    list->setEditable(false);
    return list;
}

void addListEntry(QComboBox* list, const char* entry) { list->addItem(QString::fromUtf8(entry)); }

void showChecked(QAbstractButton* button, bool on) {
    if (button->isChecked() == on) return;
    // QSignalBlocker keeps the button's signals from reaching the window's handlers while the form
    // is written, and unblocks when it leaves scope.
    const QSignalBlocker block(button);
    button->setChecked(on);
}

void showListIndex(QComboBox* list, int index) {
    // An unchanged index returns early, so nothing is emitted even without the blocker.
    if (list->currentIndex() == index) return;
    const QSignalBlocker block(list);
    list->setCurrentIndex(index);
}

void showDateRow(QComboBox* modes, int mode, QLineEdit* box, const std::string& text, bool enabled) {
    showListIndex(modes, mode);
    showBoxText(box, text);
    box->setEnabled(enabled);
}

void showLabelText(QLabel* label, const std::string& text) {
    const QString t = qs(text);
    if (label->text() != t) label->setText(t);
}

void setTextColor(QWidget* w, const QColor& color) {
    QPalette pal = w->palette();
    // Only the Active and Inactive groups are set, so a disabled control keeps the style's
    // disabled colour.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(g, QPalette::WindowText, color);
        pal.setColor(g, QPalette::Text, color);
        pal.setColor(g, QPalette::ButtonText, color);
    }
    w->setPalette(pal);
}

void takeFocus(QWidget* w) {
    // Hidden or disabled controls are skipped, and the focus stays where it was.
    if (w != nullptr && w->isVisible() && w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
}

void chainTabs(std::initializer_list<QWidget*> controls) {
    QWidget* previous = nullptr;
    for (QWidget* w : controls) {
        // Each control follows the one before it; fewer than two controls set no order.
        if (previous != nullptr) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void keepRoomWhenHidden(QWidget* w) {
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
}

}  // namespace kv
