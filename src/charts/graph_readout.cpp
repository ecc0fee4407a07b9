/*
 * Turns the age pointer, a scroll value in tenths of a year, into the graph window's read-out
 * texts, and maps mouse presses, typed ages and strip hovers back to pointers and events. readOut
 * interpolates the last projection's totals and converts amounts to future dollars under a
 * WholeYearScope. The pointer functions only round and clamp to the GraphScale's scroll range.
 */
#include "charts/graph_readout.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/events_eval.h"
#include "engine/money_rules.h"
#include "engine/plan_rules.h"
#include "model/format.h"

namespace kv {

namespace {

// 365.25 / 10 days: 25 tenths past the left end is 913.125 days past the plan date.
constexpr double kDaysPerTenth = 36.525;

int clampToScroll(const GraphScale& s, double p) {
    if (!(p >= s.scrollMin)) return s.scrollMin;  // also a value that is not a number
    if (p > s.scrollMax) return s.scrollMax;
    return static_cast<int>(p);
}

// The total balance t years after the plan date: a straight line between the
// rows around t (beyond the last row, the line through the last two).
double assetTotalAt(const ResultsTable& r, double t, int p, int pMin) {
    // The search starts at the row given by the pointer's whole years past the left end, and walks
    // to the first row later than t. Rows at 0, 1 and 2 years with totals 100, 110 and 130, and t
    // = 1.5, stop at row 2, giving 110 + 0.5 x 20 = 120.
    const int last = std::clamp(r.endRow, 0, kLastResultRow);
    int k = static_cast<int>(std::clamp(vbTrunc((p - pMin) / 10.0), 0.0, double(last)));
    while (r.resTime[k] <= t && k < last) ++k;
    // With no row before k (for example, only row 0 filled) the total reads 0.
    if (k == 0) return 0;
    const double t0 = r.resTime[k - 1];
    const double t1 = r.resTime[k];
    // Two rows of the same time: the later one holds the balance at that time.
    if (t1 == t0) return r.resTotal[k];
    const double f = (t - t0) / (t1 - t0);
    return r.resTotal[k - 1] + f * (r.resTotal[k] - r.resTotal[k - 1]);
}

}  // namespace

int placePointer(int pointerPos, const GraphScale& s, const Plan& p) {
    if (pointerPos > s.scrollMin && pointerPos < s.scrollMax) return pointerPos;
    const double retirement = (static_cast<double>(p.curAge) + p.yearsToRet) * 10;
    return clampToScroll(s, roundHalfEven(retirement));
}

GraphReadout readOut(Engine& e, const GraphScale& s, int p) {
    // Every amount below is asked for whole years; the year fraction is restored on return.
    WholeYearScope wholeYears(e);
    const PlanDocument& doc = e.doc;
    const Plan& plan = doc.plan;
    const int pMin = s.scrollMin;
    GraphReadout r;

    r.t = std::max(0.0, p / 10.0 - plan.curAge);
    r.assetTotal = assetTotalAt(e.res, r.t, p, pMin);
    r.pointerX = p - static_cast<double>(plan.curAge) * 10;
    r.ageText = formatTenths(p / 10.0);
    r.date = plan.planDate + (p - pMin) * kDaysPerTenth;
    // The day only: the pointer's fraction of a day means nothing to the user.
    r.dateText = shortDateText(r.date);
    r.assetText = formatDollars(r.assetTotal);

    const double retTenths = (static_cast<double>(plan.curAge) + plan.yearsToRet) * 10;
    r.roiText = formatRate(retTenths > p ? plan.preROI : plan.postROI) + "%";

    // Savings show only until the truncated retirement tenths, so semi-retirement years read 0.
    if (plan.distStartAge * 10 > p) {
        r.incomeCaption = "Contribution";
        r.income = vbTrunc(retTenths) > p
                       ? toFutureDollarsForYear(doc, s.graphContrib, (p + 10.0 - pMin) / 10)
                       : 0.0;
    } else {
        r.incomeCaption = "Income";
        // The last position reads no income while consume is set and postToggle is 1.
        if (p == s.scrollMax && doc.controls.consume && doc.controls.postToggle == 1) {
            r.income = 0;
        } else {
            r.income =
                toFutureDollars(doc, s.graphIncome, (p + 10.0 - plan.distStartAge * 10) / 10);
            applySpendingReduction(e, r.income, p / 10.0 + 1);
        }
    }
    r.incomeText = formatDollars(r.income);

    r.events = toFutureDollarsForYear(doc, eventsTotalForGraph(e, static_cast<float>(r.t)),
                                      (p - pMin) / 10.0);
    r.eventsText = formatDollars(r.events);
    return r;
}

int pointerFromChartX(const GraphScale& s, double x) {
    const double p = static_cast<double>(s.curAge) * 10 + x;
    if (!(p >= s.scrollMin)) return s.scrollMin;
    if (p > s.scrollMax) return s.scrollMax;
    return clampToScroll(s, roundHalfEven(p));
}

Check pointerFromAgeText(const GraphScale& s, const std::string& text, int& p) {
    double age = 0;
    if (!parseNumber(text, age)) return Check::refuse("Enter an age");
    p = clampToScroll(s, roundHalfEven(age * 10));
    return Check::accept();
}

std::string pointerValueText(double y) { return formatDollars(y); }

StripHover eventUnderPointer(const PlanDocument& doc, double x, double y) {
    const FinancialEvents& ev = doc.events;
    const Plan& p = doc.plan;
    const int last = userEventCount(ev);
    int i = 0;
    bool found = false;
    // y loses 1 per enabled event, bottom row first; the event where it drops below 0 is the one
    // hovered. Enabled events 0, 1 and 3 with y = 2.5 give event 3; above every row the last event
    // is taken.
    for (; i <= last; ++i) {
        if (ev.evOff[i]) continue;
        y -= 1;
        if (y < 0) {
            found = true;
            break;
        }
    }
    if (!found) i = last;
    StripHover h;
    if (ev.evOff[i]) return h;
    const double x1 = dateToX(p, eventStartDate(ev, p, i));
    const double x2 = dateToX(p, eventEndDate(ev, p, i));
    // There is a year (10 tenths) of slack either side of the bar. Social Security (i = 0) gets a
    // tip, but hoverEvent stays 0.
    if (x1 - 10 < x && x < x2 + 10) {
        h.tipEvent = i;
        h.hoverEvent = i;
    }
    return h;
}

bool selectEventFromStrip(FinancialEvents& events, int hoverEvent) {
    if (hoverEvent < 1 || hoverEvent > events.eventCount || hoverEvent > kMaxUserEvents) {
        return false;
    }
    events.curEvent = static_cast<short>(hoverEvent);
    return true;
}

}  // namespace kv
