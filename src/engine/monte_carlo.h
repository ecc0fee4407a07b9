#pragma once
// Monte Carlo probability: the replay of a plan with historical yearly returns.
// Only the per-step hook exists so far; the trials themselves come later.

namespace kv {

struct Engine;

// State of the probability analysis, held by the engine and never saved.
struct ProbabilityState {
    // A trial is running: the year loops then take their returns from it.
    bool inTrial = false;
};

// Called at the start of every projection step with the step's time argument.
// Sets the year's returns while a trial runs; does nothing otherwise.
void setTrialYearReturns(Engine& e, double t);

}  // namespace kv
