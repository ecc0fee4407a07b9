#pragma once
// Plans the solver tests and the engine benchmarks share: the default plan of a
// 45-year-old with five Financial Events, and a worst case that makes every
// projection as long and as busy as the program allows.

#include <string>

#include "engine/engine.h"
#include "engine/life_expectancy.h"
#include "engine/money_rules.h"
#include "model/format.h"
#include "model/historical_returns.h"
#include "model/plan_document.h"
#include "model/tax_tables.h"

namespace kv::testplans {

// What the Planner derives when it displays a plan, before the first projection.
inline void deriveProjectionFactors(Engine& e) {
    const Plan& p = e.doc.plan;
    e.st.deflator = static_cast<float>(1.0 / (1.0 + p.inflation / 100.0));
    e.st.preGrowth = 1 + p.preROI / 100;
    e.st.postGrowth = 1 + p.postROI / 100;
    e.st.solvingRetAge = false;
    calcScheduleAlignment(e);
    calcRothShares(e);
}

inline void addEvent(PlanDocument& doc, const std::string& name, double generic, double taxable,
                     Date start, Date end, bool inflAdj = false, bool taxed = false,
                     bool toDeath = false) {
    EventFields f;
    f.name = name;
    f.generic = generic;
    f.taxable = taxable;
    f.start = start;
    f.end = end;
    f.inflAdj = inflAdj;
    f.taxed = taxed;
    f.toDeath = toDeath;
    doc.events.appendEvent(f);
}

// A new plan for someone born on birthDate, dated planDate, as the Planner's
// defaults make it.
inline void newDefaultPlan(PlanDocument& doc, Date birthDate, Date planDate) {
    loadDefaultTaxTables(doc);
    loadRiskArrays(doc.hist);
    doc.plan.birthDate = birthDate;
    applyNewPlanDefaults(doc, planDate, [](float age) { return lifeExpectancyAge(age); });
}

// The default plan of a 45-year-old (retirement and distributions at 65, life
// expectancy from the table, today's dollars, Consume Assets) with savings in
// all three categories and five Financial Events.
inline void buildReferencePlan(Engine& e) {
    PlanDocument& doc = e.doc;
    newDefaultPlan(doc, makeDate(1966, 3, 15), makeDate(2011, 3, 15));
    Plan& p = doc.plan;
    p.taxDefAssets = 180000;
    p.taxableAssets = 60000;
    p.taxFreeAssets = 25000;
    p.taxDefContrib = 12000;
    p.taxableContrib = 6000;
    p.taxFreeContrib = 3000;
    p.goalIncome = 40000;
    addEvent(doc, "Mortgage Payments", -14000, 0, makeDate(2011, 3, 15), makeDate(2031, 3, 15));
    addEvent(doc, "College Expenses", -25000, 0, makeDate(2020, 9, 1), makeDate(2024, 6, 1), true);
    addEvent(doc, "Inheritance", 0, 100000, makeDate(2030, 7, 1), makeDate(2030, 7, 1));
    addEvent(doc, "Pension", 12000, 0, makeDate(2031, 3, 15), makeDate(2099, 3, 15), true, true, true);
    addEvent(doc, "Home Sale", 150000, 0, makeDate(2040, 1, 1), makeDate(2040, 1, 1));
    deriveProjectionFactors(e);
}

// `count` Financial Events (at most 41): one every two years from 2012, every
// other one lasting five years, a third of them withdrawals, every fourth with
// a taxable amount too, every other one inflation-adjusted, every fifth taxed.
inline void addEventList(PlanDocument& doc, int count) {
    for (int i = 0; i < count && i < kMaxUserEvents; ++i) {
        const int year = 2012 + 2 * i;
        const bool period = i % 2 == 0;
        const double amount = i % 3 == 0 ? -4000.0 - 100 * i : 3000.0 + 100 * i;
        addEvent(doc, "Event " + std::to_string(i + 1), amount, i % 4 == 0 ? 2000.0 : 0.0,
                 makeDate(year, 1 + i % 12, 1), period ? makeDate(year + 5, 1 + i % 12, 1)
                                                       : makeDate(year, 1 + i % 12, 1),
                 i % 2 == 1, i % 5 == 0);
    }
}

// The reference plan with `years` years of distributions and, when events is
// not negative, the first `events` of that list in place of its own five.
inline void buildReferencePlanVariant(Engine& e, double years, int events) {
    buildReferencePlan(e);
    PlanDocument& doc = e.doc;
    Plan& p = doc.plan;
    if (years > 0) {
        p.distYears = years;
        doc.controls.deathText = formatRate(p.distStartAge + years);
    }
    if (events >= 0) {
        doc.events.clearEvents();
        addEventList(doc, events);
    }
    deriveProjectionFactors(e);
}

// Age 20 to 110, all 41 events, borrowing level 1, the widest tax-deferred
// withdrawal policy, 31 dependents and 72(t) payments allowed.
inline void buildWorstCasePlan(Engine& e) {
    PlanDocument& doc = e.doc;
    newDefaultPlan(doc, makeDate(1991, 3, 15), makeDate(2011, 3, 15));
    Plan& p = doc.plan;
    p.distYears = 110 - p.distStartAge;
    doc.controls.deathText = formatRate(p.distStartAge + p.distYears);
    p.taxDefAssets = 20000;
    p.taxableAssets = 5000;
    p.taxFreeAssets = 3000;
    p.taxDefContrib = 8000;
    p.taxableContrib = 3000;
    p.taxFreeContrib = 2000;
    p.goalIncome = 30000;
    doc.alg.borrowLevel = 1;
    doc.alg.tdWithdrawMin = 5;
    doc.alg.allowSepp = true;
    doc.alg.allowEarlyTD = true;
    for (int i = 0; i < kDependentSlots; ++i) {
        doc.alg.depStart[i] = makeDate(2012 + i, 1, 1);
        doc.alg.depEnd[i] = makeDate(2030 + i, 1, 1);
        doc.alg.depLabel[i] = "Dependent " + std::to_string(i + 1);
    }
    addEventList(doc, kMaxUserEvents);
    deriveProjectionFactors(e);
}

// What the user changed before pressing Calc button `index` on a solved plan,
// so that the button's variable has to move.
inline void prepareForButton(PlanDocument& doc, int index) {
    Plan& p = doc.plan;
    switch (index) {
        case 8: p.goalIncome *= 0.9; break;  // a longer life expectancy
        case 9:                              // a later distribution start
            p.distAtRet = 0;
            p.goalIncome *= 1.05;
            break;
        case 10:
        case 11: break;
        default: p.goalIncome *= 1.1; break;  // the variable must afford more income
    }
}

}  // namespace kv::testplans
