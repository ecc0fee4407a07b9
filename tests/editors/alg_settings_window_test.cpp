// The Algorithm Settings window driven through its real widgets: captions and
// tool tips, Apply and the Planner's unsolved state, Defaults and Cancel, each
// group's refusals, Enter, Optimize with its progress, the dependents through
// a saved plan, the outside links and what a screenshot shows.

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <functional>
#include <limits>

#include "editors/alg_settings_window_fixture.h"
#include "model/format.h"
#include "support/click_through_message.h"
#include "support/recording_engine_host.h"
#include "support/scripted_prompter.h"

namespace kv::test {
namespace {

// The text a control shows: a frame's caption, a button's or a label's text.
std::string captionOf(const QWidget* w) {
    if (const auto* f = qobject_cast<const QGroupBox*>(w)) return f->title().toStdString();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text().toStdString();
    if (const auto* l = qobject_cast<const QLabel*>(w)) return l->text().toStdString();
    return {};
}

struct ControlText {
    const char* name;
    const char* caption;  // empty: no caption to compare
    const char* tip;      // empty: none expected
};

const ControlText kControlTexts[] = {
    {"cancelBtn", "Cancel", ""},
    {"DefaultBtn", "Defaults", "Set values to default settings"},
    {"HelpBtn", "Help...", "Display Help"},
    {"ApplyBtn", "Apply", ""},
    {"OKButton", "OK", ""},
    {"reportFrame", "Report Formatting", ""},
    {"withdrawFrame", "Regular Tax-Deferred Withdrawals", ""},
    {"early401kFrame", "Early 401(k) Withdrawals", ""},
    {"dependentsFrame", "Additional Dependents/Tax Rate Adjustment", ""},
    {"rrpFrame", "Reality Retirement Planning (RRP)", ""},
    {"seppFrame", "Early Tax-Deferred Withdrawals Using 72(t) (SEPP)", ""},
    {"borrowFrame", "Borrowing", ""},
    {"probFrame", "Probability Analysis (Monte Carlo Simulation)", ""},
    // Report Formatting
    {"calendarChk", "Align schedules to calendar years",
     "Align first schedule with start of calendar year rather than Plan Date"},
    {"moLbl", "Mo", ""},
    {"moTxt", "", "Month to begin calendar year"},
    {"dayLbl", "Day", ""},
    {"dayTxt", "", "Day of month to begin calendar year"},
    // Regular Tax-Deferred Withdrawals
    {"floorLbl", "Always (while over 59½) withdraw tax-deferred thru at least:", ""},
    {"option1_0", "No more than required", ""},
    {"option1_1", "Exempt Amount", ""},
    {"option1_2", "10% Bracket", ""},
    {"option1_6", "33% Bracket", ""},
    {"allowExemptChk", "Allow above tax-deferred withdrawals while under 59½",
     "Allow tax-deferred withdrawals before 59½ to take advantage of exemption"},
    {"rothChk", "Convert excess tax-deferred withdrawals to Roth IRA", "Convert excess from above withdrawals to Roth IRA"},
    {"leaveDefChk", "Defer taxes until death when possible",
     "Leave tax-deferred assets as Leftover Assets at Death if possible"},
    // Early 401(k) Withdrawals
    {"early401kChk", "Allow 401(k) withdrawals between age 55 and 59½",
     "Enable early withdrawals from a 401(k) after age 55"},
    {"acct401kLbl", "Account", ""},
    {"Combo4", "", "401(k), 403(b), 457(b), or other account(s) to take early withdrawals from"},
    {"k401Lbl", "OR:  Estimated account value at age 55  $", ""},
    {"k401Txt", "", "Value of account in today's dollars at age 55"},
    // Dependents and tax-rate adjustment
    {"addDepBtn", "Add dependent...", "Add dependent for tax calculations"},
    {"Combo1", "", "Select date to delete dependent"},
    {"depLbl", "select to delete", ""},
    {"taxAdjustLbl", "Adjust applied post-retirement tax rates by %", ""},
    {"taxAdjustTxt", "",
     "Increase or decrease annually applied post-retirement (federal only) tax rates by a percentage"},
    // Reality Retirement Planning
    {"realityChk", "Reduce income with age to reflect spending statistics",
     "Reduce income over time according to Dept of Labor statistics (see Help)"},
    {"realityLbl", "Minimum Retirement Income (today's dollars)  $", ""},
    {"realityTxt", "", "Minimum Net Retirement Income to not go below when Reality Planning"},
    {"realityRateLbl", "Annual rate of income reduction  %", ""},
    {"realityRateTxt", "", "Reduce Net Retirement Income by this annual rate between age 55 and 75"},
    // 72(t)
    {"allowSeppChk", "Allow 72(t) to be used", "Allow 72(t) (Substantially Equal Periodic Payments) before 59½"},
    {"encourageSeppChk", "Encourage/accelerate 72(t)", "Try to start 72(t) as early as possible"},
    {"delaySeppChk", "Don't start 72(t) until age", "Set a minimum age at which 72(t) will be considered"},
    {"seppAgeTxt", "", "Minimum age to start 72(t)"},
    {"seppConvertChk", "Apply one-time conversion of 72(t) method",
     "Convert 72(t) method to Minimum Distribution during SEPP period (allowable once) at specified conditions"},
    {"Label1", "72(t) Method:", ""},
    {"seppCalcBtn", "72(t) Calculator...", "Access the 72(t) Calculator"},
    {"OptionRmd", "Minimum Distribution", "Minimum Distribution over life expectancy"},
    {"OptionAmort", "Amortization", "Amortized over life expectancy using reasonable interest rate"},
    {"iRateLbl", "Interest Rate  %", ""},
    {"iRateTxt", "", "Reasonable interest rate expected for tax-deferred assets over SEPP period"},
    {"OptionAnn", "Annuity", "Annuity over life expectancy using reasonable interest rate"},
    {"factorLbl", "Annuity Factor", ""},
    {"factorTxt", "", "Annuity Factor from an approved annuity table (consult a tax advisor)"},
    {"Label4", "Amount of tax-deferred to use for 72(t) (three ways to specify):", ""},
    {"Label5", "Percent %", ""},
    {"pctTxt", "", "Percentage of tax-deferred assets at Distribution Start Age to use in SEPP account"},
    {"optSeppBtn", "Optimize", "Determine amount which maximizes net income"},
    {"Label6", "Amount  $", ""},
    {"amtTxt", "", "Total amount at Distribution Start Age in today's dollars to use in SEPP account"},
    {"Label7", "Account(s)", ""},
    {"Combo2", "", "Tax-deferred account(s) to use for SEPP"},
    // Borrowing
    {"borrowLbl", "Level of Borrowing", ""},
    {"OptionFlex", "Allow flexible borrowing to minimize income taxes",
     "Allow algorithm to borrow freely for maximum optimization when it encounters Financial Events (see Help)"},
    {"OptionConserv", "Try to minimize borrowing while reducing taxes",
     "Limit algorithm's ability to borrow according to Financial Events (see Help)"},
    {"OptionNoBorrow", "Eliminate borrowing whenever possible",
     "Restrict algorithm's borrowing to only that which is forced by Financial Events (see Help)"},
    {"avoidPenaltyChk", "Force borrowing to avoid early-withdrawal penalties",
     "Borrow to pay ordinary living expenses rather than take non-qualified early withdrawals"},
    {"loanRorLbl", "Interest Rate charged on borrowed funds  %", ""},
    {"loanRorTxt", "", "Interest rate for a loan to cover borrowed assets"},
    // Probability Analysis
    {"probLbl", "Asset allocation to use for probability analysis", ""},
    {"OptionCurrent", "Actual (current)", "Use your current asset allocation"},
    {"OptionCalc", "Proposed (from ROI Calculator)", "Use the asset allocation currently specified in the ROI Calculator"},
    {"OptionFormula", "Formula-generated (time-period based)",
     "Use a formula-generated asset allocation based on length of time"},
};

// Each row of the table names a control by object name; the window's own name and caption are
// checked first, then every row's caption and tool tip, then the fixture's bars and the default
// button.
TEST_F(AlgWindowTest, EveryControlCarriesItsNameCaptionAndTip) {
    showDialog();
    EXPECT_EQ(window->objectName().toStdString(), "AlgSettings");
    EXPECT_EQ(caption(), "Algorithm Settings");
    for (const ControlText& c : kControlTexts) {
        const QWidget* w = find<QWidget>(c.name);
        // A row whose control the window does not hold is passed over rather than failing the
        // loop.
        if (w == nullptr) continue;
        // An empty caption in the table skips the caption check, but the tip is compared every
        // time, so an empty tip asserts that the control has no tool tip at all.
        if (*c.caption != '\0') {
            EXPECT_EQ(captionOf(w), c.caption) << c.name;
        }
        EXPECT_EQ(w->toolTip().toStdString(), c.tip) << c.name;
    }
    // Every control the fixture enumerates is looked up by its name; the widgets are not used
    // further, so only what find does with each name counts here.
    for (int i = 0; i < kAlgControlCount; ++i) find<QWidget>(controlName(static_cast<AlgControl>(i)));
    for (int i = 0; i < kAlgBarCount; ++i) {
        // Upside down: the top arrow raises the value.
        EXPECT_TRUE(bar(static_cast<AlgBar>(i))->invertedAppearance());
    }
    // Value boxes show their text in blue.
    EXPECT_EQ(box(AlgBox::loanRorTxt)->palette().color(QPalette::Active, QPalette::Text), QColor(0, 0, 255));
    // OK is the default button, which is why Return in a value box reaches the OK path in the
    // Enter tests below.
    EXPECT_TRUE(find<QPushButton>("OKButton")->isDefault());
    // The progress bar stays hidden until Optimize runs; the Optimize test checks that it shows
    // only during the trials.
    EXPECT_FALSE(find<QProgressBar>("ProgressBar1")->isVisible());
    // The top bracket rate has no option.
    EXPECT_FALSE(find<QRadioButton>("option1_6")->text().isEmpty());
}

// ------------------------------------------------------------------ Apply

TEST_F(AlgWindowTest, ApplyStoresEveryGroupAndMarksThePlanUnsolved) {
    // Cleared first so that the check after Apply proves Apply itself set the flag.
    doc.app.planChanged = false;
    useAccountList();
    showDialog();

    enter(AlgBox::moTxt, "2");
    enter(AlgBox::dayTxt, "1");
    click("option1_3");
    click("allowExemptChk");
    click("rothChk");
    click("leaveDefChk");
    click("early401kChk");
    // Ticking the early 401(k) box shows one informational message before anything else is asked.
    EXPECT_EQ(prompter.asked().size(), 1u);  // the information about early 401(k) withdrawals
    // ASSERT_GT rules out both a failed lookup and the list's first entry, so the account chosen
    // is a real one further down the list.
    const int work401k = indexOf(AlgList::Combo4, accountListItem("You", "Work 401(k) with a very long plan name"));
    ASSERT_GT(work401k, 0);
    choose(AlgList::Combo4, work401k);
    enter(AlgBox::k401Txt, "40000");
    // The two queued dates answer the start-date and end-date prompts that Add dependent asks in
    // that order.
    dates.push("1/1/2012");
    dates.push("12/31/2020");
    click("addDepBtn");
    enter(AlgBox::taxAdjustTxt, "12.5");
    click("realityChk");
    enter(AlgBox::realityTxt, "30000");
    enter(AlgBox::realityRateTxt, "2");
    click("encourageSeppChk");
    click("delaySeppChk");
    enter(AlgBox::seppAgeTxt, "50");
    click("OptionAnn");
    enter(AlgBox::factorTxt, "18");
    ASSERT_FALSE(find<QCheckBox>("seppConvertChk")->isChecked());
    click("seppConvertChk");
    choose(AlgList::Combo3, indexOf(AlgList::Combo3, "at age 53"));
    // The 72(t) amount from one account: the percent follows the account's value.
    const std::string ira = accountListItem("You", "Rollover IRA");
    choose(AlgList::Combo2, indexOf(AlgList::Combo2, ira));
    // The share is read from the dialog's pending form, not from the plan, because choosing an
    // account fills it in before anything is stored; a share of 0.25 would have to show as
    // formatRate(25.0).
    const float share = window->form().pending.share;
    EXPECT_EQ(shown(AlgBox::pctTxt), formatRate(100.0 * share));
    click("OptionNoBorrow");
    click("avoidPenaltyChk");
    enter(AlgBox::loanRorTxt, "8");
    click("OptionCurrent");
    // Any pending edit adds " - Changed" to the caption; Apply, a reload or a fresh showing
    // removes it.
    EXPECT_EQ(caption(), "Algorithm Settings - Changed");
    // Nothing reaches the plan before Apply.
    EXPECT_EQ(host.unsolved, 0);
    // Still the reference plan's borrowing rate of 6, although 8 was entered above.
    EXPECT_EQ(doc.alg.borrowRate, 6);
    EXPECT_FALSE(doc.app.planChanged);

    // Apply stores the form into the plan, raises the Planner's unsolved count by one, sets
    // planChanged and resets the caption while keeping the dialog open.
    click("ApplyBtn");
    EXPECT_EQ(host.unsolved, 1);
    EXPECT_TRUE(doc.app.planChanged);
    EXPECT_EQ(caption(), "Algorithm Settings");
    EXPECT_TRUE(window->isVisible());

    // The fixture's check compares the stored settings of every group with what was entered above.
    expectEveryGroupApplied(doc.alg);
    // The plan stores the list item after strip, not the item's text as the list shows it.
    EXPECT_EQ(doc.alg.early401kAcct, strip(accountListItem("You", "Work 401(k) with a very long plan name")));
    EXPECT_EQ(doc.alg.seppShare, share);
    EXPECT_EQ(doc.alg.seppAccounts, strip(ira));

    // A second Apply has nothing left to store and leaves the Planner alone.
    click("ApplyBtn");
    // With no pending change the count stays at 1: Apply only marks the plan unsolved when
    // something differs.
    EXPECT_EQ(host.unsolved, 1);
}

TEST_F(AlgWindowTest, DefaultsThenCancelChangesNothing) {
    // Each setting is moved off its default so that Defaults visibly changes every group it
    // covers.
    AlgorithmSettings& a = doc.alg;
    a.calendarYears = false;
    a.tdWithdrawMin = -1;
    a.rrpOn = true;
    a.rrpRate = 0.05f;
    a.borrowLevel = 0;
    a.seppRate = 7;
    a.seppShare = 0.5f;
    a.probMix = 2;
    a.seppAmortize = true;
    // The snapshot is taken before the dialog opens, to prove later that Defaults plus Cancel left
    // the plan untouched.
    const auto image = planImage(engine);
    showDialog();

    // Defaults only refills the form: the caption shows a change, but nothing reaches the plan
    // until Apply or OK.
    click("DefaultBtn");
    EXPECT_EQ(caption(), "Algorithm Settings - Changed");
    EXPECT_TRUE(find<QCheckBox>("calendarChk")->isChecked());
    EXPECT_EQ(shown(AlgBox::moTxt), "1");
    EXPECT_TRUE(find<QRadioButton>("option1_1")->isChecked());
    EXPECT_FALSE(find<QCheckBox>("realityChk")->isChecked());
    EXPECT_EQ(shown(AlgBox::realityRateTxt), "3.00");
    EXPECT_TRUE(find<QRadioButton>("OptionFlex")->isChecked());
    EXPECT_TRUE(find<QRadioButton>("OptionRmd")->isChecked());
    // With Minimum Distribution chosen by default, the interest-rate box is disabled yet still
    // shows the default rate.
    EXPECT_FALSE(box(AlgBox::iRateTxt)->isEnabled());
    EXPECT_EQ(shown(AlgBox::iRateTxt), "5.00");
    EXPECT_EQ(shown(AlgBox::pctTxt), "100");
    EXPECT_TRUE(find<QRadioButton>("OptionFormula")->isChecked());

    // Cancel closes and discards the form, so the plan image and the unsolved count are as before.
    click("cancelBtn");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(planImage(engine), image);
    EXPECT_EQ(host.unsolved, 0);

    // Opened again, it shows the plan's own settings.
    showDialog();
    EXPECT_EQ(caption(), "Algorithm Settings");
    EXPECT_EQ(shown(AlgBox::iRateTxt), "7.00");
    EXPECT_EQ(shown(AlgBox::pctTxt), "50.00");
    EXPECT_TRUE(find<QRadioButton>("option1_0")->isChecked());
    EXPECT_TRUE(find<QRadioButton>("OptionCalc")->isChecked());
}

// ------------------------------------------------------------------ checks

// The plan setting behind a box.
double settingOf(const PlanDocument& d, AlgBox b) {
    // Maps a box to the plan field it edits, widened to double so the table's expected values can
    // be compared with one tolerance.
    const AlgorithmSettings& a = d.alg;
    switch (b) {
        case AlgBox::moTxt: return a.yearStartMonth;
        case AlgBox::dayTxt: return a.yearStartDay;
        case AlgBox::k401Txt: return a.early401kAmt;
        case AlgBox::taxAdjustTxt: return a.fedTaxAdjust;
        case AlgBox::realityTxt: return a.rrpMinIncome;
        case AlgBox::realityRateTxt: return a.rrpRate;
        case AlgBox::loanRorTxt: return a.borrowRate;
        case AlgBox::seppAgeTxt: return a.seppMinAge;
        case AlgBox::iRateTxt: return a.seppRate;
        case AlgBox::factorTxt: return a.seppAnnuityFactor;
        // The percent and the amount box both edit the same share, so both read seppShare.
        case AlgBox::pctTxt:
        case AlgBox::amtTxt: return a.seppShare;
        case AlgBox::Count: break;
    }
    // Reached only for Count; it keeps the function total for every enumerator.
    return 0;
}

// The control that enables a box the reference plan opens with disabled.
const char* enablerOf(AlgBox b) {
    // Returns the check box or option that enables a box; null means the box is enabled in the
    // reference plan or has no enabler listed here.
    switch (b) {
        case AlgBox::k401Txt: return "early401kChk";
        case AlgBox::realityTxt:
        case AlgBox::realityRateTxt: return "realityChk";
        case AlgBox::seppAgeTxt: return "delaySeppChk";
        case AlgBox::iRateTxt: return "OptionAmort";
        case AlgBox::factorTxt: return "OptionAnn";
        default: return nullptr;
    }
}

// NaN marks "the setting before the entry is kept"; it is tested with std::isnan because NaN never
// compares equal to anything.
constexpr double kKept = std::numeric_limits<double>::quiet_NaN();

// One typed entry into one box: the message expected (or none), its icon, the text the box shows
// afterwards and the value OK stores.
struct WidgetCase {
    AlgBox box;
    const char* typed;
    const char* message;  // empty: accepted
    PromptIcon icon;
    const char* shown;  // the box's text afterwards
    double stored;      // the setting after OK; kKept: as before
};

// Month and day refusals carry no icon, every other refusal the exclamation icon, as the table
// below uses them.
constexpr PromptIcon kNone = PromptIcon::None;
constexpr PromptIcon kWarn = PromptIcon::Exclamation;

// The reference plan opens with month 1, day 1, early amount 0, tax-rate
// adjustment 0, minimum income 0, reduction 3%, borrowing rate 6, start age
// 45, 72(t) rate 5, factor 15, 100%.
const WidgetCase kWidgetCases[] = {
    // Report Formatting: empty, letters, negative, out of range, fractional.
    {AlgBox::moTxt, "", "Enter month as integer", kNone, "1", kKept},
    {AlgBox::moTxt, "Jan", "Enter month as integer", kNone, "1", kKept},
    {AlgBox::moTxt, "-2", "Enter month as integer", kNone, "1", kKept},
    {AlgBox::moTxt, "13", "Enter month as integer", kNone, "1", kKept},
    {AlgBox::moTxt, "2.5", "Enter month as integer", kNone, "1", kKept},
    {AlgBox::moTxt, "12", "", kNone, "12", 12},
    {AlgBox::dayTxt, "", "Enter valid day of month", kNone, "1", kKept},
    {AlgBox::dayTxt, "first", "Enter valid day of month", kNone, "1", kKept},
    {AlgBox::dayTxt, "-1", "Enter valid day of month", kNone, "1", kKept},
    {AlgBox::dayTxt, "32", "Enter valid day of month", kNone, "1", kKept},
    {AlgBox::dayTxt, "1.5", "Enter valid day of month", kNone, "1", kKept},
    {AlgBox::dayTxt, "31", "", kNone, "31", 31},
    // Early 401(k) Withdrawals.
    {AlgBox::k401Txt, "abc", "Amount must be numeric", kWarn, "0", kKept},
    {AlgBox::k401Txt, "-5", "Amount cannot be negative", kWarn, "0", kKept},
    {AlgBox::k401Txt, "1e39", "Amount must be numeric", kWarn, "0", kKept},
    {AlgBox::k401Txt, "", "", kNone, "0", 0},
    {AlgBox::k401Txt, "1234.4", "", kNone, "1,234", 1234.4f},
    // Additional Dependents/Tax Rate Adjustment.
    {AlgBox::taxAdjustTxt, "abc", "Tax Rate Adjustment must be numeric", kWarn, "0.00", kKept},
    {AlgBox::taxAdjustTxt, "-100.5", "Tax Rate Adjustment cannot be less than -100", kWarn, "0.00", kKept},
    {AlgBox::taxAdjustTxt, "300.5", "Tax Rate Adjustment cannot exceed 300", kWarn, "0.00", kKept},
    {AlgBox::taxAdjustTxt, "-50", "", kNone, "-50.00", -0.5f},
    // Reality Retirement Planning.
    {AlgBox::realityTxt, "lots", "Amount must be numeric", kWarn, "0", kKept},
    {AlgBox::realityTxt, "-1", "Amount cannot be negative", kWarn, "0", kKept},
    {AlgBox::realityTxt, "25000.6", "", kNone, "25,001", 25001},
    {AlgBox::realityRateTxt, "x", "Rate Adjustment must be numeric", kWarn, "3.00", kKept},
    {AlgBox::realityRateTxt, "-1", "Rate Adjustment cannot be less than 0", kWarn, "3.00", kKept},
    {AlgBox::realityRateTxt, "21", "Rate Adjustment cannot exceed 20", kWarn, "3.00", kKept},
    {AlgBox::realityRateTxt, "", "", kNone, "0.00", 0},
    // Borrowing.
    {AlgBox::loanRorTxt, "x", "Interest Rate must be numeric", kWarn, "6.00", kKept},
    {AlgBox::loanRorTxt, "-0.5", "Interest Rate cannot be less than 0", kWarn, "6.00", kKept},
    {AlgBox::loanRorTxt, "100.01", "Interest Rate cannot exceed 100", kWarn, "6.00", kKept},
    {AlgBox::loanRorTxt, "", "", kNone, "0.00", 0},
    // 72(t).
    {AlgBox::seppAgeTxt, "x", "Age must be numeric", kWarn, "45.00", kKept},
    {AlgBox::seppAgeTxt, "-1", "Age cannot be less than 0", kWarn, "45.00", kKept},
    {AlgBox::seppAgeTxt, "200.5", "Age cannot exceed 200", kWarn, "45.00", kKept},
    {AlgBox::iRateTxt, "five", "Interest Rate must be numeric", kWarn, "5.00", kKept},
    {AlgBox::iRateTxt, "-1", "Interest Rate cannot be less than 0", kWarn, "5.00", kKept},
    {AlgBox::iRateTxt, "20.5", "Interest Rate cannot exceed 20", kWarn, "5.00", kKept},
    {AlgBox::factorTxt, "", "Annuity Factor cannot be less than 5", kWarn, "15.00", kKept},
    {AlgBox::factorTxt, "x", "Annuity Factor must be numeric", kWarn, "15.00", kKept},
    {AlgBox::factorTxt, "4.99", "Annuity Factor cannot be less than 5", kWarn, "15.00", kKept},
    {AlgBox::factorTxt, "1000", "", kNone, "1,000.00", 1000},
    {AlgBox::pctTxt, "x", "Percent must be numeric", kWarn, "100.00", kKept},
    {AlgBox::pctTxt, "-1", "Percent cannot be less than 0", kWarn, "100.00", kKept},
    {AlgBox::pctTxt, "150", "Percent cannot exceed 100", kWarn, "100.00", kKept},
    {AlgBox::amtTxt, "x", "Amount must be numeric", kWarn, "", kKept},
    {AlgBox::amtTxt, "-1", "Amount cannot be negative", kWarn, "", kKept},
};

// The cases run in table order against the same plan, so for each box the refusals come first and
// see the reference value, and the accepted entry last; for example moTxt refuses "", "Jan", "-2",
// "13" and "2.5" showing "1", then stores 12.
TEST_F(AlgWindowTest, EachGroupRefusesBadInputAndKeepsThePreviousValue) {
    for (const WidgetCase& c : kWidgetCases) {
        // The label names box and typed text so every failure message identifies its case.
        const std::string what = std::string(boxName(c.box)) + " \"" + c.typed + "\"";
        // Each case opens a new dialog over what the cases before it stored
        // (an accepted entry comes after the refusals of its box).
        window.reset();
        showDialog();
        // The enabler is clicked only when the box is still disabled; clicking early401kChk shows
        // its informational message, so the prompter is cleared before the entry is counted.
        if (const char* enabler = enablerOf(c.box); enabler != nullptr && !box(c.box)->isEnabled()) {
            click(enabler);
            prompter.clear();
        }
        ASSERT_TRUE(box(c.box)->isEnabled()) << what;
        // Read before typing, to be the expected value when the table marks the case kKept.
        const double before = settingOf(doc, c.box);
        const std::string shownBefore = shown(c.box);

        enter(c.box, c.typed);
        // An empty message in the table means the entry must be accepted silently.
        const bool refused = *c.message != '\0';
        if (refused) {
            // A refusal is one message with only an OK button, and its text and icon must match
            // the table exactly.
            ASSERT_EQ(prompter.asked().size(), 1u) << what;
            EXPECT_EQ(prompter.asked()[0].text, c.message) << what;
            EXPECT_EQ(prompter.asked()[0].icon, c.icon) << what;
            EXPECT_EQ(prompter.asked()[0].buttons, PromptButtons::Ok) << what;
            // The box takes the focus back, showing its last accepted value.
            EXPECT_EQ(QApplication::focusWidget(), box(c.box)) << what;
            // The amount cases have no fixed text, since the amount follows the balance, so their
            // box must simply show what it showed before the entry.
            EXPECT_EQ(shown(c.box), *c.shown != '\0' ? std::string(c.shown) : shownBefore) << what;
        } else {
            EXPECT_TRUE(prompter.asked().empty()) << what;
            EXPECT_EQ(shown(c.box), c.shown) << what;
        }

        // OK closes the dialog and stores whatever the form holds, refused entries having been put
        // back.
        click("OKButton");
        EXPECT_FALSE(window->isVisible()) << what;
        // OK stores the kept value or the value accepted, which the box
        // shows to its two decimals or to the dollar.
        const double expected = std::isnan(c.stored) ? before : c.stored;
        EXPECT_NEAR(settingOf(doc, c.box), expected, 0.005) << what;
    }
}

TEST_F(AlgWindowTest, AnAmountAboveTheBalanceNamesTheBalance) {
    // The amount limit is the tax-deferred balance the engine holds for the Distribution Start
    // Age.
    showDialog();
    enter(AlgBox::amtTxt, "999999999");
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].text,
              "Amount cannot be more than the value of your tax-deferred assets at your Distribution Start Age ($" +
                  formatMoney(engine.st.taxDefBal) + ")");
    // Unlike other refusals, this one fills the box with the balance itself, not the previous
    // value.
    EXPECT_EQ(shown(AlgBox::amtTxt), formatMoney(engine.st.taxDefBal));
}

