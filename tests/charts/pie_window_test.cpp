// The pie-chart window on the offscreen platform: the labels of the plan's
// allocation, a refresh on every activation that leaves the plan as it was,
// printing through the picture output in the picture look, and a picture of
// the window for a person to see.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QScreen>

#include "chart_window_doubles.h"
#include "charts/pie_chart_window.h"
#include "charts/pie_painter.h"

namespace kv {
namespace {

using testcharts::hasColour;
using testcharts::keepPicture;
using testcharts::PiePlan;
using testcharts::processEvents;

struct PieHarness {
    PiePlan plan;
    testcharts::RecordingChartHost host;
    testcharts::RecordingPicture picture;
    PieChartWindow window{plan.engine, host, &picture};

    PieChartForm* open() {
        window.show();
        processEvents();
        return window.form();
    }
    QPushButton* button(const char* name) const {
        return window.form()->findChild<QPushButton*>(QString::fromLatin1(name));
    }
};

// What the plan's values are that the pies must never change.
struct Untouched {
    explicit Untouched(const PlanDocument& d)
        : stock(d.mix.stockPct), bond(d.mix.bondPct), cash(d.mix.cashPct), roi(d.mix.mixROI),
          atDistStart(d.plan.distStartAssets), debts(d.plan.debtTotal), changed(d.app.planChanged) {}
    bool operator==(const Untouched&) const = default;
    float stock, bond, cash, roi, atDistStart, debts;
    bool changed;
};

TEST(PieWindowTest, TheLabelsShowTheAllocationAndThePlanStaysAsItWas) {
    PieHarness h;
    // No assets at the distribution start but a few cents left in two categories.
    h.plan.doc.plan.distStartAssets = 0;
    h.plan.engine.st.taxableBal = 0.05f;
    h.plan.engine.st.taxDefBal = 0.02f;
    h.plan.engine.st.taxFreeBal = 0;
    const Untouched before(h.plan.doc);
    PieChartForm* form = h.open();
    testcharts::activate(*form);
    EXPECT_EQ(form->windowTitle(), "Kestrelvane Pie Charts");
    EXPECT_EQ(h.host.centred, 1);
    EXPECT_EQ(h.host.centredSize, QSize(479, 489));

    // Current 50/30/20; proposed 60/30/10; 60,000, 180,000 and 25,000 of
    // 265,000 now.
    const std::array<std::string, 9> want = {"50%", "30%", "20%", "60%", "30%",
                                             "10%", "23%", "68%", "9%"};
    const auto labels = form->labelTexts();
    for (int i = 0; i < 9; ++i) EXPECT_EQ(labels[i], want[i]) << i;
    // Nothing at the distribution start: the balances there over a tenth of a dollar.
    EXPECT_EQ(labels[9], "50%");
    EXPECT_EQ(labels[10], "20%");
    EXPECT_EQ(labels[11], "0%");
    EXPECT_EQ(form->pies()[PieId::DistStartCategories].rowLabel, "At Distrib Start (3/2031)");
    EXPECT_EQ(before, Untouched(h.plan.doc));

    // The labels are painted in their slices' colours in their places.
    const QImage shot = form->grab().toImage();
    const QRectF stocks = pieLabelRect(form->pieArea(), 0);
    bool red = false;
    for (int y = int(stocks.top()); y < int(stocks.bottom()) && !red; ++y) {
        for (int x = int(stocks.left()); x < int(stocks.right()) && !red; ++x) {
            const QColor c = shot.pixelColor(x, y);
            red = c.red() > 200 && c.green() < 90 && c.blue() < 90;
        }
    }
    EXPECT_TRUE(red);
}

TEST(PieWindowTest, EveryActivationShowsThePlanAsItIsThen) {
    PieHarness h;
    PieChartForm* form = h.open();
    testcharts::activate(*form);
    EXPECT_EQ(form->labelTexts()[3], "60%");

    // The ROI calculator proposes another mix while another window is active.
    testcharts::OtherWindow other;
    other.activate();
    h.plan.doc.mix.stockPct = 25;
    h.plan.doc.mix.bondPct = 70.4f;
    h.plan.doc.mix.cashPct = 4.6f;
    h.plan.doc.plan.taxableAssets = 0;
    h.plan.doc.plan.taxDefAssets = 0;
    h.plan.doc.plan.taxFreeAssets = 0;
    EXPECT_EQ(form->labelTexts()[3], "60%");
    testcharts::activate(*form);
    const auto labels = form->labelTexts();
    EXPECT_EQ(labels[3], "25%");
    EXPECT_EQ(labels[4], "70%");
    EXPECT_EQ(labels[5], "5%");
    // No assets now: every share of the left tax pie is 0.
    EXPECT_EQ(labels[6], "0%");
    EXPECT_EQ(labels[7], "0%");
    EXPECT_EQ(labels[8], "0%");

    // Cancel only hides it; closing unloads it.
    h.button("cancelBtn")->click();
    EXPECT_FALSE(h.window.isVisible());
    EXPECT_NE(h.window.form(), nullptr);
    h.window.close();
    EXPECT_EQ(h.window.form(), nullptr);
    processEvents();
}

TEST(PieWindowTest, PrintGoesThroughThePictureOutputInThePictureLook) {
    PieHarness h;
    h.plan.doc.app.planPath = "/home/ann/Plans/Smith.tdw";
    PieChartForm* form = h.open();
    h.picture.inspect = [](QWidget& w) {
        auto& pie = static_cast<PieChartForm&>(w);
        std::string s = pie.printLook() ? "picture" : "working";
        for (const char* name : {"Command2", "cancelBtn"}) {
            if (w.findChild<QWidget*>(name)->isVisibleTo(&w)) s += std::string(" ") + name;
        }
        return s;
    };

    h.button("Command2")->click();  // cancelled
    EXPECT_EQ(h.picture.offered, (std::vector<std::string>{"/home/ann/Plans/Smith.bmp"}));
    EXPECT_TRUE(h.picture.captures.empty());

    const struct {
        const char* chosen;
        const char* saved;
    } files[] = {
        {"/home/ann/Shots/Smith.RPT", "/home/ann/Shots/Smith.bmp"},
        {"/home/ann/Shots/Smith.tdw", "/home/ann/Shots/Smith.bmp"},
        {"/home/ann/Shots/Smith.JPG", "/home/ann/Shots/Smith.JPG"},  // a JPEG, case kept
        {"/home/ann/Shots/pies", "/home/ann/Shots/pies"},             // the output adds ".bmp"
    };
    for (const auto& f : files) {
        h.picture.captures.clear();
        h.picture.answer = f.chosen;
        h.button("Command2")->click();
        ASSERT_EQ(h.picture.captures.size(), 1u) << f.chosen;
        EXPECT_EQ(h.picture.captures[0].path, f.saved);
        EXPECT_EQ(h.picture.captures[0].note, "picture");
        EXPECT_EQ(h.picture.captures[0].image.size(), QSize(487, 516));
    }
    const QImage& shot = h.picture.captures[0].image;
    EXPECT_TRUE(hasColour(shot, shot.width() - 3, 3, 255, 255, 255));
    keepPicture(shot, "pie_window_print");
    EXPECT_FALSE(form->printLook());
    EXPECT_TRUE(h.button("Command2")->isVisibleTo(form));

    h.picture.captures.clear();
    h.picture.answer = "";
    h.picture.answerCopies = 3;
    h.picture.grabImages = false;
    h.button("Command2")->click();
    ASSERT_EQ(h.picture.captures.size(), 3u);
    for (const auto& c : h.picture.captures) EXPECT_EQ(c.path, "");
}

// The print layout moves the window to the right edge of the screen with its
// whole frame on it: the top stays where there is room below it, and a window
// low on the screen comes up as far as its picture needs.
TEST(PieWindowTest, ThePrintLayoutPutsTheWholeWindowAtTheRightEdgeOfTheScreen) {
    PieHarness h;
    PieChartForm* form = h.open();
    const QRect available = form->screen()->availableGeometry();
    const struct {
        const char* what;
        int top;           // of the frame, before the print
        bool topKept;
    } cases[] = {{"room below", available.top() + 20, true},
                 {"low on the screen", available.bottom() - 100, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        form->move(available.left() + 10, c.top);
        processEvents();
        QRect captured;
        h.picture.inspect = [&captured](QWidget& w) {
            captured = w.frameGeometry();
            return std::string();
        };
        h.picture.captures.clear();
        h.picture.answer = "/tmp/w-charts/pies.bmp";
        h.button("Command2")->click();
        processEvents();
        ASSERT_EQ(h.picture.captures.size(), 1u);
        for (const QRect& frame : {captured, form->frameGeometry()}) {
            EXPECT_TRUE(available.contains(frame))
                << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
            EXPECT_EQ(frame.right(), available.right());
            if (c.topKept) {
                EXPECT_EQ(frame.top(), c.top);
            } else {
                EXPECT_EQ(frame.bottom(), available.bottom());
            }
        }
    }
}

TEST(PieWindowTest, PictureOfTheWindow) {
    PieHarness h;
    PieChartForm* form = h.open();
    testcharts::activate(*form);
    keepPicture(form->grab().toImage(), "pie_window");
    EXPECT_FALSE(form->grab().toImage().isNull());
}

}  // namespace
}  // namespace kv
