/*
 * Lends the graph window's dollars choice to the Planner while the window is active: activate
 * saves the Planner's option and changed flag before selecting the window's choice, and deactivate
 * puts both back.
 */
#include "charts/graph_dollars.h"

#include "model/plan_document.h"

namespace kv {

bool GraphDollars::activate(const PlanDocument& doc, DollarModeSwitch& planner) {
    active_ = true;
    savedPlanChanged_ = doc.app.planChanged;
    savedTodayDollars_ = planner.todayDollarsSelected();
    // Both values are saved before this check, so deactivate restores them even when the plan is
    // not complete.
    if (!doc.app.planComplete) return false;
    if (actualDollars_) {
        chooseActualDollars(planner);
    } else {
        chooseTodayDollars(planner);
    }
    return true;
}

void GraphDollars::chooseActualDollars(DollarModeSwitch& planner) {
    actualDollars_ = true;
    planner.selectActualDollars();
}

void GraphDollars::chooseTodayDollars(DollarModeSwitch& planner) {
    actualDollars_ = false;
    planner.selectTodayDollars();
}

void GraphDollars::deactivate(PlanDocument& doc, DollarModeSwitch& planner) {
    if (!active_) return;
    active_ = false;
    if (savedTodayDollars_) {
        planner.selectTodayDollars();
    } else {
        planner.selectActualDollars();
    }
    doc.app.planChanged = savedPlanChanged_;
}

}  // namespace kv
