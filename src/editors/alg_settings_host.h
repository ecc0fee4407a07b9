#pragma once
// What the Algorithm Settings dialog asks of the Planner. The Planner's busy
// state during Optimize goes through the engine's host (EngineHost::setBusy),
// like every other long step; the rest is here.

class QWidget;

namespace kv {

class AlgSettingsHost {
public:
    virtual ~AlgSettingsHost() = default;
    // Apply or OK stored the settings: the plan is unsolved until the user
    // recalculates (the Planner's setCalc(-1); planChanged is already set).
    virtual void markUnsolved() = 0;
    // Places the dialog, about to be shown, centred over the Planner.
    virtual void centerOverPlanner(QWidget* dialog) = 0;
};

}  // namespace kv
