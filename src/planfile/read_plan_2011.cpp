// The reader of the current layout (version 2011).

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/engine.h"
#include "model/format.h"
#include "model/text.h"
#include "planfile/field_reading.h"
#include "planfile/file_errors.h"
#include "planfile/plan_dates.h"
#include "planfile/plan_fields.h"
#include "planfile/plan_readers.h"
#include "planfile/scrambler.h"

namespace kv {

namespace {

using fieldread::badFormat;
using fieldread::checkValue;
using fieldread::eventNameAt;
using fieldread::optionalDate;
using fieldread::requiredDate;
using fieldread::scrambledAt;
using fieldread::textAt;
using fieldread::yearsValue;

}  // namespace

// Reads records in file order. The event count in record 17 fixes every later offset, so nothing
// after it is read until n is known and range-checked. Fields are assigned as they are read. false
// comes back only from the password step.
bool readPlan2011(PlanReadContext& ctx) {
    const PlanFileBytes& f = ctx.file;
    PlanDocument& doc = ctx.doc;
    Plan& p = doc.plan;
    AlgorithmSettings& alg = doc.alg;
    FinancialEvents& ev = doc.events;

    // Records 1 and 2: the header, passed over, and the password.
    if (!fieldread::readPassword(ctx)) return false;

    // Records 3 to 16.
    p.planName = textAt(f, 3);
    doc.client.clientName = textAt(f, 4);
    doc.client.clientCompany = textAt(f, 5);
    doc.client.clientAddr1 = textAt(f, 6);
    doc.client.clientAddr2 = textAt(f, 7);
    doc.client.clientCity = textAt(f, 8);
    doc.client.clientCountry = textAt(f, 9);
    doc.client.clientPhone = textAt(f, 10);
    doc.client.clientPhone2 = textAt(f, 11);
    doc.client.clientEmail = textAt(f, 12);
    doc.client.clientAcctNo = scrambledAt(f, 13);
    doc.client.clientOther = scrambledAt(f, 14);
    alg.seppAccounts = textAt(f, 15);
    alg.early401kAcct = textAt(f, 16);

    // Record 17: the index of the last event; then two records per event.
    double count = 0;
    // The writer stores " n". Rounding is half to even, so 2.5 gives 2 and 3.5 gives 4 before the
    // range check.
    if (!parseNumber(trimSpaces(f.textRecord(17)), count)) badFormat("the event count is not a number");
    count = roundHalfEven(count);
    if (count < 0 || count > kMaxUserEvents) badFormat("the event count is out of range");
    const int n = static_cast<int>(count);
    ev.eventCount = static_cast<short>(n);
    for (int i = 0; i <= n; ++i) {
        ev.evName[i] = eventNameAt(f, 18 + 2 * i);
        ev.evNote[i] = textAt(f, 19 + 2 * i);
    }

    // The asset list.
    doc.accounts.acctCount = textAt(f, 20 + 2 * n);
    // The same count rules and room test as the writer, so any file the writer builds passes them.
    const long m = storedAccountCount(doc.accounts.acctCount);
    if (m > kMaxAccounts) badFormat("the account count is out of range");
    if (lastTextRecord(n, static_cast<int>(m)) > kTextRecordCount) {
        badFormat("the asset list runs past the text area");
    }
    for (int i = 1; i <= m; ++i) {
        const int r = 21 + 2 * n + 6 * (i - 1);
        doc.accounts.acctName[i] = scrambledAt(f, r);
        doc.accounts.acctValue[i] = scrambledAt(f, r + 1);
        doc.accounts.acctOwner[i] = textAt(f, r + 2);
        doc.accounts.acctTaxType[i] = textAt(f, r + 3);
        doc.accounts.acctAlloc[i] = textAt(f, r + 4);
        doc.accounts.acctContrib[i] = scrambledAt(f, r + 5);
    }

    // The numeric area: the filler with the Assets at Retirement Age, read
    // once S3 is, then 14 words per event.
    const float retirementWord = f.rawFloatAt(numericRecordOffset(0));
    for (int i = 0; i <= n; ++i) {
        // Word k of event i is numeric record 14i + k; each is checked to be finite.
        const auto w = [&](int word) { return f.floatAt(numericRecordOffset(kEventWords * i + word)); };
        ev.evGeneric[i] = w(1);
        ev.evTaxDef[i] = w(2);
        ev.evTaxable[i] = w(3);
        ev.evTaxFree[i] = w(4);
        ev.evStart[i] = requiredDate(w(5));
        ev.evEnd[i] = requiredDate(w(6));
        // Any nonzero word reads as set, so both 1 and -1 count as true.
        ev.evInflAdj[i] = w(7) != 0;
        ev.evTaxed[i] = w(8) != 0;
        ev.evPenalty[i] = w(9) != 0;
        ev.evToDeath[i] = w(10) != 0;
        ev.evFutureDollars[i] = w(11) != 0;
        ev.evOff[i] = w(12) != 0;
        ev.evInflType[i] = w(13);
        ev.evInflRate[i] = w(14);
    }

    const auto s = [&](int k) { return f.floatAt(planRecordOffset(n, k)); };
    // The dollar mode is held aside and applied only after every record has been read.
    const bool futureDollars = s(1) != 0;
    p.goalIncome = s(2);
    p.distStartAssets = s(3);
    // The filler is decoded against S3, which is why it could not be decoded earlier.
    p.retAssets = retirementAssetsFromWord(retirementWord, p.distStartAssets);
    ctx.st.taxableBal = s(4);
    ctx.st.taxDefBal = s(5);
    ctx.st.taxFreeBal = s(6);
    p.endAssets = s(7);
    p.yearsToRet = yearsValue(s(8));
    p.postROI = s(9);
    p.preROI = s(10);
    p.taxDefContrib = s(11);
    p.taxableContrib = s(12);
    p.taxFreeContrib = s(13);
    p.taxDefAssets = s(14);
    p.taxableAssets = s(15);
    p.taxFreeAssets = s(16);
    p.fedTaxRate = s(17);
    p.stateTaxRate = s(18);
    // The filing status goes by the exact bits of 1.0 and 2.0; anything else,
    // 1.5 or -0.0 included, is Single.
    const float status = f.rawFloatAt(planRecordOffset(n, 19));
    if (std::bit_cast<std::uint32_t>(status) == std::bit_cast<std::uint32_t>(1.0f)) {
        doc.controls.filingStatus = 2;
    } else if (std::bit_cast<std::uint32_t>(status) == std::bit_cast<std::uint32_t>(2.0f)) {
        doc.controls.filingStatus = 3;
    } else {
        doc.controls.filingStatus = 1;
    }
    p.distYears = yearsValue(s(20));
    p.otherIncome = s(21);
    p.distStartAge = yearsValue(s(22));
    const float inflation = s(23);
    p.curAge = yearsValue(s(24));
    doc.controls.consume = s(25) != 0;
    doc.app.savedPlanComplete = s(26);
    const CheckValue pre = checkValue(s(27));
    doc.controls.postToggle = checkValue(s(28));
    p.distAtRet = checkValue(s(29));
    doc.controls.preToggle = pre;
    p.taxesFromSavings = checkValue(s(30));

    for (std::size_t i = 0; i < kSettingRecords.size(); ++i) {
        const float v = s(kFirstSettingRecord + static_cast<int>(i));
        if (kSettingRecords[i].number != nullptr) {
            alg.*kSettingRecords[i].number = v;
        } else {
            alg.*kSettingRecords[i].flag = v != 0;
        }
    }
    // A stored 0 for the annuity factor is replaced by 5.
    if (alg.seppAnnuityFactor == 0) alg.seppAnnuityFactor = 5.0f;
    // The check runs on rounded values: a month of 12.4 passes as 12, 12.6 fails as 13, and 0.5
    // fails because it rounds to 0.
    const double month = roundHalfEven(alg.yearStartMonth);
    const double day = roundHalfEven(alg.yearStartDay);
    if (month < 1 || month > 12 || day < 1 || day > 31) badFormat("the month or day of the schedule start is out of range");

    for (int i = 0; i < kDependentSlots; ++i) {
        const int k = kFirstDependentRecord + 3 * i;
        // A 0 word means no date. A label whose digits do not unscramble reads as empty.
        alg.depStart[i] = optionalDate(s(k));
        alg.depEnd[i] = optionalDate(s(k + 1));
        alg.depLabel[i] = decodeDependentLabel(s(k + 2));
    }

    p.birthDate = requiredDate(s(152));
    // The plan date is derived from the birth date plus curAge years. The added 0.1 day lifts a
    // sum that falls just short of a whole day onto that day before the fraction is dropped.
    p.planDate = datePart(p.birthDate + static_cast<double>(p.curAge) * kDaysPerYear + 0.1);
    if (!isStorableDate(p.planDate)) badFormat("the plan date is out of range");

    for (std::size_t i = 0; i < kInterviewRecords.size(); ++i) {
        doc.intvw.*kInterviewRecords[i] = s(kFirstInterviewRecord + static_cast<int>(i));
    }
    // The Roth contribution has no record of its own; it comes from the interview basis.
    p.rothContrib = doc.intvw.intvwRothBasis;

    // S213 holds a 16-bit integer, not a float, and must lie in 0..6.
    const std::int16_t source = f.int16At(planRecordOffset(n, 213));
    if (source < 0 || source > 6) badFormat("the ROI source is out of range");
    doc.mix.roiSource = source;
    doc.mix.stockROI = s(214);
    doc.mix.bondROI = s(215);
    doc.mix.cashROI = s(216);

    // The dollar mode as the model holds it: in future dollars the projection
    // runs without inflation and the rate as entered is kept aside.
    doc.controls.futureDollarsShown = futureDollars;
    p.futureDollars = futureDollars;
    p.baseInflation = inflation;
    p.inflation = futureDollars ? 0.0f : inflation;
    // Runs once every field has been filled.
    refreshControlTexts(doc);

    // Values the file does not hold, derived from those it does.
    p.ssAge = storedSocialSecurityAge(doc);
    // Event 0's generic and taxable amounts give the Social Security income.
    p.ssIncome = ev.evGeneric[0] + ev.evTaxable[0];
    if (!std::isfinite(p.ssAge) || !std::isfinite(p.ssIncome)) badFormat("a derived value is not finite");
    fieldread::deriveAllocationAndDebts(doc);
    return true;
}

}  // namespace kv
