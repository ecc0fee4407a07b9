#include "platform/activation_steps.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

namespace kv {
namespace {

void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The steps run after the change has been delivered: the windows left first,
// then the windows entered, each window once, with the state of its last
// change; a window gone by then is passed over.
TEST(ActivationSteps, RunAfterTheChangeWindowsLeftFirstEachWithItsLastState) {
    QWidget report, graph, planner;
    auto gone = std::make_unique<QWidget>();
    std::vector<std::string> ran;
    const auto step = [&ran](const char* window) {
        return [&ran, window](bool active) { ran.push_back(std::string(window) + (active ? " in" : " out")); };
    };
    // As Qt delivers two changes: to the graph from the report, then to the
    // Planner from the graph.
    afterActivationChange(graph, true, step("graph"));
    afterActivationChange(report, false, step("report"));
    afterActivationChange(*gone, true, step("gone"));
    afterActivationChange(planner, true, step("planner"));
    afterActivationChange(graph, false, step("graph"));
    gone.reset();
    EXPECT_TRUE(ran.empty());
    settle();
    EXPECT_EQ(ran, (std::vector<std::string>{"report out", "graph out", "planner in"}));
}

// A window's own command runs the waiting steps first; from inside a step
// nothing more runs than the steps already running take in turn.
TEST(ActivationSteps, ACommandRunsTheWaitingStepsAtOnceAndAStepDoesNotRunThemAgain) {
    QWidget report, graph;
    std::vector<std::string> ran;
    afterActivationChange(report, false, [&ran](bool) {
        ran.push_back("report out");
        runActivationSteps();
        ran.push_back("report done");
    });
    afterActivationChange(graph, true, [&ran](bool) { ran.push_back("graph in"); });
    runActivationSteps();
    EXPECT_EQ(ran, (std::vector<std::string>{"report out", "report done", "graph in"}));
    settle();
    EXPECT_EQ(ran.size(), 3u);
}

// Long work lets the windows repaint, and nothing more: no queued call, no
// timer and no change of the active window runs inside it.
TEST(LetPlatformRepaint, PaintsWhatWaitsAndDeliversNothingElse) {
    struct PaintCount final : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) ++paints;
            return false;
        }
    } count;
    QWidget planner, other;
    auto* status = new QLabel("Plan complete", &planner);
    status->resize(200, 20);
    status->installEventFilter(&count);
    other.show();
    planner.show();
    QApplication::setActiveWindow(&planner);
    settle();
    ASSERT_EQ(QApplication::activeWindow(), &planner);

    bool called = false;
    bool timed = false;
    QMetaObject::invokeMethod(qApp, [&called] { called = true; }, Qt::QueuedConnection);
    QTimer::singleShot(0, [&timed] { timed = true; });
    other.activateWindow();
    const int before = count.paints;
    status->setText("Recalculating plan");
    letPlatformRepaint();
    EXPECT_GT(count.paints, before);
    EXPECT_FALSE(called);
    EXPECT_FALSE(timed);
    EXPECT_EQ(QApplication::activeWindow(), &planner);
    settle();
    EXPECT_TRUE(called);
    EXPECT_TRUE(timed);
}

}  // namespace
}  // namespace kv
