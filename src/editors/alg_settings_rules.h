#pragma once
// The rules of the Algorithm Settings dialog, without widgets. The dialog edits
// a working copy of the plan's AlgorithmSettings: opening loads every control
// and pending value from the plan, each handler changes only that copy, and
// Apply (or OK) writes it back, after which the plan is unsolved until the user
// recalculates on the Planner. The window shows AlgSettingsForm, hands every
// user action to one of the handlers below, shows the Check a handler returns
// (refusalIcon gives its icon) and returns the focus to the box it names.
//
// The settings, by group: control (objectName), the field it edits, and how
// the field is encoded and shown. Booleans are check boxes; "rate" boxes show
// "#,##0.00", "amount" boxes "##,###,##0".
//
//   Report Formatting
//     calendarChk          calendarYears      Boolean
//     moTxt                yearStartMonth     whole month 1..12, shown unformatted
//     dayTxt               yearStartDay       whole day of that month, shown unformatted
//   Regular Tax-Deferred Withdrawals
//     option1(0..6)        tdWithdrawMin      -1 = option1(0) "No more than required",
//                                             0 = option1(1) "Exempt Amount",
//                                             k = 1..5 = option1(k+1), the fedRates(k) bracket
//     allowExemptChk       allowEarlyTD       Boolean
//     rothChk              rothConvert        Boolean
//     leaveDefChk          deferTaxes         Boolean
//   Early Tax-Deferred Withdrawals Using 72(t) (SEPP)
//     allowSeppChk         allowSepp          Boolean
//     encourageSeppChk     accelSepp          Boolean
//     delaySeppChk         seppWaitAge        Boolean
//     seppAgeTxt, VScroll4 seppMinAge         years, rate form; bar = 10 x value
//     OptionRmd/OptionAmort/OptionAnn
//                          seppAmortize, seppAnnuity   Amortization / Annuity true;
//                                             Minimum Distribution: both false
//     iRateTxt, VScroll1   seppRate           percent, rate form; bar = 10 x value
//     factorTxt            seppAnnuityFactor  number, rate form
//     seppConvertChk       seppToMinDist      Boolean
//     Combo3               seppConvertAge     0 "when safe", else the age of an "at age " item
//     pctTxt, VScroll2, amtTxt
//                          seppShare          fraction 0..1 of the tax-deferred balance at the
//                                             Distribution Start Age; pctTxt = 100 x value (rate
//                                             form), bar = 10 x percent, amtTxt = value x taxDefBal
//     Combo2               seppAccounts       strip form of the chosen item; "" = "Unspecified"
//   Early 401(k) Withdrawals
//     early401kChk         early401kOn        Boolean
//     Combo4               early401kAcct      strip form of the chosen item; "" = "Unspecified"
//     k401Txt              early401kAmt       dollars, amount form
//   Additional Dependents/Tax Rate Adjustment
//     Combo1               depStart, depEnd, depLabel   one item per dependent, slots 0..30
//     taxAdjustTxt, VScroll3  fedTaxAdjust    fraction; box = 100 x value (rate form);
//                                             bar = whole percent, -100..300
//   Reality Retirement Planning (RRP)
//     realityChk           rrpOn              Boolean
//     realityTxt           rrpMinIncome       dollars, amount form (Apply reads the box)
//     realityRateTxt, VScroll6  rrpRate       fraction; box = 100 x value (rate form);
//                                             bar = whole percent, 0..20
//   Borrowing
//     OptionFlex/OptionConserv/OptionNoBorrow  borrowLevel   -1 / 1 / 0
//     avoidPenaltyChk      forceBorrow        Boolean
//     loanRorTxt, VScroll5 borrowRate         percent, rate form; bar = 10 x value, 0..1000
//   Probability Analysis (Monte Carlo Simulation)
//     OptionFormula/OptionCurrent/OptionCalc   probMix   0 / 1 / 2

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editors/alg_settings_lists.h"
#include "engine/plan_rules.h"
#include "model/check.h"
#include "model/dates.h"
#include "platform/prompter.h"

