#pragma once
// The Interview's own working values: what its six pages edit that is not saved
// with the plan. They are filled from the plan when the window loads, edited by
// the pages and written into the plan only by the transfer at Finish.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "model/check.h"
#include "model/dates.h"

namespace kv {

// Every text box of the six pages, named for what it holds. boxTable() gives
// each one's control name (the widget's objectName), page, field and check.
enum class InterviewBox {
    None,
    // Personal Information
    name,
    birthDate,
    lifeExpectancy,
    fedRate,
    stateRate,
    // Current Assets
    k401Cash,
    k401Stocks,
    k401Bonds,
    iraCash,
    iraStocks,
    iraBonds,
    otherTDCash,
    otherTDStocks,
    otherTDBonds,
    cashCDs,
    funds,
    fundsStocks,
    fundsBonds,
    debts,
    otherTaxableCash,
    otherTaxableStocks,
    otherTaxableBonds,
    rothCash,
    rothStocks,
    rothBonds,
    muni,
    muniBonds,
    homeEquity,
    lifeEquity,
    otherTFCash,
    otherTFStocks,
    otherTFBonds,
    rothBasis,
    // Annual Savings Contributions
    contrib401k,
    contribIRA,
    contribOtherTD,
    contribCash,
    contribFunds,
    contribDebt,
    contribOtherTaxable,
    contribRoth,
    contribMuni,
    contribHome,
    contribLife,
    contribOtherTF,
    retirementAge,
    // Loans and Financial Events
    mtgDate,
    mtgAmt,
    clgFrom,
    clgTo,
    clgAmt,
    ihtDate,
    ihtAmt,
    rothDate,
    rothAmt,
    // Retirement Income
    distStartAge,
    leftover,
    pension,
    otherIncome,
    ssIncome,
    ssStartAge,
    // Anticipated Retirement Expenses
    foodMo,
    utilitiesMo,
    housingMo,
    homeAutoMo,
    insuranceMo,
    medicalMo,
    charityMo,
    otherMo,
    propertyTaxYr,
    travelYr,
    educationYr,
    otherYr,
};

// The four named Financial Events of the Loans and Financial Events page.
enum class EventGroup { Mortgage, College, Inheritance, Roth };
inline constexpr int kEventGroups = 4;

// One message box: exclamation icon, OK button, the title "Kestrelvane"
// unless `title` names another.
struct InterviewNotice {
    std::string text;
    std::string title;
    bool operator==(const InterviewNotice&) const = default;
};

// What leaving a box (or a step that runs a box's check) comes to.
struct LeaveResult {
    Check check;                   // accepted, or refused with the box's message
    std::vector<InterviewNotice> messages;  // every message to show, in order (a refusal's included)
    // The box that takes the focus afterwards; None lets the focus move on.
    InterviewBox focus = InterviewBox::None;

    void refuse(std::string text, InterviewBox box, std::string title = {}) {
        check = Check::refuse(text, title);
        messages.push_back({std::move(text), std::move(title)});
        focus = box;
    }
    void warn(std::string text) { messages.push_back({std::move(text), {}}); }
};

struct InterviewState {
    // Navigation: the page shown (1..6, in page order) and the buttons.
    int curPage = 1;
    bool backEnabled = false;
    bool nextEnabled = true;
    bool finishEnabled = false;
    // Done mode: tab strip shown, Finish reads "Save to Planner", the cancel
    // button "Cancel", no skip message on closing.
    bool doneMode = false;

    // Working values shared by the pages.
    Date birthDt = 0;
    float fedRate = 0;
    float stateRate = 0;
    double retAge = 0;
    double lifeExp = 0;
    double distAge = 0;
    double ssIncomeAmt = 0;
    double ssStartAge = 0;
    double leftoverAmt = 0;

    // The four named events: dates, amounts held as the text their boxes show,
    // the Yes/No answers and the edited marks (set by a change of a group's
    // boxes; the transfer stores only an edited group).
    Date mtgDate = 0;
    std::string mtgAmt = "0";
    Date clgFrom = 0;
    Date clgTo = 0;
    std::string clgAmt = "0";
    Date ihtDate = 0;
    std::string ihtAmt = "0";
    Date rothDate = 0;
    std::string rothAmt = "0";
    std::array<bool, kEventGroups> eventYes{};
    std::array<bool, kEventGroups> eventEdited{};
    // Groups whose "Yes" or "No" the user chose on the page. A group the user
    // has neither edited nor answered is read from the plan again at each
    // activation.
    std::array<bool, kEventGroups> eventAnswered{};
    // Groups that show the plan's named event, read from it at the load or an
    // activation. "No" deletes only an event the page showed.
    std::array<bool, kEventGroups> eventShown{};

    // Answers held by option buttons and check boxes.
    bool retired = false;           // "Are you currently retired?" answered "Yes"
    int filingStatus = 1;           // 1 Single, 2 Joint, 3 Head of household
    bool distAtRetirement = false;  // "Immediately upon retirement"
    bool preserve = false;          // "Preserve" (else "Consume")

    // Control states the rules decide.
    bool lifeExpBtnEnabled = false;  // "Set to Statistical Estimate"
    bool rothBasisShown = true;      // the Roth-basis line of the Current Assets page
};

inline int groupIndex(EventGroup g) { return static_cast<int>(g); }

}  // namespace kv
