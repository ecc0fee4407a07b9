#pragma once
// The rules of the Financial Event editor over the plan document: loading an
// event into the dialog's controls, every control's step, and Save and Delete.
//
// Setting a control from code runs that control's step exactly as a user's
// change does, and the dialog relies on it (loading an event entered in actual
// dollars converts the shown amounts; the wizard fills the dialog through the
// same setters). So every setter below applies its control's step:
//   - select...() for a list entry or an option button (an option button's
//     step runs only when it becomes selected),
//   - set...Checked() for a check box (its step runs when the state changes),
//   - set...Text() for a text box (only its change step: the text counts once
//     the box is committed by commit...(), captureAmounts() or Save).
// The window calls the same functions for the user's changes and shows the
// form with its controls' signals blocked.
//
// Messages are shown through the EditorUi as they arise. Nothing reaches the
// plan before Save or Delete.

#include <optional>
#include <set>
#include <string>

#include "editors/editor_ui.h"
#include "editors/event_form.h"
#include "model/check.h"
#include "model/dates.h"

namespace kv {

struct PlanDocument;

// The range of an event's own inflation rate or offset, in percent.
inline constexpr double kMinEventRate = -99;
inline constexpr double kMaxEventRate = 100;

class EventEditor {
public:
    EventEditor(PlanDocument& doc, EditorUi& ui, const Clock& clock);

    const EventForm& form() const { return form_; }

    // Opening (Form_Load): the event is the table's curEvent (0, or anything
    // outside 1..eventCount, opens a new event); the dialog keeps that index.
    // Loads it (Reset), then the dialog counts as shown, captioned "Financial Event".
    void load();
    // Form_Activate: the inflation type's step again (the Planner's base rate may
    // have changed meanwhile), the caption kept.
    void activate();
    // The window hides or shows the dialog (steps act differently while hidden).
    void setVisible(bool visible) { form_.visible = visible; }

    void Reset();
    void clear();
    // Commits the tax-deferred, taxable, tax-free and generic boxes, then the
    // start box, then the end box. Returns the first refusal.
    Check captureAmounts();
    void readjust();
    double getRate() const;
    void setDurLbl();
    void change();
    // Checks a date entry, rewriting a bare year as "1/1/" + year. `what` names
    // the box in the range message.
    Check checkDate(std::string& entry, const std::string& what = "Date");
    void enableTaxChk();

    // Option steps.
    void optionGen_Click();
    void optionSpec_Click();
    void pointOption_Click();
    void periodOption_Click();
    void selectTodaysDollars();   // OptionTod selected
    void selectActualDollars();   // OptionFut selected

    // List steps.
    void selectStartMode(int mode);      // Combo2
    void selectEndMode(int mode);        // Combo3
    void selectInflationType(int type);  // Combo1

    // Check steps.
    void setTaxChecked(bool on);         // taxChk
    void setPenaltyChecked(bool on);     // penaltyChk
    void setInflationChecked(bool on);   // InflationChk

    // Text change steps.
    void setNameText(const std::string& text);
    void setNoteText(const std::string& text);
    void setStartText(const std::string& text);
    void setEndText(const std::string& text);
    void setRateText(const std::string& text);
    void setAmountText(AmountBox box, const std::string& text);

    // Commit steps (leaving a box). A refusal asks the window to put the focus
    // back into the box; its message (if any) has been shown.
    Check commitStart();
    Check commitEnd();
    Check commitRate();
    Check commitAmount(AmountBox box);
    void leaveName();  // Save Event becomes the default button

    // The wizard button: the type the wizard should preselect for the name box
    // (0: none, the wizard starts at its first type). When the wizard has
    // closed, wizardClosed() makes Save Event the default button.
    int wizardPreselect() const;
    void wizardClosed();

    EditorOutcome OKButton_Click();  // Save Event
    EditorOutcome delete_Click();    // Delete this Event
    EditorOutcome cancel();          // Cancel, the close box, closing by another window

private:
    // Within one operation a warning is shown once, however many commits repeat it.
    class Operation;
    friend class Operation;

    void tell(const std::string& text, const std::string& title = {});
    void warnOnce(const std::string& text);
    // Keeps the first refusal of the running operation and its box.
    void noteRefusal(const Check& refusal, EditorFocus focus);
    bool setText(std::string& field, const std::string& text);
    Check commitEndBox(bool asDate);
    Check acceptDate(std::string& entry, Date& out, const std::string& what);
    bool shownAmount(AmountBox box, double& out) const;
    void convertShown(double years);
    void inflationCheckStep();
    void taxCheckStep();
    void penaltyCheckStep();
    void setAmountLabels(bool annual);
    double ageAt(Date date) const;
    bool isYoungAtStart() const;
    bool nothingEntered() const;
    void refuseWith(EditorOutcome& out, const Check& refusal, EditorFocus focus);

    PlanDocument& doc_;
    EditorUi& ui_;
    const Clock& clock_;
    EventForm form_;
    int depth_ = 0;
    std::set<std::string> warned_;
    // The tax-deferred amount and the dates the late-contribution warning was
    // last given for: a commit that finds them unchanged (Save's, a date box
    // left as it was) does not give it again.
    struct LateContribution {
        float amount = 0;
        Date start = 0;
        Date end = 0;
        bool period = false;
        bool operator==(const LateContribution&) const = default;
    };
    std::optional<LateContribution> lateWarned_;
    Check firstRefusal_;
    EditorFocus refusalFocus_ = EditorFocus::None;
};

}  // namespace kv
