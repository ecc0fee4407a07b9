#pragma once
// The texts of the Algorithm Settings lists: the account items of the 72(t)
// and early 401(k) lists with their stored form, the dependents' items, and
// the conversion ages of the 72(t) method. Plain functions over the plan.

#include <string>
#include <vector>

#include "model/dates.h"
#include "model/records.h"  // the account items and their stored form
#include "model/text.h"

namespace kv {

struct PlanDocument;

inline constexpr const char* kUnspecifiedItem = "Unspecified";
inline constexpr const char* kWhenSafeItem = "when safe";
inline constexpr const char* kAtAgeWords = "at age ";

// Characters of a dependent's label that its item shows (and Apply keeps).
inline constexpr int kDependentLabelChars = 6;

// The stored form of a list item: "" for "Unspecified", otherwise the
// account's stored form (storedAccountForm, with the account items in
// model/records.h).
std::string strip(const std::string& word);

// Which asset-list rows a list offers.
enum class AccountListKind {
    Sepp,       // tax-deferred accounts (the 72(t) list)
    Early401k,  // accounts whose tax type begins with "40" (the early 401(k) list)
};

// Whether asset-list row `row` (1..100) belongs in a list of that kind.
bool offersAccount(const Accounts& accounts, int row, AccountListKind kind);

// The first row, in row order, among those the list offers, whose owner equals
// the item's owner and whose name, cut to 25 characters and trimmed, equals
// the item's name (exact comparison, case included); 0 when there is none.
int accountRowOfItem(const Accounts& accounts, const std::string& item, AccountListKind kind);

// A dependent's item: the label's first six characters and ": " when there is
// a label, then the start date, " - " and the end date in the short date form.
// A date of 0 (none) shows as nothing.
std::string dependentItem(const std::string& label, Date start, Date end);

// The conversion-age list for a 72(t) start age: "when safe", then "at age "
// and the whole part of start + i for i = 1 .. (payment years - 1), the payment
// years being those of a 72(t) plan started at that age.
std::vector<std::string> conversionAgeItems(const PlanDocument& doc, double startAge);

// The conversion age an item stands for: 0 for "when safe", else the number
// after "at age ". False for any other text.
bool conversionAgeOfItem(const std::string& item, float& age);

}  // namespace kv
