// The spin controls beside the age and rate boxes: they hold ten times the
// box's value, step it by the arrows, the track and the keys, and their box
// follows only a completed move.

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include "planner_fixture.h"
#include "support/scripted_prompter.h"

namespace kv::test {
namespace {

// Builds on PlannerTest with a started, uncovered Planner. Its helpers drive a spin by real mouse,
// key and focus events, so each test goes through the scroll bar's own event handling rather than
// setting its value directly.
class SpinTest : public PlannerTest {
protected:
    // The current version is stored before start(), so the start asks no welcome or what-changed
    // prompt, as the startup tests show. Clearing the prompter afterwards leaves each test with an
    // empty record of prompts.
    void SetUp() override {
        settings.saveSetting(kAppName, kSettingsSection, "Version", "Desk Release 2011");
        doc.plan.birthDate = makeDate(1966, 3, 1);
        start();
        planner().uncover();
        prompter.clear();
    }
    std::string text(BoxId id) const { return box(id)->text().toStdString(); }

    // Sends a press and then a release at the same point, with the global position mapped from the
    // bar. The release is needed so the bar is not left held down.
    void click(QScrollBar* bar, const QPoint& at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, bar->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &release);
    }
    void clickPart(BoxId id, QStyle::SubControl part) {
        QScrollBar* bar = spin(id);
        const QRect r = spinPart(bar, part);
        // A part the style did not lay out, such as the track of a short spin, has an empty
        // rectangle. Clicking its centre would hit the wrong part, so the helper stops first.
        ASSERT_FALSE(r.isEmpty()) << "part " << part;
        click(bar, r.center());
    }
    void key(BoxId id, Qt::Key k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(spin(id), &press);
    }
    // Losing focus is what hands the box text to the plan. In the arrow test, inflation stays 3.1
    // until this is sent.
    void leaveSpin(BoxId id) {
        QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(spin(id), &out);
    }
    // A spin tall enough to have a track between its arrows.
    void growSpin(BoxId id) {
        // A 240-pixel height leaves room for page areas above and below the thumb. Processing
        // events applies the new geometry before spinPart measures the parts.
        spin(id)->setFixedSize(16, 240);
        QCoreApplication::processEvents();
    }
};

TEST_F(SpinTest, EverySpinHasTheRangeAndStepsOfItsBox) {
    struct Case {
        BoxId id;
        const char* name;
        int lower, upper, track;
    };
    // Each limit is ten times the box's limit, so retirement age 1500 is 150.0. The track value is
    // the page step: 10 moves a whole unit, and the distribution start's 1 moves a tenth.
    const Case cases[] = {
        {BoxId::retAgeTxt, "VScroll7", 0, 1500, 10},    {BoxId::preROITxt, "VScroll2", 0, 2000, 10},
        {BoxId::postROITxt, "VScroll1", 0, 2000, 10},   {BoxId::distStartTxt, "VScroll9", 1, 1500, 1},
        {BoxId::deathTxt, "VScroll6", 1, 3000, 10},     {BoxId::preTaxRateTxt, "VScroll4", 0, 990, 10},
        {BoxId::postTaxRateTxt, "VScroll3", 0, 990, 10}, {BoxId::SSAgeTxt, "VScroll10", 0, 1000, 10},
        {BoxId::inflationTxt, "VScroll5", 0, 10000, 10},
    };
    int spins = 0;
    // Counts spins over every box, so any spin beyond these nine would fail the test.
    for (int i = 0; i < kBoxCount; ++i) spins += spin(static_cast<BoxId>(i)) != nullptr;
    EXPECT_EQ(spins, 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QScrollBar* bar = spin(c.id);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->objectName().toStdString(), c.name);
        EXPECT_EQ(bar->orientation(), Qt::Vertical);
        EXPECT_EQ(bar->singleStep(), 1);
        EXPECT_EQ(bar->pageStep(), c.track);
        // Without tracking, a dragged thumb changes the value only when released. The thumb test
        // further down relies on this.
        EXPECT_FALSE(bar->hasTracking());
        // Typed at each limit the spin moves there; beyond it, it stays.
        box(c.id)->setText(QString::fromStdString(numberText(c.upper / 10.0)));
        EXPECT_EQ(spinValue(c.id), c.upper);
        box(c.id)->setText(QString::fromStdString(numberText(c.lower / 10.0)));
        EXPECT_EQ(spinValue(c.id), c.lower);
        // One tenth above the limit, such as 150.1 for retirement age, is refused. The spin keeps
        // the lower limit typed just before.
        box(c.id)->setText(QString::fromStdString(numberText((c.upper + 1) / 10.0)));
        EXPECT_EQ(spinValue(c.id), c.lower);
    }
}

