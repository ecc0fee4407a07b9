#pragma once
// What the plan readers share: reading a run of 4-byte words in order, the
// checks every value read must pass, and, for the layouts before 2011, the plan
// values a layout does not hold and the checks of a plan once it has been
// migrated. A plan opened from an old file is saved in the current layout, so
// the old readers check what the current reader checks.

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/dates.h"
#include "model/records.h"
#include "planfile/plan_layout.h"

namespace kv {

struct PlanDocument;
struct PlanReadContext;

namespace fieldread {

[[noreturn]] void badFormat(const char* what);

// The 4-byte words of a numeric area, read one after the other from a byte
// offset. Reading past the end of the file throws (input past end of file).
class WordReader {
public:
    WordReader(const PlanFileBytes& file, std::size_t offset) : file_(file), at_(offset) {}
    // A float that must be a finite number.
    float number();
    // A float whose bits matter (the filing status); any bits allowed.
    float raw();
    // A 16-bit integer in the first two bytes of the word.
    std::int16_t shortInt();
    // A word that the layout holds but nothing reads (a filler).
    void skip() { (void)raw(); }
    std::size_t offset() const { return at_; }

private:
    const PlanFileBytes& file_;
    std::size_t at_;
};

// Text record k of the given record size, trimmed, in UTF-8.
std::string textAt(const PlanFileBytes& file, int k, std::size_t recordSize = kTextRecordSize);
// An event name's text record: trimmed, cut to its first 30 characters (one
// byte each in the file) and trimmed again, in UTF-8. Every layout reads its
// names so, the ones whose releases let a longer name be typed included: a
// name opened is the name every later save and reopen gives back.
std::string eventNameAt(const PlanFileBytes& file, int k);
// A scrambled text record: trimmed, unscrambled, trimmed again, in UTF-8.
std::string scrambledAt(const PlanFileBytes& file, int k);

// A check box's value: the float rounded to the nearest whole number, halves
// to the even one; only 0, 1 and 2 are check box values.
CheckValue checkValue(float f);

// An age or a span of years; it drives the length of the projection's loops.
float yearsValue(float f);
void requireYears(double years, const char* what);

// A double narrowed into a float field; refuses a value that is not a number
// or lies beyond the range of a float.
float toFloatField(double v, const char* what);

// Records 1 and 2 of the text area: the header, passed over, and the plan's
// password, which the user is asked for when one is stored. False when the
// user gives up; the password read is kept in the document being read.
bool readPassword(PlanReadContext& ctx);

// The run of words every two-area and numeric layout holds after the tax
// rates: years of distributions, other income, distribution start age, the
// inflation rate (returned, for the caller's dollar mode), current age,
// Consume, the solved flag and the four switches.
float readYearsAndSwitches(WordReader& w, PlanDocument& doc);

// An event date or the birth date: a date number that must not be 0.
Date requiredDate(float n);
// A dependent's date: 0 is no date.
Date optionalDate(float n);

// The filing status of the stored word: exactly the bits of 1.0 give Joint
// (2), exactly those of 2.0 Head of household (3); anything else, 1.5 and
// -0.0 included, Single (1).
int filingStatusOf(float raw);

// The index of the last event from its text record: the trimmed text read as
// a number and rounded. Refuses anything that is not a number in 0..lastIndex.
int eventCountOf(const std::string& rawRecord, int lastIndex);

// The fields that at least one older layout does not hold take the values a
// new plan starts with before the read, so nothing of the plan held before an
// open (the previous plan's settings, client details or password) reaches the
// opened one: the algorithm settings, the client details, the assets left at
// death, the Roth contributions, the two check boxes of the Planner, the
// pre- and post-retirement switches, the filing status and the Social
// Security age. The opener has already emptied the events, the Interview and
// the asset list.
void startFromNewPlanValues(PlanDocument& doc);

// The inflation rate of a new plan: the rate at which the migration of the
// numeric-only layouts re-bases future-dollar events.
float newPlanInflation();

// The dollar mode and the inflation rate as the model holds them: in future
// dollars the projection runs without inflation and the stored rate is kept
// as the rate entered.
void setDollarMode(PlanDocument& doc, bool futureDollars, float storedInflation);

// Reads the word group of event i. The columns a layout holds come from the
// file; the generic amount, the flags and the inflation type and rate that it
// lacks are set to 0 and off, whatever the table held at that index before,
// except that event 0, the Social Security event, continues until death.
// Names and notes are text records, read apart.
struct EventWords {
    bool generic = true;     // 2007 and later
    bool penalty = true;     // V4 and later
    bool laterFlags = true;  // the until-death and future-dollar flags, the inflation type and rate (2005 and later)
    bool disabled = true;    // the disabled flag (2006 and later)
};
void readEventGroup(WordReader& words, PlanDocument& doc, int i, const EventWords& layout);

// The checks of an opened plan after its reader and migrations: the values the
// current layout is read back with must hold, and no amount may have left the
// range of a float. Throws bad file format otherwise. Also shows the plan's
// rate and life expectancy in the Planner's boxes.
void checkOpenedPlan(PlanReadContext& ctx);

// The last values an opened plan derives from what the file holds: its
// current allocation (stockPct, bondPct, cashPct, mixROI) and its debt total,
// the debts of the way its assets were entered (no layout stores it).
void deriveAllocationAndDebts(PlanDocument& doc);

}  // namespace fieldread
}  // namespace kv
