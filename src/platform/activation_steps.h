#pragma once
// What a window does when the user comes to it or leaves it, and how long
// work lets the screen catch up, without turning the event loop where that is
// not allowed.
//
// Qt delivers one change of the active window at a time: WindowActivate to
// the window made active, then WindowDeactivate to the window it replaced,
// and only then the next change. A window's handling of a change that turned
// the event loop (a recalculation letting the platform process pending
// events, a message box) would deliver the next queued change inside the one
// under way, which Qt does not allow: a window closed and deleted meanwhile is
// then still addressed by the change under way. And a window that lends
// something to the Planner while it is active (the report's and the graph's
// dollars) must get it back from the window left before the window entered
// takes it, the other way round from Qt's order.
//
// So an activation handler only tells what happened; its steps run once the
// change has been delivered, the steps of windows left before those of
// windows entered.

#include <functional>

class QWidget;

namespace kv {

// `step` runs once the activation change being delivered is through, with
// `active`: whether the change made `window` the active window or left it. A
// window has at most one step waiting: a later change replaces it, so the
// step runs with the state the window was left in. The steps of windows left
// run first, then those of windows entered, each in the order of their
// changes; the step of a window that is gone is dropped.
void afterActivationChange(QWidget& window, bool active, std::function<void(bool active)> step);

// Runs the waiting steps now. A window's own command that depends on what its
// activation did (a dollar choice, Cancel, the window shown again) calls it
// first, so that it finds the windows as the user's moves left them. Called
// from a step, it does nothing: the steps already running run the rest.
void runActivationSteps();

// Lets the screen catch up in the middle of long work: the layouts and
// paintings waiting are done now. Nothing else is delivered: no input, no
// window closed or activated, no timer or queued call. Those wait until the
// work is done, so that nothing the user does starts inside it (a second
// Calc, a plan opened, a window closed or left), and work that runs inside an
// activation change may pause this way.
void letPlatformRepaint();

}  // namespace kv
