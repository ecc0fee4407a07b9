#include "engine/recalc.h"

#include <cfloat>
#include <cmath>
#include <string>

#include "engine/accumulation.h"
#include "engine/engine.h"
#include "engine/engine_host.h"
#include "engine/money_rules.h"
#include "engine/solver.h"
#include "model/format.h"
#include "model/plan_document.h"

namespace kv {

namespace {

constexpr int kNetRetirementIncomeButton = 10;
constexpr int kProgressSteps = 40;

// The Net Retirement Income box left as if the user had left it: its text is
// read back as a float and stored in today's dollars. The box still shows the
// income it held before the search, so the search's value is dropped.
void takeIncomeBackFromBox(Engine& e, double typedIncome) {
    PlanDocument& doc = e.doc;
    Plan& p = doc.plan;
    EngineHost& host = hostOf(e);
    const double safeTyped = std::isfinite(typedIncome) ? typedIncome : 0.0;
    const std::string shown = formatMoney(toFutureDollars(doc, safeTyped, 1));
    double v = 0;
    if (!parseNumber(shown, v) || !(std::fabs(v) <= FLT_MAX)) {
        host.showMessage("Income must be numeric", EngineIcon::Exclamation);
        p.goalIncome = safeTyped;
        return;
    }
    const float entered = static_cast<float>(v);
    if (entered < 0) {
        host.showMessage("Income cannot be negative", EngineIcon::Exclamation);
        p.goalIncome = safeTyped;
        return;
    }
    host.boxWritten(PlannerBox::goalIncomeTxt, formatMoney(entered));
    p.goalIncome = entered / toFutureDollars(doc, 1.0, 1);
}

void runSolver(Engine& e, int index) {
    switch (index) {
        case 1: calcRetAge(e); break;
        case 2: calcRoiBefore(e); break;
        case 3: calcTaxDefContrib(e); break;
        case 4: calcTaxableContrib(e); break;
        case 5: calcTaxFreeContrib(e); break;
        case 6: calcRoiAfter(e); break;
        case 7: calcOtherIncome(e); break;
        case 8: calcDeathAge(e); break;
        case 9: calcDistStart(e); break;
        case 11: calcEndAssets(e); break;
        default: break;  // 0 and 10: calcGoal alone recalculates them
    }
}

// The engine's host for one recalculation: every call goes on to the host
// behind it, and the messages shown are kept, so that a failed search can
// tell its caller which message explained it.
class MessageKeepingHost final : public EngineHost {
public:
    explicit MessageKeepingHost(EngineHost& host) : host_(host) {}
    void showMessage(const std::string& text, EngineIcon icon) override {
        // The notes on an inexact result are information, not the failure.
        if (icon != EngineIcon::Information) lastMessage = text;
        host_.showMessage(text, icon);
    }
    void showWarning(const std::string& label) override { host_.showWarning(label); }
    void setBusy(bool busy) override { host_.setBusy(busy); }
    void initProgress(int steps) override { host_.initProgress(steps); }
    void stepProgress() override { host_.stepProgress(); }
    void setStatusText(const std::string& text) override { host_.setStatusText(text); }
    void processPendingEvents() override { host_.processPendingEvents(); }
    bool isReportVisible() const override { return host_.isReportVisible(); }
    bool isGraphVisible() const override { return host_.isGraphVisible(); }
    bool isCoverVisible() const override { return host_.isCoverVisible(); }
    void setCalc(int flag) override { host_.setCalc(flag); }
    void boxWritten(PlannerBox box, const std::string& text) override { host_.boxWritten(box, text); }

    std::string lastMessage;

private:
    EngineHost& host_;
};

// Runs one entry point with the messages kept, and says what it came to.
template <typename Run>
CalcResult withResult(Engine& e, Run run) {
    MessageKeepingHost keeping(hostOf(e));
    EngineHost* const before = e.host;
    e.host = &keeping;
    CalcResult result;
    result.solved = run();
    e.host = before;
    result.failed = e.solver.calcError;
    if (result.failed) result.message = keeping.lastMessage;
    return result;
}

bool projectAndSolveIncome(Engine& e) {
    PlanDocument& doc = e.doc;
    Plan& p = doc.plan;
    EngineHost& host = hostOf(e);
    // The Calc buttons reach this only after a solve that did not fail; the
    // other callers (start-up, opening a plan, the dollar switch) must not be
    // held unsolved by the failure of an earlier solve.
    e.solver.calcError = false;
    // Whatever moved since the last projection (a solve, a typed age, an
    // option), the plan is projected as it will be once saved and opened
    // again: its values as the file keeps them, and the schedule aligned to
    // its distribution start.
    keepStoredPrecision(p);
    calcScheduleAlignment(e);
    const double typedIncome = p.goalIncome;

    e.res.resetResults(doc);
    calcNetWorth(e);
    e.res.markRetirementRow();
    host.boxWritten(PlannerBox::goalNWTxt, formatMoney(p.retAssets));

    const bool ok = calcIncome(e);
    // With Preserve Assets the leftover assets shown are the target this
    // projection aimed at, also when it ran after opening a plan or changing
    // the dollars shown.
    if (!doc.controls.consume) host.boxWritten(PlannerBox::endAssetsTxt, formatMoney(whatsGoal(e)));
    if (!ok && e.solver.calcIndex != kNetRetirementIncomeButton) {
        takeIncomeBackFromBox(e, typedIncome);
        host.setCalc(-1);
        return false;
    }
    host.boxWritten(PlannerBox::goalIncomeTxt, formatMoney(toFutureDollars(doc, p.goalIncome, 1)));
    // A search without a usable income never counts as a solved plan, whether
    // or not it set calcError.
    if (e.solver.calcError || !ok) {
        host.setCalc(-1);
        return false;
    }
    doc.app.forceRecalc = false;
    host.setCalc(0);
    return true;
}

bool solveAndProject(Engine& e, int index) {
    EngineHost& host = hostOf(e);
    host.setBusy(true);
    e.solver.calcError = false;
    e.solver.calcIndex = index;

    host.initProgress(kProgressSteps);
    host.setStatusText("Recalculating plan");
    host.processPendingEvents();

    // The Assets at Retirement Age as the box shows them: the target the user
    // typed while Post-Retirement is off, otherwise the last projection's.
    const float shownRetAssets = e.doc.plan.retAssets;
    e.res.resetResults(e.doc);
    // The post-retirement variables are solved from one accumulation.
    if (index > 5) calcNetWorth(e);
    runSolver(e, index);

    bool solved = false;
    if (e.solver.calcError) {
        // A failed solve leaves the box as it was, and the plan with it: the
        // trials' projections are no figure the user sees or aims at.
        e.doc.plan.retAssets = shownRetAssets;
        host.setCalc(-1);
    } else {
        solved = projectAndSolveIncome(e);
        host.setCalc(solved ? 0 : -1);
    }
    host.setBusy(false);
    return solved;
}

}  // namespace

CalcResult calcGoal(Engine& e) {
    return withResult(e, [&e] { return projectAndSolveIncome(e); });
}

CalcResult calcButton(Engine& e, int index) {
    if (index < 0 || index >= kCalcButtonCount) return {};
    return withResult(e, [&e, index] { return solveAndProject(e, index); });
}

}  // namespace kv
