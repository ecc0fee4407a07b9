/*
 * Tests for buildReport, which turns a solved plan held by an Engine into the report's text lines,
 * and for listAssets. The fixture builds the reference plan and solves it once. Each test changes
 * the PlanDocument, calls solve() when the change reaches the projected Results, then calls
 * build(); find, has and at read the fixture's report. The dollar-mode test checks the order in
 * which the builder asks the host to switch modes, and the other tests pin line offsets, column
 * ends and section choices, which the detail pane and the HTML output count on.
 */
#include "reports/report_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/plan_rules.h"
#include "engine/recalc.h"
#include "model/format.h"
#include "reports/dollar_switch.h"
#include "reports/report_plans.h"

namespace kv {
namespace {

// A host that never changes the dollar mode: the report then reads the
// results as they stand.
class FixedDollars final : public ReportHost {
public:
    // Ignores every mode request, so nothing re-projects and the builder reads the Results exactly
    // as a test left them.
    void selectDollars(bool) override {}
};

// The reference plan (a 45-year-old with five events), solved as the Planner
// solves a new plan; each test changes what it checks and calls solve().
class ReportBuilderTest : public ::testing::Test {
protected:
    ReportBuilderTest() {
        testplans::buildReferencePlan(e);
        doc.app.planPath = "/plans/reference.tdw";
        calcGoal(e);
    }

    // Re-derives the projection factors before solving, so a test that changes toggles, events or
    // algorithm settings gets Results that match the new inputs.
    void solve() {
        testplans::deriveProjectionFactors(e);
        calcGoal(e);
    }

    // The flag becomes the request's first field and asks for the schedules in actual future
    // dollars; the same report object is filled on every call.
    const ReportText& build(bool actual = false) {
        buildReport(e, host, ReportRequest{actual, testplans::reportDay()}, report);
        return report;
    }

    // Index of the first line whose text (after the indent) starts with `start`; -1 when none.
    int find(const std::string& start, int from = 0) const {
        // Compares the first 3 + start.size() bytes with three spaces plus start, so start must
        // follow the indent exactly; spaces at the front of start match deeper right-aligned
        // labels. A line too short never matches. Example: "Name:" matches "   Name:       José
        // <Jr.> & Co".
        for (int i = from; i < static_cast<int>(report.lines.size()); ++i) {
            if (report.lines[i].compare(0, 3 + start.size(), "   " + start) == 0) return i;
        }
        return -1;
    }
    // True when some line starts with start after the indent.
    bool has(const std::string& start) const { return find(start) >= 0; }
    // Uses .at, so the -1 of a failed find becomes a huge size_t and throws std::out_of_range
    // instead of reading past the lines.
    const std::string& at(int i) const { return report.lines.at(static_cast<std::size_t>(i)); }

