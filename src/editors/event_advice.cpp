#include "editors/event_advice.h"

namespace kv {

Advice adviseTax(const AdviceInput& in) {
    const double T = in.taxable, D = in.taxDef, F = in.taxFree, G = in.generic;
    Advice out;
    // Whether Taxable may be used depends only on the amounts; clearing a box
    // that may not be used runs the rule once more, so the note is worked out
    // for the box as it is left, never for a check mark about to be removed.
    out.taxEnabled = T > 0 || F > 0 || G > 0 || D < 0 || (in.young && F < 0);
    const bool taxed = in.taxChecked && out.taxEnabled;

    std::string note = G < 0 ? advice::kGeneric : "";
    if (T > 0 || F > 0 || G > 0) {
        note = (note.empty() ? std::string(advice::kLeadingBreak) : note) + advice::kCheckTaxable;
    }
    if (D < 0) {
        if (taxed && in.young) {
            out.penaltyEnabled = true;
            note = std::string(advice::kTaxDeferred) + advice::kPenalty;
        } else {
            note = std::string(advice::kLeadingBreak) + advice::kTaxDeferred;
        }
    }
    if (in.young && F < 0) {
        note = std::string(advice::kRoth) + advice::kRothEarnings;
        if (taxed) {
            out.penaltyEnabled = true;
            note = std::string(advice::kRoth) + advice::kPenalty + advice::kRothEarnings;
        }
    }
    if (in.young && D < 0 && F < 0) note = advice::kCombined;
    const bool anyBelow = T < 0 || D < 0 || F < 0 || G < 0;
    const bool anyAbove = T > 0 || D > 0 || F > 0 || G > 0;
    if (anyBelow && anyAbove && taxed) {
        note = advice::kTransfer;
        if (in.young && (D < 0 || F < 0)) note += advice::kQuotedPenalty;
    }
    out.taxChecked = taxed;
    out.penaltyChecked = in.penaltyChecked && out.penaltyEnabled;
    out.note = note;
    return out;
}

}  // namespace kv
