/*
 * Holds the Algorithm Settings dialog as plain state, with no widgets: check marks, box texts,
 * spin-bar positions, list items, enabled flags and the pending values that Apply stores. open()
 * fills this state from the plan's settings. The user's edits (editBox, moveBar, clickCheck,
 * chooseItem and the option choosers) then update the pending values and mark the dialog changed,
 * and a box's value is committed or refused when leaveBox runs for it. apply() and ok() copy the
 * pending values into the plan and ask for a recalculation. optimize() runs the share search with
 * the dialog and the Planner held busy, then types the share it finds into the percent box. open()
 * has to run first, because each entry point other than cancel() does nothing while the form is
 * closed or busy.
 */
#include "editors/alg_settings_rules.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "editors/alg_settings_optimizer.h"
#include "engine/engine.h"
#include "engine/engine_host.h"
#include "engine/money_rules.h"
#include "engine/plan_rules.h"
#include "model/format.h"
#include "model/plan_document.h"
#include "planfile/plan_layout.h"

namespace kv {

namespace {

// From this age on the early-withdrawal options have nothing to do.
constexpr float kLateAge = 59.5f;
// Combo1 takes a new dependent only while it lists fewer than this.
constexpr std::size_t kMaxListedDependents = 30;

// open() shows this when the Interview's assets do not match the Planner's; the same mismatch also
// keeps the account lists and the current-allocation option disabled.
const char* const kMismatchMessage =
    "Certain options are unavailable because the asset information you have entered in the "
    "Interview does not match what you are using on the Planner.";
// Shown by probabilityClicked when the current allocation is chosen while the Interview and the
// Planner disagree.
const char* const kCurrentAllocationWarning =
    "You've elected to use your current asset allocation for Monte Carlo simulation, but the "
    "asset information you have entered in the Interview does not appear to be up-to-date.  It "
    "does not match what is on the Planner.  You should make sure the asset information is "
    "correct so that Kestrelvane correctly calculates your asset allocation.";
// early401kClicked shows this each time the early 401(k) box is ticked, but only once open() has
// made the dialog visible.
const char* const kEarly401kMessage =
    "IRS rules allow you to take penalty-free withdrawals from a 401k when you separate from your "
    "job, if you quit in or after the year you turn 55.  In order to take advantage of these "
    "penalty-free early distributions, two conditions must be met:"
    "\n\n"
    "1)  You must QUIT YOUR JOB NO EARLIER than the year you turn 55,"
    "\n\n"
    "2)  You must take the withdrawals from a qualified employer-sponsored retirement plan (e.g. "
    "401k, 403b, 457b).  NOT ALL COMPANY PLANS PERMIT SUCH WITHDRAWALS.  Check with your plan "
    "administrator to be sure YOUR plan permits these withdrawals.";
// checkBorrowRate's advice, given only when a new rate is well above the post-retirement ROI and
// borrowing is flexible.
const char* const kBorrowRateMessage =
    "When your interest rate for borrowing is much greater than your ROI, you may want to try "
    "disabling \"Allow flexible borrowing\" (try all ways).";
// addDependent refuses a new dependent with this once the list holds kMaxListedDependents items.
const char* const kNoMoreDependents = "Cannot add any more dependents";
// Asked by dependentChosen whenever a listed dependent is selected outside list filling; only OK
// deletes it.
const char* const kDeleteDependent = "Delete this dependent?";
const char* const kStartDateTitle = "Dependent Start Date";
const char* const kStartDatePrompt =
    "Adding a dependent adds a personal exemption to your tax deduction for each year between the "
    "dependent's start and end date.  Enter the date at which this deduction will begin (e.g. the "
    "date this person becomes your dependent):";
const char* const kEndDateTitle = "Dependent End Date";
const char* const kEndDatePrompt =
    "Enter the date at which this deduction should cease (e.g. the date this person will cease "
    "being your dependent):";
// Used both by the month box's own check and by apply's check of the pending month.
const char* const kMonthMessage = "Enter month as integer";
// Used both by the day box's own check and by apply's check of the pending month and day together.
const char* const kDayMessage = "Enter valid day of month";
// Shared by the early 401(k) amount, the minimum income and the 72(t) amount boxes.
const char* const kAmountNotNumeric = "Amount must be numeric";
const char* const kAmountNegative = "Amount cannot be negative";
// optimize shows this when no trial solved; the percent box is then left as it was.
const char* const kNoShareMessage =
    "Kestrelvane could not calculate a Net Retirement Income for any share of your tax-deferred "
    "assets, so the percent was left as it was.";

// Indexed by AlgBox value, so the order must follow the enum; the static_assert checks only the
// count, not the order.
constexpr const char* kBoxNames[] = {"moTxt",      "dayTxt",         "k401Txt",
                                     "taxAdjustTxt", "realityTxt",   "realityRateTxt",
                                     "loanRorTxt", "seppAgeTxt",     "iRateTxt",
                                     "factorTxt",  "pctTxt",         "amtTxt"};
// A box added to the enum without a name here fails this assertion at compile time.
static_assert(std::size(kBoxNames) == kAlgBoxCount);

// Indexed by AlgCheck value; as with the boxes, the order matters and only the count is asserted.
constexpr const char* kCheckNames[] = {"calendarChk",  "allowExemptChk",   "rothChk",
                                       "leaveDefChk",  "early401kChk",     "realityChk",
                                       "avoidPenaltyChk", "allowSeppChk",  "encourageSeppChk",
                                       "delaySeppChk", "seppConvertChk"};
static_assert(std::size(kCheckNames) == kAlgCheckCount);

// Indexed by AlgBar value.
constexpr const char* kBarNames[] = {"VScroll1", "VScroll2", "VScroll3",
                                     "VScroll4", "VScroll5", "VScroll6"};
static_assert(std::size(kBarNames) == kAlgBarCount);

// Each bar's lowest and highest position, in bar units. VScroll1, VScroll2, VScroll4 and VScroll5
// count tenths of their box's value: 5% interest is 50, 100% share is 1000, age 200 is 2000, and
// 100% borrowing is 1000. VScroll3 and VScroll6 count whole percents (-100..300 tax adjustment,
// 0..20 rate adjustment).
constexpr BarRange kBarRanges[] = {{0, 200}, {0, 1000}, {-100, 300}, {0, 2000}, {0, 1000}, {0, 20}};
static_assert(std::size(kBarRanges) == kAlgBarCount);

// Combo1 lists the dependents, Combo2 the 72(t) accounts, Combo3 the conversion ages and Combo4
// the early 401(k) account.
constexpr const char* kListNames[] = {"Combo1", "Combo2", "Combo3", "Combo4"};
static_assert(std::size(kListNames) == kAlgListCount);

// Indexed by AlgControl value; these are the controls whose enabled flag the form keeps.
constexpr const char* kControlNames[] = {
    "reportFrame", "withdrawFrame", "early401kFrame", "dependentsFrame", "rrpFrame", "seppFrame",
    "borrowFrame", "probFrame",
    "cancelBtn", "DefaultBtn", "HelpBtn", "ApplyBtn", "OKButton",
    "moLbl", "moTxt", "dayLbl", "dayTxt",
    "allowExemptChk",
    "early401kChk", "acct401kLbl", "Combo4", "k401Lbl", "k401Txt",
    "Combo1",
    "realityTxt", "realityRateTxt", "VScroll6",
    "allowSeppChk", "encourageSeppChk", "delaySeppChk", "seppAgeTxt", "VScroll4", "seppConvertChk",
    "Combo3",
    "Label1", "OptionRmd", "OptionAmort", "OptionAnn", "seppCalcBtn", "iRateLbl", "iRateTxt",
    "VScroll1", "factorLbl", "factorTxt", "Label4", "Label5", "pctTxt", "VScroll2", "optSeppBtn",
    "Label6", "amtTxt", "Label7",
    "Combo2",
    "OptionCurrent"};
static_assert(std::size(kControlNames) == kAlgControlCount);

// Turns an enum value (or an int) into an array index; the auto parameter makes this a template,
// so it serves every enum here.
std::size_t at(auto e) { return static_cast<std::size_t>(e); }

// A box's text as a number, the way every box but the month and day reads
// it: blank text counts as 0. False when the text is not a number, or is one
// beyond what the float setting holds.
bool boxNumber(const std::string& text, double& out) {
    // Only spaces and tabs: treated as an empty box, which reads as 0 rather than as a refusal.
    if (text.find_first_not_of(" \t") == std::string::npos) {
        out = 0;
        return true;
    }
    // The FLT_MAX bound lets callers cast the value to a float setting without overflow: "1e39"
    // parses but is refused here.
    return parseNumber(text, out) && std::fabs(out) <= FLT_MAX;
}

// Infinity counts as whole (its trunc is itself); NaN never does, since NaN equals nothing.
bool isWhole(double v) { return v == std::trunc(v); }

// The last day of a month as the day check counts it: February and any
// number that is not a month have 28.
int lastDayOfMonth(double month) {
    // A fractional month such as 2.5 is never whole, so it allows 28 days.
    if (!isWhole(month)) return 28;
    // Clamped before the cast so that a huge value cannot overflow int; -1 and 13 then fall into
    // the default, as 0 and 14 do. Example: month 1e10 clamps to 13 and allows 28 days.
    switch (static_cast<int>(std::clamp(month, -1.0, 13.0))) {
        case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
        case 4: case 6: case 9: case 11: return 30;
        default: return 28;
    }
}

// Whole numbers 1..12 only: 0, 13 and 6.5 are refused.
bool validMonth(double v) { return isWhole(v) && v >= 1 && v <= 12; }
// The day is judged against the given month: day 31 in month 4 is refused, and day 29 in month 2
// is always refused because February is held at 28.
bool validDay(double v, double month) { return isWhole(v) && v >= 1 && v <= lastDayOfMonth(month); }

// "$##,###,##0".
std::string dollarsText(double v) {
    // The sign follows the value rounded to the dollar, so -0.4 shows as "$0" rather than "-$0";
    // the digits come from the absolute value.
    std::string text = roundForDisplay(v, 0) < 0 ? "-$" : "$";
    text += formatMoney(std::fabs(v));
    return text;
}

// The balance named is the one the amount is checked against, which is the engine's tax-deferred
// balance at distribution start.
std::string tooMuchAmountMessage(double taxDefBal) {
    return "Amount cannot be more than the value of your tax-deferred assets at your Distribution "
           "Start Age (" +
           dollarsText(taxDefBal) + ")";
}

// "##%" and " Bracket": a bracket's rate (a fraction) as the floor option's caption.
std::string bracketCaption(float rate) {
    // The rate is a fraction: 0.15 becomes 15 and "15% Bracket"; 0.275 rounds to 28.
    return numberText(roundForDisplay(100.0 * static_cast<double>(rate), 0)) + "% Bracket";
}

// The stored codes: Current 1, Proposed 2 and Formula 0. open() reads 1 and 2 back and treats any
// other code as Formula.
float probMixOf(ProbChoice c) {
    switch (c) {
        case ProbChoice::Current: return 1;
        case ProbChoice::Proposed: return 2;
        case ProbChoice::Formula: break;
    }
    return 0;
}

// The stored levels: Eliminate 0, Minimize 1 and Flexible -1. open() reads 0 and 1 back and treats
// any other level as Flexible.
float borrowLevelOf(BorrowChoice c) {
    switch (c) {
        case BorrowChoice::Eliminate: return 0;
        case BorrowChoice::Minimize: return 1;
        case BorrowChoice::Flexible: break;
    }
    return -1;
}

// The input box asked again until its answer is empty (Cancel) or a date.
Date askDate(DependentDatePrompt& prompt, const char* title, const char* text,
             const std::string& proposal) {
    // Keeps asking, with the same proposal, until the user gives an answer that is blank or parses
    // as a date; text that is neither is simply asked for again.
    for (;;) {
        const std::string answer = prompt.ask(title, text, proposal);
        // A blank answer (what Cancel gives) returns 0, which both callers take as no date and
        // stop.
        if (answer.find_first_not_of(" \t") == std::string::npos) return 0;
        Date d = 0;
        if (parseDateText(answer, d)) return d;
    }
}

}  // namespace

// Name lookups by enum value; each index comes from a valid enumerator, since the tables match the
// enums' counts.
const char* boxName(AlgBox box) { return kBoxNames[at(box)]; }
const char* checkName(AlgCheck check) { return kCheckNames[at(check)]; }
const char* barName(AlgBar bar) { return kBarNames[at(bar)]; }
const char* listName(AlgList list) { return kListNames[at(list)]; }
const char* controlName(AlgControl control) { return kControlNames[at(control)]; }
BarRange barRange(AlgBar bar) { return kBarRanges[at(bar)]; }

// Refusals from the month and day boxes show no icon; every other box's refusal shows the
// exclamation icon.
PromptIcon refusalIcon(AlgBox box) {
    return box == AlgBox::moTxt || box == AlgBox::dayTxt ? PromptIcon::None : PromptIcon::Exclamation;
}

// These three bars write their box's text without setting a pending value, because boxChanged only
// moves their bar. Leaving one of them therefore runs its box's check, which commits or refuses
// the value. The other bars' boxes set their pending value while typing, so leaving those bars
// checks nothing.
std::optional<AlgBox> boxCheckedByBar(AlgBar bar) {
    switch (bar) {
        case AlgBar::VScroll1: return AlgBox::iRateTxt;
        case AlgBar::VScroll4: return AlgBox::seppAgeTxt;
        case AlgBar::VScroll5: return AlgBox::loanRorTxt;
        default: return std::nullopt;
    }
}

// Sets the enabled flags of the whole 72(t) group at once. Every control in the group goes off
// when 72(t) is not allowed. When it is allowed, each dependent row also needs its own condition:
// the delay tick, the method, the conversion tick, or accounts being offered.
void enableSEPP(AlgEnabled& enabled, bool allowed, const SeppGroupState& group) {
    const auto set = [&enabled](AlgControl c, bool on) { enabled[at(c)] = on; };
    for (AlgControl c : {AlgControl::encourageSeppChk, AlgControl::delaySeppChk, AlgControl::Label1,
                         AlgControl::OptionRmd, AlgControl::OptionAmort, AlgControl::OptionAnn,
                         AlgControl::seppCalcBtn, AlgControl::optSeppBtn, AlgControl::Label4,
                         AlgControl::Label5, AlgControl::pctTxt, AlgControl::VScroll2,
                         AlgControl::Label6, AlgControl::amtTxt}) {
        set(c, allowed);
    }
    set(AlgControl::seppAgeTxt, allowed && group.delayTicked);
    set(AlgControl::VScroll4, allowed && group.delayTicked);
    // Conversion is offered only for the amortization and annuity methods, and its age list only
    // when conversion is also ticked.
    const bool convertEnabled = allowed && group.method != SeppMethod::MinimumDistribution;
    set(AlgControl::seppConvertChk, convertEnabled);
    set(AlgControl::Combo3, convertEnabled && group.convertTicked);
    const bool amortization = allowed && group.method == SeppMethod::Amortization;
    set(AlgControl::iRateLbl, amortization);
    set(AlgControl::iRateTxt, amortization);
    set(AlgControl::VScroll1, amortization);
    const bool annuity = allowed && group.method == SeppMethod::Annuity;
    set(AlgControl::factorLbl, annuity);
    set(AlgControl::factorTxt, annuity);
    set(AlgControl::Combo2, allowed && group.accountsOffered);
    set(AlgControl::Label7, allowed && group.accountsOffered);
}

// ---------------------------------------------------------------------------

AlgSettingsRules::AlgSettingsRules(Engine& engine, Prompter& prompter)
    : e_(engine), doc_(engine.doc), prompter_(prompter) {}

// Marks the dialog changed; apply() stores nothing unless this flag is set.
void AlgSettingsRules::change() {
    form_.changed = true;
    form_.caption = kAlgChangedCaption;
}

// Clears the changed mark. open() ends with this because the handlers it calls while filling the
// form each mark a change.
void AlgSettingsRules::unchange() {
    form_.changed = false;
    form_.caption = kAlgCaption;
}

// ---------------------------------------------------------------------------
// Opening

void AlgSettingsRules::open() {
    // A fresh form: every check clear, box empty, list empty and pending value at its default, and
    // no box counts as typed.
    form_ = AlgSettingsForm{};
    typed_.fill(false);
    form_.open = true;
    form_.caption = kAlgCaption;
    // Everything starts enabled; the steps below disable what the plan's settings and age rule
    // out.
    form_.enabled.fill(true);
    // Floor options 0 and 1 have fixed captions; options 2..6 are the tax brackets, filled further
    // down.
    form_.floorCaption[0] = "No more than required";
    form_.floorCaption[1] = "Exempt Amount";
    form_.floorVisible[0] = form_.floorVisible[1] = true;
    // One progress step per share trial: 21 for 0%, 5%, ..., 100%.
    form_.progressMax = kShareTrials;

    AlgorithmSettings& a = doc_.alg;
    const Plan& p = doc_.plan;
    AlgPending& pend = form_.pending;

    // The 72(t) method.
    form_.method = a.seppAnnuity    ? SeppMethod::Annuity
                   : a.seppAmortize ? SeppMethod::Amortization
                                    : SeppMethod::MinimumDistribution;
    // Called directly so the method rows are enabled for the method as loaded, even when it
    // matches the fresh form's method and chooseMethod would do nothing.
    methodClicked();

    // Report formatting.
    setCheck(AlgCheck::calendarChk, a.calendarYears);
    // setCheck runs the handler only when the tick changes, and the fresh form starts unticked;
    // this call makes the month and day rows follow the loaded tick in both cases.
    checkClicked(AlgCheck::calendarChk);
    // The pending month is set before its text so that a later refusal can show it again; setting
    // the text runs no check.
    pend.month = a.yearStartMonth;
    setBoxText(AlgBox::moTxt, numberText(pend.month));
    pend.day = a.yearStartDay;
    setBoxText(AlgBox::dayTxt, numberText(pend.day));

    // Borrowing.
    form_.borrowing = a.borrowLevel == 0   ? BorrowChoice::Eliminate
                      : a.borrowLevel == 1 ? BorrowChoice::Minimize
                                           : BorrowChoice::Flexible;
    // Borrowing is a set of options; only the penalty-avoiding tick goes through setCheck.
    setCheck(AlgCheck::avoidPenaltyChk, a.forceBorrow);

    // Reality Retirement Planning.
    setCheck(AlgCheck::realityChk, a.rrpOn);
    // The same reason as for the calendar tick: the rate rows must follow the loaded tick even
    // when the tick is unchanged.
    checkClicked(AlgCheck::realityChk);
    // Written directly, without boxChanged (this box has no handler). The last income is then read
    // back from the text, so the change test in checkMinimumIncome compares against what the box
    // really shows.
    textOf(AlgBox::realityTxt) = formatMoney(a.rrpMinIncome);
    boxNumber(textOf(AlgBox::realityTxt), lastMinimumIncome_);

    // 72(t) check boxes and the group's enabling.
    setCheck(AlgCheck::allowSeppChk, a.allowSepp);
    setCheck(AlgCheck::encourageSeppChk, a.accelSepp);
    setCheck(AlgCheck::delaySeppChk, a.seppWaitAge);
    setCheck(AlgCheck::seppConvertChk, a.seppToMinDist);
    // Run once all four 72(t) ticks hold their loaded state; the call setCheck made for
    // allowSeppChk came before the delay and conversion ticks were set.
    enableSepp(a.allowSepp);

    // Withdrawals and early 401(k): the dialog is not shown yet, so checking
    // the early 401(k) box brings no message.
    setCheck(AlgCheck::rothChk, a.rothConvert);
    setCheck(AlgCheck::leaveDefChk, a.deferTaxes);
    setCheck(AlgCheck::allowExemptChk, a.allowEarlyTD);
    setCheck(AlgCheck::early401kChk, a.early401kOn);
    // Called directly so the list and amount rows follow the loaded tick even when it is
    // unchanged; the dialog is not yet visible, so ticking brings no message.
    early401kClicked();

    // From here on, an early 401(k) tick shows its message.
    form_.visible = true;

    pend.annuityFactor = a.seppAnnuityFactor;
    // formatRate shows two places; pending keeps the exact stored factor.
    setBoxText(AlgBox::factorTxt, formatRate(pend.annuityFactor));

    // The one change opening makes to the plan: a start age already past.
    if (a.seppMinAge < p.curAge) a.seppMinAge = p.curAge;
    // The pending age is the one that might have been raised just above, so the box shows the
    // current age rather than a past start age.
    pend.seppMinAge = a.seppMinAge;
    setBoxText(AlgBox::seppAgeTxt, formatRate(pend.seppMinAge));
    // The bar follows the shown text, not the exact age: 45.678 shows as 45.68, which gives 456.8
    // tenths and the bar position 457.
    double shownAge = 0;
    boxNumber(textOf(AlgBox::seppAgeTxt), shownAge);
    setBar(AlgBar::VScroll4, 10 * shownAge);

    pend.seppRate = a.seppRate;
    setBoxText(AlgBox::iRateTxt, formatRate(pend.seppRate));
    // The bar follows the stored rate directly: 5% places VScroll1 at 50, and setBar holds
    // anything beyond 20% at 200.
    setBar(AlgBar::VScroll1, 10.0 * a.seppRate);

    pend.borrowRate = a.borrowRate;
    setBoxText(AlgBox::loanRorTxt, formatRate(pend.borrowRate));
    // Borrow rates in tenths: 8% places VScroll5 at 80.
    setBar(AlgBar::VScroll5, 10.0 * a.borrowRate);
    // The rate the plan holds was the user's when it was entered: passing
    // through its box brings no advice.
    quietBorrowRate_ = textOf(AlgBox::loanRorTxt);

    // The withdrawal floor: the bracket options carry the tax tables' rates.
    // A stored code without an option (a damaged or foreign file) selects the
    // default, "Exempt Amount".
    for (int k = 1; k <= 5; ++k) {
        // Bracket k (1..5) of the federal rates captions floor option k + 1, so options 2..6 hold
        // the five brackets.
        form_.floorCaption[at(k + 1)] = bracketCaption(doc_.tax.fedRates[at(k)]);
        form_.floorVisible[at(k + 1)] = true;
    }
    const float floor = a.tdWithdrawMin;
    // A stored code is an option index minus one: -1 is option 0, 0 is option 1, and 2 is option
    // 3. A code such as 2.5 or 7 has no option and is treated as 0, which is option 1.
    const bool floorKnown = floor >= -1 && floor <= 5 && isWhole(floor);
    // chooseFloor also sets the pending floor back from the index, so a code that had no option is
    // stored as 0 if the user applies.
    chooseFloor(floorKnown ? static_cast<int>(floor) + 1 : 1);

    // Computed once; it decides the mismatch message, whether the account lists are offered and
    // whether the current allocation option is enabled.
    const bool matches = interviewMatchesPlanner(doc_);
    if (!matches) prompter_.tell(kMismatchMessage, PromptIcon::Exclamation);

    // The probability allocation; a code without an option selects the
    // default, formula-generated.
    const ProbChoice prob = a.probMix == 1   ? ProbChoice::Current
                            : a.probMix == 2 ? ProbChoice::Proposed
                                             : ProbChoice::Formula;
    // Called directly, not through chooseProbability, so the pending code is set even when the
    // choice equals the form's default; a current allocation with a mismatch warns here too.
    probabilityClicked(prob);

    // Dependents: every slot whose end is a date, in slot order.
    form_.listUpdate = true;
    for (int i = 0; i < kDependentSlots; ++i) {
        // A slot with an end of 0 is empty. Each listed slot keeps its full label in
        // form_.dependents, while its item shows only the first six characters.
        if (a.depEnd[at(i)] != 0) addDependentToCombo(a.depLabel[at(i)], a.depStart[at(i)], a.depEnd[at(i)]);
    }
    AlgListState& deps = listOf(AlgList::Combo1);
    // -1 means nothing selected; the list is disabled when it has no dependents.
    deps.index = deps.items.empty() ? -1 : 0;
    enable(AlgControl::Combo1, !deps.items.empty());

    // 72(t) share and accounts.
    const bool offered = matches && doc_.intvw.assetEntryMethod == 1;
    pend.share = a.seppShare;
    // This text runs boxChanged, which sets the pending share again from the two-place text
    // (0.123456 shows as "12.35" and becomes 0.1235), moves VScroll2 and fills the amount box with
    // share × tax-deferred balance.
    setBoxText(AlgBox::pctTxt, formatRate(100.0 * a.seppShare));
    // Loading chooses the stored account again, which puts that account's amount into the amount
    // box and, through checkAmount, sets the percent and the pending share from it.
    loadAccountList(AlgList::Combo2, {kUnspecifiedItem, allAccountsItem("You"), allAccountsItem("Spouse")},
                    offered, a.seppAccounts);

    pend.rrpRate = a.rrpRate;
    setBoxText(AlgBox::realityRateTxt, formatRate(100.0 * a.rrpRate));
    // Rates in whole percents: 0.03 places VScroll6 at 3; the text itself also moves the bar
    // through boxChanged.
    setBar(AlgBar::VScroll6, 100.0 * a.rrpRate);

    pend.fedTaxAdjust = a.fedTaxAdjust;
    setBoxText(AlgBox::taxAdjustTxt, formatRate(100.0 * a.fedTaxAdjust));
    setBar(AlgBar::VScroll3, 100.0 * a.fedTaxAdjust);

    // Comes after Combo2 and before the amount line below, because choosing the stored account
    // here overwrites the early 401(k) amount box and its pending amount.
    loadAccountList(AlgList::Combo4, {kUnspecifiedItem}, offered, a.early401kAcct);

    pend.convertAge = a.seppConvertAge;
    // With listUpdate set, the list selects the item whose age equals the pending conversion age
    // (or "when safe" when none does) without changing that age.
    loadCombo3();

    // The stored amount replaces whatever an account choice put in the box.
    pend.early401kAmt = a.early401kAmt;
    // Restores the stored amount after the account choice above; the text runs no check, so a
    // later leave sees it as passed through.
    setBoxText(AlgBox::k401Txt, formatMoney(pend.early401kAmt));

    form_.listUpdate = false;
    // The current allocation needs the assets' classes: a plan entered by
    // category totals has none to offer, matching or not.
    enable(AlgControl::OptionCurrent, matches && interviewHoldsAllocation(doc_));
    // The share and amount as opened (after the rounding and account choices above). store()
    // compares against these to decide whether a list the user could not reach keeps its stored
    // account.
    shareAsOpened_ = pend.share;
    early401kAmtAsOpened_ = pend.early401kAmt;

    // Comes last so these disables win over every enabling above: at 59.5 or older, the early
    // withdrawal, 72(t) and early 401(k) controls are all off.
    if (p.curAge >= kLateAge) {
        enable(AlgControl::allowExemptChk, false);
        enableSepp(false);
        for (AlgControl c : {AlgControl::allowSeppChk, AlgControl::early401kChk, AlgControl::Combo4,
                             AlgControl::acct401kLbl, AlgControl::k401Txt, AlgControl::k401Lbl}) {
            enable(c, false);
        }
    }
    // Opening ends unchanged, even though it raised a past start age in the plan itself.
    unchange();
}

// An account list: its fixed items, then, when accounts are offered, the
// asset list's accounts of its kind with the stored account chosen again;
// otherwise the list and its label are disabled.
void AlgSettingsRules::loadAccountList(AlgList list, std::vector<std::string> fixedItems, bool offered,
                                       const std::string& stored) {
    // Only Combo2 and Combo4 are account lists; any other list is handled as Combo4.
    const bool sepp = list == AlgList::Combo2;
    AlgListState& l = listOf(list);
    // Index 0 is always the first fixed item, "Unspecified".
    l.items = std::move(fixedItems);
    l.index = 0;
    // Not offered: the list keeps only its fixed items, and the list and its label are disabled,
    // so store() keeps the plan's account unless the share or amount changes.
    if (!offered) {
        enable(sepp ? AlgControl::Combo2 : AlgControl::Combo4, false);
        enable(sepp ? AlgControl::Label7 : AlgControl::acct401kLbl, false);
        return;
    }
    const AccountListKind kind = sepp ? AccountListKind::Sepp : AccountListKind::Early401k;
    const int count = accountCount(doc_.accounts);
    // Accounts are added in asset-list row order, so item order follows row order.
    for (int row = 1; row <= count; ++row) {
        if (offersAccount(doc_.accounts, row, kind)) addAccountToCombo(row, list);
    }
    // The stored form finds its item again; the last of equal items wins.
    int found = 0;
    // Starts after "Unspecified", whose stored form is empty and would otherwise match an empty
    // stored account. There is no break, so of two items with the same stored form the later one
    // is chosen.
    for (std::size_t i = 1; i < l.items.size(); ++i) {
        if (strip(l.items[i]) == stored) found = static_cast<int>(i);
    }
    // No item matches: "Unspecified" stays selected and the amount box is left alone.
    if (found == 0) return;
    const Check c = chooseAccount(list, found);
    // The amount the account gives can still be refused by its box; the refusal is shown as a
    // message and the box shows the pending value again.
    if (!c) prompter_.tell(c.message, PromptIcon::Exclamation);
}

void AlgSettingsRules::addAccountToCombo(int row, AlgList list) {
    // Rows outside 1..kMaxAccounts add nothing.
    if (row < 1 || row > kMaxAccounts) return;
    const Accounts& a = doc_.accounts;
    listOf(list).items.push_back(accountListItem(a.acctOwner[at(row)], a.acctName[at(row)]));
}

void AlgSettingsRules::addDependentToCombo(const std::string& label, Date start, Date end) {
    // The item and its record are pushed together, so index i of Combo1 and of form_.dependents
    // always describe the same dependent; deletion relies on this.
    listOf(AlgList::Combo1).items.push_back(dependentItem(label, start, end));
    form_.dependents.push_back({label, start, end});
}

// ---------------------------------------------------------------------------
// Check boxes and options

void AlgSettingsRules::setCheck(AlgCheck check, bool checked) {
    // An unchanged tick runs no handler and marks no change.
    if (checkOf(check) == checked) return;
    checkOf(check) = checked;
    checkClicked(check);
}

// The user's tick goes through the same path as the dialog's own, including its handler and change
// mark.
void AlgSettingsRules::clickCheck(AlgCheck check, bool checked) { setCheck(check, checked); }

void AlgSettingsRules::checkClicked(AlgCheck check) {
    const bool on = checkOf(check);
    switch (check) {
        case AlgCheck::calendarChk:
            for (AlgControl c : {AlgControl::moLbl, AlgControl::moTxt, AlgControl::dayLbl, AlgControl::dayTxt}) {
                enable(c, on);
            }
            break;
        case AlgCheck::early401kChk:
            // The early 401(k) tick has its own handler, which may show a message and marks the
            // change itself.
            early401kClicked();
            return;  // it marks the dialog changed itself
        case AlgCheck::realityChk:
            for (AlgControl c : {AlgControl::realityTxt, AlgControl::realityRateTxt, AlgControl::VScroll6}) {
                enable(c, on);
            }
            break;
        case AlgCheck::allowSeppChk:
            // Re-runs the whole group's enabling, because every dependent row needs the allow
            // tick.
            enableSepp(on);
            break;
        case AlgCheck::delaySeppChk:
            // The start age box and its bar follow the delay tick alone. enableSepp also requires
            // the allow tick, so the two can differ until the group is enabled again.
            enable(AlgControl::seppAgeTxt, on);
            enable(AlgControl::VScroll4, on);
            break;
        case AlgCheck::seppConvertChk:
            enable(AlgControl::Combo3, on);
            break;
        default:
            break;
    }
    // Every tick not handled above, such as Roth or leave deferred, only marks the change.
    change();
}

void AlgSettingsRules::early401kClicked() {
    const bool on = checkOf(AlgCheck::early401kChk);
    // The message is shown each time the box is ticked on while the dialog is visible, but never
    // while open() loads the form.
    if (on && form_.visible) prompter_.tell(kEarly401kMessage, PromptIcon::Information);
    // The account list needs the same conditions as accountsOffered plus the tick itself; the
    // amount box needs only the tick.
    const bool listOn = doc_.intvw.assetEntryMethod == 1 && on && interviewMatchesPlanner(doc_);
    enable(AlgControl::Combo4, listOn);
    enable(AlgControl::acct401kLbl, listOn);
    enable(AlgControl::k401Txt, on);
    enable(AlgControl::k401Lbl, on);
    change();
}

bool AlgSettingsRules::accountsOffered() {
    return doc_.intvw.assetEntryMethod == 1 && interviewMatchesPlanner(doc_);
}

// Gathers the group's current method and ticks into SeppGroupState, so the enabling follows the
// form as it stands now.
void AlgSettingsRules::enableSepp(bool allowed) {
    SeppGroupState group;
    group.method = form_.method;
    group.delayTicked = checkOf(AlgCheck::delaySeppChk);
    group.convertTicked = checkOf(AlgCheck::seppConvertChk);
    group.accountsOffered = accountsOffered();
    enableSEPP(form_.enabled, allowed, group);
}

void AlgSettingsRules::chooseFloor(int index) {
    // An index outside the options, or one whose option is hidden, leaves the choice and pending
    // floor untouched.
    if (index < 0 || index >= kFloorOptions || !form_.floorVisible[at(index)]) return;
    form_.floorOption = index;
    // Option index to stored code: option 0 gives -1, option 1 gives 0 and option 6 gives 5.
    form_.pending.floor = static_cast<float>(index - 1);
    change();
}

void AlgSettingsRules::chooseMethod(SeppMethod method) {
    // Choosing the current method again runs nothing and marks no change.
    if (form_.method == method) return;
    form_.method = method;
    methodClicked();
}

// A method option chosen: only the rows that depend on the method.
void AlgSettingsRules::methodClicked() {
    const SeppMethod m = form_.method;
    for (AlgControl c : {AlgControl::iRateLbl, AlgControl::iRateTxt, AlgControl::VScroll1}) {
        enable(c, m == SeppMethod::Amortization);
    }
    enable(AlgControl::factorLbl, m == SeppMethod::Annuity);
    enable(AlgControl::factorTxt, m == SeppMethod::Annuity);
    enable(AlgControl::seppConvertChk, m != SeppMethod::MinimumDistribution);
    // Reads the conversion tick's flag as set just above, so under minimum distribution the age
    // list goes off whatever the tick.
    enable(AlgControl::Combo3, enabled(AlgControl::seppConvertChk) && checkOf(AlgCheck::seppConvertChk));
    change();
}

void AlgSettingsRules::chooseBorrowing(BorrowChoice choice) {
    // An unchanged borrowing choice marks no change.
    if (form_.borrowing == choice) return;
    form_.borrowing = choice;
    change();
}

void AlgSettingsRules::chooseProbability(ProbChoice choice) {
    // An unchanged probability choice neither marks a change nor repeats the allocation warning.
    if (form_.probability == choice) return;
    probabilityClicked(choice);
}

void AlgSettingsRules::probabilityClicked(ProbChoice choice) {
    form_.probability = choice;
    // The pending code follows the choice: Current 1, Proposed 2 and Formula 0.
    form_.pending.probMix = probMixOf(choice);
    change();
    // The warning follows the change mark, so a current allocation with a mismatch is still
    // chosen; it is only warned about.
    if (choice == ProbChoice::Current && !interviewMatchesPlanner(doc_)) {
        prompter_.tell(kCurrentAllocationWarning, PromptIcon::Exclamation);
    }
}

// ---------------------------------------------------------------------------
// Boxes and spin bars

void AlgSettingsRules::editBox(AlgBox box, const std::string& text) {
    // Marks the box as typed by the user, so passedThrough will not accept its text as the pending
    // value merely because the text looks the same.
    typed_[at(box)] = true;
    setBoxText(box, text);
}

void AlgSettingsRules::setBoxText(AlgBox box, const std::string& text) {
    // Equal text runs no handler, so rewriting a box with what it already shows changes nothing.
    if (textOf(box) == text) return;
    textOf(box) = text;
    boxChanged(box);
}

void AlgSettingsRules::setBar(AlgBar bar, double value) {
    const BarRange r = barRange(bar);
    // Halves round to even: 456.5 tenths gives 456 and 457.5 gives 458.
    const double v = roundHalfEven(value);
    // Out of range (or not a number): held at the nearer limit.
    form_.bar[at(bar)] = v >= r.lowest ? (v <= r.highest ? static_cast<int>(v) : r.highest) : r.lowest;
}

void AlgSettingsRules::boxChanged(AlgBox box) {
    AlgPending& pend = form_.pending;
    double v = 0;
    // Blank text reads as 0 here, so clearing a percent box sets its pending value to 0.
    const bool numeric = boxNumber(textOf(box), v);
    // A typed value the bar can show moves the bar.
    const auto follow = [&](AlgBar bar, double barValue) {
        const BarRange r = barRange(bar);
        if (numeric && barValue >= r.lowest && barValue <= r.highest) setBar(bar, barValue);
        return numeric && barValue >= r.lowest && barValue <= r.highest;
    };
    switch (box) {
        case AlgBox::taxAdjustTxt:
            // Typing 25 moves VScroll3 to 25 and makes the pending adjustment 0.25; typing 400 is
            // beyond the bar, so the bar and the pending value both stay as they were until the
            // box is checked.
            if (follow(AlgBar::VScroll3, v)) pend.fedTaxAdjust = static_cast<float>(v / 100);
            break;
        case AlgBox::realityRateTxt:
            if (follow(AlgBar::VScroll6, v)) pend.rrpRate = static_cast<float>(v / 100);
            break;
        case AlgBox::loanRorTxt:
            // For these three boxes only the bar follows while typing; their pending value waits
            // for checkRate when the box is left.
            follow(AlgBar::VScroll5, 10 * v);
            break;
        case AlgBox::iRateTxt:
            follow(AlgBar::VScroll1, 10 * v);
            break;
        case AlgBox::seppAgeTxt:
            follow(AlgBar::VScroll4, 10 * v);
            break;
        case AlgBox::pctTxt: {
            // A percent replaces the account choice.
            AlgListState& accounts = listOf(AlgList::Combo2);
            // Typing a percent sets the account list back to "Unspecified", so Apply then stores
            // no account for it.
            if (!accounts.items.empty()) accounts.index = 0;
            // Typing 12.5 moves VScroll2 to 125 and makes the share 0.125; with a balance of
            // 200000 the amount box shows 25000. The amount is written directly, so its own
            // handler does not run.
            if (follow(AlgBar::VScroll2, 10 * v)) {
                pend.share = static_cast<float>(v / 100);
                textOf(AlgBox::amtTxt) = formatMoney(static_cast<double>(pend.share) * e_.st.taxDefBal);
            }
            break;
        }
        case AlgBox::realityTxt:
        case AlgBox::factorTxt:
        case AlgBox::amtTxt:
            // These boxes take their values only in their checks (or, for the income, when Apply
            // reads it), so typing alone marks nothing changed.
            return;  // no change handler: typing alone changes nothing
        default:
            break;
    }
    change();
}

void AlgSettingsRules::moveBar(AlgBar bar, int value) {
    const BarRange r = barRange(bar);
    // Out-of-range positions are held at the bar's limits before anything else.
    value = std::clamp(value, r.lowest, r.highest);
    // A bar left where it was writes no text and marks no change.
    if (form_.bar[at(bar)] == value) return;
    form_.bar[at(bar)] = value;
    switch (bar) {
        // Tenths become text: VScroll1 at 55 writes 5.50. That text runs boxChanged, which puts
        // the bar back at the same position and, for the percent boxes, sets their pending value.
        case AlgBar::VScroll1: setBoxText(AlgBox::iRateTxt, formatRate(value / 10.0)); break;
        case AlgBar::VScroll2: setBoxText(AlgBox::pctTxt, formatRate(value / 10.0)); break;
        // VScroll3 and VScroll6 count whole percents, so their position is written as is.
        case AlgBar::VScroll3: setBoxText(AlgBox::taxAdjustTxt, formatRate(value)); break;
        case AlgBar::VScroll4: setBoxText(AlgBox::seppAgeTxt, formatRate(value / 10.0)); break;
        case AlgBar::VScroll5: setBoxText(AlgBox::loanRorTxt, formatRate(value / 10.0)); break;
        case AlgBar::VScroll6: setBoxText(AlgBox::realityRateTxt, formatRate(value)); break;
        case AlgBar::Count: break;
    }
    change();
}

Check AlgSettingsRules::leaveBar(AlgBar bar) {
    // Only bars whose box waits for its check have one to check; leaving any other bar accepts.
    const std::optional<AlgBox> box = boxCheckedByBar(bar);
    return box ? leaveBox(*box) : Check::accept();
}

Check AlgSettingsRules::leaveBox(AlgBox box) {
    const Check c = checkBox(box);
    // Accepted or refused, the box shows a value of the dialog's again.
    typed_[at(box)] = false;
    return c;
}

bool AlgSettingsRules::passedThrough(AlgBox box, const std::string& shown) const {
    // True when the user has not typed in the box since it was last left and it shows exactly the
    // pending value's text. A rounded display can then be left without replacing the pending
    // value: 5.127 stays 5.127 while the box shows 5.13.
    return !typed_[at(box)] && form_.boxText(box) == shown;
}

Check AlgSettingsRules::checkBox(AlgBox box) {
    AlgPending& pend = form_.pending;
    switch (box) {
        case AlgBox::moTxt: return checkMonth();
        case AlgBox::dayTxt: return checkDay();
        case AlgBox::k401Txt: return checkEarlyAmount();
        case AlgBox::realityTxt: return checkMinimumIncome();
        case AlgBox::realityRateTxt:
            // The fraction boxes pass their pending value by value: their check only shows it
            // again, since typing already set it.
            return checkFraction(box, "Rate Adjustment", 0, 20, pend.rrpRate);
        case AlgBox::taxAdjustTxt:
            return checkFraction(box, "Tax Rate Adjustment", -100, 300, pend.fedTaxAdjust);
        case AlgBox::loanRorTxt: return checkBorrowRate();
        case AlgBox::seppAgeTxt: {
            // The conversion ages follow a new start age; one passed through
            // leaves the list and its choice as they are.
            const bool passed = passedThrough(box, formatRate(pend.seppMinAge));
            const Check c = checkRate(box, "Age", 0, 200, pend.seppMinAge);
            // Only a start age that was actually checked and accepted reloads the conversion ages,
            // which may move the chosen age to "when safe".
            if (c && !passed) loadCombo3();
            return c;
        }
        case AlgBox::iRateTxt: return checkRate(box, "Interest Rate", 0, 20, pend.seppRate);
        case AlgBox::factorTxt:
            // No upper limit: any number the setting holds.
            return checkRate(box, "Annuity Factor", 5, std::numeric_limits<double>::infinity(),
                             pend.annuityFactor);
        case AlgBox::pctTxt: return checkPercent();
        case AlgBox::amtTxt: return checkAmount();
        case AlgBox::Count: break;
    }
    // Boxes without a check of their own accept.
    return Check::accept();
}

Check AlgSettingsRules::refuse(AlgBox box, const std::string& message, const std::string& shown) {
    // The box shows the given text again. That text runs boxChanged, which can also move the bar
    // back or reset the share and amount.
    setBoxText(box, shown);
    return Check::refuse(message);
}

// A box whose accepted value becomes its pending value, shown "#,##0.00".
Check AlgSettingsRules::checkRate(AlgBox box, const char* description, double lowest, double highest,
                                  float& pending) {
    const std::string d = description;
    // The text to show again after a refusal, and the text a passed-through box is compared with.
    const std::string shown = formatRate(pending);
    // The text is the pending value rounded to two places, not a new value.
    if (passedThrough(box, shown)) return Check::accept();
    double v = 0;
    if (!boxNumber(textOf(box), v)) return refuse(box, d + " must be numeric", shown);
    // The upper limit is checked before the lower: "25" in the interest box is refused with
    // "Interest Rate cannot exceed 20".
    if (v > highest) return refuse(box, d + " cannot exceed " + numberText(highest), shown);
    if (v < lowest) return refuse(box, d + " cannot be less than " + numberText(lowest), shown);
    const float before = pending;
    // The pending value takes the exact number, and the box shows it formatted to two places; that
    // text then passes through on later leaves.
    pending = static_cast<float>(v);
    setBoxText(box, formatRate(v));
    // Re-entering the same value checks without marking a change.
    if (pending != before) change();
    return Check::accept();
}

// A percent box whose pending fraction was set while typing: it shows that
// fraction again, refused or accepted.
Check AlgSettingsRules::checkFraction(AlgBox box, const char* description, double lowest,
                                      double highest, float pending) {
    const std::string d = description;
    double v = 0;
    Check c = Check::accept();
    // Checked only for the message: whatever the outcome, the box then shows the pending fraction
    // that typing last set.
    if (!boxNumber(textOf(box), v)) {
        c = Check::refuse(d + " must be numeric");
    } else if (v > highest) {
        c = Check::refuse(d + " cannot exceed " + numberText(highest));
    } else if (v < lowest) {
        c = Check::refuse(d + " cannot be less than " + numberText(lowest));
    }
    // A valid typed value already set the pending fraction, so this shows it formatted (25 becomes
    // 25.00); a refused one shows the last valid fraction again.
    setBoxText(box, formatRate(100.0 * pending));
    return c;
}

Check AlgSettingsRules::checkMonth() {
    double v = 0;
    const std::string& t = textOf(AlgBox::moTxt);
    // Read without boxNumber's blank-as-zero rule, so a blank month is never taken as 0.
    if (!parseNumber(t, v) || !validMonth(v)) {
        // After a refusal the box shows the pending month, the last one accepted or loaded.
        return refuse(AlgBox::moTxt, kMonthMessage, numberText(form_.pending.month));
    }
    form_.pending.month = static_cast<float>(v);
    return Check::accept();
}

Check AlgSettingsRules::checkDay() {
    // The day is checked against the month the month box shows.
    double month = 0;
    // The month box's text, not the pending month: typing 4 in the month box, then 31 in the day
    // box, refuses the day before the month is even left. An unreadable month counts as 0, which
    // allows 28 days.
    if (!parseNumber(textOf(AlgBox::moTxt), month)) month = 0;
    double v = 0;
    if (!parseNumber(textOf(AlgBox::dayTxt), v) || !validDay(v, month)) {
        return refuse(AlgBox::dayTxt, kDayMessage, numberText(form_.pending.day));
    }
    form_.pending.day = static_cast<float>(v);
    return Check::accept();
}

Check AlgSettingsRules::checkEarlyAmount() {
    float& pending = form_.pending.early401kAmt;
    const std::string shown = formatMoney(pending);
    // The text is the pending amount to the dollar, not a new amount.
    if (passedThrough(AlgBox::k401Txt, shown)) return Check::accept();
    // The engine's tax-deferred balance from its current projection state.
    const double balance = e_.st.taxDefBal;
    double v = 0;
    if (!boxNumber(textOf(AlgBox::k401Txt), v)) return refuse(AlgBox::k401Txt, kAmountNotNumeric, shown);
    if (v < 0) return refuse(AlgBox::k401Txt, kAmountNegative, shown);
    // A dollar of slack: against a balance of 50000, the amount 50000.80 is accepted and 50001.50
    // is refused.
    if (v > balance + 1) return refuse(AlgBox::k401Txt, tooMuchAmountMessage(balance), shown);
    if (beyondBoxAmount(v)) return refuse(AlgBox::k401Txt, boxAmountLimitText("Amount"), shown);
    const float before = pending;
    pending = static_cast<float>(v);
    // The box shows the amount as the float pending holds it, formatted as money.
    setBoxText(AlgBox::k401Txt, formatMoney(pending));
    if (pending != before) change();
    return Check::accept();
}

Check AlgSettingsRules::checkMinimumIncome() {
    // After a refusal the box shows the plan's own minimum income.
    const std::string shown = formatMoney(doc_.alg.rrpMinIncome);
    double v = 0;
    if (!boxNumber(textOf(AlgBox::realityTxt), v)) return refuse(AlgBox::realityTxt, kAmountNotNumeric, shown);
    if (v < 0) return refuse(AlgBox::realityTxt, kAmountNegative, shown);
    if (beyondBoxAmount(v)) return refuse(AlgBox::realityTxt, boxAmountLimitText("Amount"), shown);
    // Apply reads the box, so the amount is what its text shows.
    textOf(AlgBox::realityTxt) = formatMoney(v);
    double amount = 0;
    boxNumber(textOf(AlgBox::realityTxt), amount);
    // Only an amount that differs from the last one accepted or loaded marks a change.
    if (amount != lastMinimumIncome_) change();
    lastMinimumIncome_ = amount;
    return Check::accept();
}

// The advice on a high rate is given once for a rate the user has entered:
// the box's check run again on it (the bar beside the box left, Apply or OK
// while the bar has the focus, the box passed through) does not repeat it,
// nor does a check of the rate the dialog opened with.
Check AlgSettingsRules::checkBorrowRate() {
    const AlgBox box = AlgBox::loanRorTxt;
    // Borrow rates may go up to 100%, while the 72(t) rate stops at 20%.
    const Check c = checkRate(box, "Interest Rate", 0, 100, form_.pending.borrowRate);
    // Refusals, and a text equal to the one last advised or the one opened with, bring no advice.
    if (!c || quietBorrowRate_ == textOf(box)) return c;
    // The advice needs both a rate above 1.2 × the post-retirement ROI and flexible borrowing:
    // with an ROI of 5 the threshold is 6, so 7 is advised and 6 is not.
    if (form_.pending.borrowRate <= 1.2 * doc_.plan.postROI || form_.borrowing != BorrowChoice::Flexible) {
        // A new rate without advice: chosen with flexible borrowing later, it earns it.
        quietBorrowRate_.reset();
        return c;
    }
    prompter_.tell(kBorrowRateMessage, PromptIcon::Information);
    // Remembers the advised text, so checking the same rate again stays quiet.
    quietBorrowRate_ = textOf(box);
    return c;
}

Check AlgSettingsRules::checkPercent() {
    const AlgBox box = AlgBox::pctTxt;
    // Typing already set the pending share, so a refusal shows the last valid share again as a
    // percent; that text resets the share through boxChanged.
    const std::string shown = formatRate(100.0 * form_.pending.share);
    double v = 0;
    if (!boxNumber(textOf(box), v)) return refuse(box, "Percent must be numeric", shown);
    if (v > 100) return refuse(box, "Percent cannot exceed 100", shown);
    if (v < 0) return refuse(box, "Percent cannot be less than 0", shown);
    // An accepted percent is shown to two places; its text runs boxChanged again with the same
    // value.
    setBoxText(box, formatRate(v));
    return Check::accept();
}

Check AlgSettingsRules::checkAmount() {
    const AlgBox box = AlgBox::amtTxt;
    const double balance = e_.st.taxDefBal;
    // After a refusal the box shows the pending share of the balance.
    const std::string shown = formatMoney(static_cast<double>(form_.pending.share) * balance);
    double v = 0;
    if (!boxNumber(textOf(box), v)) return refuse(box, kAmountNotNumeric, shown);
    if (v < 0) return refuse(box, kAmountNegative, shown);
    // The same dollar of slack as the early 401(k) amount.
    if (v > balance + 1) return refuse(box, tooMuchAmountMessage(balance), shown);
    if (beyondBoxAmount(v)) return refuse(box, boxAmountLimitText("Amount"), shown);
    // Written directly, so the amount box's handler does not run.
    textOf(box) = formatMoney(v);
    // The amount becomes a percent of the balance (the dollar of slack above
    // the balance is still 100%).
    if (balance > 0) setBoxText(AlgBox::pctTxt, formatRate(std::min(100.0, v * 100 / balance)));
    return Check::accept();
}

// ---------------------------------------------------------------------------
// Lists

Check AlgSettingsRules::chooseItem(AlgList list, int index) {
    AlgListState& l = listOf(list);
    // An index outside the items selects nothing and accepts.
    if (index < 0 || index >= static_cast<int>(l.items.size())) return Check::accept();
    // Compared before the selection moves, so choosing the selected account again marks no change.
    const bool moved = l.index != index;
    switch (list) {
        case AlgList::Combo1:
            l.index = index;
            // Selecting a dependent offers to delete it; that is how dependents are removed.
            dependentChosen();
            return Check::accept();
        case AlgList::Combo3: {
            l.index = index;
            // A selection made while the dialog fills the list leaves the pending conversion age
            // alone.
            if (form_.listUpdate) return Check::accept();
            float age = 0;
            // "when safe" gives 0 and "at age 58" gives 58; any other text keeps the pending age,
            // but the choice still marks a change.
            if (conversionAgeOfItem(l.items[at(index)], age)) form_.pending.convertAge = age;
            change();
            return Check::accept();
        }
        case AlgList::Combo2:
        case AlgList::Combo4: {
            // Going back to "Unspecified" is a change too: Apply then stores it.
            if (moved) change();
            return chooseAccount(list, index);
        }
        case AlgList::Count: break;
    }
    return Check::accept();
}

// Combo2_Click and Combo4_Click: the amount of the account chosen goes into
// the amount box and is checked there; the choice stays selected.
Check AlgSettingsRules::chooseAccount(AlgList list, int index) {
    AlgListState& l = listOf(list);
    l.index = index;
    // "Unspecified" only selects; the amount box keeps its text.
    if (index <= 0) return Check::accept();
    const bool sepp = list == AlgList::Combo2;
    const AccountListKind kind = sepp ? AccountListKind::Sepp : AccountListKind::Early401k;
    const std::string item = l.items[at(index)];
    const AccountItemParts parts = splitAccountItem(item);

    std::optional<double> amount;
    // An owner's all-accounts item sums the projected values of every offered account of that
    // owner.
    if (sepp && parts.name == kAllAccountsName) {
        double sum = 0;
        const int count = accountCount(doc_.accounts);
        for (int row = 1; row <= count; ++row) {
            if (offersAccount(doc_.accounts, row, kind) && doc_.accounts.acctOwner[at(row)] == parts.owner) {
                sum += projectAccountValue(e_, row);
            }
        }
        amount = sum;
    } else if (const int row = accountRowOfItem(doc_.accounts, item, kind); row > 0) {
        amount = projectAccountValue(e_, row);
    }
    const double balance = e_.st.taxDefBal;
    // Capped at the balance so the box check does not refuse an account for being worth too much:
    // 300000 against a balance of 250000 becomes 250000.
    if (amount && *amount > balance) amount = balance;

    const AlgBox box = sepp ? AlgBox::amtTxt : AlgBox::k401Txt;
    // An item that matches no row empties the box, which its check reads as 0.
    setBoxText(box, amount ? numberText(*amount) : std::string());
    // Leaving the box runs its check. For the 72(t) amount this writes the percent box, whose
    // handler sets the share and puts this list back to "Unspecified".
    const Check c = leaveBox(box);
    // Selected again because the percent box's handler reset the list during the check.
    l.index = index;
    return c;
}

void AlgSettingsRules::dependentChosen() {
    AlgListState& l = listOf(AlgList::Combo1);
    // Ignored while the dialog fills the list, and when the selection has no text.
    if (form_.listUpdate || l.text().empty()) return;
    if (prompter_.ask(kDeleteDependent, PromptIcon::None, PromptButtons::OkCancel) != PromptAnswer::Ok) {
        return;
    }
    // Item and record are erased at the same index, keeping the two sequences aligned.
    l.items.erase(l.items.begin() + l.index);
    form_.dependents.erase(form_.dependents.begin() + l.index);
    form_.listUpdate = true;
    // The selection goes to the last remaining dependent, or to -1 when none is left.
    l.index = static_cast<int>(l.items.size()) - 1;
    form_.listUpdate = false;
    change();
    // An empty list is disabled; addDependent enables it again.
    if (l.items.empty()) enable(AlgControl::Combo1, false);
}

void AlgSettingsRules::addDependent(DependentDatePrompt& prompt) {
    AlgListState& l = listOf(AlgList::Combo1);
    // The list stops at 30 dependents, and store() keeps at most kDependentSlots of them.
    if (l.items.size() >= kMaxListedDependents) {
        prompter_.tell(kNoMoreDependents, PromptIcon::None);
        return;
    }
    // The start date's prompt proposes the plan date; the end date's prompt proposes nothing.
    const Date start = askDate(prompt, kStartDateTitle, kStartDatePrompt, shortDateText(doc_.plan.planDate));
    // Cancel at either prompt adds nothing and marks no change.
    if (start == 0) return;
    const Date end = askDate(prompt, kEndDateTitle, kEndDatePrompt, std::string());
    if (end == 0) return;
    // Dependents added here have no label; only loaded ones have one.
    addDependentToCombo(std::string(), start, end);
    form_.listUpdate = true;
    // The selection goes to the first item, not to the new one, which is at the end of the list.
    l.index = 0;
    form_.listUpdate = false;
    enable(AlgControl::Combo1, true);
    change();
}

void AlgSettingsRules::loadCombo3() {
    double start = 0;
    // An unreadable start age counts as 0 when building the list.
    if (!boxNumber(textOf(AlgBox::seppAgeTxt), start)) start = 0;
    AlgListState& l = listOf(AlgList::Combo3);
    l.items = conversionAgeItems(doc_, start);
    float& pending = form_.pending.convertAge;
    int index = 0;
    // The first item whose age equals the pending age is selected; index 0 ("when safe") stays
    // selected when none equals it.
    for (std::size_t i = 1; i < l.items.size() && index == 0; ++i) {
        float age = 0;
        if (conversionAgeOfItem(l.items[i], age) && age == pending) index = static_cast<int>(i);
    }
    l.index = index;
    // Selecting the entry is choosing it, unless the dialog itself is filling
    // the list: a chosen age no longer listed falls back to "when safe".
    if (!form_.listUpdate) {
        float age = 0;
        // Outside list filling, the selection becomes the pending age and marks a change. With a
        // start of 50 and 58 chosen, a new start that no longer lists 58 makes the pending age 0.
        if (conversionAgeOfItem(l.items[at(index)], age)) pending = age;
        change();
    }
}

// ---------------------------------------------------------------------------
// Apply, OK, Cancel, Defaults

AlgApplyResult AlgSettingsRules::apply(std::optional<AlgBox> focused) {
    AlgApplyResult r;
    // A closed or busy dialog returns a default result: nothing stored and nothing refused.
    if (!form_.open || form_.busy) return r;
    // The box being edited is checked first, as leaving it would.
    if (focused) {
        // The focused box is checked as if it were left; a refusal returns focus to that box and
        // stores nothing.
        const Check c = leaveBox(*focused);
        if (!c) {
            r.check = c;
            r.focus = focused;
            return r;
        }
    }
    // Nothing changed: nothing is stored, no recalculation is asked for, and the result says
    // nothing was stored.
    if (!form_.changed) {
        unchange();
        return r;
    }
    // The schedule start must be a real date: month and day together.
    if (checkOf(AlgCheck::calendarChk)) {
        // The two boxes pass their own checks separately. Day 30 accepted while the month box
        // showed 3, with the month then changed to 2, is refused here.
        const AlgPending& pend = form_.pending;
        if (!validMonth(pend.month)) {
            r.check = Check::refuse(kMonthMessage);
            r.focus = AlgBox::moTxt;
            return r;
        }
        if (!validDay(pend.day, pend.month)) {
            r.check = Check::refuse(kDayMessage);
            r.focus = AlgBox::dayTxt;
            return r;
        }
    }
    store();
    // Runs after store() so the schedule alignment uses the settings just stored.
    calcScheduleAlignment(e_);
    doc_.app.planChanged = true;
    r.stored = true;
    // The caller reads this to have the plan marked unsolved until the user recalculates.
    r.planUnsolved = true;
    unchange();
    return r;
}

void AlgSettingsRules::store() {
    AlgorithmSettings& a = doc_.alg;
    const AlgPending& pend = form_.pending;
    const auto checked = [this](AlgCheck c) { return checkOf(c); };

    // The method is kept as two flags; minimum distribution is both flags false.
    a.seppAmortize = form_.method == SeppMethod::Amortization;
    a.seppAnnuity = form_.method == SeppMethod::Annuity;
    a.calendarYears = checked(AlgCheck::calendarChk);
    a.yearStartMonth = pend.month;
    a.yearStartDay = pend.day;
    // Flexible borrowing is stored as -1, which open() reads back as Flexible.
    a.borrowLevel = borrowLevelOf(form_.borrowing);
    a.forceBorrow = checked(AlgCheck::avoidPenaltyChk);
    a.rrpOn = checked(AlgCheck::realityChk);
    a.rrpRate = pend.rrpRate;
    a.allowSepp = checked(AlgCheck::allowSeppChk);
    a.accelSepp = checked(AlgCheck::encourageSeppChk);
    a.seppWaitAge = checked(AlgCheck::delaySeppChk);
    a.seppToMinDist = checked(AlgCheck::seppConvertChk);
    a.allowEarlyTD = checked(AlgCheck::allowExemptChk);
    a.rothConvert = checked(AlgCheck::rothChk);
    a.deferTaxes = checked(AlgCheck::leaveDefChk);
    a.fedTaxAdjust = pend.fedTaxAdjust;
    a.seppAnnuityFactor = pend.annuityFactor;
    a.seppRate = pend.seppRate;
    a.seppMinAge = pend.seppMinAge;
    a.seppShare = pend.share;
    a.early401kOn = checked(AlgCheck::early401kChk);
    a.early401kAmt = pend.early401kAmt;
    a.tdWithdrawMin = pend.floor;
    // A list the user cannot reach keeps the account stored in the plan as
    // long as the share (the early 401(k) amount) it stands for is untouched.
    // A share or amount entered here replaces the account, which the Interview
    // would otherwise work the figure out from again.
    if (enabled(AlgControl::Combo2)) {
        a.seppAccounts = strip(listOf(AlgList::Combo2).text());
    } else if (pend.share != shareAsOpened_) {
        a.seppAccounts.clear();
    }
    if (enabled(AlgControl::Combo4)) {
        a.early401kAcct = strip(listOf(AlgList::Combo4).text());
    } else if (pend.early401kAmt != early401kAmtAsOpened_) {
        a.early401kAcct.clear();
    }
    // The baseline moves to what was just stored, so a later Apply in the same session compares
    // against it.
    shareAsOpened_ = pend.share;
    early401kAmtAsOpened_ = pend.early401kAmt;
    a.probMix = pend.probMix;
    a.borrowRate = pend.borrowRate;
    // The minimum income comes from the box's text at this moment; text that does not read as a
    // number leaves the plan's income as it was.
    if (double income = 0; boxNumber(textOf(AlgBox::realityTxt), income)) {
        a.rrpMinIncome = static_cast<float>(income);
    }

    // The listed dependents fill the slots from 0, every other slot empty.
    resetDependents(a);
    const std::size_t n = std::min<std::size_t>(form_.dependents.size(), kDependentSlots);
    for (std::size_t i = 0; i < n; ++i) {
        const AlgDependent& d = form_.dependents[i];
        // Labels are cut to six characters, as the items show them.
        a.depLabel[i] = leftChars(d.label, kDependentLabelChars);
        a.depStart[i] = d.start;
        a.depEnd[i] = d.end;
    }
    AlgListState& deps = listOf(AlgList::Combo1);
    // After storing, the selection moves to the last dependent.
    if (!deps.items.empty()) deps.index = static_cast<int>(deps.items.size()) - 1;

    a.seppConvertAge = pend.convertAge;
    form_.listUpdate = false;
}

AlgApplyResult AlgSettingsRules::ok(std::optional<AlgBox> focused) {
    // A closed or busy dialog neither stores nor closes.
    if (!form_.open || form_.busy) return {};
    AlgApplyResult r = apply(focused);
    // A refused box keeps the dialog open with the refusal in the result.
    if (!r.check) return r;
    close();
    r.closes = true;
    return r;
}

bool AlgSettingsRules::cancel() {
    // Refused while the search runs; otherwise it closes without storing, leaving the plan as the
    // last Apply left it.
    if (form_.busy) return false;
    unchange();
    close();
    return true;
}

void AlgSettingsRules::close() {
    form_.open = false;
    form_.visible = false;
}

// Sets the form to the default settings; the plan changes only if the user then applies.
void AlgSettingsRules::defaults() {
    if (!form_.open || form_.busy) return;
    AlgPending& pend = form_.pending;
    const Plan& p = doc_.plan;

    // Each chooser does nothing when its choice is already the default.
    chooseMethod(SeppMethod::MinimumDistribution);
    chooseProbability(ProbChoice::Formula);
    chooseBorrowing(BorrowChoice::Flexible);

    setCheck(AlgCheck::calendarChk, true);
    // The texts run no check, so the pending month and day are set here by hand.
    setBoxText(AlgBox::moTxt, "1");
    setBoxText(AlgBox::dayTxt, "1");
    pend.month = 1;
    pend.day = 1;

    setCheck(AlgCheck::avoidPenaltyChk, false);
    setCheck(AlgCheck::realityChk, false);
    setCheck(AlgCheck::early401kChk, false);
    setCheck(AlgCheck::encourageSeppChk, false);
    setCheck(AlgCheck::delaySeppChk, false);
    setCheck(AlgCheck::seppConvertChk, true);
    // Called directly so the early 401(k) rows are disabled even when the tick was already clear;
    // with the tick off, no message is shown.
    early401kClicked();

    // Under 59.5 the default allows 72(t); at 59.5 or older it is disallowed, and the early 401(k)
    // tick is disabled too.
    if (p.curAge < kLateAge) {
        setCheck(AlgCheck::allowSeppChk, true);
        enableSepp(true);
    } else {
        setCheck(AlgCheck::allowSeppChk, false);
        enableSepp(false);
        enable(AlgControl::early401kChk, false);
    }

    setCheck(AlgCheck::rothChk, true);
    setCheck(AlgCheck::allowExemptChk, true);
    setCheck(AlgCheck::leaveDefChk, false);

    setBoxText(AlgBox::realityTxt, "0");
    // Reset with the text, so a later check of "0" marks no change of its own.
    lastMinimumIncome_ = 0;
    pend.rrpRate = 0.03f;
    // The text 3.00 also sets the pending rate to 0.03 and VScroll6 to 3 through boxChanged.
    setBoxText(AlgBox::realityRateTxt, formatRate(3));
    pend.fedTaxAdjust = 0;
    setBoxText(AlgBox::taxAdjustTxt, formatRate(0));

    pend.share = 1;
    // "100" runs the percent handler, which moves VScroll2 to 1000, puts the 72(t) account list
    // back to "Unspecified" and fills the amount box with the whole balance.
    setBoxText(AlgBox::pctTxt, "100");
    pend.early401kAmt = 0;
    setBoxText(AlgBox::k401Txt, "0");

    pend.annuityFactor = 15;
    setBoxText(AlgBox::factorTxt, formatRate(15));
    pend.seppMinAge = p.curAge;
    // The start age defaults to the current age; the bar then follows the shown text, because the
    // handler moves it only when the value is within range.
    setBoxText(AlgBox::seppAgeTxt, formatRate(p.curAge));
    double shownAge = 0;
    boxNumber(textOf(AlgBox::seppAgeTxt), shownAge);
    setBar(AlgBar::VScroll4, 10 * shownAge);

    pend.seppRate = 5;
    setBoxText(AlgBox::iRateTxt, formatRate(5));
    // 5% interest is 50 tenths on VScroll1.
    setBar(AlgBar::VScroll1, 50);

    // The borrow rate defaults to the post-retirement ROI, which checkBorrowRate's threshold
    // compares against.
    pend.borrowRate = static_cast<float>(p.postROI);
    setBoxText(AlgBox::loanRorTxt, formatRate(pend.borrowRate));
    double shownRate = 0;
    boxNumber(textOf(AlgBox::loanRorTxt), shownRate);
    setBar(AlgBar::VScroll5, 10 * shownRate);

    // Option 1 ("Exempt Amount", code 0) is set directly rather than through chooseFloor; the
    // change below covers it.
    form_.floorOption = 1;
    pend.floor = 0;

    form_.listUpdate = false;
    change();
}

// ---------------------------------------------------------------------------
// Optimize

void AlgSettingsRules::setBusy(bool busy, const AlgOptimizeHooks& hooks) {
    form_.busy = busy;
    // Every frame and button is disabled while the search runs, so no other entry point can act
    // from the dialog.
    for (AlgControl c : {AlgControl::dependentsFrame, AlgControl::withdrawFrame, AlgControl::seppFrame,
                         AlgControl::rrpFrame, AlgControl::borrowFrame, AlgControl::probFrame,
                         AlgControl::cancelBtn, AlgControl::ApplyBtn, AlgControl::HelpBtn,
                         AlgControl::DefaultBtn, AlgControl::OKButton}) {
        enable(c, !busy);
    }
    // Progress starts from 0 both when the search begins and when it ends.
    form_.progress = 0;
    form_.progressVisible = busy;
    // The Planner's busy state goes through the engine's host, as for every other long step.
    hostOf(e_).setBusy(busy);
    if (hooks.busy) hooks.busy(busy);
}

AlgOptimizeResult AlgSettingsRules::optimize(const AlgOptimizeHooks& hooks) {
    AlgOptimizeResult r;
    // Only an open, idle dialog runs the search; r.ran tells the caller whether it ran.
    if (!form_.open || form_.busy) return r;
    r.ran = true;

    // The dialog and the Planner stay busy until the search ends, however it ends.
    class IdleOnExit {
    public:
        // Holds references, so the rules object and the caller's hooks must outlive it; both do,
        // since it lives only in the block below.
        IdleOnExit(AlgSettingsRules& rules, const AlgOptimizeHooks& hooks) : rules_(rules), hooks_(hooks) {}
        ~IdleOnExit() { rules_.setBusy(false, hooks_); }
        IdleOnExit(const IdleOnExit&) = delete;
        IdleOnExit& operator=(const IdleOnExit&) = delete;

    private:
        AlgSettingsRules& rules_;
        const AlgOptimizeHooks& hooks_;
    };

    ShareSearch search;
    {
        // setBusy comes before the guard exists. The guard's destructor then ends the busy state
        // whether the search returns or throws.
        setBusy(true, hooks);
        const IdleOnExit idle(*this, hooks);
        search = searchSeppShare(e_, [this, &hooks](int done, int total) {
            // The form's progress counts trials done, out of the kShareTrials set as its maximum
            // when the form opened.
            form_.progress = done;
            if (hooks.progress) hooks.progress(done, total);
        });
    }

    for (const ShareTrial& t : search.trials) {
        // Failed trials are counted for the caller; they are not candidates.
        if (!t.solved) ++r.failedTrials;
    }
    // The solver's messages held back during the search, each text once, for the caller to show.
    r.heldBack = search.heldBack;
    if (!search.found) {
        // No share solved: the percent box and the pending share stay as they were.
        prompter_.tell(kNoShareMessage, PromptIcon::Exclamation);
        return r;
    }
    // The share found is typed into the percent box: it is the dialog's
    // pending share, and reaches the plan only through Apply.
    setBoxText(AlgBox::pctTxt, formatRate(100.0 * search.bestShare));
    r.proposed = true;
    // The share reported is the pending share the box's text produced, not the raw share the
    // search found.
    r.share = form_.pending.share;
    r.income = search.bestIncome;
    return r;
}

}  // namespace kv
