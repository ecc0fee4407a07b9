#pragma once
// Today's or actual dollars on the graph. The choice is the Planner's: the
// graph selects the Planner's option while it is the active window (which
// converts the Planner's boxes and projects the plan again in those dollars)
// and gives the Planner its own option and changed flag back when it loses
// activation.

namespace kv {

struct PlanDocument;

// The Planner's dollar options, as the graph reaches them.
class DollarModeSwitch {
public:
    virtual ~DollarModeSwitch() = default;
    // OptionTodayDollars is the selected option.
    virtual bool todayDollarsSelected() const = 0;
    // Selects the option; the plan is projected again in those dollars.
    virtual void selectTodayDollars() = 0;
    virtual void selectActualDollars() = 0;
};

// The window's own dollars choice and what it borrowed from the Planner.
class GraphDollars {
public:
    // True after Actual Dollars was chosen; false when the window is created.
    bool actualDollars() const { return actualDollars_; }

    // The window became active: remembers the Planner's option and changed
    // flag, and for a solved plan selects the window's own choice in the
    // Planner. True when it did (the graph then needs redrawing).
    bool activate(const PlanDocument& doc, DollarModeSwitch& planner);

    // The window's options: the choice is kept and selected in the Planner.
    void chooseActualDollars(DollarModeSwitch& planner);
    void chooseTodayDollars(DollarModeSwitch& planner);

    // The window lost activation (or was cancelled or closed): the Planner's
    // own option and changed flag come back. Does nothing unless activate ran
    // since the last deactivation.
    void deactivate(PlanDocument& doc, DollarModeSwitch& planner);

private:
    bool actualDollars_ = false;
    bool active_ = false;
    bool savedTodayDollars_ = true;
    bool savedPlanChanged_ = false;
};

}  // namespace kv
