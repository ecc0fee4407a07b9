#include "engine/social_security.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "model/dates.h"
#include "model/plan_document.h"

namespace kv {
namespace {

struct Row {
    double age, benefit, lifetime;
};

class RecordingSink final : public SsResultSink {
public:
    void setResult(double ageIn, double annAmount, double lifetimeBenefit) override {
        rows.push_back({ageIn, annAmount, lifetimeBenefit});
    }
    // The last row notified for an age (within a hair of it).
    const Row* at(double age) const {
        const Row* found = nullptr;
        for (const Row& r : rows) {
            if (std::fabs(r.age - age) < 1e-6) found = &r;
        }
        return found;
    }
    std::vector<Row> rows;
};

// Someone born in `year`, 0% inflation.
class BestAgeTest : public ::testing::Test {
protected:
    void bornIn(int year) { doc.plan.birthDate = makeDate(year, 6, 15); }
    double best(double endAge, double chosenAge, double roi = 0) {
        return calcBestSsAge(doc, endAge, chosenAge, ratio, roi, &sink);
    }

    PlanDocument doc;
    RecordingSink sink;
    double ratio = -1;
};

TEST_F(BestAgeTest, BornIn1950LivingTo85StartsAt69Point3) {
    bornIn(1950);
    EXPECT_NEAR(best(85, 62), 69.3, 1e-9);
    ASSERT_NE(sink.at(62), nullptr);
    EXPECT_NEAR(sink.at(62)->benefit, 7.502, 1e-9);  // 10 - 0.666 x 3 - 0.05 - 0.5 x 0.9
    ASSERT_NE(sink.at(70), nullptr);
    EXPECT_NEAR(sink.at(70)->benefit, 13.2, 1e-9);
    ASSERT_NE(sink.at(69.3), nullptr);
    EXPECT_NEAR(sink.at(69.3)->lifetime, 12.64 * 158, 1e-6);
    EXPECT_NEAR(ratio, 12.64 / 7.502, 1e-9);
    EXPECT_NEAR(ratio, 1.685, 0.0005);
}

TEST_F(BestAgeTest, BornIn1950LivingTo78StartsAt64Point5) {
    bornIn(1950);
    EXPECT_NEAR(best(78, 62), 64.5, 1e-9);
    ASSERT_NE(sink.at(64.5), nullptr);
    EXPECT_NEAR(sink.at(64.5)->benefit, 9.001, 1e-9);
    EXPECT_NEAR(ratio, 9.001 / 7.502, 1e-9);
    EXPECT_NEAR(ratio, 1.200, 0.0005);
}

TEST_F(BestAgeTest, EveryAgeIsNotifiedInRunOrderWithTheFullRetirementAgeTwice) {
    bornIn(1950);
    best(85, 62);
    // 31 near-early ages (66 down to 63), 10 far-early (62.9 down to 62), 41 late (66 up to 70).
    ASSERT_EQ(sink.rows.size(), 31u + 10u + 41u);
    EXPECT_NEAR(sink.rows[0].age, 66, 1e-9);
    EXPECT_NEAR(sink.rows[30].age, 63, 1e-9);
    EXPECT_NEAR(sink.rows[31].age, 62.9, 1e-9);
    EXPECT_NEAR(sink.rows[40].age, 62, 1e-9);
    EXPECT_NEAR(sink.rows[41].age, 66, 1e-9);
    EXPECT_EQ(sink.rows[41].benefit, 10);
    EXPECT_NEAR(sink.rows.back().age, 70, 1e-9);
}

TEST_F(BestAgeTest, ChosenBenefitIsTheLastMatchWithinATenth) {
    bornIn(1950);
    // 66: the late run's 66.1 (a hair below 66.1) is within 0.1 and comes last.
    const double bestAge = best(85, 66);
    EXPECT_NEAR(ratio, sink.at(bestAge)->benefit / 10.08, 1e-9);
    // 62.05 matches 62.1 and then 62.0.
    sink.rows.clear();
    best(85, 62.05);
    EXPECT_NEAR(ratio, 12.64 / 7.502, 1e-9);
}

TEST_F(BestAgeTest, LifeEndingBefore62TiesEveryAgeAtZero) {
    bornIn(1950);
    const double bestAge = best(60, 63);
    EXPECT_NEAR(bestAge, 62, 1e-9) << "the last age of the far-early run wins the tie";
    for (const Row& r : sink.rows) EXPECT_EQ(r.lifetime, 0);
    // The repeated subtraction leaves 62.9 a hair above itself, within 0.1 of
    // 63 and evaluated after it: its benefit is the chosen one.
    EXPECT_NEAR(ratio, 7.502 / (10 - 0.666 * 3 - 0.05), 1e-9);
}

TEST_F(BestAgeTest, InflationAndReturnEnterPerTenthOfAYear) {
    bornIn(1950);
    doc.plan.inflation = 3;
    best(85, 62, 5);
    const float f = 1.003f;
    const double q = 1.005 / f;
    // The full retirement age: benefit 10 in the near-early run; its lifetime
    // value sums f x 10 over the tenths from 66 to 85 with growth q.
    double expected = 0;
    for (double s = 66; s <= 85; s += 0.1) expected = expected * q + f * 10.0;
    ASSERT_FALSE(sink.rows.empty());
    EXPECT_DOUBLE_EQ(sink.rows.front().lifetime, expected);
    // The late run scales the credit by f.
    EXPECT_NEAR(sink.at(70)->benefit, 10 + f * 0.8 * 4, 1e-9);
}

TEST_F(BestAgeTest, ChosenAgeOutsideTheScanGivesNoRatio) {
    bornIn(1950);
    for (double chosen : {70.2, 75.0, std::nan(""), HUGE_VAL}) {
        SCOPED_TRACE(chosen);
        ratio = -1;
        EXPECT_NEAR(best(85, chosen), 69.3, 1e-9);
        EXPECT_EQ(ratio, 0) << "no benefit to divide by";
    }
}

TEST_F(BestAgeTest, ChosenAgeBelow62ExtendsTheScanButNotTheCalculatorTable) {
    bornIn(1950);
    best(85, 60);
    for (const Row& r : sink.rows) EXPECT_GE(r.age, 62 - 1e-6) << "the calculator has no row";
    // The benefit at 60 continues the far-early run: 7.502 - 0.5 x 2.
    EXPECT_NEAR(ratio, 12.64 / (7.502 - 1.0), 1e-9);
    // Absurd chosen ages stay finite and never hang.
    best(85, -1e12);
    EXPECT_TRUE(std::isfinite(ratio));
    // Without a sink the routine still answers.
    EXPECT_NEAR(calcBestSsAge(doc, 85, 62, ratio, 0, nullptr), 69.3, 1e-9);
}

TEST(SocialSecurityTables, FullRetirementAgeAndCreditByBirthYear) {
    struct Case {
        int year;
        double fullAge, credit;
    };
    const Case cases[] = {
        {1930, 65, 0.55},    {1934, 65, 0.55},    {1935, 65, 0.6},     {1936, 65, 0.6},
        {1937, 65, 0.65},    {1938, 65.17, 0.65}, {1939, 65.33, 0.7},  {1940, 65.5, 0.7},
        {1941, 65.67, 0.75}, {1942, 65.83, 0.75}, {1943, 66, 0.8},     {1954, 66, 0.8},
        {1955, 66.17, 0.8},  {1956, 66.33, 0.8},  {1957, 66.5, 0.8},   {1958, 66.67, 0.8},
        {1959, 66.83, 0.8},  {1960, 67, 0.8},     {1990, 67, 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(fullRetirementAge(c.year), c.fullAge);
        EXPECT_EQ(delayedCredit(c.year), c.credit);
    }
}

TEST_F(BestAgeTest, BornIn1938UsesItsOwnAgeAndCredit) {
    bornIn(1938);
    best(85, 62);
    ASSERT_FALSE(sink.rows.empty());
    EXPECT_EQ(sink.rows.front().age, 65.17);
    EXPECT_NEAR(sink.rows.back().benefit, 10 + 0.65 * (sink.rows.back().age - 65.17), 1e-9);
}

}  // namespace
}  // namespace kv
