#pragma once
// The 72(t) calculator's rules: the yearly payment of a series of
// substantially equal periodic payments by the three methods (Minimum
// Distribution, Amortization, Annuity), and the beginning age, interest rate,
// annuity factor or balance that gives a wanted payment. The calculator reads
// the plan for its first values and writes nothing back.

#include <string>

#include "calculators/calc_checks.h"
#include "engine/plan_rules.h"

namespace kv {

struct Engine;
struct PlanDocument;

// The five numbers of the window's boxes.
struct SeppValues {
    double age = 0;           // beginning age, years
    double rate = 0;          // interest rate, percent a year
    double factor = 0;        // annuity factor
    double balance = 0;       // beginning account balance, dollars
    double distribution = 0;  // first-year distribution, dollars
};

// The message of every solve that finds no reasonable answer.
inline constexpr const char* kSeppSolveFailed =
    "Kestrelvane was unable to calculate this variable to a reasonable value.  Check to make "
    "sure your other variables are set to reasonable values.";

// How many halvings a search makes before it gives up.
inline constexpr int kSeppSearchSteps = 50;

// The five boxes' texts read as numbers when a Calc button runs (blank
// counts as 0). A text that is not a number, which a box cannot hold once it
// has been left, is refused with that box's message and `out` is unchanged.
Check seppValuesFromBoxes(const std::string& ageText, const std::string& rateText,
                          const std::string& factorText, const std::string& balanceText,
                          const std::string& distributionText, SeppValues& out);

// Remaining life expectancy in years at an age (the life-expectancy age less the age).
double seppRemainingYears(double age);

// The distribution of the method ("Calc" beside the distribution). The
// annuity method refuses a factor that is not above 0.
SolveResult solveSeppDistribution(SeppMethod method, const SeppValues& v);

// The balance that gives the distribution: D x F (Annuity), R(A) x D
// (Minimum Distribution), or a search from 0 to 99,999,999 (Amortization).
SolveResult solveSeppBalance(SeppMethod method, const SeppValues& v);

// The beginning age that gives the distribution: one step under Minimum
// Distribution, a search from 0 to 60 years under Amortization; none under
// Annuity. Refused when the distribution is not above 0, under Amortization
// at a rate of 0, where the amortization formula has no value, and when the
// age found is below 0 or 59.5 or more, where no 72(t) plan can start (the
// box then keeps its age).
SolveResult solveSeppAge(SeppMethod method, const SeppValues& v);

// The interest rate that gives the distribution (Amortization): a search from
// 0 to 999 percent.
SolveResult solveSeppRate(const SeppValues& v);

// The annuity factor: the balance over the distribution, whole, written as
// bare digits. Refused when the distribution is not above 0.
SolveResult solveSeppFactor(const SeppValues& v);

// Leaving a box. An empty box counts as 0; a text that is not a number keeps
// `inForce` (the value the box last held). Ages and rates use the range check
// of a box with a spin bar.
// Age: 0 to 350 ("Beginning Age"), then below 59.5 ("A 72(t) plan cannot be
// started in or after the year you turn 59½.", the box then 59.49).
BoxCheck seppAgeLeft(const std::string& text, double inForce);
// Rate: 0 to 20 ("Interest Rate").
BoxCheck seppRateLeft(const std::string& text, double inForce);
// Factor: 5 or more ("Annuity Factor must be numeric", "Annuity Factor cannot
// be less than 5", the box then 5.00).
BoxCheck seppFactorLeft(const std::string& text, double inForce);
// Balance and distribution: 0 or more ("Amount value must be numeric",
// "Amount value cannot be negative", the box then 0), at most
// 1,000,000,000,000 ("Amount value cannot exceed 1,000,000,000,000", the box
// keeping inForce), shown as "##,###,##0".
BoxCheck seppAmountLeft(const std::string& text, double inForce);

// The "Number of Years" box for the text of the age box: the whole years of
// a 72(t) plan whose first distribution falls at that age; empty while the
// age text is not a number.
std::string seppYearsText(const PlanDocument& doc, const std::string& ageText);

// The boxes' texts when the window loads: the plan's current age, 5.00, 15,
// the tax-deferred balance the last projection left at the distribution
// start, and the Minimum Distribution payment of those.
struct SeppBoxes {
    std::string age, rate, factor, balance, distribution;
};
SeppBoxes seppLoadBoxes(const Engine& e);

// Which controls a method enables, and the distribution's label.
struct SeppMethodDisplay {
    bool rateEnabled = false;    // rate box, its label, spin bar and Calc
    bool factorEnabled = false;  // factor box, its label and Calc
    bool ageCalcEnabled = false;
    std::string distributionLabel;
};
SeppMethodDisplay seppMethodDisplay(SeppMethod method);

}  // namespace kv
