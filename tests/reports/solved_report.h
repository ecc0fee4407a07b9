#pragma once
// A fixture plan solved in today's dollars, with its report built as the
// report window builds it (Today's Dollars), for the tests that read both.

#include "engine/engine.h"
#include "engine/recalc.h"
#include "model/plan_document.h"
#include "reports/dollar_switch.h"
#include "reports/report_builder.h"
#include "reports/report_plans.h"

namespace kv::testplans {

struct SolvedReport {
    explicit SolvedReport(void (*build)(Engine&)) {
        build(e);
        calcGoal(e);
        PlannerDollarSwitch host(e);
        buildReport(e, host, ReportRequest{false, reportDay()}, report);
    }
    SolvedReport(const SolvedReport&) = delete;
    SolvedReport& operator=(const SolvedReport&) = delete;

    PlanDocument doc;
    Engine e{doc};
    ReportText report;
};

}  // namespace kv::testplans
