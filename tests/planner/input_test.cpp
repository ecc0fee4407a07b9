// The input panel: every box's check, message, stored value and text after
// it is left, the age rules that move the neighbouring ages, and when a leave
// check runs.

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QMenu>
#include <functional>

#include "planner_fixture.h"
#include "support/click_through_message.h"
#include "support/scripted_prompter.h"

namespace kv::test {
namespace {

constexpr const char* kIrsContribWarning =
    "Warning:  The IRS does not allow you to make contributions to tax-deferred savings plans after "
    "age 70.5, however Kestrelvane is allowing you to set your Retirement Age beyond that, and will "
    "make the specified contributions.";
constexpr const char* kIrsDistribWarning =
    "Warning:  Your distributions will include tax-deferred assets.  The IRS requires that you begin "
    "taking distributions from tax-deferred savings the year after you turn 70.5.  Kestrelvane is "
    "allowing you to set your Distribution Start Age above the age restriction but will subtract "
    "estimated penalties from tax deferred assets for years in which you are over 70.5 and do not "
    "take distributions.";
constexpr const char* kSsBelow62 =
    "The minimum age to begin receiving social security payments is 62.  Only set this field less "
    "than 62 if you are entitled to social security under special circumstances.";
constexpr const char* kSsAbove70 =
    "It is not advisable to set your social security age above 70.  There is no advantage to starting "
    "social security after age 70 since the maximum benefit does not increase beyond this age.";

class InputTest : public PlannerTest {
protected:
    void SetUp() override {
        settings.saveSetting(kAppName, kSettingsSection, "Version", "Desk Release 2011");
        doc.plan.birthDate = makeDate(1966, 3, 1);
        start();
        planner().uncover();
        prompter.clear();
    }
    std::string text(BoxId id) const { return box(id)->text().toStdString(); }
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const PromptRecord& r : prompter.asked()) out.push_back(r.text);
        return out;
    }
    // Retirement 60, distributions from 65, life expectancy 85.
    void separateAges() {
        find<QCheckBox>("slaveDistribChk")->setChecked(false);
        enter(BoxId::retAgeTxt, "60");
        enter(BoxId::distStartTxt, "65");
        enter(BoxId::deathTxt, "85");
    }
    void sendFocus(QWidget* w, QEvent::Type type, Qt::FocusReason reason) {
        QFocusEvent e(type, reason);
        QCoreApplication::sendEvent(w, &e);
    }
};

// One entry typed into a box and the box left.
struct BoxCase {
    const char* what;
    BoxId id;
    const char* typed;
    std::vector<std::string> messages;  // in order, all with the exclamation icon
    const char* shown;                  // the box's text afterwards
    std::function<double(const PlanDocument&)> stored;
    double expected;
    std::function<void()> prepare = {};
};

double retirementAge(const PlanDocument& d) { return d.plan.curAge + d.plan.yearsToRet; }
double lifeExpectancy(const PlanDocument& d) { return d.plan.distStartAge + d.plan.distYears; }

