#pragma once
// Stand-ins for the windows around the Planner: each only remembers what the
// Planner asked of it.

#include <deque>
#include <string>

#include "planner/seams.h"

namespace kv {

template <typename Window>
class Fake : public Window {
public:
    void show() override {
        ++shows;
        visible = true;
    }
    void close() override {
        ++closes;
        visible = false;
    }
    bool isVisible() const override { return visible; }
    int shows = 0;
    int closes = 0;
    bool visible = false;
};

using FakeWindow = Fake<PlannerWindow>;
using FakeEventEditor = Fake<EventEditorWindow>;

class FakeReport final : public Fake<ReportWindow> {
public:
    void setEnabled(bool on) override { enabled = on; }
    bool enabled = true;
};

class FakeGraph final : public Fake<GraphDollarsWindow> {
public:
    void setDollarsEnabled(bool on) override { dollarsEnabled = on; }
    bool dollarsEnabled = true;
};

class FakeInterview final : public Fake<InterviewWindow> {
public:
    void selectAssetsTab() override { ++assetsTabs; }
    int assetsTabs = 0;
};

// The new-plan screen answering with scripted birth-date texts; once they run
// out it is cancelled (its date box empty).
class ScriptedNewPlanScreen final : public NewPlanScreen {
public:
    void push(std::string text) { answers.push_back(std::move(text)); }
    std::string askBirthDate() override {
        ++shown;
        if (answers.empty()) return {};
        std::string text = answers.front();
        answers.pop_front();
        return text;
    }
    std::deque<std::string> answers;
    int shown = 0;
};

}  // namespace kv
