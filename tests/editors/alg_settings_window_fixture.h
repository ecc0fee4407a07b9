#pragma once
// What the Algorithm Settings window tests share: the dialog over the
// reference plan, recorders for the Planner's side, and helpers that act as
// the user does (typing into a box, leaving it, clicking).

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <memory>
#include <string>
#include <vector>

#include "editors/alg_settings_fixture.h"
#include "editors/alg_settings_host.h"
#include "editors/alg_settings_window.h"
#include "engine/engine_host.h"
#include "platform/desktop_launcher.h"
#include "platform/help_service.h"
#include "support/recording_desktop_launcher.h"
#include "support/recording_engine_host.h"
#include "support/recording_help_service.h"

namespace kv::test {

// The Planner's side of the dialog.
class RecordingAlgSettingsHost final : public AlgSettingsHost {
public:
    void markUnsolved() override { ++unsolved; }
    void centerOverPlanner(QWidget* dialog) override { centred.push_back(dialog); }
    int unsolved = 0;
    std::vector<QWidget*> centred;
};

// The 72(t) Calculator as the dialog sees it.
class RecordingCalculator final : public CalculatorWindow {
public:
    void show() override {
        ++shown;
        visible = true;
    }
    void close() override { visible = false; }
    bool isVisible() const override { return visible; }
    void showModal() override { ++shown; }
    int shown = 0;
    bool visible = false;
};

class AlgWindowTest : public AlgSettingsTest {
protected:
    void SetUp() override {
        AlgSettingsTest::SetUp();
        engine.host = &engineHost;
    }

    // Builds the dialog (once) and shows it, loading the plan's settings.
    void showDialog(CalculatorWindow* calculator = nullptr) {
        if (!window) {
            window = std::make_unique<AlgSettings>(engine, prompter, host, help, launcher, calculator, &dates);
        }
        window->show();
        // The boxes take the focus only in the active window.
        QCoreApplication::processEvents();
        window->activateWindow();
        QCoreApplication::processEvents();
        prompter.clear();
    }

    template <class W>
    W* find(const char* name) const {
        W* w = window->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit* box(AlgBox b) const { return find<QLineEdit>(boxName(b)); }
    std::string shown(AlgBox b) const { return box(b)->text().toStdString(); }
    QScrollBar* bar(AlgBar b) const { return find<QScrollBar>(barName(b)); }
    QComboBox* list(AlgList l) const { return find<QComboBox>(listName(l)); }
    void click(const char* name) const { find<QAbstractButton>(name)->click(); }
    std::string caption() const { return window->windowTitle().toStdString(); }

    static void sendFocus(QWidget* w, QEvent::Type type, Qt::FocusReason reason = Qt::TabFocusReason) {
        QFocusEvent e(type, reason);
        QCoreApplication::sendEvent(w, &e);
    }
    // Gives the box the focus and replaces its text as typing would.
    void type(AlgBox b, const std::string& text) {
        QLineEdit* e = box(b);
        e->setFocus(Qt::TabFocusReason);
        e->selectAll();
        if (text.empty()) {
            e->backspace();
        } else {
            e->insert(QString::fromStdString(text));
        }
    }
    // Types into a box and tabs out of it.
    void enter(AlgBox b, const std::string& text) {
        type(b, text);
        sendFocus(box(b), QEvent::FocusOut);
    }
    void pressKey(QWidget* w, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
    }
    // Picks an item of a list as a click on it would.
    void choose(AlgList l, int index) {
        QComboBox* c = list(l);
        c->setCurrentIndex(index);
        Q_EMIT c->activated(index);
    }
    int indexOf(AlgList l, const std::string& item) const {
        return list(l)->findText(QString::fromStdString(item));
    }
    std::vector<std::string> items(AlgList l) const {
        std::vector<std::string> out;
        QComboBox* c = list(l);
        for (int i = 0; i < c->count(); ++i) out.push_back(c->itemText(i).toStdString());
        return out;
    }

    RecordingEngineHost engineHost;
    RecordingAlgSettingsHost host;
    RecordingHelpService help;
    RecordingDesktopLauncher launcher;
    ScriptedDatePrompt dates;
    std::unique_ptr<AlgSettings> window;
};

}  // namespace kv::test
