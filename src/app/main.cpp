// Kestrelvane: builds the default plan and prints its records. The Planner
// window replaces this entry once it exists.

#include <cstdio>

#include "engine/engine.h"
#include "model/format.h"

int main() {
    kv::PlanDocument doc;
    kv::loadRiskArrays(doc.hist);
    const kv::SystemClock clock;
    doc.plan.birthDate = clock.today() - 45 * kv::kDaysPerYear;
    doc.app.versionText = std::string(kv::kVersionWords) + kv::kVersionYear;
    kv::applyNewPlanDefaults(doc, clock.today(), [](float) { return 90.0; });
    kv::Engine engine(doc);
    engine.res.resetResults(doc);

    const kv::Plan& p = doc.plan;
    std::printf("Kestrelvane %s\n", doc.app.versionText.c_str());
    std::printf("Plan name            %s\n", p.planName.c_str());
    std::printf("Plan date            %s\n", kv::shortDateText(p.planDate).c_str());
    std::printf("Current age          %s\n", kv::formatRate(p.curAge).c_str());
    std::printf("Retirement age       %s\n", kv::formatRate(p.curAge + p.yearsToRet).c_str());
    std::printf("Distribution start   %s\n", kv::formatRate(p.distStartAge).c_str());
    std::printf("Pre-retirement ROI   %s\n", kv::formatRate(p.preROI).c_str());
    std::printf("Post-retirement ROI  %s\n", kv::formatRate(p.postROI).c_str());
    std::printf("Inflation            %s\n", doc.controls.inflationText.c_str());
    std::printf("Federal tax rate     %s\n", kv::formatRate(p.fedTaxRate - p.stateTaxRate).c_str());
    std::printf("State tax rate       %s\n", kv::formatRate(p.stateTaxRate).c_str());
    std::printf("Social Security      %s from age %s\n", kv::formatMoney(p.ssIncome).c_str(),
                kv::formatRate(p.ssAge).c_str());
    return 0;
}
