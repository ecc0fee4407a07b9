#pragma once
// The Planner as a window sees it, as a recorder: every call is kept in order
// as a line of text ("setCalc -1", "enterValue preRetirementRoi 7.5"), the
// events list is a list of rows, and the answers are scripted. Tests of the
// windows built on PlannerLink use it in place of the Planner.

#include <string>
#include <vector>

#include "planner/seams.h"

namespace kv {

class RecordingPlannerLink final : public PlannerLink {
public:
    struct Row {
        std::string name;
        bool checked = true;
    };

    // Scripted answers.
    bool makeCurrentAnswer = true;  // false: the user cancelled the question
    bool entriesAccepted = true;
    bool cover = false;
    QWidget* plannerWindow = nullptr;

    // What was asked, in order.
    std::vector<std::string> calls;
    // The events list and its state.
    std::vector<Row> rows;
    bool listEnabled = true;
    int topRow = 0;

    void setCalc(int flag) override { record("setCalc " + std::to_string(flag)); }
    void initDefs() override { record("initDefs"); }
    void initFields() override { record("initFields"); }
    void finishEditing() override { record("finishEditing"); }
    bool makeCurrent() override {
        record("makeCurrent");
        return makeCurrentAnswer;
    }
    bool confirmMakeCurrent() override {
        record("confirmMakeCurrent");
        return makeCurrentAnswer;
    }
    void applyMakeCurrent() override { record("applyMakeCurrent"); }
    void selectConsumeAssets() override { record("selectConsumeAssets"); }
    void selectPreserveAssets() override { record("selectPreserveAssets"); }
    void selectDollars(bool futureDollars) override {
        record(std::string("selectDollars ") + (futureDollars ? "future" : "today"));
    }
    bool enterValue(PlannerEntry entry, const std::string& text) override;
    void showPlanValue(PlannerEntry entry) override;
    void showPlanOptions() override { record("showPlanOptions"); }
    void refreshEventsList() override { record("refreshEventsList"); }
    int eventItemCount() const override { return static_cast<int>(rows.size()); }
    void appendEventItem(const std::string& name) override;
    void insertEventItem(int row, const std::string& name, bool checked) override;
    void removeEventItem(int row) override;
    bool eventItemChecked(int row) const override;
    void setEventItemChecked(int row, bool checked) override;
    void setEventsListEnabled(bool enabled) override { listEnabled = enabled; }
    bool eventsListEnabled() const override { return listEnabled; }
    int eventsListTopRow() const override { return topRow; }
    void setEventsListTopRow(int row) override { topRow = row; }
    void clearEventsListSelection() override { record("clearEventsListSelection"); }
    void eventEditorClosed() override {
        record("eventEditorClosed");
        listEnabled = true;
    }
    void openEventEditor(int index) override { record("openEventEditor " + std::to_string(index)); }
    void newPlan() override { record("newPlan"); }
    void showInterview() override { record("showInterview"); }
    void showSettings() override { record("showSettings"); }
    void importAssets() override { record("importAssets"); }
    void showClientDetail() override { record("showClientDetail"); }
    void showHelpContents() override { record("showHelpContents"); }
    void showHelpTopic(int context) override { record("showHelpTopic " + std::to_string(context)); }
    void openWebPage(const std::string& address) override { record("openWebPage " + address); }
    void setBusy(bool busy) override { record(std::string("setBusy ") + (busy ? "1" : "0")); }
    void centerPopup(QWidget&) override { record("centerPopup"); }
    void bringToFront() override { record("bringToFront"); }
    QWidget* window() override { return plannerWindow; }
    bool coverShown() const override { return cover; }

    // The calls whose line starts with `prefix`.
    std::vector<std::string> callsStartingWith(const std::string& prefix) const;

private:
    void record(std::string line) { calls.push_back(std::move(line)); }
};

}  // namespace kv