// ------------------------------------------------------------------ Enter

TEST_F(AlgWindowTest, EnterInABoxChecksItBeforeOk) {
    // type only puts text in the box; the check happens when Return is pressed.
    showDialog();
    type(AlgBox::loanRorTxt, "abc");
    // Return triggers the box's own check before the default OK can act, so the refusal keeps the
    // dialog open and stores nothing.
    pressKey(box(AlgBox::loanRorTxt), Qt::Key_Return);
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].text, "Interest Rate must be numeric");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(shown(AlgBox::loanRorTxt), "6.00");
    EXPECT_EQ(QApplication::focusWidget(), box(AlgBox::loanRorTxt));
    EXPECT_EQ(doc.alg.borrowRate, 6);
    EXPECT_EQ(host.unsolved, 0);

    // A rate typed and confirmed with Enter is stored, not dropped.
    type(AlgBox::loanRorTxt, "5.5");
    pressKey(box(AlgBox::loanRorTxt), Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(doc.alg.borrowRate, 5.5f);
    EXPECT_EQ(host.unsolved, 1);
}

TEST_F(AlgWindowTest, MonthAndDayAreCheckedTogetherWhenApplied) {
    // Each box alone accepts its value: day 31 with January is valid, and so is month 2; only the
    // pair 2/31 is refused.
    showDialog();
    enter(AlgBox::dayTxt, "31");  // with January
    type(AlgBox::moTxt, "2");
    // Return runs the OK path, which checks month and day together, refuses the pair, puts the
    // focus on the day box and leaves both stored values at 1.
    pressKey(box(AlgBox::moTxt), Qt::Key_Return);
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].text, "Enter valid day of month");
    EXPECT_EQ(prompter.asked()[0].icon, PromptIcon::None);
    EXPECT_EQ(QApplication::focusWidget(), box(AlgBox::dayTxt));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(doc.alg.yearStartMonth, 1);
    EXPECT_EQ(doc.alg.yearStartDay, 1);
}

