#pragma once
// A plan whose distribution years are easy to follow by hand: the plan date is
// also the Distribution Start Age, nothing grows, there is no inflation, no tax
// (every table amount and rate 0), no Social Security, no policy withdrawal and
// Flexible borrowing. Each test turns on what it checks.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/distribution.h"
#include "engine/engine.h"
#include "model/plan_document.h"

namespace kv {

class DistributionFixture : public ::testing::Test {
protected:
    DistributionFixture() {
        Plan& p = doc.plan;
        p.planDate = makeDate(2011, 1, 1);
        p.ssAge = 200;
        doc.controls.inflationText = "0.00";
        doc.controls.filingStatus = kFilingSingle;
        doc.controls.futureDollarsShown = false;
        doc.controls.consume = true;
        doc.tax.taxTableYear = 2011;
        AlgorithmSettings& a = doc.alg;
        a.borrowLevel = -1;
        a.tdWithdrawMin = -1;
        a.borrowRate = 8;
        a.seppShare = 1;
        a.seppRate = 5;
        a.seppAnnuityFactor = 15;
        fillNameTables(doc.accounts);
        doc.accounts.acctCount = "0";
        startAt(62, 1);
        e.st.deflator = 1;
        setReturns(0, 0);
    }

    // The plan date, the age and the distribution start all at `age` (whole
    // years after a birthday on 1 January), with `years` of distributions.
    void startAt(double age, double years) {
        Plan& p = doc.plan;
        p.curAge = static_cast<float>(age);
        p.distStartAge = p.curAge;
        p.yearsToRet = 0;
        p.distYears = years;
        p.birthDate = p.planDate - age * kDaysPerYear;
    }

    // Post-retirement return and inflation, in percent, as the Planner derives
    // the projection's factors from them (today's dollars).
    void setReturns(double postROI, double inflation) {
        doc.plan.postROI = postROI;
        doc.plan.inflation = static_cast<float>(inflation);
        doc.controls.inflationText = std::to_string(inflation);
        e.st.deflator = static_cast<float>(1 / (1 + inflation / 100));
        e.st.postGrowth = 1 + postROI / 100;
    }

    void setBalances(float taxable, float taxDef, float taxFree) {
        e.st.taxableBal = taxable;
        e.st.taxDefBal = taxDef;
        e.st.taxFreeBal = taxFree;
        doc.plan.distStartAssets = taxable + taxDef + taxFree;
    }

    // The same federal rate in every bracket, no deductions, no state tax.
    void flatTax(float rate) {
        for (int s = 1; s <= kFilingStatusCount; ++s) {
            for (int i = 1; i <= kBracketTops; ++i) doc.tax.fedBrackets[s][i] = 1e9f;
        }
        for (int i = 1; i <= kTaxRates; ++i) doc.tax.fedRates[i] = rate;
    }

    // A yearly generic amount (Social Security or a pension) for the whole plan.
    void addGenericIncome(double amount) {
        EventFields f;
        f.name = "Income";
        f.generic = amount;
        f.start = doc.plan.planDate - 400;
        f.end = doc.plan.planDate + 200 * kDaysPerYear;
        ASSERT_TRUE(doc.events.appendEvent(f));
    }

    double run() { return iterateIncomeOverDuration(e); }

    PlanDocument doc;
    Engine e{doc};
};

}  // namespace kv
