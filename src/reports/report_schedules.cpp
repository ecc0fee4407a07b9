// The second half of the report: the Annual Savings Schedule (one row per
// projection period up to the start of distributions) and the Annual
// Distribution Schedule (one row per period to the end of the life
// expectancy), each with its footnotes, then the closing lines. The rows come
// from the Results table; the event, Social Security, other and net income
// columns are worked out here from the Financial Events and the plan.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/events_eval.h"
#include "engine/money_rules.h"
#include "engine/plan_rules.h"
#include "model/plan_document.h"
#include "reports/generic_events.h"
#include "reports/report_sections.h"

namespace kv {

namespace {

// A row index of the Results table, held inside the table.
int clampRow(int row) { return std::clamp(row, 0, kLastResultRow); }

// The Year column of a row aligned to calendar years: the year of the period's
// last day.
std::string calendarYearText(const Plan& p, float t) {
    return yearText(p.planDate + t * kDaysPerYear - 2);
}

std::string shortDateRange(Date from, Date to) {
    return shortDateText(from) + " to " + shortDateText(to);
}

}  // namespace

void writeSavingsSchedule(ReportBuild& b, std::string_view suffix) {
    const PlanDocument& doc = b.doc;
    const Plan& p = doc.plan;
    // No savings schedule when distributions start within 0.01 years of today's age; a NaN
    // difference fails the test too and also skips it.
    if (!(std::fabs(p.distStartAge - p.curAge) > 0.01)) return;
    Engine& e = b.e;
    const ResultsTable& res = e.res;
    ReportText& out = b.out;
    // The flag is raised before the first row, whenever the schedule is written at all.
    out.hasSavingsSchedule = true;

    // With the Post-Retirement Plan on the savings period runs to the start of distributions, else
    // to retirement: curAge 50 and distStartAge 62 give 12 years, ending one day before the
    // twelfth anniversary of the plan date.
    const double years = doc.controls.postToggle == 1 ? p.distStartAge - p.curAge : p.yearsToRet;
    const Date end = p.planDate + years * kDaysPerYear - 1;
    out.addTitle("Annual Savings Schedule " + shortDateRange(p.planDate, end) + std::string(suffix));
    out.addText("                 Taxable    Tax-Free   Tax-Def'd       Total       Event     Soc Sec        Ending");
    out.addText(" Year   Age      Savings     Savings     Savings     Savings      Income      Income        Assets");
    out.addText(ruleLine());

    // With "Deduct Taxes from Savings" the taxable and tax-free savings are
    // shown after tax; tax-deferred savings are pre-tax.
    const float d = p.taxesFromSavings != 0 ? 1.0f - p.fedTaxRate / 100.0f : 1.0f;
    bool penaltySeen = false;
    bool borrowingSeen = false;
    const int last = clampRow(res.retRow);
    // Rows run from 1 to the retirement row; row 0 serves only as the start time of the first
    // period.
    for (int r = 1; r <= last; ++r) {
        const float t = res.resTime[r];
        // A period can be short: times 0, 0.5 and 1.5 give fractions 0.5 and then 1.0, and the
        // amounts below are scaled by that fraction.
        const float yf = t - res.resTime[r - 1];
        // The year fraction is updated before the event helpers run for this row, so it always
        // holds this row's fraction while they do.
        e.st.yearFraction = yf;
        auto fd = [&](double x) { return toFutureDollarsForYear(doc, x, t); };
        const double ss = yf * fd(ssEventNet(e, t));
        const double events = fd(allEventsNet(e, t));
        // The event column takes off the tax on generic events and then the already-scaled Social
        // Security amount, which has its own column.
        const double eventIncome = yf * (events - preRetirementTaxOnGenEvents(e, r)) - ss;

        std::string line;
        addFld(doc.alg.calendarYears ? calendarYearText(p, t) : oneDecimalText(t), 5, line);
        // Age at the start of the period: curAge 50, t 1.5 and a fraction of 1 give 50.5.
        addFld(oneDecimalText(p.curAge + t - yf), 12, line);
        const float taxable = res.resTaxableChg[r] * d;
        const float taxFree = res.resTaxFreeChg[r] * d;
        addFld(moneyText(taxable), 24, line);
        addFld(moneyText(taxFree), 36, line);
        addFld(moneyText(res.resTaxDefChg[r]), 48, line);
        addFld(moneyText(taxable + taxFree + res.resTaxDefChg[r]), 60, line);
        addFld(moneyText(eventIncome), 72, line);
        addFld(moneyText(ss), 84, line);
        addFld(moneyText(res.resTotal[r]), 98, line);
        double negative = 0;
        // Only the flag is used; the shortfall amount written into negative is ignored.
        if (res.isShortfall(r, negative)) {
            line += kDoubleDaggerMark;
            borrowingSeen = true;
        }
        if (res.resPenalty[r]) {
            line += kTildeMark;
            penaltySeen = true;
        }
        out.addText(line);
    }

    out.addText("");
    out.addText("            Ending Asset Breakdown");
    // The ending breakdown comes from the engine's balances as they stand after the rows, not from
    // the Results table.
    out.addText("                   Tax-Free: " + moneyText(e.st.taxFreeBal));
    out.addText("               Tax-Deferred: " + moneyText(e.st.taxDefBal));
    out.addText("                    Taxable: " + moneyText(e.st.taxableBal));
    out.addText("");
    if (penaltySeen) {
        out.addText(std::string(kTildeMark) + "Reduced by penalty for failure to withdraw RMD");
    }
    if (borrowingSeen) out.addText(std::string(kDoubleDaggerMark) + "Borrowing in this year");
    // Records the schedule's last line, footnotes included, in out.
    out.savingsEndLine = out.lastLine();
}

void writeDistributionSchedule(ReportBuild& b, std::string_view suffix) {
    const PlanDocument& doc = b.doc;
    if (doc.controls.postToggle != 1) return;
    const Plan& p = doc.plan;
    Engine& e = b.e;
    const ResultsTable& res = e.res;
    ReportText& out = b.out;
    out.hasDistribSchedule = true;

    // Starts on the day distributions begin and ends the day before distStartAge + distYears is
    // reached.
    const Date start = p.planDate + (p.distStartAge - p.curAge) * kDaysPerYear;
    const Date end = p.planDate + (p.distStartAge + p.distYears - p.curAge) * kDaysPerYear - 1;
    out.addTitle("Annual Distribution Schedule " + shortDateRange(start, end) + std::string(suffix));
    out.addText("                Taxable   Tax-Free  Tax-Def'd      Event      Other    Estim'd     Income        Net       Ending");
    out.addText(" Year   Age     Distrib    Distrib    Distrib     Income     Income*       RMD        Tax     Income       Assets");
    out.addText(ruleLine());

    bool penaltySeen = false;
    bool borrowingSeen = false;
    bool seppSeen = false;
    bool conversionSeen = false;
    const int retRow = clampRow(res.retRow);
    const int last = clampRow(res.endRow);
    // Rows follow the retirement row through the end row, both clamped into the table.
    for (int r = retRow + 1; r <= last; ++r) {
        const float t = res.resTime[r];
        const float yf = t - res.resTime[r - 1];
        e.st.yearFraction = yf;
        // s restarts the clock at retirement: it inflates the income goal and is the Year column
        // when calendar years are off.
        const double s = t - res.resTime[retRow];  // years since the last savings row
        auto fd = [&](double x) { return toFutureDollarsForYear(doc, x, t); };

        // The goal is carried forward s years from today's dollars, then reduced for the age at
        // this row's time.
        double need = toFutureDollars(doc, p.goalIncome, s);
        applySpendingReduction(e, need, p.curAge + t);
        const double other = fd(p.otherIncome);
        // part is handed to each of the four event helpers in turn and is not read here.
        double part = 0;
        const double g = fd(genEventsForYear(e, t, part));
        const double x = fd(taxableEventsForYear(e, t, part));
        const double dd = fd(taxDefEventsForYear(e, t, part));
        const double f = fd(taxFreeEventsForYear(e, t, part));
        const double ss = fd(ssEventGross(e, t));
        const double events = x + f + dd + g - ss;  // Social Security goes under Other Income

        std::string line;
        addFld(doc.alg.calendarYears ? calendarYearText(p, t) : oneDecimalText(s), 5, line);
        addFld(oneDecimalText(p.curAge + t - yf), 12, line);
        addFld(moneyText(res.resTaxableChg[r]), 23, line);
        addFld(moneyText(res.resTaxFreeChg[r]), 34, line);
        addFld(moneyText(res.resTaxDefChg[r]), 45, line);
        // Events, Social Security with other income, and net income are scaled by the year
        // fraction; the distribution, RMD, tax and asset columns come from the Results table as
        // they stand.
        addFld(moneyText(yf * events), 56, line);
        addFld(moneyText(yf * (ss + other)), 67, line);
        addFld(moneyText(res.resRMD[r]), 78, line);
        if (res.resSepp[r]) {
            line += kDaggerMark;
            seppSeen = true;
        }
        // A conversion time of 0 means none was made.
        if (res.seppConvertRow != 0 && t == res.seppConvertRow) {
            line += kSup2Mark;
            conversionSeen = true;
        }
        addFld(moneyText(res.resTax[r]), 89, line);
        if (res.resPenalty[r]) {
            line += kTildeMark;
            penaltySeen = true;
        }
        addFld(moneyText(yf * need), 100, line);
        addFld(moneyText(res.resTotal[r]), 113, line);
        double negative = 0;
        if (res.isShortfall(r, negative)) {
            line += kDoubleDaggerMark;
            borrowingSeen = true;
        }
        out.addText(line);
    }

    out.addText("");
    out.addText("*Social Security and Other Taxable Income");
    if (penaltySeen) {
        out.addText(std::string(kTildeMark) +
                    "Includes 10% penalty for early withdrawl of tax-deferred savings or Roth IRA earnings");
    }
    if (seppSeen) {
        out.addText(std::string(kDaggerMark) + "Using 72(t) (SEPP) rule to withdraw tax-deferred assets");
        out.addText(" (Tax-deferred assets may need to be rearranged to implement this 72(t) plan)");
    }
    if (conversionSeen) {
        out.addText(std::string(kSup2Mark) + "Converted 72(t) to Minimum Distribution method");
    }
    if (borrowingSeen) out.addText(std::string(kDoubleDaggerMark) + "Borrowing in this year");
    out.distribEndLine = out.lastLine();
}

void writeClosingLines(ReportBuild& b) {
    ReportText& out = b.out;
    out.addText("");
    out.addText(ruleLine());
    out.addText("This report is designed to provide an informative, general guide and is not intended to provide");
    out.addText("specific legal, accounting, investment, tax, or other professional advice.  For specific advice");
    out.addText("on these aspects of your plan, consult with your professional advisors.  Asset or portfolio");
    out.addText("returns shown, or used in calculations, are not intended to predict, nor guarantee, the actual");
    out.addText("results of any investments or investment style.  Tax and RMD calculations in this report are");
    out.addText("rough estimates for planning purposes.  Consult a professional tax advisor each year to determine");
    out.addText("your actual RMD and tax liability.");
    out.addText("");
}

}  // namespace kv
