#pragma once
// The 22 boxes of the Planner's input panel in one table: the control names,
// captions and tooltips, how each is shown, the plan value it edits, its spin
// range and messages, and whether it converts in future dollars. The window
// builds its boxes from the table, and the focus, change and leave handling
// of every box is driven by it.

#include <array>

#include "engine/engine_host.h"

namespace kv {

struct PlanDocument;
struct Plan;

enum class BoxId {
    nameTxt,
    goalNWTxt,
    retAgeTxt,
    preROITxt,
    TDContribTxt,
    TContribTxt,
    TFContribTxt,
    goalIncomeTxt,
    distStartTxt,
    deathTxt,
    endAssetsTxt,
    postROITxt,
    postAdjIncomeTxt,
    preTaxRateTxt,
    postTaxRateTxt,
    SSAgeTxt,
    SSIncomeTxt,
    rothContribTxt,
    TDAssetsTxt,
    TAssetsTxt,
    TFAssetsTxt,
    inflationTxt,
};
inline constexpr int kBoxCount = 22;

// What a box holds and how it is shown.
enum class BoxKind {
    Text,    // the plan name
    Money,   // "##,###,##0", shown as stored
    Dollar,  // "##,###,##0", shown in the dollar mode in force
    Rate,    // "#,##0.00" with a spin control (ages and rates)
};

// A spin control beside a box: a vertical scroll bar holding ten times the
// box's value, its limits the box's range.
struct SpinRange {
    const char* name = nullptr;  // objectName of the spin; null: the box has none
    int lower = 0;               // 10 x the smallest value of the box
    int upper = 0;               // 10 x the largest
    int trackStep = 0;           // the step of a click in the track
    bool exists() const { return name != nullptr; }
};

struct BoxInfo {
    BoxId id;
    const char* name;       // objectName of the box
    const char* labelName;  // objectName of its caption
    const char* caption;
    const char* tooltip;
    BoxKind kind;
    SpinRange spin;
    const char* description;  // names the value in the spin messages
    int calcButton;           // index of the Calc button beside it; -1: none
    // Money and dollar boxes: whether a negative amount is refused, and the
    // two messages of a refusal.
    bool refusesNegative;
    const char* notNumeric;
    const char* negative;
    // The plan value the box edits, as it stands in the plan (today's dollars).
    double (*stored)(const PlanDocument& doc);
    // A dollar box: the years over which its amount lies in the future.
    double (*dollarYears)(const Plan& plan);
};

const std::array<BoxInfo, kBoxCount>& boxInfos();
const BoxInfo& boxInfo(BoxId id);

// The box behind each box the engine writes (the Calc buttons' boxes).
BoxId boxOf(PlannerBox box);

}  // namespace kv
