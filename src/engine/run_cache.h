#pragma once
// What a projection works out again and again with the same inputs, kept from
// one projection to the next while those inputs stay the same: the sums of the
// Financial Events per step, and the bracket room of the years a distribution
// year looks ahead to. A solve projects the plan up to a hundred times with one
// variable changed, and most of this does not depend on that variable.
//
// Everything here is exact: a kept value is the very value a fresh computation
// would give, because it is kept with all the inputs it was computed from and
// dropped as soon as one of them changes. The caches are used only inside a
// projection (ProjectionScope); every call from outside one computes afresh.

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "model/dates.h"
#include "model/financial_events.h"
#include "model/records.h"
#include "model/tax_tables.h"

namespace kv {

struct Engine;

// Same bits: the strictest sense of "the same input" (a NaN equals itself, 0
// and -0 differ), so that a kept value is always the value a fresh
// computation of the same inputs gives.
template <typename T>
bool sameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <typename T>
std::uint64_t bitsOf(T v) {
    static_assert(sizeof(T) <= sizeof(std::uint64_t) && std::is_trivially_copyable_v<T>);
    std::uint64_t b = 0;
    std::memcpy(&b, &v, sizeof(T));
    return b;
}

// Spreads a key over a table: every bit of the key moves bits of the hash
// that the table's index reads (numbers close together often differ only in
// their high bits, or only in their low ones). Two multiplications by odd
// constants carry each low bit upwards; folding the high half onto the low
// half brings the high bits down.
inline std::size_t slotHash(std::uint64_t a, std::uint64_t b) {
    std::uint64_t x = a * 0x9e3779b97f4a7c15ULL ^ b * 0xc2b2ae3d27d4eb4fULL;
    x ^= x >> 32;
    x ^= x >> 17;
    return static_cast<std::size_t>(x);
}

// The slot of a key in a table of kept values (slots carry the generation they
// were kept in; older ones count as free): the slot that holds the key, with
// `found` set, or else the slot it is to go into, a free one near its hash or,
// when all of those are taken, the first of them.
template <typename Slot, typename Matches>
Slot& slotFor(std::vector<Slot>& slots, std::uint32_t generation, std::size_t hash,
              const Matches& matches, bool& found) {
    const std::size_t mask = slots.size() - 1;  // the sizes are powers of two
    Slot* free = nullptr;
    for (std::size_t probe = 0; probe < 8; ++probe) {
        Slot& s = slots[(hash + probe) & mask];
        if (s.generation != generation) {
            if (free == nullptr) free = &s;
        } else if (matches(s)) {
            found = true;
            return s;
        }
    }
    found = false;
    return free != nullptr ? *free : slots[hash & mask];
}

// ---------------------------------------------------------------------------
// Financial Events per step

// One amount column summed over all events in one step, the way the category
// operations of the events evaluation sum it.
struct EventColumnSums {
    double grossTotal = 0;    // the amounts themselves
    double grossTaxable = 0;  // their taxable parts (tax-free: before the rule for the Roth earnings)
    double grossPenalty = 0;  // their 10% penalty base (likewise)
    double netTotal = 0;      // the amounts net of tax and of the early-withdrawal 10%
    // The Roth-conversion events that add to eventConversionTotal in the
    // step; what each adds is kept, in event order, in the cache's
    // conversionAdds, so that the running total is rebuilt exactly.
    int conversions = 0;
};

// The four columns of one step, named by the step's end t and its length.
struct EventStep {
    std::uint32_t generation = 0;  // 0: empty
    float t = 0;
    double yearFraction = 0;
    Date yearDate = 0;  // the step's last day
    std::array<EventColumnSums, 4> columns{};  // in the order of EventColumn
};

// An event as a projection reads it: its dates resolved against the plan's
// ages, and the factors of its inflation rules that do not change from step to step.
struct EventFacts {
    Date start = 0, end = 0;
    bool period = false;
    bool reexpress = false;  // an inflation rate of its own: re-expressed at its start
    double reexpressGrow = 1, reexpressDiscount = 1;
    // Growth inside a period event: none, times base^x, or divided by base^x.
    enum class Growth : std::uint8_t { None, Times, Divided } growth = Growth::None;
    double growthBase = 1;
    bool conversion = false;  // moves money from tax-deferred to tax-free
    double conversionRatio = 1;  // its tax-deferred over its tax-free amount
};

// Everything the events evaluation reads apart from the step and the running
// balances. While it stays the same, so do the sums of a step.
struct EventInputs {
    Date planDate = 0;
    float curAge = 0;
    float fedTaxRate = 0;
    double baseRate = 0;  // the inflation box's rate
    int last = -1;  // the last entry the sums visit
    std::array<float, kEventSlots> generic{}, taxDef{}, taxable{}, taxFree{};
    std::array<Date, kEventSlots> start{}, end{};  // resolved
    std::array<bool, kEventSlots> off{}, inflAdj{}, taxed{}, penalty{};
    std::array<float, kEventSlots> inflType{}, inflRate{};
    // What the resolved dates come from: the dates as stored, the "until
    // death" flags and the plan's ages.
    std::array<Date, kEventSlots> storedStart{}, storedEnd{};
    std::array<bool, kEventSlots> toDeath{};
    double yearsToRet = 0, distStartAge = 0, distYears = 0;
};

// An event as a column of the events table holds it: its amount there, and
// the sign of the amounts whose magnitude is taxable in that column (1
// positive, -1 negative, 0 none: not taxed, or taxed on another side only).
struct ColumnEvent {
    std::uint8_t index = 0;
    std::int8_t taxedSign = 0;
    float amount = 0;
};

struct EventStepCache {
    static constexpr std::size_t kSlots = 1024;  // a power of two

