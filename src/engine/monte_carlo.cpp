#include "engine/monte_carlo.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "engine/accumulation.h"
#include "engine/distribution.h"
#include "engine/engine.h"
#include "engine/engine_host.h"
#include "engine/plan_rules.h"
#include "engine/trial_workers.h"
#include "model/format.h"
#include "model/settings_store.h"

namespace kv {

namespace {

using Series = std::array<double, kHistorySlots>;

// Any fixed state will do: what matters is that every run starts from it, so
// that a plan always gets the same percentages.
constexpr std::uint64_t kRandomSeed = 0x4b65737472656c76ULL;

void resetRandom(std::uint64_t& state) { state = kRandomSeed; }

// The next number of a SplitMix64 sequence, as a uniform number in [0, 1)
// (its top 53 bits, so that 1 itself is never reached).
double nextRandom(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

// The months of a series as the slots can hold them.
int monthsOf(int months) { return std::clamp(months, 0, kHistorySlots); }

// Whether a series of n monthly levels covers a window of m months. The window
// reads the level at its start and the level m months later, so the series
// needs more than m levels: with exactly m the window's last year would read
// one slot past the most recent month.
bool covers(int n, double m) { return monthsOf(n) > m; }

// First slot of a trial's window of m months in a series of n months: the
// whole part of a point drawn between the series' first month and the last
// start that leaves m months after it.
int windowStart(int n, double m, double r) {
    n = monthsOf(n);
    const double start = std::trunc((kHistorySlots - n) + (n - m) * r);
    // The draw stays below kHistorySlots - m; the bound only guards rounding.
    const double last = kLastHistorySlot - std::trunc(m);
    return static_cast<int>(std::clamp(start, static_cast<double>(kHistorySlots - n), last));
}

// One year's return of a series as a fraction: the 12 months ending k months
// into the trial's window. The end never passes the most recent month (a step
// whose time rounds just past the phase's end reads the window's last year).
double yearReturn(const Series& s, int start, int k) {
    int hi = std::min(start + k, kLastHistorySlot);
    int lo = std::max(hi - 12, 0);
    return s[hi] / s[lo] - 1;
}

// The number the Planner's return box shows for a rate ("#,##0.00").
double shownBoxNumber(double rate) {
    double v = rate;
    if (!parseNumber(formatRate(rate), v)) return rate;
    return v;
}

// A trial, like the plan's own projection, is a projection being computed:
// the events evaluation then judges early tax-free withdrawals by the step's
// own balances, never by results rows that an earlier trial or projection left
// (the rows of a closed table are the report's). The table's last row is put
// back afterwards.
class ProjectionInProgress {
public:
    explicit ProjectionInProgress(ResultsTable& r) : r_(r), endRow_(r.endRow) { r_.endRow = 0; }
    ~ProjectionInProgress() { r_.endRow = endRow_; }
    ProjectionInProgress(const ProjectionInProgress&) = delete;
    ProjectionInProgress& operator=(const ProjectionInProgress&) = delete;

private:
    ResultsTable& r_;
    int endRow_;
};

// One phase of the analysis as each of its trials sees it.
struct TrialPhase {
    int mode = 0;
    double months = 0;
    float target = 0;  // savings phase: the assets at distribution start to reach
    double savingYears = 0;
    // The uniform numbers that place each trial's window, drawn in order, so
    // that trial i has the same window whatever thread runs it.
    std::array<double, kProbabilityTrials> draws{};
};

struct TrialOutcome {
    double reached = 0;
    bool success = false;
};

// Trial `trial` of the phase, on an engine whose state is the plan's at the
// start of the phase. Nothing an earlier trial left in the engine reaches it:
// every value a trial reads it sets itself first.
TrialOutcome runTrial(Engine& e, const TrialPhase& ph, int trial) {
    ProbabilityState& pr = e.prob;
    const Plan& p = e.doc.plan;
    const double r = ph.draws[static_cast<std::size_t>(trial)];
    pr.trialStockStart = windowStart(pr.histStockMonths, ph.months, r);
    if (pr.trialBondOk) pr.trialBondStart = windowStart(pr.histBondMonths, ph.months, r);
    if (pr.trialCashOk) pr.trialCashStart = windowStart(pr.histCashMonths, ph.months, r);
    // A 72(t) near fit found by an earlier trial (or solve) says nothing
    // about this trial's returns.
    e.solver.seppNearFit = false;
    pr.inTrial = true;

    TrialOutcome out;
    if (ph.mode == -1) {
        calcNetWorth(e);
        out.reached = p.distStartAssets;
        out.success = p.distStartAssets >= ph.target;
    } else {
        if (ph.mode == 0) {
            pr.trialYearOffset = 0;
            pr.trialWindowOffset = 0;
            calcNetWorth(e);
            // The distribution years continue the window where the savings
            // years left it, at the ages they are lived.
            pr.trialYearOffset = ph.savingYears;
            pr.trialWindowOffset = ph.savingYears;
        }
        out.reached = iterateIncomeOverDuration(e);
        out.success = out.reached >= p.endAssets;
    }
    pr.inTrial = false;
    return out;
}

// What a trial leaves in its engine that the analysis, and whoever reads the
// engine after it, may read: the plan's fields and allocation as its last
// step left them, the projection and solver state, the trial's window and rates.
struct TrialState {
    Plan plan;
    AssetMix mix;
    ProjectionState st;
    SolverState solver;
    int stockStart = 0, bondStart = 0, cashStart = 0;
    double bondRate = 0, cashRate = 0, yearOffset = 0, windowOffset = 0;
};

TrialState stateOf(const Engine& e) {
    const ProbabilityState& pr = e.prob;
    return {e.doc.plan,          e.doc.mix,         e.st,
            e.solver,            pr.trialStockStart, pr.trialBondStart,
            pr.trialCashStart,   pr.trialBondRate,  pr.trialCashRate,
            pr.trialYearOffset,  pr.trialWindowOffset};
}

void putState(Engine& e, const TrialState& s) {
    ProbabilityState& pr = e.prob;
    e.doc.plan = s.plan;
    e.doc.mix = s.mix;
    e.st = s.st;
    e.solver = s.solver;
    pr.trialStockStart = s.stockStart;
    pr.trialBondStart = s.bondStart;
    pr.trialCashStart = s.cashStart;
    pr.trialBondRate = s.bondRate;
    pr.trialCashRate = s.cashRate;
    pr.trialYearOffset = s.yearOffset;
    pr.trialWindowOffset = s.windowOffset;
}

// The threads of the engine's trials, started (again) when the number asked
// for is not the number running.
TrialWorkers& workersOf(Engine& e) {
    int threads = e.prob.trialThreads;
    if (threads <= 0) threads = static_cast<int>(std::thread::hardware_concurrency());
    threads = std::clamp(threads, 1, kProbabilityTrials);
    if (!e.trialWorkers || e.trialWorkers->size() != threads) {
        e.trialWorkers.reset();
        e.trialWorkers = std::make_shared<TrialWorkers>(threads);
    }
    return *e.trialWorkers;
}

// Runs the phase's trials on the worker threads and waits for them, stepping
// the progress bar once per finished trial; leaves the engine as the last
// trial left its own and returns each trial's outcome.
std::array<TrialOutcome, kProbabilityTrials> runTrials(Engine& e, const TrialPhase& ph) {
    struct Shared {
        std::atomic<int> next{0};
        std::mutex mutex;
        std::condition_variable progress;
        int finished = 0;         // trials
        int workersLeft = 0;      // workers still running the phase
        bool anyOverflow = false;
        std::array<TrialOutcome, kProbabilityTrials> outcomes{};
        TrialState last;
    } shared;
    TrialWorkers& workers = workersOf(e);
    shared.workersLeft = workers.size();
    const Engine& plan = e;

    workers.start([&](Engine& w, int) {
        // Every worker starts the phase from the plan's own state.
        w.doc = plan.doc;
        w.st = plan.st;
        w.solver = plan.solver;
        w.res = plan.res;
        w.prob = plan.prob;
        bool overflow = false;
        const auto leave = [&] {
            {
                const std::lock_guard<std::mutex> lock(shared.mutex);
                --shared.workersLeft;
                shared.anyOverflow = shared.anyOverflow || overflow;
            }
            shared.progress.notify_all();
        };
        try {
            for (int trial = shared.next++; trial < kProbabilityTrials; trial = shared.next++) {
                const TrialOutcome out = runTrial(w, ph, trial);
                shared.outcomes[static_cast<std::size_t>(trial)] = out;
                // The trial handed out last runs last on its thread.
                if (trial == kProbabilityTrials - 1) shared.last = stateOf(w);
                overflow = overflow || w.res.overflowed;
                {
                    const std::lock_guard<std::mutex> lock(shared.mutex);
                    ++shared.finished;
                }
                shared.progress.notify_all();
            }
        } catch (...) {
            leave();
            throw;
        }
        leave();
    });

    EngineHost& host = hostOf(e);
    // The workers use `shared` until they have all left, so nothing that goes
    // wrong here may end this function before that.
    std::exception_ptr hostFailure;
    int reported = 0;
    for (;;) {
        int finished = 0;
        bool allLeft = false;
        {
            std::unique_lock<std::mutex> lock(shared.mutex);
            shared.progress.wait(
                lock, [&] { return shared.finished > reported || shared.workersLeft == 0; });
            finished = shared.finished;
            allLeft = shared.workersLeft == 0;
        }
        for (; reported < finished; ++reported) {
            try {
                host.stepProgress();
            } catch (...) {
                if (!hostFailure) hostFailure = std::current_exception();
            }
        }
        if (allLeft) break;
    }
    workers.wait();
    if (hostFailure) std::rethrow_exception(hostFailure);

    putState(e, shared.last);
    if (shared.anyOverflow) e.res.overflowed = true;
    return shared.outcomes;
}

// A percentage as the Planner formats it ("#0%" of p / 100).
std::string percentText(int p) { return std::to_string(p) + "%"; }

// The annualised return over the window [s, s + m] of a series, the two slots
// taken to the nearest whole number (a half to the even one).
double annualisedReturn(const Series& series, int n, double m, double r) {
    n = monthsOf(n);
    const double s = (kHistorySlots - n) + (n - m) * r;
    double e = s + m;
    if (e > kLastHistorySlot) e = kLastHistorySlot;
    const int is = std::clamp(static_cast<int>(roundHalfEven(s)), kHistorySlots - n, kLastHistorySlot);
    const int ie = std::clamp(static_cast<int>(roundHalfEven(e)), is, kLastHistorySlot);
    return std::pow(series[ie] / series[is], 12 / m) - 1;
}

// Whether the longest series among the classes the allocation holds covers
// the trials' months.
bool heldClassCovered(const ReturnTrials& t, const AssetMix& mix) {
    int longest = 0;
    if (mix.stockPct > 0) longest = std::max(longest, t.stockMonths);
    if (mix.bondPct > 0) longest = std::max(longest, t.bondMonths);
    if (mix.cashPct > 0) longest = std::max(longest, t.cashMonths);
    return longest >= t.months;
}

bool validLevels(std::span<const double> levels) {
    if (levels.empty()) return false;
    return std::all_of(levels.begin(), levels.end(),
                       [](double x) { return std::isfinite(x) && x > 0; });
}

// The most recent months of `levels`, placed so that the last one is in the last slot.
int fillSeries(Series& slots, std::span<const double> levels) {
    const std::size_t n = std::min<std::size_t>(levels.size(), kHistorySlots);
    slots.fill(0);
    std::copy(levels.end() - static_cast<std::ptrdiff_t>(n), levels.end(),
              slots.end() - static_cast<std::ptrdiff_t>(n));
    return static_cast<int>(n);
}

}  // namespace

std::string missingHistoryQuestion() {
    const std::string product = kAppName;
    return product +
           " experienced an error trying to download data from the internet necessary to perform "
           "Monte Carlo simulation, and will not be able to provide plan success probabilities.  "
           "Do you want " +
           product + " to try downloading this data again?";
}

bool installHistory(ProbabilityState& prob, std::span<const double> stocks,
                    std::span<const double> bonds, std::span<const double> cash) {
    if (!validLevels(stocks) || !validLevels(bonds) || !validLevels(cash)) return false;
    prob.histStockMonths = fillSeries(prob.histStockSeries, stocks);
    prob.histBondMonths = fillSeries(prob.histBondSeries, bonds);
    prob.histCashMonths = fillSeries(prob.histCashSeries, cash);
    prob.histLoaded = true;
    return true;
}

void applyTrialYearReturns(Engine& e, double t) {
    ProbabilityState& pr = e.prob;
    PlanDocument& doc = e.doc;
    Plan& p = doc.plan;
    const AssetMix& mix = doc.mix;

    if (doc.alg.probMix == 0) {
        // Half the years left to the life-expectancy age, in tenths of a year.
        const double y =
            10 * ((p.distYears + p.distStartAge) - (p.curAge + t + pr.trialYearOffset)) / 2;
        suggestAllocation(doc, y, 50);
    }

    // The 12 months ending at month k of the window, k a whole number of years
    // and at least one.
    double years = std::trunc(t + pr.trialWindowOffset);
    if (!(years >= 1)) years = 1;
    if (years > kHistorySlots / 12) years = kHistorySlots / 12;
    const int k = 12 * static_cast<int>(years);

    const double stock = yearReturn(pr.histStockSeries, pr.trialStockStart, k) + 0.02;
    if (pr.trialBondOk) pr.trialBondRate = yearReturn(pr.histBondSeries, pr.trialBondStart, k);
    if (pr.trialCashOk) pr.trialCashRate = yearReturn(pr.histCashSeries, pr.trialCashStart, k);

    // The shares are percents, so the rate is too.
    const double rate =
        mix.stockPct * stock + mix.bondPct * pr.trialBondRate + mix.cashPct * pr.trialCashRate;
    p.preROI = rate;
    p.postROI = rate;
    e.st.preGrowth = 1 + rate / 100;
    e.st.postGrowth = 1 + rate / 100;
}

int calcSuccessProbability(Engine& e, int mode) {
    ProbabilityState& pr = e.prob;
    Plan& p = e.doc.plan;
    if (!(pr.histLoaded && pr.probOn)) return -1;
    const ProjectionInProgress computing(e.res);

    const double savingYears = p.distStartAge - p.curAge;
    double m = 0;
    float target = 0;
    pr.trialYearOffset = 0;
    pr.trialWindowOffset = 0;
    switch (mode) {
        case -1:
            m = savingYears * 12;
            target = p.distStartAssets;
            break;
        case 1:
            m = p.distYears * 12;
            pr.trialYearOffset = savingYears;
            // The savings years once with the returns the Planner shows; a
            // savings-phase run before this one left a trial's rates in the plan.
            p.preROI = shownBoxNumber(pr.haveShownRois ? pr.shownPreRoi : p.preROI);
            e.st.preGrowth = 1 + p.preROI / 100;
            if (pr.haveShownRois) {
                p.postROI = pr.shownPostRoi;
                e.st.postGrowth = 1 + p.postROI / 100;
            }
            calcNetWorth(e);
            break;
        case 0:
            m = (p.distYears + savingYears) * 12;
            break;
        default:
            return -1;
    }
    if (!std::isfinite(m)) return -1;
    if (m < 12) m = 12;

    const AssetMix& mix = e.doc.mix;
    pr.trialBondOk = covers(pr.histBondMonths, m);
    pr.trialCashOk = covers(pr.histCashMonths, m);
    pr.trialBondRate = mix.bondROI / 100.0;
    pr.trialCashRate = mix.cashROI / 100.0;
    if (!covers(pr.histStockMonths, m)) return -1;

    TrialPhase phase;
    phase.mode = mode;
    phase.months = m;
    phase.target = target;
    phase.savingYears = savingYears;
    resetRandom(pr.randomState);
    for (double& r : phase.draws) r = nextRandom(pr.randomState);

    const std::array<TrialOutcome, kProbabilityTrials> outcomes = runTrials(e, phase);
    int successes = 0;
    for (int trial = 0; trial < kProbabilityTrials; ++trial) {
        const TrialOutcome& out = outcomes[static_cast<std::size_t>(trial)];
        pr.trialResults[static_cast<std::size_t>(trial)] = out.reached;
        if (out.success) ++successes;
    }
    pr.inTrial = false;
    pr.trialWindowOffset = 0;

    const int result = successes * 100 / kProbabilityTrials;
    return result >= 100 ? 99 : result;
}

ReturnTrials drawReturnTrials(const ProbabilityState& pr, const AssetMix& mix, double years) {
    ReturnTrials t;
    const double m = 12 * years;
    t.months = m;
    t.stockMonths = monthsOf(pr.histStockMonths);
    t.bondMonths = monthsOf(pr.histBondMonths);
    t.cashMonths = monthsOf(pr.histCashMonths);
    t.bondOk = t.bondMonths >= m;
    t.cashOk = t.cashMonths >= m;
    t.bondRate = mix.bondROI / 100.0;
    t.cashRate = mix.cashROI / 100.0;
    if (!(years > 0) || !pr.histLoaded || !(t.stockMonths - m > 0)) return t;

    std::uint64_t random = 0;
    resetRandom(random);
    double sumStock = 0, sumBond = 0, sumCash = 0;
    for (std::size_t trial = 0; trial < t.stock.size(); ++trial) {
        const double r = nextRandom(random);
        const double stock = annualisedReturn(pr.histStockSeries, pr.histStockMonths, m, r) + 0.02;
        const double bond =
            t.bondOk ? annualisedReturn(pr.histBondSeries, pr.histBondMonths, m, r) : t.bondRate;
        const double cash =
            t.cashOk ? annualisedReturn(pr.histCashSeries, pr.histCashMonths, m, r) : t.cashRate;
        t.stock[trial] = stock;
        t.bond[trial] = bond;
        t.cash[trial] = cash;
        sumStock += stock;
        sumBond += bond;
        sumCash += cash;
    }
    t.avgStock = sumStock * 100 / kProbabilityTrials;
    t.avgBond = sumBond * 100 / kProbabilityTrials;
    t.avgCash = sumCash * 100 / kProbabilityTrials;
    t.drawn = true;
    return t;
}

int trialsProbability(const ReturnTrials& t, const AssetMix& mix, double targetRoi) {
    if (!t.drawn || !heldClassCovered(t, mix)) return -1;
    int successes = 0;
    for (std::size_t trial = 0; trial < t.stock.size(); ++trial) {
        if (mix.stockPct * t.stock[trial] + mix.bondPct * t.bond[trial] +
                mix.cashPct * t.cash[trial] >=
            targetRoi) {
            ++successes;
        }
    }
    const int result = successes * 100 / kProbabilityTrials;
    return result >= 100 ? 99 : result;
}

int returnProbability(Engine& e, double targetRoi, double years, double& avgStock,
                      double& avgBond, double& avgCash) {
    ProbabilityState& pr = e.prob;
    if (!(years > 0) || !pr.histLoaded) return -1;
    const AssetMix& mix = e.doc.mix;
    const ReturnTrials trials = drawReturnTrials(pr, mix, years);
    if (!heldClassCovered(trials, mix)) return -1;

    // The trial state keeps what this question found, as after any run.
    pr.trialBondOk = trials.bondOk;
    pr.trialCashOk = trials.cashOk;
    pr.trialBondRate = trials.bondRate;
    pr.trialCashRate = trials.cashRate;
    const int result = trialsProbability(trials, mix, targetRoi);
    if (result < 0) return -1;
    avgStock = trials.avgStock;
    avgBond = trials.avgBond;
    avgCash = trials.avgCash;
    return result;
}

void calcProbability(Engine& e, ProbabilityHost& host) {
    ProbabilityState& pr = e.prob;
    PlanDocument& doc = e.doc;
    Plan& p = doc.plan;
    AssetMix& mix = doc.mix;
    EngineHost& eh = hostOf(e);

    eh.setBusy(true);
    while (pr.probOn && !pr.histLoaded) {
        if (host.askYesNo(missingHistoryQuestion())) {
            host.seekHistory(pr);
        } else {
            // Unchecking the box runs its Click handling, which switches the analysis off.
            probChkClick(e, false, host);
        }
    }
    if (pr.probOn) {
        eh.setStatusText("Analyzing probability");
        eh.processPendingEvents();
    }

    const AssetMix savedMix = mix;
    const double savedPreRoi = p.preROI;
    const double savedPostRoi = p.postROI;
    const bool savedBorrowed = e.st.borrowed;
    const bool savedNearFit = e.solver.seppNearFit;
    pr.haveShownRois = true;
    pr.shownPreRoi = savedPreRoi;
    pr.shownPostRoi = savedPostRoi;

    const bool post = doc.controls.postToggle == 1;
    eh.initProgress(p.yearsToRet > 0 && post ? 3 * kProbabilityTrials : kProbabilityTrials);
    pr.probPre = pr.probPost = pr.probPlan = -1;
    if (doc.alg.probMix == 1) calcCurrentAllocation(doc);

    if (doc.controls.preToggle == 1) {
        pr.probPre = 100;
        if (p.yearsToRet > 0) pr.probPre = calcSuccessProbability(e, -1);
    }
    if (post) pr.probPost = calcSuccessProbability(e, 1);
    if (p.yearsToRet > 0 && post) pr.probPlan = calcSuccessProbability(e, 0);
    if (pr.probPlan < 0) pr.probPlan = pr.probPost >= 0 ? pr.probPost : pr.probPre;

    ProbabilityDisplay& d = pr.display;
    if (pr.probPlan > -1 && pr.probOn) {
        d.probTxt = percentText(pr.probPlan);
        d.preProbVisible = pr.probPre > -1;
        if (d.preProbVisible) d.preProbTxt = " Probability " + percentText(pr.probPre);
        d.postProbVisible = pr.probPost > -1;
        if (d.postProbVisible) d.postProbTxt = " Probability " + percentText(pr.probPost);
    } else {
        d.probTxt = "N/A";
        d.preProbVisible = false;
        d.postProbVisible = false;
    }

    // The plan's own projection again, so that the balances and results are the plan's.
    mix.stockPct = savedMix.stockPct;
    mix.bondPct = savedMix.bondPct;
    mix.cashPct = savedMix.cashPct;
    mix.mixROI = savedMix.mixROI;
    p.postROI = savedPostRoi;
    p.preROI = savedPreRoi;
    e.st.preGrowth = 1 + p.preROI / 100;
    e.st.postGrowth = 1 + p.postROI / 100;
    pr.haveShownRois = false;
    // The plan's own projection sees what its own solve saw, nothing of the trials.
    e.solver.seppNearFit = savedNearFit;
    {
        const ProjectionInProgress computing(e.res);
        calcNetWorth(e);
        iterateIncomeOverDuration(e);
    }
    // Closed again, so that the final row holds the plan's closing total and
    // not the last step of its projection.
    e.res.markProjectionEnd(e.doc);
    e.st.borrowed = savedBorrowed;
    eh.setBusy(false);
}

void probChkClick(Engine& e, bool checked, ProbabilityHost& host) {
    ProbabilityState& pr = e.prob;
    pr.probOn = checked;
    pr.display.probTxtEnabled = checked;
    if (checked) {
        EngineHost& eh = hostOf(e);
        while (host.isPlannerVisible() && pr.probOn && !pr.histLoaded) {
            eh.setBusy(true);
            if (host.askYesNo(missingHistoryQuestion())) {
                host.seekHistory(pr);
            } else {
                // Unchecking the box runs this handling again, which switches the analysis off.
                probChkClick(e, false, host);
            }
            eh.setBusy(false);
        }
        // The solved state is entered afresh either way.
        if (e.doc.app.planComplete) {
            calcProbability(e, host);
            eh.setCalc(-1);
            eh.setCalc(0);
        } else {
            eh.setCalc(0);
            eh.setCalc(-1);
        }
    }
    saveSettingCompat(host.settings(), kMonteCarloKey, pr.probOn ? "1" : "0");
}

}  // namespace kv
