// The items of the Algorithm Settings' account lists and the stored form the
// settings keep, which the Interview reads back.
#include <gtest/gtest.h>

#include <string>

#include "model/records.h"
#include "model/text.h"

namespace kv {
namespace {

TEST(AccountItems, ItemsAndTheirStoredForm) {
    const std::string spouse = accountListItem("Spouse", "Spouse 403b");
    EXPECT_EQ(spouse, "Spouse    Spouse 403b              ");
    EXPECT_EQ(storedAccountForm(spouse), "Spouse    Spouse 403b");
    EXPECT_EQ(accountListItem("Spouse", "IRA"), "Spouse    IRA" + std::string(22, ' '));

    // "You" items are 38 characters: the stored form keeps 22 of the name.
    const std::string you = accountListItem("You", "Work 401(k) with a very long plan name");
    EXPECT_EQ(you, "You          Work 401(k) with a very l");
    EXPECT_EQ(storedAccountForm(you), "You          Work 401(k) with a ver");

    EXPECT_EQ(allAccountsItem("You"), "You          (All Accounts)");
    EXPECT_EQ(allAccountsItem("Spouse"), "Spouse    (All Accounts)");
}

TEST(AccountItems, WhatAnItemOrItsStoredFormNames) {
    const std::string you = accountListItem("You", "Work 401(k) with a very long plan name");
    const AccountItemParts parts = splitAccountItem(you);
    EXPECT_EQ(parts.owner, "You");
    EXPECT_EQ(parts.name, "Work 401(k) with a very l");
    EXPECT_EQ(splitAccountItem(storedAccountForm(you)).name, "Work 401(k) with a ver");
    EXPECT_EQ(splitAccountItem("You          (All Accounts)").owner, "You");
    EXPECT_EQ(splitAccountItem(allAccountsItem("Spouse")).name, kAllAccountsName);
    EXPECT_EQ(splitAccountItem("You").name, "");
}

// Names beyond ASCII are cut and padded by characters, so an item always
// takes the same columns and a stored form never ends in half a character.
TEST(AccountItems, NamesBeyondAsciiAreCutByCharacters) {
    const std::string item = accountListItem("Joint", "Économie générale à long terme");
    EXPECT_EQ(textLength(item), 34);  // 5 + 4 + 25 characters
    EXPECT_EQ(splitAccountItem(item).name, "Économie générale à long");
    const std::string stored = storedAccountForm(accountListItem("You", "Épargne-retraite à très long terme"));
    EXPECT_EQ(stored, "You          Épargne-retraite à trè");
    EXPECT_EQ(textLength(stored), 35);
}

}  // namespace
}  // namespace kv
