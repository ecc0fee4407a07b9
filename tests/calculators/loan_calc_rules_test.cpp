#include "calculators/loan_calc_rules.h"

#include <cmath>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "calculators/box_cases.h"
#include "model/format.h"

namespace kv {
namespace {

LoanValues loan(double amount, double rate, double months, double payment) {
    LoanValues v;
    v.amount = amount;
    v.rate = rate;
    v.months = months;
    v.payment = payment;
    v.amountText = formatMoney(amount);
    v.paymentText = formatMoney(payment);
    return v;
}

TEST(LoanSolves, WorkedValues) {
    const SolveResult p = solveLoanPayment(loan(10000, 6, 12, 100));
    EXPECT_EQ(p.text, "861");
    EXPECT_EQ(loanAnnualPaymentText(p.text), "10,332");
    // The window's defaults: 6.00 %, 12 months, a payment of 100.
    EXPECT_EQ(solveLoanAmount(loan(0, 6, 12, 100)).text, "1,162");
    EXPECT_EQ(solveLoanTerm(loan(10000, 6, 0, 861)).text, "12");
    // The final part-payment counts as a month.
    EXPECT_EQ(solveLoanTerm(loan(200000, 6, 0, 1199)).text, "361");
    // The search stops at the next step of 0.12 % above the exact 6.07 %.
    EXPECT_EQ(solveLoanRate(loan(10000, 0, 12, 861)).text, "6.12");
}

TEST(LoanSolves, PaymentThatNeverShrinksTheBalanceIsRefused) {
    struct Case {
        double amount, rate, payment;
    };
    // Interest of the first month exactly, below it, and nothing at 0%: each
    // of these used to run the month-by-month loop for ever.
    const Case cases[] = {{12000, 12, 120}, {12000, 12, 100}, {5000, 0, 0}, {5000, 6, 25}};
    for (const Case& c : cases) {
        const SolveResult r = solveLoanTerm(loan(c.amount, c.rate, 0, c.payment));
        EXPECT_FALSE(r.check);
        EXPECT_EQ(r.check.message, kLoanPaymentTooLow);
        EXPECT_FALSE(r.writes);
    }
}

TEST(LoanSolves, TermSearchIsBounded) {
    // Just above the interest, or a tiny payment at 0%: the loan would take
    // longer than the bound allows, and the search says so.
    const SolveResult slow = solveLoanTerm(loan(1000000, 0, 0, 1));
    EXPECT_EQ(slow.check.message, kLoanPaymentTooLow);
    const SolveResult creeping = solveLoanTerm(loan(100000, 12, 0, 1000.0001));
    EXPECT_TRUE(creeping.check);  // paid off, if slowly
    EXPECT_GT(creeping.value, 1000);
    EXPECT_LE(creeping.value, kLoanMaxMonths);
    // A paid-off or empty loan takes no months.
    EXPECT_EQ(solveLoanTerm(loan(0, 6, 0, 100)).text, "0");
    EXPECT_EQ(solveLoanTerm(loan(0, 0, 0, 0)).text, "0");
}

TEST(LoanSolves, RateEdgeCases) {
    const SolveResult tooMuch = solveLoanRate(loan(10000, 0, 12, 800));
    EXPECT_EQ(tooMuch.check.message, kLoanNoReasonableRate);
    EXPECT_FALSE(tooMuch.writes);
    EXPECT_EQ(solveLoanRate(loan(9600, 0, 12, 800)).text, "0.00");
    const SolveResult nothing = solveLoanRate(loan(0, 0, 12, 800));
    EXPECT_TRUE(nothing.check);
    EXPECT_FALSE(nothing.writes);
    // All 10,000 steps, no message.
    const SolveResult capped = solveLoanRate(loan(100, 0, 12, 150));
    EXPECT_TRUE(capped.check);
    EXPECT_EQ(capped.text, "1,200.00");
}

// Without a term the one payment clears the loan: the amount equal to it
// has a rate of 0, any other amount has none.
TEST(LoanSolves, RateWithoutATerm) {
    struct Case {
        double amount, months, payment;
        const char* shown;  // nullptr: the reasonable-rate message
    };
    const Case cases[] = {
        {100, 0, 100, "0.00"}, {50, 0, 100, nullptr}, {150, 0, 100, nullptr},
        {99.5, 0, 100, nullptr}, {50, -3, 100, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        const SolveResult r = solveLoanRate(loan(c.amount, 6, c.months, c.payment));
        if (c.shown) {
            EXPECT_TRUE(r.check);
            EXPECT_EQ(r.text, c.shown);
        } else {
            EXPECT_EQ(r.check.message, kLoanNoReasonableRate);
            EXPECT_FALSE(r.writes);
        }
    }
}

TEST(LoanSolves, ZeroRateAndZeroTerm) {
    EXPECT_EQ(solveLoanPayment(loan(10000, 0, 12, 1)).text, "833");
    EXPECT_EQ(solveLoanAmount(loan(0, 0, 12, 861)).text, "10,332");
    // A term of 0 pays the whole loan at once: the other box's text is copied.
    LoanValues v = loan(10000, 6, 0, 861);
    v.amountText = "10,000";
    EXPECT_EQ(solveLoanPayment(v).text, "10,000");
    v.paymentText = "861";
    EXPECT_EQ(solveLoanAmount(v).text, "861");
    // A rate too small to change 1 + i is worked out as 0%.
    EXPECT_EQ(solveLoanPayment(loan(1200, 1e-15, 12, 1)).text, "100");
    EXPECT_EQ(solveLoanAmount(loan(0, 1e-15, 12, 100)).text, "1,200");
}

TEST(LoanSolves, HalvesGoToTheEvenDollar) {
    // 12 months at 0% of 6 a month is 72; at a rate the payment is rounded half to even.
    const double i = 6 * 0.01 / 12;
    const double exact = i * 10000 / (1 - std::pow(1 + i, -12.0));
    EXPECT_EQ(solveLoanPayment(loan(10000, 6, 12, 1)).value, std::nearbyint(exact));
}

// The standard amortization formula, both ways, on 50 loans drawn at random.
TEST(LoanSolves, FiftyRandomLoansAgreeWithTheAmortizationFormula) {
    std::mt19937 gen(20110401);
    std::uniform_int_distribution<int> amounts(1000, 500000);
    std::uniform_int_distribution<int> rateHundredths(50, 1500);  // 0.50 % to 15.00 %
    std::uniform_int_distribution<int> terms(12, 360);
    for (int k = 0; k < 50; ++k) {
        const double amount = amounts(gen);
        const double rate = rateHundredths(gen) / 100.0;
        const double months = terms(gen);
        SCOPED_TRACE(std::to_string(amount) + " at " + std::to_string(rate) + "% over " +
                     std::to_string(months));
        const double i = rate / 1200;
        const double exactPayment = amount * i / (1 - std::pow(1 + i, -months));
        const double annuity = (1 - std::pow(1 + i, -months)) / i;

        // Payment from amount, rate and term.
        const SolveResult p = solveLoanPayment(loan(amount, rate, months, 1));
        ASSERT_TRUE(p.check);
        EXPECT_EQ(p.value, std::nearbyint(exactPayment));

        // Amount from that payment: within half a dollar a month of the loan.
        const SolveResult a = solveLoanAmount(loan(0, rate, months, p.value));
        EXPECT_EQ(a.value, std::nearbyint(p.value * annuity));
        EXPECT_LE(std::fabs(a.value - amount), 0.5 * annuity + 0.5);

        // Term from a payment a little above the exact one: the standard
        // number of periods, rounded up (a last part-payment is a month).
        const double payment = std::ceil(exactPayment);
        const double periods = -std::log(1 - i * amount / payment) / std::log(1 + i);
        if (std::fabs(periods - std::round(periods)) > 1e-6) {
            EXPECT_EQ(solveLoanTerm(loan(amount, rate, 0, payment)).value, std::ceil(periods));
        }
        EXPECT_LE(solveLoanTerm(loan(amount, rate, 0, payment)).value, months);

        // Rate from the exact payment: the first step of 0.12 % a year at or
        // above the true rate.
        const SolveResult r = solveLoanRate(loan(amount, 0, months, exactPayment));
        ASSERT_TRUE(r.check);
        EXPECT_GE(r.value, rate - 1e-6);
        EXPECT_LT(r.value, rate + 0.12 + 1e-6);
    }
}

TEST(LoanBoxes, Amount) {
    expectBoxCases(loanAmountLeft, 25000,
               {{"10,000", true, "", "10,000"},
                {"", true, "", "0"},
                {"0", true, "", "0"},
                {"1e12", true, "", "1,000,000,000,000"},
                {"1,000,000,000,001", false, "Loan amount cannot exceed 1,000,000,000,000", "25,000"},
                {"99,999,999,999,999", false, "Loan amount cannot exceed 1,000,000,000,000", "25,000"},
                {"-5", false, "Loan amount cannot be negative", "0"},
                {"ten", false, "Loan amount must be numeric", "25,000"},
                {"NaN", false, "Loan amount must be numeric", "25,000"},
                {"1e40", false, "Loan amount must be numeric", "25,000"}});
}

TEST(LoanBoxes, Rate) {
    expectBoxCases(loanRateLeft, 6,
               {{"7.125", true, "", "7.13"},
                {"", true, "", "0.00"},
                {"0", true, "", "0.00"},
                {"-1", false, "Interest Rate cannot be negative", "0.00"},
                {"6%", false, "Interest Rate must be numeric", "6.00"},
                {"inf", false, "Interest Rate must be numeric", "6.00"}});
}

TEST(LoanBoxes, Term) {
    expectBoxCases(loanTermLeft, 12,
               {{"360", true, "", "360"},
                {"", true, "", "0"},
                {"0", true, "", "0"},
                {"-12", false, "Number of months cannot be negative", "0"},
                {"a year", false, "Number of months must be numeric", "12"},
                {"nan", false, "Number of months must be numeric", "12"}});
}

TEST(LoanBoxes, Payment) {
    expectBoxCases(loanPaymentLeft, 100,
               {{"861", true, "", "861"},
                {"0.4", true, "", "0"},
                {"0", false, "Payment amount must be greater than zero", "1"},
                {"", false, "Payment amount must be greater than zero", "1"},
                {"-20", false, "Payment amount must be greater than zero", "1"},
                {"1e13", false, "Payment amount cannot exceed 1,000,000,000,000", "100"},
                {"abc", false, "Payment amount must be numeric", "100"},
                {"NaN", false, "Payment amount must be numeric", "100"}});
}

TEST(LoanBoxes, CalcReadsTheBoxesAndRefusesTextThatIsNoNumber) {
    LoanValues v;
    ASSERT_TRUE(loanValuesFromBoxes("10,000", "6.00", "12", "861", v));
    EXPECT_EQ(v.amount, 10000);
    EXPECT_EQ(v.rate, 6);
    EXPECT_EQ(v.months, 12);
    EXPECT_EQ(v.payment, 861);
    EXPECT_EQ(v.amountText, "10,000");
    EXPECT_EQ(solveLoanPayment(v).text, "861");
    ASSERT_TRUE(loanValuesFromBoxes("", "", "", "", v));
    EXPECT_EQ(v.amount, 0);

    LoanValues kept = v;
    kept.amount = 5;
    struct Case {
        const char *amount, *rate, *term, *payment, *message;
    };
    const Case cases[] = {
        {"x", "6", "12", "1", "Loan amount must be numeric"},
        {"1", "NaN", "12", "1", "Interest Rate must be numeric"},
        {"1", "6", "1e40", "1", "Number of months must be numeric"},
        {"1", "6", "12", "$1", "Payment amount must be numeric"},
    };
    for (const Case& c : cases) {
        LoanValues out = kept;
        const Check k = loanValuesFromBoxes(c.amount, c.rate, c.term, c.payment, out);
        EXPECT_EQ(k.message, c.message);
        EXPECT_EQ(out.amount, 5);
    }
}

TEST(LoanBoxes, AnnualPaymentFollowsThePaymentBox) {
    EXPECT_EQ(loanAnnualPaymentText("100"), "1,200");
    EXPECT_EQ(loanAnnualPaymentText("1,199"), "14,388");
    EXPECT_EQ(loanAnnualPaymentText("x"), "0");
}

}  // namespace
}  // namespace kv
