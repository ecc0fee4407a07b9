// The Interview window driven through its widgets: the frame and its modes,
// every box refusing bad entries and restoring its value, the pages' buttons
// and options, and moving between pages.

#include <QCheckBox>
#include <QPushButton>
#include <QScrollBar>
#include <functional>

#include "bad_entries.h"
#include "interview/interview_texts.h"
#include "model/format.h"
#include "support/click_through_message.h"
#include "window_fixture.h"

namespace kv::test {
namespace {

TEST_F(InterviewWindowTest, OpensOnThePersonalPageInFirstRunMode) {
    open();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle().toStdString(), "Kestrelvane Interview");
    EXPECT_EQ(shownFrame(), 0);
    EXPECT_EQ(find<QGroupBox>("frame1_0")->title().toStdString(), "Personal Information");
    EXPECT_EQ(label("helpLabel"), pageHelpText(1));
    EXPECT_EQ(label("helpLabel2"), kFirstPageHelp2);
    EXPECT_TRUE(find<QWidget>("TabStrip1")->isHidden());
    EXPECT_FALSE(find<QWidget>("backBtn")->isEnabled());
    EXPECT_TRUE(find<QWidget>("nextBtn")->isEnabled());
    EXPECT_FALSE(find<QWidget>("finishBtn")->isEnabled());
    EXPECT_EQ(find<QPushButton>("cancelBtn")->text().toStdString(), "Skip this Interview");
    EXPECT_EQ(find<QPushButton>("finishBtn")->text().toStdString(), "Finish");
    // Filled from the new plan.
    EXPECT_EQ(text(InterviewBox::name), "Anonymous");
    EXPECT_EQ(text(InterviewBox::birthDate), "6/1/1960");
    EXPECT_EQ(label("ageLbl"), "50.78");
    EXPECT_EQ(text(InterviewBox::retirementAge), "65.00");
    EXPECT_TRUE(focused(InterviewBox::name));
    EXPECT_FALSE(doc.app.planChanged);  // opening never marks the plan changed
}

// A saved plan with an asset list, opened in the Interview and closed again
// by the keyboard or the Cancel button with no key typed into a box: its
// changed flag stays as it was, and the closing leaves the accounts alone. A
// key typed does mark the plan changed.
TEST_F(InterviewWindowTest, OpeningAndClosingWithoutTypingLeavesThePlanUnchanged) {
    doc.app.planPath = "/home/pat/plan.tdw";
    doc.intvw.assetEntryMethod = 1;
    doc.accounts.acctCount = "1";
    doc.accounts.acctName[1] = "Savings";
    doc.accounts.acctValue[1] = "12,345";
    const auto press = [this](int k, const char* t) { key(QApplication::focusWidget(), k, QString::fromLatin1(t)); };
    const auto esc = [press] { press(Qt::Key_Escape, "\x1b"); };
    const struct {
        const char* how;
        std::function<void()> close;
        bool changed;
    } cases[] = {
        {"Esc in the name box", esc, false},
        {"Tab, Shift+Tab, then Esc",
         [&] {
             press(Qt::Key_Tab, "\t");
             EXPECT_TRUE(focused(InterviewBox::birthDate));
             press(Qt::Key_Backtab, "\t");
             EXPECT_TRUE(focused(InterviewBox::name));
             esc();
         },
         false},
        {"the Cancel button", [this] { click("cancelBtn"); }, false},
        {"a letter typed, then Esc",
         [&] {
             press(Qt::Key_A, "a");
             esc();
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        doc.app.planChanged = false;
        reopen();
        ASSERT_TRUE(focused(InterviewBox::name));
        c.close();
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(doc.app.planChanged, c.changed);
    }
    EXPECT_TRUE(prompter.asked().empty());
    EXPECT_EQ(doc.accounts.acctCount, "1");
    EXPECT_EQ(doc.accounts.acctValue[1], "12,345");
}

// A value the plan holds finer than its box shows it (an age or a rate to the
// thousandth, an amount with cents): the box only passed through with Tab
// leaves the value as it was; the box shows it rounded. The name box, which
// shows the plan's name while the plan has no client name, passed through
// gives the client no name.
TEST_F(InterviewWindowTest, ABoxPassedThroughKeepsTheExactValue) {
    doc.plan.planName = "Retirement";
    doc.client.clientName.clear();
    Plan& p = doc.plan;
    p.stateTaxRate = 5;
    p.fedTaxRate = 30.125f;
    p.yearsToRet = 15;
    p.distAtRet = 0;
    p.distStartAge = 66.125f;
    p.distYears = 85.125f - p.distStartAge;
    p.ssAge = 66.875f;
    p.ssIncome = 18000.4f;
    doc.intvw.intvwCashCDs = 1234.4f;
    doc.intvw.intvwContrib401k = 2345.4f;
    doc.intvw.intvwPension = 3456.4f;
    doc.intvw.intvwFoodMo = 456.4f;
    const struct {
        InterviewBox box;
        int page;
        std::function<double()> value;  // what the Interview holds for the box
    } cases[] = {
        {InterviewBox::lifeExpectancy, 1, [this] { return rules().state().lifeExp; }},
        {InterviewBox::fedRate, 1, [this] { return rules().state().fedRate; }},
        {InterviewBox::cashCDs, 2, [this] { return doc.intvw.intvwCashCDs; }},
        {InterviewBox::contrib401k, 3, [this] { return doc.intvw.intvwContrib401k; }},
        {InterviewBox::retirementAge, 3, [this] { return rules().state().retAge; }},
        {InterviewBox::distStartAge, 5, [this] { return rules().state().distAge; }},
        {InterviewBox::pension, 5, [this] { return doc.intvw.intvwPension; }},
        {InterviewBox::ssIncome, 5, [this] { return rules().state().ssIncomeAmt; }},
        {InterviewBox::ssStartAge, 5, [this] { return rules().state().ssStartAge; }},
        {InterviewBox::foodMo, 6, [this] { return doc.intvw.intvwFoodMo; }},
    };
    open();
    ASSERT_TRUE(focused(InterviewBox::name));
    ASSERT_EQ(text(InterviewBox::name), "Retirement");
    key(box(InterviewBox::name), Qt::Key_Tab, QStringLiteral("\t"));
    ASSERT_FALSE(focused(InterviewBox::name));
    EXPECT_EQ(doc.client.clientName, "");
    for (const auto& c : cases) {
        SCOPED_TRACE(box(c.box)->objectName().toStdString());
        toPage(c.page);
        const double held = c.value();
        QLineEdit* b = box(c.box);
        double shown = 0;
        ASSERT_TRUE(parseBoxNumber(b->text().toStdString(), shown));
        ASSERT_NE(shown, held);
        ASSERT_TRUE(b->isEnabled() && b->isVisible());
        b->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(b->hasFocus());
        key(b, Qt::Key_Tab, QStringLiteral("\t"));
        ASSERT_FALSE(b->hasFocus());
        EXPECT_EQ(c.value(), held);
    }
    EXPECT_TRUE(prompter.asked().empty()) << prompter.asked().front().text;

    // The text the box shows, typed in, is the user's entry.
    toPage(1);
    type(InterviewBox::lifeExpectancy, "85.13");
    EXPECT_EQ(rules().state().lifeExp, 85.13);
}

TEST_F(InterviewWindowTest, AnsweredPlanOpensInDoneModeWithItsTabs) {
    doc.intvw.intvwFoodMo = 500;
    open();
    EXPECT_FALSE(find<QWidget>("TabStrip1")->isHidden());
    EXPECT_EQ(find<QPushButton>("cancelBtn")->text().toStdString(), "Cancel");
    EXPECT_EQ(find<QPushButton>("finishBtn")->text().toStdString(), "Save to Planner");
    EXPECT_TRUE(find<QWidget>("finishBtn")->isEnabled());
    EXPECT_EQ(label("Label75"), "6,000");
    toPage(6);
    EXPECT_EQ(shownFrame(), 5);
    EXPECT_FALSE(find<QWidget>("nextBtn")->isEnabled());
    toPage(1);
    EXPECT_FALSE(find<QWidget>("backBtn")->isEnabled());
}

// Every box of every page, through its widget: bad entries (empty, letters,
// negative, out of range, impossible dates) give the page's message, and the
// box shows its last accepted value again and takes the focus back.
TEST_F(InterviewWindowTest, EveryBoxRefusesBadEntriesAndShowsItsValueAgain) {
    open();
    for (const BoxSpec& info : boxTable()) {
        SCOPED_TRACE(std::string(info.objectName));
        toPage(info.page);
        if (info.page == 2 && !rules().boxVisible(info.id))
            click(rules().boxVisible(InterviewBox::funds) ? "calcRORYes" : "calcRORNo");
        if (info.id == InterviewBox::distStartAge && find<QCheckBox>("Check1")->isChecked()) click("Check1");
        if (info.page == 4) click(std::vector<const char*>{"Option5", "Option7", "Option9", "Option12"}[groupIndex(eventGroupOf(info.id))]);
        ASSERT_FALSE(box(info.id)->isHidden());
        const BoxCase c = caseFor(info);
        prompter.clear();
        type(info.id, c.valid);
        ASSERT_TRUE(messages().empty()) << messages().front();
        const std::string shown = text(info.id);
        for (const BadEntry& bad : c.bad) {
            SCOPED_TRACE("entry \"" + bad.text + "\"");
            prompter.clear();
            type(info.id, bad.text);
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0], bad.message);
            EXPECT_EQ(prompter.asked()[0].icon, PromptIcon::Exclamation);
            EXPECT_EQ(text(info.id), shown);
            EXPECT_EQ(rules().displayText(info.id), shown);
            // A bad amount of the events page lets the focus move on.
            EXPECT_EQ(focused(info.id), info.rule != BoxRule::EventAmount);
        }
    }
}

TEST_F(InterviewWindowTest, BirthDateMovesTheAgesAndTheAgeLabel) {
    open();
    type(InterviewBox::birthDate, "1/1/1948");  // 63.2 years old, past the retirement age of 65? no: raises it
    EXPECT_EQ(label("ageLbl"), "63.20");
    EXPECT_EQ(text(InterviewBox::retirementAge), "65.00");
    type(InterviewBox::birthDate, "1/1/1944");  // 67.2: the retirement and distribution ages follow
    EXPECT_EQ(label("ageLbl"), "67.20");
    EXPECT_EQ(text(InterviewBox::retirementAge), "67.20");
    EXPECT_EQ(text(InterviewBox::distStartAge), "67.20");
    // Past 59.5 the Roth-basis line is gone from the assets page.
    EXPECT_TRUE(find<QWidget>("Shape7")->isHidden());
    // "Set to Statistical Estimate" comes back after the birth date changed.
    EXPECT_TRUE(find<QWidget>("lifeExpBtn")->isEnabled());
    click("lifeExpBtn");
    EXPECT_FALSE(find<QWidget>("lifeExpBtn")->isEnabled());
    EXPECT_EQ(text(InterviewBox::lifeExpectancy), rules().displayText(InterviewBox::lifeExpectancy));
}

TEST_F(InterviewWindowTest, TaxRateBoxAndItsSpinBarFollowEachOther) {
    open();
    auto* bar = find<QScrollBar>("VScroll1");
    box(InterviewBox::fedRate)->setFocus();
    box(InterviewBox::fedRate)->selectAll();
    for (QChar c : QStringLiteral("12.34")) key(box(InterviewBox::fedRate), 0, QString(c));
    EXPECT_EQ(bar->value(), 123);
    // Moving the bar writes the box and stores the rate.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(text(InterviewBox::fedRate), "12.40");
    EXPECT_FLOAT_EQ(rules().state().fedRate, 12.4f);
    EXPECT_TRUE(doc.app.planChanged);
}

TEST_F(InterviewWindowTest, RetiredPersonNeverSeesTheContributionsPage) {
    open();
    click("Option2");  // "Are you currently retired?" Yes
    EXPECT_EQ(label("helpLabel").substr(0, 40), std::string(kRetiredHelp).substr(0, 40));
    EXPECT_EQ(text(InterviewBox::retirementAge), label("ageLbl"));
    next();
    EXPECT_EQ(form->currentPage(), 2);
    EXPECT_TRUE(find<QWidget>("backBtn")->isEnabled());
    next();
    EXPECT_EQ(form->currentPage(), 4);
    EXPECT_EQ(shownFrame(), 4);
    EXPECT_EQ(find<QGroupBox>("frame1_4")->title().toStdString(), "Loans and Financial Events");
    click("backBtn");
    EXPECT_EQ(form->currentPage(), 2);
    // Working again: Next shows the contributions page.
    toPage(1);
    click("Option1");
    next();
    next();
    EXPECT_EQ(form->currentPage(), 3);
    EXPECT_EQ(shownFrame(), 2);
}

TEST_F(InterviewWindowTest, NextReachesFinishWhichStaysEnabled) {
    open();
    for (int page = 2; page <= 6; ++page) {
        next();
        EXPECT_EQ(form->currentPage(), page);
        EXPECT_EQ(label("helpLabel"), pageHelpText(page == 4 ? 5 : page == 5 ? 4 : page));
    }
    EXPECT_TRUE(find<QWidget>("finishBtn")->isEnabled());
    EXPECT_FALSE(find<QWidget>("nextBtn")->isEnabled());
    click("backBtn");
    EXPECT_TRUE(find<QWidget>("finishBtn")->isEnabled());
    EXPECT_TRUE(find<QWidget>("nextBtn")->isEnabled());
}

TEST_F(InterviewWindowTest, ARefusedEntryHoldsTheUserOnThePage) {
    open();
    // Enter on the box presses Next: the box's check runs first and refuses.
    box(InterviewBox::fedRate)->setFocus();
    box(InterviewBox::fedRate)->selectAll();
    for (QChar c : QStringLiteral("150")) key(box(InterviewBox::fedRate), 0, QString(c));
    key(box(InterviewBox::fedRate), Qt::Key_Return);
    EXPECT_EQ(messages(), std::vector<std::string>{"Tax Rate cannot exceed 100"});
    EXPECT_EQ(form->currentPage(), 1);
    EXPECT_TRUE(focused(InterviewBox::fedRate));
    // With the value shown again, Next moves on.
    key(box(InterviewBox::fedRate), Qt::Key_Return);
    EXPECT_EQ(form->currentPage(), 2);
}

// An entry that is taken with a warning, left for another page: the warning
// once, and the page changes, whether the focus left the box on the way (a
// click on Next, whose release the warning took) or the box was checked with
// the focus still in it (Enter, another tab) and left as the page went.
struct PageGesture {
    const char* what;
    std::function<void()> act;
    int page;  // the page afterwards
};

TEST_F(InterviewWindowTest, AnEntryWithAWarningWarnsOnceAsTheUserMovesOn) {
    const PageGesture gestures[] = {
        {"a click on Next", [this] { clickThroughMessage(find<QPushButton>("nextBtn"), prompter); }, 6},
        {"Enter", [this] { key(box(InterviewBox::ssStartAge), Qt::Key_Return); }, 6},
        {"another tab", [this] { toPage(2); }, 2},
    };
    for (const PageGesture& g : gestures) {
        open();
        toPage(5);
        QLineEdit* age = box(InterviewBox::ssStartAge);
        age->setFocus(Qt::TabFocusReason);
        age->setText("61.5");
        prompter.clear();
        g.act();
        QCoreApplication::processEvents();
        ASSERT_EQ(messages().size(), 1u) << g.what;
        EXPECT_TRUE(messages()[0].starts_with("The minimum age to begin receiving social security payments is 62."))
            << g.what;
        EXPECT_EQ(form->currentPage(), g.page) << g.what;
        EXPECT_FALSE(find<QPushButton>("nextBtn")->isDown()) << g.what;
        activatePlanner();
    }

    // Refused, the entry holds the user on the page.
    open();
    toPage(5);
    QLineEdit* age = box(InterviewBox::ssStartAge);
    age->setFocus(Qt::TabFocusReason);
    age->setText("abc");
    prompter.clear();
    auto* nextButton = find<QPushButton>("nextBtn");
    clickThroughMessage(nextButton, prompter);
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(form->currentPage(), 5);
    EXPECT_TRUE(focused(InterviewBox::ssStartAge));
    EXPECT_FALSE(nextButton->isDown());
}

TEST_F(InterviewWindowTest, CalculateBestAgeUpdatesBothBoxes) {
    open();
    toPage(5);
    type(InterviewBox::ssIncome, "18,000");
    type(InterviewBox::ssStartAge, "62");
    prompter.clear();
    prompter.push(PromptAnswer::Yes);
    click("ssAgeBtn");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].starts_with("Using your life expectancy of "));
    EXPECT_EQ(prompter.asked()[0].buttons, PromptButtons::YesNo);
    EXPECT_GT(ssSink.results, 0);
    EXPECT_NE(text(InterviewBox::ssStartAge), "62.00");
    EXPECT_NE(text(InterviewBox::ssIncome), "18,000");
    EXPECT_EQ(text(InterviewBox::ssStartAge), rules().displayText(InterviewBox::ssStartAge));
    EXPECT_EQ(text(InterviewBox::ssIncome), rules().displayText(InterviewBox::ssIncome));
    // The question names the new values the boxes now show.
    EXPECT_NE(
        messages()[0].find("at age " + text(InterviewBox::ssStartAge) + " would be $" + text(InterviewBox::ssIncome)),
        std::string::npos);
    EXPECT_TRUE(focused(InterviewBox::ssStartAge));

    // Answered No, nothing changes.
    const std::string age = text(InterviewBox::ssStartAge);
    const std::string amount = text(InterviewBox::ssIncome);
    prompter.push(PromptAnswer::No);
    click("ssAgeBtn");
    EXPECT_EQ(text(InterviewBox::ssStartAge), age);
    EXPECT_EQ(text(InterviewBox::ssIncome), amount);
}

