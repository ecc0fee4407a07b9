#pragma once
// The input boxes of the Planner's panel and their spin controls: names,
// captions, tooltips and ranges, in one table the window is built from.

#include <array>

namespace kv {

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

struct SpinInfo {
    const char* name;  // objectName of the spin (a vertical scroll bar)
    int lower;         // 10 x the smallest value of the box
    int upper;         // 10 x the largest
    int trackStep;     // the step of a click in the track
};

struct BoxInfo {
    BoxId id;
    const char* name;          // objectName of the box
    const char* labelName;     // objectName of its caption
    const char* caption;
    const char* tooltip;
    BoxKind kind;
    SpinInfo spin;             // name null: no spin
    const char* description;   // names the value in the spin messages
};

const std::array<BoxInfo, kBoxCount>& boxInfos();
const BoxInfo& boxInfo(BoxId id);

}  // namespace kv
