/*
 * The fixed English texts of the Interview window: its title, tab labels, frame captions, button
 * captions and tool tips, the help lines of the pages' controls, the events page's questions, the
 * finish dialog's texts and the four named events. Every entry is a compile-time constant with no
 * state. The arrays are read by position, so their order has to match the order of the pages,
 * frames, filing statuses or event groups that index them.
 */
#pragma once
// The Interview window's own captions and fixed texts.

#include <array>
#include <string_view>

namespace kv {

inline constexpr const char* kInterviewCaption = "Kestrelvane Interview";
// The window selects a tab at index page - 1, so the six labels stay in page order.
inline constexpr std::array<std::string_view, 6> kTabTexts = {
    "Personal Info", "Assets", "Contributions", "Events", "Retirement Income", "Retirement Exp's"};
// Frame captions by frame index (pages 4 and 5 use frames 4 and 3).
inline constexpr std::array<std::string_view, 6> kFrameCaptions = {
    "Personal Information",        "Current Assets",    "Annual Savings Contributions",
    "Retirement Income",           "Loans and Financial Events", "Anticipated Retirement Expenses"};

inline constexpr const char* kRorQuestion = "Do you want Kestrelvane to calculate your expected Rate of Return?";
inline constexpr const char* kRorNote =
    "Note:  Kestrelvane cannot calculate your expected rate of return with this method of entering assets";
inline constexpr const char* kMethodHelp2 =
    "Refer to the Tax Effects and Assumptions section under Help for a description of the tax categories.";
inline constexpr const char* kFirstPageHelp2 =
    "Press F1 at any time to see help on any field, or click Help below for general help with this interview.";

// The buttons along the bottom: caption (first run / done), tool tip.
inline constexpr const char* kHelpButton = "Help...";
inline constexpr const char* kHelpButtonTip = "Display Help text";
// The skip caption is only the first-run caption: in done mode the window swaps it for
// kCancelButton. The tip "Close" stays the same in both modes.
inline constexpr const char* kSkipButton = "Skip this Interview";
inline constexpr const char* kCancelButton = "Cancel";
inline constexpr const char* kCancelButtonTip = "Close";
// The window builds Back disabled. After that it follows InterviewState::backEnabled.
inline constexpr const char* kBackButton = "< Back";
inline constexpr const char* kBackButtonTip = "Return to the previous step";
// Next is watched with an empty help text, so when it gains the focus it empties the help area.
// Showing page 1 makes it the default button again.
inline constexpr const char* kNextButton = "Next >";
inline constexpr const char* kNextButtonTip = "Move to the next step";
inline constexpr const char* kFinishButton = "Finish";
// In done mode this caption replaces kFinishButton. The tip is the same in both modes.
inline constexpr const char* kSaveToPlannerButton = "Save to Planner";
inline constexpr const char* kFinishButtonTip = "Apply this information to the Planner display";

// close() returns this text only while the Interview is not done. The window shows it with no
// icon, after the window is hidden.
inline constexpr const char* kSkipMessage =
    "If you want to skip the Interview, you can enter values directly on the Planner.  Complete as many fields "
    "on the Planner as you can.  Then press the 'Calc' button next to the value you are least able to determine "
    "or are most willing to change.  You will get greater accuracy from Kestrelvane if you complete the "
    "Interview at some time in the future.";

// The controls of the pages: captions, tool tips and the help texts that
// their focus shows (the boxes' own come with the box table and the rules).
inline constexpr const char* kAgeCaption = "Age:";
// Enabled from InterviewState::lifeExpBtnEnabled. A typing key in the life-expectancy box also
// enables it.
inline constexpr const char* kLifeExpButton = "Set to Statistical Estimate";
inline constexpr const char* kLifeExpButtonTip = "Set Life Expectancy to statistical estimate based on your age";
// Answering "Yes" through setRetired puts the retirement age at the current age and raises the
// distribution start age to it.
inline constexpr const char* kRetiredQuestion = "Are you currently retired?";
inline constexpr const char* kNotRetiredTip = "You are still contributing toward retirement";
inline constexpr const char* kRetiredTip = "You are no longer contributing toward retirement";
inline constexpr const char* kRetiredHelp =
    "Select whether or not you are currently retired.  Answer Yes if you are no longer actively saving for "
    "retirement, even if you haven't yet begun living off of retirement assets.";
inline constexpr const char* kFilingQuestion = "Your federal income tax filing status expected through retirement ";
// Option i is checked when filingStatus is i + 1. For example, "Married filing jointly" at index 1
// is status 2.
inline constexpr std::array<std::string_view, 3> kFilingCaptions = {
    "Single or married filing separately", "Married filing jointly", "Head of Household"};
inline constexpr std::array<std::string_view, 3> kFilingTips = {
    "Calculate federal income taxes as a single filer", "Calculate federal income taxes as a joint filer",
    "Calculate federal income taxes as a head of household filer"};
inline constexpr const char* kFilingHelp =
    "Select the federal income tax filing status you expect to have during retirement.";

inline constexpr const char* kEnterBy = "Enter by:";
inline constexpr std::array<std::string_view, 3> kAssetColumnHeads = {"Cash Equiv", "Stocks", "Bonds"};
inline constexpr std::array<std::string_view, 3> kTaxGroups = {"Tax Deferred", "Taxable", "Tax Free"};
inline constexpr const char* kAccountGridTip = "Select row to edit or add asset; Erase asset name to delete";
inline constexpr const char* kContribGridTip = "Select row to enter Annual Contribution to asset";
inline constexpr const char* kAccountNameTip = "Erase asset name to delete";
inline constexpr const char* kOwnerTip = "Ownership of asset (choose \"You\" if joint)";
inline constexpr const char* kTaxTypeTip = "Select type according to tax category (taxable, tax-deferred, tax-free)";
inline constexpr const char* kAllocationTip = "Asset allocation";
inline constexpr const char* kHeadingTip = "Click column heading to reorder";
// The link's text is HTML-escaped into an anchor. The link lies over the gap of the lower help
// line, and shows only while the account grid has an open row on page 2 under the asset-list
// method.
inline constexpr const char* kImportLink = "IMPORT";
inline constexpr const char* kImportDialogTitle = "Import Assets";

// Indexed by EventGroup order: Mortgage, College, Inheritance, Roth. Each group's "Yes" enables
// that group's boxes.
inline constexpr std::array<std::string_view, 4> kEventQuestions = {
    "Are you paying a mortgage?", "Will you have college expenses? ", "Do you expect to receive an inheritance? ",
    "Do you plan to convert assets from a traditional IRA to a Roth? "};
inline constexpr const char* kPerYear = "/yr";
inline constexpr const char* kPerMonth = "/mo";

// Ticking this box runs check1Click, which puts the retirement age into the distribution start age
// through that box's check.
inline constexpr const char* kDistAtRetCaption = "Immediately upon retirement";
inline constexpr const char* kDistAtRetTip = "Start taking distributions at retirement age";
inline constexpr const char* kPreserveQuestion =
    "Preserve retirement assets and live only on earnings, or consume retirement assets until death to produce "
    "higher income? ";
inline constexpr const char* kPreserveCaption = "Preserve";
inline constexpr const char* kPreserveTip =
    "Preserve post-retirement asset value indefinitely and produce income only from earnings";
// "Consume" is checked whenever preserve is false, and only then are the leftover controls
// enabled.
inline constexpr const char* kConsumeCaption = "Consume";
inline constexpr const char* kConsumeTip = "Consume assets until death to produce income";
inline constexpr const char* kPreserveHelp =
    "You may elect to preserve your retirement assets and live strictly off of their earnings, or you may "
    "consume your assets through your life expectancy to produce a higher retirement income.";
// This button is visible only when a launcher and a calculator address are both given.
inline constexpr const char* kSsLinkButton = "Calculate...";
inline constexpr const char* kSsLinkButtonTip = "Access the Social Security Administration benefit calculator";
inline constexpr const char* kSsAgeButton = "Calculate Best Age";
inline constexpr const char* kSsAgeButtonTip = "Calculate best age from your specified life expectancy";
// placeLink covers the help line's first run of eight blanks with this link. It widens the gap to
// the link's width and moves it to a new line when the link would overrun the line's end.
inline constexpr const char* kSsLink = "(or click here)";

inline constexpr const char* kMonthlyHeading = "Monthly";
inline constexpr const char* kYearlyHeading = "Yearly";
inline constexpr const char* kTotalCaption = "Total Annual Retirement Income Needed";

// The finish dialog.
inline constexpr const char* kFinishDialogCaption = "Finish Interview";
// The finish dialog's check box passes its state to setKeepPlannerRoi. FinishDialog decides
// whether it is shown and whether it starts ticked.
inline constexpr const char* kKeepRoiCaption = "Don't change current ROI values on the Planner";
inline constexpr const char* kKeepRoiTip = "Don't automatically update ROI values currently entered on the Planner";

// "Create your own Event..."
inline constexpr const char* kEventButton = "Create your own Event...";
// The button is enabled only when an event editor is available. A click either starts a new event
// with the editor's wizard, or only brings forward an editor already open on an existing event.
inline constexpr const char* kEventButtonTip = "Use the Financial Event editor to create an Event";

// The four named events, in the order the transfer writes them.
inline constexpr std::array<std::string_view, 4> kNamedEvents = {
    "Mortgage Payments", "College Expenses", "Inheritance", "Roth Conversion"};

}  // namespace kv
