#include "calculators/roi_calc_rules.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/monte_carlo.h"
#include "engine/plan_rules.h"
#include "model/format.h"
#include "model/historical_returns.h"
#include "model/plan_document.h"

namespace kv {

namespace {

constexpr double kMaxExpectedReturn = 100;
constexpr double kMaxDuration = 100;
constexpr int kMaxDurationTenths = 1000;
constexpr int kLowestTolerance = 5;
constexpr int kHighestTolerance = 95;
// The Planner's return boxes accept 0 to 200 percent.
constexpr double kMaxPlannerRoi = 200;

// The user's own three returns, with the projected return that follows them.
void setUserRois(AssetMix& m, float stock, float bond, float cash) {
    m.stockROI = stock;
    m.bondROI = bond;
    m.cashROI = cash;
    m.roiSource = kRoiUserEntered;
    m.mixROI = static_cast<float>(projectedReturn(m));
}

// The three returns put into their boxes ("#,##0.00") and read back from them.
void showReturnsThroughBoxes(PlanDocument& doc, double stock, double bond, double cash) {
    const auto shown = [](double r) { return static_cast<float>(leadingNumber(formatRate(r))); };
    setUserRois(doc.mix, shown(stock), shown(bond), shown(cash));
}

// A number from 0 to limit, as typed into a box; false for anything else.
bool numberWithin(const std::string& text, double limit, double& v) {
    return readBoxNumber(text, v) && v >= 0 && v <= limit;
}

// The number a text shows as a box would read it; 0 when it is not numeric.
double shownNumber(const std::string& text) {
    double v = 0;
    return readBoxNumber(text, v) ? v : 0;
}

// A box from 0 to `highest` whose refusals leave the value in force:
// "<what> must be numeric", "<what> cannot exceed <highest>", "<what> cannot
// be less than 0".
NumberBoxRule keepInForce(const std::string& what, double highest, double inForce) {
    NumberBoxRule rule;
    rule.notNumeric = what + " must be numeric";
    rule.tooLow = what + " cannot be less than 0";
    rule.shownWhenTooLow = inForce;
    rule.hasHighest = true;
    rule.highest = highest;
    rule.tooHigh = what + " cannot exceed " + numberText(highest);
    rule.shownWhenTooHigh = inForce;
    return rule;
}

BoxCheck setPlannerRoi(Engine& e, double& roi, double& growth, const char* description) {
    const std::string projected = formatRate(e.doc.mix.mixROI);
    BoxCheck r = rangeBoxCheck(projected, roi, 0, kMaxPlannerRoi, description);
    if (r.check) {
        // The Planner keeps the box's value as a single-precision number.
        const float v = static_cast<float>(r.value);
        roi = v;
        growth = 1.0 + v / 100.0;
    }
    // A refusal leaves the plan's return, and the box shows what the plan holds.
    r.value = roi;
    r.text = formatRate(roi);
    return r;
}

}  // namespace

std::array<std::string, 5> periodCaptions(const PlanDocument& doc) {
    std::array<std::string, 5> out;
    const std::string lastYear = std::to_string(doc.tax.taxTableYear - 1);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = std::to_string(kPeriodStartYears[i]) + "-" + lastYear + "*";
    }
    return out;
}

std::array<std::string, 3> expectedReturnTexts(const PlanDocument& doc) {
    return {formatRate(doc.mix.stockROI), formatRate(doc.mix.bondROI),
            formatRate(doc.mix.cashROI)};
}

Check selectPeriod(PlanDocument& doc, int code) {
    double stock = 0, bond = 0, cash = 0;
    if (!historicalRow(doc.hist, code, stock, bond, cash)) {
        return Check::refuse("No historical period has the code " + std::to_string(code));
    }
    showReturnsThroughBoxes(doc, stock, bond, cash);
    doc.mix.roiSource = static_cast<short>(code);
    return Check::accept();
}

void selectUserEntered(PlanDocument& doc) { doc.mix.roiSource = kRoiUserEntered; }

