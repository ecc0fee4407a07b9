// The whole Interview answered under each entry method and transferred: the
// plan's totals, return, tax rates, income, expenses and the four named
// events against values worked out by hand, and the plan left unsolved.

#include <gtest/gtest.h>

#include "interview_fixture.h"
#include "planfile/planfile_test_support.h"

namespace kv::test {
namespace {

const std::vector<std::string> kTransferSteps = {"confirmMakeCurrent", "busy",        "showPlannerOptions",
                                                  "consume",            "makeCurrent", "idle",
                                                  "initFields",         "processPendingEvents"};

class TransferTest : public InterviewTest {
protected:
    void SetUp() override {
        doc.mix.stockROI = 10;
        doc.mix.bondROI = 5;
        doc.mix.cashROI = 3;
        rules->load();
    }

    // A box typed into and left.
    void type(BoxId box, const std::string& text) {
        rules->textChanged(box);
        enter(box, text);
    }

    // Pages 1, 3 to 6 as a working person answers them (page 2 is the test's).
    void answerPersonalPage() {
        type(BoxId::name, "Pat Doe");
        type(BoxId::lifeExpectancy, "90");
        rules->setFilingStatus(1);
        type(BoxId::fedRate, "22");
        type(BoxId::stateRate, "6");
        type(BoxId::rothBasis, "12,000");
    }
    void answerContributionsPage() {
        type(BoxId::contrib401k, "10,000");
        type(BoxId::contribIRA, "4,000");
        type(BoxId::contribOtherTD, "1,000");
        type(BoxId::contribCash, "2,000");
        type(BoxId::contribFunds, "3,000");
        type(BoxId::contribOtherTaxable, "500");
        type(BoxId::contribDebt, "-1,000");
        type(BoxId::contribRoth, "5,000");
        type(BoxId::contribHome, "6,000");
        type(BoxId::contribLife, "1,000");
        type(BoxId::retirementAge, "63");
    }
    void answerEventsPage(const std::string& collegeAmount) {
        rules->setEventAnswer(EventGroup::Mortgage, true);
        type(BoxId::mtgDate, "1/1/2025");
        type(BoxId::mtgAmt, "12,000");
        rules->setEventAnswer(EventGroup::College, true);
        type(BoxId::clgFrom, "9/1/2015");
        type(BoxId::clgTo, "5/31/2019");
        type(BoxId::clgAmt, collegeAmount);
        rules->setEventAnswer(EventGroup::Inheritance, true);
        type(BoxId::ihtDate, "2030");
        type(BoxId::ihtAmt, "50000");
    }
    void answerIncomePage() {
        rules->check1Click(false);
        type(BoxId::distStartAge, "65");
        rules->setPreserve(false);
        type(BoxId::leftover, "25,000");
        type(BoxId::pension, "6,000");
        type(BoxId::otherIncome, "4,000");
        type(BoxId::ssIncome, "18,000");
        type(BoxId::ssStartAge, "66");
    }
    void answerExpensesPage() {
        type(BoxId::foodMo, "1,000");
        type(BoxId::utilitiesMo, "300");
        type(BoxId::housingMo, "1,200");
        type(BoxId::travelYr, "3,000");
    }

    bool transfer() { return rules->pasteToPlanner(host); }

    // What every transfer of these pages writes whatever the entry method.
    void expectCommonAnswers() {
        const Plan& p = doc.plan;
        EXPECT_EQ(p.planName, "Pat Doe");
        EXPECT_EQ(p.fedTaxRate, 28.0f);
        EXPECT_EQ(p.stateTaxRate, 6.0f);
        EXPECT_EQ(p.ssIncome, 18000.0f);
        EXPECT_EQ(p.ssAge, 66.0f);
        EXPECT_EQ(p.distStartAge, 65);
        EXPECT_EQ(p.distYears, 25);
        EXPECT_EQ(p.endAssets, 25000);
        EXPECT_EQ(p.rothContrib, 12000.0f);
        EXPECT_EQ(p.otherIncome, 10000);
        EXPECT_EQ(p.goalIncome, 33000);  // 12 x (1,000 + 300 + 1,200) + 3,000
        EXPECT_EQ(doc.controls.filingStatus, 1);
        EXPECT_EQ(doc.controls.consume, true);
        EXPECT_EQ(p.distAtRet, 0);
        EXPECT_EQ(doc.controls.deathText, "90");
        EXPECT_EQ(p.birthDate, kBirth);
        EXPECT_EQ(p.curAge, static_cast<float>(kAge));
        EXPECT_EQ(p.planDate, kToday);
        // Unsolved, through Make Current, after everything was written.
        EXPECT_FALSE(doc.app.planComplete);
        EXPECT_TRUE(doc.app.interviewDone);
        EXPECT_EQ(host.calls, kTransferSteps);
    }

