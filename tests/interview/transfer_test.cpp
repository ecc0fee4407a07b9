// The whole Interview answered under each entry method and transferred: the
// plan's totals, return, tax rates, income, expenses and the four named
// events against values worked out by hand, and the plan left unsolved.

#include <gtest/gtest.h>

#include "interview_fixture.h"
#include "transferred_answers.h"
#include "planfile/planfile_test_support.h"
#include "planner/rules/planner_rules.h"

namespace kv::test {
namespace {


class TransferTest : public InterviewTest {
protected:
    void SetUp() override {
        doc.mix.stockROI = 10;
        doc.mix.bondROI = 5;
        doc.mix.cashROI = 3;
        rules->load();
    }

    // A box typed into and left.
    void type(InterviewBox box, const std::string& text) {
        rules->textChanged(box);
        enter(box, text);
    }
    void type(const std::vector<Answer>& answers) {
        for (const Answer& a : answers) type(a.box, a.text);
    }

    // Pages 1, 3 to 6 as a working person answers them (page 2 is the test's).
    void answerPersonalPage() {
        type(kPersonalAnswers);
        rules->setFilingStatus(1);
        type(kRothBasisAnswer.box, kRothBasisAnswer.text);
    }
    void answerContributionsPage() { type(kContributionAnswers); }
    void answerEventsPage(const std::string& collegeAmount) {
        rules->setEventAnswer(EventGroup::Mortgage, true);
        type(kMortgageAnswers);
        rules->setEventAnswer(EventGroup::College, true);
        type(collegeAnswers(collegeAmount));
        rules->setEventAnswer(EventGroup::Inheritance, true);
        type(kInheritanceAnswers);
    }
    void answerIncomePage() {
        rules->check1Click(false);
        rules->setPreserve(false);
        type(kIncomeAnswers);
    }
    void answerExpensesPage() { type(kExpenseAnswers); }

    bool transfer() { return rules->pasteToPlanner(host); }

    void expectCommonAnswers() { expectTransferredAnswers(doc, host.calls); }
    void expectEvents(const std::vector<ExpectedEvent>& expected) { expectNamedEvents(doc, expected); }