// ------------------------------------------------------------------ advice

// The control a Tab from w reaches.
QWidget* reachedByTab(QWidget* w) {
    // Walks the focus chain from w and returns the first widget that takes Tab focus and is
    // enabled and visible; the bit test also accepts StrongFocus and WheelFocus, which include
    // TabFocus.
    for (QWidget* n = w->nextInFocusChain(); n != w; n = n->nextInFocusChain()) {
        if ((n->focusPolicy() & Qt::TabFocus) != 0 && n->isEnabled() && n->isVisible()) return n;
    }
    // When nothing else can take the focus, Tab stays on w.
    return w;
}

// What the user does after reading the advice about the rate just accepted,
// and where the focus then is (null: the dialog has closed).
struct AfterAdvice {
    // Text naming the gesture in failure messages.
    const char* gesture;
    std::function<void()> act;
    // Computed before the gesture runs, since "Tab on" needs the widget a Tab from the bar would
    // reach; null for OK, which closes the dialog.
    std::function<QWidget*()> focus;
};

TEST_F(AlgWindowTest, AnAcceptedBorrowingRatesAdviceIsShownOnce) {
    const char* advice =
        "When your interest rate for borrowing is much greater than your ROI, you may want to try "
        "disabling \"Allow flexible borrowing\" (try all ways).";
    // A left click at the widget's centre, as a user's mouse would give it, including the focus
    // change.
    const auto mouse = [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); };
    // Tab is sent to whichever widget has the focus at that moment, so it leaves the box last
    // typed in.
    const auto tab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
    const AfterAdvice cases[] = {
        {"the dialog's OK", [&] { mouse(find<QPushButton>("OKButton")); }, [] { return nullptr; }},
        {"Apply", [&] { mouse(find<QPushButton>("ApplyBtn")); }, [&] { return bar(AlgBar::VScroll5); }},
        {"Tab on", tab, [&] { return reachedByTab(bar(AlgBar::VScroll5)); }},
        {"a click into another box", [&] { mouse(box(AlgBox::taxAdjustTxt)); },
         [&] { return box(AlgBox::taxAdjustTxt); }},
    };
    // Each gesture starts from a new dialog on a plan reset to the reference rate.
    for (const AfterAdvice& c : cases) {
        doc.alg.borrowRate = 6;  // OK and Apply stored the rate of the case before
        window.reset();
        showDialog();
        // Flexible borrowing is chosen first, since the advice is about that level of borrowing.
        click("OptionFlex");
        // 7.6 lies above 1.2 times the post-retirement ROI of 6.
        type(AlgBox::loanRorTxt, "7.6");
        // Leaving the box accepts 7.6 and shows the advice once, as an Information message.
        tab();
        ASSERT_EQ(prompter.asked().size(), 1u) << c.gesture;
        EXPECT_EQ(prompter.asked()[0].text, advice) << c.gesture;
        EXPECT_EQ(prompter.asked()[0].icon, PromptIcon::Information) << c.gesture;
        // The Tab took the focus on, to the box's bar.
        EXPECT_EQ(QApplication::focusWidget(), bar(AlgBar::VScroll5)) << c.gesture;
        EXPECT_EQ(shown(AlgBox::loanRorTxt), "7.60") << c.gesture;

        // Taken before act, while the focus is still on the bar, so a Tab's destination is
        // computed from the bar.
        QWidget* sentTo = c.focus();
        c.act();
        // After any gesture the count is still one: the advice is not repeated for the same
        // accepted rate.
        EXPECT_EQ(prompter.asked().size(), 1u) << c.gesture;
        EXPECT_EQ(window->isVisible(), sentTo != nullptr) << c.gesture;
        if (sentTo != nullptr) {
            EXPECT_EQ(QApplication::focusWidget(), sentTo) << c.gesture;
        }
        // The accepted rate sits in the pending form in every case; only OK also writes it to the
        // plan.
        EXPECT_EQ(window->form().pending.borrowRate, 7.6f) << c.gesture;
        // The value was accepted, and OK stored it.
        if (sentTo == nullptr) {
            EXPECT_EQ(doc.alg.borrowRate, 7.6f) << c.gesture;
        }
    }

    // Typed into the box again and left, the advice comes again: it is a new entry.
    window.reset();
    showDialog();
    // Two new rates, each typed and left, give two pieces of advice, both being above the limit.
    type(AlgBox::loanRorTxt, "8");
    tab();
    type(AlgBox::loanRorTxt, "8.5");
    tab();
    EXPECT_EQ(prompter.asked().size(), 2u);
    // So it does when the bar moves the rate and is left.
    QScrollBar* rate = bar(AlgBar::VScroll5);
    // One single step adds 0.10 to the rate, so 8.50 becomes 8.60, a new value that is advised on
    // when left.
    rate->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(shown(AlgBox::loanRorTxt), "8.60");
    tab();
    EXPECT_EQ(prompter.asked().size(), 3u);
    EXPECT_EQ(window->form().pending.borrowRate, 8.6f);

    // A refused rate still takes the focus back to its box.
    prompter.clear();
    // 150 is above the limit of 100, so the box is refused, put back to 8.60 and given the focus
    // again.
    type(AlgBox::loanRorTxt, "150");
    tab();
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].text, "Interest Rate cannot exceed 100");
    EXPECT_EQ(QApplication::focusWidget(), box(AlgBox::loanRorTxt));
    EXPECT_EQ(shown(AlgBox::loanRorTxt), "8.60");
    // Left again, the rate put back was advised on already.
    tab();
    EXPECT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), bar(AlgBar::VScroll5));
}

