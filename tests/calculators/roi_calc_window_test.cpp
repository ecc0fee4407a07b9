#include "calculators/roi_calc_window.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>

#include "calculators/history_fixture.h"
#include "calculators/recording_calculator_host.h"
#include "calculators/roi_calc_rules.h"
#include "calculators/roi_plan_fixture.h"
#include "calculators/window_fixture.h"
#include "engine/engine.h"
#include "engine/monte_carlo.h"
#include "model/format.h"
#include "model/historical_returns.h"
#include "model/plan_document.h"
#include "support/recording_picture.h"
#include "support/scripted_prompter.h"

namespace kv {
namespace {

using test::child;
using test::enter;
using test::textOf;

// The pie-chart window as the calculator sees it.
class FakePieChart final : public PlannerWindow {
public:
    void show() override {
        ++shows;
        visible = true;
    }
    void close() override { visible = false; }
    bool isVisible() const override { return visible; }
    int shows = 0;
    bool visible = false;
};

// The calculator over the tests' plan, with a picture output and pie charts.
class RoiWindowTest : public ::testing::Test {
protected:
    RoiWindowTest() { setUpRoiPlan(doc); }
    ~RoiWindowTest() override { test::flushDeletes(); }

    QWidget* form() const { return window.form(); }
    QLineEdit* box(const char* name) const { return child<QLineEdit>(form(), name); }
    QPushButton* button(const char* name) const { return child<QPushButton>(form(), name); }
    QRadioButton* option(const char* name) const { return child<QRadioButton>(form(), name); }
    std::string label(const char* name) const { return child<QLabel>(form(), name)->text().toStdString(); }
    std::vector<std::string> ratios() const {
        return {textOf(box("stockAATxt")), textOf(box("bondAATxt")), textOf(box("cashAATxt"))};
    }
    void search(const std::string& duration, const std::string& target) {
        enter(box("durationTxt"), duration);
        enter(box("roiTxt"), target);
        button("Command8")->click();
    }

