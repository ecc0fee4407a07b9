#include "model/tax_tables.h"

#include "model/plan_document.h"

namespace kv {

void loadBuiltInTaxTables(TaxTables& t) {
    t = TaxTables{};
    t.taxTableYear = 2011;
    t.fedBrackets[kFilingSingle] = {0, 8500, 34500, 83600, 174400, 379150};
    t.fedBrackets[kFilingJoint] = {0, 17000, 69000, 139350, 212300, 379150};
    t.fedBrackets[kFilingHeadOfHousehold] = {0, 12150, 46250, 119400, 193350, 379150};
    t.fedRates = {0, 0.10f, 0.15f, 0.25f, 0.28f, 0.33f, 0.35f};
    t.exemptionAmt = 3700;
    // The standard deduction carries the filer's own exemptions: one for a
    // single filer or head of household, two for a joint return.
    const float exemption = static_cast<float>(t.exemptionAmt);
    t.stdDeduction[kFilingSingle] = 5800 + exemption;
    t.stdDeduction[kFilingJoint] = 11600 + 2 * exemption;
    t.stdDeduction[kFilingHeadOfHousehold] = 8500 + exemption;
    t.deduction65 = {0, 1450, 2300, 1450};
    t.ssTaxBase = {0, 25000, 32000, 25000};
    t.exemptPhaseOut = {0, 166800, 250200, 208500};
    t.statusLimits = {0, 116000, 169000, 116000};
}

void loadDefaultTaxTables(PlanDocument& doc) {
    loadBuiltInTaxTables(doc.tax);
    resetDependents(doc.alg);
}

}  // namespace kv
