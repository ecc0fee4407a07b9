// The Annual Savings Contributions page (the twelve contributions and the
// retirement age) and the Anticipated Retirement Expenses page.

#include "engine/engine.h"
#include "engine/plan_rules.h"
#include "interview/box_table.h"
#include "interview/entry_reading.h"
#include "interview/interview_rules.h"
#include "model/format.h"
#include "model/plan_document.h"

namespace kv {

namespace {

// The limit for the IRA and Roth contributions taken together; going over it only warns.
constexpr double kIraLimit = 9000;
// A retirement age above this warns when any tax-deferred contribution is entered.
constexpr float kLastContributionAge = 70.5f;
constexpr float kMaxRetirementAge = 150;  // the Planner's limit of the retirement age

constexpr const char* kIraWarning =
    "Warning: Total IRA contributions (including standard and Roth) cannot be more than 9000; 4500 for you, "
    "and 4500 for your spouse";
constexpr const char* kIrsWarning =
    "Warning:  The IRS does not allow you to make contributions to tax-deferred savings plans after age 70.5, "
    "however Kestrelvane is allowing you to set your Retirement Age beyond that.";

}  // namespace

// The retirement-age box needs only a number and then goes through checkRetirementAge; the
// contribution boxes are read with readSignedAmount.
LeaveResult InterviewRules::leaveContribution(const BoxSpec& info, const std::string& text) {
    LeaveResult r;
    double v = 0;
    const bool numeric = readBoxSingle(text, v);
    if (info.rule == BoxRule::RetirementAge) {
        if (!numeric) {
            r.refuse("Enter Retirement Age in years", InterviewBox::retirementAge);
            return r;
        }
        return checkRetirementAge(v);
    }
    std::string message;
    if (!readSignedAmount(text, "Contribution", v, message)) {
        r.refuse(message, info.id);
        return r;
    }
    InterviewDetail& d = doc_.intvw;
    if (info.rule == BoxRule::IraContribution) {
        const float other = info.id == InterviewBox::contribIRA ? d.intvwContribRoth : d.intvwContribIRA;
        // With an IRA of 5000 and a Roth of 4500, the total is 9500, so a warning is given but the
        // new value is still stored below.
        if (v + other > kIraLimit) r.warn(kIraWarning);
    }
    // Each contribution box writes the InterviewDetail field named by its BoxSpec.
    d.*info.field = static_cast<float>(v);
    return r;
}

// The checks refuse in order: below the current age, not below the life expectancy, above 150.
// Only after all three pass is anything changed.
LeaveResult InterviewRules::checkRetirementAge(double newAge) {
    LeaveResult r;
    // The age, the life expectancy and the distribution age compare in single precision.
    const float age = static_cast<float>(newAge);
    const float current = static_cast<float>(myAge());
    if (age < current) {
        r.refuse("Retirement Age cannot be less than than your current age (check Birthdate)",
                 InterviewBox::retirementAge);
        return r;
    }
    if (!(age < static_cast<float>(st_.lifeExp))) {
        r.refuse("Retirement Age must be less than your Life Expectancy", InterviewBox::retirementAge);
        return r;
    }
    if (age > kMaxRetirementAge) {
        r.refuse("Retirement Age cannot exceed 150", InterviewBox::retirementAge);
        return r;
    }
    // The distribution age follows the retirement age when the retirement age is later, or
    // whenever distributions start at retirement.
    if (age > static_cast<float>(st_.distAge) || st_.distAtRetirement) st_.distAge = age;
    // A retirement age later than today's age means the person is not yet retired.
    if (age > current) setRetired(false);
    const InterviewDetail& d = doc_.intvw;
    const double taxDeferred =
        static_cast<double>(d.intvwContrib401k) + d.intvwContribIRA + d.intvwContribOtherTD;
    // For example, an age of 72 with a 401(k) contribution of 1000 is stored, with the IRS
    // warning.
    if (age > kLastContributionAge && taxDeferred > 0) r.warn(kIrsWarning);
    st_.retAge = age;
    return r;
}

LeaveResult InterviewRules::leaveExpense(const BoxSpec& info, const std::string& text) {
    LeaveResult r;
    double v = 0;
    std::string message;
    // Only a readable amount is stored, through the box's field pointer; otherwise the message
    // from readAmount refuses the box.
    if (readAmount(text, "Expense", v, message)) {
        doc_.intvw.*info.field = static_cast<float>(v);
    } else {
        r.refuse(message, info.id);
    }
    return r;
}

// The total of the anticipated expenses, formatted as money; loading compares it with "0" to
// decide whether expenses have been entered.
std::string InterviewRules::totalText() const { return formatMoney(calcAnnualExpenses(doc_)); }

}  // namespace kv
