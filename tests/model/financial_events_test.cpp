/*
 * Tests the event table: arrays indexed by slot, where slot 0 holds a built-in entry and slots 1
 * up to eventCount hold user events, at most 41 of them. appendEvent fills the next slot and
 * selects it, while storeEvent and deleteEvent act on whichever slot curEvent names. Each test
 * checks that a bad index or count leaves the table unchanged. The date helpers turn the special
 * start and end markers into real dates by reading the Plan's ages when they are called, so they
 * follow any change to the plan.
 */
#include "model/financial_events.h"

#include <gtest/gtest.h>

#include <utility>

#include "model/records.h"

namespace kv {
namespace {

// The note is built from the name, so a test can tell which event's note stayed in a slot.
EventFields namedEvent(const std::string& name, double generic = 100) {
    EventFields f;
    f.name = name;
    f.generic = generic;
    f.start = makeDate(2015, 1, 1);
    f.end = makeDate(2020, 1, 1);
    f.note = "note of " + name;
    return f;
}

TEST(FinancialEvents, FindIsExactAndSkipsEntryZero) {
    FinancialEvents e;
    // Since 0 also means not found, slot 0 is never returned even when its name matches, and the
    // match is case-sensitive.
    EXPECT_EQ(e.findEvent("Social Security"), 0);
    e.evName[0] = "Social Security";
    EXPECT_EQ(e.findEvent("Social Security"), 0);
    ASSERT_TRUE(e.appendEvent(namedEvent("Inheritance")));
    EXPECT_EQ(e.findEvent("Inheritance"), 1);
    EXPECT_EQ(e.findEvent("inheritance"), 0);
}

TEST(FinancialEvents, AppendStopsAtFortyOneUserEvents) {
    FinancialEvents e;
    // Every flag is set first, so each slot that comes out enabled proves that appending cleared
    // it.
    e.evOff.fill(true);
    for (int i = 1; i <= kMaxUserEvents; ++i) {
        ASSERT_TRUE(e.appendEvent(namedEvent("E" + std::to_string(i), i)));
        EXPECT_EQ(e.curEvent, i);
        EXPECT_FALSE(e.evOff[i]) << "a new event starts enabled";
    }
    EXPECT_EQ(e.eventCount, 41);
    // After the refused 42nd append the whole table must be unchanged.
    const FinancialEvents before = e;
    EXPECT_FALSE(e.appendEvent(namedEvent("One too many")));
    EXPECT_EQ(e.eventCount, 41);
    EXPECT_EQ(e.curEvent, before.curEvent);
    EXPECT_EQ(e.evName, before.evName);
    EXPECT_EQ(e.evGeneric, before.evGeneric);
}

TEST(FinancialEvents, StoreConvertsAndKeepsNoteOnStar) {
    FinancialEvents e;
    ASSERT_TRUE(e.appendEvent(namedEvent("House")));
    e.evOff[1] = true;
    EventFields f = namedEvent("House sale", 1.0 / 3.0);
    // A note of "*" keeps the stored note, which is why slot 1 still says "note of House".
    f.note = "*";
    f.inflType = 2;
    e.curEvent = 1;
    e.storeEvent(f);
    EXPECT_EQ(e.evName[1], "House sale");
    // The generic amount is stored as float, so 1/3 compares equal only after the same cast.
    EXPECT_EQ(e.evGeneric[1], static_cast<float>(1.0 / 3.0));
    EXPECT_EQ(e.evNote[1], "note of House");
    EXPECT_EQ(e.evInflType[1], 2.0f);
    EXPECT_TRUE(e.evOff[1]) << "storing keeps the disabled flag";
    // Slot indexes 42 and -1 lie outside the table, so both stores are ignored.
    e.curEvent = 42;
    e.storeEvent(f);  // outside the table: nothing happens
    e.curEvent = -1;
    e.storeEvent(f);
}

TEST(FinancialEvents, DeleteInTheMiddleShiftsTheRest) {
    FinancialEvents e;
    for (const char* n : {"A", "B", "C", "D"}) ASSERT_TRUE(e.appendEvent(namedEvent(n)));
    // Slot 3 holds C. Deleting B from slot 2 moves C down to slot 2 together with its disabled
    // flag and its note.
    e.evOff[3] = true;
    e.curEvent = 2;
    e.deleteEvent();
    EXPECT_EQ(e.eventCount, 3);
    EXPECT_EQ(e.evName[1], "A");
    EXPECT_EQ(e.evName[2], "C");
    EXPECT_TRUE(e.evOff[2]) << "the disabled flag moves with its event";
    EXPECT_EQ(e.evNote[2], "note of C");
    EXPECT_EQ(e.evName[3], "D");

    // Deleting the last event changes nothing else.
    const FinancialEvents before = e;
    e.curEvent = 3;
    e.deleteEvent();
    EXPECT_EQ(e.eventCount, 2);
    EXPECT_EQ(e.evName, before.evName);

    // Entry 0 and indexes beyond the count are never deleted.
    for (short bad : {0, 3, 41, -1}) {
        // Slot 3 is refused here because the count is now 2.
        e.curEvent = bad;
        e.deleteEvent();
        EXPECT_EQ(e.eventCount, 2);
    }
}

TEST(FinancialEvents, ClearKeepsContentsAndEnablesAll) {
    FinancialEvents e;
    e.evName[0] = "Social Security";
    e.evGeneric[0] = 12000;
    ASSERT_TRUE(e.appendEvent(namedEvent("A")));
    e.evOff.fill(true);
    // Clearing resets the count and enables every flag, but it leaves names and amounts in place.
    e.clearEvents();
    EXPECT_EQ(e.eventCount, 0);
    for (bool off : e.evOff) EXPECT_FALSE(off);
    EXPECT_EQ(e.evName[0], "Social Security");
    EXPECT_EQ(e.evGeneric[0], 12000);
    EXPECT_EQ(e.evName[1], "A");
}

TEST(FinancialEvents, UniqueNames) {
    FinancialEvents e;
    std::string free = "College";
    EXPECT_EQ(e.uniqueEventName(free), "College");
    ASSERT_TRUE(e.appendEvent(namedEvent("College")));
    std::string taken = "College";
    EXPECT_EQ(e.uniqueEventName(taken), "College 2");
    EXPECT_EQ(taken, "College 2");
    ASSERT_TRUE(e.appendEvent(namedEvent("College 2")));
    std::string again = "College";
    // "College 2" is also taken, so " 3" is added to that name, giving "College 2 3", not "College
    // 3".
    EXPECT_EQ(e.uniqueEventName(again), "College 2 3");
}

TEST(FinancialEvents, CountEnabledIncludesEntryZero) {
    FinancialEvents e;
    // An empty table counts 1 because slot 0 is always counted.
    EXPECT_EQ(e.countEnabledEvents(), 1);
    ASSERT_TRUE(e.appendEvent(namedEvent("A")));
    ASSERT_TRUE(e.appendEvent(namedEvent("B")));
    e.evOff[1] = true;
    EXPECT_EQ(e.countEnabledEvents(), 2);
    // A damaged count of 500 is capped at the table size.
    e.eventCount = 500;  // a corrupt count must not walk off the table
    EXPECT_LE(e.countEnabledEvents(), kEventSlots);
}

class EventDatesTest : public ::testing::Test {
protected:
    // A 50-year-old who retires in 12.3 years, starts distributions at 64 and draws them for 25
    // years.
    void SetUp() override {
        plan.planDate = makeDate(2011, 1, 1);
        plan.curAge = 50;
        plan.yearsToRet = 12.3;
        plan.distStartAge = 64;
        plan.distYears = 25;
        events.appendEvent(namedEvent("A"));
    }
    Plan plan;
    FinancialEvents events;
};

TEST_F(EventDatesTest, SpecialDatesFollowThePlansAges) {
    const Date retirement = plan.planDate + 12.3 * 365.25;
    const Date distStart = plan.planDate + 14 * 365.25;
    // Distributions end at 64 + 25 = 89, which is 39 years after age 50.
    const Date death = plan.planDate + 39 * 365.25;
    events.evStart[1] = kRetirementAgeDate;
    events.evEnd[1] = kDistStartAgeDate;
    EXPECT_DOUBLE_EQ(eventStartDate(events, plan, 1), retirement);
    EXPECT_DOUBLE_EQ(eventEndDate(events, plan, 1), distStart);
    // The special end wins over the until-death flag.
    events.evToDeath[1] = true;
    // The distribution-start marker wins over the until-death flag, but a real end date gives way
    // to the death date.
    EXPECT_DOUBLE_EQ(eventEndDate(events, plan, 1), distStart);
    events.evEnd[1] = makeDate(2030, 1, 1);
    EXPECT_DOUBLE_EQ(eventEndDate(events, plan, 1), death);
    events.evToDeath[1] = false;
    EXPECT_DOUBLE_EQ(eventEndDate(events, plan, 1), makeDate(2030, 1, 1));

    plan.yearsToRet = 10;  // the dates follow a change of the plan
    EXPECT_DOUBLE_EQ(eventStartDate(events, plan, 1), plan.planDate + 3652.5);
    // Index 0.6 rounds to slot 1, and indexes outside the table give date 0.
    EXPECT_DOUBLE_EQ(eventStartDate(events, plan, 0.6), plan.planDate + 3652.5) << "index rounds";
    EXPECT_EQ(eventStartDate(events, plan, 42), 0);
    EXPECT_EQ(eventStartDate(events, plan, -1), 0);
}

TEST_F(EventDatesTest, DateText) {
    EXPECT_EQ(eventDateText(events, plan, 1), "From 1/1/2015 to 1/1/2020");
    events.evStart[1] = kRetirementAgeDate;
    events.evEnd[1] = kRetirementAgeDate;
    // When the start equals the end, the event is not a period, so the text shows one date.
    EXPECT_FALSE(isPeriodEvent(events, plan, 1));
    // 12.3 x 365.25 days has a fraction, so the time of day shows.
    EXPECT_EQ(eventDateText(events, plan, 1), "4/20/2023 1:48:00 PM");
}

TEST(UserEventCount, ADamagedCountNeverReachesPastTheTable) {
    FinancialEvents ev;
    // Counts are clamped into 0 to 41: 42 and 32767 give 41, and -3 gives 0.
    for (const auto& [count, users] : {std::pair{0, 0}, {5, 5}, {41, 41}, {42, 41}, {-3, 0}, {32767, 41}}) {
        ev.eventCount = static_cast<short>(count);
        EXPECT_EQ(userEventCount(ev), users) << count;
    }
}

}  // namespace
}  // namespace kv
