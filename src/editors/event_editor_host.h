#pragma once
// What the Financial Event editor and its wizard need from the rest of the
// program: the Planner's side (its event list, the unsolved state, bringing it
// to the front, centring over it) through EventEditorHost, and the services
// and neighbouring windows they are handed when the program builds them.

#include <string>

#include "editors/editor_ui.h"
#include "platform/outside_pages.h"

class QWidget;

namespace kv {

class CalculatorWindow;
class Clock;
class DesktopLauncher;
class HelpService;
class Prompter;
struct PlanDocument;

class EventEditorHost {
public:
    virtual ~EventEditorHost() = default;
    // One change to the Planner's event list List1 (item i stands for event
    // i + 1), made without running the list's own check step: Append adds the
    // name as the last item, Replace puts the name in place of item `item`,
    // Remove takes item `item` out. Append and Replace give the item the check
    // mark `checked` (the event's own enabled state). The list's scroll
    // position is kept and no item is left selected.
    virtual void changeEventsList(const ListChange& change) = 0;
    // The plan becomes unsolved: the Planner's setCalc(-1).
    virtual void markPlanUnsolved() = 0;
    // Shows the Planner window in front of the others (after Save or Delete,
    // when the window the editor was opened from has closed).
    virtual void bringPlannerToFront() = 0;
    // The editor has closed (Cancel, Save, Delete, its close box, or closed by
    // another window): List1 loses its selection, keeps its scroll position and
    // is enabled again (the Planner's eventEditorClosed()).
    virtual void eventEditorClosed() = 0;
    // Places a window of the editor centred over the Planner (centerPopup).
    virtual void centerOverPlanner(QWidget* window) = 0;
};

struct EventEditorServices {
    PlanDocument& doc;
    Prompter& prompter;
    HelpService& help;
    const Clock& clock;
    EventEditorHost& host;
    // The calculators the wizard opens modally over itself; none: its button
    // is disabled.
    CalculatorWindow* loanCalc = nullptr;
    CalculatorWindow* seppCalc = nullptr;
    // Opens outside pages in the desktop's browser; none: their buttons are hidden.
    DesktopLauncher* launcher = nullptr;
    // The reverse-mortgage page (the build setting KV_REVERSE_MORTGAGE_URL);
    // empty (or not an http or https address): the wizard's link is hidden.
    std::string reverseMortgageAddress = reverseMortgagePageAddress();
};

// The help topic the editor's Help button, its F1 key and the note on the
// generic amount open (the tax categories an event draws on).
inline constexpr int kEventEditorHelpTopic = 25;

}  // namespace kv
