/*
 * Checks the Social Security calculator's input boxes, builds its table of start-age benefits and
 * pastes a chosen row into the plan. Each box check returns a BoxCheck holding the text and value
 * the box should show, and both ssInitialInputs and calculateTable run them. calculateTable gives
 * the checked values to calcBestSsAge, which calls setResult once per age to fill the two 91-slot
 * arrays, then sets incomeScale_ so the stored benefit at the entered start age equals the entered
 * income. row, table and fineTuned multiply the slots by that scale for display, and pasteToPlan
 * checks a row's texts before it writes age and income into the plan.
 */
#include "calculators/ss_calc_rules.h"

#include <charconv>
#include <cmath>

#include "engine/money_rules.h"
#include "model/format.h"
#include "model/plan_document.h"

namespace kv {

namespace {

// The life-expectancy box accepts 63 to 200, and the ROI box has a top of 200.
constexpr double kLowestLife = 63;
constexpr double kHighestLife = 200;
constexpr double kHighestRoi = 200;
// The Planner's Social Security age box accepts 0 to 100.
constexpr double kPlannerSsAgeTop = 100;
// The engine's upward pass of full retirement ages that are not a whole or a
// half year ends at 69.93 or 69.97; that last age stands for 70.
constexpr double kLastTenthBelow70 = 69.905;
// Slot 80 is 10 x (70 - 62); setResult copies ages 69.93 and 69.97 into it because they exceed
// kLastTenthBelow70, but not 69.9.
constexpr int kSlotOf70 = 80;

// "#0.0"
std::string oneDecimalText(double x) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, roundForDisplay(x, 1),
                                   std::chars_format::fixed, 1);
    // A failed conversion gives "0.0" instead of a partial text.
    if (res.ec != std::errc()) return "0.0";
    return std::string(buf, res.ptr);
}

// "$##,###,##0"
std::string dollarText(double x) {
    const std::string digits = formatMoney(x);
    // The minus goes before the dollar sign: a formatMoney text of "-1,234" becomes "-$1,234".
    if (!digits.empty() && digits[0] == '-') return "-$" + digits.substr(1);
    return "$" + digits;
}

std::string startAgeMessage(bool tooHigh) {
    // The limits are built from kSsHighestAge and kSsLowestAge, giving "cannot exceed 70" and
    // "cannot be less than 62".
    return tooHigh ? "Beginning Age for Social Security cannot exceed " + numberText(kSsHighestAge)
                   : "Beginning Age for Social Security cannot be less than " +
                         numberText(kSsLowestAge);
}

}  // namespace

int ssSlot(double age) {
    // Ages below 62 have no slot, even those that the whole part would put in slot 0.
    const double k = 10 * (age - kSsLowestAge) + 0.01;
    // The negated range test also turns a NaN into -1. Examples: 62.3 gives k = 3.01, slot 3; 71.0
    // gives 90.01, slot 90; 61.95 gives -0.49, which is refused.
    if (!(k >= 0 && k < kSsSlots)) return -1;
    return static_cast<int>(std::trunc(k));
}

BoxCheck ssStartAgeLeft(const std::string& text, double inForce) {
    BoxCheck r;
    double v = 0;
    if (!readBoxNumber(text, v)) {
        r.check = Check::refuse("Age must be numeric");
        r.value = inForce;
    } else {
        // A whole number of years, however large the text's number.
        const double age = roundHalfEven(v);
        // 69.6 rounds to 70 and is accepted, while 70.6 rounds to 71 and is refused with the box
        // set to 70.
        if (age > kSsHighestAge) {
            r.check = Check::refuse(startAgeMessage(true));
            r.value = kSsHighestAge;
        } else if (age < kSsLowestAge) {
            r.check = Check::refuse(startAgeMessage(false));
            r.value = kSsLowestAge;
        } else {
            r.value = age;
        }
    }
    // The text is built from r.value in every branch, so a refused box shows inForce or the limit
    // it was pulled to.
    r.text = formatMoney(r.value);
    return r;
}

BoxCheck ssIncomeLeft(const std::string& text, double inForce) {
    BoxCheck r;
    double v = 0;
    if (!readBoxNumber(text, v)) {
        r.check = Check::refuse("Income must be numeric");
    } else if (roundHalfEven(v) < 0) {
        r.check = Check::refuse("Social Security Income cannot be negative");
    } else if (beyondBoxAmount(v)) {
        r.check = Check::refuse(boxAmountLimitText("Social Security Income"));
    } else {
        // Whole dollars; incomes above 32,767 are as welcome as any other.
        r.value = roundHalfEven(v) + 0.0;  // no "-0"
        r.text = formatMoney(r.value);
        return r;
    }
    // Every refusal puts back inForce, written as a plain number through numberText, not
    // formatMoney.
    r.value = inForce;
    r.text = numberText(inForce);
    return r;
}

