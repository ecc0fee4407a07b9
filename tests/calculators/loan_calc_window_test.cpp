/*
 * Drives the loan calculator through its real widgets. The fixture shows the window with a
 * scripted prompter and a recording host. Each test types into boxes and leaves them, clicks a
 * Calc button, then reads box texts, the indicator label and any prompts asked. The tests cover
 * the defaults, worked and refused solves, leave checks, and agreement with the amortization
 * formula on generated loans. They also cover the three ways the window goes away: Cancel or Esc
 * hide it, the close box unloads the form, and showModal blocks until it is hidden.
 */
#include "calculators/loan_calc_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <cmath>

#include "calculators/loan_calc_rules.h"
#include "calculators/recording_calculator_host.h"
#include "calculators/window_fixture.h"
#include "model/format.h"
#include "support/scripted_prompter.h"

namespace kv {
namespace {

using test::child;
using test::enter;
using test::textOf;

// prompter and host are declared before window, so both exist when the window is built from them,
// and both outlive it.
class LoanWindowTest : public ::testing::Test {
protected:
    LoanWindowTest() { window.show(); }
    // The destructor body runs before any member is destroyed, so closing and flushing deferred
    // deletes here finishes the form while prompter and host are still alive.
    ~LoanWindowTest() override {
        window.close();
        test::flushDeletes();
    }

    // These look widgets up by object name in the current form, so call them only while a form is
    // loaded; after the close box they need a fresh show.
    QLineEdit* box(const char* name) const { return child<QLineEdit>(window.form(), name); }
    QPushButton* button(const char* name) const { return child<QPushButton>(window.form(), name); }
    std::string indicator() const {
        return child<QLabel>(window.form(), "indicator")->text().toStdString();
    }
    // After a successful solve all four Calc buttons are disabled, so this returning false marks a
    // finished calculation.
    bool anyCalcEnabled() const {
        for (const char* b : {"amtBtn", "rateBtn", "termBtn", "pmtBtn"}) {
            if (button(b)->isEnabled()) return true;
        }
        return false;
    }
    // Types the four figures and leaves each box, as the user does.
    void fill(const std::string& amount, const std::string& rate, const std::string& term,
              const std::string& payment) {
        enter(box("amtTxt"), amount);
        enter(box("rateTxt"), rate);
        enter(box("termTxt"), term);
        enter(box("pmtTxt"), payment);
    }

