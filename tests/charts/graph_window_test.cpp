// The graph window driven through its widgets on the offscreen platform: the
// read-out at given ages, the typed age and the mouse, the event strip opening
// the editor, the series and bar/line choices in the settings store, the
// dollars lent to the Planner, coalesced redraws, printing through the
// picture output, unloading, and pictures of the window for a person to see.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>

#include "chart_window_doubles.h"
#include "charts/graph_readout.h"
#include "charts/graph_window.h"
#include "model/settings_store.h"
#include "platform/help_service.h"
#include "platform/prompter.h"
#include "support/in_memory_settings_store.h"
#include "support/recording_help_service.h"
#include "support/scripted_prompter.h"

namespace kv {
namespace {

using testcharts::hasColour;
using testcharts::keepPicture;
using testcharts::processEvents;

struct ReferencePlan : testcharts::SolvedPlan {
    ReferencePlan() : SolvedPlan(testplans::buildReferencePlan) {}
};

// A graph window over a plan, with the Planner, editor, help and picture
// output replaced by recorders.
template <class PlanT>
struct Harness {
    PlanT plan;
    InMemorySettingsStore store;
    ScriptedPrompter prompter;
    RecordingHelpService help;
    testcharts::RecordingGraphHost host{plan.engine};
    testcharts::RecordingEditor editor{plan.doc.events};
    testcharts::RecordingPicture picture;
    GraphWindow window{GraphWindowServices{plan.engine, host, store, prompter, help, &editor, &picture}};

