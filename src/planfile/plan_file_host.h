#pragma once
// What the plan-file code needs of the windows: message boxes, the mouse
// pointer, the beep, the Planner's pending edits, and the password prompt. The
// Planner implements both interfaces; tests use recorders with scripted answers.

#include <string>

namespace kv {

enum class MessageIcon { None, Exclamation };

class PlanFileHost {
public:
    virtual ~PlanFileHost() = default;
    // A message box with an OK button and the title "Kestrelvane".
    virtual void showMessage(const std::string& text, MessageIcon icon) = 0;
    // The Planner's hourglass (true) or normal arrow (false).
    virtual void setBusyPointer(bool busy) = 0;
    virtual void beep() = 0;
    // Moves the keyboard focus to the Planner's addEvent button and lets the
    // pending window events run once, so that a box still being edited is
    // validated and stored before the plan is written.
    virtual void finishPendingEdits() = 0;
};

// The modal password prompt of a protected plan.
class PasswordPrompter {
public:
    virtual ~PasswordPrompter() = default;
    // Shows the prompt captioned with planPath and returns its entry: the text
    // typed when it was closed with OK or Enter; the empty text when it was
    // cancelled (Cancel, Escape, the close box) or confirmed with nothing typed.
    // The empty text always means that the user gave up.
    virtual std::string askPassword(const std::string& planPath) = 0;
};

}  // namespace kv