namespace kv {

struct Engine;
struct PlanDocument;

// ---------------------------------------------------------------------------
// Controls

enum class AlgBox {
    moTxt, dayTxt,                                       // Report Formatting
    k401Txt,                                             // Early 401(k) Withdrawals
    taxAdjustTxt,                                        // Dependents/Tax Rate Adjustment
    realityTxt, realityRateTxt,                          // RRP
    loanRorTxt,                                          // Borrowing
    seppAgeTxt, iRateTxt, factorTxt, pctTxt, amtTxt,     // 72(t)
    Count
};

enum class AlgCheck {
    calendarChk,
    allowExemptChk, rothChk, leaveDefChk,
    early401kChk,
    realityChk,
    avoidPenaltyChk,
    allowSeppChk, encourageSeppChk, delaySeppChk, seppConvertChk,
    Count
};

// Spin bars, each beside its box (VScroll1 iRateTxt, VScroll2 pctTxt,
// VScroll3 taxAdjustTxt, VScroll4 seppAgeTxt, VScroll5 loanRorTxt,
// VScroll6 realityRateTxt).
enum class AlgBar { VScroll1, VScroll2, VScroll3, VScroll4, VScroll5, VScroll6, Count };

// Combo1 dependents, Combo2 72(t) accounts, Combo3 conversion ages, Combo4
// early 401(k) accounts.
enum class AlgList { Combo1, Combo2, Combo3, Combo4, Count };

enum class BorrowChoice { Flexible, Minimize, Eliminate };  // OptionFlex, OptionConserv, OptionNoBorrow
enum class ProbChoice { Formula, Current, Proposed };       // OptionFormula, OptionCurrent, OptionCalc

// Every control whose enabled state the rules decide. Frames and labels carry
// the names the window gives them; the rest are the controls above.
enum class AlgControl {
    reportFrame, withdrawFrame, early401kFrame, dependentsFrame, rrpFrame, seppFrame, borrowFrame,
    probFrame,
    cancelBtn, DefaultBtn, HelpBtn, ApplyBtn, OKButton,
    moLbl, moTxt, dayLbl, dayTxt,
    allowExemptChk,
    early401kChk, acct401kLbl, Combo4, k401Lbl, k401Txt,
    Combo1,
    realityTxt, realityRateTxt, VScroll6,
    allowSeppChk, encourageSeppChk, delaySeppChk, seppAgeTxt, VScroll4, seppConvertChk, Combo3,
    Label1, OptionRmd, OptionAmort, OptionAnn, seppCalcBtn, iRateLbl, iRateTxt, VScroll1,
    factorLbl, factorTxt, Label4, Label5, pctTxt, VScroll2, optSeppBtn, Label6, amtTxt, Label7,
    Combo2,
    OptionCurrent,
    Count
};

inline constexpr int kAlgBoxCount = static_cast<int>(AlgBox::Count);
inline constexpr int kAlgCheckCount = static_cast<int>(AlgCheck::Count);
inline constexpr int kAlgBarCount = static_cast<int>(AlgBar::Count);
inline constexpr int kAlgListCount = static_cast<int>(AlgList::Count);
inline constexpr int kAlgControlCount = static_cast<int>(AlgControl::Count);
inline constexpr int kFloorOptions = 7;  // option1(0..6)

// The objectNames of the controls.
const char* boxName(AlgBox box);
const char* checkName(AlgCheck check);
const char* barName(AlgBar bar);
const char* listName(AlgList list);
const char* controlName(AlgControl control);

// The range of a spin bar, lowest to highest, in the bar's own units.
struct BarRange {
    int lowest;
    int highest;
};
BarRange barRange(AlgBar bar);

// The icon of a box's refusal: none for the month and day boxes, the
// exclamation mark for every other box.
PromptIcon refusalIcon(AlgBox box);

// The box whose check a spin bar runs when it loses the focus (VScroll1
// iRateTxt, VScroll4 seppAgeTxt, VScroll5 loanRorTxt); none for the others,
// whose boxes take every value the bar can hold. Apply treats a focused bar
// as its box.
std::optional<AlgBox> boxCheckedByBar(AlgBar bar);

using AlgEnabled = std::array<bool, kAlgControlCount>;

// What the enabling of the 72(t) group depends on besides the allowed flag.
struct SeppGroupState {
    SeppMethod method = SeppMethod::MinimumDistribution;
    bool delayTicked = false;    // delaySeppChk
    bool convertTicked = false;  // seppConvertChk
    // Accounts entered one by one and the Interview's assets equal to the Planner's.
    bool accountsOffered = false;
};

// enableSEPP: the enabled state of every control of the 72(t) group, for
// 72(t) allowed or not. Controls outside the group are left as they are.
void enableSEPP(AlgEnabled& enabled, bool allowed, const SeppGroupState& group);

// ---------------------------------------------------------------------------
// The dialog's working copy

struct AlgListState {
    std::vector<std::string> items;
    int index = -1;  // the selected item; -1 none
    bool hasSelection() const { return index >= 0 && index < static_cast<int>(items.size()); }
    std::string text() const { return hasSelection() ? items[static_cast<std::size_t>(index)] : std::string(); }
};

// Values entered in boxes or chosen by option arrays: opening copies each from
// its field, the handlers replace it when a valid value is entered, and Apply
// copies it back. Each is a Single, as its field.
struct AlgPending {
    float annuityFactor = 0;  // factorTxt
    float share = 0;          // pctTxt / amtTxt / Combo2
    float seppRate = 0;       // iRateTxt
    float seppMinAge = 0;     // seppAgeTxt
    float convertAge = 0;     // Combo3
    float floor = 0;          // option1
    float probMix = 0;        // OptionFormula / OptionCurrent / OptionCalc
    float fedTaxAdjust = 0;   // taxAdjustTxt, a fraction
    float rrpRate = 0;        // realityRateTxt, a fraction
    float early401kAmt = 0;   // k401Txt
    float borrowRate = 0;     // loanRorTxt
    float month = 0;          // moTxt
    float day = 0;            // dayTxt
};

// One dependent as Combo1 lists it.
struct AlgDependent {
    std::string label;
    Date start = 0;
    Date end = 0;
};

struct AlgSettingsForm {
    bool open = false;
    std::string caption;                 // "Algorithm Settings" or "Algorithm Settings - Changed"
    bool changed = false;                // set by change(), cleared by unchange()
    bool listUpdate = false;             // the dialog itself is changing Combo1's or Combo3's selection
    bool visible = false;                // shown (opening shows it part way through)

