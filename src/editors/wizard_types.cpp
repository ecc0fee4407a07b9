/*
 * Holds the wizard's type table and answers lookups on it, by number or by name. The table starts
 * with an empty row 0, followed by the 25 types in list order, so a type number is also its row
 * index. Every lookup by number goes through known() first. wizardGroup works out the group from
 * the number's range alone, without reading the table.
 */
#include "editors/wizard_types.h"

#include <array>

namespace kv {

namespace {

// One row of the type list: the name the list shows and the one-line description shown under it.
struct TypeRow {
    const char* name;
    const char* description;
};

// Row 0 is blank so that a type number indexes its own row; lookups never return it, because
// known() refuses 0.
constexpr std::array<TypeRow, kWizardTypeCount + 1> kTypes = {{
    {"", ""},
    {"One-time Payment", "A single payment you will make to pay for something"},
    {"Inheritance", "Amount you will receive from a decedent's estate"},
    {"Roth Conversion", "A single conversion of funds from a regular IRA to a Roth IRA"},
    {"Qualified Early Distribution",
     "A penalty-exempt distribution from tax-deferred funds while under 59\u00BD"},
    {"Non-qualified Early Distrib", "A penalized distribution from tax-deferred funds while under 59\u00BD"},
    {"Home Sale", "Proceeds from the sale of your primary residence"},
    {"Business Sale", "Proceeds from the sale of a business of other taxable asset"},
    {"Gift Received", "The principal you receive from a gift or from taking out a loan"},
    {"Fixed Income/Annuity", "Non-inflation-adjusted income you will receive for life (e.g. fixed pension)"},
    {"Spouse's Social Security", "Social security income other than that listed on the Planner"},
    {"72(t) Distribution", "Penalty-free 72(t) distributions from tax-deferred funds while under 59\u00BD"},
    {"Health Insurance Premiums", "Annual premiums for health insurance until age 65"},
    {"Medicare Premiums", "Annual premiums for Medicare and Medicare supplemental insurance"},
    {"Reverse Mortgage Income", "Annual payments from a reverse mortgage (exclude your home from your assets)"},
    {"College Expenses", "Tuition, books, fees, and other qualified education expenses"},
    {"Loan or Mortgage Payments", "Payments (only) which you will make to pay off a loan or mortgage"},
    {"Child Support Payments", "Child support payments you make to someone else"},
    {"Child Support Receipts", "Child support payments you receive from someone else"},
    {"Alimony Payments", "Alimony payments you make to someone else"},
    {"Alimony Receipts", "Alimony payments you receive from someone else"},
    {"Temporary Income", "Temporary taxable income (inflation-adjusted)"},
    {"Deferred Annuity Purchase", "Annuity you will purchase over time and then receive lifetime payments"},
    {"Annuity", "Annuity you will purchase as a lump sum and receive payments over term"},
    {"Loan You Borrow", "A loan (or mortgage) you will receive and pay back over time"},
    {"Loan You Lend", "A loan you will lend to someone else and be repaid over time"},
}};

// True only for 1 to 25; callers turn any other number, 0 included, into "" or WizardGroup::None.
bool known(int typeNum) { return typeNum >= 1 && typeNum <= kWizardTypeCount; }

}  // namespace

const char* wizardTypeName(int typeNum) { return known(typeNum) ? kTypes[typeNum].name : ""; }

const char* wizardTypeDescription(int typeNum) { return known(typeNum) ? kTypes[typeNum].description : ""; }

// The tests run in ascending order, so each one only has to check the upper bound: 12 fails <= 8
// but passes <= 14, giving FromStart; 23, 24 and 25 fall through to LumpSum.
WizardGroup wizardGroup(int typeNum) {
    if (!known(typeNum)) return WizardGroup::None;
    if (typeNum <= 8) return WizardGroup::SinglePoint;
    if (typeNum <= 14) return WizardGroup::FromStart;
    if (typeNum <= 21) return WizardGroup::Period;
    if (typeNum == kTypeDeferredAnnuity) return WizardGroup::DeferredAnnuity;
    return WizardGroup::LumpSum;
}

// Scans rows 1 to 25 in list order; row 0 is skipped, so an empty name matches nothing and gives
// 0.
int wizardTypeNumber(const std::string& name) {
    for (int i = 1; i <= kWizardTypeCount; ++i) {
        if (name == kTypes[i].name) return i;
    }
    return 0;
}

}  // namespace kv
