// Finish's OK: the Interview's answers written into the plan and its four
// named Financial Events, the plan made current and shown on the Planner.

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/engine.h"
#include "engine/plan_rules.h"
#include "interview/account_match.h"
#include "interview/interview_rules.h"
#include "interview/interview_texts.h"
#include "model/format.h"
#include "model/plan_document.h"
#include "platform/prompter.h"

namespace kv {

namespace {

enum class EventAction { None, Append, Store, Delete };

double amountOf(const std::string& text) {
    double x = 0;
    return parseNumber(text, x) ? x : 0;
}

std::string tooManyEventsText(int excess) {
    return "The Interview's Financial Events do not fit the plan, which holds at most " +
           std::to_string(kMaxUserEvents) + " events.  Delete " + std::to_string(excess) +
           (excess == 1 ? " event" : " events") + " on the Planner, then finish the Interview again.";
}

std::string unmatchedSeppText(const std::string& stored) {
    const AccountItemParts parts = splitAccountItem(stored);
    return "The 72(t) account \"" + parts.name + "\" of " + parts.owner +
           " chosen in the Algorithm Settings is not in the asset list, so no 72(t) payments are planned from "
           "it.  Choose the 72(t) accounts again in the Algorithm Settings.";
}

}  // namespace

bool InterviewRules::pasteToPlanner(TransferHost& host) {
    host.finishPlannerEditing();
    Plan& p = doc_.plan;
    InterviewDetail& d = doc_.intvw;
    FinancialEvents& ev = doc_.events;

    // What each named event will need; all of them must fit before anything is written.
    std::array<EventAction, kEventGroups> actions{};
    int appends = 0;
    int deletes = 0;
    for (int g = 0; g < kEventGroups; ++g) {
        const int index = ev.findEvent(std::string(kNamedEvents[g]));
        if (st_.eventYes[g] && st_.eventEdited[g]) {
            actions[g] = index > 0 ? EventAction::Store : EventAction::Append;
            appends += index > 0 ? 0 : 1;
        } else if (!st_.eventYes[g] && index > 0 && st_.eventShown[g]) {
            // Only an event the page showed is deleted: one made while the
            // Interview was open and never shown on it stays.
            actions[g] = EventAction::Delete;
            ++deletes;
        }
    }
    const int held = userEventCount(ev);
    if (const int excess = held - deletes + appends - kMaxUserEvents; excess > 0) {
        prompter_.tell(tooManyEventsText(excess), PromptIcon::Exclamation);
        return false;
    }
    // Make Current's question comes before any write, so Cancel leaves the plan whole.
    if (!host.confirmMakeCurrent()) return false;

    host.setBusyPointer(true);

    // Name, rates, Social Security and ages.
    if (p.planName.empty() || (p.planName == "Anonymous" && !d.intvwName.empty())) p.planName = d.intvwName;
    p.fedTaxRate = st_.fedRate + st_.stateRate;
    p.stateTaxRate = st_.stateRate;
    p.ssIncome = static_cast<float>(st_.ssIncomeAmt);
    p.ssAge = static_cast<float>(st_.ssStartAge);
    p.distStartAge = st_.distAge;
    p.distYears = st_.lifeExp - st_.distAge;
    p.endAssets = st_.leftoverAmt;
    doc_.controls.filingStatus = st_.filingStatus;

    // Contributions.
    p.taxDefContrib = d.intvwContribIRA + d.intvwContrib401k + d.intvwContribOtherTD;
    p.taxableContrib = d.intvwContribFunds + d.intvwContribCash + d.intvwContribOtherTaxable + d.intvwContribDebt;
    p.taxFreeContrib =
        d.intvwContribMuni + d.intvwContribRoth + d.intvwContribHome + d.intvwContribLife + d.intvwContribOtherTF;

    // Assets by the entry method.
    if (d.assetEntryMethod == -1) {
        sumInterviewAssets(doc_, p.taxableAssets, p.taxDefAssets, p.taxFreeAssets);
    } else if (d.assetEntryMethod == 0) {
        sumInterviewCategories(doc_, p.taxableAssets, p.taxDefAssets, p.taxFreeAssets);
    }
    if (d.assetEntryMethod != 1) {
        // The Interview's debts become the plan's (held there as a negative
        // amount); the taxable assets above are net of them.
        p.debtTotal = -d.intvwDebts;
    } else {
        grid_.saveGrid();
        double taxable = 0, taxDef = 0, taxFree = 0, taxableContrib = 0, taxDefContrib = 0, taxFreeContrib = 0,
               debts = 0;
        sumAccountsByCategory(doc_, taxable, taxDef, taxFree, taxableContrib, taxDefContrib, taxFreeContrib,
                              debts);
        p.taxableAssets = static_cast<float>(taxable);
        p.taxDefAssets = static_cast<float>(taxDef);
        p.taxFreeAssets = static_cast<float>(taxFree);
        p.taxableContrib = taxableContrib;
        p.taxDefContrib = taxDefContrib;
        p.taxFreeContrib = taxFreeContrib;
        p.debtTotal = static_cast<float>(debts);
        if (!adjustSeppPct(engine_)) prompter_.tell(unmatchedSeppText(doc_.alg.seppAccounts), PromptIcon::Exclamation);
        adjust401kAmount(engine_);
    }

    // Roth basis, other income, the income needed and the return.
    p.rothContrib = d.intvwRothBasis;
    p.otherIncome = static_cast<double>(d.intvwOtherIncome) + d.intvwPension;
    p.goalIncome = calcAnnualExpenses(doc_);
    if (d.assetEntryMethod != 0 && !d.keepPlannerROI) {
        calcCurrentAllocation(doc_);
        p.preROI = p.postROI = doc_.mix.mixROI;
    }

    // The Planner's options.
    p.distAtRet = st_.distAtRetirement ? 1 : 0;
    doc_.controls.preToggle = st_.retired ? 0 : 1;
    // One of the Planner's two halves is always on: a retired person's plan
    // has its Post-Retirement half, whatever the Planner showed before. The
    // Planner only shows these options; it runs none of their handling.
    if (doc_.controls.preToggle != 1) doc_.controls.postToggle = 1;
    host.showPlannerOptions();
    doc_.controls.consume = !st_.preserve;
    host.selectPreserve(st_.preserve);

    // The four named events, in today's dollars. Deletions go first so that
    // the table never holds more than it may.
    // The college total grows at the rate as entered: while future dollars are
    // shown the plan's own inflation is 0, and the display must not decide
    // where college is paid from.
    const double collegeYears = roundHalfEven((st_.clgTo - st_.clgFrom) / 365.0);
    const double collegeTotal =
        collegeYears > 0 ? collegeYears * (1 + p.baseInflation / 100.0) * amountOf(st_.clgAmt) : 0.0;
    auto fieldsOf = [&](int g) {
        EventFields f;
        f.name = std::string(kNamedEvents[g]);
        switch (static_cast<EventGroup>(g)) {
            case EventGroup::Mortgage:
                f.generic = -amountOf(st_.mtgAmt);
                f.start = p.planDate;
                f.end = st_.mtgDate;
                f.taxed = true;
                break;
            case EventGroup::College:
                if (collegeTotal >= p.taxDefAssets) {
                    f.generic = -amountOf(st_.clgAmt);
                } else {
                    f.taxDef = -amountOf(st_.clgAmt);
                }
                f.start = st_.clgFrom;
                f.end = st_.clgTo;
                f.inflAdj = true;
                f.taxed = true;
                break;
            case EventGroup::Inheritance:
                f.generic = amountOf(st_.ihtAmt);
                f.start = f.end = st_.ihtDate;
                break;
            case EventGroup::Roth:
                f.taxDef = -amountOf(st_.rothAmt);
                f.taxFree = amountOf(st_.rothAmt);
                f.start = f.end = st_.rothDate;
                f.taxed = true;
                break;
        }
        return f;
    };
    for (int g = 0; g < kEventGroups; ++g) {
        if (actions[g] != EventAction::Delete) continue;
        ev.curEvent = static_cast<short>(ev.findEvent(std::string(kNamedEvents[g])));
        ev.deleteEvent();
    }
    for (int g = 0; g < kEventGroups; ++g) {
        EventFields f = fieldsOf(g);
        if (actions[g] == EventAction::Append) {
            ev.appendEvent(f);
        } else if (actions[g] == EventAction::Store) {
            ev.curEvent = static_cast<short>(ev.findEvent(f.name));
            f.note = "*";
            ev.storeEvent(f);
        }
    }

    // Birth date, age and the life expectancy.
    p.birthDate = st_.birthDt;
    p.curAge = static_cast<float>(myAge());
    p.yearsToRet = st_.retAge - p.curAge;
    doc_.controls.deathText = numberText(st_.lifeExp);

    host.makeCurrent();
    doc_.app.interviewDone = true;
    host.setBusyPointer(false);
    host.initFields();
    host.processPendingEvents();
    return true;
}

}  // namespace kv
