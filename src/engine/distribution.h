#pragma once
// The distribution years: from the Distribution Start Age to the end of the
// life expectancy, one step per schedule year. Each step works out the income
// the plan must supply, takes in other income and the Financial Events, pays
// the 72(t) payment or the required minimum distribution, follows the
// tax-deferred withdrawal policy, draws the need, the tax and the 10% penalty
// from the three tax categories in the order the age allows, grows every
// balance, borrows what is still missing and writes one results row.
//
// The step is split into sub-steps over one DistYear (the step's working
// values), each a free function so that it can be checked on its own;
// consumeOneYear runs them in order.

namespace kv {

struct Engine;

// Marks a 72(t) payment that the plan cannot sustain, and the answer of
// availableAssets when the other tax-deferred money cannot cover the events.
inline constexpr double kInfeasible = -1000000;

// The working values of one distribution step. Every value not yet assigned
// in a step is 0.
struct DistYear {
    // Arguments of the step.
    double yrsSinceDistStart = 0;  // years from the Distribution Start Age to the end of the step
    double partialYr = 1;          // length of the step in years
    int step = 0;  // the step's place in the schedule (1 the first), 0 when not known

    // Derived values.
    double yrsSinceBegin = 0;   // years from the plan date to the end of the step
    double age = 0;             // age at the end of the step
    double remainingYears = 0;  // years of the schedule after this step
    double stepDeflator = 1;
    double realGrowth = 1;   // growth factor of a non-negative balance over the step
    double incomeNeed = 0;   // net income the plan must supply in the step
    double otherIncome = 0;  // Other Taxable Income of the step
    int filingStatus = 1;
    double seppBase = 0;  // tax-deferred amount a 72(t) plan starting now would use

    // The step's Financial Events, in projection dollars.
    double taxableEventIncome = 0;  // other income and taxable-account events
    double taxFreeIncome = 0;
    double taxDefIncome = 0;
    double conversionAmount = 0;    // event moves from tax-deferred to tax-free
    double eventTaxableIncome = 0;  // taxable part of all the step's event amounts
    double taxFreePenaltyBase = 0;
    double taxDefPenaltyBase = 0;

    // Tax-deferred withdrawal policy and Roth conversion.
    double bracketRoom = 0;
    double excessTaxDef = 0;
    double rothConversion = 0;

    double availTaxFree = 0;  // tax-free money drawable before 60 without penalty
    double reserveTaxable = 0, reserveTaxDef = 0, reserveTaxFree = 0;
    // reserveTaxDef still lacks the reserve for later years, which no draw
    // has needed yet (see drawFrom60).
    bool laterYearsOwed = false;

    // Draws for the need.
    double taxableNeed = 0, taxDefNeed = 0, earlyNeed = 0, taxFreeNeed = 0, rothNeed = 0;
    // Draws for the tax.
    double taxableTax = 0, earlyTax = 0, taxDefTax = 0, taxFreeTax = 0, rothTax = 0;
    // Draws for the penalty.
    double taxablePen = 0, taxDefPen = 0, taxFreePen = 0, rothPen = 0;

    double taxableIncome = 0;
    double tax = 0;
    double penalty = 0;
    bool penaltyFlag = false;

    // Roth part of the tax-free balance over the step's growth.
    double rothValue = 0, rothGain = 0;

    // Draw totals of the categories (need, tax and penalty).
    double taxableTotal = 0, taxDefTotal = 0, taxFreeTotal = 0;
    double total = 0;  // assets at the end of the step
};

// ---------------------------------------------------------------------------
// The year loop and one year

// Projects the distribution years from the balances the accumulation left and
// returns the assets at the end of the life expectancy (distStartAssets when
// there are no distribution years). The balances, the Roth fields, the two
// 72(t) method flags and early401kAmt are put back as they were on every way
// out, so the solver can run it again with one variable changed.
double iterateIncomeOverDuration(Engine& e);

// One step ending yrsSinceDistStart years after the Distribution Start Age and
// partialYr years long, the step-th of its schedule (0: not known). Appends
// one results row; returns the step's total.
double consumeOneYear(Engine& e, double yrsSinceDistStart, double partialYr, int step = 0);

// Called at the end of a recalculation; nothing is left to check there.
inline void checkPenalty(Engine&) {}

// ---------------------------------------------------------------------------
// The draw primitive

// Takes what is still wanted (goal less what was obtained so far, `other`,
// which counts as 0 when negative) from `source`, never below `sourceReserved`
// and never a negative amount. A negative reserve is set to 0 in the caller's
// variable. Returns the amount taken; `source` keeps its own type (a float
// running balance or a double working value).
double extractDist(float& source, double other, double goal, double& sourceReserved);
double extractDist(double& source, double other, double goal, double& sourceReserved);

// ---------------------------------------------------------------------------
// Sub-steps of consumeOneYear, in the order it runs them

// Whether a 72(t) plan starts in this step, and its first payment.
void seppStartTest(Engine& e, DistYear& y);

// The money other than the 72(t) account that the plan can spend over the
// next annYrs years, or kInfeasible when the other tax-deferred money cannot
// cover the event-driven moves.
double availableAssets(Engine& e, double yrsSinceBegin, double loopAge, double annYrs);

// The one-time conversion of a fixed 72(t) payment to the Minimum Distribution
// method, the step's 72(t) payment or required distribution, and its proration.
void seppConvertAndPayment(Engine& e, DistYear& y);

// The extra tax-deferred withdrawal that fills the taxable income up to the
// level of the withdrawal policy; sets y.bracketRoom.
void calcBracketRoom(Engine& e, DistYear& y);

// The year's tax-deferred events and the policy withdrawal (payment, event
// conversions and bracket room in one draw); opens the tax-deferred need draw.
void policyWithdrawal(Engine& e, DistYear& y);

// Whatever the policy withdrawal brought beyond the need: to the taxable
// balance, or partly converted to the tax-free balance.
void excessAndRothConversion(Engine& e, DistYear& y);

// Unless borrowing is Flexible: debts repaid through the need, and money kept
// back for the future event withdrawals.
void repayDebtAndReserveEvents(Engine& e, DistYear& y);

// From 60: tax-deferred money kept back for the brackets of later years and,
// with deferTaxes, for the end-assets goal. The draws work it out only when
// one of them could take tax-deferred money above it.
void reserveForLaterYears(Engine& e, DistYear& y);

// The withdrawals for the need, the tax and the penalty (before 60) or the
// need and the tax (from 60), with taxAndGrowth between the need and the tax.
void drawBefore60(Engine& e, DistYear& y);
void drawFrom60(Engine& e, DistYear& y);

// The step's taxable income and tax, then the growth of every balance and the
// upkeep of the Roth fields.
void taxAndGrowth(Engine& e, DistYear& y);

// Sets the distribution-year borrowing flag of each category whose balance is
// below -10 and falling (or already flagged); remembers the balances.
void checkBorrowingPost(Engine& e);

}  // namespace kv
