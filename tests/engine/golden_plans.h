#pragma once
// Plans beside the reference and worst-case plans that, between them, take the
// engine through every road a projection can take: a retiree with required
// distributions, a plan that borrows, an early retiree on 72(t) payments with
// the age-55 rule, Roth conversion and tax-free withdrawals before 60, Preserve
// Assets, future dollars, and a monthly market history for the Monte Carlo
// probability that any machine builds bit for bit alike.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/monte_carlo.h"
#include "engine/reference_plan.h"
#include "model/settings_store.h"
#include "support/in_memory_settings_store.h"

namespace kv::testplans {

inline void addEventFields(PlanDocument& doc, EventFields f) { doc.events.appendEvent(f); }

// A 70-year-old, already retired (distributions from today), filing single,
// with required distributions from 70.5, a pension, the policy filling the
// second bracket, taxes deferred until death and schedules not aligned to
// calendar years.
inline void buildRetiredPlan(Engine& e) {
    PlanDocument& doc = e.doc;
    newDefaultPlan(doc, makeDate(1940, 8, 20), makeDate(2011, 3, 15));
    Plan& p = doc.plan;
    p.taxDefAssets = 420000;
    p.taxableAssets = 80000;
    p.taxFreeAssets = 35000;
    p.goalIncome = 42000;
    p.endAssets = 50000;
    p.ssIncome = 18000;
    updateSSEvent(doc);
    doc.controls.filingStatus = kFilingSingle;
    doc.alg.calendarYears = false;
    doc.alg.tdWithdrawMin = 2;
    doc.alg.deferTaxes = true;
    EventFields pension;
    pension.name = "Pension";
    pension.generic = 9000;
    pension.start = p.planDate;
    pension.end = p.planDate;
    pension.toDeath = true;
    pension.taxed = true;
    pension.inflAdj = true;
    pension.inflType = 1;  // base inflation less a point
    pension.inflRate = -1;
    addEventFields(doc, pension);
    deriveProjectionFactors(e);
}

// A 50-year-old retiring at 55 whose events withdraw more than the plan holds:
// college costs, a boat loan and a large one-time purchase, with the
// borrowing level "Eliminate borrowing whenever possible" and a borrowing rate
// above the return.
inline void buildBorrowingPlan(Engine& e) {
    PlanDocument& doc = e.doc;
    newDefaultPlan(doc, makeDate(1961, 6, 1), makeDate(2011, 3, 15));
    Plan& p = doc.plan;
    p.yearsToRet = 55 - p.curAge;
    p.distStartAge = 55;
    p.distYears = 90 - p.distStartAge;
    doc.controls.deathText = formatRate(90);
    p.taxDefAssets = 60000;
    p.taxableAssets = 15000;
    p.taxFreeAssets = 10000;
    p.taxDefContrib = 5000;
    p.taxableContrib = 2000;
    p.goalIncome = 25000;
    doc.alg.borrowLevel = 0;
    doc.alg.borrowRate = 9;
    addEvent(doc, "College", -12000, 0, makeDate(2014, 9, 1), makeDate(2022, 6, 1), true);
    addEvent(doc, "Boat Loan", 0, -8000, makeDate(2013, 1, 1), makeDate(2028, 1, 1));
    addEvent(doc, "Purchase", -45000, 0, makeDate(2017, 5, 1), makeDate(2017, 5, 1));
    EventFields withdrawal;
    withdrawal.name = "Early IRA Withdrawal";
    withdrawal.taxDef = -12000;
    withdrawal.start = makeDate(2012, 1, 1);
    withdrawal.end = makeDate(2018, 1, 1);
    withdrawal.taxed = true;
    withdrawal.penalty = true;
    addEventFields(doc, withdrawal);
    deriveProjectionFactors(e);
}

// A 48-year-old retiring and drawing at 50: 72(t) payments by amortization on
// 70% of the tax-deferred money, converted to the Minimum Distribution method
// when safe, the age-55 rule, Roth conversion of the excess, Roth money in the
// tax-free balance, a taxable, penalised tax-free withdrawal before 60, a Roth
// conversion event, a schedule year starting in July and the tax adjusted 10%.
inline void buildSeppPlan(Engine& e) {
    PlanDocument& doc = e.doc;
    newDefaultPlan(doc, makeDate(1963, 2, 10), makeDate(2011, 3, 15));
    Plan& p = doc.plan;
    p.yearsToRet = 50 - p.curAge;
    p.distStartAge = 50;
    p.distYears = 92 - p.distStartAge;
    doc.controls.deathText = formatRate(92);
    p.taxDefAssets = 650000;
    p.taxableAssets = 40000;
    p.taxFreeAssets = 90000;
    p.taxDefContrib = 16500;
    p.taxFreeContrib = 5000;
    p.goalIncome = 45000;
    doc.intvw.intvwRoth = 70000;
    doc.intvw.intvwContribRoth = 5000;
    doc.intvw.intvwRothBasis = 30000;
    AlgorithmSettings& a = doc.alg;
    a.allowSepp = true;
    a.seppAmortize = true;
    a.seppRate = 4.5f;
    a.seppShare = 0.7f;
    a.seppToMinDist = true;
    a.seppConvertAge = 0;
    a.early401kOn = true;
    a.early401kAmt = 60000;
    a.rothConvert = true;
    a.tdWithdrawMin = 1;
    a.fedTaxAdjust = 0.1f;
    a.yearStartMonth = 7;
    a.yearStartDay = 1;
    EventFields taxFree;
    taxFree.name = "Tax-Free Withdrawal";
    taxFree.taxFree = -15000;
    taxFree.start = makeDate(2014, 4, 1);
    taxFree.end = makeDate(2019, 4, 1);
    taxFree.taxed = true;
    taxFree.penalty = true;
    addEventFields(doc, taxFree);
    EventFields conversion;
    conversion.name = "Roth Conversion";
    conversion.taxDef = -20000;
    conversion.taxFree = 20000;
    conversion.start = makeDate(2020, 1, 1);
    conversion.end = makeDate(2023, 1, 1);
    conversion.taxed = true;
    addEventFields(doc, conversion);
    deriveProjectionFactors(e);
}

// The reference plan with Preserve Assets chosen.
inline void buildPreservePlan(Engine& e) {
    buildReferencePlan(e);
    e.doc.controls.consume = false;
}

// The reference plan shown in future dollars, with events inflated at the base
// rate plus an offset and at a fixed rate of their own, one of them entered in
// future dollars.
inline void buildFutureDollarsPlan(Engine& e) {
    buildReferencePlan(e);
    PlanDocument& doc = e.doc;
    Plan& p = doc.plan;
    EventFields care;
    care.name = "Long-Term Care";
    care.generic = -20000;
    care.start = makeDate(2046, 1, 1);
    care.end = makeDate(2051, 1, 1);
    care.inflAdj = true;
    care.inflType = 1;
    care.inflRate = 2;
    addEventFields(doc, care);
    EventFields annuity;
    annuity.name = "Annuity";
    annuity.taxable = 6000;
    annuity.start = makeDate(2032, 7, 1);
    annuity.end = makeDate(2045, 7, 1);
    annuity.inflAdj = true;
    annuity.inflType = 2;
    annuity.inflRate = 1.5;
    annuity.taxed = true;
    annuity.futureDollars = true;
    addEventFields(doc, annuity);
    p.baseInflation = p.inflation;
    p.inflation = 0;
    p.futureDollars = true;
    doc.controls.futureDollarsShown = true;
    deriveProjectionFactors(e);
    e.st.deflator = 1;
}

// The reference plan retiring at 60 with the age-based spending reduction
// ("Reality Retirement Planning"), a floor under the income and a dependent.
inline void buildSpendingReductionPlan(Engine& e) {
    buildReferencePlan(e);
    PlanDocument& doc = e.doc;
    Plan& p = doc.plan;
    p.yearsToRet = 60 - p.curAge;
    p.distStartAge = 60;
    p.distYears = 90 - p.distStartAge;
    doc.controls.deathText = formatRate(90);
    doc.alg.rrpOn = true;
    doc.alg.rrpRate = 0.03f;
    doc.alg.rrpMinIncome = 30000;
    doc.alg.depStart[0] = makeDate(2011, 1, 1);
    doc.alg.depEnd[0] = makeDate(2029, 6, 30);
    doc.alg.depLabel[0] = "Child";
    deriveProjectionFactors(e);
}

// Monthly index levels of kHistorySlots months: a random walk whose yearly
// return is mean + swing x u, u uniform in [-1, 1), drawn from a 64-bit linear
// congruential sequence. Only exact IEEE arithmetic is used, so every machine
// builds the same levels.
inline std::vector<double> syntheticHistory(std::uint64_t seed, double mean, double swing) {
    std::vector<double> levels(kHistorySlots);
    std::uint64_t s = seed;
    double level = 100;
    for (int j = 0; j < kHistorySlots; ++j) {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        const double u = static_cast<double>(s >> 11) * 0x1.0p-52 - 1;
        if (j > 0) level *= 1 + (mean + swing * u) / 12;
        levels[j] = level;
    }
    return levels;
}

// The Planner's side of the analysis with the Planner showing, the history in
// place, and every question answered No.
class SilentProbabilityHost final : public ProbabilityHost {
public:
    bool isPlannerVisible() const override { return true; }
    bool askYesNo(const std::string&) override { return false; }
    void seekHistory(ProbabilityState&) override {}
    SettingsStore& settings() override { return store_; }

private:
    InMemorySettingsStore store_;
};

inline void installSyntheticHistory(ProbabilityState& prob) {
    installHistory(prob, syntheticHistory(1, 0.09, 1.2), syntheticHistory(2, 0.05, 0.3),
                   syntheticHistory(3, 0.035, 0.05));
}

}  // namespace kv::testplans
