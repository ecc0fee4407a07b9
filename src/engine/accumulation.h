#pragma once
// The years from the plan date to the Distribution Start Age: one walk per tax
// category, then the generic Financial Event amounts folded into the rows.

namespace kv {

struct Engine;

// Runs the three category walks and the generic events; sets distStartAssets
// and retAssets and leaves results rows 1..N filled with the last marked.
void calcNetWorth(Engine& e);

// One category's walk; each returns the balance at the Distribution Start Age
// before the generic events.
float sumTaxable(Engine& e);
float sumTaxDeferred(Engine& e);
float sumTaxFree(Engine& e);

// One year's growth of a category's balance: each returns the balance a full
// year would reach; the caller moves the running balance by yearFraction of the
// difference. t is the years from the plan date to the end of the step.
double growTaxable(Engine& e, float& balance, float& t, double contribution);
double growTaxDef(Engine& e, float& balance, float& t, double contribution, bool& rmdApplied);
double growTaxFree(Engine& e, float& balance, float& t, double contribution);

// Folds the generic event amounts into the accumulation rows and balances.
void sumGenEvents(Engine& e);

// Sets a pre-retirement borrowing flag for each category that went below -10
// and lower than at the last check.
void checkBorrowingPre(Engine& e);

// Clears the distribution-year borrowing flags before the first distribution year.
void resetDeficit(Engine& e);
// Clears the pre-retirement borrowing flags before the generic events are applied.
void resetDeficit2(Engine& e);

}  // namespace kv
