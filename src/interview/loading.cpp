// Filling the Interview's pages from the plan when its window loads.

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/life_expectancy.h"
#include "interview/interview_rules.h"
#include "model/plan_document.h"

namespace kv {

namespace {
constexpr double kRothBasisAge = 59.5;
}

std::vector<InterviewNotice> InterviewRules::populateFrames() {
    std::vector<InterviewNotice> notices;
    const bool planChanged = doc_.app.planChanged;
    const Plan& p = doc_.plan;
    InterviewDetail& d = doc_.intvw;

    // The window's values and the two Interview fields the plan holds combined.
    d.intvwName = doc_.client.clientName.empty() ? p.planName : doc_.client.clientName;
    st_.birthDt = p.birthDate;
    st_.retAge = p.curAge + p.yearsToRet;
    st_.lifeExp = p.distYears + p.distStartAge;
    st_.distAge = p.distStartAge;
    st_.fedRate = static_cast<float>(static_cast<double>(p.fedTaxRate) - p.stateTaxRate);
    st_.stateRate = p.stateTaxRate;
    st_.ssIncomeAmt = p.ssIncome;
    st_.ssStartAge = p.ssAge;
    st_.leftoverAmt = p.endAssets;
    d.intvwOtherIncome = static_cast<float>(std::max(0.0, p.otherIncome - d.intvwPension));
    const double age = myAge();
    st_.lifeExpBtnEnabled = lifeExpectancyAge(age) != st_.lifeExp;

    // Personal Information and Current Assets.
    st_.filingStatus = doc_.controls.filingStatus;
    st_.rothBasisShown = age < kRothBasisAge;
    if (d.assetEntryMethod == -1) {
        calcRORYesClick();
    } else if (d.assetEntryMethod == 0) {
        calcRORNoClick();
    }

    // Loans and Financial Events: the defaults, then the plan's named events.
    const Date today = std::floor(clock_.today());
    st_.mtgDate = st_.clgFrom = st_.clgTo = st_.ihtDate = st_.rothDate = today;
    st_.mtgAmt = st_.clgAmt = st_.ihtAmt = st_.rothAmt = "0";
    st_.eventYes.fill(false);
    st_.eventEdited.fill(false);
    st_.eventAnswered.fill(false);
    st_.eventShown.fill(false);
    populateFrame5();

    // The answers the Planner's controls hold.
    setRetired(doc_.controls.preToggle != 1);
    LeaveResult check = check1Click(p.distAtRet == 1);
    notices.insert(notices.end(), check.messages.begin(), check.messages.end());
    setPreserve(!doc_.controls.consume);

    // Done mode: a plan with a file, expenses entered, or an Interview finished before.
    if (doc_.app.planPath != kUntitledPlanPath || totalText() != "0" || doc_.app.interviewDone) {
        st_.doneMode = true;
        st_.finishEnabled = true;
        doc_.app.interviewDone = true;
    }
    doc_.app.planChanged = planChanged;
    return notices;
}

}  // namespace kv
