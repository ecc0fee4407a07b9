#include "engine/taxes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "engine/engine.h"

namespace kv {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A Single filer of 50 on 1 January 2011, today's dollars, 3% in the inflation
// box, 5% state rate, no Social Security yet; the projection ends 40 years on.
class TaxTest : public ::testing::Test {
protected:
    TaxTest() : e(doc) {
        loadDefaultTaxTables(doc);
        Plan& p = doc.plan;
        p.planDate = makeDate(2011, 1, 1);
        p.curAge = 50;
        p.distStartAge = 65;
        p.distYears = 25;
        p.ssAge = 62;
        p.ssIncome = 0;
        p.stateTaxRate = 5;
        doc.controls.inflationText = "3.00";
        doc.controls.futureDollarsShown = false;
        e.st.deflator = 1;
        e.st.yearFraction = 1;
    }

    double tax(double income, double years, int status = kFilingSingle) {
        return calcTax(e, income, years, status);
    }

    // The brackets of a taxable income q by the built-in Single tops, in table dollars.
    static double singleBracketTax(double q) {
        const double tops[] = {8500, 34500, 83600, 174400, 379150};
        const float rates[] = {0.10f, 0.15f, 0.25f, 0.28f, 0.33f, 0.35f};
        double f = 0, prev = 0;
        int k = 5;
        for (int i = 0; i < 5; ++i) {
            if (q <= tops[i]) {
                k = i;
                break;
            }
            f = f + rates[i] * (tops[i] - prev);
            prev = tops[i];
        }
        return f + rates[k] * (q - prev);
    }

    PlanDocument doc;
    Engine e;
};

TEST_F(TaxTest, SingleFilerAt50000) {
    double income = 50000;
    const double t = calcTax(e, income, 1, kFilingSingle);
    EXPECT_EQ(calcDeductions(e, 1, kFilingSingle, income), 9500);
    // 0.10 x 8500 + 0.15 x 26000 + 0.25 x 6000 = 6250, plus 5% of 40500.
    const double fed = 0.10f * 8500.0 + 0.15f * 26000.0 + 0.25f * 6000.0;
    EXPECT_EQ(t, fed + 5.0 * 40500 / 100);
    EXPECT_NEAR(t, 6250 + 2025, 1e-3);
    EXPECT_EQ(income, 50000) << "no Social Security, so the income is not raised";
}

TEST_F(TaxTest, DeductionsByStatusAndAge) {
    const struct {
        int status;
        float age;
        double expected;
    } cases[] = {
        {kFilingSingle, 50, 9500},           {kFilingSingle, 65, 10950},
        {kFilingSingle, 64.99f, 9500},       {kFilingJoint, 50, 19000},
        {kFilingJoint, 65, 21300},           {kFilingHeadOfHousehold, 50, 12200},
        {kFilingHeadOfHousehold, 70, 13650}, {0, 50, 9500},
        {7, 65, 10950},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << c.status << " age " << c.age);
        doc.plan.curAge = c.age - 1;
        EXPECT_DOUBLE_EQ(calcDeductions(e, 1, c.status, 0), c.expected);
    }
}

TEST_F(TaxTest, NoTaxWithoutPositiveTaxableIncome) {
    const struct {
        int status;
        double income;
    } cases[] = {
        {kFilingJoint, 19000},  // exactly the deductions: the state rate adds nothing either
        {kFilingSingle, 9500},
        {kFilingSingle, 0},
        {kFilingSingle, -25000},
        {kFilingHeadOfHousehold, kNaN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.income);
        EXPECT_EQ(tax(c.income, 1, c.status), 0);
    }
}

TEST_F(TaxTest, BracketTopsAndTheTopRate) {
    const double taxables[] = {1, 8500, 8501, 34500, 83600, 174400, 379150, 400000, 1e7};
    for (double q : taxables) {
        SCOPED_TRACE(q);
        EXPECT_DOUBLE_EQ(tax(q + 9500, 1), singleBracketTax(q) + 5 * q / 100);
    }
    // Income exactly at the first top pays the first rate only.
    EXPECT_NEAR(tax(8500 + 9500, 1), 850 + 425, 1e-4);
    // Above the fifth top the excess pays 0.35.
    EXPECT_NEAR(tax(400000 + 9500, 1) - tax(379150 + 9500, 1), (0.35 + 0.05) * 20850, 1e-3);
}

