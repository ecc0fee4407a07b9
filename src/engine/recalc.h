#pragma once
// The recalculation driver: the Calc buttons beside the Planner's boxes, and
// calcGoal, which reprojects a plan and solves its Net Retirement Income.

#include <string>

namespace kv {

struct Engine;

// What a recalculation came to.
// - solved: the plan was marked solved ("Plan complete").
// - failed: a search could not reach its target; the plan stays unsolved and
//   the window shows its unsolved state again. message is the failure's
//   message as the engine showed it (empty when it showed none).
// - neither: the projection ran but left the plan unsolved (a search that
//   ended with a negative income, for one).
struct CalcResult {
    bool solved = false;
    bool failed = false;
    std::string message;

    explicit operator bool() const { return solved; }
};

// Reprojects the plan, shows the Assets at Retirement and solves the Net
// Retirement Income. A search that failed or ended with a negative income
// leaves the plan unsolved: the income typed in the box is taken back, or
// (Calc 10) the searched one shown.
CalcResult calcGoal(Engine& e);

// The Calc button `index` (0..11): solves the variable beside it, then
// recalculates. Buttons 0 and 10 solve nothing of their own. Any other index
// does nothing and solves nothing.
CalcResult calcButton(Engine& e, int index);

}  // namespace kv
