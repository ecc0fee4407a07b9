#pragma once
// The numbers behind the balance graph: the span of ages it covers, the
// dollar axis, the phase shading, the age and value labels, the bar offsets,
// the yearly income or savings series and the rows of the event strip. Plain
// functions over the plan and its last projection; graph_painter.h turns them
// into pixels, so everything here is tested without painting.
//
// Horizontal positions are tenths of a year from the plan date (x = 0 is the
// plan date, an age a lies at (a - curAge) x 10). The chart's vertical unit
// is dollars; the strip's is one row per enabled Financial Event. Label
// positions are in twips (1/1440 inch).

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "model/dates.h"
#include "model/records.h"

namespace kv {

struct Engine;
struct PlanDocument;

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

namespace graph_colors {
inline constexpr Rgb kBackground{192, 255, 255};   // chart and strip
inline constexpr Rgb kPreShade{255, 224, 192};
inline constexpr Rgb kSemiShade{255, 255, 192};
inline constexpr Rgb kGrid{128, 128, 128};          // grid and zero line
inline constexpr Rgb kTotal{0, 192, 0};
inline constexpr Rgb kTaxable{255, 128, 0};
inline constexpr Rgb kTaxFree{0, 0, 255};
inline constexpr Rgb kTaxDeferred{255, 0, 255};
inline constexpr Rgb kSavings{255, 0, 0};           // income series, savings years
inline constexpr Rgb kIncome{0, 0, 0};              // income series, distribution years
inline constexpr Rgb kEventInflow{0, 192, 0};
inline constexpr Rgb kEventOutflow{255, 0, 0};
inline constexpr Rgb kEventNone{160, 160, 160};
inline constexpr Rgb kPreCaption{192, 64, 0};
inline constexpr Rgb kSemiCaption{128, 128, 0};
inline constexpr Rgb kPostCaption{0, 128, 128};
inline constexpr Rgb kPointer{192, 0, 0};           // the pointer lines
inline constexpr Rgb kWindow{224, 224, 224};        // around the chart, interactive look
inline constexpr Rgb kPrintWindow{255, 255, 255};   // around the chart, print-friendly look
inline constexpr Rgb kText{0, 0, 0};
inline constexpr Rgb kWhiteText{255, 255, 255};
}  // namespace graph_colors

// The five series, in drawing order.
enum class GraphSeries { Total, Taxable, TaxFree, TaxDeferred, Income };
inline constexpr int kGraphSeriesCount = 5;

// The window's series switches and bars-or-lines choice.
struct GraphChoices {
    std::array<CheckValue, kGraphSeriesCount> plots{1, 0, 0, 0, 0};
    bool barChart = true;

