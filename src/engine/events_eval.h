#pragma once
// What the Financial Events add to or take from each tax category in one
// projection step: gross with their taxable part (distribution years, report)
// or net of tax (accumulation years).

#include <cmath>

namespace kv {

struct Engine;
struct FinancialEvents;

enum class EventColumn { Generic, TaxDef, Taxable, TaxFree };

// Class flags that pick how a category is taxed: generic and taxable 1,
// tax-deferred -1, tax-free 0.
inline constexpr int kClassTaxable = 1;
inline constexpr int kClassTaxDef = -1;
inline constexpr int kClassTaxFree = 0;

// One event's amount in the step ending t years after the plan date. mode
// non-zero asks for the gross amount and receives its taxable part; mode 0 asks
// for the amount net of tax and receives 0.
double eventAmountForYear(Engine& e, int index, float t, EventColumn column, int classFlag,
                          double& mode);
double sumEventsForYear(Engine& e, float t, EventColumn column, int classFlag, double& mode);

double genEventsForYear(Engine& e, float t, double& taxablePart);
double taxableEventsForYear(Engine& e, float t, double& taxablePart);
double taxDefEventsForYear(Engine& e, float t, double& taxablePart);
double taxFreeEventsForYear(Engine& e, float t, double& taxablePart);

double taxableEventsNet(Engine& e, float t);
double genEventsNet(Engine& e, float t);
double taxDefEventsNet(Engine& e, float t);
double taxFreeEventsNet(Engine& e, float t);
double allEventsNet(Engine& e, float t);

// The four net amounts of the step ending at t, as genEventsNet,
// taxableEventsNet, taxDefEventsNet and taxFreeEventsNet give them, but
// without necessarily leaving their scratch values (penaltyBase,
// eventConversionTotal) behind: for loops that add up many years and read none.
struct NetEvents {
    double generic = 0, taxable = 0, taxDef = 0, taxFree = 0;
};
NetEvents netEventsForYear(Engine& e, float t);
// The same, and whether the tax-free amount depends on the running balance
// (the rule for the Roth earnings before 60), so that it holds only while
// the balance stays as it is.
NetEvents netEventsForYear(Engine& e, float t, bool& taxFreeFollowsBalance);

double ssEventGross(Engine& e, float t);
double ssEventNet(Engine& e, float t);
double sumGenWithdrawals(Engine& e, float t);

// The sign of the amounts of event `index` whose magnitude is taxable when
// its category is evaluated with classFlag (1 positive, -1 negative, 0 none:
// the event is not taxed, or a transfer taxed on its other side).
int taxedSign(const FinancialEvents& ev, int index, int classFlag);
// The taxable part of an amount with that sign rule: its magnitude or 0.
inline double taxedAmount(float amount, int sign) {
    return (sign > 0 && amount > 0) || (sign < 0 && amount < 0) ? std::fabs(amount) : 0.0;
}
double taxablePortion(const Engine& e, float amount, int index, int classFlag);
double amountNetOfTax(const Engine& e, double amount, int index, int classFlag);
void adjustEventAmount(Engine& e, float& amount, int index, double daysSinceStart);

double eventsTotalForGraph(Engine& e, float t);
double sumEventsForYearGraph(Engine& e, float t, EventColumn column, int classFlag);
double sumPositiveEventAmounts(const Engine& e);
double eventInflationRate(const Engine& e, int index);

}  // namespace kv
