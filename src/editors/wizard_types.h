#pragma once
// The Financial Event Wizard's 25 event types, in the order of its type list,
// and the five groups their positions fall into.

#include <string>

namespace kv {

inline constexpr int kWizardTypeCount = 25;

// Numbers of the types the rules single out.
enum WizardTypeNumber {
    kTypeNone = 0,
    kTypeInheritance = 2,
    kTypeSepp = 11,            // "72(t) Distribution"
    kTypeHealthInsurance = 12,
    kTypeMedicare = 13,        // page 2 is skipped
    kTypeReverseMortgage = 14,
    kTypeCollege = 15,
    kTypeDeferredAnnuity = 22,
    kTypeAnnuity = 23,
    kTypeLoanBorrow = 24,
    kTypeLoanLend = 25,
};

enum class WizardGroup {
    None,             // 0: the typed text matches no type
    SinglePoint,      // 1-8: one date, the amount
    FromStart,        // 9-14: the start date, the annual amount
    Period,           // 15-21: start and end, the annual amount
    DeferredAnnuity,  // 22: start and end, the annual amount and a rate
    LumpSum,          // 23-25: start and end, the amount and a rate
};

// The type's name as the list shows it; "" for 0 or a number outside 1..25.
const char* wizardTypeName(int typeNum);
// The one-line description shown under the name; "" for 0.
const char* wizardTypeDescription(int typeNum);
WizardGroup wizardGroup(int typeNum);
// 1..25 for a name equal to a type's name (exact, case-sensitive), else 0.
int wizardTypeNumber(const std::string& name);

}  // namespace kv
