#pragma once
// Where the generic amounts of Financial Events go. A generic amount belongs to
// no tax category: a generic withdrawal is drawn from the most efficient
// category or categories. The savings schedule subtracts the estimated tax on
// such withdrawals from its Event Income, and the year detail lists each
// event's amounts by category with the part of the generic withdrawals that
// the taxable category did not take placed in the others.

#include <string>
#include <string_view>

namespace kv {

struct Engine;

// The line break of the year-detail text: a carriage return and four blanks.
inline constexpr std::string_view kDetailBreak = "\r    ";

// The first value column of a year detail (Taxable), then every 13 columns:
// Tax-Free, Tax-Def'd, Total and (distribution details) Income.
inline constexpr int kDetailFirstColumn = 47;
inline constexpr int kDetailColumnStep = 13;

// What one addPopEvents leaves for the detail that called it.
struct GenericPlacement {
    // Running totals (zero or negative) of the generic remainder placed in the
    // tax-free and the tax-deferred column.
    double genToTaxFree = 0;
    double genToTaxDef = 0;
    // The part of the remainder that no category could take.
    double genUnallocated = 0;
    // A net-zero event line (generic deposit offset by a taxable withdrawal)
    // was written; the detail clears it at every selection.
    bool netZeroShown = false;
};

// The estimated income tax, plus the 10% penalty before age 60, on the part of
// the generic withdrawals of results row `row` that neither the taxable money
// nor the tax-free money available before 59½ can pay: the part that must come
// from tax-deferred assets or Roth earnings. A yearly amount in the dollars
// shown; 0 when the period has no generic withdrawal or the row is not a
// projected row. The caller sets the engine's yearFraction to the row's length.
double preRetirementTaxOnGenEvents(Engine& e, int row);

// One step of placing a generic withdrawal in a category: when the category
// can still give (xDist > 0), it takes all of amtToAlloc or all it has.
// xDist: what the category can still give; xe: the event's amount in that
// category's column; ge: the event's generic amount; rpdGenEvts: the remainder
// still to place; amtToAlloc: this event's part still to place; xRpdCum: the
// category's running total. All move by the same (zero or negative) step.
void allocateGenEvent(double& xDist, double& xe, double& ge, double& rpdGenEvts,
                      double& amtToAlloc, double& xRpdCum);

// Appends to the detail text `msg` the period's Social Security, one line per
// Financial Event with an amount in the period (split by category) and the
// other taxable income, for results row `row`, with values from column `pos`.
// In a distribution detail (distSched) the lines follow a heading and the
// event totals go to the Income column; in a savings detail to the Total
// column. rpdGenEvts is the generic withdrawal remainder (zero or negative)
// that the taxable category did not take; it is placed in the other
// categories as the events are listed, and the totals are left in `placement`.
// Sets the engine's yearFraction to the row's length.
void addPopEvents(Engine& e, GenericPlacement& placement, std::string& msg, int row, int pos,
                  bool distSched, double rpdGenEvts);

}  // namespace kv
