#pragma once
// The check a box runs when the user leaves it, and the mouse press that
// made the user leave it.
//
// A box's focus-out handling runs within the focus change, and a click on
// another control changes the focus on the press, before the control has
// the press. A message box the check shows then takes the release of that
// press for itself: the control gets the press alone afterwards and acts as
// if the mouse were still held (a button stays down and is never clicked, a
// spin bar keeps stepping on and on).

#include <Qt>
#include <functional>

class QWidget;

namespace kv {

// Runs `check`, the leave check of box `left`, for a focus-out with
// `reason`. When the check took the release of the press that moved the
// focus (the mouse was down as the check began and is up when it ends), that
// press is ended as the user ended it: the control pressed gets it and its
// release, so a button is clicked and a spin bar takes its one step, when the
// focus went on to it; the press is dropped when the check gave the focus
// back to the box (a refusal). Otherwise nothing is added to the check.
void runLeaveCheck(QWidget* left, Qt::FocusReason reason, const std::function<void()>& check);

}  // namespace kv