    RecordingTransferHost host{doc, kToday};
};

TEST_F(TransferTest, CategoryTotalsEntry) {
    answerPersonalPage();
    rules->calcRORNoClick();
    type(kCategoryAssets);
    answerContributionsPage();
    answerEventsPage("10000");
    answerIncomePage();
    answerExpensesPage();
    ASSERT_TRUE(rules->finish().text.find("default values") != std::string::npos);
    ASSERT_TRUE(transfer());

    expectCommonAnswers();
    expectCategoryTotalsTransferred(doc);

    // Opening the Interview again fills it from the plan.
    reload();
    rules->load();
    EXPECT_TRUE(st().doneMode);
    EXPECT_EQ(rules->displayText(InterviewBox::name), "Pat Doe");
    EXPECT_EQ(rules->displayText(InterviewBox::fedRate), "22.00");
    EXPECT_EQ(rules->displayText(InterviewBox::stateRate), "6.00");
    EXPECT_EQ(rules->displayText(InterviewBox::retirementAge), "63.00");
    EXPECT_EQ(rules->displayText(InterviewBox::lifeExpectancy), "90.00");
    EXPECT_EQ(rules->displayText(InterviewBox::distStartAge), "65.00");
    EXPECT_EQ(rules->displayText(InterviewBox::ssIncome), "18,000");
    EXPECT_EQ(rules->displayText(InterviewBox::ssStartAge), "66.00");
    EXPECT_EQ(rules->displayText(InterviewBox::leftover), "25,000");
    EXPECT_EQ(rules->displayText(InterviewBox::pension), "6,000");
    EXPECT_EQ(rules->displayText(InterviewBox::otherIncome), "4,000");
    EXPECT_EQ(rules->displayText(InterviewBox::k401Cash), "100,000");
    EXPECT_EQ(rules->displayText(InterviewBox::contribDebt), "-1,000");
    EXPECT_EQ(rules->displayText(InterviewBox::mtgDate), "1/1/2025");
    EXPECT_EQ(rules->displayText(InterviewBox::mtgAmt), "12,000");
    EXPECT_EQ(rules->displayText(InterviewBox::clgFrom), "9/1/2015");
    EXPECT_EQ(rules->displayText(InterviewBox::clgTo), "5/31/2019");
    EXPECT_EQ(rules->displayText(InterviewBox::clgAmt), "10,000");
    EXPECT_EQ(rules->displayText(InterviewBox::ihtDate), "1/1/2030");
    EXPECT_EQ(rules->displayText(InterviewBox::ihtAmt), "50,000");
    EXPECT_EQ(rules->totalText(), "33,000");
    EXPECT_TRUE(st().eventYes[groupIndex(EventGroup::College)]);
    EXPECT_FALSE(st().eventYes[groupIndex(EventGroup::Roth)]);
    EXPECT_EQ(st().filingStatus, 1);
    EXPECT_FALSE(st().distAtRetirement);
    EXPECT_FALSE(st().retired);
}

TEST_F(TransferTest, SplitEntryComputesTheReturnFromTheAssetMix) {
    answerPersonalPage();
    rules->calcRORYesClick();
    type(kSplitAssets);
    answerContributionsPage();
    answerEventsPage("50000");
    answerIncomePage();
    answerExpensesPage();
    ASSERT_TRUE(transfer());

    expectCommonAnswers();
    expectSplitAssetsTransferred(doc);
}

TEST_F(TransferTest, KeepingThePlannersReturnLeavesBothReturns) {
    rules->calcRORYesClick();
    type(InterviewBox::k401Stocks, "60,000");
    rules->setKeepPlannerRoi(true);
    ASSERT_TRUE(transfer());
    EXPECT_EQ(doc.plan.preROI, 8);
    EXPECT_EQ(doc.plan.postROI, 6);
    EXPECT_EQ(doc.plan.taxDefAssets, 60000.0f);
}

TEST_F(TransferTest, ImportedAssetListForARetiredPerson) {
    TempFolder dir;
    const std::string path = dir.file("assets.csv");
    writeAssetFile(path, kAssetListRows);
    answerPersonalPage();
    rules->setRetired(true);
    EXPECT_EQ(rules->next().page, 2);
    RecordingAssetHost assetHost;
    ASSERT_TRUE(rules->importAssets(path, assetHost));
    EXPECT_EQ(rules->next().page, 4);  // the contributions page is passed over
    answerEventsPage("10000");
    rules->setEventAnswer(EventGroup::Roth, true);
    type(InterviewBox::rothDate, "2012");
    type(InterviewBox::rothAmt, "20,000");
    answerIncomePage();
    answerExpensesPage();
    ASSERT_TRUE(rules->finish().text.find("current asset mix") != std::string::npos);
    ASSERT_TRUE(transfer());

    expectCommonAnswers();
    expectAssetListTransferred(doc);

    // The assets page shows the list again on the next opening.
    reload();
    rules->load();
    rules->selectTab(2);
    EXPECT_EQ(rules->grid().cell(5, kColName), "Credit card");
    EXPECT_EQ(rules->grid().cell(5, kColValue), "-4,000");
    EXPECT_TRUE(st().retired);
}

TEST_F(TransferTest, AccountListNamingAMissing72tAccountIsReported) {
    doc.alg.seppAccounts = "Spouse    Sold Annuity";
    doc.accounts.acctCount = "1";
    doc.accounts.acctName[1] = "IRA";
    doc.accounts.acctValue[1] = "10,000";
    doc.accounts.acctOwner[1] = "You";
    doc.accounts.acctTaxType[1] = "Traditional IRA";
    doc.accounts.acctAlloc[1] = "Cash";
    testplans::deriveProjectionFactors(engine);
    rules->calcRORAssetClick();
    ASSERT_TRUE(transfer());
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_TRUE(prompter.asked()[0].text.starts_with("The 72(t) account \"Sold Annuity\" of Spouse chosen in the "
                                                     "Algorithm Settings is not in the asset list"));
    EXPECT_EQ(doc.alg.seppShare, 0);
}

TEST_F(TransferTest, CancellingMakeCurrentsQuestionWritesNothing) {
    answerPersonalPage();
    answerContributionsPage();
    answerEventsPage("10000");
    answerExpensesPage();
    const Plan before = doc.plan;
    const int filing = doc.controls.filingStatus;
    host.confirm = false;
    EXPECT_FALSE(transfer());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"confirmMakeCurrent"}));
    // What was typed on the Planner and not left is the plan's all the same.
    EXPECT_EQ(host.plannerEditsFinished, 1);
    EXPECT_EQ(doc.plan.planName, before.planName);
    EXPECT_EQ(doc.plan.fedTaxRate, before.fedTaxRate);
    EXPECT_EQ(doc.plan.taxDefContrib, before.taxDefContrib);
    EXPECT_EQ(doc.plan.goalIncome, before.goalIncome);
    EXPECT_EQ(doc.plan.yearsToRet, before.yearsToRet);
    EXPECT_EQ(doc.controls.filingStatus, filing);
    EXPECT_EQ(doc.events.eventCount, 0);
    EXPECT_FALSE(doc.app.interviewDone);
    EXPECT_TRUE(doc.app.planComplete);
}

