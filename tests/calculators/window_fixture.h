#pragma once
// Driving the calculators' real widgets as the user does: typing into a box,
// pasting a whole text, leaving a box, finding controls by their names.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <initializer_list>
#include <string>

#include "platform/prompter.h"
#include "support/scripted_prompter.h"

namespace kv::test {

template <typename T>
T* child(const QWidget* window, const char* name) {
    T* w = window == nullptr ? nullptr : window->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

inline std::string textOf(const QLineEdit* box) { return box->text().toStdString(); }

// Replaces the box's text by typing it key by key (an empty text deletes it).
inline void type(QLineEdit* box, const std::string& text) {
    box->selectAll();
    if (text.empty()) {
        QTest::keyClick(box, Qt::Key_Delete);
    } else {
        QTest::keyClicks(box, QString::fromStdString(text));
    }
}

// Replaces the box's text in one edit, as pasting over a selection does.
inline void paste(QLineEdit* box, const std::string& text) {
    box->selectAll();
    if (text.empty()) {
        box->del();
    } else {
        box->insert(QString::fromStdString(text));
    }
}

// The focus moves on from a control to the next one in the window.
inline void leave(QWidget* control) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(control, &out);
}

inline void enter(QLineEdit* box, const std::string& text) {
    type(box, text);
    leave(box);
}

// The user moves a spin bar to `value` (bars hold their value negated, so
// that the up arrow raises it).
inline void moveSpin(QScrollBar* bar, int value) { bar->setValue(-value); }

inline int spinOf(const QScrollBar* bar) { return -bar->value(); }

// Windows unloaded with deleteLater go now.
inline void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The texts of the message boxes shown so far.
inline std::vector<std::string> messages(const ScriptedPrompter& p) {
    std::vector<std::string> out;
    for (const PromptRecord& r : p.asked()) out.push_back(r.text);
    return out;
}

// What leaving a box showed: one exclamation box with `message`, or none when
// the message is empty (the entry was accepted).
inline void expectLeaveMessage(const ScriptedPrompter& p, const char* message) {
    if (*message == '\0') {
        EXPECT_TRUE(p.asked().empty());
        return;
    }
    ASSERT_EQ(p.asked().size(), 1u);
    EXPECT_EQ(p.asked()[0].text, message);
    EXPECT_EQ(p.asked()[0].icon, PromptIcon::Exclamation);
}

// A text typed into a box and what leaving the box must give: its message
// ("" when accepted) and the box's text afterwards.
struct LeaveCase {
    const char* box;
    const char* text;
    const char* message;
    const char* shown;
};

// Runs each case on a window put back to its starting values by `reset`;
// `boxOf` finds a box by its name.
template <typename BoxOf, typename Reset>
void expectLeaveCases(ScriptedPrompter& prompter, BoxOf boxOf, Reset reset,
                      std::initializer_list<LeaveCase> cases) {
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " \"" + c.text + "\"");
        reset();
        prompter.clear();
        enter(boxOf(c.box), c.text);
        expectLeaveMessage(prompter, c.message);
        EXPECT_EQ(textOf(boxOf(c.box)), c.shown);
    }
}

}  // namespace kv::test
