#pragma once
// Recorders for what the graph and pie-chart windows ask of the Planner, the
// event editor and the picture output, and helpers that drive the windows as
// a user would (activation, mouse, Enter) on the offscreen platform.

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart_plans.h"
#include "charts/chart_hosts.h"
#include "planner/seams.h"
#include "support/recording_picture.h"

namespace kv::testcharts {

// The Planner as the graph's host: its dollar options switch the plan as the
// Planner does (EngineDollarSwitch), and every call is recorded.
class RecordingGraphHost final : public GraphHost {
public:
    explicit RecordingGraphHost(Engine& e) : dollars_(e) {}

    bool todayDollarsSelected() const override { return dollars_.todayDollarsSelected(); }
    void selectTodayDollars() override {
        calls.push_back("today");
        dollars_.selectTodayDollars();
    }
    void selectActualDollars() override {
        calls.push_back("actual");
        dollars_.selectActualDollars();
    }
    void centerOverPlanner(QWidget& w) override {
        calls.push_back("centre");
        centredSize = w.size();
    }
    void setEventsListEnabled(bool enabled) override {
        calls.push_back(enabled ? "list on" : "list off");
    }

    std::vector<std::string> calls;
    QSize centredSize;

private:
    EngineDollarSwitch dollars_;
};

class RecordingChartHost final : public ChartWindowHost {
public:
    void centerOverPlanner(QWidget& w) override {
        ++centred;
        centredSize = w.size();
    }
    int centred = 0;
    QSize centredSize;
};

// The event editor: records each call with the event it was asked to show.
class RecordingEditor final : public EventEditorWindow {
public:
    explicit RecordingEditor(const FinancialEvents& events) : events_(events) {}
    void show() override {
        calls.push_back("show " + std::to_string(events_.curEvent));
        visible_ = true;
    }
    void close() override {
        calls.push_back("close");
        visible_ = false;
    }
    bool isVisible() const override { return visible_; }
    std::vector<std::string> calls;

private:
    const FinancialEvents& events_;
    bool visible_ = false;
};

// The picture output (answers the print dialog, records each capture).
using kv::RecordingPicture;

// ---- driving the widgets ----------------------------------------------------

inline void processEvents() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Makes the window the active one, as a click on it would.
inline void activate(QWidget& w) {
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    processEvents();
}

// Another window of the program becomes active.
class OtherWindow {
public:
    OtherWindow() : w_(std::make_unique<QWidget>()) { w_->resize(100, 100); }
    void activate() { testcharts::activate(*w_); }

private:
    std::unique_ptr<QWidget> w_;
};

inline void mouse(QWidget* w, QEvent::Type type, QPointF pos) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress || type == QEvent::MouseMove
                                      ? Qt::MouseButtons(Qt::LeftButton)
                                      : Qt::MouseButtons(Qt::NoButton);
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

inline void click(QWidget* w, QPointF pos) {
    mouse(w, QEvent::MouseButtonPress, pos);
    mouse(w, QEvent::MouseButtonRelease, pos);
}

inline void pressEnter(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
    QCoreApplication::sendEvent(w, &release);
}

}  // namespace kv::testcharts
