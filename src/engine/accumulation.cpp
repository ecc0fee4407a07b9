#include "engine/accumulation.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/events_eval.h"
#include "engine/life_expectancy.h"
#include "engine/money_rules.h"
#include "engine/monte_carlo.h"

namespace kv {

namespace {

// After-tax factor of savings: with "Deduct Taxes from Savings" checked, a
// positive contribution (and the year's growth with it) is reduced by the
// combined tax rate.
double afterTaxFactor(const Plan& p, double contribution) {
    if (contribution > 0 && p.taxesFromSavings == 1) return 1.0 - p.fedTaxRate / 100.0;
    return 1.0;
}

// Growth factor of a balance: the return in use while it is not negative, the
// borrowing rate once it is.
double growthFactor(const Engine& e, double balance) {
    if (balance >= 0) return e.st.preGrowth;
    return 1.0 + e.doc.alg.borrowRate / 100.0;
}

// One step of the accumulation schedule. Row numbers follow the steps.
struct Step {
    int row = 0;
    double length = 0;         // the step's length in years (after retirement for a split step)
    bool holdsRetirement = false;
    double beforeRetirement = 0;  // split step: the part up to the retirement date
    bool split = false;           // retirement falls inside the step and yearsToRet > 0
    bool postRetirement = false;  // alignment off: a step between retirement and distribution start
};

// The steps never outnumber the results rows.
constexpr int kMaxSteps = kLastResultRow;

// A remainder of 0.01 year or less makes no step; a larger one makes a partial last step.
double roundStepCount(double n) {
    const double whole = std::trunc(n);
    return n - whole > 0.01 ? n + 1 : whole;
}

// Walks the accumulation schedule, calling visit(step) for each step in order,
// without storing it (a projection allocates nothing). Returns, for the
// calendar-aligned schedule, whether some step held the retirement date.
template <typename Visit>
bool forEachStep(const Engine& e, Visit&& visit) {
    const Plan& p = e.doc.plan;
    const double f = e.st.firstYearFraction;
    const double R = p.yearsToRet;
    if (!std::isfinite(R) || !std::isfinite(p.distStartAge) || !std::isfinite(f)) return false;

    if (e.doc.alg.calendarYears) {
        bool retirementInAStep = false;
        double n = f + p.distStartAge - static_cast<double>(p.curAge);
        double r = f + R;
        if (n <= 1) {
            n -= f;
            r -= f;
        }
        n = roundStepCount(n);
        double yf = 1 - f;
        for (int i = 1; i <= n && i <= kMaxSteps; ++i) {
            Step step;
            step.row = i;
            if (n - i > 0 && n - i < 1) yf = n - i;
            if (i - r > 0 && i - r <= 1) {
                step.holdsRetirement = true;
                retirementInAStep = true;
                if (R > 0) {
                    step.split = true;
                    step.beforeRetirement = r < 1 ? R : 1 - (i - r);
                    yf = yf - step.beforeRetirement;
                }
            }
            step.length = yf;
            visit(step);
            yf = 1;
        }
        return retirementInAStep;
    }

    int row = 0;
    if (R > 0) {
        double n = R + f;
        if (n < 1) n = R;
        if (n != std::trunc(n)) n += 1;
        double yf = 1 - f;
        for (int i = 1; i <= n && row < kMaxSteps; ++i) {
            if (n - i > 0 && n - i < 1) yf = n - i;
            Step step;
            step.row = ++row;
            step.length = yf;
            visit(step);
            yf = 1;
        }
    }
    double g = p.distStartAge - (static_cast<double>(p.curAge) + R);
    double yf = 1;
    if (R == 0 && g + f >= 1) {
        g += f;
        yf = 1 - f;
    }
    g = roundStepCount(g);
    for (int i = 1; i <= g && row < kMaxSteps; ++i) {
        if (g - i > 0 && g - i < 1) yf = g - i;
        Step step;
        step.row = ++row;
        step.length = yf;
        step.postRetirement = true;
        visit(step);
        yf = 1;
    }
    return false;
}

// The category-specific part of a walk: the growth rule and the row it writes.
// Each category's walk is compiled on its own, without a choice to make at
// every step.
enum class Category { Taxable, TaxDef, TaxFree };

template <Category cat>
struct Walk {
    Engine& e;
    float balance = 0;
    double savings = 0;  // the yearly savings, 0 from retirement on
    float* atRet = nullptr;
    float t = 0;
    bool rmdApplied = false;

