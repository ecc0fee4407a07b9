// The Retirement Income page: the distribution start age, Preserve or
// Consume, the leftover assets, pension, other income and Social Security with
// its best starting age.

#include <cmath>

#include "engine/engine.h"
#include "engine/social_security.h"
#include "interview/box_table.h"
#include "interview/entry_reading.h"
#include "interview/interview_rules.h"
#include "model/format.h"
#include "model/plan_document.h"
#include "platform/prompter.h"

namespace kv {

namespace {

// The test below is strictly greater, so an age of exactly 71 gives no warning but 71.5 does.
constexpr double kDistributionWarningAge = 71;
// Because a start age equal to or above life expectancy is refused first, this cap is reached only
// when life expectancy is above 150.
constexpr double kMaxDistStartAge = 150;  // the Planner's limit of the distribution start age
constexpr double kSsMinimumAge = 62;
constexpr double kSsMaximumAge = 70;

constexpr const char* kDistributionWarning =
    "Your distributions will include tax-deferred assets.  The IRS requires that you begin taking "
    "distributions from tax-deferred savings the year after you turn 70.5.";
constexpr const char* kSsMinimumWarning =
    "The minimum age to begin receiving social security payments is 62.  Only set this field less than 62 if "
    "you are entitled to social security under special circumstances.";
constexpr const char* kSsMaximumWarning = "The maximum age to begin receiving social security payments is 70.";

}  // namespace

// The sum of the nine tax-deferred balances (401k, IRA and other, each in stocks, bonds and cash)
// and the three tax-deferred contributions. The first term is cast so that all the additions
// happen in double. leaveDistStartAge uses it to decide the warning.
double InterviewRules::taxDeferredMoney() const {
    const InterviewDetail& d = doc_.intvw;
    return static_cast<double>(d.intvw401kStocks) + d.intvw401kBonds + d.intvw401kCash + d.intvwIRAStocks +
           d.intvwIRABonds + d.intvwIRACash + d.intvwOtherTDStocks + d.intvwOtherTDBonds + d.intvwOtherTDCash +
           d.intvwContrib401k + d.intvwContribIRA + d.intvwContribOtherTD;
}

// The text is parsed once up front, but the distribution age is handed off with the raw text and
// parsed again there.
LeaveResult InterviewRules::leaveIncome(const BoxSpec& info, const std::string& text) {
    LeaveResult r;
    double v = 0;
    const bool numeric = readBoxSingle(text, v);
    switch (info.rule) {
        case BoxRule::DistStartAge: return leaveDistStartAge(text);
        case BoxRule::SsAge:
            if (!numeric) {
                r.refuse("Enter Social Security age in years", info.id);
                return r;
            }
            // Checks run in order: not a number, below the current age, then warnings. For
            // example, 60 at current age 55 passes, warns about the minimum and stores 60.
            if (v < myAge()) {
                r.refuse("Social Security age cannot be less than than your current age (check Birthdate)", info.id);
                return r;
            }
            if (v < kSsMinimumAge) r.warn(kSsMinimumWarning);
            if (v > kSsMaximumAge) {
                r.warn(kSsMaximumWarning);
                // An age above 70 is warned about and clamped: 72 is stored as 70.
                v = kSsMaximumAge;
            }
            st_.ssStartAge = v;
            return r;
        default: break;
    }
    // The money boxes: the leftover assets and the three incomes.
    std::string message;
    // The refusal message is built with the label "Asset value" or "Income". Leftover assets and
    // Social Security income go into the page state, and every other money box is written through
    // its spec's member pointer as a float.
    if (!readAmount(text, info.rule == BoxRule::AssetValue ? "Asset value" : "Income", v, message)) {
        r.refuse(message, info.id);
    } else if (info.id == InterviewBox::leftover) {
        st_.leftoverAmt = v;
    } else if (info.id == InterviewBox::ssIncome) {
        st_.ssIncomeAmt = v;
    } else {
        doc_.intvw.*info.field = static_cast<float>(v);
    }
    return r;
}

// The checks run in a fixed order and the age is stored only when all of them pass. The retirement
// age is rounded to two places before comparing, so 65.004 allows 65. An age equal to the life
// expectancy is refused.
LeaveResult InterviewRules::leaveDistStartAge(const std::string& text) {
    LeaveResult r;
    double v = 0;
    // After a refusal the box shows the age still held (not the retirement age),
    // so what it shows is what the transfer will use.
    if (!parseBoxNumber(text, v)) {
        r.refuse("Enter this age in years", InterviewBox::distStartAge);
    } else if (roundForDisplay(st_.retAge, 2) > v) {
        r.refuse("This age cannot be less than than your retirement age (check Birthdate)", InterviewBox::distStartAge);
    } else if (!(v < st_.lifeExp)) {
        r.refuse("This age must be less than your Life Expectancy", InterviewBox::distStartAge);
    } else if (v > kMaxDistStartAge) {
        r.refuse("Distribution Start Age cannot exceed 150", InterviewBox::distStartAge);
    } else {
        st_.distAge = v;
        // The warning needs three things: an age above 71, an age later than the current one, and
        // some tax-deferred money. Focus then returns to the box.
        if (v > kDistributionWarningAge && v > myAge() && taxDeferredMoney() > 0) {
            r.warn(kDistributionWarning);
            r.focus = InterviewBox::distStartAge;
        }
    }
    return r;
}

// Unticking only records the choice and keeps the stored distribution age. Ticking runs the full
// age check on the retirement age as text, so a valid retirement age becomes the distribution age.
LeaveResult InterviewRules::check1Click(bool ticked) {
    st_.distAtRetirement = ticked;
    if (!ticked) return {};
    return leaveDistStartAge(formatRate(st_.retAge));
}

void InterviewRules::setPreserve(bool preserve) { st_.preserve = preserve; }

// The inputs are read from the shown box texts, not from the stored state. calcBestSsAge returns
// the best age and reports the benefit ratio through its out parameter.
bool InterviewRules::calculateBestAge(SsResultSink* ssCalc) {
    const std::string enteredText = displayText(InterviewBox::ssStartAge);
    double entered = 0;
    parseNumber(enteredText, entered);
    double amount = 0;
    parseNumber(displayText(InterviewBox::ssIncome), amount);
    double ratio = 0;
    const double postRoi = doc_.plan.postROI;
    const double best = calcBestSsAge(doc_, st_.lifeExp, entered, ratio, postRoi, ssCalc);
    const std::string bestText = formatRate(best);
    // The ratio is cut, not rounded, to three places: 1.23456 becomes 1.234, so an entered $20,000
    // becomes $24,680.
    ratio = std::trunc(ratio * 1000) / 1000;
    // No ratio comes back for an entered age the search does not reach (a
    // plan's age above 70); the amount then stays as entered rather than 0.
    const double newAmount = ratio > 0 ? amount * ratio : amount;
    const std::string question =
        "Using your life expectancy of " + formatRate(st_.lifeExp) + " years and a post-retirement " +
        formatRate(postRoi) + "% Return on Investments, Kestrelvane has determined that starting to receive "
        "social security at age " + bestText +
        " will maximize the social security benefit you receive over your lifetime.  Kestrelvane has calculated "
        "your social security income amount at age " + bestText + " based on the $" + formatMoney(amount) +
        " amount you entered for age " + enteredText + ".  The amount (in today's dollars) at age " + bestText +
        " would be $" + formatMoney(newAmount) + ".  Do you want to use Kestrelvane's values?";
    // Any answer other than Yes leaves the state and the plan untouched.
    if (prompter_.ask(question, PromptIcon::None, PromptButtons::YesNo) != PromptAnswer::Yes) return false;
    double shownAge = best;
    // The age is taken back from its formatted text, so what is stored matches what the question
    // showed.
    parseNumber(bestText, shownAge);
    st_.ssStartAge = static_cast<float>(shownAge);
    st_.ssIncomeAmt = newAmount;
    doc_.app.planChanged = true;
    return true;
}

}  // namespace kv