TEST_F(TransferTest, NamedEventsMustAllFitTheEventTable) {
    for (int i = 1; i <= 39; ++i) testplans::addEvent(doc, "Event " + std::to_string(i), -100, 0, kToday, kToday);
    reload();
    rules->load();
    answerEventsPage("10000");  // three new events: 42 in all
    const Plan before = doc.plan;
    EXPECT_FALSE(transfer());
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].text,
              "The Interview's Financial Events do not fit the plan, which holds at most 41 events.  Delete 1 event "
              "on the Planner, then finish the Interview again.");
    EXPECT_EQ(prompter.asked()[0].icon, PromptIcon::Exclamation);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(doc.events.eventCount, 39);
    EXPECT_EQ(doc.plan.planDate, before.planDate);

    // A named event answered "No" makes room: it goes before the new ones come.
    testplans::addEvent(doc, "Roth Conversion", 0, 0, kToday, kToday);
    doc.events.evName[1] = "Event gone";
    doc.events.curEvent = 1;
    doc.events.deleteEvent();  // 39 again, the Roth one among them
    reload();
    rules->load();
    answerEventsPage("10000");
    rules->setEventAnswer(EventGroup::Roth, false);
    ASSERT_TRUE(transfer());
    EXPECT_EQ(doc.events.eventCount, 41);
    EXPECT_EQ(doc.events.findEvent("Roth Conversion"), 0);
    EXPECT_EQ(doc.events.evName[39], "Mortgage Payments");
    EXPECT_EQ(doc.events.evName[41], "Inheritance");
}

TEST_F(TransferTest, ExistingNamedEventsAreStoredOnlyWhenEditedAndDeletedWhenAnsweredNo) {
    EventFields f;
    f.name = "Inheritance";
    f.generic = 1000;
    f.start = f.end = makeDate(2020, 1, 1);
    f.note = "from aunt";
    doc.events.appendEvent(f);
    f.name = "College Expenses";
    f.generic = -5000;
    f.note = "";
    doc.events.appendEvent(f);
    f.name = "Mortgage Payments";
    doc.events.appendEvent(f);
    reload();
    rules->load();
    // The mortgage question is answered "Yes" by the filling, but never edited: left alone.
    type(InterviewBox::ihtAmt, "75,000");
    rules->setEventAnswer(EventGroup::College, false);
    ASSERT_TRUE(transfer());
    const FinancialEvents& ev = doc.events;
    ASSERT_EQ(ev.eventCount, 2);
    EXPECT_EQ(ev.evName[1], "Inheritance");
    EXPECT_EQ(ev.evGeneric[1], 75000);
    EXPECT_EQ(ev.evNote[1], "from aunt");
    EXPECT_EQ(ev.evName[2], "Mortgage Payments");
    EXPECT_EQ(ev.evGeneric[2], -5000);
}

// Events named like the page's groups, made while the Interview is open (the
// wizard of "Create your own Event..." names its Inheritance, Roth Conversion
// and College Expenses so): an activation shows them in the groups the user
// left alone, and Finish never deletes an event the page did not show.
TEST_F(TransferTest, NamedEventsMadeWhileTheInterviewIsOpenSurviveFinish) {
    const Date day = makeDate(2030, 1, 1);
    rules->setEventAnswer(EventGroup::Roth, false);  // the user's own "No"
    testplans::addEvent(doc, "Inheritance", 50000, 0, day, day);
    EventFields roth;
    roth.name = "Roth Conversion";
    roth.taxDef = -20000;
    roth.taxFree = 20000;
    roth.start = roth.end = day;
    doc.events.appendEvent(roth);

    rules->activate();
    const int inheritance = groupIndex(EventGroup::Inheritance);
    EXPECT_TRUE(st().eventYes[inheritance]);
    EXPECT_FALSE(st().eventEdited[inheritance]);
    EXPECT_EQ(rules->displayText(InterviewBox::ihtAmt), "50,000");
    EXPECT_EQ(rules->displayText(InterviewBox::ihtDate), "1/1/2030");
    EXPECT_TRUE(rules->boxEnabled(InterviewBox::ihtAmt));
    // The group the user answered keeps the answer.
    EXPECT_FALSE(st().eventYes[groupIndex(EventGroup::Roth)]);
    // Made after the last activation: the page never showed it.
    testplans::addEvent(doc, "Mortgage Payments", -12000, 0, kToday, day);

    ASSERT_TRUE(transfer());
    const FinancialEvents& ev = doc.events;
    ASSERT_EQ(ev.eventCount, 3);
    const int i = ev.findEvent("Inheritance");
    ASSERT_GT(i, 0);
    EXPECT_EQ(ev.evGeneric[i], 50000);
    const int r = ev.findEvent("Roth Conversion");
    ASSERT_GT(r, 0);
    EXPECT_EQ(ev.evTaxFree[r], 20000);
    EXPECT_GT(ev.findEvent("Mortgage Payments"), 0);
}

