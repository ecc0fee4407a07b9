#pragma once
// The Social Security start age with the largest lifetime value of benefits:
// every start age from 62 (or a lower chosen age) to 70 in tenths of a year,
// on a relative benefit scale (10 units = the benefit at the full retirement
// age), so that no benefit amount is needed.

namespace kv {

struct PlanDocument;

// Where the evaluated ages go: the Social Security calculator fills its table
// of start ages from them.
class SsResultSink {
public:
    virtual ~SsResultSink() = default;
    // One evaluated start age: its benefit in units and its lifetime value.
    virtual void setResult(double ageIn, double annAmount, double lifetimeBenefit) = 0;
};

// Full retirement age, in years, of a birth year.
double fullRetirementAge(int birthYear);

// Delayed credit, in benefit units per year of delay, of a birth year.
double delayedCredit(int birthYear);

// The start age (steps of 0.1 year) with the largest lifetime value of the
// benefits up to endAge, the benefits received being invested at roi percent;
// the birth year and inflation come from the plan. ratioOut receives the
// benefit at the best age divided by the benefit at chosenAge, or 0 when no
// evaluated age lies within 0.1 of chosenAge with a benefit above 0 (a chosen
// age above 70.1 or not a number: there is no ratio then). Every evaluated age
// of 62 or more is handed to ssCalc (when given); the calculator's table has no
// rows below 62. A chosen age below 62 extends the scan down to it (not below 0).
double calcBestSsAge(const PlanDocument& doc, double endAge, double chosenAge, double& ratioOut,
                     double roi, SsResultSink* ssCalc);

}  // namespace kv
