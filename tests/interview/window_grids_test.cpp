// The account grid and the contribution grid driven through their editors:
// adding, changing and deleting accounts, refused values, Enter moving down
// the rows, sorting by a heading, and all 100 accounts kept.

#include <QHeaderView>

#include "interview/interview_texts.h"
#include "window_fixture.h"

namespace kv::test {
namespace {

class InterviewGridTest : public InterviewWindowTest {
protected:
    void SetUp() override {
        addSampleAccounts(doc);
        doc.intvw.assetEntryMethod = 1;
        open();
        toPageWithTabs(2);
    }
    // A first-run Interview has no tabs to click: Next and Back move.
    void toPageWithTabs(int page) {
        while (form->currentPage() < page) next();
        while (form->currentPage() > page) click("backBtn");
    }
    void clickHeading(const char* name, int column) { Q_EMIT grid(name)->horizontalHeader()->sectionClicked(column); }
};

TEST_F(InterviewGridTest, ShowsTheListWithTheGridOverTheTable) {
    EXPECT_TRUE(find<QRadioButton>("calcRORAsset")->isChecked());
    EXPECT_FALSE(grid("grid1")->isHidden());
    EXPECT_EQ(grid("grid1")->rowCount(), 100);
    EXPECT_TRUE(grid("grid1")->isColumnHidden(kColContrib));
    EXPECT_EQ(grid("grid1")->horizontalHeaderItem(1)->text().toStdString(), "Value ($)");
    EXPECT_EQ(cell("grid1", 0, 0), "Zed IRA");
    EXPECT_EQ(cell("grid1", 2, 1), "120,000");
    EXPECT_EQ(cell("grid1", 2, 4), "Moderate Mix");
    EXPECT_EQ(cell("grid1", 3, 0), "");
    // The question row and the Roth-basis line stay in view.
    EXPECT_FALSE(find<QWidget>("calcRORNo")->isHidden());
    EXPECT_FALSE(find<QWidget>("Shape7")->isHidden());
}

TEST_F(InterviewGridTest, NameOnTheFirstBlankRowAddsAnAccountWithTheListsFirstItems) {
    editCell("grid1", 3, kColName, "Old 403b");
    EXPECT_EQ(doc.accounts.acctCount, "4");
    EXPECT_EQ(doc.accounts.acctName[4], "Old 403b");
    EXPECT_EQ(doc.accounts.acctOwner[4], "You");
    EXPECT_EQ(doc.accounts.acctTaxType[4], "Traditional IRA");
    EXPECT_EQ(doc.accounts.acctAlloc[4], "Cash");
    EXPECT_EQ(cell("grid1", 3, 2), "You");
    EXPECT_TRUE(doc.app.planChanged);
    // Enter went on to the next row's name.
    QWidget* editor = openEditor(grid("grid1"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->objectName().toStdString(), "acctNameTxt");
    EXPECT_EQ(editor->property("kvRow").toInt(), 4);
    // Enter on that empty row after the last account closes the editors and
    // moves to the Roth-basis box.
    key(editor, Qt::Key_Return);
    EXPECT_EQ(openEditor(grid("grid1")), nullptr);
    EXPECT_TRUE(focused(InterviewBox::rothBasis));
    EXPECT_TRUE(find<QWidget>("importLabel")->isHidden());
}

TEST_F(InterviewGridTest, ValuesAreCheckedAndDebtTypesHeldNegative) {
    editCell("grid1", 0, kColValue, "lots");
    EXPECT_EQ(messages(), std::vector<std::string>{"Account value must be numeric"});
    EXPECT_EQ(cell("grid1", 0, 1), "50,000");
    EXPECT_EQ(doc.accounts.acctValue[1], "50,000");
    editCell("grid1", 0, kColValue, "", false);
    EXPECT_EQ(doc.accounts.acctValue[1], "0");
    editCell("grid1", 0, kColValue, "61234.4");
    EXPECT_EQ(cell("grid1", 0, 1), "61,234");
    // A mortgage is held negative, also when its type is picked after its value.
    editCell("grid1", 2, kColTaxType, "Mortgage");
    EXPECT_EQ(doc.accounts.acctTaxType[3], "Mortgage");
    EXPECT_EQ(doc.accounts.acctValue[3], "-120,000");
    EXPECT_EQ(cell("grid1", 2, 1), "-120,000");
    editCell("grid1", 1, kColOwner, "Joint");
    editCell("grid1", 1, kColAlloc, "Bonds");
    EXPECT_EQ(doc.accounts.acctOwner[2], "Joint");
    EXPECT_EQ(doc.accounts.acctAlloc[2], "Bonds");
}

TEST_F(InterviewGridTest, ErasingANameAsksBeforeDeletingTheAccount) {
    prompter.push(PromptAnswer::No);
    editCell("grid1", 1, kColName, "");
    EXPECT_EQ(messages(), std::vector<std::string>{"Delete this Asset?"});
    EXPECT_EQ(accountNames(doc), (std::vector<std::string>{"Zed IRA", "apple bank", "Brokerage"}));
    prompter.push(PromptAnswer::Yes);
    editCell("grid1", 1, kColName, "");
    EXPECT_EQ(accountNames(doc), (std::vector<std::string>{"Zed IRA", "Brokerage"}));
    EXPECT_EQ(cell("grid1", 1, 0), "Brokerage");
    EXPECT_EQ(cell("grid1", 2, 0), "");
}

TEST_F(InterviewGridTest, HeadingsSortBothGridsAndTheList) {
    clickHeading("grid1", kColValue);
    EXPECT_EQ(accountNames(doc), (std::vector<std::string>{"Brokerage", "Zed IRA", "apple bank"}));
    EXPECT_EQ(cell("grid1", 0, 0), "Brokerage");
    clickHeading("grid1", kColName);  // as text, case-sensitive: capitals first
    EXPECT_EQ(accountNames(doc), (std::vector<std::string>{"Brokerage", "Zed IRA", "apple bank"}));
    clickHeading("grid1", kColOwner);
    EXPECT_EQ(accountNames(doc), (std::vector<std::string>{"Brokerage", "apple bank", "Zed IRA"}));
    next();
    EXPECT_EQ(form->currentPage(), 3);
    clickHeading("Grid2", 1);  // "Contrib ($)", largest first
    EXPECT_EQ(accountNames(doc), (std::vector<std::string>{"Zed IRA", "apple bank", "Brokerage"}));
    EXPECT_EQ(cell("Grid2", 0, 1), "3,000");
    click("backBtn");
    EXPECT_EQ(cell("grid1", 0, 0), "Zed IRA");
}

TEST_F(InterviewGridTest, ContributionGridEntersEachAccountsContribution) {
    next();
    ASSERT_EQ(form->currentPage(), 3);
    EXPECT_FALSE(grid("Grid2")->isHidden());
    EXPECT_TRUE(box(InterviewBox::contrib401k)->isHidden());
    EXPECT_FALSE(box(InterviewBox::retirementAge)->isHidden());
    EXPECT_EQ(cell("Grid2", 1, 1), "500");
    // Only named rows take a contribution.
    EXPECT_FALSE(grid("Grid2")->item(3, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(grid("Grid2")->item(0, 0)->flags() & Qt::ItemIsEditable);
    // An empty or non-numeric contribution is refused.
    editCell("Grid2", 1, 1, "");
    EXPECT_EQ(messages(), std::vector<std::string>{"Account value must be numeric"});
    EXPECT_EQ(doc.accounts.acctContrib[2], "500");
    prompter.clear();
    editCell("Grid2", 0, 1, "4500");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(doc.accounts.acctContrib[1], "4,500");
    EXPECT_EQ(cell("Grid2", 0, 1), "4,500");
    // Enter opened the next account's contribution; Enter on the last goes on
    // to the retirement age.
    QWidget* editor = openEditor(grid("Grid2"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->property("kvRow").toInt(), 1);
    editCell("Grid2", 2, 1, "1,200");
    EXPECT_EQ(doc.accounts.acctContrib[3], "1,200");
    EXPECT_EQ(openEditor(grid("Grid2")), nullptr);
    EXPECT_TRUE(focused(InterviewBox::retirementAge));
}

// An asset list read from a file may hold cents, which the grids show to the
// dollar. A value cell's editor opened and left as it was, with a click on
// another cell or with Enter, a contribution passed through, and the
// Interview skipped afterwards: every amount stays as the list holds it.
TEST_F(InterviewWindowTest, GridsPassedThroughKeepTheListsCents) {
    doc.intvw.assetEntryMethod = 1;
    addAccount(doc, "Savings", "12345.67", "You", "Bank Account", "Cash", "100.5");
    addAccount(doc, "Brokerage", "120000.25", "Joint", "Taxable", "Moderate Mix", "2400.75");
    open();
    next();
    ASSERT_EQ(form->currentPage(), 2);
    ASSERT_EQ(cell("grid1", 0, kColValue), "12,346");
    editCell("grid1", 0, kColValue, "12,346", false);
    editCell("grid1", 1, kColValue, "120,000");
    next();
    ASSERT_EQ(form->currentPage(), 3);
    ASSERT_EQ(cell("Grid2", 0, 1), "101");
    editCell("Grid2", 0, 1, "101");
    EXPECT_TRUE(messages().empty());
    click("cancelBtn");
    ASSERT_FALSE(form->isVisible());
    EXPECT_EQ(doc.accounts.acctValue[1], "12345.67");
    EXPECT_EQ(doc.accounts.acctValue[2], "120000.25");
    EXPECT_EQ(doc.accounts.acctContrib[1], "100.5");
    EXPECT_EQ(doc.accounts.acctContrib[2], "2400.75");
}

TEST_F(InterviewGridTest, AllHundredAccountsAreShownEditedSortedAndKept) {
    form->close();
    for (int i = 4; i <= kMaxAccounts; ++i) {
        addAccount(doc, "Account " + std::to_string(1000 + i), std::to_string(i * 100), "You", "Taxable", "Cash", "10");
    }
    ASSERT_EQ(doc.accounts.acctCount, "100");
    reopen();
    toPageWithTabs(2);
    EXPECT_EQ(cell("grid1", 99, 0), "Account 1100");
    editCell("grid1", 99, kColValue, "999,999");
    EXPECT_EQ(doc.accounts.acctValue[100], "999,999");
    editCell("grid1", 99, kColName, "Last one");
    EXPECT_EQ(doc.accounts.acctName[100], "Last one");
    clickHeading("grid1", kColValue);
    EXPECT_EQ(doc.accounts.acctName[1], "Last one");
    EXPECT_EQ(cell("grid1", 0, 0), "Last one");
    next();
    EXPECT_EQ(cell("Grid2", 99, 0), "Account 1004");
    editCell("Grid2", 99, 1, "77");
    EXPECT_EQ(doc.accounts.acctContrib[100], "77");
    // Closing the Interview writes the grid back: nothing is lost.
    form->close();
    EXPECT_EQ(doc.accounts.acctCount, "100");
    EXPECT_EQ(doc.accounts.acctName[1], "Last one");
    EXPECT_EQ(doc.accounts.acctName[100], "Account 1004");
    EXPECT_EQ(doc.accounts.acctContrib[100], "77");
}

TEST_F(InterviewGridTest, ChangingTheEntryMethodShowsTheTableAgain) {
    click("calcRORNo");
    EXPECT_TRUE(grid("grid1")->isHidden());
    EXPECT_FALSE(box(InterviewBox::k401Cash)->isHidden());
    EXPECT_TRUE(box(InterviewBox::k401Stocks)->isHidden());
    EXPECT_FALSE(find<QWidget>("Label99")->isHidden());
    EXPECT_EQ(doc.intvw.assetEntryMethod, 0);
    click("calcRORYes");
    EXPECT_FALSE(box(InterviewBox::k401Stocks)->isHidden());
    EXPECT_TRUE(box(InterviewBox::funds)->isHidden());
    EXPECT_TRUE(find<QWidget>("Label99")->isHidden());
    EXPECT_FALSE(find<QWidget>("Label17")->isHidden());
    EXPECT_EQ(label("helpLabel2"), kMethodHelp2);
    // With split amounts entered, going back to totals asks before carrying them over.
    type(InterviewBox::k401Stocks, "1,000");
    prompter.clear();
    prompter.push(PromptAnswer::Yes);
    click("calcRORNo");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].starts_with("If you are changing your method of entering asset information"));
    EXPECT_EQ(text(InterviewBox::k401Cash), "1,000");
    // The list is kept all along.
    EXPECT_EQ(doc.accounts.acctCount, "3");
}

}  // namespace
}  // namespace kv::test