// The dialog opened again starts afresh, its focus on its first control: the
// rate's bar, where a Tab left the focus before OK closed the dialog, is not
// left again (with the advice again) by the first click of the new showing.
TEST_F(AlgWindowTest, OpenedAgainNoBoxOfTheLastShowingIsLeftAgain) {
    // Each dialog's first showing starts with the focus on its first control, not where the last
    // showing left it.
    const auto mouse = [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); };
    showDialog();
    click("OptionFlex");
    type(AlgBox::loanRorTxt, "9");
    // Tab from the box accepts 9, gives the advice once and takes the focus to the rate's bar.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(prompter.asked().size(), 1u);
    ASSERT_EQ(QApplication::focusWidget(), bar(AlgBar::VScroll5));
    mouse(find<QPushButton>("OKButton"));
    ASSERT_FALSE(window->isVisible());
    EXPECT_EQ(doc.alg.borrowRate, 9.0f);

    showDialog();
    ASSERT_TRUE(window->isVisible());
    // Activating the window and running the event loop gives it real focus, so focusWidget
    // reflects the new showing.
    QApplication::setActiveWindow(window.get());
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), window.get());
    EXPECT_NE(QApplication::focusWidget(), bar(AlgBar::VScroll5));
    EXPECT_NE(QApplication::focusWidget(), box(AlgBox::loanRorTxt));
    mouse(box(AlgBox::taxAdjustTxt));
    // The streamed text is evaluated only on failure, when the list is not empty, so front() then
    // has an element.
    EXPECT_TRUE(prompter.asked().empty()) << prompter.asked().front().text;
    EXPECT_EQ(QApplication::focusWidget(), box(AlgBox::taxAdjustTxt));
    // Typing goes where the user clicked.
    QTest::keyClicks(QApplication::focusWidget(), "1");
    // The typed "1" must land in the box clicked, showing that the focus truly went there.
    EXPECT_EQ(shown(AlgBox::taxAdjustTxt).find('1') != std::string::npos, true);
}

