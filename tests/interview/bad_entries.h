/*
 * Holds, for each validation rule of an Interview box, one entry the box accepts and the entries
 * it must refuse, each with the exact message expected. caseFor switches on the BoxSpec's rule to
 * build a BoxCase. Non-negative and signed money boxes come from two lambdas that differ only in
 * the subject word of their messages, and the event-date rule reuses the fixed kBadDates list. A
 * test enters the valid text first and then leaves the box with each bad text in turn.
 */
#pragma once
// Bad entries for every kind of Interview box, with the message each must
// give: the rules' tests and the window's tests run the same table.

#include <string>
#include <vector>

#include "interview/box_table.h"

namespace kv::test {

// One refused entry: the text typed into the box and the message the refusal must carry, compared
// exactly.
struct BadEntry {
    std::string text;
    std::string message;
};

// A valid entry for the box, and the entries it must refuse with their messages.
struct BoxCase {
    // Entered before any bad entry so the box holds a known value, which every refusal must then
    // leave in place.
    std::string valid;
    // Refused in order; the first one is reused for the focus check, and an empty list (as for
    // Name) means the box is only entered.
    std::vector<BadEntry> bad;
};

// Used by the event-date rule. Malformed dates, impossible days such as 2/31, and years outside
// 1..9999 written inside a date all give the format message. Only bare numbers reach the year
// checks: -5 gives the sign message, while 0, 10000 and the 11-digit number give the range
// message.
inline const std::vector<BadEntry> kBadDates = {
    {"", "Year must be numeric or date must be entered as mm/dd/yy or mm-dd-yy"},
    {"next year", "Year must be numeric or date must be entered as mm/dd/yy or mm-dd-yy"},
    {"2/31/2020", "Year must be numeric or date must be entered as mm/dd/yy or mm-dd-yy"},
    {"1/1/0000", "Year must be numeric or date must be entered as mm/dd/yy or mm-dd-yy"},
    {"1/1/10000", "Year must be numeric or date must be entered as mm/dd/yy or mm-dd-yy"},
    {"13/1/2020", "Year must be numeric or date must be entered as mm/dd/yy or mm-dd-yy"},
    {"-5", "Year cannot be negative"},
    {"0", "Year must be from 100 to 9999"},
    {"10000", "Year must be from 100 to 9999"},
    {"99999999999", "Year must be from 100 to 9999"},
};

inline BoxCase caseFor(const BoxSpec& info) {
    // Parses as a number but exceeds the largest float (about 3.4e38), so it tests overflow rather
    // than non-numeric text.
    const std::string tooBig = "1e39";  // beyond single precision
    // Beyond what every money box shows whole, either way.
    const std::string beyondBox = "99,999,999,999,999";
    // One unit past the negative limit (-1,000,000,000,001 < -1,000,000,000,000); only signed
    // money boxes use it.
    const std::string belowBox = "-1,000,000,000,001";
    // limit("Debts") gives "Debts cannot exceed 1,000,000,000,000"; the same text is expected for
    // belowBox even though that entry is negative.
    const auto limit = [](const std::string& subject) { return subject + " cannot exceed 1,000,000,000,000"; };
    // For boxes taking only non-negative amounts: letters anywhere (abc, 12a, nan) are
    // non-numeric, 1e39 and beyondBox hit the ceiling, and both -5 and -0.01 get the sign message;
    // 1234 is the valid entry for all of them.
    auto money = [&](const std::string& subject) {
        return BoxCase{"1234",
                       {{"abc", subject + " must be numeric"},
                        {"12a", subject + " must be numeric"},
                        {"nan", subject + " must be numeric"},
                        {tooBig, limit(subject)},
                        {beyondBox, limit(subject)},
                        {"-5", subject + " cannot be negative"},
                        {"-0.01", subject + " cannot be negative"}}};
    };
    // For boxes whose valid entry is itself negative (-300, -250), so there is no sign check;
    // belowBox must get the same limit message as an overflow upward.
    auto signedMoney = [&](const std::string& valid, const std::string& subject) {
        return BoxCase{valid,
                       {{"abc", subject + " must be numeric"},
                        {tooBig, limit(subject)},
                        {beyondBox, limit(subject)},
                        {belowBox, limit(subject)}}};
    };
    switch (info.rule) {
        case BoxRule::Name: return {"Pat", {}};
        // Every format error, including a bare number such as -5, shares one message. Dates later
        // than the fixture's today get their own message, and 1/1/1800 parses as a date yet still
        // gets the separate invalid message.
        case BoxRule::BirthDate:
            return {"7/4/1961",
                    {{"", "Enter your date of birth as mm/dd/yyyy"},
                     {"abc", "Enter your date of birth as mm/dd/yyyy"},
                     {"2/31/1960", "Enter your date of birth as mm/dd/yyyy"},
                     {"1/1/0000", "Enter your date of birth as mm/dd/yyyy"},
                     {"1/1/10000", "Enter your date of birth as mm/dd/yyyy"},
                     {"-5", "Enter your date of birth as mm/dd/yyyy"},
                     {"3/16/2011", "Your birthdate cannot be later than today"},
                     {"1/1/2050", "Your birthdate cannot be later than today"},
                     {"1/1/1800", "The birthdate you entered is invalid, please re-enter as mm/dd/yyyy"}}};
        // -5 and 65 get the retirement-age message rather than a range one, since neither is above
        // the retirement age of 65 set up by the test; 400 is over the 300 cap.
        case BoxRule::LifeExpectancy:
            return {"88",
                    {{"", "Enter Life Expectancy in years"},
                     {"abc", "Enter Life Expectancy in years"},
                     {"-5", "Life Expectancy must be greater than your Retirement Age"},
                     {"65", "Life Expectancy must be greater than your Retirement Age"},
                     {"400", "Life Expectancy cannot exceed 300"}}};
        // 100.01 and 1e39 both get the upper-bound message, so an overflowing entry counts as too
        // large here, not as non-numeric.
        case BoxRule::TaxRate:
            return {"12.5",
                    {{"abc", "Tax Rate must be numeric"},
                     {"-1", "Tax Rate cannot be less than 0"},
                     {"100.01", "Tax Rate cannot exceed 100"},
                     {tooBig, "Tax Rate cannot exceed 100"}}};
        case BoxRule::Savings:
        // Both rules use the "Savings" subject in their messages.
        case BoxRule::SplitCash: return money("Savings");
        case BoxRule::Debts: return signedMoney("-300", "Debts");
        case BoxRule::RothBasis: return money("Amount");
        case BoxRule::Contribution:
        case BoxRule::IraContribution: return signedMoney("-250", "Contribution");
        // 1e39 counts as not being in years rather than too large. Empty, -5 and 40 are all below
        // the current age of about 50.78 in the test, and 200 is at or beyond the life expectancy.
        case BoxRule::RetirementAge:
            return {"66",
                    {{"abc", "Enter Retirement Age in years"},
                     {tooBig, "Enter Retirement Age in years"},
                     {"", "Retirement Age cannot be less than than your current age (check Birthdate)"},
                     {"-5", "Retirement Age cannot be less than than your current age (check Birthdate)"},
                     {"40", "Retirement Age cannot be less than than your current age (check Birthdate)"},
                     {"200", "Retirement Age must be less than your Life Expectancy"}}};
        // 1e400 overflows even a double and is expected as non-numeric, while beyondBox still gets
        // the limit message.
        case BoxRule::EventAmount:
            return {"4500",
                    {{"abc", "Amount must be numeric"},
                     {"1e400", "Amount must be numeric"},
                     {beyondBox, limit("Amount")},
                     {"-500", "Amount cannot be negative"}}};
        case BoxRule::EventDate: return {"7/4/2030", kBadDates};
        // 64.99 against a retirement age of 65 shows that the comparison keeps fractions of a
        // year.
        case BoxRule::DistStartAge:
            return {"67",
                    {{"abc", "Enter this age in years"},
                     {"", "This age cannot be less than than your retirement age (check Birthdate)"},
                     {"-5", "This age cannot be less than than your retirement age (check Birthdate)"},
                     {"64.99", "This age cannot be less than than your retirement age (check Birthdate)"},
                     {"200", "This age must be less than your Life Expectancy"}}};
        case BoxRule::AssetValue: return money("Asset value");
        case BoxRule::Income: return money("Income");
        // No upper-bound case here, unlike the retirement age.
        case BoxRule::SsAge:
            return {"64",
                    {{"abc", "Enter Social Security age in years"},
                     {tooBig, "Enter Social Security age in years"},
                     {"", "Social Security age cannot be less than than your current age (check Birthdate)"},
                     {"-5", "Social Security age cannot be less than than your current age (check Birthdate)"},
                     {"40", "Social Security age cannot be less than than your current age (check Birthdate)"}}};
        case BoxRule::Expense: return money("Expense");
    }
    // Reached by any rule the switch does not return for; the empty BoxCase means only an empty
    // entry is made and nothing is refused.
    return {};
}

}  // namespace kv::test
