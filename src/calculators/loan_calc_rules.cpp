#include "calculators/loan_calc_rules.h"

#include <cmath>
#include <utility>

#include "model/format.h"

namespace kv {

namespace {

// Only a term that is not a whole number of months, which the term box never
// holds once it is left, can make a payment or an amount beyond any number.
constexpr const char* kLoanCannotCalculate =
    "Kestrelvane was unable to calculate this value.  Check to make sure your other values are "
    "set to reasonable values.";

constexpr double kRateStep = 0.0001;

double monthlyRate(double yearlyPercent) { return yearlyPercent * 0.01 / 12; }

// A monthly rate so small that 1 + i is 1 has no interest to speak of: the
// loan is worked out as one at 0% (the formulas would divide by 0).
bool hasInterest(double i) { return i > 0 && 1.0 + i != 1.0; }

SolveResult wholeDollars(double x, bool halvesToEven) {
    if (!std::isfinite(x)) return SolveResult::refused(kLoanCannotCalculate);
    const double shown = halvesToEven ? roundHalfEven(x) : x;
    return SolveResult::answer(shown, formatMoney(shown));
}

// Copies a box's text as the answer, as the window does when the term is not above 0.
SolveResult copied(const std::string& text) {
    double v = 0;
    readBoxNumber(text, v);
    return SolveResult::answer(v, text);
}

}  // namespace

Check loanValuesFromBoxes(const std::string& amountText, const std::string& rateText,
                          const std::string& termText, const std::string& paymentText,
                          LoanValues& out) {
    LoanValues v;
    if (!readBoxNumber(amountText, v.amount)) return Check::refuse("Loan amount must be numeric");
    if (!readBoxNumber(rateText, v.rate)) return Check::refuse("Interest Rate must be numeric");
    if (!readBoxNumber(termText, v.months)) return Check::refuse("Number of months must be numeric");
    if (!readBoxNumber(paymentText, v.payment)) return Check::refuse("Payment amount must be numeric");
    v.amountText = amountText;
    v.paymentText = paymentText;
    out = std::move(v);
    return Check::accept();
}

SolveResult solveLoanPayment(const LoanValues& v) {
    const double i = monthlyRate(v.rate);
    const double n = v.months;
    if (i > 0 && n > 0 && hasInterest(i)) {
        return wholeDollars(i * v.amount / (1 - std::pow(1 + i, -n)), true);
    }
    if (!(n > 0)) return copied(v.amountText);
    return wholeDollars(v.amount / n, false);
}

SolveResult solveLoanAmount(const LoanValues& v) {
    const double i = monthlyRate(v.rate);
    const double n = v.months;
    if (i > 0 && n > 0 && hasInterest(i)) {
        return wholeDollars((1 - std::pow(1 + i, -n)) * v.payment / i, true);
    }
    if (!(n > 0)) return copied(v.paymentText);
    return wholeDollars(n * v.payment, false);
}

SolveResult solveLoanTerm(const LoanValues& v) {
    const double i = monthlyRate(v.rate);
    const double p = v.payment;
    // A payment that does not exceed the first month's interest never
    // shrinks the balance (at 0% that is a payment of 0).
    if (v.amount > 0 && p <= i * v.amount) return SolveResult::refused(kLoanPaymentTooLow);
    double b = v.amount;
    int k = 0;
    while (b > 0) {
        if (k == kLoanMaxMonths) return SolveResult::refused(kLoanPaymentTooLow);
        ++k;
        b = b * (1 + i) - p;
        if (!std::isfinite(b)) return SolveResult::refused(kLoanPaymentTooLow);
    }
    return SolveResult::answer(k, formatMoney(k));
}

SolveResult solveLoanRate(const LoanValues& v) {
    const double n = v.months;
    const double p = v.payment;
    const double total = n > 0 ? p * n : p;
    // The amount is taken as a single-precision number.
    const double amount = static_cast<float>(v.amount);
    if (amount == 0) return {};
    if (amount > total) return SolveResult::refused(kLoanNoReasonableRate);
    if (total == amount) return SolveResult::answer(0, formatRate(0));
    // Without a term the one payment clears the loan at once: only an amount
    // equal to it has a rate (0), any other amount none.
    if (!(n > 0)) return SolveResult::refused(kLoanNoReasonableRate);

    double m = 0;
    double g = amount + 1;
    for (int j = 0; j < kLoanRateSteps && g > amount; ++j) {
        m += kRateStep;
        // The present value of the payments at the monthly rate m.
        g = p * (1 - std::pow(1 + m, -n)) / m;
        if (!std::isfinite(g)) return SolveResult::refused(kLoanNoReasonableRate);
    }
    return SolveResult::answer(1200 * m, formatRate(1200 * m));
}

std::string loanAnnualPaymentText(const std::string& paymentText) {
    double p = 0;
    if (!readBoxNumber(paymentText, p)) p = 0;
    return formatMoney(12 * p);
}

namespace {

// Amount, term and payment show whole dollars or months, the rate two decimals.
NumberBoxRule loanBox(const char* notNumeric, const char* tooLow, bool money) {
    NumberBoxRule rule;
    rule.notNumeric = notNumeric;
    rule.tooLow = tooLow;
    rule.money = money;
    return rule;
}

}  // namespace

BoxCheck loanAmountLeft(const std::string& text, double inForce) {
    NumberBoxRule rule = loanBox("Loan amount must be numeric", "Loan amount cannot be negative", true);
    limitAmount(rule, "Loan amount", inForce);
    return numberBoxCheck(text, inForce, rule);
}

BoxCheck loanRateLeft(const std::string& text, double inForce) {
    return numberBoxCheck(
        text, inForce,
        loanBox("Interest Rate must be numeric", "Interest Rate cannot be negative", false));
}

BoxCheck loanTermLeft(const std::string& text, double inForce) {
    return numberBoxCheck(
        text, inForce,
        loanBox("Number of months must be numeric", "Number of months cannot be negative", true));
}

BoxCheck loanPaymentLeft(const std::string& text, double inForce) {
    NumberBoxRule rule = loanBox("Payment amount must be numeric",
                                 "Payment amount must be greater than zero", true);
    rule.lowestAllowed = false;
    rule.shownWhenTooLow = 1;
    limitAmount(rule, "Payment amount", inForce);
    return numberBoxCheck(text, inForce, rule);
}

}  // namespace kv