    PlanDocument doc;
    Engine engine{doc};
    ScriptedPrompter prompter;
    RecordingCalculatorHost host;
    RecordingPicture picture;
    FakePieChart pies;
    RoiCalculatorWindow window{engine, prompter, host, &picture, &pies};
};

TEST_F(RoiWindowTest, OpensOnThePlansReturnsAndAllocation) {
    EXPECT_EQ(form(), nullptr);
    window.show();
    ASSERT_NE(form(), nullptr);
    EXPECT_EQ(form()->objectName(), "ROIcalc");
    EXPECT_EQ(form()->windowTitle(), "ROI / Asset Allocation Calculator");
    EXPECT_EQ(host.centred, 1);
    EXPECT_TRUE(option("Option4")->isChecked());
    EXPECT_EQ(option("Option4")->text(), "1926-2010*");
    EXPECT_EQ(option("Option8")->text(), "1989-2010*");
    EXPECT_EQ(textOf(box("stockROITxt")), "11.35");
    EXPECT_EQ(textOf(box("bondROITxt")), "5.68");
    EXPECT_EQ(textOf(box("cashROITxt")), "3.53");
    EXPECT_EQ(ratios(), (std::vector<std::string>{"40", "30", "30"}));
    // Cash is the fixed ratio at first: its box and bar are disabled.
    EXPECT_TRUE(option("Option3")->isChecked());
    EXPECT_FALSE(box("cashAATxt")->isEnabled());
    EXPECT_FALSE(child<QScrollBar>(form(), "VScroll3")->isEnabled());
    // The years to retirement while only the pre-retirement switch is on.
    EXPECT_EQ(textOf(box("durationTxt")), "20.00");
    EXPECT_EQ(test::spinOf(child<QScrollBar>(form(), "VScroll4")), 200);
    const std::string projected = formatRate(projectedReturn(doc.mix));
    EXPECT_EQ(label("Label6"), projected);
    EXPECT_EQ(textOf(box("roiTxt")), projected);
    // Without history the probability is not available (and its label hidden).
    EXPECT_EQ(label("Label20"), "N/A");
    EXPECT_TRUE(child<QLabel>(form(), "Label20")->isHidden());
    EXPECT_FALSE(option("Option10")->isEnabled());
    EXPECT_TRUE(button("Command1")->isEnabled());
    EXPECT_FALSE(button("Command2")->isEnabled());
    EXPECT_FALSE(child<QSlider>(form(), "Slider1")->isEnabled());
    EXPECT_TRUE(prompter.asked().empty());
}

// The hidden probability takes its "%" with it, and the tips name this program.
TEST_F(RoiWindowTest, TheHiddenProbabilityLeavesNoSignAndTheTipsNameThisProgram) {
    window.show();
    ASSERT_NE(form(), nullptr);
    ASSERT_TRUE(child<QLabel>(form(), "Label20")->isHidden());
    int percentSigns = 0;
    for (const QLabel* l : child<QWidget>(form(), "Frame1")->findChildren<QLabel*>()) {
        if (l->text() == "%" && l->isVisibleTo(form())) ++percentSigns;
    }
    EXPECT_EQ(percentSigns, 2);  // the target's and the projected ROI's
    const QString tip = child<QCheckBox>(form(), "Check1")->toolTip();
    EXPECT_TRUE(tip.startsWith("Let Kestrelvane suggest an asset allocation")) << tip.toStdString();
}

// The allocation search through the window: the lowest risk that clears each target.
TEST_F(RoiWindowTest, FindBestAllocationForEachTarget) {
    window.show();
    struct Case {
        const char* target;
        std::vector<std::string> mix;
    };
    const Case cases[] = {
        {"5", {"36", "1", "63"}},  {"6", {"51", "0", "49"}},  {"7", {"66", "0", "34"}},
        {"8", {"80", "2", "18"}},  {"9", {"95", "1", "4"}},   {"10", {"100", "0", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        search("10", c.target);
        EXPECT_EQ(ratios(), c.mix);
        EXPECT_EQ(label("Label6"), formatRate(projectedReturn(doc.mix)));
    }
    EXPECT_TRUE(prompter.asked().empty());
    // The 66 / 0 / 34 answer leaves bonds fixed at 0.
    search("10", "7");
    EXPECT_TRUE(option("Option2")->isChecked());
    EXPECT_FALSE(box("bondAATxt")->isEnabled());
    EXPECT_EQ(label("Label7"), "3.38");  // score 6.624
}

TEST_F(RoiWindowTest, SetPreRetirementRoiStoresTheProjectionAndAsksTheHost) {
    window.show();
    search("10", "7");
    ASSERT_EQ(label("Label6"), "8.69");
    button("Command1")->click();
    EXPECT_DOUBLE_EQ(doc.plan.preROI, 8.69f);
    EXPECT_DOUBLE_EQ(engine.st.preGrowth, 1.0 + 8.69f / 100.0);
    EXPECT_EQ(host.calcFlags, std::vector<int>{-1});
    EXPECT_EQ(host.boxes[PlannerInput::preROITxt], "8.69");
    EXPECT_DOUBLE_EQ(doc.plan.postROI, 6);

    // The post-retirement button once the Planner's switch is on.
    doc.controls.postToggle = 1;
    window.show();
    ASSERT_TRUE(button("Command2")->isEnabled());
    button("Command2")->click();
    EXPECT_EQ(host.boxes[PlannerInput::postROITxt], label("Label6"));
    EXPECT_EQ(host.calcFlags, (std::vector<int>{-1, -1}));
    EXPECT_TRUE(prompter.asked().empty());
}

TEST_F(RoiWindowTest, FindForThePlannersReturns) {
    window.show();
    button("Command5")->click();
    EXPECT_EQ(textOf(box("roiTxt")), "8.00");
    EXPECT_EQ(textOf(box("durationTxt")), "20.00");
    EXPECT_EQ(label("Label6"), formatRate(projectedReturn(doc.mix)));
    // The post-retirement search looks over half the years of distributions.
    doc.controls.postToggle = 1;
    window.show();
    button("Command6")->click();
    EXPECT_EQ(textOf(box("roiTxt")), "6.00");
    EXPECT_EQ(textOf(box("durationTxt")), "12.50");
}

TEST_F(RoiWindowTest, ProbabilityFromTheHistoryIsRepeatable) {
    installSwingingHistory(engine.prob, 600);
    window.show();
    EXPECT_TRUE(option("Option10")->isEnabled());
    enter(box("durationTxt"), "10");
    enter(box("roiTxt"), "6");
    const std::string first = label("Label20");
    double s = 0, b = 0, c = 0;
    EXPECT_EQ(first, std::to_string(returnProbability(engine, 6, 10, s, b, c)));
    enter(box("roiTxt"), "6.00");
    EXPECT_EQ(label("Label20"), first);
    // The search then maximises that probability.
    button("Command8")->click();
    const std::string best = label("Label20");
    EXPECT_GE(std::stoi(best), std::stoi(first));
    EXPECT_EQ(best, std::to_string(returnProbability(engine, 6, 10, s, b, c)));
}

TEST_F(RoiWindowTest, TheSuggestionFollowsDurationAndTolerance) {
    window.show();
    enter(box("durationTxt"), "10");
    child<QCheckBox>(form(), "Check1")->click();
    EXPECT_EQ(ratios(), (std::vector<std::string>{"47", "39", "14"}));
    auto* slider = child<QSlider>(form(), "Slider1");
    EXPECT_TRUE(slider->isEnabled());
    slider->setValue(95);
    EXPECT_NE(ratios(), (std::vector<std::string>{"47", "39", "14"}));
    // A ratio the user changes ends the suggestion.
    test::paste(box("stockAATxt"), "50");
    EXPECT_FALSE(child<QCheckBox>(form(), "Check1")->isChecked());
    EXPECT_FALSE(slider->isEnabled());
}

TEST_F(RoiWindowTest, RatiosBalanceAroundTheFixedOne) {
    window.show();
    test::paste(box("stockAATxt"), "55");
    EXPECT_EQ(ratios(), (std::vector<std::string>{"55", "15", "30"}));
    EXPECT_EQ(test::spinOf(child<QScrollBar>(form(), "VScroll2")), 15);
    // Moving the bond bar: stocks absorb the change.
    test::moveSpin(child<QScrollBar>(form(), "VScroll2"), 20);
    EXPECT_EQ(ratios(), (std::vector<std::string>{"50", "20", "30"}));
    // Fixing stocks: bonds and cash share what is left.
    option("option1")->click();
    EXPECT_FALSE(box("stockAATxt")->isEnabled());
    test::paste(box("cashAATxt"), "10");
    EXPECT_EQ(ratios(), (std::vector<std::string>{"50", "40", "10"}));
    EXPECT_TRUE(prompter.asked().empty());
}

// Every box refuses hostile text with its message and keeps the value in force.
TEST_F(RoiWindowTest, HostileEntriesKeepThePreviousValue) {
    window.show();
    enter(box("durationTxt"), "12.5");
    enter(box("roiTxt"), "7");
    prompter.clear();
    struct Case {
        const char* box;
        const char* text;
        bool leave;           // checked on leaving (else on every change)
        const char* message;  // "" when accepted
        const char* shown;
    };
    const Case cases[] = {
        {"stockAATxt", "abc", false, "Stock ratio must be numeric between 0 and 100", "40"},
        {"stockAATxt", "nan", false, "Stock ratio must be numeric between 0 and 100", "40"},
        {"stockAATxt", "80", false, "Stock ratio cannot exceed 70", "40"},
        {"bondAATxt", "-5", false, "Bond ratio cannot be less than 0", "30"},
        {"bondAATxt", "1e39", false, "Bond ratio must be numeric between 0 and 100", "30"},
        {"durationTxt", "101", true, "Duration cannot exceed 100", "12.50"},
        {"durationTxt", "-1", true, "Duration cannot be less than 0", "12.50"},
        {"durationTxt", "soon", true, "Duration must be numeric", "12.50"},
        {"durationTxt", "1e400", true, "Duration must be numeric", "12.50"},
        {"stockROITxt", "150", true, "ROI cannot exceed 100", "11.35"},
        {"bondROITxt", "-2", true, "ROI cannot be less than 0", "5.68"},
        {"cashROITxt", "x", true, "ROI must be numeric", "3.53"},
        {"roiTxt", "-1", true, "ROI cannot be negative", "7.00"},
        {"roiTxt", "abc", true, "ROI must be numeric", "7.00"},
        {"roiTxt", "9.5", true, "", "9.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " \"" + c.text + "\"");
        prompter.clear();
        test::paste(box(c.box), c.text);
        if (c.leave) test::leave(box(c.box));
        test::expectLeaveMessage(prompter, c.message);
        EXPECT_EQ(textOf(box(c.box)), c.shown);
        enter(box("roiTxt"), "7");
        prompter.clear();
    }
    // None of it touched the plan's mix or returns.
    EXPECT_EQ(doc.mix.stockPct, 40);
    EXPECT_EQ(doc.mix.bondPct, 30);
    EXPECT_FLOAT_EQ(doc.mix.stockROI, 11.35f);
    EXPECT_FLOAT_EQ(engine.doc.mix.cashROI, 3.53f);
}

TEST_F(RoiWindowTest, ExpectedReturnsFromThePeriodsAndTheUser) {
    window.show();
    option("Option6")->click();  // 1979
    EXPECT_EQ(doc.mix.roiSource, 3);
    EXPECT_EQ(textOf(box("stockROITxt")), "10.79");
    EXPECT_EQ(test::spinOf(child<QScrollBar>(form(), "VScroll7")), 108);
    // Typing a return makes the returns the user's own.
    test::type(box("stockROITxt"), "9.5");
    EXPECT_EQ(doc.mix.roiSource, kRoiUserEntered);
    EXPECT_TRUE(option("Option7")->isChecked());
    EXPECT_FLOAT_EQ(doc.mix.stockROI, 9.5f);
    EXPECT_EQ(label("Label6"), formatRate(projectedReturn(doc.mix)));
    // An emptied box shows 0.00 at once.
    test::type(box("bondROITxt"), "");
    EXPECT_EQ(textOf(box("bondROITxt")), "0.00");
    EXPECT_EQ(doc.mix.bondROI, 0);
}

// The user's own returns, held to more places than their boxes show: the
// window shown again, and a return typed into another box, leave them as
// they are; only the box typed into takes its text.
TEST_F(RoiWindowTest, TheUsersReturnsKeepTheirPlacesWhenShownAgain) {
    doc.mix.roiSource = kRoiUserEntered;
    doc.mix.stockROI = 7.125f;
    doc.mix.bondROI = 4.375f;
    doc.mix.cashROI = 2.5f;
    window.show();
    EXPECT_EQ(textOf(box("stockROITxt")), "7.13");
    EXPECT_EQ(doc.mix.stockROI, 7.125f);
    EXPECT_EQ(doc.mix.bondROI, 4.375f);

    test::type(box("cashROITxt"), "3");
    test::leave(box("cashROITxt"));
    EXPECT_EQ(doc.mix.cashROI, 3.0f);
    EXPECT_EQ(doc.mix.stockROI, 7.125f);
    EXPECT_EQ(doc.mix.bondROI, 4.375f);

    // Typed to the thousandth and left, a return shows rounded and stays exact.
    test::type(box("bondROITxt"), "4.625");
    test::leave(box("bondROITxt"));
    EXPECT_EQ(textOf(box("bondROITxt")), "4.63");
    window.show();
    EXPECT_EQ(doc.mix.stockROI, 7.125f);
    EXPECT_EQ(doc.mix.bondROI, 4.625f);
    EXPECT_EQ(doc.mix.cashROI, 3.0f);
    EXPECT_EQ(doc.mix.roiSource, kRoiUserEntered);
    EXPECT_FLOAT_EQ(doc.mix.mixROI, static_cast<float>(projectedReturn(doc.mix)));

    // The rounded text typed in is the user's entry.
    test::type(box("stockROITxt"), "7.13");
    test::leave(box("stockROITxt"));
    EXPECT_EQ(doc.mix.stockROI, 7.13f);
}

TEST_F(RoiWindowTest, EveryWayOfClosingOnlyHidesAndKeepsTheState) {
    window.show();
    search("10", "7");
    QWidget* first = form();
    button("Command7")->click();
    EXPECT_FALSE(window.isVisible());
    window.show();
    form()->close();
    EXPECT_FALSE(window.isVisible());
    window.show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(form(), &esc);
    EXPECT_FALSE(window.isVisible());
    window.show();
    window.close();
    EXPECT_FALSE(window.isVisible());
    test::flushDeletes();
    window.show();
    EXPECT_EQ(form(), first);
    // The target and the fixed class survive; the duration is proposed again.
    EXPECT_EQ(textOf(box("roiTxt")), "7.00");
    EXPECT_TRUE(option("Option2")->isChecked());
    EXPECT_EQ(textOf(box("durationTxt")), "20.00");
    EXPECT_EQ(window.state().fixedClass, AssetClass::Bonds);
}

TEST_F(RoiWindowTest, OpenPieChartsAreToldOfANewProposal) {
    window.show();
    search("10", "7");
    EXPECT_EQ(pies.shows, 0);  // closed: nothing to tell
    pies.visible = true;
    search("10", "8");
    EXPECT_EQ(pies.shows, 1);
    button("Reset")->click();
    EXPECT_EQ(pies.shows, 2);

    // Without a pie-chart window or a picture output the window still works.
    RoiCalculatorWindow bare{engine, prompter, host, nullptr, nullptr};
    bare.show();
    bare.form()->findChild<QPushButton*>("Command8")->click();
    bare.form()->findChild<QPushButton*>("Command4")->click();
    EXPECT_TRUE(prompter.asked().empty());
}

TEST_F(RoiWindowTest, PrintsOrSavesThePrintFriendlyWindow) {
    window.show();
    // What each picture shows: the Planner buttons are hidden for it.
    picture.grabImages = false;
    picture.inspect = [](QWidget& form) -> std::string {
        auto* setPre = form.findChild<QPushButton*>("Command1");
        return setPre != nullptr && !setPre->isHidden() ? "Set Planner shown" : "";
    };
    picture.answer = "/home/pat/Plans/Smith.RPT";
    button("Command4")->click();
    picture.answer = "/home/pat/Plans/Smith.jpg";
    button("Command4")->click();
    picture.answer = "";
    picture.answerCopies = 3;
    button("Command4")->click();
    picture.answer.reset();
    button("Command4")->click();
    EXPECT_EQ(picture.offered, std::vector<std::string>(4, ""));
    EXPECT_EQ(picture.paths(), (std::vector<std::string>{"/home/pat/Plans/Smith.bmp",
                                                         "/home/pat/Plans/Smith.jpg", "", "", ""}));
    for (const RecordingPicture::Capture& c : picture.captures) EXPECT_EQ(c.note, "");
    // The working look is back afterwards.
    EXPECT_FALSE(button("Command1")->isHidden());
    EXPECT_FALSE(child<QCheckBox>(form(), "Check1")->isHidden());
}

TEST_F(RoiWindowTest, HelpOpensTopic20) {
    window.show();
    button("Command3")->click();
    EXPECT_EQ(host.helpTopics, std::vector<int>{kRoiHelpContext});
}

}  // namespace
}  // namespace kv
