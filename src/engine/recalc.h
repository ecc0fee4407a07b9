#pragma once
// The recalculation driver: the Calc buttons beside the Planner's boxes, and
// calcGoal, which reprojects a plan and solves its Net Retirement Income.

namespace kv {

struct Engine;

// Reprojects the plan, shows the Assets at Retirement and solves the Net
// Retirement Income. Returns true when the plan was marked solved. A search
// that failed or ended with a negative income leaves the plan unsolved: the
// income typed in the box is taken back, or (Calc 10) the searched one shown.
bool calcGoal(Engine& e);

// The Calc button `index` (0..11): solves the variable beside it, then
// recalculates. Buttons 0 and 10 solve nothing of their own. Any other index
// does nothing.
void calcButton(Engine& e, int index);

}  // namespace kv