// The federal tax is multiplied by 1 + fedTaxAdjust formed in double: each
// adjustment below is one where the single-precision sum would give another tax.
TEST_F(TaxTest, AdjustmentScalesOnlyTheFederalPart) {
    const double fed = singleBracketTax(40500);
    for (const float adjust : {0.1f, -0.15f, 0.0333f, 0.07f, 0.3f}) {
        SCOPED_TRACE(adjust);
        doc.alg.fedTaxAdjust = adjust;
        const double inDouble = fed * (1.0 + static_cast<double>(adjust)) + 2025;
        ASSERT_NE(fed * static_cast<double>(1 + adjust) + 2025, inDouble);
        EXPECT_EQ(tax(50000, 1), inDouble);
    }

    // An adjustment below -100% cannot make the tax negative.
    doc.alg.fedTaxAdjust = -3;
    doc.plan.stateTaxRate = 0;
    EXPECT_EQ(tax(50000, 1), 0);
}

struct SsCase {
    const char* what;
    float curAge;
    float ssAge;
    double years;
    double yearFraction;
    float deflator;
    int status;
    double income;
    double expectedIncome;  // the income after the taxable benefit is added
    bool eventOff = false;  // the Social Security event is switched off in the events list
};

void PrintTo(const SsCase& c, std::ostream* os) { *os << c.what; }

class SocialSecurityTest : public TaxTest, public ::testing::WithParamInterface<SsCase> {};

TEST_P(SocialSecurityTest, TaxablePartIsAddedToIncome) {
    const SsCase& c = GetParam();
    doc.plan.curAge = c.curAge;
    doc.plan.ssAge = c.ssAge;
    doc.plan.ssIncome = 20000;
    e.st.yearFraction = c.yearFraction;
    e.st.deflator = c.deflator;
    doc.events.evOff[0] = c.eventOff;
    double income = c.income;
    calcTax(e, income, c.years, c.status);
    EXPECT_NEAR(income, c.expectedIncome, 1e-6);
}

const float kDeflator3 = 1 / 1.03f;

