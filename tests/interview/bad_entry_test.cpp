// Every box of every page refuses bad entries with its page's message and
// keeps the value it held.

#include <gtest/gtest.h>

#include <algorithm>

#include "bad_entries.h"
#include "interview/box_table.h"
#include "interview_fixture.h"

namespace kv::test {
namespace {

// Adds nothing to InterviewTest; the tests use its rules, doc, enter and st as they stand.
class BadEntryTest : public InterviewTest {};

TEST_F(BadEntryTest, EveryBoxRefusesBadEntriesAndKeepsItsValue) {
    rules->load();
    // Load first, then choose the split method, so the retirement age is 65, the value the
    // life-expectancy and distribution-age cases rely on.
    rules->calcRORYesClick();
    // The ages of the new plan: age 50.78, retirement and distributions at 65.
    ASSERT_DOUBLE_EQ(st().retAge, 65);
    for (const BoxSpec& info : boxTable()) {
        SCOPED_TRACE(std::string(info.objectName));
        const BoxCase c = caseFor(info);
        // The valid entry gives the box a known value; its display text, the state and the detail
        // record are snapshotted after it so every refusal is compared against them.
        enter(info.id, c.valid);
        const std::string shown = rules->displayText(info.id);
        const InterviewState before = st();
        const InterviewDetail detail = doc.intvw;
        for (const BadEntry& bad : c.bad) {
            SCOPED_TRACE("entry \"" + bad.text + "\"");
            const LeaveResult r = rules->leave(info.id, bad.text);
            EXPECT_FALSE(r.check.ok);
            EXPECT_EQ(r.check.message, bad.message);
            // ASSERT stops this entry's checks before front() is read on an empty list.
            ASSERT_FALSE(r.messages.empty());
            EXPECT_EQ(r.messages.front().text, bad.message);
            EXPECT_EQ(rules->displayText(info.id), shown);
            // Boxes without a backing field are checked only through their display text and the
            // shared state.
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
            // Leaving again with the first bad entry is done only to read where the focus goes;
            // the amount boxes of the events page expect None.
            const LeaveResult r = rules->leave(info.id, c.bad.front().text);
            const InterviewBox expected = info.rule == BoxRule::EventAmount ? InterviewBox::None : info.id;
            EXPECT_EQ(r.focus, expected);
        }
    }
}

// Picks boxes with a backing field plus the three rules that may have none.
TEST_F(BadEntryTest, EmptyAmountBoxesStoreZero) {
    rules->load();
    for (const BoxSpec& info : boxTable()) {
        if (info.field == nullptr && info.rule != BoxRule::EventAmount && info.rule != BoxRule::AssetValue &&
            info.rule != BoxRule::Income) {
            continue;
        }
        SCOPED_TRACE(std::string(info.objectName));
        // Entering 1,500 first ensures the zero comes from the empty entry and not from a box that
        // was already zero.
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
        InterviewBox box;
        std::string text;
        std::string shown;
    };
    // Each pair traces one display rule: 40.6 rounds to 41 and 1234567.5 to 1,234,568; debts show
    // as negative whichever sign is typed; ages and rates keep two decimals; a bare year 2030
    // becomes 1/1/2030; a name is trimmed, and an empty one shows Anonymous.
    const std::vector<Case> cases = {
        {InterviewBox::k401Stocks, "40.6", "41"},       {InterviewBox::k401Cash, "1234567.5", "1,234,568"},
        {InterviewBox::debts, "750", "-750"},           {InterviewBox::debts, "-750", "-750"},
        {InterviewBox::contrib401k, "-2000", "-2,000"}, {InterviewBox::retirementAge, "66.333", "66.33"},
        {InterviewBox::fedRate, "12.345", "12.35"},     {InterviewBox::ihtDate, "2030", "1/1/2030"},
        {InterviewBox::mtgAmt, "12,000", "12,000"},     {InterviewBox::ssStartAge, "61.5", "61.50"},
        {InterviewBox::name, "  Pat Doe ", "Pat Doe"},  {InterviewBox::name, "", "Anonymous"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        rules->leave(c.box, c.text);
        EXPECT_EQ(rules->displayText(c.box), c.shown);
    }
    // The retirement age keeps its single-precision value behind the shown one.
    EXPECT_EQ(st().retAge, static_cast<double>(66.333f));
}

// Names are sorted so that adjacent_find finds any duplicate; an unknown name maps to None, and
// muni and muniBonds both point at intvwMuni.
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
    EXPECT_EQ(boxByName("Text99"), InterviewBox::None);
    EXPECT_EQ(boxSpec(InterviewBox::k401Cash).totalField, &InterviewDetail::intvw401k);
    EXPECT_EQ(boxSpec(InterviewBox::muniBonds).field, &InterviewDetail::intvwMuni);
    EXPECT_EQ(boxSpec(InterviewBox::muni).field, &InterviewDetail::intvwMuni);
}

}  // namespace
}  // namespace kv::test
