// Activation changes that follow each other closely. The report and the
// graph lend their dollar choice to the Planner while they are active and give
// the Planner's own back when they are left; both hand-overs recalculate the
// plan. Qt delivers one activation change at a time: none may be delivered
// inside another, so no window's activation handling may turn the event loop
// (a recalculation that lets the platform process pending events would). Every
// case runs over a plan that borrows, whose recalculation pauses before its
// borrowing warning to let the platform repaint.

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "calculators/roi_calc_window.h"
#include "charts/graph_window.h"
#include "engine/engine.h"
#include "program_fixture.h"
#include "reports/preview_window.h"
#include "reports/report_window.h"

namespace kv::test {
namespace {

// Watches the activation changes delivered and tells whether one was
// delivered inside another. Qt delivers a change whole: WindowActivate and
// ActivationChange to the window that became active, then WindowDeactivate
// and ActivationChange to the window it replaced; the next change begins only
// after that.
class ActivationWatch final : public QObject {
public:
    ActivationWatch() : previous_(QApplication::activeWindow()) { qApp->installEventFilter(this); }
    ~ActivationWatch() override { qApp->removeEventFilter(this); }
    ActivationWatch(const ActivationWatch&) = delete;
    ActivationWatch& operator=(const ActivationWatch&) = delete;

    // The first event that came while another was due; empty when none did.
    const QString& fault() const { return fault_; }
    // Every change seen was delivered to the end.
    bool settled() const { return due_.empty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::WindowActivate && type != QEvent::WindowDeactivate && type != QEvent::ActivationChange) {
            return false;
        }
        if (!watched->isWidgetType() || !static_cast<QWidget*>(watched)->isWindow() || !fault_.isEmpty()) return false;
        if (due_.empty()) {
            // An ActivationChange of its own is no change of the active window.
            if (type == QEvent::ActivationChange) return false;
            QWidget* now = QApplication::activeWindow();
            if (now != nullptr) {
                due_.emplace_back(QEvent::WindowActivate, now);
                due_.emplace_back(QEvent::ActivationChange, now);
            }
            if (previous_ != nullptr && previous_ != now) {
                due_.emplace_back(QEvent::WindowDeactivate, previous_.data());
                due_.emplace_back(QEvent::ActivationChange, previous_.data());
            }
            previous_ = now;
        }
        if (due_.empty() || due_.front() != std::make_pair(type, watched)) {
            fault_ = QString("event %1 to %2 while event %3 to %4 was due")
                         .arg(type)
                         .arg(watched->objectName())
                         .arg(due_.empty() ? 0 : due_.front().first)
                         .arg(due_.empty() ? QString() : due_.front().second->objectName());
            return false;
        }
        due_.pop_front();
        return false;
    }

private:
    QPointer<QWidget> previous_;
    std::deque<std::pair<QEvent::Type, QObject*>> due_;
    QString fault_;
};

// Tells whether a window became active while the Planner was busy with a
// recalculation (its toolbar disabled).
class ActivationWhileBusy final : public QObject {
public:
    explicit ActivationWhileBusy(const QWidget* toolbar) : toolbar_(toolbar) { qApp->installEventFilter(this); }
    ~ActivationWhileBusy() override { qApp->removeEventFilter(this); }
    ActivationWhileBusy(const ActivationWhileBusy&) = delete;
    ActivationWhileBusy& operator=(const ActivationWhileBusy&) = delete;
    bool seen() const { return seen_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate && !toolbar_->isEnabled()) seen_ = true;
        return false;
    }

private:
    const QWidget* toolbar_;
    bool seen_ = false;
};

