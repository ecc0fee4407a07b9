/*
 * Converts plan amounts between today's and future dollars using the Planner's inflation text,
 * caching the parsed rate and recent growth factors in the document's controls, which must be
 * mutable since they are written through a const reference. Also splits tax-free balances into
 * Roth shares, swaps pre- and post-retirement returns, loads a historical period's returns into
 * the allocation, and finds how far into a calendar-aligned schedule year the plan and
 * distribution start fall. restorePreRoi does nothing until usePostRoi has saved a pair.
 */
#include "engine/money_rules.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/engine.h"
#include "model/format.h"
#include "model/plan_document.h"

namespace kv {

double inflationBoxRate(const PlanDocument& doc) {
    const PlannerControls& c = doc.controls;
    // Parses again only when the text has changed since the last parse; text that does not parse
    // is cached as rate 0.
    if (!c.inflationParsed || c.parsedInflationText != c.inflationText) {
        double rate = 0;
        if (!parseNumber(c.inflationText, rate)) rate = 0;
        c.parsedInflationText = c.inflationText;
        c.parsedInflationRate = rate;
        c.inflationParsed = true;
    }
    return c.parsedInflationRate;
}

double inflatedForFutureDollars(const PlanDocument& doc, double amount, double years) {
    const double rate = inflationBoxRate(doc);
    const PlannerControls& c = doc.controls;
    // Bit patterns are compared, so only exactly equal inputs hit the cache: a NaN matches itself,
    // while 0.0 and -0.0 differ.
    const auto same = [](double a, double b) {
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    };
    for (const PlannerControls::InflationFactor& f : c.inflationFactors) {
        if (f.known && same(f.rate, rate) && same(f.years, years)) return amount * f.factor;
    }
    // The counter only grows, and the modulo takes each slot in turn, so a new pair overwrites the
    // entry written longest ago.
    PlannerControls::InflationFactor& f = c.inflationFactors[c.nextInflationFactor++ % c.inflationFactors.size()];
    f.rate = rate;
    f.years = years;
    // For example, rate 3 and years 10 give 1.03^10, about 1.344.
    f.factor = std::pow(1.0 + rate / 100.0, years);
    f.known = true;
    return amount * f.factor;
}

double inflate(const PlanDocument& doc, double amount, double years) {
    // Unlike inflatedForFutureDollars, this computes the power on every call and ignores the
    // display mode.
    return amount * std::pow(1.0 + inflationBoxRate(doc) / 100.0, years);
}

double adjustAmountForRates(const PlanDocument& doc, double amount, Date atDate, double growRate,
                            double discountRate) {
    // t is fractional and is negative before the plan date. Equal grow and discount rates leave
    // the amount unchanged.
    const double t = (atDate - doc.plan.planDate) / kDaysPerYear;
    return amount * std::pow(1.0 + growRate / 100.0, t) / std::pow(1.0 + discountRate / 100.0, t);
}

}  // namespace kv

// ---------------------------------------------------------------------------
// The Roth shares and the switch of returns at retirement