INSTANTIATE_TEST_SUITE_P(
    Cases, SocialSecurityTest,
    ::testing::Values(
        // H = 10000; 30000 + 10000 - 25000 = 15000, capped at H.
        SsCase{"full year worked case", 66, 62, 2, 1, 1, kFilingSingle, 30000, 40000},
        SsCase{"below the base", 66, 62, 2, 1, 1, kFilingSingle, 10000, 10000},
        SsCase{"partly over the base", 66, 62, 2, 1, 1, kFilingSingle, 20000, 25000},
        SsCase{"joint base 32000", 66, 62, 2, 1, 1, kFilingJoint, 30000, 38000},
        // The base shrinks by the deflator: 20000 + 10000 - 25000 / 1.03^2.
        SsCase{"deflated base", 66, 62, 2, 1, kDeflator3, kFilingSingle, 20000,
               20000 + (30000 - std::pow(static_cast<double>(kDeflator3), 2.0) * 25000)},
        // First year of benefits: half a year of them, H = 5000.
        SsCase{"first half year", 61.5f, 62, 1, 1, 1, kFilingSingle, 30000, 35000},
        // A partial later year prorates H by the year fraction.
        SsCase{"partial later year", 66, 62, 2, 0.5, 1, kFilingSingle, 30000, 35000},
        // Within the first year after the plan date H is not prorated.
        SsCase{"short first step", 66, 62, 0.5, 0.5, 1, kFilingSingle, 30000, 40000},
        SsCase{"benefits not started", 55, 62, 1, 1, 1, kFilingSingle, 30000, 30000},
        // A switched-off Social Security event pays nothing, so nothing of it is taxed.
        SsCase{"event switched off", 66, 62, 2, 1, 1, kFilingSingle, 30000, 30000, true},
        SsCase{"event switched off, first year", 61.5f, 62, 1, 1, 1, kFilingSingle, 30000, 30000, true},
        SsCase{"age exactly the start age", 61, 62, 1, 1, 1, kFilingSingle, 30000, 30000}),
    [](const ::testing::TestParamInfo<SsCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST_F(TaxTest, SocialSecurityWorkedCaseTax) {
    doc.plan.curAge = 66;
    doc.plan.ssIncome = 20000;
    double income = 30000;
    const double t = calcTax(e, income, 2, kFilingSingle);
    EXPECT_EQ(income, 40000);
    // At 68 the deductions are 10950, leaving 29050 taxable.
    EXPECT_DOUBLE_EQ(t, singleBracketTax(29050) + 5 * 29050.0 / 100);
}

TEST_F(TaxTest, SocialSecurityInFutureDollars) {
    doc.controls.futureDollarsShown = true;
    doc.plan.curAge = 66;
    doc.plan.ssIncome = 20000;
    double income = 100000;
    calcTax(e, income, 3, kFilingSingle);
    // The benefit is inflated from year 1: exponent years - 1.
    EXPECT_NEAR(income, 100000 + 10000 * 1.03 * 1.03, 1e-6);
}

TEST_F(TaxTest, DependentsAddExemptions) {
    const Date year = doc.plan.planDate + 365.25;  // the date of the step ending one year on
    const struct {
        const char* what;
        Date start;
        Date end;
        double expected;
    } cases[] = {
        {"dates cover the year", makeDate(2000, 1, 1), makeDate(2020, 1, 1), 13200},
        {"ended 100 days before", makeDate(2000, 1, 1), year - 100, 13200},
        {"ended 200 days before", makeDate(2000, 1, 1), year - 200, 9500},
        {"ends exactly 182 days before", makeDate(2000, 1, 1), year - 182, 9500},
        {"starts 182 days after", year + 182, makeDate(2030, 1, 1), 13200},
        {"starts 183 days after", year + 183, makeDate(2030, 1, 1), 9500},
        {"no start date", 0, makeDate(2030, 1, 1), 13200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetDependents(doc.alg);
        doc.alg.depStart[0] = c.start;
        doc.alg.depEnd[0] = c.end;
        EXPECT_DOUBLE_EQ(calcDeductions(e, 1, kFilingSingle, 0), c.expected);
    }
}

TEST_F(TaxTest, DependentListEndsAtTheFirstEmptyEndDate) {
    resetDependents(doc.alg);
    doc.alg.depStart[0] = makeDate(2000, 1, 1);
    doc.alg.depEnd[0] = makeDate(2030, 1, 1);
    // Slot 1 is empty: slot 2 is not part of the list.
    doc.alg.depStart[2] = makeDate(2000, 1, 1);
    doc.alg.depEnd[2] = makeDate(2030, 1, 1);
    EXPECT_DOUBLE_EQ(calcDeductions(e, 1, kFilingSingle, 0), 9500 + 3700);

    // Every one of the 31 slots in use: all count and no index leaves the lists.
    for (int i = 0; i < kDependentSlots; ++i) {
        doc.alg.depStart[i] = makeDate(2000, 1, 1);
        doc.alg.depEnd[i] = makeDate(2030, 1, 1);
    }
    EXPECT_DOUBLE_EQ(calcDeductions(e, 1, kFilingSingle, 0), 9500 + 31 * 3700.0);
}

TEST_F(TaxTest, PartialYearProratesDeductionsExceptInTheFinalYear) {
    e.st.yearFraction = 0.5;
    EXPECT_DOUBLE_EQ(calcDeductions(e, 10, kFilingSingle, 0), 4750);
    // With curAge 64 the projection ends 65 + 25 - 64 = 26 years on.
    doc.plan.curAge = 64;
    EXPECT_DOUBLE_EQ(calcDeductions(e, 26, kFilingSingle, 0), 10950);
    EXPECT_DOUBLE_EQ(calcDeductions(e, 25.9, kFilingSingle, 0), 10950 / 2.0);
}

TEST_F(TaxTest, TableAmountsFollowThePlanYearAtTheBoxRate) {
    const double grow = std::pow(1.03, 2);
    doc.plan.planDate = makeDate(2013, 6, 30);
    EXPECT_DOUBLE_EQ(inflateFromTableYear(doc, 1000), 1000 * grow);
    EXPECT_DOUBLE_EQ(calcDeductions(e, 1, kFilingSingle, 0), 9500 * grow);

    // Brackets too: a taxable income at the inflated first top pays 10% only.
    const double q = 8500 * grow;
    double income = 9500 * grow + q;
    EXPECT_NEAR(calcTax(e, income, 1, kFilingSingle), 0.10f * q + 0.05 * q, 1e-6);
    EXPECT_FLOAT_EQ(marginalTaxRate(e, income - 0.01, 1, kFilingSingle), 0.10f);
    EXPECT_FLOAT_EQ(marginalTaxRate(e, income + 1, 1, kFilingSingle), 0.15f);

    // The rate is read from the box, not the plan's inflation field.
    doc.plan.inflation = 7;
    doc.controls.inflationText = "0.00";
    EXPECT_DOUBLE_EQ(inflateFromTableYear(doc, 1000), 1000);

    // A plan older than the tables deflates them.
    doc.controls.inflationText = "3.00";
    doc.plan.planDate = makeDate(2010, 1, 1);
    EXPECT_DOUBLE_EQ(inflateFromTableYear(doc, 1030), 1000);
}

TEST_F(TaxTest, FutureDollarsInflateDeductionsAndBracketsToTheYear) {
    doc.controls.futureDollarsShown = true;
    const double grow = std::pow(1.03, 4);
    double income = 9500 * grow + 8500 * grow;
    EXPECT_NEAR(calcTax(e, income, 4, kFilingSingle), 0.15 * 8500 * grow, 1e-4);
    EXPECT_FLOAT_EQ(marginalTaxRate(e, income - 0.01, 4, kFilingSingle), 0.10f);
    EXPECT_FLOAT_EQ(marginalTaxRate(e, income + 1, 4, kFilingSingle), 0.15f);
    // calcDeductions itself stays in plan-year dollars.
    EXPECT_DOUBLE_EQ(calcDeductions(e, 4, kFilingSingle, 0), 9500);
}

TEST_F(TaxTest, MarginalRateByBracket) {
    const struct {
        int status;
        double taxable;
        float rate;
    } cases[] = {
        {kFilingSingle, -5000, 0.10f},  {kFilingSingle, 0, 0.10f},
        {kFilingSingle, 8500, 0.10f},   {kFilingSingle, 8500.01, 0.15f},
        {kFilingSingle, 34500, 0.15f},  {kFilingSingle, 83600, 0.25f},
        {kFilingSingle, 174400, 0.28f}, {kFilingSingle, 379150, 0.33f},
        {kFilingSingle, 379151, 0.35f}, {kFilingJoint, 17000, 0.10f},
        {kFilingJoint, 69000.5, 0.25f}, {kFilingHeadOfHousehold, 12150.5, 0.15f},
        {kFilingHeadOfHousehold, 193350, 0.28f},
    };
    doc.alg.fedTaxAdjust = 0.5f;  // neither the adjustment nor the state rate enters
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << c.status << " taxable " << c.taxable);
        const double deductions = calcDeductions(e, 1, c.status, 0);
        EXPECT_EQ(marginalTaxRate(e, c.taxable + deductions, 1, c.status), c.rate);
    }
}

TEST_F(TaxTest, MarginalRateAnnualizesAPartialYear) {
    e.st.yearFraction = 0.5;
    // Prorated deductions 4750; 20000 taxable in half a year is 40000 a year.
    EXPECT_FLOAT_EQ(marginalTaxRate(e, 24750, 10, kFilingSingle), 0.25f);
    // The final year is not annualized: at 90 the deductions are 10950 unprorated.
    EXPECT_FLOAT_EQ(marginalTaxRate(e, 30950, 40, kFilingSingle), 0.15f);
}

TEST_F(TaxTest, BadInputsGiveNumbersWithoutFaults) {
    double income = kNaN;
    EXPECT_EQ(calcTax(e, income, 1, kFilingSingle), 0);
    income = 50000;
    const double nanYears = calcTax(e, income, kNaN, kFilingSingle);
    EXPECT_TRUE(std::isfinite(nanYears));
    EXPECT_GE(nanYears, 0);

    doc.plan.ssIncome = kNaN;
    doc.plan.curAge = 70;
    income = 50000;
    const double t = calcTax(e, income, 2, kFilingSingle);
    EXPECT_EQ(income, 50000) << "a benefit that is not a number adds nothing";
    EXPECT_GT(t, 0);

    const float rate = marginalTaxRate(e, kNaN, 1, kFilingSingle);
    EXPECT_GE(rate, 0.10f);
    EXPECT_LE(rate, 0.35f);

    // A step without length is not annualized (no division by zero); its
    // prorated deductions are 0, so all 20000 is taxable.
    e.st.yearFraction = 0;
    EXPECT_FLOAT_EQ(marginalTaxRate(e, 20000, 1, kFilingSingle), 0.15f);

    // A filing status outside 1..3 is taxed as Single.
    double a = 50000, b = 50000;
    EXPECT_EQ(calcTax(e, a, 1, 9), calcTax(e, b, 1, kFilingSingle));
    EXPECT_EQ(marginalTaxRate(e, 50000, 1, -2), marginalTaxRate(e, 50000, 1, kFilingSingle));
}

}  // namespace
}  // namespace kv