TEST_F(InterviewWindowTest, SkipClosesAndWritesNothingToThePlan) {
    open();
    type(InterviewBox::fedRate, "40");
    type(InterviewBox::stateRate, "8");
    next();
    type(InterviewBox::k401Cash, "5000");
    const Plan before = doc.plan;
    const FinancialEvents events = doc.events;
    prompter.clear();
    click("cancelBtn");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(messages(), std::vector<std::string>{kSkipMessage});
    EXPECT_EQ(prompter.asked()[0].icon, PromptIcon::None);
    EXPECT_EQ(doc.plan.fedTaxRate, before.fedTaxRate);
    EXPECT_EQ(doc.plan.stateTaxRate, before.stateTaxRate);
    EXPECT_EQ(doc.plan.taxDefAssets, before.taxDefAssets);
    EXPECT_EQ(doc.plan.planDate, before.planDate);
    EXPECT_EQ(doc.events.eventCount, events.eventCount);
    EXPECT_TRUE(planner.recorder.calls.empty());
    EXPECT_TRUE(doc.app.planComplete);
    // What the page stored in the Interview's own record stays.
    EXPECT_EQ(doc.intvw.intvw401k, 5000);
    // The close box and the Planner's close do the same, once.
    form->show();
    prompter.clear();
    form->close();
    form->close();
    EXPECT_EQ(messages(), std::vector<std::string>{kSkipMessage});
}

