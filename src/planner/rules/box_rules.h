#pragma once
// The rules of the Planner's boxes, over the plan document and the engine and
// without a window: what a box shows for the plan, how typed text is checked
// and committed when the box is left, and which other boxes move with it.
// The window hands the typed text to leaveBox() and shows what comes back.
//
// checkSpinEntry() and checkAmountEntry() are the checks every spin box and
// amount box of the program shares; other windows (the 72(t) calculator's
// rate and age boxes, for one) call them for boxes of their own.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/check.h"
#include "planner/rules/box_table.h"

namespace kv {

struct Engine;
struct PlanDocument;

// What a box's text reads as: a number (an empty or blank text counts as 0),
// no number, or a number beyond what a float (the plan's fields) can hold.
enum class EntryNumber { Number, NotNumeric, TooLarge };
EntryNumber readEntry(const std::string& text, double& number);

// The range check of a box with a spin control, when it is left. val is the
// box's value in the plan on entry. Refused: not a number ("<description>
// must be numeric"), above the upper limit ("<description> cannot exceed
// <limit>") or below the lower one ("<description> cannot be less than
// <limit>"); val is unchanged and the box shows it again (formatRate). Accepted:
// val is the entered value as a float.
Check checkSpinEntry(const std::string& text, const SpinRange& range, const std::string& description,
                     float& val);

// Where the spin goes for text typed into its box: ten times the number as
// its nearest whole value, when that lies within the spin's limits; none for
// a text that is no number or lies outside (the spin then stays and the plan
// is not marked unsolved).
std::optional<int> spinPositionFor(const std::string& text, const SpinRange& range);

// The check of an amount typed into a money box: a number, not negative when
// the box refuses negatives, within the money boxes' limit either way
// (kMaxBoxAmount of model/format.h). amount is the entry as a float when
// accepted.
Check checkAmountEntry(const std::string& text, const BoxInfo& box, float& amount);

// The message for an amount beyond that limit, naming the box by its caption
// ("Taxable Assets  $" gives "Taxable Assets cannot exceed 1,000,000,000,000").
std::string tooLargeText(const std::string& caption);

// A plan name as typed, and what a plan file can hold of it: the characters
// of its code page, at most 200 of them. message is empty when the name is
// kept whole, else it tells the user what was left out.
struct PlanNameEntry {
    std::string name;
    std::string message;
};
PlanNameEntry planNameEntry(const std::string& typed);

// What leaving a box came to: the messages to show, in order (exclamation
// icon, OK button), then the texts the boxes show afterwards, in order: the
// box left and every box its rules moved. accepted is false when the entry
// was refused and the plan kept its value.
struct BoxLeave {
    bool accepted = true;
    std::vector<std::string> messages;
    std::vector<std::pair<BoxId, std::string>> shown;
};

// Checks the text typed into a box and commits it to the plan with the box's
// rules: the age rules that move the distribution start and the life
// expectancy, the combined tax rate, the Social Security event, the growth
// factors and the inflation in force, an amount typed in future dollars
// taken back to today's. Never reads a window: the life expectancy is the
// plan's own text of its box (PlannerControls::deathText).
// The window hands over only text the user typed (or set with a spin) since
// the program last wrote the box: a box passed through holds the plan's value
// rounded, which must never replace it.
BoxLeave leaveBox(Engine& e, BoxId id, const std::string& typed);

// What a box shows for the plan held: the plan display and the refusals show
// this. A dollar box shows its amount in the dollars in force; Leftover
// Assets at Death shows the preservation target under Preserve Assets.
std::string shownText(const Engine& e, BoxId id);
// The number behind the text of an age or rate box (its spin holds ten times it).
double shownValue(const Engine& e, BoxId id);

// An amount of a dollar box as it is shown in the dollars in force.
double inShownDollars(const PlanDocument& doc, BoxId id, double amount);

// The age the Life Expectancy box shows (0 when its text is no number).
double lifeExpectancyShown(const PlanDocument& doc);

}  // namespace kv
