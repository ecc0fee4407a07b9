#include "calculators/allocation_search.h"

#include "calculators/calc_checks.h"
#include "engine/engine.h"
#include "engine/monte_carlo.h"
#include "engine/plan_rules.h"
#include "model/format.h"
#include "model/historical_returns.h"
#include "model/plan_document.h"

namespace kv {

namespace {

// The highest probability returnProbability gives.
constexpr float kMaxProbability = 99;

int barIndex(AssetClass c) { return static_cast<int>(c) - 1; }

// The class that is neither a nor b.
AssetClass thirdClass(AssetClass a, AssetClass b) {
    return static_cast<AssetClass>(6 - static_cast<int>(a) - static_cast<int>(b));
}

// The plain text of a single-precision number, as a ratio box receives it.
std::string ratioText(float pct) { return numberText(static_cast<double>(pct)); }

}  // namespace

const char* ratioName(AssetClass c) {
    switch (c) {
        case AssetClass::Stocks: return "Stock";
        case AssetClass::Bonds: return "Bond";
        case AssetClass::Cash: break;
    }
    return "Cash";
}

float& classPct(PlanDocument& doc, AssetClass c) {
    switch (c) {
        case AssetClass::Stocks: return doc.mix.stockPct;
        case AssetClass::Bonds: return doc.mix.bondPct;
        case AssetClass::Cash: break;
    }
    return doc.mix.cashPct;
}

float classPct(const PlanDocument& doc, AssetClass c) {
    return classPct(const_cast<PlanDocument&>(doc), c);
}

Check ratioTyped(PlanDocument& doc, RoiCalcState& s, AssetClass c, const std::string& text,
                 bool byUser) {
    const std::string name = ratioName(c);
    double v = 0;
    if (!readBoxNumber(text, v)) {
        return Check::refuse(name + " ratio must be numeric between 0 and 100");
    }
    const double r = roundHalfEven(v);
    const double limit = 100.0 - s.fixedValue;
    if (r > limit) return Check::refuse(name + " ratio cannot exceed " + numberText(limit));
    if (r < 0) return Check::refuse(name + " ratio cannot be less than 0");

    classPct(doc, c) = static_cast<float>(r);
    int& bar = s.ratioBars[barIndex(c)];
    if (bar != static_cast<int>(r)) {
        bar = static_cast<int>(r);
        // Any change of a ratio bar outside a suggestion ends the suggestion.
        enableSuggest(s, false);
    }
    // The user's change is balanced against the class fixed before it; a 0
    // then makes this class the fixed one.
    if (byUser) balanceAllocation(doc, s, c);
    if (c == s.fixedClass) s.fixedValue = static_cast<float>(r);
    if (r == 0) {
        s.fixedClass = c;
        s.fixedValue = 0;
    }
    return Check::accept();
}

void chooseFixedClass(const PlanDocument& doc, RoiCalcState& s, AssetClass c) {
    s.fixedClass = c;
    s.fixedValue = classPct(doc, c);
}

AssetClass balanceAllocation(PlanDocument& doc, RoiCalcState& s, AssetClass changed) {
    if (changed == s.fixedClass) return changed;
    const AssetClass absorbing = thirdClass(changed, s.fixedClass);
    const float value = static_cast<float>(
        100.0 - (static_cast<double>(classPct(doc, changed)) + classPct(doc, s.fixedClass)));
    classPct(doc, absorbing) = value;
    ratioTyped(doc, s, absorbing, ratioText(value), false);
    return absorbing;
}

double projectedReturn(const AssetMix& m) {
    return (static_cast<double>(m.stockROI) * m.stockPct +
            static_cast<double>(m.bondROI) * m.bondPct +
            static_cast<double>(m.cashROI) * m.cashPct) /
           100.0;
}

std::vector<std::string> showAllocation(PlanDocument& doc, RoiCalcState& s) {
    std::vector<std::string> messages;
    s.fixedValue = 0;
    for (AssetClass c : {AssetClass::Cash, AssetClass::Bonds, AssetClass::Stocks}) {
        const Check k = ratioTyped(doc, s, c, ratioText(classPct(doc, c)), false);
        if (!k) messages.push_back(k.message);
    }
    doc.mix.mixROI = static_cast<float>(projectedReturn(doc.mix));
    return messages;
}

float quality(Engine& e, const RoiCalcState& s, double tgtRoi) {
    if (e.prob.histLoaded && s.duration > 0) {
        double stock = 0, bond = 0, cash = 0;
        return static_cast<float>(returnProbability(e, tgtRoi, s.duration, stock, bond, cash));
    }
    const AssetMix& m = e.doc.mix;
    const HistoricalReturns& h = e.doc.hist;
    const int i = durationIndex(s.duration);
    const double mix = (static_cast<double>(m.bondPct) * m.bondROI +
                        static_cast<double>(m.stockPct) * m.stockROI +
                        static_cast<double>(m.cashPct) * m.cashROI) /
                       100.0;
    // The margin weighs each class by the plain ratio of its expected return
    // to the reference return (the risk factor doubles it and floors it at 2).
    const double margin = (m.stockROI / kStockReferenceReturn * m.stockPct * h.stockRisk[i] +
                           m.bondROI / kBondReferenceReturn * m.bondPct * h.bondRisk[i] +
                           m.cashPct) /
                          100.0;
    if (mix >= tgtRoi + margin) return static_cast<float>(10.0 - calcRisk(h, m, s.duration));
    return 0;
}

std::vector<std::string> calcAssetAlloc(Engine& e, RoiCalcState& s, const std::string& roiText) {
    AssetMix& m = e.doc.mix;
    s.targetRoi = static_cast<float>(leadingNumber(roiText));
    s.acceptedTargetRoi = s.targetRoi;

    // With history every candidate's score is its probability over the same
    // trials, so they are drawn once and each candidate only scored against
    // them. A probability never exceeds 99, so once a candidate reaches it no
    // later one can be strictly better and the search may stop.
    const bool byProbability = e.prob.histLoaded && s.duration > 0;
    ReturnTrials trials;
    if (byProbability) trials = drawReturnTrials(e.prob, m, s.duration);
    float best = 0;
    bool found = false;
    int bestStocks = 0, bestBonds = 0;
    for (int stocks = 0; stocks <= 100 && !(byProbability && best >= kMaxProbability); ++stocks) {
        for (int bonds = 0; bonds <= 100 - stocks && !(byProbability && best >= kMaxProbability);
             ++bonds) {
            m.stockPct = static_cast<float>(stocks);
            m.bondPct = static_cast<float>(bonds);
            m.cashPct = static_cast<float>(100 - (bonds + stocks));
            const float q =
                byProbability
                    ? static_cast<float>(trialsProbability(trials, m, s.targetRoi))
                    : quality(e, s, s.targetRoi);
            // Strictly better only: among equal scores the fewest stocks, then
            // the fewest bonds, win.
            if (q > best) {
                best = q;
                found = true;
                bestStocks = stocks;
                bestBonds = bonds;
            }
        }
    }

    if (found) {
        m.stockPct = static_cast<float>(bestStocks);
        m.bondPct = static_cast<float>(bestBonds);
        m.cashPct = static_cast<float>(100 - (bestStocks + bestBonds));
    } else {
        // Nothing reaches the target: everything into the class with the
        // highest expected return.
        m.stockPct = m.bondPct = m.cashPct = 0;
        if (m.stockROI > m.cashROI || m.bondROI > m.cashROI) {
            (m.stockROI > m.bondROI ? m.stockPct : m.bondPct) = 100;
        } else {
            m.cashPct = 100;
        }
    }
    return showAllocation(e.doc, s);
}

std::vector<std::string> suggest(PlanDocument& doc, RoiCalcState& s) {
    if (!s.suggestOn) return {};
    suggestAllocation(doc, s.durationTenths, s.riskTolerance);
    s.suggesting = true;
    std::vector<std::string> messages = showAllocation(doc, s);
    s.suggesting = false;
    return messages;
}

void enableSuggest(RoiCalcState& s, bool flag) {
    if (s.suggesting && !flag) return;
    s.suggestOn = flag;
}

}  // namespace kv