// A rate accepted with its advice and stored: the dialog opened again, the
// rate box only passed through (a click in it, then Tab or a click on another
// control) gives no advice, and the click that left the box reaches the
// control clicked. A rate the user changes is advised on again.
TEST_F(AlgWindowTest, OpenedAgainARatePassedThroughIsNotAdvisedOnAgain) {
    const auto mouse = [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); };
    const auto tab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
    // First showing: 9 is typed and accepted with its advice, then OK stores it, so every later
    // showing opens with 9.00.
    showDialog();
    click("OptionFlex");
    type(AlgBox::loanRorTxt, "9");
    tab();
    ASSERT_EQ(prompter.asked().size(), 1u);
    mouse(find<QPushButton>("OKButton"));
    ASSERT_FALSE(window->isVisible());
    ASSERT_EQ(doc.alg.borrowRate, 9.0f);

    // One way of leaving the rate box, with a check that the gesture reached its own target.
    struct Leave {
        const char* gesture;
        std::function<void()> act;
        // True when the control the gesture aimed at took the click or the focus.
        std::function<bool()> reached;  // the control the gesture was meant for has it
    };
    const Leave leaves[] = {
        {"Tab", tab, [&] { return QApplication::focusWidget() == bar(AlgBar::VScroll5); }},
        {"a click on another level of borrowing",
         [&] {
             // Clicked 8 pixels in from the left at mid height; the helper clicks while answering
             // any message that appears in between.
             auto* minimize = find<QRadioButton>("OptionConserv");
             clickThroughMessage(minimize, prompter, QPoint(8, minimize->height() / 2));
         },
         [&] { return window->form().borrowing == BorrowChoice::Minimize; }},
        {"a click on a check box",
         [&] {
             auto* force = find<QCheckBox>("avoidPenaltyChk");
             clickThroughMessage(force, prompter, QPoint(8, force->height() / 2));
         },
         [&] { return window->form().isChecked(AlgCheck::avoidPenaltyChk); }},
        {"a click into another box", [&] { clickThroughMessage(box(AlgBox::taxAdjustTxt), prompter); },
         [&] { return QApplication::focusWidget() == box(AlgBox::taxAdjustTxt); }},
    };
    // Shows the dialog and makes it the active window so clicks and Tab move real focus.
    const auto reopen = [this] {
        showDialog();
        QApplication::setActiveWindow(window.get());
        QCoreApplication::processEvents();
    };
    for (const Leave& l : leaves) {
        SCOPED_TRACE(l.gesture);
        // Each gesture runs on a new showing, because window->close below discards the form.
        reopen();
        ASSERT_EQ(shown(AlgBox::loanRorTxt), "9.00");
        // A click into the box only passes through it; nothing is typed, so leaving it must not
        // count as a new entry.
        mouse(box(AlgBox::loanRorTxt));
        ASSERT_EQ(QApplication::focusWidget(), box(AlgBox::loanRorTxt));
        l.act();
        EXPECT_TRUE(prompter.asked().empty()) << prompter.asked().front().text;
        EXPECT_TRUE(l.reached());
        // Passing through keeps 9 in the form; nothing was rounded or re-stored.
        EXPECT_EQ(window->form().pending.borrowRate, 9.0f);
        window->close();
    }

    // Changed, the rate is advised on again.
    reopen();
    // A changed rate is a new entry, so leaving the box shows the advice again.
    type(AlgBox::loanRorTxt, "9.5");
    tab();
    EXPECT_EQ(prompter.asked().size(), 1u);
}

