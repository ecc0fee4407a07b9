#include "engine/taxes.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/engine.h"
#include "engine/money_rules.h"
#include "model/format.h"

namespace kv {

namespace {

// Days on either side of the year's date within which a dependent's dates
// still make it count for the year.
constexpr double kDependentHalfYearDays = 182;

bool inProjection(const Engine& e) { return e.caches.depth > 0; }

}  // namespace

int policyBracket(float tdWithdrawMin) {
    double b = roundHalfEven(tdWithdrawMin);
    if (!(b >= 0)) b = 0;
    if (b > kBracketTops) b = kBracketTops;
    return static_cast<int>(b);
}

bool socialSecurityPaid(const PlanDocument& doc, double age) {
    return !doc.events.evOff[0] && age > doc.plan.ssAge;
}

double policyBracketTop(const Engine& e, int status) {
    if (inProjection(e)) return e.caches.tax.policyTops[status];
    return inflateFromTableYear(e, e.doc.tax.fedBrackets[status][policyBracket(e.doc.alg.tdWithdrawMin)]);
}

namespace {

// The tops of the brackets for the status, in the dollars of the projection
// year, at [1] to [kBracketTops]: a projection asks for all of them, year
// after year, each many times. Outside a projection they are worked out in
// `scratch`.
const double* bracketTops(const Engine& e, int s, double years,
                          std::array<double, kBracketTops + 1>& scratch) {
    if (!inProjection(e)) {
        for (int k = 1; k <= kBracketTops; ++k) {
            scratch[k] = toFutureDollars2(e.doc, inflateFromTableYear(e, e.doc.tax.fedBrackets[s][k]), years);
        }
        return scratch.data();
    }
    TaxYearCache& c = e.caches.tax;
    if (!e.doc.controls.futureDollarsShown) return c.tops[s].data();  // as toFutureDollars2 gives them
    TaxYearCache::YearTops& y = c.lastTops;
    if (y.generation != c.generation || !sameBits(y.years, years) || y.status != s) {
        for (int k = 1; k <= kBracketTops; ++k) y.tops[k] = toFutureDollars2(e.doc, c.tops[s][k], years);
        y.years = years;
        y.status = s;
        y.generation = c.generation;
    }
    return y.tops.data();
}

void readTaxInputs(const Engine& e, TaxInputs& in) {
    const PlanDocument& doc = e.doc;
    in.tables = doc.tax;
    in.depStart = doc.alg.depStart;
    in.depEnd = doc.alg.depEnd;
    in.planDate = doc.plan.planDate;
    in.curAge = doc.plan.curAge;
    in.baseRate = inflationBoxRate(doc);
    in.futureShown = doc.controls.futureDollarsShown;
    in.deflator = e.st.deflator;
    in.otherIncome = doc.plan.otherIncome;
    in.ssIncome = doc.plan.ssIncome;
    in.ssAge = doc.plan.ssAge;
    in.ssOff = doc.events.evOff[0];
    in.filingStatus = doc.controls.filingStatus;
    in.tdWithdrawMin = doc.alg.tdWithdrawMin;
}

bool sameTables(const TaxTables& a, const TaxTables& b) {
    return a.taxTableYear == b.taxTableYear && sameBits(a.fedBrackets, b.fedBrackets) &&
           sameBits(a.fedRates, b.fedRates) && sameBits(a.exemptionAmt, b.exemptionAmt) &&
           sameBits(a.stdDeduction, b.stdDeduction) && sameBits(a.deduction65, b.deduction65) &&
           sameBits(a.ssTaxBase, b.ssTaxBase);
}

bool sameTaxInputs(const TaxInputs& a, const TaxInputs& b) {
    return sameTables(a.tables, b.tables) && sameBits(a.depStart, b.depStart) &&
           sameBits(a.depEnd, b.depEnd) && sameBits(a.planDate, b.planDate) &&
           sameBits(a.curAge, b.curAge) && sameBits(a.baseRate, b.baseRate) &&
           a.futureShown == b.futureShown && sameBits(a.deflator, b.deflator) &&
           sameBits(a.otherIncome, b.otherIncome) && sameBits(a.ssIncome, b.ssIncome) &&
           sameBits(a.ssAge, b.ssAge) && a.ssOff == b.ssOff && a.filingStatus == b.filingStatus &&
           sameBits(a.tdWithdrawMin, b.tdWithdrawMin);
}

// The same comparison against the plan as it stands, without copying it.
bool sameTaxInputs(const Engine& e, const TaxInputs& in) {
    const PlanDocument& doc = e.doc;
    return sameBits(in.planDate, doc.plan.planDate) && sameBits(in.curAge, doc.plan.curAge) &&
           in.futureShown == doc.controls.futureDollarsShown &&
           sameBits(in.deflator, e.st.deflator) && sameBits(in.otherIncome, doc.plan.otherIncome) &&
           sameBits(in.ssIncome, doc.plan.ssIncome) && sameBits(in.ssAge, doc.plan.ssAge) &&
           in.ssOff == doc.events.evOff[0] &&
           in.filingStatus == doc.controls.filingStatus &&
           sameBits(in.tdWithdrawMin, doc.alg.tdWithdrawMin) && sameTables(in.tables, doc.tax) &&
           sameBits(in.depStart, doc.alg.depStart) && sameBits(in.depEnd, doc.alg.depEnd) &&
           sameBits(in.baseRate, inflationBoxRate(doc));
}

double computeDeductions(const Engine& e, double years, int status) {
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

// Deductions converted to the dollars of the projection year.
double deductionsForYear(const Engine& e, double years, int status, double income) {
    return toFutureDollars2(e.doc, calcDeductions(e, years, status, income), years);
}

}  // namespace

double inflateFromTableYear(const PlanDocument& doc, double amount) {
    const int yearsSinceTables = yearOf(doc.plan.planDate) - doc.tax.taxTableYear;
    return amount * std::pow(1.0 + inflationBoxRate(doc) / 100.0, yearsSinceTables);
}

bool refreshTaxYears(Engine& e) {
    TaxYearCache& c = e.caches.tax;
    if (c.known && sameTaxInputs(e, c.inputs)) return false;
    TaxInputs now;
    readTaxInputs(e, now);
    if (c.known && sameTaxInputs(c.inputs, now)) return false;
    if (++c.generation == 0) {
        for (DeductionYear& d : c.deductions) d.generation = 0;
        c.lastDeduction.generation = 0;
        c.lastTops.generation = 0;
        c.generation = 1;
    }
    c.inputs = now;
    // As inflateFromTableYear forms it.
    const int yearsSinceTables = yearOf(now.planDate) - now.tables.taxTableYear;
    c.tableFactor = std::pow(1.0 + now.baseRate / 100.0, yearsSinceTables);
    for (int s = 0; s <= kFilingStatusCount; ++s) {
        for (int i = 0; i <= kBracketTops; ++i) {
            c.tops[s][i] = static_cast<double>(now.tables.fedBrackets[s][i]) * c.tableFactor;
        }
        c.policyTops[s] = c.tops[s][policyBracket(now.tdWithdrawMin)];
    }
    c.known = true;
    return true;
}

double inflateFromTableYear(const Engine& e, double amount) {
    if (inProjection(e)) return amount * e.caches.tax.tableFactor;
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

namespace {

bool sameDeductionYear(const TaxYearCache& c, const DeductionYear& d, double years, double yf,
                       int status, bool beforeEnd) {
    return d.generation == c.generation && sameBits(d.years, years) &&
           sameBits(d.yearFraction, yf) && d.status == status && d.beforeEnd == beforeEnd;
}

// calcDeductions inside a projection for a year not asked for last: found by
// its hash, or worked out.
[[gnu::noinline]] double keptDeductions(const Engine& e, double years, int status, double yf,
                                        bool beforeEnd) {
    TaxYearCache& c = e.caches.tax;
    const auto matches = [&](const DeductionYear& d) {
        return sameDeductionYear(c, d, years, yf, status, beforeEnd);
    };
    bool found = false;
    DeductionYear& d = slotFor(
        c.deductions, c.generation,
        slotHash(bitsOf(years), bitsOf(yf) ^ static_cast<std::uint64_t>(status) ^
                                     (beforeEnd ? 0x5bd1e995ULL : 0)),
        matches, found);
    if (years >= 0 && years < static_cast<double>(TaxYearCache::kYearHints)) {
        c.slotOfYear[static_cast<std::size_t>(years)] = static_cast<std::uint16_t>(&d - c.deductions.data());
    }
    if (found) {
        c.lastDeduction = d;
        return d.value;
    }
    d.value = computeDeductions(e, years, status);
    d.years = years;
    d.yearFraction = yf;
    d.status = status;
    d.beforeEnd = beforeEnd;
    d.generation = c.generation;
    c.lastDeduction = d;
    return d.value;
}

}  // namespace

double calcDeductions(const Engine& e, double years, int status, double /*income*/) {
    if (!inProjection(e)) return computeDeductions(e, years, status);
    // A projection asks for the same year's deductions many times in a row.
    TaxYearCache& c = e.caches.tax;
    const double yf = e.st.yearFraction;
    const bool beforeEnd = beforeProjectionEnd(e.doc.plan, years);
    if (sameDeductionYear(c, c.lastDeduction, years, yf, status, beforeEnd)) {
        return c.lastDeduction.value;
    }
    // The slot last used for the same whole number of years.
    if (years >= 0 && years < static_cast<double>(TaxYearCache::kYearHints)) {
        const DeductionYear& d = c.deductions[c.slotOfYear[static_cast<std::size_t>(years)]];
        if (sameDeductionYear(c, d, years, yf, status, beforeEnd)) {
            c.lastDeduction = d;
            return d.value;
        }
    }
    return keptDeductions(e, years, status, yf, beforeEnd);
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
    if (socialSecurityPaid(doc, age)) {
        double half = toFutureDollarsForYear(doc, p.ssIncome, years) / 2;
        if (years > 1) half = e.st.yearFraction * half;
        if (age - p.ssAge < 1) half = (age - p.ssAge) * half;  // benefits started this year
        taxableSs = income + half - e.memo.power(static_cast<double>(e.st.deflator), years) *
                                        tax.ssTaxBase[s];
        if (!(taxableSs > 0)) taxableSs = 0;  // a NaN counts as nothing taxable
        if (taxableSs > half) taxableSs = half;
    }
    income = income + taxableSs;

    const double taxable = income - deductionsForYear(e, years, s, income);
    if (!(taxable > 0)) return 0;  // also a taxable income that is not a number

    std::array<double, kBracketTops + 1> scratch;
    const double* const tops = bracketTops(e, s, years, scratch);
    double previousTop = 0;
    double fed = 0;
    int bracket = kTaxRates;
    for (int i = 1; i <= kBracketTops; ++i) {
        const double top = tops[i];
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

    std::array<double, kBracketTops + 1> scratch;
    const double* const tops = bracketTops(e, s, years, scratch);
    for (int i = 1; i <= kBracketTops; ++i) {
        if (taxable <= tops[i]) return doc.tax.fedRates[i];
    }
    return doc.tax.fedRates[kTaxRates];
}

}  // namespace kv
