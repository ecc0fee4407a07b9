// Showing future dollars is a display choice. The same plan solved while the
// Planner shows today's dollars and while it shows actual (future) dollars is
// one and the same plan: once the future-dollar figures are deflated back to
// the plan date, the solved values and every balance of the results table
// agree with the today's-dollar ones.
//
// The plans below carry Financial Events of every kind. Some rules count the
// inflation of a step differently in the two modes: the tax tables and
// deductions are inflated to the end of a step while its amounts are inflated
// to its start; the Social Security base amount of today's dollars is
// deflated to the end of the step; and a step shorter than a year deflates by
// simple interest in today's dollars but converts its amounts with the
// exponent of a whole step in future dollars. The plans here therefore run in
// whole years from the plan date (no calendar alignment, whole ages) without
// bracket tax, so that what is compared is the projection and the events.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/golden_plans.h"
#include "engine/recalc.h"

namespace kv {
namespace {

using namespace testplans;

// Events of every kind on top of the reference plan: one-time and continuing,
// each inflation rule, adjusted and fixed amounts, in every category, taxable
// and penalised ones, a Roth conversion, ends tied to the retirement and
// distribution ages, and some that start within the first year.
void buildEveryEventPlan(Engine& e) {
    buildReferencePlan(e);
    PlanDocument& doc = e.doc;
    const Date planDate = doc.plan.planDate;
    const auto add = [&](EventFields f) { ASSERT_TRUE(doc.events.appendEvent(f)) << f.name; };

    EventFields gift;  // one-time, 100 days after the plan date
    gift.name = "Gift";
    gift.generic = 8000;
    gift.start = gift.end = planDate + 100;
    add(gift);

    EventFields car;  // one-time at its own fixed rate, in the first year
    car.name = "Car";
    car.taxable = -25000;
    car.start = car.end = planDate + 300;
    car.inflAdj = true;
    car.inflType = 2;
    car.inflRate = 5;
    add(car);

    EventFields rent;  // a fixed nominal income from the plan date
    rent.name = "Rent";
    rent.taxable = 6000;
    rent.start = planDate;
    rent.end = makeDate(2029, 6, 30);
    rent.inflAdj = false;
    rent.taxed = true;
    add(rent);

    EventFields care;  // base rate plus an offset, until the distribution start
    care.name = "Care";
    care.generic = -3000;
    care.start = makeDate(2015, 5, 1);
    care.end = kDistStartAgeDate;
    care.inflAdj = true;
    care.inflType = 1;
    care.inflRate = 2;
    add(care);

    EventFields early;  // a taxed, penalised withdrawal from tax-deferred money before 60
    early.name = "Early IRA";
    early.taxDef = -7000;
    early.start = makeDate(2013, 2, 1);
    early.end = makeDate(2016, 2, 1);
    early.taxed = true;
    early.penalty = true;
    add(early);

    EventFields roth;  // a Roth conversion until retirement
    roth.name = "Roth Conversion";
    roth.taxDef = -5000;
    roth.taxFree = 5000;
    roth.start = makeDate(2020, 1, 1);
    roth.end = kRetirementAgeDate;
    roth.taxed = true;
    add(roth);

    EventFields tuition;  // a tax-free withdrawal before 60
    tuition.name = "Tuition";
    tuition.taxFree = -4000;
    tuition.start = makeDate(2016, 9, 1);
    tuition.end = makeDate(2019, 6, 1);
    tuition.taxed = true;
    tuition.penalty = true;
    add(tuition);

    EventFields annuity;  // entered in future dollars, paid in the distribution years
    annuity.name = "Annuity";
    annuity.taxable = 9000;
    annuity.start = makeDate(2033, 1, 1);
    annuity.end = makeDate(2043, 1, 1);
    annuity.inflAdj = true;
    annuity.inflType = 2;
    annuity.inflRate = 1.5;
    annuity.taxed = true;
    annuity.futureDollars = true;
    add(annuity);

    EventFields downsize;  // one-time deposit into tax-deferred money late in life
    downsize.name = "Downsize";
    downsize.taxDef = 40000;
    downsize.start = downsize.end = makeDate(2045, 8, 1);
    add(downsize);
    deriveProjectionFactors(e);
}

struct DollarModeCase {
    const char* name;
    void (*build)(Engine&);
    int button;  // -1: calcGoal only
};

void PrintTo(const DollarModeCase& c, std::ostream* os) { *os << c.name << " button " << c.button; }

// Whole-year steps and no bracket tax (see the top of the file).
void inWholeYearsWithoutBracketTax(Engine& e) {
    PlanDocument& doc = e.doc;
    Plan& p = doc.plan;
    doc.alg.calendarYears = false;
    p.yearsToRet = std::round(p.yearsToRet);
    p.distStartAge = p.curAge + static_cast<float>(std::round(p.distStartAge - p.curAge));
    p.distYears = std::round(p.distYears);
    doc.alg.tdWithdrawMin = -1;
    doc.tax.fedRates.fill(0);
    p.stateTaxRate = 0;
    deriveProjectionFactors(e);
}

void showFutureDollars(Engine& e) {
    Plan& p = e.doc.plan;
    p.baseInflation = p.inflation;
    p.inflation = 0;
    p.futureDollars = true;
    e.doc.controls.futureDollarsShown = true;
    e.st.deflator = 1;
}

void solve(Engine& e, int button) {
    ASSERT_TRUE(calcGoal(e).solved);
    if (button >= 0) {
        prepareForButton(e.doc, button);
        ASSERT_TRUE(calcButton(e, button).solved);
    }
}

class DollarModes : public ::testing::TestWithParam<DollarModeCase> {};

TEST_P(DollarModes, FutureDollarsDeflateToTheTodaysDollarPlan) {
    const DollarModeCase& c = GetParam();
    PlanDocument todayDoc, futureDoc;
    Engine today(todayDoc), future(futureDoc);
    for (Engine* e : {&today, &future}) {
        c.build(*e);
        inWholeYearsWithoutBracketTax(*e);
    }
    showFutureDollars(future);
    solve(today, c.button);
    solve(future, c.button);

    const Plan& pt = todayDoc.plan;
    const Plan& pf = futureDoc.plan;
    const double r = 1 + pt.inflation / 100.0;
    const double toDistStart = pt.distStartAge - pt.curAge;
    // Relative to the plan's size: the balances pass through Singles year by year.
    constexpr double kTolerance = 2e-5;

    // The income need counts its inflation from the distribution start, so the
    // solved income of future dollars is that of the first distribution year.
    EXPECT_NEAR(pf.goalIncome / std::pow(r, toDistStart - 1), pt.goalIncome, kTolerance * pt.goalIncome);
    EXPECT_NEAR(pf.retAssets / std::pow(r, pt.yearsToRet), pt.retAssets, kTolerance * pt.retAssets);
    EXPECT_NEAR(pf.distStartAssets / std::pow(r, toDistStart), pt.distStartAssets,
                kTolerance * pt.distStartAssets);
    for (const auto& [name, t, f] : {std::tuple{"yearsToRet", pt.yearsToRet, pf.yearsToRet},
                                     std::tuple{"preROI", pt.preROI, pf.preROI},
                                     std::tuple{"distYears", pt.distYears, pf.distYears}}) {
        EXPECT_NEAR(f, t, 1e-3) << name;
    }

    const ResultsTable& rt = today.res;
    const ResultsTable& rf = future.res;
    ASSERT_EQ(rf.endRow, rt.endRow);
    ASSERT_EQ(rf.retRow, rt.retRow);
    double scale = 1000;
    for (int i = 0; i <= rt.endRow; ++i) scale = std::max(scale, std::fabs(rt.resTotal[i]));
    for (int i = 0; i <= rt.endRow; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        ASSERT_FLOAT_EQ(rf.resTime[i], rt.resTime[i]);
        const double deflate = std::pow(r, rt.resTime[i]);
        EXPECT_NEAR(rf.resTotal[i] / deflate, rt.resTotal[i], kTolerance * scale);
        EXPECT_NEAR(rf.resTaxable[i] / deflate, rt.resTaxable[i], kTolerance * scale);
        EXPECT_NEAR(rf.resTaxDef[i] / deflate, rt.resTaxDef[i], kTolerance * scale);
        EXPECT_NEAR(rf.resTaxFree[i] / deflate, rt.resTaxFree[i], kTolerance * scale);
        EXPECT_NEAR(rf.resRothBasis[i] / deflate, rt.resRothBasis[i], kTolerance * scale);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plans, DollarModes,
    ::testing::Values(DollarModeCase{"every_event", buildEveryEventPlan, -1},
                      DollarModeCase{"every_event", buildEveryEventPlan, 7},
                      DollarModeCase{"every_event", buildEveryEventPlan, 11},
                      DollarModeCase{"reference", buildReferencePlan, -1},
                      DollarModeCase{"preserve", buildPreservePlan, -1},
                      DollarModeCase{"spending_reduction", buildSpendingReductionPlan, -1},
                      DollarModeCase{"worst_case", buildWorstCasePlan, -1}),
    [](const ::testing::TestParamInfo<DollarModeCase>& info) {
        std::string name = info.param.name;
        if (info.param.button >= 0) name += "_calc" + std::to_string(info.param.button);
        return name;
    });

}  // namespace
}  // namespace kv
