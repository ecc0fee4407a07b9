#pragma once
// The event editor's advice rule: from the signs of the four amounts, the age
// at the start and the Taxable box, which of the Taxable and penalty boxes may
// be used and what the note under the amounts says.

#include <string>

namespace kv {

struct AdviceInput {
    // The four boxes' values as whole numbers (a text that is not a number counts 0).
    double taxable = 0;
    double taxDef = 0;
    double taxFree = 0;
    double generic = 0;
    bool young = false;  // the start lies before age 59.5
    bool taxChecked = false;
    bool penaltyChecked = false;
};

struct Advice {
    bool taxEnabled = false;
    bool penaltyEnabled = false;
    // The boxes' states once the rule has run: a box that may not be used is
    // cleared, and the note is the one for the boxes as they are left.
    bool taxChecked = false;
    bool penaltyChecked = false;
    std::string note;  // empty: the note label is hidden
};

Advice adviseTax(const AdviceInput& in);

// The note texts.
namespace advice {
inline constexpr const char* kGeneric =
    "Generic amount will be withdrawn from the best source available at the time.  Taxes and "
    "penalties will be applied where appropriate as though it were a non-qualified distribution.  ";
inline constexpr const char* kCheckTaxable =
    "Check this event as Taxable if the source of these funds is a taxable event.";
inline constexpr const char* kTaxDeferred =
    "Generally, any Tax-Deferred withdrawal is taxable.  You should check this event as Taxable "
    "unless you have very special circumstances.";
inline constexpr const char* kPenalty =
    "  Unless this is a 'qualified' early distribution, you should also check Subject to Penalty.";
inline constexpr const char* kRoth =
    "Roth earnings withdrawn before you are 59\u00BD are generally taxable.  You should check this "
    "event as Taxable unless you have very special circumstances.";
inline constexpr const char* kRothEarnings = "  Only your Roth earnings will be affected.";
inline constexpr const char* kCombined =
    "Generally, any Tax-Deferred withdrawal is taxable.  Roth earnings are taxable unless this is a "
    "'qualified' early distribution.  Unless this is a qualified early distribution, you should "
    "check both Taxable and Subject to Penalty (only Roth earnings and Tax-Deferred amounts are "
    "affected by these settings).";
inline constexpr const char* kTransfer =
    "This event will be treated as an asset transfer; only the taxable amount withdrawn will be "
    "taxed.  If the amount deposited should also be taxed, you should create separate Financial "
    "Events.";
inline constexpr const char* kQuotedPenalty =
    "  Unless this is a qualified early distribution, you should also check 'Subject to Penalty.'";
// Put before a note to leave the label's first line empty.
inline constexpr const char* kLeadingBreak = "\n";
}  // namespace advice

}  // namespace kv
