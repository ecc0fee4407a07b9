// The read-out at the age pointer, the pointer's moves, and the event strip
// under the mouse.
#include <gtest/gtest.h>

#include <cmath>

#include "chart_plans.h"
#include "charts/graph_readout.h"
#include "engine/events_eval.h"
#include "model/format.h"

namespace kv {
namespace {

TEST(GraphReadoutTest, ValuesAtGivenAgesOfAHandWrittenTable) {
    testcharts::TablePlan plan;
    Engine& e = plan.engine;
    const Date planDate = plan.doc.plan.planDate;
    const GraphScale s = graphScale(e);
    ASSERT_EQ(s.scrollMin, 450);
    ASSERT_EQ(s.scrollMax, 900);
    const struct {
        int p;
        double total;
        const char* roi;
        const char* caption;
        double income;
    } cases[] = {
        {450, 100000, "8.00%", "Contribution", 12000},  // the plan date: row 0
        {505, 155000, "8.00%", "Contribution", 12000},  // half-way through year 6
        {600, 250000, "8.00%", "Contribution", 12000},
        {650, 300000, "6.00%", "Income", 40000},        // retirement and distributions
        {723, 154000, "6.00%", "Income", 40000},
        {900, -200000, "6.00%", "Income", 0},           // Consume Assets ends at 0 income
    };
    for (const auto& c : cases) {
        const GraphReadout r = readOut(e, s, c.p);
        EXPECT_NEAR(r.assetTotal, c.total, 1e-6) << c.p;
        EXPECT_EQ(r.assetText, formatDollars(c.total)) << c.p;
        EXPECT_EQ(r.roiText, c.roi) << c.p;
        EXPECT_EQ(r.incomeCaption, c.caption) << c.p;
        EXPECT_NEAR(r.income, c.income, 1e-6) << c.p;
        EXPECT_EQ(r.ageText, formatTenths(c.p / 10.0)) << c.p;
        EXPECT_NEAR(r.pointerX, c.p - 450, 1e-9) << c.p;
        // The date moves 36.525 days per tenth from the plan date at the left end.
        EXPECT_NEAR(r.date, planDate + (c.p - 450) * 36.525, 1e-9) << c.p;
        EXPECT_EQ(r.eventsText, "$0") << c.p;
    }
    EXPECT_EQ(readOut(e, s, 450).dateText, "1/1/2011");
    // A date between two days shows the day, never a time of day.
    EXPECT_EQ(readOut(e, s, 460).dateText, "1/1/2012");
    EXPECT_EQ(readOut(e, s, 455).dateText, "7/2/2011");
}

TEST(GraphReadoutTest, TheLeftEndReadsThePlanDateItself) {
    // The date once read 36.5 days before the plan date here; every age of a
    // whole tenth and every plan of the engine's fixtures gives the plan date.
    for (float age : {45.0f, 45.04f, 45.06f, 61.25f}) {
        testcharts::TablePlan plan;
        plan.doc.plan.curAge = age;
        const GraphScale s = graphScale(plan.engine);
        const GraphReadout r = readOut(plan.engine, s, s.scrollMin);
        EXPECT_EQ(r.date, plan.doc.plan.planDate) << age;
        EXPECT_EQ(r.t, std::max(0.0, s.scrollMin / 10.0 - age)) << age;
    }
    testcharts::SolvedPlan ref(testplans::buildReferencePlan);
    const GraphScale s = graphScale(ref.engine);
    EXPECT_EQ(readOut(ref.engine, s, s.scrollMin).dateText, "3/15/2011");
}

TEST(GraphReadoutTest, SavingsStopAtRetirementUntilDistributionsStart) {
    testcharts::TablePlan plan;
    plan.doc.plan.distStartAge = 70;
    plan.doc.plan.distYears = 20;
    const GraphScale s = graphScale(plan.engine);
    const GraphReadout between = readOut(plan.engine, s, 670);
    EXPECT_EQ(between.incomeCaption, "Contribution");
    EXPECT_EQ(between.income, 0);
    EXPECT_EQ(between.incomeText, "$0");
    const GraphReadout after = readOut(plan.engine, s, 700);
    EXPECT_EQ(after.incomeCaption, "Income");
    EXPECT_EQ(after.income, 40000);
    // Preserve Assets keeps the income at the right end.
    plan.doc.controls.consume = false;
    EXPECT_EQ(readOut(plan.engine, s, s.scrollMax).income, 40000);
}

TEST(GraphReadoutTest, RowsOfTheSameTimeAndShortTablesNeverDivideByZero) {
    testcharts::TablePlan plan;
    ResultsTable& r = plan.engine.res;
    r.resTime[45] = r.resTime[44];  // the last two rows at one time
    const GraphScale s = graphScale(plan.engine);
    const GraphReadout at = readOut(plan.engine, s, 900);
    EXPECT_TRUE(std::isfinite(at.assetTotal));
    EXPECT_EQ(at.assetTotal, r.resTotal[45]);

    // Ten rows only: beyond them the line through the last two goes on.
    r.endRow = 10;
    EXPECT_NEAR(readOut(plan.engine, s, 600).assetTotal, 200000 + 5 * 10000, 1e-6);
    // No rows at all.
    r.endRow = 0;
    EXPECT_EQ(readOut(plan.engine, s, 700).assetTotal, 0);
}

TEST(GraphReadoutTest, EventsAndIncomeFollowTheDollarsShown) {
    testcharts::SolvedPlan plan(testplans::buildReferencePlan);
    Engine& e = plan.engine;
    e.st.yearFraction = 0.5;
    GraphScale s = graphScale(e);
    const int p = s.scrollMin + 10;  // a year on: the mortgage is paid, nothing else happens
    GraphReadout today = readOut(e, s, p);
    EXPECT_EQ(today.eventsText, "-$14,000");
    EXPECT_EQ(today.incomeText, "$21,000");
    EXPECT_EQ(e.st.yearFraction, 0.5);

    testcharts::EngineDollarSwitch planner(e);
    planner.selectActualDollars();
    s = graphScale(e);
    const GraphReadout actual = readOut(e, s, p);
    EXPECT_NEAR(actual.income, 21000 * 1.031, 1e-6);
    EXPECT_NEAR(actual.events,
                toFutureDollarsForYear(plan.doc, eventsTotalForGraph(e, float(actual.t)), 1),
                1e-9);
}

TEST(GraphReadoutTest, PointerComesBackToRetirementAndStaysInRange) {
    testcharts::TablePlan plan;
    Plan& p = plan.doc.plan;
    const GraphScale s = graphScale(plan.engine);
    EXPECT_EQ(placePointer(0, s, p), 650);    // after deactivation
    EXPECT_EQ(placePointer(600, s, p), 600);  // kept within one activation
    EXPECT_EQ(placePointer(450, s, p), 650);  // at an end
    EXPECT_EQ(placePointer(900, s, p), 650);
    p.yearsToRet = 60;
    EXPECT_EQ(placePointer(0, s, p), 900);
}

TEST(GraphReadoutTest, MouseAndTypedAgesMoveThePointerWithinRange) {
    testcharts::TablePlan plan;
    const GraphScale s = graphScale(plan.engine);
    const struct {
        double x;
        int p;
    } mouse[] = {{-5, 450}, {1000, 900}, {100.4, 550}, {100.5, 550}, {101.5, 552}};
    for (const auto& m : mouse) EXPECT_EQ(pointerFromChartX(s, m.x), m.p) << m.x;

    const struct {
        const char* text;
        int p;
    } typed[] = {{"30", 450},  {"100", 900},  {"1e9", 900}, {"-1e300", 450},
                 {"65.25", 652}, {"65.75", 658}, {" 70 ", 700}};
    for (const auto& t : typed) {
        int p = 0;
        EXPECT_TRUE(pointerFromAgeText(s, t.text, p).ok) << t.text;
        EXPECT_EQ(p, t.p) << t.text;
    }
    for (const char* bad : {"abc", "", "6 5", "NaN"}) {
        int p = 777;
        const Check c = pointerFromAgeText(s, bad, p);
        EXPECT_FALSE(c.ok) << bad;
        EXPECT_EQ(c.message, "Enter an age") << bad;
        EXPECT_EQ(p, 777) << bad;
    }
    EXPECT_EQ(pointerValueText(123456.6), "$123,457");
}

TEST(GraphReadoutTest, TheStripNamesTheEventUnderTheMouseAndAClickOpensIt) {
    testcharts::SolvedPlan plan(testplans::buildReferencePlan);
    PlanDocument& doc = plan.doc;
    // Rows: 0 Social Security, 1 Mortgage Payments (plan date to 2031),
    // 2 College Expenses, 3 Inheritance, 4 Pension, 5 Home Sale.
    const double mortgageEnd = dateToX(doc.plan, makeDate(2031, 3, 15));
    const struct {
        double x, y;
        int tip, hover;
    } cases[] = {
        {50, 1.5, 1, 1},
        {mortgageEnd + 9, 1.5, 1, 1},    // within a year after the end
        {mortgageEnd + 11, 1.5, -1, 0},  // beyond it
        {-9, 1.2, 1, 1},
        {-11, 1.2, -1, 0},
        {300, 0.5, 0, 0},                // Social Security: named, opens nothing
        {dateToX(doc.plan, makeDate(2040, 1, 1)), 99, 5, 5},  // above the top: the last event
    };
    for (const auto& c : cases) {
        const StripHover h = eventUnderPointer(doc, c.x, c.y);
        EXPECT_EQ(h.tipEvent, c.tip) << c.x << "," << c.y;
        EXPECT_EQ(h.hoverEvent, c.hover) << c.x << "," << c.y;
    }
    // A disabled event takes no row: row 2 is now the Inheritance.
    doc.events.evOff[2] = true;
    EXPECT_EQ(eventUnderPointer(doc, dateToX(doc.plan, makeDate(2030, 7, 1)), 2.5).hoverEvent, 3);

    doc.events.curEvent = 0;
    EXPECT_TRUE(selectEventFromStrip(doc.events, 3));
    EXPECT_EQ(doc.events.curEvent, 3);
    EXPECT_FALSE(selectEventFromStrip(doc.events, 0));
    EXPECT_FALSE(selectEventFromStrip(doc.events, 99));
    EXPECT_EQ(doc.events.curEvent, 3);
}

}  // namespace
}  // namespace kv