    ScriptedPrompter prompter;
    RecordingCalculatorHost host;
    LoanCalculatorWindow window{prompter, host};
};

TEST_F(LoanWindowTest, OpensWithTheDefaultsReadyToCalculate) {
    ASSERT_NE(window.form(), nullptr);
    EXPECT_EQ(window.form()->objectName(), "loanCalc");
    EXPECT_EQ(window.form()->windowTitle(), "Loan Calculator");
    EXPECT_EQ(textOf(box("amtTxt")), "0");
    EXPECT_EQ(textOf(box("rateTxt")), "6.00");
    EXPECT_EQ(textOf(box("termTxt")), "12");
    EXPECT_EQ(textOf(box("pmtTxt")), "100");
    EXPECT_EQ(textOf(box("annTxt")), "1,200");
    EXPECT_EQ(indicator(), "Recalculate");
    EXPECT_TRUE(anyCalcEnabled());
    // The host records one centring, from the first show.
    EXPECT_EQ(host.centred, 1);
    EXPECT_EQ(button("pmtBtn")->toolTip(), "Calculate this value");
    // Cancel is the default button: Enter hides the window.
    EXPECT_TRUE(button("okBtn")->isDefault());
}

// The worked examples, each through the real boxes and the Calc button.
TEST_F(LoanWindowTest, WorkedExamples) {
    // solvedBox is the box the Calc rewrites. annual is the payment box times 12, for example 861
    // → 10,332.
    struct Case {
        const char* amount;
        const char* rate;
        const char* term;
        const char* payment;
        const char* calc;
        const char* solvedBox;
        const char* expected;
        const char* annual;
    };
    // The term row for 200,000 gives 361 because the last part-payment counts as a month. The 6.12
    // is the first 0.12 % step above about 6.07 %. With a term of 0, the payment equals the whole
    // amount, so 12,000 × 12 = 144,000.
    const Case cases[] = {
        {"10000", "6", "12", "100", "pmtBtn", "pmtTxt", "861", "10,332"},
        {"0", "6", "12", "100", "amtBtn", "amtTxt", "1,162", "1,200"},
        {"10000", "6", "99", "861", "termBtn", "termTxt", "12", "10,332"},
        {"200,000", "6", "1", "1,199", "termBtn", "termTxt", "361", "14,388"},
        {"10000", "0", "12", "861", "rateBtn", "rateTxt", "6.12", "10,332"},
        {"100", "0", "12", "150", "rateBtn", "rateTxt", "1,200.00", "1,800"},
        {"12000", "0", "12", "1", "pmtBtn", "pmtTxt", "1,000", "12,000"},
        {"12000", "5", "0", "1", "pmtBtn", "pmtTxt", "12,000", "144,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.calc) + " " + c.amount);
        fill(c.amount, c.rate, c.term, c.payment);
        // Refilling after a Complete must bring back "Recalculate"; otherwise the next case would
        // start from a finished state.
        EXPECT_EQ(indicator(), "Recalculate");
        button(c.calc)->click();
        EXPECT_EQ(textOf(box(c.solvedBox)), c.expected);
        EXPECT_EQ(textOf(box("annTxt")), c.annual);
        EXPECT_EQ(indicator(), "Complete");
        EXPECT_FALSE(anyCalcEnabled());
    }
    EXPECT_TRUE(prompter.asked().empty());
}

TEST_F(LoanWindowTest, SolvesThatCannotPayOffTheLoanChangeNothing) {
    struct Case {
        const char* amount;
        const char* rate;
        const char* term;
        const char* payment;
        const char* calc;
        const char* message;
    };
    // For 12,000 at 12 %, the first month's interest is exactly the 120 payment, so the balance
    // never shrinks. For 10,000 at 800 over 12 months, the payments total 9,600, below the amount,
    // so no rate fits. With no term, only an amount equal to the payment has a rate.
    const Case cases[] = {
        {"12,000", "12", "12", "120", "termBtn", kLoanPaymentTooLow},
        {"10,000", "6", "12", "800", "rateBtn", kLoanNoReasonableRate},
        {"50", "6", "0", "100", "rateBtn", kLoanNoReasonableRate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calc);
        // The prompts are cleared per case, so the count of 1 covers only this click.
        prompter.clear();
        fill(c.amount, c.rate, c.term, c.payment);
        const std::string before[] = {textOf(box("amtTxt")), textOf(box("rateTxt")),
                                      textOf(box("termTxt")), textOf(box("pmtTxt"))};
        button(c.calc)->click();
        ASSERT_EQ(prompter.asked().size(), 1u);
        EXPECT_EQ(prompter.asked()[0].text, c.message);
        EXPECT_EQ(prompter.asked()[0].icon, PromptIcon::None);
        EXPECT_EQ(textOf(box("amtTxt")), before[0]);
        EXPECT_EQ(textOf(box("rateTxt")), before[1]);
        EXPECT_EQ(textOf(box("termTxt")), before[2]);
        EXPECT_EQ(textOf(box("pmtTxt")), before[3]);
        EXPECT_EQ(indicator(), "Recalculate");
    }
}

TEST_F(LoanWindowTest, RateCalcWithoutAnAmountDoesNothing) {
    // With amount 0 the rate solve writes nothing and asks nothing; the rate stays at its typed 6
    // shown as "6.00".
    fill("0", "6", "12", "100");
    button("rateBtn")->click();
    EXPECT_EQ(textOf(box("rateTxt")), "6.00");
    EXPECT_EQ(indicator(), "Recalculate");
    EXPECT_TRUE(prompter.asked().empty());
}

// Every box refuses hostile text with its message and keeps the value it held.
TEST_F(LoanWindowTest, HostileEntriesKeepThePreviousValue) {
    // fill runs before each case. An empty message means the text is accepted without a prompt.
    // Text that is not a number restores the previous figure, a negative amount, rate or term
    // becomes 0, and a zero or empty payment becomes 1.
    test::expectLeaveCases(
        prompter, [this](const char* name) { return box(name); },
        [this] {
            // Each case starts from the values typed first.
            fill("5,000", "7.5", "24", "250");
        },
        {
            {"amtTxt", "abc", "Loan amount must be numeric", "5,000"},
            {"amtTxt", "nan", "Loan amount must be numeric", "5,000"},
            {"amtTxt", "1e40", "Loan amount must be numeric", "5,000"},
            {"amtTxt", "12abc", "Loan amount must be numeric", "5,000"},
            {"amtTxt", "-1", "Loan amount cannot be negative", "0"},
            {"amtTxt", "", "", "0"},
            {"amtTxt", "99999999999", "", "99,999,999,999"},
            {"rateTxt", "x", "Interest Rate must be numeric", "7.50"},
            {"rateTxt", "-0.5", "Interest Rate cannot be negative", "0.00"},
            {"rateTxt", "", "", "0.00"},
            {"termTxt", "inf", "Number of months must be numeric", "24"},
            {"termTxt", "-12", "Number of months cannot be negative", "0"},
            {"pmtTxt", "lots", "Payment amount must be numeric", "250"},
            {"pmtTxt", "0", "Payment amount must be greater than zero", "1"},
            {"pmtTxt", "", "Payment amount must be greater than zero", "1"},
        });
    // An accepted payment rewrites the annual payment.
    enter(box("pmtTxt"), "1,000");
    // 1,000 a month × 12 = 12,000.
    EXPECT_EQ(textOf(box("annTxt")), "12,000");
}

// Fifty loans: the payment, term, amount and rate found through the window
// agree with the amortization formula in both directions.
TEST_F(LoanWindowTest, RandomLoansAgreeWithTheAmortizationFormula) {
    // A fixed linear congruential step using unsigned wraparound makes the fifty loans the same on
    // every run.
    unsigned seed = 12345;
    auto next = [&seed](int lo, int hi) {
        seed = seed * 1103515245u + 12345u;
        // Drops the low 8 bits, then maps into lo..hi inclusive.
        return lo + static_cast<int>((seed >> 8) % static_cast<unsigned>(hi - lo + 1));
    };
    for (int k = 0; k < 50; ++k) {
        const int amount = next(5000, 500000);
        const double rate = next(1, 1200) / 100.0;  // 0.01 .. 12 %
        const int months = next(6, 360);
        SCOPED_TRACE("loan " + std::to_string(amount) + " at " + std::to_string(rate) + " over " +
                     std::to_string(months));
        // Monthly rate as a fraction: 6 % gives 6/1200 = 0.005.
        const double i = rate / 1200;
        const double exact = i * amount / (1 - std::pow(1 + i, -months));

        // The "100" payment is only a starting value that the solve replaces.
        fill(std::to_string(amount), formatRate(rate), std::to_string(months), "100");
        button("pmtBtn")->click();
        const double payment = roundHalfEven(exact);
        EXPECT_EQ(textOf(box("pmtTxt")), formatMoney(payment));

        // Back to the amount from the rounded payment (the solve left the
        // window "Complete": an edit asks for the next calculation).
        enter(box("amtTxt"), "0");
        button("amtBtn")->click();
        const double amountBack = roundHalfEven((1 - std::pow(1 + i, -months)) * payment / i);
        EXPECT_EQ(textOf(box("amtTxt")), formatMoney(amountBack));
        // Each month's payment is off by at most |payment - exact|, and the annuity factor stays
        // below the number of months when i > 0, so the amount found back stays within that sum
        // plus 1 for the final rounding.
        EXPECT_NEAR(amountBack, amount, std::abs(payment - exact) * months + 1);

        // The term at the rounded payment: the months until the balance is paid.
        enter(box("amtTxt"), std::to_string(amount));
        // The solve replaces this term; the 1 is only a starting value.
        enter(box("termTxt"), "1");
        button("termBtn")->click();
        // A payment at or below the first month's interest would be refused as too low, so this
        // precondition must hold before comparing.
        ASSERT_GT(payment, i * amount);
        double b = amount;
        int n = 0;
        // Adds a month's interest, subtracts a payment, and counts the month, including a final
        // part-payment. It is capped at the same kLoanMaxMonths bound as the solve.
        while (b > 0 && n < kLoanMaxMonths) {
            b = b * (1 + i) - payment;
            ++n;
        }
        // Months are shown through formatMoney, with thousands separators.
        EXPECT_EQ(textOf(box("termTxt")), formatMoney(n));

        // The rate: the first step of 0.12 % a year at which the payments'
        // present value no longer exceeds the amount.
        enter(box("termTxt"), std::to_string(months));
        enter(box("rateTxt"), "0");
        button("rateBtn")->click();
        double found = 0;
        ASSERT_TRUE(readBoxNumber(textOf(box("rateTxt")), found));
        const double m = found / 1200;
        const auto presentValue = [&](double rate) { return payment * (1 - std::pow(1 + rate, -months)) / rate; };
        EXPECT_LE(presentValue(m), amount * (1 + 1e-9));
        // One step back is 0.12 / 1200 = 0.0001 a month. There the payments must still be worth
        // more than the amount, which proves the found rate is the first step that fits. The check
        // is skipped when the found rate is the first step.
        const double before = m - 0.0001;
        if (before > 1e-9) {
            EXPECT_GT(presentValue(before), amount * (1 - 1e-9));
        }
    }
    EXPECT_TRUE(prompter.asked().empty());
}

// Cancel and Esc only hide the window: the same form pointer comes back with its typed texts.
TEST_F(LoanWindowTest, CancelHidesAndKeepsTheInputs) {
    fill("10000", "6", "12", "100");
    QDialog* first = window.form();
    button("okBtn")->click();
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(window.form(), first);
    window.show();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.form(), first);
    EXPECT_EQ(textOf(box("amtTxt")), "10,000");
    // Esc is Cancel too.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window.form(), &esc);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.form(), first);
}

// The close box unloads at once, so form() is null. After the deferred delete, the next show
// builds a new form with the defaults.
TEST_F(LoanWindowTest, TheCloseBoxUnloadsAndTheNextShowingStartsAfresh) {
    fill("10000", "6", "12", "100");
    window.form()->close();
    EXPECT_EQ(window.form(), nullptr);
    EXPECT_FALSE(window.isVisible());
    test::flushDeletes();
    window.show();
    ASSERT_NE(window.form(), nullptr);
    EXPECT_EQ(textOf(box("amtTxt")), "0");
    EXPECT_EQ(textOf(box("pmtTxt")), "100");
    EXPECT_EQ(indicator(), "Recalculate");
}

TEST_F(LoanWindowTest, ShownModallyUntilHidden) {
    enter(box("amtTxt"), "2500");
    // showModal runs its own event loop, so this zero-delay timer fires inside it; clicking Cancel
    // ends the modal showing. Afterwards the form is kept and is no longer modal.
    QTimer::singleShot(0, [this] {
        EXPECT_TRUE(window.form()->isModal());
        button("okBtn")->click();
    });
    window.showModal();
    ASSERT_NE(window.form(), nullptr);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.form()->isModal());
    EXPECT_EQ(textOf(box("amtTxt")), "2,500");
    // Closed with the close box while modal: unloaded.
    QTimer::singleShot(0, [this] { window.form()->close(); });
    window.showModal();
    EXPECT_EQ(window.form(), nullptr);
}

TEST_F(LoanWindowTest, HelpOpensItsTopic) {
    // Help hands the host exactly one topic, kLoanHelpContext.
    button("helpBtn")->click();
    EXPECT_EQ(host.helpTopics, std::vector<int>{kLoanHelpContext});
}

}  // namespace
}  // namespace kv
