#pragma once
// Rules of the Planner's boxes that need no window: what a plan name keeps
// when a plan file has to hold it, and the message of an amount too large.

#include <string>

namespace kv {

// A plan name as typed, and what a plan file can hold of it: the characters
// of its code page, at most 200 of them. message is empty when the name is
// kept whole, else it tells the user what was left out.
struct PlanNameEntry {
    std::string name;
    std::string message;
};
PlanNameEntry planNameEntry(const std::string& typed);

// The message for an amount beyond what a plan's numbers can hold, naming the
// box by its caption ("Taxable Assets  $" is named "Taxable Assets").
std::string tooLargeText(const std::string& caption);

}  // namespace kv
