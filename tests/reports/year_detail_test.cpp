// The year detail: which report line shows which Results row, and the Savings
// and Distribution Details composed from hand-made Results rows (no events,
// no inflation, so every value can be worked out by hand).

#include "reports/year_detail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "model/plan_document.h"
#include "reports/report_text.h"
#include "reports/solved_report.h"

namespace kv {
namespace {

using Fields = std::vector<std::pair<std::string, int>>;

// A detail line as the pane shows it: the four blanks of the break, the label,
// then each value right-aligned at its column.
std::string paneLine(const std::string& label, const Fields& fields = {}) {
    // addFld places values by columns counted from the label's start, and the four blanks go in
    // front afterwards, so every column ends up four further right in the final line.
    std::string out = label;
    for (const auto& [text, col] : fields) addFld(text, col, out);
    return "    " + out;
}

// The rule starts 37 columns into the label text and runs length characters: 37 + 49 = 86 ends
// under Total in the savings detail, and 37 + 62 = 99 ends under Income in the distribution
// detail.
std::string rule(int length) {
    std::string r = "    " + std::string(37, ' ');
    for (int i = 0; i < length; ++i) r += kRuleChar;
    return r;
}

bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& l : lines) {
        if (l == line) return true;
    }
    return false;
}

// rfind from position 0 can only match at the start, so this is a prefix test.
bool hasLineStarting(const std::vector<std::string>& lines, const std::string& start) {
    for (const std::string& l : lines) {
        if (l.rfind(start, 0) == 0) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Which line is which row

std::unique_ptr<testplans::SolvedReport> buildFixture(void (*build)(Engine&)) {
    // SolvedReport deletes copying, so each one is built in place on the heap and handed out by
    // pointer.
    return std::make_unique<testplans::SolvedReport>(build);
}

// Schedule rows begin 10 lines after the section above them; the line just before is the rule
// under the titles, and the line after the last row is a blank.
TEST(ScheduleRowOfLine, EveryScheduleRowAndNothingAround) {
    for (const testplans::FixturePlan& plan : testplans::kFixturePlans) {
        SCOPED_TRACE(plan.name);
        const auto b = buildFixture(plan.build);
        const ReportText& r = b->report;
        const ResultsTable& res = b->e.res;
        auto at = [&](int line) { return scheduleRowOfLine(r, res, line); };

        if (r.hasSavingsSchedule) {
            // Savings row n sits at profileEndLine + 10 + n - 1, for n from 1 through retRow.
            const int first = r.profileEndLine + 10;
            EXPECT_EQ(at(first - 1).kind, ScheduleKind::None);  // the rule under the titles
            for (int n = 1; n <= res.retRow; ++n) {
                const ScheduleRow row = at(first + n - 1);
                EXPECT_EQ(row.kind, ScheduleKind::Savings);
                EXPECT_EQ(row.row, n);
            }
            EXPECT_EQ(at(first + res.retRow).kind, ScheduleKind::None);  // the blank after the rows
        }
        // The distribution schedule follows the savings schedule when there is one, otherwise the
        // profile; its rows run from retRow + 1 to endRow.
        const int base = r.hasSavingsSchedule ? r.savingsEndLine : r.profileEndLine;
        const int first = base + 10;
        EXPECT_EQ(at(first - 1).kind, ScheduleKind::None);
        for (int n = 1; n <= res.endRow - res.retRow; ++n) {
            const ScheduleRow row = at(first + n - 1);
            EXPECT_EQ(row.kind, ScheduleKind::Distribution);
            EXPECT_EQ(row.row, res.retRow + n);
        }
        EXPECT_EQ(at(first + res.endRow - res.retRow).kind, ScheduleKind::None);

        // Lines before the schedules, inside the profile, at and past the end, and far beyond (1
        // << 20 is 1,048,576) map to no row and give an empty year detail.
        for (int line : {-1, 0, 5, r.profileEndLine, r.lastLine(), r.lastLine() + 1, 1 << 20}) {
            EXPECT_EQ(at(line).kind, ScheduleKind::None) << line;
            EXPECT_EQ(yearDetail(b->e, r, line, true), "") << line;
        }
    }
}

TEST(ScheduleRowOfLine, ARetiredPlanStartsItsDistributionRowsAfterTheProfile) {
    const auto b = buildFixture(testplans::buildRetiredPlan);
    ASSERT_FALSE(b->report.hasSavingsSchedule);
    // Without a savings schedule, the line profileEndLine + 10 is already the first distribution
    // row, retRow + 1.
    const ScheduleRow row = scheduleRowOfLine(b->report, b->e.res, b->report.profileEndLine + 10);
    EXPECT_EQ(row.kind, ScheduleKind::Distribution);
    EXPECT_EQ(row.row, b->e.res.retRow + 1);
}

TEST(ScheduleRowOfLine, AReportWithoutSchedulesHasNoRows) {
    ReportText r;
    for (int i = 0; i < 40; ++i) r.addText("x");
    r.profileEndLine = 10;
    ResultsTable res;
    res.retRow = 5;
    res.endRow = 20;
    for (int line = 0; line < 40; ++line) EXPECT_EQ(scheduleRowOfLine(r, res, line).kind, ScheduleKind::None);
}

// ---------------------------------------------------------------------------
// Details of hand-made rows

// A 45-year-old's plan of 1 January 2011, no events, no inflation; the
// Results rows are filled by each test (row 1 the only savings row).
class DetailTest : public ::testing::Test {
protected:
    // Born 1966, planned in 2011 and aged 45, so with resTime r equal to r years, row 1 covers
    // 2011 at ages 45 to 46 and row 2 covers 2012.
    DetailTest() {
        testplans::newDefaultPlan(doc, makeDate(1966, 1, 1), makeDate(2011, 1, 1));
        Plan& p = doc.plan;
        p.curAge = 45;
        p.fedTaxRate = 30;
        p.stateTaxRate = 0;
        p.taxesFromSavings = 0;
        p.goalIncome = 20000;
        p.distStartAge = 46;
        p.distYears = 3;
        doc.controls.inflationText = "0.00";
        doc.controls.futureDollarsShown = false;
        doc.alg.rrpOn = false;
        doc.events.clearEvents();
        doc.events.evOff[0] = true;  // no Social Security
        ResultsTable& res = e.res;
        // Each row r ends r years after the plan date, so every row is one full year unless a test
        // changes its time.
        for (int r = 0; r <= 4; ++r) res.resTime[r] = static_cast<float>(r);
        res.retRow = 1;
        res.endRow = 4;
    }

    // Keeps resTotal the sum of the three categories, e.g. 10,000 + 5,000 + 20,000 = 35,000 for
    // the savings test's beginning row.
    void setBalances(int r, double taxable, double taxFree, double taxDef) {
        ResultsTable& res = e.res;
        res.resTaxable[r] = taxable;
        res.resTaxFree[r] = taxFree;
        res.resTaxDef[r] = taxDef;
        res.resTotal[r] = taxable + taxFree + taxDef;
    }
    void setChanges(int r, float taxable, float taxFree, float taxDef) {
        e.res.resTaxableChg[r] = taxable;
        e.res.resTaxFreeChg[r] = taxFree;
        e.res.resTaxDefChg[r] = taxDef;
    }

    // true asks for today's dollars; the false case prints Actual Future Dollars instead.
    std::vector<std::string> savings(int row) {
        return detailLines(savingsDetail(e, row, true, placement));
    }
    std::vector<std::string> distribution(int row) {
        return detailLines(distributionDetail(e, row, true, placement));
    }

    PlanDocument doc;
    Engine e{doc};
    GenericPlacement placement;
};

// The 1,000 and 500 changes count at 70%, giving 700 and 350, while the tax-deferred 2,000 stays
// whole, for 3,050 in all; growth is end less beginning less contributions, e.g. 11,500 - 10,000 -
// 700 = 800 and 23,000 - 20,000 - 2,000 = 1,000.
TEST_F(DetailTest, SavingsDetailLineByLine) {
    doc.plan.taxesFromSavings = 1;  // 70% of the taxable and tax-free savings
    setBalances(0, 10000, 5000, 20000);
    setChanges(1, 1000, 500, 2000);
    setBalances(1, 11500, 5600, 23000);

    const std::string text = savingsDetail(e, 1, true, placement);
    // The composed text must open with kDetailBreak before the header.
    ASSERT_EQ(text.substr(0, kDetailBreak.size()), kDetailBreak);
    const std::vector<std::string> expected = {
        "",
        "    Savings Detail  -  Year 1.0: 01/2011 to 12/2011  -  Age: 45.0 to 46.0    (Today's Dollars)",
        "    ",
        paneLine("", {{"Taxable", 47}, {"Tax-Free", 60}, {"Tax-Def'd", 73}, {"Total", 86}}),
        rule(49),
        paneLine("  Beg-of-Year Status at 01/2011:",
                 {{"$10,000", 47}, {"$5,000", 60}, {"$20,000", 73}, {"$35,000", 86}}),
        "    ",
        "      Adjustments to Assets...",
        paneLine("   Contributions:", {{"$700", 47}, {"$350", 60}, {"$2,000", 73}, {"$3,050", 86}}),
        paneLine("   Asset Growth:", {{"$800", 47}, {"$250", 60}, {"$1,000", 73}, {"$2,050", 86}}),
        "    ",
        paneLine("  End-of-Year Status at 12/2011:",
                 {{"$11,500", 47}, {"$5,600", 60}, {"$23,000", 73}, {"$40,100", 86}}),
        "    ",
        "      Notes:",
        "       All amounts are after estimated tax and inflation",
    };
    EXPECT_EQ(detailLines(text), expected);
    // The pane count is two fewer than the split lines: 15 lines give 13.
    EXPECT_EQ(detailPaneLines(text), static_cast<int>(expected.size()) - 2);
    // Composing row 1, which spans 0.0 to 1.0 years, leaves the engine's yearFraction at a full
    // year.
    EXPECT_DOUBLE_EQ(e.st.yearFraction, 1.0);
}

TEST_F(DetailTest, SavingsNotesForPenaltyAndMoneyFromAnotherSource) {
    setBalances(0, 10000, 5000, 20000);
    // With taxesFromSavings 0 here, taxable growth is 9,800 - 10,000 + 500 = 300; the penalty puts
    // a tilde after the tax-deferred column, before the total.
    setChanges(1, -500, 0, 0);
    setBalances(1, 9800, 5000, 20000);
    e.res.resPenalty[1] = true;
    e.res.resRMD[1] = 1234;

    const std::vector<std::string> lines = savings(1);
    std::string growth = "   Asset Growth:";
    addFld("$300", 47, growth);
    addFld("$0", 60, growth);
    addFld("$0", 73, growth);
    growth += "~";
    addFld("$300", 86, growth);
    EXPECT_TRUE(hasLine(lines, "    " + growth));
    EXPECT_TRUE(hasLine(lines, "       *A positive amount here is a contribution to this category from "
                               "another source"));
    EXPECT_TRUE(hasLine(lines, "       ~Paid penalty tax (50% of undistributed RMD) for failure to take RMD "
                               "from tax-deferred assets"));
    EXPECT_TRUE(hasLine(lines, "        (results in 1/3 of RMD withdrawn from tax-deferred)"));
    // The RMD amount closes the detail, after all notes.
    EXPECT_EQ(lines.back(), "        RMD: $1,234");
}

TEST_F(DetailTest, AmountBorrowedFollowsTheBeginningOnlyAfterTheFirstRow) {
    // Row 1 ends in borrowing; row 2 (a distribution row here) begins with it.
    setBalances(0, -5000, 5000, 20000);
    setBalances(1, -6000, 5000, 20000);
    setBalances(2, -6500, 5000, 20000);
    // Row 1's savings detail shows no borrowing line despite negative balances, while row 2's
    // distribution detail shows 6,000 and 6,500 as positive amounts in the Total column.
    EXPECT_FALSE(hasLineStarting(savings(1), "      Amount Borrowed:"));
    const std::vector<std::string> lines = distribution(2);
    // After the beginning (row 1's debt) and after the end (row 2's).
    EXPECT_TRUE(hasLine(lines, paneLine("  Amount Borrowed:", {{"$6,000", 86}})));
    EXPECT_TRUE(hasLine(lines, paneLine("  Amount Borrowed:", {{"$6,500", 86}})));
}

TEST_F(DetailTest, PeriodsShorterThanThreeDaysShowOneMonth) {
    // 0.005 years is about 1.8 days, under three, so the header shows one month, 12/2010 to
    // 12/2010, with Year 0.0 and no change of age.
    e.res.resTime[1] = 0.005f;
    const std::vector<std::string> lines = savings(1);
    EXPECT_EQ(lines[1],
              "    Savings Detail  -  Year 0.0: 12/2010 to 12/2010  -  Age: 45.0 to 45.0    (Today's Dollars)");
}

TEST_F(DetailTest, DollarLabelFollowsTheWindowsChoice) {
    // false chooses future dollars: the header label changes and the word Today's appears nowhere.
    const std::string actual = savingsDetail(e, 1, false, placement);
    EXPECT_NE(actual.find("   (Actual Future Dollars)"), std::string::npos);
    EXPECT_EQ(actual.find("Today's"), std::string::npos);
}

TEST_F(DetailTest, DistributionDetailLineByLine) {
    doc.plan.curAge = 62;  // no Roth lines
    doc.plan.stateTaxRate = 5;
    // Distributions of 15,000 taxable and 6,000 tax-deferred show as -21,000 in Total and 21,000
    // of Income; growth is 36,000 - 50,000 + 15,000 = 1,000 taxable and 97,000 - 100,000 + 6,000 =
    // 3,000 tax-deferred.
    setBalances(1, 50000, 10000, 100000);
    setChanges(2, 15000, 0, 6000);
    setBalances(2, 36000, 10300, 97000);
    // State Tax of 950 is 5% of the 19,000 left after 11,000 of deductions, Federal Tax is the
    // rest of the 1,000 total, and Net Income is 21,000 less 1,000.
    e.res.resTax[2] = 1000;
    e.res.resTaxableIncome[2] = 30000;
    e.res.resDeductions[2] = 11000;
    e.res.resOtherIncome[2] = 0;

    // Need 20,000 + tax 1,000 - distributions 21,000: nothing borrowed.
    const std::vector<std::string> expected = {
        "",
        "    Distribution Detail  -  Year 1.0: 01/2012 to 12/2012  -  Age: 63.0 to 64.0    (Today's Dollars)",
        "    ",
        paneLine("", {{"Taxable", 47}, {"Tax-Free", 60}, {"Tax-Def'd", 73}, {"Total", 86}, {"Income", 99}}),
        rule(62),
        paneLine("  Beg-of-Year Status at 01/2012:",
                 {{"$50,000", 47}, {"$10,000", 60}, {"$100,000", 73}, {"$160,000", 86}}),
        "    ",
        "      Adjustments to Assets...",
        paneLine("   Distributions:", {{"-$15,000", 47}, {"$0", 60}, {"-$6,000", 73}, {"-$21,000", 86}, {"$21,000", 99}}),
        paneLine("   Asset Growth:", {{"$1,000", 47}, {"$300", 60}, {"$3,000", 73}, {"$4,300", 86}}),
        "    ",
        paneLine("  End-of-Year Status at 12/2012:",
                 {{"$36,000", 47}, {"$10,300", 60}, {"$97,000", 73}, {"$143,300", 86}}),
        "    ",
        "      Taxes...",
        paneLine("   Req'd Minimum Distrib:", {{"$0", 36}}),
        paneLine("   Gross Taxable Income:", {{"$30,000", 36}}),
        paneLine("   Tax Deductions:", {{"$11,000", 36}}),
        paneLine("   Federal Tax:", {{"$50", 36}}),
        paneLine("   State Tax:", {{"$950", 36}}),
        paneLine("   Total Income Tax:", {{"$1,000", 36}, {"-$1,000", 99}}),
        paneLine("   Top Federal Bracket:", {{"10%", 36}}),  // 30,000 less 19,000 of deductions
        "    ",
        paneLine("  Net Income:", {{"$20,000", 99}}),
        "    ",
    };
    EXPECT_EQ(distribution(2), expected);
}

TEST_F(DetailTest, TaxFreeAvailableBefore60Only) {
    struct Case {
        float curAge;
        bool shown;
    };
    // Row 2 ends at 59, 59.9 and 60: the two lines appear only while that end age stays below 60.
    for (const Case c : {Case{57.0f, true}, Case{57.9f, true}, Case{58.0f, false}}) {
        doc.plan.curAge = c.curAge;  // row 2 ends at curAge + 2
        setBalances(1, 1000, 8000, 1000);
        e.res.resRothBasis[1] = 9000;  // more than the balance: nothing available
        const std::vector<std::string> lines = distribution(2);
        EXPECT_EQ(hasLine(lines, paneLine("   Roth Earnings, Life Ins:", {{"$9,000", 60}})), c.shown) << c.curAge;
        EXPECT_EQ(hasLine(lines, paneLine("   Tax-Free Available Before 59\u00BD:", {{"$0", 60}})), c.shown)
            << c.curAge;
    }
    // No tax-free balance: no lines.
    doc.plan.curAge = 50;
    setBalances(1, 1000, 0, 1000);
    // With a zero tax-free balance no Roth line appears, though resRothBasis[1] still holds 9,000.
    EXPECT_FALSE(hasLineStarting(distribution(2), "       Roth Earnings"));
}

TEST_F(DetailTest, BorrowedAndRepaidAmounts) {
    struct Case {
        float distributed;  // from the taxable category
        const char* line;   // "" when no line
        bool notes;
    };
    // Need 20,000 and tax 1,000.
    const Case cases[] = {
        {15000, "   Amount Borrowed:", false},
        {25000, "   Borrowed Amount Repaid:", true},
        {21000, "", false},
        {20999.5f, "", false},  // within a dollar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distributed);
        // Every case starts from the same 90,000 taxable balance, resetting what the previous case
        // changed.
        setBalances(1, 90000, 0, 0);
        setChanges(2, c.distributed, 0, 0);
        e.res.resTax[2] = 1000;
        const std::vector<std::string> lines = distribution(2);
        // b is tax plus need less distributions: 15,000 leaves 6,000 borrowed; 25,000 gives
        // -4,000, repaid and starred because it is below -1, which also opens the notes; 21,000
        // gives 0; 20,999.5 gives 0.5, too small for a line.
        const double b = 1000 + 20000 - static_cast<double>(c.distributed);
        if (std::string(c.line).empty()) {
            EXPECT_FALSE(hasLineStarting(lines, "       Amount Borrowed:"));
            EXPECT_FALSE(hasLineStarting(lines, "       Borrowed Amount Repaid:"));
        } else {
            std::string expected = std::string(c.line);
            // The taxable column shows -b and the Income column b, so a 6,000 shortfall reads
            // -$6,000, then $6,000.
            addFld(moneyText(-b), 47, expected);
            if (b < -1) expected += "*";
            addFld(moneyText(b), 99, expected);
            EXPECT_TRUE(hasLine(lines, "    " + expected));
        }
        EXPECT_EQ(hasLine(lines, "      Notes:"), c.notes);
        EXPECT_EQ(hasLine(lines, "       *A positive amount here is a contribution to this category from "
                                 "another source"),
                  c.notes);
    }
}

TEST_F(DetailTest, PartialYearDeductionsExceptInTheLastRow) {
    e.res.resTime[2] = 1.5f;  // a half year, not the last row
    // Row 2 runs from 1.0 to 1.5 years, so its deductions carry the prorated note.
    EXPECT_TRUE(hasLineStarting(distribution(2), paneLine("   Tax Deductions:", {{"$0", 36}}) +
                                                     " (prorated for partial year)"));
    // The last row ends at the life expectancy (curAge + 4 = 46 + 3).
    e.res.resTime[4] = 4.0f;
    // Row 4 now runs from 3.6 to 4.0, also a partial year, but as the last row its deductions line
    // has no prorated note.
    e.res.resTime[3] = 3.6f;
    EXPECT_TRUE(hasLine(distribution(4), paneLine("   Tax Deductions:", {{"$0", 36}})));
}

TEST_F(DetailTest, RothConversionAloneMarksTheDistributionsButOpensNoNotes) {
    setBalances(1, 50000, 10000, 100000);
    setChanges(2, 21000, 0, 0);
    e.res.resTax[2] = 1000;
    // The 5,000 conversion alone puts kSup1Mark after the tax-free and tax-deferred columns and
    // adds a Roth Conversion line, yet no Notes heading appears.
    e.res.resRothConversion[2] = 5000;
    const std::vector<std::string> lines = distribution(2);
    std::string dist = "   Distributions:";
    addFld("-$21,000", 47, dist);
    addFld("$0", 60, dist);
    dist += kSup1Mark;
    addFld("$0", 73, dist);
    dist += kSup1Mark;
    addFld("-$21,000", 86, dist);
    addFld("$21,000", 99, dist);
    EXPECT_TRUE(hasLine(lines, "    " + dist));
    EXPECT_TRUE(hasLine(lines, paneLine("   Roth Conversion:", {{"$5,000", 36}})));
    EXPECT_FALSE(hasLine(lines, "      Notes:"));
}

TEST_F(DetailTest, SeppPenaltyAndConversionNotes) {
    setBalances(1, 50000, 10000, 100000);
    setChanges(2, 0, 0, 21000);
    e.res.resTax[2] = 1000;
    e.res.resSepp[2] = true;
    e.res.resPenalty[2] = true;
    e.res.resPenaltyAmt[2] = 400;
    e.res.resRMD[2] = 8000;
    // seppConvertRow equal to this row adds kSup2Mark after the dagger on the renamed Req'd 72(t)
    // line.
    e.res.seppConvertRow = 2;
    e.res.resRothConversion[2] = 300;
    const std::vector<std::string> lines = distribution(2);
    EXPECT_TRUE(hasLine(lines, paneLine("   Req'd 72(t) Distrib:", {{"$8,000", 36}}) +
                                   std::string(kDaggerMark) + std::string(kSup2Mark)));
    EXPECT_TRUE(hasLine(lines, paneLine("   Penalties:", {{"$400", 36}}) + "~"));
    // With state tax at 0, the expected 600 equals 1,000 of tax less the 400 penalty.
    EXPECT_TRUE(hasLine(lines, paneLine("   Federal Tax:", {{"$600", 36}})));
    // Everything from the Notes heading to the end, checked as one ordered list.
    const std::vector<std::string> notes(std::find(lines.begin(), lines.end(), "      Notes:"), lines.end());
    const std::vector<std::string> expected = {
        "      Notes:",
        "       ~10% penalty for early withdrawal of tax-deferred assets or Roth earnings",
        "       " + std::string(kDaggerMark) + "Withdrawing tax-deferred assets using 72(t) (SEPP) rule",
        "        (Tax-deferred assets may need to be rearranged to implement this 72(t) plan)",
        "       " + std::string(kSup1Mark) + "Includes Roth conversion",
        "       " + std::string(kSup2Mark) + "Converted 72(t) to RMD method this year",
    };
    EXPECT_EQ(notes, expected);
}

TEST(DetailLines, BreaksAndEdges) {
    // Lines split at each carriage return: an empty text still gives one empty line, and a leading
    // break gives an empty first line.
    EXPECT_EQ(detailLines(""), std::vector<std::string>{""});
    EXPECT_EQ(detailLines("one line"), std::vector<std::string>{"one line"});
    EXPECT_EQ(detailLines("\r    a\r    b"), (std::vector<std::string>{"", "    a", "    b"}));
    // Text without a break counts 0; the text that splits into four lines counts 2, two fewer, as
    // in the savings test.
    EXPECT_EQ(detailPaneLines(""), 0);
    EXPECT_EQ(detailPaneLines("no break"), 0);
    EXPECT_EQ(detailPaneLines("\r    a\r    b\r    "), 2);
}

}  // namespace
}  // namespace kv
