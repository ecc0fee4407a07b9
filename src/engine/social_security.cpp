#include "engine/social_security.h"

#include <algorithm>
#include <cmath>

#include "model/dates.h"
#include "model/plan_document.h"

namespace kv {

namespace {

// Nobody draws benefits past this age; a larger life expectancy (only a
// damaged value could be one) would make every lifetime sum run for ever.
constexpr double kOldestAge = 150;

// The calculator's table starts at 62 (its row k is the integer part of
// 10 x (age - 62) + 0.01); younger ages have no row.
bool hasCalculatorRow(double age) { return 10 * (age - 62) + 0.01 >= 0; }

}  // namespace

double fullRetirementAge(int birthYear) {
    if (birthYear <= 1937) return 65;
    switch (birthYear) {
        case 1938: return 65.17;
        case 1939: return 65.33;
        case 1940: return 65.5;
        case 1941: return 65.67;
        case 1942: return 65.83;
        case 1955: return 66.17;
        case 1956: return 66.33;
        case 1957: return 66.5;
        case 1958: return 66.67;
        case 1959: return 66.83;
        default: break;
    }
    if (birthYear <= 1954) return 66;
    return 67;
}

double delayedCredit(int birthYear) {
    if (birthYear <= 1934) return 0.55;
    if (birthYear <= 1936) return 0.6;
    if (birthYear <= 1938) return 0.65;
    if (birthYear <= 1940) return 0.7;
    if (birthYear <= 1942) return 0.75;
    return 0.8;
}

double calcBestSsAge(const PlanDocument& doc, double endAge, double chosenAge, double& ratioOut,
                     double roi, SsResultSink* ssCalc) {
    const int birthYear = yearOf(doc.plan.birthDate);
    const double F = fullRetirementAge(birthYear);
    const double credit = delayedCredit(birthYear);
    // The yearly rates enter each step of a tenth of a year divided by 1000.
    const float f = static_cast<float>(1 + doc.plan.inflation / 1000.0);
    const double q = (1 + roi / 1000) / f;
    const double lastAge = std::min(endAge, kOldestAge);

    auto lifetimeValue = [&](double a, double b) {
        double total = 0;
        for (double s = a; s <= lastAge; s += 0.1) total = total * q + f * b;
        return total;
    };

    double best = 0;
    double bestBenefit = 0;
    double bestAge = F;
    bool haveChosen = false;
    double chosenBenefit = 0;
    auto evaluate = [&](double a, double b, bool tieWins) {
        const double value = lifetimeValue(a, b);
        if (tieWins ? value >= best : value > best) {
            best = value;
            bestBenefit = b;
            bestAge = a;
        }
        // A later match replaces an earlier one.
        if (std::fabs(a - chosenAge) < 0.1) {
            haveChosen = true;
            chosenBenefit = b;
        }
        if (ssCalc != nullptr && hasCalculatorRow(a)) ssCalc->setResult(a, b, value);
    };

    // Early, near: three years below the full retirement age. The ages are
    // made by repeated subtraction, as are those of the next run.
    double a = F;
    double lastBenefit = 10;
    while (a >= F - 3) {
        lastBenefit = 10 - f * 0.666 * (F - a);
        evaluate(a, lastBenefit, true);
        a -= 0.1;
    }

    // Early, far: down to 62, or to a younger chosen age.
    const double a1 = a;
    const double base = lastBenefit - f * 0.05;
    double lowest = 62;
    if (chosenAge < 62) lowest = std::max(chosenAge, 0.0);
    for (a = a1; a >= lowest; a -= 0.1) evaluate(a, base - f * 0.5 * (a1 - a), true);

    // Late: the delayed credits up to 70; an older age must be strictly better.
    for (a = F; a <= 70; a += 0.1) evaluate(a, 10 + f * credit * (a - F), false);

    // Without a chosen benefit (or with one that is not a benefit) there is no ratio.
    ratioOut = haveChosen && chosenBenefit > 0 ? bestBenefit / chosenBenefit : 0;
    return bestAge;
}

}  // namespace kv
