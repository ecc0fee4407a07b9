#pragma once
// Today's and future dollars, and the small money rules every projection step shares.

#include "model/dates.h"
#include "model/plan_document.h"

namespace kv {

struct PlanDocument;
struct Engine;

// The rate the Planner's inflation box shows, in percent (0 when the text is not a number).
double inflationBoxRate(const PlanDocument& doc);

// The inflation toFutureDollars applies while future dollars are shown.
double inflatedForFutureDollars(const PlanDocument& doc, double amount, double years);

// amount x (1 + rate/100)^years while future dollars are shown, else the amount.
inline double toFutureDollars(const PlanDocument& doc, double amount, double years) {
    if (!doc.controls.futureDollarsShown) return amount;
    return inflatedForFutureDollars(doc, amount, years);
}
inline double toFutureDollars2(const PlanDocument& doc, double amount, double years) {
    return toFutureDollars(doc, amount, years);
}
// As toFutureDollars with the exponent year - 1 (year 1 is the first projected year).
inline double toFutureDollarsForYear(const PlanDocument& doc, double amount, double year) {
    return toFutureDollars(doc, amount, year - 1.0);
}
// amount x (1 + rate/100)^years whatever the display mode.
double inflate(const PlanDocument& doc, double amount, double years);
// amount x (1 + growRate/100)^t / (1 + discountRate/100)^t, t the years from the plan date to atDate.
double adjustAmountForRates(const PlanDocument& doc, double amount, Date atDate, double growRate,
                            double discountRate);

}  // namespace kv

namespace kv {

// part / whole (whole > 0) as a Roth share: at most 1, and a negative or
// undefined quotient (negative Roth entries, a balance carried in below 0)
// holds nothing.
inline float shareOf(double part, double whole) {
    const double share = part / whole;
    if (!(share > 0)) return 0;
    return share > 1 ? 1.0f : static_cast<float>(share);
}

// Roth shares of the tax-free balance and savings, the Roth earnings, and the
// Roth column of results row 0.
void calcRothShares(Engine& e);

// Swap the post-retirement return and growth in place of the pre-retirement
// pair, and put the saved pair back.
void usePostRoi(Engine& e);
void restorePreRoi(Engine& e);

// The integer part of x + 0.99.
double roundUp(double x);

// The expected returns of the historical period chosen by the ROI source.
void applyRoiSource(PlanDocument& doc);

// First-year and distribution-start fractions of the calendar-aligned schedule.
void calcScheduleAlignment(Engine& e);

// Called by the graph and report windows where nothing needs doing.
inline void noop() {}

}  // namespace kv
