#pragma once
// Small rules the projection, the Interview, the Algorithm Settings and the
// calculators share: 72(t) payment length and amount, the sums of the asset
// list and of the Interview's assets, one account's projected value, the
// current and the suggested allocation, the age-based spending reduction, the
// age-55 rule and the Interview's yearly expenses.

#include <string>

#include "model/dates.h"

namespace kv {

struct AssetMix;
struct PlanDocument;
struct Engine;

// The three ways of working out a 72(t) payment (Algorithm Settings'
// OptionRmd, OptionAmort, OptionAnn and the 72(t) calculator's methods).
enum class SeppMethod { MinimumDistribution, Amortization, Annuity };

// Whole years of a 72(t) plan started at atDate: until age 59.5 (rounded up)
// or five years, whichever is longer.
double seppYears(const PlanDocument& doc, Date atDate);

// Yearly 72(t) payment over the remaining life expectancy at `age`: the
// amortization payment at `rate` percent, truncated to whole dollars, or with
// a rate of 0 the minimum distribution balance / years, not truncated.
double seppPayment(double balance, double rate, double age);
// The same with the rate as the text of a box; a text that is not a number
// counts as a rate of 0.
double seppPayment(double balance, const std::string& rateText, double age);

// Totals of the asset list by tax category: values, annual contributions, and
// the debts (the magnitude of negative taxable values). A tax type that
// matches no name counts as taxable.
void sumAccountsByCategory(const PlanDocument& doc, double& taxableValue, double& taxDefValue,
                           double& taxFreeValue, double& taxableContrib, double& taxDefContrib,
                           double& taxFreeContrib, double& debts);

// Totals of the Interview's asset fields by tax category (debts held as a
// negative amount count in the taxable total). Changes nothing in the plan:
// the caller that makes the Interview's debts the plan's (the Interview's
// transfer) sets debtTotal itself.
void sumInterviewAssets(const PlanDocument& doc, float& taxable, float& taxDef, float& taxFree);

// Totals of the Interview's category amounts (the assets entered by tax
// category only), as the Interview's transfer puts them on the Planner: the
// taxable one includes the Interview's debts, held as a negative amount.
void sumInterviewCategories(const PlanDocument& doc, float& taxable, float& taxDef, float& taxFree);

// Whether the Interview's assets, where the plan's entry method keeps them
// (the category amounts for method 0, the asset list for method 1, the
// amounts split by class otherwise), equal the Planner's asset totals exactly.
bool interviewMatchesPlanner(const PlanDocument& doc);

// Whether the entry method holds the classes of the assets (a split by class
// or an asset list), from which the current allocation is worked out.
bool interviewHoldsAllocation(const PlanDocument& doc);

// The plan's debts as a positive amount, taken from where its assets were
// entered: the asset list's debts (its negative taxable values) when the
// assets were entered as a list, the Interview's debts otherwise. The plan
// file holds no debt total; an opened plan takes this one.
float enteredDebts(const PlanDocument& doc);

// Projected value of tax-deferred account `row` (1..100) from the last
// projection's tax-deferred balance: its share by value of the growth, plus its
// share by contribution of the projected savings. Empty value and contribution
// texts of the row are stored back as "0". A row outside the list gives 0.
double projectAccountValue(Engine& e, int row);

// The plan's asset mix with its current allocation (stockPct, bondPct,
// cashPct) and the blended return mixROI in place of the ones it holds, for
// a window that shows the current allocation without changing the plan.
AssetMix currentAllocation(const PlanDocument& doc);

// Puts the current allocation and its blended return into the plan's asset
// mix; nothing else changes. Returns whether the Interview's split amounts
// (sumInterviewAssets) equal the Planner's totals.
bool calcCurrentAllocation(PlanDocument& doc);

// Suggested allocation for a horizon of `tenthsOfYears` / 10 years and a risk
// tolerance (50 is neutral); sets bondPct, cashPct, stockPct and mixROI.
void suggestAllocation(PlanDocument& doc, double tenthsOfYears, double riskTolerance);

// The age-based spending reduction ("Reality Retirement Planning"): lowers the
// step's income need in place, never below the step's floor when it started
// above it.
void applySpendingReduction(Engine& e, double& income, double age);

// The option of penalty-free employer-plan withdrawals from 55: on, and the
// retirement falls in or after the calendar year of the 55th birthday.
bool isAge55Eligible(const PlanDocument& doc);

// Yearly expenses of the Interview: 12 x the monthly amounts + the yearly ones.
float calcAnnualExpenses(const PlanDocument& doc);

}  // namespace kv
