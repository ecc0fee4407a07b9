#include "reports/generic_events.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/events_eval.h"
#include "engine/money_rules.h"
#include "model/plan_document.h"
#include "reports/report_sections.h"
#include "reports/report_text.h"

namespace kv {

namespace {

bool isProjectedRow(int row) { return row >= 1 && row <= kLastResultRow; }

double zeroWhenNegative(double x) { return x < 0 ? 0 : x; }

}  // namespace

double preRetirementTaxOnGenEvents(Engine& e, int row) {
    if (!isProjectedRow(row)) return 0;
    const ResultsTable& res = e.res;
    const Plan& p = e.doc.plan;
    const int r = row;
    const float t = res.resTime[r];
    const double generic = toFutureDollarsForYear(e.doc, genEventsNet(e, t), t);
    if (!(generic < 0)) return 0;
    const double withdrawal = -generic;
    const bool before60 = p.curAge + t < 60;

    // Tax-free money that can be taken without tax: before 60 not the Roth earnings.
    const double taxFreeBalance = res.resTaxFreeChg[r] + res.resTaxFree[r - 1];
    double freeTaxFree = taxFreeBalance;
    if (res.resRothBasis[r - 1] > 0 && before60) freeTaxFree -= res.resRothBasis[r - 1];
    freeTaxFree = zeroWhenNegative(freeTaxFree);

    // What the taxable money and that tax-free money cover without tax.
    const double covered =
        zeroWhenNegative(res.resTaxableChg[r] + res.resTaxable[r - 1] + freeTaxFree);
    double uncovered = zeroWhenNegative(withdrawal - covered);
    // The rest can come only from tax-deferred money and the tax-free money
    // that is not available.
    const double fromTaxed =
        (res.resTaxDefChg[r] + res.resTaxDef[r - 1]) + (taxFreeBalance - freeTaxFree);
    uncovered = zeroWhenNegative(std::min(uncovered, fromTaxed));

    double tax = p.fedTaxRate * uncovered / 100.0;
    if (before60) tax += 0.1 * uncovered;
    return tax;
}

void allocateGenEvent(double& xDist, double& xe, double& ge, double& rpdGenEvts,
                      double& amtToAlloc, double& xRpdCum) {
    if (!(xDist > 0)) return;
    const double step = xDist > -amtToAlloc ? amtToAlloc : -xDist;
    xe += step;
    ge -= step;
    xDist += step;
    rpdGenEvts -= step;
    amtToAlloc -= step;
    xRpdCum += step;
}

void addPopEvents(Engine& e, GenericPlacement& placement, std::string& msg, int row, int pos,
                  bool distSched, double rpdGenEvts) {
    if (!isProjectedRow(row)) return;
    const PlanDocument& doc = e.doc;
    const Plan& p = doc.plan;
    const FinancialEvents& ev = doc.events;
    const ResultsTable& res = e.res;
    const int r = row;
    const float t = res.resTime[r];
    const float yf = t - res.resTime[r - 1];
    e.st.yearFraction = yf;
    auto fd = [&](double x) { return toFutureDollarsForYear(doc, x, t); };

    const int totalColumn = pos + kDetailColumnStep * (distSched ? 4 : 3);
    bool headingDue = distSched;
    bool headingWritten = false;
    auto appendLine = [&](const std::string& line) {
        if (headingDue) {
            msg += kDetailBreak;
            msg += "  Events and Other Income...";
            headingDue = false;
            headingWritten = true;
        }
        msg += kDetailBreak;
        msg += line;
    };
    auto amountLine = [&](const std::string& label, double amount) {
        std::string line = label;
        addFld(moneyText(amount), pos, line);
        addFld(moneyText(amount), totalColumn, line);
        appendLine(line);
    };

    double net = 0;
    const double social = fd(eventAmountForYear(e, 0, t, EventColumn::Generic, kClassTaxable, net));
    if (social > 0) amountLine("   Social Security:", yf * social);

    // What the categories can give to the generic remainder, and in a savings
    // detail the shares of tax that each event's net amounts carry.
    double genericWithdrawals = 0;  // E: the year's generic withdrawals, gross
    double genericTax = 0;          // L: estimated tax on them
    double availableTaxFree = 0;    // A: tax-free money available before 59½
    double taxFreeEvents = 0;       // Tf: the year's tax-free event amounts, gross
    double taxFreeEventTax = 0;     // P: tax and penalty on them
    double taxFreeRoom = 0;         // Bf
    double taxDefRoom = 0;          // Bd
    if (!distSched) {
        genericWithdrawals = fd(sumGenWithdrawals(e, t));
        genericTax = preRetirementTaxOnGenEvents(e, r);
        if (res.resRothBasis[r - 1] >= 0) {
            availableTaxFree = zeroWhenNegative(res.resTaxFree[r - 1] - res.resRothBasis[r - 1]);
        }
        if (p.curAge + t < 60) {
            double taxablePart = 0;
            taxFreeEvents = fd(taxFreeEventsForYear(e, t, taxablePart));
            double q = zeroWhenNegative(fd(taxablePart) - availableTaxFree);
            taxFreeEventTax = p.fedTaxRate / 100.0 * q;
            q = zeroWhenNegative(fd(e.st.penaltyBase) - availableTaxFree);
            taxFreeEventTax += 0.1 * q;
        }
        taxFreeRoom = res.resTaxFree[r - 1];
        taxDefRoom = res.resTaxDef[r - 1];
    } else {
        taxFreeRoom = res.resTaxFreeChg[r];
        taxDefRoom = res.resTaxDefChg[r];
    }

    placement.genToTaxFree = 0;
    placement.genToTaxDef = 0;
    placement.genUnallocated = 0;
    double remainder = rpdGenEvts;
    const int lastSavingsRow = std::clamp(res.retRow, 0, kLastResultRow);
    const bool gross = res.resTime[r] > res.resTime[lastSavingsRow];
    const double taxableBefore = res.resTaxable[r - 1];

    const int count = userEventCount(ev);
    for (int i = 1; i <= count; ++i) {
        const std::string label = "   " + ev.evName[i] + (ev.evGeneric[i] < 0 ? "(G)" : "") + ":";
        auto amount = [&](EventColumn column, int classFlag) {
            double mode = gross ? 1 : 0;
            return fd(eventAmountForYear(e, i, t, column, classFlag, mode));
        };
        double m = amount(EventColumn::Taxable, kClassTaxable);
        double d = amount(EventColumn::TaxDef, kClassTaxDef);
        double f = amount(EventColumn::TaxFree, kClassTaxable);
        double g = amount(EventColumn::Generic, kClassTaxable);
        if (!gross) {
            // The event's shares of the tax on tax-free events and of the tax
            // on generic withdrawals; each only where its divisor is not 0.
            if (taxFreeEvents != 0) f -= std::fabs(taxFreeEventTax * f / taxFreeEvents);
            if (g <= 0 && genericWithdrawals != 0) {
                const double share = std::min(std::fabs(g / genericWithdrawals), 1.0);
                g -= std::fabs(share * genericTax);
            }
        }
        m *= yf;
        d *= yf;
        f *= yf;
        g *= yf;

        if (g < 0 && remainder < 0) {
            double toPlace = std::max(g, remainder);
            if (!distSched) {
                allocateGenEvent(availableTaxFree, f, g, remainder, toPlace, placement.genToTaxFree);
            }
            allocateGenEvent(taxDefRoom, d, g, remainder, toPlace, placement.genToTaxDef);
            allocateGenEvent(taxFreeRoom, f, g, remainder, toPlace, placement.genToTaxFree);
        }

        if (m == 0 && d == 0 && f == 0 && g == 0) continue;
        std::string line = label;
        if (g > 0 && g == -m && g < taxableBefore) {
            // A generic deposit exactly offset by a taxable withdrawal: only
            // what had to be borrowed shows.
            const double v = std::min(taxableBefore - g, g);
            addFld(moneyText(-v), pos, line);
            line += kOrdinalMark;
            placement.netZeroShown = true;
        } else {
            addFld(moneyText(g + m), pos, line);
        }
        addFld(moneyText(f), pos + kDetailColumnStep, line);
        addFld(moneyText(d), pos + 2 * kDetailColumnStep, line);
        addFld(moneyText(m + g + f + d), totalColumn, line);
        appendLine(line);
    }
    placement.genUnallocated = remainder;

    // Already the period's amount: not scaled by the period's length.
    if (res.resOtherIncome[r] > 0) amountLine("   Other Taxable Income:", res.resOtherIncome[r]);
    if (headingWritten) msg += kDetailBreak;
}

}  // namespace kv
