/*
 * Checks ResultsTable on tables built by hand, with no projection run. resetResults puts the three
 * starting balances in row 0. The category walks and addResultRow then fill rows one step at a
 * time, and markProjectionEnd closes the table: it sums the totals and sets the final row at the
 * life expectancy. The fixture's plan runs T = 65 + 3 - 60 = 8 years, so most tests lay rows at
 * times 1, 2, … and read what closing does at or around time 8.
 */
#include "engine/results_table.h"

#include <cmath>

#include <gtest/gtest.h>

#include "model/plan_document.h"

namespace kv {
namespace {

class ResultsTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc.plan.taxableAssets = 1000;
        doc.plan.taxFreeAssets = 2000;
        doc.plan.taxDefAssets = 3000;
        doc.plan.curAge = 60;
        doc.plan.distStartAge = 65;
        doc.plan.distYears = 3;  // life expectancy 68: T = 8 years
        res.resetResults(doc);
    }
    // n distribution rows ending at times 1..n with the given totals.
    void addRows(std::initializer_list<double> totals) {
        // Counting on from the current row lets a second call continue the times where the first
        // stopped. The rewind test relies on this when it writes row 3 at time 3.
        float t = static_cast<float>(res.resRow);
        for (double total : totals) {
            t += 1;
            res.addResultRow(t, total, total, 0, 0, 0, 0, 0, 0, false, false, 0, 0);
        }
    }
    PlanDocument doc;
    ResultsTable res;
};

TEST_F(ResultsTableTest, ResetPutsStartingBalancesInRowZero) {
    EXPECT_EQ(res.resTaxable[0], 1000);
    EXPECT_EQ(res.resTaxFree[0], 2000);
    EXPECT_EQ(res.resTaxDef[0], 3000);
    EXPECT_EQ(res.resTotal[0], 0) << "the total waits for closeResults";
    EXPECT_EQ(res.resRow, 0);
    EXPECT_EQ(res.endRow, 0);
    EXPECT_EQ(res.firstRMD[0], 0);
}

TEST_F(ResultsTableTest, CategoryWalksShareRowsAndTheFirstPaymentIsKept) {
    // After resetRowCounter each category walk starts again at row 1, so the three walks write
    // into the same two rows. markRetirementRow then records the row they reached, 2.
    res.resetRowCounter();
    res.addTaxableRow(1, 1100, 50);
    res.addTaxableRow(2, 1200, 50);
    res.resetRowCounter();
    res.addTaxDefRow(3100, false, 10, 0);
    res.addTaxDefRow(3200, true, 10, 75);
    res.resetRowCounter();
    res.addTaxFreeRow(2100, 5, 7);
    res.addTaxFreeRow(2200, 5, 8);
    res.markRetirementRow();
    EXPECT_EQ(res.retRow, 2);
    EXPECT_EQ(res.resTime[2], 2);
    EXPECT_EQ(res.resTaxable[2], 1200);
    EXPECT_TRUE(res.resPenalty[2]);
    EXPECT_EQ(res.resRMD[2], 75);
    EXPECT_EQ(res.resRothBasis[2], 8);
    EXPECT_EQ(res.firstRMD[0], 75);
    // firstRMD[1] keeps the row of the first positive payment: row 2, where the 75 was written.
    EXPECT_EQ(res.firstRMD[1], 2);
    res.addResultRow(3, 0, 0, 0, 0, 0, 0, 0, 0, false, true, 0, 90);
    EXPECT_EQ(res.firstRMD[0], 75) << "only the first positive payment is recorded";

    res.markProjectionEnd(doc);
    // Closing sums the three category columns into each total: row 0 gets 1000 + 2000 + 3000 =
    // 6000 and row 2 gets 1200 + 3200 + 2200 = 6600.
    EXPECT_EQ(res.resTotal[0], 6000);
    EXPECT_EQ(res.resTotal[2], 6600);
}

TEST_F(ResultsTableTest, CloseAddsAFinalRowOnlyWhenTheLastStepEndsEarly) {
    // Consume Assets: the final total is the assets left at death.
    doc.plan.endAssets = 500;
    // The last row lands on T itself, so no row is added, and under Consume Assets its total 80 is
    // replaced by endAssets.
    addRows({10, 20, 30, 40, 50, 60, 70, 80});  // last step ends exactly at T = 8
    res.markProjectionEnd(doc);
    EXPECT_EQ(res.endRow, 8);
    EXPECT_EQ(res.resTotal[8], 500);

    res.resetResults(doc);
    // Here the rows stop at time 7, one short of T, so closing appends row 8 at time 8 with the
    // 500.
    addRows({10, 20, 30, 40, 50, 60, 70});  // ends at 7
    res.markProjectionEnd(doc);
    EXPECT_EQ(res.endRow, 8);
    EXPECT_FLOAT_EQ(res.resTime[8], 8);
    EXPECT_EQ(res.resTotal[8], 500);
}

TEST_F(ResultsTableTest, PreserveExtendsTheLastTwoTotals) {
    doc.controls.consume = false;
    doc.plan.distYears = 2.5;  // T = 7.5
    addRows({0, 0, 0, 0, 0, 100, 110});
    res.markProjectionEnd(doc);
    ASSERT_EQ(res.endRow, 8);
    // The final total comes from a straight line through the last two rows: 110 + (110 - 100) ×
    // (7.5 - 7) / (7 - 6) = 115.
    EXPECT_DOUBLE_EQ(res.resTotal[8], 115);
}

