#pragma once
// The Interview window's own captions and fixed texts.

#include <array>
#include <string_view>

namespace kv {

inline constexpr const char* kInterviewCaption = "Kestrelvane Interview";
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
inline constexpr const char* kSkipButton = "Skip this Interview";
inline constexpr const char* kCancelButton = "Cancel";
inline constexpr const char* kCancelButtonTip = "Close";
inline constexpr const char* kBackButton = "< Back";
inline constexpr const char* kBackButtonTip = "Return to the previous step";
inline constexpr const char* kNextButton = "Next >";
inline constexpr const char* kNextButtonTip = "Move to the next step";
inline constexpr const char* kFinishButton = "Finish";
inline constexpr const char* kSaveToPlannerButton = "Save to Planner";
inline constexpr const char* kFinishButtonTip = "Apply this information to the Planner display";

inline constexpr const char* kSkipMessage =
    "If you want to skip the Interview, you can enter values directly on the Planner.  Complete as many fields "
    "on the Planner as you can.  Then press the 'Calc' button next to the value you are least able to determine "
    "or are most willing to change.  You will get greater accuracy from Kestrelvane if you complete the "
    "Interview at some time in the future.";

// The finish dialog.
inline constexpr const char* kFinishDialogCaption = "Finish Interview";
inline constexpr const char* kKeepRoiCaption = "Don't change current ROI values on the Planner";
inline constexpr const char* kKeepRoiTip = "Don't automatically update ROI values currently entered on the Planner";

// "Create your own Event..."
inline constexpr const char* kEventButton = "Create your own Event...";
inline constexpr const char* kEventButtonTip = "Use the Financial Event editor to create an Event";

// The four named events, in the order the transfer writes them.
inline constexpr std::array<std::string_view, 4> kNamedEvents = {
    "Mortgage Payments", "College Expenses", "Inheritance", "Roth Conversion"};

}  // namespace kv
