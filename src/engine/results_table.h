#pragma once
// The year-by-year store of the last projection: row 0 holds the starting
// balances, rows 1..retRow the accumulation steps, retRow+1..endRow the
// distribution steps.

#include <array>

namespace kv {

struct PlanDocument;

inline constexpr int kResultRows = 1001;  // rows 0..1000
inline constexpr int kLastResultRow = kResultRows - 1;

struct ResultsTable {
    template <typename T>
    using Column = std::array<T, kResultRows>;

    Column<float> resTime{};
    Column<double> resTotal{};
    Column<double> resTaxable{};
    Column<double> resTaxDef{};
    Column<double> resTaxFree{};
    Column<float> resTaxableChg{};
    Column<float> resTaxDefChg{};
    Column<float> resTaxFreeChg{};
    Column<float> resTax{};
    Column<bool> resPenalty{};
    Column<bool> resSepp{};
    Column<float> resRMD{};
    Column<double> resRothBasis{};
    Column<double> resOtherIncome{};
    Column<float> resDeductions{};
    Column<float> resPenaltyAmt{};
    Column<double> resShortfall{};
    Column<double> resTaxableIncome{};
    Column<double> resRothConversion{};

    short resRow = 0;
    int retRow = 0;
    int endRow = 0;
    // The time (years from the plan date) at which 72(t) payments were converted
    // to the Minimum Distribution method; 0 = none. Kept as the exact time so that
    // a schedule of non-whole years still finds its row.
    float seppConvertRow = 0;
    std::array<float, 2> firstRMD{};  // the first positive payment stored, and its row
    // Set when a projection wanted more rows than the table holds; the extra
    // steps were folded into the last row instead of written past it.
    bool overflowed = false;

    // Every column zeroed; row 0 gets the plan's three starting balances.
    // Only the rows a projection reached since the last reset are cleared: the
    // rows past them are still zero.
    void resetResults(const PlanDocument& doc);
    void resetRowCounter() { resRow = 0; }

    // Each add moves to the next row (never past row 1000) and writes its columns.
    // distPayment is the step's required distribution or 72(t) payment.
    void addTaxableRow(float t, double balance, double change);
    void addTaxDefRow(double balance, bool flag, double change, float distPayment);
    void addTaxFreeRow(double balance, double change, double rothEarnings);
    void addResultRow(float t, double total, double taxable, double taxFree, double taxDef,
                      double taxableChg, double taxFreeChg, double taxDefChg, double tax,
                      bool penalty, bool sepp, double rothEarnings, float distPayment);
    void addDetailColumns(double otherIncome, double deductions, double penalties, double shortfall,
                          double taxableIncome, double rothConversion);

    void markRetirementRow() { retRow = resRow; }
    void rewindToRetirement() {
        resRow = static_cast<short>(retRow);
        seppConvertRow = 0;
    }
    // endRow := the row written last, then closeResults.
    void markProjectionEnd(const PlanDocument& doc);
    // Totals of the accumulation rows and the final row at the life-expectancy age.
    void closeResults(const PlanDocument& doc);

    // First row 1..endRow whose time reaches t; endRow + 1 when none does.
    int rowForYear(float t) const;
    // Largest balance or total over rows 1..endRow; 0 when all are below 0.
    double maxBalance() const;
    // Borrowing or missed income of more than ten dollars in the row.
    bool isShortfall(int row, double& negSum) const;

private:
    // The furthest row written since the last reset (by the add operations or
    // by closeResults); every row past it is zero in every column. Code that
    // writes rows itself stays within the rows a projection wrote.
    int furthestRow_ = 0;

    int nextRow();
    void firstPaymentRule(float distPayment, int row);
};

}  // namespace kv
