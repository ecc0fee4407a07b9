/*
 * Checks that the two rebasing functions scale an event's four amounts (generic, tax-deferred,
 * taxable, tax-free), and only for events entered in future dollars. SetUp uses 3% inflation and
 * appends four events: future dollars ten years out, today's dollars ten years out, future dollars
 * that started five years before the plan date, and future dollars at the plan date. The tests
 * read these at indices 1 to 4, with index 0 holding the Social Security entry.
 */
#include "engine/rebasing.h"

#include <cmath>

#include <gtest/gtest.h>

#include "model/plan_document.h"

namespace kv {
namespace {

class RebasingTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc.plan.planDate = makeDate(2011, 1, 1);
        doc.plan.baseInflation = 3;
        addEvent("Future", true, doc.plan.planDate + 10 * 365.25);
        addEvent("Today", false, doc.plan.planDate + 10 * 365.25);
        addEvent("Started before", true, doc.plan.planDate - 5 * 365.25);
        addEvent("At plan date", true, doc.plan.planDate);
    }
    void addEvent(const std::string& name, bool future, Date start) {
        EventFields f;
        f.name = name;
        f.generic = 1000;
        f.taxDef = 2000;
        f.taxable = 3000;
        f.taxFree = 4000;
        f.start = start;
        f.end = start + 400;
        f.futureDollars = future;
        ASSERT_TRUE(doc.events.appendEvent(f));
    }
    void expectAllFourScaledBy(int i, double factor) {
        const FinancialEvents& e = doc.events;
        EXPECT_NEAR(e.evGeneric[i], 1000 * factor, 1000 * factor * 1e-6) << e.evName[i];
        EXPECT_NEAR(e.evTaxDef[i], 2000 * factor, 2000 * factor * 1e-6) << e.evName[i];
        EXPECT_NEAR(e.evTaxable[i], 3000 * factor, 3000 * factor * 1e-6) << e.evName[i];
        EXPECT_NEAR(e.evTaxFree[i], 4000 * factor, 4000 * factor * 1e-6) << e.evName[i];
    }
    PlanDocument doc;
};

TEST_F(RebasingTest, MovingThePlanDateRebasesEveryFutureDollarAmount) {
    rebaseEventsToPlanDate(doc, doc.plan.planDate, doc.plan.planDate + 365);
    // A move of 365 days is 365 / 365.25 of a year at 3%, a factor of about 1.02998, and it
    // applies whatever the event's start.
    const double f = std::pow(1.03, 365 / 365.25);
    expectAllFourScaledBy(1, f);
    expectAllFourScaledBy(2, 1);  // entered in today's dollars: untouched
    expectAllFourScaledBy(3, f);
    expectAllFourScaledBy(4, f);
}

TEST_F(RebasingTest, NewInflationRateReinflatesByStartDate) {
    // Going from 3% to 4% scales by 1.03 / 1.04 for each year to the start. That is about 0.908
    // over ten years and 1 at the plan date, and it is above 1 for a start in the past.
    reinflateFutureDollarEvents(doc, 3, 4);
    expectAllFourScaledBy(1, std::pow(1.03 / 1.04, 10));
    expectAllFourScaledBy(2, 1);
    EXPECT_GT(doc.events.evTaxable[3], 3000) << "an event that started before the plan date grows";
    expectAllFourScaledBy(4, 1);
}

TEST_F(RebasingTest, EqualValuesChangeNothing) {
    const FinancialEvents before = doc.events;
    rebaseEventsToPlanDate(doc, doc.plan.planDate, doc.plan.planDate);
    reinflateFutureDollarEvents(doc, 3.1, 3.1);
    EXPECT_EQ(doc.events.evGeneric, before.evGeneric);
    EXPECT_EQ(doc.events.evTaxFree, before.evTaxFree);
}

TEST_F(RebasingTest, SocialSecurityEntryIsIncluded) {
    doc.events.evFutureDollars[0] = true;
    doc.events.evStart[0] = doc.plan.planDate + 365.25;
    doc.events.evGeneric[0] = 100;
    reinflateFutureDollarEvents(doc, 3, 4);
    EXPECT_NEAR(doc.events.evGeneric[0], 100 * 1.03 / 1.04, 1e-4);
}

}  // namespace
}  // namespace kv