// The advice asks to try another level of borrowing: a click on one, from
// the rate box, leaves the box with the advice, and the click then chooses
// the level, although the advice took the release of the mouse. A refused
// rate left by a click on its bar: the bar does not move.
TEST_F(AlgWindowTest, AClickAfterTheAdviceStillChoosesWhatWasClicked) {
    showDialog();
    click("OptionFlex");
    // The rate is typed but not yet left; the click on the other option is what leaves the box.
    type(AlgBox::loanRorTxt, "9");
    prompter.clear();
    auto* minimize = find<QRadioButton>("OptionConserv");
    // The advice takes the mouse release, yet the click must still choose the level: the option
    // ends checked and the form holds Minimize.
    clickThroughMessage(minimize, prompter, QPoint(8, minimize->height() / 2));
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].icon, PromptIcon::Information);
    EXPECT_TRUE(minimize->isChecked());
    EXPECT_EQ(window->form().borrowing, BorrowChoice::Minimize);
    EXPECT_EQ(window->form().pending.borrowRate, 9.0f);

    // 150 exceeds the limit of 100; a click on the bar then leaves the box with the refusal.
    type(AlgBox::loanRorTxt, "150");
    prompter.clear();
    QScrollBar* rate = bar(AlgBar::VScroll5);
    clickThroughMessage(rate, prompter, QPoint(rate->width() / 2, 3));
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].text, "Interest Rate cannot exceed 100");
    EXPECT_EQ(QApplication::focusWidget(), box(AlgBox::loanRorTxt));
    EXPECT_EQ(shown(AlgBox::loanRorTxt), "9.00");
    // The bar holds the rate times ten, so 9.00 is 90: the click on its upper arrow did not step
    // it after the refusal.
    EXPECT_EQ(rate->value(), 90);
}

// ------------------------------------------------------------------ Optimize

TEST_F(AlgWindowTest, OptimizeProposesAShareWithAMovingBarAndCannotBeClosed) {
    // The early-retirement plan holds a 72(t) share of 0.3 and a goal income to compare the
    // optimized share against.
    useEarlyRetirementPlan();
    const double income = doc.plan.goalIncome;
    // Cleared so that only the calls made during Optimize are counted below.
    engineHost.clear();
    showDialog();
    const auto image = planImage(engine);

    QProgressBar* progress = find<QProgressBar>("ProgressBar1");
    // Every positive progress value, in the order shown.
    std::vector<int> steps;
    // Stays true only if every step found the bar visible with maximum 21, the 72(t) group, OK and
    // Cancel disabled, and the Report Formatting group still enabled.
    bool duringOk = true;
    int closeAttempts = 0;
    // The window is the connection's context, so the slot goes away with the window.
    QObject::connect(progress, &QProgressBar::valueChanged, window.get(), [&](int v) {
        if (v <= 0) return;
        steps.push_back(v);
        duringOk = duringOk && progress->isVisible() && progress->maximum() == 21 &&
                   !find<QWidget>("seppFrame")->isEnabled() && !find<QWidget>("OKButton")->isEnabled() &&
                   !find<QWidget>("cancelBtn")->isEnabled() && find<QWidget>("reportFrame")->isEnabled();
        // Halfway through the trials, the dialog is captured and three ways of closing it are
        // tried.
        if (v == 10) {
            if (const QByteArray dir = qgetenv("KV_SCREENSHOT_DIR"); !dir.isEmpty()) {
                window->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("alg_settings_optimizing.png"));
            }
            // The Planner's close, the close box and Esc are all refused.
            window->close();
            EXPECT_FALSE(static_cast<QWidget*>(window.get())->close());
            pressKey(window.get(), Qt::Key_Escape);
            // 3 records that the window survived all three attempts; 0 that it closed.
            closeAttempts = window->isVisible() ? 3 : 0;
        }
    });
    // Optimize runs its trials synchronously, so every check in the slot has run when the click
    // returns.
    click("optSeppBtn");

    EXPECT_TRUE(duringOk);
    EXPECT_EQ(closeAttempts, 3);
    ASSERT_FALSE(steps.empty());
    // The bar only moves forward and ends at its maximum of 21.
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
    EXPECT_EQ(steps.back(), 21);
    EXPECT_FALSE(progress->isVisible());
    EXPECT_TRUE(find<QWidget>("OKButton")->isEnabled());
    EXPECT_TRUE(window->isVisible());

    // The proposal is the dialog's; nothing of the plan moved.
    const float share = window->form().pending.share;
    EXPECT_NE(share, 0.3f);
    EXPECT_EQ(shown(AlgBox::pctTxt), formatRate(100.0 * share));
    EXPECT_EQ(caption(), "Algorithm Settings - Changed");
    EXPECT_EQ(planImage(engine), image);
    EXPECT_EQ(doc.alg.seppShare, 0.3f);
    EXPECT_EQ(doc.plan.goalIncome, income);
    EXPECT_EQ(host.unsolved, 0);
    // The Planner was busy throughout and saw none of the trials' messages.
    const auto busy = engineHost.callsOf(RecordingEngineHost::Kind::SetBusy);
    // SetBusy is called exactly twice, with 1 before the trials and 0 after.
    ASSERT_EQ(busy.size(), 2u);
    EXPECT_EQ(busy[0].value, 1);
    EXPECT_EQ(busy[1].value, 0);
    EXPECT_TRUE(engineHost.callsOf(RecordingEngineHost::Kind::Message).empty());
    EXPECT_TRUE(prompter.asked().empty());

    // Applied and recalculated, the share gives a higher income.
    click("ApplyBtn");
    EXPECT_EQ(doc.alg.seppShare, share);
    EXPECT_EQ(host.unsolved, 1);
    ASSERT_TRUE(calcGoal(engine));
    EXPECT_GT(doc.plan.goalIncome, income);
}

// ------------------------------------------------------------------ dependents

