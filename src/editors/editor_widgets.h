#pragma once
// Pieces the event editor's and the wizard's windows share: their message
// boxes through the Prompter, the entry boxes' behaviour on entering and
// leaving, and the writing of a control from the rules' form without running
// its step.

#include <QColor>
#include <QObject>
#include <functional>
#include <initializer_list>
#include <string>

#include "editors/editor_ui.h"
#include "platform/window_routines.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kv {

class Prompter;

// The rules' message boxes shown through the program's Prompter, with their
// own titles where they carry one.
class PrompterEditorUi final : public EditorUi {
public:
    explicit PrompterEditorUi(Prompter& prompter) : prompter_(prompter) {}
    void tell(const Notice& notice) override;
    bool ask(const Notice& notice, bool yesNo) override;
    void beep() override;

private:
    Prompter& prompter_;
};

// Entering a box selects the first `selectChars` characters of its text, so
// that typing replaces them; leaving it for another control of the same window
// runs `onLeave` (the box's commit step). Leaving because another window or a
// popup took over (a message box, the list of a drop-down) commits nothing.
inline constexpr int kBoxSelectChars = 20;
class BoxWatcher final : public QObject {
public:
    BoxWatcher(QLineEdit* box, int selectChars, std::function<void()> onLeave);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* box_;
    int selectChars_;
    std::function<void()> onLeave_;
};

// A box refused on leaving it shows its message while the click that moved
// the focus away is still on its way to a button. The window asks this guard
// before it acts on Save, Next, Finish and the like, so that such a click
// does nothing: the user first sees the box again.
class RefusalGuard final : public QObject {
public:
    // A commit on leaving a box was just refused.
    void refused();
    // True (once) when a button's click follows a refusal of the same gesture.
    bool swallowClick();

private:
    bool pending_ = false;
};

// Controls named as the rest of the program knows them. Labels show their
// text as plain text (an event name is never read as markup); buttons never
// become the default button by taking the focus.
QLabel* makeLabel(const char* name, const QString& text, QWidget* parent);
QPushButton* makeButton(const char* name, const QString& text, const QString& toolTip, QWidget* parent);
QLineEdit* makeBox(const char* name, const QString& toolTip, QWidget* parent);
// A drop-down list of fixed entries that takes no typing.
QComboBox* makeList(const char* name, const QString& toolTip, QWidget* parent);
void addListEntry(QComboBox* list, const char* entry);
template <typename Names>
QComboBox* makeList(const char* name, const Names& entries, const QString& toolTip, QWidget* parent) {
    QComboBox* list = makeList(name, toolTip, parent);
    for (const char* e : entries) addListEntry(list, e);
    return list;
}

// Writing a control without running its step (a box: showBoxText of
// platform/window_routines.h).
void showLabelText(QLabel* label, const std::string& text);
void showChecked(QAbstractButton* button, bool on);
void showListIndex(QComboBox* list, int index);
// A date box and the list of its modes.
void showDateRow(QComboBox* modes, int mode, QLineEdit* box, const std::string& text, bool enabled);
// The colour of a control's text (active and inactive).
void setTextColor(QWidget* w, const QColor& color);
// Gives the control the focus when it is shown and enabled.
void takeFocus(QWidget* w);
// The Tab key's order through the controls, in the order given.
void chainTabs(std::initializer_list<QWidget*> controls);
// Keeps a hidden control's room in its layout, so that the window does not
// move its other controls when it is shown or hidden.
void keepRoomWhenHidden(QWidget* w);

inline QString qs(const std::string& s) { return QString::fromStdString(s); }

inline const QColor kEntryBlue(0, 0, 255);
inline const QColor kActualDollarsMagenta(192, 0, 192);

}  // namespace kv
