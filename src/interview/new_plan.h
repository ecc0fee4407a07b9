#pragma once
// The new-plan screen: what it tells a user starting a plan. The rule for the
// birth date typed on it, newPlanBirthDate, is the Planner's (its New command
// applies it too): planner/rules/planner_rules.h.

#include <string>

#include "model/check.h"
#include "model/dates.h"
#include "planner/rules/planner_rules.h"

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

}  // namespace kv
