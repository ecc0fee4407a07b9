/*
 * Keeps the Financial Event Wizard's state in a WizardForm (page, type, texts, labels, enabled
 * buttons) and moves it through three pages over the plan document, reporting refusals through the
 * editor's UI. load resets the form and must run before the other steps; inWizardList calls it
 * when nothing is loaded. Text setters only store what the user typed, and the commit steps turn
 * those texts into dates, amounts and rates, putting the box text back to the last accepted value
 * when an entry is refused. finish commits every box it reads. It then either fills the event
 * editor with settings for the chosen type, or, for types from kTypeDeferredAnnuity on, writes two
 * or three linked events straight into the plan's event table.
 */
#include "editors/wizard_rules.h"

#include <array>
#include <cmath>
#include <vector>

#include "editors/box_entry.h"
#include "editors/event_editor_rules.h"
#include "editors/stored_text.h"
#include "editors/wizard_types.h"
#include "engine/plan_rules.h"
#include "model/format.h"
#include "model/plan_document.h"

namespace kv {

namespace {

// Page 1 help; showFrame puts it back in full each time page 1 is shown.
constexpr const char* kPage1Help =
    "Select an Event type.  This list provides a number of basic event types, and the Wizard will "
    "recommend settings for the type you choose, but you will be able to change what the Wizard "
    "recommends to make variations on these basic types.";
// Added to the help by addFinishInfo, which also makes Finish the default button.
constexpr const char* kFinishInfo =
    "When you click 'Finish', the Wizard will setup your Financial Event with its recommended "
    "settings.  You can make alterations to the Event now or at any time in the future, but you must "
    "click the 'Save Event' button to add it to your list of Events.";
// Refusal used by checkDate when a 72(t) date falls after age 59.5.
constexpr const char* kSeppTooOld = "You cannot start a 72(t) plan after you are 59\u00BD";

// 65 years of 365.25 days.
constexpr double kAge65Days = 23741.25;

// The name made unique among the user events other than `self` (the event the
// editor is open on, which may keep its own name).
std::string uniqueNameFor(const FinancialEvents& events, std::string name, int self) {
    // A copy, so that blanking the editor's own event name never touches the plan's table.
    FinancialEvents others = events;
    // `self` is a 1-based index; 0 or any out-of-range value excludes no event.
    if (self >= 1 && self <= others.eventCount) others.evName[self].clear();
    return others.uniqueEventName(name);
}

}  // namespace

// Side buttons appear only from page 2 on, and only for the 72(t), reverse-mortgage and the two
// loan types.
WizardSideButton WizardForm::sideButton() const {
    if (wizPage < 2) return WizardSideButton::None;
    switch (typeNum) {
        case kTypeSepp: return WizardSideButton::Sepp;
        case kTypeReverseMortgage: return WizardSideButton::ReverseMortgage;
        case kTypeLoanBorrow:
        case kTypeLoanLend: return WizardSideButton::Loan;
        default: return WizardSideButton::None;
    }
}

// Returns the yearly payment as 12 times a monthly amortized payment. For example, 12000 at 0%
// over exactly kDaysPerYear days gives m = 12, monthly 1000, and returns 12000.
double calcPmt(double principal, double ratePercent, Date start, Date end) {
    // Annual percent to a monthly fraction: 6 becomes 0.005.
    const double r = ratePercent / 1200.0;
    double m = (end - start) * 12.0 / kDaysPerYear;
    // Also turns a NaN term into 0, since NaN > 0 is false.
    if (!(m > 0)) m = 0;
    double monthly = 0;
    if (r > 0 && m > 0) {
        // The standard level-payment formula r·P / (1 − (1+r)^−m), rounded half-even.
        monthly = roundHalfEven(r * principal / (1.0 - std::pow(1.0 + r, -m)));
    } else if (m > 0) {
        monthly = principal / m;
    } else {
        // With no term the whole principal is paid in one year, so the result equals `principal`.
        monthly = principal / 12.0;
    }
    return 12.0 * monthly;
}

EventWizard::EventWizard(PlanDocument& doc, EditorUi& ui, const Clock& clock)
    : doc_(doc), ui_(ui), clock_(clock) {}

// Every refusal notice from the rules carries the exclamation icon.
void EventWizard::tell(const std::string& text, const std::string& title) {
    ui_.tell(Notice{text, title, NoticeIcon::Exclamation});
}

// ---------------------------------------------------------------------------
// Opening and the type

void EventWizard::load() {
    // Throws away everything from any earlier run.
    form_ = WizardForm{};
    loaded_ = true;
    const Date today = clock_.today();
    form_.eventAmount = 0;
    form_.interestRate = 0;
    // Start defaults to today and end to a year later, each passed through the same commit step as
    // the boxes.
    setStartText(shortDateText(today));
    commitStart();
    setEndText(shortDateText(today + 365));
    commitEnd();
    // Setting the amount text marks Finish enabled, so it must come before the reset below.
    setAmountText(formatMoney(form_.eventAmount));
    selectType(1);
    form_.wizPage = 1;
    // hideFrame then showFrame rebuilds page 1, replacing any finish text the amount step added to
    // the help.
    hideFrame();
    showFrame();
    // Modes are chosen after the dates exist, because modeBoxFor reads eventStart and eventEnd.
    selectStartMode(kStartFixedDate);
    selectEndMode(kEndFixedDate);
    // A fresh wizard cannot finish until the user changes the amount text.
    form_.finishEnabled = false;
}

// Returns whether `txt` names a wizard type; an unknown or empty name still selects type 1.
bool EventWizard::inWizardList(const std::string& txt) {
    if (!loaded_) load();
    // An empty name is not looked up; wizardTypeNumber gives 0 for a name it does not know.
    const int n = txt.empty() ? 0 : wizardTypeNumber(txt);
    selectType(n != 0 ? n : 1);
    return n != 0;
}

// Labels follow typeName, which may be text the user is still typing.
void EventWizard::updateTypeLabels() {
    const std::string& name = form_.typeName;
    form_.typeLabel = name;
    form_.descLabel = wizardTypeDescription(form_.typeNum);
    form_.startLabel = "Date of " + name;
    form_.endLabel = "End Date of " + name;
    form_.amountLabel = "Amount of " + name + "  $";
}

void EventWizard::selectType(int typeNum) {
    // Out-of-range numbers are ignored and leave the current type as it was.
    if (typeNum < 1 || typeNum > kWizardTypeCount) return;
    form_.typeNum = typeNum;
    form_.typeName = wizardTypeName(typeNum);
    updateTypeLabels();
}

// Typed text is kept as it stands; typeNum may be 0 until the box is left.
void EventWizard::setTypeText(const std::string& text) {
    form_.typeName = text;
    form_.typeNum = wizardTypeNumber(text);
    updateTypeLabels();
}

// On leaving the box an unknown name falls back to type 1, and a known one takes its listed
// spelling.
void EventWizard::leaveTypeBox() {
    const int n = wizardTypeNumber(form_.typeName);
    selectType(n != 0 ? n : 1);
}

// ---------------------------------------------------------------------------
// Pages

void EventWizard::hideFrame() {
    // Clears only Back and Next; showFrame switches on the ones its page needs, and Finish keeps
    // its state.
    form_.backEnabled = false;
    form_.nextEnabled = false;
}

// Appends to the help, so callers append it once per rebuild of helpLabel.
void EventWizard::addFinishInfo() {
    form_.helpLabel += std::string("\n\n") + kFinishInfo;
    form_.defaultButton = WizardButton::Finish;
}

// Sets the buttons, default button and help for the current page from the type; page 3 ends up
// with Next off, because nothing switches Next back on after hideFrame.
void EventWizard::showFrame() {
    const int t = form_.typeNum;
    const std::string& name = form_.typeName;
    switch (form_.wizPage) {
        case 1:
            form_.nextEnabled = true;
            form_.defaultButton = WizardButton::Next;
            form_.helpLabel = kPage1Help;
            break;
        case 2:
            form_.backEnabled = true;
            form_.nextEnabled = true;
            // Types 1–8 take one date; fillEditor gives them the editor's single-date option.
            if (t <= 8) {
                form_.helpLabel = "Enter the approximate date (or year) of the " + name +
                                  ".  You can set a fixed date or age, or you can tie the event to your "
                                  "Retirement Age or Distribution Start Age.";
            } else {
                // Period types relabel the start box on page 2.
                form_.startLabel = "Start Date of " + name;
                // From type 15 on the help also asks for an end date; finish then commits the end
                // box.
                if (t >= 15) {
                    form_.helpLabel = "Enter the approximate date (or year) the " + name +
                                      " will begin, and the approximate date (or year) the " + name +
                                      " will end.  You can set a fixed date or age, you can tie the event "
                                      "to begin or end at your Retirement Age or Distribution Start Age, "
                                      "or set the event to continue until your death.";
                } else {
                    form_.helpLabel = "Enter the approximate date (or year) the " + name +
                                      " will begin.  You can set a fixed date or age, or you can tie the "
                                      "event to begin at your Retirement Age or Distribution Start Age.";
                }
            }
            break;
        default: {
            form_.backEnabled = true;
            form_.defaultButton = WizardButton::Back;
            // Types 9–22 are yearly amounts.
            const bool annual = t >= 9 && t <= 22;
            form_.helpLabel = std::string("Enter the ") + (annual ? "annual " : "") + "amount of the " + name +
                              " in today's dollars.";
            // 72(t) amounts are not told to be prorated.
            if (annual && t != kTypeSepp) form_.helpLabel += "  It will be prorated for partial years.";
            // The finish text is added again because helpLabel was just rebuilt.
            if (form_.finishEnabled) addFinishInfo();
            // Linked types also ask for a rate, which calcPmt uses.
            if (t >= kTypeDeferredAnnuity) form_.helpLabel += "  Enter the annual interest rate for calculating payments.";
            break;
        }
    }
}

void EventWizard::next() {
    // Next has no effect when disabled or on the last page.
    if (!form_.nextEnabled || form_.wizPage >= 3) return;
    // Leaving page 1 settles the typed type name before the page depends on it.
    if (form_.wizPage == 1) leaveTypeBox();
    hideFrame();
    // Medicare has no date page, so it goes from page 1 straight to 3; the clamp keeps the page at
    // 3 or lower.
    form_.wizPage += form_.typeNum == kTypeMedicare ? 2 : 1;
    if (form_.wizPage > 3) form_.wizPage = 3;
    showFrame();
}

void EventWizard::back() {
    if (!form_.backEnabled || form_.wizPage <= 1) return;
    hideFrame();
    // Medicare goes back from 3 to 1; the clamp keeps the page at 1 or higher.
    form_.wizPage -= form_.typeNum == kTypeMedicare ? 2 : 1;
    if (form_.wizPage < 1) form_.wizPage = 1;
    showFrame();
}

// ---------------------------------------------------------------------------
// Texts

void EventWizard::setStartText(const std::string& text) { form_.startTxt = text; }

void EventWizard::setEndText(const std::string& text) { form_.endTxt = text; }

void EventWizard::setRateText(const std::string& text) { form_.rateTxt = text; }

void EventWizard::setAmountText(const std::string& text) {
    // Because equal text returns here, commitAmount rewriting the same formatted value does not
    // enable Finish.
    if (form_.amountTxt == text) return;  // an unchanged text runs no change step
    form_.amountTxt = text;
    // The first real change enables Finish and adds its help once.
    if (!form_.finishEnabled) addFinishInfo();
    form_.finishEnabled = true;
}

// ---------------------------------------------------------------------------
// Dates

Check EventWizard::checkDate(std::string& entry, const std::string& what) {
    // Checks a date entry, telling the user of any refusal; on success it rewrites `entry` to the
    // date text readDateEntry produced.
    const DateEntry d = readDateEntry(entry);
    Check result;
    switch (d.kind) {
        case DateEntry::Kind::Accepted: break;
        case DateEntry::Kind::NegativeYear: result = Check::refuse("Year cannot be negative"); break;
        case DateEntry::Kind::OutOfRange: result = Check::refuse(dateRangeMessage(what)); break;
        case DateEntry::Kind::NotADate:
            result = Check::refuse("Year must be numeric or entered as date", form_.typeName);
            break;
    }
    // Only a valid date is age-checked, and only on a 72(t) page. Age is (date −
    // planDate)/kDaysPerYear + curAge: at curAge 58, a date two years after the plan date gives
    // 60, which is refused.
    if (result && form_.sideButton() == WizardSideButton::Sepp) {
        const Plan& p = doc_.plan;
        if ((d.date - p.planDate) / kDaysPerYear + p.curAge > 59.5) result = Check::refuse(kSeppTooOld);
    }
    // A refused entry leaves `entry` as typed.
    if (!result) {
        tell(result.message, result.title);
        return result;
    }
    entry = d.text;
    return result;
}

// Commits the start or end box into its date; on refusal the date keeps its old value and the box
// shows that date again.
Check EventWizard::commitDateBox(bool end) {
    const Plan& p = doc_.plan;
    std::string& text = end ? form_.endTxt : form_.startTxt;
    Date& date = end ? form_.eventEnd : form_.eventStart;
    const int mode = end ? form_.endMode : form_.startMode;
    const std::string what = end ? "End Date" : "Start Date";
    Check result;
    // Age entries, and number-of-years entries for the end, become a fixed date, and the mode
    // switches back to fixed date.
    if (mode == kStartFixedAge || (end && mode == kEndNumberOfYears)) {
        // An age, or a number of years after the start, turns into a fixed date.
        const double years = mode == kEndNumberOfYears ? (form_.eventStart - p.birthDate) / kDaysPerYear : 0;
        result = readYearsEntry(text, p.birthDate, years, what, date);
        // Any message readYearsEntry returns is shown, whether or not the entry was accepted.
        if (!result.message.empty()) tell(result.message);
        text = shortDateText(date);
        if (end) {
            selectEndMode(kEndFixedDate);
        } else {
            selectStartMode(kStartFixedDate);
        }
        return result;
    }
    // Checked on a copy; the box then shows the committed date, which is the old one after a
    // refusal.
    std::string entry = text;
    result = checkDate(entry, what);
    // The copy now holds the normalized text from checkDate, which is read again to get its date.
    if (result) date = readDateEntry(entry).date;
    text = shortDateText(date);
    return result;
}

Check EventWizard::commitStart() { return commitDateBox(false); }

Check EventWizard::commitEnd() { return commitDateBox(true); }

void EventWizard::selectStartMode(int mode) {
    // Out-of-range modes are ignored.
    if (mode < kStartFixedDate || mode > kStartDistStartAge) return;
    form_.startMode = mode;
    // modeBoxFor decides whether the box is enabled, what it shows and whether that text is
    // committed at once.
    const ModeBox box = modeBoxFor(doc_.plan, false, mode, form_.eventStart, form_.eventStart);
    form_.startEnabled = box.enabled;
    setStartText(box.text);
    if (box.commit) commitStart();
}

void EventWizard::selectEndMode(int mode) {
    if (mode < kEndFixedDate || mode > kEndUntilDeath) return;
    form_.endMode = mode;
    const ModeBox box = modeBoxFor(doc_.plan, true, mode, form_.eventEnd, form_.eventStart);
    form_.endEnabled = box.enabled;
    setEndText(box.text);
    if (box.commit) commitEnd();
}

// Rounds the 72(t) term to whole calendar years: a start in 2030 with n = 5 gives 1/1/2030 to
// 12/31/2034. Any fractional part of n is dropped.
void EventWizard::setSeppEndDate() {
    // An unreadable start text falls back to the committed start date.
    const Date d = readBoxDate(form_.startTxt, form_.eventStart);
    const int year = yearOf(d);
    setStartText("1/1/" + std::to_string(year));
    // n whole calendar years from the start year on. (Counting n x 365.25 days
    // from a start on 1 January ends on 31 December of the year before, which
    // would cut the payments a year short.)
    const double n = seppYears(doc_, d);
    setEndText("12/31/" + std::to_string(year + static_cast<int>(n) - 1));
}

// Unlike checkDate, this tells the user nothing and changes nothing.
Date EventWizard::readBoxDate(const std::string& text, Date fallback) const {
    const DateEntry d = readDateEntry(text);
    return d.kind == DateEntry::Kind::Accepted ? d.date : fallback;
}

// ---------------------------------------------------------------------------
// Amount and rate

Check EventWizard::commitNumber(const std::string& text, const std::string& what, double limit,
                                const std::string& limitText, double& value) {
    // Accepts a number that is numeric, not negative and within `limit`; only an accepted value is
    // stored, and any refusal is told.
    double v = 0;
    Check result;
    if (!parseBoxNumber(text, v)) {
        result = Check::refuse(what + " must be numeric");
    } else if (v < 0) {
        result = Check::refuse(what + " cannot be negative");
    } else if (v > limit) {
        result = Check::refuse(what + " cannot exceed " + limitText);
    }
    if (!result) {
        tell(result.message);
    } else {
        value = v;
    }
    return result;
}

Check EventWizard::commitAmount() {
    const Check result =
        commitNumber(form_.amountTxt, "Amount", kMaxBoxAmount, formatMoney(kMaxBoxAmount), form_.eventAmount);
    // The box shows the stored amount again, so a refused entry reverts to the last accepted one.
    setAmountText(formatMoney(form_.eventAmount));
    return result;
}

Check EventWizard::commitRate() {
    const Check result =
        commitNumber(form_.rateTxt, "Rate", kMaxWizardRate, numberText(kMaxWizardRate), form_.interestRate);
    // As with the amount, the box shows the stored rate after every commit.
    setRateText(formatRate(form_.interestRate));
    return result;
}

// ---------------------------------------------------------------------------
// Finish

WizardOutcome EventWizard::finish(EventEditor& editor) {
    WizardOutcome out;
    // Finish has no effect until an amount change enabled it.
    if (!form_.finishEnabled) return out;
    // Finish on page 1 settles a typed type name first.
    if (form_.wizPage == 1) leaveTypeBox();
    const int t = form_.typeNum;
    // Records the refusal and the box to focus, and returns the outcome so far.
    auto stop = [&out](const Check& c, WizardFocus focus) {
        out.refusal = c;
        out.focus = focus;
        return out;
    };

    // Every entry Finish reads is checked as on leaving its box; a refused
    // entry stops Finish with nothing changed.
    if (t != kTypeMedicare) {
        // Medicare's start is not committed; fillEditor sets it to the age-65 date.
        if (Check c = commitStart(); !c) return stop(c, WizardFocus::StartBox);
    }
    // Only types from 15 on have an end date to commit.
    if (t >= 15) {
        if (Check c = commitEnd(); !c) return stop(c, WizardFocus::EndBox);
    }
    if (Check c = commitAmount(); !c) return stop(c, WizardFocus::AmountBox);
    if (Check c = commitRate(); !c) return stop(c, WizardFocus::RateBox);

    // Linked types write their events straight into the plan and do not fill the editor.
    if (t >= kTypeDeferredAnnuity) return appendLinkedEvents();

    // The editor is filled first; it is then told to capture its amounts and that the wizard has
    // closed.
    fillEditor(editor);
    editor.captureAmounts();
    editor.wizardClosed();
    out.closeWizard = true;
    out.editorFilled = true;
    return out;
}

// Resets the editor and applies the settings for the chosen type, copying the wizard's box texts
// rather than its committed dates.
void EventWizard::fillEditor(EventEditor& editor) {
    const Plan& p = doc_.plan;
    const int t = form_.typeNum;
    const double A = form_.eventAmount;
    const std::string plus = formatMoney(A);
    const std::string minus = formatMoney(-A);

    // Cleared first, so that settings from an earlier event do not carry over.
    editor.clear();
    // The event the editor is open on keeps its own name.
    editor.setNameText(uniqueNameFor(doc_.events, form_.typeName, editor.form().eventIndex));
    // A box left uncommitted (its row hidden for this type) may still hold an
    // age or a number of years; the editor then gets a fixed date in its place.
    const int startMode = form_.startMode == kStartFixedAge ? kStartFixedDate : form_.startMode;
    const int endMode =
        form_.endMode == kEndFixedAge || form_.endMode == kEndNumberOfYears ? kEndFixedDate : form_.endMode;
    editor.selectStartMode(startMode);
    editor.selectEndMode(endMode);
    // The general amount option is selected first; some types then switch to the specific one.
    editor.optionGen_Click();

    // Birth date plus 65 years, used as the end of health insurance and the start of Medicare.
    const std::string age65 = shortDateText(p.birthDate + kAge65Days);
    auto start = [&] { editor.setStartText(form_.startTxt); };
    auto end = [&] { editor.setEndText(form_.endTxt); };
    auto generic = [&](const std::string& amount) { editor.setAmountText(AmountBox::Generic, amount); };

    switch (t) {
        case 1:  // One-time Payment
            editor.pointOption_Click(); start(); generic(minus);
            break;
        case 2:  // Inheritance
        case 6:  // Home Sale
        case 8:  // Gift Received
            editor.pointOption_Click(); start(); generic(plus);
            break;
        case 3:  // Roth Conversion
            editor.pointOption_Click(); start(); editor.optionSpec_Click();
            editor.setAmountText(AmountBox::TaxDef, minus);
            editor.setAmountText(AmountBox::TaxFree, plus);
            editor.setTaxChecked(true);
            break;
        case 4:  // Qualified Early Distribution
        case 5:  // Non-qualified Early Distrib
            editor.pointOption_Click(); start(); editor.optionSpec_Click();
            editor.setAmountText(AmountBox::TaxDef, minus);
            editor.setAmountText(AmountBox::Taxable, plus);
            editor.setTaxChecked(true);
            if (t == 5) editor.setPenaltyChecked(true);
            break;
        case 7:  // Business Sale
            editor.pointOption_Click(); start(); generic(plus); editor.setTaxChecked(true);
            break;
        case 9:  // Fixed Income/Annuity
            editor.periodOption_Click(); start(); generic(plus);
            editor.setTaxChecked(true);
            editor.setInflationChecked(false);
            editor.selectEndMode(kEndUntilDeath);
            break;
        case 10:  // Spouse's Social Security
            editor.periodOption_Click(); start(); generic(plus);
            editor.selectEndMode(kEndUntilDeath);
            break;
        case kTypeSepp:
            // Rewrites the start and end texts before start() and end() copy them, so it must come
            // first.
            setSeppEndDate();
            editor.periodOption_Click(); start(); end(); editor.optionSpec_Click();
            generic(plus);
            editor.setAmountText(AmountBox::TaxDef, minus);
            editor.setInflationChecked(false);
            editor.setTaxChecked(true);
            break;
        case kTypeHealthInsurance:
            // Ends at 65, the date on which Medicare starts.
            editor.periodOption_Click(); start(); editor.setEndText(age65); generic(minus);
            editor.setInflationChecked(true);
            editor.selectInflationType(kFixedRate);
            editor.setRateText("8");
            break;
        case kTypeMedicare:
            editor.periodOption_Click(); editor.setStartText(age65); generic(minus);
            editor.setInflationChecked(true);
            editor.selectEndMode(kEndUntilDeath);
            break;
        case kTypeReverseMortgage:
            editor.periodOption_Click(); start(); generic(plus);
            editor.setInflationChecked(false);
            editor.setTaxChecked(false);
            editor.selectEndMode(kEndUntilDeath);
            break;
        // College costs are paid from tax-deferred assets when those assets cover the whole
        // estimate, and otherwise through the generic amount.
        case kTypeCollege: {
            editor.periodOption_Click(); start(); end(); editor.optionSpec_Click();
            editor.setInflationChecked(true);
            editor.selectInflationType(kFixedRate);
            editor.setRateText("8");
            // Paid from tax-deferred assets when they cover the whole estimate.
            const Date s = readBoxDate(form_.startTxt, form_.eventStart);
            const Date e = readBoxDate(form_.endTxt, form_.eventEnd);
            // Whole years of 365 days, rounded: a span of 4·365 days gives 4.
            const double years = roundHalfEven((e - s) / 365.0);
            // For example, 4 years × 10000 × 1.03 (3% base inflation) = 41200, compared with the
            // tax-deferred assets.
            const double estimate = years * A * (1.0 + p.baseInflation / 100.0);
            if (estimate < p.taxDefAssets) {
                editor.setAmountText(AmountBox::TaxDef, minus);
                editor.setTaxChecked(true);
            } else {
                generic(minus);
            }
            break;
        }
        case 16:  // Loan or Mortgage Payments
        case 17:  // Child Support Payments
        case 19:  // Alimony Payments
            editor.periodOption_Click(); start(); end(); generic(minus);
            editor.setInflationChecked(false);
            editor.setTaxChecked(false);
            break;
        case 18:  // Child Support Receipts
            editor.periodOption_Click(); start(); end(); generic(plus);
            editor.setInflationChecked(false);
            editor.setTaxChecked(false);
            break;
        case 20:  // Alimony Receipts
            editor.periodOption_Click(); start(); end(); generic(plus);
            editor.setInflationChecked(false);
            editor.setTaxChecked(true);
            break;
        case 21:  // Temporary Income
            editor.periodOption_Click(); start(); end(); generic(plus);
            editor.setInflationChecked(true);
            editor.setTaxChecked(true);
            break;
        default: break;
    }
}

// Builds two or three events that model the annuity or loan, appends them to a copy of the event
// table, and replaces the plan's table only if all of them succeed. It reports each new event as a
// list change.
WizardOutcome EventWizard::appendLinkedEvents() {
    WizardOutcome out;
    const Plan& p = doc_.plan;
    const int t = form_.typeNum;
    const double A = form_.eventAmount;
    const double R = form_.interestRate;
    const Date S = form_.eventStart;
    const Date E = form_.eventEnd;

    // A negative amount is money paid out; taxDef, when not 0, moves the opposite amount into or
    // out of tax-deferred assets; start equal to end makes a single-date event.
    struct Linked {
        const char* name;
        double generic;
        double taxDef;
        Date start;
        Date end;
        bool taxed;
        bool toDeath;
        const char* note;
    };
    std::vector<Linked> linked;
    // Every linked type pays over its term: one that ends at or before its
    // start would move the money in and never pay it back (or, for a lump
    // sum, leave its interest part undefined).
    if (!(E > S)) {
        const Check c = Check::refuse("The End Date of the " + form_.typeName +
                                      " must be later than its start date, so that its payments can be "
                                      "worked out.");
        tell(c.message);
        out.refusal = c;
        out.focus = WizardFocus::None;
        return out;
    }
    switch (t) {
        case kTypeDeferredAnnuity: {
            double V = 0;
            // May be fractional; the loop runs only for whole months.
            const double months = 12.0 * (E - S) / kDaysPerYear;
            // Each month adds a twelfth of the yearly amount and then earns a month's interest. At
            // R = 0, A = 1200 and 12 months, V comes to 1200.
            for (int k = 1; k <= months; ++k) V = (V + A / 12.0) * (1.0 + R / 1200.0);
            // Plan date plus the years from current age to the distribution start age, plus
            // distYears.
            const Date L = p.planDate + (p.distYears + p.distStartAge - p.curAge) * kDaysPerYear;
            // Pays the accumulated value out from the end of the purchase to L.
            const double P = calcPmt(V, R, E, L);
            linked = {{"Purchase Def Annuity", -A, A, S, E, false, false, "Annual payment to deferred annuity"},
                      {"Receive Def Annuity", P, -P, E, L, true, true,
                       "Proceeds from deferred annuity (amortized over life expectancy)"}};
            break;
        }
        case kTypeAnnuity: {
            const double P = calcPmt(A, R, S, E);
            const double Y = (E - S) / kDaysPerYear;
            // Yearly interest is the total paid minus the principal, spread over the years. With A
            // = 10000, Y = 5 and P = 2400, I = (12000 − 10000)/5 = 400, leaving 2000 nontaxable.
            const double I = (P * Y - A) / Y;
            linked = {{"Purchase Annuity", -A, 0, S, S, false, false, "Lump sum purchase of annuity"},
                      {"Nontaxable Annuity", P - I, 0, S, E, false, false,
                       "After-tax portion of annuity proceeds (amortized over specified term)"},
                      {"Taxable Annuity", I, 0, S, E, true, false,
                       "Taxable portion of annuity proceeds (amortized over specified term)"}};
            break;
        }
        case kTypeLoanBorrow: {
            // A borrowed loan does not split principal from interest.
            const double P = calcPmt(A, R, S, E);
            linked = {{"Receive Loan", A, 0, S, S, false, false, "Proceeds from taking a loan"},
                      {"Repay Loan", -P, 0, S, E, false, false, "Repayment of loan"}};
            break;
        }
        // Every other linked type is treated as lending, split into principal and taxable interest
        // in the same way as the annuity.
        default: {
            const double P = calcPmt(A, R, S, E);
            const double Y = (E - S) / kDaysPerYear;
            const double I = (P * Y - A) / Y;
            linked = {{"Make Loan", -A, 0, S, S, false, false, "Extending a loan to someone else"},
                      {"Repayment from Loan", P - I, 0, S, E, false, false, "Principal portion of loan repayment"},
                      {"Income from Loan", I, 0, S, E, true, false, "Taxable (interest) portion of loan repayment"}};
            break;
        }
    }

    // All of them or none: the events go into a copy of the table, which
    // replaces the plan's only when every one of them fits.
    const int room = kMaxUserEvents - doc_.events.eventCount;
    // Refuses before anything is written if the table lacks room for every event.
    if (static_cast<int>(linked.size()) > room) {
        const Check c = Check::refuse("A " + form_.typeName + " needs " + std::to_string(linked.size()) +
                                      " Financial Events, and the plan has room for " +
                                      std::to_string(room < 0 ? 0 : room) +
                                      " more.  Delete events before adding it.");
        tell(c.message);
        out.refusal = c;
        return out;
    }
    FinancialEvents events = doc_.events;
    std::vector<std::string> names;
    for (const Linked& l : linked) {
        // A refusal from fitsSingle stops Finish with the plan unchanged.
        if (!fitsSingle(l.generic) || !fitsSingle(l.taxDef)) {
            const Check c = Check::refuse("The payments of this " + form_.typeName +
                                          " are too large to store.  Enter a smaller amount or rate.");
            tell(c.message);
            out.refusal = c;
            out.focus = WizardFocus::AmountBox;
            return out;
        }
        std::string name = l.name;
        // The copy already holds the earlier linked events, so names made unique here differ from
        // one another as well.
        events.uniqueEventName(name);
        if (Check c = checkStoredText(name, "The event name \"" + name + "\"", kEventNameChars, false); !c) {
            tell(c.message);
            out.refusal = c;
            return out;
        }
        EventFields f;
        f.name = name;
        f.generic = l.generic;
        f.taxDef = l.taxDef;
        f.start = l.start;
        f.end = l.end;
        f.taxed = l.taxed;
        f.toDeath = l.toDeath;
        f.inflType = kBaseInflation;
        f.inflRate = p.baseInflation;
        f.note = l.note;
        if (!events.appendEvent(f)) return out;  // cannot happen: the room was checked
        names.push_back(name);
    }
    // 1-based index of the first new event.
    const int first = doc_.events.eventCount + 1;
    doc_.events = events;

    for (int i = first; i <= doc_.events.eventCount; ++i) {
        ListChange item;
        item.kind = ListChange::Kind::Append;
        // List items are 0-based, one less than the table index.
        item.item = i - 1;
        item.name = doc_.events.evName[i];
        item.checked = !doc_.events.evOff[i];
        out.editor.list.push_back(item);
    }
    // The editor closes, the plan is marked unsolved, and the wizard closes.
    out.editor.closeEditor = true;
    out.editor.markUnsolved = true;
    out.closeWizard = true;

    std::string message;
    // `names` follows the order of `linked`, so the indices match the events in each message.
    const auto quoted = [&names](int i) { return "'" + names[i] + "'"; };
    switch (t) {
        case kTypeDeferredAnnuity:
            message = "Two events have been created to model this annuity: " + quoted(0) + " and " + quoted(1) +
                      ".  You can edit these events directly to rename or make adjustments.  This is a "
                      "tax-deferred annuity that uses your Life Expectancy to calculate payments and a fixed "
                      "interest rate throughout purchase and distribution.  The terms of an annuity contract "
                      "can vary greatly.  Bear in mind there may be commissions, fees, and other costs "
                      "associated with this annuity which need to be accounted for in these events.";
            break;
        case kTypeAnnuity:
            message = "Three events have been created to model this annuity's purchase, its tax-free income, and "
                      "its taxable income respectively: " + quoted(0) + ", " + quoted(1) + ", and " +
                      quoted(2) + ".  You can edit these events directly to rename or make adjustments.";
            break;
        case kTypeLoanBorrow:
            message = "Two events have been created to model this loan: " + quoted(0) + " and " + quoted(1) +
                      ".  You can edit these events directly to rename or make adjustments.";
            break;
        default:
            message = "Three events have been created to model this loan and its principle and interest "
                      "repayment: " + quoted(0) + ", " + quoted(1) + ", and " + quoted(2) +
                      ".  You can edit these events directly to rename or make adjustments.";
            break;
    }
    // A plain notice, with no title or icon, unlike refusals.
    ui_.tell(Notice{message, "", NoticeIcon::None});
    return out;
}

}  // namespace kv