    std::array<std::string, kAlgBoxCount> text{};
    std::array<bool, kAlgCheckCount> checked{};
    std::array<int, kAlgBarCount> bar{};
    std::array<AlgListState, kAlgListCount> list{};
    std::vector<AlgDependent> dependents;  // one per Combo1 item, in list order

    SeppMethod method = SeppMethod::MinimumDistribution;
    BorrowChoice borrowing = BorrowChoice::Flexible;
    std::optional<ProbChoice> probability;
    int floorOption = 1;  // the selected option1 index
    std::array<std::string, kFloorOptions> floorCaption{};
    std::array<bool, kFloorOptions> floorVisible{};

    AlgEnabled enabled{};
    AlgPending pending;

    // The Optimize search: running, and its progress bar (ProgressBar1).
    bool busy = false;
    bool progressVisible = false;
    int progress = 0;
    int progressMax = 0;

    const std::string& boxText(AlgBox b) const { return text[static_cast<std::size_t>(b)]; }
    bool isChecked(AlgCheck c) const { return checked[static_cast<std::size_t>(c)]; }
    int barValue(AlgBar b) const { return bar[static_cast<std::size_t>(b)]; }
    const AlgListState& listState(AlgList l) const { return list[static_cast<std::size_t>(l)]; }
    bool isEnabled(AlgControl c) const { return enabled[static_cast<std::size_t>(c)]; }
};

// The platform's input box (a prompt with one line of text, OK and Cancel).
// Returns the text typed; Cancel gives the empty text.
class DependentDatePrompt {
public:
    virtual ~DependentDatePrompt() = default;
    virtual std::string ask(const std::string& title, const std::string& prompt,
                            const std::string& proposal) = 0;
};

// What Apply (or OK) did.
struct AlgApplyResult {
    Check check;                  // refused: the message to show; nothing was stored
    std::optional<AlgBox> focus;  // the box that takes the focus after a refusal
    bool stored = false;          // the settings were written into the plan
    // The plan became unsolved: the Planner must call setCalc(-1). planChanged
    // is already set.
    bool planUnsolved = false;
    bool closes = false;          // OK: the dialog closes
};

// What Optimize did.
struct AlgOptimizeResult {
    bool ran = false;       // false while a search was already running
    bool proposed = false;  // a share was put into the percent box
    float share = 0;        // the share proposed
    double income = 0;      // the Net Retirement Income it gave
    int failedTrials = 0;   // shares whose income could not be solved (skipped)
    // The solver's messages of those trials, not shown: each trial that fails
    // is just left out, and when every one fails a single message says so.
    std::vector<std::string> heldBack;
};

// The busy state and progress of Optimize, as the window shows them.
struct AlgOptimizeHooks {
    // The dialog and the Planner became busy (true) or idle again (false).
    std::function<void(bool busy)> busy;
    // ProgressBar1 moved; the window repaints.
    std::function<void(int done, int total)> progress;
};

inline constexpr const char* kAlgCaption = "Algorithm Settings";
inline constexpr const char* kAlgChangedCaption = "Algorithm Settings - Changed";

// ---------------------------------------------------------------------------
// The rules

class AlgSettingsRules {
public:
    // `prompter` shows the dialog's messages other than refusals (warnings,
    // information and the question before deleting a dependent).
    AlgSettingsRules(Engine& engine, Prompter& prompter);

