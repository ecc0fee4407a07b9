#pragma once
// The projection engine's own state, working on one plan document. Each rule is
// a free function over an Engine; a test builds as many engines as it likes.

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/monte_carlo.h"

#include "engine/results_table.h"
#include "engine/run_cache.h"
#include "model/plan_document.h"

namespace kv {

class EngineHost;

// The running state of one projection.
struct ProjectionState {
    // Accumulation
    float taxableBal = 0, taxDefBal = 0, taxFreeBal = 0;
    float taxableAtRet = 0, taxDefAtRet = 0, taxFreeAtRet = 0;
    double preGrowth = 0, postGrowth = 0;
    float deflator = 1;
    double yearFraction = 1;
    double firstYearFraction = 0, distYearFraction = 0;
    double rothEarnings = 0;
    float rothShare = 0, rothContribShare = 0;
    bool hasSavedPreRoi = false;  // the saved pre-retirement pair holds a value
    double savedPreRoi = 0, savedPreGrowth = 0;
    float distPayment = 0;  // the step's 72(t) payment or required distribution
    bool solvingRetAge = false;
    double penaltyBase = 0;
    float eventConversionTotal = 0;
    bool borrowed = false;

    // The calendar of the step being evaluated (its last day and its days),
    // kept because every event of a step asks for the same one.
    struct StepCalendar {
        bool valid = false;
        Date planDate = 0;
        float t = 0;
        double yearFraction = 0;
        Date yearDate = 0;
        int days = 0;
    };
    StepCalendar stepCalendar;
};

// The solver's flags and balances that the windows share with the engine.
struct SolverState {
    bool calcError = false;
    int calcIndex = 0;
    bool seppActive = false;
    bool seppBlocked = false;
    bool seppNearFit = false;
    double seppBalance = 0;
    double yearShortfall = 0;
    bool borrowedTaxablePre = false, borrowedTaxDefPre = false, borrowedTaxFreePre = false;
    bool borrowedTaxablePost = false, borrowedTaxDefPost = false, borrowedTaxFreePost = false;
    double lastTaxableBal = 0, lastTaxDefBal = 0, lastTaxFreeBal = 0;
    // The age the Distribution Start Age box shows while the retirement-age
    // search moves distStartAge with every trial (read by setDependentVariables).
    double distStartBoxAge = 0;
};

// Values that the year loops ask for again and again with the same inputs,
// remembered with the inputs they were computed from. Each lookup gives
// exactly the value a fresh computation would.
struct EngineMemo {
    // base^k for whole k, as std::pow gives it.
    double powerBase = std::nan("");
    int powersKnown = 0;
    std::array<double, kResultRows + 2> powers{};

    // The factor that carries tax-table amounts from their table year to the plan's year.
    bool tableFactorKnown = false;
    double tableFactorPlanDate = 0;
    double tableFactorRate = 0;
    int tableFactorYear = 0;
    double tableFactor = 1;

    // Powers with any base and exponent, as std::pow gives them, kept by their
    // two inputs (a projection raises the deflator to each year's time many times).
    struct Power {
        bool known = false;
        double base = 0, exponent = 0, value = 0;
    };
    static constexpr std::size_t kPowerSlots = 256;  // a power of two
    std::array<Power, kPowerSlots> powerSlots{};

    double power(double base, double exponent) {
        Power& p = powerSlots[slotHash(bitsOf(base), bitsOf(exponent)) & (kPowerSlots - 1)];
        if (!p.known || !sameBits(p.base, base) || !sameBits(p.exponent, exponent)) {
            p.base = base;
            p.exponent = exponent;
            p.value = std::pow(base, exponent);
            p.known = true;
        }
        return p.value;
    }

    // base^0 .. base^n as wholePower gives them, or null for an n beyond the table.
    const double* wholePowers(double base, int n) {
        if (n < 0 || n >= static_cast<int>(powers.size())) return nullptr;
        if (!(base == powerBase)) {
            powerBase = base;
            powersKnown = 0;
        }
        while (powersKnown <= n) {
            powers[powersKnown] = std::pow(base, static_cast<double>(powersKnown));
            ++powersKnown;
        }
        return powers.data();
    }

    // The growth factors of a step, which every whole step of a projection
    // works out with the same inputs: each is kept with the inputs it was
    // formed from, and formed exactly as the step forms it.
    struct DistributionGrowth {
        bool known = false;
        double partialYr = 0, postROI = 0;
        float inflation = 0;
        double stepDeflator = 1, realGrowth = 1;
    };
    DistributionGrowth distributionGrowth;
    struct AccumulationGrowth {
        bool known = false;
        double yf = 0, preROI = 0;
        float inflation = 0, fedTaxRate = 0, borrowRate = 0;
        bool afterTax = false;
        double g1 = 1, g2 = 1, gb = 1;
    };
    AccumulationGrowth accumulationGrowth;

    double wholePower(double base, double k) {
        if (!(k >= 0 && k < static_cast<double>(powers.size())) || k != static_cast<double>(static_cast<int>(k))) {
            return std::pow(base, k);
        }
        const int n = static_cast<int>(k);
        return wholePowers(base, n)[n];
    }
};

class TrialWorkers;

struct Engine {
    explicit Engine(PlanDocument& document) : doc(document) {}

    PlanDocument& doc;
    ResultsTable res;
    ProjectionState st;
    SolverState solver;
    mutable RunCaches caches;
    mutable EngineMemo memo;
    ProbabilityState prob;
    // The windows the engine reports to; null means none (see engine_host.h).
    EngineHost* host = nullptr;
    // The threads of the Monte Carlo trials, started at the first analysis.
    std::shared_ptr<TrialWorkers> trialWorkers;
};

// Called at the start of every projection step with the step's time argument.
// Sets the year's returns while a trial runs; outside a trial the plan's own
// returns stay in force.
inline void setTrialYearReturns(Engine& e, double t) {
    if (e.prob.inTrial) applyTrialYearReturns(e, t);
}

}  // namespace kv
