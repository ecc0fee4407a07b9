// Painting the balance graph into images: the shading, grid, bars and lines in
// their colours and at their offsets, the labels beside the chart, the event
// strip, the print-friendly look, and a picture left alone when there is
// nothing to draw.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "chart_plans.h"
#include "charts/graph_painter.h"
#include "charts/graph_readout.h"
#include "charts/graph_settings.h"
#include "model/settings_store.h"
#include "support/in_memory_settings_store.h"

namespace kv {
namespace {

using testcharts::hasColour;
using testcharts::keepPicture;

struct Render {
    QImage image;
    GraphCanvas canvas;
    GraphPicture picture;
};

Render render(Engine& e, const GraphChoices& choices, int width = 1000, int height = 700,
              bool printLook = false) {
    Render r;
    r.image = QImage(width, height, QImage::Format_RGB32);
    r.image.fill(Qt::magenta);
    r.canvas = graphCanvas(r.image);
    GraphLook look;
    look.print = printLook;
    look.windowBackground = printLook ? graph_colors::kPrintWindow : graph_colors::kWindow;
    QPainter painter(&r.image);
    r.picture = drawGraph(painter, r.canvas, e, choices, look);
    return r;
}

GraphChoices only(GraphSeries s, bool bars) {
    GraphChoices c;
    c.plots = {0, 0, 0, 0, 0};
    c.setPlot(s, 1);
    c.barChart = bars;
    return c;
}

const GraphLabel* label(const GraphPicture& pic, const std::string& name) {
    for (const GraphLabel& l : pic.labels) {
        if (l.name == name) return &l;
    }
    return nullptr;
}

// Dark pixels (text) inside a rectangle of the image.
bool hasInk(const QImage& img, const QRectF& r) {
    for (int y = int(r.top()); y < int(r.bottom()); ++y) {
        for (int x = int(r.left()); x < int(r.right()); ++x) {
            if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) continue;
            if (qGray(img.pixel(x, y)) < 100) return true;
        }
    }
    return false;
}

bool isColour(QRgb px, Rgb c) { return qRed(px) == c.r && qGreen(px) == c.g && qBlue(px) == c.b; }

// ---- the chart ---------------------------------------------------------------

TEST(GraphPainterTest, ShadingGridAndTotalBarsOfAHandWrittenTable) {
    testcharts::TablePlan plan;
    Render r = render(plan.engine, only(GraphSeries::Total, true));
    keepPicture(r.image, "graph_table_bars");
    ASSERT_TRUE(r.picture.drawn);
    const GraphScale& s = r.picture.scale;
    // Largest total 300,000: T = 315,000 and no borrowing.
    EXPECT_EQ(s.top, 315000);
    EXPECT_EQ(s.bottom, 0);
    EXPECT_EQ(s.span, 450);

    // Above the bars: the pre-retirement shading left of 65, the background after.
    const QPointF pre = chartPixelOf(r.canvas, s, {55, 310000});
    EXPECT_TRUE(hasColour(r.image, pre.x(), pre.y(), 255, 224, 192));
    const QPointF post = chartPixelOf(r.canvas, s, {405, 310000});
    EXPECT_TRUE(hasColour(r.image, post.x(), post.y(), 192, 255, 255));
    // The half-way grid line runs across the whole chart.
    const QPointF grid = chartPixelOf(r.canvas, s, {300, s.top / 2});
    EXPECT_TRUE(hasColour(r.image, grid.x() + 3, grid.y(), 128, 128, 128));

    // A Total bar of row 10 (total 200,000) reaches just below 200,000, not above.
    const QPointF inBar = chartPixelOf(r.canvas, s, {100, 190000});
    EXPECT_TRUE(hasColour(r.image, inBar.x(), inBar.y(), 0, 192, 0));
    const QPointF aboveBar = chartPixelOf(r.canvas, s, {100, 210000});
    EXPECT_FALSE(hasColour(r.image, aboveBar.x(), aboveBar.y(), 0, 192, 0));
    // Between two bars the shading shows.
    const QPointF gap = chartPixelOf(r.canvas, s, {105, 50000});
    EXPECT_TRUE(hasColour(r.image, gap.x(), gap.y(), 255, 224, 192));
    // Nothing outside the chart and its labels was left unpainted.
    EXPECT_TRUE(hasColour(r.image, 2, r.image.height() - 2, 224, 224, 224));
}

TEST(GraphPainterTest, EachSeriesHasItsColourAndItsBarOffset) {
    testcharts::SolvedPlan plan(testplans::buildReferencePlan);
    Engine& e = plan.engine;
    const Rgb colours[] = {graph_colors::kTotal, graph_colors::kTaxable, graph_colors::kTaxFree,
                           graph_colors::kTaxDeferred, graph_colors::kSavings};
    const GraphSeries series[] = {GraphSeries::Total, GraphSeries::Taxable, GraphSeries::TaxFree,
                                  GraphSeries::TaxDeferred, GraphSeries::Income};
    for (int i = 0; i < 5; ++i) {
        Render r = render(e, only(series[i], true));
        const GraphScale& s = r.picture.scale;
        ASSERT_EQ(s.barUnit, 2);  // a span of about 47 years
        // Row 5 is a savings year; its bar stands at 50 + i x U, a little above 0.
        const double x = e.res.resTime[5] * 10.0 + i * s.barUnit;
        const QPointF at = chartPixelOf(r.canvas, s, {x, 0});
        const QColor c = r.image.pixelColor(int(at.x()), int(at.y()) - 2);
        EXPECT_EQ(c, toColor(colours[i])) << "series " << i;
        // One unit to the left there is no bar of this series.
        const QPointF before = chartPixelOf(r.canvas, s, {x - s.barUnit, 0});
        EXPECT_NE(r.image.pixelColor(int(before.x()), int(before.y()) - 2), toColor(colours[i]))
            << "series " << i;
    }
}

TEST(GraphPainterTest, LinesFollowTheRowsAndIncomeChangesColourAtDistribution) {
    testcharts::TablePlan plan;
    GraphChoices c = only(GraphSeries::Total, false);
    c.setPlot(GraphSeries::Income, 1);
    Render r = render(plan.engine, c);
    keepPicture(r.image, "graph_table_lines");
    const GraphScale& s = r.picture.scale;
    // The total line at row 10 (200,000) and half-way to row 11 (205,000).
    for (double x : {100.0, 105.0}) {
        const QPointF at = chartPixelOf(r.canvas, s, {x, 200000 + (x - 100) * 1000});
        EXPECT_TRUE(hasColour(r.image, at.x(), at.y(), 0, 192, 0)) << x;
    }
    // Income: red savings of 12,000 before retirement, black income of 40,000 after.
    const QPointF savings = chartPixelOf(r.canvas, s, {105, 12000});
    EXPECT_TRUE(hasColour(r.image, savings.x(), savings.y(), 255, 0, 0));
    const QPointF income = chartPixelOf(r.canvas, s, {305, 40000});
    EXPECT_TRUE(hasColour(r.image, income.x(), income.y(), 0, 0, 0));
}

TEST(GraphPainterTest, BorrowingRunsTheChartBelowZeroWithItsLabel) {
    testcharts::TablePlan plan;
    plan.engine.st.borrowed = true;
    plan.engine.res.resTaxable[30] = -50000;
    Render r = render(plan.engine, only(GraphSeries::Taxable, true));
    const GraphScale& s = r.picture.scale;
    EXPECT_EQ(s.bottom, -63000);
    const GraphLabel* bottom = label(r.picture, "Label16");
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->text, "-$63,000");
    EXPECT_TRUE(hasInk(r.image, bottom->rect));
    // The zero line is visible now, and the borrowing bar hangs below it.
    const QPointF zero = chartPixelOf(r.canvas, s, {3, 0});
    EXPECT_TRUE(hasColour(r.image, zero.x(), zero.y(), 128, 128, 128));
    const QPointF below = chartPixelOf(r.canvas, s, {300.0 + s.barUnit, -40000});
    EXPECT_TRUE(hasColour(r.image, below.x(), below.y(), 255, 128, 0));
}

