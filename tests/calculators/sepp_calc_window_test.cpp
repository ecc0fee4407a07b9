/*
 * Drives the 72(t) window through its widgets, found by object name, from a fixture whose plan
 * puts the owner at 50 with 500,000 tax-deferred in the engine. Clicking a method option sets
 * which boxes and solve buttons are enabled and marks the indicator Recalculate. A solve button
 * fills its box and marks Complete, and leaving a box runs its validator, with refusals collected
 * by the ScriptedPrompter. The tests also cover the window's life: OK hides it and keeps the
 * entries, closing the form deletes it so the next show reloads from the plan, and showModal runs
 * it as a modal dialog.
 */
#include "calculators/sepp_calc_window.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <cmath>

#include "calculators/recording_calculator_host.h"
#include "calculators/window_fixture.h"
#include "engine/engine.h"
#include "engine/plan_rules.h"
#include "model/dates.h"
#include "model/format.h"
#include "model/plan_document.h"
#include "platform/outside_pages.h"
#include "support/scripted_prompter.h"

namespace kv {
namespace {

using test::child;
using test::enter;
using test::textOf;

// Someone born on 1 March 1960, 50 at the plan date, whose last projection
// left 500,000 tax-deferred at the distribution start.
class SeppWindowTest : public ::testing::Test {
protected:
    // The plan and engine are set before show because the window fills its boxes from them when it
    // builds its form.
    SeppWindowTest() {
        doc.plan.birthDate = makeDate(1960, 3, 1);
        doc.plan.curAge = 50;
        engine.st.taxDefBal = 500000;
        window.show();
    }
    // Closing queues the form's deletion, and flushing runs it while the document and engine it
    // refers to still exist.
    ~SeppWindowTest() override {
        window.close();
        test::flushDeletes();
    }

    QLineEdit* box(const char* name) const { return child<QLineEdit>(window.form(), name); }
    QPushButton* button(const char* name) const { return child<QPushButton>(window.form(), name); }
    QRadioButton* option(const char* name) const { return child<QRadioButton>(window.form(), name); }
    std::string indicator() const {
        return child<QLabel>(window.form(), "indicator")->text().toStdString();
    }
    // The button order matches Case::calc in the method test: age, rate, factor, balance,
    // distribution.
    std::vector<bool> calcEnabled() const {
        std::vector<bool> out;
        for (const char* b : {"ageBtn", "rateBtn", "factorBtn", "balanceBtn", "distBtn"}) {
            out.push_back(button(b)->isEnabled());
        }
        return out;
    }

