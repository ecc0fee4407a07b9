#pragma once
// Federal tax tables for the three filing statuses. Amounts are in dollars of
// the table year (`taxTableYear`); the tax rules inflate them to the plan's
// year. Rates are fractions (0.10 for 10%), unlike the plan's percent rates.
//
// Every per-status table is indexed by the filing status itself (1 Single,
// 2 Joint, 3 Head of household); index 0 of those tables is unused and stays 0.

#include <array>
#include <cstdint>

namespace kv {

struct PlanDocument;

inline constexpr int kFilingSingle = 1;
inline constexpr int kFilingJoint = 2;
inline constexpr int kFilingHeadOfHousehold = 3;
inline constexpr int kFilingStatusCount = 3;

inline constexpr int kBracketTops = 5;  // tops of brackets 1..5; bracket 6 has no top
inline constexpr int kTaxRates = 6;     // rates of brackets 1..6

// One amount per filing status, indexes 1..3.
template <typename T>
using PerStatus = std::array<T, kFilingStatusCount + 1>;

struct TaxTables {
    int taxTableYear = 0;
    // [status][bracket]: the top of the taxable income of brackets 1..5.
    // Bracket 0 holds 0, the bottom of bracket 1 (the withdrawal policy's
    // "Exempt Amount" reads it).
    PerStatus<std::array<float, kBracketTops + 1>> fedBrackets{};
    // Rates of brackets 1..6 as fractions; 6 applies above the fifth top. Index 0 unused.
    std::array<float, kTaxRates + 1> fedRates{};
    double exemptionAmt = 0;         // one personal or dependent exemption
    PerStatus<float> stdDeduction{}; // the filer's own exemptions included
    PerStatus<float> deduction65{};  // added from age 65
    PerStatus<float> ssTaxBase{};    // Social Security benefits above it become taxable
    // Thresholds of the exemption phase-out. No computation applies a phase-out;
    // they are kept because the tax-table file carries them.
    PerStatus<std::int32_t> exemptPhaseOut{};
    // Three per-status amounts that the tables and the tax-table file carry;
    // nothing computes with them.
    PerStatus<float> statusLimits{};
};

// The built-in tables of the 2011 tax year. Leaves the dependents alone.
void loadBuiltInTaxTables(TaxTables& tables);

// The built-in tables into the document, then the dependents emptied: the
// start-up step and the fallback when a tax-table file cannot be used.
void loadDefaultTaxTables(PlanDocument& doc);

// The table index of a filing status. Anything other than Joint or Head of
// household counts as Single, the status the Planner reports when neither of
// those options is chosen, so a status read from a damaged plan never indexes
// outside the tables.
inline int taxStatusIndex(int status) {
    if (status == kFilingJoint || status == kFilingHeadOfHousehold) return status;
    return kFilingSingle;
}

}  // namespace kv
