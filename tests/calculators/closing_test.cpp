// Destroying a calculator's window while one of its boxes has the focus. The
// box loses the focus as it is destroyed; its leave check must not run then,
// on a window that is already half gone (it would show a message from it, or
// worse). Run under AddressSanitizer and UndefinedBehaviorSanitizer.

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

#include "calculators/loan_calc_window.h"
#include "calculators/recording_calculator_host.h"
#include "calculators/roi_calc_window.h"
#include "calculators/roi_plan_fixture.h"
#include "calculators/sepp_calc_window.h"
#include "calculators/ss_calc_window.h"
#include "calculators/window_fixture.h"
#include "engine/engine.h"
#include "model/dates.h"
#include "model/plan_document.h"
#include "support/recording_picture.h"
#include "support/scripted_prompter.h"

namespace kv {
namespace {

struct Calculators {
    Calculators() {
        setUpRoiPlan(doc);
        doc.plan.birthDate = makeDate(1965, 6, 15);
        doc.plan.ssAge = 66;
        doc.plan.ssIncome = 20000;
    }

    PlanDocument doc;
    Engine engine{doc};
    SsCalculator ssStore;
    ScriptedPrompter prompter;
    RecordingCalculatorHost host;
    RecordingPicture picture;
};

// A calculator as the Planner holds it, and its window while it is loaded.
struct Opened {
    std::unique_ptr<PlannerWindow> window;
    std::function<QWidget*()> form;
};

template <typename W>
Opened held(std::unique_ptr<W> w) {
    W* raw = w.get();
    return {std::move(w), [raw]() -> QWidget* { return raw->form(); }};
}

struct Case {
    const char* name;
    std::function<Opened(Calculators&)> open;
    const char* box;  // a box whose leave check refuses "abc"
};

const Case kCases[] = {
    {"Social Security",
     [](Calculators& c) {
         return held(std::make_unique<SsCalculatorWindow>(c.doc, c.ssStore, c.prompter, c.host));
     },
     "ageTxt"},
    {"72(t)",
     [](Calculators& c) {
         return held(std::make_unique<SeppCalculatorWindow>(c.engine, c.prompter, c.host));
     },
     "ageTxt"},
    {"loan",
     [](Calculators& c) { return held(std::make_unique<LoanCalculatorWindow>(c.prompter, c.host)); },
     "amtTxt"},
    {"ROI",
     [](Calculators& c) {
         return held(
             std::make_unique<RoiCalculatorWindow>(c.engine, c.prompter, c.host, &c.picture, nullptr));
     },
     "durationTxt"},
};

// The user leaves "abc" in a box of an open calculator, and the calculator
// goes while its box still has the focus: here a menu is open (a popup takes
// the keys but leaves the focus where it was), so hiding the window on its
// way out does not take the focus from the box first. The window goes by its
// close box (the ROI calculator only hides), or with its owner at the end of
// the program. Nothing may be checked, and no message shown.
void goWithAFocusedBox(const Case& k, bool closeBox) {
    Calculators c;
    Opened opened = k.open(c);
    opened.window->show();
    QWidget* form = opened.form();
    ASSERT_NE(form, nullptr);
    form->activateWindow();
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    QLineEdit* box = test::child<QLineEdit>(form, k.box);
    box->setFocus(Qt::TabFocusReason);
    test::type(box, "abc");

    QMenu menu;
    menu.addAction("Exit");
    menu.popup(form->geometry().center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    ASSERT_EQ(QApplication::focusWidget(), box);
    c.prompter.clear();

    if (closeBox) {
        opened.window->close();
        test::flushDeletes();
    }
    opened.window.reset();
    EXPECT_TRUE(c.prompter.asked().empty()) << c.prompter.lastText();
    menu.close();
}

TEST(CalculatorClosing, AFocusedBoxIsNotCheckedWhileItsWindowGoes) {
    for (const Case& k : kCases) {
        for (const bool closeBox : {true, false}) {
            SCOPED_TRACE(std::string(k.name) + (closeBox ? ", close box" : ", end of the program"));
            goWithAFocusedBox(k, closeBox);
        }
    }
}

}  // namespace
}  // namespace kv