// With Preserve Assets a last step that ends exactly at the life expectancy
// is itself the final row: it keeps the total its projection reached rather
// than a straight line through the two rows before it.
TEST_F(ResultsTableTest, PreserveKeepsTheProjectedTotalOfALastStepEndingAtTheEnd) {
    doc.controls.consume = false;
    addRows({0, 0, 0, 0, 0, 100, 110, 112});  // the last step ends at T = 8
    res.markProjectionEnd(doc);
    ASSERT_EQ(res.endRow, 8);
    EXPECT_FLOAT_EQ(res.resTime[8], 8);
    // A line through rows 6 and 7 would have given 110 + 10 = 120.
    EXPECT_DOUBLE_EQ(res.resTotal[8], 112);
}

TEST_F(ResultsTableTest, ShortProjectionsNeverReadBeforeRowZero) {
    doc.controls.consume = false;
    doc.plan.distStartAge = 60;
    doc.plan.distYears = 0.5;
    // T = 60 + 0.5 - 60 = 0.5 with no rows written, so a line through the two rows before the
    // final one would need a row -1.
    res.markProjectionEnd(doc);  // no rows at all: the final row is row 1
    EXPECT_EQ(res.endRow, 1);
    EXPECT_TRUE(std::isfinite(res.resTotal[1]));
}

TEST_F(ResultsTableTest, RowForYear) {
    EXPECT_EQ(res.rowForYear(3), 1) << "while computing, endRow is 0";
    addRows({1, 2, 3});
    res.markProjectionEnd(doc);
    // rowForYear gives the first row whose time reaches t, and endRow + 1 past the end; closing
    // added row 4 at time 8 here.
    EXPECT_EQ(res.rowForYear(0.5f), 1);
    EXPECT_EQ(res.rowForYear(2), 2);
    EXPECT_EQ(res.rowForYear(2.5f), 3);
    EXPECT_EQ(res.rowForYear(100), res.endRow + 1);
}

TEST_F(ResultsTableTest, MaxBalance) {
    res.addResultRow(1, -10, -5, -3, -2, 0, 0, 0, 0, false, false, 0, 0);
    res.endRow = 1;
    // The only row's total is -10, yet maxBalance reports 0, so it does not go below zero.
    EXPECT_EQ(res.maxBalance(), 0);
    res.addResultRow(2, 40, 5, 30, 5, 0, 0, 0, 0, false, false, 0, 0);
    res.endRow = 2;
    EXPECT_EQ(res.maxBalance(), 40);
}

TEST_F(ResultsTableTest, Shortfall) {
    struct Case {
        double taxable, taxFree, shortfall;
        bool expected;
        double negSum;
    };
    // A negative sum of -10 alone is not a shortfall and -11 is; a recorded shortfall of -11 also
    // makes one. The last case shows a positive balance leaves negSum at 0.
    const Case cases[] = {
        {-5, -6, 0, true, -11},
        {-5, -5, 0, false, -10},
        {-5, -5, -11, true, -10},
        {100, 0, -10, false, 0},
    };
    for (const Case& c : cases) {
        res.resTaxable[4] = c.taxable;
        res.resTaxFree[4] = c.taxFree;
        res.resShortfall[4] = c.shortfall;
        double negSum = 99;
        EXPECT_EQ(res.isShortfall(4, negSum), c.expected);
        EXPECT_DOUBLE_EQ(negSum, c.negSum);
    }
    double untouched = 99;
    // Row 0 is never a shortfall and leaves negSum untouched; row 5000 lies past the table.
    EXPECT_FALSE(res.isShortfall(0, untouched));
    EXPECT_EQ(untouched, 99);
    EXPECT_FALSE(res.isShortfall(5000, untouched));
}

TEST_F(ResultsTableTest, DetailColumnsOverwriteTheCurrentRow) {
    addRows({1});
    res.addDetailColumns(1, 2, 3, 4, 5, 6);
    // The second call replaces the first call's values in the same row and does not advance
    // resRow.
    res.addDetailColumns(7, 8, 9, 10, 11, 12);
    EXPECT_EQ(res.resRow, 1);
    EXPECT_EQ(res.resOtherIncome[1], 7);
    EXPECT_EQ(res.resRothConversion[1], 12);
    EXPECT_EQ(res.resOtherIncome[2], 0);
}

TEST_F(ResultsTableTest, RewindOverwritesThePreviousRun) {
    addRows({1, 2});
    res.markRetirementRow();
    res.seppConvertRow = 4;
    addRows({3, 4, 5});
    // Rewinding moves resRow back to retRow, 2, and clears seppConvertRow. The next row is then
    // written at 3 and replaces the earlier run's total of 3.
    res.rewindToRetirement();
    EXPECT_EQ(res.resRow, 2);
    EXPECT_EQ(res.seppConvertRow, 0);
    addRows({30});
    EXPECT_EQ(res.resTotal[3], 30);
}

TEST_F(ResultsTableTest, NeverWritesPastTheLastRow) {
    doc.plan.distYears = 2000;
    // 1500 rows are more than the table holds. Writing stops at kLastResultRow and sets
    // overflowed, and closing and rowForYear stay within that last row.
    for (int i = 0; i < 1500; ++i) {
        res.addResultRow(static_cast<float>(i + 1), i, i, 0, 0, 0, 0, 0, 0, false, false, 0, 0);
    }
    EXPECT_EQ(res.resRow, kLastResultRow);
    EXPECT_TRUE(res.overflowed);
    res.markProjectionEnd(doc);
    EXPECT_EQ(res.endRow, kLastResultRow);
    EXPECT_EQ(res.rowForYear(1e9f), kLastResultRow + 1);
}

}  // namespace
}  // namespace kv
