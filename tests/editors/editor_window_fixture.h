#pragma once
// The event editor's and the wizard's windows over the plan of editor_fixture.h,
// with recorded services: a Planner side that keeps its own model of the
// event list, scripted message boxes that remember their titles, recorded
// help and browser, and stand-ins for the two calculators.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "editors/event_dialog.h"
#include "editors/event_editor_host.h"
#include "editors/wizard_dialog.h"
#include "platform/desktop_launcher.h"
#include "platform/help_service.h"
#include "platform/prompter.h"
#include "support/recording_desktop_launcher.h"
#include "support/recording_help_service.h"
#include "support/scripted_prompter.h"

namespace kv::test {

// The Planner's side of the editor: List1 as names with check marks, changed
// as the Planner changes it, and a count of everything else asked of it.
class RecordingEditorHost final : public EventEditorHost {
public:
    struct Item {
        std::string name;
        bool checked = true;
        bool operator==(const Item&) const = default;
    };

    void changeEventsList(const ListChange& change) override {
        changes.push_back(change);
        switch (change.kind) {
            case ListChange::Kind::Append: items.push_back({change.name, change.checked}); break;
            case ListChange::Kind::Replace:
                ASSERT_GE(change.item, 0);
                ASSERT_LT(change.item, static_cast<int>(items.size()));
                items[change.item] = {change.name, change.checked};
                break;
            case ListChange::Kind::Remove:
                ASSERT_GE(change.item, 0);
                ASSERT_LT(change.item, static_cast<int>(items.size()));
                items.erase(items.begin() + change.item);
                break;
        }
    }
    void markPlanUnsolved() override { ++unsolved; }
    void bringPlannerToFront() override { ++fronts; }
    void eventEditorClosed() override { ++closed; }
    void centerOverPlanner(QWidget*) override { ++centred; }

    // The list as the Planner shows a plan's events.
    void listEvents(const FinancialEvents& ev) {
        items.clear();
        for (int i = 1; i <= ev.eventCount; ++i) items.push_back({ev.evName[i], !ev.evOff[i]});
    }

    std::vector<Item> items;
    std::vector<ListChange> changes;
    int unsolved = 0;
    int fronts = 0;
    int closed = 0;
    int centred = 0;
};

// A calculator that records being shown modally, and whether the wizard
// stayed on screen meanwhile.
class FakeCalculator final : public CalculatorWindow {
public:
    void show() override { ++shows; }
    void close() override {}
    bool isVisible() const override { return false; }
    void showModal() override {
        ++modal;
        if (whileShown) whileShown();
    }
    int shows = 0;
    int modal = 0;
    std::function<void()> whileShown;
};

class EditorWindowFixture : public PlanFixture {
protected:
    EditorWindowFixture() { makeDialog(); }

    // The editor as the program builds it; without calculators or with
    // another reverse-mortgage address when a test asks.
    void makeDialog(bool withCalculators = true, std::string reverseMortgage = kReverseMortgagePage) {
        dialog.reset();
        EventEditorServices services{doc,       prompter, help, clock, host, withCalculators ? &loanCalc : nullptr,
                                     withCalculators ? &seppCalc : nullptr, &launcher, std::move(reverseMortgage)};
        dialog = std::make_unique<EventDialog>(services);
    }

    static constexpr const char* kReverseMortgagePage = "https://example.org/reverse-mortgages";

    // The Planner's way of opening the editor: curEvent, then show.
    void openOn(int index) {
        doc.events.curEvent = static_cast<short>(index);
        dialog->show();
        activate(dialog.get());
        prompter.clear();
    }

    static void activate(QWidget* w) {
        w->activateWindow();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w)) << w->objectName().toStdString();
    }

    template <typename T>
    T* find(const char* name, QWidget* in = nullptr) const {
        QWidget* root = in != nullptr ? in : dialog.get();
        T* w = root->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit* box(const char* name, QWidget* in = nullptr) const { return find<QLineEdit>(name, in); }
    std::string text(const char* name, QWidget* in = nullptr) const { return box(name, in)->text().toStdString(); }
    void click(const char* name, QWidget* in = nullptr) {
        QTest::mouseClick(find<QAbstractButton>(name, in), Qt::LeftButton);
    }

    // Types into a box as the user does: the focus goes into it, the text
    // replaces what it held, and (unless `stay`) Tab leaves it.
    void enter(QLineEdit* b, const std::string& entry, bool stay = false) {
        b->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(b->hasFocus()) << b->objectName().toStdString();
        b->selectAll();
        if (entry.empty()) {
            QTest::keyClick(b, Qt::Key_Delete);
        } else {
            b->insert(QString::fromStdString(entry));
        }
        if (!stay) QTest::keyClick(b, Qt::Key_Tab);
    }
    void enter(const char* name, const std::string& entry, bool stay = false) { enter(box(name), entry, stay); }

    // Picks an entry of a list the way the user does: opens it and clicks the entry.
    static void choose(QComboBox* list, int index) {
        list->setFocus(Qt::MouseFocusReason);
        list->showPopup();
        QAbstractItemView* view = list->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        const QRect r = view->visualRect(view->model()->index(index, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
        EXPECT_EQ(list->currentIndex(), index) << list->objectName().toStdString();
        EXPECT_FALSE(view->isVisible());
    }
    void choose(const char* name, int index, QWidget* in = nullptr) { choose(find<QComboBox>(name, in), index); }

    // Presses the editor's wizard button and runs `steps` in the wizard once it
    // is on screen; a wizard still open afterwards is cancelled.
    void runWizard(const std::function<void(EventWizardDialog&)>& steps) {
        EventWizardDialog* w = dialog->wizard();
        bool ran = false;
        std::function<void()> tick = [&] {
            if (!w->isVisible()) {
                QTimer::singleShot(0, tick);
                return;
            }
            ran = true;
            activate(w);
            steps(*w);
            if (w->isVisible()) w->reject();
        };
        QTimer::singleShot(0, tick);
        click("Command1");
        EXPECT_TRUE(ran);
        EXPECT_FALSE(w->isVisible());
        // The editor is the active window again once the wizard has gone.
        if (dialog->isVisible()) activate(dialog.get());
    }

    const EventForm& form() const { return dialog->rules()->form(); }

    ScriptedPrompter prompter;  // records each box with its title
    RecordingHelpService help;
    RecordingEditorHost host;
    FakeCalculator loanCalc;
    FakeCalculator seppCalc;
    RecordingDesktopLauncher launcher;
    std::unique_ptr<EventDialog> dialog;
};

}  // namespace kv::test