namespace kv {

void calcRothShares(Engine& e) {
    ProjectionState& st = e.st;
    const PlanDocument& doc = e.doc;
    const InterviewDetail& iv = doc.intvw;
    const Accounts& a = doc.accounts;
    st.rothShare = 0;
    st.rothContribShare = 0;
    st.rothEarnings = 0;

    double value = 0;    // Roth-type value
    double contrib = 0;  // Roth-type yearly contribution
    // Method -1 sums the per-class Roth entries, 0 uses the single Roth total, and 1 scans the
    // account rows. Any other method leaves value and contrib at 0.
    if (iv.assetEntryMethod == -1) {
        value = static_cast<double>(iv.intvwRothStocks) + iv.intvwRothBonds + iv.intvwRothCash +
                iv.intvwLifeEquity;
        contrib = static_cast<double>(iv.intvwContribRoth) + iv.intvwContribLife;
    } else if (iv.assetEntryMethod == 0) {
        value = static_cast<double>(iv.intvwRoth) + iv.intvwLifeEquity;
        contrib = static_cast<double>(iv.intvwContribRoth) + iv.intvwContribLife;
    } else if (iv.assetEntryMethod == 1) {
        // The four Roth-type names follow the tax-deferred names in the table:
        // Roth IRA, Roth 401(k), 529 Plan, Prepaid Tuition.
        const int first = a.taxDefTypeCount + 1;
        const int rows = accountCount(a);
        for (int i = 1; i <= rows; ++i) {
            bool rothType = false;
            // A row counts as Roth-type if its tax type matches any of the four names after the
            // tax-deferred ones; indexes outside 1..kTaxTypeSlots are skipped.
            for (int j = first; j <= first + 3; ++j) {
                if (j < 1 || j > kTaxTypeSlots) continue;
                if (equalsIgnoreCase(a.taxTypeNames[j], a.acctTaxType[i])) rothType = true;
            }
            if (!rothType) continue;
            double x = 0;
            if (parseNumber(a.acctValue[i], x)) value += x;
            if (parseNumber(a.acctContrib[i], x)) contrib += x;
        }
    }

    const Plan& p = doc.plan;
    // With a tax-free total of 0 or less, the share stays 0, because shareOf needs a positive
    // whole.
    if (value > p.taxFreeAssets) value = p.taxFreeAssets;
    if (p.taxFreeAssets > 0) st.rothShare = shareOf(value, p.taxFreeAssets);
    if (contrib > p.taxFreeContrib) contrib = p.taxFreeContrib;
    if (p.taxFreeContrib > 0) st.rothContribShare = shareOf(contrib, p.taxFreeContrib);

    // Earnings use the capped value, so they can be negative when the basis exceeds it.
    st.rothEarnings = value - iv.intvwRothBasis;
    e.res.resRothBasis[0] = st.rothEarnings;
}

void usePostRoi(Engine& e) {
    Plan& p = e.doc.plan;
    ProjectionState& st = e.st;
    // The pair is saved before it is overwritten so that restorePreRoi can put it back.
    st.savedPreRoi = p.preROI;
    st.savedPreGrowth = st.preGrowth;
    st.hasSavedPreRoi = true;
    p.preROI = p.postROI;
    st.preGrowth = st.postGrowth;
}

void restorePreRoi(Engine& e) {
    ProjectionState& st = e.st;
    if (!st.hasSavedPreRoi) return;
    e.doc.plan.preROI = st.savedPreRoi;
    st.preGrowth = st.savedPreGrowth;
}

// For example, 3.2 becomes 4, while 3.005 stays 3: only fractions above 0.01 round up.
double roundUp(double x) { return vbTrunc(x + 0.99); }

void applyRoiSource(PlanDocument& doc) {
    double stock = 0, bond = 0, cash = 0;
    // If the source has no historical row, the mix keeps its current returns.
    if (!historicalRow(doc.hist, doc.mix.roiSource, stock, bond, cash)) return;
    doc.mix.stockROI = static_cast<float>(stock);
    doc.mix.bondROI = static_cast<float>(bond);
    doc.mix.cashROI = static_cast<float>(cash);
}

namespace {

// A month or day setting as the whole number the date is built from (halves
// to even, as a float setting converts); out-of-range settings are held to a
// span that keeps the date arithmetic defined.
int scheduleDatePart(float value) {
    double v = roundHalfEven(value);
    // The value is clamped before the cast because converting an out-of-range double to int is
    // undefined.
    if (!(v > -100000)) v = -100000;  // also catches a value that is not a number
    if (v > 100000) v = 100000;
    return static_cast<int>(v);
}

// Part of the schedule year already past at `date`: 0 outside [0.01, 0.99].
double pastScheduleStart(Date date, int month, int day) {
    const Date start = makeDate(yearOf(date), month, day);
    // The schedule start is taken in the date's own year. For example, with a Jan 1 start and a
    // Jul 2 date, 182/365 is about 0.499; dates before the start give a negative fraction and so
    // 0.
    const double fraction = (date - start) / 365.0;
    // Written as "not inside" so that a fraction that is not a number is 0 too.
    if (!(fraction >= 0.01 && fraction <= 0.99)) return 0;
    return fraction;
}

}  // namespace

void calcScheduleAlignment(Engine& e) {
    ProjectionState& st = e.st;
    const AlgorithmSettings& alg = e.doc.alg;
    const Plan& p = e.doc.plan;
    // Without calendar-year alignment, both fractions are 0.
    if (!alg.calendarYears) {
        st.firstYearFraction = 0;
        st.distYearFraction = 0;
        return;
    }
    const int month = scheduleDatePart(alg.yearStartMonth);
    const int day = scheduleDatePart(alg.yearStartDay);
    st.firstYearFraction = pastScheduleStart(p.planDate, month, day);
    // The distribution start is estimated from the age gap in years times kDaysPerYear, not from a
    // birth date.
    const Date distStart = p.planDate + (p.distStartAge - p.curAge) * kDaysPerYear;
    st.distYearFraction = pastScheduleStart(distStart, month, day);
}

}  // namespace kv
