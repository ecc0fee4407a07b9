#pragma once
// Today's and future dollars, and the small money rules every projection step shares.

#include "model/dates.h"

namespace kv {

struct PlanDocument;
struct Engine;

// The rate the Planner's inflation box shows, in percent (0 when the text is not a number).
double inflationBoxRate(const PlanDocument& doc);

// amount x (1 + rate/100)^years while future dollars are shown, else the amount.
double toFutureDollars(const PlanDocument& doc, double amount, double years);
double toFutureDollars2(const PlanDocument& doc, double amount, double years);
// As toFutureDollars with the exponent year - 1 (year 1 is the first projected year).
double toFutureDollarsForYear(const PlanDocument& doc, double amount, double year);
// amount x (1 + rate/100)^years whatever the display mode.
double inflate(const PlanDocument& doc, double amount, double years);
// amount x (1 + growRate/100)^t / (1 + discountRate/100)^t, t the years from the plan date to atDate.
double adjustAmountForRates(const PlanDocument& doc, double amount, Date atDate, double growRate,
                            double discountRate);

}  // namespace kv
