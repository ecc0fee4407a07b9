#pragma once
// The rules of the Financial Event Wizard: its three pages and their
// navigation, the entry of dates, amount and rate, the type lookup the editor
// uses, and Finish, which fills the event editor with the recommended settings
// of types 1 to 21 or appends the linked events of types 22 to 25.
//
// As in the editor, every setter applies its control's step, and messages are
// shown through the EditorUi as they arise. The outside pages the window opens
// (the reverse-mortgage page) have addresses that are build settings; the
// window hides a button whose address is empty. The calculators are the
// window's business too: nothing passes between them and these rules.

#include <string>

#include "editors/editor_ui.h"
#include "model/check.h"
#include "model/dates.h"

namespace kv {

struct PlanDocument;
class EventEditor;

// The largest interest rate the wizard accepts, in percent a year.
inline constexpr double kMaxWizardRate = 100;

enum class WizardButton { Back, Next, Finish };
// The side button of pages 2 and 3.
enum class WizardSideButton {
    None,
    Loan,             // loanBtn "Loan Calculator..." (types 24, 25)
    Sepp,             // seppBtn "72(t) Calculator..." (type 11)
    ReverseMortgage,  // RevMtgBtn "Reverse Mortgage Calculator" (type 14)
};
enum class WizardFocus { None, TypeBox, StartBox, EndBox, AmountBox, RateBox };

struct WizardForm {
    int typeNum = 0;            // 1..25 the selected type, 0 while the typed text matches none
    std::string typeName;       // Combo1's text
    int wizPage = 1;            // 1..3
    Date eventStart = 0;
    Date eventEnd = 0;
    double eventAmount = 0;     // dollars, as last accepted
    double interestRate = 0;    // percent, as last accepted

    std::string helpLabel;      // helpLabel: the page's instructions
    std::string typeLabel;      // typeLabel: the type's name
    std::string descLabel;      // Label2: the type's description
    std::string startLabel;     // startLabel
    std::string endLabel;       // endLabel
    std::string amountLabel;    // amountLabel
    int startMode = -1;         // Combo2 (the editor's StartMode entries)
    std::string startTxt;       // startTxt
    bool startEnabled = true;
    int endMode = -1;           // Combo3 (the editor's EndMode entries)
    std::string endTxt;         // endTxt
    bool endEnabled = true;
    std::string amountTxt;      // amountTxt
    std::string rateTxt = "0";  // rateTxt
    bool backEnabled = false;   // backBtn
    bool nextEnabled = false;   // nextBtn
    bool finishEnabled = false; // finishBtn
    WizardButton defaultButton = WizardButton::Next;

    // What each page shows.
    bool typeRowVisible() const { return wizPage == 1; }    // comboLabel, Combo1
    bool startRowVisible() const { return wizPage == 2; }   // startLabel, Combo2, startTxt
    bool endRowVisible() const { return wizPage == 2 && typeNum >= 15; }  // endLabel, Combo3, endTxt
    bool amountRowVisible() const { return wizPage == 3; }  // amountLabel, amountTxt
    bool rateRowVisible() const { return wizPage == 3 && typeNum >= 22; }  // rateLabel, rateTxt
    WizardSideButton sideButton() const;
};

// What the wizard's Finish leaves for the windows.
struct WizardOutcome {
    bool closeWizard = false;   // Finish went through: the wizard unloads
    // Types 1 to 21: the editor holds the recommended settings and stays open;
    // its name box takes the focus and Save Event is its default button.
    bool editorFilled = false;
    // Types 22 to 25: the linked events were appended; the editor closes
    // without storing anything, and the Planner lists the new events and marks
    // the plan unsolved.
    EditorOutcome editor;
    // Finish stopped on a refused entry (already shown); the wizard stays open.
    WizardFocus focus = WizardFocus::None;
    Check refusal;
};

// The yearly payment that repays `principal` at `ratePercent` a year in monthly
// instalments from start to end: 12 x the monthly payment, rounded to whole
// dollars (halves to even) when the rate is above 0; without interest the
// principal spread over the months (not rounded), or over 12 when the term is
// not positive.
double calcPmt(double principal, double ratePercent, Date start, Date end);

class EventWizard {
public:
    EventWizard(PlanDocument& doc, EditorUi& ui, const Clock& clock);

    const WizardForm& form() const { return form_; }

    // Opening (Form_Load): today and a year later, amount 0, the first type, page 1.
    void load();

    // Selects the type named exactly `txt` and answers true; otherwise selects
    // the first type and answers false. Loads the wizard first when needed.
    bool inWizardList(const std::string& txt);

    void selectType(int typeNum);            // a click on the type list
    void setTypeText(const std::string& text);  // typing into the type box
    void leaveTypeBox();                     // resolves the typed text to a type

    void next();   // "Next >"
    void back();   // "< Back"

    void selectStartMode(int mode);  // Combo2
    void selectEndMode(int mode);    // Combo3
    void setStartText(const std::string& text);
    void setEndText(const std::string& text);
    void setAmountText(const std::string& text);
    void setRateText(const std::string& text);

    // Leaving a box. A refusal asks the window to put the focus back.
    Check commitStart();
    Check commitEnd();
    Check commitAmount();
    Check commitRate();

    // Checks a date entry, rewriting a bare year as "1/1/" + year; refuses a
    // 72(t) start after age 59.5 while the 72(t) button is shown.
    Check checkDate(std::string& entry, const std::string& what = "Date");

    // Type 11: the start box becomes 1 January of its year and the end box
    // 31 December of the last of the whole years the 72(t) payments must run.
    void setSeppEndDate();

    // "Finish".
    WizardOutcome finish(EventEditor& editor);

private:
    void tell(const std::string& text, const std::string& title = {});
    void updateTypeLabels();
    void showFrame();
    void hideFrame();
    void addFinishInfo();
    Date readBoxDate(const std::string& text, Date fallback) const;
    Check commitDateBox(bool end);
    // An amount or rate box: refuses what is no number, below 0 or above limit.
    Check commitNumber(const std::string& text, const std::string& what, double limit,
                       const std::string& limitText, double& value);
    void fillEditor(EventEditor& editor);
    WizardOutcome appendLinkedEvents();

    PlanDocument& doc_;
    EditorUi& ui_;
    const Clock& clock_;
    WizardForm form_;
    bool loaded_ = false;
};

}  // namespace kv
