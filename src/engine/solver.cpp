#include "engine/solver.h"

#include <cfloat>
#include <cmath>
#include <string>

#include "engine/accumulation.h"
#include "engine/distribution.h"
#include "engine/engine.h"
#include "engine/engine_host.h"
#include "engine/events_eval.h"
#include "engine/money_rules.h"
#include "engine/plan_rules.h"
#include "model/format.h"
#include "model/plan_document.h"
#include "model/settings_store.h"

namespace kv {

namespace {

constexpr int kStepLimit = 50;
// A full-search trial is close enough within 5 dollars of the target; the
// accumulation-only search matches the Assets at Retirement within half a dollar.
constexpr double kFullTolerance = 5;
constexpr double kAccumulationTolerance = 0.5;
// After this many trials of a pass that all moved the same bound, the search
// looks at the other bound, which they all approach (see Search::fullPass).
constexpr int kOneWayTrials = 10;

const std::string& reasonableValueText() {
    static const std::string text =
        std::string(kAppName) +
        " was unable to calculate this variable to a reasonable value.  Check to make sure your "
        "other variables are set to reasonable values.";
    return text;
}

const std::string& exactValueText() {
    static const std::string text =
        std::string(kAppName) +
        " was unable to calculate this variable to an exact value, and may have had to slightly "
        "adjust your Net Retirement Income.";
    return text;
}

bool postRetirementOn(const PlanDocument& doc) { return doc.controls.postToggle == 1; }

// A bound the search can halve: never infinite or undefined. A bound past
// what a float holds is brought back to the largest float of its sign.
double usableBound(double b) {
    if (std::isnan(b)) return 0;
    if (b > FLT_MAX) return FLT_MAX;
    if (b < -FLT_MAX) return -FLT_MAX;
    return b;
}

void writeBox(Engine& e, PlannerBox box, const std::string& text) {
    hostOf(e).boxWritten(box, text);
}

void writeDeathBox(Engine& e, double age) {
    e.doc.controls.deathText = formatRate(age);
    writeBox(e, PlannerBox::deathTxt, e.doc.controls.deathText);
}

void writeDistStartBox(Engine& e) {
    writeBox(e, PlannerBox::distStartTxt, formatRate(e.doc.plan.distStartAge));
}

// The life expectancy must lie above the distribution start: otherwise it
// becomes one year after it.
void keepDeathAfterDistStart(Engine& e) {
    Plan& p = e.doc.plan;
    if (deathBoxAge(e.doc) <= p.distStartAge) {
        writeDeathBox(e, p.distStartAge + 1);
        p.distYears = 1;
    }
}

// What one trial of the search produced.
struct Trial {
    double value = 0;   // the variable's trial value
    double result = 0;  // the projected value compared with the target
    double target = 0;
    bool usable = false;  // the projection gave finite numbers throughout
};

class Search {
public:
    Search(Engine& e, double& variable, bool preFlag)
        : e_(e), p_(e.doc.plan), variable_(variable), preFlag_(preFlag) {}

    // The accumulation-only search: the Assets at Retirement the user asked for.
    // Returns true when a trial met the target.
    bool accumulationOnly(double hi, double lo, double target) {
        for (int i = 1; i <= kStepLimit; ++i) {
            last_ = accumulationTrial((hi + lo) / 2, target);
            if (last_.usable && std::fabs(target - last_.result) < kAccumulationTolerance) {
                return true;
            }
            // A projection that overflowed counts as too large.
            if (!last_.usable || target < last_.result) {
                hi = last_.value;
            } else {
                lo = last_.value;
            }
        }
        return false;
    }