TEST_F(InputTest, EveryBoxChecksCommitsAndShowsItsEntry) {
    const auto field = [](auto member) {
        return [member](const PlanDocument& d) { return static_cast<double>(d.plan.*member); };
    };
    const std::vector<BoxCase> cases = {
        // Money boxes: negatives only where the plan can hold them.
        {"assets at retirement", BoxId::goalNWTxt, "1,234", {}, "1,234", field(&Plan::retAssets), 1234},
        {"assets at retirement negative", BoxId::goalNWTxt, "-5", {"Assets cannot be negative"}, nullptr,
         field(&Plan::retAssets), -1},
        {"assets at retirement letters", BoxId::goalNWTxt, "x", {"Assets must be numeric"}, nullptr,
         field(&Plan::retAssets), -1},
        {"tax-deferred savings negative", BoxId::TDContribTxt, "-500", {}, "-500",
         field(&Plan::taxDefContrib), -500},
        {"tax-deferred savings letters", BoxId::TDContribTxt, "abc", {"Contribution must be numeric"}, "0",
         field(&Plan::taxDefContrib), 0},
        {"taxable savings read as a float", BoxId::TContribTxt, "12,345.6", {}, "12,346",
         field(&Plan::taxableContrib), static_cast<double>(12345.6f)},
        {"tax-free savings empty", BoxId::TFContribTxt, "", {}, "0", field(&Plan::taxFreeContrib), 0},
        {"tax-deferred assets exponent", BoxId::TDAssetsTxt, "1e3", {}, "1,000", field(&Plan::taxDefAssets),
         1000},
        {"taxable assets negative", BoxId::TAssetsTxt, "-500", {}, "-500", field(&Plan::taxableAssets), -500},
        {"tax-free assets blank inside", BoxId::TFAssetsTxt, "12 345", {"Assets must be numeric"}, "0",
         field(&Plan::taxFreeAssets), 0},
        // An amount beyond what the box shows whole is refused, naming the box;
        // the limit itself is accepted.
        {"taxable assets beyond the box", BoxId::TAssetsTxt, "99,999,999,999,999",
         {"Taxable Assets cannot exceed 1,000,000,000,000"}, "0", field(&Plan::taxableAssets), 0},
        {"taxable assets at the limit", BoxId::TAssetsTxt, "1,000,000,000,000", {}, "999,999,995,904",
         field(&Plan::taxableAssets), static_cast<double>(1e12f)},
        {"tax-deferred assets too large", BoxId::TDAssetsTxt, "1e39",
         {"Tax-Deferred Assets cannot exceed 1,000,000,000,000"}, "0", field(&Plan::taxDefAssets), 0},
        {"taxable savings too large", BoxId::TContribTxt, "-1e39",
         {"Taxable Annual Savings cannot exceed 1,000,000,000,000"}, "0", field(&Plan::taxableContrib), 0},
        {"taxable savings below the limit", BoxId::TContribTxt, "-1,000,000,000,001",
         {"Taxable Annual Savings cannot exceed 1,000,000,000,000"}, "0", field(&Plan::taxableContrib), 0},
        {"income too large", BoxId::goalIncomeTxt, "1e39",
         {"Net Retirement Income cannot exceed 1,000,000,000,000"}, nullptr, field(&Plan::goalIncome), -1},
        {"social security income beyond the box", BoxId::SSIncomeTxt, "1e13",
         {"Social Security Income cannot exceed 1,000,000,000,000"}, "12,000", field(&Plan::ssIncome), 12000},
        {"income negative and too large", BoxId::goalIncomeTxt, "-1e39", {"Income cannot be negative"}, nullptr,
         field(&Plan::goalIncome), -1},
        {"income negative", BoxId::goalIncomeTxt, "-500", {"Income cannot be negative"}, nullptr,
         field(&Plan::goalIncome), -1},
        {"income", BoxId::goalIncomeTxt, "60,000", {}, "60,000", field(&Plan::goalIncome), 60000},
        {"other income letters", BoxId::postAdjIncomeTxt, "abc", {"Income must be numeric"}, "0",
         field(&Plan::otherIncome), 0},
        {"other income", BoxId::postAdjIncomeTxt, "2500", {}, "2,500", field(&Plan::otherIncome), 2500},
        {"leftover assets negative", BoxId::endAssetsTxt, "-1", {"Asset value cannot be negative"}, "0",
         field(&Plan::endAssets), 0},
        {"leftover assets letters", BoxId::endAssetsTxt, "lots", {"Asset value must be numeric"}, "0",
         field(&Plan::endAssets), 0},
        {"social security income negative", BoxId::SSIncomeTxt, "-1",
         {"Social Security income cannot be negative"}, "12,000", field(&Plan::ssIncome), 12000},
        {"social security income letters", BoxId::SSIncomeTxt, "n/a", {"Social Security income must be numeric"},
         "12,000", field(&Plan::ssIncome), 12000},
        {"social security income rebuilds its event", BoxId::SSIncomeTxt, "20,000", {}, "20,000",
         [](const PlanDocument& d) { return static_cast<double>(d.events.evGeneric[0]); }, 20000},
        {"roth basis", BoxId::rothContribTxt, "5000", {}, "5,000",
         [](const PlanDocument& d) { return d.plan.rothContrib + d.intvw.intvwRothBasis; }, 10000},
        {"roth basis negative", BoxId::rothContribTxt, "-1", {"Roth Contributions cannot be negative"}, "0",
         field(&Plan::rothContrib), 0},
        {"roth basis letters", BoxId::rothContribTxt, "q", {"Roth Contributions must be numeric"}, "0",
         field(&Plan::rothContrib), 0},

        // Rates.
        {"federal rate letters", BoxId::preTaxRateTxt, "abc", {"Pre-retirement Tax Rate must be numeric"},
         "20.00", field(&Plan::fedTaxRate), 25},
        {"federal rate zero", BoxId::preTaxRateTxt, "0", {}, "0.00", field(&Plan::fedTaxRate), 5},
        {"federal rate over 99", BoxId::preTaxRateTxt, "99.5", {"Pre-retirement Tax Rate cannot exceed 99"},
         "20.00", field(&Plan::fedTaxRate), 25},
        {"state rate moves the combined rate", BoxId::postTaxRateTxt, "7", {}, "7.00",
         field(&Plan::fedTaxRate), 27},
        {"state rate negative", BoxId::postTaxRateTxt, "-1",
         {"Post-retirement Tax Rate cannot be less than 0"}, "5.00", field(&Plan::stateTaxRate), 5},
        {"pre-retirement return empty", BoxId::preROITxt, "", {}, "0.00", field(&Plan::preROI), 0},
        {"pre-retirement return over 200", BoxId::preROITxt, "200.1", {"Pre-retirement ROI cannot exceed 200"},
         "8.00", field(&Plan::preROI), 8},
        {"post-retirement return", BoxId::postROITxt, "7.5", {}, "7.50", field(&Plan::postROI), 7.5},
        {"inflation over 1000", BoxId::inflationTxt, "1001", {"Inflation Rate cannot exceed 1000"}, "3.10",
         field(&Plan::inflation), static_cast<double>(3.1f)},
        {"inflation", BoxId::inflationTxt, "4", {}, "4.00", field(&Plan::baseInflation), 4},

        // Ages.
        {"retirement age over 150", BoxId::retAgeTxt, "200", {"Retirement Age cannot exceed 150"}, "65.00",
         retirementAge, 65},
        {"retirement age 150 is in range", BoxId::retAgeTxt, "150", {}, "150.00", retirementAge, 150},
        {"retirement age beyond a float", BoxId::retAgeTxt, "1e39", {"Retirement Age cannot exceed 150"}, "65.00",
         retirementAge, 65},
        {"retirement age below the current age", BoxId::retAgeTxt, "40",
         {"Retirement Age cannot be less than your current age"}, "45.30", retirementAge,
         static_cast<double>(45.3f), [this] { doc.plan.curAge = 45.3f; }},
        {"retirement age a hair below the current age", BoxId::retAgeTxt, "45.295", {}, "45.30",
         [](const PlanDocument& d) { return d.plan.yearsToRet; }, 0, [this] { doc.plan.curAge = 45.3f; }},
        {"retirement age 72 without tax-deferred savings", BoxId::retAgeTxt, "72", {}, "72.00", retirementAge,
         72},
        {"retirement age 72 with tax-deferred savings", BoxId::retAgeTxt, "72", {kIrsContribWarning}, "72.00",
         retirementAge, 72, [this] { enter(BoxId::TDContribTxt, "1"); }},
        {"distribution start empty", BoxId::distStartTxt, "",
         {"Distribution Start Age cannot be less than 0.1"}, "65.00", field(&Plan::distStartAge), 65,
         [this] { find<QCheckBox>("slaveDistribChk")->setChecked(false); }},
        {"distribution start a hair below retirement", BoxId::distStartTxt, "64.995", {}, "65.00",
         field(&Plan::distStartAge), 65, [this] { find<QCheckBox>("slaveDistribChk")->setChecked(false); }},
        {"distribution start a year below retirement", BoxId::distStartTxt, "64",
         {"Distribution Start Age cannot be less than Retirement Age"}, "65.00", field(&Plan::distStartAge), 65,
         [this] { find<QCheckBox>("slaveDistribChk")->setChecked(false); }},
        {"distribution start 72 with tax-deferred assets", BoxId::distStartTxt, "72", {kIrsDistribWarning},
         "72.00", field(&Plan::distStartAge), 72,
         [this] {
             find<QCheckBox>("slaveDistribChk")->setChecked(false);
             enter(BoxId::TDAssetsTxt, "1000");
         }},
        {"life expectancy 0.05", BoxId::deathTxt, "0.05", {"Life Expectancy cannot be less than 0.1"}, nullptr,
         lifeExpectancy, -1},
        {"life expectancy over 300", BoxId::deathTxt, "300.1", {"Life Expectancy cannot exceed 300"}, nullptr,
         lifeExpectancy, -1},
        {"life expectancy below retirement", BoxId::deathTxt, "50",
         {"Life Expectancy cannot be less than Retirement Age"}, "85.00", lifeExpectancy, 85,
         [this] { separateAges(); }},
        {"life expectancy between retirement and distributions", BoxId::deathTxt, "62",
         {"Life Expectancy cannot be less than Distribution Start Age"}, "65.00",
         [](const PlanDocument& d) { return d.plan.distYears; }, 0, [this] { separateAges(); }},
        {"social security at 60", BoxId::SSAgeTxt, "60", {kSsBelow62}, "60.00", field(&Plan::ssAge), 60},
        {"social security at 71", BoxId::SSAgeTxt, "71", {kSsAbove70}, "71.00", field(&Plan::ssAge), 71},
        {"social security empty", BoxId::SSAgeTxt, "", {kSsBelow62}, "0.00", field(&Plan::ssAge), 0},
        {"social security over 100", BoxId::SSAgeTxt, "100.5", {"Social Security Age cannot exceed 100"},
         "62.00", field(&Plan::ssAge), 62},
    };

    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.what);
        link().initDefs();
        if (c.prepare) c.prepare();
        const double before = c.stored(doc);
        const std::string lifeBefore = text(BoxId::deathTxt);
        prompter.clear();

        enter(c.id, c.typed);

        EXPECT_EQ(messages(), c.messages);
        for (const PromptRecord& r : prompter.asked()) {
            EXPECT_EQ(r.icon, PromptIcon::Exclamation);
            EXPECT_EQ(r.buttons, PromptButtons::Ok);
        }
        // -1: the value the plan held before.
        const double expected = c.expected == -1 ? before : c.expected;
        // The Social Security age is the one the start day of its event gives
        // back, within a day of the age typed.
        EXPECT_NEAR(c.stored(doc), expected, c.id == BoxId::SSAgeTxt ? 1 / kDaysPerYear : 1e-4);
        if (c.shown != nullptr) {
            EXPECT_EQ(text(c.id), c.shown);
        } else if (c.id == BoxId::deathTxt) {
            EXPECT_EQ(text(c.id), lifeBefore);
        } else {
            EXPECT_EQ(text(c.id), formatMoney(before));
        }
        // A refused entry leaves box and plan agreeing: the spin holds the box's value.
        if (spin(c.id) != nullptr) {
            double shownValue = 0;
            ASSERT_TRUE(parseNumber(text(c.id), shownValue));
            EXPECT_EQ(spinValue(c.id),
                      static_cast<int>(roundHalfEven(static_cast<float>(shownValue * 10))));
        }
    }
}

