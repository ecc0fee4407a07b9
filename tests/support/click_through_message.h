#pragma once
// A click on a control that takes the focus from a box whose leave check
// shows a message. The press and the release go through the platform as the
// user's do; a message asked while the press moves the focus takes the
// release, as a real message box does: the user lets go of the mouse while
// the box is up, over a window of its own.

#include <QPoint>
#include <optional>

class QWidget;

namespace kv {

class ScriptedPrompter;

// Presses the mouse on `control` (at its centre, or at `at` in it); the first
// message `prompter` is asked meanwhile takes the release, else the release
// follows on the control. Then lets the events that follow the click run.
// Replaces the prompter's while-open hook.
void clickThroughMessage(QWidget* control, ScriptedPrompter& prompter, std::optional<QPoint> at = std::nullopt);

}  // namespace kv
