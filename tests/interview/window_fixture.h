#pragma once
// The Interview window over a new plan (a person born 1 June 1960, today
// 15 March 2011) with scripted services: message boxes answered for the user,
// recorded help and web pages, scripted open dialogs, and stand-ins for the
// Planner's side of the transfer, the event editor and the Social Security
// calculator. Helpers drive the real widgets: typing into a box and leaving
// it, clicking, editing grid cells and answering modal dialogs.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <memory>

#include "engine/social_security.h"
#include "interview/interview_window.h"
#include "interview_fixture.h"
#include "platform/desktop_launcher.h"
#include "platform/file_dialogs.h"
#include "platform/help_service.h"
#include "support/fixed_clock.h"
#include "support/recording_desktop_launcher.h"
#include "support/recording_help_service.h"
#include "support/scripted_file_dialogs.h"
#include "support/scripted_prompter.h"

namespace kv::test {

// The Planner's side of the transfer: recorded as the rules' tests record it,
// and putting the plan on the Planner closes the Interview, as initFields does.
class PlannerStandIn final : public TransferHost {
public:
    PlannerStandIn(PlanDocument& doc, Date today) : recorder(doc, today) {}
    void finishPlannerEditing() override { recorder.finishPlannerEditing(); }
    bool confirmMakeCurrent() override { return recorder.confirmMakeCurrent(); }
    void setBusyPointer(bool busy) override { recorder.setBusyPointer(busy); }
    void showPlannerOptions() override { recorder.showPlannerOptions(); }
    void selectPreserve(bool preserve) override { recorder.selectPreserve(preserve); }
    void makeCurrent() override { recorder.makeCurrent(); }
    void initFields() override {
        recorder.initFields();
        if (interview != nullptr) interview->close();
    }
    void processPendingEvents() override { recorder.processPendingEvents(); }

    RecordingTransferHost recorder;
    InterviewWindow* interview = nullptr;
};

// The event editor as the Interview sees it.
class FakeEventEditor final : public EventEditorWindow {
public:
    void show() override {
        ++shows;
        visible = true;
    }
    void showWithWizard() override {
        ++wizardShows;
        visible = true;
        if (wizardFinishes) wizardFinishes();
    }
    void close() override { visible = false; }
    bool isVisible() const override { return visible; }
    int shows = 0;
    int wizardShows = 0;
    bool visible = false;
    // What the user does in the wizard and the editor (an event saved), if anything.
    std::function<void()> wizardFinishes;
};

class RecordingSsSink final : public SsResultSink {
public:
    void setResult(double, double, double) override { ++results; }
    int results = 0;
};

inline constexpr const char* kTestSsAddress = "https://benefits.example/calculator";

class InterviewWindowTest : public ::testing::Test {
protected:
    InterviewWindowTest() {
        testplans::newDefaultPlan(doc, kBirth, kToday);
        doc.app.planComplete = true;  // New leaves the new plan solved
        doc.mix.stockROI = 10;
        doc.mix.bondROI = 5;
        doc.mix.cashROI = 3;
        plannerWindow.setObjectName("Form1");
        plannerWindow.resize(900, 700);
        plannerWindow.show();
        makeForm(&editor, kTestSsAddress);
    }

    void makeForm(EventEditorWindow* eventEditor, const std::string& ssAddress) {
        form.reset();
        form = std::make_unique<InterviewForm>(
            engine, InterviewServices{prompter, help, fileDialogs, clock, planner, eventEditor, &ssSink, &launcher,
                                      ssAddress});
        form->setPlanner(&plannerWindow);
        planner.interview = form.get();
    }

    // Opens the Interview as the Planner's command does; the window becomes
    // the active one.
    void open() {
        form->show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(form->isActiveWindow());
    }

    // The user goes back to the Planner.
    void activatePlanner() {
        plannerWindow.activateWindow();
        QCoreApplication::processEvents();
        ASSERT_TRUE(plannerWindow.isActiveWindow());
    }
    // Opens the Interview again from the Planner.
    void reopen() {
        activatePlanner();
        open();
    }