    // The balance moves by the step's share of a full year's growth.
    void grow(double stepSavings, double yf) {
        e.st.yearFraction = yf;
        const float old = balance;
        float bal = balance;
        float tt = t;
        double full = 0;
        switch (cat) {
            case Category::Taxable:
                full = growTaxable(e, bal, tt, stepSavings);
                break;
            case Category::TaxDef:
                full = growTaxDef(e, bal, tt, stepSavings, rmdApplied);
                break;
            case Category::TaxFree: {
                // The tax-free events of the step judge a withdrawal against
                // the balance the step starts from.
                e.st.taxFreeBal = balance;
                const double before = e.st.rothEarnings;
                full = growTaxFree(e, bal, tt, stepSavings);
                e.st.rothEarnings = before + yf * (e.st.rothEarnings - before);
                break;
            }
        }
        balance = static_cast<float>(old + yf * (full - old));
    }

    void addRow(double savingsFigure) {
        switch (cat) {
            case Category::Taxable:
                e.res.addTaxableRow(t, balance, savingsFigure);
                break;
            case Category::TaxDef:
                e.res.addTaxDefRow(balance, rmdApplied, savingsFigure, e.st.distPayment);
                if (balance < -10) e.solver.borrowedTaxDefPre = true;
                break;
            case Category::TaxFree:
                e.res.addTaxFreeRow(balance, savingsFigure, e.st.rothEarnings);
                if (balance < -10) e.solver.borrowedTaxFreePre = true;
                break;
        }
    }
};

// Walks the schedule once for the given category walks. Each walk does, step
// by step, exactly what it would do on its own; they only share the switch to
// the post-retirement return, and each step's row. The walks must not read
// what another one writes: only the category walks of a plan without Roth
// conversions (whose events carry a running total from one walk to the next)
// go together.
template <typename... W>
void runWalks(Engine& e, W&... w) {
    e.res.resetRowCounter();
    const PlanDocument& doc = e.doc;
    // Every walk writes the same row of the step.
    const auto addRows = [&](auto&&... figures) {
        const short row = e.res.resRow;
        ((e.res.resRow = row, w.addRow(figures)), ...);
    };
    const auto retire = [&] {
        ((*w.atRet = w.balance), ...);
        usePostRoi(e);
    };

    if (doc.alg.calendarYears) {
        ((*w.atRet = w.balance), ...);
        const bool retirementInAStep = forEachStep(e, [&](const Step& step) {
            const double yf = step.length;
            if (step.split) {
                const double before = step.beforeRetirement;
                ((w.t = static_cast<float>(w.t + before), w.grow(w.savings, before)), ...);
                retire();
                ((w.t = static_cast<float>(w.t + yf), w.grow(0, yf)), ...);
                addRows(before * toFutureDollarsForYear(doc, w.savings, w.t)...);
                ((w.savings = 0), ...);
                return;
            }
            if (step.holdsRetirement) {
                retire();
                ((w.savings = 0), ...);
            }
            if (yf > 0) {
                ((w.t = static_cast<float>(w.t + yf), w.grow(w.savings, yf)), ...);
                addRows(yf * toFutureDollarsForYear(doc, w.savings, w.t)...);
            }
        });
        if (!retirementInAStep) retire();
    } else {
        bool retired = false;
        forEachStep(e, [&](const Step& step) {
            if (step.postRetirement && !retired) {
                retire();
                retired = true;
            }
            const double yf = step.length;
            ((w.t = static_cast<float>(w.t + yf),
              w.grow(step.postRetirement ? 0.0 : w.savings, yf)), ...);
            addRows(yf * toFutureDollarsForYear(doc, step.postRetirement ? 0.0 : w.savings, w.t)...);
        });
        if (!retired) retire();
    }
    restorePreRoi(e);
    e.st.yearFraction = 1;
}

Walk<Category::Taxable> taxableWalk(Engine& e) {
    const Plan& p = e.doc.plan;
    return {e, p.taxableAssets, p.taxableContrib, &e.st.taxableAtRet};
}

Walk<Category::TaxDef> taxDefWalk(Engine& e) {
    const Plan& p = e.doc.plan;
    e.res.firstRMD[0] = 0;
    // The rows record this projection's own payments: none until a required
    // distribution falls due, whatever the last projection ended with.
    e.st.distPayment = 0;
    return {e, p.taxDefAssets, p.taxDefContrib, &e.st.taxDefAtRet};
}

Walk<Category::TaxFree> taxFreeWalk(Engine& e) {
    const Plan& p = e.doc.plan;
    calcRothShares(e);
    return {e, p.taxFreeAssets, p.taxFreeContrib, &e.st.taxFreeAtRet};
}

// A Roth conversion adds to a running total in every column it has an amount
// in, and the total runs on from one category walk to the next.
bool anyRothConversion(const FinancialEvents& ev) {
    const int last = userEventCount(ev);
    for (int i = 0; i <= last; ++i) {
        if (!ev.evOff[i] && ev.evTaxDef[i] < 0 && ev.evTaxFree[i] > 0) return true;
    }
    return false;
}

// The running generic-event effects of one sumGenEvents run.
struct GenericEffects {
    double cumTaxable = 0, cumTaxFree = 0, cumTaxDef = 0, cumEarnings = 0;
};

double carryFactor(double previousBalance, double growth, double borrowGrowth) {
    return previousBalance > 0 ? growth : borrowGrowth;
}

// Takes what a withdrawal stage can from `available`; returns the part still
// to take (between a and 0) and stores what the stage took.
double shortfallAfter(double available, double a) {
    double u = available + a;
    if (u > 0) u = 0;
    if (u < a) u = a;
    return u;
}

void applyYearEvents(Engine& e, GenericEffects& c, int i, double t) {
    setTrialYearReturns(e, t);
    const Plan& p = e.doc.plan;
    ResultsTable& r = e.res;
    const double yf = e.st.yearFraction;
    // The step's growth factors, the same for every step of the same length.
    EngineMemo::AccumulationGrowth& growth = e.memo.accumulationGrowth;
    const bool taxed = p.taxesFromSavings == 1;
    const float borrowRate = e.doc.alg.borrowRate;
    if (!growth.known || !sameBits(growth.yf, yf) || !sameBits(growth.preROI, p.preROI) ||
        !sameBits(growth.inflation, p.inflation) || !sameBits(growth.fedTaxRate, p.fedTaxRate) ||
        !sameBits(growth.borrowRate, borrowRate) || growth.afterTax != taxed) {
        const double afterTax = taxed ? 1.0 - p.fedTaxRate / 100.0 : 1.0;
        const double deflate = 1 + yf * p.inflation / 100.0;
        growth.g1 = (1 + yf * afterTax * p.preROI / 100.0) / deflate;
        growth.g2 = (1 + yf * p.preROI / 100.0) / deflate;
        growth.gb = (1 + yf * static_cast<double>(borrowRate) / 100.0) / deflate;
        growth.yf = yf;
        growth.preROI = p.preROI;
        growth.inflation = p.inflation;
        growth.fedTaxRate = p.fedTaxRate;
        growth.borrowRate = borrowRate;
        growth.afterTax = taxed;
        growth.known = true;
    }
    const double g1 = growth.g1;
    const double g2 = growth.g2;
    const double gb = growth.gb;

    c.cumTaxable *= carryFactor(r.resTaxable[i - 1], g1, gb);
    c.cumTaxFree *= carryFactor(r.resTaxFree[i - 1], g2, gb);
    c.cumTaxDef *= carryFactor(r.resTaxDef[i - 1], g2, gb);
    c.cumEarnings *= carryFactor(r.resRothBasis[i - 1], g2, gb);

    r.resTaxable[i] += c.cumTaxable;
    r.resTaxFree[i] += c.cumTaxFree;
    r.resTaxDef[i] += c.cumTaxDef;
    r.resRothBasis[i] += c.cumEarnings;

    const float tt = static_cast<float>(t);
    double a = yf * toFutureDollarsForYear(e.doc, genEventsNet(e, tt), t) * e.st.deflator;
    if (!std::isfinite(a)) a = 0;
    if (a >= 0) {
        r.resTaxable[i] += a;
        c.cumTaxable += a;
        return;
    }

    // Taxable money first.
    double u = shortfallAfter(r.resTaxable[i], a);
    r.resTaxable[i] += a - u;
    c.cumTaxable += a - u;
    if (u == 0) return;
    a = u;

    // Tax-free money outside the Roth earnings.
    // The Roth earnings stay while other money leaves, so their share of
    // what remains grows.
    const double tf = r.resTaxFree[i];
    u = shortfallAfter(tf - r.resRothBasis[i], a);
    const double left = tf + (a - u);
    if (tf > 0 && left > 0) {
        e.st.rothShare = static_cast<float>(e.st.rothShare * tf / left);
        if (e.st.rothShare > 1) e.st.rothShare = 1;
    }
    r.resTaxFree[i] += a - u;
    c.cumTaxFree += a - u;
    if (u == 0) return;
    a = u;

    // Tax-deferred money, grossed up for federal tax and the early-withdrawal penalty.
    const double grossUp = 1 + p.fedTaxRate / 100.0 + 0.1;
    a *= grossUp;
    u = shortfallAfter(r.resTaxDef[i], a);
    r.resTaxDef[i] += a - u;
    c.cumTaxDef += a - u;
    if (u == 0) return;
    a = u;

    // The Roth earnings, grossed up like tax-deferred money.
    u = shortfallAfter(r.resRothBasis[i], a);
    e.st.rothShare = 1;
    r.resTaxFree[i] += a - u;
    r.resRothBasis[i] += a - u;
    c.cumTaxFree += a - u;
    c.cumEarnings += a - u;
    if (u == 0) return;
    a = u / grossUp;

    // What is left is borrowed against the taxable balance.
    r.resTaxable[i] += a;
    c.cumTaxable += a;
}

void takeRunningBalancesFromRow(Engine& e, int i) {
    e.st.taxableBal = static_cast<float>(e.res.resTaxable[i]);
    e.st.taxDefBal = static_cast<float>(e.res.resTaxDef[i]);
    e.st.taxFreeBal = static_cast<float>(e.res.resTaxFree[i]);
    e.st.rothEarnings = e.res.resRothBasis[i];
}

}  // namespace

// ---------------------------------------------------------------------------
// Growth of one year by tax category

double growTaxable(Engine& e, float& balance, float& t, double contribution) {
    setTrialYearReturns(e, t);
    const Plan& p = e.doc.plan;
    const double b = balance;
    const double m = afterTaxFactor(p, contribution);
    const double net = contribution * m;
    const double events = taxableEventsNet(e, t);
    const double rate = b >= 0 ? p.preROI : static_cast<double>(e.doc.alg.borrowRate);
    // The same factor that reduces the contribution also reduces the growth.
    return (b + (rate * b / 100.0) * m + toFutureDollarsForYear(e.doc, net + events, t)) *
           e.st.deflator;
}

double growTaxDef(Engine& e, float& balance, float& t, double contribution, bool& rmdApplied) {
    setTrialYearReturns(e, t);
    const double b = balance;
    const double events = taxDefEventsNet(e, t);
    double result =
        (growthFactor(e, b) * b + toFutureDollarsForYear(e.doc, contribution + events, t)) *
        e.st.deflator;
    rmdApplied = false;
    // Age at the end of the step, summed as the two floats it is made of.
    const float age = t + e.doc.plan.curAge;
    if (age > 70.5f) {
        calcRmd(e, age, b);
        // A third of the year's required distribution comes off the growth.
        result -= e.st.distPayment / 3.0;
        rmdApplied = true;
    }
    return result;
}

double growTaxFree(Engine& e, float& balance, float& t, double contribution) {
    setTrialYearReturns(e, t);
    const Plan& p = e.doc.plan;
    ProjectionState& st = e.st;
    const double b = balance;
    const double yf = st.yearFraction;
    const double m = afterTaxFactor(p, contribution);
    const double stepInflation = 1.0 + yf * p.inflation / 100.0;

    // Roth part carried in, its growth over the step, and the step's Roth savings.
    const double rothIn = st.rothShare * b / stepInflation;
    const double rothGrowth = yf * p.preROI * rothIn / 100.0;
    const double rothContrib = yf * st.deflator * m * st.rothContribShare *
                               toFutureDollarsForYear(e.doc, contribution, t);

    const double events = taxFreeEventsNet(e, t);
    const double next =
        (growthFactor(e, b) * b + toFutureDollarsForYear(e.doc, contribution * m + events, t)) *
        st.deflator;

    st.rothEarnings = st.rothEarnings / stepInflation + rothGrowth;
    // The balance the caller will store for this step.
    const double stored = b + yf * (next - b);
    if (st.rothEarnings > stored) st.rothEarnings = stored;

    // The share divides by the stored balance, which a partial step can leave at
    // 0 or below even when the full-year balance is positive: such a balance
    // holds no Roth money at all.
    if (next > 0 && stored > 0) {
        // A negative or undefined share holds nothing; the share is at most 1.
        st.rothShare = shareOf(rothIn + rothContrib + rothGrowth, stored);
    } else {
        st.rothShare = 0;
        st.rothEarnings = 0;
    }
    if (!std::isfinite(st.rothEarnings)) st.rothEarnings = 0;
    return next;
}

float sumTaxable(Engine& e) {
    auto w = taxableWalk(e);
    runWalks(e, w);
    return w.balance;
}

float sumTaxDeferred(Engine& e) {
    auto w = taxDefWalk(e);
    runWalks(e, w);
    return w.balance;
}

float sumTaxFree(Engine& e) {
    auto w = taxFreeWalk(e);
    runWalks(e, w);
    return w.balance;
}

// Every rule the savings years run that is compiled with this file (see
// src/engine/CMakeLists.txt) is compiled into this one function, so that a
// step's figures pass from rule to rule in registers.
[[gnu::flatten]] void calcNetWorth(Engine& e) {
    const ProjectionScope scope(e);
    if (anyRothConversion(e.doc.events)) {
        e.st.taxableBal = sumTaxable(e);
        e.st.taxDefBal = sumTaxDeferred(e);
        e.st.taxFreeBal = sumTaxFree(e);
    } else {
        // The three walks side by side, one step at a time.
        auto taxable = taxableWalk(e);
        auto taxDef = taxDefWalk(e);
        auto taxFree = taxFreeWalk(e);
        runWalks(e, taxable, taxDef, taxFree);
        e.st.taxableBal = taxable.balance;
        e.st.taxDefBal = taxDef.balance;
        e.st.taxFreeBal = taxFree.balance;
    }
    e.doc.plan.distStartAssets = static_cast<float>(static_cast<double>(e.st.taxableBal) +
                                                    e.st.taxDefBal + e.st.taxFreeBal);
    e.res.markRetirementRow();
    resetDeficit2(e);
    sumGenEvents(e);
    e.doc.plan.retAssets = static_cast<float>(static_cast<double>(e.st.taxDefAtRet) +
                                              e.st.taxableAtRet + e.st.taxFreeAtRet);
}

void sumGenEvents(Engine& e) {
    GenericEffects c;
    ProjectionState& st = e.st;
    double t = 0;

    if (e.doc.alg.calendarYears) {
        const bool retirementInAStep = forEachStep(e, [&](const Step& step) {
            const int i = step.row;
            if (step.holdsRetirement) {
                if (step.split) {
                    st.yearFraction = step.beforeRetirement;
                    t += st.yearFraction;
                    applyYearEvents(e, c, i, t);
                    // The row keeps the walks' values until the whole step is done.
                    e.res.resTaxable[i] -= c.cumTaxable;
                    e.res.resTaxFree[i] -= c.cumTaxFree;
                    e.res.resTaxDef[i] -= c.cumTaxDef;
                    e.res.resRothBasis[i] -= c.cumEarnings;
                }
                st.taxableAtRet = static_cast<float>(st.taxableAtRet + c.cumTaxable);
                st.taxFreeAtRet = static_cast<float>(st.taxFreeAtRet + c.cumTaxFree);
                st.taxDefAtRet = static_cast<float>(st.taxDefAtRet + c.cumTaxDef);
                usePostRoi(e);
            }
            st.yearFraction = step.length;
            t += st.yearFraction;
            applyYearEvents(e, c, i, t);
            takeRunningBalancesFromRow(e, i);
            checkBorrowingPre(e);
            st.yearFraction = 1;
        });
        if (!retirementInAStep) {
            st.taxableAtRet = st.taxableBal;
            st.taxDefAtRet = st.taxDefBal;
            st.taxFreeAtRet = st.taxFreeBal;
            usePostRoi(e);
        }
    } else {
        bool retired = false;
        forEachStep(e, [&](const Step& step) {
            const int i = step.row;
            if (step.postRetirement && !retired) {
                st.taxableBal = st.taxableAtRet;
                st.taxDefBal = st.taxDefAtRet;
                st.taxFreeBal = st.taxFreeAtRet;
                usePostRoi(e);
                retired = true;
            }
            st.yearFraction = step.length;
            t += st.yearFraction;
            applyYearEvents(e, c, i, t);
            if (step.postRetirement) {
                takeRunningBalancesFromRow(e, i);
            } else {
                st.taxableAtRet = static_cast<float>(e.res.resTaxable[i]);
                st.taxDefAtRet = static_cast<float>(e.res.resTaxDef[i]);
                st.taxFreeAtRet = static_cast<float>(e.res.resTaxFree[i]);
                st.rothEarnings = e.res.resRothBasis[i];
            }
            st.yearFraction = 1;
        });
        if (!retired) {
            st.taxableBal = st.taxableAtRet;
            st.taxDefBal = st.taxDefAtRet;
            st.taxFreeBal = st.taxFreeAtRet;
        }
    }
    restorePreRoi(e);
    st.yearFraction = 1;
    e.doc.plan.distStartAssets =
        static_cast<float>(static_cast<double>(st.taxableBal) + st.taxDefBal + st.taxFreeBal);
}

void checkBorrowingPre(Engine& e) {
    SolverState& s = e.solver;
    const ProjectionState& st = e.st;
    if (st.taxableBal < -10 && st.taxableBal < s.lastTaxableBal) s.borrowedTaxablePre = true;
    if (st.taxDefBal < -10 && st.taxDefBal < s.lastTaxDefBal) s.borrowedTaxDefPre = true;
    if (st.taxFreeBal < -10 && st.taxFreeBal < s.lastTaxFreeBal) s.borrowedTaxFreePre = true;
    s.lastTaxableBal = st.taxableBal;
    s.lastTaxDefBal = st.taxDefBal;
    s.lastTaxFreeBal = st.taxFreeBal;
}

void resetDeficit(Engine& e) {
    SolverState& s = e.solver;
    s.borrowedTaxablePost = s.borrowedTaxDefPost = s.borrowedTaxFreePost = false;
    e.st.borrowed = false;
    s.yearShortfall = 0;
    s.lastTaxableBal = e.st.taxableBal;
    s.lastTaxDefBal = e.st.taxDefBal;
    s.lastTaxFreeBal = e.st.taxFreeBal;
}

void resetDeficit2(Engine& e) {
    SolverState& s = e.solver;
    const Plan& p = e.doc.plan;
    s.borrowedTaxablePre = s.borrowedTaxDefPre = s.borrowedTaxFreePre = false;
    s.lastTaxableBal = p.taxableAssets;
    s.lastTaxDefBal = p.taxDefAssets;
    s.lastTaxFreeBal = p.taxFreeAssets;
}

}  // namespace kv
