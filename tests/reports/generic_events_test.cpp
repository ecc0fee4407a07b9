/*
 * Tests the generic-event report helpers against a one-row results table.
 * preRetirementTaxOnGenEvents is checked for the tax on withdrawals that taxable and available
 * tax-free money cannot cover, and allocateGenEvent for moving one step between a category and its
 * running totals. addPopEvents is checked for the detail lines it appends and the GenericPlacement
 * totals it fills. The fixture puts retRow at 1, so row 1 is a savings row until a test moves
 * retRow to 0. Expected lines are assembled with addFld at fixed columns, each one preceded by
 * kDetailBreak.
 */
#include "reports/generic_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "model/plan_document.h"
#include "reports/report_text.h"

namespace kv {
namespace {

// One results row (row 1, a full year from the plan date) with balances set by
// each test, no inflation and events that began long before the row, so that
// every event amount is its full yearly amount.
class GenericEventsTest : public ::testing::Test {
protected:
    // clearEvents runs before any event is added, so each test starts from only the events it
    // appends itself.
    GenericEventsTest() {
        Plan& p = doc.plan;
        p.planDate = makeDate(2011, 1, 1);
        p.curAge = 62;
        p.fedTaxRate = 30;
        doc.controls.inflationText = "0.00";
        doc.events.clearEvents();
        e.st.yearFraction = 1;
        e.res.resTime[0] = 0;
        e.res.resTime[1] = 1;
        e.res.retRow = 1;
        e.res.endRow = 2;
        e.res.resTime[2] = 2;
    }

    // Each event starts 400 before and ends 3650 after the plan date, and a negative generic
    // amount is how the tests express a withdrawal.
    void addEvent(const std::string& name, double generic, double taxable = 0,
                  double taxFree = 0) {
        EventFields f;
        f.name = name;
        f.generic = generic;
        f.taxable = taxable;
        f.taxFree = taxFree;
        f.start = doc.plan.planDate - 400;
        f.end = doc.plan.planDate + 3650;
        doc.events.appendEvent(f);
    }

    // Balances at the start of row 1 and its savings.
    void setRow(double taxable, double taxFree, double rothBasis, double taxDef) {
        // The start-of-row balances for row 1 live at index 0, the end of the row before it.
        e.res.resTaxable[0] = taxable;
        e.res.resTaxFree[0] = taxFree;
        e.res.resRothBasis[0] = rothBasis;
        e.res.resTaxDef[0] = taxDef;
    }

    // A detail line: label, then each value right-aligned at its column.
    static std::string line(const std::string& label,
                            const std::vector<std::pair<std::string, int>>& fields) {
        std::string out = label;
        for (const auto& [text, col] : fields) addFld(text, col, out);
        // Each expected line begins with kDetailBreak, so several of them can be joined to match a
        // message that holds several lines.
        return std::string(kDetailBreak) + out;
    }

