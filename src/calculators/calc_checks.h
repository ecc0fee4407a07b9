#pragma once
// What the calculators share: reading a box's text as a number, the outcome of
// leaving a box (accepted or refused, and what the box shows afterwards), the
// outcome of a Calc button, and the range check of a box paired with a spin
// bar.

#include <string>

#include "model/check.h"
#include "model/format.h"  // leadingNumber, the reading of the expected returns

namespace kv {

// The outcome of leaving a box: accepted, or refused with the message to show.
// Either way `value` is the value in force afterwards and `text` what the box
// shows (the value in the box's display form).
struct BoxCheck {
    Check check;
    double value = 0;
    std::string text;
};

// The outcome of a Calc button. A refusal carries the message to show. When
// `writes` is set the solved box takes `text` (a search that found no answer
// still leaves its last try in the box, so `writes` may come with a refusal).
struct SolveResult {
    Check check;
    bool writes = false;
    double value = 0;
    std::string text;

    static SolveResult refused(const std::string& message) {
        SolveResult r;
        r.check = Check::refuse(message);
        return r;
    }
    static SolveResult answer(double value, std::string text) {
        SolveResult r;
        r.writes = true;
        r.value = value;
        r.text = std::move(text);
        return r;
    }
};

// A box's text as a number, as typed (parseBoxNumber: blanks alone count as
// 0; thousands separators are allowed). False for text that is not a number,
// and for a number beyond what a single-precision value holds.
bool readBoxNumber(const std::string& text, double& out);

// How a box that takes a number within limits checks what was typed.
struct NumberBoxRule {
    std::string notNumeric;         // message for text that is not a number (the box keeps inForce)
    double lowest = 0;
    bool lowestAllowed = true;      // false: the number must lie above `lowest`
    std::string tooLow;             // message below the lowest
    double shownWhenTooLow = 0;
    double highest = 0;
    bool hasHighest = false;
    std::string tooHigh;            // message above the highest; empty: taken as the highest
    double shownWhenTooHigh = 0;
    bool money = false;             // shown as "##,###,##0", else "#,##0.00"
};

// Leaving a box under a rule. Blank text counts as 0; a number beyond what a
// single-precision value holds counts as not numeric.
BoxCheck numberBoxCheck(const std::string& text, double inForce, const NumberBoxRule& rule);

// Gives a money box's rule the limit of every money box (kMaxBoxAmount of
// model/format.h): a larger amount is refused with subject + " cannot exceed
// 1,000,000,000,000" and the box keeps `inForce`.
void limitAmount(NumberBoxRule& rule, const std::string& subject, double inForce);

// The range check of a box whose spin bar runs from lower to upper (whole
// tenths), with the box's description in its messages. A number is accepted
// or refused, with the same message, exactly as the Planner's spin boxes do
// it (checkSpinEntry): "<description> must be numeric" (the box keeps
// `inForce`), "<description> cannot exceed <upper>" (a number beyond single
// precision included), "<description> cannot be less than <lower>". After a
// range refusal the calculator's box takes the limit broken (the Planner's
// box shows the plan's value instead). An accepted number keeps the
// precision it was typed with and is shown as "#,##0.00". Blank text counts
// as 0.
BoxCheck rangeBoxCheck(const std::string& text, double inForce, double lower, double upper,
                       const std::string& description);

}  // namespace kv
