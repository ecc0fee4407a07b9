#pragma once
// Plans reached with extreme but accepted entries (ages, life expectancy,
// returns, inflation and tax rates at the limits of their boxes, 41 Financial
// Events, 31 dependents), on which the Calcs and Optimize were once slowest: a
// search that cannot reach its target over up to 300 years of projections.

#include <algorithm>
#include <cmath>
#include <string>

#include "../tests/engine/golden_plans.h"
#include "engine/engine.h"
#include "engine/solver.h"
#include "model/format.h"

namespace kv::bench {

struct ExtremePlan {
    const char* name;
    double age, ret, dist, death, preRoi, postRoi, inflation, fedTax, stateTax, ssAge, ssIncome;
    double assets, contrib, income, otherIncome, endAssets;
    int events, firstEventKind, borrow, tdMin, deps;
    bool sepp, defer, roth, calendar, rrp, early401k, future;
};

// The slowest plans found among several hundred drawn at the limits of the
// boxes: the first four took 3 to 9 seconds for some Calcs; the next two are
// the slowest Calcs left once a search that cannot succeed ends early; Optimize
// took 29 to 36 seconds on the last three.
inline constexpr ExtremePlan kExtremePlans[] = {
    {"NewbornRetiredRich", 0.05, 0.05, 30, 300, 200, 200, 3, 99, 0, 100, 0,
     1e9, 1e4, 4e4, 1e4, 1e9, 41, 3, 1, 0, 31, false, false, false, false, false, false, false},
    {"HyperInflation", 45, 45, 45, 300, 0, 200, 1000, 99, 0, 62, 0,
     1e9, 1e9, 1e9, 0, 1e9, 41, 1, 1, 0, 31, true, true, true, true, false, false, false},
    {"NoReturnsHugeSocialSecurity", 20, 45, 45, 200, 0, 0, 1000, 0, 99, 0, 1e9,
     0, 1e9, 0, 0, 0, 41, 0, 0, 0, 31, false, false, true, true, true, true, false},
    {"Age199", 199, 199, 199, 199.1, 0, 200, 0, 99, 0, 62, 1e9,
     -1e6, 0, 1e9, 0, 0, 41, 1, 0, -1, 0, true, false, false, false, false, false, false},
    {"Age199To300", 199, 199, 199, 300, 0, 5, 3, 99, 0, 100, 0,
     -1e6, 1e4, 4e4, 1e9, 1e5, 41, 2, 1, 5, 31, false, false, false, true, false, false, false},
    {"NewbornHyperInflation", 0.05, 65, 65, 300, 200, 5, 1000, 0, 5, 62, 0,
     -1e6, 1e9, 4e4, 1e4, 1e9, 41, 0, 1, 5, 31, true, true, true, false, false, false, false},
    {"DistributionsFrom150", 45, 45, 150, 300, 0, 200, 0, 0, 0, 100, 3e4,
     1e5, 1e9, 4e4, 0, 1e9, 41, 2, 1, 0, 31, true, true, false, true, false, false, false},
    {"HugeContributionsAndOtherIncome", 20, 65, 65, 200, 200, 5, 0, 25, 0, 62, 3e4,
     -1e6, 1e9, 4e4, 1e9, 1e5, 41, 0, 0, -1, 31, true, true, true, true, true, false, false},
    {"RetiredAt70HugeSocialSecurity", 70, 70, 70, 200, 0, 5, 0, 99, 0, 0, 1e9,
     1e9, 1e4, 1e9, 1e4, 1e9, 41, 3, 0, 5, 0, true, false, true, true, false, false, false},
};

inline void buildExtremePlan(Engine& e, const ExtremePlan& x) {
    PlanDocument& doc = e.doc;
    const Date planDate = makeDate(2011, 3, 15);
    testplans::newDefaultPlan(doc, std::floor(planDate - x.age * 365.25), planDate);
    Plan& p = doc.plan;
    p.yearsToRet = std::max(0.0, x.ret - p.curAge);
    p.distStartAge = std::max(x.dist, static_cast<double>(p.curAge) + p.yearsToRet);
    p.distAtRet = p.distStartAge == p.curAge + p.yearsToRet ? 1 : 0;
    doc.controls.deathText = formatRate(std::max(x.death, p.distStartAge + 0.01));
    p.distYears = deathBoxAge(doc) - p.distStartAge;
    p.preROI = x.preRoi;
    p.postROI = x.postRoi;
    p.inflation = static_cast<float>(x.inflation);
    p.baseInflation = p.inflation;
    doc.controls.inflationText = formatRate(x.inflation);
    p.stateTaxRate = x.stateTax;
    p.fedTaxRate = x.fedTax + x.stateTax;
    p.ssAge = x.ssAge;
    p.ssIncome = x.ssIncome;
    updateSSEvent(doc);
    p.taxDefAssets = x.assets;
    p.taxableAssets = x.assets / 3;
    p.taxFreeAssets = x.assets / 5;
    p.taxDefContrib = x.contrib;
    p.taxableContrib = x.contrib / 2;
    p.taxFreeContrib = x.contrib / 4;
    p.goalIncome = x.income;
    p.otherIncome = x.otherIncome;
    p.endAssets = x.endAssets;
    AlgorithmSettings& a = doc.alg;
    a.borrowLevel = x.borrow;
    a.tdWithdrawMin = x.tdMin;
    a.borrowRate = 12;
    a.allowSepp = x.sepp;
    a.accelSepp = x.sepp;
    a.seppAmortize = x.sepp;
    a.seppShare = 0.5f;
    a.seppRate = 5;
    a.seppToMinDist = x.sepp;
    a.seppConvertAge = 0;
    a.allowEarlyTD = true;
    a.deferTaxes = x.defer;
    a.rothConvert = x.roth;
    a.calendarYears = x.calendar;
    a.yearStartMonth = 7;
    a.yearStartDay = 19;
    a.rrpOn = x.rrp;
    a.rrpRate = 0.2f;
    a.rrpMinIncome = 1000;
    a.early401kOn = x.early401k;
    a.early401kAmt = 50000;
    for (int i = 0; i < x.deps; ++i) {
        a.depStart[i] = planDate + 365.0 * i;
        a.depEnd[i] = planDate + 365.0 * (i + 40);
    }
    // Events of every kind spread over the whole plan, a seventh of them of a
    // billion dollars, some lasting until death, at every inflation setting.
    const double span = (p.distStartAge + p.distYears - p.curAge) * 365.25;
    for (int i = 0; i < x.events; ++i) {
        EventFields f;
        f.name = "E" + std::to_string(i);
        const double amount = (i % 2 ? 1 : -1) * (i % 7 == 0 ? 1e9 : 5000.0 + 100 * i);
        switch ((x.firstEventKind + i) % 6) {
            case 0: f.generic = amount; break;
            case 1: f.taxable = amount; break;
            case 2:  // a Roth conversion
                f.taxDef = -std::fabs(amount);
                f.taxFree = std::fabs(amount);
                break;
            case 3: f.taxFree = amount; break;
            case 4: f.taxDef = amount; break;
            default:
                f.generic = amount;
                f.taxable = std::fabs(amount) / 2;
                break;
        }
        f.start = std::floor(planDate + span * i / 41.0);
        f.end = i % 3 == 0 ? f.start : std::floor(planDate + span * (i + 10) / 41.0);
        f.toDeath = i % 4 == 1;
        f.inflAdj = i % 2 == 0;
        f.taxed = i % 3 != 2;
        f.penalty = i % 2 == 1;
        f.inflType = i % 3;
        f.inflRate = i % 5 == 0 ? 100 : -99 + 10 * (i % 20);
        testplans::addEventFields(doc, f);
    }
    if (x.future) {
        p.baseInflation = p.inflation;
        p.inflation = 0;
        p.futureDollars = true;
        doc.controls.futureDollarsShown = true;
    }
    testplans::deriveProjectionFactors(e);
    if (x.future) e.st.deflator = 1;
}

}  // namespace kv::bench
