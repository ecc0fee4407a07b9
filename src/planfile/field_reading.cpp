/*
 * Helpers the plan-file readers share: text records turned into trimmed UTF-8, a cursor over the
 * 4-byte words of a numeric area, and checks that throw a bad-format PlanFileError for any value a
 * plan may not hold. startFromNewPlanValues resets the fields older layouts lack before the fields
 * are read. checkOpenedPlan and deriveAllocationAndDebts finish a plan after its reader and
 * migrations. Every failed check goes through badFormat, so each ends the read with error number
 * 321 and its own detail text.
 */
#include "planfile/field_reading.h"

#include <bit>
#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/plan_rules.h"
#include "model/format.h"
#include "model/plan_document.h"
#include "model/text.h"
#include "planfile/code_page.h"
#include "planfile/file_errors.h"
#include "planfile/password_prompt.h"
#include "planfile/plan_dates.h"
#include "planfile/plan_readers.h"
#include "planfile/scrambler.h"

namespace kv::fieldread {

namespace {

// Ages and spans of years beyond this are no plan's; the current reader
// refuses them, so a migrated plan must not hold them either.
constexpr double kYearsLimit = 1000.0;

// isfinite is false for NaN and for both infinities, so any of these throws with the caller's
// message.
void requireFinite(double v, const char* what) {
    if (!std::isfinite(v)) badFormat(what);
}

}  // namespace

float toFloatField(double v, const char* what) {
    requireFinite(v, what);
    // A finite double beyond the float maximum, such as 1e39, would become infinity when narrowed.
    // Refusing it keeps every float field finite.
    if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) badFormat(what);
    return static_cast<float>(v);
}

void badFormat(const char* what) { throw PlanFileError(kErrInvalidFormat, what); }

std::string textAt(const PlanFileBytes& f, int k, std::size_t recordSize) {
    return cp1252ToUtf8(trimSpaces(f.textRecord(k, recordSize)));
}

std::string eventNameAt(const PlanFileBytes& f, int k) {
    // The first trim drops padding before the cut, which counts bytes of the raw record, one per
    // character in Windows-1252. The second trim drops spaces the cut left at the end, and only
    // then is the name converted.
    return cp1252ToUtf8(trimSpaces(trimSpaces(f.textRecord(k)).substr(0, kEventNameLength)));
}

std::string scrambledAt(const PlanFileBytes& f, int k) {
    // The unscrambled text passes through Windows-1252 so that spaces are trimmed in the same
    // one-byte form as other records. A character the code page lacks comes back as '?'.
    return cp1252ToUtf8(trimSpaces(utf8ToCp1252(unscrambleField(f.textRecord(k)))));
}

float WordReader::number() {
    const float v = file_.floatAt(at_);
    at_ += 4;
    return v;
}

float WordReader::raw() {
    const float v = file_.rawFloatAt(at_);
    at_ += 4;
    return v;
}

std::int16_t WordReader::shortInt() {
    const std::int16_t v = file_.int16At(at_);
    // The word's last two bytes are padding, but they are part of the word.
    (void)file_.rawFloatAt(at_);
    at_ += 4;
    return v;
}

CheckValue checkValue(float f) {
    // Rounds half to even: 0.5 gives 0, while 1.5 and 2.5 give 2 and pass; 2.6 gives 3 and is
    // refused.
    const double v = roundHalfEven(f);
    if (v < 0 || v > 2) badFormat("a check box value is out of range");
    return static_cast<CheckValue>(v);
}

void requireYears(double years, const char* what) {
    // Written as a negated <= so that a NaN, for which every comparison is false, is refused too.
    if (!(std::fabs(years) <= kYearsLimit)) badFormat(what);
}

float yearsValue(float f) {
    requireYears(f, "an age or a number of years is out of range");
    return f;
}