    GraphForm* open() {
        window.show();
        processEvents();
        form()->flushRedraw();
        return form();
    }
    GraphForm* form() const { return window.form(); }
    template <class W>
    W* child(const char* name) const {
        W* w = form()->template findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    std::string text(const char* name) const {
        if (auto* l = form()->template findChild<QLabel*>(QString::fromLatin1(name))) return l->text().toStdString();
        return child<QLineEdit>(name)->text().toStdString();
    }
    std::string stored(const char* key) const {
        return store.getSetting(kAppName, kSettingsSection, key, "<none>");
    }
    QWidget* view() const { return child<QWidget>("graphView"); }
    // The chart's pixel of a value, in the coordinates of the chart surface.
    QPointF onChart(double x, double y) const {
        return chartPixelOf(form()->canvas(), form()->picture().scale, {x, y}) -
               QPointF(child<QWidget>("Picture1")->pos());
    }
    // The middle of an event row of the strip at x, in the strip surface's coordinates.
    QPointF onStrip(double x, int row) const {
        const GraphCanvas& c = form()->canvas();
        const GraphScale& s = form()->picture().scale;
        const QPointF view(c.strip.left() + x / s.span * c.strip.width(),
                           c.strip.top() + (s.stripRows - row - 0.5) / s.stripRows * c.strip.height());
        return view - QPointF(child<QWidget>("Picture2")->pos());
    }
    QImage shot() const { return view()->grab().toImage(); }
    bool viewHas(double x, double y, Rgb c) const {
        const QPointF px = chartPixelOf(form()->canvas(), form()->picture().scale, {x, y});
        return hasColour(shot(), px.x(), px.y(), c.r, c.g, c.b);
    }
};

// ---- loading -------------------------------------------------------------------

TEST(GraphWindowTest, LoadingShowsTheStoredChoicesAtTheDesignSizeOverThePlanner) {
    Harness<testcharts::TablePlan> h;
    saveSettingCompat(h.store, "plotTotal", "0");
    saveSettingCompat(h.store, "PlotFree", "1");
    saveSettingCompat(h.store, "barChart", "False");
    GraphForm* form = h.open();
    EXPECT_EQ(form->windowTitle(), "Kestrelvane Graph");
    EXPECT_TRUE(h.child<QCheckBox>("Check5")->isChecked());  // Total, whatever is stored
    EXPECT_FALSE(h.child<QCheckBox>("Check1")->isChecked());
    EXPECT_TRUE(h.child<QCheckBox>("Check2")->isChecked());
    EXPECT_TRUE(h.child<QRadioButton>("OptionLine")->isChecked());
    EXPECT_TRUE(h.child<QRadioButton>("OptionTD")->isChecked());
    EXPECT_EQ(h.stored("plotTotal"), "0");  // loading writes nothing
    ASSERT_FALSE(h.host.calls.empty());
    EXPECT_EQ(h.host.calls.front(), "centre");
    EXPECT_EQ(h.host.centredSize, QSize(700, 533));
    EXPECT_TRUE(h.window.isVisible());
    EXPECT_EQ(form->minimumSize(), QSize(700, 533));  // never smaller than designed
    EXPECT_EQ(h.child<QWidget>("Picture1")->toolTip(), "Click to see value at time");
    EXPECT_EQ(h.child<QLabel>("Label24")->text(), "Semi-retirement");
}

// ---- the read-out ------------------------------------------------------------------

TEST(GraphWindowTest, TheReadOutGivesTheValuesAtEachAge) {
    Harness<testcharts::TablePlan> h;
    GraphForm* form = h.open();
    auto* scroll = h.child<QScrollBar>("HScroll1");
    ASSERT_TRUE(form->picture().drawn);
    EXPECT_EQ(scroll->minimum(), 450);
    EXPECT_EQ(scroll->maximum(), 900);
    // The pointer starts at the retirement age.
    EXPECT_EQ(scroll->value(), 650);
    EXPECT_EQ(h.text("Text1"), "65.0");

    const struct {
        int p;
        const char *age, *total, *roi, *caption, *income, *date;
    } cases[] = {
        {450, "45.0", "$100,000", "8.00%", "Contribution", "$12,000", "1/1/2011"},
        {460, "46.0", "$110,000", "8.00%", "Contribution", "$12,000", "1/1/2012"},
        {505, "50.5", "$155,000", "8.00%", "Contribution", "$12,000", nullptr},
        {650, "65.0", "$300,000", "6.00%", "Income", "$40,000", nullptr},
        {723, "72.3", "$154,000", "6.00%", "Income", "$40,000", nullptr},
        {900, "90.0", "-$200,000", "6.00%", "Income", "$0", nullptr},  // Consume Assets ends at 0
    };
    for (const auto& c : cases) {
        scroll->setValue(c.p);
        EXPECT_EQ(h.text("Text1"), c.age) << c.p;
        EXPECT_EQ(h.text("Label2"), c.total) << c.p;
        EXPECT_EQ(h.text("Label19"), c.roi) << c.p;
        EXPECT_EQ(h.text("Label14"), c.caption) << c.p;
        EXPECT_EQ(h.text("Label15"), c.income) << c.p;
        EXPECT_EQ(h.text("Label21"), "$0") << c.p;
        if (c.date != nullptr) {
            EXPECT_EQ(h.text("dateLbl"), c.date) << c.p;
        }
        EXPECT_EQ(form->pointerPos(), c.p);
        EXPECT_DOUBLE_EQ(form->pointerLine().x(), c.p - 450.0) << c.p;
    }
}

TEST(GraphWindowTest, TypedAgesAndTheMouseMoveThePointer) {
    Harness<testcharts::TablePlan> h;
    GraphForm* form = h.open();
    auto* scroll = h.child<QScrollBar>("HScroll1");
    auto* age = h.child<QLineEdit>("Text1");
    const struct {
        const char* typed;
        int pointer;
        bool refused;
    } cases[] = {
        {"50", 500, false},   {"57.25", 572, false},  // halves to even
        {"abc", 572, true},   {"12abc", 572, true},   {"", 572, true},
        {"-5", 450, false},   {"1e9", 900, false},    // clamped to the ends
        {"1e400", 900, true}, {" 60 ", 600, false},
    };
    for (const auto& c : cases) {
        h.prompter.clear();
        age->setText(QString::fromUtf8(c.typed));
        testcharts::pressEnter(age);
        EXPECT_EQ(scroll->value(), c.pointer) << c.typed;
        EXPECT_EQ(h.prompter.sawText("Enter an age"), c.refused) << c.typed;
        if (c.refused) {
            ASSERT_EQ(h.prompter.asked().size(), 1u);
            EXPECT_EQ(h.prompter.asked()[0].icon, PromptIcon::Exclamation);
        }
    }
    EXPECT_EQ(h.text("Label2"), "$250,000");

    // Holding the button on the chart reads the value at the pointer's height.
    auto* chart = h.child<QWidget>("Picture1");
    const QPointF at = h.onChart(100, 200000);
    testcharts::mouse(chart, QEvent::MouseButtonPress, at);
    EXPECT_EQ(h.text("Label1"), "Amount at Pointer");
    EXPECT_EQ(scroll->value(), 550);
    const QPointF value = chartValueAt(form->canvas(), form->picture().scale, at + chart->pos());
    EXPECT_EQ(h.text("Label2"), pointerValueText(value.y()));
    EXPECT_DOUBLE_EQ(form->pointerLine().y(), value.y());
    testcharts::mouse(chart, QEvent::MouseMove, h.onChart(-50, 0));  // off the left edge
    EXPECT_EQ(scroll->value(), 450);
    testcharts::mouse(chart, QEvent::MouseButtonRelease, h.onChart(-50, 0));
    EXPECT_EQ(h.text("Label1"), "Asset Total");
    EXPECT_EQ(h.text("Label2"), "$100,000");
    // Without a held button a move reads nothing.
    testcharts::mouse(chart, QEvent::MouseMove, h.onChart(300, 0));
    EXPECT_EQ(scroll->value(), 450);
}

TEST(GraphWindowTest, NothingToScaleKeepsEverythingQuiet) {
    Harness<testcharts::TablePlan> h;
    ResultsTable& r = h.plan.engine.res;
    for (int k = 0; k <= r.endRow; ++k) r.resTotal[k] = r.resTaxable[k] = 0;
    GraphForm* form = h.open();
    EXPECT_FALSE(form->picture().drawn);
    EXPECT_GE(form->redrawCount(), 1);
    testcharts::click(h.child<QWidget>("Picture1"), QPointF(20, 20));
    testcharts::click(h.child<QWidget>("Picture2"), QPointF(20, 5));
    h.child<QLineEdit>("Text1")->setText("50");
    testcharts::pressEnter(h.child<QLineEdit>("Text1"));
    EXPECT_EQ(h.text("Label2"), "");
    EXPECT_TRUE(h.editor.calls.size() <= 1u);  // at most the editor closed; nothing opened
    EXPECT_EQ(h.plan.doc.events.curEvent, 0);
}

// ---- the event strip ---------------------------------------------------------------

TEST(GraphWindowTest, AClickOnTheStripOpensTheEditorOnThatEvent) {
    Harness<ReferencePlan> h;
    GraphForm* form = h.open();
    PlanDocument& doc = h.plan.doc;
    auto* strip = h.child<QWidget>("Picture2");
    // Rows from the bottom: Social Security, Mortgage Payments, College Expenses, ...
    testcharts::mouse(strip, QEvent::MouseMove, h.onStrip(50, 1));
    EXPECT_EQ(strip->toolTip(), "Mortgage Payments");
    EXPECT_EQ(form->hoverEvent(), 1);
    h.host.calls.clear();
    testcharts::click(strip, h.onStrip(50, 1));
    EXPECT_EQ(h.editor.calls, (std::vector<std::string>{"close", "show 1"}));
    EXPECT_EQ(doc.events.curEvent, 1);
    EXPECT_EQ(h.host.calls, (std::vector<std::string>{"list off"}));

    // The Inheritance row, clicked without a move before it.
    const double inheritance = dateToX(doc.plan, makeDate(2030, 7, 1));
    testcharts::click(strip, h.onStrip(inheritance, 3));
    EXPECT_EQ(h.editor.calls.back(), "show 3");
    EXPECT_EQ(doc.events.curEvent, 3);

    // Social Security is named but opens nothing; an empty place neither.
    h.editor.calls.clear();
    testcharts::mouse(strip, QEvent::MouseMove, h.onStrip(300, 0));
    EXPECT_EQ(strip->toolTip(), QString::fromStdString(doc.events.evName[0]));
    testcharts::click(strip, h.onStrip(300, 0));
    testcharts::click(strip, h.onStrip(form->picture().scale.span - 1, 1));  // long after the mortgage
    EXPECT_EQ(h.editor.calls, (std::vector<std::string>{"close", "close"}));
    EXPECT_EQ(doc.events.curEvent, 3);
    EXPECT_TRUE(strip->toolTip().isEmpty());
}

TEST(GraphWindowTest, WithoutAnEditorTheStripOnlyNamesEvents) {
    ReferencePlan plan;
    InMemorySettingsStore store;
    ScriptedPrompter prompter;
    RecordingHelpService help;
    testcharts::RecordingGraphHost host(plan.engine);
    GraphWindow window(GraphWindowServices{plan.engine, host, store, prompter, help, nullptr, nullptr});
    window.show();
    processEvents();
    window.form()->flushRedraw();
    auto* strip = window.form()->findChild<QWidget*>("Picture2");
    const GraphCanvas& c = window.form()->canvas();
    const QPointF row1(c.strip.left() + 5, c.strip.bottom() - 1.5 * c.strip.height() / 6);
    const short before = plan.doc.events.curEvent;
    testcharts::click(strip, row1 - QPointF(strip->pos()));
    EXPECT_EQ(strip->toolTip(), "Mortgage Payments");
    EXPECT_EQ(plan.doc.events.curEvent, before);
    // Print without a picture output does nothing either.
    window.form()->findChild<QPushButton*>("Command2")->click();
    EXPECT_TRUE(window.form()->findChild<QPushButton*>("Command2")->isVisible());
}

// ---- choices and redraws -------------------------------------------------------------

TEST(GraphWindowTest, BarsLinesAndSeriesAreStoredAndRedrawn) {
    Harness<testcharts::TablePlan> h;
    GraphForm* form = h.open();
    ASSERT_TRUE(h.viewHas(100, 190000, graph_colors::kTotal));  // a Total bar

    int draws = form->redrawCount();
    h.child<QRadioButton>("OptionLine")->click();
    EXPECT_EQ(h.stored("barChart"), "False");
    EXPECT_TRUE(form->redrawPending());
    processEvents();
    EXPECT_EQ(form->redrawCount(), draws + 1);
    EXPECT_FALSE(h.viewHas(100, 190000, graph_colors::kTotal));  // under the line, no bar
    EXPECT_TRUE(h.viewHas(100, 200000, graph_colors::kTotal));   // on the line

    h.child<QRadioButton>("OptionBar")->click();
    h.child<QCheckBox>("Check1")->click();  // Taxable on
    h.child<QCheckBox>("Check5")->click();  // Total off
    draws = form->redrawCount();
    processEvents();
    EXPECT_EQ(form->redrawCount(), draws + 1);  // three choices, one drawing
    EXPECT_EQ(h.stored("barChart"), "True");
    EXPECT_EQ(h.stored("PlotTaxable"), "1");
    EXPECT_EQ(h.stored("plotTotal"), "0");
    const int unit = form->picture().scale.barUnit;
    EXPECT_TRUE(h.viewHas(100 + unit, 190000, graph_colors::kTaxable));
    EXPECT_FALSE(h.viewHas(100, 190000, graph_colors::kTotal));

    // The next window loads the stored choices.
    h.window.close();
    processEvents();
    h.open();
    EXPECT_TRUE(h.child<QCheckBox>("Check1")->isChecked());
    EXPECT_TRUE(h.child<QCheckBox>("Check5")->isChecked());  // Total is checked at every load
}

TEST(GraphWindowTest, AStormOfResizesDrawsOnce) {
    Harness<testcharts::TablePlan> h;
    GraphForm* form = h.open();
    processEvents();
    const int draws = form->redrawCount();
    for (int i = 0; i < 40; ++i) form->resize(700 + 7 * i, 533 + 5 * i);
    EXPECT_EQ(form->redrawCount(), draws);
    processEvents();
    EXPECT_EQ(form->redrawCount(), draws + 1);
    EXPECT_EQ(form->size(), QSize(700 + 7 * 39, 533 + 5 * 39));
    // The scroll bar spans the chart of the new size.
    const auto* scroll = h.child<QScrollBar>("HScroll1");
    EXPECT_EQ(scroll->width(), static_cast<int>(form->canvas().chart.width()));
    // Smaller than designed comes back to the design size.
    form->resize(300, 200);
    processEvents();
    EXPECT_EQ(form->size(), QSize(700, 533));
}

// ---- dollars -----------------------------------------------------------------------

TEST(GraphWindowTest, TheDollarsChoiceGoesThroughThePlannerAndComesBackOnLeaving) {
    Harness<ReferencePlan> h;
    PlanDocument& doc = h.plan.doc;
    doc.app.planChanged = false;
    GraphForm* form = h.open();
    testcharts::activate(*form);
    ASSERT_TRUE(form->entered()) << "the offscreen platform did not activate the window";
    // Activation selects the window's choice (Today's Dollars) in the Planner.
    EXPECT_EQ(h.host.calls, (std::vector<std::string>{"centre", "today"}));
    processEvents();
    const double todayTop = form->picture().scale.top;

    h.child<QRadioButton>("OptionFD")->click();
    EXPECT_EQ(h.host.calls.back(), "actual");
    EXPECT_TRUE(doc.controls.futureDollarsShown);
    processEvents();
    EXPECT_GT(form->picture().scale.top, todayTop * 1.5);  // inflated dollars
    EXPECT_TRUE(doc.app.planChanged);

    h.child<QScrollBar>("HScroll1")->setValue(700);
    testcharts::OtherWindow other;
    other.activate();
    EXPECT_FALSE(form->entered());
    EXPECT_EQ(h.host.calls.back(), "today");  // the Planner's own choice comes back
    EXPECT_FALSE(doc.controls.futureDollarsShown);
    EXPECT_FALSE(doc.app.planChanged);
    EXPECT_EQ(form->pointerPos(), 0);

    // Coming back lends the window's choice again.
    testcharts::activate(*form);
    EXPECT_EQ(h.host.calls.back(), "actual");
    EXPECT_TRUE(h.child<QRadioButton>("OptionFD")->isChecked());
    processEvents();
    // The pointer came back to the retirement age.
    EXPECT_EQ(h.child<QScrollBar>("HScroll1")->value(), 650);

    // Cancel gives the Planner its dollars back and hides the window.
    h.child<QPushButton>("Command1")->click();
    EXPECT_EQ(h.host.calls.back(), "today");
    EXPECT_FALSE(h.window.isVisible());
    EXPECT_NE(h.form(), nullptr);  // still loaded
}

TEST(GraphWindowTest, AnUnsolvedPlanKeepsThePlannersDollars) {
    Harness<ReferencePlan> h;
    h.plan.doc.app.planComplete = false;
    GraphForm* form = h.open();
    testcharts::activate(*form);
    EXPECT_EQ(h.host.calls, (std::vector<std::string>{"centre"}));
    testcharts::OtherWindow other;
    other.activate();
    // Only what activation borrowed is given back: the Planner's own option.
    EXPECT_EQ(h.host.calls, (std::vector<std::string>{"centre", "today"}));
}

TEST(GraphWindowTest, ClosingUnloadsAndTheNextShowingLoadsAfresh) {
    Harness<ReferencePlan> h;
    GraphForm* form = h.open();
    testcharts::activate(*form);
    h.child<QRadioButton>("OptionFD")->click();
    h.window.close();
    EXPECT_EQ(h.host.calls.back(), "today");
    EXPECT_EQ(h.window.form(), nullptr);
    EXPECT_FALSE(h.window.isVisible());
    processEvents();

    form = h.open();
    EXPECT_TRUE(h.child<QRadioButton>("OptionTD")->isChecked());
    testcharts::activate(*form);
    EXPECT_EQ(h.host.calls.back(), "today");

    // The window's own close box unloads it the same way.
    h.child<QRadioButton>("OptionFD")->click();
    form->close();
    EXPECT_EQ(h.host.calls.back(), "today");
    EXPECT_EQ(h.window.form(), nullptr);
    h.window.close();  // closing what is not loaded does nothing
    processEvents();
}

TEST(GraphWindowTest, HelpOpensTheGraphTopic) {
    Harness<testcharts::TablePlan> h;
    h.open();
    h.child<QPushButton>("Command3")->click();
    EXPECT_EQ(h.help.shown(), (std::vector<int>{23}));
}

// ---- printing ----------------------------------------------------------------------

std::string describe(QWidget& w) {
    std::string s;
    for (const char* name : {"Check5", "Check1", "Check2", "Check3", "Check4"}) {
        s += w.findChild<QCheckBox*>(name)->isChecked() ? "1" : "0";
    }
    for (const char* name : {"Command2", "HScroll1", "Text1", "OptionTD", "readoutFrame"}) {
        if (w.findChild<QWidget*>(name)->isVisibleTo(&w)) s += std::string(" ") + name;
    }
    auto* dollars = w.findChild<QLineEdit*>("dollarsLbl");
    if (dollars->isVisibleTo(&w)) s += " [" + dollars->text().toStdString() + "]";
    return s;
}

TEST(GraphWindowTest, PrintGoesThroughThePictureOutputInThePictureLook) {
    Harness<testcharts::TablePlan> h;
    h.plan.doc.app.planPath = "/home/ann/Plans/Smith.v2.tdw";
    GraphForm* form = h.open();
    h.picture.inspect = describe;
    const QSize before = form->size();

    // Cancelled: nothing changes.
    h.child<QPushButton>("Command2")->click();
    EXPECT_EQ(h.picture.offered, (std::vector<std::string>{"/home/ann/Plans/Smith.v2.bmp"}));
    EXPECT_TRUE(h.picture.captures.empty());
    EXPECT_EQ(form->size(), before);

    // To a file: a bitmap named by the file name up to its first dot.
    h.picture.answer = "/home/ann/Shots/Report.final.rpt";
    h.child<QPushButton>("Command2")->click();
    ASSERT_EQ(h.picture.captures.size(), 1u);
    const auto& shot = h.picture.captures[0];
    EXPECT_EQ(shot.path, "/home/ann/Shots/Report.bmp");
    EXPECT_EQ(shot.note, "11111 [Today's Dollars]");
    EXPECT_EQ(shot.image.width(), form->width());
    // Around the chart the picture is white.
    EXPECT_TRUE(hasColour(shot.image, 3, shot.image.height() - 3, 255, 255, 255));
    // Afterwards the window works as before, with the user's choices.
    EXPECT_EQ(describe(*form), "10000 Command2 HScroll1 Text1 OptionTD readoutFrame");
    EXPECT_EQ(h.stored("PlotTaxable"), "0");
    EXPECT_EQ(h.stored("plotTotal"), "1");

    // To the printer: one job per copy, at least one, at most 999.
    const struct {
        int copies;
        std::size_t jobs;
    } printers[] = {{3, 3}, {0, 1}, {-7, 1}, {100000, 999}};
    for (const auto& c : printers) {
        h.picture.captures.clear();
        h.picture.inspect = nullptr;
        h.picture.grabImages = false;
        h.picture.answer = "";
        h.picture.answerCopies = c.copies;
        h.child<QPushButton>("Command2")->click();
        EXPECT_EQ(h.picture.captures.size(), c.jobs) << c.copies;
        for (const auto& cap : h.picture.captures) EXPECT_EQ(cap.path, "");
    }
}

// The picture's layout puts the whole window, frame included, at the top right
// of the screen's available area: 12000 twips square where the screen has
// room, as large as the room allows where it has not. The window stays there.
TEST(GraphWindowTest, ThePrintLayoutPutsTheWholeWindowAtTheTopRightOfTheScreen) {
    Harness<testcharts::TablePlan> h;
    GraphForm* form = h.open();
    const QRect available = form->screen()->availableGeometry();
    form->move(available.topLeft() + QPoint(30, 40));
    processEvents();
    QRect captured;
    QSize capturedSize;
    h.picture.inspect = [&](QWidget& w) {
        captured = w.frameGeometry();
        capturedSize = w.size();
        return std::string();
    };
    h.picture.answer = "/tmp/w-charts/layout.bmp";
    h.child<QPushButton>("Command2")->click();
    processEvents();
    ASSERT_EQ(h.picture.captures.size(), 1u);
    const struct {
        const char* when;
        QRect frame;
        QSize size;
    } moments[] = {{"captured", captured, capturedSize}, {"afterwards", form->frameGeometry(), form->size()}};
    for (const auto& m : moments) {
        SCOPED_TRACE(m.when);
        EXPECT_TRUE(available.contains(m.frame)) << m.frame.x() << "," << m.frame.y() << " " << m.frame.width()
                                                 << "x" << m.frame.height();
        EXPECT_EQ(m.frame.topRight(), available.topRight());
        // Each side is 800 pixels, or the frame fills the screen that way.
        EXPECT_TRUE(m.size.width() == 800 || m.frame.width() == available.width());
        EXPECT_TRUE(m.size.height() == 800 || m.frame.height() == available.height());
        EXPECT_LE(m.size.width(), 800);
        EXPECT_LE(m.size.height(), 800);
    }
}

// ---- pictures for a person to look at ----------------------------------------------

TEST(GraphWindowTest, PicturesOfTheWindow) {
    Harness<ReferencePlan> h;
    h.plan.doc.app.planPath = "/tmp/w-charts/Reference.tdw";
    saveSettingCompat(h.store, "PlotTaxable", "1");
    saveSettingCompat(h.store, "plotIncome", "1");
    GraphForm* form = h.open();
    testcharts::activate(*form);
    keepPicture(form->grab().toImage(), "graph_window_design_size");
    form->resize(900, 640);
    processEvents();
    ASSERT_TRUE(form->picture().drawn);
    keepPicture(form->grab().toImage(), "graph_window_bars_today");

    h.child<QRadioButton>("OptionLine")->click();
    h.child<QRadioButton>("OptionFD")->click();
    processEvents();
    keepPicture(form->grab().toImage(), "graph_window_lines_actual");
    EXPECT_GT(form->picture().scale.top, 0);

    h.child<QRadioButton>("OptionBar")->click();
    processEvents();
    keepPicture(form->grab().toImage(), "graph_window_bars_actual");

    h.child<QRadioButton>("OptionLine")->click();
    h.child<QRadioButton>("OptionTD")->click();
    processEvents();
    keepPicture(form->grab().toImage(), "graph_window_lines_today");

    h.picture.answer = "/tmp/w-charts/graph.bmp";
    h.child<QPushButton>("Command2")->click();
    ASSERT_EQ(h.picture.captures.size(), 1u);
    keepPicture(h.picture.captures[0].image, "graph_window_print");
}

}  // namespace
}  // namespace kv
