/*
 * Tests the Social Security calculator's rules. It maps ages to tenths of a year from 62, scales
 * stored benefit tables to the income entered at a start age, and refuses bad boxes with a message
 * and a fallback. It also fills the opening boxes from the plan and pastes a chosen row back into
 * the plan and its event. The fixture's `calc` keeps its tables and income scale between calls in
 * one test, so a refused calculation can be checked against the table before it. Rows show money
 * only once calculateTable has set an income scale.
 */
#include "calculators/ss_calc_rules.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calculators/box_cases.h"
#include "model/dates.h"
#include "model/format.h"
#include "model/plan_document.h"

namespace kv {
namespace {

// Someone born in 1950 (full retirement age 66), no inflation.
class SsCalcTest : public ::testing::Test {
protected:
    // Fixed birth date and age, so each expected age and dollar figure below follows from full
    // retirement at 66.
    SsCalcTest() {
        doc.plan.birthDate = makeDate(1950, 6, 15);
        doc.plan.curAge = 55;
    }
    // Takes the boxes' texts as typed. Inflation is always "0.00", and life and ROI default to 85
    // and 0.
    SsInputs inputs(const std::string& age, const std::string& income,
                    const std::string& life = "85", const std::string& roi = "0.00") {
        return SsInputs{age, income, life, roi, "0.00"};
    }
    // Uses the fixture's own doc and calc, so a refused call can be compared with the result of
    // the call before it.
    SsCalculator::Outcome calculate(const SsInputs& in) { return calc.calculateTable(doc, in); }

