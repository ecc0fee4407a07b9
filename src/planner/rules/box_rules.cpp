#include "planner/rules/box_rules.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/engine.h"
#include "engine/money_rules.h"
#include "engine/rebasing.h"
#include "engine/solver.h"
#include "model/format.h"
#include "model/plan_document.h"
#include "model/settings_store.h"
#include "planfile/code_page.h"
#include "planfile/plan_layout.h"

namespace kv {

namespace {

// The outcome of one box's rules, built up as they run.
class Leave {
public:
    explicit Leave(BoxLeave& out) : out_(out) {}
    void tell(std::string text) { out_.messages.push_back(std::move(text)); }
    void show(BoxId id, std::string text) { out_.shown.emplace_back(id, std::move(text)); }

private:
    BoxLeave& out_;
};

// The Life Expectancy box is written together with the plan's text of it,
// which the engine and the age rules read.
void showLifeExpectancy(PlanDocument& doc, Leave& leave, double age) {
    doc.controls.deathText = formatRate(age);
    leave.show(BoxId::deathTxt, doc.controls.deathText);
}

void retirementAgeRules(Engine& e, Leave& leave, float a) {
    PlanDocument& doc = e.doc;
    Plan& p = doc.plan;
    if (a < p.curAge) {
        if (p.curAge - a > 0.01f) leave.tell("Retirement Age cannot be less than your current age");
        a = p.curAge;
    }
    // With "Start Distributions at Retirement" the start follows the retirement age.
    if (static_cast<float>(p.distStartAge) < a || p.distAtRet == 1) {
        p.distStartAge = a;
        p.distYears = lifeExpectancyShown(doc) - p.distStartAge;
        leave.show(BoxId::distStartTxt, formatRate(p.distStartAge));
    }
    if (lifeExpectancyShown(doc) <= a) {
        showLifeExpectancy(doc, leave, a + 1.0);
        p.distYears = a + 1.0 - p.distStartAge;
    }
    if (a > 70.5f && p.taxDefContrib > 0) {
        leave.tell(std::string("Warning:  The IRS does not allow you to make contributions to "
                               "tax-deferred savings plans after age 70.5, however ") +
                   kAppName +
                   " is allowing you to set your Retirement Age beyond that, and will make the "
                   "specified contributions.");
    }
    p.yearsToRet = a - p.curAge;
    leave.show(BoxId::retAgeTxt, formatRate(a));
}

void distributionStartRules(Engine& e, Leave& leave, float d) {
    PlanDocument& doc = e.doc;
    Plan& p = doc.plan;
    const float r = static_cast<float>(p.curAge + p.yearsToRet);
    if (r > d) {
        if (r - d > 0.01f) leave.tell("Distribution Start Age cannot be less than Retirement Age");
        d = r;
    }
    if (d > 70.5f && d > p.curAge && p.taxDefAssets + p.taxDefContrib > 0) {
        leave.tell(std::string("Warning:  Your distributions will include tax-deferred assets.  The "
                               "IRS requires that you begin taking distributions from tax-deferred "
                               "savings the year after you turn 70.5.  ") +
                   kAppName +
                   " is allowing you to set your Distribution Start Age above the age restriction "
                   "but will subtract estimated penalties from tax deferred assets for years in "
                   "which you are over 70.5 and do not take distributions.");
    }
    if (lifeExpectancyShown(doc) <= d) showLifeExpectancy(doc, leave, d + 1.0);
    p.distStartAge = d;
    leave.show(BoxId::distStartTxt, formatRate(d));
    p.distYears = lifeExpectancyShown(doc) - d;
}

void lifeExpectancyRules(Engine& e, Leave& leave, double age) {
    PlanDocument& doc = e.doc;
    Plan& p = doc.plan;
    if (static_cast<float>(p.curAge + p.yearsToRet) > age) {
        leave.tell("Life Expectancy cannot be less than Retirement Age");
        age = p.distStartAge + p.distYears;
    }
    if (static_cast<float>(p.distStartAge) > age) {
        leave.tell("Life Expectancy cannot be less than Distribution Start Age");
        age = p.distStartAge;
    }
    p.distYears = age - p.distStartAge;
    showLifeExpectancy(doc, leave, age);
}

void socialSecurityAgeRules(Engine& e, Leave& leave, float age) {
    if (age < 62) {
        leave.tell("The minimum age to begin receiving social security payments is 62.  Only set "
                   "this field less than 62 if you are entitled to social security under special "
                   "circumstances.");
    }
    if (age > 70) {
        leave.tell("It is not advisable to set your social security age above 70.  There is no "
                   "advantage to starting social security after age 70 since the maximum benefit "
                   "does not increase beyond this age.");
    }
    e.doc.plan.ssAge = age;
    // The event starts on the day the age falls in, and the age shown is the
    // one that day gives back.
    updateSSEvent(e.doc);
    leave.show(BoxId::SSAgeTxt, formatRate(e.doc.plan.ssAge));
}

void inflationRules(Engine& e, Leave& leave, float rate) {
    PlanDocument& doc = e.doc;
    Plan& p = doc.plan;
    // Events entered in future dollars keep their nominal amounts at the new rate.
    reinflateFutureDollarEvents(doc, p.baseInflation, rate);
    // While future dollars are shown the projection runs without inflation.
    if (!doc.controls.futureDollarsShown) {
        p.inflation = rate;
        e.st.deflator = static_cast<float>(1.0 / (1.0 + rate / 100.0));
    }
    p.baseInflation = rate;
    doc.controls.inflationText = formatRate(rate);
    leave.show(BoxId::inflationTxt, doc.controls.inflationText);
}

// The rules that follow an accepted entry in a box with a spin.
void rateRules(Engine& e, BoxId id, Leave& leave, float val) {
    Plan& p = e.doc.plan;
    switch (id) {
        case BoxId::retAgeTxt: retirementAgeRules(e, leave, val); break;
        case BoxId::distStartTxt:
            distributionStartRules(e, leave, val);
            calcScheduleAlignment(e);
            break;
        case BoxId::deathTxt: lifeExpectancyRules(e, leave, val); break;
        case BoxId::preROITxt:
            p.preROI = val;
            e.st.preGrowth = 1.0 + val / 100.0;
            leave.show(id, formatRate(p.preROI));
            break;
        case BoxId::postROITxt:
            p.postROI = val;
            e.st.postGrowth = 1.0 + val / 100.0;
            leave.show(id, formatRate(p.postROI));
            break;
        case BoxId::preTaxRateTxt:
            // The plan holds the combined rate: federal and state together.
            leave.show(id, formatRate(val));
            p.fedTaxRate = p.stateTaxRate + val;
            break;
        case BoxId::postTaxRateTxt:
            p.fedTaxRate = (p.fedTaxRate - p.stateTaxRate) + val;
            p.stateTaxRate = val;
            leave.show(id, formatRate(val));
            break;
        case BoxId::SSAgeTxt: socialSecurityAgeRules(e, leave, val); break;
        case BoxId::inflationTxt: inflationRules(e, leave, val); break;
        default: break;
    }
}

// An amount accepted in a money or dollar box, stored in today's dollars.
void storeAmount(PlanDocument& doc, BoxId id, float entered, double todays) {
    Plan& p = doc.plan;
    switch (id) {
        case BoxId::goalNWTxt: p.retAssets = entered; break;
        case BoxId::TDContribTxt: p.taxDefContrib = entered; break;
        case BoxId::TContribTxt: p.taxableContrib = entered; break;
        case BoxId::TFContribTxt: p.taxFreeContrib = entered; break;
        case BoxId::TDAssetsTxt: p.taxDefAssets = entered; break;
        case BoxId::TAssetsTxt: p.taxableAssets = entered; break;
        case BoxId::TFAssetsTxt: p.taxFreeAssets = entered; break;
        case BoxId::goalIncomeTxt: p.goalIncome = todays; break;
        case BoxId::postAdjIncomeTxt: p.otherIncome = todays; break;
        case BoxId::endAssetsTxt: p.endAssets = todays; break;
        case BoxId::SSIncomeTxt:
            p.ssIncome = static_cast<float>(todays);
            updateSSEvent(doc);
            break;
        case BoxId::rothContribTxt:
            p.rothContrib = entered;
            doc.intvw.intvwRothBasis = entered;
            break;
        default: break;
    }
}

// A dollar box's factor from today's dollars to the dollars shown.
double shownDollarsFactor(const PlanDocument& doc, const BoxInfo& info) {
    if (info.kind != BoxKind::Dollar || !doc.controls.futureDollarsShown) return 1.0;
    return inflate(doc, 1.0, info.dollarYears(doc.plan));
}

// The text a number box shows for the value the plan holds, in the dollars shown.
std::string heldText(const PlanDocument& doc, const BoxInfo& info) {
    if (info.kind == BoxKind::Rate) return formatRate(info.stored(doc));
    return formatMoney(info.stored(doc) * shownDollarsFactor(doc, info));
}

void leaveAmountBox(Engine& e, const BoxInfo& info, const std::string& typed, BoxLeave& out) {
    PlanDocument& doc = e.doc;
    Leave leave(out);
    const double factor = shownDollarsFactor(doc, info);
    float amount = 0;
    const Check check = checkAmountEntry(typed, info, amount);
    if (!check) {
        // The plan keeps its value, shown again in the dollars in force.
        out.accepted = false;
        leave.tell(check.message);
        leave.show(info.id, heldText(doc, info));
        return;
    }
    leave.show(info.id, formatMoney(amount));
    const double todays = factor != 0 && std::isfinite(factor) ? amount / factor : amount;
    storeAmount(doc, info.id, amount, todays);
}

void leaveRateBox(Engine& e, const BoxInfo& info, const std::string& typed, BoxLeave& out) {
    Leave leave(out);
    float val = static_cast<float>(info.stored(e.doc));
    const Check check = checkSpinEntry(typed, info.spin, info.description, val);
    // On a refusal the box shows the value the plan still holds, so box and
    // plan agree; on acceptance the entry as read, before its rules run.
    leave.show(info.id, formatRate(val));
    if (info.id == BoxId::inflationTxt) e.doc.controls.inflationText = formatRate(val);
    if (info.id == BoxId::deathTxt) e.doc.controls.deathText = formatRate(val);
    if (!check) {
        out.accepted = false;
        leave.tell(check.message);
        // The distribution start's schedule alignment is recomputed whatever happened.
        if (info.id == BoxId::distStartTxt) calcScheduleAlignment(e);
        return;
    }
    rateRules(e, info.id, leave, val);
}

}  // namespace

EntryNumber readEntry(const std::string& text, double& number) {
    if (std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; })) {
        number = 0;
        return EntryNumber::Number;
    }
    if (!parseNumber(text, number)) return EntryNumber::NotNumeric;
    return std::fabs(number) <= FLT_MAX ? EntryNumber::Number : EntryNumber::TooLarge;
}

