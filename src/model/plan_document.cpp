/*
 * Sets up and maintains the records of one plan: new-plan defaults, the Interview and algorithm
 * resets, the account name tables and their lookups, and the Social Security event.
 * applyNewPlanDefaults sets the plan's ages and rates, then calls the reset and fill helpers, and
 * calls updateSSEvent last. updateSSEvent and storedSocialSecurityAge keep the age and the
 * whole-day event start in step. storedPrecision narrows values to the float form a plan file
 * keeps.
 */
#include "model/plan_document.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <limits>

#include "model/format.h"

namespace kv {

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast keeps bytes above 127 from reaching tolower as negative values, which it does
        // not accept.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

void clearAccountRows(Accounts& a) {
    a.acctName.fill("");
    a.acctValue.fill("");
    a.acctOwner.fill("");
    a.acctTaxType.fill("");
    a.acctAlloc.fill("");
    a.acctContrib.fill("");
}

int accountCount(const Accounts& accounts) {
    double n = 0;
    if (!parseNumber(accounts.acctCount, n)) return 0;
    // Counts such as "2.5" round to even (2); "150" clamps to 100 and "-3" to 0.
    n = roundHalfEven(n);
    if (n < 0) return 0;
    if (n > kMaxAccounts) return kMaxAccounts;
    return static_cast<int>(n);
}

void fillNameTables(Accounts& a) {
    static const char* const kAllocations[kAllocationCount] = {
        "Cash", "Stocks", "Bonds", "Conservative Mix", "Moderate Mix", "Real Estate", "Other"};
    a.taxTypeNames.fill("");
    for (std::size_t i = 0; i < kTaxTypeNameList.size(); ++i) a.taxTypeNames[i + 1] = kTaxTypeNameList[i];
    // These counts split the 26 names 11/9/6, in kTaxTypeNameList order; categoryOfSlot depends on
    // them.
    a.taxDefTypeCount = 11;
    a.taxFreeTypeCount = 9;
    a.taxableTypeCount = 6;
    a.allocNames.fill("");
    for (int i = 0; i < kAllocationCount; ++i) a.allocNames[i + 1] = kAllocations[i];
    a.allocCount = kAllocationCount;
}

int taxTypeSlot(const Accounts& a, const std::string& typeName) {
    for (int j = 1; j <= kTaxTypeSlots; ++j) {
        // The first match wins. Returning 31 lets callers tell a miss from any real slot.
        if (equalsIgnoreCase(a.taxTypeNames[j], typeName)) return j;
    }
    return kTaxTypeSlots + 1;
}

TaxCategory categoryOfSlot(const Accounts& a, int slot) {
    if (slot >= 1 && slot <= a.taxDefTypeCount) return TaxCategory::TaxDeferred;
    // With the counts fillNameTables sets, slot 12 is tax-free and 21 is taxable. Slot 0, slot 31
    // and any other out-of-range slot also fall through to taxable.
    if (slot > a.taxDefTypeCount && slot <= a.taxDefTypeCount + a.taxFreeTypeCount) {
        return TaxCategory::TaxFree;
    }
    return TaxCategory::Taxable;
}

void resetInterviewData(PlanDocument& doc) {
    // A default-constructed record returns every answer to its member initializer; only the name
    // and busy flag carry over.
    InterviewDetail fresh;
    fresh.intvwName = doc.intvw.intvwName;
    fresh.intvwBusy = doc.intvw.intvwBusy;
    doc.intvw = fresh;
    clearAccountRows(doc.accounts);
    doc.accounts.acctCount = "0";
}

void resetDependents(AlgorithmSettings& alg) {
    alg.depStart.fill(0);
    alg.depEnd.fill(0);
    alg.depLabel.fill("");
}

void resetAlgorithmSettings(AlgorithmSettings& alg, float curAge, double postROI) {
    alg.allowSepp = true;
    alg.accelSepp = false;
    alg.seppWaitAge = false;
    alg.seppMinAge = curAge;
    alg.seppAmortize = false;
    alg.seppAnnuity = false;
    alg.seppRate = 5;
    alg.seppAnnuityFactor = 15;
    alg.seppShare = 1;
    alg.seppAccounts.clear();
    alg.seppToMinDist = false;
    alg.seppConvertAge = 0;
    alg.early401kOn = false;
    alg.early401kAcct.clear();
    alg.early401kAmt = 0;
    alg.tdWithdrawMin = 0;
    alg.allowEarlyTD = true;
    alg.rothConvert = true;
    alg.deferTaxes = false;
    alg.borrowLevel = -1;
    alg.forceBorrow = false;
    alg.borrowRate = static_cast<float>(postROI);
    alg.rrpOn = false;
    alg.rrpRate = 0.03f;
    alg.rrpMinIncome = 0;
    alg.fedTaxAdjust = 0;
    alg.calendarYears = true;
    alg.yearStartMonth = 1;
    alg.yearStartDay = 1;
    alg.probMix = 0;
    resetDependents(alg);
}

void updateSSEvent(PlanDocument& doc) {
    EventFields f;
    f.name = "Social Security";
    f.generic = doc.plan.ssIncome;
    f.start = datePart(doc.plan.birthDate + static_cast<double>(doc.plan.ssAge) * kDaysPerYear);
    f.end = doc.plan.birthDate + 73050.0;
    f.inflAdj = true;
    f.toDeath = true;
    f.note = "";
    // Event 0 is made current before the store, because the Social Security event lives in slot 0.
    doc.events.curEvent = 0;
    doc.events.storeEvent(f);
    // The age read back lies within the day the event starts on; a plan whose
    // Plan Date and age do not fit together yet (a reader part way through)
    // keeps the age as set.
    const float age = storedSocialSecurityAge(doc);
    if (std::fabs(age - doc.plan.ssAge) <= 2 / kDaysPerYear) doc.plan.ssAge = age;
}

float storedSocialSecurityAge(const PlanDocument& doc) {
    const Plan& p = doc.plan;
    const Date stored = eventStartDate(doc.events, p, 0);
    float age = static_cast<float>((stored - p.planDate) / kDaysPerYear + p.curAge);
    const auto rebuiltDay = [&p](float a) { return datePart(p.birthDate + static_cast<double>(a) * kDaysPerYear); };
    // A non-finite age, or one whose rebuilt day already reaches the stored day, is returned
    // unchanged.
    if (!std::isfinite(age) || rebuiltDay(age) >= datePart(stored)) return age;
    // The age of the stored day itself, then a few float steps up at most
    // where its rounding still falls short.
    const float exact = static_cast<float>((datePart(stored) - p.birthDate) / kDaysPerYear);
    if (std::isfinite(exact) && exact > age) age = exact;
    // Eight steps bound the search. If the day is still short, the last age tried is returned.
    for (int step = 0; step < 8 && rebuiltDay(age) < datePart(stored); ++step) {
        age = std::nextafter(age, std::numeric_limits<float>::infinity());
    }
    return age;
}

double storedPrecision(double value) {
    // 0.1 becomes 0.100000001490116…; 1e39 and NaN fail the range test and stay as they are.
    return std::fabs(value) <= FLT_MAX ? static_cast<float>(value) : value;
}

void keepStoredPrecision(Plan& p) {
    for (double* value : {&p.goalIncome, &p.yearsToRet, &p.postROI, &p.preROI, &p.taxDefContrib,
                          &p.taxableContrib, &p.taxFreeContrib, &p.distYears, &p.otherIncome, &p.endAssets,
                          &p.distStartAge}) {
        *value = storedPrecision(*value);
    }
}

void refreshControlTexts(PlanDocument& doc) {
    // While future dollars are shown, inflation holds 0, so the box shows the rate as entered from
    // baseInflation instead.
    doc.controls.inflationText = formatRate(doc.plan.futureDollars ? doc.plan.baseInflation
                                                                   : doc.plan.inflation);
    // Life expectancy shown as an age: 65 + 20.5 appears as "85.50".
    doc.controls.deathText = formatRate(doc.plan.distStartAge + doc.plan.distYears);
}

void applyNewPlanDefaults(PlanDocument& doc, Date today,
                          const std::function<double(float)>& lifeExpectancyAge) {
    Plan& p = doc.plan;
    doc.controls.preToggle = 1;
    doc.controls.postToggle = 1;
    p.planName = "Anonymous";
    doc.intvw.intvwName.clear();
    doc.app.interviewDone = false;
    doc.client = ClientDetails{};
    doc.app.planPath = kUntitledPlanPath;

    p.planDate = today;
    // curAge must come first, because the retirement age, the years to retirement and distYears
    // below all read it.
    p.curAge = static_cast<float>((p.planDate - p.birthDate) / kDaysPerYear);
    // The retirement age is 65, or the current age if that is older: at 40 this gives 25 years to
    // retirement, at 70 it gives zero.
    const double retAge = p.curAge > 65 ? static_cast<double>(p.curAge) : 65.0;
    p.yearsToRet = retAge - p.curAge;
    p.distStartAge = retAge;
    p.distYears = lifeExpectancyAge(p.curAge) - p.distStartAge;

    p.endAssets = 0;
    p.distAtRet = 1;
    p.taxesFromSavings = 0;
    p.postROI = 6;
    p.preROI = 8;
    p.taxDefContrib = p.taxableContrib = p.taxFreeContrib = 0;
    p.taxDefAssets = p.taxableAssets = p.taxFreeAssets = 0;
    p.debtTotal = 0;  // a debt of the plan held before must not reach the new one

    p.fedTaxRate = 25;
    p.stateTaxRate = 5;
    p.inflation = 3.1f;
    p.baseInflation = 3.1f;
    p.otherIncome = 0;
    p.ssIncome = 12000;
    p.ssAge = 62;
    p.rothContrib = 0;

    doc.controls.consume = true;
    doc.events.clearEvents();
    // Reads doc.hist, so its averages must already be loaded; with an empty HistoricalReturns
    // every return becomes 0.
    setDefaultRois(doc.hist, doc.mix);
    // Runs after postROI is set to 6, so the borrowing rate starts at 6.
    resetAlgorithmSettings(doc.alg, p.curAge, p.postROI);
    doc.mix.roiSource = 1;
    doc.controls.filingStatus = 2;
    // Runs after intvwName is cleared above, so the Interview's name stays empty.
    resetInterviewData(doc);
    fillNameTables(doc.accounts);
    doc.app.forceRecalc = true;

    // The Planner shows the rate as entered; while future dollars are shown the
    // projection itself runs without inflation.
    doc.controls.inflationText = formatRate(p.inflation);
    if (doc.controls.futureDollarsShown) {
        p.baseInflation = p.inflation;
        p.inflation = 0;
    }
    p.futureDollars = doc.controls.futureDollarsShown;
    doc.controls.deathText = formatRate(p.distStartAge + p.distYears);
    // Runs last because it reads the birth date, Plan Date, ages and Social Security figures set
    // above, and the events cleared earlier.
    updateSSEvent(doc);
}

}  // namespace kv
