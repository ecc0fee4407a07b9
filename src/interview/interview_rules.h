#pragma once
// The rules of the six-page Interview over the plan document: filling the
// pages from the plan, moving between pages, the check of every box, the asset
// entry methods with the account grids, and the transfer of the answers into
// the plan at Finish. The Interview window shows what these rules hold and
// hands every user action to them; nothing here knows a widget.
//
// The window's own working values live in InterviewState; everything the
// pages edit that is saved with the plan (InterviewDetail, the asset list)
// lives in the plan document and is written as each box is left.
//
// How the window uses it: load() then activate() when it opens, activate()
// whenever it becomes the active window again, close() whenever it closes.
// A box's text comes from displayText() (filled with its change signal
// blocked), its state from boxVisible() and boxEnabled(), its help from
// focus(). Typing calls keyPressed() and textChanged(); leaving calls leave()
// and the window shows the result's messages, redisplays the page and moves
// the focus as the result says. Questions (carrying amounts over, deleting an
// account, the best Social Security age, the transfer's messages) go through
// the Prompter the rules were given.

#include <string>
#include <vector>

#include "interview/account_grid.h"
#include "interview/box_table.h"
#include "interview/interview_state.h"

namespace kv {

struct Engine;
struct PlanDocument;
class AssetListHost;
class Clock;
class Prompter;
class SsResultSink;

// The Planner's steps inside the transfer. The Planner implements it.
class TransferHost {
public:
    virtual ~TransferHost() = default;
    // What the user typed into a Planner box and has not left yet goes into
    // the plan first: it was typed for the plan as it stood before Finish.
    virtual void finishPlannerEditing() = 0;
    // Make Current's question, asked only while the Planner shows future
    // dollars ("Warning:  Pressing 'Make Current' ..." with OK and Cancel).
    // False when the user cancelled: the transfer then writes nothing.
    virtual bool confirmMakeCurrent() = 0;
    // The hourglass pointer over the Interview (true) or the normal pointer.
    virtual void setBusyPointer(bool busy) = 0;
    // The Planner's filing-status buttons, Pre-Retirement and "Start
    // Distributions at Retirement" take the values the transfer wrote into the
    // document (controls.filingStatus, controls.preToggle, plan.distAtRet).
    virtual void showPlannerOptions() = 0;
    // Selects "Preserve Assets" (true) or "Consume Assets" on the Planner and
    // runs its handler (controls.consume is already set).
    virtual void selectPreserve(bool preserve) = 0;
    // Make Current without asking again: the plan date becomes today, the
    // ages follow, and the plan becomes unsolved (setCalc(-1)).
    virtual void makeCurrent() = 0;
    // Puts the plan on the Planner; this closes the Interview window.
    virtual void initFields() = 0;
    // Lets the Planner repaint the plan just put on it.
    virtual void processPendingEvents() = 0;
};

// What showing a page puts into the window.
struct PageView {
    int page = 1;
    int frameIndex = 0;
    std::string caption;     // the frame caption
    std::string helpText;    // the upper help area (the page introduction)
    std::string helpText2;   // the lower help area
    bool nextIsDefault = false;  // page 1 makes "Next >" the default button again
    bool defaultCleared = false; // pages 2 and 3 take the default role from it
};

// What a box or control shows in the help area when it gets the focus.
struct FocusHelp {
    bool changesHelp = true;   // false: the help area keeps its text
    std::string helpText;
    bool clearsHelp2 = false;  // the lower help line is emptied
    std::string helpText2;     // a lower help line to show (empty: unchanged)
    bool showsLink = false;    // the "(or click here)" link of the Social Security help
    InterviewBox redirect = InterviewBox::None;  // the focus moves on at once to this box
    bool toAccountName = false;    // the focus moves on to the grid's name editor
};

// The finish dialog as Finish shows it.
struct FinishDialog {
    std::string text;
    bool keepRoiVisible = false;  // "Don't change current ROI values on the Planner"
    bool keepRoiTicked = false;
};

class InterviewRules {
public:
    InterviewRules(Engine& engine, const Clock& clock, Prompter& prompter);

    PlanDocument& doc() { return doc_; }
    const PlanDocument& doc() const { return doc_; }
    InterviewState& state() { return st_; }
    const InterviewState& state() const { return st_; }
    AccountGrid& grid() { return grid_; }
    const AccountGrid& grid() const { return grid_; }

    // ----- The window -----
    // The load: every page filled from the plan, the current page set to 1.
    // Returns the messages that the checks run while filling gave (the window
    // shows them), and activate() shows the page.
    std::vector<InterviewNotice> load();
    // Each activation: the named events read again from the plan (an event
    // made in the meantime turns its group to "Yes"), except in the groups the
    // user edited or answered, so that what was typed on the events page
    // survives a visit to the Planner; then the current page shown again with
    // its introduction.
    PageView activate();
    // The age from the birth date being edited: (today - birthDt) / 365.25.
    double myAge() const;
    // A date box's entry: a date is kept; a bare year from 100 to 9999 becomes
    // "1/1/" and the year; anything else gives its message and false.
    bool checkDate(std::string& entry, InterviewNotice& message) const;

    // Showing a page (1..6) and moving between pages. Next and Back pass over
    // the Annual Savings Contributions page for a retired person; a tab chosen
    // by the user may show it.
    PageView showFrame(int page);
    PageView next();
    PageView back();
    PageView selectTab(int page);
    // Skip or close: the account grid is written back; returns the skip
    // message while the Interview is not done, else the empty text.
    std::string close();
    // Finish: the dialog's text and its check box.
    FinishDialog finish() const;
    // The finish dialog's check box.
    void setKeepPlannerRoi(bool ticked);

