#include "planner_fixture.h"

namespace kv::test {
namespace {

class InputTest : public PlannerTest {
protected:
    void SetUp() override {
        settings.saveSetting(kAppName, kSettingsSection, "Version", "Desk Release 2011");
        doc.plan.birthDate = makeDate(1966, 3, 1);
        start();
        form->uncover();
        prompter.clear();
    }
    std::string text(BoxId id) const { return form->box(id)->text().toStdString(); }
};

TEST_F(InputTest, TypingIntoASpinBoxMovesItsSpinOnlyWithinRange) {
    form->box(BoxId::retAgeTxt)->setText("65.5");
    EXPECT_EQ(form->spin(BoxId::retAgeTxt)->value(), 655);
    EXPECT_EQ(status(), "Choose a variable to recalculate");
    form->box(BoxId::retAgeTxt)->setText("200");
    EXPECT_EQ(form->spin(BoxId::retAgeTxt)->value(), 655);

    const double before = doc.plan.curAge + doc.plan.yearsToRet;
    form->onBoxLeave(BoxId::retAgeTxt);
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].text, "Retirement Age cannot exceed 150");
    EXPECT_EQ(prompter.asked()[0].icon, PromptIcon::Exclamation);
    EXPECT_DOUBLE_EQ(doc.plan.curAge + doc.plan.yearsToRet, before);
}

TEST_F(InputTest, MovingASpinWritesItsBox) {
    QScrollBar* spin = form->spin(BoxId::inflationTxt);
    spin->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(text(BoxId::inflationTxt), "3.20");
    spin->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(text(BoxId::inflationTxt), "4.20");
    EXPECT_EQ(status(), "Choose a variable to recalculate");
    form->onBoxLeave(BoxId::inflationTxt);
    EXPECT_FLOAT_EQ(doc.plan.inflation, 4.2f);
    EXPECT_EQ(doc.controls.inflationText, "4.20");
}

TEST_F(InputTest, SpinRangeMessagesNameTheLimit) {
    struct Case {
        BoxId id;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {BoxId::deathTxt, "0.05", "Life Expectancy cannot be less than 0.1"},
        {BoxId::distStartTxt, "", "Distribution Start Age cannot be less than 0.1"},
        {BoxId::preTaxRateTxt, "abc", "Pre-retirement Tax Rate must be numeric"},
        {BoxId::inflationTxt, "1001", "Inflation Rate cannot exceed 1000"},
    };
    for (const Case& c : cases) {
        prompter.clear();
        enter(c.id, c.typed);
        ASSERT_EQ(prompter.asked().size(), 1u) << c.message;
        EXPECT_EQ(prompter.asked()[0].text, c.message);
    }
    // A refused entry shows the value the plan still holds.
    EXPECT_EQ(text(BoxId::preTaxRateTxt), "20.00");
    prompter.clear();
    enter(BoxId::preTaxRateTxt, "0");
    EXPECT_TRUE(prompter.asked().empty());
    EXPECT_FLOAT_EQ(doc.plan.fedTaxRate, 5);
}

TEST_F(InputTest, MoneyBoxesAcceptOrRefuseNegativesAsTheirKindSays) {
    enter(BoxId::TDContribTxt, "-500");
    EXPECT_DOUBLE_EQ(doc.plan.taxDefContrib, -500);
    EXPECT_EQ(text(BoxId::TDContribTxt), "-500");
    enter(BoxId::TAssetsTxt, "-500");
    EXPECT_FLOAT_EQ(doc.plan.taxableAssets, -500);
    EXPECT_TRUE(prompter.asked().empty());

    const double income = doc.plan.goalIncome;
    enter(BoxId::goalIncomeTxt, "-500");
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].text, "Income cannot be negative");
    EXPECT_DOUBLE_EQ(doc.plan.goalIncome, income);
    EXPECT_EQ(text(BoxId::goalIncomeTxt), formatMoney(income));

    enter(BoxId::TFAssetsTxt, "");
    EXPECT_FLOAT_EQ(doc.plan.taxFreeAssets, 0);
    prompter.clear();
    enter(BoxId::endAssetsTxt, "lots");
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].text, "Asset value must be numeric");
}

TEST_F(InputTest, TheStateRateKeepsTheFederalPart) {
    enter(BoxId::postTaxRateTxt, "7");
    EXPECT_FLOAT_EQ(doc.plan.fedTaxRate, 27);
    EXPECT_FLOAT_EQ(doc.plan.stateTaxRate, 7);
    EXPECT_EQ(text(BoxId::preTaxRateTxt), "20.00");
}

TEST_F(InputTest, RetirementAgeMovesTheDistributionStartAndLifeExpectancy) {
    Plan& p = doc.plan;
    find<QCheckBox>("slaveDistribChk")->setChecked(false);
    enter(BoxId::retAgeTxt, "60");
    enter(BoxId::distStartTxt, "65");
    enter(BoxId::deathTxt, "85");
    enter(BoxId::retAgeTxt, "67");
    EXPECT_FLOAT_EQ(static_cast<float>(p.distStartAge), 67);
    enter(BoxId::retAgeTxt, "90");
    EXPECT_FLOAT_EQ(static_cast<float>(p.distStartAge), 90);
    EXPECT_EQ(text(BoxId::deathTxt), "91.00");
    EXPECT_NEAR(p.distStartAge + p.distYears, 91, 1e-4);

    prompter.clear();
    enter(BoxId::retAgeTxt, "40");
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].text, "Retirement Age cannot be less than your current age");
    EXPECT_NEAR(p.yearsToRet, 0, 1e-6);
}

TEST_F(InputTest, LeavingAFocusedBoxCommitsItBeforeAPlanIsWritten) {
    form->activateWindow();
    form->box(BoxId::TFAssetsTxt)->setFocus();
    form->box(BoxId::TFAssetsTxt)->setText("12345");
    form->fileHost().finishPendingEdits();
    EXPECT_FLOAT_EQ(doc.plan.taxFreeAssets, 12345);
}

}  // namespace
}  // namespace kv::test