    CheckValue plot(GraphSeries s) const { return plots[static_cast<int>(s)]; }
    void setPlot(GraphSeries s, CheckValue v) { plots[static_cast<int>(s)] = v; }
};

// Colour of a series (the income series has one per kind of year).
Rgb seriesColour(GraphSeries s);

// A phase caption under the age box (Label23, Label24, Label25).
struct PhaseCaption {
    bool visible = false;
    std::string text;
    Rgb colour;
};

// Everything one drawing computes before it paints.
struct GraphScale {
    float curAge = 0;
    float graphIncome = 0;   // goalIncome, copied at each drawing
    float graphContrib = 0;  // the three annual savings together
    double leftAge = 0;      // Label10
    double retAge = 0;       // Label11
    double distStartAge = 0; // Label22
    double endAge = 0;       // E, Label12
    std::array<PhaseCaption, 3> captions;
    // False when the projection's largest balance is 0 (or not a number):
    // nothing is painted and the previous picture stays.
    bool drawable = false;
    double top = 0;     // T
    double bottom = 0;  // B
    double span = 0;    // S, tenths of a year
    bool borrowed = false;
    double retX = 0;    // end of the pre-retirement shading
    double distX = 0;   // end of the semi-retirement shading
    int barUnit = 2;    // U
    int scrollMin = 0;  // the age scroll bar, age x 10
    int scrollMax = 0;
    int stripRows = 1;  // the strip's height in rows (at least 1)
};

// The graph asks for event amounts and spending reductions of whole years:
// while one of these lives the engine's year fraction is 1, and the value it
// had before is put back afterwards, so drawing leaves the engine as it was.
class WholeYearScope {
public:
    explicit WholeYearScope(Engine& e);
    ~WholeYearScope();
    WholeYearScope(const WholeYearScope&) = delete;
    WholeYearScope& operator=(const WholeYearScope&) = delete;

private:
    double& yearFraction_;
    double saved_;
};

// The drawing's scale from the plan, the Planner's switches and the last
// projection. A span of less than a tenth of a year (Post-Retirement off and
// retirement within a few weeks, or no years left at all) is widened to one
// tenth, so that nothing divides by zero and the chart still shows the
// starting balances.
GraphScale graphScale(const Engine& e);

// T: 1.05 x the largest balance rounded up to three significant digits (to a
// whole number while that is at most 999); 0 when there is nothing to scale
// (largest balance 0, negative or not finite).
double axisTop(double largestBalance);

// Right of the chart, top to bottom: Label8 (T), Label7, Label6, Label5,
// Label4 (0) and Label16 (-T/5, shown only while borrowing).
std::array<double, 6> valueLabelValues(double top);

// Tops of the six value labels for a chart whose top is chartTop and height
// chartHeight (any unit) and labels labelHeight high, in the order of
// valueLabelValues. Label16's top is meaningful only while borrowing.
std::array<double, 6> valueLabelTops(double chartTop, double chartHeight, double labelHeight,
                                     bool borrowed, double gap);

// U: Fix(S / 400), at least 1, plus 1.
int barOffsetUnit(double span);

// Pen width of the bars in pixels: 1 + Fix(W / (S x 10)), W the window's
// width in twips (kept within 1..10000).
int barPenWidth(double windowWidthTwips, double span);

// Bar offset of a series, in tenths of a year: 0, U, 2U, 3U, 4U.
double barOffset(GraphSeries s, int barUnit);

// The retirement and distribution-start age labels above the chart (Label11,
// Label22), placed at chartLeft + chartWidth x (age - curAge) / (E - curAge)
// - 150 twips and blanked when they would crowd their neighbours: in turn,
// the retirement label when it follows the left age label (Label10, 150 twips
// left of the chart) too closely, the distribution-start label when it
// follows the retirement label too closely, then each when the end-age label
// (Label12) follows it too closely. Too closely is less than 400 twips after
// the chart's left edge or the retirement label, less than 200 twips before
// the end-age label, or less than the room the label before takes as drawn,
// whichever is further.
struct AgeLabelPlacement {
    double retLeft = 0;
    double distLeft = 0;
    bool retShown = true;
    bool distShown = true;
};
// The room each label takes on the row, in twips: the width of its text as
// drawn and the space kept before the next label.
struct AgeLabelWidths {
    double left = 0;  // Label10
    double ret = 0;   // Label11
    double dist = 0;  // Label22
};
AgeLabelPlacement placeAgeLabels(const GraphScale& s, double chartLeft, double chartWidth,
                                 double endLabelLeft, const AgeLabelWidths& widths);

// The yearly income or savings of one results row, as the income series shows it.
enum class IncomeYear { Savings, Distribution, SemiRetirement };
struct IncomePoint {
    IncomeYear kind = IncomeYear::SemiRetirement;
    double value = 0;
    Rgb colour;
};
// previousColour is the colour of the row before (semi-retirement rows keep it).
IncomePoint incomeAtRow(Engine& e, const GraphScale& s, int row, Rgb previousColour);

// Where the income line starts at the plan date: true with the value when it
// starts there, false when the plan date lies between retirement and the
// distribution start (the line then starts at the distribution start).
bool incomeLineStart(const Engine& e, const GraphScale& s, double& value);

// In line mode a semi-retirement row moves the line's start to the
// distribution start without drawing: the value there for the row at time t.
double semiRetirementLineStart(Engine& e, const GraphScale& s, float t);

// One bar of the event strip.
struct EventBar {
    int index = 0;     // the event, 0 being Social Security
    int row = 0;       // 0 at the bottom
    double x1 = 0;     // start, at the plan date at the earliest
    double x2 = 0;     // end
    Rgb colour;
    bool drawn = false;  // false when the event ended before the plan date
};
// Every enabled event, Social Security first, one row each.
std::vector<EventBar> eventBars(const PlanDocument& doc);

// x of a date on the chart and strip.
double dateToX(const Plan& p, Date date);

// Point size of the event names: the strip's width in twips / (events x 250),
// 12 when that is above 14, at least 1.
double stripFontSize(double stripWidthTwips, int enabledEvents);

// Whether an event's name is printed in white: its estimated width (font size
// x characters x 8 twips) fits inside the bar's width in twips.
bool eventNameInWhite(double fontSize, std::size_t nameLength, double barWidthTwips);

}  // namespace kv
