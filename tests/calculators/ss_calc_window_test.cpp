#include "calculators/ss_calc_window.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include "calculators/recording_calculator_host.h"
#include "calculators/window_fixture.h"
#include "engine/social_security.h"
#include "model/dates.h"
#include "model/format.h"
#include "model/plan_document.h"
#include "platform/outside_pages.h"
#include "support/scripted_prompter.h"

namespace kv {
namespace {

using test::child;
using test::enter;
using test::textOf;

// Someone born in 1950 (full retirement age 66), 55 at the plan date, who
// expects 40,000 a year from 66, lives to 85 and earns 5 % after retiring.
class SsWindowTest : public ::testing::Test {
protected:
    SsWindowTest() {
        Plan& p = doc.plan;
        p.birthDate = makeDate(1950, 6, 15);
        p.curAge = 55;
        p.ssAge = 66;
        p.ssIncome = 40000;
        p.distStartAge = 65;
        p.distYears = 20;
        p.postROI = 5;
        p.inflation = 0;
        updateSSEvent(doc);
    }
    ~SsWindowTest() override {
        window.close();
        test::flushDeletes();
    }

    QLineEdit* box(const char* name) const { return child<QLineEdit>(window.form(), name); }
    QPushButton* button(const char* name) const { return child<QPushButton>(window.form(), name); }
    QTableWidget* grid() const { return child<QTableWidget>(window.form(), "grid1"); }
    std::string cell(int row, int column) const { return grid()->item(row, column)->text().toStdString(); }
    QScrollBar* fineBar(int row) const {
        return child<QScrollBar>(window.form(), ("VScroll4_" + std::to_string(row)).c_str());
    }