    struct ExpectedEvent {
        std::string name;
        float generic, taxDef, taxable, taxFree;
        Date start, end;
        bool inflAdj, taxed;
    };
    void expectEvents(const std::vector<ExpectedEvent>& expected) {
        const FinancialEvents& ev = doc.events;
        ASSERT_EQ(ev.eventCount, static_cast<short>(expected.size()));
        for (std::size_t k = 0; k < expected.size(); ++k) {
            const ExpectedEvent& x = expected[k];
            const int i = static_cast<int>(k) + 1;
            SCOPED_TRACE(x.name);
            EXPECT_EQ(ev.evName[i], x.name);
            EXPECT_EQ(ev.evGeneric[i], x.generic);
            EXPECT_EQ(ev.evTaxDef[i], x.taxDef);
            EXPECT_EQ(ev.evTaxable[i], x.taxable);
            EXPECT_EQ(ev.evTaxFree[i], x.taxFree);
            EXPECT_EQ(ev.evStart[i], x.start);
            EXPECT_EQ(ev.evEnd[i], x.end);
            EXPECT_EQ(ev.evInflAdj[i], x.inflAdj);
            EXPECT_EQ(ev.evTaxed[i], x.taxed);
            EXPECT_FALSE(ev.evPenalty[i]);
            EXPECT_FALSE(ev.evToDeath[i]);
            EXPECT_FALSE(ev.evFutureDollars[i]);
            EXPECT_EQ(ev.evInflType[i], 0);
            EXPECT_FALSE(ev.evOff[i]);
            EXPECT_EQ(ev.evNote[i], "");
        }
    }