    PlanDocument doc;
    SsCalculator calc;
};

// Slot = (age - 62) x 10 rounded to the nearest whole, so 63 gives 10 and 71 gives 90. Ages
// outside 62 to 71, and NaN, give -1.
TEST(SsSlot, TenthsOfAYearFrom62) {
    EXPECT_EQ(ssSlot(62), 0);
    EXPECT_EQ(ssSlot(63), 10);
    EXPECT_EQ(ssSlot(70), 80);
    EXPECT_EQ(ssSlot(64.99999), 30);  // drift of repeated additions
    EXPECT_EQ(ssSlot(71), 90);
    EXPECT_EQ(ssSlot(61.95), -1);
    EXPECT_EQ(ssSlot(71.1), -1);
    EXPECT_EQ(ssSlot(std::nan("")), -1);
}

TEST(SsSetResult, StoresScaledValuesAndPassesOverAgesOutsideTheTables) {
    SsCalculator c;
    // Age 63.4 is slot 14. The annual amount is stored divided by 10 (8.5 gives 0.85) and the
    // lifetime figure divided by 100 (1234 gives 12.34).
    c.setResult(63.4, 8.5, 1234);
    EXPECT_DOUBLE_EQ(c.annAmount(14), 0.85);
    EXPECT_DOUBLE_EQ(c.lifetimeBenefit(14), 12.34);
    // 55, 75 and NaN have no slot, so these calls store nothing. Reads at slots -1 and 91 give 0.
    c.setResult(55, 1, 1);
    c.setResult(75, 1, 1);
    c.setResult(std::nan(""), 1, 1);
    EXPECT_EQ(c.annAmount(-1), 0);
    EXPECT_EQ(c.annAmount(91), 0);
    // Nothing was shown: no income scale yet, so no money in the rows.
    EXPECT_EQ(c.row(14).age, "63.4");
    EXPECT_EQ(c.row(14).firstYear, "");
}

TEST_F(SsCalcTest, TableScaledToTheIncomeAtTheStartAge) {
    // Start age 66 is slot 40, where the table holds 10 units. So 20,000 becomes the scale and
    // each unit is worth 2,000.
    const SsCalculator::Outcome out = calculate(inputs("66", "20,000"));
    ASSERT_TRUE(out.check) << out.check.message;
    EXPECT_DOUBLE_EQ(calc.incomeScale(), 20000);
    const auto rows = calc.table();
    EXPECT_EQ(rows[0].age, "62.0");
    EXPECT_EQ(rows[4].age, "66.0");
    EXPECT_EQ(rows[8].age, "70.0");
    // The row of the entered start age shows the entered income.
    EXPECT_EQ(rows[4].firstYear, "$20,000");
    // 62: 10 - 0.666 x 3 - 0.05 - 0.5 x 0.9 = 7.502 units; 70: 13.2 units.
    EXPECT_EQ(rows[0].firstYear, "$15,004");
    // 13.2 units x 2,000 = 26,400, and 7.502 x 2,000 = 15,004 for row 0.
    EXPECT_EQ(rows[8].firstYear, "$26,400");
    // The lifetime cell is the income scale times the stored lifetime figure at the start age's
    // slot.
    EXPECT_EQ(rows[4].lifetime, "$" + formatMoney(20000 * calc.lifetimeBenefit(40)));
}

TEST_F(SsCalcTest, FineTuningShowsTenthsOfAYear) {
    ASSERT_TRUE(calculate(inputs("66", "20000")).check);
    // Row 1 is age 63; three tenths up reads slot 1 x 10 + 3 = 13, so age 63.3 and the money of
    // row 13.
    const SsRow r = calc.fineTuned(1, 3);
    EXPECT_EQ(r.age, "63.3");
    EXPECT_EQ(r.firstYear, calc.row(13).firstYear);
    EXPECT_EQ(calc.fineTuned(1, 0).age, "63.0");
    EXPECT_EQ(calc.fineTuned(8, 1).age, "");  // row 8 has no bar
    // Ten tenths would reach the next whole year, so the call is refused with an empty row.
    EXPECT_EQ(calc.fineTuned(0, 10).age, "");
}

TEST_F(SsCalcTest, IncomesAbove32767AreWelcome) {
    ASSERT_TRUE(calculate(inputs("67", "45,000")).check);
    // Start age 67 is slot 50; its row shows exactly the entered income.
    EXPECT_EQ(calc.row(50).firstYear, "$45,000");
    ASSERT_TRUE(calculate(inputs("62", "1,000,000")).check);
    EXPECT_EQ(calc.table()[0].firstYear, "$1,000,000");
}

TEST_F(SsCalcTest, EmptyIncomeGivesAZeroTable) {
    // An empty income box counts as 0, so every scaled cell is $0.
    ASSERT_TRUE(calculate(inputs("66", "")).check);
    for (const SsRow& r : calc.table()) {
        EXPECT_EQ(r.firstYear, "$0");
        EXPECT_EQ(r.lifetime, "$0");
    }
}

TEST_F(SsCalcTest, BadBoxesReachedByEnterAreRefusedAndChangeNothing) {
    ASSERT_TRUE(calculate(inputs("66", "20000")).check);
    const auto before = calc.table();
    struct Case {
        SsInputs in;
        const char* box;
        const char* message;
    };
    // Each case names the box refused and its message. An empty age counts as below 62, and 1e30
    // as above 70.
    const Case cases[] = {
        {inputs("75", "20000"), "ageTxt", "Beginning Age for Social Security cannot exceed 70"},
        {inputs("61", "20000"), "ageTxt", "Beginning Age for Social Security cannot be less than 62"},
        {inputs("", "20000"), "ageTxt", "Beginning Age for Social Security cannot be less than 62"},
        {inputs("1e30", "20000"), "ageTxt", "Beginning Age for Social Security cannot exceed 70"},
        {inputs("sixty", "20000"), "ageTxt", "Age must be numeric"},
        {inputs("66", "abc"), "amountTxt", "Income must be numeric"},
        {inputs("66", "-5"), "amountTxt", "Social Security Income cannot be negative"},
        {inputs("66", "NaN"), "amountTxt", "Income must be numeric"},
        {inputs("66", "20000", "40"), "lifeTxt", "Life Expectancy cannot be less than 63"},
        {inputs("66", "20000", "x"), "lifeTxt", "Age must be numeric"},
        {inputs("66", "20000", "85", "-2"), "roiTxt", "ROI cannot be negative"},
    };
    // After every refusal the scale and a sample row must still match the accepted 20,000
    // calculation.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const SsCalculator::Outcome out = calculate(c.in);
        EXPECT_FALSE(out.check);
        EXPECT_EQ(out.check.message, c.message);
        EXPECT_EQ(out.refusedBox, c.box);
        EXPECT_DOUBLE_EQ(calc.incomeScale(), 20000);
        EXPECT_EQ(calc.table()[2].firstYear, before[2].firstYear);
    }
}

TEST_F(SsCalcTest, LargeLifeAndRoiAreTakenAtTheirLimits) {
    // Life 250 and ROI 500 are taken as 200. The lifetime figure then equals the one from an entry
    // of exactly 200 and 200.
    EXPECT_TRUE(calculate(inputs("66", "20000", "250", "500")).check);
    const double life200 = calc.lifetimeBenefit(40);
    EXPECT_TRUE(calculate(inputs("66", "20000", "200", "200")).check);
    EXPECT_DOUBLE_EQ(calc.lifetimeBenefit(40), life200);
}

// Full retirement ages with a fraction other than a half end the engine's
// upward pass just below 70; that last age stands for 70.
TEST_F(SsCalcTest, StartAgeSeventyWorksForEveryBirthYear) {
    // Birth years whose full retirement age is not whole, or ends in a fraction other than a half.
    for (int year : {1938, 1939, 1941, 1942, 1955, 1956, 1958, 1959}) {
        SCOPED_TRACE(year);
        PlanDocument d;
        d.plan.birthDate = makeDate(year, 6, 15);
        SsCalculator c;
        const SsCalculator::Outcome out = c.calculateTable(d, SsInputs{"70", "30000", "90", "3", ""});
        ASSERT_TRUE(out.check) << out.check.message;
        EXPECT_EQ(c.table()[8].firstYear, "$30,000");
        // Slot 80 (age 70) must pay more than slot 78, so the last age of the pass is taken as 70.
        EXPECT_GT(c.annAmount(80), c.annAmount(78));
    }
}

TEST_F(SsCalcTest, InterviewRefillsTablesButKeepsTheScale) {
    ASSERT_TRUE(calculate(inputs("66", "20000")).check);
    double ratio = 0;
    // Refills the stored tables through the engine without replacing the income scale that
    // calculateTable set.
    calcBestSsAge(doc, 95, 66, ratio, 5, &calc);  // the Interview's "Calculate Best Age"
    EXPECT_DOUBLE_EQ(calc.incomeScale(), 20000);
    EXPECT_NE(calc.row(0).lifetime, "");
}

TEST(SsBoxes, StartAge) {
    // Each case is {text, accepted, message, shown}; 66 is the value held before. Out-of-range
    // text falls back to the nearest limit, and non-numeric text keeps 66.
    expectBoxCases(ssStartAgeLeft, 66,
               {{"65", true, "", "65"},
                {"66.4", true, "", "66"},
                {"62.5", true, "", "62"},  // halves to even
                {"70.5", true, "", "70"},
                {"71", false, "Beginning Age for Social Security cannot exceed 70", "70"},
                {"40000", false, "Beginning Age for Social Security cannot exceed 70", "70"},
                {"61", false, "Beginning Age for Social Security cannot be less than 62", "62"},
                {"", false, "Beginning Age for Social Security cannot be less than 62", "62"},
                {"-5", false, "Beginning Age for Social Security cannot be less than 62", "62"},
                {"abc", false, "Age must be numeric", "66"},
                {"NaN", false, "Age must be numeric", "66"}});
}

TEST(SsBoxes, Income) {
    // Shown with thousands commas and whole dollars. -0.4 rounds to 0 and is accepted, while
    // non-numeric text, 1e40 included, keeps 14960.
    expectBoxCases(ssIncomeLeft, 14960,
               {{"20000", true, "", "20,000"},
                {"32,768", true, "", "32,768"},
                {"150,000.50", true, "", "150,000"},
                {"", true, "", "0"},
                {"0", true, "", "0"},
                {"-0.4", true, "", "0"},
                {"-1", false, "Social Security Income cannot be negative", "14960"},
                {"1,000,000,000,001", false, "Social Security Income cannot exceed 1,000,000,000,000", "14960"},
                {"lots", false, "Income must be numeric", "14960"},
                {"1e40", false, "Income must be numeric", "14960"}});
}

TEST(SsBoxes, LifeExpectancy) {
    // Whole ages: 85.4 shows as 85, and 250 is silently held to 200.
    expectBoxCases(ssLifeLeft, 90,
               {{"85.4", true, "", "85"},
                {"63", true, "", "63"},
                {"250", true, "", "200"},  // no message above 200
                {"62.9", false, "Life Expectancy cannot be less than 63", "63"},
                {"", false, "Life Expectancy cannot be less than 63", "63"},
                {"old", false, "Age must be numeric", "90"},
                {"inf", false, "Age must be numeric", "90"}});
}

TEST(SsBoxes, Roi) {
    // Two decimals; a negative ROI becomes 0.00 with a message, non-numeric text keeps 5.00.
    expectBoxCases(ssRoiLeft, 5,
               {{"7.5", true, "", "7.50"},
                {"", true, "", "0.00"},
                {"250", true, "", "200.00"},  // no message above 200
                {"-1", false, "ROI cannot be negative", "0.00"},
                {"five", false, "ROI must be numeric", "5.00"},
                {"nan", false, "ROI must be numeric", "5.00"}});
}

TEST_F(SsCalcTest, InitialInputsComeFromThePlanThroughTheChecks) {
    doc.plan.ssAge = 60;
    doc.plan.ssIncome = 14960;
    doc.plan.distStartAge = 65;
    doc.plan.distYears = 20.4;
    doc.plan.postROI = 6.5;
    doc.plan.inflation = 3;
    std::vector<std::string> messages;
    // Life expectancy is distStartAge + distYears = 85.4, shown as 85. Age 60 is raised to 62,
    // which adds the one message.
    const SsInputs in = ssInitialInputs(doc, messages);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Beginning Age for Social Security cannot be less than 62");
    EXPECT_EQ(in.startAge, "62");
    EXPECT_EQ(in.income, "14,960");
    EXPECT_EQ(in.lifeAge, "85");
    EXPECT_EQ(in.roi, "6.50");
    EXPECT_EQ(in.inflation, "3.00");

    // 65.3 rounds to 65, which is in range, so no message.
    doc.plan.ssAge = 65.3f;
    messages.clear();
    EXPECT_EQ(ssInitialInputs(doc, messages).startAge, "65");
    EXPECT_TRUE(messages.empty());
}

TEST_F(SsCalcTest, PasteStoresAgeAndIncomeAndRebuildsTheEvent) {
    ASSERT_TRUE(calculate(inputs("66", "20000")).check);
    const SsRow row{"63.4", "$14,960", "$1"};
    // The age and the income after its dollar sign are read from the row, stored in the plan and
    // copied into the first event.
    const SsPaste out = pasteToPlan(doc, row);
    ASSERT_TRUE(out.check) << out.check.message;
    EXPECT_EQ(doc.plan.ssAge, 63.4f);
    EXPECT_EQ(doc.plan.ssIncome, 14960);
    EXPECT_EQ(doc.events.evName[0], "Social Security");
    EXPECT_EQ(doc.events.evGeneric[0], 14960);
    // On the day the age falls in, a whole day as a plan file keeps it.
    EXPECT_DOUBLE_EQ(doc.events.evStart[0], std::floor(doc.plan.birthDate + 63.4f * kDaysPerYear));
    EXPECT_EQ(out.ageText, "63.40");
    EXPECT_EQ(out.incomeText, "14,960");
}

TEST_F(SsCalcTest, PastedIncomeStaysInTodaysDollarsWhateverThePlannerShows) {
    doc.controls.futureDollarsShown = true;
    doc.controls.inflationText = "3.00";
    doc.plan.curAge = 60;
    // Five years from age 60 to 65 at 3 %: the box shows 20,000 x 1.03^5, but the plan keeps
    // 20,000.
    const SsPaste out = pasteToPlan(doc, SsRow{"65.0", "$20,000", ""});
    ASSERT_TRUE(out.check);
    EXPECT_EQ(doc.plan.ssIncome, 20000);
    EXPECT_EQ(out.incomeText, formatMoney(20000 * std::pow(1.03, 5)));
}

TEST_F(SsCalcTest, PasteRefusesRowsThatAreNotAgesAndIncomes) {
    doc.plan.ssAge = 67;
    doc.plan.ssIncome = 18000;
    // Empty or non-numeric ages, ages above 70, and non-numeric or negative incomes (minus before
    // or after the dollar sign).
    const SsRow rows[] = {
        {"", "$1", ""}, {"abc", "$1", ""}, {"75.0", "$1", ""}, {"150", "$1", ""},
        {"63.0", "$abc", ""}, {"63.0", "-$5", ""}, {"63.0", "$-5", ""},
    };
    for (const SsRow& r : rows) {
        SCOPED_TRACE(r.age + " " + r.firstYear);
        // A refused row must leave the plan's age and income as they were.
        EXPECT_FALSE(pasteToPlan(doc, r).check);
        EXPECT_EQ(doc.plan.ssAge, 67);
        EXPECT_EQ(doc.plan.ssIncome, 18000);
    }
}

}  // namespace
}  // namespace kv
