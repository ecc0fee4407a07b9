#pragma once
// The model behind the ROI / Asset Allocation Calculator: the rule that keeps
// the stock, bond and cash ratios summing to 100 around one fixed ratio, the
// score of an allocation for a target return, the search over every
// whole-percent allocation, and the suggested allocation for a risk tolerance.
//
// Everything works on the plan's asset mix (its expected returns and its
// percentages), the historical risk tables, and the calculator's own values
// in RoiCalcState, which the window keeps for as long as the program runs.

#include <array>
#include <string>
#include <vector>

#include "model/check.h"

namespace kv {

struct AssetMix;
struct Engine;
struct PlanDocument;

// The three classes, numbered as the calculator's ratio boxes are.
enum class AssetClass { Stocks = 1, Bonds = 2, Cash = 3 };

// The calculator's own values (they survive while its window is hidden).
struct RoiCalcState {
    // The class whose ratio is fixed ("Make this ratio fixed"); cash at first.
    AssetClass fixedClass = AssetClass::Cash;
    // The fixed class's remembered ratio: the other two may not exceed 100 - fixedValue.
    float fixedValue = 0;
    // Years until the money is needed (0 to 100), and its spin bar, which
    // holds 10 x the years as a whole number.
    float duration = 10;
    int durationTenths = 100;
    // The target return in percent: follows every change of the Target ROI
    // box; acceptedTargetRoi is the value it last kept on leaving the box.
    float targetRoi = 0;
    float acceptedTargetRoi = 0;
    // True while a suggestion is written into the ratio boxes.
    bool suggesting = false;
    // "Suggest Asset Allocation" checked; the risk-tolerance slider (5..95).
    bool suggestOn = false;
    int riskTolerance = 50;
    // The three ratio spin bars (stocks, bonds, cash), whole percent.
    std::array<int, 3> ratioBars{40, 30, 30};
};

// The name of a class in the ratio boxes' messages: "Stock", "Bond", "Cash".
const char* ratioName(AssetClass c);

// A class's percentage in the asset mix.
float& classPct(PlanDocument& doc, AssetClass c);
float classPct(const PlanDocument& doc, AssetClass c);

// Text put into a ratio box, typed by the user (byUser) or written by the
// program. Checked as the box does on every change: a number, rounded to a
// whole number (halves to even), from 0 to 100 - fixedValue. An accepted value
// is stored in the asset mix and its spin bar; the fixed class's box sets
// fixedValue; a 0 makes its class the fixed one. Only the user's changes
// balance the ratios (balanceAllocation). A change of a spin bar outside a
// suggestion switches the suggestion off. A refusal changes nothing; the box
// then shows the stored ratio again.
Check ratioTyped(PlanDocument& doc, RoiCalcState& s, AssetClass c, const std::string& text,
                 bool byUser);

// A "Make this ratio fixed" option chosen: its class becomes the fixed one
// and fixedValue its ratio now.
void chooseFixedClass(const PlanDocument& doc, RoiCalcState& s, AssetClass c);

// After the user changed `changed`, the class that is neither it nor the fixed
// one takes 100 minus the other two, through its box's own acceptance.
// Returns that class; does nothing (and returns `changed`) when `changed` is
// the fixed class, whose box is disabled.
AssetClass balanceAllocation(PlanDocument& doc, RoiCalcState& s, AssetClass changed);

// The projected return of the asset mix's allocation, in percent:
// (stockROI x stockPct + bondROI x bondPct + cashROI x cashPct) / 100.
double projectedReturn(const AssetMix& m);

// Puts the asset mix's percentages through the ratio boxes, cash, bonds, then
// stocks, each as the plain text of a single-precision number: fixedValue is
// cleared first, and each box's acceptance rounds the value and follows the
// fixed-ratio rule. Last, mixROI becomes the projected return. Returns the
// messages of any refusal, in order.
std::vector<std::string> showAllocation(PlanDocument& doc, RoiCalcState& s);

// Score of the allocation in the asset mix for a target return (percent):
// with Monte Carlo history and a duration above 0 the probability of reaching
// the target (returnProbability, -1 when the history is too short); otherwise
// 10 - the risk factor when the blended return clears the target by the
// allocation's risk margin, else 0. Higher is better; 0 means unacceptable.
float quality(Engine& e, const RoiCalcState& s, double tgtRoi);

// How many allocations the search tries (every whole-percent split).
inline constexpr int kAllocationCandidates = 5151;

// "Find Best Allocation": targetRoi := the number at the start of the Target
// ROI text; every whole-percent allocation (stocks 0..100, bonds 0..100 -
// stocks, cash the rest) is scored and the first with the highest score above
// 0 is kept; without one, everything goes into the class with the highest
// expected return. The allocation goes into the asset mix and through
// showAllocation, whose messages are returned.
std::vector<std::string> calcAssetAlloc(Engine& e, RoiCalcState& s, const std::string& roiText);

// When "Suggest Asset Allocation" is checked, the suggested allocation for the
// duration spin bar and the risk tolerance, shown through the ratio boxes
// (showAllocation's messages are returned).
std::vector<std::string> suggest(PlanDocument& doc, RoiCalcState& s);

// Switches the suggestion on or off; switching off does nothing while a
// suggestion is being written.
void enableSuggest(RoiCalcState& s, bool flag);

}  // namespace kv
