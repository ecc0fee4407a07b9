// Today's and future dollars: the dollar boxes converted both ways, entries
// typed in future dollars stored in today's, and the ways to switch.

#include <QCoreApplication>
#include <QMouseEvent>
#include <cmath>

#include "planner_fixture.h"

namespace kv::test {
namespace {

const QColor kToday(0, 0, 255);
const QColor kFuture(192, 0, 192);

// A 52-year-old (born 15 June 1959, plan dated 15 June 2011) with 3.00 %
// inflation and Social Security of 12,000 from 62, solved.
class DollarsTest : public PlannerTest {
protected:
    void SetUp() override {
        settings.saveSetting(kAppName, kSettingsSection, "Version", "Desk Release 2011");
        doc.plan.birthDate = makeDate(1959, 6, 15);
        start();
        planner().uncover();
        enter(BoxId::inflationTxt, "3");
        enter(BoxId::TAssetsTxt, "250,000");
        enter(BoxId::postAdjIncomeTxt, "1,000");
        planner().calculate(10);
        ASSERT_EQ(status(), "Plan complete");
        ASSERT_FLOAT_EQ(doc.plan.curAge, 52);
        // 62 as the start day of the Social Security event gives it back.
        ASSERT_NEAR(doc.plan.ssAge, 62, 1 / kDaysPerYear);
        ASSERT_FLOAT_EQ(doc.plan.ssIncome, 12000);
        prompter.clear();
    }
    std::string text(BoxId id) const { return box(id)->text().toStdString(); }
    QColor color(BoxId id) const { return box(id)->palette().color(QPalette::Text); }
    void clickCaption(const char* name) {
        QWidget* caption = find<QWidget>(name);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), caption->mapToGlobal(QPointF(3, 3)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(caption, &release);
    }
    // The years over which the Social Security income is shown in future
    // dollars: to the day its age of 62 falls in, half a day short of 62.
    double ssYears() const { return doc.plan.ssAge - doc.plan.curAge; }
    static constexpr BoxId kDollarBoxes[] = {BoxId::goalNWTxt, BoxId::goalIncomeTxt, BoxId::endAssetsTxt,
                                             BoxId::postAdjIncomeTxt, BoxId::SSIncomeTxt};
};

TEST_F(DollarsTest, SwitchingConvertsTheDollarBoxesThereAndBack) {
    const Plan& p = doc.plan;
    const double years = p.distStartAge - p.curAge;
    const int counted = doc.app.recalcCount;
    doc.app.planChanged = false;

    find<QRadioButton>("OptionFutureDollars")->click();

    EXPECT_TRUE(doc.controls.futureDollarsShown);
    EXPECT_TRUE(p.futureDollars);
    EXPECT_EQ(text(BoxId::SSIncomeTxt), formatMoney(12000 * std::pow(1.03, ssYears())));
    EXPECT_EQ(text(BoxId::SSIncomeTxt), "16,126");
    EXPECT_EQ(text(BoxId::postAdjIncomeTxt), formatMoney(1000 * std::pow(1.03, years)));
    EXPECT_EQ(text(BoxId::goalIncomeTxt), formatMoney(p.goalIncome * 1.03));
    EXPECT_EQ(text(BoxId::inflationTxt), "3.00");
    for (BoxId id : kDollarBoxes) EXPECT_EQ(color(id), kFuture) << static_cast<int>(id);
    // The projection runs in future dollars; the entered rate is put aside.
    EXPECT_EQ(p.inflation, 0);
    EXPECT_FLOAT_EQ(p.baseInflation, 3);
    EXPECT_EQ(engine.st.deflator, 1);
    // The plan values stay in today's dollars.
    EXPECT_FLOAT_EQ(p.ssIncome, 12000);
    EXPECT_DOUBLE_EQ(p.otherIncome, 1000);
    EXPECT_EQ(status(), "Plan complete");
    EXPECT_TRUE(doc.app.planChanged);  // closing the program asks to save
    // One switch: the solved display once, the recalculation once.
    EXPECT_EQ(doc.app.recalcCount, counted + 2);

    find<QRadioButton>("OptionTodayDollars")->click();

    EXPECT_FALSE(doc.controls.futureDollarsShown);
    EXPECT_EQ(text(BoxId::SSIncomeTxt), "12,000");
    EXPECT_EQ(text(BoxId::postAdjIncomeTxt), "1,000");
    EXPECT_EQ(text(BoxId::goalIncomeTxt), formatMoney(p.goalIncome));
    for (BoxId id : kDollarBoxes) EXPECT_EQ(color(id), kToday) << static_cast<int>(id);
    EXPECT_FLOAT_EQ(p.inflation, 3);
    EXPECT_FLOAT_EQ(p.baseInflation, 3);
    EXPECT_FLOAT_EQ(engine.st.deflator, static_cast<float>(1 / 1.03));
    EXPECT_EQ(status(), "Plan complete");
    EXPECT_TRUE(prompter.asked().empty());
}

TEST_F(DollarsTest, EntriesInFutureDollarsAreStoredInTodays) {
    find<QRadioButton>("OptionFutureDollars")->click();
    ASSERT_TRUE(doc.controls.futureDollarsShown);

    enter(BoxId::goalIncomeTxt, "51,500");
    EXPECT_NEAR(doc.plan.goalIncome, 50000, 1e-6);
    EXPECT_EQ(text(BoxId::goalIncomeTxt), "51,500");

    enter(BoxId::SSIncomeTxt, "16,127");
    EXPECT_NEAR(doc.plan.ssIncome, 16127 / std::pow(1.03, ssYears()), 1e-2);
    EXPECT_NEAR(doc.events.evGeneric[0], doc.plan.ssIncome, 1e-3);

    // A refused entry shows the amount held, in the dollars shown.
    const float held = doc.plan.ssIncome;
    enter(BoxId::SSIncomeTxt, "-1");
    EXPECT_EQ(prompter.asked().back().text, "Social Security income cannot be negative");
    EXPECT_EQ(text(BoxId::SSIncomeTxt), formatMoney(held * std::pow(1.03, ssYears())));
    EXPECT_FLOAT_EQ(doc.plan.ssIncome, held);

    // While future dollars show, a new inflation rate is the base rate only.
    enter(BoxId::inflationTxt, "4");
    EXPECT_EQ(doc.plan.inflation, 0);
    EXPECT_FLOAT_EQ(doc.plan.baseInflation, 4);
}

// Back in today's dollars the projection runs at the plan's rate, which the
// inflation box shows rounded. A rate typed there leaves the plan unsolved, so
// a caption clicked then waits (the rate stays as typed); the Calc takes it.
TEST_F(DollarsTest, BackInTodaysDollarsTheRateIsThePlansOrOneTypedAndSolved) {
    enter(BoxId::inflationTxt, "2.875");
    planner().calculate(10);
    find<QRadioButton>("OptionFutureDollars")->click();
    ASSERT_EQ(text(BoxId::inflationTxt), "2.88");
    ASSERT_FLOAT_EQ(doc.plan.baseInflation, 2.875f);

    clickCaption("Text1");
    EXPECT_FALSE(doc.controls.futureDollarsShown);
    EXPECT_EQ(doc.plan.inflation, 2.875f);
    EXPECT_EQ(doc.plan.baseInflation, 2.875f);
    EXPECT_FLOAT_EQ(engine.st.deflator, static_cast<float>(1 / 1.02875));

    clickCaption("Text2");
    typeText(box(BoxId::inflationTxt), "3.125");
    clickCaption("Text1");
    EXPECT_TRUE(doc.controls.futureDollarsShown);
    EXPECT_EQ(text(BoxId::inflationTxt), "3.125");
    planner().calculate(10);
    clickCaption("Text1");
    EXPECT_FALSE(doc.controls.futureDollarsShown);
    EXPECT_EQ(doc.plan.inflation, 3.125f);
    EXPECT_EQ(doc.plan.baseInflation, 3.125f);
    EXPECT_EQ(text(BoxId::inflationTxt), "3.13");
    EXPECT_TRUE(prompter.asked().empty());
}

// A solved plan without a Net Retirement Income (nothing to live on but what
// it is given) offers neither option; the caption texts still switch it.
TEST_F(DollarsTest, TheCaptionsSwitchASolvedPlanWhoseOptionsAreDisabled) {
    for (BoxId id : {BoxId::TAssetsTxt, BoxId::TDAssetsTxt, BoxId::TFAssetsTxt, BoxId::TContribTxt,
                     BoxId::TDContribTxt, BoxId::TFContribTxt, BoxId::postAdjIncomeTxt, BoxId::SSIncomeTxt}) {
        enter(id, "0");
    }
    planner().calculate(10);
    ASSERT_EQ(status(), "Plan complete");
    ASSERT_EQ(doc.plan.goalIncome, 0);
    ASSERT_FALSE(find<QRadioButton>("OptionFutureDollars")->isEnabled());
    EXPECT_TRUE(find<QLineEdit>("Text2")->isEnabled());

    clickCaption("Text2");
    EXPECT_TRUE(doc.controls.futureDollarsShown);
    EXPECT_TRUE(find<QRadioButton>("OptionFutureDollars")->isChecked());
    EXPECT_EQ(color(BoxId::SSIncomeTxt), kFuture);
    EXPECT_EQ(status(), "Plan complete");

    clickCaption("Text1");
    EXPECT_FALSE(doc.controls.futureDollarsShown);
    EXPECT_TRUE(find<QRadioButton>("OptionTodayDollars")->isChecked());
    EXPECT_EQ(color(BoxId::SSIncomeTxt), kToday);
}

// The switch projects the plan again and solves its income: on an unsolved
// plan that would replace what was typed. The caption texts are disabled with
// the options, and a choice that reaches the Planner anyway (another window's)
// changes nothing: not the boxes, the plan, the mode nor the solved state.
TEST_F(DollarsTest, WhileThePlanIsUnsolvedADollarChoiceChangesNothing) {
    enter(BoxId::goalIncomeTxt, "90,000");
    ASSERT_EQ(status(), "Choose a variable to recalculate");
    EXPECT_FALSE(find<QLineEdit>("Text1")->isEnabled());
    EXPECT_FALSE(find<QLineEdit>("Text2")->isEnabled());
    const ShownPlan shown = shownOn(*form);
    const Plan plan = doc.plan;
    const int counted = doc.app.recalcCount;

    clickCaption("Text2");
    clickCaption("Text1");
    link().selectDollars(true);
    link().selectDollars(false);

    EXPECT_EQ(showingDifferences(shownOn(*form), shown), "");
    EXPECT_EQ(doc.plan.goalIncome, 90000);
    EXPECT_EQ(doc.plan.inflation, plan.inflation);
    EXPECT_EQ(doc.plan.distStartAssets, plan.distStartAssets);
    EXPECT_FALSE(doc.controls.futureDollarsShown);
    EXPECT_TRUE(find<QRadioButton>("OptionTodayDollars")->isChecked());
    EXPECT_EQ(status(), "Choose a variable to recalculate");
    EXPECT_FALSE(doc.app.planComplete);
    EXPECT_EQ(doc.app.recalcCount, counted);
    EXPECT_TRUE(prompter.asked().empty());
}

TEST_F(DollarsTest, ChoosingTheModeInForceAgainOnlyRecalculates) {
    find<QRadioButton>("OptionFutureDollars")->click();
    const std::string shown = text(BoxId::SSIncomeTxt);
    const int counted = doc.app.recalcCount;

    find<QRadioButton>("OptionFutureDollars")->click();
    EXPECT_EQ(doc.app.recalcCount, counted + 1);
    clickCaption("Text2");
    EXPECT_EQ(doc.app.recalcCount, counted + 2);

    EXPECT_EQ(text(BoxId::SSIncomeTxt), shown);
    EXPECT_FLOAT_EQ(doc.plan.baseInflation, 3);
    EXPECT_EQ(doc.plan.inflation, 0);
    EXPECT_EQ(status(), "Plan complete");

    find<QRadioButton>("OptionTodayDollars")->click();
    EXPECT_FLOAT_EQ(doc.plan.inflation, 3);
    EXPECT_EQ(text(BoxId::SSIncomeTxt), "12,000");
}

// After a recalculation the dollar boxes show the plan's amounts in the
// dollars in force, over the years the plan now gives them; a box the user
// is typing into keeps what was typed.
TEST_F(DollarsTest, ARecalculationShowsTheAmountsAgainButNotOneBeingTyped) {
    find<QRadioButton>("OptionFutureDollars")->click();
    const std::string otherIncome = text(BoxId::postAdjIncomeTxt);
    box(BoxId::postAdjIncomeTxt)->setText("7,777");  // shown, not the plan's
    box(BoxId::SSIncomeTxt)->setText("99,999");
    box(BoxId::SSIncomeTxt)->setModified(true);  // typed, not yet left

    planner().recalculate();

    EXPECT_EQ(text(BoxId::postAdjIncomeTxt), otherIncome);
    EXPECT_EQ(text(BoxId::SSIncomeTxt), "99,999");
    EXPECT_FLOAT_EQ(doc.plan.ssIncome, 12000);
}

}  // namespace
}  // namespace kv::test