BoxCheck ssLifeLeft(const std::string& text, double inForce) {
    NumberBoxRule rule;
    rule.notNumeric = "Age must be numeric";
    rule.lowest = kLowestLife;
    rule.tooLow = "Life Expectancy cannot be less than " + numberText(kLowestLife);
    rule.shownWhenTooLow = kLowestLife;
    rule.hasHighest = true;
    rule.highest = rule.shownWhenTooHigh = kHighestLife;  // taken as 200 without a message
    rule.money = true;
    BoxCheck r = numberBoxCheck(text, inForce, rule);
    // The box shows whole years, and that is the value read from it.
    if (r.check) r.value = roundForDisplay(r.value, 0);
    return r;
}

BoxCheck ssRoiLeft(const std::string& text, double inForce) {
    NumberBoxRule rule;
    rule.notNumeric = "ROI must be numeric";
    rule.tooLow = "ROI cannot be negative";
    rule.hasHighest = true;
    rule.highest = rule.shownWhenTooHigh = kHighestRoi;  // taken as 200 without a message
    return numberBoxCheck(text, inForce, rule);
}

SsInputs ssInitialInputs(const PlanDocument& doc, std::vector<std::string>& messages) {
    const Plan& p = doc.plan;
    SsInputs in;
    in.startAge = formatMoney(p.ssAge);
    in.income = formatMoney(p.ssIncome);
    // Life expectancy is the age at which distributions end, the distribution start age plus its
    // years.
    in.lifeAge = formatRate(p.distStartAge + p.distYears);
    in.roi = formatRate(p.postROI);
    in.inflation = formatRate(p.inflation);

    auto run = [&](std::string& box, const BoxCheck& c) {
        if (!c.check) messages.push_back(c.check.message);
        box = c.text;
    };
    // Checks run in the order start age, life, ROI, so messages keep that order; the income and
    // inflation boxes are not checked here.
    run(in.startAge, ssStartAgeLeft(in.startAge, p.ssAge));
    run(in.lifeAge, ssLifeLeft(in.lifeAge, p.distStartAge + p.distYears));
    run(in.roi, ssRoiLeft(in.roi, p.postROI));
    // The ROI box shows the plan's return again even when its check clamped it, though any refusal
    // message was already collected.
    in.roi = formatRate(p.postROI);
    return in;
}

void SsCalculator::setResult(double ageIn, double annAmount, double lifetimeBenefit) {
    const int slot = ssSlot(ageIn);
    if (slot < 0) return;
    // The engine's figures are scaled down to relative units here; row multiplies them back
    // through incomeScale_.
    annAmounts_[slot] = annAmount / 10;
    lifetimeBenefits_[slot] = lifetimeBenefit / 100;
    // Ages 69.93 and 69.97 give k = 79.31 and 79.71, both slot 79, and exceed 69.905, so slot 80
    // receives their values too.
    if (slot == kSlotOf70 - 1 && ageIn > kLastTenthBelow70) {
        annAmounts_[kSlotOf70] = annAmounts_[slot];
        lifetimeBenefits_[kSlotOf70] = lifetimeBenefits_[slot];
    }
}

double SsCalculator::annAmount(int slot) const {
    // A slot outside 0..90 reads as 0.
    return slot >= 0 && slot < kSsSlots ? annAmounts_[slot] : 0;
}

double SsCalculator::lifetimeBenefit(int slot) const {
    return slot >= 0 && slot < kSsSlots ? lifetimeBenefits_[slot] : 0;
}

