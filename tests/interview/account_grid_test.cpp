// The account grids: editing rows, deleting, sorting, the contribution grid,
// all 100 accounts kept, and the 72(t) and early 401(k) accounts found again.

#include <gtest/gtest.h>

#include "engine/accumulation.h"
#include "engine/plan_rules.h"
#include "interview/account_match.h"
#include "interview/interview_texts.h"
#include "interview_fixture.h"

namespace kv::test {
namespace {

class AccountGridTest : public InterviewTest {
protected:
    // Each test starts from the three sample accounts filled into the first grid: row 0 holds the
    // headings and rows 1 to 3 the accounts, so row 4 is the first blank row.
    void SetUp() override {
        addSampleAccounts(doc);
        grid().populateGrid();
    }

    // The grid belongs to the fixture's rules object, so edits made through it reach the same doc
    // that the tests read back.
    AccountGrid& grid() { return rules->grid(); }
};

TEST_F(AccountGridTest, FillsRowsFromTheListAndHidesTheEditors) {
    // Row 0 is the heading row; stored amounts appear with thousands separators, as 120,000 shows
    // on row 3.
    EXPECT_EQ(grid().cell(0, kColValue), "Value ($)");
    EXPECT_EQ(grid().cell(1, kColName), "Zed IRA");
    EXPECT_EQ(grid().cell(3, kColValue), "120,000");
    EXPECT_EQ(grid().cell(1, kColContrib), "3,000");
    // Row 4 lies one past the three accounts, so it shows no name.
    EXPECT_TRUE(grid().cell(4, kColName).empty());
    EXPECT_FALSE(grid().editors().shown);
    // The heading row cannot be opened for editing, so openRow(0) fails and no editor appears.
    EXPECT_FALSE(grid().openRow(0));
}

// Opening the first blank row fills the editors with defaults, but the account joins the list only
// when the name editor is left. acctCount is held as text and goes from "3" to "4".
TEST_F(AccountGridTest, NameOnTheFirstBlankRowAddsAnAccountWithDefaults) {
    ASSERT_TRUE(grid().openRow(4));
    EXPECT_EQ(grid().editors().owner, "You");
    EXPECT_EQ(grid().editors().taxType, "Traditional IRA");
    EXPECT_EQ(grid().editors().alloc, "Cash");
    grid().editors().name = "Old 403b";
    doc.app.planChanged = false;
    grid().leaveName();
    EXPECT_EQ(doc.accounts.acctCount, "4");
    EXPECT_EQ(doc.accounts.acctName[4], "Old 403b");
    EXPECT_EQ(doc.accounts.acctOwner[4], "You");
    EXPECT_EQ(doc.accounts.acctTaxType[4], "Traditional IRA");
    EXPECT_TRUE(doc.app.planChanged);
}

// Row 5 is opened while row 4 is blank, yet the account is stored at index 4, so the list keeps no
// hole; a fresh fill then shows it on row 4.
TEST_F(AccountGridTest, RowTypedBelowABlankRowClosesUp) {
    grid().openRow(5);
    grid().editors().name = "Far row";
    grid().leaveName();
    EXPECT_EQ(doc.accounts.acctCount, "4");
    EXPECT_EQ(doc.accounts.acctName[4], "Far row");
    grid().populateGrid();
    EXPECT_EQ(grid().cell(4, kColName), "Far row");
}

// For a Mortgage, a typed 5000 is stored as -5,000 and the editor is rewritten as -5000 without
// separators.
TEST_F(AccountGridTest, DebtTypesAreHeldNegative) {
    grid().openRow(4);
    grid().editors().name = "House loan";
    grid().editors().taxType = "Mortgage";
    grid().editors().value = "5000";
    EXPECT_TRUE(grid().leaveValue().ok);
    EXPECT_EQ(doc.accounts.acctValue[4], "-5,000");
    EXPECT_EQ(grid().editors().value, "-5000");
    // A negative bank balance stays as typed.
    grid().openRow(2);
    grid().editors().value = "-5000";
    grid().leaveValue();
    EXPECT_EQ(doc.accounts.acctValue[2], "-5,000");
    // Changing the type to Debt negates a positive value when the type is left.
    grid().openRow(3);
    grid().editors().taxType = "Debt";
    // The Debt sign rule runs when the entry is saved, so saveEntry negates the stored 120,000
    // without the value editor being touched.
    grid().saveEntry();
    EXPECT_EQ(doc.accounts.acctValue[3], "-120,000");
}

// A refused value leaves the stored 50,000 alone and puts it back into the editor with separators.
// An empty value is accepted and stored as 0.
TEST_F(AccountGridTest, ValueMustBeNumericAndEmptyIsZero) {
    grid().openRow(1);
    grid().editors().value = "lots";
    const Check c = grid().leaveValue();
    EXPECT_EQ(c.message, "Account value must be numeric");
    EXPECT_EQ(grid().editors().value, "50,000");
    EXPECT_EQ(doc.accounts.acctValue[1], "50,000");
    grid().editors().value = "";
    EXPECT_TRUE(grid().leaveValue().ok);
    EXPECT_EQ(doc.accounts.acctValue[1], "0");
}

// populateGrid2 fills the contribution grid, so each bad text is tried in both editors. Each
// editor restores its stored text: 50,000 for the value and 3,000 for the contribution.
TEST_F(AccountGridTest, GridCellsRefuseBadEntriesAndKeepTheirValues) {
    grid().populateGrid2();
    const std::string notNumeric = "Account value must be numeric";
    const std::string beyondBox = "Account value cannot exceed 1,000,000,000,000";
    const struct {
        const char* text;
        // The message is a reference to one of the two strings above, and both outlive the array.
        const std::string& message;
    } cases[] = {{"lots", notNumeric},       {"12a", notNumeric},
                 {"1e400", notNumeric},      {"nan", notNumeric},
                 {"1,2.3.4", notNumeric},    {"--5", notNumeric},
                 {"99,999,999,999,999", beyondBox}, {"-1000000000001", beyondBox},
                 {"1e39", beyondBox}};
    // 1e400 lies beyond a double's range and counts as not numeric, while 1e39 parses but exceeds
    // the 1,000,000,000,000 limit. A magnitude just past the limit is refused for negative values
    // too.
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.text);
        grid().openRow(1);
        grid().editors().value = bad.text;
        EXPECT_EQ(grid().leaveValue().message, bad.message);
        EXPECT_EQ(grid().editors().value, "50,000");
        EXPECT_EQ(grid().cell(1, kColValue), "50,000");
        grid().openContribRow(1);
        grid().contribEditor() = bad.text;
        EXPECT_EQ(grid().leaveContrib().message, bad.message);
        EXPECT_EQ(grid().contribEditor(), "3,000");
    }
    // The contribution editor takes no empty text; the value editor reads it as 0.
    grid().contribEditor() = "";
    EXPECT_FALSE(grid().leaveContrib().ok);
    EXPECT_EQ(doc.accounts.acctValue[1], "50,000");
    EXPECT_EQ(doc.accounts.acctContrib[1], "3,000");
}