TEST_F(SpinTest, TypingMovesTheSpinAtOnceAndOnlyWithinRange) {
    box(BoxId::retAgeTxt)->setText("65.5");
    EXPECT_EQ(spinValue(BoxId::retAgeTxt), 655);
    // Typing alone marks the plan unsolved, shown by the status text and the red strip.
    EXPECT_EQ(status(), "Choose a variable to recalculate");
    EXPECT_EQ(stripColor(), QColor(255, 0, 0));
    // 200 is beyond the 150 limit and "abc" is no number, so both leave the spin at 655.
    box(BoxId::retAgeTxt)->setText("200");
    EXPECT_EQ(spinValue(BoxId::retAgeTxt), 655);
    box(BoxId::retAgeTxt)->setText("abc");
    EXPECT_EQ(spinValue(BoxId::retAgeTxt), 655);

    // An out-of-range text marks nothing: the plan stays solved.
    planner().calculate(10);
    ASSERT_EQ(status(), "Plan complete");
    // 2000 is over the inflation limit of 1000, since the upper value is 10000, so the status
    // stays solved.
    box(BoxId::inflationTxt)->setText("2000");
    EXPECT_EQ(status(), "Plan complete");
}

TEST_F(SpinTest, TheUpArrowRaisesAndTheDownArrowLowers) {
    // The bar's own value runs negative: a slider position of -125 shows 12.50 in the thumb test.
    // So the top arrow, which lowers the bar's value, raises the box from 3.10 to 3.20.
    clickPart(BoxId::inflationTxt, QStyle::SC_ScrollBarSubLine);  // the top arrow
    EXPECT_EQ(text(BoxId::inflationTxt), "3.20");
    EXPECT_EQ(spinValue(BoxId::inflationTxt), 32);
    EXPECT_EQ(status(), "Choose a variable to recalculate");
    // The plan takes the value when the spin is left.
    EXPECT_FLOAT_EQ(doc.plan.inflation, 3.1f);
    leaveSpin(BoxId::inflationTxt);
    EXPECT_FLOAT_EQ(doc.plan.inflation, 3.2f);
    EXPECT_EQ(doc.controls.inflationText, "3.20");

    // Two single steps down from 3.20 give 3.00, and no prompt is asked along the way.
    clickPart(BoxId::inflationTxt, QStyle::SC_ScrollBarAddLine);  // the bottom arrow
    clickPart(BoxId::inflationTxt, QStyle::SC_ScrollBarAddLine);
    EXPECT_EQ(text(BoxId::inflationTxt), "3.00");
    EXPECT_TRUE(prompter.asked().empty());
}

TEST_F(SpinTest, ATrackClickStepsByTheTrackStep) {
    growSpin(BoxId::inflationTxt);
    // A page step of 10 moves the box a whole unit, from 3.10 to 4.10.
    clickPart(BoxId::inflationTxt, QStyle::SC_ScrollBarSubPage);  // the track above the thumb
    EXPECT_EQ(text(BoxId::inflationTxt), "4.10");
    clickPart(BoxId::inflationTxt, QStyle::SC_ScrollBarAddPage);  // below it
    EXPECT_EQ(text(BoxId::inflationTxt), "3.10");

    // The distribution start steps by a tenth in the track as well.
    find<QCheckBox>("slaveDistribChk")->setChecked(false);
    growSpin(BoxId::distStartTxt);
    // This spin's page step is 1, so the track moves the box only a tenth, from 65.00 to 65.10.
    clickPart(BoxId::distStartTxt, QStyle::SC_ScrollBarSubPage);
    EXPECT_EQ(text(BoxId::distStartTxt), "65.10");
    leaveSpin(BoxId::distStartTxt);
    // Compared with a tolerance because the plan stores the age as floating point.
    EXPECT_NEAR(doc.plan.distStartAge, 65.1, 1e-5);
}

