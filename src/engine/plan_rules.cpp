/*
 * Answers rule questions for the planner and its calculators: 72(t) payment lengths and amounts,
 * tax-category totals of the asset list and the Interview, one tax-deferred account's share of the
 * projected balance, current and suggested allocations, the age-based spending reduction, the
 * age-55 check and yearly expenses. Most functions only read the PlanDocument. The exceptions are
 * projectAccountValue, which writes "0" into empty account texts and needs the engine's last
 * projection (e.st.taxDefBal), and the allocation and spending functions, which write the mix or
 * the income they are given. The Interview-to-Planner comparisons build float totals and compare
 * them exactly, so each total is rounded to float before the comparison.
 */
#include "engine/plan_rules.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/life_expectancy.h"
#include "engine/money_rules.h"
#include "model/format.h"
#include "model/plan_document.h"

namespace kv {

namespace {

// The number a text of the asset list holds, 0 when it is not numeric.
double numberOrZero(const std::string& text) {
    double x = 0;
    if (!parseNumber(text, x)) return 0;
    return x;
}

// The percentages are not normalised; for example 60% at 8, 30% at 4 and 10% at 2 gives (480 + 120
// + 20) / 100 = 6.2.
double blendedReturn(const AssetMix& mix) {
    return (static_cast<double>(mix.stockROI) * mix.stockPct +
            static_cast<double>(mix.bondROI) * mix.bondPct +
            static_cast<double>(mix.cashROI) * mix.cashPct) /
           100.0;
}

}  // namespace

double seppYears(const PlanDocument& doc, Date atDate) {
    const double age = (atDate - doc.plan.birthDate) / kDaysPerYear;
    // Age 52.3 gives 59.5 - 52.3 = 7.2, rounded up to 8 years; age 57 gives 2.5, rounded up to 3,
    // which the five-year minimum raises to 5.
    const double years = roundUp(59.5 - age);
    return years < 5 ? 5 : years;
}

double seppPayment(double balance, double rate, double age) {
    // The payment spreads the balance over the years left until the life-expectancy age at `age`.
    const double n = lifeExpectancyAge(age) - age;
    double payment = 0;
    if (rate != 0) {
        // Balance 100000 at 5% over n = 20 gives 5000 / (1 - 1.05^-20) = 5000 / 0.62311 = 8024.26,
        // truncated to 8024.
        payment = vbTrunc(0.01 * rate * balance / (1.0 - std::pow(1.0 + 0.01 * rate, -n)));
    } else {
        // When n is 0 this gives infinity or NaN, and the finiteness check below turns that into
        // 0.
        payment = balance / n;
    }
    // A rate of -100% or less has no amortization payment; nothing undefined
    // may reach the balances the payment is drawn from.
    return std::isfinite(payment) ? payment : 0;
}

double seppPayment(double balance, const std::string& rateText, double age) {
    return seppPayment(balance, numberOrZero(rateText), age);
}

void sumAccountsByCategory(const PlanDocument& doc, double& taxableValue, double& taxDefValue,
                           double& taxFreeValue, double& taxableContrib, double& taxDefContrib,
                           double& taxFreeContrib, double& debts) {
    // The outputs are zeroed first, so the caller's values are overwritten, not added to.
    taxableValue = taxDefValue = taxFreeValue = 0;
    taxableContrib = taxDefContrib = taxFreeContrib = 0;
    debts = 0;
    const Accounts& a = doc.accounts;
    const int rows = accountCount(a);
    for (int i = 1; i <= rows; ++i) {
        const double x = numberOrZero(a.acctValue[i]);
        const double h = numberOrZero(a.acctContrib[i]);
        // Every tax type text is mapped to a slot and then to one of the three categories, so
        // every row counts in exactly one total.
        switch (categoryOfSlot(a, taxTypeSlot(a, a.acctTaxType[i]))) {
            case TaxCategory::TaxDeferred:
                taxDefValue += x;
                taxDefContrib += h;
                break;
            case TaxCategory::TaxFree:
                taxFreeValue += x;
                taxFreeContrib += h;
                break;
            case TaxCategory::Taxable:
                taxableValue += x;
                taxableContrib += h;
                // Only negative taxable values count as debts, and they also lower the taxable
                // total.
                if (x < 0) debts += -x;
                break;
        }
    }
}

void sumInterviewAssets(const PlanDocument& doc, float& taxable, float& taxDef, float& taxFree) {
    const InterviewDetail& v = doc.intvw;
    // The fields are added as doubles and rounded to float once, at the end.
    taxable = static_cast<float>(static_cast<double>(v.intvwFundsStocks) + v.intvwCashCDs +
                                 v.intvwFundsBonds + v.intvwOtherTaxableStocks +
                                 v.intvwOtherTaxableBonds + v.intvwOtherTaxableCash +
                                 v.intvwDebts);
    taxDef = static_cast<float>(static_cast<double>(v.intvw401kStocks) + v.intvw401kBonds +
                                v.intvw401kCash + v.intvwIRAStocks + v.intvwIRABonds +
                                v.intvwIRACash + v.intvwOtherTDStocks + v.intvwOtherTDBonds +
                                v.intvwOtherTDCash);
    taxFree = static_cast<float>(static_cast<double>(v.intvwRothStocks) + v.intvwRothBonds +
                                 v.intvwRothCash + v.intvwMuni + v.intvwHomeEquity +
                                 v.intvwLifeEquity + v.intvwOtherTFStocks + v.intvwOtherTFBonds +
                                 v.intvwOtherTFCash);
}

void sumInterviewCategories(const PlanDocument& doc, float& taxable, float& taxDef, float& taxFree) {
    const InterviewDetail& v = doc.intvw;
    // These totals are float additions, unlike the double sums of sumInterviewAssets.
    taxDef = v.intvwIRA + v.intvw401k + v.intvwOtherTD;
    taxable = v.intvwFunds + v.intvwCashCDs + v.intvwOtherTaxable + v.intvwDebts;
    taxFree = v.intvwHomeEquity + v.intvwRoth + v.intvwLifeEquity + v.intvwOtherTF + v.intvwMuni;
}

namespace {

// The asset list's totals by tax category (sumAccountsByCategory).
struct ListSums {
    double taxable = 0, taxDef = 0, taxFree = 0;
    double taxableContrib = 0, taxDefContrib = 0, taxFreeContrib = 0;
    double debts = 0;
};

ListSums listSums(const PlanDocument& doc) {
    ListSums s;
    sumAccountsByCategory(doc, s.taxable, s.taxDef, s.taxFree, s.taxableContrib, s.taxDefContrib,
                          s.taxFreeContrib, s.debts);
    return s;
}

// The Interview's assets by tax category, taken from where the plan's entry
// method keeps them (as the Interview's transfer puts them on the Planner):
// the category amounts (method 0), the asset list (method 1), or the amounts
// split by class (method -1, and any other method).
void sumEnteredAssets(const PlanDocument& doc, float& taxable, float& taxDef, float& taxFree) {
    const float method = doc.intvw.assetEntryMethod;
    if (method == 0) {
        sumInterviewCategories(doc, taxable, taxDef, taxFree);
    } else if (method == 1) {
        const ListSums s = listSums(doc);
        taxable = static_cast<float>(s.taxable);
        taxDef = static_cast<float>(s.taxDef);
        taxFree = static_cast<float>(s.taxFree);
    } else {
        sumInterviewAssets(doc, taxable, taxDef, taxFree);
    }
}

bool sumsMatchPlanner(const Plan& p, float taxable, float taxDef, float taxFree) {
    // The comparison is exact float equality, so any rounding difference counts as a mismatch.
    return taxable == p.taxableAssets && taxDef == p.taxDefAssets && taxFree == p.taxFreeAssets;
}

// The split amounts equal the Planner's totals: the current allocation of a
// plan entered by category totals is then worked out from the split.
bool splitMatchesPlanner(const PlanDocument& doc) {
    float taxable = 0, taxDef = 0, taxFree = 0;
    sumInterviewAssets(doc, taxable, taxDef, taxFree);
    return sumsMatchPlanner(doc.plan, taxable, taxDef, taxFree);
}

}  // namespace

bool interviewMatchesPlanner(const PlanDocument& doc) {
    float taxable = 0, taxDef = 0, taxFree = 0;
    sumEnteredAssets(doc, taxable, taxDef, taxFree);
    return sumsMatchPlanner(doc.plan, taxable, taxDef, taxFree);
}

bool interviewHoldsAllocation(const PlanDocument& doc) {
    const float method = doc.intvw.assetEntryMethod;
    return method == -1 || method == 1;
}

float enteredDebts(const PlanDocument& doc) {
    // The list's debts are already a positive magnitude; the Interview keeps its debts as a
    // negative amount, so it is negated.
    if (doc.intvw.assetEntryMethod == 1) return static_cast<float>(listSums(doc).debts);
    // The Interview holds its debts as a negative amount.
    return -doc.intvw.intvwDebts;
}

double projectAccountValue(Engine& e, int row) {
    if (row < 1 || row > kMaxAccounts) return 0;
    const Plan& p = e.doc.plan;
    Accounts& a = e.doc.accounts;

    // The category's projected savings P, shared out by contribution.
    double projectedSavings = 0;
    double contribPart = 0;
    if (p.taxDefContrib > 0) {
        // g is the real yearly growth factor; for example a 7% return and 3% inflation give 1.07 /
        // 1.03 = 1.03883, and 10 years give g^10 = 1.4646.
        const double g = (1.0 + p.preROI / 100.0) / (1.0 + p.baseInflation / 100.0);
        projectedSavings = std::pow(g, p.yearsToRet) * p.taxDefContrib;
        // Empty texts are written back as "0" before they are read, which is why the engine is
        // taken by non-const reference.
        if (a.acctContrib[row].empty()) a.acctContrib[row] = "0";
        // contrib * P / taxDefContrib simplifies to contrib * g^yearsToRet, the row's own savings
        // grown.
        contribPart = numberOrZero(a.acctContrib[row]) * projectedSavings / p.taxDefContrib;
    }
    if (a.acctValue[row].empty()) a.acctValue[row] = "0";
    const double value = numberOrZero(a.acctValue[row]);

    // The category's growth beyond those savings, shared out by value.
    double growthPart = 0;
    if (p.taxDefAssets > 0) {
        // The growth is the projected balance minus today's assets minus the grown savings, shared
        // out in proportion to the row's value.
        growthPart = value *
                     ((static_cast<double>(e.st.taxDefBal) - p.taxDefAssets) - projectedSavings) /
                     p.taxDefAssets;
    }
    // With assets 100000, contributions 10000, P = 14646 and a balance of 300000, a row holding
    // half of both gets 50000 + 92677 + 7323 = 150000, half of the balance.
    return contribPart + growthPart + value;
}

AssetMix currentAllocation(const PlanDocument& doc) {
    AssetMix mix = doc.mix;
    // Equal thirds remain when no stocks, bonds or cash total above 0 is found.
    mix.stockPct = mix.bondPct = mix.cashPct = 100.0f / 3.0f;

    const InterviewDetail& v = doc.intvw;
    double stocks = 0, bonds = 0, cash = 0;
    if (v.assetEntryMethod == -1 || (v.assetEntryMethod == 0 && splitMatchesPlanner(doc))) {
        stocks = static_cast<double>(v.intvw401kStocks) + v.intvwIRAStocks +
                 v.intvwOtherTDStocks + v.intvwFundsStocks + v.intvwOtherTaxableStocks +
                 v.intvwRothStocks + v.intvwOtherTFStocks;
        bonds = static_cast<double>(v.intvw401kBonds) + v.intvwIRABonds + v.intvwOtherTDBonds +
                v.intvwFundsBonds + v.intvwOtherTaxableBonds + v.intvwRothBonds +
                v.intvwOtherTFBonds + v.intvwMuni;
        cash = static_cast<double>(v.intvw401kCash) + v.intvwIRACash + v.intvwOtherTDCash +
               v.intvwCashCDs + v.intvwOtherTaxableCash + v.intvwRothCash + v.intvwOtherTFCash +
               v.intvwHomeEquity + v.intvwLifeEquity;
    } else if (v.assetEntryMethod == 1) {
        const Accounts& a = doc.accounts;
        // allocCount is clamped to 0..kAllocationCount, so a bad count never reads past the name
        // list.
        const int names = a.allocCount < 0 ? 0
                          : a.allocCount > kAllocationCount ? kAllocationCount
                                                            : a.allocCount;
        const int rows = accountCount(a);
        for (int i = 1; i <= rows; ++i) {
            const double x = numberOrZero(a.acctValue[i]);
            std::string name;
            for (int j = 1; j <= names; ++j) {
                // The match ignores case but keeps the list's own spelling, which must then equal
                // one of the fixed names below exactly.
                if (equalsIgnoreCase(a.allocNames[j], a.acctAlloc[i])) {
                    name = a.allocNames[j];
                    break;
                }
            }
            if (name == "Stocks") {
                stocks += x;
            } else if (name == "Bonds") {
                bonds += x;
            } else if (name == "Conservative Mix") {
                stocks += x / 3.0;
                bonds += 2.0 * x / 3.0;
            } else if (name == "Moderate Mix") {
                stocks += 2.0 * x / 3.0;
                bonds += x / 3.0;
            } else if (x > 0) {
                cash += x;
            }
        }
    }

    const double total = stocks + bonds + cash;
    if (total > 0) {
        mix.stockPct = static_cast<float>(stocks * 100.0 / total);
        mix.bondPct = static_cast<float>(bonds * 100.0 / total);
        mix.cashPct = static_cast<float>(cash * 100.0 / total);
    }
    // mixROI is recomputed from whatever percentages remain, the default thirds included.
    mix.mixROI = static_cast<float>(blendedReturn(mix));
    return mix;
}

bool calcCurrentAllocation(PlanDocument& doc) {
    doc.mix = currentAllocation(doc);
    return splitMatchesPlanner(doc);
}

void suggestAllocation(PlanDocument& doc, double tenthsOfYears, double riskTolerance) {
    AssetMix& mix = doc.mix;
    // For 200 tenths (20 years) at tolerance 50: bonds = 50 - 22.22 = 27.78 plus 0; cash = 5 + 45
    // * 27.78 / 200 = 11.25; stocks = 60.97.
    mix.bondPct = static_cast<float>(50.0 - tenthsOfYears / 9.0);
    mix.bondPct =
        static_cast<float>(mix.bondPct + (50.0 - riskTolerance) * (100.0 - mix.bondPct) / 200.0);
    // The 5% bond floor is applied before cash is derived from bondPct.
    if (mix.bondPct < 5) mix.bondPct = 5;
    mix.cashPct = static_cast<float>(5.0 + (95.0 - riskTolerance) * mix.bondPct / 200.0);
    mix.stockPct = static_cast<float>(100.0 - (static_cast<double>(mix.cashPct) + mix.bondPct));
    mix.mixROI = static_cast<float>(blendedReturn(mix));
}

void applySpendingReduction(Engine& e, double& income, double age) {
    const AlgorithmSettings& alg = e.doc.alg;
    const Plan& p = e.doc.plan;
    // Nothing is reduced when the reduction is off or distributions start at 75 or later.
    if (!alg.rrpOn || !(p.distStartAge < 75)) return;

    const double minimum =
        e.st.yearFraction * toFutureDollarsForYear(e.doc, alg.rrpMinIncome, age - p.distStartAge);
    // The floor test uses the income before reduction, so an income that starts below the floor
    // stays below it.
    const bool wasAbove = income >= minimum;
    // The reduction starts a year after the distribution start, but never before age 55.
    const double start = p.distStartAge >= 55 ? p.distStartAge + 1 : 55.0;
    const double keep = 1.0 - alg.rrpRate;

    double factor = 1;
    // Starting at 63 with a 2% rate, age 70 keeps 0.98^7 = 0.868 of the need; any age of 75 or
    // more keeps 0.98^12 = 0.785.
    if (start < age && age < 75) {
        factor = std::pow(keep, age - start);
    } else if (age >= 75) {
        factor = std::pow(keep, 75 - start);
    }
    // A rate above 100% has no defined reduction; the need is then left alone
    // rather than made undefined.
    if (std::isfinite(factor)) income *= factor;

    // An income that was already below the floor is not raised to it.
    if (wasAbove && income < minimum) income = minimum;
}

bool isAge55Eligible(const PlanDocument& doc) {
    if (!doc.alg.early401kOn) return false;
    const Plan& p = doc.plan;
    // The age at the end of the year before the year of the 55th birthday.
    const Date yearEnd = makeDate(yearOf(p.birthDate), 12, 31);
    // This is the age at the last day of the year before the 55th birthday year; for someone born
    // on 1 July it is about 54 + 183 / 365 = 54.5, so a retirement age of 54.6 qualifies.
    const double t = (yearEnd - p.birthDate) / 365.0 + 54.0;
    return p.curAge + p.yearsToRet > t;
}

float calcAnnualExpenses(const PlanDocument& doc) {
    const InterviewDetail& v = doc.intvw;
    // The monthly and yearly fields are added as doubles, so the result is rounded to float only
    // once.
    const double monthly = static_cast<double>(v.intvwFoodMo) + v.intvwUtilitiesMo +
                           v.intvwHousingMo + v.intvwHomeAutoMo + v.intvwInsuranceMo +
                           v.intvwMedicalMo + v.intvwCharityMo + v.intvwOtherMo;
    const double yearly = static_cast<double>(v.intvwPropertyTaxYr) + v.intvwTravelYr +
                          v.intvwEducationYr + v.intvwOtherYr;
    // Summed at full precision, then held as a float.
    return static_cast<float>(12.0 * monthly + yearly);
}

}  // namespace kv
