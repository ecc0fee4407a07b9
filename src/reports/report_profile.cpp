// The window header and the first sections of the profile: Beginning Profile
// with Assets and Liabilities, the tax and inflation lines, Retirement Goal,
// Pre-Retirement Plan and Post-Retirement Plan. All in today's dollars.

#include <string>

#include "engine/engine.h"
#include "engine/plan_rules.h"
#include "model/format.h"
#include "model/plan_document.h"
#include "model/settings_store.h"
#include "reports/report_sections.h"

namespace kv {

namespace {

// The Interview's three asset sums by tax category, as the engine adds them
// (the taxable one includes the Interview's debts, held as a negative amount).
struct InterviewSums {
    // Zero until sumInterviewAssets fills all three through its reference parameters; the
    // Interview's debts are folded into taxable by the engine, not here.
    float taxable = 0, taxDef = 0, taxFree = 0;
};

// Gathers the sums once, so that writeBeginningProfile compares with the plan and prints the
// breakdown from the same values.
InterviewSums interviewSums(const PlanDocument& doc) {
    InterviewSums s;
    sumInterviewAssets(doc, s.taxable, s.taxDef, s.taxFree);
    return s;
}

// Exact float equality: if any one Interview sum differs from the planner's figure by any amount,
// such as 100000 against 100000.01, the profile falls back to the plain three totals.
bool sumsMatchPlanner(const InterviewSums& s, const Plan& p) {
    return s.taxable == p.taxableAssets && s.taxDef == p.taxDefAssets &&
           s.taxFree == p.taxFreeAssets;
}

// The Interview's Roth basis, a float, carried to double through its text of
// seven significant digits: a basis held as 100000.4921875 reads as 100000.5
// and prints as $100,001.
double rothBasisAmount(float basis) {
    double v = 0;
    // A basis whose text does not parse prints as $0, since v stays at its starting zero.
    if (!parseCNumber(significantText(basis, 7), v)) return 0;
    return v;
}

// Any status other than joint or head of household, unknown values included, reads as
// Separate/Single.
std::string filingStatusText(int status) {
    if (status == kFilingJoint) return "Married/Joint";
    if (status == kFilingHeadOfHousehold) return "Head of Household";
    return "Separate/Single";
}

// Only 1 and 2 name the user's own mixes; every other value, 0 included, is reported as
// formula-generated.
std::string probabilityMixText(float probMix) {
    if (probMix == 1) return "your current";
    if (probMix == 2) return "your proposed";
    return "a formula-generated";
}

// A probability of success from the Monte Carlo history, with the line that
// says which allocation it was drawn for.
void addProbabilityLines(ReportBuild& b, std::string_view label, int percent) {
    ReportText& out = b.out;
    out.addText("");
    out.addText(std::string(label) + percentText(percent));
    out.addText("");
    // The allocation named is read from the Algorithm Settings' probMix, not from the mix shown
    // above the probability.
    out.addText("Based on Monte Carlo simulation for this time period using " +
                probabilityMixText(b.doc.alg.probMix) + " asset allocation");
    out.addText("(your selection in Algorithm Settings).");
}

// The four amounts end at columns 45, 57, 69 and 81, the columns where Stocks, Bonds, Cash Eq and
// Total end in addAssetBreakdown's heading.
void addStocksBondsCash(ReportBuild& b, std::string_view label, float stocks, float bonds,
                        float cash, float total) {
    std::string line(label);
    addFld(moneyText(stocks), 45, line);
    addFld(moneyText(bonds), 57, line);
    addFld(moneyText(cash), 69, line);
    addFld(moneyText(total), 81, line);
    b.out.addText(line);
}

// Stocks, bonds and cash percentages of `mix`, right-aligned at 43, 55
// and 67 behind `label`, under their column heading.
void addAllocationLines(ReportBuild& b, std::string_view label, const AssetMix& mix) {
    b.out.addText("                                     Stocks       Bonds     Cash Eq");
    std::string line(label);
    addFld(percentText(mix.stockPct), 43, line);
    addFld(percentText(mix.bondPct), 55, line);
    addFld(percentText(mix.cashPct), 67, line);
    b.out.addText(line);
}

// The table of assets by tax category and class, from the Interview's fields.
void addAssetBreakdown(ReportBuild& b, const InterviewSums& sums) {
    const InterviewDetail& v = b.doc.intvw;
    ReportText& out = b.out;
    out.addText("                                       Stocks       Bonds     Cash Eq       Total");
    // The tax-free cash column also carries home equity and life equity, and each Total column
    // prints the engine's sum, not the sum of the three columns shown.
    addStocksBondsCash(b, "                         Tax-Free: ",
                       v.intvwOtherTFStocks + v.intvwRothStocks,
                       v.intvwMuni + v.intvwRothBonds + v.intvwOtherTFBonds,
                       v.intvwHomeEquity + v.intvwRothCash + v.intvwLifeEquity + v.intvwOtherTFCash,
                       sums.taxFree);
    addStocksBondsCash(b, "                     Tax-Deferred: ",
                       v.intvwIRAStocks + v.intvw401kStocks + v.intvwOtherTDStocks,
                       v.intvwIRABonds + v.intvw401kBonds + v.intvwOtherTDBonds,
                       v.intvwIRACash + v.intvw401kCash + v.intvwOtherTDCash, sums.taxDef);
    // The taxable total without the debts: the six taxable fields.
    addStocksBondsCash(b, "                          Taxable: ",
                       v.intvwOtherTaxableStocks + v.intvwFundsStocks,
                       v.intvwOtherTaxableBonds + v.intvwFundsBonds,
                       v.intvwOtherTaxableCash + v.intvwCashCDs, sums.taxable - v.intvwDebts);
    out.addText("");
}

}  // namespace

void addLabeledField(ReportText& out, std::string_view label, std::string_view value, int col) {
    std::string line(label);
    addFld(value, col, line);
    out.addText(line);
}

void writeHeader(ReportBuild& b) {
    ReportText& out = b.out;
    out.addText("");
    std::string title;
    // The trademark sign follows the application name in the title.
    addLJFld(std::string(kAppName) + "\u2122 Retirement Plan", 39, title);
    out.addText(title);
    out.addText("");
    std::string line = b.doc.plan.planName + "    " + b.doc.app.planPath;
    // The date is right-aligned at kReportWidth, so it sits at the report's right edge while the
    // plan name and path start at the left.
    addFld(shortDateText(b.request.today), kReportWidth, line);
    out.addText(line);
    out.addText("");
}

void writeBeginningProfile(ReportBuild& b) {
    PlanDocument& doc = b.doc;
    const Plan& p = doc.plan;
    ReportText& out = b.out;

    out.addText(std::string(1, kHeadingCode) + ruleLine());
    out.addText("Beginning Profile as of " + shortDateText(p.planDate));
    out.addText(ruleLine());
    out.addText("");

    // The client's name stands in for an empty Interview name, and stays there.
    if (doc.intvw.intvwName.empty()) doc.intvw.intvwName = doc.client.clientName;
    std::string line;
    // With both the Interview and the client name empty, the Name line is left out entirely.
    if (!doc.intvw.intvwName.empty()) {
        line = "Name:";
        addLJFld(doc.intvw.intvwName, 12, line);
        out.addText(line);
    }
    line = "Birthdate:";
    addLJFld(shortDateText(p.birthDate), 12, line);
    out.addText(line);
    line = "Age:";
    addLJFld(twoDecimalText(p.curAge), 12, line);
    out.addText(line);
    out.addText("");
    out.addText("Assets and Liabilities");
    out.addText("");

    // Net worth is the sum of the planner's three totals; total assets adds debtTotal back, so
    // taxable 50,000, tax-deferred 200,000, tax-free 30,000 and debtTotal 20,000 print net worth
    // 280,000 and total assets 300,000.
    const float netWorth = p.taxableAssets + p.taxDefAssets + p.taxFreeAssets;
    const float totalAssets = netWorth + p.debtTotal;
    const InterviewSums sums = interviewSums(doc);
    // The detailed table needs both a nonzero Interview entry method and planner totals that still
    // equal the Interview sums; otherwise the three planner totals are printed, taxable with
    // debtTotal added back to match the total above.
    const bool breakdown = doc.intvw.assetEntryMethod != 0 && sumsMatchPlanner(sums, p);
    if (breakdown) {
        addAssetBreakdown(b, sums);
        // Total Assets ends at column 46, left of the category amounts at 56, in both branches.
        addLabeledField(out, "                     Total Assets:", moneyText(totalAssets), 46);
        out.addText("");
    } else {
        addLabeledField(out, "                     Total Assets:", moneyText(totalAssets), 46);
        addLabeledField(out, "                         Tax-Free:", moneyText(p.taxFreeAssets), 56);
        addLabeledField(out, "                     Tax-Deferred:", moneyText(p.taxDefAssets), 56);
        addLabeledField(out, "                          Taxable:",
                        moneyText(p.debtTotal + p.taxableAssets), 56);
        out.addText("");
    }
    addLabeledField(out, "                      Liabilities:", liabilityText(p.debtTotal), 47);
    out.addText("");
    addLabeledField(out, "                        Net Worth:", moneyText(netWorth), 46);
    out.addText("");
    // Allocation and its ROI are shown only with the breakdown, so a plan whose totals no longer
    // match the Interview shows neither.
    if (breakdown) {
        // The plan's current allocation, shown without replacing the mix the
        // plan holds (the proposed one of the ROI calculator).
        const AssetMix current = currentAllocation(doc);
        addAllocationLines(b, "                 Asset Allocation:", current);
        out.addText("");
        out.addText("    ROI Calculated from Asset Mix:   " + percentText(current.mixROI));
    }

    // p.fedTaxRate holds federal and state together, so the federal line subtracts state: 28 and 5
    // print a federal rate of 23% and a state rate of 5%.
    out.addText("                 Federal Tax Rate:   " + percentText(p.fedTaxRate - p.stateTaxRate));
    out.addText("                   State Tax Rate:   " + percentText(p.stateTaxRate));
    out.addText("        Federal Tax Filing Status:   " +
                filingStatusText(doc.controls.filingStatus));
    // The inflation rate is the stored text with a percent sign, not a formatted number.
    out.addText("          Expected Inflation Rate:   " + doc.controls.inflationText + "%");
    out.addText("");
    out.addText("Roth Contribs/Conversions to Date:   " +
                moneyText(rothBasisAmount(doc.intvw.intvwRothBasis)));
}

void writeRetirementGoal(ReportBuild& b) {
    b.host.selectDollars(false);
    const Plan& p = b.doc.plan;
    const ProjectionState& st = b.e.st;
    ReportText& out = b.out;

    out.addTitle(std::string("Retirement Goal") + std::string(kTodaySuffix));
    // Retirement age is today's age plus the years to retirement, e.g. 52.5 + 12.5 prints 65.00,
    // followed by the month and year that lie yearsToRet after the plan date.
    out.addText("                   Retirement Age:   " + twoDecimalText(p.curAge + p.yearsToRet) +
                monthYearOfYears(p.planDate, p.yearsToRet));
    out.addText("");
    // The at-retirement balances come from the engine's projection state, not from the plan's
    // stored fields.
    out.addText("         Net Assets at Retirement:   " +
                moneyText(st.taxDefAtRet + st.taxFreeAtRet + st.taxableAtRet));
    addLabeledField(out, "                         Tax-Free:", moneyText(st.taxFreeAtRet), 56);
    addLabeledField(out, "                     Tax-Deferred:", moneyText(st.taxDefAtRet), 56);
    addLabeledField(out, "    Taxable (including any debts):", moneyText(st.taxableAtRet), 56);
    // The distribution age and the income goal appear here only when the Post-Retirement Plan is
    // on.
    if (b.doc.controls.postToggle == 1) {
        out.addText("");
        out.addText("Age to Begin Taking Distributions:   " + twoDecimalText(p.distStartAge) +
                    monthYearOfYears(p.planDate, p.distStartAge - p.curAge));
        out.addText("");
        out.addText("     Net Annual Retirement Income:   " + moneyText(p.goalIncome));
    }
}

void writePreRetirementPlan(ReportBuild& b) {
    // Only a preToggle of exactly 1 writes the section; any other value leaves the report without
    // it.
    if (b.doc.controls.preToggle != 1) return;
    const PlanDocument& doc = b.doc;
    const Plan& p = doc.plan;
    ReportText& out = b.out;

    out.addTitle(std::string("Pre-Retirement Plan") + std::string(kTodaySuffix));
    out.addText("             Total Annual Savings:   " +
                moneyText(p.taxableContrib + p.taxDefContrib + p.taxFreeContrib));
    addLabeledField(out, "                         Tax-Free:", moneyText(p.taxFreeContrib), 56);
    addLabeledField(out, "                     Tax-Deferred:", moneyText(p.taxDefContrib), 56);
    addLabeledField(out, "                          Taxable:", moneyText(p.taxableContrib), 56);
    out.addText("");
    out.addText("                      Planned ROI:   " + percentText(p.preROI));
    out.addText("                   Retirement Age:   " + twoDecimalText(p.curAge + p.yearsToRet));
    out.addText("              Years to Retirement:   " + twoDecimalText(p.yearsToRet));
    out.addText("");
    // doc.mix is the ROI Calculator's mix as stored; this section never replaces it.
    addAllocationLines(b, "       Proposed Asset Allocation*: ", b.doc.mix);
    out.addText("");
    out.addText(" ROI Calculated from Proposed Mix:   " + percentText(doc.mix.mixROI));
    out.addText("");
    out.addText("*This is the asset allocation set in the ROI Calculator at the time the report was generated.");
    out.addText(" It presumes you have used the ROI Calculator to determine your best allocation for this period.");
    const ProbabilityState& prob = b.e.prob;
    // A negative probPre means no pre-retirement result, and nothing is printed without the loaded
    // history either.
    if (prob.histLoaded && prob.probPre >= 0) {
        addProbabilityLines(b, "     Probability of Reaching Goal:   ", prob.probPre);
    }
    out.addText("");
    // Only the value 1 selects the wording for taxes deducted from the savings themselves.
    if (p.taxesFromSavings == 1) {
        out.addText("These results assume taxes on savings contributions and earnings are deducted or prepaid directly from");
        out.addText("the contributions and earnings.");
    } else {
        out.addText("These results assume taxes on savings contributions and earnings are paid from another source (such as");
        out.addText("your salary), not from the contributions or earnings themselves.");
    }
}

void writePostRetirementPlan(ReportBuild& b) {
    if (b.doc.controls.postToggle != 1) return;
    PlanDocument& doc = b.doc;
    const Plan& p = doc.plan;
    const AlgorithmSettings& alg = doc.alg;
    ReportText& out = b.out;

    out.addTitle(std::string("Post-Retirement Plan") + std::string(kTodaySuffix));
    out.addText("Age to Begin Taking Distributions:   " + twoDecimalText(p.distStartAge) +
                monthYearOfYears(p.planDate, p.distStartAge - p.curAge));
    out.addText(" Age to Begin Taking Soc Security:   " + twoDecimalText(p.ssAge) +
                monthYearOfYears(p.planDate, p.ssAge - p.curAge));
    out.addText("");
    if (doc.controls.consume) {
        out.addText("You plan to consume retirement assets to pay living expenses.");
        out.addText("");
        out.addText("           Years of Distributions:   " + twoDecimalText(p.distYears));
        // Life expectancy is where distributions end: a start at 62 with 28 years of distributions
        // prints 90.00.
        out.addText("                  Life Expectancy:   " + twoDecimalText(p.distStartAge + p.distYears));
        out.addText("         Assets Leftover at Death:   " + moneyText(p.endAssets));
    } else {
        out.addText("You plan to preserve retirement assets and use only earnings for living expenses.");
    }
    out.addText("");
    out.addText("     Net Annual Retirement Income:   " + moneyText(p.goalIncome) +
                std::string(alg.rrpOn ? kDaggerMark : ""));
    addLabeledField(out, "           Social Security Income:", moneyText(p.ssIncome), 56);
    addLabeledField(out, "             Other Taxable Income:", moneyText(p.otherIncome), 56);
    // The part of the income that assets, events and taxes must supply is the goal less the two
    // fixed incomes: 60,000 - (24,000 + 6,000) prints 30,000.
    addLabeledField(out, " Avg from Assets + Events - Taxes:",
                    moneyText(p.goalIncome - (p.ssIncome + p.otherIncome)), 56);
    out.addText("");
    out.addText("      Needed ROI After Retirement:   " + percentText(p.postROI));

    // With the Pre-Retirement Plan on, the proposed mix of the distribution
    // years is the formula's for the years from retirement to the life
    // expectancy; the ROI Calculator's mix is put back afterwards.
    const bool formulaMix = doc.controls.preToggle == 1;
    // The stored mix is copied before suggestAllocation can overwrite doc.mix, so it can be put
    // back.
    const AssetMix kept = doc.mix;
    if (formulaMix) {
        // Years from retirement to life expectancy: with distStartAge 62, distYears 28, curAge 50
        // and yearsToRet 15 this is 90 - 65 = 25.
        const double years = (p.distStartAge + p.distYears) - (p.curAge + p.yearsToRet);
        suggestAllocation(doc, 10.0 * years, 50);
    }
    out.addText("");
    addAllocationLines(b, "       Proposed Asset Allocation*: ", b.doc.mix);
    out.addText("");
    out.addText(" ROI Calculated from Proposed Mix:   " + percentText(doc.mix.mixROI));
    out.addText("");
    if (formulaMix) {
        out.addText("*This asset allocation is formula-generated based on your retirement age and life expectancy.");
        // The restore comes only after the allocation lines and the ROI of the formula mix are
        // printed; putting it earlier would print the ROI Calculator's mix under the formula
        // footnote.
        doc.mix = kept;
    } else {
        out.addText("*This is the asset allocation set in the ROI Calculator at the time the report was generated.");
        out.addText(" It presumes you have used the ROI calculator to determine your best asset allocation.");
    }

    const ProbabilityState& prob = b.e.prob;
    // Shown when the distribution phase has a result; the figure is the whole plan's.
    if (prob.histLoaded && prob.probPost >= 0) {
        addProbabilityLines(b, "    Probability of Meeting Income:   ", prob.probPlan);
    }
    const bool borrowed = b.e.st.borrowed;
    // The Notes heading is written once when either note follows.
    if (alg.rrpOn || borrowed) {
        out.addText("");
        out.addText("Notes:");
    }
    if (alg.rrpOn) {
        out.addText("");
        out.addText("  " + std::string(kDaggerMark) +
                    "Reality Retirement Planning in effect: Income adjusts downward by 3% per year between ages 55 and 75.");
        out.addText("   Data from the U.S. Bureau of Labor's Consumer Expenditure Survey show that household expenditures");
        out.addText("   decline as retirees age.  Your plan adjusts your Net Annual Retirement Income shown above to decline");
        out.addText("   during your retirement according to the Survey.");
    }
    if (borrowed) {
        out.addText("");
        out.addText("  Borrowing is Required: This plan will require taking an additional loan at some point during retirement");
        out.addText("  (see Distribution Schedule for details). Your plan may need to borrow (accrue a temporary negative ");
        out.addText("  balance) for any of several reasons: to maintain a constant income, to keep you in the lowest tax");
        out.addText("  bracket, or because you have a Financial Event that withdraws more money from an asset category than");
        out.addText("  you have in that category.  Your plan will pay off the loan with your own assets.");
    }
}

}  // namespace kv
