#pragma once
// Every text box of the Interview's six pages: its control name, page, the
// value it edits and the check that runs when it is left. The window builds
// and drives its boxes from this table; InterviewRules::leave() runs the check.

#include <span>
#include <string_view>

#include "interview/interview_state.h"
#include "model/records.h"

namespace kv {

// The check a box runs when it is left.
enum class BoxRule {
    Name,             // the person's name: empty becomes "Anonymous"
    BirthDate,        // a date not later than today, then the ages follow it
    LifeExpectancy,   // above the retirement and distribution ages, not below the age
    TaxRate,          // 0 to 100 percent
    Savings,          // an asset amount of 0 or more
    SplitCash,        // as Savings, into the cash part (split entry) or the row total (category entry)
    Debts,            // a number, held as 0 or negative
    RothBasis,        // an amount of 0 or more
    Contribution,     // a yearly contribution of any sign
    IraContribution,  // as Contribution, warning when IRA and Roth together exceed 9000
    RetirementAge,    // from the age to below the life expectancy
    EventAmount,      // an event's amount of 0 or more
    EventDate,        // a date or a bare year (checkDate)
    DistStartAge,     // from the retirement age to below the life expectancy
    AssetValue,       // the leftover assets: 0 or more
    Income,           // a yearly income of 0 or more
    SsAge,            // not below the age; warnings below 62, capped at 70
    Expense,          // a retirement expense of 0 or more
};

// How a box's help text is made when it gets the focus (the Current Assets
// page's builders; the other pages' texts come with the rule).
enum class AssetHelp { None, k401, ira, taxDeferred, taxable, taxableOther, taxableDebt, roth, taxFree, muni, home, insurance, rothBasis };

struct BoxSpec {
    InterviewBox id;
    std::string_view objectName;  // the control's name
    int page;                     // 1..6 in page order
    BoxRule rule;
    // The InterviewDetail field the box edits; null for the window's own
    // working values. The six split Cash boxes edit `field` under split entry
    // (method -1) and `totalField` under category entry (method 0).
    float InterviewDetail::*field;
    float InterviewDetail::*totalField;
    std::string_view label;       // the caption beside it
    std::string_view toolTip;
    int helpContext;              // F1 topic; 0 none
    AssetHelp help;
    std::string_view helpTag;     // the portion word of the Current Assets help builders
};

// All boxes, page by page in tab order.
std::span<const BoxSpec> boxTable();

// The entry of a box; the entry of InterviewBox::None is never asked for.
const BoxSpec& boxSpec(InterviewBox id);

// The box with a control name, or InterviewBox::None.
InterviewBox boxByName(std::string_view objectName);

// The frame index (0..5) of a page: pages 4 and 5 use each other's frame.
int frameIndexOfPage(int page);

}  // namespace kv
