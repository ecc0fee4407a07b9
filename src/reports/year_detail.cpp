/*
 * Builds the text of the pane that explains one year of the Annual Savings or Annual Distribution
 * Schedule. yearDetail asks scheduleRowOfLine which Results row a report line shows, then hands
 * that row to savingsDetail or distributionDetail. Both build one string from the same pieces: the
 * header from addPopHdr, the beginning balances from addPopBOY, the events from addPopEvents, then
 * contribution or distribution, borrowing and growth lines, the ending balances from addPopEOY,
 * and notes. DetailFrame, addPopHdr and addPopBOY all write the row's length into the engine's
 * yearFraction before the engine's event sums are read. detailLines and detailPaneLines split the
 * finished text at its breaks and count them.
 */
#include "reports/year_detail.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/events_eval.h"
#include "engine/money_rules.h"
#include "engine/plan_rules.h"
#include "engine/taxes.h"
#include "model/format.h"
#include "model/plan_document.h"
#include "reports/report_text.h"

namespace kv {

namespace {

// These equal the header's pos + n * kDetailColumnStep because pos is always kDetailValueColumn,
// so the values line up under the column titles.
constexpr int kTaxFreeColumn = kDetailValueColumn + kDetailColumnStep;       // 60
constexpr int kTaxDefColumn = kDetailValueColumn + 2 * kDetailColumnStep;    // 73
constexpr int kTotalColumn = kDetailValueColumn + 3 * kDetailColumnStep;     // 86
constexpr int kIncomeColumn = kDetailValueColumn + 4 * kDetailColumnStep;    // 99

constexpr std::string_view kGenericNote =
    "   (G)Event includes a generic withdrawal which is drawn from the most efficient category(s)";
constexpr std::string_view kOtherSourceNote =
    "   *A positive amount here is a contribution to this category from another source";

// Row 0 is excluded because every detail also reads row r - 1 as the balances at the start of the
// period.
bool isResultRow(int row) { return row >= 1 && row <= kLastResultRow; }

// The period of Results row r: t at its end and its length yf (single precision).
struct Period {
    float t = 0;
    float yf = 0;
};

// For example, resTime[r - 1] = 9.5 and resTime[r] = 10 give t = 10 and yf = 0.5. r must be at
// least 1.
Period periodOf(const ResultsTable& res, int r) {
    return {res.resTime[r], res.resTime[r] - res.resTime[r - 1]};
}

void addMoney(double x, int col, std::string& out) { addFld(moneyText(x), col, out); }

// The title line, a blank line, the column titles and the rule.
void addPopHdr(Engine& e, std::string& msg, int ix, int pos, bool distSched, bool todayDollars) {
    const ResultsTable& res = e.res;
    const Plan& p = e.doc.plan;
    const Period per = periodOf(res, ix);
    e.st.yearFraction = per.yf;

    // A distribution year is counted from the end of savings: with resTime[retRow] = 20 and t =
    // 23, the title reads "Year 3.0".
    const int lastSavingsRow = std::clamp(res.retRow, 0, kLastResultRow);
    const double year = distSched ? per.t - res.resTime[lastSavingsRow] : per.t;
    const Date end = p.planDate + per.t * kDaysPerYear - 2;
    // The start date is the end date less the period's length in days, plus 3. A very short period
    // would put the start after the end, so the start is clamped to the end.
    Date start = end - per.yf * 365.0 + 3;
    if (start > end) start = end;
    const std::string_view label = todayDollars ? " (Today's Dollars)" : " (Actual Future Dollars)";

    msg += "  -  Year " + oneDecimalText(year) + ": " + monthYearText(start) + " to " +
           monthYearText(end) + "  -  Age: " + oneDecimalText(p.curAge + res.resTime[ix - 1]) +
           " to " + oneDecimalText(p.curAge + per.t) + "   " + std::string(label);
    msg += kDetailBreak;
    msg += kDetailBreak;

    std::string titles;
    addFld("Taxable", pos, titles);
    addFld("Tax-Free", pos + kDetailColumnStep, titles);
    addFld("Tax-Def'd", pos + 2 * kDetailColumnStep, titles);
    addFld("Total", pos + 3 * kDetailColumnStep, titles);
    if (distSched) addFld("Income", pos + 4 * kDetailColumnStep, titles);
    msg += titles;

    msg += kDetailBreak;
    // The rule begins 10 columns left of the Taxable column. It is 62 characters long with the
    // Income column and 49 without it, a difference of one 13-column step.
    msg.append(static_cast<std::size_t>(pos - 10), ' ');
    const int ruleLength = distSched ? 62 : 49;
    for (int i = 0; i < ruleLength; ++i) msg += kRuleChar;
}

// What every detail reads of its row: the period's end t and length yf, and
// FD, a yearly amount in the dollars shown. Sets the engine's yearFraction.
struct DetailFrame {
    // t and yf read res, so res must stay declared before them, because members are initialised in
    // declaration order.
    DetailFrame(Engine& e, int row) : doc(e.doc), res(e.res), t(res.resTime[row]), yf(t - res.resTime[row - 1]) {
        e.st.yearFraction = yf;
    }
    double fd(double x) const { return toFutureDollarsForYear(doc, x, t); }
    const PlanDocument& doc;
    const ResultsTable& res;
    const float t;
    const float yf;
};

// The end of the period as the status lines date it: 365.2 days a year.
Date statusDate(const Plan& p, float t) { return p.planDate + t * 365.2 - 2; }

// The balances of the four columns of row `row` after `label`.
std::string statusLine(std::string label, const ResultsTable& res, int row, int pos) {
    // label is taken by value and extended. The four balances go at the same columns as the
    // header's titles.
    addMoney(res.resTaxable[row], pos, label);
    addMoney(res.resTaxFree[row], pos + kDetailColumnStep, label);
    addMoney(res.resTaxDef[row], pos + 2 * kDetailColumnStep, label);
    addMoney(res.resTotal[row], pos + 3 * kDetailColumnStep, label);
    return label;
}

// The Beg-of-Year Status line and the amount borrowed in the row before.
void addPopBOY(Engine& e, std::string& msg, int ix, int pos) {
    const ResultsTable& res = e.res;
    const Period per = periodOf(res, ix);
    e.st.yearFraction = per.yf;
    // The beginning date is the status end date less the period's length, plus 2 days. For t = 1
    // and yf = 1 that is planDate + 365.2 - 2 - 365 + 2, which is planDate + 0.2.
    const Date shown = statusDate(e.doc.plan, per.t) - per.yf * 365.0 + 2;
    msg += kDetailBreak;
    msg += statusLine("  Beg-of-Year Status at " + monthYearText(shown) + ":", res, ix - 1, pos);
    msg += kDetailBreak;
    double negative = 0;
    // Row 1 starts from row 0, for which no borrowing line is shown. isShortfall fills `negative`,
    // and its opposite is shown in the Total column.
    if (ix > 1 && res.isShortfall(ix - 1, negative)) {
        std::string line = "  Amount Borrowed:";
        addMoney(-negative, pos + 3 * kDetailColumnStep, line);
        msg += line;
        msg += kDetailBreak;
    }
}

// The End-of-Year Status line.
void addPopEOY(Engine& e, std::string& msg, int ix, int pos) {
    const ResultsTable& res = e.res;
    // Unlike the beginning line, this one dates and reads row ix itself.
    const Date end = statusDate(e.doc.plan, res.resTime[ix]);
    msg += kDetailBreak;
    msg += statusLine("  End-of-Year Status at " + monthYearText(end) + ":", res, ix, pos);
    msg += kDetailBreak;
}

// The part of the period's generic event amount G that the taxable category
// takes, given what the taxable money and the taxable events hold (A + X).
double taxableShare(double generic, double taxableMoney) {
    // A generic amount above -1 is not a withdrawal and stays whole. Otherwise the taxable
    // category gives what it holds, up to the full withdrawal. For example, a generic amount of
    // -5000 with 3000 taxable gives -3000, leaving -2000 for the other categories.
    if (generic > -1) return generic;
    if (taxableMoney <= 1) return 0;
    if (taxableMoney < -generic) return -taxableMoney;
    return generic;
}

}  // namespace

ScheduleRow scheduleRowOfLine(const ReportText& report, const ResultsTable& res, int line) {
    // Lines outside the report give ScheduleKind::None.
    if (line < 0 || line > report.lastLine()) return {};
    const int ix = line - 9;
    const int retRow = res.retRow;
    if (report.hasSavingsSchedule && ix > report.profileEndLine &&
        ix <= report.profileEndLine + retRow) {
        const int row = ix - report.profileEndLine;
        if (isResultRow(row)) return {ScheduleKind::Savings, row};
        return {};
    }
    // For example, with anchor 40 and retRow 25, ix 43 maps to Results row 28.
    const int anchor = report.hasSavingsSchedule ? report.savingsEndLine : report.profileEndLine;
    if (report.hasDistribSchedule && ix > anchor && ix <= anchor + (res.endRow - retRow)) {
        const int row = ix - anchor + retRow;
        if (isResultRow(row) && row > retRow) return {ScheduleKind::Distribution, row};
    }
    return {};
}

std::string savingsDetail(Engine& e, int row, bool todayDollars, GenericPlacement& placement) {
    // placement is reset before the early return, so callers never read the placement of an
    // earlier row.
    placement = GenericPlacement{};
    if (!isResultRow(row)) return {};
    const DetailFrame f(e, row);
    const PlanDocument& doc = f.doc;
    const Plan& p = doc.plan;
    const ResultsTable& res = f.res;
    const int r = row;
    const int pos = kDetailValueColumn;
    const float t = f.t;
    const float yf = f.yf;
    auto fd = [&f](double x) { return f.fd(x); };

    std::string msg(kDetailBreak);
    msg += "Savings Detail";
    // Taxes deducted from savings reduce the taxable and tax-free savings only.
    float d = 1;
    // With a federal rate of 25, the taxable and tax-free contributions are shown at 75 percent.
    if (p.taxesFromSavings != 0) d = 1.0f - p.fedTaxRate / 100.0f;
    addPopHdr(e, msg, r, pos, false, todayDollars);
    addPopBOY(e, msg, r, pos);
    msg += kDetailBreak;
    msg += "  Adjustments to Assets...";

    // The generic events that the taxable category takes; the rest goes to
    // the other categories as the events are listed.
    const double generic = yf * (fd(genEventsNet(e, t)) - preRetirementTaxOnGenEvents(e, r));
    const double taxableEvents = yf * fd(taxableEventsNet(e, t));
    const float taxableSavings = d * res.resTaxableChg[r];
    const float taxFreeSavings = d * res.resTaxFreeChg[r];
    const double taxableMoney = res.resTaxable[r - 1] + taxableSavings;
    // remainder is the part of the generic withdrawal that the taxable category does not take. It
    // goes to addPopEvents and is added back into the taxable growth below.
    const double remainder = generic - taxableShare(generic, taxableMoney + taxableEvents);
    addPopEvents(e, placement, msg, r, pos, false, remainder);

    std::string line = "   Contributions:";
    addMoney(taxableSavings, pos, line);
    addMoney(taxFreeSavings, kTaxFreeColumn, line);
    addMoney(res.resTaxDefChg[r], kTaxDefColumn, line);
    addMoney(taxableSavings + taxFreeSavings + res.resTaxDefChg[r], kTotalColumn, line);
    msg += kDetailBreak;
    msg += line;
    msg += kDetailBreak;

    // Growth: the change of each balance that the lines above do not explain.
    const double preTax = preRetirementTaxOnGenEvents(e, r);
    // The growth lines read placement.genUnallocated, genToTaxFree and genToTaxDef, which
    // addPopEvents fills above. The events must therefore be placed before this point.
    const double taxableGrowth = res.resTaxable[r] -
                                 yf * (fd(genEventsNet(e, t) + taxableEventsNet(e, t)) - preTax) -
                                 res.resTaxable[r - 1] - taxableSavings + remainder -
                                 placement.genUnallocated;
    const double taxFreeGrowth = res.resTaxFree[r] - yf * fd(taxFreeEventsNet(e, t)) -
                                 res.resTaxFree[r - 1] - taxFreeSavings - placement.genToTaxFree;
    const double taxDefGrowth = res.resTaxDef[r] - yf * fd(taxDefEventsNet(e, t)) -
                                (res.resTaxDefChg[r] + res.resTaxDef[r - 1]) - placement.genToTaxDef;
    line = "   Asset Growth:";
    addMoney(taxableGrowth, pos, line);
    addMoney(taxFreeGrowth, kTaxFreeColumn, line);
    addMoney(taxDefGrowth, kTaxDefColumn, line);
    // The tilde goes after the Tax-Def'd value, before the Total, and matches the penalty note
    // below.
    if (res.resPenalty[r]) line += kTildeMark;
    addMoney(taxableGrowth + taxFreeGrowth + taxDefGrowth, kTotalColumn, line);
    msg += line;
    msg += kDetailBreak;

    addPopEOY(e, msg, r, pos);

    msg += kDetailBreak;
    msg += "  Notes:";
    msg += kDetailBreak;
    msg += "   All amounts are after estimated tax and inflation";
    // Any change below -1 adds the other-source note.
    if (res.resTaxableChg[r] < -1 || res.resTaxFreeChg[r] < -1 || res.resTaxDefChg[r] < -1) {
        msg += kDetailBreak;
        msg += kOtherSourceNote;
    }
    if (res.resPenalty[r]) {
        msg += kDetailBreak;
        msg += "   " + std::string(kTildeMark) +
               "Paid penalty tax (50% of undistributed RMD) for failure to take RMD from "
               "tax-deferred assets";
        msg += kDetailBreak;
        msg += "    (results in 1/3 of RMD withdrawn from tax-deferred)";
        msg += kDetailBreak;
        msg += "    RMD: " + moneyText(res.resRMD[r]);
    }
    if (genEventsNet(e, t) < 0) {
        msg += kDetailBreak;
        msg += kGenericNote;
    }
    return msg;
}

std::string distributionDetail(Engine& e, int row, bool todayDollars, GenericPlacement& placement) {
    placement = GenericPlacement{};
    if (!isResultRow(row)) return {};
    const DetailFrame f(e, row);
    const PlanDocument& doc = f.doc;
    const Plan& p = doc.plan;
    const ResultsTable& res = f.res;
    const int r = row;
    const int pos = kDetailValueColumn;
    const float t = f.t;
    const float yf = f.yf;
    auto fd = [&f](double x) { return f.fd(x); };

    std::string msg(kDetailBreak);
    msg += "Distribution Detail";

    // The income the year needs, after the age-based spending reduction.
    const int lastSavingsRow = std::clamp(res.retRow, 0, kLastResultRow);
    // The goal income is put in future dollars over the time since the end of savings, then
    // reduced for the age at the end of the period.
    double need = toFutureDollars(doc, p.goalIncome, t - res.resTime[lastSavingsRow]);
    applySpendingReduction(e, need, p.curAge + t);

    const float distributed = res.resTaxFreeChg[r] + res.resTaxableChg[r] + res.resTaxDefChg[r];
    const double fromTaxable = res.resTaxableChg[r];

    addPopHdr(e, msg, r, pos, true, todayDollars);
    addPopBOY(e, msg, r, pos);

    const float ageAtEnd = p.curAge + t;
    // For example, a beginning tax-free balance of 50000 and resRothBasis of 20000 show 30000
    // available. A basis above the balance shows 0.
    if (ageAtEnd < 60 && res.resTaxFree[r - 1] > 0) {
        std::string line = "   Roth Earnings, Life Ins:";
        addMoney(res.resRothBasis[r - 1], kTaxFreeColumn, line);
        msg += line;
        msg += kDetailBreak;
        double available = res.resTaxFree[r - 1] - res.resRothBasis[r - 1];
        if (available < 0) available = 0;
        line = "   Tax-Free Available Before 59\u00BD:";
        addMoney(available, kTaxFreeColumn, line);
        msg += line;
        msg += kDetailBreak;
    }

    msg += kDetailBreak;
    msg += "  Adjustments to Assets...";
    msg += kDetailBreak;

    const bool conversion = res.resRothConversion[r] > 0;
    std::string line = "   Distributions:";
    // The changes are shown negated. A change below -1 therefore shows as a positive amount with
    // '*', as the other-source note explains.
    addMoney(-fromTaxable, pos, line);
    if (fromTaxable < -1) line += "*";
    addMoney(-res.resTaxFreeChg[r], kTaxFreeColumn, line);
    if (res.resTaxFreeChg[r] < -1) line += "*";
    if (conversion) line += kSup1Mark;
    addMoney(-res.resTaxDefChg[r], kTaxDefColumn, line);
    if (res.resTaxDefChg[r] < -1) line += "*";
    if (conversion) line += kSup1Mark;
    addMoney(-distributed, kTotalColumn, line);
    addMoney(distributed, kIncomeColumn, line);
    msg += line;
    msg += kDetailBreak;

    // The year's events, gross, in the evaluation order generic, taxable,
    // tax-deferred, tax-free.
    double part = 0;
    // The same `part` goes to each call in the order given. The four sums must keep this order.
    const double genericEvents = yf * fd(genEventsForYear(e, t, part));
    const double taxableEvents = yf * fd(taxableEventsForYear(e, t, part));
    const double taxDefEvents = yf * fd(taxDefEventsForYear(e, t, part));
    const double taxFreeEvents = yf * fd(taxFreeEventsForYear(e, t, part));
    const double genericTaxable = taxableShare(genericEvents, fromTaxable + taxableEvents);
    const double remainder = genericEvents - genericTaxable;
    const double covered =
        genericTaxable + taxableEvents + taxDefEvents + taxFreeEvents + res.resOtherIncome[r];

    // What the income and the tax needed that events, other income and
    // distributions did not cover was borrowed (or, negative, repaid).
    const double borrowed = res.resTax[r] + yf * need - covered - distributed - remainder;
    // Amounts within a dollar either way show no line. The sign picks the label, and the amount
    // appears negated in Taxable and as-is in Income.
    if (std::fabs(borrowed) > 1) {
        line = borrowed > 0 ? "   Amount Borrowed:" : "   Borrowed Amount Repaid:";
        addMoney(-borrowed, pos, line);
        if (borrowed < -1) line += "*";
        addMoney(borrowed, kIncomeColumn, line);
        msg += line;
        msg += kDetailBreak;
    }

    // For example, a start of 100000, 10000 distributed, an end of 95000 and nothing borrowed give
    // a taxable growth of 5000.
    const double taxableGrowth =
        borrowed + res.resTaxable[r] - (res.resTaxable[r - 1] - fromTaxable);
    const double taxFreeGrowth = res.resTaxFree[r] - (res.resTaxFree[r - 1] - res.resTaxFreeChg[r]);
    const double taxDefGrowth = res.resTaxDef[r] - (res.resTaxDef[r - 1] - res.resTaxDefChg[r]);
    line = "   Asset Growth:";
    addMoney(taxableGrowth, pos, line);
    addMoney(taxFreeGrowth, kTaxFreeColumn, line);
    addMoney(taxDefGrowth, kTaxDefColumn, line);
    addMoney(taxableGrowth + taxFreeGrowth + taxDefGrowth, kTotalColumn, line);
    msg += line;
    msg += kDetailBreak;

    addPopEOY(e, msg, r, pos);
    double negative = 0;
    if (res.isShortfall(r, negative)) {
        line = "  Amount Borrowed:";
        addMoney(-negative, kTotalColumn, line);
        msg += line;
        msg += kDetailBreak;
    }

    // Unlike the savings detail, the events are listed after the end-of-year status, with the
    // remainder found above.
    addPopEvents(e, placement, msg, r, pos, true, remainder);

    msg += kDetailBreak;
    msg += "  Taxes...";
    auto taxLine = [&](std::string text) {
        msg += kDetailBreak;
        msg += text;
    };
    const bool sepp = res.resSepp[r];
    const bool converted = t == res.seppConvertRow;
    line = sepp ? "   Req'd 72(t) Distrib:" : "   Req'd Minimum Distrib:";
    addMoney(res.resRMD[r], kDetailTaxColumn, line);
    if (sepp) line += kDaggerMark;
    if (converted) line += kSup2Mark;
    taxLine(line);
    if (conversion) {
        line = "   Roth Conversion:";
        addMoney(res.resRothConversion[r], kDetailTaxColumn, line);
        taxLine(line);
    }
    const double grossIncome = res.resTaxableIncome[r];
    line = "   Gross Taxable Income:";
    addMoney(grossIncome, kDetailTaxColumn, line);
    taxLine(line);
    line = "   Tax Deductions:";
    addMoney(res.resDeductions[r], kDetailTaxColumn, line);
    // The last row ends at the life expectancy and is never called prorated.
    if (t < p.distStartAge + p.distYears - p.curAge && yf < 0.999) {
        line += " (prorated for partial year)";
    }
    taxLine(line);

    // For example, a tax of 10000 with no penalty, a gross of 60000, deductions of 20000 and a
    // state rate of 5 give a state tax of 2000 and a federal tax of 8000.
    double federal = res.resTax[r] - res.resPenaltyAmt[r];
    if (federal < 1) federal = 0;
    double state = 0;
    if (p.stateTaxRate > 0) {
        state = (grossIncome - res.resDeductions[r]) * p.stateTaxRate / 100.0;
        if (state < 1) state = 0;
        federal -= state;
    }
    // A separate federal line appears only when the total is split, by a penalty or a state tax.
    if (federal > 0 && (res.resPenalty[r] || state > 0)) {
        line = "   Federal Tax:";
        addMoney(federal, kDetailTaxColumn, line);
        taxLine(line);
    }
    if (state > 0) {
        line = "   State Tax:";
        addMoney(state, kDetailTaxColumn, line);
        taxLine(line);
    }
    if (res.resPenalty[r]) {
        line = "   Penalties:";
        addMoney(res.resPenaltyAmt[r], kDetailTaxColumn, line);
        line += kTildeMark;
        taxLine(line);
    }
    line = "   Total Income Tax:";
    addMoney(res.resTax[r], kDetailTaxColumn, line);
    addMoney(-res.resTax[r], kIncomeColumn, line);
    taxLine(line);
    // The top bracket is shown only when more than a dollar of tax was paid.
    if (res.resTax[r] > 1) {
        const int status = doc.controls.filingStatus;
        const double rate = marginalTaxRate(e, grossIncome, t, status) * 100.0;
        line = "   Top Federal Bracket:";
        addFld(formatMoney(rate) + "%", kDetailTaxColumn, line);
        taxLine(line);
    }

    msg += kDetailBreak;
    msg += kDetailBreak;
    line = "  Net Income:";
    addMoney(yf * need, kIncomeColumn, line);
    msg += line;
    msg += kDetailBreak;

    const bool movedIn =
        res.resTaxableChg[r] < -1 || res.resTaxFreeChg[r] < -1 || res.resTaxDefChg[r] < -1;
    const bool penalty = res.resPenalty[r];
    // When no note applies, the text ends with the net income and has no Notes heading.
    if (!(movedIn || sepp || penalty || borrowed < -1 || genericEvents < 0 || converted)) {
        return msg;
    }
    taxLine("  Notes:");
    if (penalty) {
        taxLine("   " + std::string(kTildeMark) +
                "10% penalty for early withdrawal of tax-deferred assets or Roth earnings");
    }
    if (borrowed < -1 || movedIn) taxLine(std::string(kOtherSourceNote));
    if (sepp) {
        taxLine("   " + std::string(kDaggerMark) +
                "Withdrawing tax-deferred assets using 72(t) (SEPP) rule");
        taxLine("    (Tax-deferred assets may need to be rearranged to implement this 72(t) plan)");
    }
    if (res.resRothConversion[r] != 0) {
        taxLine("   " + std::string(kSup1Mark) + "Includes Roth conversion");
    }
    if (converted) taxLine("   " + std::string(kSup2Mark) + "Converted 72(t) to RMD method this year");
    if (placement.netZeroShown) {
        taxLine("   " + std::string(kOrdinalMark) +
                "Net result of this event is zero; only amount borrowed is shown");
    }
    if (genericEvents < 0) taxLine(std::string(kGenericNote));
    return msg;
}

std::string yearDetail(Engine& e, const ReportText& report, int line, bool todayDollars) {
    const ScheduleRow row = scheduleRowOfLine(report, e.res, line);
    GenericPlacement placement;
    // Lines that are not schedule rows give an empty text.
    switch (row.kind) {
        case ScheduleKind::Savings: return savingsDetail(e, row.row, todayDollars, placement);
        case ScheduleKind::Distribution:
            return distributionDetail(e, row.row, todayDollars, placement);
        case ScheduleKind::None: break;
    }
    return {};
}

// kDetailBreak is a carriage return followed by four blanks. For example, "\r    A\r    B" gives
// "", "    A" and "    B".
std::vector<std::string> detailLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(kDetailBreak, from);
        if (at == std::string_view::npos) break;
        lines.emplace_back(text.substr(from, at - from));
        from = at + 1;  // drop the carriage return, keep the four blanks
    }
    lines.emplace_back(text.substr(from));
    return lines;
}

int detailPaneLines(std::string_view text) {
    int breaks = 0;
    for (std::size_t at = text.find(kDetailBreak); at != std::string_view::npos;
         at = text.find(kDetailBreak, at + 1)) {
        ++breaks;
    }
    // A detail text always starts with a break, so its first line is empty and is not counted. Ten
    // breaks give 9 pane lines.
    return breaks > 0 ? breaks - 1 : 0;
}

}  // namespace kv
