#include "platform/activation_steps.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace kv {

namespace {

struct WaitingStep {
    QPointer<QWidget> window;
    bool active = false;
    std::function<void(bool)> step;
};

// The steps of the windows whose activation changed. One set for the
// program, as there is one active window.
struct ActivationQueue {
    std::vector<WaitingStep> waiting;
    bool posted = false;   // a run after the delivery is queued
    bool running = false;  // steps are running
};

ActivationQueue& queue() {
    static ActivationQueue q;
    return q;
}

}  // namespace

void afterActivationChange(QWidget& window, bool active, std::function<void(bool active)> step) {
    ActivationQueue& q = queue();
    std::erase_if(q.waiting, [&window](const WaitingStep& w) { return w.window == &window || w.window == nullptr; });
    q.waiting.push_back({&window, active, std::move(step)});
    if (q.posted || qApp == nullptr) return;
    q.posted = true;
    // A queued call runs from the event loop, after the change under way has
    // been delivered to every window.
    QMetaObject::invokeMethod(
        qApp,
        [] {
            queue().posted = false;
            runActivationSteps();
        },
        Qt::QueuedConnection);
}

void runActivationSteps() {
    ActivationQueue& q = queue();
    if (q.running) return;
    q.running = true;
    struct Done {
        ~Done() { queue().running = false; }
    } done;
    for (;;) {
        std::vector<WaitingStep>& w = q.waiting;
        auto next = std::find_if(w.begin(), w.end(), [](const WaitingStep& s) { return !s.active; });
        if (next == w.end()) next = w.begin();
        if (next == w.end()) break;
        WaitingStep s = std::move(*next);
        w.erase(next);
        if (s.window != nullptr) s.step(s.active);
    }
}

void letPlatformRepaint() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

}  // namespace kv
