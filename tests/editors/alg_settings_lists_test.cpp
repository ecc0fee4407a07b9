// The texts of the Algorithm Settings lists: account items and their stored
// form, dependents' items and the conversion ages of the 72(t) method.

#include <gtest/gtest.h>

#include <cmath>

#include "editors/alg_settings_lists.h"
#include "engine/life_expectancy.h"
#include "model/plan_document.h"

namespace kv {
namespace {

// The items themselves and their stored form are the account items of the
// model (tests/model/account_items_test.cpp); the lists add "Unspecified".
TEST(AlgSettingsLists, TheStoredFormOfAnItem) {
    EXPECT_EQ(strip(kUnspecifiedItem), "");
    const std::string you = accountListItem("You", "Work 401(k) with a very long plan name");
    EXPECT_EQ(strip(you), "You          Work 401(k) with a ver");
    EXPECT_EQ(strip(allAccountsItem("Spouse")), "Spouse    (All Accounts)");
}

TEST(AlgSettingsLists, TheAccountBehindAnItem) {
    PlanDocument doc;
    fillNameTables(doc.accounts);
    Accounts& a = doc.accounts;
    a.acctCount = "3";
    // A taxable account with the owner and name of a tax-deferred one comes
    // first; the 72(t) list only offers the tax-deferred one.
    a.acctOwner[1] = "You", a.acctName[1] = "Work 401(k) with a very long plan name", a.acctTaxType[1] = "Stocks/Funds";
    a.acctOwner[2] = "You", a.acctName[2] = "Work 401(k) with a very long plan name", a.acctTaxType[2] = "401(k)/401(a)";
    a.acctOwner[3] = "Spouse", a.acctName[3] = "IRA", a.acctTaxType[3] = "traditional ira";

    const std::string item = accountListItem("You", a.acctName[2]);
    EXPECT_EQ(accountRowOfItem(a, item, AccountListKind::Sepp), 2);
    EXPECT_EQ(accountRowOfItem(a, item, AccountListKind::Early401k), 2);
    // Found again from its stored form (the name cut to 22 characters) ...
    EXPECT_EQ(strip(accountListItem("You", a.acctName[2])), strip(item));
    // ... and by exact owner: "you" is another owner.
    EXPECT_EQ(accountRowOfItem(a, accountListItem("you", a.acctName[2]), AccountListKind::Sepp), 0);
    EXPECT_TRUE(offersAccount(a, 3, AccountListKind::Sepp));  // tax type without regard to case
    EXPECT_FALSE(offersAccount(a, 3, AccountListKind::Early401k));
    EXPECT_FALSE(offersAccount(a, 4, AccountListKind::Sepp));  // beyond the count
}

TEST(AlgSettingsLists, DependentItems) {
    EXPECT_EQ(dependentItem("", makeDate(2012, 1, 1), makeDate(2020, 12, 31)), "1/1/2012 - 12/31/2020");
    EXPECT_EQ(dependentItem("Daughter", makeDate(2012, 1, 1), makeDate(2020, 12, 31)),
              "Daught: 1/1/2012 - 12/31/2020");
    EXPECT_EQ(dependentItem("", 0, makeDate(2020, 12, 31)), " - 12/31/2020");
}

class ConversionAges : public ::testing::Test {
protected:
    void SetUp() override {
        doc.plan.birthDate = makeDate(1966, 3, 15);
    }
    PlanDocument doc;
};

TEST_F(ConversionAges, ListFromTheStartAge) {
    std::vector<std::string> items = conversionAgeItems(doc, 45.3);
    ASSERT_EQ(items.size(), 15u);
    EXPECT_EQ(items.front(), "when safe");
    EXPECT_EQ(items[1], "at age 46");
    EXPECT_EQ(items.back(), "at age 59");

    // Five payment years from 58: 59 to 62.
    items = conversionAgeItems(doc, 58);
    EXPECT_EQ(items, (std::vector<std::string>{"when safe", "at age 59", "at age 60", "at age 61", "at age 62"}));

    // A start age that is not a number lists "when safe" alone.
    EXPECT_EQ(conversionAgeItems(doc, std::nan("")).size(), 1u);
}

TEST_F(ConversionAges, TheAgeIsTheNumberAfterAtAge) {
    float age = -1;
    ASSERT_TRUE(conversionAgeOfItem("at age 101", age));
    EXPECT_EQ(age, 101);  // three digits read whole
    ASSERT_TRUE(conversionAgeOfItem("at age 7", age));
    EXPECT_EQ(age, 7);
    ASSERT_TRUE(conversionAgeOfItem("when safe", age));
    EXPECT_EQ(age, 0);
    EXPECT_FALSE(conversionAgeOfItem("age 60", age));
    EXPECT_FALSE(conversionAgeOfItem("at age x", age));
}

}  // namespace
}  // namespace kv
