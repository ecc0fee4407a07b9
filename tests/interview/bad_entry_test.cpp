// Every box of every page refuses bad entries with its page's message and
// keeps the value it held.

#include <gtest/gtest.h>

#include <algorithm>

#include "interview/box_table.h"
#include "interview_fixture.h"

namespace kv::test {
namespace {

struct BadEntry {
    std::string text;
    std::string message;
};

// A valid entry for the box, and the entries it must refuse with their messages.
struct BoxCase {
    std::string valid;
    std::vector<BadEntry> bad;
};

const std::vector<BadEntry> kBadDates = {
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

BoxCase caseFor(const BoxSpec& info) {
    const std::string tooBig = "1e39";  // beyond single precision
    auto money = [&](const std::string& subject) {
        return BoxCase{"1234",
                       {{"abc", subject + " must be numeric"},
                        {"12a", subject + " must be numeric"},
                        {"nan", subject + " must be numeric"},
                        {tooBig, subject + " must be numeric"},
                        {"-5", subject + " cannot be negative"},
                        {"-0.01", subject + " cannot be negative"}}};
    };
    switch (info.rule) {
        case BoxRule::Name: return {"Pat", {}};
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
        case BoxRule::LifeExpectancy:
            return {"88",
                    {{"", "Enter Life Expectancy in years"},
                     {"abc", "Enter Life Expectancy in years"},
                     {"-5", "Life Expectancy must be greater than your Retirement Age"},
                     {"65", "Life Expectancy must be greater than your Retirement Age"},
                     {"400", "Life Expectancy cannot exceed 300"}}};
        case BoxRule::TaxRate:
            return {"12.5",
                    {{"abc", "Tax Rate must be numeric"},
                     {"-1", "Tax Rate cannot be less than 0"},
                     {"100.01", "Tax Rate cannot exceed 100"},
                     {tooBig, "Tax Rate cannot exceed 100"}}};
        case BoxRule::Savings:
        case BoxRule::SplitCash: return money("Savings");
        case BoxRule::Debts:
            return {"-300", {{"abc", "Debts must be numeric"}, {tooBig, "Debts must be numeric"}}};
        case BoxRule::RothBasis: return money("Amount");
        case BoxRule::Contribution:
        case BoxRule::IraContribution:
            return {"-250", {{"abc", "Contribution must be numeric"}, {tooBig, "Contribution must be numeric"}}};
        case BoxRule::RetirementAge:
            return {"66",
                    {{"abc", "Enter Retirement Age in years"},
                     {tooBig, "Enter Retirement Age in years"},
                     {"", "Retirement Age cannot be less than than your current age (check Birthdate)"},
                     {"-5", "Retirement Age cannot be less than than your current age (check Birthdate)"},
                     {"40", "Retirement Age cannot be less than than your current age (check Birthdate)"},
                     {"200", "Retirement Age must be less than your Life Expectancy"}}};
        case BoxRule::EventAmount:
            return {"4500",
                    {{"abc", "Amount must be numeric"},
                     {"1e400", "Amount must be numeric"},
                     {"-500", "Amount cannot be negative"}}};
        case BoxRule::EventDate: return {"7/4/2030", kBadDates};
        case BoxRule::DistStartAge:
            return {"67",
                    {{"abc", "Enter this age in years"},
                     {"", "This age cannot be less than than your retirement age (check Birthdate)"},
                     {"-5", "This age cannot be less than than your retirement age (check Birthdate)"},
                     {"64.99", "This age cannot be less than than your retirement age (check Birthdate)"},
                     {"200", "This age must be less than your Life Expectancy"}}};
        case BoxRule::AssetValue: return money("Asset value");
        case BoxRule::Income: return money("Income");
        case BoxRule::SsAge:
            return {"64",
                    {{"abc", "Enter Social Security age in years"},
                     {tooBig, "Enter Social Security age in years"},
                     {"", "Social Security age cannot be less than than your current age (check Birthdate)"},
                     {"-5", "Social Security age cannot be less than than your current age (check Birthdate)"},
                     {"40", "Social Security age cannot be less than than your current age (check Birthdate)"}}};
        case BoxRule::Expense: return money("Expense");
    }
    return {};
}

class BadEntryTest : public InterviewTest {};

TEST_F(BadEntryTest, EveryBoxRefusesBadEntriesAndKeepsItsValue) {
    rules->load();
    rules->calcRORYesClick();
    // The ages of the new plan: age 50.78, retirement and distributions at 65.
    ASSERT_DOUBLE_EQ(st().retAge, 65);
    for (const BoxSpec& info : boxTable()) {
        SCOPED_TRACE(std::string(info.objectName));
        const BoxCase c = caseFor(info);
        enter(info.id, c.valid);
        const std::string shown = rules->displayText(info.id);
        const InterviewState before = st();
        const InterviewDetail detail = doc.intvw;
        for (const BadEntry& bad : c.bad) {
            SCOPED_TRACE("entry \"" + bad.text + "\"");
            const LeaveResult r = rules->leave(info.id, bad.text);
            EXPECT_FALSE(r.check.ok);
            EXPECT_EQ(r.check.message, bad.message);
            ASSERT_FALSE(r.messages.empty());
            EXPECT_EQ(r.messages.front().text, bad.message);
            EXPECT_EQ(rules->displayText(info.id), shown);
            if (info.field != nullptr) {
                EXPECT_EQ(doc.intvw.*info.field, detail.*info.field);
            }
            EXPECT_EQ(st().birthDt, before.birthDt);
            EXPECT_EQ(st().retAge, before.retAge);
            EXPECT_EQ(st().distAge, before.distAge);
            EXPECT_EQ(st().lifeExp, before.lifeExp);
            EXPECT_EQ(st().ssStartAge, before.ssStartAge);
            EXPECT_EQ(st().fedRate, before.fedRate);
            EXPECT_EQ(st().stateRate, before.stateRate);
        }
        // Boxes of the events page do not take the focus back after a bad
        // amount; every other refused box does.
        if (!c.bad.empty()) {
            const LeaveResult r = rules->leave(info.id, c.bad.front().text);
            const BoxId expected = info.rule == BoxRule::EventAmount ? BoxId::None : info.id;
            EXPECT_EQ(r.focus, expected);
        }
    }
}

TEST_F(BadEntryTest, EmptyAmountBoxesStoreZero) {
    rules->load();
    for (const BoxSpec& info : boxTable()) {
        if (info.field == nullptr && info.rule != BoxRule::EventAmount && info.rule != BoxRule::AssetValue &&
            info.rule != BoxRule::Income) {
            continue;
        }
        SCOPED_TRACE(std::string(info.objectName));
        enter(info.id, "1,500");
        enter(info.id, "");
        EXPECT_EQ(rules->displayText(info.id), "0");
        if (info.field != nullptr) {
            EXPECT_EQ(doc.intvw.*info.field, 0.0f);
        }
    }
}

TEST_F(BadEntryTest, EveryBoxShowsTheEntryInItsDisplayForm) {
    rules->load();
    rules->calcRORYesClick();
    struct Case {
        BoxId box;
        std::string text;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {BoxId::k401Stocks, "40.6", "41"},       {BoxId::k401Cash, "1234567.5", "1,234,568"},
        {BoxId::debts, "750", "-750"},           {BoxId::debts, "-750", "-750"},
        {BoxId::contrib401k, "-2000", "-2,000"}, {BoxId::retirementAge, "66.333", "66.33"},
        {BoxId::fedRate, "12.345", "12.35"},     {BoxId::ihtDate, "2030", "1/1/2030"},
        {BoxId::mtgAmt, "12,000", "12,000"},     {BoxId::ssStartAge, "61.5", "61.50"},
        {BoxId::name, "  Pat Doe ", "Pat Doe"},  {BoxId::name, "", "Anonymous"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        rules->leave(c.box, c.text);
        EXPECT_EQ(rules->displayText(c.box), c.shown);
    }
    // The retirement age keeps its single-precision value behind the shown one.
    EXPECT_EQ(st().retAge, static_cast<double>(66.333f));
}

TEST(BoxTable, NamesEveryControlOnceOnItsPage) {
    std::vector<std::string> names;
    for (const BoxSpec& info : boxTable()) {
        EXPECT_EQ(boxByName(info.objectName), info.id);
        EXPECT_GE(info.page, 1);
        EXPECT_LE(info.page, 6);
        names.emplace_back(info.objectName);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    EXPECT_EQ(boxByName("Text99"), BoxId::None);
    EXPECT_EQ(boxSpec(BoxId::k401Cash).totalField, &InterviewDetail::intvw401k);
    EXPECT_EQ(boxSpec(BoxId::muniBonds).field, &InterviewDetail::intvwMuni);
    EXPECT_EQ(boxSpec(BoxId::muni).field, &InterviewDetail::intvwMuni);
}

}  // namespace
}  // namespace kv::test