TEST(GraphPainterTest, LabelsShowTheAxisAndTheAgesAndBlankWhenCrowded) {
    testcharts::TablePlan plan;
    Render r = render(plan.engine, only(GraphSeries::Total, true));
    const struct {
        const char* name;
        const char* text;
    } expected[] = {{"Label8", "$315,000"}, {"Label7", "$236,250"}, {"Label6", "$157,500"},
                    {"Label5", "$78,750"},  {"Label4", "$0"},       {"Label10", "45.00"},
                    {"Label11", "65.00"},   {"Label12", "90.00"},   {"Label18", "Events"}};
    for (const auto& x : expected) {
        const GraphLabel* l = label(r.picture, x.name);
        ASSERT_NE(l, nullptr) << x.name;
        EXPECT_EQ(l->text, x.text) << x.name;
        EXPECT_TRUE(hasInk(r.image, l->rect)) << x.name;
    }
    // Retirement and distribution start coincide: the second label is blanked.
    EXPECT_EQ(label(r.picture, "Label22"), nullptr);
    EXPECT_EQ(label(r.picture, "Label16"), nullptr);
    // Label8 stands level with the chart's top, Label4 ends at its bottom.
    EXPECT_NEAR(label(r.picture, "Label8")->rect.top(), r.canvas.chart.top(), 0.5);
    EXPECT_NEAR(label(r.picture, "Label4")->rect.bottom(), r.canvas.chart.bottom(), 0.5);
}

