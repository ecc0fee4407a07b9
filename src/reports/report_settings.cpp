// The last sections of the profile: the living expenses from the Interview,
// the enabled Financial Events and the Algorithm Settings of the
// distributions. Amounts as stored, in today's dollars.

#include <string>

#include "engine/engine.h"
#include "engine/events_eval.h"
#include "engine/plan_rules.h"
#include "model/format.h"
#include "model/plan_document.h"
#include "reports/report_sections.h"

namespace kv {

namespace {

// Every expense amount ends at this column, under the same labels of 34 characters.
constexpr int kExpenseColumn = 44;

void addExpense(ReportText& out, std::string_view label, float amount) {
    addLabeledField(out, label, moneyText(amount), kExpenseColumn);
}

// i is a 1-based index into the event arrays.
void addEventLines(ReportBuild& b, int i) {
    const FinancialEvents& ev = b.doc.events;
    const Plan& p = b.doc.plan;
    ReportText& out = b.out;

    std::string line;
    // The name is right-aligned at column 33, so the colon that follows lines up with the labels
    // below.
    addFld(leftChars(ev.evName[i], 33), 33, line);
    out.addText(line + ":   " + eventDateText(ev, p, i));

    const bool period = isPeriodEvent(ev, p, i);
    const std::string suffix = period ? " per year" : "";
    if (ev.evTaxFree[i] != 0) {
        out.addText("        Change to Tax-Free Assets:   " + moneyText(ev.evTaxFree[i]) + suffix);
    }
    if (ev.evTaxDef[i] != 0) {
        out.addText("        Change to Deferred Assets:   " + moneyText(ev.evTaxDef[i]) + suffix);
    }
    if (ev.evTaxable[i] != 0) {
        out.addText("         Change to Taxable Assets:   " + moneyText(ev.evTaxable[i]) + suffix);
    }
    if (ev.evGeneric[i] != 0) {
        out.addText("         Generic Change to Assets:   " + moneyText(ev.evGeneric[i]) + suffix);
    }
    // The inflation line appears only for events that repeat over a period and are flagged for
    // adjustment.
    if (period && ev.evInflAdj[i]) {
        out.addText("            Inflation Adjusted at:   " +
                    percentText(eventInflationRate(b.e, i)));
    }

    // A withdrawal from a tax category (a generic amount is not one).
    const bool withdraws = ev.evTaxFree[i] < 0 || ev.evTaxDef[i] < 0 || ev.evTaxable[i] < 0;
    const bool deposits = ev.evTaxFree[i] > 0 || ev.evTaxDef[i] > 0 || ev.evTaxable[i] > 0 ||
                          ev.evGeneric[i] > 0;
    // A withdrawal states the tax on its source: untaxed, taxed with penalty, or taxed.
    if (withdraws) {
        if (!ev.evTaxed[i]) {
            out.addText("                      Non-Taxable");
        } else if (ev.evPenalty[i]) {
            out.addText("Source Subject to Tax and Penalty");
        } else {
            out.addText("                Source is Taxable");
        }
    }
    // An event that both withdraws and deposits gets its taxed wording from the withdrawal branch
    // only; the income lines are for deposits alone.
    if (deposits) {
        if (!ev.evTaxed[i]) {
            out.addText("                      Non-Taxable");
        } else if (!withdraws) {
            out.addText(ev.evPenalty[i] ? "Income Subject to Tax and Penalty"
                                        : "                Income is Taxable");
        }
    }
    // A generic withdrawal has no category, so only a possible tax is stated.
    if (ev.evGeneric[i] < 0) out.addText("    Generic Sources May Incur Tax");
}

std::string withdrawalPolicyText(const PlanDocument& doc) {
    const AlgorithmSettings& alg = doc.alg;
    std::string text = alg.allowEarlyTD ? "Always" : "While under 59\u00BD,";
    text += " withdraw tax-deferred through ";
    // A minimum of 0 means through the exempt amount, with no bracket named.
    if (alg.tdWithdrawMin == 0) return text + "exempt amount";
    // The policy names a federal bracket 1..6; a value from a damaged plan
    // names the nearest one.
    int k = static_cast<int>(roundHalfEven(alg.tdWithdrawMin));
    if (k < 1) k = 1;
    if (k > kTaxRates) k = kTaxRates;
    return text + wholePercentText(doc.tax.fedRates[k]) + " bracket";
}

// A number as the plain number-to-text conversion writes it: a blank in front
// of a number that is not negative, no trailing zeros.
std::string plainNumberText(double x) {
    const std::string text = numberText(x);
    // 59.5 prints as " 59.5", -1 as "-1".
    return x < 0 ? text : " " + text;
}

void addSeppLines(ReportBuild& b) {
    const AlgorithmSettings& alg = b.doc.alg;
    ReportText& out = b.out;
    out.addText("Allow 72(t) when appropriate");
    if (alg.accelSepp) out.addText("  Start 72(t) as soon as possible");
    if (alg.seppWaitAge) out.addText("  Delay start of 72(t) until age " + twoDecimalText(alg.seppMinAge));
    // Annuity wins over amortization, and minimum distribution applies when neither is set.
    if (alg.seppAnnuity) {
        out.addText("  Method: Annuity factor " + twoDecimalText(alg.seppAnnuityFactor));
    } else if (alg.seppAmortize) {
        // seppRate is stored as a percent and divided by 100, while seppShare goes to
        // fractionPercentText unchanged.
        out.addText("  Method: Amortization at " + fractionPercentText(alg.seppRate / 100.0));
    } else {
        out.addText("  Method: Minimum Distribution");
    }
    std::string use = "  Use " + fractionPercentText(alg.seppShare) + " of tax-deferred assets for 72(t)";
    if (!alg.seppAccounts.empty()) use += " (" + alg.seppAccounts + ")";
    out.addText(use);
    if (alg.seppToMinDist) {
        // A conversion age of 0 prints "when safe" instead of an age.
        out.addText("  Convert to Minimum Distribution method " +
                    (alg.seppConvertAge != 0 ? "at age " + plainNumberText(alg.seppConvertAge)
                                             : std::string("when safe")));
    }
}

}  // namespace

// Written only with the Post-Retirement Plan on and a positive total; a zero, negative or NaN
// total leaves the section out.
void writeLivingExpenses(ReportBuild& b) {
    if (b.doc.controls.postToggle != 1) return;
    const float annual = calcAnnualExpenses(b.doc);
    if (!(annual > 0)) return;
    const InterviewDetail& v = b.doc.intvw;
    ReportText& out = b.out;

    out.addTitle(std::string("Estimated Living Expenses in Retirement") + std::string(kTodaySuffix));
    out.addText("Monthly Amounts");
    addExpense(out, "     Food, Clothes, Entertainment:", v.intvwFoodMo);
    addExpense(out, "                        Utilities:", v.intvwUtilitiesMo);
    addExpense(out, "          Housing (rent/mortgage):", v.intvwHousingMo);
    addExpense(out, "            Home/Auto Maintenance:", v.intvwHomeAutoMo);
    addExpense(out, "                        Insurance:", v.intvwInsuranceMo);
    addExpense(out, "                   Medical/Dental:", v.intvwMedicalMo);
    addExpense(out, "         Charitable Contributions:", v.intvwCharityMo);
    addExpense(out, "                            Other:", v.intvwOtherMo);
    out.addText("");
    out.addText("Yearly Amounts");
    addExpense(out, "                     Property Tax:", v.intvwPropertyTaxYr);
    addExpense(out, "                           Travel:", v.intvwTravelYr);
    addExpense(out, "                        Education:", v.intvwEducationYr);
    addExpense(out, "                            Other:", v.intvwOtherYr);
    out.addText("");
    // The total is calcAnnualExpenses' figure, not a sum of the lines above.
    addExpense(out, "     Total Annual Living Expenses:", annual);
}

void writeFinancialEvents(ReportBuild& b) {
    const FinancialEvents& ev = b.doc.events;
    // Events are numbered 1..count; a count of zero or less writes no title.
    const int count = userEventCount(ev);
    if (count <= 0) return;
    b.out.addTitle(std::string("Planned Financial Events") + std::string(kTodaySuffix));
    for (int i = 1; i <= count; ++i) {
        if (ev.evOff[i]) continue;
        addEventLines(b, i);
        // A blank line follows each event shown except the one at index count.
        if (i < count) b.out.addText("");
    }
}

void writeAlgorithmSettings(ReportBuild& b) {
    if (b.doc.controls.postToggle != 1) return;
    const PlanDocument& doc = b.doc;
    const AlgorithmSettings& alg = doc.alg;
    ReportText& out = b.out;

    out.addTitle("Algorithm Settings (Options used to calculate your distributions)");
    // A negative minimum means never beyond what is required, 0 means through the exempt amount,
    // and a positive value names a bracket.
    if (alg.tdWithdrawMin < 0) {
        out.addText("Never withdraw more tax-deferred than required");
    } else {
        out.addText(withdrawalPolicyText(doc));
    }
    if (alg.rothConvert) out.addText("Convert excess tax-deferred withdrawals to Roth IRA");
    // 72(t) settings are listed only for someone under 55 with 72(t) allowed.
    if (doc.plan.curAge >= 55 || !alg.allowSepp) {
        out.addText("Do not allow 72(t) withdrawals");
    } else {
        addSeppLines(b);
    }
    // isAge55Eligible decides whether the early 401(k) line appears at all.
    if (isAge55Eligible(doc)) {
        std::string line = "Use " + moneyText(alg.early401kAmt) +
                           " of employer-sponsored (e.g. 401(k)) assets between age 55 and 59\u00BD";
        if (!alg.early401kAcct.empty()) line += " (" + alg.early401kAcct + ")";
        out.addText(line);
    }
}

}  // namespace kv
