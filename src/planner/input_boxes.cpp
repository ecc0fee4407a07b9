/*
 * Holds the single table describing every input box of the Planner. Each entry gives the box's
 * object name, its caption's object name, the caption, the tooltip, the kind, the spin control (or
 * none) and the name used in the spin messages. boxInfos builds the table once, as a
 * function-local static, and returns it by reference. boxInfo looks an entry up by the integer
 * value of its BoxId.
 */
#include "planner/input_boxes.h"

namespace kv {

namespace {
// A null name marks a box with no spin; the limits are then unused.
constexpr SpinInfo kNoSpin{nullptr, 0, 0, 0};
}

const std::array<BoxInfo, kBoxCount>& boxInfos() {
    // The entries must follow BoxId's order, because boxInfo indexes by the enum's value. Spin
    // limits are ten times the box's values: retAgeTxt's 0 to 1500 means ages 0 to 150. A track
    // step of 10 moves the box by 1, while distStartTxt's step of 1 moves it by 0.1.
    static const std::array<BoxInfo, kBoxCount> boxes = {{
        {BoxId::nameTxt, "nameTxt", "nameLbl", "Plan ", "Plan name", BoxKind::Text, kNoSpin, ""},
        {BoxId::goalNWTxt, "goalNWTxt", "Label2", "Assets at Retirement Age  $",
         "Total assests you will have at retirement age", BoxKind::Money, kNoSpin, ""},
        {BoxId::retAgeTxt, "retAgeTxt", "Label4", "Retirement Age  ",
         "Age at which you cease making savings contributions", BoxKind::Rate,
         {"VScroll7", 0, 1500, 10}, "Retirement Age"},
        {BoxId::preROITxt, "preROITxt", "Label6", "Return on Investments  %",
         "Annual rate of return earned on all assets until your Retirement Age", BoxKind::Rate,
         {"VScroll2", 0, 2000, 10}, "Pre-retirement ROI"},
        {BoxId::TDContribTxt, "TDContribTxt", "Label7", "Tax-Deferred Annual Savings  $",
         "Your annual contribution to tax-deferred savings", BoxKind::Money, kNoSpin, ""},
        {BoxId::TContribTxt, "TContribTxt", "Label8", "Taxable Annual Savings  $",
         "Your annual contribution to taxable savings", BoxKind::Money, kNoSpin, ""},
        {BoxId::TFContribTxt, "TFContribTxt", "Label21", "Tax-Free Annual Savings  $",
         "Your annual contribution to tax-free savings", BoxKind::Money, kNoSpin, ""},
        {BoxId::goalIncomeTxt, "goalIncomeTxt", "Label1", "Net Retirement Income  $",
         "Net after-tax annual income you will receive beginning at your \"Distribution Start Age\"",
         BoxKind::Dollar, kNoSpin, ""},
        {BoxId::distStartTxt, "distStartTxt", "Label24", "Distribution Start Age  ",
         "Age at which you will begin drawing post-retirement income from your assets",
         BoxKind::Rate, {"VScroll9", 1, 1500, 1}, "Distribution Start Age"},
        {BoxId::deathTxt, "deathTxt", "Label15", "Life Expectancy  ", "Age which you expect to live to",
         BoxKind::Rate, {"VScroll6", 1, 3000, 10}, "Life Expectancy"},
        {BoxId::endAssetsTxt, "endAssetsTxt", "Label30", "Leftover Assets at Death  $",
         "Amount of assets you will have left when you die", BoxKind::Dollar, kNoSpin, ""},
        {BoxId::postROITxt, "postROITxt", "Label3", "Return on Investments  %",
         "Annual rate of return earned on all assets after your Retirement Age", BoxKind::Rate,
         {"VScroll1", 0, 2000, 10}, "Post-retirement ROI"},
        {BoxId::postAdjIncomeTxt, "postAdjIncomeTxt", "Label5", "Other Taxable Income  $",
         "Annual inflation-adjusted income you expect to receive from external sources starting at "
         "Distribution Start Age",
         BoxKind::Dollar, kNoSpin, ""},
        {BoxId::preTaxRateTxt, "preTaxRateTxt", "Label9", "Federal Tax Rate  %",
         "Average annual federal tax rate applied to taxable earnings and income in pre-retirement",
         BoxKind::Rate, {"VScroll4", 0, 990, 10}, "Pre-retirement Tax Rate"},
        {BoxId::postTaxRateTxt, "postTaxRateTxt", "Label10", "State Tax Rate  %",
         "Average annual state tax rate applied to all taxable earnings and income", BoxKind::Rate,
         {"VScroll3", 0, 990, 10}, "Post-retirement Tax Rate"},
        {BoxId::SSAgeTxt, "SSAgeTxt", "Label11", "Social Security Age  ",
         "Age at which you will begin drawing Social Security income", BoxKind::Rate,
         {"VScroll10", 0, 1000, 10}, "Social Security Age"},
        {BoxId::SSIncomeTxt, "SSIncomeTxt", "Label12", "Social Security Income  $",
         "Annual income you expect to receive from Social Security", BoxKind::Dollar, kNoSpin, ""},
        {BoxId::rothContribTxt, "rothContribTxt", "Label13",
         "Sum of all Roth IRA contributions, conversions and withdrawals made to date  $",
         "Sum of all Roth IRA contributions and conversions you have made less any withdrawals "
         "(see Help)",
         BoxKind::Money, kNoSpin, ""},
        {BoxId::TDAssetsTxt, "TDAssetsTxt", "Label17", "Tax-Deferred Assets  $",
         "Your starting tax-deferred assets", BoxKind::Money, kNoSpin, ""},
        {BoxId::TAssetsTxt, "TAssetsTxt", "Label18", "Taxable Assets  $", "Your starting taxable assets",
         BoxKind::Money, kNoSpin, ""},
        {BoxId::TFAssetsTxt, "TFAssetsTxt", "Label19", "Tax-Free Assets  $",
         "Your starting tax-free assets", BoxKind::Money, kNoSpin, ""},
        {BoxId::inflationTxt, "inflationTxt", "Label20", "Inflation Rate  %",
         "Annual rate of inflation applied to all years", BoxKind::Rate, {"VScroll5", 0, 10000, 10},
         "Inflation Rate"},
    }};
    // Built on the first call only; later calls return the same array.
    return boxes;
}

// The cast gives 0 to kBoxCount - 1 for every enumerator, so no range check is made.
const BoxInfo& boxInfo(BoxId id) { return boxInfos()[static_cast<int>(id)]; }

}  // namespace kv
