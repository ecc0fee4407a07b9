#include "engine/distribution.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/accumulation.h"
#include "engine/engine.h"
#include "engine/events_eval.h"
#include "engine/life_expectancy.h"
#include "engine/look_ahead.h"
#include "engine/money_rules.h"
#include "engine/monte_carlo.h"
#include "engine/plan_rules.h"
#include "engine/run_cache.h"
#include "engine/taxes.h"
#include "model/format.h"
#include "model/plan_document.h"

namespace kv {

namespace {

// A schedule never has more whole steps than the results table has rows; a
// life expectancy beyond that is no plan anyone can enter, and without the cap
// an absurd one would keep the loop running for ever.
constexpr double kMaxWholeSteps = kLastResultRow;

// The values a projection changes while it runs and must hand back unchanged:
// the balances at the Distribution Start Age, the Roth fields, the 72(t)
// method flags (a one-time conversion clears them) and the age-55 set-aside
// (which holds a running balance during the run). Put back however the run
// ends, so that a failed or interrupted run can never leave a plan setting
// changed.
class SavedProjectionState {
public:
    explicit SavedProjectionState(Engine& e)
        : e_(e),
          taxableBal_(e.st.taxableBal),
          taxFreeBal_(e.st.taxFreeBal),
          taxDefBal_(e.st.taxDefBal),
          rothEarnings_(e.st.rothEarnings),
          rothShare_(e.st.rothShare),
          seppAnnuity_(e.doc.alg.seppAnnuity),
          seppAmortize_(e.doc.alg.seppAmortize),
          early401kAmt_(e.doc.alg.early401kAmt) {}

    ~SavedProjectionState() {
        e_.st.taxableBal = taxableBal_;
        e_.st.taxFreeBal = taxFreeBal_;
        e_.st.taxDefBal = taxDefBal_;
        e_.st.rothEarnings = rothEarnings_;
        e_.st.rothShare = rothShare_;
        e_.doc.alg.seppAnnuity = seppAnnuity_;
        e_.doc.alg.seppAmortize = seppAmortize_;
        e_.doc.alg.early401kAmt = early401kAmt_;
    }

