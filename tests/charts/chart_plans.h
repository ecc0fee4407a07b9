#pragma once
// Plans the graph and pie tests draw: the engine's reference and worst-case
// plans solved as the Planner leaves them, the Planner's dollar switch done
// with engine calls, and a results table written by hand for exact checks.

#include <QImage>
#include <QString>

#include <cmath>

#include "charts/graph_dollars.h"
#include "engine/engine.h"
#include "engine/recalc.h"
#include "engine/reference_plan.h"

namespace kv::testcharts {

// A plan after the Planner displayed and solved it.
struct SolvedPlan {
    explicit SolvedPlan(void (*build)(Engine&)) {
        build(engine);
        calcGoal(engine);
        doc.app.planComplete = true;
    }
    PlanDocument doc;
    Engine engine{doc};
};

// The Planner's dollar options as the Planner switches them: convert, project again.
class EngineDollarSwitch final : public DollarModeSwitch {
public:
    explicit EngineDollarSwitch(Engine& e) : e_(e) {}

    bool todayDollarsSelected() const override { return !e_.doc.controls.futureDollarsShown; }

    void selectActualDollars() override {
        Plan& p = e_.doc.plan;
        if (!e_.doc.controls.futureDollarsShown) {
            p.baseInflation = p.inflation;
            p.inflation = 0;
            e_.st.deflator = 1;
        }
        p.futureDollars = true;
        e_.doc.controls.futureDollarsShown = true;
        reproject();
    }

    void selectTodayDollars() override {
        Plan& p = e_.doc.plan;
        if (e_.doc.controls.futureDollarsShown) {
            p.inflation = p.baseInflation;
            e_.st.deflator = static_cast<float>(1.0 / (1.0 + p.inflation / 100.0));
        }
        p.futureDollars = false;
        e_.doc.controls.futureDollarsShown = false;
        reproject();
    }

    int projections() const { return projections_; }

private:
    void reproject() {
        e_.doc.app.forceRecalc = true;
        e_.doc.app.planComplete = false;
        e_.doc.app.planComplete = calcGoal(e_).solved;
        // The dollar switch is a display change: the Planner marks the plan changed.
        e_.doc.app.planChanged = true;
        ++projections_;
    }

    Engine& e_;
    int projections_ = 0;
};

// A plan of a 45-year-old retiring at 65 with a hand-written results table of
// whole years: the total rises by 10,000 a year to 65 and falls by 20,000 a
// year after; no events but Social Security, which is disabled.
inline void buildTablePlan(Engine& e) {
    PlanDocument& doc = e.doc;
    // Born exactly 45 x 365.25 days before the plan date, so the age is 45.
    testplans::newDefaultPlan(doc, makeDate(2011, 1, 1) - 45 * kDaysPerYear, makeDate(2011, 1, 1));
    Plan& p = doc.plan;
    p.yearsToRet = 20;
    p.distStartAge = 65;
    p.distYears = 25;
    p.taxableAssets = 100000;
    p.goalIncome = 40000;
    p.taxableContrib = 12000;
    doc.events.evOff[0] = true;
    ResultsTable& r = e.res;
    r.resetResults(doc);
    r.endRow = 45;
    r.retRow = 20;
    for (int k = 0; k <= r.endRow; ++k) {
        r.resTime[k] = static_cast<float>(k);
        const double total = k <= 20 ? 100000.0 + 10000.0 * k : 300000.0 - 20000.0 * (k - 20);
        r.resTotal[k] = total;
        r.resTaxable[k] = total;
    }
}

struct TablePlan {
    TablePlan() { buildTablePlan(engine); }
    PlanDocument doc;
    Engine engine{doc};
};

// A solved plan whose Interview splits the assets 50/30/20 into stocks,
// bonds and cash, and whose ROI calculator proposed 60/30/10.
struct PiePlan : SolvedPlan {
    PiePlan() : SolvedPlan(testplans::buildReferencePlan) {
        InterviewDetail& v = doc.intvw;
        v.assetEntryMethod = -1;
        v.intvw401kStocks = 50000;
        v.intvw401kBonds = 30000;
        v.intvw401kCash = 20000;
        doc.mix.stockPct = 60;
        doc.mix.bondPct = 30;
        doc.mix.cashPct = 10;
        doc.mix.mixROI = 7.25f;
        doc.plan.debtTotal = 1234;
    }
};

// The pixel's colour as red, green, blue.
inline bool hasColour(const QImage& img, double x, double y, int r, int g, int b) {
    const QColor c = img.pixelColor(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
    return c.red() == r && c.green() == g && c.blue() == b;
}

// Saves the picture under $KV_CHART_PICTURES (when set) for a person to look at.
inline void keepPicture(const QImage& img, const char* name) {
    const QByteArray dir = qgetenv("KV_CHART_PICTURES");
    if (dir.isEmpty()) return;
    img.save(QString::fromLocal8Bit(dir) + "/" + QString::fromLatin1(name) + ".png");
}

}  // namespace kv::testcharts