// However near the distribution start comes to retirement, the age labels
// shown above the chart stand clear of one another in the font they are
// drawn in.
TEST(GraphPainterTest, AgeLabelsShownNeverRunTogether) {
    testcharts::TablePlan plan;
    Plan& p = plan.doc.plan;
    p.yearsToRet = 15.91;  // retirement at 60.91
    bool bothShown = false;
    for (int hundredths = 10; hundredths <= 600; hundredths += 10) {
        p.distStartAge = 60.91 + hundredths / 100.0;
        p.distYears = 90 - p.distStartAge;
        Render r = render(plan.engine, only(GraphSeries::Total, true));
        std::vector<const GraphLabel*> row;
        for (const char* name : {"Label10", "Label11", "Label22", "Label12"}) {
            if (const GraphLabel* l = label(r.picture, name)) row.push_back(l);
        }
        for (std::size_t i = 1; i < row.size(); ++i) {
            EXPECT_GT(row[i]->rect.left(), row[i - 1]->rect.right())
                << row[i - 1]->text << " runs into " << row[i]->text;
        }
        bothShown = bothShown || row.size() == 4;
    }
    EXPECT_TRUE(bothShown);  // far enough apart, both ages are shown
}

TEST(GraphPainterTest, ActualDollarsRaiseTheAxisOfEveryPicture) {
    testcharts::SolvedPlan plan(testplans::buildReferencePlan);
    testcharts::EngineDollarSwitch planner(plan.engine);
    GraphChoices all;
    all.plots = {1, 1, 1, 1, 1};
    double todayTop = 0;
    for (bool actual : {false, true}) {
        if (actual) planner.selectActualDollars();
        for (bool bars : {true, false}) {
            all.barChart = bars;
            Render r = render(plan.engine, all, 1400, 900);
            ASSERT_TRUE(r.picture.drawn);
            keepPicture(r.image, actual ? (bars ? "graph_actual_bars" : "graph_actual_lines")
                                        : (bars ? "graph_today_bars" : "graph_today_lines"));
            if (!actual) {
                todayTop = r.picture.scale.top;
            } else {
                EXPECT_GT(r.picture.scale.top, 1.5 * todayTop);
            }
            // The Total series is drawn somewhere in the first years.
            bool total = false;
            for (double x = 0; x < 60 && !total; x += 1) {
                for (double f = 0.02; f < 0.5 && !total; f += 0.01) {
                    const QPointF at = chartPixelOf(r.canvas, r.picture.scale,
                                                    {x, f * r.picture.scale.top});
                    total = hasColour(r.image, at.x(), at.y(), 0, 192, 0);
                }
            }
            EXPECT_TRUE(total) << actual << bars;
        }
    }
}

