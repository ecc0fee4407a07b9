#pragma once
// Income tax of a distribution year: deductions and exemptions, the taxable
// part of Social Security, the federal brackets plus the flat state rate, and
// the marginal federal rate used to gross up withdrawals.
//
// Table amounts are dollars of the table year. They are first brought to the
// plan's year with the rate in the inflation box (whatever the display mode),
// then to the projection year by toFutureDollars2 (only while future dollars
// are shown). `years` is always the time from the plan date to the end of the
// step; `status` is the filing status 1 Single, 2 Joint, 3 Head of household.

#include "model/records.h"

namespace kv {

struct PlanDocument;
struct Engine;

// Years from the plan date to the end of the projection.
inline double yearsToProjectionEnd(const Plan& p) { return p.distStartAge + p.distYears - p.curAge; }

// Whether `years` lies before the end of the projection, where a year's
// deductions are prorated by the step's length (the final year's are not).
inline bool beforeProjectionEnd(const Plan& p, double years) {
    return years < yearsToProjectionEnd(p);
}

// Whether Social Security is paid at `age`: its event (entry 0 of the events
// table) is switched on and the age lies past the Social Security age. Only
// benefits that are paid are taxed.
bool socialSecurityPaid(const PlanDocument& doc, double age);

// The federal bracket the tax-deferred withdrawal policy fills (0 = the exempt
// amount). A setting read from a damaged plan is held to the brackets the table has.
int policyBracket(float tdWithdrawMin);
// That bracket's top for the status, in plan-year dollars.
double policyBracketTop(const Engine& e, int status);

// amount x (1 + r/100)^(year of the plan date - table year), r the inflation box's rate.
double inflateFromTableYear(const PlanDocument& doc, double amount);
// The same, remembering the factor while the plan date, rate and table year stay.
double inflateFromTableYear(const Engine& e, double amount);

// The year's standard deduction, age-65 addition and dependent exemptions, in
// plan-year dollars, prorated by the step's year fraction except in the final
// year of the projection. No phase-out is applied, so `income` changes nothing.
double calcDeductions(const Engine& e, double years, int status, double income);

// The year's income tax (federal brackets, adjusted by fedTaxAdjust, plus the
// state rate on the same taxable income); never negative, and 0 for a taxable
// income that is not a positive number. Raises `income` by the taxable part
// of the year's Social Security benefit.
double calcTax(const Engine& e, double& income, double years, int status);

// The federal rate (a fraction) of the bracket that the year's taxable income,
// annualized in a partial year other than the final one, reaches.
float marginalTaxRate(const Engine& e, double income, double years, int status);

}  // namespace kv
