/*
 * Supplies the new-plan screen's explanation in two pieces and the test that decides whether its
 * birth-date box holds a usable entry. newPlanIntroText stops mid-sentence and newPlanDetailText
 * carries on from it, so the two must be shown one right after the other. isBirthDateText only
 * checks the form of the entry; whether that date gives an age is tested later, when Continue is
 * clicked.
 */
#include "interview/new_plan.h"

namespace kv {

// The text ends on "What you need" with no full stop; the detail text begins "to pay attention
// to", so the two read as one sentence.
std::string newPlanIntroText() {
    return "Be prepared to list the assets you own now and approximately what they're worth.  You can "
           "group your assets in whatever way is most convenient for you.  For instance, you can list a "
           "401(k) containing a number of separate securities as a single asset, or if you prefer, you can "
           "list each security separately.  What you need";
}

std::string newPlanDetailText() {
    // CR LF twice, which leaves an empty line between paragraphs; the dialog turns each CR LF into
    // a newline before showing it.
    const std::string gap = "\r\n\r\n";
    return "to pay attention to, however, is the tax treatment of the asset.  Kestrelvane uses three "
           "categories to accurately model your tax liabilities in retirement: 'Taxable', 'Tax-Deferred', "
           "and 'Tax-Free'.  Click here for descriptions of the three categories.  You'll also need to know "
           "how much you contribute annually to these savings (401(k) payroll deductions, IRA "
           "contributions, any other money you regularly save).  " +
           gap +
           "You'll also be asked to estimate how much income you'll need in retirement.  A good place to "
           "start is by figuring how much you're spending now.  An interview will help you enter all this "
           "information.  If you're not sure how to answer other questions in the interview, just accept "
           "the default value.  You'll have plenty of opportunity to change things later." +
           gap +
           "Kestrelvane's main display (beneath this popup) is called the 'Planner'.  Once you've completed "
           "the interview, your information will appear on the Planner, and the Planner is where you will "
           "proceed to design and experiment with your plan.  If you want to skip the interview, you can "
           "enter information on the Planner directly, however the interview collects greater detail, and "
           "completing it will give you more accurate results." +
           gap + "To begin, you must enter your birthdate:";
}

bool isBirthDateText(const std::string& text) {
    // The parsed date is thrown away; only whether readDateOrYear succeeds matters here.
    Date d = 0;
    return readDateOrYear(text, d);
}

}  // namespace kv