TEST_F(InterviewWindowTest, CollegeEndBeforeItsStartIsRefused) {
    open();
    toPage(4);
    click("Option7");
    type(InterviewBox::clgFrom, "9/1/2015");
    prompter.clear();
    type(InterviewBox::clgTo, "2014");
    EXPECT_EQ(messages(), std::vector<std::string>{"End Date cannot be earlier than Start Date."});
    EXPECT_EQ(prompter.asked().back().title, "Event");
    EXPECT_EQ(text(InterviewBox::clgTo), "9/1/2015");
    EXPECT_TRUE(focused(InterviewBox::clgFrom));
}

TEST_F(InterviewWindowTest, EventGroupsEnableTheirBoxesWithYes) {
    open();
    toPage(4);
    EXPECT_FALSE(box(InterviewBox::mtgDate)->isEnabled());
    click("Option5");
    EXPECT_TRUE(box(InterviewBox::mtgDate)->isEnabled());
    EXPECT_TRUE(box(InterviewBox::mtgAmt)->isEnabled());
    EXPECT_FALSE(box(InterviewBox::clgFrom)->isEnabled());
    click("Option6");
    EXPECT_FALSE(box(InterviewBox::mtgAmt)->isEnabled());
}

TEST_F(InterviewWindowTest, DistributionsAtRetirementTakeTheRetirementAge) {
    open();
    toPage(5);
    // The new plan starts distributions at retirement.
    auto* check = find<QCheckBox>("Check1");
    ASSERT_TRUE(check->isChecked());
    EXPECT_FALSE(box(InterviewBox::distStartAge)->isEnabled());
    check->click();
    EXPECT_TRUE(box(InterviewBox::distStartAge)->isEnabled());
    type(InterviewBox::distStartAge, "67");
    check->click();
    EXPECT_FALSE(box(InterviewBox::distStartAge)->isEnabled());
    EXPECT_EQ(text(InterviewBox::distStartAge), text(InterviewBox::retirementAge));
    check->click();
    // Preserve greys the leftover amount without clearing it.
    type(InterviewBox::leftover, "25,000");
    click("Option3");
    EXPECT_FALSE(box(InterviewBox::leftover)->isEnabled());
    click("Option4");
    EXPECT_TRUE(box(InterviewBox::leftover)->isEnabled());
    EXPECT_EQ(text(InterviewBox::leftover), "25,000");
}

