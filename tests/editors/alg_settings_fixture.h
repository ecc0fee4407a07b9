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
#include "planfile/plan_writer.h"
#include "planfile/planfile_test_support.h"
#include "platform/prompter.h"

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