    PlanDocument doc;
    Engine e{doc};
};

// ---------------------------------------------------------------------------
// preRetirementTaxOnGenEvents

TEST_F(GenericEventsTest, NoGenericWithdrawalGivesNoTax) {
    // A positive generic amount is not a withdrawal, so it adds no tax.
    setRow(0, 0, 0, 50000);
    EXPECT_EQ(preRetirementTaxOnGenEvents(e, 1), 0);
    addEvent("Bonus", 5000);
    EXPECT_EQ(preRetirementTaxOnGenEvents(e, 1), 0);
}

TEST_F(GenericEventsTest, TaxesOnlyWhatTaxableAndAvailableTaxFreeMoneyCannotCover) {
    const struct {
        float age;
        double withdrawal, taxable, taxFree, rothBasis, taxDef, tax;
    } cases[] = {
        {62, 4000, 3000, 2000, 0, 5000, 0},      // covered without tax
        {62, 6000, 3000, 2000, 0, 5000, 300},    // 1,000 uncovered at 30%
        {55, 6000, 3000, 2000, 0, 5000, 400},    // and 10% penalty before 60
        {62, 6000, 3000, 2000, 0, 0, 0},         // nothing taxed to take it from
        {62, 9000, 3000, 2000, 0, 1000, 300},    // limited by the tax-deferred money
        {55, 6000, 3000, 5000, 4000, 0, 800},    // Roth earnings not available before 60
        {62, 6000, 3000, 5000, 4000, 0, 0},      // but from 60 they are
    };
    // Take 6,000 against 3,000 taxable and 2,000 tax-free: 1,000 is left, which is 300 at 30%, and
    // at age 55 the added 10% makes it 400. For 9,000, 4,000 is left, but only 1,000 tax-deferred
    // exists, so the tax is 300.
    for (const auto& c : cases) {
        // Events are cleared each round so that only this case's withdrawal counts.
        doc.events.clearEvents();
        addEvent("Withdrawal", -c.withdrawal);
        doc.plan.curAge = c.age;
        setRow(c.taxable, c.taxFree, c.rothBasis, c.taxDef);
        EXPECT_NEAR(preRetirementTaxOnGenEvents(e, 1), c.tax, 1e-6)
            << c.withdrawal << " at " << c.age;
    }
}

TEST_F(GenericEventsTest, RowsOutsideTheTableGiveNoTax) {
    addEvent("Withdrawal", -6000);
    setRow(0, 0, 0, 50000);
    // Row 0, negative rows and the row just past the table all return 0.
    EXPECT_EQ(preRetirementTaxOnGenEvents(e, 0), 0);
    EXPECT_EQ(preRetirementTaxOnGenEvents(e, -4), 0);
    EXPECT_EQ(preRetirementTaxOnGenEvents(e, kResultRows), 0);
}

// ---------------------------------------------------------------------------
// allocateGenEvent

TEST(AllocateGenEvent, TakesAllItCanAndMovesEveryTotalByTheSameStep) {
    const struct {
        double dist, toPlace, step;
    } cases[] = {
        {0, -800, 0},       // nothing available
        {-50, -800, 0},     // below nothing
        {500, -800, -500},  // all the category has
        {1000, -800, -800}, // all of the amount
    };
    // With dist 500 and -800 to place, the step is -500, so dist ends at 0, xe at -400, ge at
    // -300, remainder at -1,000, amt at -300 and cum at -510.
    for (const auto& c : cases) {
        double dist = c.dist, xe = 100, ge = -800, remainder = -1500, amt = c.toPlace, cum = -10;
        allocateGenEvent(dist, xe, ge, remainder, amt, cum);
        EXPECT_EQ(dist, c.dist + c.step);
        EXPECT_EQ(xe, 100 + c.step);
        EXPECT_EQ(ge, -800 - c.step);
        EXPECT_EQ(remainder, -1500 - c.step);
        EXPECT_EQ(amt, c.toPlace - c.step);
        EXPECT_EQ(cum, -10 + c.step);
    }
}

// ---------------------------------------------------------------------------
// addPopEvents

TEST_F(GenericEventsTest, AnEmptyDistributionPeriodWritesNothing) {
    e.res.retRow = 0;  // row 1 is a distribution row
    std::string msg = "before";
    GenericPlacement placement;
    // A distribution row with no events and no other income appends nothing, not even the heading.
    addPopEvents(e, placement, msg, 1, kDetailFirstColumn, true, 0);
    EXPECT_EQ(msg, "before");
}

TEST_F(GenericEventsTest, SocialSecurityAndOtherIncomeShowInTheirColumnAndTheTotal) {
    // Slot 0 is filled directly, with no name, and is printed as Social Security, while the other
    // income comes from row 1 of resOtherIncome.
    doc.events.evGeneric[0] = 12000;
    doc.events.evStart[0] = doc.plan.planDate - 400;
    doc.events.evEnd[0] = doc.plan.planDate + 3650;
    e.res.resOtherIncome[1] = 2500;

    std::string savings;
    GenericPlacement placement;
    addPopEvents(e, placement, savings, 1, kDetailFirstColumn, false, 0);
    EXPECT_EQ(savings, line("   Social Security:", {{"$12,000", 47}, {"$12,000", 86}}) +
                           line("   Other Taxable Income:", {{"$2,500", 47}, {"$2,500", 86}}));

    // The same placement is reused for the distribution side, where the total moves from column 86
    // to 99 and the block gains a heading and a closing break.
    e.res.retRow = 0;
    std::string distribution;
    addPopEvents(e, placement, distribution, 1, kDetailFirstColumn, true, 0);
    EXPECT_EQ(distribution,
              std::string(kDetailBreak) + "  Events and Other Income..." +
                  line("   Social Security:", {{"$12,000", 47}, {"$12,000", 99}}) +
                  line("   Other Taxable Income:", {{"$2,500", 47}, {"$2,500", 99}}) +
                  std::string(kDetailBreak));
}

TEST_F(GenericEventsTest, TwoGenericWithdrawalsShareWhatTheCategoriesCanGive) {
    doc.plan.fedTaxRate = 0;
    // Names with &, < and > and an accented letter come back unchanged in the lines.
    addEvent("Roof & <Gutters>", -3000);
    addEvent("Café", -4000);
    // 1,000 of tax-free money available, 2,500 tax-deferred, 1,000 tax-free in all.
    setRow(2000, 1000, 0, 2500);

    std::string msg;
    GenericPlacement placement;
    placement.netZeroShown = true;  // left alone unless a net-zero line is written
    // The line columns add up to the placement totals: -1,000 + -1,000 = -2,000 to tax-free, and 0
    // + -2,500 = -2,500 to tax-deferred.
    addPopEvents(e, placement, msg, 1, kDetailFirstColumn, false, -5000);
    EXPECT_EQ(msg, line("   Roof & <Gutters>(G):",
                        {{"$0", 47}, {"-$1,000", 60}, {"-$2,000", 73}, {"-$3,000", 86}}) +
                       line("   Café(G):",
                            {{"-$2,500", 47}, {"-$1,000", 60}, {"-$500", 73}, {"-$4,000", 86}}));
    EXPECT_EQ(placement.genToTaxFree, -2000);
    EXPECT_EQ(placement.genToTaxDef, -2500);
    EXPECT_EQ(placement.genUnallocated, -500);
    EXPECT_TRUE(placement.netZeroShown);
}

TEST_F(GenericEventsTest, ANetZeroEventShowsOnlyWhatWasBorrowed) {
    // A generic 5,000 offset by a taxable -5,000 nets to zero. Its line shows only the borrowed
    // amount, with kOrdinalMark after the first column, and it sets netZeroShown.
    addEvent("Car Swap", 5000, -5000);
    setRow(8000, 0, 0, 0);
    std::string msg;
    GenericPlacement placement;
    addPopEvents(e, placement, msg, 1, kDetailFirstColumn, false, 0);
    std::string expected = "   Car Swap:";
    addFld("-$3,000", 47, expected);
    expected += kOrdinalMark;
    addFld("$0", 60, expected);
    addFld("$0", 73, expected);
    addFld("$0", 86, expected);
    EXPECT_EQ(msg, std::string(kDetailBreak) + expected);
    EXPECT_TRUE(placement.netZeroShown);
}

TEST_F(GenericEventsTest, EventsWithoutAnAmountInThePeriodGiveNoLine) {
    addEvent("Later", -3000);
    // appendEvent places the first added event after slot 0, which the Social Security test fills,
    // so Later is at 1 and Off is at 2. One starts after the period and the other is switched off,
    // so the -3,000 to place stays unallocated.
    doc.events.evStart[1] = doc.plan.planDate + 2000;
    addEvent("Off", -3000);
    doc.events.evOff[2] = true;
    std::string msg;
    GenericPlacement placement;
    addPopEvents(e, placement, msg, 1, kDetailFirstColumn, false, -3000);
    EXPECT_EQ(msg, "");
    EXPECT_EQ(placement.genUnallocated, -3000);
}

}  // namespace
}  // namespace kv
