// The readers of the two-area layouts of 2006 to 2010: 200-byte text records,
// then 4-byte numeric records, as in the current layout, with fewer fields and
// some of them in another order. They are read, never written.

#include <array>
#include <cmath>
#include <span>

#include "engine/engine.h"
#include "model/format.h"
#include "model/text.h"
#include "planfile/field_reading.h"
#include "planfile/plan_dates.h"
#include "planfile/plan_fields.h"
#include "planfile/plan_readers.h"
#include "planfile/scrambler.h"

namespace kv {

namespace {

using fieldread::WordReader;

constexpr SettingRecord number(float AlgorithmSettings::*f) { return {f, nullptr}; }
constexpr SettingRecord flag(bool AlgorithmSettings::*f) { return {nullptr, f}; }

// The algorithm settings from S37 on, up to the dependents, per layout. S31 to
// S36 (seppRate to accelSepp) are those of the current layout in every year.
constexpr std::array<SettingRecord, 6> kSettings2006 = {{
    flag(&AlgorithmSettings::allowEarlyTD),
    number(&AlgorithmSettings::tdWithdrawMin),
    flag(&AlgorithmSettings::rothConvert),
    number(&AlgorithmSettings::borrowLevel),
    number(&AlgorithmSettings::seppShare),
    flag(&AlgorithmSettings::rrpOn),
}};

constexpr std::array<SettingRecord, 21> kSettings2010 = {{
    flag(&AlgorithmSettings::seppWaitAge),       // S37
    flag(&AlgorithmSettings::allowEarlyTD),      // S38
    number(&AlgorithmSettings::tdWithdrawMin),   // S39
    flag(&AlgorithmSettings::rothConvert),       // S40
    number(&AlgorithmSettings::borrowLevel),     // S41
    number(&AlgorithmSettings::seppShare),       // S42
    number(&AlgorithmSettings::seppMinAge),      // S43
    flag(&AlgorithmSettings::rrpOn),             // S44
    number(&AlgorithmSettings::probMix),         // S45
    number(&AlgorithmSettings::rrpMinIncome),    // S46
    number(&AlgorithmSettings::fedTaxAdjust),    // S47
    flag(&AlgorithmSettings::forceBorrow),       // S48
    number(&AlgorithmSettings::borrowRate),      // S49: 2007 ends here
    flag(&AlgorithmSettings::calendarYears),     // S50
    number(&AlgorithmSettings::yearStartMonth),  // S51
    number(&AlgorithmSettings::yearStartDay),    // S52: 2008 and 2009 end here
    flag(&AlgorithmSettings::seppToMinDist),     // S53
    number(&AlgorithmSettings::seppConvertAge),  // S54
    flag(&AlgorithmSettings::early401kOn),       // S55
    number(&AlgorithmSettings::early401kAmt),    // S56
    flag(&AlgorithmSettings::deferTaxes),        // S57
}};

struct TwoAreaLayout {
    int textRecords = kTextRecordCount;
    std::size_t numericStart = kNumericAreaStart;
    bool generic = true;               // evGeneric is the first word of an event's group
    bool early401kAcctRecord = false;  // text record 16 holds early401kAcct
    std::span<const SettingRecord> settings;
    bool scheduleStart = true;         // the settings hold yearStartMonth and yearStartDay
    int interviewRecords = 58;
    bool trailingSettings = false;     // probMix and rrpMinIncome follow the returns
    double planDateExtra = 0;          // days added when the plan date is derived
    bool rothFromInterview = true;     // rothContrib := intvwRothBasis
    bool ssIncomeWithGeneric = true;   // ssIncome := evGeneric(0) + evTaxable(0)
};

TwoAreaLayout layout2006() {
    TwoAreaLayout l;
    l.textRecords = 660;
    l.numericStart = 132000;
    l.generic = false;
    l.settings = kSettings2006;
    l.scheduleStart = false;
    l.trailingSettings = true;
    l.rothFromInterview = false;
    l.ssIncomeWithGeneric = false;
    return l;
}

TwoAreaLayout layout2007() {
    TwoAreaLayout l;
    l.settings = std::span<const SettingRecord>(kSettings2010).first(13);
    l.scheduleStart = false;
    l.rothFromInterview = false;
    l.ssIncomeWithGeneric = false;
    return l;
}

TwoAreaLayout layout2008() {
    TwoAreaLayout l;
    l.settings = std::span<const SettingRecord>(kSettings2010).first(16);
    return l;
}

TwoAreaLayout layout2010() {
    TwoAreaLayout l;
    l.early401kAcctRecord = true;
    l.settings = kSettings2010;
    l.interviewRecords = 60;
    l.planDateExtra = 0.1;
    return l;
}

bool readTwoAreaLayout(PlanReadContext& ctx, const TwoAreaLayout& layout) {
    const PlanFileBytes& f = ctx.file;
    PlanDocument& doc = ctx.doc;
    Plan& p = doc.plan;
    AlgorithmSettings& alg = doc.alg;
    FinancialEvents& ev = doc.events;

    fieldread::startFromNewPlanValues(doc);

    // Records 1 and 2: the header, passed over, and the password.
    if (!fieldread::readPassword(ctx)) return false;

    p.planName = fieldread::textAt(f, 3);
    doc.client.clientName = fieldread::textAt(f, 4);
    doc.client.clientCompany = fieldread::textAt(f, 5);
    doc.client.clientAddr1 = fieldread::textAt(f, 6);
    doc.client.clientAddr2 = fieldread::textAt(f, 7);
    doc.client.clientCity = fieldread::textAt(f, 8);
    doc.client.clientCountry = fieldread::textAt(f, 9);
    doc.client.clientPhone = fieldread::textAt(f, 10);
    doc.client.clientPhone2 = fieldread::textAt(f, 11);
    doc.client.clientEmail = fieldread::textAt(f, 12);
    doc.client.clientAcctNo = fieldread::scrambledAt(f, 13);
    doc.client.clientOther = fieldread::scrambledAt(f, 14);
    alg.seppAccounts = fieldread::textAt(f, 15);
    int countRecord = 16;
    if (layout.early401kAcctRecord) {
        alg.early401kAcct = fieldread::textAt(f, 16);
        countRecord = 17;
    }

    // The index of the last event, then a name and a note per event.
    const int n = fieldread::eventCountOf(f.textRecord(countRecord), kMaxUserEvents);
    ev.eventCount = static_cast<short>(n);
    for (int i = 0; i <= n; ++i) {
        ev.evName[i] = fieldread::eventNameAt(f, countRecord + 1 + 2 * i);
        ev.evNote[i] = fieldread::textAt(f, countRecord + 2 + 2 * i);
    }

    // The asset list, which must lie within the text area.
    const int countAt = countRecord + 3 + 2 * n;
    doc.accounts.acctCount = fieldread::textAt(f, countAt);
    const long m = storedAccountCount(doc.accounts.acctCount);
    if (m > kMaxAccounts) fieldread::badFormat("the account count is out of range");
    const long lastRecord = m > 0 ? countAt + 6 * m : countAt;
    if (lastRecord > layout.textRecords) fieldread::badFormat("the asset list runs past the text area");
    for (int i = 1; i <= m; ++i) {
        const int r = countAt + 1 + 6 * (i - 1);
        doc.accounts.acctName[i] = fieldread::scrambledAt(f, r);
        doc.accounts.acctValue[i] = fieldread::scrambledAt(f, r + 1);
        doc.accounts.acctOwner[i] = fieldread::textAt(f, r + 2);
        doc.accounts.acctTaxType[i] = fieldread::textAt(f, r + 3);
        doc.accounts.acctAlloc[i] = fieldread::textAt(f, r + 4);
        doc.accounts.acctContrib[i] = fieldread::scrambledAt(f, r + 5);
    }

    // The numeric area: the filler, then one group of words per event.
    WordReader w(f, layout.numericStart);
    w.skip();
    const fieldread::EventWords eventWords{layout.generic, true, true, true};
    for (int i = 0; i <= n; ++i) fieldread::readEventGroup(w, doc, i, eventWords);

    // S1 to S30, as in the current layout.
    const bool futureDollars = w.number() != 0;
    p.goalIncome = w.number();
    p.distStartAssets = w.number();
    ctx.st.taxableBal = w.number();
    ctx.st.taxDefBal = w.number();
    ctx.st.taxFreeBal = w.number();
    p.endAssets = w.number();
    p.yearsToRet = fieldread::yearsValue(w.number());
    p.postROI = w.number();
    p.preROI = w.number();
    p.taxDefContrib = w.number();
    p.taxableContrib = w.number();
    p.taxFreeContrib = w.number();
    p.taxDefAssets = w.number();
    p.taxableAssets = w.number();
    p.taxFreeAssets = w.number();
    p.fedTaxRate = w.number();
    p.stateTaxRate = w.number();
    doc.controls.filingStatus = fieldread::filingStatusOf(w.raw());
    const float inflation = fieldread::readYearsAndSwitches(w, doc);

    // The settings: S31 to S36 of the current layout, then the layout's own run.
    const auto readSetting = [&](const SettingRecord& r) {
        const float v = w.number();
        if (r.number != nullptr) {
            alg.*r.number = v;
        } else {
            alg.*r.flag = v != 0;
        }
    };
    for (std::size_t i = 0; i < 6; ++i) readSetting(kSettingRecords[i]);
    for (const SettingRecord& r : layout.settings) readSetting(r);
    if (alg.seppAnnuityFactor == 0) alg.seppAnnuityFactor = 5.0f;
    if (layout.scheduleStart) {
        const double month = roundHalfEven(alg.yearStartMonth);
        const double day = roundHalfEven(alg.yearStartDay);
        if (month < 1 || month > 12 || day < 1 || day > 31) {
            fieldread::badFormat("the month or day of the schedule start is out of range");
        }
    }

    for (int i = 0; i < kDependentSlots; ++i) {
        alg.depStart[i] = fieldread::optionalDate(w.number());
        alg.depEnd[i] = fieldread::optionalDate(w.number());
        alg.depLabel[i] = decodeDependentLabel(w.number());
    }

    p.birthDate = fieldread::requiredDate(w.number());
    p.planDate = datePart(p.birthDate + static_cast<double>(p.curAge) * kDaysPerYear + layout.planDateExtra);
    if (!isStorableDate(p.planDate)) fieldread::badFormat("the plan date is out of range");

    for (int i = 0; i < layout.interviewRecords; ++i) doc.intvw.*kInterviewRecords[i] = w.number();
    if (layout.rothFromInterview) p.rothContrib = doc.intvw.intvwRothBasis;

    const std::int16_t source = w.shortInt();
    if (source < 0 || source > 6) fieldread::badFormat("the ROI source is out of range");
    doc.mix.roiSource = source;
    doc.mix.stockROI = w.number();
    doc.mix.bondROI = w.number();
    doc.mix.cashROI = w.number();
    if (layout.trailingSettings) {
        alg.probMix = w.number();
        alg.rrpMinIncome = w.number();
    }

    fieldread::setDollarMode(doc, futureDollars, inflation);

    // Values the file does not hold, derived from those it does.
    p.ssAge = storedSocialSecurityAge(doc);
    p.ssIncome = layout.ssIncomeWithGeneric ? ev.evGeneric[0] + ev.evTaxable[0] : ev.evTaxable[0];
    fieldread::checkOpenedPlan(ctx);
    fieldread::deriveAllocationAndDebts(doc);
    return true;
}

}  // namespace

bool readPlan2010(PlanReadContext& ctx) { return readTwoAreaLayout(ctx, layout2010()); }
bool readPlan2008(PlanReadContext& ctx) { return readTwoAreaLayout(ctx, layout2008()); }
bool readPlan2007(PlanReadContext& ctx) { return readTwoAreaLayout(ctx, layout2007()); }
bool readPlan2006(PlanReadContext& ctx) { return readTwoAreaLayout(ctx, layout2006()); }

}  // namespace kv