    bool known = false;   // inputs and facts describe the plan of the last projection
    std::uint32_t generation = 1;
    EventInputs inputs;
    std::array<EventFacts, kEventSlots> facts{};
    // Per amount column, in event order, the events that are switched on and
    // have an amount in it: the only ones a step's sum can take anything from.
    std::array<std::array<ColumnEvent, kEventSlots>, 4> columnEvents{};
    std::array<int, 4> columnEventCount{};
    std::vector<EventStep> steps = std::vector<EventStep>(kSlots);
    // What the Roth-conversion events add to eventConversionTotal, per slot of
    // `steps` and per column: conversionsPerStep values a slot, the column's
    // first at conversionBase of the column. Empty when no event converts.
    std::size_t conversionsPerStep = 0;
    std::array<std::size_t, 4> conversionBase{};
    std::vector<double> conversionAdds;
    // The step asked for last: a step asks for its four columns in a row.
    std::size_t lastSlot = 0;
    // The slot of the step last kept for each whole number of years of its
    // end, the first place a step is looked for.
    static constexpr std::size_t kYearHints = 512;
    std::array<std::uint16_t, kYearHints> slotOfYear{};
};

// ---------------------------------------------------------------------------
// Tax rules per year

// The bracket room of one later year as a distribution year's reserve adds it
// up, before the discount to the present: the other income, the bracket top
// with the deductions, the Social Security base and the benefit. A later year
// is a whole year (the step's length is 1 while a year looks ahead), so its
// deductions are never prorated, whether it lies before the end of the
// projection or not.
struct RoomYear {
    double otherIncome = 0;  // toFutureDollarsForYear(otherIncome, t)
    double topAndDeductions = 0;  // toFutureDollars2(top + deductions, t)
    double ssBase = 0;       // deflator^t x ssTaxBase
    double ssIncome = 0;     // toFutureDollarsForYear(ssIncome, t)
    bool ssStarted = false;  // benefits are paid at curAge + t
};

// The deductions of one year, by its time, status and step length.
struct DeductionYear {
    std::uint32_t generation = 0;
    double years = 0;
    double yearFraction = 0;
    int status = 0;
    bool beforeEnd = false;
    double value = 0;
};

// Everything the tax rules read apart from the year, the step length and the income.
struct TaxInputs {
    TaxTables tables;
    std::array<Date, kDependentSlots> depStart{}, depEnd{};
    Date planDate = 0;
    float curAge = 0;
    double baseRate = 0;
    bool futureShown = false;
    float deflator = 0;
    double otherIncome = 0;
    float ssIncome = 0, ssAge = 0;
    bool ssOff = false;  // the Social Security event is switched off
    int filingStatus = 0;
    float tdWithdrawMin = 0;
};

struct TaxYearCache {
    static constexpr std::size_t kDeductionSlots = 256;  // a power of two