    PlanDocument doc;
    SsCalculator store;
    ScriptedPrompter prompter;
    RecordingCalculatorHost host;
    SsCalculatorWindow window{doc, store, prompter, host};
};

TEST_F(SsWindowTest, OpensWithThePlansValuesAndAnEmptyTable) {
    window.show();
    ASSERT_NE(window.form(), nullptr);
    EXPECT_EQ(window.form()->objectName(), "ssCalc");
    EXPECT_EQ(window.form()->windowTitle(), "Social Security Calculator");
    EXPECT_EQ(textOf(box("ageTxt")), "66");
    // Incomes above 32,767 are shown as they are.
    EXPECT_EQ(textOf(box("amountTxt")), "40,000");
    EXPECT_EQ(textOf(box("lifeTxt")), "85");
    EXPECT_EQ(textOf(box("roiTxt")), "5.00");
    EXPECT_EQ(textOf(box("Text1")), "0.00");
    EXPECT_EQ(test::spinOf(child<QScrollBar>(window.form(), "VScroll1")), 66);
    EXPECT_EQ(test::spinOf(child<QScrollBar>(window.form(), "VScroll2")), 85);
    EXPECT_EQ(test::spinOf(child<QScrollBar>(window.form(), "VScroll3")), 50);
    EXPECT_FALSE(grid()->isEnabled());
    EXPECT_EQ(cell(0, 1), "");
    EXPECT_FALSE(button("pasteBtn")->isEnabled());
    EXPECT_TRUE(button("calcBtn")->isDefault());
    EXPECT_EQ(host.centred, 1);
    EXPECT_TRUE(prompter.asked().empty());
}

TEST_F(SsWindowTest, OpeningChecksSpeakOnceTheWindowShows) {
    doc.plan.ssAge = 60;
    doc.plan.distYears = 0.4;  // a life expectancy of 65.4
    window.show();
    EXPECT_EQ(test::messages(prompter),
              std::vector<std::string>{"Beginning Age for Social Security cannot be less than 62"});
    EXPECT_EQ(textOf(box("ageTxt")), "62");
    EXPECT_EQ(textOf(box("lifeTxt")), "65");
}

TEST_F(SsWindowTest, CalculateTableFineTuneAndPaste) {
    window.show();
    button("calcBtn")->click();
    ASSERT_TRUE(grid()->isEnabled());
    EXPECT_EQ(cell(0, 1), "62.0");
    EXPECT_EQ(cell(8, 1), "70.0");
    // The row of the entered start age shows the entered income.
    EXPECT_EQ(cell(4, 2), "$40,000");
    EXPECT_EQ(cell(4, 3), "$" + formatMoney(store.incomeScale() * store.lifetimeBenefit(40)));
    EXPECT_EQ(grid()->currentRow(), 0);
    EXPECT_TRUE(button("pasteBtn")->isEnabled());
    EXPECT_TRUE(button("pasteBtn")->isDefault());
    for (int i = 0; i < kSsFineTunedRows; ++i) EXPECT_EQ(test::spinOf(fineBar(i)), 0);

    // Row 1 fine-tuned three tenths up: 63.3 and its values, and the current row.
    test::moveSpin(fineBar(1), 3);
    EXPECT_EQ(cell(1, 1), "63.3");
    EXPECT_EQ(cell(1, 2), store.row(13).firstYear);
    EXPECT_EQ(grid()->currentRow(), 1);

    button("pasteBtn")->click();
    EXPECT_FLOAT_EQ(doc.plan.ssAge, 63.3f);
    double pasted = 0;
    ASSERT_TRUE(readBoxNumber(store.row(13).firstYear.substr(1), pasted));
    EXPECT_EQ(doc.plan.ssIncome, static_cast<float>(pasted));
    // The Social Security event follows the pasted age and income.
    EXPECT_EQ(doc.events.evGeneric[0], doc.plan.ssIncome);
    EXPECT_NEAR(doc.events.evStart[0], doc.plan.birthDate + 63.3 * kDaysPerYear, 0.5);
    // The Planner marks the plan unsolved and shows both boxes.
    EXPECT_EQ(host.calcFlags, std::vector<int>{-1});
    EXPECT_EQ(host.boxes[PlannerInput::SSAgeTxt], "63.30");
    EXPECT_EQ(host.boxes[PlannerInput::SSIncomeTxt], store.row(13).firstYear.substr(1));

    // Calculate Table sets the fine-tuning back to whole years.
    button("calcBtn")->click();
    EXPECT_EQ(cell(1, 1), "63.0");
    EXPECT_EQ(test::spinOf(fineBar(1)), 0);
}

TEST_F(SsWindowTest, PasteWithoutChoosingARowPastesAge62) {
    window.show();
    button("calcBtn")->click();
    button("pasteBtn")->click();
    EXPECT_FLOAT_EQ(doc.plan.ssAge, 62.0f);
    EXPECT_EQ(host.boxes[PlannerInput::SSIncomeTxt], cell(0, 2).substr(1));
    // A click on a row makes it the one to paste.
    grid()->cellClicked(6, 2);
    button("pasteBtn")->click();
    EXPECT_FLOAT_EQ(doc.plan.ssAge, 68.0f);
    EXPECT_EQ(host.calcFlags, (std::vector<int>{-1, -1}));
}

// The Interview's "Calculate Best Age" fills the same store through the
// engine, whether or not the window was ever shown.
TEST_F(SsWindowTest, TheStoreIsFilledWithoutTheWindow) {
    double ratio = 0;
    calcBestSsAge(doc, 85, 66, ratio, 5, &window.store());
    EXPECT_EQ(window.form(), nullptr);
    EXPECT_GT(store.annAmount(40), 0.99);
    EXPECT_LT(store.annAmount(40), 1.01);
}

// Enter presses Calculate Table before the box being typed in is left.
TEST_F(SsWindowTest, CalculateRefusesBoxesThatWereNotLeft) {
    window.show();
    struct Case {
        const char* box;
        const char* text;
        const char* message;
        const char* shown;
    };
    const Case cases[] = {
        {"ageTxt", "75", "Beginning Age for Social Security cannot exceed 70", "70"},
        {"ageTxt", "", "Beginning Age for Social Security cannot be less than 62", "62"},
        {"amountTxt", "lots", "Income must be numeric", "40000"},
        {"lifeTxt", "50", "Life Expectancy cannot be less than 63", "63"},
        {"roiTxt", "-1", "ROI cannot be negative", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        prompter.clear();
        test::type(box(c.box), c.text);
        button("calcBtn")->click();
        EXPECT_EQ(test::messages(prompter), std::vector<std::string>{c.message});
        EXPECT_EQ(textOf(box(c.box)), c.shown);
        EXPECT_FALSE(grid()->isEnabled());
        EXPECT_FALSE(store.hasIncomeScale());
        // Back to a box the table accepts.
        const std::string box = c.box;
        enter(this->box(c.box), box == "ageTxt" ? "66" : box == "amountTxt" ? "40000" : box == "lifeTxt" ? "85" : "5");
    }
}

// Every box refuses hostile text with its message and keeps the value it held.
TEST_F(SsWindowTest, HostileEntriesKeepThePreviousValue) {
    window.show();
    test::expectLeaveCases(
        prompter, [this](const char* name) { return box(name); },
        [this] {
            enter(box("ageTxt"), "66");
            enter(box("amountTxt"), "40000");
            enter(box("lifeTxt"), "85");
            enter(box("roiTxt"), "5");
        },
        {
            {"ageTxt", "abc", "Age must be numeric", "66"},
            {"ageTxt", "nan", "Age must be numeric", "66"},
            {"ageTxt", "1e30", "Beginning Age for Social Security cannot exceed 70", "70"},
            {"ageTxt", "61.4", "Beginning Age for Social Security cannot be less than 62", "62"},
            {"ageTxt", "64.6", "", "65"},
            {"amountTxt", "abc", "Income must be numeric", "40000"},
            {"amountTxt", "-5", "Social Security Income cannot be negative", "40000"},
            {"amountTxt", "", "", "0"},
            {"amountTxt", "1,234,567", "", "1,234,567"},
            {"lifeTxt", "x", "Age must be numeric", "85"},
            {"lifeTxt", "10", "Life Expectancy cannot be less than 63", "63"},
            {"lifeTxt", "250", "", "200"},
            {"lifeTxt", "90.4", "", "90"},
            {"roiTxt", "?", "ROI must be numeric", "5.00"},
            {"roiTxt", "-1", "ROI cannot be negative", "0.00"},
            {"roiTxt", "250", "", "200.00"},
            {"roiTxt", "", "", "0.00"},
        });
    // An accepted value moves the bar beside its box.
    enter(box("lifeTxt"), "92");
    EXPECT_EQ(test::spinOf(child<QScrollBar>(window.form(), "VScroll2")), 92);
    enter(box("roiTxt"), "7.25");
    EXPECT_EQ(test::spinOf(child<QScrollBar>(window.form(), "VScroll3")), 72);
    // And a bar writes its value into its box.
    test::moveSpin(child<QScrollBar>(window.form(), "VScroll1"), 68);
    EXPECT_EQ(textOf(box("ageTxt")), "68");
}

TEST_F(SsWindowTest, CancelKeepsTheTableAndTheCloseBoxStartsAfresh) {
    window.show();
    enter(box("amountTxt"), "30000");
    button("calcBtn")->click();
    test::moveSpin(fineBar(2), 5);
    QDialog* first = window.form();
    button("okBtn")->click();
    EXPECT_FALSE(window.isVisible());
    window.show();
    EXPECT_EQ(window.form(), first);
    EXPECT_EQ(cell(2, 1), "64.5");
    EXPECT_TRUE(button("pasteBtn")->isEnabled());

    doc.plan.ssIncome = 25000;
    window.form()->close();
    EXPECT_EQ(window.form(), nullptr);
    test::flushDeletes();
    window.show();
    // A new window from the plan; the stored tables survive, the grid starts empty.
    EXPECT_EQ(textOf(box("amountTxt")), "25,000");
    EXPECT_EQ(cell(2, 1), "");
    EXPECT_FALSE(button("pasteBtn")->isEnabled());
    EXPECT_TRUE(store.hasIncomeScale());
    EXPECT_DOUBLE_EQ(store.incomeScale() * store.annAmount(40), 30000);
}

TEST_F(SsWindowTest, HelpAndTheAgencyPage) {
    window.show();
    button("helpBtn")->click();
    EXPECT_EQ(host.helpTopics, std::vector<int>{kSsHelpContext});
    // The page is a build setting; without one the button is not offered.
    const std::string address = ssCalculatorAddress();
    EXPECT_EQ(button("Command1")->isHidden(), address.empty());
    if (address.empty()) return;
    button("Command1")->click();
    EXPECT_EQ(host.pages, std::vector<std::string>{address});
}

}  // namespace
}  // namespace kv
