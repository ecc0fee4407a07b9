#pragma once
// The Planner's input panel: the plan name and file, the five frames of
// boxes and switches, the Financial Events list and the probability figures.
// It shows the plan document and hands every entry and every switch to the
// rules, which work on the document; what the rules say comes back onto the
// panel. Showing a plan runs no rule.

#include <QWidget>
#include <string>

#include "planner/rules/box_table.h"

class QLabel;

namespace kv {

struct Engine;
struct PlanDocument;
struct BoxLeave;
class BeginningStatusFrame;
class EventsList;
class InflationFrame;
class PlanBoxes;
class PlannerLink;
class PostRetirementFrame;
class PreRetirementFrame;
class ProbabilityView;
class Prompter;
class TaxFrame;
struct NeighbourWindows;

class InputPanel final : public QWidget {
    Q_OBJECT
public:
    InputPanel(Engine& engine, Prompter& prompter, const NeighbourWindows& windows, PlannerLink& planner,
               QWidget* parent);
    ~InputPanel() override;

    // Puts the plan held in the document on the panel: every box, every
    // switch as the plan holds it (without its Click handling), the halves
    // enabled as the switches leave them, the Plan Date and age, the file
    // and the events list. No box's rules run.
    void showPlan(bool planDateIsToday);
    // The switches and options as the document holds them (filing status,
    // Consume or Preserve, the two halves, "Start Distributions at
    // Retirement", "Deduct Taxes from Savings"), without their Click handling.
    void showOptions();
    // One box showing what the plan holds (its spin moved along), without
    // its change or leave handling.
    void showBox(BoxId id);
    void showPlanPath(const std::string& path, bool shown);
    // The Plan Date and the current age, and whether "Make Current" is usable.
    void showPlanDateAndAge();
    void setMakeCurrentEnabled(bool on);

    // The Calc buttons of the halves that are on, as the (un)solved state allows.
    void showCalcButtons(bool unsolved);
    // The two dollar options usable (the plan solved with an income) or not,
    // and their caption texts (the plan solved).
    void setDollarOptionsEnabled(bool options, bool captions);
    // The option in force, and the colour of the dollar boxes.
    void showDollars(bool futureDollars);
    // The three dollar boxes the switch converts (the leftover assets, the
    // other income and the Social Security income): what they show, grown
    // to future dollars or taken back to today's at the rate shown.
    void convertDollarBoxes(bool toFutureDollars);
    // The same three boxes showing what the plan holds, in the dollars in
    // force (a solve moves the years they are grown over: the distribution
    // start, the life expectancy), without their change handling. A box the
    // user has typed into and not yet left keeps its text.
    void showDollarAmounts();
    void setBusy(bool busy);

    // A box written as the program writes it (its change handling runs).
    void writeBox(BoxId id, const std::string& text);
    std::string boxText(BoxId id) const;
    // A text the program enters into a box as if typed and left: its checks
    // and rules run, its messages show. True when the entry was accepted.
    bool enterBox(BoxId id, const std::string& text);
    // Every box the user changed and has not left yet is left, so the plan
    // holds what they show; the keyboard focus stays where it is.
    void finishEditing();
    // The same, the box being edited left for another control first.
    void leaveEditedBox();
    // Consume or Preserve Assets chosen, with the option's handling.
    void chooseConsumeAssets(bool consume);
    // Pre-Retirement switched off, as its check box would be.
    void switchPreRetirementOff();
    // The keyboard focus in the plan name (the working Planner starts there).
    void focusPlanName();

    EventsList& events() { return *events_; }
    ProbabilityView& probability() { return *probability_; }

Q_SIGNALS:
    void calcClicked(int index);
    void makeCurrentClicked();
    void dollarsChosen(bool futureDollars);
    void probabilitySwitched(bool on);

private Q_SLOTS:
    void boxEdited(kv::BoxId id, const QString& text);
    void boxLeft(kv::BoxId id);
    void preRetirementSwitched(bool on);
    void postRetirementSwitched(bool on);
    void startAtRetirementClicked(bool on);
    void consumeAssetsChosen();
    void preserveAssetsChosen();
    void filingStatusChosen(int status);
    void taxesFromSavingsClicked(bool on);

private:
    void showLeave(const BoxLeave& leave);
    // setCalc with the flag that re-applies the current state: it refreshes
    // the Calc buttons and the commands after the panel was reshaped.
    void reapplySolvedState();

    Engine& e_;
    PlanDocument& doc_;
    Prompter& prompter_;
    PlannerLink& planner_;
    PlanBoxes* boxes_;
    QLabel* planPath_;
    PreRetirementFrame* pre_;
    PostRetirementFrame* post_;
    BeginningStatusFrame* beginning_;
    TaxFrame* tax_;
    InflationFrame* inflation_;
    EventsList* events_;
    ProbabilityView* probability_;
};

}  // namespace kv