// An activation reads again the events of the groups the user has not
// touched, also an event changed or deleted on the Planner in the meantime;
// a group whose event is gone is no longer one that "No" deletes.
TEST_F(TransferTest, ActivationFollowsThePlansEventsInUntouchedGroups) {
    const Date day = makeDate(2030, 1, 1);
    testplans::addEvent(doc, "Inheritance", 50000, 0, day, day);
    testplans::addEvent(doc, "Mortgage Payments", -12000, 0, kToday, day);
    reload();
    rules->load();
    doc.events.evGeneric[1] = 60000;
    rules->activate();
    EXPECT_EQ(rules->displayText(InterviewBox::ihtAmt), "60,000");

    doc.events.curEvent = 2;
    doc.events.deleteEvent();
    rules->activate();
    rules->setEventAnswer(EventGroup::Mortgage, false);
    testplans::addEvent(doc, "Mortgage Payments", -9000, 0, kToday, day);  // made anew, never shown
    ASSERT_TRUE(transfer());
    EXPECT_GT(doc.events.findEvent("Mortgage Payments"), 0);
    EXPECT_GT(doc.events.findEvent("Inheritance"), 0);
}

// The college total grows at the rate as entered whether today's or future
// dollars are shown (future dollars hold the plan's own rate at 0): 4 years
// of 10,000 at 3.1 % is 41,240, more than the 40,500 tax-deferred, so the
// college is paid from the generic amount in both.
TEST_F(TransferTest, CollegeIsPaidFromTheSameMoneyInBothDollarModes) {
    for (const bool future : {false, true}) {
        SCOPED_TRACE(future ? "future dollars" : "today's dollars");
        testplans::newDefaultPlan(doc, kBirth, kToday);
        if (future) chooseFutureDollars(engine);
        ASSERT_EQ(doc.plan.inflation, future ? 0.0f : 3.1f);
        reload();
        rules->load();
        rules->calcRORNoClick();
        type(InterviewBox::k401Cash, "40,500");
        rules->setEventAnswer(EventGroup::College, true);
        type(collegeAnswers("10,000"));
        ASSERT_TRUE(transfer());
        const int i = doc.events.findEvent("College Expenses");
        ASSERT_GT(i, 0);
        EXPECT_EQ(doc.events.evGeneric[i], -10000);
        EXPECT_EQ(doc.events.evTaxDef[i], 0);
    }
}

// "(All Accounts)" of an owner whose "401k Loan" is larger than the IRA: the
// 72(t) share is none of the balance, never a negative one.
TEST_F(TransferTest, AnOwnersLoanLargerThanItsAccountsLeavesNo72tShare) {
    addAccount(doc, "IRA", "10,000", "You", "Traditional IRA", "Stocks", "0");
    addAccount(doc, "Plan loan", "-50,000", "You", "401k Loan", "Cash", "0");
    addAccount(doc, "Spouse IRA", "200,000", "Spouse", "Traditional IRA", "Stocks", "0");
    doc.alg.seppAccounts = "You          (All Accounts)";
    doc.alg.seppShare = 0.5f;
    testplans::deriveProjectionFactors(engine);
    rules->calcRORAssetClick();
    ASSERT_TRUE(transfer());
    EXPECT_EQ(doc.plan.taxDefAssets, 160000.0f);
    EXPECT_EQ(doc.alg.seppShare, 0.0f);
}

TEST_F(TransferTest, AYesWithoutEditsCreatesNoEvent) {
    rules->setEventAnswer(EventGroup::Mortgage, true);
    ASSERT_TRUE(transfer());
    EXPECT_EQ(doc.events.eventCount, 0);
}

TEST_F(TransferTest, PlanNameTakesTheInterviewNameOnlyInPlaceOfNoneOrAnonymous) {
    doc.plan.planName = "Retirement";
    type(InterviewBox::name, "Pat");
    ASSERT_TRUE(transfer());
    EXPECT_EQ(doc.plan.planName, "Retirement");
    doc.plan.planName = "";
    host.calls.clear();
    ASSERT_TRUE(transfer());
    EXPECT_EQ(doc.plan.planName, "Pat");
}

// A retired person's plan has no Pre-Retirement half, so it has the other
// one, also when the Planner had it switched off.
TEST_F(TransferTest, ARetiredPersonsPlanKeepsItsPostRetirementHalf) {
    doc.controls.postToggle = 0;
    rules->setRetired(true);
    ASSERT_TRUE(transfer());
    EXPECT_EQ(doc.controls.preToggle, 0);
    EXPECT_EQ(doc.controls.postToggle, 1);
}

TEST_F(TransferTest, PreserveIsSelectedOnThePlanner) {
    rules->setPreserve(true);
    ASSERT_TRUE(transfer());
    EXPECT_FALSE(doc.controls.consume);
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "preserve"), host.calls.end());
}

}  // namespace
}  // namespace kv::test