TEST_F(InputTest, RetirementAgeMovesTheDistributionStartAndLifeExpectancy) {
    Plan& p = doc.plan;
    separateAges();
    enter(BoxId::retAgeTxt, "67");
    EXPECT_FLOAT_EQ(static_cast<float>(p.distStartAge), 67);
    EXPECT_EQ(text(BoxId::distStartTxt), "67.00");
    EXPECT_EQ(text(BoxId::deathTxt), "85.00");
    enter(BoxId::retAgeTxt, "90");
    EXPECT_FLOAT_EQ(static_cast<float>(p.distStartAge), 90);
    EXPECT_EQ(text(BoxId::deathTxt), "91.00");
    EXPECT_NEAR(p.distStartAge + p.distYears, 91, 1e-4);
    EXPECT_TRUE(prompter.asked().empty());

    // Distributions tied to retirement follow every retirement age, also downwards.
    find<QCheckBox>("slaveDistribChk")->setChecked(true);
    enter(BoxId::retAgeTxt, "62");
    EXPECT_FLOAT_EQ(static_cast<float>(p.distStartAge), 62);
    EXPECT_EQ(text(BoxId::distStartTxt), "62.00");
    EXPECT_NEAR(p.distStartAge + p.distYears, 91, 1e-4);
}

TEST_F(InputTest, DistributionStartMovesLifeExpectancyPastIt) {
    separateAges();
    enter(BoxId::distStartTxt, "88");
    EXPECT_EQ(text(BoxId::deathTxt), "89.00");
    EXPECT_NEAR(doc.plan.distYears, 1, 1e-4);
}