TEST_F(InterviewWindowTest, CreateYourOwnEventStartsTheWizardButNeverRetargetsTheEditor) {
    open();
    toPage(4);
    doc.events.curEvent = 3;
    click("eventBtn");
    EXPECT_EQ(editor.wizardShows, 1);
    EXPECT_EQ(doc.events.curEvent, 0);
    // The editor open on an existing event is only brought forward.
    editor.visible = true;
    doc.events.curEvent = 2;
    click("eventBtn");
    EXPECT_EQ(editor.wizardShows, 1);
    EXPECT_EQ(editor.shows, 1);
    EXPECT_EQ(doc.events.curEvent, 2);
    // Without an editor the button is disabled.
    makeForm(nullptr, kTestSsAddress);
    open();
    EXPECT_FALSE(find<QWidget>("eventBtn")->isEnabled());
}

// An Inheritance made through "Create your own Event..." and its wizard: back
// in the Interview its group reads "Yes" with the event's figures, and Finish
// keeps the event.
TEST_F(InterviewWindowTest, AnEventMadeWithTheWizardShowsOnThePageAndOutlivesFinish) {
    const Date day = makeDate(2030, 1, 1);
    editor.wizardFinishes = [this, day] { testplans::addEvent(doc, "Inheritance", 50000, 0, day, day); };
    open();
    toPage(4);
    ASSERT_TRUE(find<QRadioButton>("Option10")->isChecked());
    click("eventBtn");
    ASSERT_EQ(doc.events.findEvent("Inheritance"), 1);
    editor.visible = false;
    activatePlanner();
    form->activateWindow();
    QCoreApplication::processEvents();
    ASSERT_TRUE(form->isActiveWindow());
    EXPECT_TRUE(find<QRadioButton>("Option9")->isChecked());
    EXPECT_TRUE(box(InterviewBox::ihtAmt)->isEnabled());
    EXPECT_EQ(text(InterviewBox::ihtAmt), "50,000");
    EXPECT_EQ(text(InterviewBox::ihtDate), "1/1/2030");
    EXPECT_EQ(form->currentPage(), 4);

    next();
    next();
    ASSERT_EQ(form->currentPage(), 6);
    finish();
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(doc.events.findEvent("Inheritance"), 1);
    EXPECT_EQ(doc.events.evGeneric[1], 50000);
}

