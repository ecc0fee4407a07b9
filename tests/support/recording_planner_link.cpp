#include "support/recording_planner_link.h"

#include <algorithm>

namespace kv {

namespace {

// Gives each entry the name used in the recorded lines, as in "enterValue preRetirementRoi 7.5".
const char* entryName(PlannerEntry entry) {
    switch (entry) {
        case PlannerEntry::preRetirementRoi: return "preRetirementRoi";
        case PlannerEntry::postRetirementRoi: return "postRetirementRoi";
        case PlannerEntry::socialSecurityAge: return "socialSecurityAge";
        case PlannerEntry::socialSecurityIncome: return "socialSecurityIncome";
        case PlannerEntry::planName: return "planName";
    }
    // Reached only for a value outside the listed enumerators.
    return "?";
}

}  // namespace

bool RecordingPlannerLink::enterValue(PlannerEntry entry, const std::string& text) {
    record(std::string("enterValue ") + entryName(entry) + " " + text);
    // The scripted entriesAccepted answer alone decides the result; the text is not checked.
    return entriesAccepted;
}

void RecordingPlannerLink::showPlanValue(PlannerEntry entry) {
    record(std::string("showPlanValue ") + entryName(entry));
}

void RecordingPlannerLink::appendEventItem(const std::string& name) {
    record("appendEventItem " + name);
    // An appended row starts checked only if the list is enabled at that moment.
    rows.push_back({name, listEnabled});
}

void RecordingPlannerLink::insertEventItem(int row, const std::string& name, bool checked) {
    record("insertEventItem " + std::to_string(row) + " " + name);
    // Negative rows go to the front and rows past the end go to the back: with 3 rows, -2 inserts
    // at 0 and 7 at 3.
    const auto at = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(row, 0)), 0, rows.size());
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), Row{name, checked});
}

void RecordingPlannerLink::removeEventItem(int row) {
    record("removeEventItem " + std::to_string(row));
    if (row >= 0 && static_cast<std::size_t>(row) < rows.size()) rows.erase(rows.begin() + row);
}

bool RecordingPlannerLink::eventItemChecked(int row) const {
    // Any row outside the list reads as unchecked.
    return row >= 0 && static_cast<std::size_t>(row) < rows.size() && rows[static_cast<std::size_t>(row)].checked;
}

void RecordingPlannerLink::setEventItemChecked(int row, bool checked) {
    record("setEventItemChecked " + std::to_string(row) + (checked ? " 1" : " 0"));
    if (row >= 0 && static_cast<std::size_t>(row) < rows.size()) rows[static_cast<std::size_t>(row)].checked = checked;
}

std::vector<std::string> RecordingPlannerLink::callsStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& c : calls) {
        // rfind from position 0 matches only at the start, so the prefix "setCalc" keeps "setCalc
        // -1" but not "x setCalc".
        if (c.rfind(prefix, 0) == 0) out.push_back(c);
    }
    return out;
}

}  // namespace kv
