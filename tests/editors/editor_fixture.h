#pragma once
// Helpers of the event editor and wizard tests: a message recorder with
// scripted answers, and a plan dated 1 January 2015 for a person born on
// 1 June 1960 (aged 54.59, retiring at 65), with a base inflation of 3%.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "editors/editor_ui.h"
#include "editors/event_editor_rules.h"
#include "engine/engine.h"
#include "engine/life_expectancy.h"
#include "model/format.h"
#include "model/plan_document.h"
#include "model/settings_store.h"
#include "planfile/open_plan.h"
#include "planfile/password_prompt.h"
#include "planfile/plan_writer.h"
#include "planfile/planfile_test_support.h"
#include "support/fixed_clock.h"
#include "support/in_memory_settings_store.h"
#include "support/scripted_password_prompter.h"

namespace kv::test {

class RecordingUi final : public EditorUi {
public:
    void tell(const Notice& notice) override { told.push_back(notice); }
    bool ask(const Notice& notice, bool yesNo) override {
        asked.push_back(notice);
        askedYesNo.push_back(yesNo);
        if (answers.empty()) return false;  // closing a box answers No or Cancel
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void beep() override { ++beeps; }

    bool saw(const std::string& text) const {
        for (const Notice& n : told) {
            if (n.text == text) return true;
        }
        return false;
    }
    std::string lastText() const { return told.empty() ? "" : told.back().text; }
    void reset() {
        told.clear();
        asked.clear();
        askedYesNo.clear();
        beeps = 0;
    }

    std::vector<Notice> told;
    std::vector<Notice> asked;
    std::vector<bool> askedYesNo;
    std::deque<bool> answers;
    int beeps = 0;
};

inline Date d(int year, int month, int day) { return makeDate(year, month, day); }

// Field-by-field equality of the events table from entry `first` on, for
// "nothing changed" checks (first 0) and for the user events alone (first 1).
inline void expectSameEvents(const FinancialEvents& a, const FinancialEvents& b, int first = 0) {
    EXPECT_EQ(a.eventCount, b.eventCount);
    const int n = std::max<int>(a.eventCount, b.eventCount);
    for (int i = first; i <= n && i < kEventSlots; ++i) {
        EXPECT_EQ(a.evName[i], b.evName[i]) << i;
        EXPECT_EQ(a.evGeneric[i], b.evGeneric[i]) << i;
        EXPECT_EQ(a.evTaxDef[i], b.evTaxDef[i]) << i;
        EXPECT_EQ(a.evTaxable[i], b.evTaxable[i]) << i;
        EXPECT_EQ(a.evTaxFree[i], b.evTaxFree[i]) << i;
        EXPECT_EQ(a.evStart[i], b.evStart[i]) << i;
        EXPECT_EQ(a.evEnd[i], b.evEnd[i]) << i;
        EXPECT_EQ(a.evInflAdj[i], b.evInflAdj[i]) << i;
        EXPECT_EQ(a.evTaxed[i], b.evTaxed[i]) << i;
        EXPECT_EQ(a.evPenalty[i], b.evPenalty[i]) << i;
        EXPECT_EQ(a.evToDeath[i], b.evToDeath[i]) << i;
        EXPECT_EQ(a.evFutureDollars[i], b.evFutureDollars[i]) << i;
        EXPECT_EQ(a.evInflType[i], b.evInflType[i]) << i;
        EXPECT_EQ(a.evInflRate[i], b.evInflRate[i]) << i;
        EXPECT_EQ(a.evNote[i], b.evNote[i]) << i;
        EXPECT_EQ(a.evOff[i], b.evOff[i]) << i;
    }
}

// The plan written as a plan file and opened again into `reopened`; false
// when the file did not open.
inline bool reopenThroughPlanFile(PlanDocument& doc, PlanDocument& reopened) {
    Engine engine(doc);
    const std::vector<unsigned char> bytes = buildPlanImage(engine, countingStartValues());
    makeDefaultPlan(reopened);
    reopened.app.planPath = "/plans/mem.tdw";
    Engine reopenedEngine(reopened);
    RecordingHost host;
    ScriptedPasswordPrompter prompter;
    InMemorySettingsStore settings;
    PlanFileServices services{host, prompter, settings};
    return openPlanBytes(reopenedEngine, services, bytes);
}

class PlanFixture : public ::testing::Test {
protected:
    PlanFixture() {
        doc.plan.birthDate = d(1960, 6, 1);
        applyNewPlanDefaults(doc, clock.today(), [](float age) { return lifeExpectancyAge(age); });
        setBaseInflation(3);
    }

    void setBaseInflation(double rate) {
        doc.plan.inflation = static_cast<float>(rate);
        doc.plan.baseInflation = static_cast<float>(rate);
        doc.controls.inflationText = formatRate(rate);
    }

    // A user event appended straight into the table.
    int addEvent(const std::string& name, double generic = -1000, Date start = d(2016, 1, 1),
                 Date end = d(2020, 1, 1)) {
        EventFields f;
        f.name = name;
        f.generic = generic;
        f.start = start;
        f.end = end;
        f.inflAdj = true;
        f.note = "note of " + name;
        EXPECT_TRUE(doc.events.appendEvent(f));
        return doc.events.eventCount;
    }

    // The editor opened the way the Planner opens it: curEvent set, then shown.
    std::unique_ptr<EventEditor> openEditor(int index) {
        doc.events.curEvent = static_cast<short>(index);
        auto editor = std::make_unique<EventEditor>(doc, ui, clock);
        editor->load();
        editor->activate();
        ui.reset();
        return editor;
    }

    PlanDocument doc;
    RecordingUi ui;
    FixedClock clock{d(2015, 1, 1)};
};

}  // namespace kv::test
