// The three ways of entering assets, the carrying over of split amounts into
// the category amounts, and the asset-list import from the Assets page.

#include <gtest/gtest.h>

#include "interview_fixture.h"
#include "planfile/planfile_test_support.h"

namespace kv::test {
namespace {

// Compared with starts_with, so only this opening of the question has to match.
constexpr const char* kTransferQuestionStart =
    "If you are changing your method of entering asset information, do you want to transfer the \"Tax Category "
    "and Asset Allocation\" values";

class EntryMethodsTest : public InterviewTest {
protected:
    // Every test starts from a loaded interview.
    void SetUp() override { rules->load(); }
};

// Under the No method, k401Cash edits the row total intvw401k. Under the split method the same box
// edits only the cash part, shows 0 for it, and leaves the total at 10000.
TEST_F(EntryMethodsTest, CashBoxesEditTheRowTotalOrTheCashPart) {
    rules->calcRORNoClick();
    enter(InterviewBox::k401Cash, "10000");
    EXPECT_EQ(doc.intvw.intvw401k, 10000);
    EXPECT_EQ(doc.intvw.intvw401kCash, 0);
    rules->calcRORYesClick();
    EXPECT_EQ(rules->displayText(InterviewBox::k401Cash), "0");
    enter(InterviewBox::k401Cash, "2500");
    EXPECT_EQ(doc.intvw.intvw401kCash, 2500);
    EXPECT_EQ(doc.intvw.intvw401k, 10000);
    // The municipal row: one field, two boxes.
    enter(InterviewBox::muniBonds, "700");
    // muniBonds (split) and muni (categories) share intvwMuni, so a value entered in one shows in
    // the other.
    EXPECT_EQ(rules->displayText(InterviewBox::muni), "700");
}

// The No method shows the category boxes, the split method the split boxes and contributions, and
// method 1 hides both groups; debts and the age and Roth boxes stay visible.
TEST_F(EntryMethodsTest, EachMethodShowsItsBoxes) {
    rules->calcRORNoClick();
    EXPECT_TRUE(rules->boxVisible(InterviewBox::funds));
    EXPECT_TRUE(rules->boxVisible(InterviewBox::muni));
    EXPECT_FALSE(rules->boxVisible(InterviewBox::k401Stocks));
    EXPECT_FALSE(rules->boxVisible(InterviewBox::muniBonds));
    EXPECT_TRUE(rules->boxVisible(InterviewBox::debts));
    rules->calcRORYesClick();
    EXPECT_FALSE(rules->boxVisible(InterviewBox::funds));
    EXPECT_FALSE(rules->boxVisible(InterviewBox::muni));
    EXPECT_TRUE(rules->boxVisible(InterviewBox::k401Stocks));
    EXPECT_TRUE(rules->boxVisible(InterviewBox::cashCDs));
    EXPECT_TRUE(rules->boxVisible(InterviewBox::contrib401k));
    rules->calcRORAssetClick();
    EXPECT_FALSE(rules->boxVisible(InterviewBox::k401Cash));
    EXPECT_FALSE(rules->boxVisible(InterviewBox::contrib401k));
    EXPECT_TRUE(rules->boxVisible(InterviewBox::retirementAge));
    EXPECT_TRUE(rules->boxVisible(InterviewBox::rothBasis));
    EXPECT_EQ(doc.intvw.assetEntryMethod, 1);
}

// The 401k parts add up to 60000 + 30000 + 10000 = 100000, and fundsStocks gives intvwFunds 7000.
// intvwOtherTF is set to 55 directly with no parts entered, so a Yes answer turns it into 0.
TEST_F(EntryMethodsTest, SplitAmountsCarryOverIntoTheCategoriesWhenTheUserSaysYes) {
    rules->calcRORYesClick();
    enter(InterviewBox::k401Stocks, "60000");
    enter(InterviewBox::k401Bonds, "30000");
    enter(InterviewBox::k401Cash, "10000");
    enter(InterviewBox::fundsStocks, "7000");
    doc.intvw.intvwOtherTF = 55;

    // The answer is queued before the call that asks; answering No leaves the categories as they
    // were (intvw401k stays 0) while the method still changes to 0.
    prompter.push(PromptAnswer::No);
    rules->calcRORNoClick();
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_TRUE(prompter.asked()[0].text.starts_with(kTransferQuestionStart));
    EXPECT_EQ(prompter.asked()[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(doc.intvw.intvw401k, 0);
    EXPECT_EQ(doc.intvw.assetEntryMethod, 0);

    rules->calcRORYesClick();
    // Switching to the split method asks nothing, so the count stays at one.
    EXPECT_EQ(prompter.asked().size(), 1u);  // never asked in this direction
    prompter.push(PromptAnswer::Yes);
    rules->calcRORNoClick();
    EXPECT_EQ(doc.intvw.intvw401k, 100000);
    EXPECT_EQ(doc.intvw.intvwFunds, 7000);
    EXPECT_EQ(doc.intvw.intvwOtherTF, 0);  // replaced by its (empty) parts
    EXPECT_EQ(doc.intvw.intvw401kStocks, 60000);  // the split fields stay
    // Showing the page again under the same method offers nothing.
    rules->setupFrame2();
    EXPECT_EQ(prompter.asked().size(), 2u);
}

// A category holding 25000 with empty split amounts still brings the question, and No keeps it;
// when both sides are empty nothing is asked.
TEST_F(EntryMethodsTest, EmptySplitAmountsNeverSilentlyEmptyTheCategories) {
    doc.intvw.intvw401k = 25000;
    rules->calcRORYesClick();
    prompter.push(PromptAnswer::No);
    rules->calcRORNoClick();
    EXPECT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(doc.intvw.intvw401k, 25000);

    // With the categories empty too nothing is asked.
    doc.intvw.intvw401k = 0;
    rules->calcRORYesClick();
    rules->calcRORNoClick();
    EXPECT_EQ(prompter.asked().size(), 1u);
}

// With 1000 in stocks and -1000 in debts the split parts sum to zero and the categories are empty:
// nothing is asked, and the 401k row still gets 1000.
TEST_F(EntryMethodsTest, DebtsCountInTheSplitTotal) {
    rules->calcRORYesClick();
    enter(InterviewBox::k401Stocks, "1000");
    enter(InterviewBox::debts, "-1000");
    rules->calcRORNoClick();
    EXPECT_TRUE(prompter.asked().empty());
    EXPECT_EQ(doc.intvw.intvw401k, 1000);
}

// Showing the Assets page marks the plan changed even when the method stays 0; with method 1 the
// same call fills the asset grid.
TEST_F(EntryMethodsTest, ShowingTheAssetsPageAppliesTheMethodAndMarksThePlanChanged) {
    doc.app.planChanged = false;
    rules->showFrame(2);
    EXPECT_TRUE(doc.app.planChanged);
    EXPECT_EQ(doc.intvw.assetEntryMethod, 0);
    doc.intvw.assetEntryMethod = 1;
    rules->showFrame(2);
    EXPECT_TRUE(rules->grid().filled());
    EXPECT_EQ(doc.intvw.assetEntryMethod, 1);
}

// The two written rows land in grid rows 1 and 2; the Bank tax type shows as "Bank Account", and
// the value is shown with thousands separators.
TEST_F(EntryMethodsTest, ImportLinkReadsTheFileAndShowsTheAssetList) {
    TempFolder dir;
    const std::string path = dir.file("assets.csv");
    writeAssetFile(path, {"Work 401k, 120000, You, 401k, Stocks, 10000", "Savings, 25000, Spouse, Bank, Cash, 2000"});
    RecordingAssetHost host;
    EXPECT_TRUE(rules->importAssets(path, host));
    EXPECT_EQ(doc.intvw.assetEntryMethod, 1);
    EXPECT_EQ(host.assetsPageShown, 1);
    EXPECT_EQ(rules->grid().cell(1, kColName), "Work 401k");
    EXPECT_EQ(rules->grid().cell(1, kColValue), "120,000");
    EXPECT_EQ(rules->grid().cell(2, kColTaxType), "Bank Account");
    EXPECT_EQ(rules->grid().cell(2, kColOwner), "Spouse");

    // A list already there brings the replace question; appending keeps both.
    host.replaceAnswer = ReplaceAnswer::Append;
    // The second import appends the same two rows, so the count, held as text, becomes "4" and row
    // 4 is the second file row again.
    EXPECT_TRUE(rules->importAssets(path, host));
    EXPECT_EQ(host.replaceQuestions, 1);
    EXPECT_EQ(doc.accounts.acctCount, "4");
    EXPECT_EQ(rules->grid().cell(4, kColName), "Savings");

    // A cancelled dialog still shows the list.
    doc.intvw.assetEntryMethod = 0;
    // An empty path stands for a cancelled dialog: the import reports false, yet the method is set
    // back to 1 and the list is kept.
    EXPECT_FALSE(rules->importAssets("", host));
    EXPECT_EQ(doc.intvw.assetEntryMethod, 1);
    EXPECT_EQ(doc.accounts.acctCount, "4");
}

}  // namespace
}  // namespace kv::test
