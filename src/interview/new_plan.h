#pragma once
// The new-plan screen: what it tells a user starting a plan, and the rule the
// Planner's New command applies to the birth date typed on it.

#include <string>

#include "model/check.h"
#include "model/dates.h"

namespace kv {

inline constexpr const char* kNewPlanCaption = "Kestrelvane - New Plan";
inline constexpr const char* kNewPlanTitle = "Starting a New Kestrelvane Plan";
inline constexpr const char* kNewPlanSubtitle = "What you will need to begin";
inline constexpr const char* kNewPlanContinue = "Continue with Interview";
inline constexpr const char* kNewPlanCancel = "Cancel";
inline constexpr const char* kNewPlanHotLabel = "Click here";
// The help topic of the three tax categories, opened by "Click here".
inline constexpr int kTaxCategoriesHelp = 25;

// The first part of the explanation, and its continuation as four paragraphs
// separated by an empty line (CR LF CR LF).
std::string newPlanIntroText();
std::string newPlanDetailText();

// Whether the birth-date box holds a date ("Continue with Interview" is
// enabled exactly then): m/d/yyyy or m-d-yyyy, or a bare year.
bool isBirthDateText(const std::string& text);

// The birth date of a new plan from the text of the screen's box (not empty:
// an empty text means the user cancelled). A date after today is taken a
// century earlier (a two-digit year typed for the 1900s); a date that is still
// after today, or that gives an age of 200 years or more, is refused with
// "The birthdate you entered is invalid, please re-enter as mm/dd/yyyy" and
// the screen is shown again. On acceptance birth and age are set.
Check newPlanBirthDate(const std::string& text, Date today, Date& birth, float& age);

}  // namespace kv
