/*
 * Implements the rules of the Financial Event editor: each user action runs a step that updates
 * the EventForm the dialog shows, and Save and Delete return an EditorOutcome for the dialog to
 * carry out instead of touching the Planner directly. load() clears the form and fills it from the
 * events table, and only then sets it visible, so the steps it runs show no Changed caption,
 * warnings, beeps or rate readjustments. Most steps hold an Operation; while one is open, repeated
 * warnings are told once and the first refusal is kept with the control to focus. Save commits
 * every box, checks the name, note and dates, converts amounts to today's dollars and stores them;
 * Delete removes the open event.
 */
#include "editors/event_editor_rules.h"

#include <cmath>

#include "editors/box_entry.h"
#include "editors/event_advice.h"
#include "editors/stored_text.h"
#include "editors/wizard_types.h"
#include "engine/money_rules.h"
#include "model/format.h"
#include "model/plan_document.h"
#include "model/text.h"

namespace kv {

namespace {

constexpr const char* kSaveTitle = "Event";
constexpr const char* kChangedCaption = "Financial Event - Changed";
constexpr const char* kCaption = "Financial Event";

constexpr const char* kAmountNotNumeric = "Amount must be numeric";
constexpr const char* kPercentNotNumeric = "Percent must be numeric";
constexpr const char* kLateContribution =
    "Warning: The IRS does not normally allow you to make contributions to tax-deferred savings "
    "plans after age 70.5.";
constexpr const char* kNoName = "This event must have a name.";
constexpr const char* kDuplicateName =
    "You already have an event by this name.  New event names must be unique.";
constexpr const char* kEndBeforeStart =
    "Warning:  The End Date is earlier than the Start Date.  When this is true, the event will not "
    "occur.  Continue saving event?";
constexpr const char* kDeleteQuestion = "Delete this event?";
constexpr const char* kTableFull =
    "The plan already holds 41 Financial Events, the most it can hold.  Delete an event before "
    "adding another.";
constexpr const char* kEventGone = "This event is no longer in the plan.";
constexpr const char* kTooLargeToStore =
    "The amounts of this event are too large to store.  Enter smaller amounts, a nearer start date "
    "or a lower inflation rate.";

// Position of a box in the form's four-entry amount arrays.
int idx(AmountBox box) { return static_cast<int>(box); }

// Words for the box in its size-limit refusal; the final return only covers a value outside the
// four named boxes.
const char* amountDescription(AmountBox box) {
    switch (box) {
        case AmountBox::TaxDef: return "Tax-deferred amount";
        case AmountBox::Taxable: return "Taxable amount";
        case AmountBox::TaxFree: return "Tax-free amount";
        case AmountBox::Generic: return "Generic amount";
    }
    return "Amount";
}

// Control that takes the focus when this box's amount is refused.
EditorFocus amountFocus(AmountBox box) {
    switch (box) {
        case AmountBox::TaxDef: return EditorFocus::TaxDefBox;
        case AmountBox::Taxable: return EditorFocus::TaxableBox;
        case AmountBox::TaxFree: return EditorFocus::TaxFreeBox;
        case AmountBox::Generic: return EditorFocus::GenericBox;
    }
    return EditorFocus::None;
}

}  // namespace

// Scope guard for one user action: nested steps each raise depth_, and only when the outermost one
// ends are the once-only warnings forgotten and the first refusal cleared, so the next action
// starts fresh.
class EventEditor::Operation {
public:
    explicit Operation(EventEditor& e) : e_(e) { ++e_.depth_; }
    ~Operation() {
        if (--e_.depth_ == 0) {
            e_.warned_.clear();
            e_.firstRefusal_ = Check::accept();
        }
    }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

private:
    EventEditor& e_;
};

EventEditor::EventEditor(PlanDocument& doc, EditorUi& ui, const Clock& clock)
    : doc_(doc), ui_(ui), clock_(clock) {}

// Every notice from these rules uses the exclamation icon; the title defaults to whatever the
// header gives.
void EventEditor::tell(const std::string& text, const std::string& title) {
    ui_.tell(Notice{text, title, NoticeIcon::Exclamation});
}

// A Check is true while it accepts, so only the first refusal in an operation is recorded; later
// ones keep the earlier message and focus.
void EventEditor::noteRefusal(const Check& refusal, EditorFocus focus) {
    if (firstRefusal_) {
        firstRefusal_ = refusal;
        refusalFocus_ = focus;
    }
}

// The set insert fails for a text already told in this operation, so a warning reached through
// several nested commits shows once.
void EventEditor::warnOnce(const std::string& text) {
    if (!warned_.insert(text).second) return;
    tell(text);
}

// Returns whether the field really changed, so callers mark the form Changed only on a real
// change.
bool EventEditor::setText(std::string& field, const std::string& text) {
    if (field == text) return false;  // an unchanged text runs no change step
    field = text;
    return true;
}

// Age in years at the day number, counted from the plan's birth date.
double EventEditor::ageAt(Date date) const { return (date - doc_.plan.birthDate) / kDaysPerYear; }

// ---------------------------------------------------------------------------
// Opening, defaults and loading

void EventEditor::load() {
    // Opens on curEvent when it names a stored event; any other value gives index 0, a new event
    // filled with defaults.
    const Operation op(*this);
    const FinancialEvents& ev = doc_.events;
    const int e = ev.curEvent;
    form_ = EventForm{};
    lateWarned_.reset();
    form_.eventIndex = e >= 1 && e <= ev.eventCount ? e : 0;
    // Runs while the form is still invisible, so its steps leave the caption alone and raise no
    // late-contribution warning, advice beep or rate readjustment.
    Reset();
    form_.visible = true;
    form_.caption = kCaption;
}

void EventEditor::activate() {
    const Operation op(*this);
    // Choosing the type again calls change(), which would mark the form Changed; the caption is
    // saved and restored around it.
    const std::string caption = form_.caption;
    if (form_.inflType != kNoInflationType) selectInflationType(form_.inflType);
    form_.caption = caption;
}

void EventEditor::change() {
    if (form_.visible) form_.caption = kChangedCaption;
}

void EventEditor::clear() {
    const Operation op(*this);
    // Defaults for a new event: named Event, a one-time event today with the end a year later,
    // base inflation, zero generic amount, taxed and inflation-adjusted.
    const Date today = clock_.today();
    form_.adviceNote.clear();
    setNameText("Event");
    setNoteText("");
    form_.startDate = today;
    form_.endDate = today + 365;
    setStartText(shortDateText(form_.startDate));
    setEndText(shortDateText(form_.endDate));
    form_.deleteVisible = false;
    selectInflationType(kBaseInflation);
    form_.eventRate = 0;
    // readjust() returns early while invisible, so the rate the boxes are expressed in is recorded
    // here.
    form_.appliedRate = getRate();
    for (AmountBox box : kAmountBoxes) setAmountText(box, "0");
    captureAmounts();
    // Defaults are entered in today's dollars; switching converts any shown amounts first.
    if (form_.actualDollars) selectTodaysDollars();
    setInflationChecked(true);
    setTaxChecked(true);
    form_.penaltyOn = false;
    selectStartMode(kStartFixedDate);
    selectEndMode(kEndFixedDate);
    pointOption_Click();
    optionGen_Click();
    form_.defaultButton = EditorDefault::Wizard;
}

void EventEditor::Reset() {
    const Operation op(*this);
    // Clears first so a new event, or any field the stored event leaves out, keeps the defaults.
    clear();
    const FinancialEvents& ev = doc_.events;
    const int e = form_.eventIndex;
    if (e >= 1 && e <= ev.eventCount) {
        setNameText(ev.evName[e]);
        setNoteText(ev.evNote[e]);

        // Starts and ends stored as the special age day numbers reopen in their age modes rather
        // than as a date.
        if (ev.evStart[e] == kRetirementAgeDate) {
            selectStartMode(kStartRetirementAge);
        } else if (ev.evStart[e] == kDistStartAgeDate) {
            selectStartMode(kStartDistStartAge);
        } else {
            setStartText(shortDateText(ev.evStart[e]));
            commitStart();
        }

        if (ev.evEnd[e] == kRetirementAgeDate) {
            selectEndMode(kEndRetirementAge);
        } else if (ev.evEnd[e] == kDistStartAgeDate) {
            selectEndMode(kEndDistStartAge);
        } else if (ev.evToDeath[e]) {
            selectEndMode(kEndUntilDeath);
        } else {
            setEndText(shortDateText(ev.evEnd[e]));
            commitEnd();
        }

        setAmountText(AmountBox::TaxDef, numberText(ev.evTaxDef[e]));
        setAmountText(AmountBox::Taxable, numberText(ev.evTaxable[e]));
        setAmountText(AmountBox::TaxFree, numberText(ev.evTaxFree[e]));
        setAmountText(AmountBox::Generic, numberText(ev.evGeneric[e]));
        captureAmounts();

        // Amounts in any of the three categories, rounded to whole dollars, select Specify;
        // otherwise the generic option from clear() stays.
        if (roundHalfEven(form_.committedAmount(AmountBox::TaxFree)) != 0 ||
            roundHalfEven(form_.committedAmount(AmountBox::Taxable)) != 0 ||
            roundHalfEven(form_.committedAmount(AmountBox::TaxDef)) != 0) {
            optionSpec_Click();
        }

        setTaxChecked(ev.evTaxed[e]);
        setPenaltyChecked(ev.evPenalty[e]);
        setInflationChecked(ev.evInflAdj[e]);

        // An event whose start and end differ is a period; equal day numbers mean a one-time
        // event.
        if (ev.evStart[e] != ev.evEnd[e]) {
            periodOption_Click();
            if (ev.evToDeath[e]) selectEndMode(kEndUntilDeath);
        } else {
            pointOption_Click();
        }

        form_.eventRate = ev.evInflRate[e];
        // The stored type is a float: 1 selects offset, 2 fixed rate, anything else base
        // inflation.
        const float type = ev.evInflType[e];
        selectInflationType(type == 1.0f ? kInflationOffset : type == 2.0f ? kFixedRate : kBaseInflation);
        form_.appliedRate = getRate();

        // Amounts are stored in today's dollars; opening an event entered in actual dollars
        // converts the shown amounts forward to its start date.
        if (ev.evFutureDollars[e]) {
            selectActualDollars();
        } else {
            selectTodaysDollars();
        }

        form_.deleteVisible = true;
        form_.wizardCaption = "Event Wizard...";
        // The wizard button is enabled only when the name maps to a nonzero wizard type.
        form_.wizardEnabled = wizardTypeNumber(form_.nameTxt) != 0;
        form_.defaultButton = EditorDefault::Save;
    }
    // These run even when the setters skipped an unchanged box, so the applied tax and inflation
    // flags always follow the check boxes.
    inflationCheckStep();
    taxCheckStep();
}

// ---------------------------------------------------------------------------
// Text change steps

void EventEditor::setNameText(const std::string& text) {
    if (setText(form_.nameTxt, text)) change();
}

void EventEditor::setNoteText(const std::string& text) {
    if (setText(form_.noteTxt, text)) change();
}

void EventEditor::setStartText(const std::string& text) {
    if (setText(form_.startYearTxt, text)) change();
}

void EventEditor::setEndText(const std::string& text) {
    if (setText(form_.endYearTxt, text)) change();
}

void EventEditor::setRateText(const std::string& text) {
    if (setText(form_.rateTxt, text)) change();
}

// Any amount change reruns the tax advice, since it reads the boxes' text.
void EventEditor::setAmountText(AmountBox box, const std::string& text) {
    if (!setText(form_.amountTxt[idx(box)], text)) return;
    enableTaxChk();
    change();
}

// After the name box is left, Enter means Save instead of the wizard.
void EventEditor::leaveName() { form_.defaultButton = EditorDefault::Save; }

// ---------------------------------------------------------------------------
// Dates

Check EventEditor::acceptDate(std::string& entry, Date& out, const std::string& what) {
    // An accepted entry rewrites the caller's text into its normal form; each refusal is told to
    // the user and also returned.
    const DateEntry d = readDateEntry(entry);
    switch (d.kind) {
        case DateEntry::Kind::Accepted:
            entry = d.text;
            out = d.date;
            return Check::accept();
        case DateEntry::Kind::NegativeYear:
            tell("Year cannot be negative");
            return Check::refuse("Year cannot be negative");
        case DateEntry::Kind::OutOfRange:
            tell(dateRangeMessage(what));
            return Check::refuse(dateRangeMessage(what));
        case DateEntry::Kind::NotADate: break;
    }
    const char* message = "Year must be numeric or date must be entered as mm/dd/yy or mm-dd-yy";
    tell(message);
    return Check::refuse(message);
}

// Validates a date entry without keeping the date it reads.
Check EventEditor::checkDate(std::string& entry, const std::string& what) {
    Date ignored = 0;
    return acceptDate(entry, ignored, what);
}

Check EventEditor::commitStart() {
    const Operation op(*this);
    const Plan& p = doc_.plan;
    Check result;
    // In the age mode the box holds an age counted from the birth date; once read, the box shows
    // the resulting date and the mode falls back to a fixed date.
    if (form_.startMode == kStartFixedAge) {
        result = readYearsEntry(form_.startYearTxt, p.birthDate, 0, "Start Date", form_.startDate);
        if (!result.message.empty()) tell(result.message);
        setStartText(shortDateText(form_.startDate));
        selectStartMode(kStartFixedDate);
    } else {
        std::string entry = form_.startYearTxt;
        Date d = 0;
        result = acceptDate(entry, d, "Start Date");
        // A refused date keeps the previous start, and the box is rewritten with that previous
        // date.
        if (result) form_.startDate = d;
        setStartText(shortDateText(form_.startDate));
    }
    if (!result) noteRefusal(result, EditorFocus::StartBox);
    form_.startAgeLbl = formatRate(ageAt(form_.startDate));
    // A one-time event ends where it starts, so its end box copies the start text and is read as a
    // date, whatever end mode is selected.
    if (form_.visible && !form_.period) {
        setEndText(form_.startYearTxt);
        commitEndBox(true);
    }
    setDurLbl();
    enableTaxChk();
    // The start decides whether a tax-deferred contribution falls after age 70.5, so that amount
    // is recommitted to warn again.
    commitAmount(AmountBox::TaxDef);
    return result;
}

Check EventEditor::commitEnd() { return commitEndBox(false); }

// asDate forces the box to be read as a date; otherwise in the age mode the number counts from the
// birth date and in the number-of-years mode from the committed start date.
Check EventEditor::commitEndBox(bool asDate) {
    const Operation op(*this);
    const Plan& p = doc_.plan;
    Check result;
    const bool byAge = form_.endMode == kEndFixedAge;
    const bool byYears = form_.endMode == kEndNumberOfYears;
    if (!asDate && (byAge || byYears)) {
        result = readYearsEntry(form_.endYearTxt, byAge ? p.birthDate : form_.startDate, 0, "End Date",
                                form_.endDate);
        if (!result.message.empty()) tell(result.message);
        setEndText(shortDateText(form_.endDate));
        selectEndMode(kEndFixedDate);
    } else {
        std::string entry = form_.endYearTxt;
        Date d = 0;
        result = acceptDate(entry, d, "End Date");
        if (result) form_.endDate = d;
        setEndText(shortDateText(form_.endDate));
    }
    if (!result) noteRefusal(result, EditorFocus::EndBox);
    form_.endAgeLbl = formatRate(ageAt(form_.endDate));
    setDurLbl();
    commitAmount(AmountBox::TaxDef);
    return result;
}

// Days between start and end divided by kDaysPerYear, shown to tenths and followed by two spaces
// and Years.
void EventEditor::setDurLbl() {
    form_.durLbl = formatTenths((form_.endDate - form_.startDate) / kDaysPerYear) + "  Years";
}

void EventEditor::selectStartMode(int mode) {
    // Modes outside the list's range are ignored; modeBoxFor decides the box's text, whether it is
    // editable and whether it is committed at once.
    if (mode < kStartFixedDate || mode > kStartDistStartAge) return;
    const Operation op(*this);
    form_.startMode = mode;
    const ModeBox box = modeBoxFor(doc_.plan, false, mode, form_.startDate, form_.startDate);
    form_.startBoxEnabled = box.enabled;
    setStartText(box.text);
    if (box.commit) commitStart();
    change();
}

void EventEditor::selectEndMode(int mode) {
    // Same as the start mode, but the box is worked out with the committed start as the base.
    if (mode < kEndFixedDate || mode > kEndUntilDeath) return;
    const Operation op(*this);
    form_.endMode = mode;
    const ModeBox box = modeBoxFor(doc_.plan, true, mode, form_.endDate, form_.startDate);
    form_.endBoxEnabled = box.enabled;
    setEndText(box.text);
    if (box.commit) commitEnd();
    change();
}

// ---------------------------------------------------------------------------
// Amounts

Check EventEditor::commitAmount(AmountBox box) {
    const Operation op(*this);
    const int i = idx(box);
    double v = 0;
    Check result;
    // Text that does not parse or exceeds the box limit is refused; the amount committed before
    // stays.
    if (!parseBoxNumber(form_.amountTxt[i], v)) {
        result = Check::refuse(kAmountNotNumeric);
    } else if (beyondBoxAmount(v)) {
        result = Check::refuse(boxAmountLimitText(amountDescription(box)));
    }
    if (!result) {
        tell(result.message);
        noteRefusal(result, amountFocus(box));
    } else {
        form_.committed[i] = static_cast<float>(v);
        if (box == AmountBox::TaxDef) {
            const Plan& p = doc_.plan;
            // The day the person turns 70.5, from their current age at the plan date: at age 65 it
            // lies 5.5 years after the plan date.
            const Date age705 = p.planDate + (70.5 - p.curAge) * kDaysPerYear;
            if (v > 0 && form_.visible &&
                (form_.startDate > age705 || (form_.period && form_.endDate > age705))) {
                const LateContribution late{form_.committed[i], form_.startDate, form_.endDate, form_.period};
                // lateWarned_ holds the amount and dates last warned about, so recommitting the
                // same situation does not repeat the warning across actions; any change to them
                // warns again.
                if (lateWarned_ != late) warnOnce(kLateContribution);
                lateWarned_ = late;
            } else {
                lateWarned_.reset();
            }
        }
    }
    // Either way the box shows the committed amount, so a refused entry is replaced by the last
    // good value.
    setAmountText(box, formatMoney(form_.committed[i]));
    return result;
}

// Commits all four boxes, then the dates (which recommit the tax-deferred box), and returns the
// first refusal met during this operation.
Check EventEditor::captureAmounts() {
    const Operation op(*this);
    for (AmountBox box : kAmountBoxes) commitAmount(box);
    commitStart();
    commitEnd();
    return firstRefusal_;
}

bool EventEditor::shownAmount(AmountBox box, double& out) const {
    const int i = idx(box);
    // A box that shows its committed amount stands for that amount itself, not
    // for its whole dollars: an event opened in actual dollars then shows the
    // figures it was entered with.
    if (form_.amountTxt[i] == formatMoney(form_.committed[i])) {
        out = form_.committed[i];
        return true;
    }
    return parseBoxNumber(form_.amountTxt[i], out);
}

// Multiplies every readable box by (1 + rate/100)^years: at 3 percent over 2 years the factor is
// 1.0609, so 1000 becomes 1060.90.
void EventEditor::convertShown(double years) {
    const double f = std::pow(1.0 + getRate() / 100.0, years);
    for (AmountBox box : kAmountBoxes) {
        double v = 0;
        if (shownAmount(box, v)) setAmountText(box, formatMoney(v * f));
    }
}

// Converts from today's dollars to dollars at the event's start date; an unreadable box is left as
// typed.
void EventEditor::selectActualDollars() {
    if (form_.actualDollars) return;
    const Operation op(*this);
    convertShown((form_.startDate - doc_.plan.planDate) / kDaysPerYear);
    form_.actualDollars = true;
    change();
}

void EventEditor::selectTodaysDollars() {
    if (!form_.actualDollars) return;
    const Operation op(*this);
    // Negative years divide by the same factor, undoing the conversion to actual dollars.
    convertShown((doc_.plan.planDate - form_.startDate) / kDaysPerYear);
    form_.actualDollars = false;
    change();
}

void EventEditor::optionGen_Click() {
    const Operation op(*this);
    // The generic box takes the sum of what the four boxes show, so the sum is
    // in the dollars on screen whichever dollar option is selected.
    double sum = 0;
    for (AmountBox box : kAmountBoxes) {
        double v = 0;
        // A box that does not parse contributes its committed amount: 100, 200, 300 and 0 shown
        // give a generic amount of 600.
        sum += parseBoxNumber(form_.amountTxt[idx(box)], v) ? v : form_.committed[idx(box)];
    }
    setAmountText(AmountBox::Generic, numberText(sum));
    setAmountText(AmountBox::TaxDef, "0");
    setAmountText(AmountBox::Taxable, "0");
    setAmountText(AmountBox::TaxFree, "0");
    captureAmounts();
    form_.specifyCategories = false;
    change();
}

void EventEditor::optionSpec_Click() {
    form_.specifyCategories = true;
    change();
}

void EventEditor::setAmountLabels(bool annual) {
    const std::string prefix = annual ? "Annual " : "";
    form_.amountLabel[idx(AmountBox::TaxDef)] = prefix + "Change to Tax-Deferred Assets  $";
    form_.amountLabel[idx(AmountBox::Taxable)] = prefix + "Change to Taxable Assets  $";
    form_.amountLabel[idx(AmountBox::TaxFree)] = prefix + "Change to Tax-Free Assets  $";
    form_.amountLabel[idx(AmountBox::Generic)] = prefix + "Generic Change to Assets  $";
}

// Only labels and the flag change, so no Operation is needed.
void EventEditor::pointOption_Click() {
    form_.period = false;
    form_.startLabel = "Date";
    setAmountLabels(false);
    change();
}

void EventEditor::periodOption_Click() {
    const Operation op(*this);
    form_.period = true;
    form_.startLabel = "Start Date";
    setAmountLabels(true);
    setDurLbl();
    // A period's end date now counts for the age 70.5 warning, so the tax-deferred amount is
    // checked again.
    commitAmount(AmountBox::TaxDef);
    change();
}

// ---------------------------------------------------------------------------
// Event inflation

double EventEditor::getRate() const {
    switch (form_.inflType) {
        case kBaseInflation: return inflationBoxRate(doc_);
        case kInflationOffset: return inflationBoxRate(doc_) + form_.eventRate;
        case kFixedRate: return form_.eventRate;
        default: return 0;
    }
}

void EventEditor::selectInflationType(int type) {
    // Types outside the list's range are ignored; under base inflation the box shows the plan's
    // rate and is locked.
    if (type < kBaseInflation || type > kFixedRate) return;
    const Operation op(*this);
    form_.inflType = type;
    if (type == kBaseInflation) {
        setRateText(formatRate(inflationBoxRate(doc_)));
        form_.rateEnabled = false;
    } else {
        setRateText(formatRate(form_.eventRate));
        form_.rateEnabled = true;
        form_.rateToolTip =
            type == kInflationOffset ? "Offset added to base inflation for this event" : "Inflation rate for this event";
    }
    readjust();
    change();
}

Check EventEditor::commitRate() {
    // Only offset and fixed-rate modes read the box; under base inflation there is nothing to
    // commit.
    if (form_.inflType != kInflationOffset && form_.inflType != kFixedRate) return Check::accept();
    const Operation op(*this);
    double v = 0;
    Check result;
    if (!parseBoxNumber(form_.rateTxt, v)) {
        result = Check::refuse(kPercentNotNumeric);
    } else if (v > kMaxEventRate) {
        result = Check::refuse("Event inflation rate cannot exceed " + numberText(kMaxEventRate));
    } else if (v < kMinEventRate) {
        result = Check::refuse("Event inflation rate cannot be less than " + numberText(kMinEventRate));
    }
    if (!result) {
        tell(result.message);
        noteRefusal(result, EditorFocus::RateBox);
        // A refused rate puts the last accepted rate back in the box, so the box never shows a
        // rate that is not in force.
        setRateText(formatRate(form_.eventRate));
        return result;
    }
    form_.eventRate = static_cast<float>(v);
    setRateText(formatRate(form_.eventRate));
    readjust();
    return result;
}

// While invisible nothing is adjusted and appliedRate is left as it was, which is why clear() and
// Reset() set it themselves.
void EventEditor::readjust() {
    if (!form_.visible) return;
    const double r = getRate();
    // Only amounts in actual dollars depend on the rate; they are moved from the old rate to the
    // new one at the event's start date.
    if (form_.actualDollars) {
        for (AmountBox box : kAmountBoxes) {
            double v = 0;
            if (!shownAmount(box, v)) continue;
            setAmountText(box, formatMoney(adjustAmountForRates(doc_, v, form_.startDate, r, form_.appliedRate)));
        }
    }
    form_.appliedRate = r;
}

// ---------------------------------------------------------------------------
// Check boxes and the advice rule

void EventEditor::setInflationChecked(bool on) {
    // Each setter runs its step only on a real change; an unchanged value runs nothing.
    if (form_.inflationChk == on) return;
    form_.inflationChk = on;
    inflationCheckStep();
}

void EventEditor::setTaxChecked(bool on) {
    if (form_.taxChk == on) return;
    form_.taxChk = on;
    taxCheckStep();
}

void EventEditor::setPenaltyChecked(bool on) {
    if (form_.penaltyChk == on) return;
    form_.penaltyChk = on;
    penaltyCheckStep();
}

void EventEditor::inflationCheckStep() {
    form_.inflAdjOn = form_.inflationChk;
    change();
}

void EventEditor::taxCheckStep() {
    form_.taxedOn = form_.taxChk;
    enableTaxChk();
    change();
}

void EventEditor::penaltyCheckStep() {
    form_.penaltyOn = form_.penaltyChk;
    enableTaxChk();
    change();
}

// The person is young when their age at the start is under 59.5: current age 55 with a start 5
// years after the plan date gives 60, not young.
bool EventEditor::isYoungAtStart() const {
    // The date in the start box while it holds one, else the committed start
    // (the box may show an age).
    Date s = form_.startDate;
    const std::string& t = form_.startYearTxt;
    // Text containing a slash or dash is taken as a typed date that may not be committed yet; an
    // unparsable one falls back to the committed start.
    if (t.find_first_of("/-") != std::string::npos) {
        Date typed = 0;
        if (parseDateText(t, typed)) s = typed;
    }
    const Plan& p = doc_.plan;
    return p.curAge + (s - p.planDate) / kDaysPerYear < 59.5;
}

void EventEditor::enableTaxChk() {
    AdviceInput in;
    auto whole = [this](AmountBox box) {
        double v = 0;
        // The advice reads the boxes' whole dollars, rounded half to even; text that does not
        // parse counts as zero.
        return parseNumber(form_.amountTxt[idx(box)], v) ? roundHalfEven(v) : 0.0;
    };
    in.taxable = whole(AmountBox::Taxable);
    in.taxDef = whole(AmountBox::TaxDef);
    in.taxFree = whole(AmountBox::TaxFree);
    in.generic = whole(AmountBox::Generic);
    in.young = isYoungAtStart();
    in.taxChecked = form_.taxChk;
    in.penaltyChecked = form_.penaltyChk;
    const Advice a = adviseTax(in);
    form_.taxChkEnabled = a.taxEnabled;
    form_.penaltyChkEnabled = a.penaltyEnabled;
    // Clearing a box runs its step, and with it this rule once more.
    if (form_.taxChk && !a.taxChecked) setTaxChecked(false);
    if (form_.penaltyChk && !a.penaltyChecked) setPenaltyChecked(false);
    // Beeps only when a new advice note appears on a visible form, not when the same note stays.
    if (!a.note.empty() && form_.visible && a.note != form_.adviceNote) ui_.beep();
    form_.adviceNote = a.note;
}

// ---------------------------------------------------------------------------
// The wizard button

int EventEditor::wizardPreselect() const { return wizardTypeNumber(form_.nameTxt); }

void EventEditor::wizardClosed() { form_.defaultButton = EditorDefault::Save; }

// ---------------------------------------------------------------------------
// Save, Delete, Cancel

EditorOutcome EventEditor::cancel() {
    // Cancel stores nothing; the outcome only closes the editor.
    EditorOutcome out;
    out.closeEditor = true;
    return out;
}

void EventEditor::refuseWith(EditorOutcome& out, const Check& refusal, EditorFocus focus) {
    out.focus = focus;
    out.refusal = refusal;
}

// True only for the default name Event with every committed and shown amount zero; a box whose
// text does not parse counts as something entered.
bool EventEditor::nothingEntered() const {
    if (form_.nameTxt != "Event") return false;
    for (AmountBox box : kAmountBoxes) {
        double v = 0;
        if (form_.committedAmount(box) != 0) return false;
        if (!parseBoxNumber(form_.amount(box), v) || v != 0) return false;
    }
    return true;
}

EditorOutcome EventEditor::OKButton_Click() {
    const Operation op(*this);
    EditorOutcome out;
    FinancialEvents& ev = doc_.events;
    const int e = form_.eventIndex;
    const bool existing = e >= 1;

    // The index no longer names a stored event, for instance after events were deleted while the
    // editor was open.
    if (e < 0 || e > ev.eventCount) {
        tell(kEventGone, kSaveTitle);
        refuseWith(out, Check::refuse(kEventGone, kSaveTitle), EditorFocus::None);
        return out;
    }
    // Nothing typed into a new event: close as Cancel does. An existing event
    // is always saved, whatever its name.
    if (!existing && nothingEntered()) return cancel();
    // Checked before any commit, so a full table refuses before boxes are rewritten.
    if (!existing && ev.eventCount >= kMaxUserEvents) {
        tell(kTableFull, kSaveTitle);
        refuseWith(out, Check::refuse(kTableFull, kSaveTitle), EditorFocus::None);
        return out;
    }

    // Commit the boxes; a refused entry stops Save with everything as entered.
    // A commit also commits other boxes (the start box the tax-deferred box,
    // for one), so every refusal met on the way counts, not only the results.
    if (!form_.period) setEndText(form_.startYearTxt);
    // Each commit runs only while nothing has been refused, so the first refusal keeps its message
    // and the focus recorded by noteRefusal.
    firstRefusal_ = Check::accept();
    commitStart();
    if (firstRefusal_) commitEndBox(!form_.period);
    if (firstRefusal_) commitRate();
    for (AmountBox box : kAmountBoxes) {
        if (firstRefusal_) commitAmount(box);
    }
    if (!firstRefusal_) {
        refuseWith(out, firstRefusal_, refusalFocus_);
        return out;
    }

    const std::string name = trimSpaces(form_.nameTxt);  // outer blanks removed, as names are stored
    if (name.empty()) {
        tell(kNoName, kSaveTitle);
        refuseWith(out, Check::refuse(kNoName, kSaveTitle), EditorFocus::NameBox);
        return out;
    }
    if (Check c = checkStoredText(name, "The event name", kEventNameChars, false, kSaveTitle); !c) {
        tell(c.message, c.title);
        refuseWith(out, c, EditorFocus::NameBox);
        return out;
    }
    if (Check c = checkStoredText(form_.noteTxt, "The note", kEventNoteChars, true, kSaveTitle); !c) {
        tell(c.message, c.title);
        refuseWith(out, c, EditorFocus::None);
        return out;
    }
    const int k = ev.findEvent(name);
    // findEvent returning the event's own index is the event keeping its name; for a new event,
    // index 0, any match is a duplicate.
    if (k > 0 && k != e) {
        tell(kDuplicateName, kSaveTitle);
        refuseWith(out, Check::refuse(kDuplicateName, kSaveTitle), EditorFocus::NameBox);
        return out;
    }
    if (form_.startDate > form_.endDate &&
        !ui_.ask(Notice{kEndBeforeStart, kSaveTitle, NoticeIcon::None}, true)) {
        refuseWith(out, Check::refuse(""), EditorFocus::StartModeList);
        return out;
    }

    // The amounts in today's dollars. Under Today's Dollars every change of the
    // rate has already been applied to the boxes, so they hold today's dollars.
    const double r = getRate();
    const Plan& p = doc_.plan;
    std::array<double, 4> today{};
    for (AmountBox box : kAmountBoxes) {
        double v = 0;
        parseBoxNumber(form_.amount(box), v);
        // Amounts entered in actual dollars are discounted back to the plan date: at 3 percent
        // with a start 2 years after the plan date, 1060.90 becomes 1000.
        if (form_.actualDollars) v *= std::pow(1.0 + r / 100.0, (p.planDate - form_.startDate) / kDaysPerYear);
        // A value too large for a float is refused with the focus on its box, before any committed
        // amount changes.
        if (!fitsSingle(v)) {
            tell(kTooLargeToStore, kSaveTitle);
            refuseWith(out, Check::refuse(kTooLargeToStore, kSaveTitle), amountFocus(box));
            return out;
        }
        today[idx(box)] = v;
    }
    for (AmountBox box : kAmountBoxes) form_.committed[idx(box)] = static_cast<float>(today[idx(box)]);

    EventFields f;
    f.name = name;
    f.generic = form_.committedAmount(AmountBox::Generic);
    f.taxDef = form_.committedAmount(AmountBox::TaxDef);
    f.taxable = form_.committedAmount(AmountBox::Taxable);
    f.taxFree = form_.committedAmount(AmountBox::TaxFree);
    // Starts and ends tied to the plan's ages are stored as their special day
    // numbers, so they follow the ages; a one-time event ends where it starts,
    // special day number included.
    f.start = form_.startMode == kStartRetirementAge   ? kRetirementAgeDate
              : form_.startMode == kStartDistStartAge ? kDistStartAgeDate
                                                      : form_.startDate;
    if (form_.period) {
        f.end = form_.endMode == kEndRetirementAge   ? kRetirementAgeDate
                : form_.endMode == kEndDistStartAge ? kDistStartAgeDate
                                                    : form_.endDate;
        f.toDeath = form_.endMode == kEndUntilDeath;
    } else {
        f.end = f.start;
        f.toDeath = false;
    }
    f.inflAdj = form_.inflAdjOn;
    f.taxed = form_.taxedOn;
    f.penalty = form_.penaltyOn;
    f.futureDollars = form_.actualDollars;
    f.inflType = form_.inflType == kNoInflationType ? kBaseInflation : form_.inflType;
    f.inflRate = form_.eventRate;
    f.note = form_.noteTxt;

    ListChange item;
    item.name = name;
    if (existing) {
        // curEvent is set to the event before storeEvent, which takes no index.
        ev.curEvent = static_cast<short>(e);
        ev.storeEvent(f);
        item.kind = ListChange::Kind::Replace;
        item.item = e - 1;
        // The list's check mark follows the stored event's enabled flag; list items count from 0,
        // events from 1.
        item.checked = !ev.evOff[e];
    } else {
        // A note of "*" keeps the stored note; a new entry has none to keep.
        if (f.note == "*") ev.evNote[ev.eventCount + 1].clear();
        if (!ev.appendEvent(f)) {
            tell(kTableFull, kSaveTitle);
            refuseWith(out, Check::refuse(kTableFull, kSaveTitle), EditorFocus::None);
            return out;
        }
        // eventIndex follows curEvent after the append, so a later Save on this form replaces the
        // new event rather than adding another.
        form_.eventIndex = ev.curEvent;
        item.kind = ListChange::Kind::Append;
        item.item = ev.eventCount - 1;
        item.checked = !ev.evOff[ev.eventCount];
    }
    out.list.push_back(item);
    out.markUnsolved = true;
    // Only an edit of an existing event brings the Planner forward; a new event does not.
    out.bringPlannerToFront = existing;
    out.closeEditor = true;
    return out;
}

EditorOutcome EventEditor::delete_Click() {
    EditorOutcome out;
    FinancialEvents& ev = doc_.events;
    const int e = form_.eventIndex;
    // A new event, or one no longer stored, has nothing to delete and returns an empty outcome
    // that does nothing.
    if (e < 1 || e > ev.eventCount) return out;
    // The question defaults to No; declining leaves the editor open with nothing changed.
    if (!ui_.ask(Notice{kDeleteQuestion, "", NoticeIcon::Question}, false)) return out;
    // deleteEvent takes no index, so curEvent is pointed at the open event first.
    ev.curEvent = static_cast<short>(e);
    ev.deleteEvent();
    ListChange item;
    item.kind = ListChange::Kind::Remove;
    item.item = e - 1;
    out.list.push_back(item);
    out.markUnsolved = true;
    out.bringPlannerToFront = true;
    out.closeEditor = true;
    return out;
}

}  // namespace kv