    const AlgSettingsForm& form() const { return form_; }

    // Form_Load: fills every control and pending value from the plan. Raises
    // the plan's seppMinAge to the current age (the only change opening makes).
    void open();

    // The changed state and the caption.
    void change();
    void unchange();

    // A check box clicked (its click handler runs when its state changes).
    void clickCheck(AlgCheck check, bool checked);
    // option1_Click(index), 0..6.
    void chooseFloor(int index);
    void chooseMethod(SeppMethod method);
    void chooseBorrowing(BorrowChoice choice);
    void chooseProbability(ProbChoice choice);

    // Text typed into a box (its change handler runs when the text changes).
    void editBox(AlgBox box, const std::string& text);
    // Leaving a box: its check. A refusal puts the last accepted value back
    // into the box, which keeps the focus. A box passed through (nothing
    // typed into it since it showed its value) keeps the value it shows
    // rounded: a rate held to the thousandth stays as it is.
    Check leaveBox(AlgBox box);
    // A spin bar moved by the user; the box beside it follows.
    void moveBar(AlgBar bar, int value);
    // Leaving a spin bar: VScroll1, VScroll4 and VScroll5 check their box.
    Check leaveBar(AlgBar bar);

    // An item of a list chosen by the user (for Combo1 also a double click:
    // the question before deleting the dependent). A refusal comes from the
    // amount box that an account choice fills.
    Check chooseItem(AlgList list, int index);
    // "Add dependent...".
    void addDependent(DependentDatePrompt& prompt);

    // The list items: asset-list row `row` (from 1) appended to Combo2 or
    // Combo4, and a dependent appended to Combo1.
    void addAccountToCombo(int row, AlgList list);
    void addDependentToCombo(const std::string& label, Date start, Date end);

