/*
 * Tests for evaluating Financial Events. Each test appends events to a document held by the
 * EventsEval fixture, then calls the evaluation functions for one step t and checks the results.
 * The areas covered are day-based proration, the inflation types, taxable parts, Roth conversion
 * totals, the early-withdrawal penalty base, the sums over all events, the graph amounts, and
 * damaged input. Several functions also read or write scratch values on e.st (yearFraction,
 * eventConversionTotal, penaltyBase, taxFreeBal, rothEarnings). The tests therefore seed those
 * values before a call and check which calls reset them and which add to them.
 */
#include "engine/events_eval.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/run_cache.h"
#include "model/plan_document.h"

namespace kv {
namespace {

// The plan date used by most cases. kFarAway lies beyond every step the tests reach, so a period
// event ending there never ends inside a tested step.
const Date kPlan2011 = makeDate(2011, 1, 1);
const Date kFarAway = makeDate(2060, 1, 1);

// Builds an event that has only a name and two dates. Each test then fills in the amount columns
// and flags it needs.
EventFields eventOn(Date start, Date end) {
    EventFields f;
    f.name = "Event";
    f.start = start;
    f.end = end;
    f.inflAdj = true;  // today's dollars at the base rate: no growth unless a case asks for it
    return f;
}

// The fixture plan is dated 1 January 2011, age 50, with a 25% federal rate and an inflation text
// of 3.00. Those figures give the 0.25 tax factor and the 1.03 base factor that the expected
// values below use. A yearFraction of 1 makes every step a whole year unless a test changes it.
class EventsEval : public ::testing::Test {
protected:
    void SetUp() override {
        doc.plan.planDate = kPlan2011;
        doc.plan.curAge = 50;
        doc.plan.yearsToRet = 10;
        doc.plan.distStartAge = 62;
        doc.plan.distYears = 25;
        doc.plan.fedTaxRate = 25;
        doc.controls.inflationText = "3.00";
        e.st.yearFraction = 1;
    }

    // appendEvent raises eventCount, so the count it returns is the slot of the event just added.
    // The first append on an empty document therefore lands in slot 1, which is why some tests
    // write straight to index 1.
    int add(const EventFields& f) {
        EXPECT_TRUE(doc.events.appendEvent(f));
        return doc.events.eventCount;
    }

    // Seeds taxablePart with 1 before the call, so a call that returns without writing it leaves a
    // value the assertions can tell apart from 0 or an amount.
    double gross(int i, float t, EventColumn column, int flag, double& taxablePart) {
        taxablePart = 1;
        return eventAmountForYear(e, i, t, column, flag, taxablePart);
    }