    bool known = false;
    std::uint32_t generation = 1;
    TaxInputs inputs;
    double tableFactor = 1;  // table year to plan year
    // The top of the bracket the tax-deferred withdrawal policy fills, per
    // status, in plan-year dollars.
    std::array<double, kFilingStatusCount + 1> policyTops{};
    // The five federal bracket tops per status in plan-year dollars.
    std::array<std::array<double, kBracketTops + 1>, kFilingStatusCount + 1> tops{};
    // The bracket tops of the last year asked for, in the dollars of that
    // year (while future dollars are shown each needs a conversion).
    struct YearTops {
        std::uint32_t generation = 0;
        double years = 0;
        int status = 0;
        std::array<double, kBracketTops + 1> tops{};
    };
    YearTops lastTops;
    // The last deductions asked for, the most frequent question of a step.
    DeductionYear lastDeduction;
    std::vector<DeductionYear> deductions = std::vector<DeductionYear>(kDeductionSlots);
    // The slot of `deductions` last used for each whole number of years, the
    // first place a year not asked for last is looked for.
    static constexpr std::size_t kYearHints = 512;
    std::array<std::uint16_t, kYearHints> slotOfYear{};
};

// ---------------------------------------------------------------------------
// The years a distribution year looks ahead to

// One later year as the distribution years look ahead to it: the whole year
// ending t years after the plan date. Kept by its place in the schedule (the
// step that ends with it) and used only for that very t.
struct AheadYear {
    double t = 0;
    // The year's Financial Events net of tax, in projection dollars, in the
    // order the reserves take them: generic, taxable, tax-deferred, tax-free.
    std::uint32_t eventsGeneration = 0;  // 0: not known
    std::array<double, 4> events{};
    // The tax-free amount depends on the running balance (the rule for the
    // Roth earnings before 60): it is worked out at each use, not kept.
    bool taxFreeFollowsBalance = false;
    // The classes whose amount is not 0, and those whose amount is negative.
    std::uint8_t nonZero = 0, negative = 0;
    std::uint32_t roomGeneration = 0;  // 0: not known
    RoomYear room;
};

// What a distribution step adds up over the years after it, by the step's
// time, the years left and the year's real growth it discounts by.
struct AheadStep {
    // The reserves for the later years' event withdrawals (and, under
    // borrowing level 1, deposits).
    std::uint32_t eventsGeneration = 0;
    double eventsYrsSinceBegin = 0, eventsRemainingYears = 0, eventsGrowth = 0;
    bool keepDeposits = false;
    double reserveTaxable = 0, reserveTaxDef = 0, reserveTaxFree = 0;
    // The later years' bracket room under the withdrawal policy.
    std::uint32_t roomGeneration = 0;
    double roomYrsSinceBegin = 0, roomRemainingYears = 0, roomGrowth = 0;
    double roomSum = 0;
};

struct LookAheadCache {
    // A schedule has at most as many steps as the results table has rows; a
    // later year's place is its step's place plus the years ahead.
    static constexpr std::size_t kPlaces = 1024 + 16;

    // Raised whenever the event sums or the tax rules of the plan change.
    std::uint32_t eventsGeneration = 1;
    std::uint32_t roomGeneration = 1;
    std::vector<AheadYear> years = std::vector<AheadYear>(kPlaces);
    std::vector<AheadStep> steps = std::vector<AheadStep>(kPlaces);
};

// ---------------------------------------------------------------------------

// Marks a projection (an accumulation or a run of the distribution years):
// on entry the caches are checked against the plan and kept or dropped; while
// any scope is open the evaluations use them.
class ProjectionScope {
public:
    explicit ProjectionScope(Engine& e);
    ~ProjectionScope();
    ProjectionScope(const ProjectionScope&) = delete;
    ProjectionScope& operator=(const ProjectionScope&) = delete;

private:
    Engine& e_;
};

// Check the kept values against the plan at the start of a projection; true
// when anything kept was dropped.
bool refreshEventSteps(Engine& e);
bool refreshTaxYears(Engine& e);

// Forgets every value kept from earlier projections, so that the next one
// works everything out afresh, as the first projection after an edit does.
void dropRunCaches(Engine& e);

// The state of the caches of one engine.
struct RunCaches {
    int depth = 0;  // open ProjectionScopes
    // Every projection starts from nothing kept, as the first after an edit
    // does: an engine that keeps nothing from one projection to the next,
    // against which the kept values can be checked.
    bool keepNothing = false;
    EventStepCache events;
    TaxYearCache tax;
    LookAheadCache ahead;
};

}  // namespace kv
