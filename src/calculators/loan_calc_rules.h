#pragma once
// The loan calculator's rules: the four figures of a loan paid off in equal
// monthly payments (amount, annual interest rate, term in months, monthly
// payment), each worked out from the other three. The calculator stands
// alone: it reads nothing of the plan and writes nothing into it.

#include <string>

#include "calculators/calc_checks.h"

namespace kv {

inline constexpr const char* kLoanPaymentTooLow =
    "You cannot pay off this loan with this low of a monthly payment";
inline constexpr const char* kLoanNoReasonableRate =
    "You cannot pay off this loan with a reasonable interest rate";

// The term search gives up after this many months (a thousand years): a
// payment that only just covers the interest would otherwise run for ever.
inline constexpr int kLoanMaxMonths = 12000;
// The rate search's steps of 0.0001 a month.
inline constexpr int kLoanRateSteps = 10000;

// The texts of the four boxes; amountText and paymentText are copied as they
// are when the term is not above 0 (the loan is paid at once).
struct LoanValues {
    double amount = 0;
    double rate = 0;    // percent a year
    double months = 0;
    double payment = 0;
    std::string amountText;
    std::string paymentText;
};

// The four boxes' texts read as numbers when a Calc button runs (blank
// counts as 0). A text that is not a number, which a box cannot hold once it
// has been left, is refused with that box's message and `out` is unchanged.
Check loanValuesFromBoxes(const std::string& amountText, const std::string& rateText,
                          const std::string& termText, const std::string& paymentText,
                          LoanValues& out);

// The monthly payment that pays off the amount over the term, to the nearest
// dollar (halves to even); the amount / months at 0%; the amount itself when
// the term is not above 0.
SolveResult solveLoanPayment(const LoanValues& v);

// The amount the payments pay off over the term (halves to even); months x
// payment at 0%; the payment itself when the term is not above 0.
SolveResult solveLoanAmount(const LoanValues& v);

// The months until the balance is paid, a last part-payment counting as a
// whole month. Refused ("... this low of a monthly payment") when the payment
// does not exceed the first month's interest, and when the loan is not paid
// off within kLoanMaxMonths.
SolveResult solveLoanTerm(const LoanValues& v);

// The yearly rate: the first multiple of 0.0001 a month at which the present
// value of the payments no longer exceeds the amount (at most 10,000 steps,
// which stops at 1,200.00). Nothing happens for an amount of 0 (the result
// neither writes nor refuses); refused ("... reasonable interest rate") when
// the amount exceeds the total of the payments; 0 when they are equal. A term
// of 0 has one payment: 0 when the amount equals it, else refused.
SolveResult solveLoanRate(const LoanValues& v);

// The annual payment box: 12 x the number in the payment box, "##,###,##0".
std::string loanAnnualPaymentText(const std::string& paymentText);

// Leaving a box; an empty box counts as 0, a text that is not a number keeps
// `inForce`.
// Amount: 0 or more ("Loan amount must be numeric" / "Loan amount cannot be
// negative", the box then 0), at most 1,000,000,000,000 ("Loan amount cannot
// exceed 1,000,000,000,000", the box keeping inForce), "##,###,##0".
BoxCheck loanAmountLeft(const std::string& text, double inForce);
// Rate: 0 or more ("Interest Rate must be numeric" / "Interest Rate cannot be
// negative", the box then 0.00), "#,##0.00".
BoxCheck loanRateLeft(const std::string& text, double inForce);
// Term: 0 or more ("Number of months must be numeric" / "Number of months
// cannot be negative", the box then 0), "##,###,##0".
BoxCheck loanTermLeft(const std::string& text, double inForce);
// Payment: above 0 ("Payment amount must be numeric" / "Payment amount must be
// greater than zero", the box then 1), at most 1,000,000,000,000 as the
// amount, "##,###,##0".
BoxCheck loanPaymentLeft(const std::string& text, double inForce);

}  // namespace kv