    // doc is declared before e, so doc is already constructed when e{doc} binds to it; members
    // initialise in declaration order.
    PlanDocument doc;
    Engine e{doc};
};

// ---------------------------------------------------------------- proration

struct ProrationCase {
    const char* name;
    Date planDate;
    Date start;
    Date end;
    float amount;
    // The step number, counted from 1 at the plan date; yearFraction is that step's length in
    // years.
    float t;
    double yearFraction;
    double expected;
};

// Proration counts days: 1 March to 1 September 2011 is 184 days, so that case gets 1000 ×
// 184/365. A step holding 29 February divides by 366 instead of 365. Amounts are per year, so a
// one-time event in a half step is divided by 0.5 and yields 20000 from 10000.
TEST_F(EventsEval, ProratesByTheDaysOfTheStep) {
    const Date end2012 = makeDate(2012, 12, 31);
    const ProrationCase cases[] = {
        // The first full step ends the day before the anniversary.
        {"from plan date, first step", kPlan2011, kPlan2011, kFarAway, 1000, 1, 1, 1000.0 * 364 / 365},
        {"first step holding 29 Feb", makeDate(2012, 1, 1), makeDate(2012, 1, 1), kFarAway, 1000, 1, 1,
         1000.0 * 365 / 366},
        {"later full step", kPlan2011, kPlan2011, kFarAway, 1000, 2, 1, 1000},
        {"starts mid step", kPlan2011, makeDate(2011, 7, 1), kFarAway, 1000, 1, 1, 1000.0 * 183 / 365},
        {"ends mid step", kPlan2011, kPlan2011, makeDate(2012, 7, 1), 1000, 2, 1, 500},
        {"ended steps before", kPlan2011, kPlan2011, makeDate(2011, 6, 30), 1000, 3, 1, 0},
        {"starts and ends inside", kPlan2011, makeDate(2011, 3, 1), makeDate(2011, 9, 1), 1000, 1, 1,
         1000.0 * (305 - 121) / 365},
        // The end is taken to the nearest whole day, halves to the even day.
        {"end half day, to even below", kPlan2011, kPlan2011, end2012 - 100.5, 1000, 2, 1,
         1000.0 - 1000.0 * 100 / 366},
        {"end half day, to even above", kPlan2011, kPlan2011, end2012 - 101.5, 1000, 2, 1,
         1000.0 - 1000.0 * 102 / 366},
        {"starts after the step", kPlan2011, makeDate(2012, 1, 1), kFarAway, 1000, 1, 1, 0},
        // A half-year step receives twice the amount, scaled back by the step.
        {"one-time in half step", kPlan2011, makeDate(2011, 3, 15), makeDate(2011, 3, 15), 10000, 0.5f, 0.5,
         20000},
        {"one-time in full step", kPlan2011, makeDate(2012, 6, 30), makeDate(2012, 6, 30), 10000, 2, 1, 10000},
        {"one-time before the step", kPlan2011, makeDate(2011, 3, 15), makeDate(2011, 3, 15), 10000, 2, 1, 0},
        {"one-time after the step", kPlan2011, makeDate(2012, 3, 15), makeDate(2012, 3, 15), 10000, 1, 1, 0},
    };
    // Each case gets its own document, a copy of the fixture's plan and controls, so changing the
    // plan date and step length never touches the fixture engine.
    for (const ProrationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh document is empty, so the single appended event sits in slot 1, the index passed
        // below.
        PlanDocument d;
        d.plan = doc.plan;
        d.controls = doc.controls;
        d.plan.planDate = c.planDate;
        Engine eng(d);
        eng.st.yearFraction = c.yearFraction;
        EventFields f = eventOn(c.start, c.end);
        f.taxable = c.amount;
        ASSERT_TRUE(d.events.appendEvent(f));
        double mode = 1;
        EXPECT_NEAR(eventAmountForYear(eng, 1, c.t, EventColumn::Taxable, kClassTaxable, mode), c.expected,
                    1e-3);
    }
}

// A taxed deposit to the taxable column is wholly taxable, so the part equals the amount. Asking
// for a column the event leaves empty gives 0 and a part of 0. Once evOff is set, both the amount
// and the net sum for the step become 0.
TEST_F(EventsEval, DisabledEventOrEmptyColumnGivesNothing) {
    EventFields f = eventOn(kPlan2011, kFarAway);
    f.taxable = 1000;
    f.taxed = true;
    const int i = add(f);
    double tp = 0;
    EXPECT_EQ(gross(i, 2, EventColumn::TaxDef, kClassTaxDef, tp), 0);
    EXPECT_EQ(tp, 0);
    EXPECT_EQ(gross(i, 2, EventColumn::Taxable, kClassTaxable, tp), 1000);
    EXPECT_EQ(tp, 1000);
    // The disabled flag is written straight into the event table after the append; the evaluation
    // reads it on each call.
    doc.events.evOff[i] = true;
    EXPECT_EQ(gross(i, 2, EventColumn::Taxable, kClassTaxable, tp), 0);
    EXPECT_EQ(tp, 0);
    EXPECT_EQ(taxableEventsNet(e, 2), 0);
}

// An event whose end lies before its start never runs: whatever its end
// stands for (a date, the retirement or distribution start age, or the date
// of death), it moves nothing in any step, in the sums a projection keeps,
// and on the graph's strip.
TEST_F(EventsEval, AnEventThatEndsBeforeItStartsMovesNothing) {
    // Retirement on 1 April 2021, distributions from 1 January 2023, death
    // at 87 on 1 January 2048. Each event ends a few months before it starts,
    // within the step that holds its start.
    doc.plan.yearsToRet = 10.25;
    // toDeath selects the death date as the event's end, so its stored end is not used as the end.
    struct Case {
        const char* name;
        Date start;
        Date end;
        bool toDeath;
    } const cases[] = {
        {"end date before the start", makeDate(2021, 6, 1), makeDate(2021, 3, 1), false},
        {"ends at retirement, starts after it", makeDate(2021, 6, 1), kRetirementAgeDate, false},
        {"ends at distribution start, starts after it", makeDate(2023, 5, 1), kDistStartAgeDate, false},
        {"until death with the distribution start as its end", makeDate(2023, 5, 1), kDistStartAgeDate,
         true},
        {"until death, starting after it", makeDate(2048, 6, 1), makeDate(2060, 1, 1), true},
    };
    // The events are cleared for each case, so each case's event is again slot 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.events.clearEvents();
        EventFields f = eventOn(c.start, c.end);
        f.generic = 5000;
        f.taxDef = -3000;
        f.taxable = 2000;
        f.taxFree = 3000;  // with the tax-deferred side, a Roth conversion
        f.taxed = true;
        f.penalty = true;
        f.toDeath = c.toDeath;
        const int i = add(f);
        // A precondition: the end resolved against the plan really lies before the resolved start.
        // The checks below would prove nothing if it did not.
        ASSERT_LT(eventEndDate(doc.events, doc.plan, i), eventStartDate(doc.events, doc.plan, i));
        // Steps 1 to 50 run past the death at 87 from age 50, so every step of the plan and some
        // beyond it are checked.
        for (float t = 1; t <= 50; t += 1) {
            for (const EventColumn column :
                 {EventColumn::Generic, EventColumn::TaxDef, EventColumn::Taxable, EventColumn::TaxFree}) {
                for (const int flag : {kClassTaxable, kClassTaxDef, kClassTaxFree}) {
                    double tp = 0;
                    EXPECT_EQ(gross(i, t, column, flag, tp), 0) << t;
                    EXPECT_EQ(tp, 0) << t;
                    double net = 0;
                    // The same call made with the part seeded at 0 instead of 1 must still give 0.
                    EXPECT_EQ(eventAmountForYear(e, i, t, column, flag, net), 0) << t;
                }
                EXPECT_EQ(sumEventsForYearGraph(e, t, column, kClassTaxable), 0) << t;
            }
            {
                // The sums a projection keeps step by step.
                const ProjectionScope scope(e);
                // The total is zeroed first, so any nonzero value afterwards could only come from
                // this event.
                e.st.eventConversionTotal = 0;
                const NetEvents net = netEventsForYear(e, t);
                EXPECT_EQ(net.generic + net.taxable + net.taxDef + net.taxFree, 0) << t;
                double tp = 0;
                EXPECT_EQ(taxDefEventsForYear(e, t, tp), 0) << t;
                EXPECT_EQ(taxFreeEventsForYear(e, t, tp), 0) << t;
                EXPECT_EQ(e.st.eventConversionTotal, 0) << t;
            }
        }
    }
}

// Special dates are resolved from the plan each time they are used. Changing yearsToRet after the
// event is added moves its start at once. With 5 years the start falls before step 10, so that
// step gets the whole 1000.
TEST_F(EventsEval, SpecialDatesFollowThePlanAges) {
    // Starts at the Retirement Age: 10 years of 365.25 days after the plan date.
    EventFields f = eventOn(kRetirementAgeDate, kFarAway);
    f.taxable = 1000;
    const int i = add(f);
    double tp = 0;
    EXPECT_EQ(gross(i, 10, EventColumn::Taxable, kClassTaxable, tp), 0);
    EXPECT_GT(gross(i, 11, EventColumn::Taxable, kClassTaxable, tp), 0);
    doc.plan.yearsToRet = 5;
    EXPECT_EQ(gross(i, 10, EventColumn::Taxable, kClassTaxable, tp), 1000);
}

// ---------------------------------------------------------------- inflation

struct InflationCase {
    const char* name;
    Date start;
    Date end;
    bool inflAdj;
    float type;
    float rate;
    float t;
    bool futureShown;
    double expected;
};

// Amounts are kept in today's dollars at the 3% base rate, so any other growth rate is divided by
// 1.03. For example, type 1 with rate 2 grows at 5%, giving a factor of (1.05/1.03) raised to the
// years to the event. A not-adjusted amount is fixed in nominal terms and shrinks by 1.03 per
// year. A fixed rate (type 2) applies whether or not inflAdj is set. A type of 1.5 is treated like
// the base rate.
TEST_F(EventsEval, InflationTypesWhateverTheDisplay) {
    const Date jan2013 = makeDate(2013, 1, 1);
    // The years from the plan date to a one-time event on 1 January 2013, used as the exponent of
    // the one-time cases.
    const double tStart = (jan2013 - kPlan2011) / 365.25;   // 731 days
    const double x3 = 1095 / 365.25 - 1;                    // third step of an event from the plan date
    const Date apr2011 = kPlan2011 + 100;
    const InflationCase cases[] = {
        {"one-time, base plus offset", jan2013, jan2013, true, 1, 2, 3, false, 1000 * std::pow(1.05 / 1.03, tStart)},
        {"one-time, fixed rate", jan2013, jan2013, true, 2, 4, 3, false, 1000 * std::pow(1.04 / 1.03, tStart)},
        {"one-time, fixed rate, not adjusted", jan2013, jan2013, false, 2, 4, 3, false,
         1000 * std::pow(1.04 / 1.03, tStart)},
        {"type 1.5 acts as base", jan2013, jan2013, true, 1.5f, 4, 3, false, 1000},
        {"period, base plus offset", kPlan2011, kFarAway, true, 1, 2, 3, false, 1000 * std::pow(105.0 / 103, x3)},
        {"period, fixed rate", kPlan2011, kFarAway, true, 2, 6, 3, false, 1000 * std::pow(106.0 / 103, x3)},
        {"period, base rate", kPlan2011, kFarAway, true, 0, 6, 3, false, 1000},
        {"period, not adjusted", kPlan2011, kFarAway, false, 0, 0, 2, false, 1000 / std::pow(1.03, 730 / 365.25 - 1)},
        {"period, fixed rate, not adjusted", kPlan2011, kFarAway, false, 2, 6, 3, false,
         1000 / std::pow(1.03, x3)},
        // Amounts stay in today's dollars whatever the display shows: the
        // projection converts them for their year, once.
        {"future dollars shown, first year", apr2011, apr2011, true, 0, 0, 1, true, 1000},
        {"future dollars shown, period event's first year", kPlan2011, kFarAway, true, 0, 0, 1, true,
         1000 * 364 / 365.0},
        {"future dollars shown, after a year", kPlan2011, kFarAway, true, 0, 0, 3, true, 1000},
    };
    for (const InflationCase& c : cases) {
        SCOPED_TRACE(c.name);
        doc.events.clearEvents();
        doc.controls.futureDollarsShown = c.futureShown;
        EventFields f = eventOn(c.start, c.end);
        f.taxFree = 1000;
        f.inflAdj = c.inflAdj;
        f.inflType = c.type;
        f.inflRate = c.rate;
        const int i = add(f);
        double tp = 0;
        // Each case calls the function with the tax-free column and flag, so the taxable part
        // plays no part in the expected amount.
        EXPECT_NEAR(gross(i, c.t, EventColumn::TaxFree, kClassTaxFree, tp), c.expected, 1e-3);
    }
    // The worked figure for the fixed nominal amount.
    doc.events.clearEvents();
    doc.controls.futureDollarsShown = false;
    EventFields f = eventOn(kPlan2011, kFarAway);
    f.taxable = 1000;
    f.inflAdj = false;
    const int i = add(f);
    double tp = 0;
    // Traced: 730/365.25 − 1 ≈ 0.9986. 1.03 raised to that is about 1.02996, and 1000/1.02996 ≈
    // 970.91.
    EXPECT_NEAR(gross(i, 2, EventColumn::Taxable, kClassTaxable, tp), 970.91, 0.005);
}

// The reported rate is 0 when the amount is not inflation-adjusted. Type 1 adds the rate to the
// base 3 (2 gives 5), type 2 reports its own rate, and types 0 and 3 report the base rate whatever
// rate is stored.
TEST_F(EventsEval, ReportedInflationRate) {
    struct Case {
        bool inflAdj;
        float type;
        float rate;
        double expected;
    } const cases[] = {{false, 1, 2, 0}, {true, 1, 2, 5}, {true, 2, 4.5f, 4.5}, {true, 0, 9, 3}, {true, 3, 9, 3}};
    for (const Case& c : cases) {
        // The fields are written straight into slot 1 without appending, which these functions
        // accept.
        doc.events.evInflAdj[1] = c.inflAdj;
        doc.events.evInflType[1] = c.type;
        doc.events.evInflRate[1] = c.rate;
        EXPECT_DOUBLE_EQ(eventInflationRate(e, 1), c.expected) << c.type;
    }
}

// ---------------------------------------------------------------- taxable part

struct PortionCase {
    const char* name;
    float generic, taxDef, taxable, taxFree;
    bool taxed;
    float amount;
    int flag;
    double expected;
};

// The taxable part is reported as a positive amount. A taxed withdrawal from tax-deferred money, a
// taxed taxable deposit and a lone tax-free deposit are fully taxable. Deposits into tax-deferred
// money, taxable withdrawals and untaxed events count nothing. In a transfer, only the
// tax-deferred withdrawal side counts. amountNetOfTax then subtracts 25% of that part.
TEST_F(EventsEval, TaxablePartOfDepositsWithdrawalsAndTransfers) {
    const PortionCase cases[] = {
        {"tax-deferred withdrawal", 0, -5000, 0, 0, true, -5000, kClassTaxDef, 5000},
        {"tax-deferred deposit", 0, 5000, 0, 0, true, 5000, kClassTaxDef, 0},
        {"taxable deposit", 0, 0, 5000, 0, true, 5000, kClassTaxable, 5000},
        {"taxable withdrawal", 0, 0, -5000, 0, true, -5000, kClassTaxable, 0},
        {"untaxed deposit", 0, 0, 5000, 0, false, 5000, kClassTaxable, 0},
        {"tax-free deposit", 0, 0, 0, 5000, true, 5000, kClassTaxFree, 5000},
        {"conversion, tax-deferred side", 0, -5000, 0, 5000, true, -5000, kClassTaxDef, 5000},
        {"conversion, tax-free side", 0, -5000, 0, 5000, true, 5000, kClassTaxFree, 0},
        {"tax-deferred to taxable, taxable side", 0, -5000, 5000, 0, true, 5000, kClassTaxable, 0},
        {"tax-deferred to generic, generic side", 5000, -5000, 0, 0, true, 5000, kClassTaxable, 0},
        {"tax-free to taxable, taxable side", 0, 0, 5000, -5000, true, 5000, kClassTaxable, 0},
        {"tax-free to taxable, tax-free side", 0, 0, 5000, -5000, true, -5000, kClassTaxFree, 0},
        {"tax-free to tax-deferred, tax-deferred side", 0, 5000, 0, -5000, true, 5000, kClassTaxDef, 0},
    };
    for (const PortionCase& c : cases) {
        SCOPED_TRACE(c.name);
        doc.events.evGeneric[1] = c.generic;
        doc.events.evTaxDef[1] = c.taxDef;
        doc.events.evTaxable[1] = c.taxable;
        doc.events.evTaxFree[1] = c.taxFree;
        doc.events.evTaxed[1] = c.taxed;
        EXPECT_EQ(taxablePortion(e, c.amount, 1, c.flag), c.expected);
        EXPECT_DOUBLE_EQ(amountNetOfTax(e, c.amount, 1, c.flag), c.amount - c.expected * 0.25);
    }
}

// A one-time conversion on 30 June 2011 falls inside step 1. The tax-deferred side carries the
// whole taxable 8000, and the tax-free side carries none, so the conversion is taxed only once.
TEST_F(EventsEval, RothConversionTaxedOnceAndCountedByEachSide) {
    EventFields f = eventOn(makeDate(2011, 6, 30), makeDate(2011, 6, 30));
    f.taxDef = -8000;
    f.taxFree = 8000;
    f.taxed = true;
    add(f);

    double tp = 0;
    EXPECT_EQ(taxDefEventsForYear(e, 1, tp), -8000);
    EXPECT_EQ(tp, 8000);
    // Seeded with 123 to show that the tax-free sum for the step replaces the total rather than
    // adding to it.
    e.st.eventConversionTotal = 123;
    EXPECT_EQ(taxFreeEventsForYear(e, 1, tp), 8000);
    EXPECT_EQ(tp, 0);
    EXPECT_EQ(e.st.eventConversionTotal, 8000);  // reset, then the tax-free side's share

    // The net subtracts 25% tax on the 8000 withdrawn: −8000 − 2000.
    EXPECT_EQ(taxDefEventsNet(e, 1), -8000 - 2000);
    EXPECT_EQ(e.st.eventConversionTotal, 8000);  // reset again, then the tax-deferred side
    EXPECT_EQ(taxFreeEventsNet(e, 1), 8000);
    EXPECT_EQ(e.st.eventConversionTotal, 16000);  // not reset by the tax-free net sum

    // Unequal sides: the tax-free side counts the tax-deferred amount.
    doc.events.evTaxFree[1] = 4000;
    EXPECT_EQ(taxFreeEventsForYear(e, 1, tp), 4000);
    EXPECT_EQ(e.st.eventConversionTotal, 8000);
}

// With a half-year step, the one-time amount is doubled to a yearly rate of 16000. The conversion
// total multiplies by the step length again, so it records the 8000 actually moved.
TEST_F(EventsEval, ConversionTotalAppliesTheYearFraction) {
    EventFields f = eventOn(makeDate(2011, 3, 15), makeDate(2011, 3, 15));
    f.taxDef = -8000;
    f.taxFree = 8000;
    add(f);
    e.st.yearFraction = 0.5;
    double tp = 0;
    EXPECT_EQ(taxFreeEventsForYear(e, 0.5f, tp), 16000);
    EXPECT_EQ(e.st.eventConversionTotal, 8000);
}

// ---------------------------------------------------------------- penalty

struct TaxDefPenaltyCase {
    float curAge;
    bool taxed;
    bool penalty;
    double expectedNet;
    double expectedPenaltyBase;
};

// Age at the step's end decides the penalty: 58.9 + 1 = 59.9 is under 60. A taxed 10000 withdrawal
// then loses 2500 in tax and 1000 as a 10% penalty. An untaxed withdrawal carries neither, even
// when the penalty flag is set.
TEST_F(EventsEval, EarlyTaxDeferredWithdrawalYieldsTenPercentLess) {
    const TaxDefPenaltyCase cases[] = {
        {58.9f, true, true, -10000 - 2500 - 1000, 10000},  // age 59.9 at the step's end
        {59.0f, true, true, -10000 - 2500, 10000},         // 60.0: no penalty
        {58.9f, false, true, -10000, 0},                   // untaxed: no tax, no penalty
        {58.9f, true, false, -10000 - 2500, 0},
    };
    // The engine is reused across cases. The net call must leave penaltyBase at 0, even after the
    // previous case's sum set it, before the sum below sets it again.
    for (const TaxDefPenaltyCase& c : cases) {
        SCOPED_TRACE(c.curAge);
        doc.events.clearEvents();
        doc.plan.curAge = c.curAge;
        EventFields f = eventOn(makeDate(2011, 6, 30), makeDate(2011, 6, 30));
        f.taxDef = -10000;
        f.taxed = c.taxed;
        f.penalty = c.penalty;
        add(f);
        EXPECT_NEAR(taxDefEventsNet(e, 1), c.expectedNet, 1e-9);
        EXPECT_EQ(e.st.penaltyBase, 0);
        double tp = 0;
        EXPECT_EQ(taxDefEventsForYear(e, 1, tp), -10000);
        EXPECT_EQ(tp, c.taxed ? 10000 : 0);
        EXPECT_EQ(e.st.penaltyBase, c.expectedPenaltyBase);
    }
}

// Seeded with 99 before each call to show that the generic and taxable sums, and their nets, reset
// the penalty base to 0 even when the penalty flag is set.
TEST_F(EventsEval, GenericAndTaxableSumsLeaveNoPenaltyBase) {
    EventFields f = eventOn(makeDate(2011, 6, 30), makeDate(2011, 6, 30));
    f.generic = -3000;
    f.taxable = 2000;
    f.taxed = true;
    f.penalty = true;
    add(f);
    double tp = 0;
    e.st.penaltyBase = 99;
    EXPECT_EQ(genEventsForYear(e, 1, tp), -3000);
    EXPECT_EQ(tp, 0);
    EXPECT_EQ(e.st.penaltyBase, 0);
    e.st.penaltyBase = 99;
    EXPECT_EQ(taxableEventsForYear(e, 1, tp), 2000);
    EXPECT_EQ(tp, 2000);
    EXPECT_EQ(e.st.penaltyBase, 0);
    e.st.penaltyBase = 99;
    // 25% tax on the taxed 2000 deposit.
    EXPECT_EQ(taxableEventsNet(e, 1), 2000 - 500);
    EXPECT_EQ(e.st.penaltyBase, 0);
    e.st.penaltyBase = 99;
    EXPECT_EQ(genEventsNet(e, 1), -3000);
    EXPECT_EQ(e.st.penaltyBase, 0);
}

struct TaxFreeCase {
    const char* name;
    float curAge;
    bool taxed;
    double resTaxFree;
    double resRothBasis;
    double expectedTaxable;
    double expectedPenaltyBase;
};

// The free part is taxFreeBal minus rothEarnings, taken as 0 when negative. The taxable part is
// the withdrawal beyond the free part, capped at rothEarnings. For example, 4000 − 3000 leaves
// 1000 free, so 9000 is beyond it but only 3000 counts. From age 60 at the step's end nothing is
// taxable or penalised. An untaxed withdrawal is still penalised.
TEST_F(EventsEval, TaxFreeWithdrawalTaxedOnlyBeyondTheFreePart) {
    const TaxFreeCase cases[] = {
        {"beyond the free part", 50, true, 50000, 45000, 5000, 5000},
        {"at most the earnings", 50, true, 4000, 3000, 3000, 3000},
        {"within the free part", 50, true, 60000, 20000, 0, 0},
        {"free part below zero counts as none", 50, true, 1000, 5000, 5000, 5000},
        {"untaxed is still penalised", 50, false, 50000, 45000, 0, 5000},
        {"from 60 on", 59, true, 50000, 45000, 0, 0},
    };
    // One event serves every case; only the age, the taxed flag and the balances change.
    EventFields f = eventOn(makeDate(2011, 6, 30), makeDate(2011, 6, 30));
    f.taxFree = -10000;
    f.penalty = true;
    add(f);
    for (const TaxFreeCase& c : cases) {
        SCOPED_TRACE(c.name);
        doc.plan.curAge = c.curAge;
        doc.events.evTaxed[1] = c.taxed;
        // While a projection runs the table has no row for the step yet: the
        // step's running balances decide, not row 1 (which holds something else).
        e.res.endRow = 0;
        // A row that would make everything free, so a wrong read of row 1 would show up as a
        // taxable part of 0.
        e.res.resTaxFree[1] = 1e9;
        e.res.resRothBasis[1] = 0;
        e.st.taxFreeBal = static_cast<float>(c.resTaxFree);
        e.st.rothEarnings = c.resRothBasis;
        double tp = 0;
        EXPECT_EQ(taxFreeEventsForYear(e, 1, tp), -10000);
        EXPECT_EQ(tp, c.expectedTaxable);
        EXPECT_EQ(e.st.penaltyBase, c.expectedPenaltyBase);
        // The net subtracts 25% of the taxable part and 10% of the penalty base, and leaves the
        // penalty base as the sum set it.
        EXPECT_DOUBLE_EQ(taxFreeEventsNet(e, 1),
                         -10000 - c.expectedTaxable * 0.25 - 0.1 * c.expectedPenaltyBase);
        EXPECT_EQ(e.st.penaltyBase, c.expectedPenaltyBase);
    }
}

// An event on 30 June 2012 falls in step 2, and the row whose resTime is 2 supplies the balances.
// Its 12000 − 10000 leaves 2000 free, so 8000 of the 10000 is taxable.
TEST_F(EventsEval, TaxFreeFreePartReadFromTheRowOfTheStep) {
    EventFields f = eventOn(makeDate(2012, 6, 30), makeDate(2012, 6, 30));
    f.taxFree = -10000;
    f.taxed = true;
    add(f);
    e.res.endRow = 3;
    for (int r = 1; r <= 3; ++r) e.res.resTime[r] = static_cast<float>(r);
    e.res.resTaxFree[1] = 100000;  // would leave nothing taxable
    e.res.resRothBasis[1] = 0;
    e.res.resTaxFree[2] = 12000;
    e.res.resRothBasis[2] = 10000;
    double tp = 0;
    taxFreeEventsForYear(e, 2, tp);
    EXPECT_EQ(tp, 8000);

    // A step past every row of a full table reads the last row, never beyond it.
    e.res.endRow = kLastResultRow;
    // With no row's time matching the step, the last row is used: 12000 − 11000 leaves 1000 free,
    // so 9000 is taxable.
    for (int r = 1; r <= 3; ++r) e.res.resTime[r] = 0;
    e.res.resTaxFree[kLastResultRow] = 12000;
    e.res.resRothBasis[kLastResultRow] = 11000;
    taxFreeEventsForYear(e, 2, tp);
    EXPECT_EQ(tp, 9000);
}

// ---------------------------------------------------------------- sums

TEST_F(EventsEval, SumsAndHelpersOverAllEvents) {
    // The first event is stored straight into slot 0 with storeEvent rather than appended.
    // ssEventGross and ssEventNet read that slot; the net takes 25% tax off 12000, giving 9000.
    EventFields ss = eventOn(kPlan2011, kFarAway);
    ss.generic = 12000;
    ss.taxed = true;
    doc.events.curEvent = 0;
    doc.events.storeEvent(ss);

    EventFields a = eventOn(kPlan2011, kFarAway);
    a.generic = -500;
    a.taxDef = 700;
    add(a);
    EventFields b = eventOn(makeDate(2012, 5, 1), makeDate(2012, 5, 1));
    b.generic = -300;
    b.taxable = -200;
    b.taxFree = 900;
    add(b);
    EventFields off = b;
    off.taxable = 50;
    off.taxFree = 0;
    off.generic = -1000;
    const int offIndex = add(off);
    doc.events.evOff[offIndex] = true;

    // Generic withdrawals are summed as a positive total for the step. In step 2 that is a's 500
    // plus b's 300, with b dated 1 May 2012 and the disabled event left out. In step 3 b is gone,
    // leaving 500.
    EXPECT_EQ(ssEventGross(e, 2), 12000);
    EXPECT_EQ(ssEventNet(e, 2), 9000);
    EXPECT_EQ(sumGenWithdrawals(e, 2), 800);
    EXPECT_EQ(sumGenWithdrawals(e, 3), 500);
    // Dates, proration and the disabled flag play no part here.
    EXPECT_EQ(sumPositiveEventAmounts(e), 700 + 900 + 50);

    // The slot-0 amount is netted with the step's generic withdrawals (12000 − 800). Only its
    // taxed 12000 counts as taxable.
    double tp = 0;
    EXPECT_EQ(genEventsForYear(e, 2, tp), 12000 - 800);
    EXPECT_EQ(tp, 12000);

    const double expected = taxableEventsNet(e, 2) + taxDefEventsNet(e, 2) + taxFreeEventsNet(e, 2) +
                            genEventsNet(e, 2);
    EXPECT_DOUBLE_EQ(allEventsNet(e, 2), expected);
    // The expected total traced: b's taxable −200 is an untaxed withdrawal, 700 and 900 are
    // deposits, and the generic 11200 loses 25% of 12000.
    EXPECT_DOUBLE_EQ(expected, -200 + 700 + 900 + (11200 - 3000));
}

// ---------------------------------------------------------------- graph

TEST_F(EventsEval, GraphShowsWholeAmountsUntil37DaysAfterTheEnd) {
    // The graph counts a one-time event if it falls in the 37 days before the step's end. It shows
    // whole amounts net of tax (1000 − 250 = 750), without proration, even for a period that
    // starts mid step.
    const Date yearEnd = makeDate(2011, 12, 31);  // last day of the step t = 1
    struct Case {
        const char* name;
        Date start;
        Date end;
        double expected;
    } const cases[] = {
        {"one-time 37 days before", yearEnd - 37, yearEnd - 37, 750},
        {"one-time 38 days before", yearEnd - 38, yearEnd - 38, 0},
        {"one-time after the step", yearEnd + 1, yearEnd + 1, 0},
        {"period starting mid step, no proration", makeDate(2011, 7, 1), kFarAway, 750},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc.events.clearEvents();
        EventFields f = eventOn(c.start, c.end);
        f.taxable = 1000;
        f.taxed = true;
        add(f);
        EXPECT_DOUBLE_EQ(sumEventsForYearGraph(e, 1, EventColumn::Taxable, kClassTaxable), c.expected);
    }
}

// With no taxed or penalty flags, the total is the plain sum of the columns: 100 + 200 + 300 − 400
// = 200. Age 50 is 51 at the step's end, so a penalised withdrawal also loses 10%; from age 60
// only the 25% tax remains.
TEST_F(EventsEval, GraphTotalNetsTaxAndPenalty) {
    EventFields f = eventOn(makeDate(2011, 12, 15), makeDate(2011, 12, 15));
    f.generic = 100;
    f.taxable = 200;
    f.taxFree = 300;
    f.taxDef = -400;
    add(f);
    EXPECT_DOUBLE_EQ(eventsTotalForGraph(e, 1), 200);

    doc.events.evGeneric[1] = 0;
    doc.events.evTaxable[1] = 0;
    doc.events.evTaxFree[1] = 0;
    doc.events.evTaxDef[1] = -10000;
    doc.events.evTaxed[1] = true;
    doc.events.evPenalty[1] = true;
    EXPECT_DOUBLE_EQ(eventsTotalForGraph(e, 1), -10000 - 2500 - 1000);
    doc.plan.curAge = 60;
    EXPECT_DOUBLE_EQ(eventsTotalForGraph(e, 1), -10000 - 2500);
    // The graph leaves the step's scratch values alone.
    EXPECT_EQ(e.st.eventConversionTotal, 0);
}

// ---------------------------------------------------------------- bad input

TEST_F(EventsEval, DamagedEventCountStaysInsideTheTable) {
    for (int i = 0; i < kEventSlots; ++i) {
        doc.events.evTaxable[i] = 100;
        // Near the step's end, so that the graph shows it too.
        doc.events.evStart[i] = doc.events.evEnd[i] = makeDate(2011, 12, 15);
    }
    struct Case {
        short count;
        double expected;
    } const cases[] = {{3, 400}, {41, 4200}, {100, 4200}, {-5, 100}};
    for (const Case& c : cases) {
        doc.events.eventCount = c.count;
        double tp = 1;
        EXPECT_EQ(sumEventsForYear(e, 1, EventColumn::Taxable, kClassTaxable, tp), c.expected) << c.count;
        EXPECT_EQ(sumPositiveEventAmounts(e), c.expected) << c.count;
        EXPECT_EQ(eventsTotalForGraph(e, 1), c.expected) << c.count;
    }
    double mode = 1;
    // An index outside the table gives 0 and writes 0 into the part passed in.
    EXPECT_EQ(eventAmountForYear(e, kEventSlots, 1, EventColumn::Taxable, kClassTaxable, mode), 0);
    EXPECT_EQ(mode, 0);
    mode = 1;
    EXPECT_EQ(eventAmountForYear(e, -1, 1, EventColumn::Taxable, kClassTaxable, mode), 0);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(eventInflationRate(e, kEventSlots), 0);
    EXPECT_EQ(taxablePortion(e, -5, -1, kClassTaxDef), 0);
}

// A running event keeps its yearly rate whatever the step length. A one-time event is divided by
// the step length, so a zero, NaN, infinite or negative length must still leave every figure
// finite.
TEST_F(EventsEval, ZeroOrBrokenStepLengthNeverDivides) {
    EventFields once = eventOn(makeDate(2011, 6, 30), makeDate(2011, 6, 30));
    once.taxFree = 5000;
    add(once);
    EventFields running = eventOn(kPlan2011, kFarAway);
    running.taxDef = -1000;
    running.taxFree = 1000;
    add(running);

    // A step of no length holds no day: the one-time event is not in it, the
    // running event keeps its yearly rate, and the conversion total gets nothing.
    e.st.yearFraction = 0;
    double tp = 0;
    EXPECT_EQ(taxFreeEventsForYear(e, 1, tp), 1000);
    EXPECT_EQ(e.st.eventConversionTotal, 0);

    // Each of these step lengths must still give finite amounts, parts, conversion totals and net
    // sums.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double yf : {nan, std::numeric_limits<double>::infinity(), -1.0}) {
        e.st.yearFraction = yf;
        EXPECT_TRUE(std::isfinite(taxFreeEventsForYear(e, 1, tp)));
        EXPECT_TRUE(std::isfinite(tp));
        EXPECT_TRUE(std::isfinite(e.st.eventConversionTotal));
        EXPECT_TRUE(std::isfinite(allEventsNet(e, 1)));
    }

    e.st.yearFraction = 1;
    // A step time that is NaN or far outside the plan gives 0 from both the net sum and the graph
    // total.
    for (float t : {std::numeric_limits<float>::quiet_NaN(), 1e30f, -1e30f}) {
        EXPECT_EQ(allEventsNet(e, t), 0);
        EXPECT_EQ(eventsTotalForGraph(e, t), 0);
    }
}

// An inflation text of −100 makes the base factor 1 + (−100/100) = 0, the factor a not-adjusted
// amount is divided by. The test only asks that the results stay finite.
TEST_F(EventsEval, ImpossibleInflationRateGivesNoInfinity) {
    EventFields f = eventOn(kPlan2011, kFarAway);
    f.taxable = 1000;
    f.inflAdj = false;
    add(f);
    doc.controls.inflationText = "-100";
    double tp = 0;
    EXPECT_TRUE(std::isfinite(taxableEventsForYear(e, 3, tp)));
    EXPECT_TRUE(std::isfinite(eventsTotalForGraph(e, 3)));
}

}  // namespace
}  // namespace kv
