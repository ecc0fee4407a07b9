// A projection keeps the event sums of its steps, the deductions and the
// bracket room of the years it looks ahead to, and uses them again in the next
// projection while the plan inputs they come from stay the same. Whatever
// changes between two projections, the second must equal the projection of an
// engine that never saw the plan before, bit for bit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "engine/accumulation.h"
#include "engine/distribution.h"
#include "engine/engine.h"
#include "engine/events_eval.h"
#include "engine/golden_plans.h"
#include "engine/money_rules.h"
#include "engine/recalc.h"
#include "model/format.h"

namespace kv {
namespace {

using Build = void (*)(Engine&);

// memcmp compares object representations. A 0 against a -0 therefore fails, and a NaN matches an
// identical NaN, which an equality test would not allow. For Sums the 184 bytes of doubles and
// floats leave no padding to compare.
template <typename T>
bool sameBitsOf(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Every figure of two engines' projections, bit for bit: the solved plan, the
// engine's state and every results column of every row.
void expectSameFigures(const Engine& a, const Engine& b) {
    // The tuple list mixes the plan's solved values with engine and solver state, and each entry
    // carries its name so a failure says which one differed. Flags, counts and text are compared
    // with EXPECT_EQ after it.
    const Plan& p = a.doc.plan;
    const Plan& q = b.doc.plan;
    for (const auto& [name, x, y] : {std::tuple{"goalIncome", p.goalIncome, q.goalIncome},
                                     {"yearsToRet", p.yearsToRet, q.yearsToRet},
                                     {"distStartAge", p.distStartAge, q.distStartAge},
                                     {"distYears", p.distYears, q.distYears},
                                     {"preROI", p.preROI, q.preROI},
                                     {"postROI", p.postROI, q.postROI},
                                     {"otherIncome", p.otherIncome, q.otherIncome},
                                     {"endAssets", p.endAssets, q.endAssets},
                                     {"taxDefContrib", p.taxDefContrib, q.taxDefContrib},
                                     {"retAssets", static_cast<double>(p.retAssets),
                                      static_cast<double>(q.retAssets)},
                                     {"distStartAssets", static_cast<double>(p.distStartAssets),
                                      static_cast<double>(q.distStartAssets)},
                                     {"taxableBal", a.st.taxableBal, b.st.taxableBal},
                                     {"rothEarnings", a.st.rothEarnings, b.st.rothEarnings},
                                     {"penaltyBase", a.st.penaltyBase, b.st.penaltyBase},
                                     {"yearShortfall", a.solver.yearShortfall, b.solver.yearShortfall},
                                     {"seppBalance", a.solver.seppBalance, b.solver.seppBalance}}) {
        EXPECT_TRUE(sameBitsOf(x, y)) << name << " " << x << " " << y;
    }
    EXPECT_EQ(a.doc.controls.deathText, b.doc.controls.deathText);
    EXPECT_TRUE(sameBitsOf(a.st.eventConversionTotal, b.st.eventConversionTotal));
    EXPECT_TRUE(sameBitsOf(a.st.distPayment, b.st.distPayment));
    EXPECT_EQ(a.st.borrowed, b.st.borrowed);
    EXPECT_EQ(a.solver.calcError, b.solver.calcError);
    EXPECT_EQ(a.solver.seppNearFit, b.solver.seppNearFit);
    const ResultsTable& r = a.res;
    const ResultsTable& s = b.res;
    ASSERT_EQ(r.endRow, s.endRow);
    ASSERT_EQ(r.resRow, s.resRow);
    ASSERT_EQ(r.retRow, s.retRow);
    // Rows are compared up to the larger of endRow and resRow, since either can be the last row
    // written. The bound of kLastResultRow keeps an overflowed table inside its arrays.
    const int last = std::max<int>(r.endRow, r.resRow);
    for (int i = 0; i <= last && i <= kLastResultRow; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_TRUE(sameBitsOf(r.resTime[i], s.resTime[i]));
        EXPECT_TRUE(sameBitsOf(r.resTotal[i], s.resTotal[i])) << r.resTotal[i] << " " << s.resTotal[i];
        EXPECT_TRUE(sameBitsOf(r.resTaxable[i], s.resTaxable[i]));
        EXPECT_TRUE(sameBitsOf(r.resTaxDef[i], s.resTaxDef[i]));
        EXPECT_TRUE(sameBitsOf(r.resTaxFree[i], s.resTaxFree[i]));
        EXPECT_TRUE(sameBitsOf(r.resTaxableChg[i], s.resTaxableChg[i]));
        EXPECT_TRUE(sameBitsOf(r.resTaxDefChg[i], s.resTaxDefChg[i]));
        EXPECT_TRUE(sameBitsOf(r.resTaxFreeChg[i], s.resTaxFreeChg[i]));
        EXPECT_TRUE(sameBitsOf(r.resTax[i], s.resTax[i]));
        EXPECT_EQ(r.resPenalty[i], s.resPenalty[i]);
        EXPECT_EQ(r.resSepp[i], s.resSepp[i]);
        EXPECT_TRUE(sameBitsOf(r.resRMD[i], s.resRMD[i]));
        EXPECT_TRUE(sameBitsOf(r.resRothBasis[i], s.resRothBasis[i]));
        EXPECT_TRUE(sameBitsOf(r.resOtherIncome[i], s.resOtherIncome[i]));
        EXPECT_TRUE(sameBitsOf(r.resDeductions[i], s.resDeductions[i]));
        EXPECT_TRUE(sameBitsOf(r.resPenaltyAmt[i], s.resPenaltyAmt[i]));
        EXPECT_TRUE(sameBitsOf(r.resShortfall[i], s.resShortfall[i]));
        EXPECT_TRUE(sameBitsOf(r.resTaxableIncome[i], s.resTaxableIncome[i]));
        EXPECT_TRUE(sameBitsOf(r.resRothConversion[i], s.resRothConversion[i]));
    }
}

// A labelled edit to an engine that has already been through one projection.
struct Change {
    const char* what;
    std::function<void(Engine&)> apply;
};

// The event is taxed and penalised, and the three amounts let a caller make a plain withdrawal or,
// with opposite taxDef and taxFree amounts, a conversion.
EventFields eventAt(Date start, Date end, double generic, double taxDef, double taxFree) {
    EventFields f;
    f.name = "Added";
    f.start = start;
    f.end = end;
    f.generic = generic;
    f.taxDef = taxDef;
    f.taxFree = taxFree;
    f.taxed = true;
    f.penalty = true;
    return f;
}

// Each change touches a different input a kept value could depend on. Each one is applied on its
// own to a freshly built and solved plan.
std::vector<Change> changes() {
    return {
        {"an event amount", [](Engine& e) { e.doc.events.evGeneric[1] *= 1.5f; }},
        {"an event's end", [](Engine& e) { e.doc.events.evEnd[1] += 400; }},
        {"an event switched off", [](Engine& e) { e.doc.events.evOff[1] = true; }},
        {"an event added",
         [](Engine& e) {
             const Date d = e.doc.plan.planDate;
             // A withdrawal of 7000 running from 3000 to 9000 days after the plan date.
             e.doc.events.appendEvent(eventAt(d + 3000, d + 9000, -7000, 0, 0));
         }},
        {"a Roth conversion added",
         [](Engine& e) {
             const Date d = e.doc.plan.planDate;
             // Moving 9000 from tax-deferred to tax-free starting 7300 days in exercises the
             // conversion totals the engine keeps.
             e.doc.events.appendEvent(eventAt(d + 7300, d + 9000, 0, -9000, 9000));
         }},
        {"an event at retirement, then the retirement age",
         [](Engine& e) {
             // The event is dated by the retirement and distribution-start markers, so moving the
             // retirement age afterwards also moves the event.
             e.doc.events.appendEvent(eventAt(kRetirementAgeDate, kDistStartAgeDate, 5000, 0, 0));
             e.doc.plan.yearsToRet += 0.5;
         }},
        {"the life expectancy (events lasting until death)",
         [](Engine& e) { e.doc.plan.distYears += 1.25; }},
        {"the inflation box", [](Engine& e) { e.doc.controls.inflationText = "4.25"; }},
        {"the inflation of the projection",
         [](Engine& e) {
             e.doc.plan.inflation = 2.5f;
             // The deflator is set alongside the rate, as deriveProjectionFactors would: 1 / (1 +
             // 2.5 / 100).
             e.st.deflator = static_cast<float>(1 / 1.025);
         }},
        {"the tax rate", [](Engine& e) { e.doc.plan.fedTaxRate = 31; }},
        {"the plan date", [](Engine& e) { e.doc.plan.planDate += 200; }},
        {"the filing status", [](Engine& e) { e.doc.controls.filingStatus = kFilingHeadOfHousehold; }},
        {"a dependent",
         [](Engine& e) {
             e.doc.alg.depStart[0] = e.doc.plan.planDate;
             e.doc.alg.depEnd[0] = e.doc.plan.planDate + 12000;
         }},
        {"a bracket of the tax tables",
         [](Engine& e) { e.doc.tax.fedBrackets[kFilingJoint][2] = 60000; }},
        {"the table year", [](Engine& e) { e.doc.tax.taxTableYear = 2009; }},
        {"Social Security", [](Engine& e) { e.doc.plan.ssIncome = 21000; }},
        {"the Social Security age", [](Engine& e) { e.doc.plan.ssAge = 67; }},
        {"other income", [](Engine& e) { e.doc.plan.otherIncome = 8000; }},
        {"the withdrawal policy", [](Engine& e) { e.doc.alg.tdWithdrawMin = 3; }},
        {"future dollars shown",
         [](Engine& e) {
             PlanDocument& doc = e.doc;
             // Showing future dollars keeps the rate in baseInflation and projects with inflation
             // 0 and a deflator of 1.
             doc.plan.baseInflation = doc.plan.inflation;
             doc.plan.inflation = 0;
             doc.controls.futureDollarsShown = true;
             e.st.deflator = 1;
         }},
    };
}

class RunCacheTest : public ::testing::TestWithParam<Build> {};

TEST_P(RunCacheTest, AProjectionAfterAChangeEqualsAFreshEngines) {
    // Both engines are built for every change, so no change sees what an earlier one left behind.
    for (const Change& change : changes()) {
        SCOPED_TRACE(change.what);
        PlanDocument doc;
        Engine kept(doc);
        GetParam()(kept);
        // The first projection fills the kept values before the change is applied.
        calcGoal(kept);  // every kept value is in place now
        change.apply(kept);

        // freshDoc is copied after the change. fresh then takes the kept engine's state, solver
        // and results, so what it lacks is only what kept stored during that first projection.
        PlanDocument freshDoc = doc;
        Engine fresh(freshDoc);
        fresh.st = kept.st;
        fresh.solver = kept.solver;
        fresh.res = kept.res;

        calcGoal(kept);
        calcGoal(fresh);
        expectSameFigures(kept, fresh);
    }
}

std::string planName(const ::testing::TestParamInfo<Build>& info) {
    // The names follow the order of the plans passed to Values below; adding or moving a plan
    // means changing both lists.
    static const char* const kNames[] = {"Reference", "Sepp", "FutureDollars"};
    return kNames[info.index];
}

INSTANTIATE_TEST_SUITE_P(Plans, RunCacheTest,
                         ::testing::Values(testplans::buildReferencePlan, testplans::buildSeppPlan,
                                           testplans::buildFutureDollarsPlan),
                         planName);

// The edits a user makes between two recalculations, each on the plan as the
// edits before it left it.
std::vector<Change> editsInARow() {
    // distYears and the death box are set together so the text matches the life expectancy the
    // projection uses.
    const auto death = [](Engine& e, double years) {
        Plan& p = e.doc.plan;
        p.distYears = years;
        e.doc.controls.deathText = formatRate(p.distStartAge + years);
    };
    return {
        {"the income", [](Engine& e) { e.doc.plan.goalIncome *= 1.07; }},
        {"a later life expectancy", [=](Engine& e) { death(e, e.doc.plan.distYears + 3.4); }},
        {"an earlier life expectancy", [=](Engine& e) { death(e, e.doc.plan.distYears - 2.5); }},
        {"a later distribution start",
         [](Engine& e) {
             Plan& p = e.doc.plan;
             // Distributions stop starting at retirement. The start moves 1.5 years later while
             // distYears shrinks by 1.5, keeping the age at death; the schedule alignment is then
             // derived again for the new start.
             p.distAtRet = 0;
             p.distStartAge += 1.5;
             p.distYears -= 1.5;
             calcScheduleAlignment(e);
         }},
        {"an earlier retirement",
         [](Engine& e) {
             // The guard keeps at least a year before retirement on plans that are near it.
             if (e.doc.plan.yearsToRet > 1) e.doc.plan.yearsToRet -= 1;
         }},
        {"the post-retirement return",
         [](Engine& e) {
             e.doc.plan.postROI += 1.5;
             // Growth factors are derived from the returns as deriveProjectionFactors derives
             // them, so each is updated together with its rate.
             e.st.postGrowth = 1 + e.doc.plan.postROI / 100;
         }},
        {"the pre-retirement return",
         [](Engine& e) {
             e.doc.plan.preROI += 0.75;
             e.st.preGrowth = 1 + e.doc.plan.preROI / 100;
         }},
        {"an event amount", [](Engine& e) { e.doc.events.evGeneric[1] -= 2500; }},
        {"an event's end", [](Engine& e) { e.doc.events.evEnd[1] += 800; }},
        {"an event lasting until death", [](Engine& e) { e.doc.events.evToDeath[1] = true; }},
        {"an event switched off", [](Engine& e) { e.doc.events.evOff[1] = true; }},
        {"a withdrawal in the distribution years",
         [](Engine& e) {
             const Plan& p = e.doc.plan;
             // Two years after distributions begin: kDaysPerYear × (distStartAge - curAge + 2)
             // days past the plan date.
             const Date d = p.planDate + kDaysPerYear * (p.distStartAge - p.curAge + 2);
             e.doc.events.appendEvent(eventAt(d, d + 3000, -9000, 0, 0));
         }},
        {"two Roth conversions and a third",
         [](Engine& e) {
             const Date d = e.doc.plan.planDate;
             // Three conversions of 5000, each 2000 days long, starting 2000, 5000 and 8000 days
             // after the plan date.
             for (int i = 0; i < 3; ++i) {
                 e.doc.events.appendEvent(eventAt(d + 2000 + 3000 * i, d + 4000 + 3000 * i, 0, -5000, 5000));
                 e.doc.events.evName[e.doc.events.eventCount] = "Conversion " + std::to_string(i);
             }
         }},
        {"the withdrawal policy", [](Engine& e) { e.doc.alg.tdWithdrawMin = 2; }},
        {"the borrowing level", [](Engine& e) { e.doc.alg.borrowLevel = 1; }},
        {"the filing status", [](Engine& e) { e.doc.controls.filingStatus = kFilingSingle; }},
        {"the Social Security age", [](Engine& e) { e.doc.plan.ssAge += 1; updateSSEvent(e.doc); }},
        {"Social Security", [](Engine& e) { e.doc.plan.ssIncome += 1000; updateSSEvent(e.doc); }},
        {"other income", [](Engine& e) { e.doc.plan.otherIncome += 3000; }},
        {"taxes deferred until death", [](Engine& e) { e.doc.alg.deferTaxes = !e.doc.alg.deferTaxes; }},
        {"the assets left at death", [](Engine& e) { e.doc.plan.endAssets += 25000; }},
        {"calendar years",
         [](Engine& e) {
             e.doc.alg.calendarYears = !e.doc.alg.calendarYears;
             // Switching calendar years changes how steps line up with the schedule, so the
             // alignment is derived again.
             calcScheduleAlignment(e);
         }},
        {"the tax rate", [](Engine& e) { e.doc.plan.fedTaxRate += 3; }},
        {"the inflation",
         [](Engine& e) {
             Plan& p = e.doc.plan;
             // Future-dollar plans project with inflation 0, so this edit leaves them alone.
             if (e.doc.controls.futureDollarsShown) return;
             p.inflation += 0.5f;
             p.baseInflation = p.inflation;
             e.doc.controls.inflationText = formatRate(p.inflation);
             // The display text, the base rate and the deflator are all updated with the rate, so
             // every place it is read agrees.
             e.st.deflator = static_cast<float>(1.0 / (1.0 + p.inflation / 100.0));
         }},
    };
}

class RunCacheEditsTest : public ::testing::TestWithParam<Build> {};

// One engine keeps its values through a run of edits, each followed by a
// recalculation and every other one by a Calc; another keeps nothing from one
// projection to the next. After every step they agree bit for bit.
TEST_P(RunCacheEditsTest, KeptValuesAgreeWithNoneKeptThroughARunOfEdits) {
    PlanDocument keptDoc;
    Engine kept(keptDoc);
    GetParam()(kept);
    PlanDocument noneDoc;
    Engine none(noneDoc);
    GetParam()(none);
    // keepNothing makes the second engine work every projection out from the plan alone, which is
    // the reference for the engine that keeps values.
    none.caches.keepNothing = true;
    calcGoal(kept);
    calcGoal(none);
    expectSameFigures(kept, none);
    // A Calc follows every other edit, taking the buttons in turn: edit 0 uses 8, edit 2 uses 1,
    // and edit 16 wraps back to 8.
    const int buttons[] = {8, 1, 9, 7, 6, 11, 2, 3};
    int n = 0;
    for (const Change& edit : editsInARow()) {
        SCOPED_TRACE(edit.what);
        edit.apply(kept);
        edit.apply(none);
        calcGoal(kept);
        calcGoal(none);
        expectSameFigures(kept, none);
        if (n % 2 == 0) {
            const int button = buttons[(n / 2) % std::size(buttons)];
            SCOPED_TRACE("Calc " + std::to_string(button));
            calcButton(kept, button);
            calcButton(none, button);
            expectSameFigures(kept, none);
        }
        ++n;
    }
}

// The names must stay in the order of the plans passed to Values below.
std::string editsPlanName(const ::testing::TestParamInfo<Build>& info) {
    static const char* const kNames[] = {"Reference", "WorstCase", "Retired",    "Borrowing",
                                         "Sepp",      "FutureDollars", "SpendingReduction"};
    return kNames[info.index];
}

INSTANTIATE_TEST_SUITE_P(Plans, RunCacheEditsTest,
                         ::testing::Values(testplans::buildReferencePlan, testplans::buildWorstCasePlan,
                                           testplans::buildRetiredPlan, testplans::buildBorrowingPlan,
                                           testplans::buildSeppPlan, testplans::buildFutureDollarsPlan,
                                           testplans::buildSpendingReductionPlan),
                         editsPlanName);

// Inside a projection the category sums come from the kept steps; outside they
// are summed event by event. Both give the same amounts, taxable parts and
// scratch values, over every step length and every kind of event.
TEST(RunCacheEventsTest, KeptSumsEqualSumsEventByEvent) {
    PlanDocument doc;
    Engine e(doc);
    testplans::buildSeppPlan(e);
    // A one-day sale and an annuity with its own inflation rate add event kinds the Sepp plan does
    // not have.
    testplans::addEvent(doc, "Home Sale", 90000, 0, makeDate(2030, 5, 1), makeDate(2030, 5, 1));
    EventFields annuity;
    annuity.name = "Annuity";
    annuity.taxable = 6000;
    annuity.start = makeDate(2016, 7, 1);
    annuity.end = makeDate(2045, 7, 1);
    annuity.inflAdj = true;
    annuity.inflType = 2;
    annuity.inflRate = 1.5;
    annuity.taxed = true;
    doc.events.appendEvent(annuity);
    calcNetWorth(e);

    struct Sums {
        double values[10];
        double taxable[4];
        double penaltyBase[6];
        float conversion[6];
    };
    // Each call may overwrite tp, the penalty base and the conversion total, so every value is
    // recorded right after the call that sets it.
    const auto sumsAt = [&](float t) {
        Sums s{};
        double tp = 0;
        // Seeding a leftover conversion total shows whether both ways of summing reset or keep it
        // in the same way.
        e.st.eventConversionTotal = 0.25f;  // a total an earlier evaluation left
        s.values[0] = genEventsForYear(e, t, tp);
        s.taxable[0] = tp;
        s.penaltyBase[0] = e.st.penaltyBase;
        s.conversion[0] = e.st.eventConversionTotal;
        s.values[1] = taxableEventsForYear(e, t, tp);
        s.taxable[1] = tp;
        s.conversion[1] = e.st.eventConversionTotal;
        s.values[2] = taxFreeEventsForYear(e, t, tp);
        s.taxable[2] = tp;
        s.penaltyBase[2] = e.st.penaltyBase;
        s.conversion[2] = e.st.eventConversionTotal;
        s.values[3] = taxDefEventsForYear(e, t, tp);
        s.taxable[3] = tp;
        s.penaltyBase[3] = e.st.penaltyBase;
        s.conversion[3] = e.st.eventConversionTotal;
        s.values[4] = taxableEventsNet(e, t);
        s.values[5] = genEventsNet(e, t);
        s.values[6] = taxDefEventsNet(e, t);
        s.conversion[4] = e.st.eventConversionTotal;
        s.values[7] = taxFreeEventsNet(e, t);
        s.penaltyBase[4] = e.st.penaltyBase;
        s.conversion[5] = e.st.eventConversionTotal;
        s.values[8] = allEventsNet(e, t);
        s.penaltyBase[5] = e.st.penaltyBase;
        return s;
    };
    // Each step length is tried at t = 0.25, 0.75, … up to 49.75.
    for (const double yf : {1.0, 0.5, 0.2506849315, 0.75}) {
        for (float t = 0.25f; t < 50; t += 0.5f) {
            SCOPED_TRACE(std::to_string(t) + " years, steps of " + std::to_string(yf));
            e.st.yearFraction = yf;
            // Balances a step might hold, so that the rule for early tax-free
            // withdrawals has something to judge.
            e.st.taxFreeBal = 30000 + 1000 * t;
            e.st.rothEarnings = 12000;
            const Sums eventByEvent = sumsAt(t);
            Sums kept{};
            NetEvents net;
            {
                // Inside the scope the first call stores the step and the second reads it back.
                // That second result must match the event-by-event sums taken outside the scope.
                const ProjectionScope scope(e);
                sumsAt(t);  // keeps the step
                kept = sumsAt(t);
                net = netEventsForYear(e, t);
            }
            EXPECT_TRUE(sameBitsOf(kept, eventByEvent));
            // netEventsForYear yields all four category nets in one call, and each must match the
            // separate net call.
            EXPECT_TRUE(sameBitsOf(net.generic, eventByEvent.values[5]));
            EXPECT_TRUE(sameBitsOf(net.taxable, eventByEvent.values[4]));
            EXPECT_TRUE(sameBitsOf(net.taxDef, eventByEvent.values[6]));
            EXPECT_TRUE(sameBitsOf(net.taxFree, eventByEvent.values[7]));
        }
    }
}

// Resetting the table clears every row a projection wrote, the closing row included.
TEST(ResultsResetTest, ClearsEveryRowAProjectionWrote) {
    PlanDocument doc;
    Engine e(doc);
    testplans::buildWorstCasePlan(e);
    calcGoal(e);
    const int endRow = e.res.endRow;
    // The worst case guarantees a long table, so the clearing covers many rows.
    ASSERT_GT(endRow, 50);
    doc.plan.taxableAssets = 1;
    doc.plan.taxDefAssets = 2;
    doc.plan.taxFreeAssets = 3;
    e.res.resetResults(doc);
    EXPECT_EQ(e.res.resTaxable[0], 1);
    EXPECT_EQ(e.res.resTaxDef[0], 2);
    EXPECT_EQ(e.res.resTaxFree[0], 3);
    // The loop runs to endRow + 1 so that the row after the last one is checked as well.
    for (int i = 1; i <= endRow + 1; ++i) {
        SCOPED_TRACE(i);
        for (const double v : {static_cast<double>(e.res.resTime[i]), e.res.resTotal[i],
                               e.res.resTaxable[i], e.res.resTaxDef[i], e.res.resTaxFree[i],
                               static_cast<double>(e.res.resTax[i]), e.res.resRothBasis[i],
                               e.res.resShortfall[i], e.res.resTaxableIncome[i],
                               static_cast<double>(e.res.resRMD[i]),
                               static_cast<double>(e.res.resDeductions[i])}) {
            EXPECT_EQ(v, 0);
        }
        EXPECT_FALSE(e.res.resPenalty[i]);
        EXPECT_FALSE(e.res.resSepp[i]);
    }
    EXPECT_EQ(e.res.endRow, 0);
    EXPECT_EQ(e.res.resRow, 0);
    EXPECT_EQ(e.res.firstRMD[0], 0);
}

}  // namespace
}  // namespace kv
