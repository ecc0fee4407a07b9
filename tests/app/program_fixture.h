#pragma once
// The whole program as main assembles it (the Planner with every window
// around it), over a fresh plan with the Planner tests' scripted services
// (PlannerDoubles: message boxes and file dialogs answered for the user,
// recorded help, warnings and browser, settings in memory, a fixed today). Helpers drive the real widgets: menu
// commands, typing into a box and leaving it, answering modal dialogs.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "app/program.h"
#include "charts/picture_output.h"
#include "engine/engine.h"
#include "model/plan_document.h"
#include "model/settings_store.h"
#include "planner/file_commands.h"
#include "planner/main_window.h"
#include "planner/planner.h"
#include "planner/planner_services.h"
#include "planner/rules/box_table.h"
#include "reports/reports_host.h"
#include "reports/scripted_print_dialog.h"
#include "planner/planner_fixture.h"
#include "support/scripted_print_target_dialogs.h"

namespace kv::test {

// One run of the program: its own plan, engine and scripted services.
struct ProgramRun : PlannerDoubles {
    ProgramRun() = default;
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;
    virtual ~ProgramRun() {
        program.reset();
        // Windows a test left for deletion go now, under this test's leak check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Starts the program as main does (after an earlier run of this version:
    // no welcome prompt), with the plan file named on the command line.
    void start(const std::string& commandLine = "") {
        saveSettingCompat(settings, "Version", "Desk Release 2011");
        program = std::make_unique<Program>(engine, services);
        planner().files().setExitHandler([this] { ++exits; });
        program->load(commandLine);
        settle();
    }

    MainWindow& form() const { return program->planner(); }
    Planner& planner() const { return program->planner().planner(); }
    static void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

    ScriptedPrintTargetDialogs printDialogs;
    // The report preview's print dialog: cancelled unless a test gives it a file.
    ScriptedPrintDialog reportPrint;
    // The Monte Carlo history where the build installs it beside the program.
    PlannerServices plannerServices{prompter,  help,           warnings, dialogs,   settings, clock,
                                    passwords, dataDir.path(), {},       &launcher, "",
                                    QString::fromUtf8(KV_INSTALLED_DATA_DIR), nullptr};
    ProgramServices services{plannerServices, printDialogs, reportPrint, &prompter, nullptr, dataDir.path(), 0};
    std::unique_ptr<Program> program;
    int exits = 0;
};

class ProgramTest : public ::testing::Test, public ProgramRun {
protected:
    template <typename T = QWidget>
    static T* in(const QWidget* root, const char* name) {
        T* w = root->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    template <typename T = QWidget>
    T* onPlanner(const char* name) const {
        return in<T>(&form(), name);
    }
    // A menu command or toolbar button of the Planner.
    void trigger(const char* command) {
        QAction* action = onPlanner<QAction>(command);
        ASSERT_TRUE(action->isEnabled()) << command;
        action->trigger();
        settle();
    }
    std::string status() const { return onPlanner<QLabel>("Label16")->text().toStdString(); }
    std::string plannerBox(BoxId id) const {
        return onPlanner<QLineEdit>(boxInfo(id).name)->text().toStdString();
    }
    // The Calc button `index` of the Planner (10: Net Retirement Income).
    void calc(int index) {
        onPlanner<QAbstractButton>(("Command1_" + std::to_string(index)).c_str())->click();
        settle();
    }
    std::vector<std::string> eventRows() const {
        std::vector<std::string> rows;
        auto* list = onPlanner<QListWidget>("List1");
        for (int i = 0; i < list->count(); ++i) rows.push_back(list->item(i)->text().toStdString());
        return rows;
    }

    // The window becomes the active one, as a click on it would make it.
    static void activate(QWidget* w) {
        w->activateWindow();
        QApplication::setActiveWindow(w);
        settle();
    }
    // Types into a box as the user does and leaves it for `next`.
    static void type(QLineEdit* box, const std::string& text, QWidget* next) {
        box->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(box->hasFocus()) << box->objectName().toStdString();
        box->selectAll();
        if (text.empty()) {
            QTest::keyClick(box, Qt::Key_Delete);
        } else {
            QTest::keyClicks(box, QString::fromStdString(text));
        }
        next->setFocus(Qt::TabFocusReason);
    }
    // The same for the box `name` of window root, left for the window itself.
    static void typeIn(QWidget* root, const char* name, const std::string& text) {
        auto* box = in<QLineEdit>(root, name);
        type(box, text, box->window());
    }
    static void click(const QWidget* root, const char* name) { in<QAbstractButton>(root, name)->click(); }
    // An entry of the list `name` picked as a click in its drop-down picks it.
    static void pick(const QWidget* root, const char* name, int index) {
        auto* list = in<QComboBox>(root, name);
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
    }

    // Runs `steps` on the next modal dialog once it is up (the event loop
    // then turns inside it). modalsAnswered counts the dialogs answered.
    void whenModal(std::function<void(QDialog*)> steps) {
        modalSteps_ = std::move(steps);
        modalTries_ = 0;
        QTimer::singleShot(0, [this] { answerModal(); });
    }

    int modalsAnswered = 0;

private:
    void answerModal() {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (d == nullptr || !d->isVisible()) {
            if (++modalTries_ < 200) QTimer::singleShot(5, [this] { answerModal(); });
            return;
        }
        ++modalsAnswered;
        const std::function<void(QDialog*)> steps = std::move(modalSteps_);
        modalSteps_ = nullptr;
        if (steps) steps(d);
    }
    std::function<void(QDialog*)> modalSteps_;
    int modalTries_ = 0;
};

}  // namespace kv::test