TEST_F(SpinTest, KeysStepLikeTheArrowsAndTheTrack) {
    // Up and Down step by one like the arrows, and PageUp by the page step: 62.00, then 62.10,
    // 63.10 and 63.00.
    key(BoxId::SSAgeTxt, Qt::Key_Up);
    EXPECT_EQ(text(BoxId::SSAgeTxt), "62.10");
    key(BoxId::SSAgeTxt, Qt::Key_PageUp);
    EXPECT_EQ(text(BoxId::SSAgeTxt), "63.10");
    key(BoxId::SSAgeTxt, Qt::Key_Down);
    EXPECT_EQ(text(BoxId::SSAgeTxt), "63.00");
}

TEST_F(SpinTest, AtItsUpperEndTheUpArrowDoesNothing) {
    enter(BoxId::inflationTxt, "1000");
    ASSERT_EQ(spinValue(BoxId::inflationTxt), 10000);
    clickPart(BoxId::inflationTxt, QStyle::SC_ScrollBarSubLine);
    // At the upper end the box shows the thousands separator, and the up arrow leaves it
    // unchanged.
    EXPECT_EQ(text(BoxId::inflationTxt), "1,000.00");
    leaveSpin(BoxId::inflationTxt);
    EXPECT_FLOAT_EQ(doc.plan.inflation, 1000);
    EXPECT_TRUE(prompter.asked().empty());
}

TEST_F(SpinTest, TheBoxFollowsTheThumbOnlyWhenItIsReleased) {
    QScrollBar* bar = spin(BoxId::preROITxt);
    bar->setSliderDown(true);
    // With the slider held down and no tracking, moving the thumb to -125 leaves the box at 8.00.
    bar->setSliderPosition(-125);
    EXPECT_EQ(text(BoxId::preROITxt), "8.00");
    bar->setSliderDown(false);
    // Releasing the thumb commits -125, which the box shows as 12.50.
    EXPECT_EQ(text(BoxId::preROITxt), "12.50");
    leaveSpin(BoxId::preROITxt);
    EXPECT_DOUBLE_EQ(doc.plan.preROI, 12.5);
    // Leaving the spin solves the growth as 1 + 12.5 / 100 = 1.125.
    EXPECT_DOUBLE_EQ(engine.st.preGrowth, 1.125);
}

TEST_F(SpinTest, TheLimitsAreInclusiveAndNamedPlainInMessages) {
    struct Case {
        BoxId id;
        const char* typed;
        const char* message;  // nullptr: accepted
    };
    const Case cases[] = {
        {BoxId::retAgeTxt, "150", nullptr},
        {BoxId::retAgeTxt, "150.01", "Retirement Age cannot exceed 150"},
        {BoxId::distStartTxt, "0.1", nullptr},
        {BoxId::distStartTxt, "0.09", "Distribution Start Age cannot be less than 0.1"},
        {BoxId::deathTxt, "0.05", "Life Expectancy cannot be less than 0.1"},
        {BoxId::preTaxRateTxt, "0", nullptr},
        {BoxId::postROITxt, "", nullptr},
        {BoxId::inflationTxt, "-0.5", "Inflation Rate cannot be less than 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Defaults are restored for each case, so one case's entry does not carry into the next.
        link().initDefs();
        find<QCheckBox>("slaveDistribChk")->setChecked(false);
        // 0.1 as a distribution start is below the retirement age: corrected, not refused.
        prompter.clear();
        enter(c.id, c.typed);
        const bool refused = prompter.sawText(c.message == nullptr ? "" : c.message);
        // Accepted cases may still raise other prompts, such as the correction of a distribution
        // start below the retirement age. None of them may carry a refusal wording.
        if (c.message == nullptr) {
            for (const PromptRecord& r : prompter.asked()) {
                EXPECT_EQ(r.text.find(" cannot exceed "), std::string::npos) << r.text;
                EXPECT_EQ(r.text.find(" cannot be less than 0"), std::string::npos) << r.text;
            }
        } else {
            EXPECT_TRUE(refused);
            // A refused entry asks exactly one prompt: the limit message.
            EXPECT_EQ(prompter.asked().size(), 1u);
        }
    }
}

}  // namespace
}  // namespace kv::test