    // One pass of the full search over the distribution years.
    //
    // A pass whose first trials all move the same bound approaches the other
    // bound, and every later trial lies between the last one and that bound.
    // When the trials' distance from the target shrinks steadily towards it
    // (or no trial's projection gives finite numbers at all) and a projection
    // at that bound still lies on the same side, farther from the target than
    // the Net Retirement Income, the pass cannot come within reach of the
    // target: it would end beside the bound with the "reasonable value"
    // failure. So it goes straight to the value of its last trial, projects
    // that one and fails there, with the progress bar moved as far as all
    // its trials would have moved it.
    bool fullPass(double hi, double lo) {
        int oneWay = 0;         // trials so far that all moved the same bound, each nearer the target
        bool tooLarge = false;  // the way they moved it
        for (int i = 1; i <= kStepLimit; ++i) {
            const Trial before = last_;
            last_ = fullTrial((hi + lo) / 2);
            if (meets(last_)) return true;
            const bool larger = isTooLarge(last_);
            if (larger) {
                hi = last_.value;  // too large, or overflowed
            } else {
                lo = last_.value;
            }
            const bool steady = i == 1 || (larger == tooLarge && steadilyNearer(before, last_, larger));
            oneWay = steady && oneWay == i - 1 ? i : 0;
            tooLarge = larger;
            if (oneWay == kOneWayTrials && i < kStepLimit &&
                outOfReachAt(larger ? lo : hi, last_, larger)) {
                return finishOneWay(hi, lo, larger, kStepLimit - i);
            }
        }
        return false;
    }

    // A search that stopped on a trial whose projection overflowed goes back
    // to the last trial that gave finite numbers (or the second bound), so that
    // no plan field and no balance is left infinite or undefined.
    void settleOnUsableTrial(bool accumulationOnly, double lo, double accTarget) {
        if (last_.usable || !anyTrial_) return;
        const double value = lastUsable_.usable ? lastUsable_.value : lo;
        last_ = accumulationOnly ? accumulationTrial(value, accTarget) : fullTrial(value, false);
    }

    const Trial& last() const { return last_; }

private:
    static bool meets(const Trial& t) {
        return t.usable && std::fabs(t.result - t.target) < kFullTolerance;
    }
    static bool isTooLarge(const Trial& t) { return !(t.usable && t.result < t.target); }

    // Whether trial b lies no farther from the target than trial a, on the
    // same side; trials whose projections overflowed follow only each other.
    static bool steadilyNearer(const Trial& a, const Trial& b, bool tooLarge) {
        if (!a.usable || !b.usable) return !a.usable && !b.usable;
        const double da = a.result - a.target;
        const double db = b.result - b.target;
        return tooLarge ? db <= da : db >= da;
    }

    // Whether a projection at `bound` (a bound no trial has reached) lies on
    // the side the trials lie on, nearer the target than none of them, and
    // farther from it than the Net Retirement Income. The look is no trial:
    // the variable and every value it leaves are set again by the next
    // projection, and the 72(t) near fit it may find is not kept.
    bool outOfReachAt(double bound, const Trial& last, bool tooLarge) {
        const bool nearFit = e_.solver.seppNearFit;
        const Trial look = fullTrial(bound, false, false);
        e_.solver.seppNearFit = nearFit;
        if (meets(look) || isTooLarge(look) != tooLarge || !steadilyNearer(last, look, tooLarge)) {
            return false;
        }
        return !look.usable || !(std::fabs(look.result - look.target) <= p_.goalIncome);
    }

    // The rest of a pass whose trials can only keep moving the same bound:
    // the last of them is projected, the others only move the progress bar.
    bool finishOneWay(double hi, double lo, bool tooLarge, int trialsLeft) {
        double value = 0;
        for (int k = 1; k <= trialsLeft; ++k) {
            value = (hi + lo) / 2;
            (tooLarge ? hi : lo) = value;
            if (k < trialsLeft) hostOf(e_).stepProgress();
        }
        last_ = fullTrial(value);
        return meets(last_);
    }

    // A trial projects the plan with the variable as the plan holds it, so
    // that the value the search settles on and every figure of its last
    // trial are those the plan gives once saved and opened again.
    Trial accumulationTrial(double value, double target) {
        variable_ = storedPrecision(value);
        setDependentVariables(e_);
        calcNetWorth(e_);
        Trial t;
        t.value = value;
        t.result = p_.retAssets;
        t.target = target;
        t.usable = std::isfinite(t.result) && std::isfinite(p_.distStartAssets);
        remember(t);
        return t;
    }

