#pragma once
// buildReport: the whole plan report, written into a ReportText in one pass.
//
// Order of work: the window header and the profile (Beginning Profile, Assets
// and Liabilities, taxes, Retirement Goal, Pre- and Post-Retirement Plan,
// living expenses, Financial Events, Algorithm Settings), all in today's
// dollars; then, in the dollars the report window shows, the Annual Savings
// Schedule and the Annual Distribution Schedule with their footnotes; then the
// closing disclaimer.
//
// The report reads the plan, the engine's results and the Financial Events
// evaluation. It keeps no copy of the plan and changes none of its figures;
// the only plan value it writes is the Interview's name, filled from the
// client's name when empty (the name the client details window shows). The
// dollar mode belongs to the Planner: the report asks for it through the
// ReportHost, and the Planner's switch projects the plan again.

#include "model/dates.h"
#include "reports/report_text.h"

namespace kv {

struct Engine;

// What the report needs of the Planner window.
class ReportHost {
public:
    virtual ~ReportHost() = default;

    // Selects the Planner's option "Show/Enter Amounts in Actual (Future)
    // Dollars" (future = true) or "... in Today's Dollars". Selecting the
    // option already selected does nothing; selecting the other runs the
    // Planner's dollar switch, which projects the plan again in those dollars
    // (the Results table, the balances at retirement and the solved income
    // then follow the chosen mode).
    virtual void selectDollars(bool future) = 0;
};

struct ReportRequest {
    // The report window's "Actual Dollars" option: the schedules in actual
    // (future) dollars; otherwise in today's dollars.
    bool actualDollars = false;
    // The date printed in the header line.
    Date today = 0;
};

// Rebuilds `report` from the plan and the engine. Leaves the Planner in the
// dollar mode of the schedules; giving the Planner its own mode back is the
// report window's business.
void buildReport(Engine& e, ReportHost& host, const ReportRequest& request, ReportText& report);

// Lines for the accounts of the asset list whose owner is exactly `owner`:
// the name cut to 20 characters, the value as money at column 34, the owner at
// 42, the tax type at 59, the allocation at 77 and the value as a share of the
// total assets (taxable, tax-deferred, tax-free and debts) at 86. With total
// assets of 0 the share column stays empty. No section of the report uses it.
void listAssets(const Engine& e, const std::string& owner, ReportText& report);

}  // namespace kv
