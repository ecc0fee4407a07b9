// The whole report of each fixture plan, in today's and in actual dollars,
// compared line by line with its golden file in tests/reports/golden.
//
// To rewrite the golden files after an intended change (for example an
// engine change that moves figures by cents), run the tests with
// KV_UPDATE_GOLDEN=1:
//
//   KV_UPDATE_GOLDEN=1 build/asan/tests/reports_tests --gtest_filter='*Golden*'
//
// then review the change with git diff before committing it. Those runs skip
// the comparison. In the files the heading code (a line feed inside a line)
// is written as U+240A, and the last line gives the three line marks.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/recalc.h"
#include "reports/dollar_switch.h"
#include "reports/report_builder.h"
#include "reports/report_plans.h"

namespace kv {
namespace {

using testplans::FixturePlan;
using testplans::kFixturePlans;

constexpr std::string_view kHeadingCodeShown = "\u240A";

std::string shownLine(const std::string& line) {
    std::string s;
    for (char c : line) {
        if (c == kHeadingCode) {
            s += kHeadingCodeShown;
        } else {
            s += c;
        }
    }
    return s;
}

std::string marksLine(const ReportText& r) {
    return "=== profileEndLine " + std::to_string(r.profileEndLine) + ", savingsEndLine " +
           std::to_string(r.savingsEndLine) + ", distribEndLine " +
           std::to_string(r.distribEndLine);
}

// The golden form of a report: one line per report line, then the marks.
std::vector<std::string> goldenLines(const ReportText& r) {
    std::vector<std::string> out;
    out.reserve(r.lines.size() + 1);
    for (const std::string& line : r.lines) out.push_back(shownLine(line));
    out.push_back(marksLine(r));
    return out;
}

std::string goldenPath(const std::string& plan, bool actual) {
    return std::string(KV_REPORTS_GOLDEN_DIR) + "/" + plan + (actual ? "_actual" : "_today") +
           ".txt";
}

bool readLines(const std::string& path, std::vector<std::string>& lines) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return true;
}

void writeLines(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << line << '\n';
}

bool updatingGolden() {
    const char* v = std::getenv("KV_UPDATE_GOLDEN");
    return v != nullptr && std::string(v) == "1";
}

// A fixture plan solved in today's dollars, with the Planner's dollar switch.
struct SolvedFixture {
    explicit SolvedFixture(const FixturePlan& plan) {
        plan.build(e);
        calcGoal(e);
    }
    ReportText build(bool actual) {
        ReportText r;
        buildReport(e, host, ReportRequest{actual, testplans::reportDay()}, r);
        return r;
    }
    PlanDocument doc;
    Engine e{doc};
    testplans::PlannerDollarSwitch host{e};
};

struct GoldenCase {
    FixturePlan plan;
    bool actual;
};

std::string caseName(const ::testing::TestParamInfo<GoldenCase>& info) {
    return std::string(info.param.plan.name) + (info.param.actual ? "Actual" : "Today");
}

std::vector<GoldenCase> allCases() {
    std::vector<GoldenCase> cases;
    for (const FixturePlan& p : kFixturePlans) {
        cases.push_back({p, false});
        cases.push_back({p, true});
    }
    return cases;
}

class GoldenReport : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenReport, MatchesItsGoldenFileLineByLine) {
    const GoldenCase& c = GetParam();
    SolvedFixture fixture(c.plan);
    const std::vector<std::string> got = goldenLines(fixture.build(c.actual));
    const std::string path = goldenPath(c.plan.name, c.actual);
    if (updatingGolden()) {
        writeLines(path, got);
        GTEST_SKIP() << "rewrote " << path;
    }
    std::vector<std::string> want;
    ASSERT_TRUE(readLines(path, want))
        << "no golden file " << path << "; run with KV_UPDATE_GOLDEN=1 to write it";
    int differences = 0;
    const std::size_t n = std::max(got.size(), want.size());
    for (std::size_t i = 0; i < n && differences < 20; ++i) {
        const std::string g = i < got.size() ? got[i] : "<missing>";
        const std::string w = i < want.size() ? want[i] : "<missing>";
        if (g != w) {
            ++differences;
            ADD_FAILURE() << path << ":" << i + 1 << "\n  expected: [" << w << "]\n  actual:   [" << g
                          << "]";
        }
    }
    EXPECT_EQ(got.size(), want.size()) << path;
}

