#pragma once
// The plans the report tests print: one with Financial Events of every kind,
// one already retired, one that borrows, one that takes 72(t) payments. Each
// is built as the Planner would hold it (new-plan defaults, then the user's
// changes) and solved once with calcGoal in today's dollars.

#include <string>

#include "engine/engine.h"
#include "engine/plan_rules.h"
#include "engine/recalc.h"
#include "engine/reference_plan.h"
#include "model/plan_document.h"

namespace kv::testplans {

// The day the reports are printed.
inline Date reportDay() { return makeDate(2011, 6, 1); }

inline EventFields eventFields(const std::string& name, Date start, Date end) {
    EventFields f;
    f.name = name;
    f.start = start;
    f.end = end;
    return f;
}

inline void addAccount(PlanDocument& doc, const std::string& name, const std::string& value,
                       const std::string& owner, const std::string& taxType,
                       const std::string& alloc) {
    Accounts& a = doc.accounts;
    const int i = accountCount(a) + 1;
    a.acctName[i] = name;
    a.acctValue[i] = value;
    a.acctOwner[i] = owner;
    a.acctTaxType[i] = taxType;
    a.acctAlloc[i] = alloc;
    a.acctContrib[i] = "0";
    a.acctCount = std::to_string(i);
}

// A 45-year-old couple retiring at 62 with events of every kind: generic,
// taxable, tax-deferred and tax-free amounts, deposits and withdrawals,
// one-time and yearly, inflation-adjusted at the base rate, base plus an
// offset and a fixed rate, taxed and penalised, until death, a Roth
// conversion, a net-zero pair and a disabled event. Assets entered in the
// Interview by category and class (so the report breaks them down), living
// expenses, deducted taxes on savings, Reality Retirement Planning, a
// probability from the Monte Carlo history. Names carry &, <, > and accents.
inline void buildEventsPlan(Engine& e) {
    PlanDocument& doc = e.doc;
    newDefaultPlan(doc, makeDate(1966, 3, 15), makeDate(2011, 3, 15));
    Plan& p = doc.plan;
    p.planName = "Smith & Söhne <Family>";
    doc.app.planPath = "/home/ana/plans/smith&söhne.tdw";
    doc.client.clientName = "Zoë O'Brien & <Partner>";
    p.yearsToRet = 62 - p.curAge;
    p.distStartAge = 62;
    p.distYears = 88 - p.distStartAge;
    doc.controls.deathText = "88.00";
    p.taxesFromSavings = 1;
    p.taxDefContrib = 12000;
    p.taxableContrib = 6000;
    p.taxFreeContrib = 3000;
    p.goalIncome = 50000;
    p.otherIncome = 4000;

    InterviewDetail& v = doc.intvw;
    v.assetEntryMethod = -1;
    v.intvw401kStocks = 90000, v.intvw401kBonds = 40000, v.intvw401kCash = 5000;
    v.intvwIRAStocks = 30000, v.intvwIRABonds = 10000, v.intvwIRACash = 5000;
    v.intvwFundsStocks = 25000, v.intvwFundsBonds = 15000, v.intvwCashCDs = 20000;
    v.intvwOtherTaxableCash = 4500;
    v.intvwRothStocks = 12000, v.intvwRothBonds = 6000, v.intvwRothCash = 2000;
    v.intvwMuni = 5000;
    v.intvwDebts = -7500;
    v.intvwRothBasis = 14000.5f;
    v.intvwFoodMo = 900, v.intvwUtilitiesMo = 300, v.intvwHousingMo = 1400;
    v.intvwHomeAutoMo = 250, v.intvwInsuranceMo = 400, v.intvwMedicalMo = 350;
    v.intvwCharityMo = 100, v.intvwOtherMo = 200;
    v.intvwPropertyTaxYr = 3600, v.intvwTravelYr = 5000, v.intvwEducationYr = 0;
    v.intvwOtherYr = 1200;
    // The Interview's transfer: its sums become the Planner's assets, its
    // debts the plan's.
    sumInterviewAssets(doc, p.taxableAssets, p.taxDefAssets, p.taxFreeAssets);
    p.debtTotal = -v.intvwDebts;

    doc.alg.rrpOn = true;
    doc.alg.rrpMinIncome = 30000;
    doc.alg.probMix = 2;
    doc.alg.calendarYears = false;
    doc.mix.stockPct = 60, doc.mix.bondPct = 30, doc.mix.cashPct = 10;
    doc.mix.mixROI = 8.25f;

    FinancialEvents& ev = doc.events;
    EventFields f = eventFields("Mortgage Payments", makeDate(2011, 3, 15), makeDate(2026, 3, 15));
    f.generic = -14000;
    ev.appendEvent(f);
    f = eventFields("College <Tuition> & Fees", makeDate(2018, 9, 1), makeDate(2022, 6, 1));
    f.generic = -25000, f.inflAdj = true, f.inflType = 1, f.inflRate = 2;
    ev.appendEvent(f);
    f = eventFields("Inheritance", makeDate(2016, 7, 1), makeDate(2016, 7, 1));
    f.taxable = 100000;
    ev.appendEvent(f);
    f = eventFields("Pension", kRetirementAgeDate, makeDate(2099, 1, 1));
    f.generic = 12000, f.inflAdj = true, f.taxed = true, f.toDeath = true;
    ev.appendEvent(f);
    f = eventFields("Roth Conversion", makeDate(2013, 1, 1), makeDate(2013, 1, 1));
    f.taxDef = -20000, f.taxFree = 20000, f.taxed = true;
    ev.appendEvent(f);
    f = eventFields("IRA Early Withdrawal", makeDate(2014, 5, 1), makeDate(2014, 5, 1));
    f.taxDef = -10000, f.taxed = true, f.penalty = true;
    ev.appendEvent(f);
    f = eventFields("Roth Withdrawal", makeDate(2017, 2, 1), makeDate(2017, 2, 1));
    f.taxFree = -5000, f.taxed = true, f.penalty = true;
    ev.appendEvent(f);
    f = eventFields("Car Sale & Purchase", makeDate(2012, 8, 1), makeDate(2012, 8, 1));
    f.generic = 5000, f.taxable = -5000;
    ev.appendEvent(f);
    f = eventFields("Café Renovation", makeDate(2015, 4, 1), makeDate(2015, 4, 1));
    f.generic = -8000;
    ev.appendEvent(f);
    f = eventFields("Annuity Income", kDistStartAgeDate, makeDate(2099, 1, 1));
    f.taxable = 6000, f.inflAdj = true, f.inflType = 2, f.inflRate = 2, f.taxed = true,
    f.penalty = true, f.toDeath = true;
    ev.appendEvent(f);
    f = eventFields("Gifts to Grandchildren", makeDate(2030, 1, 1), makeDate(2035, 1, 1));
    f.taxFree = 2000;
    ev.appendEvent(f);
    f = eventFields("Disabled Gift", makeDate(2020, 1, 1), makeDate(2020, 1, 1));
    f.taxable = 50000;
    ev.appendEvent(f);
    ev.evOff[ev.eventCount] = true;
    f = eventFields("Home Sale", makeDate(2040, 1, 1), makeDate(2040, 1, 1));
    f.generic = 150000;
    ev.appendEvent(f);

    e.prob.histLoaded = true;
    e.prob.probPre = 87;
    e.prob.probPost = 72;
    e.prob.probPlan = 64;
    deriveProjectionFactors(e);
}

// A retired single person of 68 who preserves the assets: no savings
// schedule, the Pre-Retirement Plan switched off, assets from an asset list
// with a car loan among them, required minimum distributions from 70.
inline void buildRetiredPlan(Engine& e) {
    PlanDocument& doc = e.doc;
    newDefaultPlan(doc, makeDate(1943, 1, 20), makeDate(2011, 3, 15));
    Plan& p = doc.plan;
    p.planName = "Retired";
    doc.app.planPath = "/home/lee/retired.tdw";
    doc.controls.preToggle = 0;
    doc.controls.consume = false;
    doc.controls.filingStatus = kFilingSingle;
    p.ssIncome = 18000;
    p.ssAge = 66;
    updateSSEvent(doc);

    doc.intvw.assetEntryMethod = 1;
    addAccount(doc, "Brokerage at a Very Long Bank Name", "300000", "You", "Bank Account", "Stocks");
    addAccount(doc, "Car Loan", "-12000", "You", "Debt", "Other");
    addAccount(doc, "IRA", "500000", "You", "Traditional IRA", "Moderate Mix");
    addAccount(doc, "Roth", "100000", "Spouse", "Roth IRA", "Bonds");
    double taxable = 0, taxDef = 0, taxFree = 0, c1 = 0, c2 = 0, c3 = 0, debts = 0;
    sumAccountsByCategory(doc, taxable, taxDef, taxFree, c1, c2, c3, debts);
    p.taxableAssets = static_cast<float>(taxable);
    p.taxDefAssets = static_cast<float>(taxDef);
    p.taxFreeAssets = static_cast<float>(taxFree);
    p.debtTotal = static_cast<float>(debts);

    doc.alg.tdWithdrawMin = -1;
    doc.alg.rothConvert = false;
    doc.alg.calendarYears = false;
    p.goalIncome = 60000;
    deriveProjectionFactors(e);
}

// A 40-year-old head of household with little saved and large withdrawals:
// a taxable withdrawal early on drives the taxable balance below zero during
// the savings years, and a vacation home bought in retirement makes the plan
// borrow again.
inline void buildBorrowingPlan(Engine& e) {
    PlanDocument& doc = e.doc;
    newDefaultPlan(doc, makeDate(1971, 5, 10), makeDate(2011, 3, 15));
    Plan& p = doc.plan;
    p.planName = "Borrowing";
    doc.app.planPath = "/home/kim/borrowing.tdw";
    doc.controls.filingStatus = kFilingHeadOfHousehold;
    p.taxableAssets = 8000;
    p.taxDefAssets = 60000;
    p.taxFreeAssets = 10000;
    p.taxableContrib = 2000;
    p.taxDefContrib = 8000;
    p.goalIncome = 35000;
    p.debtTotal = 1500;

    FinancialEvents& ev = doc.events;
    EventFields f = eventFields("New Roof", makeDate(2012, 6, 1), makeDate(2012, 6, 1));
    f.taxable = -40000;
    ev.appendEvent(f);
    f = eventFields("Vacation Home", makeDate(2038, 6, 1), makeDate(2038, 6, 1));
    f.taxable = -250000;
    ev.appendEvent(f);
    deriveProjectionFactors(e);
}

// A 45-year-old retiring at 50 on a large 401(k): 72(t) payments by the
// amortization method, converted to the minimum distribution method at 57.
inline void buildSeppPlan(Engine& e) {
    PlanDocument& doc = e.doc;
    newDefaultPlan(doc, makeDate(1966, 3, 15), makeDate(2011, 3, 15));
    Plan& p = doc.plan;
    p.planName = "Early Retirement 72(t)";
    doc.app.planPath = "/home/sam/sepp.tdw";
    p.yearsToRet = 50 - p.curAge;
    p.distStartAge = 50;
    p.distYears = 85 - p.distStartAge;
    doc.controls.deathText = "85.00";
    p.taxDefAssets = 900000;
    p.taxableAssets = 20000;
    p.taxFreeAssets = 10000;
    p.taxDefContrib = 16500;
    p.goalIncome = 45000;
    AlgorithmSettings& alg = doc.alg;
    alg.allowSepp = true;
    alg.allowEarlyTD = false;
    alg.seppAmortize = true;
    alg.seppRate = 3;
    alg.seppShare = 0.8f;
    alg.seppAccounts = "IRA #1 & #2";
    alg.seppToMinDist = true;
    alg.seppConvertAge = 57;
    alg.accelSepp = true;
    deriveProjectionFactors(e);
}

struct FixturePlan {
    const char* name;
    void (*build)(Engine&);
};

inline constexpr FixturePlan kFixturePlans[] = {
    {"events", buildEventsPlan},
    {"retired", buildRetiredPlan},
    {"borrowing", buildBorrowingPlan},
    {"sepp", buildSeppPlan},
};

}  // namespace kv::testplans
