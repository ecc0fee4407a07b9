// What the help area shows when a box of a page gets the focus.

#include "engine/engine.h"
#include "interview/box_table.h"
#include "interview/interview_rules.h"
#include "model/plan_document.h"

namespace kv {

namespace {

std::string taxHelp(const std::string& kind) {
    return "Estimate the rate of " + kind + " income tax you currently pay on your investment earnings.  Use your "
           "highest " + kind + " tax bracket unless you have a lot of investment income that spans multiple "
           "brackets.  (Press F1 for more assistance in this case.)";
}

// For example, eventAmountHelp("inheritance") gives "Enter the expected amount of the inheritance
// in today's dollars."
std::string eventAmountHelp(const std::string& tag) {
    return "Enter the expected amount of the " + tag + " in today's dollars.";
}

std::string eventDateHelp(const std::string& tag) { return "Enter the expected date of the " + tag + "."; }

// The two leading spaces separate this sentence from the event help it is appended to, on both
// Roth conversion boxes.
constexpr const char* kRothConversionF1 = "  Press F1 to learn more about Roth conversions.";

// The second help line of the Social Security boxes; the gap is where the
// "(or click here)" link lies.
constexpr const char* kSsPhoneHelp =
    "You can obtain your personal information from the Social Security Administration by calling "
    "1-800-772-1213                .";

}  // namespace

// The box's spec is looked up first so that cases that break out of the switch can fall back to
// help chosen by its page. Most cases fill the help and return at once. Fields that are not set
// keep FocusHelp's defaults. The call is not a pure query, because some boxes also change the
// grids' editors.
FocusHelp InterviewRules::focus(InterviewBox box) {
    FocusHelp h;
    const BoxSpec& info = boxSpec(box);
    switch (box) {
        case InterviewBox::name:
        // Both boxes of the first page share that page's general help.
        case InterviewBox::birthDate: h.helpText = pageHelpText(1); return h;
        case InterviewBox::lifeExpectancy:
            h.helpText = "Enter the age you expect to live to.  The Statistical Estimate button sets this value "
                         "using an IRS table.";
            return h;
        case InterviewBox::fedRate: h.helpText = taxHelp("federal"); return h;
        case InterviewBox::stateRate: h.helpText = taxHelp("state"); return h;
        case InterviewBox::k401Cash:
            // While a grid row's editors are shown, the help text is left alone and the caller is
            // told to move to the account name instead. Otherwise the box gets the page-based help
            // below.
            if (grid_.editors().shown) {
                h.changesHelp = false;
                h.toAccountName = true;
                return h;
            }
            break;
        case InterviewBox::rothBasis:
            // The grid's input is hidden before the Roth basis help is set, and the second help
            // line is cleared.
            grid_.showInput(false);
            h.helpText = assetHelp(info);
            h.clearsHelp2 = true;
            return h;
        case InterviewBox::retirementAge:
            // Leaving the contribution grid for this box closes its editor first.
            grid_.hideContribEditor();
            h.helpText = "Enter the age at which you will no longer be making substantial savings contributions."
                         "  This will be called your Retirement Age.";
            h.clearsHelp2 = true;
            return h;
        case InterviewBox::mtgDate: h.helpText = "Enter the expected date the mortgage payments will end."; return h;
        case InterviewBox::mtgAmt:
            h.helpText = "Enter the annual amount of your mortgage payments.  This amount will be automatically "
                         "prorated for partial years.";
            return h;
        case InterviewBox::clgFrom: h.helpText = "Enter the date college expenses will begin."; return h;
        case InterviewBox::clgTo: h.helpText = "Enter the date college expenses will end."; return h;
        case InterviewBox::clgAmt:
            h.helpText = "Enter the annualized cost of college expenses in today's dollars (the amount you will "
                         "need to withdraw from your savings to pay a full year of expenses).  This amount will "
                         "be inflation-adjusted each year and automatically prorated for partial years.";
            return h;
        case InterviewBox::ihtDate: h.helpText = eventDateHelp("inheritance"); return h;
        case InterviewBox::ihtAmt: h.helpText = eventAmountHelp("inheritance"); return h;
        case InterviewBox::rothDate: h.helpText = eventDateHelp("Roth conversion") + kRothConversionF1; return h;
        case InterviewBox::rothAmt: h.helpText = eventAmountHelp("Roth conversion") + kRothConversionF1; return h;
        case InterviewBox::distStartAge: h.helpText = pageHelpText(4); return h;
        case InterviewBox::leftover:
            h.helpText = "Enter the amount of assets you wish to have remaining when you die (for example, if "
                         "you want to specify a buffer for unexpected expenses, funeral arrangements or a "
                         "bequest).  Enter this amount in today's dollars.";
            return h;
        case InterviewBox::pension:
            h.helpText = "Estimate pension income you will receive on a yearly basis.  Enter the amount in "
                         "today's dollars; it will be inflation-adjusted each year (if your pension will not be "
                         "inflation-adjusted, you may want to enter it later as a Financial Event instead).";
            return h;
        case InterviewBox::otherIncome:
            h.helpText = "Enter any other taxable income you expect to receive from other sources (work, "
                         "business, etc.) on a yearly basis.  Enter the amount in today's dollars; it will be "
                         "inflation-adjusted.";
            return h;
        case InterviewBox::ssIncome:
            h.helpText = "Estimate the amount of social security you expect to receive annually in today's "
                         "dollars.  It will be inflation adjusted.";
            // Both Social Security boxes set the same second line and turn on the link that lies
            // in its gap.
            h.helpText2 = kSsPhoneHelp;
            h.showsLink = true;
            return h;
        case InterviewBox::ssStartAge:
            h.helpText = "Enter the age at which you will begin receiving the social security amount you entered "
                         "above. The Calculate Best Age button determines the age which will maximize the "
                         "benefit you receive over the life expectancy you entered in the Personal Info section "
                         "and your post-retirement ROI.";
            h.helpText2 = kSsPhoneHelp;
            h.showsLink = true;
            return h;
        default: break;
    }
    // A box that reached here gets help by its page: page 2 uses the box's own asset help, and
    // page 3 uses that page's general text.
    if (info.page == 2) {
        h.helpText = assetHelp(info);
    } else if (info.page == 3) {
        h.helpText = pageHelpText(3);
    } else {
        h.changesHelp = false;  // the expenses page keeps its introduction
    }
    return h;
}

}  // namespace kv