    // ----- The window's parts -----
    template <typename W = QWidget>
    W* find(const char* name) const {
        W* w = form->findChild<W*>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit* box(InterviewBox id) const { return form->box(id); }
    std::string text(InterviewBox id) const { return box(id)->text().toStdString(); }
    std::string label(const char* name) const { return find<QLabel>(name)->text().toStdString(); }
    // The frame index the stack shows (pages 4 and 5 swap frames).
    int shownFrame() const {
        for (int i = 0; i < 6; ++i) {
            if (!find<QWidget>(("frame1_" + std::to_string(i)).c_str())->isHidden()) return i;
        }
        return -1;
    }
    InterviewRules& rules() const { return *form->rules(); }

    // ----- Driving the widgets -----
    static void sendFocus(QWidget* w, QEvent::Type type, Qt::FocusReason reason) {
        QFocusEvent e(type, reason);
        QCoreApplication::sendEvent(w, &e);
    }
    static void key(QWidget* w, int k, const QString& t = {}) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, t);
        QCoreApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, t);
        QCoreApplication::sendEvent(w, &release);
    }
    // Enters a box, replaces its text by typing, and leaves it with Tab (to
    // the Help button, which every page has).
    void type(InterviewBox id, const std::string& entry) {
        QLineEdit* b = box(id);
        b->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(b->hasFocus()) << b->objectName().toStdString();
        b->selectAll();
        if (entry.empty()) {
            key(b, Qt::Key_Delete);
        } else {
            for (QChar c : QString::fromStdString(entry)) key(b, 0, QString(c));
        }
        ASSERT_EQ(b->text().toStdString(), entry);
        find<QWidget>("helpBtn")->setFocus(Qt::TabFocusReason);
    }
    bool focused(InterviewBox id) const { return box(id)->hasFocus(); }
    void click(const char* name) { find<QAbstractButton>(name)->click(); }
    void next() { click("nextBtn"); }
    // Goes to a page by its tab, as a click on the tab strip does.
    void toPage(int page) { find<QTabBar>("TabStrip1")->setCurrentIndex(page - 1); }
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const PromptRecord& r : prompter.asked()) out.push_back(r.text);
        return out;
    }

    // ----- Grids -----
    QTableWidget* grid(const char* name) const { return find<QTableWidget>(name); }
    std::string cell(const char* name, int row, int column) const {
        return grid(name)->item(row, column)->text().toStdString();
    }
    // The editor open on a grid's cell.
    QWidget* openEditor(QTableWidget* g) const {
        for (QWidget* w : g->viewport()->findChildren<QWidget*>()) {
            if (w->property("kvRow").isValid() && !w->isHidden()) return w;
        }
        return nullptr;
    }
    // Opens a cell's editor as a click on it does, gives it a text (or picks a
    // list item) and stores it with Enter (or by leaving the editor, which
    // moving to another cell does).
    void editCell(const char* name, int row, int column, const std::string& entry, bool enter = true) {
        QTableWidget* g = grid(name);
        g->setCurrentCell(row, column);
        Q_EMIT g->cellClicked(row, column);
        QWidget* editor = openEditor(g);
        ASSERT_NE(editor, nullptr) << name << " " << row << "," << column;
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setText(QString::fromStdString(entry));
        } else if (auto* list = qobject_cast<QComboBox*>(editor)) {
            const int at = list->findText(QString::fromStdString(entry));
            ASSERT_GE(at, 0) << entry;
            list->setCurrentIndex(at);
        }
        if (enter) {
            key(editor, Qt::Key_Return);
        } else {
            g->setCurrentCell(row == 0 ? 1 : 0, column);
        }
    }

    // ----- Modal dialogs -----
    // Runs `answer` on the next modal dialog that opens (once it is up).
    void whenDialogOpens(std::function<void(QDialog*)> answer) {
        QTimer::singleShot(0, [answer] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            answer(d);
        });
    }
    // Presses Finish and answers the finish dialog with OK (or Cancel),
    // keeping what it showed.
    void finish(bool ok = true) {
        whenDialogOpens([this, ok](QDialog* d) {
            finishText = d->findChild<QLabel*>("Label1")->text().toStdString();
            finishRoiBoxShown = !d->findChild<QWidget*>("Check1")->isHidden();
            d->findChild<QAbstractButton*>(ok ? "OKButton" : "CancelButton")->click();
        });
        click("finishBtn");
    }

    QWidget plannerWindow;  // stands in for the Planner's window
    PlanDocument doc;
    Engine engine{doc};
    FixedClock clock{kToday};
    ScriptedPrompter prompter;
    RecordingHelpService help;
    ScriptedFileDialogs fileDialogs;
    RecordingDesktopLauncher launcher;
    FakeEventEditor editor;
    RecordingSsSink ssSink;
    PlannerStandIn planner{doc, kToday};
    std::unique_ptr<InterviewForm> form;
    std::string finishText;
    bool finishRoiBoxShown = false;
};

}  // namespace kv::test
