// The rules of the Planner's boxes on a plan document alone, without a
// window: the box table, the range and amount checks other windows share,
// what leaving a box commits and shows, and what a box shows for the plan.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/engine.h"
#include "engine/life_expectancy.h"
#include "engine/money_rules.h"
#include "engine/solver.h"
#include "model/format.h"
#include "model/plan_document.h"
#include "planner/rules/box_rules.h"
#include "planner/rules/box_table.h"

namespace kv {
namespace {

// A new plan of a person born on 1 March 1966, dated 15 June 2011, with the
// texts of its inflation and life-expectancy boxes.
class BoxRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc.plan.birthDate = makeDate(1966, 3, 1);
        applyNewPlanDefaults(doc, makeDate(2011, 6, 15), [](float age) { return lifeExpectancyAge(age); });
        refreshControlTexts(doc);
    }
    std::string shown(const BoxLeave& leave, BoxId id) const {
        std::string text;
        for (const auto& [box, t] : leave.shown) {
            if (box == id) text = t;  // the last text the box was given
        }
        return text;
    }
    PlanDocument doc;
    Engine e{doc};
};

TEST(BoxTable, DescribesEveryBoxOnceWithItsCalcButtonAndChecks) {
    std::set<std::string> names;
    std::set<int> calcButtons;
    for (std::size_t i = 0; i < boxInfos().size(); ++i) {
        const BoxInfo& info = boxInfos()[i];
        SCOPED_TRACE(info.name);
        EXPECT_EQ(static_cast<std::size_t>(info.id), i);
        EXPECT_TRUE(names.insert(info.name).second);
        EXPECT_TRUE(names.insert(info.labelName).second);
        if (info.spin.exists()) {
            EXPECT_EQ(info.kind, BoxKind::Rate);
            EXPECT_STRNE(info.description, "");
            EXPECT_LT(info.spin.lower, info.spin.upper);
        }
        if (info.kind == BoxKind::Money || info.kind == BoxKind::Dollar) {
            EXPECT_STRNE(info.notNumeric, "");
        }
        if (info.refusesNegative) {
            EXPECT_STRNE(info.negative, "");
        }
        EXPECT_EQ(info.kind == BoxKind::Dollar, info.dollarYears != nullptr);
        if (info.calcButton >= 0) {
            EXPECT_TRUE(calcButtons.insert(info.calcButton).second);
        }
    }
    EXPECT_EQ(calcButtons.size(), static_cast<std::size_t>(kCalcButtonCount));
    // The engine names the boxes it writes by their Calc buttons.
    for (int i = 0; i < kCalcButtonCount; ++i) EXPECT_EQ(boxInfo(boxOf(static_cast<PlannerBox>(i))).calcButton, i);
}

