#pragma once
// Monte Carlo probability: the plan replayed 100 times with yearly returns
// taken from a randomly placed window of historical monthly index series of
// stocks, bonds and cash, weighted by the plan's allocation. It gives a success
// percentage of the savings phase, the distribution phase and the whole plan,
// and answers the ROI calculator's question of how often an allocation reached
// a target return.

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace kv {

struct AssetMix;
struct Engine;
class SettingsStore;

// History slots 0..1000: a series of n months occupies 1001 - n .. 1000, the
// most recent month at 1000.
inline constexpr int kHistorySlots = 1001;
inline constexpr int kLastHistorySlot = kHistorySlots - 1;
inline constexpr int kProbabilityTrials = 100;

// Settings-store key (section "Settings") of the Probability check box.
inline constexpr const char* kMonteCarloKey = "monteCarlo";

// What the Planner shows of the analysis. The Planner copies these into its
// controls after calcProbability and the check box's Click handling.
struct ProbabilityDisplay {
    std::string probTxt = "N/A";   // the whole-plan label
    bool probTxtEnabled = false;   // probTxt enabled exactly while the analysis is on
    bool preProbVisible = false;   // preProbTxt over the savings phase
    std::string preProbTxt = " Probability";
    bool postProbVisible = false;  // postProbTxt over the distribution phase
    std::string postProbTxt = " Probability";
};

// State of the probability analysis, held by the engine and never saved.
struct ProbabilityState {
    bool probOn = false;  // the Probability check box is checked
    // Last success percentages; -1 = not available.
    int probPre = -1, probPost = -1, probPlan = -1;
    // A trial is running: the year loops then take their returns from it.
    bool inTrial = false;

    // Monthly index levels (see kHistorySlots) and the months of each series.
    std::array<double, kHistorySlots> histStockSeries{};
    std::array<double, kHistorySlots> histBondSeries{};
    std::array<double, kHistorySlots> histCashSeries{};
    int histStockMonths = 0, histBondMonths = 0, histCashMonths = 0;
    bool histLoaded = false;

    // The current trial: the first slot of its window in each series, whether
    // the bond and cash series cover the trial's months, and their rates when
    // they do not (the expected returns as fractions).
    int trialStockStart = 0, trialBondStart = 0, trialCashStart = 0;
    bool trialBondOk = false, trialCashOk = false;
    double trialBondRate = 0, trialCashRate = 0;
    // Years added to a step's time argument in the age-based allocation.
    double trialYearOffset = 0;
    // Years added to a step's time argument to place it in the trial's window.
    // The distribution years count their time from the distribution start, so
    // a whole-plan trial moves them past the savings years of the window (a
    // distribution-only trial starts its window at the distribution start).
    double trialWindowOffset = 0;

    // The pre- and post-retirement returns the Planner's boxes showed when the
    // analysis started; the distribution-phase run reprojects the savings
    // years with them, whatever an earlier run's trials left in the plan.
    bool haveShownRois = false;
    double shownPreRoi = 0, shownPostRoi = 0;

    // The uniform generator; restarted from the same state at every run.
    std::uint64_t randomState = 0;

    // What each trial of the last run of calcSuccessProbability reached: the
    // assets at the Distribution Start Age (savings phase) or at the end of
    // the life expectancy (distribution phase, whole plan).
    std::array<double, kProbabilityTrials> trialResults{};

    // The threads the trials run on; 0 means one per processor core. The
    // result is the same at any number.
    int trialThreads = 0;

    ProbabilityDisplay display;
};

// What the analysis needs of the Planner beyond the engine's host.
class ProbabilityHost {
public:
    virtual ~ProbabilityHost() = default;
    // Whether the Planner window is showing.
    virtual bool isPlannerVisible() const = 0;
    // The warning box (exclamation icon, Yes and No) with `text`; true for Yes.
    virtual bool askYesNo(const std::string& text) = 0;
    // Looks for the history series again after a Yes, and loads them into
    // `prob` when a usable source is found (see history_file.h). Reports what
    // it found wrong itself.
    virtual void seekHistory(ProbabilityState& prob) = 0;
    // Where the check box's value is stored.
    virtual SettingsStore& settings() = 0;
};

// The warning shown while the analysis is on and the history is missing.
std::string missingHistoryQuestion();

// Success percentage (0..99) of the savings phase (mode -1), the distribution
// phase (1) or the whole plan (0); -1 when the analysis is off, the history is
// missing, the stock series does not cover the phase, or the mode is unknown.
// The random windows of the trials are drawn first, in order; the trials then
// run side by side, each on its own copy of the plan, and leave the engine as
// the last trial left it.
int calcSuccessProbability(Engine& e, int mode);

// Sets the returns of the year ending t years after the plan date while a
// trial runs (see setTrialYearReturns in engine.h).
void applyTrialYearReturns(Engine& e, double t);

// How often (0..99) the allocation of the asset mix reached targetRoi (percent)
// over `years`; the three averages receive the trials' average yearly returns
// in percent. -1, with the averages left alone, when years is not above 0, the
// history is missing or too short. The trials are those of drawReturnTrials,
// scored by trialsProbability.
int returnProbability(Engine& e, double targetRoi, double years, double& avgStock,
                      double& avgBond, double& avgCash);

// The 100 trials of returnProbability for one holding period, drawn once: the
// windows come from the sequence that restarts identically at every draw, so
// the trials depend only on the history, the years and the expected returns of
// bonds and cash (the fallback of a series too short for the years). Any number
// of allocations can then be scored against them without drawing again, each
// with exactly the result returnProbability gives it.
struct ReturnTrials {
    // False when no allocation can be scored: years not above 0, no history,
    // or a stock series not longer than the months of the years.
    bool drawn = false;
    double months = 0;  // 12 x the years
    // The months of each series, as the slots hold them: the classes an
    // allocation holds must have a series of at least `months` among them.
    int stockMonths = 0, bondMonths = 0, cashMonths = 0;
    // Whether the bond and cash series cover the months, and their fallback
    // rates (the expected returns as fractions).
    bool bondOk = false, cashOk = false;
    double bondRate = 0, cashRate = 0;
    // Each trial's annualised returns as fractions; the stock return includes
    // its two percentage points.
    std::array<double, kProbabilityTrials> stock{}, bond{}, cash{};
    // The trials' average returns in percent.
    double avgStock = 0, avgBond = 0, avgCash = 0;
};

// Draws the trials of `years` from the engine's history; `mix` gives the
// expected returns of bonds and cash (its percentages are not read).
ReturnTrials drawReturnTrials(const ProbabilityState& prob, const AssetMix& mix, double years);

// How often (0..99) the allocation of `mix` (its percentages) reached
// targetRoi (percent) in the trials; -1 when the trials were not drawn or no
// class the allocation holds has a series covering their months.
int trialsProbability(const ReturnTrials& trials, const AssetMix& mix, double targetRoi);

// Runs the analysis for the phases switched on, fills prob.display, and puts
// the plan's own projection back.
void calcProbability(Engine& e, ProbabilityHost& host);

// The Click handling of the Probability check box, `checked` being its new
// value. Afterwards e.prob.probOn is what the box must show.
void probChkClick(Engine& e, bool checked, ProbabilityHost& host);

// Fills the history slots from three series of monthly levels, oldest first;
// a longer series keeps its most recent kHistorySlots months. Every level must
// be a finite number above 0 and every series hold a month: otherwise nothing
// changes and the answer is false. On success histLoaded is set.
bool installHistory(ProbabilityState& prob, std::span<const double> stocks,
                    std::span<const double> bonds, std::span<const double> cash);

}  // namespace kv
