/*
 * Tests what the Planner shows for the default plan of a person born on 1 March 1966, which boxes
 * and events follow the entries typed in, and Make Current, which moves the plan date to the
 * clock's while holding the retirement age. The fixture sets the birth date before the window
 * starts, so the defaults are worked out from it, then uncovers the window so its boxes can be
 * read and typed into.
 */
#include <cmath>

#include "planner_fixture.h"

namespace kv::test {
namespace {

class DisplayTest : public PlannerTest {
protected:
    void SetUp() override {
        settings.saveSetting(kAppName, kSettingsSection, "Version", "Desk Release 2011");
        doc.plan.birthDate = makeDate(1966, 3, 1);
        start();
        planner().uncover();
    }
    std::string text(BoxId id) const { return box(id)->text().toStdString(); }
};

TEST_F(DisplayTest, TheDefaultPlanFillsEveryBox) {
    const Plan& p = doc.plan;
    EXPECT_EQ(text(BoxId::retAgeTxt), "65.00");
    EXPECT_EQ(text(BoxId::distStartTxt), "65.00");
    EXPECT_EQ(text(BoxId::preROITxt), "8.00");
    EXPECT_EQ(text(BoxId::postROITxt), "6.00");
    EXPECT_EQ(text(BoxId::SSAgeTxt), "62.00");
    // The life-expectancy box shows the age at which distributions end, distStartAge + distYears,
    // and the same text is kept in the controls.
    EXPECT_EQ(text(BoxId::deathTxt), formatRate(p.distStartAge + p.distYears));
    EXPECT_EQ(doc.controls.deathText, text(BoxId::deathTxt));
    EXPECT_EQ(doc.controls.inflationText, "3.10");
    EXPECT_EQ(find<QLabel>("ageLabel")->text().toStdString(), formatRate(p.curAge));
    EXPECT_EQ(find<QLabel>("dateLabel")->text().toStdString(), "6/15/2011");
    EXPECT_TRUE(find<QCheckBox>("slaveDistribChk")->isChecked());
    EXPECT_TRUE(find<QRadioButton>("OptionJoint")->isChecked());
    EXPECT_TRUE(find<QRadioButton>("OptionConsume")->isChecked());
    EXPECT_TRUE(find<QLabel>("fileText")->isHidden());
    // The spins hold ten times the boxes' values.
    EXPECT_EQ(spinValue(BoxId::retAgeTxt), 650);
    EXPECT_EQ(spinValue(BoxId::inflationTxt), 31);
    EXPECT_EQ(spinValue(BoxId::preTaxRateTxt), 200);
    // Today's plan leaves "Make Current" off.
    EXPECT_FALSE(find<QPushButton>("makeCurrentBtn")->isEnabled());
    // The deflator comes from the 3.10 % inflation, 1 / 1.031, and the pre-retirement growth from
    // the 8.00 % return, 1.08.
    EXPECT_FLOAT_EQ(engine.st.deflator, static_cast<float>(1 / 1.031));
    EXPECT_DOUBLE_EQ(engine.st.preGrowth, 1.08);
}

TEST_F(DisplayTest, TheSocialSecurityEventFollowsThePlan) {
    enter(BoxId::SSAgeTxt, "67");
    enter(BoxId::SSIncomeTxt, "20,000");
    const FinancialEvents& ev = doc.events;
    EXPECT_EQ(ev.evName[0], "Social Security");
    EXPECT_FLOAT_EQ(ev.evGeneric[0], 20000);
    // The event starts on the day the age falls in, a whole day as a plan
    // file keeps it, and the age is the one that day gives back.
    EXPECT_DOUBLE_EQ(ev.evStart[0], std::floor(doc.plan.birthDate + 67.0 * 365.25));
    EXPECT_EQ(doc.plan.ssAge, storedSocialSecurityAge(doc));
    EXPECT_NEAR(doc.plan.ssAge, 67, 1 / kDaysPerYear);
    EXPECT_EQ(text(BoxId::SSAgeTxt), "67.00");
    // 73050 days is 200 years of 365.25 days, long enough to run to the end of any plan.
    EXPECT_DOUBLE_EQ(ev.evEnd[0], doc.plan.birthDate + 73050);
    EXPECT_TRUE(ev.evInflAdj[0]);
    EXPECT_TRUE(ev.evToDeath[0]);
    EXPECT_FALSE(ev.evTaxed[0]);
    // The Social Security slot is filled while the count of events stays at 0.
    EXPECT_EQ(ev.eventCount, 0);
}

TEST_F(DisplayTest, MakeCurrentMovesThePlanDateKeepingTheRetirementAge) {
    Plan& p = doc.plan;
    clock.set(makeDate(2012, 6, 15));
    // After the clock moves a year ahead, the fields are read again and the plan is solved, so
    // Make Current is enabled because the plan date is now behind the clock.
    link().initFields();
    planner().calculate(10);
    EXPECT_TRUE(find<QPushButton>("makeCurrentBtn")->isEnabled());
    const double retirementAge = p.curAge + p.yearsToRet;
    doc.app.planChanged = false;

    find<QPushButton>("makeCurrentBtn")->click();

    EXPECT_EQ(p.planDate, makeDate(2012, 6, 15));
    EXPECT_FLOAT_EQ(p.curAge, static_cast<float>((makeDate(2012, 6, 15) - p.birthDate) / 365.25));
    // The current age goes up by about a year and yearsToRet goes down by the same amount, so
    // their sum, the retirement age, barely moves.
    EXPECT_NEAR(p.curAge + p.yearsToRet, retirementAge, 1e-5);
    EXPECT_FALSE(find<QPushButton>("makeCurrentBtn")->isEnabled());
    EXPECT_TRUE(doc.app.planChanged);
    EXPECT_EQ(status(), "Choose a variable to recalculate");
    EXPECT_EQ(find<QLabel>("dateLabel")->text().toStdString(), "6/15/2012");
    EXPECT_TRUE(find<QCheckBox>("PreToggle")->isChecked());
}

TEST_F(DisplayTest, MakeCurrentAfterTheRetirementAgeEndsThePreRetirementYears) {
    Plan& p = doc.plan;
    // Retiring at 46 and becoming 47 on the new date puts the plan past its retirement age, so no
    // pre-retirement years are left, and the toggles move to the post-retirement side.
    enter(BoxId::retAgeTxt, "46");
    clock.set(makeDate(2013, 6, 15));  // now 47
    planner().makeCurrent();
    const float age = static_cast<float>((makeDate(2013, 6, 15) - p.birthDate) / 365.25);
    EXPECT_FLOAT_EQ(p.curAge, age);
    EXPECT_NEAR(p.yearsToRet, 0, 1e-4);
    EXPECT_FALSE(find<QCheckBox>("PreToggle")->isChecked());
    EXPECT_TRUE(find<QCheckBox>("postToggle")->isChecked());
}

TEST_F(DisplayTest, MakeCurrentInFutureDollarsCanBeCancelled) {
    planner().calculate(10);
    find<QRadioButton>("OptionFutureDollars")->setChecked(true);
    ASSERT_TRUE(doc.controls.futureDollarsShown);
    const Date before = doc.plan.planDate;
    clock.set(makeDate(2012, 1, 1));
    prompter.clear();
    // The Cancel answer is queued so that it is given to the warning, which leaves the plan date
    // as it was.
    prompter.push(PromptAnswer::Cancel);
    planner().makeCurrent();
    EXPECT_EQ(doc.plan.planDate, before);
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].text,
              "Warning:  Pressing 'Make Current' while variables are shown in future-dollar amounts "
              "will adjust their today's-dollar amounts.");
    EXPECT_EQ(prompter.asked()[0].buttons, PromptButtons::OkCancel);
}

TEST_F(DisplayTest, ANewDefaultPlanKeepsTheDollarModeShown) {
    planner().calculate(10);
    find<QRadioButton>("OptionFutureDollars")->setChecked(true);
    link().initDefs();
    EXPECT_TRUE(doc.controls.futureDollarsShown);
    EXPECT_TRUE(find<QRadioButton>("OptionFutureDollars")->isChecked());
    EXPECT_EQ(text(BoxId::inflationTxt), "3.10");
    // The plan's inflation is 0 while future dollars show, even though its box still shows the
    // default 3.10.
    EXPECT_EQ(doc.plan.inflation, 0);
}

}  // namespace
}  // namespace kv::test
