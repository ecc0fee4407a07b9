#pragma once
// The accounts that the Algorithm Settings name for 72(t) payments and early
// 401(k) withdrawals, found again in the asset list, and the two settings
// brought into line with the accounts when the Interview is transferred.
//
// The settings hold an account as its list item in stored form
// (storedAccountForm in model/records.h): a 6-character owner field, then the
// account name cut to fit (22 characters for the owner "You", 25 otherwise),
// or "(All Accounts)".

#include <string>

#include "model/records.h"

namespace kv {

struct Engine;

// Row 1..acctCount of the first account that a stored form names, or 0. An
// account matches when its owner equals the stored owner and either its list
// item has that stored form or its name cut to 25 characters equals the
// stored name, so names longer than the list shows are found as well.
int findStoredAccount(const Accounts& accounts, const std::string& stored);

// The 72(t) share of the tax-deferred assets for the accounts seppAccounts
// names: the projected value of that account (or of the owner's tax-deferred
// accounts for "(All Accounts)") over the projected tax-deferred balance,
// from 0 to 1. Nothing changes when no account is named or the projected
// balance is 0. Returns false when a named account is not in the asset list;
// the share is then 0.
bool adjustSeppPct(Engine& e);

// The early 401(k) amount for the account early401kAcct names: its projected
// value, from 0 to the last projected tax-deferred balance. Unchanged when
// no account is named or the named one is not in the asset list.
void adjust401kAmount(Engine& e);

}  // namespace kv
