#pragma once
// A stand-in for the Planner's today's / actual dollars option, as the report
// reaches it through ReportHost. Selecting the option already selected does
// nothing; selecting the other makes the engine-side changes the Planner's
// dollar switch makes (the inflation the projection uses, the deflator, the
// dollar flags, a forced recalculation) and projects the plan again with
// calcGoal. The Planner's box texts are display only and are left out.

#include <vector>

#include "engine/engine.h"
#include "engine/money_rules.h"
#include "engine/recalc.h"
#include "model/plan_document.h"
#include "reports/report_builder.h"

namespace kv::testplans {

class PlannerDollarSwitch final : public ReportHost {
public:
    explicit PlannerDollarSwitch(Engine& engine) : e_(engine) {}

    void selectDollars(bool future) override {
        selections.push_back(future);
        PlanDocument& doc = e_.doc;
        if (doc.controls.futureDollarsShown == future) return;
        Plan& p = doc.plan;
        if (future) {
            // Actual dollars: the projection runs without inflation, the
            // entered rate kept aside.
            p.baseInflation = p.inflation;
            p.inflation = 0;
            e_.st.deflator = 1;
        } else {
            // Today's dollars: the rate in the inflation box again.
            const float rate = static_cast<float>(inflationBoxRate(doc));
            p.inflation = rate;
            e_.st.deflator = static_cast<float>(1.0 / (1.0 + rate / 100.0));
            p.baseInflation = rate;
        }
        p.futureDollars = future;
        doc.controls.futureDollarsShown = future;
        doc.app.forceRecalc = true;
        doc.app.planComplete = false;
        calcGoal(e_);
        ++projections;
    }

    // Every selection asked for, in order (true = actual dollars).
    std::vector<bool> selections;
    // The selections that changed the mode and projected the plan again.
    int projections = 0;

private:
    Engine& e_;
};

}  // namespace kv::testplans