TEST_F(InterviewWindowTest, SocialSecurityLinkOpensTheCalculatorPage) {
    open();
    toPage(5);
    box(InterviewBox::ssIncome)->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(find<QWidget>("helpLabel3")->isHidden());
    EXPECT_NE(label("helpLabel2").find("1-800-772-1213"), std::string::npos);
    Q_EMIT find<QLabel>("helpLabel3")->linkActivated("link");
    click("ssLinkBtn");
    EXPECT_EQ(launcher.opened(), (std::vector<std::string>{kTestSsAddress, kTestSsAddress}));
    // Changing the page hides the link again.
    toPage(6);
    EXPECT_TRUE(find<QWidget>("helpLabel3")->isHidden());

    // Without an address the button and the link are not shown.
    makeForm(&editor, "");
    open();
    toPage(5);
    box(InterviewBox::ssIncome)->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(find<QWidget>("ssLinkBtn")->isHidden());
    EXPECT_TRUE(find<QWidget>("helpLabel3")->isHidden());
    EXPECT_NE(label("helpLabel2").find("1-800-772-1213."), std::string::npos);
}

TEST_F(InterviewWindowTest, HelpOpensTheContentsAndF1TheBoxTopic) {
    open();
    click("helpBtn");
    // A box without a topic of its own opens the Interview's, as does F1
    // anywhere else in the window.
    box(InterviewBox::name)->setFocus(Qt::TabFocusReason);
    key(box(InterviewBox::name), Qt::Key_F1);
    key(find<QWidget>("nextBtn"), Qt::Key_F1);
    toPage(3);
    box(InterviewBox::retirementAge)->setFocus(Qt::TabFocusReason);
    key(box(InterviewBox::retirementAge), Qt::Key_F1);
    box(InterviewBox::contrib401k)->setFocus(Qt::TabFocusReason);
    key(box(InterviewBox::contrib401k), Qt::Key_F1);
    EXPECT_EQ(help.shown(), (std::vector<int>{1, 1, 1, 13, 25}));
}

