#pragma once
// The sections of the plan report, each appending its lines in order. Shared
// by the files that write them; callers outside the library use buildReport.

#include <string>
#include <string_view>

#include "reports/report_builder.h"
#include "reports/report_text.h"

namespace kv {

struct PlanDocument;
struct FinancialEvents;

struct ReportBuild {
    Engine& e;
    PlanDocument& doc;
    ReportHost& host;
    const ReportRequest& request;
    ReportText& out;
};

inline constexpr std::string_view kTodaySuffix = " (Today's Dollars)";
inline constexpr std::string_view kActualSuffix = " (Actual Future Dollars)";

// label, then `value` right-aligned at column `col`, as one line.
void addLabeledField(ReportText& out, std::string_view label, std::string_view value, int col);

// The window header and the profile up to the Post-Retirement Plan (today's dollars).
void writeHeader(ReportBuild& b);
void writeBeginningProfile(ReportBuild& b);
void writeRetirementGoal(ReportBuild& b);
void writePreRetirementPlan(ReportBuild& b);
void writePostRetirementPlan(ReportBuild& b);

// The rest of the profile.
void writeLivingExpenses(ReportBuild& b);
void writeFinancialEvents(ReportBuild& b);
void writeAlgorithmSettings(ReportBuild& b);

// The two schedules in the dollars of `suffix`, then the closing lines.
void writeSavingsSchedule(ReportBuild& b, std::string_view suffix);
void writeDistributionSchedule(ReportBuild& b, std::string_view suffix);
void writeClosingLines(ReportBuild& b);

}  // namespace kv
