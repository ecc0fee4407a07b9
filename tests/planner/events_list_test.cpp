#include "planner_fixture.h"

namespace kv::test {
namespace {

class EventsListTest : public PlannerTest {
protected:
    void SetUp() override {
        doc.plan.birthDate = makeDate(1966, 3, 1);
        start();
        planner().uncover();
        for (const char* name : {"Inheritance", "Home Sale", "College Expenses"}) {
            EventFields f;
            f.name = name;
            f.taxable = 10000;
            f.start = makeDate(2020, 1, 1);
            ASSERT_TRUE(doc.events.appendEvent(f));
        }
        doc.events.evOff[3] = true;  // College Expenses disabled
        link().initFields();
        planner().calculate(10);
        ASSERT_EQ(status(), "Plan complete");
    }
    QListWidget* list() const { return find<QListWidget>("List1"); }
};

TEST_F(EventsListTest, ListsTheUserEventsNeverTheSocialSecurityEvent) {
    ASSERT_EQ(list()->count(), 3);
    EXPECT_EQ(list()->item(0)->text().toStdString(), "Inheritance");
    EXPECT_EQ(list()->item(1)->text().toStdString(), "Home Sale");
    EXPECT_EQ(list()->item(2)->text().toStdString(), "College Expenses");
    EXPECT_EQ(list()->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(list()->item(2)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(list()->selectedItems().isEmpty());
    EXPECT_TRUE(list()->findItems("Social Security", Qt::MatchExactly).isEmpty());
}

TEST_F(EventsListTest, AnEmptyPlanShowsAnEmptyList) {
    doc.events.clearEvents();
    link().initFields();
    EXPECT_EQ(list()->count(), 0);
}

TEST_F(EventsListTest, UncheckingARowDisablesTheEventWithoutOpeningTheEditor) {
    doc.app.planChanged = false;
    list()->item(1)->setCheckState(Qt::Unchecked);
    clickListRow(1);  // the click that comes with the check mark
    EXPECT_TRUE(doc.events.evOff[2]);
    EXPECT_FALSE(doc.events.evOff[1]);
    EXPECT_EQ(status(), "Choose a variable to recalculate");
    EXPECT_TRUE(doc.app.planChanged);
    EXPECT_EQ(editor.shows, 0);
    EXPECT_TRUE(list()->selectedItems().isEmpty());
    EXPECT_TRUE(list()->isEnabled());

    list()->item(2)->setCheckState(Qt::Checked);
    EXPECT_FALSE(doc.events.evOff[3]);
}

TEST_F(EventsListTest, ClickingANameOpensTheEditorAndLocksTheList) {
    clickListRow(2);
    EXPECT_EQ(editor.shows, 1);
    EXPECT_EQ(doc.events.curEvent, 3);
    EXPECT_FALSE(list()->isEnabled());

    // A check mark toggled meanwhile is undone.
    list()->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(list()->item(0)->checkState(), Qt::Checked);
    EXPECT_FALSE(doc.events.evOff[1]);

    link().eventEditorClosed();
    EXPECT_TRUE(list()->isEnabled());
    EXPECT_TRUE(list()->selectedItems().isEmpty());
}

TEST_F(EventsListTest, ClickingARowWhileANewEventIsEnteredSwitchesTheEditorToIt) {
    const int closes = editor.closes;
    find<QPushButton>("addEvent")->click();
    EXPECT_EQ(doc.events.curEvent, 0);
    EXPECT_EQ(editor.shows, 1);
    EXPECT_TRUE(list()->isEnabled());
    clickListRow(0);
    EXPECT_EQ(editor.closes, closes + 1);
    EXPECT_EQ(editor.shows, 2);
    EXPECT_EQ(doc.events.curEvent, 1);
}

TEST_F(PlannerTest, ClickingARowUnderTheCoverOpensNoEditor) {
    start();
    EventFields f;
    f.name = "Inheritance";
    doc.events.appendEvent(f);
    link().initFields();
    clickListRow(0);
    EXPECT_EQ(editor.shows, 0);
}

TEST_F(EventsListTest, ManyEventsGrowTheWindowAndFewKeepTheDesignHeight) {
    form->move(0, 0);  // room below the window for a few more rows
    const int designHeight = form->height();
    EXPECT_EQ(designHeight, form->designHeight());
    for (int i = 0; i < 7; ++i) {
        EventFields f;
        f.name = "Event " + std::to_string(i);
        doc.events.appendEvent(f);
    }
    link().initFields();  // 10 events
    EXPECT_GT(form->height(), designHeight);
    doc.events.clearEvents();
    link().initFields();
    EXPECT_EQ(form->height(), designHeight);
}

// Grown for many events, the Planner keeps its whole frame on the screen's
// available area: high on the screen its top stays where it is, and low on
// the screen, where not even its smallest height has room below its top, it
// comes up. (On a screen shorter than its smallest frame, its top edge stays
// on the screen.)
TEST_F(EventsListTest, TheGrownWindowKeepsItsWholeFrameOnTheScreen) {
    while (doc.events.appendEvent(EventFields{})) {
    }
    const QRect available = form->screen()->availableGeometry();
    const struct {
        const char* what;
        int top;  // of the frame, before the plan is shown
        bool topKept;
    } cases[] = {{"high on the screen", available.top(), true},
                 {"low on the screen", available.bottom() - 100, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        form->move(available.left(), c.top);
        QCoreApplication::processEvents();
        link().initFields();
        const QRect frame = form->frameGeometry();
        EXPECT_GE(form->height(), form->minimumHeight());
        const int smallestFrame = form->minimumHeight() + frame.height() - form->height();
        if (smallestFrame > available.height()) {
            EXPECT_EQ(frame.top(), available.top());
        } else if (c.topKept) {
            EXPECT_EQ(frame.top(), c.top);
            EXPECT_LE(frame.bottom(), available.bottom());
        } else {
            EXPECT_EQ(frame.bottom(), available.bottom());
        }
    }
}

TEST(PlannerHeight, TwoHundredTwentyFiveTwipsPerEventBeyondTheEighth) {
    struct Case {
        int events;
        int room;
        int twips;
    };
    const Case cases[] = {
        {0, 20000, 9100}, {8, 20000, 9100}, {9, 20000, 9325}, {10, 20000, 9550},
        {41, 20000, 16525},
        {41, 12000, 12000},  // never taller than the room below the window's top
        {4, 5000, 9100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plannerHeightTwips(c.events, c.room), c.twips) << c.events << " events";
    }
}

}  // namespace
}  // namespace kv::test
