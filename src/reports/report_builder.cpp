/*
 * Writes the plan report into a ReportText in one pass. buildReport clears the text and bundles
 * the engine, its document, the host, the request and the text into one ReportBuild, which every
 * section writer appends through in a fixed order. It marks where the profile ends, then switches
 * the Planner's dollars before the schedules. listAssets lays out one owner's accounts in fixed
 * columns.
 */
#include "reports/report_builder.h"

#include "engine/engine.h"
#include "model/format.h"
#include "model/plan_document.h"
#include "reports/report_sections.h"

namespace kv {

void buildReport(Engine& e, ReportHost& host, const ReportRequest& request, ReportText& report) {
    report.clear();
    ReportBuild b{e, e.doc, host, request, report};

    // The profile, in today's dollars (the Retirement Goal selects them).
    writeHeader(b);
    writeBeginningProfile(b);
    writeRetirementGoal(b);
    writePreRetirementPlan(b);
    writePostRetirementPlan(b);
    writeLivingExpenses(b);
    writeFinancialEvents(b);
    writeAlgorithmSettings(b);
    // reportHtml finds the savings heading three lines past this mark, so it must be taken before
    // any schedule line is written.
    report.profileEndLine = report.lastLine();

    // The schedules, in the dollars of the report window.
    host.selectDollars(request.actualDollars);
    const std::string_view suffix = request.actualDollars ? kActualSuffix : kTodaySuffix;
    writeSavingsSchedule(b, suffix);
    writeDistributionSchedule(b, suffix);
    writeClosingLines(b);
}

void listAssets(const Engine& e, const std::string& owner, ReportText& report) {
    const PlanDocument& doc = e.doc;
    const Plan& p = doc.plan;
    const Accounts& a = doc.accounts;
    const float total = p.taxableAssets + p.taxDefAssets + p.taxFreeAssets + p.debtTotal;
    const int rows = accountCount(a);
    for (int i = 1; i <= rows; ++i) {
        if (a.acctOwner[i] != owner) continue;
        double value = 0;
        // A value that does not parse is shown and counted as 0.
        if (!parseNumber(a.acctValue[i], value)) value = 0;
        std::string line = leftChars(a.acctName[i], 20);
        addFld(moneyText(value), 34, line);
        addFld(a.acctOwner[i], 42, line);
        addFld(a.acctTaxType[i], 59, line);
        addFld(a.acctAlloc[i], 77, line);
        // Without any assets there is no share to show.
        if (total != 0) addFld(percentText(value * 100.0 / total), 86, line);
        report.addText(line);
    }
}

}  // namespace kv