TEST_F(InputTest, RenamingThePlanIsNoChange) {
    ASSERT_EQ(status(), "Plan complete");
    doc.app.planChanged = false;
    enter(BoxId::nameTxt, "  Our Plan, 2011 ");
    EXPECT_EQ(doc.plan.planName, "  Our Plan, 2011 ");
    EXPECT_EQ(status(), "Plan complete");
    EXPECT_FALSE(doc.app.planChanged);
    EXPECT_TRUE(prompter.asked().empty());
}

// A plan file holds 200 characters of its code page: a name it cannot hold
// whole is said so when it is typed, and the box and the plan keep the rest,
// which is what a save then writes.
TEST_F(InputTest, APlanNameTheFileCannotHoldIsToldAndKeepsTheRest) {
    struct Case {
        const char* what;
        std::string typed;
        std::string kept;
        const char* message;
    };
    const Case cases[] = {
        {"characters beyond the code page", "Plan \u65E5\u672C for Ann", "Plan  for Ann",
         "A plan file cannot hold the characters \"\u65E5\u672C\" of the plan name; they were left out."},
        {"longer than the record", std::string(300, 'x'), std::string(200, 'x'),
         "A plan file holds at most 200 characters of the plan name; the rest was cut off."},
        {"accents the file holds", "Caf\u00E9 \u20AC", "Caf\u00E9 \u20AC", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompter.clear();
        doc.app.planChanged = false;
        enter(BoxId::nameTxt, c.typed);
        EXPECT_EQ(doc.plan.planName, c.kept);
        EXPECT_EQ(text(BoxId::nameTxt), c.kept);
        if (c.message == nullptr) {
            EXPECT_TRUE(prompter.asked().empty());
        } else {
            ASSERT_EQ(prompter.asked().size(), 1u);
            EXPECT_EQ(prompter.asked()[0].text, c.message);
            EXPECT_EQ(prompter.asked()[0].icon, PromptIcon::Exclamation);
        }
        EXPECT_FALSE(doc.app.planChanged);
        EXPECT_EQ(status(), "Plan complete");
    }
}

TEST_F(InputTest, TypingMarksThePlanUnsolvedButStoresNothing) {
    ASSERT_EQ(status(), "Plan complete");
    box(BoxId::TAssetsTxt)->setText("5000");
    EXPECT_EQ(status(), "Choose a variable to recalculate");
    EXPECT_TRUE(doc.app.planChanged);
    EXPECT_EQ(doc.plan.taxableAssets, 0);
}

TEST_F(InputTest, FocusSelectsTheTextFromItsStart) {
    QLineEdit* name = box(BoxId::nameTxt);
    name->setText("A plan with a rather long name");
    name->setCursorPosition(5);
    sendFocus(name, QEvent::FocusIn, Qt::TabFocusReason);
    EXPECT_EQ(name->selectionStart(), 0);
    EXPECT_EQ(name->selectedText().toStdString(), "A plan with a rather");

    QLineEdit* rate = box(BoxId::inflationTxt);
    form->activateWindow();
    rate->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(rate->hasFocus());
    rate->setCursorPosition(2);  // the click that gave the focus places the cursor
    QCoreApplication::processEvents();
    EXPECT_EQ(rate->selectedText().toStdString(), "3.10");

    // Coming back from another window is not a new visit: the cursor stays.
    rate->setCursorPosition(1);
    sendFocus(rate, QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    EXPECT_FALSE(rate->hasSelectedText());
}

// A quick click into a box: the press lands on the text its focus just
// selected, and the box drops that selection when the button comes up (it
// took the press for the start of a drag). The text is selected again then.
TEST_F(InputTest, AClickIntoABoxLeavesItsTextSelected) {
    QLineEdit* rate = box(BoxId::inflationTxt);
    form->activateWindow();
    rate->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(rate->hasFocus());
    mouseClick(rate, QPointF(rate->width() - 12, rate->height() / 2.0));
    EXPECT_EQ(rate->selectedText().toStdString(), "3.10");
}

TEST_F(InputTest, LeavingForAnotherWindowOrAMenuIsNotLeavingTheBox) {
    QLineEdit* assets = box(BoxId::TFAssetsTxt);
    typeText(assets, "12345");
    sendFocus(assets, QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    sendFocus(assets, QEvent::FocusOut, Qt::PopupFocusReason);
    EXPECT_EQ(doc.plan.taxFreeAssets, 0);
    sendFocus(assets, QEvent::FocusOut, Qt::TabFocusReason);
    EXPECT_FLOAT_EQ(doc.plan.taxFreeAssets, 12345);
    EXPECT_EQ(text(BoxId::TFAssetsTxt), "12,345");
}

TEST_F(InputTest, ALeaveCheckRunsOnceWhileItsMessageIsOpen) {
    // While the message box is up the platform moves the focus about: to the
    // box the user clicked, then away from it to the message box.
    QLineEdit* federal = box(BoxId::preTaxRateTxt);
    QLineEdit* life = box(BoxId::deathTxt);
    typeText(life, "0");  // its own check would complain too
    prompter.setWhileOpen([&](const PromptRecord&) {
        sendFocus(federal, QEvent::FocusOut, Qt::MouseFocusReason);
        sendFocus(life, QEvent::FocusOut, Qt::MouseFocusReason);
        sendFocus(life, QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    });
    typeText(federal, "abc");
    sendFocus(federal, QEvent::FocusOut, Qt::MouseFocusReason);
    prompter.setWhileOpen({});
    EXPECT_EQ(messages(), std::vector<std::string>{"Pre-retirement Tax Rate must be numeric"});
    EXPECT_EQ(text(BoxId::preTaxRateTxt), "20.00");

    // Once the check is over, leaving the other box checks it as usual.
    sendFocus(life, QEvent::FocusOut, Qt::MouseFocusReason);
    EXPECT_EQ(prompter.asked().size(), 2u);
    EXPECT_EQ(prompter.asked().back().text, "Life Expectancy cannot be less than 0.1");
}

// A click that leaves a box whose entry earns a note: the note comes first,
// once, and the click then does what it does without one, although the note
// took the release of the mouse. A spin steps once (it does not run on), a
// button acts; a refused entry, which lets the focus go on too, the same.
TEST_F(InputTest, AClickThatLeavesABoxGoesThroughAfterItsNote) {
    form->show();
    QApplication::setActiveWindow(form.get());
    QLineEdit* age = box(BoxId::SSAgeTxt);
    QScrollBar* ageSpin = spin(BoxId::SSAgeTxt);
    age->setFocus(Qt::TabFocusReason);
    typeText(age, "60");
    clickThroughMessage(ageSpin, prompter, QPoint(ageSpin->width() / 2, 3));  // its up arrow
    EXPECT_EQ(messages(), std::vector<std::string>{kSsBelow62});
    EXPECT_EQ(QApplication::focusWidget(), ageSpin);
    EXPECT_EQ(text(BoxId::SSAgeTxt), "60.10");
    EXPECT_EQ(spinValue(BoxId::SSAgeTxt), 601);

    // Leaving the spin checks the age it stepped to, with its note.
    age->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(prompter.asked().size(), 2u);
    prompter.clear();
    typeText(age, "71");
    auto* add = find<QPushButton>("addEvent");
    clickThroughMessage(add, prompter);
    EXPECT_EQ(messages(), std::vector<std::string>{kSsAbove70});
    EXPECT_NEAR(doc.plan.ssAge, 71, 1 / kDaysPerYear);  // as its event's start day gives it back
    EXPECT_EQ(editor.shows, 1);
    EXPECT_FALSE(add->isDown());

    QLineEdit* retirement = box(BoxId::retAgeTxt);
    QScrollBar* retirementSpin = spin(BoxId::retAgeTxt);
    retirement->setFocus(Qt::TabFocusReason);
    prompter.clear();
    const std::string kept = text(BoxId::retAgeTxt);
    typeText(retirement, "abc");
    clickThroughMessage(retirementSpin, prompter, QPoint(retirementSpin->width() / 2, 3));
    EXPECT_EQ(messages(), std::vector<std::string>{"Retirement Age must be numeric"});
    EXPECT_EQ(text(BoxId::retAgeTxt), formatRate(std::stod(kept) + 0.1));
}

// The Planner goes (the program ends) while a box holds a refused entry and
// the focus: a menu is open, so hiding the window does not take the focus
// from the box first. The box loses it as it is destroyed; nothing is checked.
TEST_F(InputTest, AFocusedBoxIsNotCheckedWhileThePlannerGoes) {
    form->show();
    QApplication::setActiveWindow(form.get());
    QLineEdit* age = box(BoxId::retAgeTxt);
    age->setFocus(Qt::TabFocusReason);
    typeText(age, "abc");
    QMenu menu;
    menu.addAction("Exit");
    menu.popup(form->geometry().center());
    ASSERT_EQ(QApplication::focusWidget(), age);
    prompter.clear();
    form.reset();
    EXPECT_EQ(messages(), std::vector<std::string>{});
    menu.close();
}

// A box the user only passes through, or one the program wrote while it had
// the focus (another plan put on the Planner), is left without touching the
// plan: its text is the plan's value rounded, or not the plan's at all. What
// the user typed is the plan's, even the very text the box showed.
TEST_F(InputTest, OnlyWhatTheUserTypedIsCommittedWhenABoxIsLeft) {
    struct Case {
        const char* what;
        BoxId id;
        bool futureDollars;
        void (*set)(Plan&);
    };
    const Case cases[] = {
        {"inflation", BoxId::inflationTxt, false, [](Plan& p) { p.inflation = p.baseInflation = 2.875f; }},
        {"inflation in future dollars", BoxId::inflationTxt, true,
         [](Plan& p) { p.inflation = p.baseInflation = 2.875f; }},
        {"pre-retirement ROI", BoxId::preROITxt, false, [](Plan& p) { p.preROI = 7.125; }},
        {"retirement age", BoxId::retAgeTxt, false, [](Plan& p) { p.yearsToRet = 15.0967f; }},
        {"Net Retirement Income in future dollars", BoxId::goalIncomeTxt, true,
         [](Plan& p) { p.goalIncome = 14419.37; }},
        {"Other Taxable Income", BoxId::postAdjIncomeTxt, false, [](Plan& p) { p.otherIncome = 1000.4; }},
        {"tax-deferred savings", BoxId::TDContribTxt, false, [](Plan& p) { p.taxDefContrib = 20766.6; }},
        {"Social Security income in future dollars", BoxId::SSIncomeTxt, true,
         [](Plan& p) { p.ssIncome = 12000.3f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.controls.futureDollarsShown = doc.plan.futureDollars = c.futureDollars;
        c.set(doc.plan);
        keepStoredPrecision(doc.plan);
        link().initFields();
        prompter.clear();
        const BoxInfo& info = boxInfo(c.id);
        const double held = info.stored(doc);
        QLineEdit* b = box(c.id);
        const std::string shown = text(c.id);

        sendFocus(b, QEvent::FocusIn, Qt::TabFocusReason);
        sendFocus(b, QEvent::FocusOut, Qt::TabFocusReason);
        EXPECT_EQ(info.stored(doc), held);
        EXPECT_EQ(text(c.id), shown);

        // The program writes the box (a new plan's value), and the box then
        // loses the focus as the panel is disabled.
        b->setText("0");
        sendFocus(b, QEvent::FocusOut, Qt::OtherFocusReason);
        EXPECT_EQ(info.stored(doc), held);
        EXPECT_EQ(messages(), std::vector<std::string>{});

        typeText(b, shown);
        sendFocus(b, QEvent::FocusOut, Qt::TabFocusReason);
        EXPECT_NE(info.stored(doc), held);
        EXPECT_EQ(text(c.id), shown);
    }
}

// A Calc button clicked while a box holds what the user typed (it takes no
// focus): the plan takes the entry first. A dollar caption waits for the
// Calc: the typed rate left the plan unsolved, and the rate stays as typed.
TEST_F(InputTest, ACalcTakesWhatWasTypedFirstADollarCaptionWaitsForIt) {
    form->show();
    QApplication::setActiveWindow(form.get());
    QLineEdit* rate = box(BoxId::inflationTxt);
    rate->setFocus(Qt::TabFocusReason);
    typeText(rate, "4.50");
    calc(10)->click();
    EXPECT_FLOAT_EQ(doc.plan.baseInflation, 4.5f);
    EXPECT_FLOAT_EQ(doc.plan.inflation, 4.5f);
    EXPECT_EQ(status(), "Plan complete");

    rate->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(rate->hasFocus());
    typeText(rate, "5.25");
    ASSERT_EQ(status(), "Choose a variable to recalculate");
    click("Text2");  // the "Actual (Future) Dollars" caption
    EXPECT_FALSE(doc.controls.futureDollarsShown);
    EXPECT_EQ(rate->text().toStdString(), "5.25");
    EXPECT_TRUE(rate->hasFocus());
    EXPECT_EQ(messages(), std::vector<std::string>{});
    calc(10)->click();
    EXPECT_FLOAT_EQ(doc.plan.baseInflation, 5.25f);
    click("Text2");
    EXPECT_TRUE(doc.controls.futureDollarsShown);
    EXPECT_FLOAT_EQ(doc.plan.baseInflation, 5.25f);
}

// Taking what was typed runs inside a window's activation (the report's and
// the graph's dollars) and inside commands: it lets the boxes repaint but
// delivers nothing else, no input, timer or queued call.
TEST_F(InputTest, TakingWhatWasTypedDeliversNothingElse) {
    form->activateWindow();
    box(BoxId::TFAssetsTxt)->setFocus();
    typeText(box(BoxId::TFAssetsTxt), "12345");
    bool delivered = false;
    QMetaObject::invokeMethod(form.get(), [&delivered] { delivered = true; }, Qt::QueuedConnection);

    link().finishEditing();

    EXPECT_FLOAT_EQ(doc.plan.taxFreeAssets, 12345);
    EXPECT_FALSE(delivered);
    QCoreApplication::processEvents();
    EXPECT_TRUE(delivered);
}

TEST_F(InputTest, LeavingAFocusedBoxCommitsItBeforeAPlanIsWritten) {
    form->activateWindow();
    box(BoxId::TFAssetsTxt)->setFocus();
    typeText(box(BoxId::TFAssetsTxt), "12345");
    planner().fileHost().finishPendingEdits();
    EXPECT_FLOAT_EQ(doc.plan.taxFreeAssets, 12345);
}

}  // namespace
}  // namespace kv::test