bool readPassword(PlanReadContext& ctx) {
    const PlanFileBytes& f = ctx.file;
    (void)f.textRecord(1);
    std::string stored = unscrambleField(f.textRecord(2));
    // Without a prompter or settings, the stored password is taken without asking. A refused
    // prompt returns before the assignment, leaving the document's password as it was.
    if (ctx.prompter != nullptr && ctx.settings != nullptr &&
        !confirmPlanPassword(stored, ctx.path, *ctx.prompter, ctx.host, *ctx.settings)) {
        wipeString(stored);
        return false;
    }
    ctx.doc.client.planPassword = stored;
    wipeString(stored);
    return true;
}

float readYearsAndSwitches(WordReader& w, PlanDocument& doc) {
    Plan& p = doc.plan;
    p.distYears = yearsValue(w.number());
    p.otherIncome = w.number();
    p.distStartAge = yearsValue(w.number());
    const float inflation = w.number();
    p.curAge = yearsValue(w.number());
    doc.controls.consume = w.number() != 0;
    doc.app.savedPlanComplete = w.number();
    // The eleven words are read strictly in file order, each number() call advancing 4 bytes. pre
    // is the eighth word read, although it is stored only after postToggle and distAtRet.
    const CheckValue pre = checkValue(w.number());
    doc.controls.postToggle = checkValue(w.number());
    p.distAtRet = checkValue(w.number());
    doc.controls.preToggle = pre;
    p.taxesFromSavings = checkValue(w.number());
    return inflation;
}

Date requiredDate(float n) {
    const std::optional<Date> d = numberToDate(n);
    // An empty result from numberToDate ends the read here, whereas optionalDate turns the same
    // result into 0.
    if (!d) badFormat("an event date or the birth date is missing");
    return *d;
}

Date optionalDate(float n) { return numberToDate(n).value_or(0.0); }

int filingStatusOf(float raw) {
    // Bits are compared rather than values, so only the exact patterns of 1.0f and 2.0f pick Joint
    // or Head of household; a NaN also falls to Single.
    const auto bits = std::bit_cast<std::uint32_t>(raw);
    if (bits == std::bit_cast<std::uint32_t>(1.0f)) return 2;
    if (bits == std::bit_cast<std::uint32_t>(2.0f)) return 3;
    return 1;
}

int eventCountOf(const std::string& rawRecord, int lastIndex) {
    double count = 0;
    // A record of " 3.5 " parses as 3.5 and rounds half to even to 4, which passes when lastIndex
    // is at least 4. Text that is not a number, a negative count or a count above lastIndex
    // throws.
    if (!parseNumber(trimSpaces(rawRecord), count)) badFormat("the event count is not a number");
    count = roundHalfEven(count);
    if (count < 0 || count > lastIndex) badFormat("the event count is out of range");
    return static_cast<int>(count);
}

namespace {

// The records of a new plan, made by the same routine that makes one. Only
// the values that depend on neither the date nor the birth date are taken
// from it.
PlanDocument newPlanRecords() {
    PlanDocument fresh;
    fresh.plan.birthDate = 0;
    // The birth date, the date argument and the callback's result are all 0, because the callers
    // copy only values that depend on none of them.
    applyNewPlanDefaults(fresh, 0, [](float) { return 0.0; });
    return fresh;
}

}  // namespace

void startFromNewPlanValues(PlanDocument& doc) {
    const PlanDocument fresh = newPlanRecords();
    // The dependents and every setting, the 72(t) conversion, early 401(k)
    // and defer-taxes settings included.
    doc.alg = fresh.alg;
    doc.client = fresh.client;
    doc.plan.endAssets = fresh.plan.endAssets;
    doc.plan.rothContrib = fresh.plan.rothContrib;
    doc.plan.taxesFromSavings = fresh.plan.taxesFromSavings;
    doc.plan.distAtRet = fresh.plan.distAtRet;
    doc.plan.ssAge = fresh.plan.ssAge;
    doc.controls.preToggle = fresh.controls.preToggle;
    doc.controls.postToggle = fresh.controls.postToggle;
    doc.controls.filingStatus = fresh.controls.filingStatus;
}

