#include "engine/taxes.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/money_rules.h"

namespace kv {

namespace {

// Days on either side of the year's date within which a dependent's dates
// still make it count for the year.
constexpr double kDependentHalfYearDays = 182;

// Years from the plan date to the end of the projection; the final step of
// the projection is not prorated.
double yearsToProjectionEnd(const Plan& p) {
    return p.distStartAge + p.distYears - p.curAge;
}

// The top of bracket i for the status, in the dollars of the projection year.
double bracketTop(const Engine& e, int s, int i, double years) {
    return toFutureDollars2(e.doc, inflateFromTableYear(e, e.doc.tax.fedBrackets[s][i]), years);
}

// Deductions converted to the dollars of the projection year.
double deductionsForYear(const Engine& e, double years, int status, double income) {
    return toFutureDollars2(e.doc, calcDeductions(e, years, status, income), years);
}

}  // namespace

double inflateFromTableYear(const PlanDocument& doc, double amount) {
    const int yearsSinceTables = yearOf(doc.plan.planDate) - doc.tax.taxTableYear;
    return amount * std::pow(1.0 + inflationBoxRate(doc) / 100.0, yearsSinceTables);
}

double inflateFromTableYear(const Engine& e, double amount) {
    const PlanDocument& doc = e.doc;
    EngineMemo& m = e.memo;
    const double rate = inflationBoxRate(doc);
    if (!m.tableFactorKnown || m.tableFactorPlanDate != doc.plan.planDate ||
        m.tableFactorRate != rate || m.tableFactorYear != doc.tax.taxTableYear) {
        const int yearsSinceTables = yearOf(doc.plan.planDate) - doc.tax.taxTableYear;
        m.tableFactor = std::pow(1.0 + rate / 100.0, yearsSinceTables);
        m.tableFactorPlanDate = doc.plan.planDate;
        m.tableFactorRate = rate;
        m.tableFactorYear = doc.tax.taxTableYear;
        m.tableFactorKnown = true;
    }
    return amount * m.tableFactor;
}

double calcDeductions(const Engine& e, double years, int status, double /*income*/) {
    const PlanDocument& doc = e.doc;
    const TaxTables& tax = doc.tax;
    const AlgorithmSettings& alg = doc.alg;
    const int s = taxStatusIndex(status);
    const double age = doc.plan.curAge + years;

    double x = tax.stdDeduction[s];
    if (age >= 65) x += tax.deduction65[s];

    // Dependents fill the slots from the first one; an empty end date ends the list.
    const Date yearDate = doc.plan.planDate + kDaysPerYear * years;
    for (int i = 0; i < kDependentSlots; ++i) {
        if (alg.depEnd[i] == 0) break;
        if (yearDate + kDependentHalfYearDays >= alg.depStart[i] &&
            yearDate - kDependentHalfYearDays < alg.depEnd[i]) {
            x += tax.exemptionAmt;
        }
    }

    if (years < yearsToProjectionEnd(doc.plan)) x = e.st.yearFraction * x;
    return inflateFromTableYear(e, x);
}

double calcTax(const Engine& e, double& income, double years, int status) {
    const PlanDocument& doc = e.doc;
    const Plan& p = doc.plan;
    const TaxTables& tax = doc.tax;
    const int s = taxStatusIndex(status);
    const double age = p.curAge + years;

    // Taxable part of Social Security: the income above the base amount, up to
    // half of the year's benefit. The base is not inflated from the table year;
    // in today's dollars it shrinks by the deflator year by year.
    double taxableSs = 0;
    if (age > p.ssAge) {
        double half = toFutureDollarsForYear(doc, p.ssIncome, years) / 2;
        if (years > 1) half = e.st.yearFraction * half;
        if (age - p.ssAge < 1) half = (age - p.ssAge) * half;  // benefits started this year
        taxableSs = income + half -
                    std::pow(static_cast<double>(e.st.deflator), years) * tax.ssTaxBase[s];
        if (!(taxableSs > 0)) taxableSs = 0;  // a NaN counts as nothing taxable
        if (taxableSs > half) taxableSs = half;
    }
    income = income + taxableSs;

    const double taxable = income - deductionsForYear(e, years, s, income);
    if (!(taxable > 0)) return 0;  // also a taxable income that is not a number

    double previousTop = 0;
    double fed = 0;
    int bracket = kTaxRates;
    for (int i = 1; i <= kBracketTops; ++i) {
        const double top = bracketTop(e, s, i, years);
        if (taxable <= top) {
            bracket = i;
            break;
        }
        fed = fed + tax.fedRates[i] * (top - previousTop);
        previousTop = top;
    }
    fed = fed + tax.fedRates[bracket] * (taxable - previousTop);

    // In double: 1 plus the Single adjustment must not be rounded to single precision.
    fed = fed * (1.0 + static_cast<double>(doc.alg.fedTaxAdjust));
    fed = fed + p.stateTaxRate * taxable / 100;
    if (!(fed >= 0)) fed = 0;
    return fed;
}

float marginalTaxRate(const Engine& e, double income, double years, int status) {
    const PlanDocument& doc = e.doc;
    const int s = taxStatusIndex(status);

    double taxable = income - deductionsForYear(e, years, s, income);
    // A partial year is annualized; a step without length has nothing to scale.
    if (years < yearsToProjectionEnd(doc.plan) && e.st.yearFraction > 0) {
        taxable = taxable / e.st.yearFraction;
    }

    for (int i = 1; i <= kBracketTops; ++i) {
        if (taxable <= bracketTop(e, s, i, years)) return doc.tax.fedRates[i];
    }
    return doc.tax.fedRates[kTaxRates];
}

}  // namespace kv