TEST(GraphPainterTest, TheWorstCasePlanFillsALargeImage) {
    testcharts::SolvedPlan plan(testplans::buildWorstCasePlan);
    GraphChoices all;
    all.plots = {1, 1, 1, 1, 1};
    Render r = render(plan.engine, all, 1920, 1200);
    keepPicture(r.image, "graph_worst_case");
    ASSERT_TRUE(r.picture.drawn);
    EXPECT_EQ(r.picture.scale.stripRows, 42);
    EXPECT_EQ(r.picture.scale.span, 900);
}

// ---- the event strip ---------------------------------------------------------

TEST(GraphPainterTest, EventRowsStackUpwardsInTheirColours) {
    testcharts::SolvedPlan plan(testplans::buildReferencePlan);
    PlanDocument& doc = plan.doc;
    doc.events.evOff[2] = true;  // College Expenses takes no row
    Render r = render(plan.engine, only(GraphSeries::Total, true));
    keepPicture(r.image, "graph_reference_events");
    const GraphScale& s = r.picture.scale;
    ASSERT_EQ(s.stripRows, 5);  // Social Security and four events
    const double rowHeight = r.canvas.strip.height() / 5;
    auto rowPixel = [&](int row, double x) {
        const double px = r.canvas.strip.left() + x / s.span * r.canvas.strip.width();
        return QPointF(px, r.canvas.strip.bottom() - (row + 0.5) * rowHeight);
    };
    struct Row {
        int row;
        Date at;
        Rgb colour;
    };
    const Row rows[] = {
        {0, makeDate(2030, 1, 1), graph_colors::kEventInflow},    // Social Security from 62
        {1, makeDate(2020, 1, 1), graph_colors::kEventOutflow},   // Mortgage Payments
        {2, makeDate(2030, 7, 1), graph_colors::kEventInflow},    // Inheritance (one day)
        {3, makeDate(2050, 1, 1), graph_colors::kEventInflow},    // Pension
    };
    for (const Row& row : rows) {
        const double x = dateToX(doc.plan, row.at) + (row.row == 2 ? 0.01 : 0);
        const QPointF p = rowPixel(row.row, x);
        bool found = false;  // the bar's colour somewhere across its row (names cover some)
        for (int dy = -int(rowHeight / 2) + 1; dy < int(rowHeight / 2) && !found; ++dy) {
            found = isColour(r.image.pixel(int(p.x()), int(p.y()) + dy), row.colour);
        }
        EXPECT_TRUE(found) << "row " << row.row;
    }
    // Before the mortgage starts... it started at the plan date: the row is
    // coloured right from the left edge; the pension row is not.
    EXPECT_TRUE(isColour(r.image.pixel(int(r.canvas.strip.left()) + 1,
                                       int(rowPixel(1, 0).y() + rowHeight / 2 - 2)),
                         graph_colors::kEventOutflow));
    EXPECT_FALSE(isColour(r.image.pixel(int(rowPixel(3, 5).x()), int(rowPixel(3, 5).y())),
                          graph_colors::kEventInflow));
}

