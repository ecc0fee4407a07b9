// The pie charts: the four pies' slices, row labels and twelve percentage
// labels from the plan (which the pies leave exactly as it was), and the
// pies painted into an image.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <limits>
#include <numbers>

#include "chart_plans.h"
#include "charts/pie_data.h"
#include "charts/pie_painter.h"
#include "engine/plan_rules.h"

namespace kv {
namespace {

using testcharts::keepPicture;
using testcharts::PiePlan;

// The test reads the four pies from a fresh PiePlan. It checks the row and series labels, then all
// twelve percentage labels in pie order, three per pie: current mix, proposed mix, current
// categories, distribution-start categories.
TEST(PieDataTest, FourPiesAndTwelveLabelsFromThePlan) {
    PiePlan plan;
    const PieCharts pies = pieChartData(plan.doc, plan.engine.st);
    EXPECT_EQ(pies[PieId::CurrentMix].rowLabel, "Current (3/15/2011)");
    EXPECT_EQ(pies[PieId::ProposedMix].rowLabel, "Proposed (ROI Calculator)");
    EXPECT_EQ(pies[PieId::CurrentCategories].rowLabel, "Current (3/15/2011)");
    EXPECT_EQ(pies[PieId::DistStartCategories].rowLabel, "At Distrib Start (3/2031)");
    EXPECT_EQ(pies[PieId::CurrentMix].seriesLabels[1], "Bonds");
    EXPECT_EQ(pies[PieId::DistStartCategories].seriesLabels[2], "Tax-free");

    // Category shares: 60,000, 180,000 and 25,000 of 265,000.
    const PlanDocument& d = plan.doc;
    const ProjectionState& st = plan.engine.st;
    const double atStart = d.plan.distStartAssets;
    // The first nine shares are fixed, e.g. 180,000 / 265,000 = 0.679 shows as "68%". The last
    // three come from the projection's balances over the plan's distStartAssets, so they follow
    // the fixture's engine state.
    const std::array<std::string, 12> want = {
        "50%", "30%", "20%", "60%", "30%", "10%", "23%", "68%", "9%",
        formatPercent(st.taxableBal / atStart), formatPercent(st.taxDefBal / atStart),
        formatPercent(st.taxFreeBal / atStart)};
    EXPECT_EQ(pieLabels(pies), want);
    // Mix slices keep the percentages as given (50 for 50%), while category slices keep fractions
    // of their total, which is why the three distribution-start values add up to 1.
    EXPECT_NEAR(pies[PieId::CurrentMix].values[0], 50, 1e-4);
    EXPECT_NEAR(pies[PieId::CurrentCategories].values[1], 180000.0 / 265000, 1e-6);
    EXPECT_NEAR(pies[PieId::DistStartCategories].values[0] +
                    pies[PieId::DistStartCategories].values[1] +
                    pies[PieId::DistStartCategories].values[2],
                1, 1e-4);
}

TEST(PieDataTest, ThePiesChangeNothingInThePlan) {
    PiePlan plan;
    // With distStartAssets at zero the pies have to use a divisor of their own; the last check
    // below shows that divisor is not written back into the plan.
    plan.doc.plan.distStartAssets = 0;
    // Copies are taken before the call, so the comparisons below would see any change pieChartData
    // made to the document.
    const AssetMix mix = plan.doc.mix;
    const Plan before = plan.doc.plan;
    pieChartData(plan.doc, plan.engine.st);
    const AssetMix& now = plan.doc.mix;
    EXPECT_EQ(now.stockPct, mix.stockPct);
    EXPECT_EQ(now.bondPct, mix.bondPct);
    EXPECT_EQ(now.cashPct, mix.cashPct);
    EXPECT_EQ(now.mixROI, mix.mixROI);
    EXPECT_EQ(plan.doc.plan.debtTotal, before.debtTotal);
    EXPECT_EQ(plan.doc.plan.distStartAssets, 0);

    // The allocation rule the pies use does change the mix when run on the
    // plan itself: the pies must never do that. The plan's debts stay either way.
    calcCurrentAllocation(plan.doc);
    EXPECT_NE(plan.doc.mix.mixROI, mix.mixROI);
    EXPECT_NE(plan.doc.mix.stockPct, mix.stockPct);
    EXPECT_EQ(plan.doc.plan.debtTotal, before.debtTotal);
}

// With all three category assets and the distribution-start amount at zero, every category share
// (labels 6 to 11) shows "0%".
TEST(PieDataTest, NoAssetsGiveZeroShares) {
    PiePlan plan;
    Plan& p = plan.doc.plan;
    p.taxableAssets = p.taxDefAssets = p.taxFreeAssets = 0;
    p.distStartAssets = 0;
    // A fresh ProjectionState replaces the fixture's engine state, so only the balances set in
    // this test feed the last pie.
    ProjectionState st;
    PieCharts pies = pieChartData(plan.doc, st);
    for (int i = 6; i < 12; ++i) EXPECT_EQ(pieLabels(pies)[i], "0%") << i;

    // Nothing at the distribution start: the divisor is 0.1 without storing it.
    st.taxableBal = 0.05f;
    pies = pieChartData(plan.doc, st);
    EXPECT_EQ(pies[PieId::DistStartCategories].percentLabels[0], "50%");
    EXPECT_EQ(p.distStartAssets, 0);
}

// Each label is rounded from its own share, so a pie's labels need not add to 100: three thirds
// give 33 + 33 + 33 = 99, and 12.5 and 87.5 round up to 13 and 88, giving 101.
TEST(PieDataTest, SharesAreRoundedEachOnItsOwn) {
    PiePlan plan;
    AssetMix& m = plan.doc.mix;
    m.stockPct = m.bondPct = m.cashPct = 100.0f / 3;
    PieCharts pies = pieChartData(plan.doc, plan.engine.st);
    EXPECT_EQ(pies[PieId::ProposedMix].percentLabels,
              (std::array<std::string, 3>{"33%", "33%", "33%"}));
    m.stockPct = 12.5f;
    m.bondPct = 87.5f;
    m.cashPct = 0;
    pies = pieChartData(plan.doc, plan.engine.st);
    EXPECT_EQ(pies[PieId::ProposedMix].percentLabels,
              (std::array<std::string, 3>{"13%", "88%", "0%"}));
}

// A NaN stock percentage and a taxable share of 1e30 over 1e-30, far beyond any percentage, both
// show "0%". The slice value for the huge share is also stored as 0.
TEST(PieDataTest, ValuesThatAreNotNumbersShowAsZero) {
    PiePlan plan;
    plan.doc.mix.stockPct = std::numeric_limits<float>::quiet_NaN();
    plan.doc.plan.distStartAssets = 1e-30f;
    ProjectionState st;
    st.taxableBal = 1e30f;
    const PieCharts pies = pieChartData(plan.doc, st);
    EXPECT_EQ(pies[PieId::ProposedMix].percentLabels[0], "0%");
    EXPECT_EQ(pies[PieId::DistStartCategories].percentLabels[0], "0%");
    EXPECT_EQ(pies[PieId::DistStartCategories].values[0], 0);
}

TEST(PieDataTest, DistributionStartMonthFromThePlanDate) {
    PiePlan plan;
    Plan& p = plan.doc.plan;
    // Born 1 March 1961, plan dated 1 March 2011: 49.9986 years old; 60 is
    // 3653 days on.
    p.birthDate = makeDate(1961, 3, 1);
    p.planDate = makeDate(2011, 3, 1);
    // curAge is worked out from the day difference over kDaysPerYear. The row label takes the
    // month and year of the date at which the plan reaches distStartAge.
    p.curAge = static_cast<float>((p.planDate - p.birthDate) / kDaysPerYear);
    p.distStartAge = 60;
    EXPECT_EQ(pieChartData(plan.doc, plan.engine.st)[PieId::DistStartCategories].rowLabel,
              "At Distrib Start (3/2021)");
    // Months print without padding, as in "3/2021", and a two-digit month prints whole.
    EXPECT_EQ(shortMonthYearText(makeDate(2021, 12, 31)), "12/2021");
}

// ---- painting ----------------------------------------------------------------

TEST(PiePainterTest, SlicesRunClockwiseFromTwelveInTheirColours) {
    PiePlan plan;
    const PieCharts pies = pieChartData(plan.doc, plan.engine.st);
    // The whole image is the chart area. false selects the on-screen look, whose light grey
    // surround is checked below; the next test passes true and gets white.
    QImage img(822, 974, QImage::Format_RGB32);
    QPainter painter(&img);
    drawPieCharts(painter, QRectF(0, 0, img.width(), img.height()), pies, false);
    painter.end();
    keepPicture(img, "pies");

    // The first pie: 50% stocks, 30% bonds, 20% cash.
    const QRectF column = pieRect(QRectF(0, 0, img.width(), img.height()), 0);
    // The circle's centre lies below the row label; sample a ring around the
    // middle of the column's lower part.
    const QPointF c(column.center().x(), column.top() + column.height() * 0.55);
    // The sampled ring lies at a quarter of the column width from the estimated centre, inside the
    // circle at each angle sampled below.
    const double radius = column.width() * 0.25;
    // A fraction of a turn is mapped to a pixel with sin for x and minus cos for y, since image y
    // grows downward: 0 is straight up and 0.25 is to the right.
    auto at = [&](double fraction) {  // clockwise from twelve o'clock
        const double a = fraction * 2 * std::numbers::pi;
        return img.pixelColor(int(c.x() + radius * std::sin(a)), int(c.y() - radius * std::cos(a)));
    };
    // With 50/30/20, fractions 0 to 0.5 are the first slice, 0.5 to 0.8 the second and 0.8 to 1
    // the third, so 0.25, 0.65 and 0.9 each sit in the middle of one slice.
    EXPECT_EQ(at(0.25), QColor(255, 0, 0));
    EXPECT_EQ(at(0.65), QColor(0, 0, 255));
    EXPECT_EQ(at(0.9), QColor(0, 128, 0));
    // Around the pictures the window's light grey.
    EXPECT_EQ(img.pixelColor(2, 2), QColor(224, 224, 224));

    // Each percentage label is written in its slice's colour.
    for (int label : {0, 4, 8, 10}) {
        // Labels 0, 4, 8 and 10 cover all four pies: label / 3 picks the pie and label % 3 the
        // slice, e.g. 10 is pie 3, slice 1.
        const QRectF r = pieLabelRect(QRectF(0, 0, img.width(), img.height()), label);
        const Rgb want = pies.pies[label / 3].colours[label % 3];
        bool found = false;
        // The search stops at the first pixel in the label's rectangle that matches the slice
        // colour exactly.
        for (int y = int(r.top()); y < int(r.bottom()) && !found; ++y) {
            for (int x = int(r.left()); x < int(r.right()) && !found; ++x) {
                const QColor px = img.pixelColor(x, y);
                found = px == QColor(want.r, want.g, want.b);
            }
        }
        EXPECT_TRUE(found) << label;
    }
}

// With all category assets zero, the third column's pie (the current categories) is painted as a
// plain white circle. Passing true gives the printed look, white outside the pies.
TEST(PiePainterTest, AnEmptyPieIsAWhiteCircleAndPrintingIsWhiteAround) {
    PiePlan plan;
    Plan& p = plan.doc.plan;
    p.taxableAssets = p.taxDefAssets = p.taxFreeAssets = 0;
    const PieCharts pies = pieChartData(plan.doc, ProjectionState{});
    QImage img(411, 487, QImage::Format_RGB32);
    QPainter painter(&img);
    drawPieCharts(painter, QRectF(0, 0, img.width(), img.height()), pies, true);
    painter.end();
    // The sample point uses the same centre estimate as the painting test above.
    const QRectF column = pieRect(QRectF(0, 0, img.width(), img.height()), 2);
    EXPECT_EQ(img.pixelColor(int(column.center().x()), int(column.top() + column.height() * 0.55)),
              QColor(255, 255, 255));
    EXPECT_EQ(img.pixelColor(2, 2), QColor(255, 255, 255));
}

}  // namespace
}  // namespace kv
