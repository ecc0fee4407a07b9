/*
 * Carries each window library's host requests over to the Planner's PlannerLink, mostly one call
 * each. The event editor's list changes are replayed as inserts and removes with the scroll row
 * restored. The calculators' box kinds are mapped to PlannerEntry values. The reports' and charts'
 * dollar choices pass through selectDollarOption, which checks the document so only a real change
 * reprojects. Centering requests with a null window are dropped.
 */
#include "app/window_hosts.h"

#include <QWidget>

#include "model/plan_document.h"
#include "planner/seams.h"
#include "platform/activation_steps.h"
#include "platform/help_service.h"

namespace kv {

namespace {

// Selecting the Planner's dollar option that is already selected does
// nothing, as a click on a selected option button does; the other option runs
// the Planner's dollar switch, which projects the plan again.
void selectDollarOption(PlannerLink& planner, const PlanDocument& doc, bool future) {
    // With futureDollarsShown true, future true does nothing and future false calls
    // selectDollars(false).
    if (doc.controls.futureDollarsShown != future) planner.selectDollars(future);
}

}  // namespace

// ---------------------------------------------------------------------------
// The event editor

void EditorPlannerHost::changeEventsList(const ListChange& change) {
    // The top row is read before the change, because inserting or removing rows may scroll the
    // list.
    const int top = planner_.eventsListTopRow();
    switch (change.kind) {
        case ListChange::Kind::Append:
            // Appending inserts at the current count: with three rows, the new one goes in at
            // index 3.
            planner_.insertEventItem(planner_.eventItemCount(), change.name, change.checked);
            break;
        case ListChange::Kind::Replace:
            // Replace is a remove and an insert at the same index, so the row keeps its place with
            // the new name and check mark.
            planner_.removeEventItem(change.item);
            planner_.insertEventItem(change.item, change.name, change.checked);
            break;
        case ListChange::Kind::Remove: planner_.removeEventItem(change.item); break;
    }
    planner_.setEventsListTopRow(top);
    planner_.clearEventsListSelection();
}

// Both hosts mark the plan unsolved by passing -1 to setCalc.
void EditorPlannerHost::markPlanUnsolved() { planner_.setCalc(-1); }
void EditorPlannerHost::bringPlannerToFront() { planner_.bringToFront(); }
void EditorPlannerHost::eventEditorClosed() { planner_.eventEditorClosed(); }

// A null window is ignored rather than centred.
void EditorPlannerHost::centerOverPlanner(QWidget* window) {
    if (window != nullptr) planner_.centerPopup(*window);
}

// ---------------------------------------------------------------------------
// Algorithm Settings

void SettingsPlannerHost::markUnsolved() { planner_.setCalc(-1); }

void SettingsPlannerHost::centerOverPlanner(QWidget* dialog) {
    if (dialog != nullptr) planner_.centerPopup(*dialog);
}

// ---------------------------------------------------------------------------
// The calculators

void CalculatorPlannerHost::setCalc(int flag) { planner_.setCalc(flag); }

// The offered text is unused; the Planner's box shows the value the plan already holds.
void CalculatorPlannerHost::showPlannerBox(PlannerInput box, const std::string& /*text*/) {
    switch (box) {
        case PlannerInput::preROITxt: planner_.showPlanValue(PlannerEntry::preRetirementRoi); break;
        case PlannerInput::postROITxt: planner_.showPlanValue(PlannerEntry::postRetirementRoi); break;
        case PlannerInput::SSAgeTxt: planner_.showPlanValue(PlannerEntry::socialSecurityAge); break;
        case PlannerInput::SSIncomeTxt: planner_.showPlanValue(PlannerEntry::socialSecurityIncome); break;
    }
}

void CalculatorPlannerHost::centerOverPlanner(QWidget* window) {
    if (window != nullptr) planner_.centerPopup(*window);
}

// The topic goes straight to the help service and leaves the Planner's help context unchanged.
void CalculatorPlannerHost::showHelp(int context) { help_.showTopic(context); }
void CalculatorPlannerHost::openWebPage(const std::string& address) { planner_.openWebPage(address); }

// ---------------------------------------------------------------------------
// The Interview's transfer

void TransferPlannerHost::finishPlannerEditing() { planner_.finishEditing(); }
bool TransferPlannerHost::confirmMakeCurrent() { return planner_.confirmMakeCurrent(); }
// The busy state is held by this host's own BusyPointer.
void TransferPlannerHost::setBusyPointer(bool busy) { busy_.set(busy); }
void TransferPlannerHost::showPlannerOptions() { planner_.showPlanOptions(); }

void TransferPlannerHost::selectPreserve(bool preserve) {
    if (preserve) {
        planner_.selectPreserveAssets();
    } else {
        planner_.selectConsumeAssets();
    }
}

void TransferPlannerHost::makeCurrent() { planner_.applyMakeCurrent(); }
void TransferPlannerHost::initFields() { planner_.initFields(); }
// Pending events are processed by letting the platform repaint.
void TransferPlannerHost::processPendingEvents() { letPlatformRepaint(); }

// ---------------------------------------------------------------------------
// The reports

void ReportsPlannerHost::selectDollars(bool future) { selectDollarOption(planner_, doc_, future); }

const QWidget* ReportsPlannerHost::plannerWindow() const { return planner_.window(); }
void ReportsPlannerHost::planNameChanged() { planner_.showPlanValue(PlannerEntry::planName); }

// ---------------------------------------------------------------------------
// The charts

bool ChartsPlannerHost::todayDollarsSelected() const { return !doc_.controls.futureDollarsShown; }
void ChartsPlannerHost::selectTodayDollars() { selectDollarOption(planner_, doc_, false); }
void ChartsPlannerHost::selectActualDollars() { selectDollarOption(planner_, doc_, true); }
// The graph passes a reference, so no null check is needed here.
void ChartsPlannerHost::centerOverPlanner(QWidget& window) { planner_.centerPopup(window); }
void ChartsPlannerHost::setEventsListEnabled(bool enabled) { planner_.setEventsListEnabled(enabled); }

}  // namespace kv