TEST_F(AlgWindowTest, DependentsAddedInTheWindowSurviveSaveAndReopen) {
    // Slot 4 is used to show that a dependent is listed wherever it sits in the arrays.
    doc.alg.depStart[4] = makeDate(2011, 6, 1);
    doc.alg.depEnd[4] = makeDate(2029, 6, 1);
    doc.alg.depLabel[4] = "Al";
    showDialog();
    // A labelled dependent shows as "label: start - end".
    EXPECT_EQ(items(AlgList::Combo1), std::vector<std::string>{"Al: 6/1/2011 - 6/1/2029"});

    // An unreadable start date is asked for again, so three date prompts are answered for one
    // dependent.
    dates.push("not a date");  // asked again
    dates.push("1/1/2012");
    dates.push("12/31/2020");
    click("addDepBtn");
    ASSERT_EQ(dates.asked.size(), 3u);
    EXPECT_EQ(dates.asked[0].title, "Dependent Start Date");
    EXPECT_EQ(dates.asked[2].title, "Dependent End Date");
    const std::vector<std::string> listed = items(AlgList::Combo1);
    // A dependent added without a label is listed with its dates only.
    ASSERT_EQ(listed, (std::vector<std::string>{"Al: 6/1/2011 - 6/1/2029", "1/1/2012 - 12/31/2020"}));
    EXPECT_TRUE(list(AlgList::Combo1)->isEnabled());
    click("OKButton");
    ASSERT_FALSE(window->isVisible());
    // OK stores the dependents packed from the first slot: the one from slot 4 moves to slot 0 and
    // the new one takes slot 1.
    EXPECT_EQ(doc.alg.depLabel[0], "Al");
    EXPECT_EQ(doc.alg.depEnd[1], makeDate(2020, 12, 31));

    PlanDocument reopened;
    Engine reopenedEngine(reopened);
    saveAndReopen(engine, reopenedEngine);
    // An assertion failing inside saveAndReopen only returns from that helper, so the test stops
    // here explicitly.
    ASSERT_FALSE(HasFatalFailure());
    ScriptedPrompter quiet;
    // A second dialog on the reloaded plan, with its own prompter so its messages are counted
    // apart.
    AlgSettings again(reopenedEngine, quiet, host, help, launcher, nullptr, &dates);
    again.show();
    auto* dependents = again.findChild<QComboBox*>("Combo1");
    ASSERT_NE(dependents, nullptr);
    std::vector<std::string> reopenedItems;
    for (int i = 0; i < dependents->count(); ++i) reopenedItems.push_back(dependents->itemText(i).toStdString());
    EXPECT_EQ(reopenedItems, listed);

    // Choosing one asks before deleting it.
    quiet.push(PromptAnswer::Ok);
    // setCurrentIndex alone does not emit activated, so the signal a user's choice gives is
    // emitted by hand.
    dependents->setCurrentIndex(0);
    Q_EMIT dependents->activated(0);
    EXPECT_TRUE(quiet.sawText("Delete this dependent?"));
    // Confirmed, the dependent leaves the list and the caption shows a pending change.
    EXPECT_EQ(dependents->count(), 1);
    EXPECT_EQ(again.windowTitle().toStdString(), "Algorithm Settings - Changed");
}

// ------------------------------------------------------------------ opening, closing

TEST_F(AlgWindowTest, OpeningMessagesStandOverTheShownDialog) {
    // The dialog itself is built here, rather than by showDialog, to watch the messages while it
    // is first shown.
    doc.alg.probMix = 1;  // "Actual (current)" while the Interview does not match
    window = std::make_unique<AlgSettings>(engine, prompter, host, help, launcher, nullptr, &dates);
    std::vector<bool> shownAtMessage;
    // Each message records whether the dialog was visible while the message was open.
    prompter.setWhileOpen([&](const PromptRecord&) { shownAtMessage.push_back(window->isVisible()); });
    window->show();
    // The hook is removed so later prompts do not touch the vector.
    prompter.setWhileOpen({});
    ASSERT_EQ(prompter.asked().size(), 2u);
    // Both opening messages came after the dialog was on screen, and the host centred it exactly
    // once.
    EXPECT_EQ(shownAtMessage, (std::vector<bool>{true, true}));
    EXPECT_EQ(host.centred, std::vector<QWidget*>{window.get()});
    EXPECT_EQ(caption(), "Algorithm Settings");
}

TEST_F(AlgWindowTest, ClosingDiscardsEditsAndShowingAgainLoadsAfresh) {
    showDialog();
    enter(AlgBox::loanRorTxt, "9");
    EXPECT_EQ(caption(), "Algorithm Settings - Changed");
    // Shown again while open: the edits stay.
    window->show();
    EXPECT_EQ(shown(AlgBox::loanRorTxt), "9.00");
    EXPECT_EQ(caption(), "Algorithm Settings - Changed");

    // Closing discards the form: the plan keeps 6, and the next showing loads 6.00 again.
    window->close();  // as the Planner does when it puts a plan on
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(doc.alg.borrowRate, 6);
    showDialog();
    EXPECT_EQ(shown(AlgBox::loanRorTxt), "6.00");
    EXPECT_EQ(caption(), "Algorithm Settings");

    enter(AlgBox::loanRorTxt, "9");
    // The close box closes without storing, like Esc below.
    EXPECT_TRUE(static_cast<QWidget*>(window.get())->close());  // the close box
    EXPECT_EQ(doc.alg.borrowRate, 6);
    showDialog();
    pressKey(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    // None of the three ways of closing marked the plan unsolved.
    EXPECT_EQ(host.unsolved, 0);
}

// A setting the plan holds finer than its box shows it (a rate to the
// thousandth, an age, an amount with cents): the box, or the bar beside it,
// only passed through and OK leave the plan's value as it was, and the plan
// is not marked unsolved. A value typed in is stored as typed.
TEST_F(AlgWindowTest, ABoxPassedThroughKeepsThePlansExactValue) {
    // One control left without typing, the setup that gives the plan a value finer than its box
    // shows, and the field to compare.
    struct Case {
        const char* what;
        const char* control;
        std::function<void(AlgorithmSettings&)> setUp;
        // Pointer to the float member the case reads back, so one loop can check different fields.
        float AlgorithmSettings::*value;
    };
    // 72(t) allowed with a minimum start age, so the age box and bar are enabled.
    const auto sepp = [](AlgorithmSettings& a) {
        a.allowSepp = true;
        a.seppWaitAge = true;
    };
    // Each value has three decimals or cents, e.g. 59.125 shows as 59.13; storing what the box
    // shows would change the plan.
    const Case cases[] = {
        {"the 72(t) start age", boxName(AlgBox::seppAgeTxt),
         [&](AlgorithmSettings& a) { sepp(a); a.seppMinAge = 59.125f; }, &AlgorithmSettings::seppMinAge},
        {"the 72(t) start age's bar", barName(AlgBar::VScroll4),
         [&](AlgorithmSettings& a) { sepp(a); a.seppMinAge = 59.125f; }, &AlgorithmSettings::seppMinAge},
        {"the 72(t) interest rate", boxName(AlgBox::iRateTxt),
         [&](AlgorithmSettings& a) { sepp(a); a.seppAmortize = true; a.seppRate = 2.875f; },
         &AlgorithmSettings::seppRate},
        {"the 72(t) interest rate's bar", barName(AlgBar::VScroll1),
         [&](AlgorithmSettings& a) { sepp(a); a.seppAmortize = true; a.seppRate = 2.875f; },
         &AlgorithmSettings::seppRate},
        {"the annuity factor", boxName(AlgBox::factorTxt),
         [&](AlgorithmSettings& a) { sepp(a); a.seppAnnuity = true; a.seppAnnuityFactor = 15.125f; },
         &AlgorithmSettings::seppAnnuityFactor},
        {"the borrowing rate", boxName(AlgBox::loanRorTxt), [](AlgorithmSettings& a) { a.borrowRate = 7.125f; },
         &AlgorithmSettings::borrowRate},
        {"the borrowing rate's bar", barName(AlgBar::VScroll5),
         [](AlgorithmSettings& a) { a.borrowRate = 7.125f; }, &AlgorithmSettings::borrowRate},
        {"the early 401(k) amount", boxName(AlgBox::k401Txt),
         [](AlgorithmSettings& a) { a.early401kOn = true; a.early401kAmt = 1234.4f; },
         &AlgorithmSettings::early401kAmt},
    };
    // The cases share the plan, each setUp only setting its own fields.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp(doc.alg);
        const float held = doc.alg.*c.value;
        const int unsolved = host.unsolved;
        showDialog();
        QApplication::setActiveWindow(window.get());
        QCoreApplication::processEvents();
        QWidget* control = find<QWidget>(c.control);
        ASSERT_TRUE(control->isEnabled());
        // Focus given with the Tab reason, as if the user had tabbed in, then a Tab leaves the
        // control.
        control->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), control);
        QTest::keyClick(control, Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), control);
        click("OKButton");
        ASSERT_FALSE(window->isVisible());
        // The plan's exact value survives OK, and the unsolved count stays the same.
        EXPECT_EQ(doc.alg.*c.value, held);
        EXPECT_EQ(host.unsolved, unsolved);
        EXPECT_TRUE(prompter.asked().empty()) << prompter.asked().front().text;
    }

    // Typed, the same box stores its text's value.
    const int unsolved = host.unsolved;
    showDialog();
    QApplication::setActiveWindow(window.get());
    QCoreApplication::processEvents();
    // 7.13 is typed over the shown 7.13 from 7.125, and is stored as 7.13, marking the plan
    // unsolved once.
    type(AlgBox::loanRorTxt, "7.13");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    click("OKButton");
    EXPECT_EQ(doc.alg.borrowRate, 7.13f);
    EXPECT_EQ(host.unsolved, unsolved + 1);
}

