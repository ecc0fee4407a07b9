#pragma once
// The one-variable solver: finds, by bisection over the whole projection, the
// value of one plan field that makes the plan end where it should, and the
// per-button solvers that set its bounds and write the result back.

namespace kv {

struct Engine;
struct PlanDocument;

// Bisects `variable` (a plan field) between the bounds for at most 50 trials,
// twice when a 72(t) start test came near the income need. `hi` must be the
// bound that gives the larger projected result. preFlag: the variable acts on
// the years before distribution, so every trial recomputes the accumulation.
// Returns false only after the "reasonable value" failure (calcError set).
// A trial whose projection overflows counts as too large, and the variable is
// never left at a trial whose projection was not a finite number.
bool calcVariable(Engine& e, double& variable, double hi, double lo, bool preFlag);

// Growth factors, and the distribution start and length, for the values under trial.
void setDependentVariables(Engine& e);

// The end-of-life target under Preserve Assets: the assets at distribution start,
// in the dollars shown.
double whatsGoal(const Engine& e);

// The upper bound of a savings search. False (with its message and calcError)
// when the Retirement Age equals the Beginning Age.
bool setupContrib(Engine& e, float& hi);

// The age the Life Expectancy box shows.
double deathBoxAge(const PlanDocument& doc);

// The per-button solvers; each writes its result into its box.
void calcRetAge(Engine& e);
void calcRoiBefore(Engine& e);
void calcTaxDefContrib(Engine& e);
void calcTaxableContrib(Engine& e);
void calcTaxFreeContrib(Engine& e);
void calcRoiAfter(Engine& e);
void calcOtherIncome(Engine& e);
void calcDeathAge(Engine& e);
void calcDistStart(Engine& e);
void calcEndAssets(Engine& e);

// Solves the Net Retirement Income for the accumulation already projected and
// shows the borrowing and low-income warnings. False when the search failed or
// ended with a negative income.
bool calcIncome(Engine& e);

// The two warnings that follow the income search: borrowing (naming the
// category that borrowed, tax-deferred before tax-free before taxable) and an
// income below the Interview's expenses. Neither shows with Post-Retirement
// off, after a failed solve, once dismissed for good, or while the report, the
// graph or the cover screen is visible.
void showIncomeWarnings(Engine& e);

}  // namespace kv