SsCalculator::Outcome SsCalculator::calculateTable(const PlanDocument& doc, const SsInputs& in) {
    Outcome out;
    // Enter presses Calculate Table without leaving the box being typed in,
    // so the boxes are checked here too.
    struct Box {
        const char* name;
        BoxCheck check;
    };
    // The inForce arguments are placeholders, because a refused box makes calculateTable return
    // before any value is used.
    const Box boxes[] = {
        {"ageTxt", ssStartAgeLeft(in.startAge, 0)},
        {"amountTxt", ssIncomeLeft(in.income, 0)},
        {"lifeTxt", ssLifeLeft(in.lifeAge, kHighestLife)},
        {"roiTxt", ssRoiLeft(in.roi, 0)},
    };
    // The first refusal in the order age, income, life, ROI is reported, and nothing further runs.
    for (const Box& b : boxes) {
        if (!b.check.check) {
            out.check = b.check.check;
            out.refusedBox = b.name;
            return out;
        }
    }
    const double startAge = boxes[0].check.value;
    const double income = boxes[1].check.value;
    const double lifeAge = boxes[2].check.value;
    const double roi = boxes[3].check.value;

    double ratio = 0;
    // calcBestSsAge fills annAmounts_ and lifetimeBenefits_ through setResult on this object.
    calcBestSsAge(doc, lifeAge, startAge, ratio, roi, this);

    // After its check the start age is a whole 62..70, so the index is 0..80; start age 65 reads
    // slot 30.
    const double atStartAge = annAmounts_[static_cast<int>(roundHalfEven(10 * (startAge - kSsLowestAge)))];
    // The negated test refuses zero, negative and NaN benefits alike.
    if (!(atStartAge > 0) || !std::isfinite(atStartAge)) {
        out.check = Check::refuse(kSsNoBenefitAtStartAge);
        return out;
    }
    // Example: an income of 18,000 over a stored benefit of 0.9 gives a scale of 20,000, which row
    // applies to every slot.
    incomeScale_ = income / atStartAge;
    hasScale_ = true;
    return out;
}

SsRow SsCalculator::row(int slot) const {
    SsRow r;
    if (slot < 0 || slot >= kSsSlots) return r;
    // The age text is filled even before a scale exists; the money texts stay empty until then.
    r.age = oneDecimalText(kSsLowestAge + slot / 10.0);
    if (hasScale_) {
        r.firstYear = dollarText(incomeScale_ * annAmounts_[slot]);
        r.lifetime = dollarText(incomeScale_ * lifetimeBenefits_[slot]);
    }
    return r;
}

std::array<SsRow, kSsRows> SsCalculator::table() const {
    std::array<SsRow, kSsRows> rows;
    // Row i is slot 10 x i, the whole start ages 62, 63, ..., 70.
    for (int i = 0; i < kSsRows; ++i) rows[i] = row(10 * i);
    return rows;
}

SsRow SsCalculator::fineTuned(int row, int tenths) const {
    if (row < 0 || row >= kSsFineTunedRows || tenths < 0 || tenths > 9) return SsRow{};
    // Row 7 with 9 tenths reads slot 79, start age 69.9.
    return this->row(10 * row + tenths);
}

SsPaste pasteToPlan(PlanDocument& doc, const SsRow& row) {
    SsPaste out;
    Plan& p = doc.plan;
    // The Planner's wider 0..100 check runs first, then the narrower 62..70 range with the
    // calculator's own messages.
    const BoxCheck age = rangeBoxCheck(row.age, p.ssAge, 0, kPlannerSsAgeTop, "Social Security Age");
    if (!age.check) {
        out.check = age.check;
        return out;
    }
    if (age.value < kSsLowestAge || age.value > kSsHighestAge) {
        out.check = Check::refuse(startAgeMessage(age.value > kSsHighestAge));
        return out;
    }
    std::string incomeText = row.firstYear;
    // Only a leading "$" is stripped before the text is read as a number.
    if (!incomeText.empty() && incomeText[0] == '$') incomeText.erase(0, 1);
    double income = 0;
    if (!readBoxNumber(incomeText, income)) {
        out.check = Check::refuse("Social Security income must be numeric");
        return out;
    }
    if (income < 0) {
        out.check = Check::refuse("Social Security income cannot be negative");
        return out;
    }

    p.ssAge = static_cast<float>(age.value);
    p.ssIncome = static_cast<float>(income);
    // The event is rebuilt only after both fields are stored, so it sees the new age and income
    // together.
    updateSSEvent(doc);

    out.ageText = formatRate(p.ssAge);
    // When the Planner shows future dollars, the income is inflated over the years from the
    // current age to the Social Security age; otherwise it is shown in today's dollars.
    const double shown = doc.controls.futureDollarsShown ? inflate(doc, p.ssIncome, p.ssAge - p.curAge)
                                                         : p.ssIncome;
    out.incomeText = formatMoney(shown);
    return out;
}

}  // namespace kv