TEST(SpinEntry, TheRangeCheckEveryWindowShares) {
    const SpinRange ages{"spin", 1, 1500, 10};
    struct Case {
        const char* text;
        bool ok;
        const char* message;
        float val;  // afterwards, from 65 before
    };
    const Case cases[] = {
        {"70.5", true, "", 70.5f},
        {"150", true, "", 150},         // the limits are inclusive
        {"0.1", true, "", 0.1f},
        {"150.01", false, "Age cannot exceed 150", 65},
        {"0.05", false, "Age cannot be less than 0.1", 65},
        {"", false, "Age cannot be less than 0.1", 65},  // empty counts as 0
        {"1e39", false, "Age cannot exceed 150", 65},    // beyond a float, and beyond the range
        {"abc", false, "Age must be numeric", 65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        float val = 65;
        const Check check = checkSpinEntry(c.text, ages, "Age", val);
        EXPECT_EQ(check.ok, c.ok);
        EXPECT_EQ(check.message, c.message);
        EXPECT_EQ(val, c.val);
    }
    EXPECT_EQ(spinPositionFor("65.5", ages), 655);
    EXPECT_EQ(spinPositionFor("200", ages), std::nullopt);
    EXPECT_EQ(spinPositionFor("x", ages), std::nullopt);
}

TEST(AmountEntry, TheChecksOfAMoneyBox) {
    const BoxInfo& income = boxInfo(BoxId::goalIncomeTxt);
    const BoxInfo& savings = boxInfo(BoxId::TContribTxt);
    float amount = 0;
    EXPECT_TRUE(checkAmountEntry("12,345.6", savings, amount));
    EXPECT_EQ(amount, 12345.6f);
    EXPECT_TRUE(checkAmountEntry("-500", savings, amount));
    EXPECT_EQ(checkAmountEntry("-500", income, amount).message, "Income cannot be negative");
    EXPECT_EQ(checkAmountEntry("lots", income, amount).message, "Income must be numeric");
    EXPECT_EQ(checkAmountEntry("1e39", savings, amount).message,
              "Taxable Annual Savings cannot exceed 1,000,000,000,000");
    EXPECT_EQ(checkAmountEntry("1,000,000,000,001", savings, amount).message,
              "Taxable Annual Savings cannot exceed 1,000,000,000,000");
    EXPECT_TRUE(checkAmountEntry("-1,000,000,000,000", savings, amount));
}

// The Retirement Age rule reads the plan's own life expectancy text and
// distribution switch, never a window that may still show another plan.
TEST_F(BoxRulesTest, RetirementAgeMovesTheAgesAfterItFromThePlanAlone) {
    doc.plan.distAtRet = 0;
    doc.plan.distStartAge = 70;
    doc.controls.deathText = "72.00";
    const BoxLeave leave = leaveBox(e, BoxId::retAgeTxt, "71");
    EXPECT_TRUE(leave.accepted);
    EXPECT_TRUE(leave.messages.empty());
    EXPECT_DOUBLE_EQ(doc.plan.curAge + doc.plan.yearsToRet, 71);
    EXPECT_EQ(doc.plan.distStartAge, 71);  // moved up to the retirement age
    EXPECT_EQ(shown(leave, BoxId::distStartTxt), "71.00");
    EXPECT_EQ(shown(leave, BoxId::deathTxt), "") << "the life expectancy stays where it is";
    EXPECT_DOUBLE_EQ(doc.plan.distYears, 1);  // up to the 72 its box shows

    // At or past the life expectancy the box moves a year past the retirement age.
    const BoxLeave later = leaveBox(e, BoxId::retAgeTxt, "80");
    EXPECT_EQ(shown(later, BoxId::deathTxt), "81.00");
    EXPECT_EQ(doc.controls.deathText, "81.00");
    EXPECT_DOUBLE_EQ(doc.plan.distStartAge + doc.plan.distYears, 81);
}

TEST_F(BoxRulesTest, ARefusedEntryKeepsThePlanAndShowsItsValueAgain) {
    const double before = doc.plan.goalIncome = 50000;
    const BoxLeave leave = leaveBox(e, BoxId::goalIncomeTxt, "-1");
    EXPECT_FALSE(leave.accepted);
    EXPECT_EQ(leave.messages, std::vector<std::string>{"Income cannot be negative"});
    EXPECT_EQ(shown(leave, BoxId::goalIncomeTxt), "50,000");
    EXPECT_EQ(doc.plan.goalIncome, before);
}

TEST_F(BoxRulesTest, InFutureDollarsADollarBoxShowsAndTakesInflatedAmounts) {
    doc.controls.futureDollarsShown = true;
    doc.controls.inflationText = "3.00";
    doc.plan.goalIncome = 50000;
    EXPECT_EQ(shownText(e, BoxId::goalIncomeTxt), formatMoney(50000 * 1.03));
    const BoxLeave leave = leaveBox(e, BoxId::goalIncomeTxt, "51,500");
    EXPECT_TRUE(leave.accepted);
    EXPECT_NEAR(doc.plan.goalIncome, 50000, 1e-6);
    // Amounts that are not dollar boxes are shown as they stand.
    doc.plan.taxableAssets = 1234;
    EXPECT_EQ(shownText(e, BoxId::TAssetsTxt), "1,234");
}

TEST_F(BoxRulesTest, LeftoverAssetsShowThePreservationTargetUnderPreserveAssets) {
    doc.plan.endAssets = 1000;
    doc.plan.distStartAssets = 250000;
    EXPECT_EQ(shownText(e, BoxId::endAssetsTxt), "1,000");
    doc.controls.consume = false;
    EXPECT_EQ(shownText(e, BoxId::endAssetsTxt), formatMoney(whatsGoal(e)));
}

TEST_F(BoxRulesTest, TheStateRateMovesTheCombinedRateKeepingTheFederalPart) {
    ASSERT_EQ(shownText(e, BoxId::preTaxRateTxt), "20.00");
    ASSERT_TRUE(leaveBox(e, BoxId::postTaxRateTxt, "7").accepted);
    EXPECT_EQ(doc.plan.fedTaxRate, 27);
    EXPECT_EQ(doc.plan.stateTaxRate, 7);
    EXPECT_EQ(shownText(e, BoxId::preTaxRateTxt), "20.00");
}

TEST_F(BoxRulesTest, APlanNameKeepsWhatAPlanFileHolds) {
    const BoxLeave leave = leaveBox(e, BoxId::nameTxt, "Plan \u65E5\u672C");
    EXPECT_EQ(doc.plan.planName, "Plan ");
    ASSERT_EQ(leave.messages.size(), 1u);
    EXPECT_EQ(shown(leave, BoxId::nameTxt), "Plan ");
    EXPECT_TRUE(leaveBox(e, BoxId::nameTxt, "Retire at 60").messages.empty());
}

}  // namespace
}  // namespace kv
