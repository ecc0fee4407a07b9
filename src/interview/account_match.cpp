/*
 * Finds the accounts that the 72(t) and early 401(k) settings name by their stored list item, and
 * recomputes those settings from projected account values. findStoredAccount matches on owner and
 * on either the full stored form or the cut name. adjustSeppPct sets e.st.taxDefBal from
 * sumTaxDeferred and turns the named value into a share of it. adjust401kAmount clamps its amount
 * against e.st.taxDefBal as the engine then holds it.
 */
#include "interview/account_match.h"

#include <algorithm>

#include "engine/accumulation.h"
#include "engine/engine.h"
#include "engine/plan_rules.h"
#include "model/plan_document.h"
#include "model/text.h"

namespace kv {

namespace {

bool isTaxDeferredName(const Accounts& a, const std::string& taxType) {
    // Tax-deferred types are the first taxDefTypeCount names, counted from slot 1 and never past
    // kTaxTypeSlots.
    for (int j = 1; j <= a.taxDefTypeCount && j <= kTaxTypeSlots; ++j) {
        if (a.taxTypeNames[j] == taxType) return true;
    }
    return false;
}

}  // namespace

int findStoredAccount(const Accounts& a, const std::string& stored) {
    const auto [owner, name] = splitAccountItem(stored);
    const int n = accountCount(a);
    for (int i = 1; i <= n; ++i) {
        if (a.acctOwner[i] != owner) continue;
        const std::string& acct = a.acctName[i];
        // The first matching row wins, so when one owner has two accounts with the same name, the
        // earlier one is used.
        if (storedAccountForm(accountListItem(a.acctOwner[i], acct)) == stored ||
            trimSpaces(leftChars(acct, kAccountItemNameChars)) == name) {
            return i;
        }
    }
    return 0;
}

bool adjustSeppPct(Engine& e) {
    AlgorithmSettings& alg = e.doc.alg;
    if (alg.seppAccounts.empty()) return true;
    e.st.taxDefBal = sumTaxDeferred(e);
    const Accounts& a = e.doc.accounts;
    const auto [owner, name] = splitAccountItem(alg.seppAccounts);
    double amount = 0;
    bool found = true;
    if (name != kAllAccountsName) {
        const int row = findStoredAccount(a, alg.seppAccounts);
        found = row > 0;
        if (found) amount = projectAccountValue(e, row);
    } else {
        const int n = accountCount(a);
        for (int i = 1; i <= n; ++i) {
            if (a.acctOwner[i] == owner && isTaxDeferredName(a, a.acctTaxType[i])) {
                amount += projectAccountValue(e, i);
            }
        }
    }
    const double balance = e.st.taxDefBal;
    // With a zero balance, the share is left as it was.
    if (balance == 0) return found;
    // Debts among the accounts ("401k Loan") can bring the sum below 0: the
    // share runs from none to the whole balance, as Algorithm Settings takes it.
    amount = std::max(0.0, std::min(amount, balance));
    alg.seppShare = amount > 0 ? static_cast<float>(amount / balance) : 0.0f;
    return found;
}

void adjust401kAmount(Engine& e) {
    AlgorithmSettings& alg = e.doc.alg;
    if (alg.early401kAcct.empty()) return;
    if (const int row = findStoredAccount(e.doc.accounts, alg.early401kAcct); row > 0) {
        alg.early401kAmt = static_cast<float>(projectAccountValue(e, row));
    }
    alg.early401kAmt = std::max(0.0f, std::min(alg.early401kAmt, e.st.taxDefBal));
}

}  // namespace kv
