#include "editors/alg_settings_lists.h"

#include <cmath>

#include "engine/plan_rules.h"
#include "model/format.h"
#include "model/plan_document.h"

namespace kv {

namespace {

// A 72(t) plan is at most 60 payment years long (from birth to 59.5); the
// list never holds more, whatever a start age outside the box's range gives.
constexpr int kMaxConversionItems = 60;

}  // namespace

std::string strip(const std::string& word) {
    if (word == kUnspecifiedItem) return {};
    return storedAccountForm(word);
}

bool offersAccount(const Accounts& accounts, int row, AccountListKind kind) {
    if (row < 1 || row > accountCount(accounts)) return false;
    const std::string& type = accounts.acctTaxType[row];
    if (kind == AccountListKind::Early401k) return type.rfind("40", 0) == 0;
    // The projection's own test of a tax-deferred account (the name without
    // regard to case), so that the list offers what the sums count.
    return categoryOfSlot(accounts, taxTypeSlot(accounts, type)) == TaxCategory::TaxDeferred;
}

int accountRowOfItem(const Accounts& accounts, const std::string& item, AccountListKind kind) {
    const AccountItemParts parts = splitAccountItem(item);
    const int count = accountCount(accounts);
    for (int row = 1; row <= count; ++row) {
        if (!offersAccount(accounts, row, kind)) continue;
        if (accounts.acctOwner[row] != parts.owner) continue;
        if (trimSpaces(leftChars(accounts.acctName[row], kAccountItemNameChars)) == parts.name) return row;
    }
    return 0;
}

std::string dependentItem(const std::string& label, Date start, Date end) {
    std::string item;
    if (!label.empty()) item = leftChars(label, kDependentLabelChars) + ": ";
    const auto dateText = [](Date d) { return d == 0 ? std::string() : shortDateText(d); };
    return item + dateText(start) + " - " + dateText(end);
}

std::vector<std::string> conversionAgeItems(const PlanDocument& doc, double startAge) {
    std::vector<std::string> items{kWhenSafeItem};
    if (!std::isfinite(startAge)) return items;
    const double years = seppYears(doc, doc.plan.birthDate + startAge * kDaysPerYear);
    const int n = std::isfinite(years) && years < kMaxConversionItems + 1
                      ? static_cast<int>(years)
                      : kMaxConversionItems + 1;
    for (int i = 1; i <= n - 1; ++i) {
        items.push_back(kAtAgeWords + numberText(vbTrunc(startAge + i)));
    }
    return items;
}

bool conversionAgeOfItem(const std::string& item, float& age) {
    if (item == kWhenSafeItem) {
        age = 0;
        return true;
    }
    const std::string words = kAtAgeWords;
    if (item.rfind(words, 0) != 0) return false;
    double v = 0;
    if (!parseNumber(item.substr(words.size()), v)) return false;
    age = static_cast<float>(v);
    return true;
}

}  // namespace kv
