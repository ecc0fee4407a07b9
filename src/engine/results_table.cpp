/*
 * Holds the per-row columns of one projection and the counters that say which rows are filled.
 * Each add advances the row through nextRow, which stops at the last row and sets overflowed
 * rather than writing past it. resetResults clears only rows up to the furthest one written, then
 * seeds row 0 with the starting balances. markProjectionEnd sets endRow and calls closeResults,
 * which totals the accumulation rows and writes a final row at the end of distribution.
 * rowForYear, maxBalance and isShortfall then read rows 1 to endRow.
 */
#include "engine/results_table.h"

#include <algorithm>
#include <type_traits>

#include "engine/money_rules.h"
#include "model/plan_document.h"

namespace kv {

void ResultsTable::resetResults(const PlanDocument& doc) {
    // Any of the counters may have run past the others, so the largest one bounds the rows to
    // clear; the clamp keeps the fill inside the arrays.
    int last = std::max({furthestRow_, static_cast<int>(resRow), retRow, endRow});
    last = std::clamp(last, 0, kLastResultRow);
    const auto clear = [last](auto& column) {
        // Fills rows 0 to last inclusive with a value-initialised element, which is zero for the
        // float, double and bool columns.
        std::fill(column.begin(), column.begin() + last + 1, typename std::decay_t<decltype(column)>::value_type{});
    };
    clear(resTime);
    clear(resTotal);
    clear(resTaxable);
    clear(resTaxDef);
    clear(resTaxFree);
    clear(resTaxableChg);
    clear(resTaxDefChg);
    clear(resTaxFreeChg);
    clear(resTax);
    clear(resPenalty);
    clear(resSepp);
    clear(resRMD);
    clear(resRothBasis);
    clear(resOtherIncome);
    clear(resDeductions);
    clear(resPenaltyAmt);
    clear(resShortfall);
    clear(resTaxableIncome);
    clear(resRothConversion);
    resRow = 0;
    retRow = 0;
    endRow = 0;
    seppConvertRow = 0;
    firstRMD = {};
    overflowed = false;
    furthestRow_ = 0;
    resTaxable[0] = doc.plan.taxableAssets;
    resTaxFree[0] = doc.plan.taxFreeAssets;
    resTaxDef[0] = doc.plan.taxDefAssets;
}

int ResultsTable::nextRow() {
    if (resRow < 0) resRow = 0;
    // Once the counter reaches row 1000 it stays there, so every later step overwrites that row.
    if (resRow >= kLastResultRow) {
        overflowed = true;
        resRow = static_cast<short>(kLastResultRow);
    } else {
        ++resRow;
    }
    if (resRow > furthestRow_) furthestRow_ = resRow;
    return resRow;
}

void ResultsTable::firstPaymentRule(float distPayment, int row) {
    // A zero first entry means nothing is stored yet, so only the first positive payment counts:
    // payments 0, 1200 and 1500 at rows 3, 4 and 5 store {1200, 4}.
    if (distPayment > 0 && firstRMD[0] == 0) {
        firstRMD[0] = distPayment;
        firstRMD[1] = static_cast<float>(row);
    }
}

void ResultsTable::addTaxableRow(float t, double balance, double change) {
    const int r = nextRow();
    resTaxableChg[r] = static_cast<float>(change);
    resTaxable[r] = balance;
    resTime[r] = t;
}

void ResultsTable::addTaxDefRow(double balance, bool flag, double change, float distPayment) {
    const int r = nextRow();
    resTaxDefChg[r] = static_cast<float>(change);
    resTaxDef[r] = balance;
    resPenalty[r] = flag;
    resRMD[r] = distPayment;
    firstPaymentRule(distPayment, r);
}

void ResultsTable::addTaxFreeRow(double balance, double change, double rothEarnings) {
    const int r = nextRow();
    resTaxFreeChg[r] = static_cast<float>(change);
    resTaxFree[r] = balance;
    resRothBasis[r] = rothEarnings;
}

void ResultsTable::addResultRow(float t, double total, double taxable, double taxFree, double taxDef,
                                double taxableChg, double taxFreeChg, double taxDefChg, double tax,
                                bool penalty, bool sepp, double rothEarnings, float distPayment) {
    const int r = nextRow();
    resTime[r] = t;
    resTotal[r] = total;
    resTaxable[r] = taxable;
    resTaxFree[r] = taxFree;
    resTaxDef[r] = taxDef;
    resTaxableChg[r] = static_cast<float>(taxableChg);
    resTaxFreeChg[r] = static_cast<float>(taxFreeChg);
    resTaxDefChg[r] = static_cast<float>(taxDefChg);
    resTax[r] = static_cast<float>(tax);
    resPenalty[r] = penalty;
    resSepp[r] = sepp;
    resRothBasis[r] = rothEarnings;
    resRMD[r] = distPayment;
    firstPaymentRule(distPayment, r);
}

void ResultsTable::addDetailColumns(double otherIncome, double deductions, double penalties,
                                    double shortfall, double taxableIncome, double rothConversion) {
    // Writes to the current row without advancing it, so it must follow the add call for the same
    // step.
    const int r = resRow < 0 ? 0 : resRow;
    resOtherIncome[r] = otherIncome;
    resDeductions[r] = static_cast<float>(deductions);
    resPenaltyAmt[r] = static_cast<float>(penalties);
    resShortfall[r] = shortfall;
    resTaxableIncome[r] = taxableIncome;
    resRothConversion[r] = rothConversion;
}

void ResultsTable::markProjectionEnd(const PlanDocument& doc) {
    endRow = resRow < 0 ? 0 : resRow;
    closeResults(doc);
}

void ResultsTable::closeResults(const PlanDocument& doc) {
    if (retRow < 0) retRow = 0;
    if (retRow > kLastResultRow) retRow = kLastResultRow;
    if (endRow < 0) endRow = 0;
    if (endRow > kLastResultRow) endRow = kLastResultRow;
    // Accumulation totals are rebuilt as the sum of the three balances; the distribution rows keep
    // the totals addResultRow stored.
    for (int r = 0; r <= retRow; ++r) resTotal[r] = resTaxDef[r] + resTaxable[r] + resTaxFree[r];

    const Plan& p = doc.plan;
    // T is the years from now to the end of distribution: start age 65, 25 years and current age
    // 40 give 50.
    const float T = static_cast<float>(p.distYears + p.distStartAge - p.curAge);
    // When the last step ends at T its row is the final row, with the total
    // the projection reached there.
    const bool lastStepEndsAtT = !(T > resTime[endRow]);
    if (!lastStepEndsAtT) {
        if (endRow < kLastResultRow) {
            ++endRow;
        } else {
            overflowed = true;  // the final row replaces the last step rather than leave the table
        }
    }
    if (endRow > furthestRow_) furthestRow_ = endRow;
    resTime[endRow] = T;
    // The length of the final row's interval, used to extend the trend of the last two totals.
    const double step = endRow >= 1 ? static_cast<double>(resTime[endRow]) - resTime[endRow - 1] : 0.0;
    if (doc.controls.consume) {
        // When assets are consumed, the final total is the plan's end assets expressed in dollars
        // at T.
        resTotal[endRow] = toFutureDollars(doc, p.endAssets, T);
    } else if (lastStepEndsAtT) {
        // Preserve Assets: the projected total stands.
    } else if (endRow >= 2) {
        const double a = resTotal[endRow - 2];
        const double b = resTotal[endRow - 1];
        // Extends the change between the last two totals over the final step: totals 100 then 120
        // with a step of 0.5 give 120 + 0.5 × 20 = 130.
        resTotal[endRow] = b + step * (b - a);
    } else if (endRow == 1) {
        // Too short a projection to extend a trend: the final total stays level.
        resTotal[endRow] = resTotal[0];
    }
}

int ResultsTable::rowForYear(float t) const {
    const int last = endRow > kLastResultRow ? kLastResultRow : endRow;
    // The search starts at row 1, so the starting balances in row 0 never match.
    for (int r = 1; r <= last; ++r) {
        if (resTime[r] >= t) return r;
    }
    return last + 1;
}

double ResultsTable::maxBalance() const {
    double m = 0;
    const int last = endRow > kLastResultRow ? kLastResultRow : endRow;
    for (int r = 1; r <= last; ++r) {
        for (double v : {resTotal[r], resTaxable[r], resTaxFree[r], resTaxDef[r]}) {
            if (v > m) m = v;
        }
    }
    return m;
}

bool ResultsTable::isShortfall(int row, double& negSum) const {
    if (row < 1) return false;
    if (row > kLastResultRow) return false;
    negSum = 0;
    if (resTaxable[row] < 0) negSum += resTaxable[row];
    if (resTaxDef[row] < 0) negSum += resTaxDef[row];
    if (resTaxFree[row] < 0) negSum += resTaxFree[row];
    // Counts as a shortfall when the negative balances together fall below -10 or the recorded
    // shortfall does: a taxable balance of -8 and a tax-free balance of -5 sum to -13, which
    // counts. For a row outside 1 to 1000, negSum is left unchanged.
    return negSum < -10 || resShortfall[row] < -10;
}

}  // namespace kv