INSTANTIATE_TEST_SUITE_P(FixturePlans, GoldenReport, ::testing::ValuesIn(allCases()), caseName);

// ---------------------------------------------------------------------------
// One number of the plan changed: the report changes where that number is
// printed and nowhere else.

std::set<int> differingLines(const ReportText& a, const ReportText& b) {
    std::set<int> lines;
    const std::size_t n = std::max(a.lines.size(), b.lines.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (i >= a.lines.size() || i >= b.lines.size() || a.lines[i] != b.lines[i]) {
            lines.insert(static_cast<int>(i));
        }
    }
    return lines;
}

int lineStartingWith(const ReportText& r, const std::string& prefix) {
    for (std::size_t i = 0; i < r.lines.size(); ++i) {
        if (r.lines[i].rfind("   " + prefix, 0) == 0) return static_cast<int>(i);
    }
    return -1;
}

TEST(GoldenDiff, OneDisplayedNumberChangesOnlyItsOwnLines) {
    const struct {
        const char* what;
        void (*change)(PlanDocument&);
        std::vector<std::string> lines;  // the starts of the lines expected to change
    } cases[] = {
        {"Roth basis", [](PlanDocument& d) { d.intvw.intvwRothBasis += 1000; },
         {"Roth Contribs/Conversions to Date:"}},
        {"debts", [](PlanDocument& d) { d.plan.debtTotal += 2500; },
         {"                     Total Assets:", "                      Liabilities:"}},
        {"food", [](PlanDocument& d) { d.intvw.intvwFoodMo += 50; },
         {"     Food, Clothes, Entertainment:", "     Total Annual Living Expenses:"}},
        {"event name",
         [](PlanDocument& d) { d.events.evName[3] = "Inheritance from Aunt Ida"; },
         {"                      Inheritance:"}},
    };
    for (const auto& c : cases) {
        SolvedFixture before(kFixturePlans[0]);
        SolvedFixture after(kFixturePlans[0]);
        const ReportText a = before.build(false);
        c.change(after.doc);
        const ReportText b = after.build(false);
        std::set<int> expected;
        for (const std::string& start : c.lines) {
            const int i = lineStartingWith(a, start);
            ASSERT_GE(i, 0) << c.what << ": " << start;
            expected.insert(i);
        }
        EXPECT_EQ(differingLines(a, b), expected) << c.what;
    }
}

TEST(GoldenDiff, AProjectionInputChangesTheSchedulesButNotTheFixedProfileLines) {
    SolvedFixture before(kFixturePlans[2]);
    SolvedFixture after(kFixturePlans[2]);
    after.doc.plan.preROI += 1;
    after.e.st.preGrowth = 1 + after.doc.plan.preROI / 100;
    calcGoal(after.e);
    const ReportText a = before.build(false);
    const ReportText b = after.build(false);
    const std::set<int> changed = differingLines(a, b);
    ASSERT_EQ(a.lines.size(), b.lines.size());
    EXPECT_TRUE(changed.count(lineStartingWith(a, "                      Planned ROI:")));
    EXPECT_TRUE(changed.count(lineStartingWith(a, "         Net Assets at Retirement:")));
    EXPECT_TRUE(changed.count(a.profileEndLine + 10)) << "the first savings row";
    // The header, the beginning profile and the closing lines stay.
    for (const char* start : {"Beginning Profile as of", "                     Total Assets:",
                              "                 Federal Tax Rate:", "Roth Contribs"}) {
        EXPECT_FALSE(changed.count(lineStartingWith(a, start))) << start;
    }
    for (int i = a.distribEndLine + 1; i < static_cast<int>(a.lines.size()); ++i) {
        EXPECT_FALSE(changed.count(i)) << "closing line " << i;
    }
}

}  // namespace
}  // namespace kv
