/*
 * Tests the life-expectancy table, the age-at-death lookup built on it, and how `calcRmd` sets the
 * required distribution for each 72(t) method.
 */
#include "engine/life_expectancy.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/engine.h"

namespace kv {
namespace {

TEST(LifeExpectancyTable, HoldsTheNinetyFiveRemainingYears) {
    LifeExpTable table{};
    fillLifeExpectancyTable(table);
    // The filled table must equal the one `lifeExpTable` returns. Rows are indexed by age − 19,
    // and the checked rows step up from 17.8 at 69 to 27.4 at 70.
    EXPECT_EQ(table, lifeExpTable());
    const struct {
        int age;
        double years;
    } rows[] = {{20, 63},   {29, 54.3}, {45, 38.8}, {60, 25.2}, {69, 17.8},
                {70, 27.4}, {75, 22.9}, {99, 6.7},  {100, 6.3}, {114, 2.1}};
    for (const auto& r : rows) EXPECT_EQ(table[r.age - 19], r.years) << r.age;
    for (int k = 1; k <= kLifeExpRows; ++k) EXPECT_GT(table[k], 0) << k;
}

TEST(LifeExpectancyAge, ReadsTheRowOfTheWholeYear) {
    const struct {
        double age, expected;
    } cases[] = {
        {19.9, 82.4},  {20, 83},     {65.5, 86.5}, {69.9, 87.7}, {70, 97.4},
        {99.5, 106.2}, {100, 101.9}, {-5, 82.4},   {130, 131.9},
    };
    // The result is the age plus the row of its whole year: 69.9 + 17.8 = 87.7 and 99.5 + 6.7 =
    // 106.2. Below 20 the result is always 82.4, while from 100 the result is the age plus 1.9
    // rather than the row, so 130 gives 131.9.
    for (const auto& c : cases) EXPECT_NEAR(lifeExpectancyAge(c.age), c.expected, 1e-9) << c.age;
    // An age that is not a number never becomes a table index.
    EXPECT_EQ(lifeExpectancyAge(std::numeric_limits<double>::quiet_NaN()), 82.4);
}

class RmdTest : public ::testing::Test {
protected:
    RmdTest() : e(doc) {}
    PlanDocument doc;
    Engine e;
};

TEST_F(RmdTest, RequiredDistributionByMethodAndAge) {
    enum Method { MinDist, Annuity, Amortize };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        Method method;
        double age, balance;
        float before, expected;
    } cases[] = {
        {Annuity, 75.3, 100000, 0, 4366},       // 100000 / 22.9, truncated
        {Annuity, 70, 50000, 123, 123},         // 72(t) payment left as it is
        {Amortize, 70, 50000, 123, 123},
        {MinDist, 70, 50000, 123, 1824},        // 50000 / 27.4, truncated
        {Annuity, 71, -5000, 0, 0},
        {Annuity, 60, 50000, -1000000, 0},      // the infeasible-72(t) marker is cleared
        {MinDist, 75, 0, 50, 0},
        {MinDist, 75, nan, 50, 0},
        {MinDist, 75, inf, 50, 0},
        {MinDist, 19, 63450, 5, 1000},          // below 20: 82.4 is the age at death
        {MinDist, 100, 2000, 0, 1052},          // from 100: 1.9 years remain
    };
    // `distPayment` is seeded with the case's `before` value so each case shows whether `calcRmd`
    // replaces it. Under MinDist at 19, 63450 / (82.4 − 19) = 1000.8, which truncates to 1000.
    for (const auto& c : cases) {
        doc.alg.seppAnnuity = c.method == Annuity;
        doc.alg.seppAmortize = c.method == Amortize;
        e.st.distPayment = c.before;
        calcRmd(e, c.age, c.balance);
        EXPECT_EQ(e.st.distPayment, c.expected) << c.age << " " << c.balance;
    }
}

}  // namespace
}  // namespace kv
