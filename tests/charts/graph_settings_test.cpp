// The graph's series and bar/line choices in the settings store, the
// print-friendly look, and the dollars the graph borrows from the Planner.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "chart_plans.h"
#include "charts/graph_dollars.h"
#include "charts/graph_settings.h"
#include "model/settings_store.h"
#include "support/in_memory_settings_store.h"

namespace kv {
namespace {

std::string stored(const SettingsStore& store, const char* key) {
    return store.getSetting(kAppName, kSettingsSection, key, "<none>");
}

// When nothing is stored, Total is the only series shown and bars are chosen.
TEST(GraphSettingsTest, ANewStoreShowsTotalAsBars) {
    InMemorySettingsStore store;
    GraphSettings s(store);
    s.load();
    EXPECT_EQ(s.choices().plots, (std::array<CheckValue, 5>{1, 0, 0, 0, 0}));
    EXPECT_TRUE(s.barChart());
    EXPECT_EQ(stored(store, "plotTotal"), "<none>");  // loading writes nothing
}

// Keys keep their mixed case, and Total loads checked even when stored as 0. Only a text of 1,
// surrounding spaces allowed, checks a series, so abc and 2 read unchecked. Only False, not false,
// turns bars off.
TEST(GraphSettingsTest, StoredValuesAreReadAsTheWindowReadsThem) {
    const struct {
        const char* what;
        std::map<std::string, std::string> values;
        std::array<CheckValue, 5> plots;
        bool bars;
    } cases[] = {
        {"as saved",
         {{"PlotTaxable", "1"}, {"PlotFree", "0"}, {"PlotDeferred", "1"}, {"plotIncome", "1"},
          {"barChart", "False"}},
         {1, 1, 0, 1, 1},
         false},
        {"Total unchecked in the store",
         {{"plotTotal", "0"}, {"barChart", "True"}},
         {1, 0, 0, 0, 0},
         true},
        {"texts that are not check values",
         {{"PlotTaxable", "abc"}, {"PlotFree", "2"}, {"PlotDeferred", " 1 "}, {"barChart", "false"}},
         {1, 0, 0, 1, 0},
         true},
    };
    for (const auto& c : cases) {
        InMemorySettingsStore store;
        for (const auto& [key, value] : c.values) saveSettingCompat(store, key, value);
        GraphSettings s(store);
        s.load();
        EXPECT_EQ(s.choices().plots, c.plots) << c.what;
        EXPECT_EQ(s.barChart(), c.bars) << c.what;
    }
}

// With nothing under our application name, values saved under kCompatAppName are used.
TEST(GraphSettingsTest, TheSiblingProductsChoicesAreTakenWhenOursAreEmpty) {
    InMemorySettingsStore store;
    store.saveSetting(kCompatAppName, kSettingsSection, "plotIncome", "1");
    store.saveSetting(kCompatAppName, kSettingsSection, "barChart", "False");
    GraphSettings s(store);
    s.load();
    EXPECT_EQ(s.plot(GraphSeries::Income), 1);
    EXPECT_FALSE(s.barChart());
}

// Each setter writes its key at once. Income set to 2 is stored and read back as 1, and Total set
// to 0 is stored as 0, yet the next load still checks it.
TEST(GraphSettingsTest, EachChoiceIsWrittenWhenItChanges) {
    InMemorySettingsStore store;
    GraphSettings s(store);
    s.load();
    s.setPlot(GraphSeries::TaxFree, 1);
    s.setPlot(GraphSeries::Total, 0);
    s.setPlot(GraphSeries::Income, 2);  // any checked value counts as checked
    s.setBarChart(false);
    EXPECT_EQ(stored(store, "PlotFree"), "1");
    EXPECT_EQ(stored(store, "plotTotal"), "0");
    EXPECT_EQ(stored(store, "plotIncome"), "1");
    EXPECT_EQ(stored(store, "barChart"), "False");
    EXPECT_EQ(s.plot(GraphSeries::Income), 1);
    s.setBarChart(true);
    EXPECT_EQ(stored(store, "barChart"), "True");

    GraphSettings again(store);
    again.load();
    EXPECT_EQ(again.choices().plots, (std::array<CheckValue, 5>{1, 0, 1, 0, 1}));
}

TEST(GraphSettingsTest, PrintFriendlyShowsEverySeriesAndPutsTheChoicesBack) {
    InMemorySettingsStore store;
    GraphSettings s(store);
    s.load();
    s.setPlot(GraphSeries::TaxFree, 1);
    const std::array<CheckValue, 5> mine{1, 0, 1, 0, 0};

    // Turning print-friendly on saves the current choices, checks all five series and writes them
    // to the store. The look also takes its background and dollars caption from the flags.
    GraphLook look = printFriendly(s, true, true);
    EXPECT_TRUE(look.print);
    EXPECT_EQ(look.windowBackground, graph_colors::kPrintWindow);
    EXPECT_EQ(look.dollarsText, "Actual Dollars");
    EXPECT_EQ(s.choices().plots, (std::array<CheckValue, 5>{1, 1, 1, 1, 1}));
    EXPECT_EQ(stored(store, "PlotDeferred"), "1");

    printFriendly(s, true, true);  // a second call keeps the first saved choices
    // The second on-call saved nothing new, so turning it off restores the choices from before the
    // first call and writes them back.
    look = printFriendly(s, false, false);
    EXPECT_FALSE(look.print);
    EXPECT_EQ(look.windowBackground, graph_colors::kWindow);
    EXPECT_EQ(look.dollarsText, "Today's Dollars");
    EXPECT_EQ(s.choices().plots, mine);
    EXPECT_EQ(stored(store, "PlotDeferred"), "0");
    EXPECT_EQ(stored(store, "PlotFree"), "1");

    printFriendly(s, false, false);  // off while off: nothing changes
    EXPECT_EQ(s.choices().plots, mine);
}

// ---- dollars ---------------------------------------------------------------

TEST(GraphDollarsTest, ActivationLendsTheWindowsDollarsAndDeactivationGivesThemBack) {
    testcharts::SolvedPlan plan(testplans::buildReferencePlan);
    PlanDocument& doc = plan.doc;
    Engine& e = plan.engine;
    testcharts::EngineDollarSwitch planner(e);
    const double todayEnd = e.res.resTotal[e.res.retRow];
    // Cleared first so the test can see that choosing actual dollars sets it and deactivation
    // clears it.
    doc.app.planChanged = false;

    GraphDollars dollars;
    EXPECT_FALSE(dollars.actualDollars());
    EXPECT_TRUE(dollars.activate(doc, planner));
    EXPECT_TRUE(planner.todayDollarsSelected());

    dollars.chooseActualDollars(planner);
    EXPECT_TRUE(dollars.actualDollars());
    EXPECT_FALSE(planner.todayDollarsSelected());
    // Actual dollars reproject the results, so the retirement total grows with 20 years of
    // inflation.
    EXPECT_GT(e.res.resTotal[e.res.retRow], todayEnd * 1.5);  // 20 years of inflation
    EXPECT_TRUE(doc.app.planChanged);

    dollars.deactivate(doc, planner);
    EXPECT_TRUE(planner.todayDollarsSelected());
    // Deactivation reprojects in today's dollars, bringing the total back to within a millionth of
    // its old value and clearing planChanged.
    EXPECT_NEAR(e.res.resTotal[e.res.retRow], todayEnd, 1e-6 * todayEnd);
    EXPECT_FALSE(doc.app.planChanged);

    // The next activation shows actual dollars again.
    const int before = planner.projections();
    EXPECT_TRUE(dollars.activate(doc, planner));
    EXPECT_FALSE(planner.todayDollarsSelected());
    // Activating again restores the remembered actual-dollars choice at the cost of exactly one
    // more projection.
    EXPECT_EQ(planner.projections(), before + 1);
    dollars.deactivate(doc, planner);
    EXPECT_TRUE(planner.todayDollarsSelected());
}

TEST(GraphDollarsTest, AnUnsolvedPlanKeepsThePlannersDollarsAndAStrayDeactivationDoesNothing) {
    testcharts::SolvedPlan plan(testplans::buildReferencePlan);
    PlanDocument& doc = plan.doc;
    testcharts::EngineDollarSwitch planner(plan.engine);
    planner.selectActualDollars();
    doc.app.planComplete = false;
    doc.app.planChanged = true;

    GraphDollars dollars;
    // A deactivation with no activation before it leaves the Planner's actual dollars and
    // planChanged alone.
    dollars.deactivate(doc, planner);  // never activated
    EXPECT_FALSE(planner.todayDollarsSelected());
    EXPECT_TRUE(doc.app.planChanged);

    const int before = planner.projections();
    // An incomplete plan refuses activation without projecting, so the later deactivation has
    // nothing borrowed to give back.
    EXPECT_FALSE(dollars.activate(doc, planner));
    EXPECT_EQ(planner.projections(), before);
    EXPECT_FALSE(planner.todayDollarsSelected());
    dollars.deactivate(doc, planner);
    EXPECT_FALSE(planner.todayDollarsSelected());  // the Planner's own choice
    EXPECT_TRUE(doc.app.planChanged);
}

}  // namespace
}  // namespace kv
