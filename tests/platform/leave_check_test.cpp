#include "platform/leave_check.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>
#include <initializer_list>
#include <string>

#include "support/click_through_message.h"
#include "support/scripted_prompter.h"

namespace kv {
namespace {

// A spin bar that tells whether it is stepping on (its arrow held).
class SpinBar final : public QScrollBar {
public:
    SpinBar() : QScrollBar(Qt::Vertical) {}
    bool stepping() const { return repeatAction() != SliderNoAction; }
};

// A window with a box whose leave check may show a message and may take the
// focus back (a refusal), and the controls a user clicks to leave it.
class LeaveWindow final : public QObject {
public:
    LeaveWindow() {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{box, button, radio, bar, other}) layout->addWidget(w);
        bar->setRange(0, 100);
        bar->setValue(50);
        bar->setFixedHeight(120);
        bar->setFocusPolicy(Qt::StrongFocus);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        box->installEventFilter(this);
        window.show();
        QApplication::setActiveWindow(&window);
        box->setFocus(Qt::TabFocusReason);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == box && event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                runLeaveCheck(box, reason, [this] {
                    ++checks;
                    if (message) prompter.tell("About the value");
                    if (refuse) box->setFocus(Qt::OtherFocusReason);
                });
            }
        }
        return false;
    }

    ScriptedPrompter prompter;
    QWidget window;
    QLineEdit* box = new QLineEdit;
    QPushButton* button = new QPushButton("Go");
    QRadioButton* radio = new QRadioButton("Choose");
    SpinBar* bar = new SpinBar;
    QLineEdit* other = new QLineEdit;
    bool message = true;
    bool refuse = false;
    int checks = 0;
    int clicks = 0;
};

struct PressCase {
    const char* what;
    bool message;  // the check shows a message (which takes the release)
    bool refuse;   // the check gives the focus back to the box
};

// The user clicks a control while in the box: the check runs once, and the
// click then does what it does without a message, unless the box took the
// focus back, when it does nothing at all.
TEST(LeaveCheck, AClickThatLeavesABoxEndsAsTheUserEndedItAfterTheMessage) {
    const PressCase cases[] = {
        {"a value accepted with a message", true, false},
        {"a value accepted without a message", false, false},
        {"a value refused", true, true},
    };
    for (const PressCase& c : cases) {
        // A button and a radio button are clicked.
        for (const bool onRadio : {false, true}) {
            LeaveWindow w;
            w.message = c.message;
            w.refuse = c.refuse;
            QAbstractButton* target = onRadio ? static_cast<QAbstractButton*>(w.radio) : w.button;
            // On the button's face: a radio button's is its circle and caption.
            clickThroughMessage(target, w.prompter, QPoint(8, target->height() / 2));
            const std::string what = std::string(c.what) + (onRadio ? ", radio" : ", button");
            EXPECT_EQ(w.checks, 1) << what;
            EXPECT_EQ(w.prompter.asked().size(), c.message ? 1u : 0u) << what;
            EXPECT_FALSE(target->isDown()) << what;
            EXPECT_EQ(QApplication::focusWidget(), c.refuse ? static_cast<QWidget*>(w.box) : target) << what;
            if (onRadio) {
                EXPECT_EQ(w.radio->isChecked(), !c.refuse) << what;
            } else {
                EXPECT_EQ(w.clicks, c.refuse ? 0 : 1) << what;
            }
        }
        // A spin bar's arrow takes one step, and no more.
        LeaveWindow w;
        w.message = c.message;
        w.refuse = c.refuse;
        clickThroughMessage(w.bar, w.prompter, QPoint(w.bar->width() / 2, w.bar->height() - 4));
        EXPECT_EQ(w.bar->value(), c.refuse ? 50 : 51) << c.what;
        EXPECT_FALSE(w.bar->stepping()) << c.what;
    }
}

TEST(LeaveCheck, LeavingByKeyboardOrForAnotherBoxAddsNothing) {
    LeaveWindow w;
    // Tab on: the check and its message, and the focus goes on.
    w.button->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w.checks, 1);
    EXPECT_EQ(w.prompter.asked().size(), 1u);
    QApplication::processEvents();
    EXPECT_EQ(w.clicks, 0);
    EXPECT_FALSE(w.button->isDown());

    // A click into another box puts the focus there.
    w.box->setFocus(Qt::TabFocusReason);
    clickThroughMessage(w.other, w.prompter);
    EXPECT_EQ(w.checks, 2);
    EXPECT_EQ(QApplication::focusWidget(), w.other);
    EXPECT_EQ(w.clicks, 0);
}

}  // namespace
}  // namespace kv
