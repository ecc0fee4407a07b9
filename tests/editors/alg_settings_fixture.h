#pragma once
// What the Algorithm Settings tests share: a solved plan with its engine, the
// scripted message boxes, a scripted input box for dependent dates, and a plan
// whose asset list the Interview matches, so that the account lists are filled.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "editors/alg_settings_rules.h"
#include "engine/engine.h"
#include "engine/recalc.h"
#include "engine/reference_plan.h"
#include "model/settings_store.h"
#include "planfile/open_plan.h"
#include "planfile/password_prompt.h"
#include "planfile/plan_writer.h"
#include "planfile/planfile_test_support.h"
#include "platform/prompter.h"
#include "support/in_memory_settings_store.h"
#include "support/scripted_password_prompter.h"
#include "support/scripted_prompter.h"

namespace kv::test {

// The input box answering from a script; Cancel (empty) once it runs out.
class ScriptedDatePrompt final : public DependentDatePrompt {
public:
    explicit ScriptedDatePrompt(std::deque<std::string> answers = {}) : answers_(std::move(answers)) {}
    std::string ask(const std::string& title, const std::string& prompt, const std::string& proposal) override {
        asked.push_back({title, prompt, proposal});
        if (answers_.empty()) return {};
        std::string a = answers_.front();
        answers_.pop_front();
        return a;
    }
    // One more answer, after those already scripted.
    void push(std::string answer) { answers_.push_back(std::move(answer)); }
    struct Asked {
        std::string title, prompt, proposal;
    };
    std::vector<Asked> asked;

private:
    std::deque<std::string> answers_;
};

// The saved form of a plan, the same from run to run: two plans with equal
// images hold equal values in every saved field.
inline std::vector<unsigned char> planImage(const Engine& e) {
    return buildPlanImage(e, countingStartValues());
}

// What Apply stores from the entries that the "every group" tests make, the
// accounts and the 72(t) share aside: month 2, day 1, the second bracket, the
// three withdrawal boxes flipped, early 401(k) with 40,000, one dependent for
// 2012 to 2020, +12.5% tax, RRP at 30,000 and 2%, 72(t) accelerated from 50
// by annuity (factor 18) converting at 53, no borrowing, forced, at 8%, and
// the current allocation.
inline void expectEveryGroupApplied(const AlgorithmSettings& a) {
    EXPECT_TRUE(a.calendarYears);
    EXPECT_EQ(a.yearStartMonth, 2);
    EXPECT_EQ(a.yearStartDay, 1);
    EXPECT_EQ(a.tdWithdrawMin, 2);
    EXPECT_FALSE(a.allowEarlyTD);
    EXPECT_FALSE(a.rothConvert);
    EXPECT_TRUE(a.deferTaxes);
    EXPECT_TRUE(a.early401kOn);
    EXPECT_EQ(a.early401kAmt, 40000);
    EXPECT_EQ(a.depStart[0], makeDate(2012, 1, 1));
    EXPECT_EQ(a.depEnd[0], makeDate(2020, 12, 31));
    EXPECT_EQ(a.depLabel[0], "");
    EXPECT_EQ(a.depEnd[1], 0);
    EXPECT_EQ(a.fedTaxAdjust, 0.125f);
    EXPECT_TRUE(a.rrpOn);
    EXPECT_EQ(a.rrpMinIncome, 30000);
    EXPECT_EQ(a.rrpRate, 0.02f);
    EXPECT_TRUE(a.accelSepp);
    EXPECT_TRUE(a.seppWaitAge);
    EXPECT_EQ(a.seppMinAge, 50);
    EXPECT_TRUE(a.seppAnnuity);
    EXPECT_FALSE(a.seppAmortize);
    EXPECT_EQ(a.seppAnnuityFactor, 18);
    EXPECT_TRUE(a.seppToMinDist);
    EXPECT_EQ(a.seppConvertAge, 53);
    EXPECT_EQ(a.borrowLevel, 0);
    EXPECT_TRUE(a.forceBorrow);
    EXPECT_EQ(a.borrowRate, 8);
    EXPECT_EQ(a.probMix, 1);
}

// Saves the plan of `from` to a file and opens that file into `into`, as the
// Planner's Save and Open do.
inline void saveAndReopen(Engine& from, Engine& into) {
    TempFolder folder;
    RecordingHost files;
    from.doc.app.planPath = folder.file("reopened.tdw");
    ASSERT_TRUE(savePlan(from, files, countingStartValues()));
    testplans::newDefaultPlan(into.doc, makeDate(1950, 1, 1), makeDate(2011, 3, 15));
    into.doc.app.planPath = from.doc.app.planPath;
    ScriptedPasswordPrompter passwords;
    InMemorySettingsStore settings;
    PlanFileServices services{files, passwords, settings};
    ASSERT_TRUE(openPlan(into, services));
}

class AlgSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testplans::buildReferencePlan(engine);
        doc.app.versionText = "Desk Release 2011";
        calcGoal(engine);
    }

    // The Interview's assets equal to the Planner's totals and an asset list
    // entered account by account: both account lists are offered.
    void useAccountList() {
        doc.intvw.assetEntryMethod = 1;
        doc.intvw.intvw401kStocks = doc.plan.taxDefAssets;
        doc.intvw.intvwCashCDs = doc.plan.taxableAssets;
        doc.intvw.intvwRothStocks = doc.plan.taxFreeAssets;
        Accounts& a = doc.accounts;
        const auto row = [&a](int i, const char* name, const char* value, const char* owner,
                              const char* type, const char* contrib) {
            a.acctName[i] = name;
            a.acctValue[i] = value;
            a.acctOwner[i] = owner;
            a.acctTaxType[i] = type;
            a.acctAlloc[i] = "Stocks";
            a.acctContrib[i] = contrib;
        };
        row(1, "Brokerage", "60000", "Joint", "Stocks/Funds", "6000");
        row(2, "Rollover IRA", "100000", "You", "Traditional IRA", "2000");
        row(3, "Work 401(k) with a very long plan name", "50000", "You", "401(k)/401(a)", "8000");
        row(4, "Spouse 403b", "30000", "Spouse", "403(b)/457(b)", "2000");
        row(5, "Roth", "25000", "You", "Roth IRA", "3000");
        a.acctCount = "5";
    }

    // Retirement at 50 with most savings tax-deferred and 30% of them in
    // 72(t): how much goes to 72(t) payments before 59.5 changes the income.
    void useEarlyRetirementPlan() {
        Plan& p = doc.plan;
        const double death = p.distStartAge + p.distYears;
        p.yearsToRet = 50 - p.curAge;
        p.distStartAge = 50;
        p.distYears = death - 50;
        p.taxDefAssets = 400000;
        p.taxDefContrib = 20000;
        p.taxableAssets = 0;
        p.taxableContrib = 0;
        doc.alg.allowSepp = true;
        doc.alg.seppShare = 0.3f;
        testplans::deriveProjectionFactors(engine);
        calcGoal(engine);
    }

    // Opens the dialog with no messages left over from opening.
    void openDialog() {
        rules.open();
        prompter.clear();
    }

    const AlgSettingsForm& form() const { return rules.form(); }
    const std::string& text(AlgBox b) const { return rules.form().boxText(b); }

    // Types a value into a box and leaves it.
    Check enter(AlgBox box, const std::string& value) {
        rules.editBox(box, value);
        return rules.leaveBox(box);
    }

    int itemIndex(AlgList list, const std::string& item) const {
        const auto& items = form().listState(list).items;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i] == item) return static_cast<int>(i);
        }
        return -1;
    }

    PlanDocument doc;
    Engine engine{doc};
    ScriptedPrompter prompter;
    AlgSettingsRules rules{engine, prompter};
};

}  // namespace kv::test
