#pragma once
// What the graph window reads out at the age pointer (asset total, income or
// savings, events, ROI, date), how the pointer moves (scroll value, typed age,
// mouse on the chart) and which Financial Event lies under the mouse on the
// event strip. Plain functions over the plan, the last projection and the
// drawing's scale (graph_scale.h); the window only shows the texts.
//
// The pointer is a scroll value p: an age in tenths of a year.

#include <string>

#include "charts/graph_scale.h"
#include "model/check.h"
#include "model/dates.h"

namespace kv {

struct Engine;
struct FinancialEvents;
struct PlanDocument;

// Where a drawing puts the pointer: a remembered position strictly inside the
// scroll range stays; anything else (0 after the window was deactivated)
// becomes the retirement age, clamped into the range.
int placePointer(int pointerPos, const GraphScale& s, const Plan& p);

struct GraphReadout {
    double t = 0;            // years from the plan date (0 at the earliest)
    double assetTotal = 0;   // the total balance at t, interpolated between rows
    double pointerX = 0;     // x of the vertical pointer lines (p - curAge x 10)
    Date date = 0;           // the date at the pointer
    double income = 0;       // income or savings at the pointer
    double events = 0;       // the events' yearly inflow (+) or outflow (-)
    std::string ageText;     // Text1, "##0.0"
    std::string assetText;   // Label2, "$##,###,##0"
    std::string incomeCaption;  // Label14, "Contribution" or "Income"
    std::string incomeText;  // Label15
    std::string eventsText;  // Label21
    std::string roiText;     // Label19, "#,##0.00%"
    std::string dateText;    // dateLbl, the short date without a time of day
};

// The read-out at pointer p. The date is the plan date plus the pointer's
// tenths of a year past the left end (36.525 days each), so the left end reads
// the plan date itself. Two results rows with the same time give the later
// row's total instead of dividing by zero.
GraphReadout readOut(Engine& e, const GraphScale& s, int p);

// The pointer for a mouse press at x (tenths of a year from the plan date) on
// the chart: curAge x 10 + x, clamped to the scroll range, rounded.
int pointerFromChartX(const GraphScale& s, double x);

// The pointer for an age typed into the age box and Enter: 10 x the age,
// rounded (halves to even) and clamped to the scroll range. A text that is not
// a number is refused with "Enter an age" and `p` is left as it was.
Check pointerFromAgeText(const GraphScale& s, const std::string& text, int& p);

// The text of the value at the pointer's height while a mouse button is held
// on the chart.
std::string pointerValueText(double y);

// The event strip under the mouse at (x, y) in the strip's coordinates (x in
// tenths of a year from the plan date, y in rows from the bottom).
struct StripHover {
    int tipEvent = -1;   // the event whose name the tip shows; -1 for none
    int hoverEvent = 0;  // the event a click opens; 0 for none (also for Social Security)
};
StripHover eventUnderPointer(const PlanDocument& doc, double x, double y);

// A click on the strip: when an event is under the mouse (hoverEvent above 0)
// it becomes the one to edit (curEvent) and the result is true, for the
// caller to show the Financial Event editor; otherwise nothing changes.
bool selectEventFromStrip(FinancialEvents& events, int hoverEvent);

}  // namespace kv