// The prompter answers from a queue, so each answer is pushed before the leaveName that asks.
// After No all three accounts remain. After Yes the later rows shift up and the editors close.
TEST_F(AccountGridTest, ErasingANameAsksBeforeDeletingTheAccount) {
    grid().openRow(2);
    grid().editors().name.clear();
    prompter.push(PromptAnswer::No);
    grid().leaveName();
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].text, "Delete this Asset?");
    EXPECT_EQ(prompter.asked()[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(accountNames(doc), (std::vector<std::string>{"Zed IRA", "apple bank", "Brokerage"}));

    prompter.push(PromptAnswer::Yes);
    grid().leaveName();
    EXPECT_EQ(accountNames(doc), (std::vector<std::string>{"Zed IRA", "Brokerage"}));
    EXPECT_EQ(grid().cell(2, kColName), "Brokerage");
    EXPECT_FALSE(grid().editors().shown);
}

// advanceRow moves from row 3 to row 4, the first empty row, and keeps the editors shown.
// Advancing from that empty row closes them and adds no account, so the count stays "3".
TEST_F(AccountGridTest, EnterMovesDownUntilTheFirstEmptyRow) {
    grid().openRow(3);
    Check c;
    EXPECT_TRUE(grid().advanceRow(c));
    EXPECT_EQ(grid().acctRow(), 4);
    EXPECT_TRUE(grid().editors().shown);
    // Enter on the empty row after the last account: the editors close.
    EXPECT_FALSE(grid().advanceRow(c));
    EXPECT_FALSE(grid().editors().shown);
    EXPECT_EQ(doc.accounts.acctCount, "3");
}

// Value sorts descending: Brokerage (120,000) comes before Zed IRA (50,000). Each sort reorders
// the account list itself and refills the grid from it.
TEST_F(AccountGridTest, HeadingsSortTheGridAndTheList) {
    grid().sortByColumn(kColValue);
    EXPECT_EQ(accountNames(doc), (std::vector<std::string>{"Brokerage", "Zed IRA", "apple bank"}));
    EXPECT_EQ(grid().cell(1, kColName), "Brokerage");
    grid().sortByColumn(kColName);  // as text, case-sensitive: capitals first
    EXPECT_EQ(accountNames(doc), (std::vector<std::string>{"Brokerage", "Zed IRA", "apple bank"}));
    grid().sortByColumn(kColOwner);
    EXPECT_EQ(accountNames(doc), (std::vector<std::string>{"Brokerage", "apple bank", "Zed IRA"}));
    grid().populateGrid2();
    // Column 1 of the contribution grid sorts descending, 3,000, 500, 0, and the account grid is
    // refilled in the same order.
    grid().sortContribByColumn(1);
    EXPECT_EQ(accountNames(doc), (std::vector<std::string>{"Zed IRA", "apple bank", "Brokerage"}));
    EXPECT_EQ(grid().contribCell(1, 1), "3,000");
    EXPECT_EQ(grid().cell(1, kColName), "Zed IRA");
    // The rows keep their columns together.
    EXPECT_EQ(doc.accounts.acctValue[1], "50,000");
    EXPECT_EQ(doc.accounts.acctOwner[2], "Spouse");
}

// populateGrid2 puts the contribution edit row on row 1. An accepted edit is written to the list
// with separators and appears in both grids.
TEST_F(AccountGridTest, ContributionGridEditsTheListAndTheAccountGrid) {
    grid().populateGrid2();
    EXPECT_EQ(grid().contribRow(), 1);
    EXPECT_EQ(grid().contribCell(3, 1), "0");
    ASSERT_TRUE(grid().openContribRow(2));
    EXPECT_TRUE(grid().contribShown());
    EXPECT_EQ(grid().contribEditor(), "500");
    grid().contribEditor() = "1500";
    EXPECT_TRUE(grid().leaveContrib().ok);
    EXPECT_EQ(doc.accounts.acctContrib[2], "1,500");
    EXPECT_EQ(grid().cell(2, kColContrib), "1,500");
    EXPECT_EQ(grid().contribCell(2, 1), "1,500");

    // The contribution editor refuses empty text with the numeric message and restores 1,500.
    grid().contribEditor() = "";
    EXPECT_EQ(grid().leaveContrib().message, "Account value must be numeric");
    EXPECT_EQ(grid().contribEditor(), "1,500");
    EXPECT_EQ(doc.accounts.acctContrib[2], "1,500");

    Check c;
    EXPECT_TRUE(grid().advanceRow2(c));
    EXPECT_EQ(grid().contribRow(), 3);
    EXPECT_FALSE(grid().advanceRow2(c));  // the last account: on to the retirement age
    // A row without an account opens no editor.
    grid().openContribRow(5);
    EXPECT_FALSE(grid().contribShown());
}

// Here the account grid still shows the gap, so account 4 sits on row 5 there. The contribution
// grid is filled from the list, so its row 4 is account 4.
TEST_F(AccountGridTest, ContributionReachesTheRightAccountWhileTheGridHasAGap) {
    grid().openRow(5);  // typed below a blank row: account 4, shown on row 5
    grid().editors().name = "Far row";
    grid().leaveName();
    grid().populateGrid2();
    grid().openContribRow(4);
    grid().contribEditor() = "700";
    grid().leaveContrib();
    EXPECT_EQ(doc.accounts.acctContrib[4], "700");
    // saveGrid writes the gapped account grid back, and index 4 must still hold Far row with the
    // 700 that the contribution grid set.
    grid().saveGrid();  // closing the Interview writes the grid back
    EXPECT_EQ(doc.accounts.acctName[4], "Far row");
    EXPECT_EQ(doc.accounts.acctContrib[4], "700");
}

// The values are i x 10, so Account 1100 holds the largest value. It stays the largest after being
// set to 999,999, and the descending value sort puts it first and Account 1001 last.
TEST_F(AccountGridTest, AllOneHundredAccountsSurviveFillingEditingSortingAndClosing) {
    doc.accounts.acctCount = "0";
    for (int i = 1; i <= kMaxAccounts; ++i) {
        addAccount(doc, "Account " + std::to_string(1000 + i), std::to_string(i * 10), "You", "Bank Account", "Cash",
                   "0");
    }
    reload();
    grid().populateGrid();
    EXPECT_EQ(grid().cell(100, kColName), "Account 1100");
    // A full list leaves no blank row, so the fill sets the edit row to 0.
    EXPECT_EQ(grid().acctRow(), 0);
    grid().openRow(100);
    grid().editors().value = "999999";
    grid().leaveValue();
    EXPECT_EQ(doc.accounts.acctValue[100], "999,999");
    Check c;
    EXPECT_FALSE(grid().advanceRow(c));  // the last row: no row beyond it
    grid().sortByColumn(kColValue);
    EXPECT_EQ(doc.accounts.acctName[1], "Account 1100");
    // close returns kSkipMessage here, and the list still holds all 100 accounts in sorted order.
    EXPECT_EQ(rules->close(), std::string(kSkipMessage));
    EXPECT_EQ(doc.accounts.acctCount, "100");
    EXPECT_EQ(doc.accounts.acctName[100], "Account 1001");
    // A later fill of a shorter list brings the edit row back to its first blank row.
    grid().openRow(57);
    doc.accounts.acctCount = "3";
    // A fill of the shorter list moves the edit row from 57 to 4, the first blank row after three
    // accounts.
    grid().populateGrid();
    EXPECT_EQ(grid().acctRow(), 4);
}

TEST_F(AccountGridTest, SkippingBeforeTheGridWasShownLeavesTheListAlone) {
    reload();
    rules->load();
    doc.accounts.acctName[2] = "Changed elsewhere";
    rules->close();
    EXPECT_EQ(doc.accounts.acctName[2], "Changed elsewhere");
    EXPECT_EQ(doc.accounts.acctCount, "3");
}

// Two accounts are added at indexes 4 and 5. The tax-deferred total and contributions are summed
// into the plan, and projection factors are derived so that projectAccountValue and
// engine.st.taxDefBal can be used.
class SeppAccountsTest : public AccountGridTest {
protected:
    void SetUp() override {
        AccountGridTest::SetUp();
        addAccount(doc, kLongName, "80,000", "You", "401(k)/401(a)", "Stocks", "6,000");
        addAccount(doc, "Spouse Keogh", "30,000", "Spouse", "Keogh", "Bonds", "0");
        Plan& p = doc.plan;
        double taxable = 0, taxDef = 0, taxFree = 0, tc = 0, dc = 0, fc = 0, debts = 0;
        sumAccountsByCategory(doc, taxable, taxDef, taxFree, tc, dc, fc, debts);
        p.taxDefAssets = static_cast<float>(taxDef);
        p.taxDefContrib = dc;
        testplans::deriveProjectionFactors(engine);
    }

    static constexpr const char* kLongName = "Employer Retirement Savings Plan 2";  // 34 characters
};

TEST_F(SeppAccountsTest, LongAccountNamesAreFoundByTheirStoredForm) {
    const std::string stored = storedAccountForm(accountListItem("You", kLongName));
    EXPECT_EQ(findStoredAccount(doc.accounts, stored), 4);
    // The form the list shows for another owner (25 characters of the name) is found too.
    EXPECT_EQ(findStoredAccount(doc.accounts, "You   Employer Retirement Savin"), 4);
    EXPECT_EQ(findStoredAccount(doc.accounts, "Spouse    Spouse Keogh"), 5);
    // The owner is checked as well as the name: the Keogh under "You" matches nothing and gives 0.
    EXPECT_EQ(findStoredAccount(doc.accounts, "You          Spouse Keogh"), 0);

    doc.alg.seppAccounts = stored;
    // With the stored form named, seppShare becomes account 4's projected value over the projected
    // tax-deferred balance, and the test expects a value strictly between 0 and 1.
    EXPECT_TRUE(adjustSeppPct(engine));
    const double balance = engine.st.taxDefBal;
    ASSERT_GT(balance, 0);
    EXPECT_FLOAT_EQ(doc.alg.seppShare, static_cast<float>(projectAccountValue(engine, 4) / balance));
    EXPECT_GT(doc.alg.seppShare, 0);
    EXPECT_LT(doc.alg.seppShare, 1);

    doc.alg.early401kAcct = stored;
    doc.alg.early401kAmt = 0;
    // adjust401kAmount sets early401kAmt to the projected value of the named account.
    adjust401kAmount(engine);
    EXPECT_FLOAT_EQ(doc.alg.early401kAmt, static_cast<float>(projectAccountValue(engine, 4)));
}

// The Algorithm Settings cut an account name by characters; the Interview
// finds an account with accented letters again from the stored form, by
// that form and by the 25 characters another owner's item shows.
TEST_F(SeppAccountsTest, NamesBeyondAsciiAreFoundByTheirStoredForm) {
    addAccount(doc, "Épargne-retraite à très long terme", "20,000", "You", "Keogh", "Bonds", "0");
    addAccount(doc, "Épargne-retraite à très long terme", "20,000", "Joint", "Keogh", "Bonds", "0");
    // The two accounts share one name, so only the owner in the stored form sends each lookup to
    // index 6 or 7.
    EXPECT_EQ(findStoredAccount(doc.accounts, storedAccountForm(accountListItem("You", doc.accounts.acctName[6]))), 6);
    EXPECT_EQ(findStoredAccount(doc.accounts, storedAccountForm(accountListItem("Joint", doc.accounts.acctName[7]))), 7);
}

// For "(All Accounts)" of You, only accounts 1 and 4 enter the share's numerator.
TEST_F(SeppAccountsTest, AllAccountsOfAnOwnerCountOnlyItsTaxDeferredAccounts) {
    doc.alg.seppAccounts = "You          (All Accounts)";
    EXPECT_TRUE(adjustSeppPct(engine));
    const double balance = engine.st.taxDefBal;
    const double you = projectAccountValue(engine, 1) + projectAccountValue(engine, 4);
    EXPECT_FLOAT_EQ(doc.alg.seppShare, static_cast<float>(you / balance));
}

// An account held below 0 gives no negative early 401(k) amount, as the
// Algorithm Settings refuse one.
TEST_F(SeppAccountsTest, AnAccountBelowZeroGivesNoEarly401kAmount) {
    addAccount(doc, "Overdrawn 401k", "-5,000", "You", "401(k)/401(a)", "Cash", "0");
    doc.alg.early401kAcct = storedAccountForm(accountListItem("You", "Overdrawn 401k"));
    doc.alg.early401kAmt = 1234;
    // As the transfer runs them: the 72(t) share first, which projects the balance.
    doc.alg.seppAccounts = "You          (All Accounts)";
    EXPECT_TRUE(adjustSeppPct(engine));
    ASSERT_GT(engine.st.taxDefBal, 0);
    ASSERT_LT(projectAccountValue(engine, 6), 0);
    // The overdrawn account projects below 0, and the amount becomes 0 rather than negative.
    adjust401kAmount(engine);
    EXPECT_EQ(doc.alg.early401kAmt, 0.0f);
}

// A name absent from the list makes adjustSeppPct return false and zero the share, while
// adjust401kAmount keeps the old amount. An empty name returns true and keeps 0.25.
TEST_F(SeppAccountsTest, AnAccountNoLongerListedIsReported) {
    doc.alg.seppAccounts = "Spouse    Sold Annuity";
    doc.alg.seppShare = 0.5f;
    EXPECT_FALSE(adjustSeppPct(engine));
    EXPECT_EQ(doc.alg.seppShare, 0);
    doc.alg.early401kAcct = "Spouse    Sold Annuity";
    doc.alg.early401kAmt = 1234;
    adjust401kAmount(engine);
    EXPECT_EQ(doc.alg.early401kAmt, 1234);
    // Nothing named: nothing changes.
    doc.alg.seppAccounts.clear();
    doc.alg.seppShare = 0.25f;
    EXPECT_TRUE(adjustSeppPct(engine));
    EXPECT_EQ(doc.alg.seppShare, 0.25f);
}

}  // namespace
}  // namespace kv::test
