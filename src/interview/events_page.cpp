// The Loans and Financial Events page: the four named events (mortgage,
// college, inheritance, Roth conversion) with their dates, amounts, answers
// and edited marks, and "Create your own Event...".

#include "engine/engine.h"
#include "interview/box_table.h"
#include "interview/entry_reading.h"
#include "interview/interview_rules.h"
#include "interview/interview_texts.h"
#include "model/format.h"
#include "model/plan_document.h"

namespace kv {

namespace {

template <class State>
auto* datePointer(State& st, InterviewBox box) {
    switch (box) {
        case InterviewBox::mtgDate: return &st.mtgDate;
        case InterviewBox::clgFrom: return &st.clgFrom;
        case InterviewBox::clgTo: return &st.clgTo;
        case InterviewBox::ihtDate: return &st.ihtDate;
        case InterviewBox::rothDate: return &st.rothDate;
        default: return static_cast<decltype(&st.mtgDate)>(nullptr);
    }
}

template <class State>
auto* amountPointer(State& st, InterviewBox box) {
    switch (box) {
        case InterviewBox::mtgAmt: return &st.mtgAmt;
        case InterviewBox::clgAmt: return &st.clgAmt;
        case InterviewBox::ihtAmt: return &st.ihtAmt;
        case InterviewBox::rothAmt: return &st.rothAmt;
        default: return static_cast<decltype(&st.mtgAmt)>(nullptr);
    }
}

}  // namespace

Date* InterviewRules::eventDate(InterviewBox box) { return datePointer(st_, box); }
const Date* InterviewRules::eventDate(InterviewBox box) const { return datePointer(st_, box); }
std::string* InterviewRules::eventAmount(InterviewBox box) { return amountPointer(st_, box); }
const std::string* InterviewRules::eventAmount(InterviewBox box) const { return amountPointer(st_, box); }

LeaveResult InterviewRules::leaveEvent(const BoxSpec& info, const std::string& text) {
    LeaveResult r;
    if (std::string* amount = eventAmount(info.id)) {
        double v = 0;
        if (!parseBoxNumber(text, v)) {
            r.refuse("Amount must be numeric", InterviewBox::None);
        } else if (v < 0) {
            // A negative payment or expense would turn the event into income.
            r.refuse("Amount cannot be negative", InterviewBox::None);
        } else if (beyondBoxAmount(v)) {
            r.refuse(boxAmountLimitText("Amount"), InterviewBox::None);
        } else {
            *amount = formatMoney(v);
        }
    } else if (Date* date = eventDate(info.id)) {
        std::string entry = text;
        InterviewNotice message;
        if (!checkDate(entry, message)) {
            r.check = Check::refuse(message.text, message.title);
            r.messages.push_back(message);
            r.focus = info.id;
            return r;
        }
        readDateOrYear(entry, *date);
        if (info.id == InterviewBox::clgTo && st_.clgFrom > st_.clgTo) {
            r.refuse("End Date cannot be earlier than Start Date.", InterviewBox::clgFrom, "Event");
            st_.clgTo = st_.clgFrom;
        }
    }
    // Rewriting the box in its display form is a change of its text.
    if (displayText(info.id) != text) markEdited(info.id);
    return r;
}

void InterviewRules::setEventAnswer(EventGroup group, bool yes) {
    st_.eventYes[groupIndex(group)] = yes;
    st_.eventAnswered[groupIndex(group)] = true;
}

bool InterviewRules::createOwnEvent(bool editorOpenOnExistingEvent) {
    // An editor open on an existing event keeps it: it is only brought forward.
    if (editorOpenOnExistingEvent) return false;
    doc_.events.curEvent = 0;
    return true;
}

void InterviewRules::populateFrame5() {
    const FinancialEvents& ev = doc_.events;
    const Plan& p = doc_.plan;
    auto sumOf = [&ev](int i) {
        return static_cast<double>(ev.evGeneric[i]) + ev.evTaxDef[i] + ev.evTaxable[i] + ev.evTaxFree[i];
    };
    for (int g = 0; g < kEventGroups; ++g) {
        const int i = ev.findEvent(std::string(kNamedEvents[g]));
        // An event made or deleted since the page read it is not the one it showed.
        if (i <= 0) {
            st_.eventShown[g] = false;
            continue;
        }
        // What the user edited or answered on the page stays as the user left it.
        if (st_.eventEdited[g] || st_.eventAnswered[g]) continue;
        switch (static_cast<EventGroup>(g)) {
            case EventGroup::Mortgage:
                st_.mtgDate = eventEndDate(ev, p, i);
                st_.mtgAmt = formatMoney(-sumOf(i));
                break;
            case EventGroup::College:
                st_.clgFrom = eventStartDate(ev, p, i);
                st_.clgTo = eventEndDate(ev, p, i);
                st_.clgAmt = formatMoney(-sumOf(i));
                break;
            case EventGroup::Inheritance:
                st_.ihtDate = eventStartDate(ev, p, i);
                st_.ihtAmt = formatMoney(sumOf(i));
                break;
            case EventGroup::Roth:
                st_.rothDate = eventStartDate(ev, p, i);
                st_.rothAmt = formatMoney(ev.evTaxFree[i]);
                break;
        }
        st_.eventYes[g] = true;
        st_.eventShown[g] = true;
    }
}

}  // namespace kv