TEST_F(InterviewWindowTest, FocusShowsEachControlsHelp) {
    open();
    box(InterviewBox::lifeExpectancy)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(label("helpLabel"),
              "Enter the age you expect to live to.  The Statistical Estimate button sets this value using an IRS "
              "table.");
    find<QWidget>("OptionJoint")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(label("helpLabel"), kFilingHelp);
    toPage(2);
    click("calcRORYes");
    box(InterviewBox::k401Stocks)->setFocus(Qt::TabFocusReason);
    EXPECT_NE(label("helpLabel").find("the stock portions of all 401k accounts"), std::string::npos);
    find<QWidget>("nextBtn")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(label("helpLabel"), "");
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

TEST_F(InterviewWindowTest, ComingBackFromThePlannerShowsThePageAgainAndKeepsWhatWasTyped) {
    testplans::addEvent(doc, "Mortgage Payments", -12000, 0, kToday, makeDate(2025, 1, 1));
    open();
    toPage(4);
    EXPECT_TRUE(find<QRadioButton>("Option5")->isChecked());
    EXPECT_EQ(text(InterviewBox::mtgAmt), "12,000");
    type(InterviewBox::mtgAmt, "15,000");
    box(InterviewBox::mtgDate)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(label("helpLabel"), "Enter the expected date the mortgage payments will end.");
    activatePlanner();
    form->activateWindow();
    QCoreApplication::processEvents();
    ASSERT_TRUE(form->isActiveWindow());
    EXPECT_EQ(label("helpLabel"), pageHelpText(5));
    // The named events are not read again: what was typed stays.
    EXPECT_EQ(text(InterviewBox::mtgAmt), "15,000");
    EXPECT_EQ(form->currentPage(), 4);
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

TEST_F(InterviewWindowTest, TabGoesDownEachPageInTheOrderOfItsRows) {
    // The next control that Tab stops at.
    auto after = [this](const char* name) {
        QWidget* w = find<QWidget>(name)->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
        return w->objectName().toStdString();
    };
    EXPECT_EQ(after("Text1"), "Text18");
    EXPECT_EQ(after("Text3"), "lifeExpBtn");
    EXPECT_EQ(after("OptionHoH"), "Text19");
    EXPECT_EQ(after("Text15"), "Text9");  // along the row: Cash, Stocks, Bonds
    EXPECT_EQ(after("Text12"), "Text16");
    EXPECT_EQ(after("Text47"), "Grid2");
    EXPECT_EQ(after("Check1"), "Text57");
    EXPECT_EQ(after("Text5"), "ssLinkBtn");
    EXPECT_EQ(after("rothAmtTxt"), "eventBtn");
}

}  // namespace
}  // namespace kv::test