    RecordingTransferHost host{doc, kToday};
};

TEST_F(TransferTest, CategoryTotalsEntry) {
    answerPersonalPage();
    rules->calcRORNoClick();
    type(BoxId::k401Cash, "100,000");
    type(BoxId::iraCash, "50,000");
    type(BoxId::otherTDCash, "10,000");
    type(BoxId::cashCDs, "20,000");
    type(BoxId::funds, "30,000");
    type(BoxId::debts, "5,000");  // held as -5,000
    type(BoxId::otherTaxableCash, "1,000");
    type(BoxId::rothCash, "15,000");
    type(BoxId::muni, "8,000");
    type(BoxId::homeEquity, "100,000");
    type(BoxId::lifeEquity, "2,000");
    type(BoxId::otherTFCash, "500");
    answerContributionsPage();
    answerEventsPage("10000");
    answerIncomePage();
    answerExpensesPage();
    ASSERT_TRUE(rules->finish().text.find("default values") != std::string::npos);
    ASSERT_TRUE(transfer());

    expectCommonAnswers();
    const Plan& p = doc.plan;
    EXPECT_EQ(p.taxDefAssets, 160000.0f);   // 100,000 + 50,000 + 10,000
    EXPECT_EQ(p.taxableAssets, 46000.0f);   // 30,000 + 20,000 + 1,000 - 5,000
    EXPECT_EQ(p.taxFreeAssets, 125500.0f);  // 100,000 + 15,000 + 2,000 + 500 + 8,000
    EXPECT_EQ(p.debtTotal, 0.0f);           // category entry leaves the debt total
    EXPECT_EQ(p.taxDefContrib, 15000);      // 4,000 + 10,000 + 1,000
    EXPECT_EQ(p.taxableContrib, 4500);      // 3,000 + 2,000 + 500 - 1,000
    EXPECT_EQ(p.taxFreeContrib, 12000);     // 5,000 + 6,000 + 1,000
    EXPECT_EQ(p.preROI, 8);                 // the Planner's returns stay
    EXPECT_EQ(p.postROI, 6);
    EXPECT_FLOAT_EQ(static_cast<float>(p.yearsToRet), static_cast<float>(63 - p.curAge));
    EXPECT_EQ(doc.controls.preToggle, 1);
    // College: 1,368 days is 4 years; 4 x 1.031 x 10,000 = 41,240 is below the
    // tax-deferred assets, which pay for it.
    expectEvents({
        {"Mortgage Payments", -12000, 0, 0, 0, kToday, makeDate(2025, 1, 1), false, true},
        {"College Expenses", 0, -10000, 0, 0, makeDate(2015, 9, 1), makeDate(2019, 5, 31), true, true},
        {"Inheritance", 50000, 0, 0, 0, makeDate(2030, 1, 1), makeDate(2030, 1, 1), false, false},
    });

    // Opening the Interview again fills it from the plan.
    reload();
    rules->load();
    EXPECT_TRUE(st().doneMode);
    EXPECT_EQ(rules->displayText(BoxId::name), "Pat Doe");
    EXPECT_EQ(rules->displayText(BoxId::fedRate), "22.00");
    EXPECT_EQ(rules->displayText(BoxId::stateRate), "6.00");
    EXPECT_EQ(rules->displayText(BoxId::retirementAge), "63.00");
    EXPECT_EQ(rules->displayText(BoxId::lifeExpectancy), "90.00");
    EXPECT_EQ(rules->displayText(BoxId::distStartAge), "65.00");
    EXPECT_EQ(rules->displayText(BoxId::ssIncome), "18,000");
    EXPECT_EQ(rules->displayText(BoxId::ssStartAge), "66.00");
    EXPECT_EQ(rules->displayText(BoxId::leftover), "25,000");
    EXPECT_EQ(rules->displayText(BoxId::pension), "6,000");
    EXPECT_EQ(rules->displayText(BoxId::otherIncome), "4,000");
    EXPECT_EQ(rules->displayText(BoxId::k401Cash), "100,000");
    EXPECT_EQ(rules->displayText(BoxId::contribDebt), "-1,000");
    EXPECT_EQ(rules->displayText(BoxId::mtgDate), "1/1/2025");
    EXPECT_EQ(rules->displayText(BoxId::mtgAmt), "12,000");
    EXPECT_EQ(rules->displayText(BoxId::clgFrom), "9/1/2015");
    EXPECT_EQ(rules->displayText(BoxId::clgTo), "5/31/2019");
    EXPECT_EQ(rules->displayText(BoxId::clgAmt), "10,000");
    EXPECT_EQ(rules->displayText(BoxId::ihtDate), "1/1/2030");
    EXPECT_EQ(rules->displayText(BoxId::ihtAmt), "50,000");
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
    type(BoxId::k401Stocks, "60,000");
    type(BoxId::k401Bonds, "30,000");
    type(BoxId::k401Cash, "10,000");
    type(BoxId::iraStocks, "40,000");
    type(BoxId::iraBonds, "10,000");
    type(BoxId::cashCDs, "20,000");
    type(BoxId::fundsStocks, "25,000");
    type(BoxId::fundsBonds, "5,000");
    type(BoxId::debts, "-5,000");
    type(BoxId::rothStocks, "15,000");
    type(BoxId::muniBonds, "8,000");
    answerContributionsPage();
    answerEventsPage("50000");
    answerIncomePage();
    answerExpensesPage();
    ASSERT_TRUE(transfer());

    expectCommonAnswers();
    const Plan& p = doc.plan;
    EXPECT_EQ(p.taxDefAssets, 150000.0f);  // 60,000 + 30,000 + 10,000 + 40,000 + 10,000
    EXPECT_EQ(p.taxableAssets, 45000.0f);  // 20,000 + 25,000 + 5,000 - 5,000
    EXPECT_EQ(p.taxFreeAssets, 23000.0f);  // 15,000 + 8,000
    EXPECT_EQ(p.debtTotal, 5000.0f);
    EXPECT_EQ(p.taxDefContrib, 15000);
    // Stocks 140,000, bonds 53,000 (municipal bonds included), cash 30,000:
    // (10 x 140,000 + 5 x 53,000 + 3 x 30,000) / 223,000.
    EXPECT_NEAR(p.preROI, 1755.0 / 223.0, 1e-5);
    EXPECT_EQ(p.postROI, p.preROI);
    EXPECT_NEAR(doc.mix.stockPct, 14000.0 / 223.0, 1e-4);
    // College: 4 x 1.031 x 50,000 = 206,200 is at least the tax-deferred
    // assets, so it is paid from the assets in general.
    expectEvents({
        {"Mortgage Payments", -12000, 0, 0, 0, kToday, makeDate(2025, 1, 1), false, true},
        {"College Expenses", -50000, 0, 0, 0, makeDate(2015, 9, 1), makeDate(2019, 5, 31), true, true},
        {"Inheritance", 50000, 0, 0, 0, makeDate(2030, 1, 1), makeDate(2030, 1, 1), false, false},
    });
}

TEST_F(TransferTest, KeepingThePlannersReturnLeavesBothReturns) {
    rules->calcRORYesClick();
    type(BoxId::k401Stocks, "60,000");
    rules->setKeepPlannerRoi(true);
    ASSERT_TRUE(transfer());
    EXPECT_EQ(doc.plan.preROI, 8);
    EXPECT_EQ(doc.plan.postROI, 6);
    EXPECT_EQ(doc.plan.taxDefAssets, 60000.0f);
}

TEST_F(TransferTest, ImportedAssetListForARetiredPerson) {
    TempFolder dir;
    const std::string path = dir.file("assets.csv");
    writeAssetFile(path, {"Work 401k, 120000, You, 401k, Stocks, 10000", "Spouse IRA, 40000, Spouse, IRA, Bonds, 3000",
                          "Savings, 25000, You, Bank, Cash, 2000", "Roth, 30000, You, Roth, Moderate, 5000",
                          "Credit card, -4000, You, Debt, Cash, 0"});
    answerPersonalPage();
    rules->setRetired(true);
    EXPECT_EQ(rules->next().page, 2);
    RecordingAssetHost assetHost;
    ASSERT_TRUE(rules->importAssets(path, assetHost));
    EXPECT_EQ(rules->next().page, 4);  // the contributions page is passed over
    answerEventsPage("10000");
    rules->setEventAnswer(EventGroup::Roth, true);
    type(BoxId::rothDate, "2012");
    type(BoxId::rothAmt, "20,000");
    answerIncomePage();
    answerExpensesPage();
    ASSERT_TRUE(rules->finish().text.find("current asset mix") != std::string::npos);
    ASSERT_TRUE(transfer());

    expectCommonAnswers();
    const Plan& p = doc.plan;
    EXPECT_EQ(p.taxDefAssets, 160000.0f);  // 120,000 + 40,000
    EXPECT_EQ(p.taxableAssets, 21000.0f);  // 25,000 - 4,000
    EXPECT_EQ(p.taxFreeAssets, 30000.0f);
    EXPECT_EQ(p.debtTotal, 4000.0f);
    // The list's contributions replace the contribution boxes.
    EXPECT_EQ(p.taxDefContrib, 13000);
    EXPECT_EQ(p.taxableContrib, 2000);
    EXPECT_EQ(p.taxFreeContrib, 5000);
    // Stocks 120,000 + 2/3 x 30,000, bonds 40,000 + 1/3 x 30,000, cash 25,000:
    // (10 x 140,000 + 5 x 50,000 + 3 x 25,000) / 215,000.
    EXPECT_NEAR(p.preROI, 1725000.0 / 215000.0, 1e-5);
    // Retired: Pre-Retirement off, no years to retirement.
    EXPECT_EQ(doc.controls.preToggle, 0);
    EXPECT_EQ(p.yearsToRet, 0);
    EXPECT_EQ(doc.accounts.acctCount, "5");
    EXPECT_EQ(doc.accounts.acctValue[1], "120,000");
    expectEvents({
        {"Mortgage Payments", -12000, 0, 0, 0, kToday, makeDate(2025, 1, 1), false, true},
        {"College Expenses", 0, -10000, 0, 0, makeDate(2015, 9, 1), makeDate(2019, 5, 31), true, true},
        {"Inheritance", 50000, 0, 0, 0, makeDate(2030, 1, 1), makeDate(2030, 1, 1), false, false},
        {"Roth Conversion", 0, -20000, 0, 20000, makeDate(2012, 1, 1), makeDate(2012, 1, 1), false, true},
    });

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
    type(BoxId::ihtAmt, "75,000");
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

TEST_F(TransferTest, AYesWithoutEditsCreatesNoEvent) {
    rules->setEventAnswer(EventGroup::Mortgage, true);
    ASSERT_TRUE(transfer());
    EXPECT_EQ(doc.events.eventCount, 0);
}

TEST_F(TransferTest, PlanNameTakesTheInterviewNameOnlyInPlaceOfNoneOrAnonymous) {
    doc.plan.planName = "Retirement";
    type(BoxId::name, "Pat");
    ASSERT_TRUE(transfer());
    EXPECT_EQ(doc.plan.planName, "Retirement");
    doc.plan.planName = "";
    host.calls.clear();
    ASSERT_TRUE(transfer());
    EXPECT_EQ(doc.plan.planName, "Pat");
}

TEST_F(TransferTest, PreserveIsSelectedOnThePlanner) {
    rules->setPreserve(true);
    ASSERT_TRUE(transfer());
    EXPECT_FALSE(doc.controls.consume);
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "preserve"), host.calls.end());
}

}  // namespace
}  // namespace kv::test
