// Whole runs through the Interview window, once per asset entry method (the
// asset list imported through the Planner's import and the IMPORT link),
// ending in Finish and OK: the plan's totals, return, tax rates, income,
// expenses and named events against values worked out by hand, the Planner
// asked to make the plan current and redisplay it, and the Interview filled
// again from the plan when it is reopened.

#include <QCheckBox>

#include "interview/interview_texts.h"
#include "planfile/planfile_test_support.h"
#include "transferred_answers.h"
#include "window_fixture.h"

namespace kv::test {
namespace {

class InterviewRunTest : public InterviewWindowTest {
protected:
    void type(InterviewBox box, const std::string& text) { InterviewWindowTest::type(box, text); }
    void type(const std::vector<Answer>& answers) {
        for (const Answer& a : answers) type(a.box, a.text);
    }

    // The pages as a working person answers them, each page reached with Next.
    void answerPersonalPage() {
        ASSERT_EQ(form->currentPage(), 1);
        type(kPersonalAnswers);
        click("OptionSingle");
    }
    void answerContributionsPage() {
        ASSERT_EQ(form->currentPage(), 3);
        type(kContributionAnswers);
    }
    void answerEventsPage(const std::string& collegeAmount) {
        ASSERT_EQ(form->currentPage(), 4);
        click("Option5");
        type(kMortgageAnswers);
        click("Option7");
        type(collegeAnswers(collegeAmount));
        click("Option9");
        type(kInheritanceAnswers);
    }
    void answerIncomePage() {
        ASSERT_EQ(form->currentPage(), 5);
        if (find<QCheckBox>("Check1")->isChecked()) click("Check1");
        click("Option4");
        type(kIncomeAnswers);
    }
    void answerExpensesPage() {
        ASSERT_EQ(form->currentPage(), 6);
        type(kExpenseAnswers);
        EXPECT_EQ(label("Label75"), "33,000");
    }
    // Pages 3 to 6 after the assets page.
    void answerRest(const std::string& collegeAmount) {
        next();
        answerContributionsPage();
        next();
        answerEventsPage(collegeAmount);
        next();
        answerIncomePage();
        next();
        answerExpensesPage();
    }
    // Finish and OK: the transfer ran and the Planner closed the Interview.
    void finishAndExpectTransfer() {
        prompter.clear();
        finish();
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(messages().empty()) << messages().front();
        expectTransferredAnswers(doc, planner.recorder.calls);
    }
    // Opening the Interview again shows what the plan now holds.
    void expectRefilledFromThePlan() {
        reopen();
        EXPECT_EQ(form->currentPage(), 1);
        EXPECT_FALSE(find<QWidget>("TabStrip1")->isHidden());  // the Interview now counts as done
        EXPECT_EQ(find<QPushButton>("finishBtn")->text().toStdString(), "Save to Planner");
        EXPECT_EQ(text(InterviewBox::name), "Pat Doe");
        EXPECT_EQ(text(InterviewBox::fedRate), "22.00");
        EXPECT_EQ(text(InterviewBox::stateRate), "6.00");
        EXPECT_EQ(text(InterviewBox::lifeExpectancy), "90.00");
        EXPECT_EQ(text(InterviewBox::distStartAge), "65.00");
        EXPECT_EQ(text(InterviewBox::ssIncome), "18,000");
        EXPECT_EQ(text(InterviewBox::ssStartAge), "66.00");
        EXPECT_EQ(text(InterviewBox::leftover), "25,000");
        EXPECT_EQ(text(InterviewBox::pension), "6,000");
        EXPECT_EQ(text(InterviewBox::otherIncome), "4,000");
        EXPECT_EQ(text(InterviewBox::mtgDate), "1/1/2025");
        EXPECT_EQ(text(InterviewBox::mtgAmt), "12,000");
        EXPECT_EQ(text(InterviewBox::ihtAmt), "50,000");
        EXPECT_TRUE(find<QRadioButton>("Option5")->isChecked());
        EXPECT_TRUE(find<QRadioButton>("Option11")->isChecked());  // no Roth conversion event
        EXPECT_EQ(label("Label75"), "33,000");
    }
};

TEST_F(InterviewRunTest, CategoryTotals) {
    open();
    answerPersonalPage();
    next();
    ASSERT_TRUE(find<QRadioButton>("calcRORNo")->isChecked());
    type(kCategoryAssets);
    type(kRothBasisAnswer.box, kRothBasisAnswer.text);
    EXPECT_EQ(text(InterviewBox::debts), "-5,000");
    answerRest("10000");
    finishAndExpectTransfer();
    EXPECT_NE(finishText.find("they will contain default values"), std::string::npos);
    EXPECT_FALSE(finishRoiBoxShown);

    expectCategoryTotalsTransferred(doc);
    expectRefilledFromThePlan();
    EXPECT_EQ(text(InterviewBox::k401Cash), "100,000");
    EXPECT_EQ(text(InterviewBox::retirementAge), "63.00");
    EXPECT_EQ(text(InterviewBox::contribDebt), "-1,000");
}

TEST_F(InterviewRunTest, SplitIntoCashStocksAndBonds) {
    open();
    answerPersonalPage();
    next();
    click("calcRORYes");
    type(kSplitAssets);
    type(kRothBasisAnswer.box, kRothBasisAnswer.text);
    answerRest("50000");
    finishAndExpectTransfer();
    EXPECT_NE(finishText.find("automatically calculated from your current asset mix"), std::string::npos);
    EXPECT_FALSE(finishRoiBoxShown);  // hidden in the first run

    expectSplitAssetsTransferred(doc);
    expectRefilledFromThePlan();
    EXPECT_TRUE(find<QRadioButton>("calcRORYes")->isChecked());
    EXPECT_EQ(text(InterviewBox::k401Stocks), "60,000");
    EXPECT_EQ(text(InterviewBox::clgAmt), "50,000");
}

TEST_F(InterviewRunTest, ImportedAssetListForARetiredPerson) {
    TempFolder dir;
    const std::string first = dir.file("first.csv");
    const std::string second = dir.file("second.csv");
    writeAssetFile(first, {kAssetListRows.begin(), kAssetListRows.begin() + 3});
    writeAssetFile(second, {kAssetListRows.begin() + 3, kAssetListRows.end()});
    open();
    answerPersonalPage();
    click("Option2");  // retired
    // The Planner's Import Assets reads the first file and selects the assets tab.
    class PlannerImport final : public AssetListHost {
    public:
        explicit PlannerImport(InterviewWindow& w) : interview(w) {}
        void showMessage(const std::string&, MessageIcon) override {}
        void setBusyPointer(bool) override {}
        void beep() override {}
        void finishPendingEdits() override {}
        ReplaceAnswer askReplaceAssets(const std::string&) override { return ReplaceAnswer::Replace; }
        bool askOverwrite(const std::string&) override { return true; }
        void showInterviewAssetsPage() override { interview.selectAssetsTab(); }
        InterviewWindow& interview;
    } plannerImport(*form);
    ASSERT_TRUE(importAssetsCommand(doc, first, plannerImport));
    EXPECT_EQ(form->currentPage(), 2);
    EXPECT_TRUE(find<QRadioButton>("calcRORAsset")->isChecked());
    EXPECT_EQ(cell("grid1", 2, 0), "Savings");
    // No row is open until one is chosen; choosing one shows the IMPORT link.
    EXPECT_TRUE(find<QWidget>("importLabel")->isHidden());
    Q_EMIT grid("grid1")->cellClicked(0, 1);
    EXPECT_FALSE(find<QWidget>("importLabel")->isHidden());
    EXPECT_EQ(label("helpLabel2"), kGridImportHelp);
    // The IMPORT link appends the second file.
    fileDialogs.push(second);
    prompter.push(PromptAnswer::No);  // append
    Q_EMIT find<QLabel>("importLabel")->linkActivated("link");
    ASSERT_EQ(fileDialogs.requests().size(), 1u);
    EXPECT_EQ(fileDialogs.requests()[0].filter, kAssetFileFilter);
    EXPECT_EQ(messages().back(), kReplaceAssetsPrompt);
    EXPECT_EQ(doc.accounts.acctCount, "5");
    EXPECT_EQ(cell("grid1", 4, 0), "Credit card");
    EXPECT_EQ(cell("grid1", 4, 1), "-4,000");
    type(kRothBasisAnswer.box, kRothBasisAnswer.text);

    next();  // the contributions page is passed over
    answerEventsPage("10000");
    click("Option12");
    type(InterviewBox::rothDate, "2012");
    type(InterviewBox::rothAmt, "20,000");
    next();
    answerIncomePage();
    next();
    answerExpensesPage();
    finishAndExpectTransfer();
    EXPECT_NE(finishText.find("current asset mix"), std::string::npos);

    expectAssetListTransferred(doc);

    // Reopened, the assets page shows the list again.
    reopen();
    EXPECT_TRUE(find<QRadioButton>("Option2")->isChecked());
    toPage(2);
    EXPECT_EQ(cell("grid1", 4, 0), "Credit card");
    EXPECT_EQ(text(InterviewBox::rothBasis), "12,000");
}

TEST_F(InterviewRunTest, FinishCancelledOrMakeCurrentCancelledWritesNothing) {
    open();
    answerPersonalPage();
    for (int i = 0; i < 5; ++i) next();
    answerExpensesPage();
    const Plan before = doc.plan;
    finish(false);  // Cancel
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(planner.recorder.calls.empty());
    planner.recorder.confirm = false;  // Make Current's question cancelled
    finish();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(planner.recorder.calls, std::vector<std::string>{"confirmMakeCurrent"});
    EXPECT_EQ(doc.plan.planName, before.planName);
    EXPECT_EQ(doc.plan.fedTaxRate, before.fedTaxRate);
    EXPECT_EQ(doc.plan.goalIncome, before.goalIncome);
    EXPECT_FALSE(doc.app.interviewDone);
    EXPECT_TRUE(doc.app.planComplete);
}

TEST_F(InterviewRunTest, DoneModeOffersToKeepThePlannersReturns) {
    doc.app.interviewDone = true;
    doc.intvw.assetEntryMethod = -1;
    doc.intvw.intvw401kStocks = 60000;
    open();
    finish(false);
    EXPECT_TRUE(finishRoiBoxShown);
    whenDialogOpens([](QDialog* d) {
        d->findChild<QAbstractButton*>("Check1")->click();
        d->findChild<QAbstractButton*>("OKButton")->click();
    });
    click("finishBtn");
    EXPECT_TRUE(doc.intvw.keepPlannerROI);
    EXPECT_EQ(doc.plan.preROI, 8);
    EXPECT_EQ(doc.plan.postROI, 6);
    EXPECT_EQ(doc.plan.taxDefAssets, 60000.0f);
}

}  // namespace
}  // namespace kv::test
