/*
 * Checks that the built-in tax tables replace whatever a table held, for each of the three filing
 * statuses. It also checks that loading the document's defaults empties every dependent slot, and
 * that taxStatusIndex maps any status onto a valid table row.
 */
#include <gtest/gtest.h>

#include "model/plan_document.h"

namespace kv {
namespace {

TEST(TaxTablesTest, BuiltInTablesOf2011) {
    TaxTables t;
    t.taxTableYear = 2020;
    // The planted year and the percent-style rate show that loadBuiltInTaxTables overwrites both.
    t.fedRates[1] = 10;  // a file's percent in place of a fraction must not survive
    loadBuiltInTaxTables(t);

    EXPECT_EQ(t.taxTableYear, 2011);
    struct StatusRow {
        int status;
        std::array<float, 6> brackets;
        float stdDeduction, deduction65, ssTaxBase;
        std::int32_t phaseOut;
        float limit;
    };
    const StatusRow rows[] = {
        {kFilingSingle, {0, 8500, 34500, 83600, 174400, 379150}, 9500, 1450, 25000, 166800, 116000},
        {kFilingJoint, {0, 17000, 69000, 139350, 212300, 379150}, 19000, 2300, 32000, 250200, 169000},
        {kFilingHeadOfHousehold, {0, 12150, 46250, 119400, 193350, 379150}, 12200, 1450, 25000,
         208500, 116000},
    };
    for (const StatusRow& r : rows) {
        SCOPED_TRACE(r.status);
        EXPECT_EQ(t.fedBrackets[r.status], r.brackets) << "bracket 0 holds 0";
        EXPECT_EQ(t.stdDeduction[r.status], r.stdDeduction);
        EXPECT_EQ(t.deduction65[r.status], r.deduction65);
        EXPECT_EQ(t.ssTaxBase[r.status], r.ssTaxBase);
        EXPECT_EQ(t.exemptPhaseOut[r.status], r.phaseOut);
        EXPECT_EQ(t.statusLimits[r.status], r.limit);
    }
    // Rates are fractions, and slot 0 holds 0.
    const std::array<float, 7> rates = {0, 0.10f, 0.15f, 0.25f, 0.28f, 0.33f, 0.35f};
    EXPECT_EQ(t.fedRates, rates);
    EXPECT_EQ(t.exemptionAmt, 3700);
}

TEST(TaxTablesTest, LoadingTheDefaultsEmptiesTheDependents) {
    PlanDocument doc;
    doc.tax.taxTableYear = 2015;
    // Every dependent slot is filled, so the loop below proves all of them are emptied.
    for (int i = 0; i < kDependentSlots; ++i) {
        doc.alg.depStart[i] = makeDate(2000, 1, 1);
        doc.alg.depEnd[i] = makeDate(2020, 1, 1);
        doc.alg.depLabel[i] = "Kid";
    }
    loadDefaultTaxTables(doc);

    EXPECT_EQ(doc.tax.taxTableYear, 2011);
    EXPECT_EQ(doc.tax.stdDeduction[kFilingJoint], 19000);
    for (int i = 0; i < kDependentSlots; ++i) {
        EXPECT_EQ(doc.alg.depStart[i], 0) << i;
        EXPECT_EQ(doc.alg.depEnd[i], 0) << i;
        EXPECT_EQ(doc.alg.depLabel[i], "") << i;
    }
}

TEST(TaxTablesTest, StatusIndexNeverLeavesTheTables) {
    const struct {
        int status;
        int index;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {0, 1}, {4, 1}, {-1, 1}, {1000000, 1}};
    // Statuses 1 to 3 map to themselves; anything else, including 0, negatives and huge values,
    // falls back to 1.
    for (const auto& c : cases) EXPECT_EQ(taxStatusIndex(c.status), c.index) << c.status;
}

}  // namespace
}  // namespace kv
