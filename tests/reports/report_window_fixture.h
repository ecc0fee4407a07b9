#pragma once
// A solved plan with a report window over it, and the stand-ins for what the
// window reaches outside its folder: the Planner (its solved state as the
// engine drives it, and its dollar switch), message boxes, help, file and
// print dialogs, settings in memory and a fixed day.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/engine_host.h"
#include "engine/recalc.h"
#include "model/plan_document.h"
#include "model/settings_store.h"
#include "platform/activation_steps.h"
#include "platform/file_dialogs.h"
#include "platform/help_service.h"
#include "platform/prompter.h"
#include "reports/dollar_switch.h"
#include "reports/report_plans.h"
#include "reports/report_window.h"
#include "reports/reports_host.h"
#include "reports/scripted_print_dialog.h"
#include "support/fixed_clock.h"
#include "support/in_memory_settings_store.h"
#include "support/recording_help_service.h"
#include "support/scripted_file_dialogs.h"
#include "support/scripted_prompter.h"

namespace kv::test {

// The Planner's solved/unsolved switch as the engine reaches it: a change to
// unsolved (or a box the engine rewrites) marks the plan changed; a change to
// solved counts a recalculation.
class PlannerSolvedState final : public EngineHost {
public:
    explicit PlannerSolvedState(AppState& app) : app_(app) {}
    void showMessage(const std::string&, EngineIcon) override {}
    void showWarning(const std::string&) override {}
    void setBusy(bool) override {}
    void initProgress(int) override {}
    void stepProgress() override {}
    void setStatusText(const std::string&) override {}
    void processPendingEvents() override {}
    bool isReportVisible() const override { return reportVisible; }
    bool isGraphVisible() const override { return false; }
    bool isCoverVisible() const override { return false; }
    void setCalc(int flag) override {
        if (flag != 0) {
            app_.planChanged = true;
            app_.planComplete = false;
        } else if (!app_.planComplete) {
            app_.planComplete = true;
            ++app_.recalcCount;
        }
    }
    void boxWritten(PlannerBox, const std::string&) override { setCalc(-1); }
    bool reportVisible = false;

private:
    AppState& app_;
};

// The Planner as the report windows reach it: its dollar switch projects the
// plan again; every selection and name refresh is recorded. Like the
// Planner's, the switch lets the layouts waiting be done before it returns
// (the Planner takes what was typed into its boxes first and shows the
// recalculation's progress).
class RecordingReportsHost final : public ReportsHost {
public:
    explicit RecordingReportsHost(Engine& e) : dollars_(e) {}
    void selectDollars(bool future) override {
        selections.push_back(future);
        letPlatformRepaint();
        dollars_.selectDollars(future);
    }
    const QWidget* plannerWindow() const override { return planner; }
    void planNameChanged() override { ++nameRefreshes; }

    std::vector<bool> selections;
    const QWidget* planner = nullptr;
    int nameRefreshes = 0;

private:
    testplans::PlannerDollarSwitch dollars_;
};

// The pages of a PDF file: its page objects ("/Type /Page", not "/Pages").
inline int pdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray pdf = file.readAll();
    int pages = 0;
    for (qsizetype at = pdf.indexOf("/Type"); at >= 0; at = pdf.indexOf("/Type", at + 1)) {
        qsizetype i = at + 5;
        while (i < pdf.size() && (pdf[i] == ' ' || pdf[i] == '\n' || pdf[i] == '\r')) ++i;
        if (pdf.mid(i, 5) == "/Page" && (i + 5 >= pdf.size() || pdf[i + 5] != 's')) ++pages;
    }
    return pages;
}

class ReportWindowTest : public ::testing::Test {
protected:
    ReportWindowTest() {
        e.host = &planner;
    }

    // Builds and solves a fixture plan as the Planner would after opening it.
    void solvePlan(void (*build)(Engine&) = testplans::buildEventsPlan) {
        build(e);
        calcGoal(e);
        doc.app.planChanged = false;
    }

    // Creates the report window and shows it; it becomes the active window.
    ReportForm& openReport() {
        window = std::make_unique<ReportForm>(sv, nullptr);
        plannerWindow.show();
        window->show();
        settle();
        return *window;
    }

    // The user going to the Planner (the report window loses activation) and
    // back to the report window.
    void goToPlanner() {
        plannerWindow.activateWindow();
        settle();
    }
    void goToReport() {
        window->activateWindow();
        settle();
    }
    // Showing a hidden window again: the offscreen platform does not activate
    // it by itself, so the activation a desktop would give is sent here.
    void showAgain() {
        window->show();
        settle();
        if (QApplication::activeWindow() != window.get()) {
            QEvent activation(QEvent::WindowActivate);
            QCoreApplication::sendEvent(window.get(), &activation);
            settle();
        }
    }
    static void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

    template <typename T>
    T* child(const char* name) const {
        T* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QListWidget* list() const { return child<QListWidget>("List1"); }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }
    QString paneText() const { return child<QLabel>("Label1")->text(); }

    PlanDocument doc;
    Engine e{doc};
    PlannerSolvedState planner{doc.app};
    RecordingReportsHost host{e};
    ScriptedPrompter prompter;
    RecordingHelpService help;
    ScriptedFileDialogs fileDialogs;
    InMemorySettingsStore settings;
    FixedClock clock{testplans::reportDay()};
    ScriptedPrintDialog printDialog;
    QTemporaryDir temp;
    ReportServices sv{e, host, prompter, prompter, help, fileDialogs, settings, clock, printDialog, temp.path()};
    // Stands in for the Planner's window, which takes the activation back.
    QWidget plannerWindow;
    std::unique_ptr<ReportForm> window;
};

}  // namespace kv::test
