/*
 * Holds the fixed description of each of the Planner's 22 input boxes in one array and the small
 * readers that turn a plan document into the value each box edits. boxInfos() builds the array
 * once, boxInfo() picks an entry by the BoxId's numeric value, and the box rules call each entry's
 * stored and dollarYears pointers to read the plan and to convert dollar amounts. boxOf() maps the
 * engine's PlannerBox values onto the same BoxId entries.
 */
#include "planner/rules/box_table.h"

#include "model/plan_document.h"

namespace kv {

namespace {

// A spin with a null name, so SpinRange::exists() is false; the Text and amount boxes use it.
constexpr SpinRange kNoSpin{};

// An age derived from two plan fields rather than stored: curAge 45 and yearsToRet 20 give a
// Retirement Age of 65.
double retirementAge(const PlanDocument& d) { return d.plan.curAge + d.plan.yearsToRet; }
// The Life Expectancy age is likewise derived: distStartAge 65 plus distYears 25 gives 90.
double lifeExpectancy(const PlanDocument& d) { return d.plan.distStartAge + d.plan.distYears; }
// The federal part of the combined pre-retirement rate.
double federalRate(const PlanDocument& d) { return d.plan.fedTaxRate - d.plan.stateTaxRate; }
// The inflation rate in force: while future dollars are shown the projection
// runs without inflation and the entered rate is kept aside.
double inflationRate(const PlanDocument& d) {
    // This matches inflationRules in box_rules.cpp, which always sets baseInflation but sets
    // inflation only when future dollars are not shown.
    return d.controls.futureDollarsShown ? d.plan.baseInflation : d.plan.inflation;
}

// The dollarYears readers give how far in the future a dollar box's amount lies; Net Retirement
// Income always counts as one year ahead.
double oneYear(const Plan&) { return 1; }
// With curAge 40 and distStartAge 62, Other Taxable Income lies 22 years ahead.
double toDistributionStart(const Plan& p) { return p.distStartAge - p.curAge; }
// Years from now to the life expectancy age, for Leftover Assets at Death: curAge 40, distStartAge
// 62 and distYears 28 give 50.
double toLifeExpectancy(const Plan& p) { return p.distStartAge + p.distYears - p.curAge; }
// Years from now to the Social Security start: curAge 40 and ssAge 67 give 27.
double toSocialSecurity(const Plan& p) { return p.ssAge - p.curAge; }

// Member is a pointer to a Plan data member passed as a template argument, so each instantiation
// is a plain function that fits BoxInfo's stored pointer and reads that one field as a double.
template <auto Member>
double field(const PlanDocument& d) {
    return static_cast<double>(d.plan.*Member);
}

}  // namespace

const std::array<BoxInfo, kBoxCount>& boxInfos() {
    // The function-local static is built on the first call, and that initialisation is thread-safe
    // in C++. Entries must stay in the order of the BoxId enumerators, because boxInfo() indexes
    // the array by the enumerator's value. Spin limits are ten times the box's value: {0, 1500,
    // 10} allows 0 to 150.0, and a track step of 10 moves the box by 1.0. Only nameTxt has a null
    // stored pointer, and shownValue gives 0 for it. Only the four Dollar boxes have a dollarYears
    // function, and shownDollarsFactor checks the kind before calling it.
    static const std::array<BoxInfo, kBoxCount> boxes = {{
        {BoxId::nameTxt, "nameTxt", "nameLbl", "Plan ", "Plan name", BoxKind::Text, kNoSpin, "", -1, false, "",
         "", nullptr, nullptr},
        {BoxId::goalNWTxt, "goalNWTxt", "Label2", "Assets at Retirement Age  $",
         "Total assests you will have at retirement age", BoxKind::Money, kNoSpin, "", 0, true,
         "Assets must be numeric", "Assets cannot be negative", field<&Plan::retAssets>, nullptr},
        {BoxId::retAgeTxt, "retAgeTxt", "Label4", "Retirement Age  ",
         "Age at which you cease making savings contributions", BoxKind::Rate, {"VScroll7", 0, 1500, 10},
         "Retirement Age", 1, false, "", "", retirementAge, nullptr},
        {BoxId::preROITxt, "preROITxt", "Label6", "Return on Investments  %",
         "Annual rate of return earned on all assets until your Retirement Age", BoxKind::Rate,
         {"VScroll2", 0, 2000, 10}, "Pre-retirement ROI", 2, false, "", "", field<&Plan::preROI>, nullptr},
        {BoxId::TDContribTxt, "TDContribTxt", "Label7", "Tax-Deferred Annual Savings  $",
         "Your annual contribution to tax-deferred savings", BoxKind::Money, kNoSpin, "", 3, false,
         "Contribution must be numeric", "", field<&Plan::taxDefContrib>, nullptr},
        {BoxId::TContribTxt, "TContribTxt", "Label8", "Taxable Annual Savings  $",
         "Your annual contribution to taxable savings", BoxKind::Money, kNoSpin, "", 4, false,
         "Contribution must be numeric", "", field<&Plan::taxableContrib>, nullptr},
        {BoxId::TFContribTxt, "TFContribTxt", "Label21", "Tax-Free Annual Savings  $",
         "Your annual contribution to tax-free savings", BoxKind::Money, kNoSpin, "", 5, false,
         "Contribution must be numeric", "", field<&Plan::taxFreeContrib>, nullptr},
        {BoxId::goalIncomeTxt, "goalIncomeTxt", "Label1", "Net Retirement Income  $",
         "Net after-tax annual income you will receive beginning at your \"Distribution Start Age\"",
         BoxKind::Dollar, kNoSpin, "", 10, true, "Income must be numeric", "Income cannot be negative",
         field<&Plan::goalIncome>, oneYear},
        {BoxId::distStartTxt, "distStartTxt", "Label24", "Distribution Start Age  ",
         "Age at which you will begin drawing post-retirement income from your assets", BoxKind::Rate,
         {"VScroll9", 1, 1500, 1}, "Distribution Start Age", 9, false, "", "", field<&Plan::distStartAge>,
         nullptr},
        {BoxId::deathTxt, "deathTxt", "Label15", "Life Expectancy  ", "Age which you expect to live to",
         BoxKind::Rate, {"VScroll6", 1, 3000, 10}, "Life Expectancy", 8, false, "", "", lifeExpectancy,
         nullptr},
        {BoxId::endAssetsTxt, "endAssetsTxt", "Label30", "Leftover Assets at Death  $",
         "Amount of assets you will have left when you die", BoxKind::Dollar, kNoSpin, "", 11, true,
         "Asset value must be numeric", "Asset value cannot be negative", field<&Plan::endAssets>,
         toLifeExpectancy},
        {BoxId::postROITxt, "postROITxt", "Label3", "Return on Investments  %",
         "Annual rate of return earned on all assets after your Retirement Age", BoxKind::Rate,
         {"VScroll1", 0, 2000, 10}, "Post-retirement ROI", 6, false, "", "", field<&Plan::postROI>, nullptr},
        {BoxId::postAdjIncomeTxt, "postAdjIncomeTxt", "Label5", "Other Taxable Income  $",
         "Annual inflation-adjusted income you expect to receive from external sources starting at "
         "Distribution Start Age",
         BoxKind::Dollar, kNoSpin, "", 7, true, "Income must be numeric", "Income cannot be negative",
         field<&Plan::otherIncome>, toDistributionStart},
        {BoxId::preTaxRateTxt, "preTaxRateTxt", "Label9", "Federal Tax Rate  %",
         "Average annual federal tax rate applied to taxable earnings and income in pre-retirement",
         BoxKind::Rate, {"VScroll4", 0, 990, 10}, "Pre-retirement Tax Rate", -1, false, "", "", federalRate,
         nullptr},
        {BoxId::postTaxRateTxt, "postTaxRateTxt", "Label10", "State Tax Rate  %",
         "Average annual state tax rate applied to all taxable earnings and income", BoxKind::Rate,
         {"VScroll3", 0, 990, 10}, "Post-retirement Tax Rate", -1, false, "", "", field<&Plan::stateTaxRate>,
         nullptr},
        {BoxId::SSAgeTxt, "SSAgeTxt", "Label11", "Social Security Age  ",
         "Age at which you will begin drawing Social Security income", BoxKind::Rate,
         {"VScroll10", 0, 1000, 10}, "Social Security Age", -1, false, "", "", field<&Plan::ssAge>, nullptr},
        {BoxId::SSIncomeTxt, "SSIncomeTxt", "Label12", "Social Security Income  $",
         "Annual income you expect to receive from Social Security", BoxKind::Dollar, kNoSpin, "", -1, true,
         "Social Security income must be numeric", "Social Security income cannot be negative",
         field<&Plan::ssIncome>, toSocialSecurity},
        {BoxId::rothContribTxt, "rothContribTxt", "Label13",
         "Sum of all Roth IRA contributions, conversions and withdrawals made to date  $",
         "Sum of all Roth IRA contributions and conversions you have made less any withdrawals "
         "(see Help)",
         BoxKind::Money, kNoSpin, "", -1, true, "Roth Contributions must be numeric",
         "Roth Contributions cannot be negative", field<&Plan::rothContrib>, nullptr},
        {BoxId::TDAssetsTxt, "TDAssetsTxt", "Label17", "Tax-Deferred Assets  $",
         "Your starting tax-deferred assets", BoxKind::Money, kNoSpin, "", -1, false, "Assets must be numeric",
         "", field<&Plan::taxDefAssets>, nullptr},
        {BoxId::TAssetsTxt, "TAssetsTxt", "Label18", "Taxable Assets  $", "Your starting taxable assets",
         BoxKind::Money, kNoSpin, "", -1, false, "Assets must be numeric", "", field<&Plan::taxableAssets>,
         nullptr},
        {BoxId::TFAssetsTxt, "TFAssetsTxt", "Label19", "Tax-Free Assets  $", "Your starting tax-free assets",
         BoxKind::Money, kNoSpin, "", -1, false, "Assets must be numeric", "", field<&Plan::taxFreeAssets>,
         nullptr},
        {BoxId::inflationTxt, "inflationTxt", "Label20", "Inflation Rate  %",
         "Annual rate of inflation applied to all years", BoxKind::Rate, {"VScroll5", 0, 10000, 10},
         "Inflation Rate", -1, false, "", "", inflationRate, nullptr},
    }};
    return boxes;
}

// An id outside the 22 enumerators would read past the array, because no bounds check is made.
const BoxInfo& boxInfo(BoxId id) { return boxInfos()[static_cast<int>(id)]; }

// Covers the twelve PlannerBox values the engine writes through the Calc buttons; the Social
// Security, tax rate, asset and inflation boxes have no PlannerBox counterpart here.
BoxId boxOf(PlannerBox box) {
    switch (box) {
        case PlannerBox::goalNWTxt: return BoxId::goalNWTxt;
        case PlannerBox::retAgeTxt: return BoxId::retAgeTxt;
        case PlannerBox::preROITxt: return BoxId::preROITxt;
        case PlannerBox::TDContribTxt: return BoxId::TDContribTxt;
        case PlannerBox::TContribTxt: return BoxId::TContribTxt;
        case PlannerBox::TFContribTxt: return BoxId::TFContribTxt;
        case PlannerBox::postROITxt: return BoxId::postROITxt;
        case PlannerBox::postAdjIncomeTxt: return BoxId::postAdjIncomeTxt;
        case PlannerBox::deathTxt: return BoxId::deathTxt;
        case PlannerBox::distStartTxt: return BoxId::distStartTxt;
        case PlannerBox::goalIncomeTxt: return BoxId::goalIncomeTxt;
        case PlannerBox::endAssetsTxt: return BoxId::endAssetsTxt;
    }
    // Reached only for a PlannerBox value that none of the cases names; such a value falls back to
    // the Assets at Retirement Age box.
    return BoxId::goalNWTxt;
}

}  // namespace kv
