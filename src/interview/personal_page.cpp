// The Personal Information page: name, birth date and age, life expectancy
// with its statistical estimate, the retired answer, the filing status and
// the two tax rates.

#include <cmath>

#include "engine/engine.h"
#include "engine/life_expectancy.h"
#include "interview/box_table.h"
#include "interview/entry_reading.h"
#include "interview/interview_rules.h"
#include "model/format.h"
#include "model/plan_document.h"
#include "model/text.h"

namespace kv {

namespace {

// The name stored when the box is left blank; it is never copied into the client's name.
constexpr const char* kAnonymous = "Anonymous";
constexpr const char* kBirthDateFormat = "Enter your date of birth as mm/dd/yyyy";
constexpr const char* kBirthDateFuture = "Your birthdate cannot be later than today";
constexpr const char* kBirthDateInvalid = "The birthdate you entered is invalid, please re-enter as mm/dd/yyyy";
// An age of this many years or more, counted from the entered birth date, is refused as invalid.
constexpr double kOldestAge = 200;
// Below this age the Roth basis box is shown.
constexpr double kRothBasisAge = 59.5;
constexpr double kMaxLifeExpectancy = 300;  // the Planner's limit of the life expectancy

}  // namespace

// The name, birth date and life expectancy boxes are handled by id; any other id falls through to
// the tax-rate check. A refused entry leaves the stored value as it was.
LeaveResult InterviewRules::leavePersonal(const BoxSpec& info, const std::string& text) {
    LeaveResult r;
    switch (info.id) {
        case InterviewBox::name: {
            // The client's name changes only for a real name, so clearing the box keeps an earlier
            // client name and shows Anonymous.
            std::string name(trimBlanks(text));
            if (name.empty()) name = kAnonymous;
            doc_.intvw.intvwName = name;
            if (name != kAnonymous) doc_.client.clientName = name;
            return r;
        }
        case InterviewBox::birthDate: return leaveBirthDate(text);
        case InterviewBox::lifeExpectancy: return leaveLifeExpectancy(text);
        default: break;
    }
    // The two tax rates.
    double v = 0;
    // Both ends are allowed: 0 and 100 are stored, while 100.5 or -1 is refused. The value goes to
    // fedRate only for that box and to stateRate for every other id.
    if (!parseBoxNumber(text, v)) {
        r.refuse("Tax Rate must be numeric", info.id);
    } else if (v > 100) {
        r.refuse("Tax Rate cannot exceed 100", info.id);
    } else if (v < 0) {
        r.refuse("Tax Rate cannot be less than 0", info.id);
    } else {
        (info.id == InterviewBox::fedRate ? st_.fedRate : st_.stateRate) = static_cast<float>(v);
    }
    return r;
}

LeaveResult InterviewRules::leaveBirthDate(const std::string& text) {
    LeaveResult r;
    Date d = 0;
    const Date today = std::floor(clock_.today());
    // The checks run in order (form, then future, then too old), and nothing is stored until all
    // of them pass.
    if (!readDateOrYear(text, d)) {
        r.refuse(kBirthDateFormat, InterviewBox::birthDate);
        return r;
    }
    // A birth date after today would give a negative age, and every age of the
    // plan would follow it below zero.
    if (d > today) {
        r.refuse(kBirthDateFuture, InterviewBox::birthDate);
        return r;
    }
    // The age is the day count divided by kDaysPerYear, so a birth date exactly 200 years back is
    // refused.
    if ((today - d) / kDaysPerYear >= kOldestAge) {
        r.refuse(kBirthDateInvalid, InterviewBox::birthDate);
        return r;
    }
    st_.birthDt = d;
    // The new age may raise the retirement, distribution and life-expectancy ages before the
    // retirement age is checked below.
    calcAge();
    // The retirement age is tested against the new age (its box always holds
    // a value here). Its messages are shown; the focus stays where it goes.
    LeaveResult ret = checkRetirementAge(st_.retAge);
    // Only the messages are copied. A refusal from the retirement-age check does not refuse this
    // box, and the new birth date stays stored.
    r.messages = std::move(ret.messages);
    return r;
}

// Each stored age is pushed up to at least the current age. For example, at age 62.3 a life
// expectancy of 60 becomes 63.3, and a retirement age of 55 becomes 62.3.
void InterviewRules::calcAge() {
    const double a = myAge();
    if (st_.retAge < a) st_.retAge = a;
    if (st_.distAge < a) st_.distAge = a;
    if (st_.lifeExp <= a) st_.lifeExp = a + 1;
    st_.rothBasisShown = a < kRothBasisAge;
}

std::string InterviewRules::ageText() const { return formatRate(myAge()); }

// The life expectancy must be above the retirement age and the distribution age, at least the
// current age, and no more than 300. With a retirement age of 65 and a distribution age of 70, an
// entry of 68 is refused at the second test.
LeaveResult InterviewRules::leaveLifeExpectancy(const std::string& text) {
    LeaveResult r;
    double v = 0;
    if (!parseNumber(text, v)) {
        r.refuse("Enter Life Expectancy in years", InterviewBox::lifeExpectancy);
    } else if (!(v > st_.retAge)) {
        r.refuse("Life Expectancy must be greater than your Retirement Age", InterviewBox::lifeExpectancy);
    } else if (!(v > static_cast<float>(st_.distAge))) {
        r.refuse("Life Expectancy must be greater than your Distribution Start Age", InterviewBox::lifeExpectancy);
    } else if (v < myAge()) {
        r.refuse("Life Expectancy cannot be less than than your current age (check Birthdate)",
                 InterviewBox::lifeExpectancy);
    } else if (v > kMaxLifeExpectancy) {
        r.refuse("Life Expectancy cannot exceed 300", InterviewBox::lifeExpectancy);
    } else {
        st_.lifeExp = v;
    }
    return r;
}

LeaveResult InterviewRules::lifeExpBtnClick() {
    // The statistical estimate is sent through the same checks as a typed entry, so it can be
    // refused. The button is disabled either way.
    LeaveResult r = leaveLifeExpectancy(numberText(lifeExpectancyAge(myAge())));
    st_.lifeExpBtnEnabled = false;
    return r;
}

// Answering yes sets the retirement age to the current age and raises the distribution age to it;
// answering no only clears the flag.
void InterviewRules::setRetired(bool yes) {
    st_.retired = yes;
    if (!yes) return;
    const double age = myAge();
    st_.retAge = age;
    if (st_.distAge < age) st_.distAge = age;
}

// Values outside 1 to 3 are ignored, and the previous status stays.
void InterviewRules::setFilingStatus(int status) {
    if (status >= 1 && status <= 3) st_.filingStatus = status;
}

// Maps a rate to tenths, from 0 to 1000, with halves rounded to even. For example, "12.25" gives
// 122.5 and then 122, while "12.35" gives 124. A non-numeric entry or one outside 0 to 100 gives
// -1.
int InterviewRules::spinPosition(const std::string& text) {
    double v = 0;
    if (!parseBoxNumber(text, v)) return -1;
    const double tenths = 10 * v;
    if (!(tenths >= 0 && tenths <= 1000)) return -1;
    return static_cast<int>(roundHalfEven(tenths));
}

// The inverse of spinPosition: position 124 shows as 12.4 through formatRate.
std::string InterviewRules::spinText(int position) { return formatRate(position / 10.0); }

}  // namespace kv
