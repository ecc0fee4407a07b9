#pragma once
// A Planner over a fresh plan with scripted services: a prompter that answers
// for the user, recorded help and warnings, scripted file dialogs, settings in
// memory, a fixed today, and stand-ins for the neighbouring windows.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QFileInfo>
#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <set>

#include "engine/engine.h"
#include "model/plan_document.h"
#include "model/format.h"
#include "model/settings_store.h"
#include "planfile/password_prompt.h"
#include "planner/form1.h"
#include "platform/desktop_launcher.h"
#include "platform/file_dialogs.h"
#include "platform/help_service.h"
#include "platform/prompter.h"
#include "platform/warn_window.h"

namespace kv::test {

// A neighbouring window that only remembers what the Planner asked of it.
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

class PlannerTest : public ::testing::Test {
protected:
    PlanDocument doc;
    Engine engine{doc};
    ScriptedPrompter prompter;
    RecordingHelpService help;
    RecordingWarningPresenter warnings{doc.app};
    ScriptedFileDialogs dialogs;
    InMemorySettingsStore settings;
    FixedClock clock{makeDate(2011, 6, 15)};
    ScriptedPasswordPrompter passwords;
    QTemporaryDir dataDir;
    FakeReport report;
    FakeWindow graph;
    FakeEventEditor editor;
    RecordingDesktopLauncher launcher;
    PlannerServices services{prompter, help,           warnings, dialogs,   settings, clock,
                             passwords, dataDir.path(), {},       &launcher, "",
                             {},        nullptr};
    std::unique_ptr<Form1> form;
    int exits = 0;

    // Starts the Planner as the program does, with these windows built.
    void start(const std::string& commandLine = "", bool withWindows = true) {
        if (withWindows) {
            services.windows.report = &report;
            services.windows.graph = &graph;
            services.windows.eventEditor = &editor;
        }
        form = std::make_unique<Form1>(engine, services);
        form->setExitHandler([this] { ++exits; });
        form->load(commandLine);
    }

    template <typename T>
    T* find(const char* name) const {
        T* w = form->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QPushButton* calc(int i) const { return find<QPushButton>(("Command1_" + std::to_string(i)).c_str()); }

    // The Calc buttons that show (hidden buttons keep their place in the layout).
    std::set<int> visibleCalcButtons() const {
        std::set<int> shown;
        for (int i = 0; i < kCalcButtonCount; ++i) {
            if (!calc(i)->isHidden()) shown.insert(i);
        }
        return shown;
    }
    std::string status() const { return find<QLabel>("Label16")->text().toStdString(); }
    QColor stripColor() const { return find<QWidget>("Label36")->palette().color(QPalette::Window); }

    // Types into a box and leaves it, as the user does.
    void enter(BoxId id, const std::string& text) {
        form->box(id)->setText(QString::fromStdString(text));
        form->onBoxLeave(id);
    }
};

}  // namespace kv::test
