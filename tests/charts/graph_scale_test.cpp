// The graph's numbers without painting: the dollar axis, the value labels, the
// span and captions of each phase layout, the bar offsets and widths, the
// blanking of crowded age labels, the income series and the event strip's rows.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chart_plans.h"
#include "charts/graph_scale.h"
#include "model/format.h"

namespace kv {
namespace {

// Each case scales the largest balance by 1.05 and keeps three significant digits: 1,234,567 gives
// 1,296,295, kept as 1,300,000; 951 gives 998.55, kept as 999; 952 gives 999.6, which reaches four
// digits and becomes 1000. Zero, negative, NaN and infinite balances all give a top of 0.
TEST(GraphScaleTest, AxisTopIsFivePercentAboveTheLargestBalanceInThreeDigits) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double largest, top;
    } cases[] = {
        {1234567, 1300000}, {500, 525}, {951, 999}, {952, 1000}, {1000, 1050},
        {0, 0},             {-5, 0},    {nan, 0},   {inf, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(axisTop(c.largest), c.top) << c.largest;
}

TEST(GraphScaleTest, ValueLabelsQuarterTheAxisAndNameTheBorrowingBottom) {
    // From a top of 1,300,000 the first five values step down by quarters of 325,000 to zero, and
    // the sixth lies a fifth of the top below zero, at -260,000.
    const auto v = valueLabelValues(1300000);
    const char* texts[] = {"$1,300,000", "$975,000", "$650,000", "$325,000", "$0", "-$260,000"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(formatDollars(v[i]), texts[i]) << i;

    // Tops: evenly spaced without borrowing, shifted up into 1.2 T with it.
    const auto plain = valueLabelTops(100, 1000, 20, false, 7);
    // With 100, 1000 and 20 as the first three arguments, each quarter step moves down 250 and up
    // 5: the middle label sits at 100 + 500 - 10 and the zero label at 100 + 1000 - 20.
    EXPECT_DOUBLE_EQ(plain[0], 100);
    EXPECT_DOUBLE_EQ(plain[2], 100 + 500 - 10);
    EXPECT_DOUBLE_EQ(plain[4], 100 + 1000 - 20);
    // With borrowing, the zero label moves up to 840 below the top, less half of 20, and the sixth
    // label sits the last argument, 7, below where the bottom label would be.
    const auto borrowed = valueLabelTops(100, 1000, 20, true, 7);
    EXPECT_DOUBLE_EQ(borrowed[4], 100 + 840 - 10);
    EXPECT_DOUBLE_EQ(borrowed[5], 100 + 7 + 1000 - 20);
}

// The unit goes from 2 to 3 between spans of 799 and 800 and is 4 at 1200; small spans down to 1
// keep 2.
TEST(GraphScaleTest, BarOffsetUnitAndBarWidthFollowTheSpan) {
    const struct {
        double span;
        int unit;
    } units[] = {{500, 2}, {1000, 3}, {799, 2}, {800, 3}, {300, 2}, {1, 2}, {1200, 4}};
    for (const auto& c : units) EXPECT_EQ(barOffsetUnit(c.span), c.unit) << c.span;
    // The pen width is 3 for 10500 over a span of 450 and 1051 over a span of 1. Huge widths are
    // capped at 10000, and a zero span gives 1 rather than a division by zero.
    EXPECT_EQ(barPenWidth(10500, 450), 3);
    EXPECT_EQ(barPenWidth(10500, 1), 1051);
    EXPECT_EQ(barPenWidth(1e12, 1), 10000);
    EXPECT_EQ(barPenWidth(10500, 0), 1);
    // The offset grows with the unit: 9 for TaxDeferred at unit 3, 8 for Income at unit 2.
    EXPECT_EQ(barOffset(GraphSeries::TaxDeferred, 3), 9);
    EXPECT_EQ(barOffset(GraphSeries::Income, 2), 8);
}

// The phase layouts: which captions show, the left age and the end age.
TEST(GraphScaleTest, PhaseLayoutsGiveTheirCaptionsAndEnds) {
    const Rgb pre = graph_colors::kPreCaption, semi = graph_colors::kSemiCaption,
              post = graph_colors::kPostCaption;
    // One caption's expected state; its text and colour are compared only when it is visible.
    struct Caption {
        bool visible;
        const char* text;
        Rgb colour;
    };
    // Each row gives the two phase toggles, the years to retirement and the distribution start age
    // from a current age of 45. With Post-Retirement off the graph ends at retirement (65) and the
    // middle caption reads Pre-retirement; with Pre-Retirement off it starts at 65.
    const struct {
        const char* what;
        CheckValue preToggle, postToggle;
        double yearsToRet, distStartAge;
        double leftAge, endAge;
        Caption left, middle, right;
    } cases[] = {
        {"both phases, no gap", 1, 1, 20, 65, 45, 90,
         {true, "Pre-retirement", pre}, {false, "Semi-retirement", semi},
         {true, "Post-retirement", post}},
        {"both phases and a gap", 1, 1, 20, 70, 45, 90,
         {true, "Pre-retirement", pre}, {true, "Semi-retirement", semi},
         {true, "Post-retirement", post}},
        {"Post-Retirement off", 1, 0, 20, 70, 45, 65,
         {false, "Pre-retirement", pre}, {true, "Pre-retirement", pre},
         {false, "Post-retirement", post}},
        {"Pre-Retirement off with a gap", 0, 1, 20, 70, 65, 90,
         {true, "Semi-retirement", semi}, {false, "Semi-retirement", semi},
         {true, "Post-retirement", post}},
        {"Pre-Retirement off, no gap", 0, 1, 20, 65, 65, 90,
         {false, "Pre-retirement", pre}, {true, "Post-retirement", post},
         {false, "Post-retirement", post}},
        {"retired at the plan date", 1, 1, 0, 45, 45, 90,
         {false, "Pre-retirement", pre}, {true, "Post-retirement", post},
         {false, "Post-retirement", post}},
    };
    for (const auto& c : cases) {
        testcharts::TablePlan plan;
        Plan& p = plan.doc.plan;
        plan.doc.controls.preToggle = c.preToggle;
        plan.doc.controls.postToggle = c.postToggle;
        p.yearsToRet = c.yearsToRet;
        // Distribution years are derived from the case so that distributions always end at 90.
        p.distYears = 90 - c.distStartAge;
        p.distStartAge = c.distStartAge;
        const GraphScale s = graphScale(plan.engine);
        EXPECT_EQ(s.leftAge, c.leftAge) << c.what;
        EXPECT_NEAR(s.endAge, c.endAge, 1e-9) << c.what;
        // The span counts tenths of a year from the current age: ending at 90 gives (90 - 45) x 10
        // = 450.
        EXPECT_NEAR(s.span, (c.endAge - 45) * 10, 1e-9) << c.what;
        const Caption* want[] = {&c.left, &c.middle, &c.right};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(s.captions[i].visible, want[i]->visible) << c.what << " caption " << i;
            if (!want[i]->visible) continue;
            EXPECT_EQ(s.captions[i].text, want[i]->text) << c.what << " caption " << i;
            EXPECT_EQ(s.captions[i].colour, want[i]->colour) << c.what << " caption " << i;
        }
        EXPECT_EQ(s.scrollMin, 450) << c.what;
        EXPECT_EQ(s.scrollMax, static_cast<int>(std::lround(c.endAge * 10))) << c.what;
    }
}

// Each case gives a span under one tenth. graphScale widens it to exactly 1 and puts the end age
// at the current age plus 0.1, so label placement stays finite and the bar width stays at least 1.
TEST(GraphScaleTest, ASpanOfLessThanATenthIsWidenedInsteadOfDividingByZero) {
    const struct {
        float curAge;
        double yearsToRet;
    } cases[] = {
        {45.35f, 0.01},  // the end rounds below the current age
        {45.0f, 0.0},    // no years at all (Pre-Retirement on, retired today)
        {45.37f, 0.02},  // a span of a few hundredths of a year
    };
    for (const auto& c : cases) {
        testcharts::TablePlan plan;
        Plan& p = plan.doc.plan;
        // Post-Retirement off ends the graph at retirement, so yearsToRet alone sets the span.
        // Distributions start at retirement and last zero years.
        plan.doc.controls.postToggle = 0;
        p.curAge = c.curAge;
        p.yearsToRet = c.yearsToRet;
        p.distStartAge = c.curAge + c.yearsToRet;
        p.distYears = 0;
        const GraphScale s = graphScale(plan.engine);
        EXPECT_EQ(s.span, 1) << c.curAge;
        EXPECT_NEAR(s.endAge, c.curAge + 0.1, 1e-6) << c.curAge;
        EXPECT_GE(s.scrollMax, s.scrollMin);
        const AgeLabelPlacement a = placeAgeLabels(s, 1000, 9000, 9850, {});
        EXPECT_TRUE(std::isfinite(a.retLeft) && std::isfinite(a.distLeft));
        EXPECT_GE(barPenWidth(10500, s.span), 1);
    }
}

// The scale of a graph from 45 to 90 with the given phase-boundary ages.
GraphScale agesFrom45To90(double retAge, double distStartAge) {
    GraphScale s;
    s.curAge = 45;
    s.span = 450;
    s.retAge = retAge;
    s.distStartAge = distStartAge;
    return s;
}

// Retirement is blanked near the left label (45.5, 100 twips in) or the end label (89.2). The
// distribution start is blanked near retirement (300 twips after it, or equal to it) or near the
// end label (89.5 lies 100 twips before 9850).
TEST(GraphScaleTest, CrowdedAgeLabelsAreBlankedInTurn) {
    // A chart from 1000 twips, 9000 wide, from 45 to 90: 200 twips a year;
    // the end label's left is 9850.
    const struct {
        const char* what;
        double retAge, distAge;
        bool retShown, distShown;
    } cases[] = {
        {"apart", 65, 67, true, true},
        {"retirement too near the left edge", 45.5, 67, false, true},
        {"distribution start too near retirement", 65, 66.5, true, false},
        {"no gap between them", 65, 65, true, false},
        {"distribution start too near the end", 65, 89.5, true, false},
        {"retirement too near the end", 89.2, 89.9, false, false},
    };
    for (const auto& c : cases) {
        const AgeLabelPlacement a =
            placeAgeLabels(agesFrom45To90(c.retAge, c.distAge), 1000, 9000, 9850, {});
        EXPECT_EQ(a.retShown, c.retShown) << c.what;
        EXPECT_EQ(a.distShown, c.distShown) << c.what;
        // Blanked or not, retLeft is the age's x less 150 twips with default widths: retirement at
        // 65 gives 1000 + 200 x 20 - 150 = 4850.
        EXPECT_DOUBLE_EQ(a.retLeft, 1000 + 200 * (c.retAge - 45) - 150) << c.what;
    }
}

TEST(GraphScaleTest, AnAgeLabelThatWouldRunIntoItsNeighbourAsDrawnIsBlanked) {
    // The same chart (200 twips a year, the left age label's left at 850, the
    // end label's at 9850); the labels take 600 twips each as drawn, more than
    // the distances they are otherwise kept apart by.
    const AgeLabelWidths wide{600, 600, 600};
    const struct {
        const char* what;
        double retAge, distAge;
        AgeLabelWidths widths;
        bool retShown, distShown;
    } cases[] = {
        {"a distribution start 500 twips after retirement", 65, 67.5, wide, true, false},
        {"a distribution start the retirement label's width after it", 65, 68, wide, true, true},
        {"a narrower retirement label leaves room", 65, 67.5, {600, 450, 600}, true, true},
        {"retirement 550 twips after the left age label", 47.75, 67, wide, false, true},
        {"a narrower left age label leaves room", 47.75, 67, {500, 600, 600}, true, true},
        {"a distribution start 400 twips before the end label", 65, 88, wide, true, false},
        {"retirement 400 twips before the end label", 88, 88, wide, false, false},
    };
    for (const auto& c : cases) {
        const AgeLabelPlacement a =
            placeAgeLabels(agesFrom45To90(c.retAge, c.distAge), 1000, 9000, 9850, c.widths);
        EXPECT_EQ(a.retShown, c.retShown) << c.what;
        EXPECT_EQ(a.distShown, c.distShown) << c.what;
    }

    // Retirement at 60.91 and distributions from 64.75 lie 418 twips apart
    // on a chart 4,900 twips wide: labels 540 wide would read "60.9164.75".
    const AgeLabelPlacement a =
        placeAgeLabels(agesFrom45To90(60.91, 64.75), 1000, 4900, 5750, {540, 540, 540});
    // 3.84 years at 4900 / 45 = 108.9 twips a year is about 418 twips, less than the 540-wide
    // labels. So the distribution start is blanked and retirement is kept.
    EXPECT_NEAR(a.distLeft - a.retLeft, 418, 1);
    EXPECT_TRUE(a.retShown);
    EXPECT_FALSE(a.distShown);
}

TEST(GraphScaleTest, IncomeSeriesSavesThenSpendsInEitherDollars) {
    testcharts::TablePlan plan;
    Engine& e = plan.engine;
    Plan& p = plan.doc.plan;
    p.distStartAge = 67;
    p.distYears = 23;
    GraphScale s = graphScale(e);
    IncomePoint pt = incomeAtRow(e, s, 5, graph_colors::kIncome);
    EXPECT_EQ(pt.kind, IncomeYear::Savings);
    EXPECT_EQ(pt.value, 12000);
    EXPECT_EQ(pt.colour, graph_colors::kSavings);
    pt = incomeAtRow(e, s, 20, graph_colors::kIncome);  // the retirement year still saves
    EXPECT_EQ(pt.kind, IncomeYear::Savings);
    // The colour follows the year's kind. Savings years give kSavings and distributions kIncome
    // whatever colour is passed in, while the semi-retirement year keeps the colour passed in.
    pt = incomeAtRow(e, s, 21, graph_colors::kSavings);  // between retirement and distributions
    EXPECT_EQ(pt.kind, IncomeYear::SemiRetirement);
    EXPECT_EQ(pt.value, 0);
    EXPECT_EQ(pt.colour, graph_colors::kSavings);
    pt = incomeAtRow(e, s, 22, graph_colors::kSavings);
    EXPECT_EQ(pt.kind, IncomeYear::Distribution);
    EXPECT_EQ(pt.value, 40000);
    EXPECT_EQ(pt.colour, graph_colors::kIncome);

    // Actual dollars: savings grow to their year, income from the distribution start.
    plan.doc.controls.futureDollarsShown = true;
    plan.doc.controls.inflationText = "3.10";
    // In actual dollars at 3.10%, the row 5 savings carry four years of growth and row 24 carries
    // two years past the distribution start at row 22.
    EXPECT_NEAR(incomeAtRow(e, s, 5, {}).value, 12000 * std::pow(1.031, 4), 1e-6);
    EXPECT_NEAR(incomeAtRow(e, s, 24, {}).value, 40000 * std::pow(1.031, 2), 1e-6);
    double start = 0;
    ASSERT_TRUE(incomeLineStart(e, s, start));
    EXPECT_EQ(start, 12000);
    // The semi-retirement line starts one year before distributions, so 40,000 is discounted one
    // year: 40,000 / 1.031.
    EXPECT_NEAR(semiRetirementLineStart(e, s, 21), 40000 * std::pow(1.031, -1), 1e-6);
}

TEST(GraphScaleTest, SpendingReductionUsesWholeYearsAndLeavesTheEngineAlone) {
    testcharts::TablePlan plan;
    Engine& e = plan.engine;
    plan.doc.alg.rrpOn = true;
    plan.doc.alg.rrpRate = 0.02f;
    plan.doc.alg.rrpMinIncome = 39000;
    e.st.yearFraction = 0.25;  // as a report left it
    const GraphScale s = graphScale(e);
    // Age 45 + 25 + 1 = 71: 40,000 x 0.98^5 = 36,153, below the floor of 39,000.
    EXPECT_NEAR(incomeAtRow(e, s, 25, {}).value, 39000, 1e-6);
    plan.doc.alg.rrpMinIncome = 0;
    // With a floor of 0 the five years of reduction show in full. The float 0.02f is widened to
    // double so the expected base matches the stored rate.
    EXPECT_NEAR(incomeAtRow(e, s, 25, {}).value,
                40000 * std::pow(1.0 - static_cast<double>(0.02f), 5), 1e-6);
    EXPECT_EQ(e.st.yearFraction, 0.25);
}

// The line starts at 12,000 of savings while working. It has no start when the plan is retired
// with distributions only from 50, and starts at 40,000 when distributions begin at the current
// age of 45.
TEST(GraphScaleTest, IncomeLineStartsWithThePhaseAtThePlanDate) {
    testcharts::TablePlan plan;
    Plan& p = plan.doc.plan;
    double v = -1;
    EXPECT_TRUE(incomeLineStart(plan.engine, graphScale(plan.engine), v));
    EXPECT_EQ(v, 12000);
    p.yearsToRet = 0;
    p.distStartAge = 50;
    EXPECT_FALSE(incomeLineStart(plan.engine, graphScale(plan.engine), v));
    p.distStartAge = 45;
    EXPECT_TRUE(incomeLineStart(plan.engine, graphScale(plan.engine), v));
    EXPECT_EQ(v, 40000);
}

TEST(GraphScaleTest, EventRowsSkipDisabledEventsAndStartAtThePlanDate) {
    testcharts::TablePlan plan;
    PlanDocument& doc = plan.doc;
    doc.events.evOff[0] = false;  // Social Security, from 62
    using testplans::addEvent;
    addEvent(doc, "Off", -1000, 0, makeDate(2012, 1, 1), makeDate(2013, 1, 1));
    addEvent(doc, "Began before", -1000, 0, makeDate(2005, 1, 1), makeDate(2015, 1, 1));
    addEvent(doc, "Ended before", 5000, 0, makeDate(2001, 1, 1), makeDate(2002, 1, 1));
    addEvent(doc, "Nets to zero", 1000, -1000, makeDate(2020, 1, 1), makeDate(2021, 1, 1));
    addEvent(doc, "To retirement", 0, -500, makeDate(2015, 1, 1), kRetirementAgeDate);
    doc.events.evOff[1] = true;
    // Disabled index 1 gets no row, so rows 0 to 4 hold indices 0, 2, 3, 4 and 5. The colour
    // follows the sign of the two amounts taken together (none when they cancel). An event that
    // ended before the plan date keeps its row but is not drawn.
    const std::vector<EventBar> bars = eventBars(doc);
    ASSERT_EQ(bars.size(), 5u);
    EXPECT_EQ(doc.events.countEnabledEvents(), 5);
    const struct {
        int index;
        Rgb colour;
        bool drawn;
    } want[] = {{0, graph_colors::kEventInflow, true},
                {2, graph_colors::kEventOutflow, true},
                {3, graph_colors::kEventInflow, false},
                {4, graph_colors::kEventNone, true},
                {5, graph_colors::kEventOutflow, true}};
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(bars[r].row, r);
        EXPECT_EQ(bars[r].index, want[r].index) << r;
        EXPECT_EQ(bars[r].colour, want[r].colour) << r;
        EXPECT_EQ(bars[r].drawn, want[r].drawn) << r;
    }
    EXPECT_NEAR(bars[1].x1, 0, 1e-9);  // began before the plan date
    EXPECT_NEAR(bars[4].x2, 200, 1e-9);  // ends at the retirement age, 20 years on
    // Social Security starts on the day its age of 62 falls in.
    const double ssStart = (doc.events.evStart[0] - doc.plan.planDate) / kDaysPerYear;
    EXPECT_NEAR(ssStart, 62 - 45, 1 / kDaysPerYear);
    EXPECT_NEAR(bars[0].x1, ssStart * 10, 1e-9);
}

TEST(GraphScaleTest, StripFontAndWhiteNames) {
    // The cases fit height over rows over 250: 2500 per row gives 10, 3500 gives 14, and 6000
    // gives 24, which falls back to 12. The size never drops below 1, and zero rows give 12.
    EXPECT_DOUBLE_EQ(stripFontSize(15000, 6), 10);
    EXPECT_DOUBLE_EQ(stripFontSize(30000, 5), 12);  // 24 is above 14
    EXPECT_DOUBLE_EQ(stripFontSize(17500, 5), 14);
    EXPECT_DOUBLE_EQ(stripFontSize(100, 42), 1);
    EXPECT_DOUBLE_EQ(stripFontSize(15000, 0), 12);
    // The answer flips between 560 and 561 in the third argument.
    EXPECT_TRUE(eventNameInWhite(10, 7, 561));
    EXPECT_FALSE(eventNameInWhite(10, 7, 560));
}

}  // namespace
}  // namespace kv