    // Declared in this order because each member is built from the one above it, and members are
    // initialised in declaration order.
    PlanDocument doc;
    Engine e{doc};
    testplans::PlannerDollarSwitch host{e};
    ReportText report;
};

// The characters of a line after its indent, one string per character, so
// that columns can be read by position.
std::vector<std::string> columnsOf(const std::string& line) {
    std::vector<std::string> chars;
    // Drops the three-character indent, so index 0 is report column 1.
    std::string rest = line.substr(3);
    while (!rest.empty()) {
        // Takes one character and then erases its byte size, so a multi-byte UTF-8 character such
        // as ö or ™ still counts as one column.
        std::string c = leftChars(rest, 1);
        chars.push_back(c);
        rest.erase(0, c.size());
    }
    return chars;
}

// Only a one-byte ASCII digit counts; a multi-byte character is never a digit.
bool isDigit(const std::string& c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }

// ---------------------------------------------------------------------------
// Dollar modes

TEST_F(ReportBuilderTest, ProfileInTodaysDollarsSchedulesInTheWindowsDollars) {
    build(true);
    // The first request is for today's dollars for the profile, and the second for the schedules'
    // dollars requested by the flag.
    EXPECT_EQ(host.selections, (std::vector<bool>{false, true}));
    EXPECT_EQ(host.projections, 1) << "the Planner was in today's dollars already";
    EXPECT_TRUE(doc.controls.futureDollarsShown) << "left in the schedules' dollars";
    EXPECT_TRUE(has("Retirement Goal (Today's Dollars)"));
    EXPECT_TRUE(has("Annual Savings Schedule 3/15/2011 to "));
    EXPECT_NE(at(find("Annual Savings Schedule")).find("(Actual Future Dollars)"), std::string::npos);
    EXPECT_NE(at(find("Annual Distribution Schedule")).find("(Actual Future Dollars)"),
              std::string::npos);

    // A Planner left in actual dollars still gives a profile in today's dollars.
    const std::string todayAssets = [&] {
        // Qualified so that the lambda calls the fixture's build through the captured this.
        ReportBuilderTest::build(false);
        return at(find("         Net Assets at Retirement:"));
    }();
    // Puts the Planner into actual dollars, then clears the log so that only this build's requests
    // are recorded.
    host.selectDollars(true);
    host.selections.clear();
    build(false);
    // The flag is false here, so both requests ask for today's dollars and the Planner is left in
    // today's dollars.
    EXPECT_EQ(host.selections, (std::vector<bool>{false, false}));
    // The same profile line as the build from today's dollars, so the profile does not depend on
    // the Planner's starting mode.
    EXPECT_EQ(at(find("         Net Assets at Retirement:")), todayAssets);
    EXPECT_FALSE(doc.controls.futureDollarsShown);
}

// ---------------------------------------------------------------------------
// Line positions the detail pane and the HTML output count on

TEST_F(ReportBuilderTest, HeaderAndSectionMarksSitWhereTheReadersLookForThem) {
    build();
    EXPECT_EQ(at(0), "   ");
    EXPECT_EQ(at(1), "   " + std::string(39, ' ') + "Kestrelvane\u2122 Retirement Plan");
    EXPECT_EQ(at(2), "   ");
    EXPECT_EQ(at(3).substr(0, 3 + 33), "   Anonymous    /plans/reference.tdw");
    EXPECT_EQ(textLength(at(3)), 3 + kReportWidth) << "the date ends in column 114";
    EXPECT_EQ(at(3).substr(at(3).size() - 8), "6/1/2011");
    EXPECT_EQ(at(4), "   ");
    EXPECT_EQ(at(5), "   " + std::string(1, kHeadingCode) + ruleLine());
    EXPECT_EQ(at(6), "   Beginning Profile as of 3/15/2011");

    ASSERT_TRUE(report.hasSavingsSchedule);
    ASSERT_TRUE(report.hasDistribSchedule);
    // Offsets from profileEndLine: +2 is the page break, +4 the schedule title, +9 the rule, and
    // row n sits at +9+n, so the first row is at +10, the line other tests start from.
    const int m = report.profileEndLine;
    EXPECT_EQ(at(m), "     Use 100.00% of tax-deferred assets for 72(t)")
        << "the profile ends with the Algorithm Settings";
    EXPECT_EQ(at(m + 2), std::string(kPageBreakLine)) << "the heading block's page break";
    EXPECT_EQ(at(m + 4).substr(0, 27), "   Annual Savings Schedule ");
    EXPECT_EQ(at(m + 7).substr(0, 20), "                    ");
    EXPECT_EQ(at(m + 8).substr(0, 9), "    Year ");
    EXPECT_EQ(at(m + 9), "   " + ruleLine());
    // Row n shows Results row n: its Year column is the year of the row's end.
    for (int n = 1; n <= e.res.retRow; ++n) {
        // A row's end date is the plan date plus its Results time in days, less two; the
        // five-character Year field is a space plus that date's year.
        const Date end = doc.plan.planDate + e.res.resTime[n] * kDaysPerYear - 2;
        EXPECT_EQ(at(m + 9 + n).substr(3, 5), " " + yearText(end)) << n;
    }

    const int s = report.savingsEndLine;
    EXPECT_EQ(at(s + 4).substr(0, 32), "   Annual Distribution Schedule ");
    EXPECT_EQ(at(s + 9), "   " + ruleLine());
    // The distribution rows run from retRow + 1 to endRow, so a blank line and then the footnote
    // follow the last of them.
    const int rows = e.res.endRow - e.res.retRow;
    EXPECT_EQ(at(s + 9 + rows + 1), "   ") << "the row block ends with the last Results row";
    EXPECT_EQ(at(s + 9 + rows + 2), "   *Social Security and Other Taxable Income");

    const int d = report.distribEndLine;
    EXPECT_EQ(at(d + 2), "   " + ruleLine());
    EXPECT_EQ(at(d + 3).substr(0, 30), "   This report is designed to ");
    // The closing rule is at d + 2, the disclaimer starts at d + 3, and the last line is at d +
    // 10.
    EXPECT_EQ(d + 10, report.lastLine()) << "seven disclaimer lines and a blank close the report";
}

TEST_F(ReportBuilderTest, ScheduleColumnsStayInPlaceWhateverMarksFollowAValue) {
    // Each fixture plan is built and solved separately, so no state carries over from the
    // fixture's own plan.
    for (const testplans::FixturePlan& plan : testplans::kFixturePlans) {
        PlanDocument d;
        Engine eng{d};
        plan.build(eng);
        calcGoal(eng);
        testplans::PlannerDollarSwitch sw{eng};
        ReportText r;
        buildReport(eng, sw, ReportRequest{false, testplans::reportDay()}, r);
        // c is the 1-based column where a field ends: cols[c - 1] must be a digit and cols[c],
        // when present, must not be. A mark written after a number is then allowed only after the
        // field's last column.
        auto checkRows = [&](int first, int count, const std::vector<int>& ends) {
            for (int i = first; i < first + count; ++i) {
                const std::vector<std::string> cols = columnsOf(r.lines[static_cast<std::size_t>(i)]);
                for (int c : ends) {
                    // Ensures that cols[c - 1] exists before it is read.
                    ASSERT_LT(static_cast<std::size_t>(c), cols.size() + 1) << plan.name << " line " << i;
                    EXPECT_TRUE(isDigit(cols[static_cast<std::size_t>(c - 1)]))
                        << plan.name << " line " << i << " column " << c;
                    if (static_cast<std::size_t>(c) < cols.size()) {
                        EXPECT_FALSE(isDigit(cols[static_cast<std::size_t>(c)]))
                            << plan.name << " line " << i << " column " << c + 1;
                    }
                }
            }
        };
        if (r.hasSavingsSchedule) {
            // Nine savings fields; column 5 ends the Year field, as in "  1.0".
            checkRows(r.profileEndLine + 10, eng.res.retRow, {5, 12, 24, 36, 48, 60, 72, 84, 98});
        }
        // Without a savings schedule the distribution rows take the same offset from the profile's
        // end.
        const int anchor = r.hasSavingsSchedule ? r.savingsEndLine : r.profileEndLine;
        checkRows(anchor + 10, eng.res.endRow - eng.res.retRow,
                  {5, 12, 23, 34, 45, 56, 67, 78, 89, 100, 113});
    }
}

// ---------------------------------------------------------------------------
// Which sections a plan gets

TEST_F(ReportBuilderTest, ARetiredPlanHasNoSavingsSchedule) {
    PlanDocument d;
    Engine eng{d};
    testplans::buildRetiredPlan(eng);
    calcGoal(eng);
    testplans::PlannerDollarSwitch sw{eng};
    ReportText r;
    buildReport(eng, sw, ReportRequest{false, testplans::reportDay()}, r);
    EXPECT_FALSE(r.hasSavingsSchedule);
    EXPECT_EQ(r.savingsEndLine, 0);
    ASSERT_TRUE(r.hasDistribSchedule);
    // The distribution title takes the +4 offset that the savings title has in a full report.
    EXPECT_EQ(r.lines[static_cast<std::size_t>(r.profileEndLine + 4)].substr(0, 32),
              "   Annual Distribution Schedule ");
}

TEST_F(ReportBuilderTest, ScheduleYearsCountFromTheStartOfEachSchedule) {
    doc.alg.calendarYears = false;
    solve();
    build();
    // With calendarYears off, the first row of each schedule reads 1.0 instead of a calendar year.
    EXPECT_EQ(at(report.profileEndLine + 10).substr(3, 5), "  1.0");
    EXPECT_EQ(at(report.savingsEndLine + 10).substr(3, 5), "  1.0")
        << "the first distribution row counts years since the last savings row";
}

TEST_F(ReportBuilderTest, PostRetirementOffLeavesOutTheDistributionSideOfTheReport) {
    doc.controls.postToggle = 0;
    doc.intvw.intvwFoodMo = 500;
    solve();
    build();
    EXPECT_TRUE(report.hasSavingsSchedule);
    EXPECT_FALSE(report.hasDistribSchedule);
    EXPECT_EQ(report.distribEndLine, 0);
    EXPECT_FALSE(has("Age to Begin Taking Distributions:"));
    EXPECT_FALSE(has("Post-Retirement Plan"));
    EXPECT_FALSE(has("Estimated Living Expenses"));
    EXPECT_FALSE(has("Algorithm Settings"));
    EXPECT_TRUE(has("Planned Financial Events"));
    // With no distribution part, the closing rule sits two lines after the savings footnotes, the
    // same offset it has after the distribution part.
    EXPECT_EQ(at(report.savingsEndLine + 2), "   " + ruleLine())
        << "the closing lines follow the savings footnotes";
}

TEST_F(ReportBuilderTest, NeitherToggleEndsTheProfileWithTheGoalAndTheEvents) {
    doc.controls.postToggle = 0;
    doc.controls.preToggle = 0;
    solve();
    build();
    EXPECT_TRUE(has("Retirement Goal"));
    EXPECT_FALSE(has("Pre-Retirement Plan"));
    EXPECT_FALSE(has("Net Annual Retirement Income"));
    const int events = find("Planned Financial Events");
    // The events still follow the goal when neither plan section is printed.
    ASSERT_GT(events, find("Retirement Goal"));
}

// ---------------------------------------------------------------------------
// Beginning Profile

TEST_F(ReportBuilderTest, NameLineFromTheInterviewOrTheClient) {
    build();
    EXPECT_FALSE(has("Name:"));
    doc.client.clientName = "José <Jr.> & Co";
    build();
    // The name comes from the client and is copied into the Interview.
    EXPECT_EQ(at(find("Name:")), "   Name:       José <Jr.> & Co");
    EXPECT_EQ(doc.intvw.intvwName, "José <Jr.> & Co") << "the client's name stays in the Interview";
    doc.client.clientName = "Someone Else";
    build();
    // Once the Interview holds a name, a new client name does not replace it on the Name line.
    EXPECT_EQ(at(find("Name:")), "   Name:       José <Jr.> & Co");
}

TEST_F(ReportBuilderTest, AssetBreakdownOnlyWhenTheInterviewMatchesThePlannerExactly) {
    InterviewDetail& v = doc.intvw;
    v.intvwIRAStocks = 100000, v.intvwIRABonds = 80000;
    v.intvwFundsStocks = 30000, v.intvwCashCDs = 30000;
    v.intvwRothStocks = 25000;
    const struct {
        float method;
        float taxDefAssets;
        bool table;
    } cases[] = {{0, 180000, false}, {-1, 180000, true}, {1, 180000, true}, {-1, 180001, false}};
    for (const auto& c : cases) {
        v.assetEntryMethod = c.method;
        doc.plan.taxDefAssets = c.taxDefAssets;
        build();
        EXPECT_EQ(has("                                       Stocks       Bonds     Cash Eq       Total"),
                  c.table)
            << c.method << " " << c.taxDefAssets;
        // The line above the Federal Tax Rate line tells which layout was printed: the ROI note
        // after the table, or a blank line.
        const int federal = find("                 Federal Tax Rate:");
        if (c.table) {
            EXPECT_EQ(at(federal - 1).substr(0, 25), "       ROI Calculated fro");
            EXPECT_EQ(at(find("                     Tax-Deferred: ")),
                      "                        Tax-Deferred:   $100,000     $80,000          $0    $180,000");
        } else {
            EXPECT_EQ(at(federal - 1), "   ") << "a blank line before the tax lines";
        }
    }
}

TEST_F(ReportBuilderTest, DebtsPrintedAreThePlansOwnAndTheBuildNeverChangesThem) {
    // Assets entered as an asset list with a car loan; the Interview's fields
    // happen to add up to the same totals but hold other debts.
    doc.intvw.assetEntryMethod = 1;
    doc.plan.debtTotal = 12000;
    doc.intvw.intvwDebts = -500;
    doc.intvw.intvwIRAStocks = 180000;
    doc.intvw.intvwFundsStocks = 60500;
    doc.intvw.intvwRothStocks = 25000;
    const AssetMix mixBefore = doc.mix;
    build();
    // The build never writes back the debt total it prints.
    EXPECT_EQ(doc.plan.debtTotal, 12000);
    EXPECT_EQ(at(find("                      Liabilities:")),
              "                         Liabilities:    ($12,000)");
    EXPECT_EQ(at(find("                     Total Assets:")),
              "                        Total Assets:    $277,000");
    EXPECT_EQ(doc.mix.stockPct, mixBefore.stockPct) << "the asset mix is put back";
    EXPECT_EQ(doc.mix.mixROI, mixBefore.mixROI);

    // Without the table the debts are added back to the taxable assets.
    doc.intvw.assetEntryMethod = 0;
    doc.plan.debtTotal = 1500;
    build();
    EXPECT_EQ(at(find("                      Liabilities:")),
              "                         Liabilities:     ($1,500)");
    EXPECT_EQ(at(find("                          Taxable:")),
              "                             Taxable:               $61,500");
    EXPECT_EQ(doc.plan.debtTotal, 1500);
}

TEST_F(ReportBuilderTest, TaxLinesShowTheFederalRateWithoutTheStateRate) {
    build();
    // Labels are right-aligned so that each colon falls in the same column, and the value starts
    // three spaces after it.
    EXPECT_EQ(at(find("                 Federal Tax Rate:")), "                    Federal Tax Rate:   20.00%");
    EXPECT_EQ(at(find("                   State Tax Rate:")), "                      State Tax Rate:   5.00%");
    EXPECT_EQ(at(find("        Federal Tax Filing Status:")),
              "           Federal Tax Filing Status:   Married/Joint");
    EXPECT_EQ(at(find("          Expected Inflation Rate:")),
              "             Expected Inflation Rate:   3.10%");
}

// ---------------------------------------------------------------------------
// Pre- and Post-Retirement Plan

TEST_F(ReportBuilderTest, PostRetirementMixIsTheFormulasOnlyWithThePreRetirementPlan) {
    doc.mix.stockPct = 10, doc.mix.bondPct = 20, doc.mix.cashPct = 70;
    const AssetMix kept = doc.mix;
    build();
    const int post = find("Post-Retirement Plan");
    // Searches from the Post-Retirement heading, so only that section's allocation line is taken.
    const int mix = find("       Proposed Asset Allocation*:", post);
    EXPECT_EQ(at(mix).find("10.00%"), std::string::npos) << "formula-generated";
    EXPECT_TRUE(has("*This asset allocation is formula-generated"));
    // The formula mix is printed without being stored in the plan's asset mix.
    EXPECT_EQ(doc.mix.stockPct, kept.stockPct);

    doc.controls.preToggle = 0;
    solve();
    build();
    const int post2 = find("Post-Retirement Plan");
    // With the pre-retirement plan off, the Planner's own 10/20/70 mix is printed instead of the
    // formula.
    EXPECT_EQ(at(find("       Proposed Asset Allocation*:", post2)),
              "          Proposed Asset Allocation*:   10.00%      20.00%      70.00%");
    EXPECT_TRUE(has(" It presumes you have used the ROI calculator to determine your best asset allocation."));
}

TEST_F(ReportBuilderTest, ProbabilityLinesOnlyWithHistoryAndAResult) {
    build();
    EXPECT_FALSE(has("     Probability of Reaching Goal:"));
    e.prob.histLoaded = true;
    // probPost of -1 stands for no result, so only the goal's probability line appears.
    e.prob.probPre = 90;
    e.prob.probPost = -1;
    doc.alg.probMix = 1;
    build();
    EXPECT_EQ(at(find("     Probability of Reaching Goal:")), "        Probability of Reaching Goal:   90.00%");
    EXPECT_TRUE(has("Based on Monte Carlo simulation for this time period using your current asset allocation"));
    EXPECT_FALSE(has("    Probability of Meeting Income:"));
}

// ---------------------------------------------------------------------------
// Financial Events and Algorithm Settings

TEST_F(ReportBuilderTest, EventLinesFollowTheEventsAmountsAndFlags) {
    FinancialEvents& ev = doc.events;
    ev.clearEvents();
    // The name is cut to its first 33 characters, and the start and end dates are equal, which
    // makes a one-time event.
    EventFields f = testplans::eventFields("A name much longer than thirty-three characters",
                                           makeDate(2015, 1, 1), makeDate(2015, 1, 1));
    f.taxable = 100, f.inflAdj = true;
    ev.appendEvent(f);
    f = testplans::eventFields("Trade", makeDate(2015, 1, 1), makeDate(2020, 1, 1));
    f.taxable = 5000, f.taxDef = -5000, f.taxed = true;
    ev.appendEvent(f);
    f = testplans::eventFields("Gifts", makeDate(2015, 1, 1), makeDate(2020, 1, 1));
    f.generic = -2000;
    ev.appendEvent(f);
    f = testplans::eventFields("Hidden", makeDate(2015, 1, 1), makeDate(2015, 1, 1));
    f.taxable = 1;
    ev.appendEvent(f);
    // Marks Hidden, the fourth event appended, as off; it prints nothing, yet the blank line after
    // Gifts stays.
    ev.evOff[4] = true;
    solve();
    build();

    const int first = find("A name much longer than thirty-th:");
    ASSERT_GE(first, 0) << "the first 33 characters, flush with the colon";
    EXPECT_EQ(at(first), "   A name much longer than thirty-th:   1/1/2015");
    EXPECT_EQ(at(first + 1), "            Change to Taxable Assets:   $100") << "one-time: no per year";
    EXPECT_EQ(at(first + 2), "                         Non-Taxable") << "no inflation line";
    EXPECT_EQ(at(first + 3), "   ");
    EXPECT_EQ(at(first + 4), "                               Trade:   From 1/1/2015 to 1/1/2020");
    // Tax-deferred changes print before taxable ones, each with "per year" because the event spans
    // years.
    EXPECT_EQ(at(first + 5), "           Change to Deferred Assets:   -$5,000 per year");
    EXPECT_EQ(at(first + 6), "            Change to Taxable Assets:   $5,000 per year");
    EXPECT_EQ(at(first + 7), "                   Source is Taxable") << "and no Income is Taxable";
    EXPECT_EQ(at(first + 8), "   ");
    EXPECT_EQ(at(first + 9), "                               Gifts:   From 1/1/2015 to 1/1/2020");
    EXPECT_EQ(at(first + 10), "            Generic Change to Assets:   -$2,000 per year");
    EXPECT_EQ(at(first + 11), "       Generic Sources May Incur Tax") << "no Source line";
    EXPECT_EQ(at(first + 12), "   ") << "the disabled last event still leaves the blank";
    EXPECT_FALSE(has("                              Hidden:"));
}

TEST_F(ReportBuilderTest, AlgorithmSettingsLines) {
    doc.alg.tdWithdrawMin = 3;
    doc.alg.allowEarlyTD = true;
    build();
    EXPECT_TRUE(has("Always withdraw tax-deferred through 25% bracket"));
    doc.alg.allowEarlyTD = false;
    // Any value above the known brackets is printed as the top bracket, 35%.
    doc.alg.tdWithdrawMin = 40;  // from a damaged plan: the top bracket
    build();
    EXPECT_TRUE(has("While under 59\u00BD, withdraw tax-deferred through 35% bracket"));
    doc.alg.tdWithdrawMin = -1;
    build();
    EXPECT_TRUE(has("Never withdraw more tax-deferred than required"));
    EXPECT_TRUE(has("Allow 72(t) when appropriate"));

    // At 55 the 72(t) lines change to a refusal and the Method line is left out.
    doc.plan.curAge = 55;
    build();
    EXPECT_TRUE(has("Do not allow 72(t) withdrawals"));
    EXPECT_FALSE(has("  Method:"));
}

// ---------------------------------------------------------------------------
// Savings schedule

TEST_F(ReportBuilderTest, DeductedTaxesShowOnTaxableAndTaxFreeSavingsOnly) {
    doc.plan.taxesFromSavings = 1;
    solve();
    build();
    // Offset +11 is the second savings row, so the expected values come from Results index 2.
    const std::vector<std::string> cols = columnsOf(at(report.profileEndLine + 11));
    // The field that ends at column `end` and starts after column `end` - 12.
    auto field = [&](int end) {
        // Joins the non-blank characters of the 12 columns ending at end, removing the padding
        // from the field.
        std::string s;
        for (int c = end - 11; c <= end; ++c) {
            if (cols[static_cast<std::size_t>(c - 1)] != " ") s += cols[static_cast<std::size_t>(c - 1)];
        }
        return s;
    };
    // With taxes taken from savings, the taxable and tax-free columns show 75% of the change, the
    // deferred column shows the full change, and column 60 is the sum of the three.
    const float d = 0.75f;
    const float taxable = e.res.resTaxableChg[2] * d;
    const float taxFree = e.res.resTaxFreeChg[2] * d;
    ASSERT_GT(taxable, 0);
    ASSERT_GT(taxFree, 0);
    EXPECT_EQ(field(24), moneyText(taxable));
    EXPECT_EQ(field(36), moneyText(taxFree));
    EXPECT_EQ(field(48), moneyText(e.res.resTaxDefChg[2]));
    EXPECT_EQ(field(60), moneyText(taxable + taxFree + e.res.resTaxDefChg[2]));
}

// ---------------------------------------------------------------------------
// Names as typed, bad input

TEST_F(ReportBuilderTest, NamesWithMarkupCharactersAndAccentsAppearAsTyped) {
    doc.plan.planName = "Smith & Söhne <Family>";
    doc.events.evName[1] = "Mörtgage & <Escrow>";
    build();
    // Markup characters and accents are kept as typed, and the header still fills exactly 3 +
    // kReportWidth characters.
    EXPECT_EQ(at(3).rfind("   Smith & Söhne <Family>    /plans/reference.tdw  ", 0), 0u);
    EXPECT_EQ(textLength(at(3)), 3 + kReportWidth);
    std::string name;
    // Pads the event name to 33 the same way the builder does, so the expected line lines up with
    // the colon.
    addFld("Mörtgage & <Escrow>", 33, name);
    EXPECT_TRUE(has(name + ":   From 3/15/2011 to 3/15/2031"));
}

TEST_F(ReportBuilderTest, AHeaderLongerThanTheLineStillEndsWithTheDate) {
    doc.plan.planName = std::string(80, 'N');
    doc.app.planPath = "/" + std::string(60, 'p');
    build();
    // The name, four spaces and path already pass the line width, so no padding is added and the
    // date follows the path directly.
    EXPECT_EQ(at(3), "   " + doc.plan.planName + "    " + doc.app.planPath + "6/1/2011");
}

TEST_F(ReportBuilderTest, AnEmptyPlanAndDamagedCountsNeverPrintUndefinedNumbers) {
    Plan& p = doc.plan;
    p.taxableAssets = p.taxDefAssets = p.taxFreeAssets = 0;
    p.taxableContrib = p.taxDefContrib = p.taxFreeContrib = 0;
    p.goalIncome = 0;
    doc.events.clearEvents();
    solve();
    build();
    // Damaged counts set after a valid solve: a negative retirement row, a last row far past the
    // Results, and 300 events.
    e.res.retRow = -7;
    e.res.endRow = 5000;
    doc.events.eventCount = 300;
    // No mode switch runs, so the damaged counts reach the builder exactly as set.
    FixedDollars fixed;
    buildReport(e, fixed, ReportRequest{true, testplans::reportDay()}, report);
    for (const std::string& line : report.lines) {
        EXPECT_EQ(line.find("NaN"), std::string::npos) << line;
        EXPECT_EQ(line.find("Infinity"), std::string::npos) << line;
    }
    // The distribution schedule is still reported even with these counts.
    EXPECT_TRUE(report.hasDistribSchedule);
}

TEST_F(ReportBuilderTest, ListAssetsShowsOneOwnersAccountsAndTheirShare) {
    testplans::addAccount(doc, "Brokerage at a Very Long Bank Name", "300000", "You", "Bank Account",
                          "Stocks");
    testplans::addAccount(doc, "Roth", "100000", "Spouse", "Roth IRA", "Bonds");
    doc.plan.taxableAssets = 300000, doc.plan.taxDefAssets = 0, doc.plan.taxFreeAssets = 100000;
    doc.plan.debtTotal = 0;
    ReportText r;
    // Only the accounts of "You" are listed, so the Spouse's Roth gives no line.
    listAssets(e, "You", r);
    ASSERT_EQ(r.lines.size(), 1u);
    // The account name is cut to 20 characters, and every later field is placed with addFld, as in
    // the builder.
    std::string expected = "Brokerage at a Very ";
    addFld("$300,000", 34, expected);
    addFld("You", 42, expected);
    addFld("Bank Account", 59, expected);
    addFld("Stocks", 77, expected);
    // The share is 300000 / (300000 + 0 + 100000) = 75.00%.
    addFld("75.00%", 86, expected);
    EXPECT_EQ(r.lines[0], "   " + expected);

    doc.plan.taxableAssets = doc.plan.taxFreeAssets = 0;
    r.clear();
    listAssets(e, "Spouse", r);
    ASSERT_EQ(r.lines.size(), 1u);
    // With all three plan totals at zero the share field is left out, so the line ends after the
    // type column at 3 + 77 characters.
    EXPECT_EQ(textLength(r.lines[0]), 3 + 77) << "no share of nothing";
}

}  // namespace
}  // namespace kv
