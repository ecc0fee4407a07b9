/*
 * Checks the rules behind the 72(t) calculator without any window. Each solve (distribution,
 * balance, factor, age, rate) takes a SeppValues and returns a SolveResult, whose check, message,
 * text and writes flag tell a caller whether to fill a box. A refused solve carries
 * kSeppSolveFailed and writes nothing, while a search that reaches its bound still writes its last
 * try. The box-leave validators are run through expectBoxCases against a previously held value.
 * The loaders and parsers turn an Engine's plan, or the boxes' text, into values.
 */
#include "calculators/sepp_calc_rules.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "calculators/box_cases.h"
#include "engine/engine.h"
#include "engine/life_expectancy.h"
#include "engine/plan_rules.h"
#include "model/dates.h"
#include "model/format.h"
#include "model/plan_document.h"

namespace kv {
namespace {

using M = SeppMethod;

// The arguments are in the struct's field order (age, rate, factor, balance, distribution), and
// every call below relies on that order.
SeppValues values(double age, double rate, double factor, double balance, double distribution) {
    return SeppValues{age, rate, factor, balance, distribution};
}

// The shape of a refused solve: check is false, the message is the shared failure text, and writes
// is false, so a window keeps whatever the box held.
void expectFailedUnchanged(const SolveResult& r) {
    EXPECT_FALSE(r.check);
    EXPECT_EQ(r.check.message, kSeppSolveFailed);
    EXPECT_FALSE(r.writes);
}

// 300,000 over an annuity factor of 15 gives 20,000. Solving back for the balance and then the
// factor from that distribution must return the starting figures, so the three annuity solves
// invert one another.
TEST(SeppDistribution, AnnuityWorkedExampleRoundTrips) {
    const SolveResult d = solveSeppDistribution(M::Annuity, values(50, 5, 15, 300000, 0));
    ASSERT_TRUE(d.check);
    EXPECT_EQ(d.text, "20,000");
    const SolveResult b = solveSeppBalance(M::Annuity, values(50, 5, 15, 0, d.value));
    EXPECT_EQ(b.text, "300,000");
    const SolveResult f = solveSeppFactor(values(50, 5, 0, 300000, d.value));
    EXPECT_EQ(f.text, "15");  // bare digits
}

// Minimum distribution truncates the balance over the remaining years at the age. Amortization is
// seppPayment. Annuity truncates the balance over the factor: 100,000 / 7 = 14,285.71, giving
// 14,285.
TEST(SeppDistribution, EachMethodsFormula) {
    const double r50 = seppRemainingYears(50);
    EXPECT_EQ(solveSeppDistribution(M::MinimumDistribution, values(50, 5, 15, 500000, 0)).value,
              std::trunc(500000 / r50));
    EXPECT_EQ(solveSeppDistribution(M::Amortization, values(50, 5, 15, 500000, 0)).value,
              seppPayment(500000, 5, 50));
    // At 0% amortization is the balance over the years, not truncated.
    const SolveResult zero = solveSeppDistribution(M::Amortization, values(50, 0, 15, 100000, 0));
    EXPECT_DOUBLE_EQ(zero.value, 100000 / r50);
    EXPECT_EQ(zero.text, formatMoney(100000 / r50));
    EXPECT_EQ(solveSeppDistribution(M::Annuity, values(50, 5, 7, 100000, 0)).value, 14285);
}

TEST(SeppDistribution, AnnuityFactorOfZeroIsRefused) {
    // The factor solve writes 0 when the balance is below the distribution;
    // the annuity payment of that factor would divide by zero.
    const SolveResult f = solveSeppFactor(values(50, 5, 15, 1000, 5000));
    EXPECT_EQ(f.text, "0");
    // Here f.value is 0, because a balance of 1,000 is below the distribution of 5,000. It is
    // passed straight back in as the annuity factor.
    expectFailedUnchanged(solveSeppDistribution(M::Annuity, values(50, 5, f.value, 1000, 5000)));
    // A negative factor is refused in the same way as zero.
    expectFailedUnchanged(solveSeppDistribution(M::Annuity, values(50, 5, -3, 1000, 5000)));
}

TEST(SeppBalance, MinimumDistributionAndAmortizationSearch) {
    EXPECT_DOUBLE_EQ(solveSeppBalance(M::MinimumDistribution, values(52, 5, 15, 0, 12000)).value,
                     seppRemainingYears(52) * 12000);
    // The amortization balance is found by a search, so only a payment within 5 of 30,000 is
    // required.
    const SolveResult b = solveSeppBalance(M::Amortization, values(52, 6, 15, 0, 30000));
    ASSERT_TRUE(b.check);
    EXPECT_LT(std::fabs(seppPayment(b.value, 6, 52) - 30000), 5);
}

// At 0% no balance ever matches, so the search runs to its top of 99,999,999 and reports failure.
// Unlike expectFailedUnchanged, writes is true, so the box shows that last try.
TEST(SeppBalance, ZeroRateSearchEndsAtItsUpperBoundWithTheMessage) {
    const SolveResult b = solveSeppBalance(M::Amortization, values(52, 0, 15, 0, 30000));
    EXPECT_FALSE(b.check);
    EXPECT_EQ(b.check.message, kSeppSolveFailed);
    EXPECT_TRUE(b.writes);  // the last try stays in the box
    EXPECT_EQ(b.text, "99,999,999");
}

// One step: age = (life expectancy at 50 × distribution − balance) / distribution, shown with two
// decimals like a rate.
TEST(SeppAge, MinimumDistributionIsOneStep) {
    const SolveResult a = solveSeppAge(M::MinimumDistribution, values(50, 5, 15, 600000, 20000));
    EXPECT_DOUBLE_EQ(a.value, (lifeExpectancyAge(50) * 20000 - 600000) / 20000);
    EXPECT_EQ(a.text, formatRate(a.value));
}

// The payment is built at age 59.7, but the answer only has to match it within 5 and must still
// lie in [59, 59.5), which is below the 59½ limit the age rules enforce.
TEST(SeppAge, AmortizationSearchFindsAnAgeInTheYearOfThePayment) {
    const double wanted = seppPayment(250000, 5, 59.7);
    const SolveResult a = solveSeppAge(M::Amortization, values(40, 5, 15, 250000, wanted));
    ASSERT_TRUE(a.check);
    EXPECT_LT(std::fabs(seppPayment(250000, 5, a.value) - wanted), 5);
    EXPECT_GE(a.value, 59);
    EXPECT_LT(a.value, 59.5);
}

// An age at which no 72(t) plan can start is a failed solve, not an answer:
// the message, and the age box keeps what it held.
TEST(SeppAge, OnlyAnAgeFromZeroToBeforeFiftyNineAndAHalfIsAnAnswer) {
    // Each case picks its balance so that age = le50 − balance / 10,000. For example, a balance of
    // (le50 − 59.49) × 10,000 yields 59.49, and a balance of le50 × 10,000 yields 0.
    const double le50 = lifeExpectancyAge(50);
    struct Case {
        const char* what;
        double balance;
        const char* shown;  // nullptr: the failure message
    };
    // Minimum Distribution at 50, drawing 10,000 a year.
    const Case cases[] = {
        {"a balance of 1,000,000 (-15.80)", 1000000, nullptr},
        {"an age the box would show as 59.50", (le50 - 59.496) * 10000, nullptr},
        {"no balance (past 59 1/2)", 0, nullptr},
        {"59.49", (le50 - 59.49) * 10000, "59.49"},
        {"0", le50 * 10000, "0.00"},
    };
    // The second case computes to 59.496, which the box would round to 59.50, so the limit is
    // judged on the shown two-decimal value. A balance of 0 leaves the whole life expectancy,
    // which is past 59½.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SolveResult a =
            solveSeppAge(M::MinimumDistribution, values(50, 5, 15, c.balance, 10000));
        if (!c.shown) {
            expectFailedUnchanged(a);
        } else {
            ASSERT_TRUE(a.check);
            EXPECT_EQ(a.text, c.shown);
        }
    }
}

// These are refused: no distribution under minimum distribution, a negative distribution under
// amortization, a 0% rate, and any age solve under annuity (which matches ageCalcEnabled being
// false below).
TEST(SeppAge, RefusedWithoutADistributionAtZeroRateAndUnderAnnuity) {
    expectFailedUnchanged(solveSeppAge(M::MinimumDistribution, values(50, 5, 15, 400000, 0)));
    expectFailedUnchanged(solveSeppAge(M::Amortization, values(50, 5, 15, 400000, -10)));
    // The amortization payment has no value at 0%: a message, not a division by zero.
    expectFailedUnchanged(solveSeppAge(M::Amortization, values(50, 0, 15, 400000, 20000)));
    expectFailedUnchanged(solveSeppAge(M::Annuity, values(50, 5, 15, 400000, 20000)));
}

// The target is built at 25.5%, above the box limit of 20. The solve is free to return it, and
// only seppRateLeft clamps it later.
TEST(SeppRate, SearchFindsRatesAboveTheBoxLimit) {
    const double wanted = seppPayment(100000, 25.5, 50);
    const SolveResult r = solveSeppRate(values(50, 5, 15, 100000, wanted));
    ASSERT_TRUE(r.check);
    EXPECT_LT(std::fabs(seppPayment(100000, r.value, 50) - wanted), 5);
    EXPECT_NEAR(r.value, 25.5, 0.01);
    // Leaving the box afterwards refuses it.
    EXPECT_EQ(seppRateLeft(r.text, 5).check.message, "Interest Rate cannot exceed 20");
}

TEST(SeppSearch, GivesUpAfterFiftyStepsWithTheLastTryInTheBox) {
    // More than 999% would be needed: the search ends at its upper bound.
    const SolveResult r = solveSeppRate(values(50, 5, 15, 1000, 50000));
    EXPECT_FALSE(r.check);
    EXPECT_TRUE(r.writes);
    EXPECT_EQ(r.text, "999.00");
    // A distribution no amortization reaches within 60 years of age.
    const SolveResult a = solveSeppAge(M::Amortization, values(50, 5, 15, 1000, 900000));
    EXPECT_FALSE(a.check);
    EXPECT_EQ(a.text, "60.00");
}

TEST(SeppSearch, DistributionBeyondAWholeNumberIsRefused) {
    // Both 3e9 and 1e30 are refused before any search starts, by all three search solves alike.
    for (double d : {3e9, 1e30}) {
        expectFailedUnchanged(solveSeppRate(values(50, 5, 15, 1000, d)));
        expectFailedUnchanged(solveSeppBalance(M::Amortization, values(50, 5, 15, 1000, d)));
        expectFailedUnchanged(solveSeppAge(M::Amortization, values(50, 5, 15, 1000, d)));
    }
}

TEST(SeppFactor, RefusedWithoutADistribution) {
    expectFailedUnchanged(solveSeppFactor(values(50, 5, 15, 300000, 0)));
    // The minimum of 5 applies only when the user leaves the box.
    EXPECT_EQ(solveSeppFactor(values(50, 5, 15, 30000, 10000)).text, "3");
}

TEST(SeppBoxes, Age) {
    // Each row holds the typed text, whether it is accepted, the message, and the text the box
    // ends with; 45.5 is the value held before leaving. Empty reads as 0. Ages from 59.5 up are
    // pulled to 59.49, ages over 350 to 350, and ages below 0 to 0. Text that is not a number, NaN
    // included, restores 45.50.
    expectBoxCases(seppAgeLeft, 45.5,
               {{"50", true, "", "50.00"},
                {"", true, "", "0.00"},
                {"0", true, "", "0.00"},
                {"59.49", true, "", "59.49"},
                {"60", false, "A 72(t) plan cannot be started in or after the year you turn 59\u00bd.",
                 "59.49"},
                {"59.5", false,
                 "A 72(t) plan cannot be started in or after the year you turn 59\u00bd.", "59.49"},
                {"400", false, "Beginning Age cannot exceed 350", "350.00"},
                {"1e30", false, "Beginning Age cannot exceed 350", "350.00"},
                {"1e300", false, "Beginning Age cannot exceed 350", "350.00"},  // a number, as the Planner reads it
                {"-1", false, "Beginning Age cannot be less than 0", "0.00"},
                {"abc", false, "Beginning Age must be numeric", "45.50"},
                {"NaN", false, "Beginning Age must be numeric", "45.50"}});
}

TEST(SeppBoxes, Rate) {
    expectBoxCases(seppRateLeft, 5,
               {{"6.5", true, "", "6.50"},
                {"", true, "", "0.00"},
                {"21", false, "Interest Rate cannot exceed 20", "20.00"},
                {"-0.1", false, "Interest Rate cannot be less than 0", "0.00"},
                {"x", false, "Interest Rate must be numeric", "5.00"},
                {"nan", false, "Interest Rate must be numeric", "5.00"}});
}

TEST(SeppBoxes, Factor) {
    // Empty counts as 0 and is raised to the minimum of 5. 1e30 is accepted and printed at its
    // exact double value, while 1e40 is treated as not numeric and the held 15 comes back.
    expectBoxCases(seppFactorLeft, 15,
               {{"16", true, "", "16.00"},
                {"5", true, "", "5.00"},
                {"4.99", false, "Annuity Factor cannot be less than 5", "5.00"},
                {"0", false, "Annuity Factor cannot be less than 5", "5.00"},
                {"", false, "Annuity Factor cannot be less than 5", "5.00"},
                {"-20", false, "Annuity Factor cannot be less than 5", "5.00"},
                {"1e30", true, "", "1,000,000,000,000,000,019,884,624,838,656.00"},
                {"fifteen", false, "Annuity Factor must be numeric", "15.00"},
                {"1e40", false, "Annuity Factor must be numeric", "15.00"}});
}

TEST(SeppBoxes, BalanceAndDistribution) {
    // Separators are accepted and decimals dropped, so 1,234,567.4 becomes 1,234,567. Over
    // 1,000,000,000,000 the held value returns instead of a clamp, unlike the age and rate boxes,
    // while a negative amount is set to 0.
    expectBoxCases(seppAmountLeft, 250000,
               {{"1,234,567.4", true, "", "1,234,567"},
                {"", true, "", "0"},
                {"0", true, "", "0"},
                {"-1", false, "Amount value cannot be negative", "0"},
                {"1,000,000,000,001", false, "Amount value cannot exceed 1,000,000,000,000", "250,000"},
                {"lots", false, "Amount value must be numeric", "250,000"},
                {"NaN", false, "Amount value must be numeric", "250,000"}});
}

// The years follow the age text against the birth date, with a floor of 5: 50 gives 10, 56 and 70
// give 5, and 30 gives 30. Empty or non-numeric text gives an empty label, and 1e30 falls to the
// floor.
TEST(SeppYears, FollowsTheAgeAndNeverShowsLessThanFive) {
    PlanDocument doc;
    doc.plan.birthDate = makeDate(1960, 3, 1);
    EXPECT_EQ(seppYearsText(doc, "50.00"), "10");
    EXPECT_EQ(seppYearsText(doc, "56.00"), "5");
    EXPECT_EQ(seppYearsText(doc, "70"), "5");
    EXPECT_EQ(seppYearsText(doc, "30"), "30");
    EXPECT_EQ(seppYearsText(doc, ""), "");
    EXPECT_EQ(seppYearsText(doc, "abc"), "");
    EXPECT_EQ(seppYearsText(doc, "1e30"), "5");
}

// The age comes from the plan's curAge and the balance from the engine's taxDefBal, rounded from
// 412,345.6 to 412,346. The rate and factor start at 5.00 and 15. The distribution is the
// minimum-distribution figure of the rounded balance.
TEST(SeppLoad, OpensWithTheMinimumDistributionOfThePlan) {
    PlanDocument doc;
    doc.plan.curAge = 48.37f;
    Engine e{doc};
    e.st.taxDefBal = 412345.6f;
    const SeppBoxes b = seppLoadBoxes(e);
    EXPECT_EQ(b.age, "48.37");
    EXPECT_EQ(b.rate, "5.00");
    EXPECT_EQ(b.factor, "15");
    EXPECT_EQ(b.balance, "412,346");
    EXPECT_EQ(b.distribution, formatMoney(std::trunc(412346 / seppRemainingYears(48.37))));
}

TEST(SeppLoad, AnUnusableBalanceOpensWithNoDistribution) {
    PlanDocument doc;
    Engine e{doc};
    // A NaN balance opens as 0 with a 0 distribution, so no NaN text reaches a box.
    e.st.taxDefBal = std::nanf("");
    EXPECT_EQ(seppLoadBoxes(e).balance, "0");
    EXPECT_EQ(seppLoadBoxes(e).distribution, "0");
}

TEST(SeppValuesFromBoxes, ReadsTheBoxesAndRefusesTextThatIsNoNumber) {
    SeppValues v;
    // Box text with separators and decimals parses back into numbers, and the parsed values feed a
    // solve directly.
    ASSERT_TRUE(seppValuesFromBoxes("50.00", "5.00", "15", "300,000", "20,000", v));
    EXPECT_EQ(v.age, 50);
    EXPECT_EQ(v.factor, 15);
    EXPECT_EQ(v.balance, 300000);
    EXPECT_EQ(v.distribution, 20000);
    EXPECT_EQ(solveSeppFactor(v).text, "15");

    struct Case {
        const char *age, *rate, *factor, *balance, *distribution, *message;
    };
    const Case cases[] = {
        {"abc", "5", "15", "1", "1", "Beginning Age must be numeric"},
        {"50", "x", "15", "1", "1", "Interest Rate must be numeric"},
        {"50", "5", "NaN", "1", "1", "Annuity Factor must be numeric"},
        {"50", "5", "15", "lots", "1", "Amount value must be numeric"},
        {"50", "5", "15", "1", "1e99", "Amount value must be numeric"},
    };
    // Each case breaks one box. out starts as a copy of v, and balance staying at 300,000 even
    // when only the distribution is bad shows that a refused read writes no field at all.
    for (const Case& c : cases) {
        SeppValues out = v;
        EXPECT_EQ(seppValuesFromBoxes(c.age, c.rate, c.factor, c.balance, c.distribution, out).message,
                  c.message);
        EXPECT_EQ(out.balance, 300000);
    }
}

// Minimum distribution turns off the rate and factor boxes and keeps the age solve. Amortization
// turns the rate on. Annuity turns the factor on and the age solve off.
TEST(SeppMethodDisplay, EnablesTheControlsOfEachMethod) {
    const SeppMethodDisplay rmd = seppMethodDisplay(M::MinimumDistribution);
    EXPECT_FALSE(rmd.rateEnabled);
    EXPECT_FALSE(rmd.factorEnabled);
    EXPECT_TRUE(rmd.ageCalcEnabled);
    EXPECT_EQ(rmd.distributionLabel, "First Year Distribution  $");
    const SeppMethodDisplay amort = seppMethodDisplay(M::Amortization);
    EXPECT_TRUE(amort.rateEnabled);
    EXPECT_FALSE(amort.factorEnabled);
    EXPECT_EQ(amort.distributionLabel, "Annual Distribution  $");
    const SeppMethodDisplay ann = seppMethodDisplay(M::Annuity);
    EXPECT_TRUE(ann.factorEnabled);
    EXPECT_FALSE(ann.ageCalcEnabled);
}

}  // namespace
}  // namespace kv