    PlanDocument doc;
    Engine engine{doc};
    ScriptedPrompter prompter;
    RecordingCalculatorHost host;
    SeppCalculatorWindow window{engine, prompter, host};
};

TEST_F(SeppWindowTest, OpensCompleteWithTheMinimumDistributionOfThePlan) {
    ASSERT_NE(window.form(), nullptr);
    EXPECT_EQ(window.form()->objectName(), "seppCalc");
    EXPECT_EQ(window.form()->windowTitle(), "72(t) Calculator");
    EXPECT_EQ(textOf(box("ageTxt")), "50.00");
    EXPECT_EQ(textOf(box("iRateTxt")), "5.00");
    EXPECT_EQ(textOf(box("factorTxt")), "15");
    EXPECT_EQ(textOf(box("balanceTxt")), "500,000");
    EXPECT_EQ(textOf(box("distTxt")), formatMoney(std::trunc(500000 / seppRemainingYears(50))));
    EXPECT_EQ(textOf(box("Label5")), "10");
    EXPECT_EQ(indicator(), "Complete");
    // A freshly loaded window is Complete, so all five solve buttons start disabled. They come on
    // only once a method click marks the figures stale.
    EXPECT_EQ(calcEnabled(), std::vector<bool>(5, false));
    EXPECT_TRUE(option("OptionRmd")->isChecked());
    EXPECT_FALSE(box("iRateTxt")->isEnabled());
    EXPECT_FALSE(box("factorTxt")->isEnabled());
    EXPECT_EQ(child<QLabel>(window.form(), "Label2")->text(), "First Year Distribution  $");
    // The age bar holds tenths of a year: 50 becomes 500, and 45.5 becomes 455.
    EXPECT_EQ(test::spinOf(child<QScrollBar>(window.form(), "VScroll7")), 500);
    EXPECT_TRUE(button("okBtn")->isDefault());
    EXPECT_TRUE(prompter.asked().empty());
}

TEST_F(SeppWindowTest, MethodsEnableTheirControls) {
    struct Case {
        const char* option;
        std::vector<bool> calc;  // age, rate, factor, balance, distribution
        bool rateBox, factorBox;
        const char* label;
    };
    const Case cases[] = {
        {"OptionAmort", {true, true, false, true, true}, true, false, "Annual Distribution  $"},
        {"OptionAnn", {false, false, true, true, true}, false, true, "Annual Distribution  $"},
        {"OptionRmd", {true, false, false, true, true}, false, false, "First Year Distribution  $"},
    };
    // Re-clicking OptionRmd, the last case, also marks Recalculate and enables its buttons, unlike
    // the same method at opening.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        option(c.option)->click();
        EXPECT_EQ(indicator(), "Recalculate");
        EXPECT_EQ(calcEnabled(), c.calc);
        EXPECT_EQ(box("iRateTxt")->isEnabled(), c.rateBox);
        EXPECT_EQ(child<QScrollBar>(window.form(), "VScroll1")->isEnabled(), c.rateBox);
        EXPECT_EQ(box("factorTxt")->isEnabled(), c.factorBox);
        EXPECT_EQ(child<QLabel>(window.form(), "Label2")->text().toStdString(), c.label);
    }
}

TEST_F(SeppWindowTest, AnnuityExampleRoundTrips) {
    option("OptionAnn")->click();
    // The balance and factor are later overwritten with 1 and 99 before their solves, so a passing
    // result must be computed rather than left over from earlier.
    enter(box("balanceTxt"), "300000");
    enter(box("factorTxt"), "15");
    button("distBtn")->click();
    EXPECT_EQ(textOf(box("distTxt")), "20,000");
    EXPECT_EQ(indicator(), "Complete");
    enter(box("balanceTxt"), "1");
    button("balanceBtn")->click();
    EXPECT_EQ(textOf(box("balanceTxt")), "300,000");
    enter(box("factorTxt"), "99");
    button("factorBtn")->click();
    EXPECT_EQ(textOf(box("factorTxt")), "15");  // bare digits
    EXPECT_EQ(indicator(), "Complete");
    EXPECT_TRUE(prompter.asked().empty());
}

TEST_F(SeppWindowTest, AmortizationSearchesForTheAgeAndTheRate) {
    option("OptionAmort")->click();
    enter(box("balanceTxt"), "100000");
    enter(box("ageTxt"), "50");
    // The rate search may find a rate above the box's limit of 20.
    enter(box("distTxt"), formatMoney(seppPayment(100000, 25.5, 50)));
    button("rateBtn")->click();
    double rate = 0;
    ASSERT_TRUE(readBoxNumber(textOf(box("iRateTxt")), rate));
    EXPECT_NEAR(rate, 25.5, 0.01);
    EXPECT_EQ(indicator(), "Complete");
    // The bar stays where it was; leaving the box then refuses the rate.
    EXPECT_EQ(test::spinOf(child<QScrollBar>(window.form(), "VScroll1")), 50);
    // Re-entering the solved text fires the leave check, which refuses 25.5 and clamps it to
    // 20.00.
    enter(box("iRateTxt"), textOf(box("iRateTxt")));
    EXPECT_EQ(test::messages(prompter), std::vector<std::string>{"Interest Rate cannot exceed 20"});
    EXPECT_EQ(textOf(box("iRateTxt")), "20.00");

    // The age that gives a payment at 5 %.
    prompter.clear();
    enter(box("iRateTxt"), "5");
    enter(box("distTxt"), formatMoney(seppPayment(100000, 5, 45)));
    button("ageBtn")->click();
    double age = 0;
    ASSERT_TRUE(readBoxNumber(textOf(box("ageTxt")), age));
    // A tolerance of one year is enough here, because the search only has to reproduce the payment
    // closely.
    EXPECT_NEAR(age, 45, 1);
    EXPECT_EQ(indicator(), "Complete");
    EXPECT_TRUE(prompter.asked().empty());
}

TEST_F(SeppWindowTest, FailedSolvesShowTheMessage) {
    // No distribution: the age and factor solves refuse and change nothing.
    enter(box("distTxt"), "0");
    prompter.clear();
    button("ageBtn")->click();
    // The factor solve runs under annuity with the distribution still 0, so both clicks give the
    // same refusal.
    option("OptionAnn")->click();
    button("factorBtn")->click();
    EXPECT_EQ(test::messages(prompter),
              std::vector<std::string>(2, kSeppSolveFailed));
    EXPECT_EQ(textOf(box("ageTxt")), "50.00");
    EXPECT_EQ(textOf(box("factorTxt")), "15");
    EXPECT_EQ(indicator(), "Recalculate");

    // An age below 0 is no answer: 1,000,000 drawing 10,000 a year at 50.
    prompter.clear();
    option("OptionRmd")->click();
    enter(box("balanceTxt"), "1,000,000");
    enter(box("distTxt"), "10,000");
    button("ageBtn")->click();
    EXPECT_EQ(test::messages(prompter), std::vector<std::string>{kSeppSolveFailed});
    EXPECT_EQ(textOf(box("ageTxt")), "50.00");
    EXPECT_EQ(indicator(), "Recalculate");

    // At 0 % the balance search runs to its top and gives up, its last try in the box.
    prompter.clear();
    option("OptionAmort")->click();
    enter(box("iRateTxt"), "0");
    enter(box("distTxt"), "10000");
    button("balanceBtn")->click();
    EXPECT_EQ(test::messages(prompter), std::vector<std::string>{kSeppSolveFailed});
    double balance = 0;
    ASSERT_TRUE(readBoxNumber(textOf(box("balanceTxt")), balance));
    // The box holds a value near the search's top of 99,999,999.
    EXPECT_GT(balance, 99999990);
    EXPECT_EQ(indicator(), "Recalculate");
    // A failed solve leaves the indicator at Recalculate and the button enabled, so the user can
    // try again.
    EXPECT_TRUE(button("balanceBtn")->isEnabled());

    // The age search at 0 % has no payment to compare: a message, not a division by 0.
    prompter.clear();
    button("ageBtn")->click();
    EXPECT_EQ(test::messages(prompter), std::vector<std::string>{kSeppSolveFailed});
    EXPECT_EQ(textOf(box("ageTxt")), "50.00");

    // An annuity factor of 0 (which the factor solve can write) gives a message.
    prompter.clear();
    // A balance of 100 against a distribution of 1,000 drives the factor solve to 0. Raising the
    // balance then asks for an annuity distribution at factor 0, which is refused, and 1,000
    // stays.
    option("OptionAnn")->click();
    enter(box("balanceTxt"), "100");
    enter(box("distTxt"), "1,000");
    button("factorBtn")->click();
    EXPECT_EQ(textOf(box("factorTxt")), "0");
    enter(box("balanceTxt"), "500");
    button("distBtn")->click();
    EXPECT_EQ(test::messages(prompter), std::vector<std::string>{kSeppSolveFailed});
    EXPECT_EQ(textOf(box("distTxt")), "1,000");
}

// Every box refuses hostile text with its message and keeps the value it held.
TEST_F(SeppWindowTest, HostileEntriesKeepThePreviousValue) {
    // The rate is set while amortization enables its box, then annuity enables the factor box, so
    // both hold known values.
    option("OptionAmort")->click();
    enter(box("iRateTxt"), "6.5");
    option("OptionAnn")->click();
    enter(box("factorTxt"), "18");
    prompter.clear();
    // Each row gives the box, the typed text, the expected message ("" meaning none) and the
    // resulting text, with the reset lambda run before every row. An empty age is accepted as 0.00
    // with no message, and 99,999,999,999 is under the amount limit.
    test::expectLeaveCases(
        prompter, [this](const char* name) { return box(name); },
        [this] {
            // Each case starts from the same values.
            enter(box("ageTxt"), "50");
            enter(box("balanceTxt"), "500000");
            enter(box("distTxt"), "4600");
            enter(box("factorTxt"), "18");
        },
        {
            {"ageTxt", "abc", "Beginning Age must be numeric", "50.00"},
            {"ageTxt", "nan", "Beginning Age must be numeric", "50.00"},
            {"ageTxt", "-3", "Beginning Age cannot be less than 0", "0.00"},
            {"ageTxt", "400", "Beginning Age cannot exceed 350", "350.00"},
            {"ageTxt", "60", "A 72(t) plan cannot be started in or after the year you turn 59\u00bd.", "59.49"},
            {"ageTxt", "1e300", "Beginning Age cannot exceed 350", "350.00"},  // a number, as the Planner reads it
            {"ageTxt", "", "", "0.00"},
            {"factorTxt", "x", "Annuity Factor must be numeric", "18.00"},
            {"factorTxt", "2", "Annuity Factor cannot be less than 5", "5.00"},
            {"factorTxt", "", "Annuity Factor cannot be less than 5", "5.00"},
            {"balanceTxt", "lots", "Amount value must be numeric", "500,000"},
            {"balanceTxt", "-1", "Amount value cannot be negative", "0"},
            {"balanceTxt", "99,999,999,999", "", "99,999,999,999"},
            {"distTxt", "??", "Amount value must be numeric", "4,600"},
            {"distTxt", "-100", "Amount value cannot be negative", "0"},
        });
    // The rate box under Amortization.
    option("OptionAmort")->click();
    // The rate box is enabled only under amortization, so its cases run after switching back.
    test::expectLeaveCases(
        prompter, [this](const char* name) { return box(name); },
        [this] { enter(box("iRateTxt"), "6.5"); },
        {
            {"iRateTxt", "x", "Interest Rate must be numeric", "6.50"},
            {"iRateTxt", "25", "Interest Rate cannot exceed 20", "20.00"},
            {"iRateTxt", "-1", "Interest Rate cannot be less than 0", "0.00"},
        });
}

// Typing, without leaving, moves the bar and updates the years at once. Invalid text leaves the
// bar alone and blanks the years.
TEST_F(SeppWindowTest, TheBarsAndTheYearsFollowTheBoxes) {
    auto* ageBar = child<QScrollBar>(window.form(), "VScroll7");
    test::type(box("ageTxt"), "56");
    EXPECT_EQ(test::spinOf(ageBar), 560);
    EXPECT_EQ(textOf(box("Label5")), "5");
    EXPECT_EQ(indicator(), "Recalculate");
    test::type(box("ageTxt"), "abc");
    EXPECT_EQ(test::spinOf(ageBar), 560);
    EXPECT_EQ(textOf(box("Label5")), "");
    // Moving the bar writes its value into the box.
    test::moveSpin(ageBar, 455);
    EXPECT_EQ(textOf(box("ageTxt")), "45.50");
    EXPECT_EQ(textOf(box("Label5")), "14");
}

// OK only hides the window, so the typed 123,456 survives. The close box destroys the form, so
// form() is null and the next show rebuilds from the current plan: 250,000, 52.00, Complete.
TEST_F(SeppWindowTest, CancelHidesAndTheCloseBoxReloadsFromThePlan) {
    enter(box("balanceTxt"), "123456");
    button("okBtn")->click();
    EXPECT_FALSE(window.isVisible());
    window.show();
    EXPECT_EQ(textOf(box("balanceTxt")), "123,456");

    engine.st.taxDefBal = 250000;
    doc.plan.curAge = 52;
    window.form()->close();
    EXPECT_EQ(window.form(), nullptr);
    test::flushDeletes();
    window.show();
    EXPECT_EQ(textOf(box("balanceTxt")), "250,000");
    EXPECT_EQ(textOf(box("ageTxt")), "52.00");
    EXPECT_EQ(indicator(), "Complete");
}

TEST_F(SeppWindowTest, ShownModallyForTheWizard) {
    // Shown modeless first (as the wizard does), then hidden and shown modally.
    QTimer::singleShot(0, [this] {
        EXPECT_TRUE(window.form()->isModal());
        button("okBtn")->click();
    });
    window.showModal();
    EXPECT_FALSE(window.isVisible());
    ASSERT_NE(window.form(), nullptr);
    EXPECT_FALSE(window.form()->isModal());
}

TEST_F(SeppWindowTest, HelpAndTheRatesPage) {
    button("helpBtn")->click();
    // Help goes to the host with the window's help context. The rates button's visibility follows
    // whether a page address is configured.
    EXPECT_EQ(host.helpTopics, std::vector<int>{kSeppHelpContext});
    // The page is a build setting; without one the button is not offered.
    const std::string address = seppRatesAddress();
    EXPECT_EQ(button("Command1")->isHidden(), address.empty());
    if (address.empty()) return;
    button("Command1")->click();
    EXPECT_EQ(host.pages, std::vector<std::string>{address});
}

}  // namespace
}  // namespace kv