// However many events share the strip, their names are never smaller than
// the labels beside the chart; a strip with room keeps its own larger size.
TEST(GraphPainterTest, EventNamesAreAtLeastTheSizeOfTheGraphsLabels) {
    testcharts::SolvedPlan few(testplans::buildReferencePlan);
    const Render wide = render(few.engine, only(GraphSeries::Total, true), 1400, 800);
    const double stripTwips = wide.canvas.strip.width() * wide.canvas.twipsPerPixelX;
    EXPECT_DOUBLE_EQ(wide.picture.eventNamePointSize, stripFontSize(stripTwips, wide.picture.scale.stripRows));
    EXPECT_GT(wide.picture.eventNamePointSize, kGraphLabelPointSize);

    testcharts::SolvedPlan many(testplans::buildWorstCasePlan);
    const Render crowded = render(many.engine, only(GraphSeries::Total, true));
    ASSERT_EQ(crowded.picture.scale.stripRows, 42);
    EXPECT_DOUBLE_EQ(crowded.picture.eventNamePointSize, kGraphLabelPointSize);

    EXPECT_DOUBLE_EQ(eventNamePointSize(9000, 41), kGraphLabelPointSize);
    EXPECT_DOUBLE_EQ(eventNamePointSize(100, 42), kGraphLabelPointSize);
    EXPECT_DOUBLE_EQ(eventNamePointSize(30000, 3), 12);
}

TEST(GraphPainterTest, AnEventNameThatFitsItsBarIsWhite) {
    testcharts::SolvedPlan plan(testplans::buildReferencePlan);
    Render r = render(plan.engine, only(GraphSeries::Total, true), 1400, 800);
    // The Pension bar runs from 65 to the end: its name is printed in white on green.
    const GraphScale& s = r.picture.scale;
    const double rowHeight = r.canvas.strip.height() / s.stripRows;
    const double x = r.canvas.strip.left() + 200.0 / s.span * r.canvas.strip.width();
    const double top = r.canvas.strip.bottom() - 5 * rowHeight;  // row 4 (Pension)
    int white = 0;
    for (int dx = 0; dx < 60; ++dx) {
        for (int dy = 0; dy < int(rowHeight); ++dy) {
            if (isColour(r.image.pixel(int(x) + dx, int(top) + dy), {255, 255, 255})) ++white;
        }
    }
    EXPECT_GT(white, 0);
}

// ---- nothing to draw, the look, other devices ---------------------------------

TEST(GraphPainterTest, NoBalanceLeavesThePictureAsItWas) {
    testcharts::TablePlan plan;
    ResultsTable& res = plan.engine.res;
    for (int k = 1; k <= res.endRow; ++k) res.resTotal[k] = res.resTaxable[k] = 0;
    Render r = render(plan.engine, GraphChoices{});
    EXPECT_FALSE(r.picture.drawn);
    EXPECT_EQ(r.picture.scale.endAge, 90);
    QImage untouched(r.image.size(), QImage::Format_RGB32);
    untouched.fill(Qt::magenta);
    EXPECT_EQ(r.image, untouched);
}

TEST(GraphPainterTest, NumbersOutOfAnyRangeDrawWithoutHarm) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (int variant = 0; variant < 4; ++variant) {
        testcharts::TablePlan plan;
        ResultsTable& res = plan.engine.res;
        Plan& p = plan.doc.plan;
        res.resTotal[3] = nan;
        res.resTaxable[5] = 1e300;
        res.resTaxDef[6] = -1e300;
        res.resTime[7] = static_cast<float>(nan);
        plan.doc.events.eventCount = 500;
        if (variant == 1) res.resTaxFree[8] = inf;  // nothing to scale: not drawn
        if (variant == 2) p.curAge = static_cast<float>(nan);
        if (variant == 3) {
            p.distYears = 1e300;
            p.yearsToRet = -1e300;
            res.endRow = 100000;
        }
        GraphChoices all;
        all.plots = {1, 1, 1, 1, 1};
        for (bool bars : {true, false}) {
            all.barChart = bars;
            Render r = render(plan.engine, all, 600, 400);
            EXPECT_EQ(r.picture.drawn, variant != 1) << variant;
            const GraphReadout o = readOut(plan.engine, r.picture.scale, r.picture.scale.scrollMax);
            EXPECT_FALSE(o.ageText.empty());
            int p0 = 0;
            EXPECT_TRUE(pointerFromAgeText(r.picture.scale, "1e308", p0).ok);
            EXPECT_EQ(pointerFromChartX(r.picture.scale, nan), r.picture.scale.scrollMin);
        }
    }
}