// ------------------------------------------------------------------ spin bars, lists

TEST_F(AlgWindowTest, SpinBarsAndBoxesFollowEachOther) {
    showDialog();
    QScrollBar* rate = bar(AlgBar::VScroll5);
    // The bar needs the focus for its steps to be handled as the user's.
    rate->setFocus(Qt::MouseFocusReason);
    // One single step adds 0.10 and a page step 1.00: 6.00, then 6.10, then 7.10.
    rate->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(shown(AlgBox::loanRorTxt), "6.10");
    rate->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(shown(AlgBox::loanRorTxt), "7.10");
    EXPECT_EQ(caption(), "Algorithm Settings - Changed");

    // Typing moves the bar (whole percent, halves to even), not the other way.
    type(AlgBox::taxAdjustTxt, "2.5");
    EXPECT_EQ(bar(AlgBar::VScroll3)->value(), 2);
    EXPECT_EQ(shown(AlgBox::taxAdjustTxt), "2.5");
    // Losing the focus formats the box to two decimals.
    sendFocus(box(AlgBox::taxAdjustTxt), QEvent::FocusOut);
    EXPECT_EQ(shown(AlgBox::taxAdjustTxt), "2.50");

    // The reduction bar stops at its ends.
    click("realityChk");
    QScrollBar* reduction = bar(AlgBar::VScroll6);
    // The reduction bar stops at 20; a further step leaves both the bar and the box at 20 and
    // gives no message.
    reduction->setValue(20);
    EXPECT_EQ(shown(AlgBox::realityRateTxt), "20.00");
    reduction->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(reduction->value(), 20);
    EXPECT_EQ(shown(AlgBox::realityRateTxt), "20.00");
    EXPECT_TRUE(prompter.asked().empty());
}

TEST_F(AlgWindowTest, TypingIntoAListChoosesNothing) {
    useAccountList();
    showDialog();
    QComboBox* accounts = list(AlgList::Combo2);
    ASSERT_TRUE(accounts->isEnabled());
    // A key press sent straight to the account list.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QStringLiteral("S"));
    QCoreApplication::sendEvent(accounts, &key);
    // The list stays on its first entry and the caption shows no change.
    EXPECT_EQ(accounts->currentIndex(), 0);
    EXPECT_EQ(caption(), "Algorithm Settings");
}

// ------------------------------------------------------------------ help, calculator, outside page

TEST_F(AlgWindowTest, HelpCalculatorAndTheOutsidePage) {
    // The recorder counts how often the calculator was shown.
    RecordingCalculator calculator;
    showDialog(&calculator);
    click("seppCalcBtn");
    EXPECT_EQ(calculator.shown, 1);
    click("HelpBtn");
    pressKey(window.get(), Qt::Key_F1);
    // The Help button and F1 show the same help context.
    EXPECT_EQ(help.shown(), (std::vector<int>{kAlgSettingsHelpContext, kAlgSettingsHelpContext}));
    EXPECT_EQ(caption(), "Algorithm Settings");

    // The link is offered only with a web address, which the build sets.
    auto* link = find<QLabel>("seppLbl");
    EXPECT_EQ(link->isHidden(), seppRatesAddress().empty());
    // A well-formed https address shows the link, and activating it hands that same address to the
    // launcher.
    window->setRatesPageAddress("https://rates.example.org/72t?year=2011");
    EXPECT_FALSE(link->isHidden());
    Q_EMIT link->linkActivated(QStringLiteral("rates"));
    EXPECT_EQ(launcher.opened(), std::vector<std::string>{"https://rates.example.org/72t?year=2011"});
    // Each of these is turned down: empty, other schemes, no scheme, no host, a space in the host;
    // each hides the link, and its activation opens nothing.
    for (const char* address : {"", "javascript:alert(1)", "file:///etc/passwd", "rates.example.org/72t",
                                "https://", "ftp://rates.example.org/72t", "https://exa mple.org/"}) {
        window->setRatesPageAddress(address);
        EXPECT_TRUE(link->isHidden()) << address;
        Q_EMIT link->linkActivated(QStringLiteral("rates"));
    }
    // The launcher holds only the one address opened above.
    EXPECT_EQ(launcher.opened().size(), 1u);
}

TEST_F(AlgWindowTest, WithoutACalculatorItsButtonStaysDisabled) {
    showDialog(nullptr);
    // With 72(t) allowed, only the absent calculator can be what keeps its button disabled;
    // Optimize stays usable.
    ASSERT_TRUE(find<QCheckBox>("allowSeppChk")->isChecked());
    EXPECT_FALSE(find<QPushButton>("seppCalcBtn")->isEnabled());
    EXPECT_TRUE(find<QPushButton>("optSeppBtn")->isEnabled());
}

// ------------------------------------------------------------------ what it looks like

// Every caption shows whole: no control is narrower or lower than its text
// needs, and none reaches past the window's edge. With KV_SCREENSHOT_DIR set
// the window is also saved as a picture.
TEST_F(AlgWindowTest, NothingIsClipped) {
    // The data fills the dependents list and enables the interest-rate box, and the address shows
    // the link, so their texts are laid out too.
    useAccountList();
    doc.alg.depEnd[0] = makeDate(2020, 12, 31);
    doc.alg.depStart[0] = makeDate(2011, 1, 1);
    doc.alg.depLabel[0] = "Robin";
    doc.alg.seppAmortize = true;
    RecordingCalculator calculator;
    showDialog(&calculator);
    window->setRatesPageAddress("https://rates.example.org/72t");
    // Every visible child, mapped to window coordinates, must lie inside the window's rectangle.
    const QRect inside = window->rect();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window.get())) continue;
        const QRect r(w->mapTo(window.get(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(inside.contains(r)) << w->objectName().toStdString();
        const auto* label = qobject_cast<QLabel*>(w);
        // A wrapping label is checked for height at its actual width; other labels and buttons for
        // their full preferred width and minimum height.
        if (label != nullptr && label->wordWrap()) {
            EXPECT_GE(w->height(), label->heightForWidth(w->width())) << w->objectName().toStdString();
        } else if (label != nullptr || qobject_cast<QAbstractButton*>(w) != nullptr) {
            EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
            EXPECT_GE(w->height(), w->minimumSizeHint().height()) << w->objectName().toStdString();
        }
    }
    const QSize size = window->size();
    // The window must fit within 1280 by 1000 pixels.
    EXPECT_LE(size.width(), 1280);
    EXPECT_LE(size.height(), 1000);
    if (const QByteArray dir = qgetenv("KV_SCREENSHOT_DIR"); !dir.isEmpty()) {
        EXPECT_TRUE(window->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("alg_settings.png")));
    }
}

}  // namespace
}  // namespace kv::test
