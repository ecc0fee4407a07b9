// The Interview window's frame: loading, activation, pages and navigation,
// Skip and Finish, the date check and the age, and the dispatch of every box
// to its page's rule.

#include "interview/interview_rules.h"

#include <cmath>

#include "engine/engine.h"
#include "interview/box_table.h"
#include "interview/entry_reading.h"
#include "interview/interview_texts.h"
#include "model/format.h"
#include "model/plan_document.h"
#include "platform/prompter.h"

namespace kv {

namespace {

// The three messages checkDate returns for an entry that is neither a date nor a valid year.
constexpr const char* kYearNegative = "Year cannot be negative";
constexpr const char* kYearOrDate = "Year must be numeric or date must be entered as mm/dd/yy or mm-dd-yy";
constexpr const char* kYearRange = "Year must be from 100 to 9999";

// The six page help texts. pageHelpText takes 1 to 6, so entry i is reached with message i + 1.
constexpr const char* kPageHelp[6] = {
    "This interview will guide you through the process of gathering and entering the information required "
    "by Kestrelvane's Planner (main window).  It also provides explanations to help you understand "
    "Kestrelvane's variables.  The interview is entirely optional; you can cancel it and enter information "
    "directly on the Planner if you prefer (though the more detail you provide, the more accurate will be "
    "your results).",
    "Enter the current values of your assets.  This guide is meant to help you remember your assets and "
    "categorize them properly.  Make sure to include all assets you own.  It is important that you "
    "understand the tax categories as you fill in this section since the provided fields may not directly "
    "describe every asset you need to include.  If you want Kestrelvane to estimate your rate of return, "
    "you must separate your assets into cash/stock/bond components.",
    "Enter the annual savings contributions you expect to make towards each of the assets (or debts) you "
    "listed in the previous section each year until you retire.  Be sure to include all amounts you are "
    "saving.  If you expect these amounts to change significantly from year to year, estimate the average "
    "annual amounts.  Enter all amounts in today's dollars; they will be automatically inflation-adjusted "
    "each year.  Press F1 for tax category assistance.",
    "You may elect to begin living off of your accumulated assets immediately at retirement, or postpone "
    "taking distributions until a specified age (called your Distribution Start Age); for example, you may "
    "have a part time job or a working spouse to cover expenses for a period after you retire.  If you "
    "specify an age, it must be later than your Retirement Age.  The period between your Retirement Age and "
    "your Distribution Start Age is referred to herein as \"semi-retirement\".",
    "Enter dates and amounts for current or anticipated financial events.  These are just four examples of "
    "common financial events; these may or may not apply to you.  You can add your own custom events for "
    "any loans you are currently paying or anything else you can anticipate by pressing the \"Create your "
    "own Event\" button, or you can wait and add them later on the Planner at any time.  Enter amounts on "
    "this screen in today's dollars.",
    "Estimate your post-retirement living expenses.  This guide is meant to help you remember monthly and "
    "yearly expenses, but may not account for all expenses you will have.  Include all expenses you can "
    "think of (except for income taxes), and enter all amounts in today's dollars.  Enter values as monthly "
    "amounts in the Monthly section, and as annual amounts in the Yearly section.",
};

}  // namespace

// Out-of-range numbers, including 0, give an empty string rather than reading outside the array.
std::string pageHelpText(int message) {
    if (message < 1 || message > 6) return {};
    return kPageHelp[message - 1];
}

// Any box not named below maps to Mortgage, including boxes that belong to no event group.
EventGroup eventGroupOf(InterviewBox box) {
    switch (box) {
        case InterviewBox::clgFrom:
        case InterviewBox::clgTo:
        case InterviewBox::clgAmt: return EventGroup::College;
        case InterviewBox::ihtDate:
        case InterviewBox::ihtAmt: return EventGroup::Inheritance;
        case InterviewBox::rothDate:
        case InterviewBox::rothAmt: return EventGroup::Roth;
        default: return EventGroup::Mortgage;
    }
}

// The constructor keeps references to the engine, its document, the clock and the prompter. The
// grid is built on the same document and prompter.
InterviewRules::InterviewRules(Engine& engine, const Clock& clock, Prompter& prompter)
    : engine_(engine), doc_(engine.doc), clock_(clock), prompter_(prompter), grid_(engine.doc, prompter) {}

// ---------------------------------------------------------------------------
// The window

std::vector<InterviewNotice> InterviewRules::load() {
    // Fills the pages from the document, then starts on page 1 with Back off and Next on. The
    // notices from filling the pages go back to the caller.
    std::vector<InterviewNotice> notices = populateFrames();
    st_.curPage = 1;
    st_.backEnabled = false;
    st_.nextEnabled = true;
    return notices;
}

PageView InterviewRules::activate() {
    // Page-5 data is filled again on every activation, before the current page is shown.
    populateFrame5();
    return showFrame(st_.curPage);
}

// floor drops today's time of day. The day difference divided by kDaysPerYear gives the age in
// fractional years, without rounding.
double InterviewRules::myAge() const { return (std::floor(clock_.today()) - st_.birthDt) / kDaysPerYear; }

// Tries the entry as a date first. Failing that, it reads a number as a year and rewrites the
// entry in place to 1 January of that year. The message is set only when the check fails.
bool InterviewRules::checkDate(std::string& entry, InterviewNotice& message) const {
    Date d = 0;
    if (readDateEntry(entry, d)) return true;
    double number = 0;
    if (!parseNumber(entry, number)) {
        message = {kYearOrDate, {}};
        return false;
    }
    // Rounds half to even, so 1987.5 becomes 1988 and 1986.5 becomes 1986.
    const double year = roundHalfEven(number);
    if (year < 0) {
        message = {kYearNegative, {}};
        return false;
    }
    // A year outside the calendar the dates cover (also any year too large to
    // hold) has no 1 January to stand for.
    if (year < 100 || year > 9999) {
        message = {kYearRange, {}};
        return false;
    }
    // The range check above keeps the cast to int in range. For example, "1987.5" becomes
    // "1/1/1988".
    entry = "1/1/" + std::to_string(static_cast<int>(year));
    return true;
}

// Caption and help are picked by the page's frame index. The help call adds 1 to the index because
// pageHelpText counts from 1.
PageView InterviewRules::showFrame(int page) {
    PageView v;
    v.page = page;
    v.frameIndex = frameIndexOfPage(page);
    v.caption = std::string(kFrameCaptions[v.frameIndex]);
    v.helpText = pageHelpText(v.frameIndex + 1);
    // Page 1 gets the second help text and makes Next the default button. Pages 2 and 3 run their
    // setup and clear the default instead.
    if (page == 1) {
        v.helpText2 = kFirstPageHelp2;
        v.nextIsDefault = true;
    } else if (page == 2) {
        setupFrame2();
        v.defaultCleared = true;
    } else if (page == 3) {
        setupFrame3();
        v.defaultCleared = true;
    }
    return v;
}

// Out-of-range pages are clamped, so selectTab(9) shows page 6. Back and Next are then set from
// the clamped page alone.
PageView InterviewRules::selectTab(int page) {
    if (page < 1) page = 1;
    if (page > 6) page = 6;
    st_.curPage = page;
    st_.backEnabled = page != 1;
    st_.nextEnabled = page != 6;
    return showFrame(page);
}

// When retired, page 3 is skipped, so Next from page 2 goes to page 4. Reaching page 6 turns
// Finish on, and nothing here turns it off again.
PageView InterviewRules::next() {
    if (st_.curPage >= 6) return showFrame(st_.curPage);
    st_.backEnabled = true;
    int page = st_.curPage + 1;
    if (page == 3 && st_.retired) ++page;
    if (page == 6) st_.finishEnabled = true;
    return selectTab(page);
}

// Back also skips page 3 when retired, so from page 4 it returns to page 2.
PageView InterviewRules::back() {
    if (st_.curPage <= 1) return showFrame(st_.curPage);
    st_.nextEnabled = true;
    int page = st_.curPage - 1;
    if (page == 3 && st_.retired) --page;
    return selectTab(page);
}

// The grid is saved before the message is chosen. An empty result means the interview is done and
// there is no skip message to show.
std::string InterviewRules::close() {
    grid_.saveGrid();
    return doc_.app.interviewDone ? std::string() : std::string(kSkipMessage);
}

FinishDialog InterviewRules::finish() const {
    FinishDialog d;
    // Only a method of exactly 0 takes the default-ROI wording; any other value, including -1,
    // takes the calculated-ROI wording.
    const float method = doc_.intvw.assetEntryMethod;
    const std::string planDate = "The date of your Beginning Status will be set to today.  ";
    if (method == 0) {
        d.text = "The values you have just entered will now be placed on the Planner.  If you have not already "
                 "set pre-retirement and post-retirement ROI values, they will contain default values which "
                 "you may want to modify.  " +
                 planDate;
    } else {
        d.text = "The values you have just entered will now be placed on the Planner, including an ROI (return "
                 "on investment) automatically calculated from your current asset mix.  " +
                 planDate +
                 "You may want to modify the Post-Retirement ROI on the Planner if you intend to adopt a more "
                 "conservative asset mix after you retire.";
    }
    // The keep-ROI option is offered only when an ROI will be calculated and the interview was
    // done before.
    d.keepRoiVisible = method != 0 && doc_.app.interviewDone;
    d.keepRoiTicked = doc_.intvw.keepPlannerROI;
    return d;
}

void InterviewRules::setKeepPlannerRoi(bool ticked) { doc_.intvw.keepPlannerROI = ticked; }

// ---------------------------------------------------------------------------
// Boxes

std::string InterviewRules::displayText(InterviewBox box) const {
    // The text is chosen by the box's rule. Some rules read working state in st_ and others read
    // the document through the box's field pointer.
    const BoxSpec& info = boxSpec(box);
    switch (info.rule) {
        case BoxRule::Name: return doc_.intvw.intvwName;
        case BoxRule::BirthDate: return shortDateText(st_.birthDt);
        case BoxRule::LifeExpectancy: return formatRate(st_.lifeExp);
        case BoxRule::TaxRate: return formatRate(box == InterviewBox::fedRate ? st_.fedRate : st_.stateRate);
        case BoxRule::Savings:
        case BoxRule::SplitCash:
        case BoxRule::Debts:
        case BoxRule::RothBasis: return formatMoney(assetFieldValue(info));
        case BoxRule::RetirementAge: return formatRate(st_.retAge);
        case BoxRule::DistStartAge: return formatRate(st_.distAge);
        case BoxRule::SsAge: return formatRate(st_.ssStartAge);
        case BoxRule::AssetValue: return formatMoney(st_.leftoverAmt);
        case BoxRule::EventDate: {
            // An event box with no date or amount behind it shows as empty text.
            const Date* d = eventDate(box);
            return d != nullptr ? shortDateText(*d) : std::string();
        }
        case BoxRule::EventAmount: {
            const std::string* a = eventAmount(box);
            return a != nullptr ? *a : std::string();
        }
        case BoxRule::Income:
            // The income box with no field pointer shows the Social Security amount held in st_.
            if (info.field == nullptr) return formatMoney(st_.ssIncomeAmt);
            return formatMoney(doc_.intvw.*info.field);
        case BoxRule::Contribution:
        case BoxRule::IraContribution:
        case BoxRule::Expense: return formatMoney(doc_.intvw.*info.field);
    }
    // Reached only by a rule value that the switch does not list.
    return {};
}

namespace {

// The entry method as the pages treat it: -1 split, 0 totals, any other value the asset list.
int methodOf(const PlanDocument& doc) {
    // The float is compared exactly, so 2 or 0.5 both count as the asset list (1).
    const float m = doc.intvw.assetEntryMethod;
    if (m == -1) return -1;
    if (m == 0) return 0;
    return 1;
}

}  // namespace

// Worked through for the funds row: under split entry (-1), funds is hidden and fundsStocks is
// shown. Under totals (0) it is the reverse, and under the list (1) both are hidden.
bool InterviewRules::boxVisible(InterviewBox box) const {
    const BoxSpec& info = boxSpec(box);
    const int method = methodOf(doc_);
    if (info.page == 2) {
        if (box == InterviewBox::rothBasis) return st_.rothBasisShown;
        if (method == 1) return false;  // the account grid lies over the table
        // The funds and muni totals give way to their split boxes.
        if (method == -1) return box != InterviewBox::funds && box != InterviewBox::muni;
        switch (box) {
            case InterviewBox::k401Cash:
            case InterviewBox::iraCash:
            case InterviewBox::otherTDCash:
            case InterviewBox::cashCDs:
            case InterviewBox::funds:
            case InterviewBox::debts:
            case InterviewBox::otherTaxableCash:
            case InterviewBox::rothCash:
            case InterviewBox::muni:
            case InterviewBox::homeEquity:
            case InterviewBox::lifeEquity:
            case InterviewBox::otherTFCash: return true;
            default: return false;
        }
    }
    // The contribution boxes hide under the asset list, because the contributions grid covers
    // them. The retirement age stays shown.
    if (info.page == 3 && box != InterviewBox::retirementAge) return method != 1;
    return true;
}

bool InterviewRules::boxEnabled(InterviewBox box) const {
    const BoxSpec& info = boxSpec(box);
    // Each event box is enabled by its group's Yes answer.
    if (info.page == 4) return st_.eventYes[groupIndex(eventGroupOf(box))];
    if (box == InterviewBox::distStartAge) return !st_.distAtRetirement;
    // Leftover is editable only when consuming, because boxEnabled returns false while preserve is
    // set.
    if (box == InterviewBox::leftover) return !st_.preserve;
    return true;
}

void InterviewRules::keyPressed(InterviewBox box) {
    // Any key in any box marks the plan changed. A key in the life-expectancy box also enables its
    // button.
    doc_.app.planChanged = true;
    if (box == InterviewBox::lifeExpectancy) st_.lifeExpBtnEnabled = true;
}

void InterviewRules::markEdited(InterviewBox box) {
    // Only event boxes record an edit, one flag per group.
    if (boxSpec(box).page == 4) st_.eventEdited[groupIndex(eventGroupOf(box))] = true;
}

void InterviewRules::textChanged(InterviewBox box) {
    // A change to the birth date enables the life-expectancy button again.
    if (box == InterviewBox::birthDate) st_.lifeExpBtnEnabled = true;
    markEdited(box);
}

LeaveResult InterviewRules::leave(InterviewBox box, const std::string& text) {
    const BoxSpec& info = boxSpec(box);
    if (box == InterviewBox::None) return {};
    // Dispatches by the box's page. Page 6, or any page number not listed, goes to the expense
    // rule.
    switch (info.page) {
        case 1: return leavePersonal(info, text);
        case 2: return leaveAsset(info, text);
        case 3: return leaveContribution(info, text);
        case 4: return leaveEvent(info, text);
        case 5: return leaveIncome(info, text);
        default: return leaveExpense(info, text);
    }
}

}  // namespace kv
