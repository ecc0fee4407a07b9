#pragma once
// The Planner as each window library asks for it. A window library declares
// the small host interface it needs (the event editor's EventEditorHost,
// Algorithm Settings' AlgSettingsHost, the calculators' CalculatorHost, the
// Interview's TransferHost, the reports' ReportsHost, the charts' GraphHost);
// each adapter here carries those requests over to the Planner's PlannerLink,
// so no window library links the Planner or another window library.

#include "calculators/calculator_host.h"
#include "charts/chart_hosts.h"
#include "editors/alg_settings_host.h"
#include "editors/event_editor_host.h"
#include "interview/interview_rules.h"
#include "platform/busy_pointer.h"
#include "reports/reports_host.h"

namespace kv {

class HelpService;
class PlannerLink;
struct PlanDocument;

// The event editor and its wizard: the events list, the unsolved state, the
// Planner's window.
class EditorPlannerHost final : public EventEditorHost {
public:
    explicit EditorPlannerHost(PlannerLink& planner) : planner_(planner) {}
    // The row changed without the list's check-mark handling (the event's
    // own enabled state is the check mark), the list's scroll position kept,
    // no row left selected.
    void changeEventsList(const ListChange& change) override;
    void markPlanUnsolved() override;
    void bringPlannerToFront() override;
    void eventEditorClosed() override;
    void centerOverPlanner(QWidget* window) override;

private:
    PlannerLink& planner_;
};

// Algorithm Settings.
class SettingsPlannerHost final : public AlgSettingsHost {
public:
    explicit SettingsPlannerHost(PlannerLink& planner) : planner_(planner) {}
    void markUnsolved() override;
    void centerOverPlanner(QWidget* dialog) override;

private:
    PlannerLink& planner_;
};

// The four calculators. A calculator that writes a plan value (the ROI
// calculator's returns, the Social Security calculator's Paste) stores it
// itself, with its own checks and the rules that follow (the Social Security
// event rebuilt, the growth factors, today's dollars); the Planner's box then
// only shows again what the plan holds, so no box rule runs a second time on
// a value that is already stored.
class CalculatorPlannerHost final : public CalculatorHost {
public:
    CalculatorPlannerHost(PlannerLink& planner, HelpService& help) : planner_(planner), help_(help) {}
    void setCalc(int flag) override;
    // The box shows the plan's value; the text the calculator offers is what
    // the plan holds, shown by the box's own display rule.
    void showPlannerBox(PlannerInput box, const std::string& text) override;
    void centerOverPlanner(QWidget* window) override;
    // The calculator's own help topic; the Planner's help context stays.
    void showHelp(int context) override;
    void openWebPage(const std::string& address) override;

private:
    PlannerLink& planner_;
    HelpService& help_;
};

// The Planner's steps of the Interview's transfer (Finish and OK).
class TransferPlannerHost final : public TransferHost {
public:
    explicit TransferPlannerHost(PlannerLink& planner) : planner_(planner) {}
    void finishPlannerEditing() override;
    bool confirmMakeCurrent() override;
    void setBusyPointer(bool busy) override;
    // The options the transfer wrote into the document, shown without
    // running their Click handling: showing a plan runs no rule.
    void showPlannerOptions() override;
    void selectPreserve(bool preserve) override;
    void makeCurrent() override;
    void initFields() override;
    void processPendingEvents() override;

private:
    PlannerLink& planner_;
    BusyPointer busy_;
};

// The report window, its preview, options and the client details.
class ReportsPlannerHost final : public ReportsHost {
public:
    ReportsPlannerHost(PlannerLink& planner, const PlanDocument& doc) : planner_(planner), doc_(doc) {}
    // Only a change of the option runs the Planner's dollar switch.
    void selectDollars(bool future) override;
    const QWidget* plannerWindow() const override;
    void planNameChanged() override;

private:
    PlannerLink& planner_;
    const PlanDocument& doc_;
};

// The graph (with the Planner's dollar options and events list) and the pie
// charts. Selecting the option already selected does nothing.
class ChartsPlannerHost final : public GraphHost {
public:
    ChartsPlannerHost(PlannerLink& planner, const PlanDocument& doc) : planner_(planner), doc_(doc) {}
    bool todayDollarsSelected() const override;
    void selectTodayDollars() override;
    void selectActualDollars() override;
    void centerOverPlanner(QWidget& window) override;
    void setEventsListEnabled(bool enabled) override;

private:
    PlannerLink& planner_;
    const PlanDocument& doc_;
};

}  // namespace kv
