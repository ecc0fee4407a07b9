// The readers of the numeric-only layouts before 2006 (a few 30-byte text
// records, then 4-byte words) and the migration chain that brings a plan read
// from any layout before 2010 to the meaning of the current one.

#include <cmath>

#include "engine/engine.h"
#include "model/format.h"
#include "planfile/field_reading.h"
#include "planfile/plan_dates.h"
#include "planfile/plan_fields.h"
#include "planfile/plan_readers.h"

namespace kv {

namespace {

using fieldread::WordReader;

constexpr std::size_t kShortRecordSize = 30;
// The numeric words begin at the end of the 24th text record, which leaves
// room for the names of events 0 to 20 only.
constexpr std::size_t kNumericWordsStart = 720;
constexpr int kLastNamedEvent = 20;
// The oldest layout's words begin right behind text record 2.
constexpr std::size_t kOldestWordsStart = 60;
constexpr double kDaysPerShortYear = 365.0;

// The oldest layout holds the Interview's fields from the first contribution
// to intvwOtherIncome (positions 1 to 48 of kInterviewRecords: eleven
// contributions, 24 asset amounts, twelve expenses, the other income) in a
// run of its own.
constexpr int kFirstContribution = 1;
constexpr int kOtherIncomeField = 48;

struct NumericLayout {
    fieldread::EventWords events;
    bool endAssets = true;          // V3 and later
    bool stateTaxAndFiling = true;  // V3 and later; V2 has an ignored word instead
    bool seppSettings = true;       // seppRate, seppAmortize, allowSepp, accelSepp, allowEarlyTD (V3 and later)
    bool annuity = true;            // seppAnnuityFactor and seppAnnuity (2005)
    bool tdMinAndRoth = true;       // tdWithdrawMin and rothConvert (V4 and later)
    int interviewWords = 58;
    bool ssFromTaxFree = false;     // V2 takes Social Security from the tax-free amount
};

NumericLayout layout2005() {
    NumericLayout l;
    l.events = {false, true, true, false};
    return l;
}

NumericLayout layoutV4() {
    NumericLayout l;
    l.events = {false, true, false, false};
    l.annuity = false;
    return l;
}

NumericLayout layoutV3() {
    NumericLayout l = layoutV4();
    l.events = {false, false, false, false};
    l.tdMinAndRoth = false;
    l.interviewWords = 50;
    return l;
}

NumericLayout layoutV2() {
    NumericLayout l = layoutV3();
    l.endAssets = false;
    l.stateTaxAndFiling = false;
    l.seppSettings = false;
    l.interviewWords = 49;
    l.ssFromTaxFree = true;
    return l;
}

bool readNumericLayout(PlanReadContext& ctx, const NumericLayout& layout) {
    const PlanFileBytes& f = ctx.file;
    PlanDocument& doc = ctx.doc;
    Plan& p = doc.plan;
    AlgorithmSettings& alg = doc.alg;
    FinancialEvents& ev = doc.events;

    fieldread::startFromNewPlanValues(doc);

    // Text records of 30 bytes: the plan name, the event count, the names.
    p.planName = fieldread::textAt(f, 2, kShortRecordSize);
    // A file that names more events than the text area has room for would
    // have its names read from the numeric words: refused.
    const int n = fieldread::eventCountOf(f.textRecord(3, kShortRecordSize), kLastNamedEvent);
    ev.eventCount = static_cast<short>(n);
    for (int i = 0; i <= n; ++i) {
        ev.evName[i] = fieldread::textAt(f, 4 + i, kShortRecordSize);
        ev.evNote[i].clear();  // these layouts hold no notes
    }

    WordReader w(f, kNumericWordsStart);
    w.skip();
    for (int i = 0; i <= n; ++i) fieldread::readEventGroup(w, doc, i, layout.events);

    const bool futureDollars = w.number() != 0;
    p.goalIncome = w.number();
    p.distStartAssets = w.number();
    ctx.st.taxableBal = w.number();
    ctx.st.taxDefBal = w.number();
    ctx.st.taxFreeBal = w.number();
    if (layout.endAssets) p.endAssets = w.number();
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
    if (layout.stateTaxAndFiling) {
        p.stateTaxRate = w.number();
        doc.controls.filingStatus = fieldread::filingStatusOf(w.raw());
    } else {
        w.skip();
        p.stateTaxRate = 0;
    }
    const float inflation = fieldread::readYearsAndSwitches(w, doc);

    if (layout.seppSettings) {
        alg.seppRate = w.number();
        alg.seppAmortize = w.number() != 0;
    }
    if (layout.annuity) {
        alg.seppAnnuityFactor = w.number();
        if (alg.seppAnnuityFactor == 0) alg.seppAnnuityFactor = 5.0f;
        alg.seppAnnuity = w.number() != 0;
    }
    if (layout.seppSettings) {
        alg.allowSepp = w.number() != 0;
        alg.accelSepp = w.number() != 0;
        alg.allowEarlyTD = w.number() != 0;
    }
    if (layout.tdMinAndRoth) {
        alg.tdWithdrawMin = w.number();
        alg.rothConvert = w.number() != 0;
    }

    // These layouts counted the Plan Date in years of 365 days; the time of
    // day it may carry is part of what the migration reads back.
    p.birthDate = fieldread::requiredDate(w.number());
    p.planDate = p.birthDate + static_cast<double>(p.curAge) * kDaysPerShortYear;
    if (!isStorableDate(p.planDate)) fieldread::badFormat("the plan date is out of range");

    for (int i = 0; i < layout.interviewWords; ++i) doc.intvw.*kInterviewRecords[i] = w.number();
    doc.mix.roiSource = w.shortInt();
    doc.mix.stockROI = w.number();
    doc.mix.bondROI = w.number();
    doc.mix.cashROI = w.number();

    fieldread::setDollarMode(doc, futureDollars, inflation);

    p.ssAge = static_cast<float>((eventStartDate(ev, p, 0) - p.planDate) / kDaysPerShortYear + p.curAge);
    p.ssIncome = layout.ssFromTaxFree ? ev.evTaxFree[0] : ev.evTaxable[0];
    fieldread::checkOpenedPlan(ctx);
    fieldread::deriveAllocationAndDebts(doc);
    return true;
}

}  // namespace

bool readPlan2005(PlanReadContext& ctx) { return readNumericLayout(ctx, layout2005()); }
bool readPlanV4(PlanReadContext& ctx) { return readNumericLayout(ctx, layoutV4()); }
bool readPlanV3(PlanReadContext& ctx) { return readNumericLayout(ctx, layoutV3()); }
bool readPlanV2(PlanReadContext& ctx) { return readNumericLayout(ctx, layoutV2()); }

bool readPlanV1(PlanReadContext& ctx) {
    const PlanFileBytes& f = ctx.file;
    PlanDocument& doc = ctx.doc;
    Plan& p = doc.plan;

    fieldread::startFromNewPlanValues(doc);
    p.planName = fieldread::textAt(f, 2, kShortRecordSize);

    WordReader w(f, kOldestWordsStart);
    const bool futureDollars = w.number() != 0;         // W1
    p.goalIncome = w.number();                          // W2
    p.distStartAssets = w.number();
    ctx.st.taxableBal = w.number();
    ctx.st.taxDefBal = w.number();
    ctx.st.taxFreeBal = w.number();                     // W6
    p.yearsToRet = fieldread::yearsValue(w.number());       // W7
    p.postROI = w.number();
    p.preROI = w.number();
    p.taxDefContrib = w.number();                       // W10
    p.taxableContrib = w.number();
    p.taxFreeContrib = w.number();
    p.taxDefAssets = w.number();                        // W13
    p.taxableAssets = w.number();
    p.taxFreeAssets = w.number();
    p.fedTaxRate = w.number();                          // W16
    w.skip();
    p.stateTaxRate = 0;
    p.distYears = fieldread::yearsValue(w.number());        // W18
    p.otherIncome = w.number();
    const float inflation = w.number();                 // W20
    p.curAge = fieldread::yearsValue(w.number());           // W21
    const std::optional<Date> birth = shortNumberToDate(w.number());  // W22
    if (!birth) fieldread::badFormat("the birth date is missing");
    p.birthDate = *birth;
    p.planDate = p.birthDate + static_cast<double>(p.curAge) * kDaysPerShortYear;
    if (!isStorableDate(p.planDate)) fieldread::badFormat("the plan date is out of range");
    p.distStartAge = static_cast<double>(p.curAge) + p.yearsToRet;
    w.skip();                                           // W23
    w.skip();                                           // W24
    doc.intvw.intvwPension = w.number();                // W25
    w.skip();
    w.skip();
    for (int i = kFirstContribution; i <= kOtherIncomeField; ++i) {  // W28 to W75
        doc.intvw.*kInterviewRecords[i] = w.number();
    }
    w.skip();                                           // W76
    doc.mix.roiSource = 0;
    doc.mix.stockROI = w.number();                      // W77
    doc.mix.bondROI = w.number();
    doc.mix.cashROI = w.number();
    doc.controls.consume = w.number() != 0;             // W80
    doc.app.savedPlanComplete = w.number();             // W81

    fieldread::setDollarMode(doc, futureDollars, inflation);

    // No event table: event 0, the Social Security event, is made anew from
    // the Social Security age of a new plan and no income.
    p.ssIncome = 0;
    updateSSEvent(doc);
    fieldread::checkOpenedPlan(ctx);
    fieldread::deriveAllocationAndDebts(doc);
    return true;
}

void upgradeTo2006(PlanReadContext& ctx) {
    Plan& p = ctx.doc.plan;
    FinancialEvents& ev = ctx.doc.events;

    // Ages from the Plan Date in years of 365.25 days, keeping the retirement age.
    const float a0 = p.curAge;
    p.curAge = static_cast<float>((p.planDate - p.birthDate) / kDaysPerYear);
    p.yearsToRet = p.yearsToRet + a0 - p.curAge;
    const Date oldPlanDate = p.planDate;
    p.planDate = datePart(p.birthDate + static_cast<double>(p.curAge) * kDaysPerYear);

    // Future-dollar events: inflated from the old Plan Date in years of 365
    // days and rounded to the dollar, then brought back to today's dollars of
    // the new Plan Date in years of 365.25 days.
    const float f = 1.0f + fieldread::newPlanInflation() / 100.0f;
    for (int i = 0; i <= ev.eventCount; ++i) {
        if (!ev.evFutureDollars[i]) continue;
        const double t1 = (eventStartDate(ev, p, i) - oldPlanDate) / kDaysPerShortYear;
        const double up = std::pow(static_cast<double>(f), t1);
        for (float* amount : {&ev.evTaxDef[i], &ev.evTaxable[i], &ev.evTaxFree[i]}) {
            *amount = fieldread::toFloatField(roundHalfEven(up * *amount), "an event amount is out of range");
        }
        const double t2 = (eventStartDate(ev, p, i) - p.planDate) / kDaysPerYear;
        const double down = std::pow(static_cast<double>(f), -t2);
        for (float* amount : {&ev.evTaxDef[i], &ev.evTaxable[i], &ev.evTaxFree[i]}) {
            *amount = fieldread::toFloatField(*amount * down, "an event amount is out of range");
        }
    }

    // Returns as entered, and unsolved until the user recalculates.
    ctx.doc.mix.roiSource = 0;
    ctx.doc.app.savedPlanComplete = 0;
    upgradeTo2007(ctx);
}

void upgradeTo2007(PlanReadContext& ctx) {
    Plan& p = ctx.doc.plan;
    FinancialEvents& ev = ctx.doc.events;
    ctx.doc.alg.borrowRate = fieldread::toFloatField(p.postROI, "the post-retirement return is out of range");
    for (int i = 0; i <= ev.eventCount; ++i) ev.evGeneric[i] = 0;
    ctx.doc.alg.seppMinAge = p.curAge;
    upgradeTo2010(ctx);
}

void upgradeTo2010(PlanReadContext& ctx) {
    Plan& p = ctx.doc.plan;
    const float a0 = p.curAge;
    p.curAge = static_cast<float>((p.planDate - p.birthDate) / kDaysPerYear);
    p.yearsToRet = p.yearsToRet + a0 - p.curAge;
    p.ssAge = p.ssAge + a0 - p.curAge;
    if (ctx.doc.controls.preToggle == 0) p.distStartAge = p.curAge;
    fieldread::checkOpenedPlan(ctx);
}

}  // namespace kv