    // A trial of the full search; `isTrial` false for a look that is no trial.
    Trial fullTrial(double value, bool stepProgress = true, bool isTrial = true) {
        variable_ = storedPrecision(value);
        if (preFlag_) {
            setDependentVariables(e_);
            calcNetWorth(e_);
        }
        Trial t;
        t.value = value;
        if (e_.doc.controls.consume) {
            t.target = toFutureDollars(e_.doc, p_.endAssets, p_.distYears + p_.distStartAge - p_.curAge);
        } else {
            t.target = whatsGoal(e_);
        }
        if (stepProgress) hostOf(e_).stepProgress();
        t.result = iterateIncomeOverDuration(e_);
        t.usable = std::isfinite(t.result) && std::isfinite(t.target) &&
                   std::isfinite(p_.retAssets) && std::isfinite(p_.distStartAssets);
        if (isTrial) remember(t);
        return t;
    }

    void remember(const Trial& t) {
        anyTrial_ = true;
        if (t.usable) lastUsable_ = t;
    }

    Engine& e_;
    Plan& p_;
    double& variable_;
    bool preFlag_;
    Trial last_;
    Trial lastUsable_;
    bool anyTrial_ = false;
};

}  // namespace

double deathBoxAge(const PlanDocument& doc) {
    double age = 0;
    if (parseNumber(doc.controls.deathText, age)) return age;
    // A box never filled shows the plan's own life expectancy.
    return roundForDisplay(doc.plan.distStartAge + doc.plan.distYears, 2);
}

void setDependentVariables(Engine& e) {
    Plan& p = e.doc.plan;
    e.st.preGrowth = 1 + p.preROI / 100;
    e.st.postGrowth = 1 + p.postROI / 100;
    if (e.st.solvingRetAge) {
        const double typed = e.solver.distStartBoxAge;
        if (typed - p.curAge >= p.yearsToRet && p.distAtRet != 1) {
            p.distStartAge = typed;
        } else {
            p.distStartAge = storedPrecision(p.curAge + p.yearsToRet);
        }
    }
    p.distYears = storedPrecision(deathBoxAge(e.doc) - p.distStartAge);
    // The schedule follows the distribution start of each trial, as it does
    // once the plan is opened again.
    calcScheduleAlignment(e);
}

double whatsGoal(const Engine& e) {
    const Plan& p = e.doc.plan;
    return toFutureDollars(e.doc, p.distStartAssets, p.distYears);
}

bool setupContrib(Engine& e, float& hi) {
    const Plan& p = e.doc.plan;
    if (postRetirementOn(e.doc)) {
        hi = static_cast<float>(usableBound(p.distYears * p.goalIncome * 2));
    } else {
        hi = p.distStartAssets;
    }
    if (p.yearsToRet == 0) {
        hostOf(e).showMessage(
            "Your Retirement Age must be greater than your Beginning Age to calculate an annual "
            "contribution.",
            EngineIcon::None);
        e.solver.calcError = true;
        return false;
    }
    return true;
}

bool calcVariable(Engine& e, double& variable, double hi, double lo, bool preFlag) {
    PlanDocument& doc = e.doc;
    Plan& p = doc.plan;
    bool result = true;
    e.solver.seppNearFit = false;
    hi = usableBound(hi);
    lo = usableBound(lo);

    Search search(e, variable, preFlag);
    bool met = false;
    double lastResult = 0;
    double lastTarget = 0;
    const bool accumulationOnly = !postRetirementOn(doc) && preFlag;
    if (accumulationOnly) {
        lastTarget = p.retAssets;
        met = search.accumulationOnly(hi, lo, lastTarget);
        search.settleOnUsableTrial(true, lo, lastTarget);
    } else {
        met = search.fullPass(hi, lo);
        // A 72(t) start that came near the income need can make the search
        // miss; it runs once more from the same bounds, never a third time.
        if (e.solver.seppNearFit) met = search.fullPass(hi, lo);
        search.settleOnUsableTrial(false, lo, 0);
        lastResult = search.last().result;
        lastTarget = search.last().target;
    }

    if (!met && (postRetirementOn(doc) || preFlag)) {
        const double difference = std::fabs(lastResult - lastTarget);
        // A difference that is not a number is as far from the target as can be.
        if (!(difference <= p.goalIncome)) {
            if (!doc.app.loadingPlan) hostOf(e).showMessage(reasonableValueText(), EngineIcon::Exclamation);
            e.solver.calcError = true;
            result = false;
        } else if (difference > p.goalIncome / 10 && e.solver.calcIndex != 10 &&
                   !hostOf(e).isReportVisible() && !hostOf(e).isGraphVisible()) {
            hostOf(e).showMessage(exactValueText(), EngineIcon::Information);
        }
        if (lastResult == e.solver.yearShortfall) e.st.borrowed = false;
    }
    // The plan holds every value as its file keeps it (the trials held the
    // variable so already).
    keepStoredPrecision(p);
    return result;
}

void calcRetAge(Engine& e) {
    Plan& p = e.doc.plan;
    // The Distribution Start Age box keeps what it shows while the trials move
    // distStartAge; the search reads it from there.
    double shown = 0;
    if (!parseNumber(formatRate(p.distStartAge), shown)) shown = p.distStartAge;
    e.solver.distStartBoxAge = shown;
    e.st.solvingRetAge = true;
    calcVariable(e, p.yearsToRet, 100, 0, true);
    e.st.solvingRetAge = false;

    writeDistStartBox(e);
    keepDeathAfterDistStart(e);
    writeBox(e, PlannerBox::retAgeTxt, formatRate(p.curAge + p.yearsToRet));
}

void calcRoiBefore(Engine& e) {
    Plan& p = e.doc.plan;
    calcVariable(e, p.preROI, 200, 0, true);
    e.st.preGrowth = 1 + p.preROI / 100;
    writeBox(e, PlannerBox::preROITxt, formatRate(p.preROI));
}

namespace {

void solveContribution(Engine& e, double& contribution, PlannerBox box) {
    float hi = 0;
    if (!setupContrib(e, hi)) return;
    calcVariable(e, contribution, hi, 0, true);
    writeBox(e, box, formatMoney(contribution));
}

}  // namespace

void calcTaxDefContrib(Engine& e) {
    solveContribution(e, e.doc.plan.taxDefContrib, PlannerBox::TDContribTxt);
}

void calcTaxableContrib(Engine& e) {
    solveContribution(e, e.doc.plan.taxableContrib, PlannerBox::TContribTxt);
}

void calcTaxFreeContrib(Engine& e) {
    solveContribution(e, e.doc.plan.taxFreeContrib, PlannerBox::TFContribTxt);
}

void calcRoiAfter(Engine& e) {
    Plan& p = e.doc.plan;
    if (p.goalIncome != 0 && p.distStartAssets == 0) {
        hostOf(e).showMessage("You have no assets at your Distribution Start Age, so " +
                                  std::string(kAppName) + " cannot calculate a post-retirement ROI.",
                              EngineIcon::None);
        e.solver.calcError = true;
        return;
    }
    calcVariable(e, p.postROI, 200, 0, true);
    e.st.postGrowth = 1 + p.postROI / 100;
    writeBox(e, PlannerBox::postROITxt, formatRate(p.postROI));
}

void calcOtherIncome(Engine& e) {
    Plan& p = e.doc.plan;
    calcVariable(e, p.otherIncome, 2 * p.goalIncome, 0, false);
    double shown = p.otherIncome;
    if (e.doc.controls.futureDollarsShown) shown = inflate(e.doc, shown, p.distStartAge - p.curAge);
    writeBox(e, PlannerBox::postAdjIncomeTxt, formatMoney(shown));
}

void calcDeathAge(Engine& e) {
    Plan& p = e.doc.plan;
    calcVariable(e, p.distYears, 0, 200, false);
    writeDeathBox(e, p.distStartAge + p.distYears);
}

void calcDistStart(Engine& e) {
    Plan& p = e.doc.plan;
    calcVariable(e, p.distStartAge, deathBoxAge(e.doc), p.curAge, true);
    const double death = deathBoxAge(e.doc);
    if (death - p.distStartAge < 0.0001) e.solver.calcError = true;
    if (p.curAge + p.yearsToRet - 0.001 > p.distStartAge) {
        hostOf(e).showMessage(
            "Distributions can start at retirement and produce a higher income than specified.  "
            "Retirement income will therefore be adjusted.",
            EngineIcon::None);
        p.distStartAge = p.curAge + p.yearsToRet;
        p.distYears = death - p.distStartAge;
        keepStoredPrecision(p);
    }
    writeDistStartBox(e);
    keepDeathAfterDistStart(e);
}

void calcEndAssets(Engine& e) {
    PlanDocument& doc = e.doc;
    Plan& p = doc.plan;
    const double yearsToDeath = p.distStartAge + p.distYears - p.curAge;
    if (doc.alg.deferTaxes) {
        // The end assets act on the projection only when taxes are deferred until death.
        const double second = 2 * (std::pow(e.st.postGrowth, p.distYears) * p.distStartAssets +
                                    p.otherIncome * p.distYears);
        calcVariable(e, p.endAssets, 0, second, false);
    } else {
        const double endValue = iterateIncomeOverDuration(e);
        // The projection runs in the dollars shown, while endAssets is held in
        // today's dollars like every plan amount.
        const double todays = endValue / toFutureDollars(doc, 1.0, yearsToDeath);
        if (std::isfinite(todays)) {
            p.endAssets = todays;
            keepStoredPrecision(p);
        } else {
            if (!doc.app.loadingPlan) {
                hostOf(e).showMessage(reasonableValueText(), EngineIcon::Exclamation);
            }
            e.solver.calcError = true;
        }
    }
    double shown = p.endAssets;
    if (doc.controls.futureDollarsShown) shown = inflate(doc, shown, yearsToDeath);
    writeBox(e, PlannerBox::endAssetsTxt, formatMoney(shown));
}

bool calcIncome(Engine& e) {
    PlanDocument& doc = e.doc;
    Plan& p = doc.plan;

    const double second =
        2 * e.st.postGrowth *
            (p.distStartAssets +
             toFutureDollarsForYear(doc, static_cast<double>(p.ssIncome) + p.otherIncome,
                                    p.distStartAge - p.curAge)) +
        sumPositiveEventAmounts(e);
    bool ok = calcVariable(e, p.goalIncome, 0, second, false);
    e.res.markProjectionEnd(doc);
    if (p.goalIncome < 0) ok = false;
    showIncomeWarnings(e);
    return ok;
}

void showIncomeWarnings(Engine& e) {
    PlanDocument& doc = e.doc;
    const Plan& p = doc.plan;
    const SolverState& s = e.solver;
    EngineHost& host = hostOf(e);

    // Warnings never cover the report, the graph or the cover screen.
    const auto windowsHideWarnings = [&host] {
        return host.isGraphVisible() || host.isCoverVisible() || host.isReportVisible();
    };
    const bool taxable = s.borrowedTaxablePre || s.borrowedTaxablePost;
    const bool taxDef = s.borrowedTaxDefPre || s.borrowedTaxDefPost;
    const bool taxFree = s.borrowedTaxFreePre || s.borrowedTaxFreePost;
    if (e.st.borrowed || taxable || taxDef || taxFree) {
        e.st.borrowed = true;
        host.processPendingEvents();
        if (postRetirementOn(doc) && !windowsHideWarnings() && !s.calcError &&
            !doc.app.hideBorrowWarning) {
            // Several categories borrowed: the last of this order names them.
            std::string word;
            if (taxable) word = "Taxable ";
            if (taxFree) word = "Tax-Free ";
            if (taxDef) word = "Tax-Deferred ";
            host.showWarning(
                "Warning:  Your " + word +
                "assets will become negative during your lifetime, requiring you to borrow money.  "
                "This may occur because of income optimization, or may be unavoidable due to one or "
                "more Financial Events.  Optimization often helps increase your income, but if you "
                "will not have the ability to borrow in retirement, this plan may not be realistic "
                "for you.  Check the Report Schedules to see details of borrowing needs."
                "  Examine your Algorithm Settings and your Financial Events to determine how "
                "borrowing can be avoided.");
        }
    }

    const double expenses =
        toFutureDollarsForYear(doc, calcAnnualExpenses(doc), p.distStartAge - p.curAge);
    if (expenses > 0 && p.goalIncome < expenses - 10 && postRetirementOn(doc) &&
        !windowsHideWarnings() && !s.calcError && !doc.app.hideIncomeWarning) {
        host.showWarning(
            "\r\rWarning:  Your Net Retirement Income is less than your Retirement Expenses you "
            "estimated in the Interview.");
    }
}

}  // namespace kv
