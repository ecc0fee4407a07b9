/*
 * Two string helpers for the Planner's boxes that need no window. planNameEntry fits a typed plan
 * name to a text record with recordText and turns what was dropped or cut into a message for the
 * user. tooLargeText builds the overflow message from a box's caption.
 */
#include "planner/box_rules.h"

#include "planfile/code_page.h"
#include "planfile/plan_layout.h"

namespace kv {

PlanNameEntry planNameEntry(const std::string& typed) {
    const RecordText kept = recordText(typed, kTextRecordSize);
    PlanNameEntry entry{kept.text, ""};
    if (!kept.leftOut.empty()) {
        entry.message = "A plan file cannot hold the characters \"" + kept.leftOut +
                        "\" of the plan name; they were left out.";
    }
    if (kept.cut) {
        // When characters were both left out and cut off, the two sentences are joined by two
        // spaces.
        if (!entry.message.empty()) entry.message += "  ";
        entry.message += "A plan file holds at most " + std::to_string(kTextRecordSize) +
                         " characters of the plan name; the rest was cut off.";
    }
    return entry;
}

std::string tooLargeText(const std::string& caption) {
    std::string name = caption;
    while (!name.empty() && (name.back() == ' ' || name.back() == '$' || name.back() == '%')) name.pop_back();
    return name + " is too large for a plan to hold";
}

}  // namespace kv
