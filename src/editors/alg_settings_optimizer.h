#pragma once
// The search behind the Algorithm Settings' Optimize button: the share of the
// tax-deferred assets used for 72(t) that gives the highest Net Retirement
// Income. It projects the plan's applied settings, only the share varying,
// and leaves the plan, its settings and its projection exactly as it found
// them: the share found reaches the plan only when the user applies it.

#include <functional>
#include <string>
#include <vector>

namespace kv {

struct Engine;

// Shares tried: 0%, 5%, ..., 100% in whole percents.
inline constexpr int kShareStepPercent = 5;
inline constexpr int kShareTrials = 100 / kShareStepPercent + 1;

struct ShareTrial {
    float share = 0;    // the seppShare tried
    bool solved = false;  // calcIncome succeeded
    double income = 0;  // the Net Retirement Income it solved (when solved)
};

struct ShareSearch {
    std::vector<ShareTrial> trials;
    // The solved trial with the highest income (the smaller share of equal
    // incomes); none when no trial solved.
    bool found = false;
    float bestShare = 0;
    double bestIncome = 0;
    // The solver's messages of the trials ("unable to calculate ..."), held
    // back from the Planner, each text once, in the order first given.
    std::vector<std::string> heldBack;
};

// Called after each trial with the trials done and the number of trials.
using ShareProgress = std::function<void(int done, int total)>;

// The search: the years before distributions are projected once, then each
// share's Net Retirement Income is solved from that same state. The Planner's
// borrowing and low-income warnings and the solver's own message boxes are
// held back while it runs: a trial that fails is simply not a candidate, and
// one box per failed trial would bury the user under up to 21 of them. Nor
// does a trial let the windows process pending events halfway through a
// projection: `progress`, called between trials, is where the caller lets
// them repaint. Every other call on the engine's host (busy state, progress
// steps, the visibility questions) reaches the host as before.
ShareSearch searchSeppShare(Engine& e, const ShareProgress& progress = {});

}  // namespace kv
