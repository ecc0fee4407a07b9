#pragma once
// Helpers of the Interview tests: a new plan for a person born 1 June 1960 on
// 15 March 2011, the Interview's rules over it with scripted message boxes,
// and recorders standing in for the Planner.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/reference_plan.h"
#include "interview/interview_rules.h"
#include "model/dates.h"
#include "model/plan_document.h"
#include "planfile/asset_csv.h"
#include "platform/prompter.h"
#include "support/fixed_clock.h"
#include "support/scripted_prompter.h"

namespace kv::test {

inline const Date kToday = makeDate(2011, 3, 15);
inline const Date kBirth = makeDate(1960, 6, 1);
// (15 March 2011 - 1 June 1960) / 365.25 = 18549 / 365.25
inline constexpr double kAge = 18549 / 365.25;

// The Planner's steps of the transfer, recorded in order. Make Current does
// to the document what the Planner's does: the plan date becomes today, the
// ages follow with the retirement age kept, and the plan becomes unsolved.
class RecordingTransferHost final : public TransferHost {
public:
    RecordingTransferHost(PlanDocument& doc, Date today) : doc_(doc), today_(today) {}

    // Counted apart from the steps: it writes nothing of the Interview's.
    void finishPlannerEditing() override { ++plannerEditsFinished; }
    bool confirmMakeCurrent() override {
        calls.push_back("confirmMakeCurrent");
        return confirm;
    }
    void setBusyPointer(bool busy) override { calls.push_back(busy ? "busy" : "idle"); }
    void showPlannerOptions() override { calls.push_back("showPlannerOptions"); }
    void selectPreserve(bool preserve) override { calls.push_back(preserve ? "preserve" : "consume"); }
    void makeCurrent() override {
        calls.push_back("makeCurrent");
        Plan& p = doc_.plan;
        p.planDate = today_;
        const float age = static_cast<float>((today_ - p.birthDate) / kDaysPerYear);
        if (p.curAge + p.yearsToRet < age || doc_.controls.preToggle != 1) {
            p.yearsToRet = 0;
        } else {
            p.yearsToRet = p.curAge + p.yearsToRet - age;
        }
        p.curAge = age;
        doc_.app.planChanged = true;
        doc_.app.planComplete = false;
    }
    void initFields() override { calls.push_back("initFields"); }
    void processPendingEvents() override { calls.push_back("processPendingEvents"); }

    bool confirm = true;
    std::vector<std::string> calls;
    int plannerEditsFinished = 0;

private:
    PlanDocument& doc_;
    Date today_;
};

// The Planner's side of the asset-list import.
class RecordingAssetHost final : public AssetListHost {
public:
    void showMessage(const std::string& text, MessageIcon) override { messages.push_back(text); }
    void setBusyPointer(bool) override {}
    void beep() override {}
    void finishPendingEdits() override {}
    ReplaceAnswer askReplaceAssets(const std::string&) override {
        ++replaceQuestions;
        return replaceAnswer;
    }
    bool askOverwrite(const std::string&) override { return true; }
    void showInterviewAssetsPage() override { ++assetsPageShown; }

    ReplaceAnswer replaceAnswer = ReplaceAnswer::Replace;
    std::vector<std::string> messages;
    int replaceQuestions = 0;
    int assetsPageShown = 0;
};

// Writes an asset list file: the column names, then the given rows.
inline void writeAssetFile(const std::string& path, const std::vector<std::string>& rows) {
    std::ofstream out(path, std::ios::binary);
    out << kAssetHeaderLine << "\r\n";
    for (const std::string& row : rows) out << row << "\r\n";
}

// Appends an account to the asset list.
inline void addAccount(PlanDocument& doc, const std::string& name, const std::string& value,
                       const std::string& owner, const std::string& type, const std::string& alloc,
                       const std::string& contrib) {
    Accounts& a = doc.accounts;
    const int n = accountCount(a) + 1;
    a.acctName[n] = name;
    a.acctValue[n] = value;
    a.acctOwner[n] = owner;
    a.acctTaxType[n] = type;
    a.acctAlloc[n] = alloc;
    a.acctContrib[n] = contrib;
    a.acctCount = std::to_string(n);
}

// Three accounts of three owners, not in any order.
inline void addSampleAccounts(PlanDocument& doc) {
    addAccount(doc, "Zed IRA", "50,000", "You", "Traditional IRA", "Stocks", "3,000");
    addAccount(doc, "apple bank", "8,000", "Spouse", "Bank Account", "Cash", "500");
    addAccount(doc, "Brokerage", "120,000", "Joint", "Taxable", "Moderate Mix", "0");
}

// The asset list's account names in order.
inline std::vector<std::string> accountNames(const PlanDocument& doc) {
    std::vector<std::string> out;
    for (int i = 1; i <= accountCount(doc.accounts); ++i) out.push_back(doc.accounts.acctName[i]);
    return out;
}

class InterviewTest : public ::testing::Test {
protected:
    InterviewTest() {
        testplans::newDefaultPlan(doc, kBirth, kToday);
        doc.app.planComplete = true;  // New leaves the new plan solved
        rules = std::make_unique<InterviewRules>(engine, clock, prompter);
    }

    // The Interview window loaded afresh over the plan.
    void reload() { rules = std::make_unique<InterviewRules>(engine, clock, prompter); }

    InterviewState& st() { return rules->state(); }

    // Leaves a box with a text and expects it accepted without any message.
    void enter(InterviewBox box, const std::string& text) {
        const LeaveResult r = rules->leave(box, text);
        ASSERT_TRUE(r.check.ok) << text << ": " << r.check.message;
        ASSERT_TRUE(r.messages.empty()) << text << ": " << r.messages.front().text;
    }

    PlanDocument doc;
    Engine engine{doc};
    FixedClock clock{kToday};
    ScriptedPrompter prompter;
    std::unique_ptr<InterviewRules> rules;
};

}  // namespace kv::test
