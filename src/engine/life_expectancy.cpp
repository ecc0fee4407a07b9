#include "engine/life_expectancy.h"

#include <cmath>

#include "engine/engine.h"
#include "model/format.h"

namespace kv {

namespace {

// Remaining years for ages 20 to 114; index 0 is unused. The jump between age
// 69 (17.8) and 70 (27.4) is where the single-life table gives way to the
// uniform distribution periods.
constexpr LifeExpTable kRemainingYears = {
    0,
    63,   62.1, 61.1, 60.1, 59.1, 58.2, 57.2, 56.2, 55.3, 54.3,  // 20-29
    53.3, 52.4, 51.4, 50.4, 49.4, 48.5, 47.5, 46.5, 45.6, 44.6,  // 30-39
    43.6, 42.7, 41.7, 40.7, 39.8, 38.8, 37.9, 37,   36,   35.1,  // 40-49
    34.2, 33.3, 32.3, 31.4, 30.5, 29.6, 28.7, 27.9, 27,   26.1,  // 50-59
    25.2, 24.4, 23.5, 22.7, 21.8, 21,   20.2, 19.4, 18.6, 17.8,  // 60-69
    27.4, 26.5, 25.6, 24.7, 23.8, 22.9, 22,   21.2, 20.3, 19.5,  // 70-79
    18.7, 17.9, 17.1, 16.3, 15.5, 14.8, 14.1, 13.4, 12.7, 12,    // 80-89
    11.4, 10.8, 10.2, 9.6,  9.1,  8.6,  8.1,  7.6,  7.1,  6.7,   // 90-99
    6.3,  5.9,  5.5,  5.2,  4.9,  4.5,  4.2,  3.9,  3.7,  3.4,   // 100-109
    3.1,  2.9,  2.6,  2.4,  2.1};                                // 110-114

// The lookup reads rows up to this one (age 99); older ages get age + 1.9.
constexpr int kLastLookupRow = 80;

}  // namespace

void fillLifeExpectancyTable(LifeExpTable& table) { table = kRemainingYears; }

const LifeExpTable& lifeExpTable() { return kRemainingYears; }

double lifeExpectancyAge(double age) {
    const double k = vbTrunc(age - 19.0);
    // "Not at least 1" also catches an age that is not a number, which must
    // never become a table index.
    if (!(k >= 1)) return 82.4;
    if (k > kLastLookupRow) return age + 1.9;
    return age + kRemainingYears[static_cast<int>(k)];
}

void calcRmd(Engine& e, double age, double balance) {
    const AlgorithmSettings& alg = e.doc.alg;
    const bool minimumDistribution = !alg.seppAnnuity && !alg.seppAmortize;
    if (age > 70 || minimumDistribution) {
        const double payment = vbTrunc(balance / (lifeExpectancyAge(age) - age));
        // A quotient that a float cannot hold would be undefined to convert;
        // it is caught by the finiteness test below instead.
        e.st.distPayment = std::isfinite(payment) && std::fabs(payment) < 3.0e38
                               ? static_cast<float>(payment)
                               : 0.0f;
    }
    // Also clears a negative value left by another writer, such as the marker
    // of an infeasible 72(t) payment.
    if (!(e.st.distPayment >= 0) || !std::isfinite(e.st.distPayment)) e.st.distPayment = 0;
}

}  // namespace kv
