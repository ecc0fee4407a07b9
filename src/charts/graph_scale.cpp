/*
 * Derives what a drawing of the balance graph needs before painting. graphScale reads the plan,
 * the Planner's toggles and the projection's largest balance into a GraphScale. The other
 * functions turn that scale, or the plan alone, into label positions, bar sizes, income-series
 * points and event-strip bars. Calls that ask the engine for amounts hold a WholeYearScope, which
 * keeps the year fraction at 1 and restores it afterwards.
 */
#include "charts/graph_scale.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/money_rules.h"
#include "engine/plan_rules.h"
#include "model/format.h"

namespace kv {

namespace {

constexpr double kLabelOffsetTwips = 150;  // an age label's left lies this far left of its age
constexpr double kLabelGapTwips = 400;     // closest a label may follow the one before
constexpr double kEndGapTwips = 200;       // closest a label may come to the end-age label
constexpr double kTwipsPerNameChar = 8;    // estimated width of a character per point of size

// Rounds halves to even, then clamps to the signed 16-bit range; a value that is not a number
// gives -32768.
int toScrollValue(double tenths) {
    const double v = roundHalfEven(tenths);
    if (!(v >= -32768)) return -32768;
    if (v > 32767) return 32767;
    return static_cast<int>(v);
}

void setCaption(PhaseCaption& c, bool visible, const char* text, Rgb colour) {
    c.visible = visible;
    c.text = text;
    c.colour = colour;
}

}  // namespace

Rgb seriesColour(GraphSeries s) {
    switch (s) {
        case GraphSeries::Total: return graph_colors::kTotal;
        case GraphSeries::Taxable: return graph_colors::kTaxable;
        case GraphSeries::TaxFree: return graph_colors::kTaxFree;
        case GraphSeries::TaxDeferred: return graph_colors::kTaxDeferred;
        case GraphSeries::Income: return graph_colors::kSavings;
    }
    return graph_colors::kText;
}

// Holds a reference to the engine's yearFraction and its earlier value; nested scopes each restore
// what they found.
WholeYearScope::WholeYearScope(Engine& e)
    : yearFraction_(e.st.yearFraction), saved_(e.st.yearFraction) {
    yearFraction_ = 1;
}

WholeYearScope::~WholeYearScope() { yearFraction_ = saved_; }

double axisTop(double largestBalance) {
    // A balance of 1,234,567 gives v = 1,296,295.35, which is divided four times to 129.63 with m
    // = 10,000, so the top is 10,000 x roundUp(129.63).
    double v = largestBalance * 1.05;
    if (!(v > 0) || !std::isfinite(v)) return 0;
    double m = 1;
    while (v > 999) {
        v /= 10;
        m *= 10;
    }
    return m * roundUp(v);
}

std::array<double, 6> valueLabelValues(double top) {
    return {top, 0.75 * top, top / 2, top / 4, 0, -top / 5};
}

std::array<double, 6> valueLabelTops(double chartTop, double chartHeight, double labelHeight,
                                     bool borrowed, double gap) {
    const double P = chartTop;
    const double H = chartHeight;
    const double h = labelHeight;
    // While borrowing, the axis runs from T down to -T/5, 1.2T in all. Each quarter of T then
    // takes about 0.21 of the height, and 0 sits near 0.84H. Inner labels are centred on their
    // lines.
    if (borrowed) {
        return {P, P + 0.21 * H - h / 2, P + 0.42 * H - h / 2, P + 0.63 * H - h / 2,
                P + 0.84 * H - h / 2, P + gap + H - h};
    }
    return {P, P + 0.25 * H - h / 2, P + 0.5 * H - h / 2, P + 0.75 * H - h / 2, P + H - h,
            P + gap + H - h};
}

int barOffsetUnit(double span) {
    // A span of 350 tenths gives 2 and a span of 900 gives 3; a span that is not a number gives 2.
    double u = vbTrunc(span / 400);
    if (!(u >= 1)) u = 0;  // a short or undefined span
    if (u == 0) u = 1;
    return static_cast<int>(std::min(u, 1e6)) + 1;
}

int barPenWidth(double windowWidthTwips, double span) {
    if (!(span > 0)) return 1;
    // W = 12,000 twips over S = 300 tenths gives 1 + 4 = 5 pixels; a zero or non-numeric span
    // gives 1.
    const double w = 1 + vbTrunc(windowWidthTwips / (span * 10));
    if (!(w >= 1)) return 1;
    return static_cast<int>(std::min(w, 10000.0));
}

double barOffset(GraphSeries s, int barUnit) {
    return static_cast<double>(static_cast<int>(s)) * barUnit;
}

GraphScale graphScale(const Engine& e) {
    const PlanDocument& doc = e.doc;
    const Plan& p = doc.plan;
    const PlannerControls& c = doc.controls;
    GraphScale s;

    // Phase captions, the end age and the left age label.
    s.curAge = p.curAge;
    s.graphIncome = static_cast<float>(p.goalIncome);
    s.graphContrib = static_cast<float>(p.taxDefContrib + p.taxableContrib + p.taxFreeContrib);
    setCaption(s.captions[0], true, "Pre-retirement", graph_colors::kPreCaption);
    setCaption(s.captions[1], true, "Semi-retirement", graph_colors::kSemiCaption);
    setCaption(s.captions[2], true, "Post-retirement", graph_colors::kPostCaption);
    const double curAge = p.curAge;
    const double retAge = curAge + p.yearsToRet;
    const bool noSemiPhase = retAge == p.distStartAge;
    // The life end is truncated to a tenth of a year: a distribution start of 65 plus 25.47 years
    // ends at 90.4.
    const double lifeEnd = vbTrunc((p.distStartAge + p.distYears) * 10) / 10;
    // Pre- and Post-Retirement both on, with years left, cover the whole life. Pre-Retirement
    // alone stops near retirement. Otherwise the labels run from retirement to the life end.
    if (c.preToggle == 1 && p.yearsToRet != 0 && c.postToggle == 1) {
        s.leftAge = curAge;
        s.endAge = lifeEnd;
        if (noSemiPhase) s.captions[1].visible = false;
    } else if (c.preToggle == 1 && p.yearsToRet != 0) {
        s.leftAge = curAge;
        // A retirement age of 64.97 gives 65.0; 64.93 gives 64.9.
        s.endAge = vbTrunc((retAge + 0.04) * 10) / 10;
        s.captions[0].visible = false;
        s.captions[2].visible = false;
        setCaption(s.captions[1], true, "Pre-retirement", graph_colors::kPreCaption);
    } else {
        s.leftAge = retAge;
        s.endAge = lifeEnd;
        // With a semi-retirement phase, the outer caption slots carry semi- and post-retirement
        // and the middle slot is hidden. Without that phase, only the middle slot shows
        // post-retirement.
        if (!noSemiPhase) {
            s.captions[1].visible = false;
            setCaption(s.captions[0], true, "Semi-retirement", graph_colors::kSemiCaption);
            setCaption(s.captions[2], true, "Post-retirement", graph_colors::kPostCaption);
        } else {
            s.captions[0].visible = false;
            s.captions[2].visible = false;
            setCaption(s.captions[1], true, "Post-retirement", graph_colors::kPostCaption);
        }
    }
    s.retAge = retAge;
    s.distStartAge = p.distStartAge;

    // The span; anything shorter than a tenth of a year (or not a number)
    // becomes a tenth, the finest step the pointer takes.
    s.span = (s.endAge - curAge) * 10;
    if (!(s.span >= 1) || !std::isfinite(s.span)) {
        s.endAge = curAge + 0.1;
        s.span = 1;
    }

    // The dollar axis.
    s.top = axisTop(e.res.maxBalance());
    s.drawable = s.top > 0;
    s.borrowed = e.st.borrowed;
    s.bottom = s.borrowed ? -s.top / 5 : 0;

    s.retX = p.yearsToRet * 10;
    s.distX = (p.distStartAge - curAge) * 10;
    s.barUnit = barOffsetUnit(s.span);
    s.scrollMin = toScrollValue(curAge * 10);
    s.scrollMax = std::max(s.scrollMin, toScrollValue(s.endAge * 10));
    // At least one row, so the strip keeps a height when no event is enabled.
    s.stripRows = std::max(1, doc.events.countEnabledEvents());
    return s;
}

AgeLabelPlacement placeAgeLabels(const GraphScale& s, double chartLeft, double chartWidth,
                                 double endLabelLeft, const AgeLabelWidths& widths) {
    AgeLabelPlacement a;
    const double years = s.span / 10;
    // For a chart 6,000 twips wide starting at 0, with curAge 55 and a span of 300 tenths,
    // retirement at 65 lies 2,000 twips in, so its label's left is 1,850.
    auto leftOf = [&](double age) {
        return chartLeft + chartWidth * (age - s.curAge) / years - kLabelOffsetTwips;
    };
    a.retLeft = leftOf(s.retAge);
    a.distLeft = leftOf(s.distStartAge);
    // Each label keeps its set distance from the one before, and never less
    // than the room that one takes as drawn, so none run together whatever
    // the font.
    const double leftLabelLeft = chartLeft - kLabelOffsetTwips;
    if (a.retLeft - chartLeft < kLabelGapTwips || a.retLeft - leftLabelLeft < widths.left) {
        a.retShown = false;
    }
    if (a.distLeft - a.retLeft < std::max(kLabelGapTwips, widths.ret)) a.distShown = false;
    if (endLabelLeft - a.retLeft < std::max(kEndGapTwips, widths.ret)) a.retShown = false;
    if (endLabelLeft - a.distLeft < std::max(kEndGapTwips, widths.dist)) a.distShown = false;
    return a;
}

IncomePoint incomeAtRow(Engine& e, const GraphScale& s, int row, Rgb previousColour) {
    WholeYearScope wholeYears(e);
    const Plan& p = e.doc.plan;
    IncomePoint pt;
    // A row outside the results gives the default point: semi-retirement, value 0, colour black.
    if (row < 0 || row > kLastResultRow) return pt;
    const float t = e.res.resTime[row];
    // The comparisons are in float, the type resTime holds. Years up to retirement are savings,
    // years from the distribution start are income, and the gap between them is semi-retirement.
    if (t <= static_cast<float>(p.yearsToRet)) {
        pt.kind = IncomeYear::Savings;
        pt.value = toFutureDollarsForYear(e.doc, s.graphContrib, t);
        pt.colour = graph_colors::kSavings;
    } else if (static_cast<float>(s.curAge + t) >= static_cast<float>(p.distStartAge)) {
        pt.kind = IncomeYear::Distribution;
        pt.value = toFutureDollars(e.doc, s.graphIncome,
                                   static_cast<double>(s.curAge) + t - p.distStartAge);
        applySpendingReduction(e, pt.value, static_cast<double>(s.curAge) + t + 1);
        pt.colour = graph_colors::kIncome;
    } else {
        pt.kind = IncomeYear::SemiRetirement;
        pt.value = 0;
        pt.colour = previousColour;
    }
    return pt;
}

bool incomeLineStart(const Engine& e, const GraphScale& s, double& value) {
    const Plan& p = e.doc.plan;
    if (p.yearsToRet > 0) {
        value = s.graphContrib;
        return true;
    }
    // With no savings years and the distribution start still ahead, the line starts later.
    // Otherwise it starts at graphIncome, unconverted.
    if (p.distStartAge > s.curAge) return false;
    value = s.graphIncome;
    return true;
}

double semiRetirementLineStart(Engine& e, const GraphScale& s, float t) {
    WholeYearScope wholeYears(e);
    const Plan& p = e.doc.plan;
    double v = toFutureDollars(e.doc, s.graphIncome,
                               static_cast<double>(s.curAge) + t - p.distStartAge);
    applySpendingReduction(e, v, p.distStartAge + 1);
    return v;
}

double dateToX(const Plan& p, Date date) {
    // The date minus the birth date, in days, over 36.525 is the age in tenths. A date 56 years
    // after birth with curAge 55 gives 560 - 550 = 10.
    return (date - p.birthDate) / 36.525 - static_cast<double>(p.curAge) * 10;
}

std::vector<EventBar> eventBars(const PlanDocument& doc) {
    const FinancialEvents& ev = doc.events;
    const Plan& p = doc.plan;
    std::vector<EventBar> bars;
    const int last = userEventCount(ev);
    int row = 0;
    for (int i = 0; i <= last; ++i) {
        if (ev.evOff[i]) continue;
        EventBar b;
        b.index = i;
        // Rows count enabled events only, so disabled events leave no gap. Starts are moved up to
        // the plan date, and a bar ending before its start is kept but not drawn.
        b.row = row++;
        const Date start = std::max(eventStartDate(ev, p, i), p.planDate);
        b.x1 = dateToX(p, start);
        b.x2 = dateToX(p, eventEndDate(ev, p, i));
        const float sum = ev.evTaxable[i] + ev.evTaxDef[i] + ev.evTaxFree[i] + ev.evGeneric[i];
        b.colour = sum > 0   ? graph_colors::kEventInflow
                   : sum < 0 ? graph_colors::kEventOutflow
                             : graph_colors::kEventNone;
        b.drawn = b.x2 >= b.x1;
        bars.push_back(b);
    }
    return bars;
}

double stripFontSize(double stripWidthTwips, int enabledEvents) {
    if (enabledEvents < 1) return 12;
    // A 9,000-twip strip gives 12 with 3 events. With 2 events it gives 18, which is above 14 and
    // falls back to 12. With 60 events it gives 0.6, raised to 1.
    double size = stripWidthTwips / (enabledEvents * 250.0);
    if (!std::isfinite(size)) return 12;
    if (size > 14) size = 12;
    return std::max(size, 1.0);
}

bool eventNameInWhite(double fontSize, std::size_t nameLength, double barWidthTwips) {
    // 10-point names of 12 characters are estimated at 960 twips, and go white only in a wider
    // bar.
    return fontSize * (static_cast<double>(nameLength) * kTwipsPerNameChar) < barWidthTwips;
}

}  // namespace kv
