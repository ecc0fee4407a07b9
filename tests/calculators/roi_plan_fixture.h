#pragma once
// The plan the ROI calculator's tests start from: aged 45, retiring at 65,
// living to 90, with the built-in tables and the 1926 returns, its
// allocation 40 / 30 / 30, only the Pre-Retirement switch on.

#include "calculators/roi_calc_rules.h"
#include "model/historical_returns.h"
#include "model/plan_document.h"

namespace kv {

inline void setMix(PlanDocument& doc, float stocks, float bonds, float cash) {
    doc.mix.stockPct = stocks;
    doc.mix.bondPct = bonds;
    doc.mix.cashPct = cash;
}

inline void setUpRoiPlan(PlanDocument& doc) {
    loadRiskArrays(doc.hist);
    setDefaultRois(doc.hist, doc.mix);
    doc.mix.roiSource = kRoiFrom1926;
    doc.tax.taxTableYear = 2011;
    Plan& p = doc.plan;
    p.curAge = 45;
    p.yearsToRet = 20;
    p.distStartAge = 65;
    p.distYears = 25;
    p.preROI = 8;
    p.postROI = 6;
    doc.controls.preToggle = 1;
    doc.controls.postToggle = 0;
    setMix(doc, 40, 30, 30);
}

}  // namespace kv