    // ----- Boxes -----
    // What a box shows: its value in its display form.
    std::string displayText(InterviewBox box) const;
    bool boxVisible(InterviewBox box) const;
    bool boxEnabled(InterviewBox box) const;
    // A box gets the focus: what the help area shows (the Roth-basis and
    // retirement-age boxes also close the grids' editors).
    FocusHelp focus(InterviewBox box);
    // A key pressed in a box (the plan is marked changed).
    void keyPressed(InterviewBox box);
    // The text of a box changed, by typing or by code (edited marks of the
    // events page; the statistical-estimate button).
    void textChanged(InterviewBox box);
    // Leaving a box with the text it holds: the box's check. The window then
    // shows every message of the result, shows displayText() in the boxes of
    // the page, and gives the focus to result.focus.
    LeaveResult leave(InterviewBox box, const std::string& text);

    // ----- Personal Information -----
    // "Set to Statistical Estimate": the life expectancy of the age, through
    // the life expectancy's check; the button is disabled afterwards.
    LeaveResult lifeExpBtnClick();
    // "Are you currently retired?": "Yes" puts the retirement age at the age
    // and raises the distribution start age to it.
    void setRetired(bool yes);
    void setFilingStatus(int status);
    // The tax-rate spin bars hold ten times the rate (0..1000): the bar's
    // position for a box's text, or -1 when the text does not move it.
    static int spinPosition(const std::string& text);
    static std::string spinText(int position);
    std::string ageText() const;  // the age label

    // ----- Current Assets and the entry methods -----
    void calcRORNoClick();     // category totals (0); offers to carry split amounts over
    void calcRORYesClick();    // split into cash, stocks, bonds (-1)
    void calcRORAssetClick();  // the asset list (1): the grid refilled
    void setupFrame2();
    void setupFrame3();
    // Whether the split amounts are to be carried into the category fields.
    bool xferValues();
    void xferAccountsToCat();
    // The "IMPORT" link after the Planner's open dialog gave path (empty:
    // cancelled): the asset-list import, then the asset list shown.
    bool importAssets(const std::string& path, AssetListHost& host);
    // The help text of the entry-method options.
    static std::string entryMethodHelp();

    // ----- Retirement Income -----
    // "Immediately upon retirement": ticked puts the retirement age into the
    // distribution start age through its check.
    LeaveResult check1Click(bool ticked);
    void setPreserve(bool preserve);
    // "Calculate Best Age": asks whether to use the best Social Security age
    // and the benefit at it; true when the values were taken.
    bool calculateBestAge(SsResultSink* ssCalc = nullptr);

    // ----- Loans and Financial Events -----
    // The user's "Yes" or "No" to a group's question.
    void setEventAnswer(EventGroup group, bool yes);
    // "Create your own Event...": true when the event editor is to start a new
    // event (curEvent 0) and its wizard; false when the editor is open on an
    // existing event, which is only brought forward and keeps its event.
    bool createOwnEvent(bool editorOpenOnExistingEvent);

    // ----- Anticipated Retirement Expenses -----
    std::string totalText() const;  // "Total Annual Retirement Income Needed"

    // ----- Filling and transfer -----
    std::vector<InterviewNotice> populateFrames();
    // Loads the plan's named events into the events page, each into its
    // group unless the user edited or answered that group.
    void populateFrame5();
    // Finish's OK: writes the answers into the plan and the four named events,
    // makes the plan current and puts it on the Planner. Refuses, writing
    // nothing, when the named events would not fit the 41 events of a plan or
    // when Make Current's question is cancelled. True when transferred.
    bool pasteToPlanner(TransferHost& host);

private:
    LeaveResult leavePersonal(const BoxSpec& info, const std::string& text);
    LeaveResult leaveAsset(const BoxSpec& info, const std::string& text);
    LeaveResult leaveContribution(const BoxSpec& info, const std::string& text);
    LeaveResult leaveIncome(const BoxSpec& info, const std::string& text);
    LeaveResult leaveEvent(const BoxSpec& info, const std::string& text);
    LeaveResult leaveExpense(const BoxSpec& info, const std::string& text);

    LeaveResult leaveBirthDate(const std::string& text);
    LeaveResult leaveLifeExpectancy(const std::string& text);
    LeaveResult checkRetirementAge(double newAge);
    LeaveResult leaveDistStartAge(const std::string& text);
    void calcAge();
    float& assetField(const BoxSpec& info);
    float assetFieldValue(const BoxSpec& info) const;
    std::string assetHelp(const BoxSpec& info) const;
    std::string insrt(const std::string& tag) const;
    Date* eventDate(InterviewBox box);
    const Date* eventDate(InterviewBox box) const;
    std::string* eventAmount(InterviewBox box);
    const std::string* eventAmount(InterviewBox box) const;
    double taxDeferredMoney() const;
    void markEdited(InterviewBox box);

    Engine& engine_;
    PlanDocument& doc_;
    const Clock& clock_;
    Prompter& prompter_;
    InterviewState st_;
    AccountGrid grid_;
};

// The group of an events-page box.
EventGroup eventGroupOf(InterviewBox box);

// The page introductions, message n (1..6) of the window's message list.
std::string pageHelpText(int message);

}  // namespace kv
