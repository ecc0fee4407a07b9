// What the windows around the Planner ask of it through PlannerLink, on the
// real Planner: the events list an editor keeps in step, Make Current and
// its question, the values a calculator fills in, Consume or Preserve
// Assets, the dollar switch, help topics and outside pages.

#include "planner_fixture.h"
#include "support/recording_planner_link.h"

namespace kv::test {
namespace {

class PlannerLinkTest : public PlannerTest {
protected:
    void SetUp() override {
        startUncovered();
        enter(BoxId::TAssetsTxt, "250,000");
        planner().calculate(10);
        ASSERT_EQ(status(), "Plan complete");
        prompter.clear();
    }
    QListWidget* list() const { return find<QListWidget>("List1"); }
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        for (int i = 0; i < list()->count(); ++i) {
            out.push_back(list()->item(i)->text().toStdString() +
                          (list()->item(i)->checkState() == Qt::Checked ? " [x]" : " [ ]"));
        }
        return out;
    }
};

TEST_F(PlannerLinkTest, AnEditorKeepsTheEventsListInStep) {
    EventFields f;
    f.name = "Inheritance";
    f.start = makeDate(2020, 1, 1);
    f.end = f.start;
    ASSERT_TRUE(doc.events.appendEvent(f));
    doc.events.evOff[1] = true;
    // A row appended for a new event is checked, which switches the event on.
    link().appendEventItem("Inheritance");
    EXPECT_EQ(rows(), (std::vector<std::string>{"Inheritance [x]"}));
    EXPECT_FALSE(doc.events.evOff[1]);
    EXPECT_EQ(status(), "Choose a variable to recalculate");

    link().insertEventItem(0, "Home Sale", false);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Home Sale [ ]", "Inheritance [x]"}));
    EXPECT_FALSE(link().eventItemChecked(0));
    EXPECT_TRUE(link().eventItemChecked(1));
    link().removeEventItem(0);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Inheritance [x]"}));

    // While an event is open the list is off, and a check mark stays.
    link().setEventsListEnabled(false);
    EXPECT_FALSE(link().eventsListEnabled());
    link().setEventItemChecked(0, false);
    EXPECT_TRUE(link().eventItemChecked(0));
    link().eventEditorClosed();
    EXPECT_TRUE(link().eventsListEnabled());
    EXPECT_TRUE(list()->selectedItems().isEmpty());

    link().openEventEditor(1);
    EXPECT_EQ(doc.events.curEvent, 1);
    EXPECT_EQ(editor.shows, 1);
}

TEST_F(PlannerLinkTest, MakeCurrentSaysWhenItsQuestionWasCancelled) {
    clock.set(makeDate(2012, 6, 15));
    link().selectDollars(true);
    ASSERT_TRUE(doc.controls.futureDollarsShown);
    const Date planDate = doc.plan.planDate;
    prompter.push(PromptAnswer::Cancel);
    EXPECT_FALSE(link().makeCurrent());
    EXPECT_EQ(doc.plan.planDate, planDate);
    prompter.push(PromptAnswer::Ok);
    EXPECT_TRUE(link().makeCurrent());
    EXPECT_EQ(doc.plan.planDate, makeDate(2012, 6, 15));
    EXPECT_EQ(status(), "Choose a variable to recalculate");
}

TEST_F(PlannerLinkTest, ACalculatorFillsInBoxesWithTheirChecks) {
    EXPECT_TRUE(link().enterValue(PlannerEntry::preRetirementRoi, "7.5"));
    EXPECT_DOUBLE_EQ(doc.plan.preROI, 7.5);
    EXPECT_EQ(box(BoxId::preROITxt)->text().toStdString(), "7.50");
    EXPECT_EQ(spinValue(BoxId::preROITxt), 75);
    EXPECT_EQ(status(), "Choose a variable to recalculate");

    EXPECT_FALSE(link().enterValue(PlannerEntry::postRetirementRoi, "250"));
    EXPECT_TRUE(prompter.sawText("Post-retirement ROI cannot exceed 200"));
    EXPECT_DOUBLE_EQ(doc.plan.postROI, 6);

    EXPECT_TRUE(link().enterValue(PlannerEntry::socialSecurityAge, "60"));
    EXPECT_EQ(doc.plan.ssAge, 60);
    EXPECT_TRUE(link().enterValue(PlannerEntry::socialSecurityIncome, "18,000"));
    EXPECT_EQ(doc.plan.ssIncome, 18000);
    EXPECT_EQ(doc.events.evGeneric[0], 18000);
}

TEST_F(PlannerLinkTest, ConsumeOrPreserveAssetsAndTheDollarSwitch) {
    link().selectPreserveAssets();
    EXPECT_TRUE(find<QRadioButton>("OptionPreserve")->isChecked());
    EXPECT_FALSE(doc.controls.consume);
    EXPECT_FALSE(box(BoxId::endAssetsTxt)->isEnabled());
    EXPECT_EQ(status(), "Choose a variable to recalculate");
    link().selectConsumeAssets();
    EXPECT_TRUE(find<QRadioButton>("OptionConsume")->isChecked());
    EXPECT_TRUE(box(BoxId::endAssetsTxt)->isEnabled());

    planner().calculate(10);
    link().selectDollars(true);
    EXPECT_TRUE(find<QRadioButton>("OptionFutureDollars")->isChecked());
    EXPECT_EQ(status(), "Plan complete");
    link().selectDollars(false);
    EXPECT_TRUE(find<QRadioButton>("OptionTodayDollars")->isChecked());
    EXPECT_FALSE(doc.controls.futureDollarsShown);
}

TEST_F(PlannerLinkTest, HelpTopicsPagesAndTheWindow) {
    link().showHelpTopic(25);
    EXPECT_EQ(help.shown().back(), 25);
    EXPECT_EQ(planner().helpContext(), 25);
    link().showHelpContents();
    EXPECT_EQ(help.shown().back(), 1);
    link().openWebPage("https://www.ssa.gov/benefits/calculators/");
    ASSERT_EQ(launcher.opened().size(), 1u);
    EXPECT_EQ(launcher.opened()[0], "https://www.ssa.gov/benefits/calculators/");
    // Only web pages: an empty address, a file or anything else opens nothing.
    for (const char* address : {"", "file:///etc/passwd", "/usr/bin/xterm", "mailto:a@example.org"}) {
        link().openWebPage(address);
    }
    EXPECT_EQ(launcher.opened().size(), 1u);
    EXPECT_EQ(link().window(), form.get());
    EXPECT_FALSE(link().coverShown());
    // Commands of windows not built yet do nothing.
    link().showSettings();
    link().showInterview();
    link().showClientDetail();
    EXPECT_TRUE(prompter.asked().empty());
}

// The fake that window tests use in place of the Planner keeps the list and
// the calls as the Planner would see them.
TEST(RecordingPlannerLink, KeepsTheListAndTheCallsInOrder) {
    RecordingPlannerLink link;
    link.appendEventItem("A");
    link.insertEventItem(0, "B", false);
    link.setEventItemChecked(1, false);
    link.removeEventItem(0);
    link.setCalc(-1);
    EXPECT_EQ(link.rows.size(), 1u);
    EXPECT_EQ(link.rows[0].name, "A");
    EXPECT_FALSE(link.eventItemChecked(0));
    EXPECT_EQ(link.callsStartingWith("setCalc"), std::vector<std::string>{"setCalc -1"});
    link.makeCurrentAnswer = false;
    EXPECT_FALSE(link.makeCurrent());
}

}  // namespace
}  // namespace kv::test
