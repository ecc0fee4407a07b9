/*
 * Builds plan file bytes for each layout so the reader tests have files to read. distinctPlan
 * fills a FixturePlan with a separate value in each field. For the chosen layout, planWords and
 * eventWords give the order of the number words. writeFixture then writes the text records from
 * offset 0 and the number words from the layout's numeric start: an optional filler word, each
 * event's group, then the plan words. Bytes holds the buffer and writes each float and 16-bit
 * integer in little-endian order.
 */
#pragma once
// Makes plan files of every layout a release ever wrote, for the reader tests.
//
// The byte layout of each file is written out here on its own, field by field
// and word by word, from the description of the layouts, and shares no table
// with the readers under test: a slip made in both places the same way would
// otherwise go unseen. Every field gets a value of its own (flags alternate,
// and a second variant turns every flag and check box the other way), so a
// field read from the wrong word shows up as a wrong value.

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "planfile/scrambler.h"

namespace kv::fixture {

// V1 to V4 and Y2005 are the numeric-only layouts (see isNumericOnly), and they use 30-byte text
// records; the yearly layouts from Y2006 on use 200-byte records.
enum class Layout { V1, V2, V3, V4, Y2005, Y2006, Y2007, Y2008, Y2009, Y2010, Y2011 };

// Gives the label tests print for a layout.
inline const char* layoutName(Layout l) {
    switch (l) {
        case Layout::V1: return "V1";
        case Layout::V2: return "V2";
        case Layout::V3: return "V3";
        case Layout::V4: return "V4";
        case Layout::Y2005: return "2005";
        case Layout::Y2006: return "2006";
        case Layout::Y2007: return "2007";
        case Layout::Y2008: return "2008";
        case Layout::Y2009: return "2009";
        case Layout::Y2010: return "2010";
        case Layout::Y2011: return "2011";
    }
    // Only reached for a value outside the enum, since every enumerator returns inside the switch.
    return "?";
}

// A numeric-only layout has short text records, a smaller numeric start and event flags written as
// -1; writeFixture keys all three off this test.
inline bool isNumericOnly(Layout l) {
    return l == Layout::V1 || l == Layout::V2 || l == Layout::V3 || l == Layout::V4 || l == Layout::Y2005;
}

// How a word is written.
enum class Form {
    Float,      // the value as a float
    Option,     // 1.0 when the value is not 0, else 0.0
    Flag,       // -1.0 when the value is not 0, else 0.0
    Check,      // the value (0, 1 or 2)
    Filing,     // the value as it stands (0, 1 or 2)
    BirthDate,  // the birth date as MMDDYYYY
    ShortBirth, // the birth date as MMDDYY
    RoiSource,  // 16-bit integer in the word's first two bytes, padding after
    Ignored,    // a word nothing reads: written as a NaN
    Dependents, // the 93 words of the 31 dependents
};

// One plan word, or the 93-word dependents block, in a layout's order. For the Float, Check,
// Filing, Option and Flag forms, name must be a key of FixturePlan::scalars, or writeFixture
// throws from map::at.
struct Slot {
    const char* name;
    Form form;
};

struct Ymd {
    int y, m, d;
};

// {2005, 12, 31} gives 12*1000000 + 31*10000 + 2005 = 12312005. Any month up to 12, day up to 31
// and year up to 9999 stays below 2^24, so the float holds it exactly.
inline float dateNumber(Ymd d) { return static_cast<float>(d.m * 1000000 + d.d * 10000 + d.y); }
// {1995, 12, 31} gives 120000 + 3100 + 95 = 123195; only the last two digits of the year are kept.
inline float shortDateNumber(Ymd d) { return static_cast<float>(d.m * 10000 + d.d * 100 + d.y % 100); }

// Holds the flags as bools; eventWordValue turns each set flag into 1.0, or into -1.0 for the
// numeric-only layouts.
struct FixtureEvent {
    std::string name, note;
    float generic = 0, taxDef = 0, taxable = 0, taxFree = 0;
    Ymd start{}, end{};
    bool inflAdj = false, taxed = false, penalty = false, toDeath = false, future = false, off = false;
    float inflType = 0, inflRate = 0;
};

// All text, because accounts are stored only as text records of the long layouts, six records for
// each account.
struct FixtureAccount {
    std::string name, value, owner, taxType, alloc, contrib;
};

// The plan the fixtures hold. Scalars are by field name.
struct FixturePlan {
    // Keyed by the Slot names of planWords. The birth date, the ROI source, the dependents and the
    // ignored words are taken from the other fields instead.
    std::map<std::string, float> scalars;
    Ymd birth{1960, 6, 1};
    // Written through scrambleField as record 2 of the long layouts; the short layouts do not
    // write it.
    std::string password;
    std::string planName = "Fixture plan";
    // Text records 4 to 12, in their order.
    std::array<std::string, 9> client = {"Client Name", "Client Company", "1 Main St", "Suite 2", "Springfield",
                                         "Countryland", "555-0100", "555-0199", "client@example.org"};
    // Written through scrambleField as record 13, with clientOther as record 14.
    std::string clientAcctNo = "ACCT-77";
    std::string clientOther = "Other note";
    // Written plain as record 15 of the long layouts.
    std::string seppAccounts = "IRA at bank";
    // Written as record 16 only in the 2010 and 2011 layouts, which pushes every later record down
    // by one.
    std::string early401kAcct = "401k at work";
    // Index 0 is the first event; the files store the index of the last one, events.size() - 1.
    std::vector<FixtureEvent> events;
    std::vector<FixtureAccount> accounts;
    // One start date, one end date and one label for each of the 31 dependents: the 93 words of
    // Form::Dependents.
    std::array<Ymd, 31> depStart{}, depEnd{};
    std::array<float, 31> depLabel{};
    // The text each depLabel encodes. writeFixture never writes it; it is kept so tests can
    // compare against it.
    std::array<std::string, 31> depLabelText{};
    // Written as a 16-bit integer, not a float (see Bytes::int16).
    std::int16_t roiSource = 3;
};

// ------------------------------------------------------------------ field orders

// The Interview's 60 words of the current layout (S153 to S212).
inline const std::vector<const char*>& interview2011() {
    // The order of this list is the order of the words in the file. The 2007 to 2009 layouts and
    // Y2006 keep only the first 58, which drops the two debt fields.
    static const std::vector<const char*> k = {
        "intvwPension",
        "intvwContrib401k", "intvwContribIRA", "intvwContribOtherTD", "intvwContribCash", "intvwContribFunds",
        "intvwContribOtherTaxable", "intvwContribRoth", "intvwContribMuni", "intvwContribHome",
        "intvwContribLife", "intvwContribOtherTF",
        "intvw401kStocks", "intvw401kBonds", "intvw401kCash", "intvwIRAStocks", "intvwIRABonds", "intvwIRACash",
        "intvwOtherTDStocks", "intvwOtherTDBonds", "intvwOtherTDCash", "intvwCashCDs", "intvwFundsStocks",
        "intvwFundsBonds", "intvwOtherTaxableStocks", "intvwOtherTaxableBonds", "intvwOtherTaxableCash",
        "intvwRothStocks", "intvwRothBonds", "intvwRothCash", "intvwMuni", "intvwHomeEquity", "intvwLifeEquity",
        "intvwOtherTFStocks", "intvwOtherTFBonds", "intvwOtherTFCash",
        "intvwFoodMo", "intvwUtilitiesMo", "intvwHousingMo", "intvwHomeAutoMo", "intvwInsuranceMo",
        "intvwMedicalMo", "intvwCharityMo", "intvwOtherMo", "intvwPropertyTaxYr", "intvwTravelYr",
        "intvwEducationYr", "intvwOtherYr",
        "intvwOtherIncome", "intvwRothBasis", "assetEntryMethod",
        "intvw401k", "intvwIRA", "intvwOtherTD", "intvwFunds", "intvwOtherTaxable", "intvwRoth", "intvwOtherTF",
        "intvwDebts", "intvwContribDebt"};
    return k;
}

// The Interview block of the numeric-only layouts, in their own order.
inline const std::vector<const char*>& contributions2005() {
    // The 11 contribution fields.
    static const std::vector<const char*> k = {
        "intvwContrib401k", "intvwContribIRA", "intvwContribOtherTD", "intvwContribCash", "intvwContribFunds",
        "intvwContribOtherTaxable", "intvwContribRoth", "intvwContribMuni", "intvwContribHome",
        "intvwContribLife", "intvwContribOtherTF"};
    return k;
}
inline const std::vector<const char*>& assets2005() {
    // The 24 asset fields.
    static const std::vector<const char*> k = {
        "intvw401kStocks", "intvw401kBonds", "intvw401kCash", "intvwIRAStocks", "intvwIRABonds", "intvwIRACash",
        "intvwOtherTDStocks", "intvwOtherTDBonds", "intvwOtherTDCash", "intvwCashCDs", "intvwFundsStocks",
        "intvwFundsBonds", "intvwOtherTaxableStocks", "intvwOtherTaxableBonds", "intvwOtherTaxableCash",
        "intvwRothStocks", "intvwRothBonds", "intvwRothCash", "intvwMuni", "intvwHomeEquity", "intvwLifeEquity",
        "intvwOtherTFStocks", "intvwOtherTFBonds", "intvwOtherTFCash"};
    return k;
}
inline const std::vector<const char*>& expenses2005() {
    // The 12 expense fields.
    static const std::vector<const char*> k = {
        "intvwFoodMo", "intvwUtilitiesMo", "intvwHousingMo", "intvwHomeAutoMo", "intvwInsuranceMo",
        "intvwMedicalMo", "intvwCharityMo", "intvwOtherMo", "intvwPropertyTaxYr", "intvwTravelYr",
        "intvwEducationYr", "intvwOtherYr"};
    return k;
}
// Builds 1 + 11 + 24 + 12 + 10 = 58 names, the same as the first 58 of interview2011, and then
// cuts them to words. For example, 49 keeps the pension, contributions, assets and expenses (48)
// plus intvwOtherIncome, and 50 also keeps intvwRothBasis.
inline std::vector<const char*> interview2005(int words) {
    std::vector<const char*> k = {"intvwPension"};
    for (const char* n : contributions2005()) k.push_back(n);
    for (const char* n : assets2005()) k.push_back(n);
    for (const char* n : expenses2005()) k.push_back(n);
    for (const char* n : {"intvwOtherIncome", "intvwRothBasis", "assetEntryMethod", "intvw401k", "intvwIRA",
                          "intvwOtherTD", "intvwFunds", "intvwOtherTaxable", "intvwRoth", "intvwOtherTF"}) {
        k.push_back(n);
    }
    k.resize(static_cast<std::size_t>(words));
    return k;
}

inline void append(std::vector<Slot>& to, const std::vector<Slot>& from) { to.insert(to.end(), from.begin(), from.end()); }
// Every slot it adds has the Float form; callers change the form afterwards where another one is
// needed.
inline void appendFloats(std::vector<Slot>& to, const std::vector<const char*>& names) {
    for (const char* n : names) to.push_back({n, Form::Float});
}

// S1 to S36 of the two-area layouts (dollar mode to accelSepp).
inline std::vector<Slot> twoAreaStart() {
    // 36 slots that the yearly layouts share.
    return {{"futureDollars", Form::Option}, {"goalIncome", Form::Float},     {"distStartAssets", Form::Float},
            {"taxableBal", Form::Float},     {"taxDefBal", Form::Float},      {"taxFreeBal", Form::Float},
            {"endAssets", Form::Float},      {"yearsToRet", Form::Float},     {"postROI", Form::Float},
            {"preROI", Form::Float},         {"taxDefContrib", Form::Float},  {"taxableContrib", Form::Float},
            {"taxFreeContrib", Form::Float}, {"taxDefAssets", Form::Float},   {"taxableAssets", Form::Float},
            {"taxFreeAssets", Form::Float},  {"fedTaxRate", Form::Float},     {"stateTaxRate", Form::Float},
            {"filingStatus", Form::Filing},  {"distYears", Form::Float},      {"otherIncome", Form::Float},
            {"distStartAge", Form::Float},   {"inflation", Form::Float},      {"curAge", Form::Float},
            {"consume", Form::Option},       {"savedPlanComplete", Form::Float}, {"preToggle", Form::Check},
            {"postToggle", Form::Check},     {"distAtRet", Form::Check},      {"taxesFromSavings", Form::Check},
            {"seppRate", Form::Float},       {"seppAmortize", Form::Flag},    {"seppAnnuityFactor", Form::Float},
            {"seppAnnuity", Form::Flag},     {"allowSepp", Form::Flag},       {"accelSepp", Form::Flag}};
}

// The plan words of each layout, after the event groups.
inline std::vector<Slot> planWords(Layout l) {
    // The Y2007 to Y2010 layouts and Y2011 hold the same fields in a different order; for example,
    // forceBorrow and borrowRate come at the end in the older layouts, and only Y2011 has rrpRate.
    std::vector<Slot> s;
    // Everything after a layout's own words: the 93 dependent words, the birth date, the first
    // interviewWords Interview fields, the ROI source and the three ROIs.
    const auto tail = [&s](int interviewWords) {
        s.push_back({"dependents", Form::Dependents});
        s.push_back({"birthDate", Form::BirthDate});
        std::vector<const char*> in = interview2011();
        in.resize(static_cast<std::size_t>(interviewWords));
        appendFloats(s, in);
        s.push_back({"roiSource", Form::RoiSource});
        appendFloats(s, {"stockROI", "bondROI", "cashROI"});
    };
    switch (l) {
        case Layout::Y2011:
            s = twoAreaStart();
            // Y2011 adds 22 words after the 36 shared ones.
            append(s, {{"seppWaitAge", Form::Flag}, {"allowEarlyTD", Form::Flag}, {"tdWithdrawMin", Form::Float},
                       {"rothConvert", Form::Flag}, {"borrowLevel", Form::Float}, {"forceBorrow", Form::Flag},
                       {"borrowRate", Form::Float}, {"seppShare", Form::Float}, {"seppMinAge", Form::Float},
                       {"rrpOn", Form::Flag}, {"rrpMinIncome", Form::Float}, {"rrpRate", Form::Float},
                       {"probMix", Form::Float}, {"fedTaxAdjust", Form::Float}, {"calendarYears", Form::Flag},
                       {"yearStartMonth", Form::Float}, {"yearStartDay", Form::Float},
                       {"seppToMinDist", Form::Flag}, {"seppConvertAge", Form::Float},
                       {"early401kOn", Form::Flag}, {"early401kAmt", Form::Float}, {"deferTaxes", Form::Flag}});
            tail(60);
            return s;
        case Layout::Y2010:
        case Layout::Y2009:
        case Layout::Y2008:
        case Layout::Y2007: {
            s = twoAreaStart();
            append(s, {{"seppWaitAge", Form::Flag}, {"allowEarlyTD", Form::Flag}, {"tdWithdrawMin", Form::Float},
                       {"rothConvert", Form::Flag}, {"borrowLevel", Form::Float}, {"seppShare", Form::Float},
                       {"seppMinAge", Form::Float}, {"rrpOn", Form::Flag}, {"probMix", Form::Float},
                       {"rrpMinIncome", Form::Float}, {"fedTaxAdjust", Form::Float}, {"forceBorrow", Form::Flag},
                       {"borrowRate", Form::Float}});
            // Y2008 and later add the calendar-year words, and Y2010 also adds the five words that
            // Y2011 places at its end.
            if (l != Layout::Y2007) {
                append(s, {{"calendarYears", Form::Flag}, {"yearStartMonth", Form::Float},
                           {"yearStartDay", Form::Float}});
            }
            if (l == Layout::Y2010) {
                append(s, {{"seppToMinDist", Form::Flag}, {"seppConvertAge", Form::Float},
                           {"early401kOn", Form::Flag}, {"early401kAmt", Form::Float}, {"deferTaxes", Form::Flag}});
            }
            // Only Y2010 among these has the two debt fields of the Interview.
            tail(l == Layout::Y2010 ? 60 : 58);
            return s;
        }
        case Layout::Y2006:
            s = twoAreaStart();
            append(s, {{"allowEarlyTD", Form::Flag}, {"tdWithdrawMin", Form::Float}, {"rothConvert", Form::Flag},
                       {"borrowLevel", Form::Float}, {"seppShare", Form::Float}, {"rrpOn", Form::Flag}});
            tail(58);
            // In Y2006, probMix and rrpMinIncome come after the ROI words, not among the layout's
            // own words.
            appendFloats(s, {"probMix", "rrpMinIncome"});
            return s;
        case Layout::Y2005:
        case Layout::V4:
        case Layout::V3:
        case Layout::V2: {
            // V2 lacks endAssets, stateTaxRate, filingStatus and the SEPP words; it has one
            // ignored word where stateTaxRate would stand. Nor do these layouts have a dependents
            // block.
            const bool v3up = l != Layout::V2;
            s = {{"futureDollars", Form::Option}, {"goalIncome", Form::Float}, {"distStartAssets", Form::Float},
                 {"taxableBal", Form::Float},     {"taxDefBal", Form::Float},  {"taxFreeBal", Form::Float}};
            if (v3up) s.push_back({"endAssets", Form::Float});
            appendFloats(s, {"yearsToRet", "postROI", "preROI", "taxDefContrib", "taxableContrib", "taxFreeContrib",
                             "taxDefAssets", "taxableAssets", "taxFreeAssets", "fedTaxRate"});
            if (v3up) {
                s.push_back({"stateTaxRate", Form::Float});
                s.push_back({"filingStatus", Form::Filing});
            } else {
                s.push_back({"ignored", Form::Ignored});
            }
            append(s, {{"distYears", Form::Float}, {"otherIncome", Form::Float}, {"distStartAge", Form::Float},
                       {"inflation", Form::Float}, {"curAge", Form::Float}, {"consume", Form::Option},
                       {"savedPlanComplete", Form::Float}, {"preToggle", Form::Check}, {"postToggle", Form::Check},
                       {"distAtRet", Form::Check}, {"taxesFromSavings", Form::Check}});
            if (v3up) append(s, {{"seppRate", Form::Float}, {"seppAmortize", Form::Flag}});
            if (l == Layout::Y2005) append(s, {{"seppAnnuityFactor", Form::Float}, {"seppAnnuity", Form::Flag}});
            if (v3up) append(s, {{"allowSepp", Form::Flag}, {"accelSepp", Form::Flag}, {"allowEarlyTD", Form::Flag}});
            if (l == Layout::Y2005 || l == Layout::V4) {
                append(s, {{"tdWithdrawMin", Form::Float}, {"rothConvert", Form::Flag}});
            }
            s.push_back({"birthDate", Form::BirthDate});
            // Y2005 and V4 keep all 58 Interview fields, V3 keeps 50 and V2 keeps 49.
            const int words = l == Layout::V2 ? 49 : l == Layout::V3 ? 50 : 58;
            for (const char* n : interview2005(words)) s.push_back({n, Form::Float});
            s.push_back({"roiSource", Form::RoiSource});
            appendFloats(s, {"stockROI", "bondROI", "cashROI"});
            return s;
        }
        case Layout::V1: {
            // The value is Float at first and becomes Option on the next line, because
            // appendFloats makes only Float slots.
            appendFloats(s, {"futureDollars"});
            s.back().form = Form::Option;
            appendFloats(s, {"goalIncome", "distStartAssets", "taxableBal", "taxDefBal", "taxFreeBal", "yearsToRet",
                             "postROI", "preROI", "taxDefContrib", "taxableContrib", "taxFreeContrib",
                             "taxDefAssets", "taxableAssets", "taxFreeAssets", "fedTaxRate"});
            s.push_back({"ignored", Form::Ignored});  // W17
            appendFloats(s, {"distYears", "otherIncome", "inflation", "curAge"});
            s.push_back({"birthDate", Form::ShortBirth});  // W22
            s.push_back({"ignored", Form::Ignored});
            s.push_back({"ignored", Form::Ignored});
            s.push_back({"intvwPension", Form::Float});  // W25
            s.push_back({"ignored", Form::Ignored});
            s.push_back({"ignored", Form::Ignored});
            appendFloats(s, contributions2005());  // W28
            appendFloats(s, assets2005());         // W39
            appendFloats(s, expenses2005());       // W63
            appendFloats(s, {"intvwOtherIncome"}); // W75
            s.push_back({"ignored", Form::Ignored});
            appendFloats(s, {"stockROI", "bondROI", "cashROI"});
            // V1 ends at W81, with savedPlanComplete after consume, and it has no ROI source word.
            s.push_back({"consume", Form::Option});  // W80
            s.push_back({"savedPlanComplete", Form::Float});
            return s;
        }
    }
    // Only reached for a value outside the enum.
    return s;
}

// The words of one event's group, in order.
inline std::vector<const char*> eventWords(Layout l) {
    // The full group of the layouts after Y2006, 14 words for each event.
    const std::vector<const char*> all = {"generic", "taxDef", "taxable", "taxFree", "start", "end", "inflAdj",
                                          "taxed", "penalty", "toDeath", "future", "off", "inflType", "inflRate"};
    switch (l) {
        // V1 has no events at all, so writeFixture writes neither event records nor event words
        // for it.
        case Layout::V1: return {};
        case Layout::V2:
        case Layout::V3: return {"taxDef", "taxable", "taxFree", "start", "end", "inflAdj", "taxed"};
        case Layout::V4: return {"taxDef", "taxable", "taxFree", "start", "end", "inflAdj", "taxed", "penalty"};
        case Layout::Y2005:
            return {"taxDef", "taxable", "taxFree", "start", "end", "inflAdj", "taxed", "penalty", "toDeath",
                    "future", "inflType", "inflRate"};
        // Y2006 has every word except generic.
        case Layout::Y2006: return std::vector<const char*>(all.begin() + 1, all.end());
        default: return all;
    }
}

inline int headerVersion(Layout l) {
    switch (l) {
        case Layout::V1: return 1;
        case Layout::V2: return 2;
        case Layout::V3: return 3;
        // V4 carries 2003 in its header, not 4.
        case Layout::V4: return 2003;
        case Layout::Y2005: return 2005;
        case Layout::Y2006: return 2006;
        case Layout::Y2007: return 2007;
        case Layout::Y2008: return 2008;
        case Layout::Y2009: return 2009;
        case Layout::Y2010: return 2010;
        case Layout::Y2011: return 2011;
    }
    return 0;
}

// ------------------------------------------------------------------ the plan

// A plan with a value of its own in every field. invert turns every flag,
// option and check box the other way and picks other dates and statuses.
inline FixturePlan distinctPlan(int lastEvent, int accounts, bool invert = false) {
    FixturePlan p;
    auto& s = p.scalars;
    // With invert set, flag(true) gives 0 and flag(false) gives 1.
    const auto flag = [invert](bool on) { return (on != invert) ? 1.0f : 0.0f; };
    s["futureDollars"] = flag(false);
    s["goalIncome"] = 52345.25f;
    s["distStartAssets"] = 812345.5f;
    s["taxableBal"] = 11111.25f;
    s["taxDefBal"] = 22222.5f;
    s["taxFreeBal"] = 33333.75f;
    s["endAssets"] = 45678.5f;
    s["yearsToRet"] = 14.25f;
    s["postROI"] = 5.125f;
    s["preROI"] = 7.375f;
    s["taxDefContrib"] = 6001.5f;
    s["taxableContrib"] = 3002.25f;
    s["taxFreeContrib"] = 2003.75f;
    s["taxDefAssets"] = 150004.5f;
    s["taxableAssets"] = 70005.25f;
    s["taxFreeAssets"] = 30006.75f;
    s["fedTaxRate"] = 28.5f;
    s["stateTaxRate"] = 4.75f;
    s["filingStatus"] = invert ? 0.0f : 2.0f;  // Single or Head of household, never the default Joint
    s["distYears"] = 22.75f;
    s["otherIncome"] = 9007.5f;
    s["distStartAge"] = 66.5f;
    s["inflation"] = 2.625f;
    s["curAge"] = 50.5f;
    s["consume"] = flag(false);
    s["savedPlanComplete"] = flag(true);
    s["preToggle"] = flag(true);
    s["postToggle"] = flag(false);
    s["distAtRet"] = flag(false);
    s["taxesFromSavings"] = flag(true);
    s["seppRate"] = 4.25f;
    s["seppAmortize"] = flag(true);
    s["seppAnnuityFactor"] = 17.5f;
    s["seppAnnuity"] = flag(false);
    s["allowSepp"] = flag(false);
    s["accelSepp"] = flag(true);
    s["seppWaitAge"] = flag(false);
    s["allowEarlyTD"] = flag(true);
    s["tdWithdrawMin"] = 3.0f;
    s["rothConvert"] = flag(false);
    s["borrowLevel"] = 1.0f;
    s["forceBorrow"] = flag(true);
    s["borrowRate"] = 7.125f;
    s["seppShare"] = 0.625f;
    s["seppMinAge"] = 55.5f;
    s["rrpOn"] = flag(false);
    s["rrpMinIncome"] = 40008.5f;
    s["rrpRate"] = 0.046875f;
    s["probMix"] = 2.0f;
    s["fedTaxAdjust"] = 0.0625f;
    s["calendarYears"] = flag(false);
    s["yearStartMonth"] = 7.0f;
    s["yearStartDay"] = 15.0f;
    s["seppToMinDist"] = flag(true);
    s["seppConvertAge"] = 58.5f;
    s["early401kOn"] = flag(false);
    s["early401kAmt"] = 12009.25f;
    s["deferTaxes"] = flag(true);
    s["stockROI"] = 9.25f;
    s["bondROI"] = 4.375f;
    s["cashROI"] = 2.125f;
    const std::vector<const char*>& in = interview2011();
    // The Interview values run from 1000.5 to 1590.5 in steps of 10, so each word's position shows
    // in its value.
    for (std::size_t k = 0; k < in.size(); ++k) s[in[k]] = 1000.5f + 10.0f * static_cast<float>(k);
    // This replaces the 1500.5 that the loop gave this field, at index 50, with a 1 or a 0.
    s["assetEntryMethod"] = invert ? 0.0f : 1.0f;
    p.roiSource = invert ? 5 : 3;
    p.birth = invert ? Ymd{1955, 11, 23} : Ymd{1960, 6, 1};

    for (int i = 0; i <= lastEvent; ++i) {
        FixtureEvent e;
        // Event 1 has a 35-character name, so the 30-byte records of the short layouts cut it
        // short.
        e.name = i == 1 ? "A name of thirty-five characters ok" : "Event number " + std::to_string(i);
        e.note = "Note of event " + std::to_string(i);
        // Event 0 gets generic 1000.25, taxDef -1100.5, taxable 1200.75 and taxFree 1300.125, with
        // a negative taxDef.
        const float base = 1000.0f * static_cast<float>(i + 1);
        e.generic = base + 0.25f;
        e.taxDef = -(base + 100.5f);
        e.taxable = base + 200.75f;
        e.taxFree = base + 300.125f;
        // Event 2 starts on 12/31/1899, the date the test file shows to be kRetirementAgeDate.
        // Event 0 starts on 1/1/2015.
        e.start = i == 2 ? Ymd{1899, 12, 31} : Ymd{2015 + i % 30, 1 + i % 12, 1 + i % 28};
        // Event 0 ends on 5/2/2030.
        e.end = Ymd{2030 + i % 40, 1 + (i + 4) % 12, 2 + i % 27};
        // The moduli 2, 3 and 4 make the flags differ from one another across the first events,
        // and invert flips them all.
        e.inflAdj = (i % 2 == 0) != invert;
        e.taxed = (i % 3 == 0) != invert;
        e.penalty = (i % 2 == 1) != invert;
        e.toDeath = (i % 3 == 1) != invert;
        e.future = (i % 4 == 1) != invert;
        e.off = (i % 4 == 2) != invert;
        e.inflType = static_cast<float>(i % 3);
        e.inflRate = 1.5f + 0.25f * static_cast<float>(i);
        p.events.push_back(e);
    }
    static const char* const kOwners[4] = {"You", "Spouse", "Joint", "Other"};
    for (int i = 1; i <= accounts; ++i) {
        FixtureAccount a;
        a.name = "Account " + std::to_string(i);
        a.value = std::to_string(1000 * i + 7);
        // Account 1 gets "Spouse" and account 4 gets "You".
        a.owner = kOwners[i % 4];
        a.taxType = i % 2 == 0 ? "Roth IRA" : "Bank Account";
        a.alloc = i % 3 == 0 ? "Bonds" : "Stocks";
        a.contrib = std::to_string(10 * i + 3);
        p.accounts.push_back(a);
    }
    for (int i = 0; i < 31; ++i) {
        p.depStart[static_cast<std::size_t>(i)] = Ymd{2001 + i % 10, 1 + i % 12, 1 + i % 27};
        p.depEnd[static_cast<std::size_t>(i)] = Ymd{2025 + i % 10, 1 + (i + 6) % 12, 2 + i % 26};
        // Dependents 0 to 25 are labelled A to Z and dependents 26 to 30 are labelled a to e.
        const std::string label(1, static_cast<char>(i < 26 ? 'A' + i : 'a' + i - 26));
        p.depLabelText[static_cast<std::size_t>(i)] = label;
        int start = 100 + i;
        // Each dependent gets its own counter, starting at 100 + i, which goes up by one on each
        // call encodeDependentLabel makes to it.
        p.depLabel[static_cast<std::size_t>(i)] = encodeDependentLabel(label, [&start] { return start++; });
    }
    p.password = "";
    return p;
}

// ------------------------------------------------------------------ bytes

class Bytes {
public:
    // Starts zero-filled, so bytes that no record or word covers stay 0.
    explicit Bytes(std::size_t size) : b_(size, 0) {}
    // Writes exactly recordSize bytes: shorter text is padded with spaces and longer text is cut.
    // Writing past the buffer throws from at().
    void text(std::size_t offset, std::size_t recordSize, const std::string& t) {
        for (std::size_t i = 0; i < recordSize; ++i) b_.at(offset + i) = i < t.size() ? static_cast<unsigned char>(t[i]) : ' ';
    }
    // The float's bits, least significant byte first.
    void number(std::size_t offset, float f) {
        const auto bits = std::bit_cast<std::uint32_t>(f);
        for (int i = 0; i < 4; ++i) b_.at(offset + i) = static_cast<unsigned char>(bits >> (8 * i));
    }
    // The value takes two bytes, least significant first, and the rest of the 4-byte word gets
    // nonzero padding.
    void int16(std::size_t offset, std::int16_t v) {
        const auto bits = std::bit_cast<std::uint16_t>(v);
        b_.at(offset) = static_cast<unsigned char>(bits & 0xFF);
        b_.at(offset + 1) = static_cast<unsigned char>(bits >> 8);
        b_.at(offset + 2) = 0x5A;  // padding nothing reads
        b_.at(offset + 3) = 0xA5;
    }
    // The buffer is moved out, so this Bytes is empty afterwards.
    std::vector<unsigned char> take() { return std::move(b_); }

private:
    std::vector<unsigned char> b_;
};

// flagsMinusOne writes set flags as -1.0 instead of 1.0. A word name the function does not know
// gives NaN.
inline float eventWordValue(const FixtureEvent& e, const std::string& w, bool flagsMinusOne) {
    const float on = flagsMinusOne ? -1.0f : 1.0f;
    if (w == "generic") return e.generic;
    if (w == "taxDef") return e.taxDef;
    if (w == "taxable") return e.taxable;
    if (w == "taxFree") return e.taxFree;
    if (w == "start") return dateNumber(e.start);
    if (w == "end") return dateNumber(e.end);
    if (w == "inflAdj") return e.inflAdj ? on : 0.0f;
    if (w == "taxed") return e.taxed ? on : 0.0f;
    if (w == "penalty") return e.penalty ? on : 0.0f;
    if (w == "toDeath") return e.toDeath ? on : 0.0f;
    if (w == "future") return e.future ? on : 0.0f;
    if (w == "off") return e.off ? on : 0.0f;
    if (w == "inflType") return e.inflType;
    if (w == "inflRate") return e.inflRate;
    return std::numeric_limits<float>::quiet_NaN();
}

// The header text of a layout: "Kestrelvane Desk Release 2009" and the like;
// the numeric-only layouts end in the version right-aligned in four places.
inline std::string headerText(Layout l) {
    // V1 gives "Kestrelvane Planner  " followed by "   1", with the version padded to four places.
    const int v = headerVersion(l);
    std::string year = std::to_string(v);
    while (year.size() < 4) year = " " + year;
    return std::string(isNumericOnly(l) ? "Kestrelvane Planner  " : "Kestrelvane Desk Release ") + year;
}

inline std::size_t planWordCount(const std::vector<Slot>& slots) {
    std::size_t n = 0;
    // A dependents slot stands for 31 × 3 = 93 words.
    for (const Slot& s : slots) n += s.form == Form::Dependents ? 93 : 1;
    return n;
}

// The bytes of a plan file of the layout for the plan.
inline std::vector<unsigned char> writeFixture(Layout l, const FixturePlan& p) {
    // The index of the last event, which the count record holds; with no events it is -1.
    const int n = static_cast<int>(p.events.size()) - 1;
    const int m = static_cast<int>(p.accounts.size());
    const std::vector<Slot> slots = planWords(l);
    const std::vector<const char*> ev = eventWords(l);
    const bool shortRecords = isNumericOnly(l);
    const std::size_t recordSize = shortRecords ? 30 : 200;
    // Y2007 and later start the numbers at 140000, Y2006 at 132000, V1 at 60 (just the header and
    // plan name records of 30 bytes), and the other short layouts at 720, which is 24 records of
    // 30 bytes.
    std::size_t numericStart = 140000;
    if (l == Layout::Y2006) numericStart = 132000;
    if (shortRecords) numericStart = l == Layout::V1 ? 60 : 720;
    const bool filler = l != Layout::V1;
    // For example, Y2011 with three events needs 1 + 14 × 3 words before the plan words.
    const std::size_t words = (filler ? 1 : 0) + ev.size() * static_cast<std::size_t>(n + 1) + planWordCount(slots);
    // The text is written first and the numbers after it. A text record that ran past numericStart
    // would be overwritten by number words, which limits the short layouts to 21 events: record 4
    // + n must be at most 24.
    Bytes b(numericStart + 4 * words);
    // Records are numbered from 1, so record k starts at (k - 1) × recordSize.
    const auto rec = [&](int k, const std::string& t) { b.text(static_cast<std::size_t>(k - 1) * recordSize, recordSize, t); };
    int fixedStart = 100;
    // Each scrambled field gets the next number from 100 in the order of writing, so the password
    // gets 100, the account number 101 and the other note 102. Moving a scrambled() call changes
    // the bytes of every later one.
    const auto scrambled = [&fixedStart](const std::string& t) { return scrambleField(t, fixedStart++); };

    // Text.
    rec(1, headerText(l));
    if (shortRecords) {
        rec(2, p.planName);
        if (l != Layout::V1) {
            // The index of the last event, written with a leading space.
            rec(3, " " + std::to_string(n));
            for (int i = 0; i <= n; ++i) rec(4 + i, p.events[static_cast<std::size_t>(i)].name.substr(0, 30));
        }
    } else {
        rec(2, scrambled(p.password));
        rec(3, p.planName);
        for (int k = 0; k < 9; ++k) rec(4 + k, p.client[static_cast<std::size_t>(k)]);
        rec(13, scrambled(p.clientAcctNo));
        rec(14, scrambled(p.clientOther));
        rec(15, p.seppAccounts);
        const bool has401kRecord = l == Layout::Y2010 || l == Layout::Y2011;
        if (has401kRecord) rec(16, p.early401kAcct);
        // c is the record of the event count, 16 or 17.
        const int c = has401kRecord ? 17 : 16;
        rec(c, " " + std::to_string(n));
        for (int i = 0; i <= n; ++i) {
            rec(c + 1 + 2 * i, p.events[static_cast<std::size_t>(i)].name);
            rec(c + 2 + 2 * i, p.events[static_cast<std::size_t>(i)].note);
        }
        // With c = 17 and n = 2, the events fill records 18 to 23, this count goes to record 24,
        // and account 1 starts at record 25. Unlike the event count, this count has no leading
        // space.
        rec(c + 3 + 2 * n, std::to_string(m));
        for (int i = 1; i <= m; ++i) {
            const FixtureAccount& a = p.accounts[static_cast<std::size_t>(i - 1)];
            const int r = c + 4 + 2 * n + 6 * (i - 1);
            rec(r, scrambled(a.name));
            rec(r + 1, scrambled(a.value));
            rec(r + 2, a.owner);
            rec(r + 3, a.taxType);
            rec(r + 4, a.alloc);
            rec(r + 5, scrambled(a.contrib));
        }
    }

    // Numbers.
    std::size_t at = numericStart;
    const auto word = [&](float f) {
        b.number(at, f);
        at += 4;
    };
    // A filler that the older layouts pass over; in the current layout the
    // word holds the Assets at Retirement Age, 0.0 when they are S3's figure,
    // as every earlier writer left it.
    if (filler) word(l == Layout::Y2011 ? 0.0f : 4242.0f);
    // This affects only the event flags; in the plan words, Flag is always -1 and Option is always
    // 1, whatever the layout.
    const bool flagsMinusOne = shortRecords;
    for (int i = 0; i <= n; ++i) {
        for (const char* w : ev) word(eventWordValue(p.events[static_cast<std::size_t>(i)], w, flagsMinusOne));
    }
    for (const Slot& s : slots) {
        // Throws from map::at when distinctPlan has not set the name.
        const auto value = [&] { return p.scalars.at(s.name); };
        switch (s.form) {
            case Form::Float:
            case Form::Check:
            case Form::Filing: word(value()); break;
            case Form::Option: word(value() != 0 ? 1.0f : 0.0f); break;
            case Form::Flag: word(value() != 0 ? -1.0f : 0.0f); break;
            case Form::BirthDate: word(dateNumber(p.birth)); break;
            case Form::ShortBirth: word(shortDateNumber(p.birth)); break;
            case Form::RoiSource:
                // int16 does not move `at`, so the word is stepped over here.
                b.int16(at, p.roiSource);
                at += 4;
                break;
            case Form::Ignored: word(std::numeric_limits<float>::quiet_NaN()); break;
            case Form::Dependents:
                // The words run start, end and label for one dependent, then the next.
                for (std::size_t i = 0; i < 31; ++i) {
                    word(dateNumber(p.depStart[i]));
                    word(dateNumber(p.depEnd[i]));
                    word(p.depLabel[i]);
                }
                break;
        }
    }
    // The size is exactly numericStart + 4 × words, so the file ends at the last plan word.
    return b.take();
}

}  // namespace kv::fixture