bool selectMonteCarlo(Engine& e, const RoiCalcState& s) {
    if (!e.prob.histLoaded) return false;
    PlanDocument& doc = e.doc;
    double stock = doc.hist.hist1926Stock;
    double bond = doc.hist.hist1926Bond;
    double cash = doc.hist.hist1926Cash;
    // The trials' averages over the duration; a history too short for it
    // leaves the 1926 averages.
    returnProbability(e, 5, s.duration, stock, bond, cash);
    showReturnsThroughBoxes(doc, stock, bond, cash);
    doc.mix.roiSource = kRoiMonteCarlo;
    return true;
}

void readUserRois(PlanDocument& doc, const std::array<std::string, 3>& boxTexts, std::optional<AssetClass> edited) {
    AssetMix& m = doc.mix;
    // A box the user did not edit that shows the return held, rounded to its
    // two places, stands for that return.
    const auto read = [&](AssetClass c, float held) {
        const std::string& text = boxTexts[static_cast<std::size_t>(c) - 1];
        if (c != edited && text == formatRate(held)) return held;
        return static_cast<float>(leadingNumber(text));
    };
    setUserRois(m, read(AssetClass::Stocks, m.stockROI), read(AssetClass::Bonds, m.bondROI),
                read(AssetClass::Cash, m.cashROI));
}

bool expectedReturnTyped(PlanDocument& doc, const std::array<std::string, 3>& boxTexts,
                         AssetClass changed) {
    double v = 0;
    if (!numberWithin(boxTexts[static_cast<int>(changed) - 1], kMaxExpectedReturn, v)) return false;
    readUserRois(doc, boxTexts, changed);
    return true;
}

BoxCheck expectedReturnLeft(const std::string& text, double inForce) {
    return numberBoxCheck(text, inForce, keepInForce("ROI", kMaxExpectedReturn, inForce));
}

std::string proposedDurationText(const PlanDocument& doc) {
    const Plan& p = doc.plan;
    const double years = doc.controls.postToggle == 1
                             ? (p.distStartAge + p.distYears - p.curAge) / 2
                             : p.yearsToRet;
    return formatRate(years);
}

bool durationTyped(Engine& e, RoiCalcState& s, const std::string& text) {
    double v = 0;
    if (!numberWithin(text, kMaxDuration, v)) return false;
    const int tenths = static_cast<int>(roundHalfEven(10 * v));
    const bool barMoved = tenths != s.durationTenths;
    s.durationTenths = tenths;
    // Every change of the duration bar asks for a new suggestion.
    if (barMoved) suggest(e.doc, s);
    s.duration = static_cast<float>(v);
    if (e.doc.mix.roiSource == kRoiMonteCarlo) selectMonteCarlo(e, s);
    return true;
}

std::string setDuration(Engine& e, RoiCalcState& s) {
    const std::string text = proposedDurationText(e.doc);
    durationTyped(e, s, text);
    return text;
}

std::string durationBarMoved(Engine& e, RoiCalcState& s, int tenths) {
    tenths = std::clamp(tenths, 0, kMaxDurationTenths);
    const std::string text = formatRate(tenths / 10.0);
    durationTyped(e, s, text);
    return text;
}

BoxCheck durationLeft(Engine& e, RoiCalcState& s, const std::string& text) {
    BoxCheck out = numberBoxCheck(text, s.duration, keepInForce("Duration", kMaxDuration, s.duration));
    if (out.check) durationTyped(e, s, text);
    out.value = s.duration;
    out.text = formatRate(s.duration);
    return out;
}

void targetTyped(RoiCalcState& s, const std::string& text) {
    s.targetRoi = static_cast<float>(leadingNumber(text));
}

BoxCheck targetLeft(RoiCalcState& s, const std::string& text) {
    NumberBoxRule rule;
    rule.notNumeric = "ROI must be numeric";
    rule.tooLow = "ROI cannot be negative";
    BoxCheck out = numberBoxCheck(text, s.acceptedTargetRoi, rule);
    // A refused entry does not stay in force: the last accepted target does.
    if (out.check) s.acceptedTargetRoi = static_cast<float>(out.value);
    s.targetRoi = s.acceptedTargetRoi;
    out.value = s.targetRoi;
    out.text = formatRate(s.targetRoi);
    return out;
}