class ActivationTest : public ProgramTest {
protected:
    void SetUp() override {
        doc.plan.birthDate = makeDate(1966, 3, 1);
        start();
        planner().uncover();
        // A withdrawal larger than the savings so far: the plan borrows.
        EventFields f;
        f.name = "Boat";
        f.generic = -20000;
        f.start = makeDate(2012, 7, 1);
        f.end = f.start;
        ASSERT_TRUE(doc.events.appendEvent(f));
        planner().initFields();
        calc(10);
        ASSERT_TRUE(solved());
        ASSERT_TRUE(engine.st.borrowed);
        // Saved as it is now.
        doc.app.planChanged = false;
        prompter.clear();
    }
    bool solved() const { return status().rfind("Plan complete", 0) == 0; }
    bool plannerInFutureDollars() const {
        const bool future = onPlanner<QRadioButton>("OptionFutureDollars")->isChecked();
        EXPECT_EQ(future, doc.controls.futureDollarsShown);
        return future;
    }
    // The Planner active with its own dollars, solved, and unchanged.
    void expectPlannerAsSaved() {
        EXPECT_EQ(QApplication::activeWindow(), &form());
        EXPECT_FALSE(plannerInFutureDollars());
        EXPECT_FALSE(doc.app.planChanged);
        EXPECT_TRUE(solved());
    }

    // The report shown and active, in actual or today's dollars.
    ReportForm& shownReport(bool actual) {
        trigger("mnuReport");
        ReportForm& report = program->report();
        activate(&report);
        click(&report, actual ? "Option2" : "option1");
        settle();
        EXPECT_EQ(plannerInFutureDollars(), actual);
        return report;
    }
    // The graph shown and active, in actual or today's dollars (null when
    // the command showed none).
    GraphForm* shownGraph(bool actual) {
        trigger("mnuGraph");
        GraphForm* graph = program->graph().form();
        EXPECT_NE(graph, nullptr);
        if (graph == nullptr) return nullptr;
        activate(graph);
        click(graph, actual ? "OptionFD" : "OptionTD");
        settle();
        EXPECT_EQ(plannerInFutureDollars(), actual);
        return graph;
    }
    // The windows whose activation recalculates the plan: each shown in
    // actual dollars and active by `show`.
    struct LendingWindow {
        const char* window;
        std::function<QWidget*()> show;
    };
    std::vector<LendingWindow> lendingWindows() {
        return {{"report", [this] { return &shownReport(true); }},
                {"graph", [this] { return shownGraph(true); }}};
    }
};

// Steps that crashed the program, shortened: the report in actual dollars,
// the preview of a year's detail, Esc on the preview and at once a click on
// the Planner.
// The report, given the front back, takes the Planner's dollars again while
// the Planner's activation waits; then it gives them back.
TEST_F(ActivationTest, EscOnTheReportsPreviewAndAClickOnThePlannerLeaveThePlannerItsDollars) {
    ReportForm& report = shownReport(true);
    click(&report, "Command4");  // Savings Schedule
    settle();
    click(&report, "Command6");  // Print Detail...
    settle();
    const QPointer<PreviewWindow> preview = report.preview();
    ASSERT_NE(preview, nullptr);
    activate(preview);
    // Left for the preview: the Planner has its own dollars back.
    EXPECT_FALSE(plannerInFutureDollars());

    ActivationWatch watch;
    QTest::keyClick(preview, Qt::Key_Escape);
    form().activateWindow();
    settle();
    EXPECT_TRUE(watch.fault().isEmpty()) << watch.fault().toStdString();
    EXPECT_TRUE(watch.settled());
    EXPECT_EQ(preview, nullptr);
    expectPlannerAsSaved();

    activate(&report);
    EXPECT_TRUE(plannerInFutureDollars());
    activate(&form());
    expectPlannerAsSaved();
}

// Every window whose activation recalculates, with activation changes queued
// one behind the other: to the Planner, back to the window, to the Planner.
// Each is delivered whole, and each window ends with its dollars.
TEST_F(ActivationTest, QueuedActivationChangesAreDeliveredOneAfterTheOther) {
    for (const LendingWindow& c : lendingWindows()) {
        SCOPED_TRACE(c.window);
        QWidget* w = c.show();
        ASSERT_NE(w, nullptr);
        {
            ActivationWatch watch;
            form().activateWindow();
            w->activateWindow();
            settle();
            EXPECT_TRUE(watch.fault().isEmpty()) << watch.fault().toStdString();
            EXPECT_EQ(QApplication::activeWindow(), w);
            EXPECT_TRUE(plannerInFutureDollars());
        }
        {
            ActivationWatch watch;
            form().activateWindow();
            settle();
            EXPECT_TRUE(watch.fault().isEmpty()) << watch.fault().toStdString();
        }
        expectPlannerAsSaved();
    }
}

