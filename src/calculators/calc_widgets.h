#pragma once
// Widget pieces the four calculator windows share: spin bars whose up arrow
// raises the value, the "Recalculate" / "Complete" indicator, and the leave
// and enter handling of their boxes.

#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <array>
#include <functional>
#include <string>

#include "platform/help_service.h"  // F1 help by control: setHelpContext, installHelpKey
#include "platform/window_routines.h"

class QBoxLayout;
class QPushButton;
class QScrollBar;
class QWidget;

namespace kv {

class Prompter;

// A vertical spin bar from lower to upper. A scroll bar's top is its minimum,
// so the bar holds the value negated: its up arrow, the track above the thumb
// and the Up and Page Up keys then all raise the value.
QScrollBar* makeSpinBar(QWidget* parent, const char* objectName, int lower, int upper, int step,
                        int page);
int spinValue(const QScrollBar* bar);
// Moves the bar without running its change handling.
void showSpinValue(QScrollBar* bar, int value);
// A box's spin bar follows the box's text: when the text is a number (blank
// counts as 0) whose tenfold lies within the bar's range, the bar moves there
// (to the nearest step) and the answer is true; otherwise nothing happens.
bool spinFollowsBox(QScrollBar* bar, const std::string& text);
// Runs `moved` with the bar's new value whenever the user moves it (the
// program's own moves go through showSpinValue and stay silent).
void onSpinMoved(QScrollBar* bar, QObject* context, std::function<void(int)> moved);

// A box's text (the box is written through showBoxText of
// platform/window_routines.h).
std::string boxText(const QLineEdit* box);

// The position of `control` among a window's boxes; -1 when it is none of them.
template <std::size_t N>
int boxIndex(const std::array<QLineEdit*, N>& boxes, const QWidget* control) {
    for (std::size_t i = 0; i < N; ++i) {
        if (boxes[i] == control) return static_cast<int>(i);
    }
    return -1;
}

// Selects the start of a box's text (at most 20 characters), as a box does
// when it takes the focus, so that typing replaces the value.
void selectBoxStart(QLineEdit* box);

// A box for a number: named, right-aligned, `width` pixels wide.
QLineEdit* makeNumberBox(QWidget* parent, const char* objectName, int width,
                         const QString& toolTip = {});

// A box that only shows a value: no typing, no focus.
QLineEdit* makeReadOnlyBox(QWidget* parent, const char* objectName, int width);

// A button that is never pressed by Enter unless it is made the default one.
QPushButton* makeButton(QWidget* parent, const char* objectName, const QString& caption,
                        const QString& toolTip = {});

// The status label of the 72(t) and loan calculators: "Recalculate" on red
// while something changed, "Complete" on green once a value is worked out.
class StatusIndicator final : public QLabel {
public:
    explicit StatusIndicator(QWidget* parent);
    void showRecalculate(bool recalculate);
    bool recalculate() const { return recalculate_; }

private:
    bool recalculate_ = true;
};

// The bottom row of the 72(t) and loan calculators: the indicator at the
// left; at the right `extra` (when given), "Help" (helpBtn) and "Cancel"
// (okBtn), which is both the default button (Enter) and the cancel button (Esc).
struct StatusRow {
    StatusIndicator* indicator = nullptr;
    QPushButton* help = nullptr;
    QPushButton* cancel = nullptr;
};
StatusRow addStatusRow(QWidget* form, QBoxLayout* layout, QPushButton* extra = nullptr);

// Calls `entered` and `left` when a watched control takes and loses the
// focus inside its window. Switching to another window, a message box or a
// menu does not count: the user comes back to the control. A leave handler
// that moves the focus (after a message) does not run the handler again.
// A focused control also loses the focus when it is destroyed, which happens
// after its window's own destructor has run: the window deletes its watch in
// its destructor, so that no handler runs on a window that is going.
class FocusWatch final : public QObject {
public:
    FocusWatch(QObject* parent, std::function<void(QWidget*)> entered,
               std::function<void(QWidget*)> left);
    void watch(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(QWidget*)> entered_;
    std::function<void(QWidget*)> left_;
    bool leaving_ = false;
};

// A message box with an OK button and the exclamation icon.
void tellExclamation(Prompter& prompter, const std::string& text);

}  // namespace kv