    // Apply: first the check of the box that has the focus (none: nothing
    // focused), and with calendar alignment on the month and day together;
    // a refusal stores nothing. Unchanged settings are not stored.
    AlgApplyResult apply(std::optional<AlgBox> focused = std::nullopt);
    // OK: Apply, then the dialog closes unless Apply refused.
    AlgApplyResult ok(std::optional<AlgBox> focused = std::nullopt);
    // Cancel (and the close box): stores nothing. False while Optimize runs,
    // when the window cannot be closed.
    bool cancel();
    bool canClose() const { return !form_.busy; }
    // Defaults: the default of every setting into the controls and pending
    // values; stores nothing.
    void defaults();

    // Optimize: searches the 72(t) share with the highest Net Retirement
    // Income over the plan's applied settings and proposes it in the percent
    // box. The plan and its projection are as before when it returns.
    AlgOptimizeResult optimize(const AlgOptimizeHooks& hooks = {});

    // loadCombo3: the conversion-age list for the start age in seppAgeTxt.
    void loadCombo3();

private:
    std::string& textOf(AlgBox b) { return form_.text[static_cast<std::size_t>(b)]; }
    bool& checkOf(AlgCheck c) { return form_.checked[static_cast<std::size_t>(c)]; }
    AlgListState& listOf(AlgList l) { return form_.list[static_cast<std::size_t>(l)]; }
    void enable(AlgControl c, bool on) { form_.enabled[static_cast<std::size_t>(c)] = on; }
    bool enabled(AlgControl c) const { return form_.isEnabled(c); }

    // A box written by the dialog: its change handler runs when the text changes.
    void setBoxText(AlgBox box, const std::string& text);
    void boxChanged(AlgBox box);
    void setBar(AlgBar bar, double value);
    // A check box set by the dialog: its click handler runs when the state changes.
    void setCheck(AlgCheck check, bool checked);
    void checkClicked(AlgCheck check);
    void methodClicked();
    void probabilityClicked(ProbChoice choice);

    bool accountsOffered();
    void enableSepp(bool allowed);
    void early401kClicked();
    Check chooseAccount(AlgList list, int index);
    void loadAccountList(AlgList list, std::vector<std::string> fixedItems, bool offered,
                         const std::string& stored);
    void close();
    void dependentChosen();

    Check checkBox(AlgBox box);
    // Whether the box still shows `shown`, the text of its pending value,
    // with nothing typed into it since.
    bool passedThrough(AlgBox box, const std::string& shown) const;
    Check refuse(AlgBox box, const std::string& message, const std::string& shown);
    Check checkRate(AlgBox box, const char* description, double lowest, double highest, float& pending);
    Check checkFraction(AlgBox box, const char* description, double lowest, double highest,
                        float pending);
    Check checkMonth();
    Check checkDay();
    Check checkEarlyAmount();
    Check checkMinimumIncome();
    Check checkBorrowRate();
    Check checkPercent();
    Check checkAmount();

    void store();
    void setBusy(bool busy, const AlgOptimizeHooks& hooks);

    Engine& e_;
    PlanDocument& doc_;
    Prompter& prompter_;
    AlgSettingsForm form_;
    double lastMinimumIncome_ = 0;  // realityTxt's last accepted amount
    // The boxes typed into since they were last checked or the dialog opened.
    std::array<bool, kAlgBoxCount> typed_{};
    // The borrowing rate (as its box shows it) that needs no advice: the one
    // the dialog opened with, or the last one advised on; none once a new
    // rate was accepted without advice.
    std::optional<std::string> quietBorrowRate_;
    // The pending 72(t) share and early 401(k) amount as opening (or the last
    // Apply) left them: a disabled account list keeps its stored account only
    // while they are unchanged.
    float shareAsOpened_ = 0;
    float early401kAmtAsOpened_ = 0;
};

}  // namespace kv