// Builds a whole new-plan document on each call just for this one rate.
float newPlanInflation() { return newPlanRecords().plan.baseInflation; }

void setDollarMode(PlanDocument& doc, bool futureDollars, float storedInflation) {
    doc.controls.futureDollarsShown = futureDollars;
    doc.plan.futureDollars = futureDollars;
    doc.plan.baseInflation = storedInflation;
    // For example, futureDollars true with a stored 3 keeps baseInflation at 3 and sets inflation
    // to 0; false sets both to 3.
    doc.plan.inflation = futureDollars ? 0.0f : storedInflation;
}

void readEventGroup(WordReader& w, PlanDocument& doc, int i, const EventWords& layout) {
    FinancialEvents& ev = doc.events;
    // Columns a layout does not hold get defined values, whatever the table
    // held at this index before: those of the Social Security event for
    // event 0, which continues until death; off and 0 for every other event.
    ev.evGeneric[i] = 0;
    ev.evPenalty[i] = false;
    ev.evToDeath[i] = i == 0;
    ev.evFutureDollars[i] = false;
    ev.evOff[i] = false;
    ev.evInflType[i] = 0;
    ev.evInflRate[i] = 0;

    // The reads below must follow the file's column order, each present column consuming one word.
    // With every column present a group is 14 words. Without the generic amount and the disabled
    // flag it is 12, and those two keep the defaults set above.
    if (layout.generic) ev.evGeneric[i] = w.number();
    ev.evTaxDef[i] = w.number();
    ev.evTaxable[i] = w.number();
    ev.evTaxFree[i] = w.number();
    ev.evStart[i] = requiredDate(w.number());
    ev.evEnd[i] = requiredDate(w.number());
    ev.evInflAdj[i] = w.number() != 0;
    ev.evTaxed[i] = w.number() != 0;
    if (layout.penalty) ev.evPenalty[i] = w.number() != 0;
    if (layout.laterFlags) {
        ev.evToDeath[i] = w.number() != 0;
        ev.evFutureDollars[i] = w.number() != 0;
    }
    if (layout.disabled) ev.evOff[i] = w.number() != 0;
    if (layout.laterFlags) {
        ev.evInflType[i] = w.number();
        ev.evInflRate[i] = w.number();
    }
}

void checkOpenedPlan(PlanReadContext& ctx) {
    PlanDocument& doc = ctx.doc;
    const Plan& p = doc.plan;
    requireYears(p.curAge, "the current age is out of range");
    requireYears(p.yearsToRet, "the years to retirement are out of range");
    requireYears(p.distStartAge, "the distribution start age is out of range");
    requireYears(p.distYears, "the years of distributions are out of range");
    if (!isStorableDate(p.planDate) || !isStorableDate(p.birthDate)) badFormat("the plan date is out of range");
    requireFinite(p.ssAge, "the Social Security age is not a number");
    requireFinite(p.ssIncome, "the Social Security income is not a number");
    const FinancialEvents& ev = doc.events;
    // eventCount is the index of the last event, so the bound is inclusive. The amounts are
    // checked again because migrations may have changed them after they were read.
    for (int i = 0; i <= ev.eventCount; ++i) {
        requireFinite(ev.evGeneric[i], "an event amount is not a number");
        requireFinite(ev.evTaxDef[i], "an event amount is not a number");
        requireFinite(ev.evTaxable[i], "an event amount is not a number");
        requireFinite(ev.evTaxFree[i], "an event amount is not a number");
    }
    // Runs only after every check has passed, so a refused plan never reaches the Planner's boxes.
    refreshControlTexts(doc);
}

void deriveAllocationAndDebts(PlanDocument& doc) {
    calcCurrentAllocation(doc);
    doc.plan.debtTotal = enteredDebts(doc);
}

}  // namespace kv::fieldread
