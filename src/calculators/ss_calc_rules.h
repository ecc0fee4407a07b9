#pragma once
// The Social Security calculator's rules: from a benefit the user knows for
// one start age, the first-year and lifetime benefits of every start age from
// 62 to 70 (the engine's calcBestSsAge computes them on a relative scale and
// hands them over one age at a time through setResult), the fine-tuning of a
// row in tenths of a year, and pasting a row's age and income into the plan.

#include <array>
#include <string>
#include <vector>

#include "calculators/calc_checks.h"
#include "engine/social_security.h"

namespace kv {

struct PlanDocument;

// Slots of the stored tables: start ages 62.0 to 71.0 in tenths of a year.
inline constexpr int kSsSlots = 91;
inline constexpr int kSsRows = 9;          // start ages 62 to 70
inline constexpr int kSsFineTunedRows = 8;  // rows 0..7 have a fine-tuning bar
inline constexpr int kSsLowestAge = 62;
inline constexpr int kSsHighestAge = 70;

// Slot of a start age: the whole part of 10 x (age - 62) + 0.01 (the 0.01
// absorbs the drift of ages built by adding 0.1 again and again); -1 when
// that falls outside the tables or the age is not a number.
int ssSlot(double age);

// The message when the table cannot be scaled to the entered income.
inline constexpr const char* kSsNoBenefitAtStartAge =
    "Kestrelvane was unable to calculate the benefit at this start age.  Check to make sure your "
    "other values are set to reasonable values.";

// The texts of the calculator's input boxes.
struct SsInputs {
    std::string startAge;   // ageTxt, whole years 62..70
    std::string income;     // amountTxt, dollars a year at the start age, today's dollars
    std::string lifeAge;    // lifeTxt, whole years 63..200
    std::string roi;        // roiTxt, percent 0..200
    std::string inflation;  // Text1, the plan's inflation (shown only)
};

// One row of the table: the start age ("#0.0"), the first-year income and
// the lifetime benefit ("$##,###,##0").
struct SsRow {
    std::string age, firstYear, lifetime;
};

// Leaving a box (also run by Calculate Table before it reads the boxes).
// Start age: read as a whole number, 62 to 70; "Beginning Age for Social
// Security cannot exceed 70" (box 70), "... cannot be less than 62" (box 62),
// "Age must be numeric" (box keeps inForce). Shown as "##,###,##0".
BoxCheck ssStartAgeLeft(const std::string& text, double inForce);
// Income: read as a whole number, 0 to 1,000,000,000,000; "Social Security
// Income cannot be negative" / "... cannot exceed 1,000,000,000,000" /
// "Income must be numeric", the box then showing inForce as a plain number.
// Shown as "##,###,##0".
BoxCheck ssIncomeLeft(const std::string& text, double inForce);
// Life expectancy: 63 to 200, a whole number once shown; above 200 is taken
// as 200 without a message; "Life Expectancy cannot be less than 63" (box
// 63), "Age must be numeric" (box keeps inForce).
BoxCheck ssLifeLeft(const std::string& text, double inForce);
// ROI: 0 to 200; above 200 is taken as 200 without a message; "ROI cannot be
// negative" (box 0.00), "ROI must be numeric" (box keeps inForce). "#,##0.00".
BoxCheck ssRoiLeft(const std::string& text, double inForce);

// The boxes when the window is created: the plan's Social Security age and
// income, life expectancy, post-retirement return and inflation, put through
// the start-age, life-expectancy and ROI checks as the window does; the ROI
// box then shows the plan's return again. `messages` receives the checks'
// refusals, in order.
SsInputs ssInitialInputs(const PlanDocument& doc, std::vector<std::string>& messages);

// The calculator's stored tables and income scale. They live as long as the
// program: the engine fills the tables (also from the Interview's "Calculate
// Best Age", whether or not the window is open), and closing the window keeps
// them.
class SsCalculator final : public SsResultSink {
public:
    // Stores one start age's benefit (annAmount / 10, in units of the benefit
    // at full retirement age) and lifetime value (lifetimeBenefit / 100). An
    // age outside the tables is passed over. When the engine's upward pass
    // ends in the last tenth below 70 (full retirement ages that are not a
    // whole or half year), that age also stands for 70.
    void setResult(double ageIn, double annAmount, double lifetimeBenefit) override;

    double annAmount(int slot) const;
    double lifetimeBenefit(int slot) const;
    double incomeScale() const { return incomeScale_; }
    bool hasIncomeScale() const { return hasScale_; }

    // "Calculate Table": the boxes are checked first (a start age outside 62
    // to 70 or an income that is not a number, reached by Enter, is refused
    // with the box's message and changes nothing); then calcBestSsAge fills
    // the tables, and the income scale becomes the entered income over the
    // benefit at the entered start age. Refused when that benefit is not
    // above 0. `refusedBox` names the box whose check refused (its text in
    // `boxText`), or is empty.
    struct Outcome {
        Check check;
        std::string refusedBox;  // "ageTxt", "amountTxt", "lifeTxt", "roiTxt"
        std::string boxText;
    };
    Outcome calculateTable(const PlanDocument& doc, const SsInputs& in);

    // The row of a slot (0..90): start age 62 + slot / 10, the benefits scaled
    // to dollars. Empty money texts before a table has been calculated.
    SsRow row(int slot) const;
    // The nine rows of whole start ages 62..70.
    std::array<SsRow, kSsRows> table() const;
    // Row `row` (0..7) fine-tuned by `tenths` (0..9): the row of slot
    // 10 x row + tenths.
    SsRow fineTuned(int row, int tenths) const;

private:
    std::array<double, kSsSlots> annAmounts_{};
    std::array<double, kSsSlots> lifetimeBenefits_{};
    double incomeScale_ = 0;
    bool hasScale_ = false;
};

// "Paste Selected Values to Planner" as an operation on the plan, for the
// texts of the chosen row (age "63.4", income "$14,960"):
//   1. the age goes through the Planner's range check of its Social Security
//      age box (0 to 100, "Social Security Age"), and a start age outside 62
//      to 70 is refused (the table never holds one); ssAge := the age;
//   2. the income without its "$" must be a number of 0 or more; ssIncome :=
//      the income. The table's amounts are in today's dollars (the
//      calculator's income box asks for today's dollars), so they are stored
//      as they are, whichever dollars the Planner shows;
//   3. the Social Security event is rebuilt (updateSSEvent).
// Nothing changes when either text is refused. `ageText` and `incomeText` are
// what the Planner's two boxes show afterwards ("#,##0.00"; "##,###,##0" in
// the dollars the Planner shows).
//
// The Planner call finishes the command in this order: it marks the plan
// unsolved (setCalc(-1), as any change of those two boxes does), puts
// `ageText` into SSAgeTxt and `incomeText` into SSIncomeTxt without running
// their change handling again, and leaves the plan unsolved until the user
// recalculates.
struct SsPaste {
    Check check;
    std::string ageText;
    std::string incomeText;
};
SsPaste pasteToPlan(PlanDocument& doc, const SsRow& row);

}  // namespace kv