Check checkSpinEntry(const std::string& text, const SpinRange& range, const std::string& description,
                     float& val) {
    double number = 0;
    // A number too large for a float lies beyond the range and is refused as such.
    if (readEntry(text, number) == EntryNumber::NotNumeric) return Check::refuse(description + " must be numeric");
    const double upper = range.upper / 10.0;
    const double lower = range.lower / 10.0;
    const float v = static_cast<float>(std::clamp(number, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
    if (number > upper || v > upper) return Check::refuse(description + " cannot exceed " + numberText(upper));
    if (v < lower) return Check::refuse(description + " cannot be less than " + numberText(lower));
    val = v;
    return Check::accept();
}

std::optional<int> spinPositionFor(const std::string& text, const SpinRange& range) {
    double number = 0;
    if (readEntry(text, number) != EntryNumber::Number) return std::nullopt;
    const float position = static_cast<float>(10.0 * number);
    if (position < range.lower || position > range.upper) return std::nullopt;
    return static_cast<int>(roundHalfEven(position));
}

Check checkAmountEntry(const std::string& text, const BoxInfo& box, float& amount) {
    double number = 0;
    const EntryNumber read = readEntry(text, number);
    if (read == EntryNumber::NotNumeric) return Check::refuse(box.notNumeric);
    if (box.refusesNegative && number < 0) return Check::refuse(box.negative);
    // A number, but more than the box shows whole (or a float holds).
    if (read == EntryNumber::TooLarge || beyondBoxAmount(number)) return Check::refuse(tooLargeText(box.caption));
    amount = static_cast<float>(number);
    return Check::accept();
}

std::string tooLargeText(const std::string& caption) {
    std::string name = caption;
    while (!name.empty() && (name.back() == ' ' || name.back() == '$' || name.back() == '%')) name.pop_back();
    return boxAmountLimitText(name);
}

PlanNameEntry planNameEntry(const std::string& typed) {
    const RecordText kept = recordText(typed, kTextRecordSize);
    PlanNameEntry entry{kept.text, ""};
    if (!kept.leftOut.empty()) {
        entry.message = "A plan file cannot hold the characters \"" + kept.leftOut +
                        "\" of the plan name; they were left out.";
    }
    if (kept.cut) {
        if (!entry.message.empty()) entry.message += "  ";
        entry.message += "A plan file holds at most " + std::to_string(kTextRecordSize) +
                         " characters of the plan name; the rest was cut off.";
    }
    return entry;
}

BoxLeave leaveBox(Engine& e, BoxId id, const std::string& typed) {
    BoxLeave out;
    const BoxInfo& info = boxInfo(id);
    switch (info.kind) {
        case BoxKind::Text: {
            // The name is kept as a plan file can hold it, and the user is
            // told now what a save would otherwise change without a word.
            const PlanNameEntry entry = planNameEntry(typed);
            e.doc.plan.planName = entry.name;
            if (!entry.message.empty()) {
                out.messages.push_back(entry.message);
                out.shown.emplace_back(id, entry.name);
            }
            break;
        }
        case BoxKind::Money:
        case BoxKind::Dollar: leaveAmountBox(e, info, typed, out); break;
        case BoxKind::Rate: leaveRateBox(e, info, typed, out); break;
    }
    // Ages and amounts worked out from the entry are held as the file keeps them.
    keepStoredPrecision(e.doc.plan);
    return out;
}

double inShownDollars(const PlanDocument& doc, BoxId id, double amount) {
    const BoxInfo& info = boxInfo(id);
    if (info.kind != BoxKind::Dollar || !doc.controls.futureDollarsShown) return amount;
    return inflate(doc, amount, info.dollarYears(doc.plan));
}

double shownValue(const Engine& e, BoxId id) {
    const PlanDocument& doc = e.doc;
    const Plan& p = doc.plan;
    switch (id) {
        case BoxId::preTaxRateTxt: return std::max(0.0, static_cast<double>(p.fedTaxRate) - p.stateTaxRate);
        // The preservation target is already in the dollars shown.
        case BoxId::endAssetsTxt:
            return doc.controls.consume ? inShownDollars(doc, id, p.endAssets) : whatsGoal(e);
        default: break;
    }
    const BoxInfo& info = boxInfo(id);
    if (info.stored == nullptr) return 0;
    return inShownDollars(doc, id, info.stored(doc));
}

std::string shownText(const Engine& e, BoxId id) {
    const BoxInfo& info = boxInfo(id);
    switch (info.kind) {
        case BoxKind::Text: return e.doc.plan.planName;
        case BoxKind::Money:
        case BoxKind::Dollar: return formatMoney(shownValue(e, id));
        case BoxKind::Rate: return formatRate(shownValue(e, id));
    }
    return {};
}

double lifeExpectancyShown(const PlanDocument& doc) {
    double age = 0;
    if (!parseNumber(doc.controls.deathText, age)) return 0;
    return age;
}

}  // namespace kv