TEST(GraphPainterTest, PrintFriendlyLookIsWhiteAroundTheChart) {
    testcharts::TablePlan plan;
    InMemorySettingsStore store;
    GraphSettings settings(store);
    settings.load();
    const GraphLook look = printFriendly(settings, true, false);
    QImage img(800, 600, QImage::Format_RGB32);
    const GraphCanvas canvas = graphCanvas(img);
    QPainter painter(&img);
    drawGraph(painter, canvas, plan.engine, settings.choices(), look);
    painter.end();
    EXPECT_TRUE(hasColour(img, 1, img.height() - 2, 255, 255, 255));
    EXPECT_EQ(look.dollarsText, "Today's Dollars");
    printFriendly(settings, false, false);
    QPainter again(&img);
    drawGraph(again, canvas, plan.engine, settings.choices(), graphLook(settings, false));
    again.end();
    EXPECT_TRUE(hasColour(img, 1, img.height() - 2, 224, 224, 224));
}

TEST(GraphPainterTest, APrinterResolutionWidensPensAndKeepsProportions) {
    testcharts::TablePlan plan;
    auto barWidthAt = [&](int dpi) {
        QImage img(int(10 * dpi), int(7 * dpi), QImage::Format_RGB32);
        img.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
        img.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
        const GraphCanvas canvas = graphCanvas(img);
        QPainter painter(&img);
        const GraphPicture pic =
            drawGraph(painter, canvas, plan.engine, only(GraphSeries::Total, true), GraphLook{});
        painter.end();
        const QPointF at = chartPixelOf(canvas, pic.scale, {100, 100000});
        // The run of bar colour through the bar's centre.
        const int y = int(at.y());
        int left = int(at.x()), right = int(at.x());
        while (isColour(img.pixel(left - 1, y), graph_colors::kTotal)) --left;
        while (isColour(img.pixel(right + 1, y), graph_colors::kTotal)) ++right;
        return isColour(img.pixel(int(at.x()), y), graph_colors::kTotal) ? right - left + 1 : 0;
    };
    const int screen = barWidthAt(96);
    const int printer = barWidthAt(288);
    EXPECT_EQ(screen, 4);  // 1 + Fix(14,400 twips / 4,500)
    EXPECT_NEAR(printer, 3 * screen, 1);
}

TEST(GraphPainterTest, PointerLinesAndPixelsMapBothWays) {
    testcharts::TablePlan plan;
    Render r = render(plan.engine, only(GraphSeries::Total, true));
    const GraphScale& s = r.picture.scale;
    const QPointF px = chartPixelOf(r.canvas, s, {123, 45678});
    const QPointF back = chartValueAt(r.canvas, s, px);
    EXPECT_NEAR(back.x(), 123, 1e-9);
    EXPECT_NEAR(back.y(), 45678, 1e-6);
    const QPointF row = stripValueAt(r.canvas, s, {r.canvas.strip.left(), r.canvas.strip.bottom()});
    EXPECT_NEAR(row.y(), 0, 1e-9);

    QPainter painter(&r.image);
    drawPointer(painter, r.canvas, s, 300, 250000);
    painter.end();
    const QPointF v = chartPixelOf(r.canvas, s, {300, 280000});
    EXPECT_TRUE(hasColour(r.image, v.x(), v.y(), 192, 0, 0));
    const QPointF h = chartPixelOf(r.canvas, s, {350, 250000});
    EXPECT_TRUE(hasColour(r.image, h.x(), h.y(), 192, 0, 0));
    EXPECT_TRUE(hasColour(r.image, v.x(), r.canvas.strip.center().y(), 192, 0, 0));
}

}  // namespace
}  // namespace kv
