#pragma once
// The ROI / Asset Allocation Calculator's rules: where the expected returns
// come from (a historical period, the user's own figures or the Monte Carlo
// averages), the duration, the target return, the risk tolerance, what the
// window shows of an allocation (projected return, risk factor, probability),
// the searches for the Planner's returns, and putting the projected return
// into the plan as the pre- or post-retirement return.
//
// The allocation rules themselves are in allocation_search.h.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calculators/allocation_search.h"
#include "calculators/calc_checks.h"

namespace kv {

struct Engine;
struct PlanDocument;

// ROI source codes of the asset mix.
inline constexpr int kRoiUserEntered = 0;
inline constexpr int kRoiFrom1926 = 1;
inline constexpr int kRoiMonteCarlo = 6;

// The period options in the order the window lists them (1926, 1960, 1969,
// 1979, 1989) and the ROI source code each sets.
inline constexpr std::array<int, 5> kPeriodCodes{1, 5, 2, 3, 4};
inline constexpr std::array<int, 5> kPeriodStartYears{1926, 1960, 1969, 1979, 1989};

// The captions of the period options: start year, "-", the year before the
// tax tables' year, "*" ("1926-2010*" with the built-in 2011 tables).
std::array<std::string, 5> periodCaptions(const PlanDocument& doc);

// The three expected returns as their boxes show them ("#,##0.00").
std::array<std::string, 3> expectedReturnTexts(const PlanDocument& doc);

// A historical period (code 1..5): its averages go into the expected returns
// as the boxes show them (two decimals), and it becomes the ROI source.
// Any other code changes nothing and is refused.
Check selectPeriod(PlanDocument& doc, int code);

// "User-entered": the ROI source becomes 0; the returns stay as they are.
void selectUserEntered(PlanDocument& doc);

// "Monte Carlo avg over Duration": the 1926 averages, replaced by the average
// returns of the Monte Carlo trials over the duration when the history covers
// it; then, as the boxes show them, the expected returns, and the ROI source
// becomes 6. False (nothing changes) without history, when the window offers
// no such option.
bool selectMonteCarlo(Engine& e, const RoiCalcState& s);

// Any edit of an expected-return box or bar (of class `edited`), and the
// window shown again: the three returns are read from the boxes (the number
// each starts with), the ROI source becomes 0 and mixROI follows. A box not
// edited that shows its return rounded keeps the return as it is.
void readUserRois(PlanDocument& doc, const std::array<std::string, 3>& boxTexts,
                  std::optional<AssetClass> edited = std::nullopt);

// Typing in an expected-return box: a number from 0 to 100 is read into the
// returns (readUserRois); anything else waits for the check on leaving.
// True when the returns were read.
bool expectedReturnTyped(PlanDocument& doc, const std::array<std::string, 3>& boxTexts,
                         AssetClass changed);

// Leaving an expected-return box: a number from 0 to 100, shown as
// "#,##0.00"; refused with "ROI cannot exceed 100", "ROI cannot be less than
// 0" or "ROI must be numeric", the box then showing the return in force.
BoxCheck expectedReturnLeft(const std::string& text, double inForce);

// The duration the window proposes: half the years from the current age to
// the end of distributions while the Planner's Post-Retirement switch is on,
// else the years to retirement; as "#,##0.00".
std::string proposedDurationText(const PlanDocument& doc);

// Typing in the duration box (also what a text written by the program does):
// a number from 0 to 100 becomes the duration, moves its bar to 10 x the
// value (rounded), reruns the suggestion and, when the ROI source is the
// Monte Carlo average, recomputes those averages. Anything else waits for the
// check on leaving. True when the duration was taken.
bool durationTyped(Engine& e, RoiCalcState& s, const std::string& text);

// setDuration: the proposed duration written into the duration box. Returns its text.
std::string setDuration(Engine& e, RoiCalcState& s);

// Moving the duration bar (tenths of a year, 0..1000): the duration box
// shows the bar / 10 as "#,##0.00", which is then taken as typed. Returns the
// box's text.
std::string durationBarMoved(Engine& e, RoiCalcState& s, int tenths);

// Leaving the duration box: "Duration cannot exceed 100", "Duration cannot
// be less than 0", "Duration must be numeric" (the box then shows the
// duration in force); an accepted value becomes the duration and is shown as
// "#,##0.00".
BoxCheck durationLeft(Engine& e, RoiCalcState& s, const std::string& text);

// Typing in the Target ROI box: the target follows the number the text
// starts with (0 when it starts with none).
void targetTyped(RoiCalcState& s, const std::string& text);

// Leaving the Target ROI box: "ROI must be numeric", "ROI cannot be
// negative"; after a refusal the target returns to the last accepted one.
// The box shows the target in force as "#,##0.00".
BoxCheck targetLeft(RoiCalcState& s, const std::string& text);

// The risk-tolerance slider moved (5 low .. 95 high): the suggestion follows.
void riskToleranceMoved(PlanDocument& doc, RoiCalcState& s, int tolerance);

// "Suggest Asset Allocation" checked or unchecked.
void suggestChecked(PlanDocument& doc, RoiCalcState& s, bool checked);

// "Reset Actual": the plan's current allocation through the ratio boxes, the
// proposed duration, and the suggestion switched off.
std::vector<std::string> resetActual(Engine& e, RoiCalcState& s);

// What the Performance frame and the allocation's bars show.
struct RoiPerformance {
    double projectedRoi = 0;      // mixROI
    std::string projectedText;    // "#,##0.00"
    int probability = 0;          // 0 at a duration of 0; -1 when not available
    std::string probabilityText;  // the number, or "N/A"
    double risk = 0;              // the volatility risk factor, 0..10
    std::string riskText;         // "#,##0.00"
    // Shares of the allocation bar's height: stocks on top of bonds, cash the rest.
    double stockShare = 0;
    double bondAndStockShare = 0;
    // The risk bar's orange part, from the bottom (risk / 10).
    double riskShare = 0;
};

// Refreshes mixROI and gives what the window shows for the allocation.
RoiPerformance performance(Engine& e, const RoiCalcState& s);

// What the window shows each time it becomes active.
struct RoiActivation {
    std::vector<std::string> messages;  // from showAllocation
    std::string durationText;
    bool monteCarloEnabled = false;     // the Monte Carlo option exists
    std::array<std::string, 3> returnTexts;
    std::string targetText;
    bool preButtonsEnabled = false;     // "Set pre-ret ROI w/ Projected", "Find allocation for pre-ret ROI"
    bool postButtonsEnabled = false;
    std::array<std::string, 5> periodCaptions;
};

// Activation: the allocation and the proposed duration; the ROI source applied
// again (6 becomes 1 without history); a target of 0 becomes the projected
// return; the Planner's switches and the tables' year.
RoiActivation activate(Engine& e, RoiCalcState& s);

// "Find allocation for pre-ret ROI": the target becomes the Planner's
// pre-retirement return as its box shows it, the duration the proposed one,
// then the search. "Find allocation for post-ret ROI": the post-retirement
// return, and a duration of half the years of distributions.
std::vector<std::string> findForPreRoi(Engine& e, RoiCalcState& s);
std::vector<std::string> findForPostRoi(Engine& e, RoiCalcState& s);

// What "Set pre-ret ROI w/ Projected" and "Set post-ret ROI w/ Projected" do
// to the plan: the projected return as shown ("#,##0.00") goes through the
// Planner's range check of its return boxes ("Pre-retirement ROI" /
// "Post-retirement ROI", 0 to 200); an accepted value becomes preROI (or
// postROI) with its yearly growth factor 1 + ROI / 100. `text` is what the
// Planner's box then shows.
//
// The Planner finishes the command: the change of its box marks the plan
// unsolved (setCalc(-1)) and the box shows `text`.
BoxCheck setPlannerPreRoi(Engine& e);
BoxCheck setPlannerPostRoi(Engine& e);

}  // namespace kv