// From one lending window straight to the other: the window left gives the
// Planner its own dollars back before the window entered borrows them, so
// that the Planner ends with its own dollars.
TEST_F(ActivationTest, GoingStraightFromTheReportToTheGraphAndBackLeavesThePlannerItsDollars) {
    GraphForm* const graph = shownGraph(false);
    ASSERT_NE(graph, nullptr);
    ReportForm& report = shownReport(true);

    activate(graph);
    EXPECT_FALSE(plannerInFutureDollars());
    activate(&report);
    EXPECT_TRUE(plannerInFutureDollars());
    activate(graph);
    EXPECT_FALSE(plannerInFutureDollars());
    activate(&form());
    expectPlannerAsSaved();

    // The same with each window's other dollars, reached through queued changes.
    activate(graph);
    click(graph, "OptionFD");
    settle();
    activate(&report);
    click(&report, "option1");
    settle();
    ActivationWatch watch;
    graph->activateWindow();
    report.activateWindow();
    form().activateWindow();
    settle();
    EXPECT_TRUE(watch.fault().isEmpty()) << watch.fault().toStdString();
    expectPlannerAsSaved();
}

// A window the user comes to while a Calc is solving is entered once the Calc
// is done: its dollar hand-over does not run inside the solve.
TEST_F(ActivationTest, AWindowComeToDuringACalcIsEnteredWhenTheCalcIsDone) {
    for (const LendingWindow& c : lendingWindows()) {
        SCOPED_TRACE(c.window);
        QWidget* w = c.show();
        ASSERT_NE(w, nullptr);
        activate(&form());
        ASSERT_FALSE(plannerInFutureDollars());
        {
            ActivationWhileBusy busy(onPlanner("Toolbar1"));
            w->activateWindow();
            calc(10);
            EXPECT_FALSE(busy.seen());
        }
        EXPECT_EQ(QApplication::activeWindow(), w);
        EXPECT_TRUE(plannerInFutureDollars());
        EXPECT_TRUE(solved());
        activate(&form());
        EXPECT_FALSE(plannerInFutureDollars());
        EXPECT_TRUE(solved());
    }
}

// The windows' own message boxes, shown by the program.
class ActivationMessagesTest : public ActivationTest {
protected:
    void SetUp() override {
        services.windowsPrompter = nullptr;
        ActivationTest::SetUp();
    }
};

// The ROI calculator, come back to, shows the plan again and says what it
// finds wrong with it (here a damaged stock ratio). Its message waits until
// the change of windows has been delivered: the next change, queued behind,
// is not delivered inside it.
TEST_F(ActivationMessagesTest, TheRoiCalculatorsMessageOnComingBackWaitsUntilTheChangeIsDelivered) {
    trigger("mnuROICalc");
    RoiCalcForm* roi = program->roiCalculator().form();
    ASSERT_NE(roi, nullptr);
    activate(roi);
    activate(&form());
    doc.mix.stockPct = -5;

    ActivationWatch watch;
    QString said;
    whenModal([&said](QDialog* box) {
        if (auto* message = qobject_cast<QMessageBox*>(box)) said = message->text();
        box->accept();
    });
    roi->activateWindow();
    form().activateWindow();
    settle();
    EXPECT_TRUE(watch.fault().isEmpty()) << watch.fault().toStdString();
    EXPECT_EQ(modalsAnswered, 1);
    EXPECT_TRUE(said.contains("cannot be less than 0")) << said.toStdString();
}

}  // namespace
}  // namespace kv::test