void riskToleranceMoved(PlanDocument& doc, RoiCalcState& s, int tolerance) {
    s.riskTolerance = std::clamp(tolerance, kLowestTolerance, kHighestTolerance);
    suggest(doc, s);
}

void suggestChecked(PlanDocument& doc, RoiCalcState& s, bool checked) {
    if (checked) {
        s.suggestOn = true;
        suggest(doc, s);
    }
    enableSuggest(s, checked);
}

std::vector<std::string> resetActual(Engine& e, RoiCalcState& s) {
    calcCurrentAllocation(e.doc);
    std::vector<std::string> messages = showAllocation(e.doc, s);
    setDuration(e, s);
    enableSuggest(s, false);
    return messages;
}

RoiPerformance performance(Engine& e, const RoiCalcState& s) {
    AssetMix& m = e.doc.mix;
    RoiPerformance out;
    m.mixROI = static_cast<float>(projectedReturn(m));
    out.projectedRoi = m.mixROI;
    out.projectedText = formatRate(m.mixROI);
    if (s.duration != 0) {
        double stock = 0, bond = 0, cash = 0;
        out.probability = returnProbability(e, s.targetRoi, s.duration, stock, bond, cash);
    }
    out.probabilityText = out.probability >= 0 ? std::to_string(out.probability) : "N/A";
    out.risk = calcRisk(e.doc.hist, m, s.duration);
    out.riskText = formatRate(out.risk);
    out.stockShare = m.stockPct / 100.0;
    out.bondAndStockShare = (static_cast<double>(m.stockPct) + m.bondPct) / 100.0;
    out.riskShare = out.risk / 10.0;
    return out;
}

RoiActivation activate(Engine& e, RoiCalcState& s) {
    PlanDocument& doc = e.doc;
    RoiActivation out;
    out.messages = showAllocation(doc, s);
    out.durationText = setDuration(e, s);

    out.monteCarloEnabled = e.prob.histLoaded;
    if (!e.prob.histLoaded && doc.mix.roiSource == kRoiMonteCarlo) doc.mix.roiSource = kRoiFrom1926;

    // The option of the ROI source is selected again, which applies it.
    const int source = doc.mix.roiSource;
    if (source == kRoiUserEntered) {
        readUserRois(doc, expectedReturnTexts(doc));
    } else if (source == kRoiMonteCarlo) {
        selectMonteCarlo(e, s);
    } else {
        // Codes 1..5; any other code (only a damaged file holds one) has no
        // option and leaves the returns alone.
        selectPeriod(doc, source);
    }
    out.returnTexts = expectedReturnTexts(doc);

    doc.mix.mixROI = static_cast<float>(projectedReturn(doc.mix));
    if (s.targetRoi == 0) s.targetRoi = static_cast<float>(shownNumber(formatRate(doc.mix.mixROI)));
    s.acceptedTargetRoi = s.targetRoi;
    out.targetText = formatRate(s.targetRoi);

    out.preButtonsEnabled = doc.controls.preToggle == 1;
    out.postButtonsEnabled = doc.controls.postToggle == 1;
    out.periodCaptions = periodCaptions(doc);
    return out;
}

std::vector<std::string> findForPreRoi(Engine& e, RoiCalcState& s) {
    const std::string target = formatRate(e.doc.plan.preROI);
    setDuration(e, s);
    return calcAssetAlloc(e, s, target);
}

std::vector<std::string> findForPostRoi(Engine& e, RoiCalcState& s) {
    const std::string target = formatRate(e.doc.plan.postROI);
    durationTyped(e, s, formatRate(e.doc.plan.distYears / 2));
    return calcAssetAlloc(e, s, target);
}

BoxCheck setPlannerPreRoi(Engine& e) {
    return setPlannerRoi(e, e.doc.plan.preROI, e.st.preGrowth, "Pre-retirement ROI");
}

BoxCheck setPlannerPostRoi(Engine& e) {
    return setPlannerRoi(e, e.doc.plan.postROI, e.st.postGrowth, "Post-retirement ROI");
}

}  // namespace kv