    SavedProjectionState(const SavedProjectionState&) = delete;
    SavedProjectionState& operator=(const SavedProjectionState&) = delete;

private:
    Engine& e_;
    float taxableBal_, taxFreeBal_, taxDefBal_;
    double rothEarnings_;
    float rothShare_;
    bool seppAnnuity_, seppAmortize_;
    float early401kAmt_;
};

float toSingle(double x) { return static_cast<float>(x); }

bool isFlexibleBorrowing(const AlgorithmSettings& alg) { return alg.borrowLevel == -1; }

// The extra a draw must bring so that, taxed at `rate`, it still pays what was
// wanted: rate / (1 - rate). A rate that is not below 1 (or not a rate at all)
// has no such extra; only a damaged tax table can give one, and it adds
// nothing rather than an infinite or negative tax.
double grossUpFactor(double rate) {
    if (!(rate >= 0 && rate < 1)) return 0;
    return rate / (1 - rate);
}

double finiteOrZero(double x) { return std::isfinite(x) ? x : 0.0; }

// Whether a draw can take anything at all: what it still wants does not
// depend on the source or its reserve. A draw that cannot take leaves its
// source alone whatever the reserve is.
bool drawCanTake(double other, double goal) {
    if (other < 0) other = 0;
    return other < goal;
}


// The draw for the tax from a source whose money is itself taxable: the tax
// grows by the tax on the draw at the marginal rate, and a second draw from
// the same source covers that growth. The taxable income grows by both.
template <typename Balance>
double grossedUpDraw(const Engine& e, DistYear& y, Balance& source, double obtained,
                     double& reserve) {
    double w = extractDist(source, obtained, y.tax, reserve);
    const double m = marginalTaxRate(e, w + y.taxableIncome, y.yrsSinceBegin, y.filingStatus);
    y.tax += w * grossUpFactor(m);
    w += extractDist(source, obtained + w, y.tax, reserve);
    y.taxableIncome += w;
    return w;
}

double needDraws(const DistYear& y) { return y.taxableNeed + y.taxDefNeed + y.taxFreeNeed; }
double taxDraws(const DistYear& y) { return y.taxFreeTax + y.taxableTax + y.taxDefTax; }

// A draw from the tax-free money available before 60 comes out of the
// tax-free balance as well.
double drawAvailableTaxFree(ProjectionState& st, DistYear& y, double other, double goal,
                            double& reserve) {
    const double amount = extractDist(y.availTaxFree, other, goal, reserve);
    st.taxFreeBal = toSingle(st.taxFreeBal - amount);
    return amount;
}

void payTaxBefore60(Engine& e, DistYear& y) {
    if (!(y.tax > 1)) return;
    ProjectionState& st = e.st;
    AlgorithmSettings& alg = e.doc.alg;
    const double seppBalance = e.solver.seppBalance;
    const bool force = alg.forceBorrow;

    y.taxableTax = extractDist(st.taxableBal, 0, y.tax, y.reserveTaxable);
    double none = 0;
    y.earlyTax = grossedUpDraw(e, y, alg.early401kAmt, y.taxableTax, none);
    y.taxFreeTax = drawAvailableTaxFree(st, y, y.earlyTax + y.taxableTax, y.tax, y.reserveTaxFree);
    if (!force) {
        double reserve = seppBalance + y.reserveTaxDef;
        y.taxDefTax =
            grossedUpDraw(e, y, st.taxDefBal, y.taxFreeTax + y.earlyTax + y.taxableTax, reserve);
    }
    y.taxDefTax += y.earlyTax;
    if (!force) {
        y.rothTax = grossedUpDraw(e, y, st.taxFreeBal, taxDraws(y), y.reserveTaxFree);
        y.taxFreeTax += y.rothTax;
    }
    if (!isFlexibleBorrowing(alg)) {
        none = 0;
        y.taxableTax += extractDist(st.taxableBal, taxDraws(y), y.tax, none);
        y.taxFreeTax += drawAvailableTaxFree(st, y, taxDraws(y), y.tax, none);
        if (!force) {
            double reserve = seppBalance;
            y.taxDefTax += grossedUpDraw(e, y, st.taxDefBal, taxDraws(y), reserve);
            const double v = grossedUpDraw(e, y, st.taxFreeBal, taxDraws(y), none);
            y.rothTax += v;
            y.taxFreeTax += v;
        }
    }
}

void payPenalty(Engine& e, DistYear& y) {
    ProjectionState& st = e.st;
    const SolverState& s = e.solver;
    double base = (y.taxDefNeed + y.taxDefTax + y.taxDefPenaltyBase) -
                  (y.rothConversion + y.earlyNeed + y.earlyTax);
    // The 72(t) payment itself is the one penalty-free tax-deferred withdrawal.
    if (s.seppActive) base -= st.distPayment;
    if (base < 0) base = 0;
    base += y.rothNeed + y.rothTax + y.taxFreePenaltyBase;
    if (!(base > 1)) return;

    y.penaltyFlag = true;
    y.penalty = 0.1 * base;
    double none = 0;
    y.taxablePen = extractDist(st.taxableBal, 0, y.penalty, none);
    y.taxFreePen = drawAvailableTaxFree(st, y, y.taxablePen, y.penalty, none);
    if (e.doc.alg.forceBorrow) return;

    // What is still to be drawn comes from money that is taxed and penalised
    // itself, so it is grossed up by the marginal rate plus the 10%.
    const double rest = y.penalty - (y.taxFreePen + y.taxablePen);
    const float m = marginalTaxRate(e, rest + y.taxableIncome, y.yrsSinceBegin, y.filingStatus);
    const double extra = rest * grossUpFactor(m + 0.1);
    const double goal = extra + y.penalty;
    double reserve = s.seppBalance;
    y.taxDefPen = extractDist(st.taxDefBal, y.taxFreePen + y.taxablePen, goal, reserve);
    y.rothPen = extractDist(st.taxFreeBal, y.taxDefPen + y.taxFreePen + y.taxablePen, goal, none);
    // The last resort may reach into the 72(t) account.
    y.taxDefPen += extractDist(st.taxDefBal, y.taxablePen + y.taxFreePen + y.taxDefPen + y.rothPen,
                               goal, none);
    y.taxFreePen += y.rothPen;
    const double penaltyPart = extra != 0 ? 0.1 * extra / (0.1 + m) : 0.0;
    y.penalty += penaltyPart;
    y.tax += extra - penaltyPart;
    y.taxableIncome += y.taxDefPen + y.rothPen;
}

void payTaxFrom60(Engine& e, DistYear& y) {
    if (!(y.tax > 1)) return;
    ProjectionState& st = e.st;
    const double seppBalance = e.solver.seppBalance;

    y.taxableTax = extractDist(st.taxableBal, 0, y.tax, y.reserveTaxable);
    // Both draws of grossedUpDraw take nothing when the first can take nothing.
    if (y.laterYearsOwed && drawCanTake(y.taxableTax, y.tax)) reserveForLaterYears(e, y);
    double reserve = seppBalance + y.reserveTaxDef;
    y.taxDefTax = grossedUpDraw(e, y, st.taxDefBal, y.taxableTax, reserve);
    y.taxFreeTax = extractDist(st.taxFreeBal, y.taxDefTax + y.taxableTax, y.tax, y.reserveTaxFree);
    if (!isFlexibleBorrowing(e.doc.alg)) {
        double none = 0;
        y.taxableTax += extractDist(st.taxableBal, taxDraws(y), y.tax, none);
        reserve = seppBalance;
        y.taxDefTax += grossedUpDraw(e, y, st.taxDefBal, taxDraws(y), reserve);
        y.taxFreeTax += extractDist(st.taxFreeBal, taxDraws(y), y.tax, none);
    }
}

template <typename Balance>
double extractFrom(Balance& source, double other, double goal, double& sourceReserved) {
    if (sourceReserved < 0) sourceReserved = 0;
    if (other < 0) other = 0;
    if (other < goal && source - sourceReserved > 0) {
        double amount = goal - other;
        const double room = static_cast<double>(source) - sourceReserved;
        if (amount > room) amount = room;
        source = static_cast<Balance>(source - amount);
        return amount;
    }
    return 0;
}

}  // namespace

// ---------------------------------------------------------------------------

double extractDist(float& source, double other, double goal, double& sourceReserved) {
    return extractFrom(source, other, goal, sourceReserved);
}

double extractDist(double& source, double other, double goal, double& sourceReserved) {
    return extractFrom(source, other, goal, sourceReserved);
}

// ---------------------------------------------------------------------------
// The year loop

double iterateIncomeOverDuration(Engine& e) {
    const Plan& p = e.doc.plan;
    // No distribution years (or a schedule length that is not a number): the
    // assets at the Distribution Start Age are what is left.
    if (!(p.distYears > 0) || !std::isfinite(p.distYears)) return p.distStartAssets;

    const ProjectionScope scope(e);
    const SavedProjectionState saved(e);
    ProjectionState& st = e.st;
    SolverState& s = e.solver;
    AlgorithmSettings& alg = e.doc.alg;

    s.seppActive = false;
    s.seppBlocked = !alg.allowSepp;
    resetDeficit(e);
    e.res.firstRMD[0] = 0;
    st.distPayment = 0;
    int seppYearCount = 0;
    s.seppBalance = 0;

    // The employer-plan money set aside under the age-55 rule: never more than
    // the tax-deferred balance holds, and never a negative amount (which would
    // add money to the tax-deferred balance until 60).
    double early = toFutureDollars(e.doc, alg.early401kAmt, p.yearsToRet);
    if (!(early > 0)) early = 0;
    alg.early401kAmt = toSingle(early);
    if (alg.early401kAmt > st.taxDefBal) alg.early401kAmt = st.taxDefBal < 0 ? 0 : st.taxDefBal;
    if (isAge55Eligible(e.doc)) {
        st.taxDefBal -= alg.early401kAmt;
    } else {
        alg.early401kAmt = 0;
    }

    e.res.rewindToRetirement();

    const double f = st.distYearFraction;
    double n = p.distYears;
    if (p.distYears + f >= 1) n = p.distYears + f;
    double yearFraction = 1 - f;
    double yrsSinceDistStart = 0;
    double total = 0;

    const double wholeSteps = std::min(std::trunc(n), kMaxWholeSteps);
    for (int i = 1; i <= wholeSteps; ++i) {
        yrsSinceDistStart += yearFraction;
        total = consumeOneYear(e, yrsSinceDistStart, yearFraction, i);
        if (s.seppActive) {
            ++seppYearCount;
            // At least five payment years, and until the end of a year at 59 or more.
            if (yrsSinceDistStart + p.distStartAge >= 59 && seppYearCount >= 5) {
                s.seppActive = false;
                st.distPayment = 0;
                s.seppBalance = 0;
            }
        }
        yearFraction = 1;
    }
    // The last, partial step ends exactly at the life expectancy.
    if (n > std::trunc(n)) {
        total = consumeOneYear(e, p.distYears, n - std::trunc(n), static_cast<int>(wholeSteps) + 1);
    }
    return total;
}

// ---------------------------------------------------------------------------
// One year

// Every rule a year runs that is compiled with this file (see
// src/engine/CMakeLists.txt) is compiled into this one function, so that the
// year's figures pass from rule to rule in registers.
[[gnu::flatten]] double consumeOneYear(Engine& e, double yrsSinceDistStart, double partialYr,
                                       int step) {
    PlanDocument& doc = e.doc;
    const Plan& p = doc.plan;
    AlgorithmSettings& alg = doc.alg;
    ProjectionState& st = e.st;
    SolverState& s = e.solver;

    DistYear y;
    y.yrsSinceDistStart = yrsSinceDistStart;
    y.partialYr = partialYr;
    y.step = step;

    setTrialYearReturns(e, yrsSinceDistStart);
    st.yearFraction = partialYr;

    // The need counts its inflation from the distribution start.
    y.incomeNeed = partialYr * toFutureDollars(doc, p.goalIncome, yrsSinceDistStart);

    y.yrsSinceBegin = (p.distStartAge - p.curAge) + yrsSinceDistStart;
    y.age = p.curAge + y.yrsSinceBegin;
    y.remainingYears = p.distYears - yrsSinceDistStart;
    EngineMemo::DistributionGrowth& growth = e.memo.distributionGrowth;
    if (!growth.known || !sameBits(growth.partialYr, partialYr) ||
        !sameBits(growth.inflation, p.inflation) || !sameBits(growth.postROI, p.postROI)) {
        growth.stepDeflator = 1 / (1 + partialYr * p.inflation / 100);
        growth.realGrowth = (1 + partialYr * p.postROI / 100) * growth.stepDeflator;
        growth.partialYr = partialYr;
        growth.inflation = p.inflation;
        growth.postROI = p.postROI;
        growth.known = true;
    }
    y.stepDeflator = growth.stepDeflator;
    y.realGrowth = growth.realGrowth;
    y.otherIncome = partialYr * toFutureDollarsForYear(doc, p.otherIncome, y.yrsSinceBegin);
    applySpendingReduction(e, y.incomeNeed, y.age);

    y.filingStatus = taxStatusIndex(doc.controls.filingStatus);
    // Formed in double: the product of two Singles must not be rounded to single precision.
    y.seppBase = static_cast<double>(st.taxDefBal) * alg.seppShare;

    // From 60 the set-aside employer-plan money is ordinary tax-deferred money.
    if (y.age >= 60) {
        st.taxDefBal += alg.early401kAmt;
        alg.early401kAmt = 0;
    }

    const double ysb = y.yrsSinceBegin;
    const float t = static_cast<float>(ysb);

    // Generic amounts (Social Security among them) supply the need directly.
    double genericTaxable = 0;
    const double generic = genEventsForYear(e, t, genericTaxable);
    y.incomeNeed -= partialYr * toFutureDollarsForYear(doc, generic, ysb);

    double taxableEventsTaxable = 0;
    const double taxableEvents = taxableEventsForYear(e, t, taxableEventsTaxable);
    y.taxableEventIncome =
        partialYr * toFutureDollarsForYear(doc, p.otherIncome + taxableEvents, ysb);

    seppStartTest(e, y);

    st.taxableBal = toSingle(st.taxableBal + y.taxableEventIncome);

    double taxFreeTaxable = 0;
    const double taxFreeEvents = taxFreeEventsForYear(e, t, taxFreeTaxable);
    y.taxFreeIncome = partialYr * toFutureDollarsForYear(doc, taxFreeEvents, ysb);
    y.taxFreePenaltyBase = partialYr * toFutureDollarsForYear(doc, st.penaltyBase, ysb);
    if (y.taxFreeIncome != 0) {
        const double after = st.taxFreeBal + y.taxFreeIncome;
        // The Roth share is rescaled to the new balance; a balance that the
        // events empty exactly has no share to rescale, but the events still
        // move the money. The product of the two Singles is formed in double
        // and must not be rounded to single precision before the division.
        if (after != 0) {
            st.rothShare = toSingle(static_cast<double>(st.rothShare) * st.taxFreeBal / after);
        }
        st.taxFreeBal = toSingle(after);
        if (st.rothShare > 1) st.rothShare = 1;
        if (toSingle(st.rothEarnings) > st.taxFreeBal) st.rothEarnings = st.taxFreeBal;
    }

    // The evaluator has already applied the step length to the conversions.
    y.conversionAmount = toFutureDollarsForYear(doc, st.eventConversionTotal, ysb);

    double taxDefTaxable = 0;
    const double taxDefEvents = taxDefEventsForYear(e, t, taxDefTaxable);
    y.taxDefIncome = partialYr * toFutureDollarsForYear(doc, taxDefEvents, ysb);
    y.taxDefPenaltyBase = partialYr * toFutureDollarsForYear(doc, st.penaltyBase, ysb);

    y.eventTaxableIncome =
        partialYr *
        toFutureDollarsForYear(
            doc, genericTaxable + taxableEventsTaxable + taxFreeTaxable + taxDefTaxable, ysb);

    seppConvertAndPayment(e, y);
    calcBracketRoom(e, y);
    policyWithdrawal(e, y);
    if (s.seppActive) s.seppBalance -= st.distPayment;
    excessAndRothConversion(e, y);

    y.availTaxFree = st.taxFreeBal - st.rothEarnings;
    if (y.availTaxFree > st.taxFreeBal) y.availTaxFree = st.taxFreeBal;

    if (!isFlexibleBorrowing(alg)) repayDebtAndReserveEvents(e, y);

    if (y.age < 60) {
        drawBefore60(e, y);
    } else {
        drawFrom60(e, y);
    }

    y.tax += y.penalty;
    y.taxableTotal = y.taxableNeed + y.taxableTax + y.taxablePen;
    y.taxFreeTotal = y.taxFreeNeed + y.taxFreeTax + y.taxFreePen;
    y.taxDefTotal = y.taxDefNeed + y.taxDefTax + y.taxDefPen;

    s.yearShortfall =
        (y.taxableTotal + y.taxFreeTotal + y.taxDefTotal) - (y.incomeNeed + y.tax + y.excessTaxDef);
    checkBorrowingPost(e);
    // What the balances could not supply is borrowed against the taxable money.
    if (s.yearShortfall < -10) {
        st.borrowed = true;
        st.taxableBal = toSingle(st.taxableBal + s.yearShortfall);
        s.borrowedTaxablePost = true;
    }

    y.total = static_cast<double>(st.taxableBal) + st.taxFreeBal + st.taxDefBal + alg.early401kAmt;

    const float taxDefShown = st.taxDefBal + alg.early401kAmt;
    e.res.addResultRow(
        t, y.total, st.taxableBal, st.taxFreeBal, taxDefShown,
        (y.taxableTotal - (y.excessTaxDef - y.rothConversion)) - y.taxableEventIncome,
        (y.taxFreeTotal - y.rothConversion) - y.taxFreeIncome, y.taxDefTotal - y.taxDefIncome,
        y.tax, y.penaltyFlag, s.seppActive, st.rothEarnings, st.distPayment);
    e.res.addDetailColumns(
        y.otherIncome,
        toFutureDollars2(doc, calcDeductions(e, ysb, y.filingStatus, y.taxableIncome), ysb),
        y.penalty, s.yearShortfall, y.taxableIncome, y.rothConversion);

    // The next step starts from the yearly payment again.
    if ((ysb <= 1 || s.seppActive) && partialYr > 0) {
        st.distPayment = toSingle(st.distPayment / partialYr);
    }
    return y.total;
}

// ---------------------------------------------------------------------------
// 72(t) payments and required distributions

void seppStartTest(Engine& e, DistYear& y) {
    const PlanDocument& doc = e.doc;
    const AlgorithmSettings& alg = doc.alg;
    ProjectionState& st = e.st;
    SolverState& s = e.solver;

    if (s.seppActive || s.seppBlocked) return;
    if (!(y.age < 58)) return;
    if (alg.seppWaitAge && y.age < alg.seppMinAge) return;
    if (!(y.seppBase > 0)) return;
    if (!alg.accelSepp &&
        !(st.taxableBal + y.taxableEventIncome + alg.early401kAmt < 2 * y.incomeNeed)) {
        return;
    }

    double years = roundUp(60 - y.age);
    if (years < 5) years = 5;

    const bool fixedPayment = alg.seppAmortize || alg.seppAnnuity;
    if (alg.seppAmortize) {
        st.distPayment = toSingle(seppPayment(y.seppBase, alg.seppRate, y.age));
    } else if (alg.seppAnnuity) {
        // A factor of 0 gives an unbounded payment, which the limit below marks.
        st.distPayment = toSingle(vbTrunc(y.seppBase / alg.seppAnnuityFactor));
    } else {
        calcRmd(e, y.age, y.seppBase);
    }

    if (fixedPayment) {
        // The payment must last the 72(t) years at the real post-retirement return.
        const double r = st.postGrowth / (1 + inflationBoxRate(doc) / 100) - 1;
        const double limit =
            r == 0 ? y.seppBase / years : vbTrunc(r * y.seppBase / (1 - std::pow(1 + r, -years)));
        if (!(st.distPayment <= limit)) st.distPayment = toSingle(kInfeasible);
    }

    const double otherAssets = availableAssets(e, y.yrsSinceBegin, y.age, years);
    double taxedPayment = st.distPayment;
    const double net = otherAssets / years + st.distPayment -
                       calcTax(e, taxedPayment, y.yrsSinceBegin, y.filingStatus);
    if (std::fabs(net - y.incomeNeed) < 1) s.seppNearFit = true;

    // A payment found unsustainable never starts a 72(t) plan, near fit or not:
    // it would lock the 72(t) balance away for years while paying nothing.
    const bool feasible = st.distPayment >= 0;
    if (feasible && (s.seppNearFit || net >= y.incomeNeed)) {
        s.seppActive = true;
        s.seppBalance = y.seppBase;
    } else {
        st.distPayment = 0;
    }
    // The payment step multiplies it back, so the starting step pays the amount found.
    st.distPayment = toSingle(st.distPayment / y.stepDeflator);
}

double availableAssets(Engine& e, double yrsSinceBegin, double loopAge, double annYrs) {
    const PlanDocument& doc = e.doc;
    const Plan& p = doc.plan;
    ProjectionState& st = e.st;

    double taxable = st.taxableBal;
    double taxFree = st.taxFreeBal;
    double otherTaxDef = (1.0 - static_cast<double>(doc.alg.seppShare)) * st.taxDefBal;
    const double distPayment = st.distPayment;

    // The first year is this step; the years after it are whole years.
    std::optional<WholeYearLookAhead> laterYears;
    for (double a = loopAge; a <= loopAge + annYrs - 1; a += 1) {
        if (a > loopAge && !laterYears) laterYears.emplace(e);
        const float t = static_cast<float>(a - p.curAge);
        const double d = toFutureDollarsForYear(doc, taxDefEventsNet(e, t), yrsSinceBegin);
        const double c = toFutureDollarsForYear(doc, st.eventConversionTotal, yrsSinceBegin);
        if (c > otherTaxDef) return kInfeasible;
        otherTaxDef -= c;
        if (-d > distPayment + otherTaxDef) return kInfeasible;
        if (d > 0) {
            otherTaxDef += d;
        } else if (distPayment + d < 0) {
            // Event withdrawals are met from the payment first.
            otherTaxDef += distPayment + d;
        }
        double inflow = taxableEventsNet(e, t);
        inflow += genEventsNet(e, t);
        taxable += toFutureDollarsForYear(doc, inflow + p.otherIncome, yrsSinceBegin);
        taxFree += toFutureDollarsForYear(doc, taxFreeEventsNet(e, t), yrsSinceBegin);
    }
    return taxable + taxFree + otherTaxDef;
}

void seppConvertAndPayment(Engine& e, DistYear& y) {
    AlgorithmSettings& alg = e.doc.alg;
    ProjectionState& st = e.st;
    const SolverState& s = e.solver;

    if (alg.seppToMinDist && s.seppActive && (alg.seppAmortize || alg.seppAnnuity)) {
        bool convert = false;
        if (alg.seppConvertAge > 0) {
            convert = alg.seppConvertAge <= y.age && y.age < alg.seppConvertAge + 1;
        } else if (alg.seppConvertAge == 0) {
            // "When safe": the taxable money alone would carry the plan to 60,
            // or the 72(t) account can no longer pay the fixed amount.
            convert = st.taxableBal > (60 - y.age) * y.incomeNeed || s.seppBalance < st.distPayment;
        }
        if (convert) {
            const double at = y.yrsSinceBegin;
            e.res.seppConvertRow = std::isfinite(at) && at > 0 ? static_cast<float>(at) : 0.0f;
            alg.seppAmortize = false;
            alg.seppAnnuity = false;
        }
    }

    if (s.seppActive) {
        // A fixed payment keeps its nominal value, so it shrinks in today's dollars.
        st.distPayment = toSingle(st.distPayment * y.stepDeflator);
        calcRmd(e, y.age, s.seppBalance);
    } else if (y.age > 70.5) {
        calcRmd(e, y.age, st.taxDefBal);
    } else {
        st.distPayment = 0;
    }
    if (y.yrsSinceBegin <= 1 || s.seppActive)
        st.distPayment = toSingle(st.distPayment * y.partialYr);
}

// ---------------------------------------------------------------------------
// Tax-deferred withdrawal policy and Roth conversion

void calcBracketRoom(Engine& e, DistYear& y) {
    const PlanDocument& doc = e.doc;
    const Plan& p = doc.plan;
    const AlgorithmSettings& alg = doc.alg;
    const ProjectionState& st = e.st;

    y.bracketRoom = 0;
    if (!(alg.tdWithdrawMin >= 0 && (alg.allowEarlyTD || y.age >= 60))) return;

    const double ysb = y.yrsSinceBegin;
    double excessTaxable = st.taxableBal - y.incomeNeed;
    if (excessTaxable < 0) excessTaxable = 0;
    if (st.taxableBal < 0) excessTaxable = st.taxableBal;
    const double estimate =
        (y.realGrowth - 1) * excessTaxable + y.otherIncome + y.eventTaxableIncome;

    double top = policyBracketTop(e, y.filingStatus);
    if (y.yrsSinceDistStart < 1) top *= y.partialYr;
    const double deductions = calcDeductions(e, ysb, y.filingStatus, estimate);
    double room = toFutureDollars2(doc, top + deductions, ysb) - estimate;

    if (socialSecurityPaid(doc, y.age)) {
        // The Social Security base amount stays fixed in nominal dollars.
        const double limit =
            (e.memo.power(static_cast<double>(st.deflator), ysb) * doc.tax.ssTaxBase[y.filingStatus] +
             room - y.partialYr * toFutureDollarsForYear(doc, p.ssIncome, ysb) / 2 - estimate) /
            2;
        if (limit < room) room = limit;
    }
    // Growth on taxable money left over is taxed too; a growth factor of 0 or
    // less (a return of -100%) has no such growth to allow for.
    if (excessTaxable > 0 && y.realGrowth > 0) room /= y.realGrowth;
    if (excessTaxable == 0 && !alg.rothConvert && y.realGrowth > 0) {
        const double left = st.taxableBal - (y.incomeNeed - room);
        if (left > 0) room -= (y.realGrowth - 1) * left / y.realGrowth;
    }
    // An event withdrawal counts as obtained in the policy draw; add it back.
    if (y.taxDefIncome < 0) room -= y.taxDefIncome;
    room -= alg.early401kAmt;
    room -= y.conversionAmount + st.distPayment;
    if (!(room > 0)) room = 0;
    y.bracketRoom = room;
}

void policyWithdrawal(Engine& e, DistYear& y) {
    ProjectionState& st = e.st;
    st.taxDefBal = toSingle(st.taxDefBal + y.taxDefIncome);
    double none = 0;
    y.taxDefNeed = extractDist(st.taxDefBal, -y.taxDefIncome,
                               y.bracketRoom + y.conversionAmount + st.distPayment, none);
}

void excessAndRothConversion(Engine& e, DistYear& y) {
    ProjectionState& st = e.st;
    y.excessTaxDef = 0;
    y.rothConversion = 0;
    if (!(y.taxDefNeed > y.incomeNeed)) return;

    y.excessTaxDef = y.taxDefNeed - y.incomeNeed;
    if (e.solver.seppActive || !e.doc.alg.rothConvert) {
        st.taxableBal = toSingle(st.taxableBal + y.excessTaxDef);
        return;
    }
    double conversion = std::min(y.excessTaxDef, y.bracketRoom);
    // The excess repays borrowing first.
    if (st.taxableBal < 0) conversion += st.taxableBal;
    if (conversion < 0) conversion = 0;
    y.rothConversion = conversion;
    st.taxFreeBal = toSingle(st.taxFreeBal + conversion);
    st.rothEarnings += conversion;
    st.taxableBal = toSingle(st.taxableBal + y.excessTaxDef - conversion);
}

void reserveForLaterYears(Engine& e, DistYear& y) {
    const PlanDocument& doc = e.doc;
    const Plan& p = doc.plan;
    const AlgorithmSettings& alg = doc.alg;
    const ProjectionState& st = e.st;
    const double g = (1 + p.postROI / 100) * st.deflator;

    if (alg.tdWithdrawMin >= 0) {
        const int status = y.filingStatus;
        const double sum = laterYearsRoom(e, y, g, status, policyBracketTop(e, status));
        if (sum > y.reserveTaxDef) y.reserveTaxDef = sum;
    }
    if (alg.deferTaxes) {
        y.reserveTaxDef +=
            finiteOrZero(toFutureDollarsForYear(doc, p.endAssets, y.yrsSinceDistStart) /
                         std::pow(g, 1 + y.remainingYears));
    }
    y.laterYearsOwed = false;
}

// ---------------------------------------------------------------------------
// Debt repayment, event reserves, withdrawals, tax, growth, borrowing

void repayDebtAndReserveEvents(Engine& e, DistYear& y) {
    const PlanDocument& doc = e.doc;
    const Plan& p = doc.plan;
    const AlgorithmSettings& alg = doc.alg;
    ProjectionState& st = e.st;

    for (float* balance : {&st.taxableBal, &st.taxDefBal, &st.taxFreeBal}) {
        if (*balance < -1) {
            y.incomeNeed -= *balance;
            *balance = 0;
        }
    }

    const double g = (1 + p.postROI / 100) * st.deflator;
    // Future event withdrawals are kept back at their present value; under
    // level 1 future deposits lower the reserve too.
    const float lastYear = addEventReserves(e, y, g, alg.borrowLevel == 1);
    // The scratch values of the events evaluation as the last later year's
    // four evaluations leave them.
    const WholeYearLookAhead laterYears(e);
    genEventsNet(e, lastYear);
    taxableEventsNet(e, lastYear);
    taxDefEventsNet(e, lastYear);
    taxFreeEventsNet(e, lastYear);
}

void drawBefore60(Engine& e, DistYear& y) {
    ProjectionState& st = e.st;
    AlgorithmSettings& alg = e.doc.alg;
    const double seppBalance = e.solver.seppBalance;
    const bool force = alg.forceBorrow;
    const double need = y.incomeNeed;
    double none = 0;

    // Penalty-free money first: taxable, the age-55 set-aside, the tax-free
    // money other than the Roth earnings.
    y.taxableNeed = extractDist(st.taxableBal, y.taxDefNeed, need, y.reserveTaxable);
    y.earlyNeed = extractDist(alg.early401kAmt, y.taxableNeed + y.taxDefNeed, need, none);
    y.taxDefNeed += y.earlyNeed;
    y.taxFreeNeed =
        drawAvailableTaxFree(st, y, y.taxableNeed + y.taxDefNeed, need, y.reserveTaxFree);
    if (!force) {
        double reserve = seppBalance + y.reserveTaxDef;
        y.taxDefNeed += extractDist(st.taxDefBal, needDraws(y), need, reserve);
        y.rothNeed = extractDist(st.taxFreeBal, needDraws(y), need, y.reserveTaxFree);
        y.taxFreeNeed += y.rothNeed;
    }
    // Then the reserves are given up, unless borrowing is Flexible.
    if (!isFlexibleBorrowing(alg)) {
        none = 0;
        y.taxableNeed += extractDist(st.taxableBal, needDraws(y), need, none);
        y.taxFreeNeed += drawAvailableTaxFree(st, y, needDraws(y), need, none);
        if (!force) {
            double reserve = seppBalance;
            y.taxDefNeed += extractDist(st.taxDefBal, needDraws(y), need, reserve);
            const double u = extractDist(st.taxFreeBal, needDraws(y), need, none);
            y.rothNeed += u;
            y.taxFreeNeed += u;
        }
    }

    taxAndGrowth(e, y);
    payTaxBefore60(e, y);
    payPenalty(e, y);
}

void drawFrom60(Engine& e, DistYear& y) {
    ProjectionState& st = e.st;
    const double seppBalance = e.solver.seppBalance;
    const double need = y.incomeNeed;

    y.taxableNeed = extractDist(st.taxableBal, y.taxDefNeed, need, y.reserveTaxable);
    // The reserve for later years matters only to a draw that can take
    // something; until one can, it is not worked out (payTaxFrom60).
    if (drawCanTake(y.taxableNeed + y.taxDefNeed, need)) {
        reserveForLaterYears(e, y);
    } else {
        y.laterYearsOwed = true;
    }
    double reserve = seppBalance + y.reserveTaxDef;
    y.taxDefNeed += extractDist(st.taxDefBal, y.taxableNeed + y.taxDefNeed, need, reserve);
    y.taxFreeNeed =
        extractDist(st.taxFreeBal, y.taxableNeed + y.taxDefNeed, need, y.reserveTaxFree);
    if (!isFlexibleBorrowing(e.doc.alg)) {
        double none = 0;
        y.taxableNeed += extractDist(st.taxableBal, needDraws(y), need, none);
        reserve = seppBalance;
        y.taxDefNeed += extractDist(st.taxDefBal, needDraws(y), need, reserve);
        y.taxFreeNeed += extractDist(st.taxFreeBal, needDraws(y), need, none);
    }

    taxAndGrowth(e, y);
    payTaxFrom60(e, y);
}

void taxAndGrowth(Engine& e, DistYear& y) {
    const PlanDocument& doc = e.doc;
    const Plan& p = doc.plan;
    AlgorithmSettings& alg = e.doc.alg;
    ProjectionState& st = e.st;

    y.taxableIncome = y.otherIncome + y.eventTaxableIncome + y.taxDefNeed + y.rothNeed;
    // The year's earnings on the taxable money left after the need draws.
    if (st.taxableBal > 0) y.taxableIncome += (y.realGrowth - 1) * st.taxableBal;
    y.tax = calcTax(e, y.taxableIncome, y.yrsSinceBegin, y.filingStatus);

    // Simple interest over the step; a negative balance grows at the borrowing rate.
    const double borrowGrowth = (1 + y.partialYr * alg.borrowRate / 100) * y.stepDeflator;
    const auto grow = [&](float& balance) {
        balance = toSingle(balance * (balance >= 0 ? y.realGrowth : borrowGrowth));
    };
    grow(st.taxableBal);
    grow(st.taxDefBal);
    e.solver.seppBalance *= y.realGrowth;
    alg.early401kAmt = toSingle(alg.early401kAmt * y.realGrowth);

    // The Roth earnings can only be drawn freely from 60.
    if (y.age < 60 && st.taxFreeBal > 0) {
        double share = (y.taxFreeNeed + st.taxFreeBal) * st.rothShare / st.taxFreeBal;
        if (share > 1) share = 1;
        st.rothShare = toSingle(share);
        y.rothValue = static_cast<double>(st.taxFreeBal) * st.rothShare * y.stepDeflator;
        y.rothGain = y.rothValue * p.postROI * y.partialYr / 100;
        st.rothEarnings = st.rothEarnings * y.stepDeflator + y.rothGain;
    } else {
        st.rothShare = 0;
        st.rothEarnings = 0;
    }
    grow(st.taxFreeBal);
    if (toSingle(st.rothEarnings) > st.taxFreeBal) st.rothEarnings = st.taxFreeBal;
    if (st.taxFreeBal > 0) st.rothShare = toSingle((y.rothGain + y.rothValue) / st.taxFreeBal);
}

void checkBorrowingPost(Engine& e) {
    SolverState& s = e.solver;
    const ProjectionState& st = e.st;
    if (st.taxableBal < -10 && (s.borrowedTaxablePost || st.taxableBal < s.lastTaxableBal)) {
        s.borrowedTaxablePost = true;
    }
    if (st.taxDefBal < -10 && (s.borrowedTaxDefPost || st.taxDefBal < s.lastTaxDefBal)) {
        s.borrowedTaxDefPost = true;
    }
    if (st.taxFreeBal < -10 && (s.borrowedTaxFreePost || st.taxFreeBal < s.lastTaxFreeBal)) {
        s.borrowedTaxFreePost = true;
    }
    s.lastTaxableBal = st.taxableBal;
    s.lastTaxDefBal = st.taxDefBal;
    s.lastTaxFreeBal = st.taxFreeBal;
}

}  // namespace kv
