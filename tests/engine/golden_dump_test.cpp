// The golden dump: a set of plans projected and solved (calcGoal, the Calc
// buttons, the Monte Carlo probability), each written out in full (every
// results column of every row, the solved plan fields, the engine's state,
// every call the engine made to the windows and the probabilities) and
// compared byte for byte with its checked-in file under tests/engine/golden/.
// Any change to the engine that moves a number shows up here.
//
// To regenerate the files after a change that is meant to move numbers, run
// the test with KV_UPDATE_GOLDEN=1 in the environment, e.g.
//   KV_UPDATE_GOLDEN=1 build/asan/tests/engine_tests --gtest_filter='EngineGolden*'
// then review the difference with git diff and commit the files together with
// the change, saying in the commit message why the numbers moved.

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/engine.h"
#include "engine/engine_host.h"
#include "engine/golden_plans.h"
#include "engine/monte_carlo.h"
#include "engine/recalc.h"
#include "support/recording_engine_host.h"

#ifndef KV_ENGINE_GOLDEN_DIR
#error "KV_ENGINE_GOLDEN_DIR must name the folder of the golden files"
#endif

namespace kv {
namespace {

// Numbers as the shortest text that reads back to the same value, so that the
// files hold every bit and no locale can change them.
template <typename T>
std::string num(T v) {
    // bool has no std::to_chars overload, so flags are written as 1 or 0 here rather than going
    // through the integer path.
    if constexpr (std::is_same_v<T, bool>) {
        return v ? "1" : "0";
    } else {
        char buf[64];
        // With no format argument, to_chars writes integers in decimal and floating values in the
        // shortest form that parses back to the same bits, independent of locale; 64 bytes is far
        // more than any such text needs.
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        return std::string(buf, r.ptr);
    }
}

// Accumulates the whole dump in memory; the order in which sections and fields are written is the
// layout of the golden file, so reordering calls changes every file.
class Dump {
public:
    void section(const std::string& name) { out_ << "== " << name << '\n'; }
    template <typename T>
    void field(const char* name, T v) {
        out_ << name << ' ' << num(v) << '\n';
    }
    // The value goes between double quotes exactly as it is, which also shows leading and trailing
    // spaces in the file.
    void text(const char* name, const std::string& v) { out_ << name << " \"" << v << "\"\n"; }
    // Gives direct access to the stream for lines that don't fit the name-value form, such as the
    // results rows and the recorded calls.
    std::ostringstream& raw() { return out_; }
    std::string str() const { return out_.str(); }

private:
    std::ostringstream out_;
};

// Besides the plan fields, this records the death text, the asset mix and the alg amounts from
// other parts of the document, since solving can write them too.
void dumpPlan(Dump& d, const PlanDocument& doc) {
    const Plan& p = doc.plan;
    d.section("plan");
    d.field("goalIncome", p.goalIncome);
    d.field("distStartAssets", p.distStartAssets);
    d.field("retAssets", p.retAssets);
    d.field("yearsToRet", p.yearsToRet);
    d.field("preROI", p.preROI);
    d.field("postROI", p.postROI);
    d.field("taxDefContrib", p.taxDefContrib);
    d.field("taxableContrib", p.taxableContrib);
    d.field("taxFreeContrib", p.taxFreeContrib);
    d.field("distYears", p.distYears);
    d.field("otherIncome", p.otherIncome);
    d.field("endAssets", p.endAssets);
    d.field("inflation", p.inflation);
    d.field("distStartAge", p.distStartAge);
    d.text("deathText", doc.controls.deathText);
    d.field("stockPct", doc.mix.stockPct);
    d.field("bondPct", doc.mix.bondPct);
    d.field("cashPct", doc.mix.cashPct);
    d.field("mixROI", doc.mix.mixROI);
    d.field("early401kAmt", doc.alg.early401kAmt);
    d.field("seppAmortize", doc.alg.seppAmortize);
    d.field("seppAnnuity", doc.alg.seppAnnuity);
}

void dumpState(Dump& d, const Engine& e) {
    const ProjectionState& st = e.st;
    d.section("projection state");
    d.field("taxableBal", st.taxableBal);
    d.field("taxDefBal", st.taxDefBal);
    d.field("taxFreeBal", st.taxFreeBal);
    d.field("taxableAtRet", st.taxableAtRet);
    d.field("taxDefAtRet", st.taxDefAtRet);
    d.field("taxFreeAtRet", st.taxFreeAtRet);
    d.field("preGrowth", st.preGrowth);
    d.field("postGrowth", st.postGrowth);
    d.field("deflator", st.deflator);
    d.field("yearFraction", st.yearFraction);
    d.field("firstYearFraction", st.firstYearFraction);
    d.field("distYearFraction", st.distYearFraction);
    d.field("rothEarnings", st.rothEarnings);
    d.field("rothShare", st.rothShare);
    d.field("rothContribShare", st.rothContribShare);
    d.field("distPayment", st.distPayment);
    d.field("penaltyBase", st.penaltyBase);
    d.field("eventConversionTotal", st.eventConversionTotal);
    d.field("borrowed", st.borrowed);

    const SolverState& s = e.solver;
    d.section("solver state");
    d.field("calcError", s.calcError);
    d.field("calcIndex", s.calcIndex);
    d.field("seppActive", s.seppActive);
    d.field("seppBlocked", s.seppBlocked);
    d.field("seppNearFit", s.seppNearFit);
    d.field("seppBalance", s.seppBalance);
    d.field("yearShortfall", s.yearShortfall);
    // Packs three flags into one number with one digit each: taxable as hundreds, taxDef as tens,
    // taxFree as units. When each holds 0 or 1, taxable and taxFree set with taxDef clear gives
    // 101.
    d.field("borrowedPre", s.borrowedTaxablePre * 100 + s.borrowedTaxDefPre * 10 + s.borrowedTaxFreePre);
    d.field("borrowedPost",
            s.borrowedTaxablePost * 100 + s.borrowedTaxDefPost * 10 + s.borrowedTaxFreePost);
    d.field("lastTaxableBal", s.lastTaxableBal);
    d.field("lastTaxDefBal", s.lastTaxDefBal);
    d.field("lastTaxFreeBal", s.lastTaxFreeBal);
}

void dumpResults(Dump& d, const ResultsTable& r) {
    d.section("results");
    d.field("resRow", r.resRow);
    d.field("retRow", r.retRow);
    d.field("endRow", r.endRow);
    d.field("seppConvertRow", r.seppConvertRow);
    // firstRMD holds two entries: index 0 is written as the amount and index 1 as its row.
    d.field("firstRMD", r.firstRMD[0]);
    d.field("firstRMDRow", r.firstRMD[1]);
    d.field("overflowed", r.overflowed);
    std::ostringstream& o = d.raw();
    // The column names follow the order of the value list in the loop below, so a column added
    // there must be named here in the same place.
    o << "row time total taxable taxDef taxFree taxableChg taxDefChg taxFreeChg tax penalty sepp "
         "rmd rothBasis otherIncome deductions penaltyAmt shortfall taxableIncome "
         "rothConversion\n";
    // Writes rows 0 through endRow, stopping at kLastResultRow even if endRow is larger; an endRow
    // of 40 gives 41 rows.
    for (int i = 0; i <= r.endRow && i <= kLastResultRow; ++i) {
        o << i;
        // Each row is its index followed by 19 values, one per column name after "row" in the
        // header.
        for (const std::string& v :
             {num(r.resTime[i]), num(r.resTotal[i]), num(r.resTaxable[i]), num(r.resTaxDef[i]),
              num(r.resTaxFree[i]), num(r.resTaxableChg[i]), num(r.resTaxDefChg[i]),
              num(r.resTaxFreeChg[i]), num(r.resTax[i]), num(r.resPenalty[i]),
              num(r.resSepp[i]), num(r.resRMD[i]), num(r.resRothBasis[i]),
              num(r.resOtherIncome[i]), num(r.resDeductions[i]), num(r.resPenaltyAmt[i]),
              num(r.resShortfall[i]), num(r.resTaxableIncome[i]), num(r.resRothConversion[i])}) {
            o << ' ' << v;
        }
        o << '\n';
    }
}

void dumpHostCalls(Dump& d, const RecordingEngineHost& host) {
    using Kind = RecordingEngineHost::Kind;
    d.section("calls to the windows");
    // Indexed by the integer value of the call's kind, so these eight names must stay in the order
    // of Kind's enumerators.
    static const char* const kNames[] = {"message", "warning", "busy", "progress",
                                         "status", "events", "setCalc", "box"};
    for (const RecordingEngineHost::Call& c : host.calls) {
        // Repainting is no part of what the engine computes.
        if (c.kind == Kind::PendingEvents) continue;
        d.raw() << kNames[static_cast<int>(c.kind)] << ' ' << c.value << " \"" << c.text << "\"\n";
    }
    // Recorded after the call lines, so a change in the number of progress steps shows even though
    // each progress call is already listed.
    d.field("progressSteps", host.progressSteps);
}

void dumpProbability(Dump& d, const ProbabilityState& pr) {
    d.section("probability");
    d.field("probPre", pr.probPre);
    d.field("probPost", pr.probPost);
    d.field("probPlan", pr.probPlan);
    d.text("probTxt", pr.display.probTxt);
    // A hidden text is written as "(hidden)" rather than its contents, so only the visible text
    // and the visibility itself are compared.
    d.text("preProbTxt", pr.display.preProbVisible ? pr.display.preProbTxt : "(hidden)");
    d.text("postProbTxt", pr.display.postProbVisible ? pr.display.postProbTxt : "(hidden)");
}

using Build = void (*)(Engine&);

// What a case does with its plan after calcGoal.
enum class Action { CalcGoal, Button, Probability };

// One golden file's worth of work: build fills the plan, adjust optionally tweaks it, and action
// picks what runs after calcGoal; button is read only for Action::Button.
struct GoldenCase {
    std::string name;  // also the file name
    Build build;
    Action action;
    int button = 0;
    std::function<void(Engine&)> adjust = {};  // after building, before calcGoal
};

// Lets gtest print a case by its name when it reports a parameter, rather than dumping the
// struct's bytes.
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

std::string runCase(const GoldenCase& c) {
    PlanDocument doc;
    Engine e(doc);
    RecordingEngineHost host;
    c.build(e);
    if (c.adjust) c.adjust(e);
    // The recording host is attached only after building and adjusting, so the recorded calls are
    // those from calcGoal onward.
    e.host = &host;
    calcGoal(e);
    switch (c.action) {
        case Action::CalcGoal: break;
        case Action::Button:
            // The plan is prepared for the chosen button before calcButton runs on the engine that
            // calcGoal has already solved.
            testplans::prepareForButton(doc, c.button);
            calcButton(e, c.button);
            break;
        case Action::Probability: {
            // The probability run needs a complete plan, probability switched on and the synthetic
            // history installed; it reports to its own silent host, which is not dumped.
            doc.app.planComplete = true;
            e.prob.probOn = true;
            testplans::installSyntheticHistory(e.prob);
            testplans::SilentProbabilityHost probHost;
            calcProbability(e, probHost);
            break;
        }
    }
    // Every case writes the same sections in the same order whatever its action, so untouched
    // parts are compared too.
    Dump d;
    d.section(c.name);
    dumpPlan(d, doc);
    dumpState(d, e);
    dumpProbability(d, e.prob);
    dumpHostCalls(d, host);
    dumpResults(d, e.res);
    return d.str();
}

std::vector<GoldenCase> goldenCases() {
    using namespace testplans;
    std::vector<GoldenCase> cases;
    const auto calcGoalCase = [&](const char* name, Build b) {
        cases.push_back({name, b, Action::CalcGoal});
    };
    // Button cases are named after the plan plus the button, so reference with button 3 becomes
    // reference_calc3, which is also its file name.
    const auto buttonCase = [&](const std::string& name, Build b, int button) {
        cases.push_back({name + "_calc" + std::to_string(button), b, Action::Button, button});
    };

    calcGoalCase("reference", buildReferencePlan);
    // The reference plan runs every button from 0 to kCalcButtonCount - 1; the other plans each
    // run a chosen subset.
    for (int i = 0; i < kCalcButtonCount; ++i) buttonCase("reference", buildReferencePlan, i);
    calcGoalCase("worst_case", buildWorstCasePlan);
    for (int i : {1, 6, 8, 9}) buttonCase("worst_case", buildWorstCasePlan, i);
    calcGoalCase("retired", buildRetiredPlan);
    for (int i : {7, 8, 11}) buttonCase("retired", buildRetiredPlan, i);
    calcGoalCase("borrowing", buildBorrowingPlan);
    for (int i : {1, 3}) buttonCase("borrowing", buildBorrowingPlan, i);
    calcGoalCase("sepp", buildSeppPlan);
    for (int i : {2, 9}) buttonCase("sepp", buildSeppPlan, i);
    calcGoalCase("preserve", buildPreservePlan);
    for (int i : {3, 7}) buttonCase("preserve", buildPreservePlan, i);
    calcGoalCase("future_dollars", buildFutureDollarsPlan);
    for (int i : {2, 8, 11}) buttonCase("future_dollars", buildFutureDollarsPlan, i);
    calcGoalCase("spending_reduction", buildSpendingReductionPlan);
    for (int i : {1, 8}) buttonCase("spending_reduction", buildSpendingReductionPlan, i);

    cases.push_back({"probability_reference", buildReferencePlan, Action::Probability});
    // probMix is set in adjust, before calcGoal, so the whole run uses it and not just the
    // probability step.
    cases.push_back({"probability_sepp", buildSeppPlan, Action::Probability, 0,
                     [](Engine& e) { e.doc.alg.probMix = 1; }});
    cases.push_back({"probability_borrowing", buildBorrowingPlan, Action::Probability});
    // The worst case ending at 95 fits the history whole, so all three phases run.
    cases.push_back({"probability_worst_case", buildWorstCasePlan, Action::Probability, 0,
                     [](Engine& e) {
                         Plan& p = e.doc.plan;
                         // With a distribution start age of 60 this gives 35 years; the death text
                         // is set to 95 as well so the two agree.
                         p.distYears = 95 - p.distStartAge;
                         e.doc.controls.deathText = formatRate(95);
                     }});
    return cases;
}

std::string goldenPath(const std::string& name) {
    // For the case reference_calc3 this names reference_calc3.txt in the golden folder.
    return std::string(KV_ENGINE_GOLDEN_DIR) + "/" + name + ".txt";
}

bool updating() {
    const char* v = std::getenv("KV_UPDATE_GOLDEN");
    // Unset, empty or "0" means compare; any other value, such as 1 or yes, rewrites the files.
    return v != nullptr && *v != '\0' && std::string(v) != "0";
}

// The first line where the two texts differ, for a readable failure.
std::string firstDifference(const std::string& expected, const std::string& actual) {
    std::istringstream a(expected), b(actual);
    std::string la, lb;
    // Walks both texts one line at a time until one of them runs out or a pair of lines differs.
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, la));
        const bool moreB = static_cast<bool>(std::getline(b, lb));
        // getline drops the newline, so texts such as "a\n" and "a" read as the same lines even
        // though the strings differ.
        if (!moreA && !moreB) return "the texts differ only in their line ends";
        if (!moreA || !moreB || la != lb) {
            return "line " + std::to_string(line) + "\n  golden: " + (moreA ? la : "(end)") +
                   "\n  now:    " + (moreB ? lb : "(end)");
        }
    }
}

class EngineGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(EngineGoldenTest, MatchesTheGoldenFile) {
    const GoldenCase& c = GetParam();
    const std::string actual = runCase(c);
    const std::string path = goldenPath(c.name);
    if (updating()) {
        // Binary mode keeps the newlines from being translated, so the file holds exactly the
        // bytes of the dump.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << actual;
        ASSERT_TRUE(out.good()) << "could not write " << path;
        // A rewriting run passes without comparing; the rewritten files still have to be checked
        // against the previous ones by hand.
        return;
    }
    // Read in binary so the comparison sees the file's bytes unchanged, the same way they were
    // written.
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good()) << "no golden file " << path
                           << "; run the test with KV_UPDATE_GOLDEN=1 to write it";
    std::ostringstream golden;
    golden << in.rdbuf();
    // The comparison is on the whole text; firstDifference only chooses what the failure message
    // shows.
    if (golden.str() != actual) {
        FAIL() << c.name << " moved from its golden file " << path << " at "
               << firstDifference(golden.str(), actual)
               << "\n(KV_UPDATE_GOLDEN=1 rewrites the file when the change is meant)";
    }
}

// Each test is named after its case, so case names must be unique and may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Plans, EngineGoldenTest, ::testing::ValuesIn(goldenCases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace kv
