/*
 * Builds and splits the fixed-width entries of the account list. The owner comes first, then a gap
 * of ten spaces after "You" or four after any other owner. The name follows, cut or padded to
 * kAccountItemNameChars. Splitting cuts at kAccountItemOwnerChars and trims both parts.
 */
#include <string>

#include "model/records.h"
#include "model/text.h"

namespace kv {

namespace {

std::string ownerGap(const std::string& owner) { return std::string(owner == "You" ? 10 : 4, ' '); }

}  // namespace

std::string accountListItem(const std::string& owner, const std::string& name) {
    std::string cut = leftChars(name, kAccountItemNameChars);
    cut.append(static_cast<std::size_t>(kAccountItemNameChars - textLength(cut)), ' ');
    return owner + ownerGap(owner) + cut;
}

std::string allAccountsItem(const std::string& owner) { return owner + ownerGap(owner) + kAllAccountsName; }

std::string storedAccountForm(const std::string& item) {
    return trimSpaces(leftChars(item, kStoredAccountChars));
}

AccountItemParts splitAccountItem(const std::string& item) {
    return {trimSpaces(leftChars(item, kAccountItemOwnerChars)), trimSpaces(charsFrom(item, kAccountItemOwnerChars))};
}

}  // namespace kv
