#pragma once
// The Financial Events table: entry 0 is the Social Security event the Planner
// keeps in step, entries 1..eventCount the user's events (at most 41).

#include <array>
#include <string>

#include "model/dates.h"

namespace kv {

struct Plan;

inline constexpr int kEventSlots = 42;     // entries 0..41
inline constexpr int kMaxUserEvents = 41;  // entries 1..41

struct FinancialEvents;

// The user events the table holds, eventCount clamped to 0..41: the last
// index a loop over the events visits, so that a damaged count never takes
// it past the table's 42 entries.
int userEventCount(const FinancialEvents& ev);

// The fifteen fields of an event in the order the editor, the wizard and the
// plan readers pass them. A note of "*" keeps the stored note.
struct EventFields {
    std::string name;
    double generic = 0;
    double taxDef = 0;
    double taxable = 0;
    double taxFree = 0;
    Date start = 0;
    Date end = 0;
    bool inflAdj = false;
    bool taxed = false;
    bool penalty = false;
    bool toDeath = false;
    bool futureDollars = false;
    double inflType = 0;
    double inflRate = 0;
    std::string note;
};

struct FinancialEvents {
    short eventCount = 0;
    short curEvent = 0;
    std::array<std::string, kEventSlots> evName{};
    std::array<float, kEventSlots> evGeneric{};
    std::array<float, kEventSlots> evTaxDef{};
    std::array<float, kEventSlots> evTaxable{};
    std::array<float, kEventSlots> evTaxFree{};
    std::array<Date, kEventSlots> evStart{};
    std::array<Date, kEventSlots> evEnd{};
    std::array<bool, kEventSlots> evInflAdj{};
    std::array<bool, kEventSlots> evTaxed{};
    std::array<bool, kEventSlots> evPenalty{};
    std::array<bool, kEventSlots> evToDeath{};
    std::array<bool, kEventSlots> evFutureDollars{};
    std::array<float, kEventSlots> evInflType{};  // 1.0 base plus offset, 2.0 fixed rate, else base
    std::array<float, kEventSlots> evInflRate{};
    std::array<std::string, kEventSlots> evNote{};
    std::array<bool, kEventSlots> evOff{};        // disabled in the Planner's list

    // Index 1..eventCount of the first user event named exactly `name`; 0 when none.
    int findEvent(const std::string& name) const;

    // Adds a user event after the last one and makes it current. Refuses (and
    // changes nothing) when the table already holds 41 user events.
    bool appendEvent(const EventFields& fields);

    // Writes the fields into entry curEvent; the disabled flag keeps its value.
    // Does nothing when curEvent lies outside 0..41.
    void storeEvent(const EventFields& fields);

    // Removes entry curEvent (1..eventCount); later entries move down one place.
    // Does nothing for any other curEvent.
    void deleteEvent();

    // No user events and every entry enabled; the other columns keep their contents.
    void clearEvents();

    // The name made unique among the user events by appending " 2", " 3", ...
    // as needed (X, then X 2, then X 2 3); also left in `name`.
    std::string uniqueEventName(std::string& name) const;

    int countEnabledEvents() const;
};

// An event's dates with the special values resolved against the plan's ages.
// An index outside 0..41 gives day 0.
Date eventStartDate(const FinancialEvents& events, const Plan& plan, double index);
Date eventEndDate(const FinancialEvents& events, const Plan& plan, double index);
bool isPeriodEvent(const FinancialEvents& events, const Plan& plan, double index);

// "From <start> to <end>" for a period event, else the start as general date text.
std::string eventDateText(const FinancialEvents& events, const Plan& plan, double index);

}  // namespace kv
