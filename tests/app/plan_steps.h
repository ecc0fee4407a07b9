#pragma once
// Plans built step by step as a user builds them on the Planner (typing into
// its boxes, pressing its Calc buttons, clicking its options), and the
// comparisons of two projections and of two plan files that the tests of
// such plans share.

#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <vector>

#include "new_user_fixture.h"
#include "planfile/fixture_writer.h"

namespace kv::test {

// The rows of two projections that differ by more than `tolerance` dollars (or
// in a flag, a time or the row markers), "column row: got | expected", the
// first twelve; empty when none.
inline std::string rowDifferences(const ResultsTable& got, const ResultsTable& want, double tolerance = 1.0) {
    std::ostringstream out;
    int listed = 0;
    if (got.retRow != want.retRow || got.endRow != want.endRow) {
        out << "\n  rows " << got.retRow << ".." << got.endRow << " | " << want.retRow << ".." << want.endRow;
        return out.str();
    }
    const auto money = [&](const char* name, const auto& a, const auto& b) {
        for (int r = 0; r <= want.endRow; ++r) {
            if (!(std::fabs(static_cast<double>(a[r]) - static_cast<double>(b[r])) <= tolerance) && ++listed <= 12) {
                out << "\n  " << name << " " << r << ": " << a[r] << " | " << b[r];
            }
        }
    };
    const auto exact = [&](const char* name, const auto& a, const auto& b) {
        for (int r = 0; r <= want.endRow; ++r) {
            if (a[r] != b[r] && ++listed <= 12) out << "\n  " << name << " " << r << ": " << a[r] << " | " << b[r];
        }
    };
    exact("resTime", got.resTime, want.resTime);
    money("resTotal", got.resTotal, want.resTotal);
    money("resTaxable", got.resTaxable, want.resTaxable);
    money("resTaxDef", got.resTaxDef, want.resTaxDef);
    money("resTaxFree", got.resTaxFree, want.resTaxFree);
    money("resTaxableChg", got.resTaxableChg, want.resTaxableChg);
    money("resTaxDefChg", got.resTaxDefChg, want.resTaxDefChg);
    money("resTaxFreeChg", got.resTaxFreeChg, want.resTaxFreeChg);
    money("resTax", got.resTax, want.resTax);
    exact("resPenalty", got.resPenalty, want.resPenalty);
    exact("resSepp", got.resSepp, want.resSepp);
    money("resRMD", got.resRMD, want.resRMD);
    money("resRothBasis", got.resRothBasis, want.resRothBasis);
    money("resOtherIncome", got.resOtherIncome, want.resOtherIncome);
    money("resDeductions", got.resDeductions, want.resDeductions);
    money("resPenaltyAmt", got.resPenaltyAmt, want.resPenaltyAmt);
    money("resShortfall", got.resShortfall, want.resShortfall);
    money("resTaxableIncome", got.resTaxableIncome, want.resTaxableIncome);
    money("resRothConversion", got.resRothConversion, want.resRothConversion);
    return out.str();
}

// The offsets of the first bytes at which two files differ; empty when none.
inline std::string byteDifferences(const QByteArray& got, const QByteArray& want) {
    if (got.size() != want.size()) return "sizes " + std::to_string(got.size()) + " | " + std::to_string(want.size());
    std::string out;
    int shown = 0;
    for (qsizetype i = 0; i < got.size() && shown < 8; ++i) {
        if (got[i] == want[i]) continue;
        out += " " + std::to_string(i);
        ++shown;
    }
    return out;
}

class PlanStepsTest;

// One step of a user's, named for the failure messages.
struct Step {
    const char* what;
    std::function<void(PlanStepsTest&)> run;
};

// A plan built by a case's steps, the case named for the test's name.
struct StepsCase {
    const char* name;
    std::vector<Step> steps;
    friend void PrintTo(const StepsCase& c, std::ostream* os) { *os << c.name; }
};

class PlanStepsTest : public NewUserTest {
public:
    using NewUserTest::newPlanThroughTheInterview;
    using NewUserTest::start;

    // Types into a Planner box and leaves it.
    void enter(BoxId id, const std::string& text) {
        auto* box = onPlanner<QLineEdit>(boxInfo(id).name);
        PlannerTest::typeText(box, text);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &out);
        settle();
    }
    // The Calc button `index`, which shows while the plan is unsolved.
    void pressCalc(int index) {
        auto* button = onPlanner<QAbstractButton>(("Command1_" + std::to_string(index)).c_str());
        ASSERT_FALSE(button->isHidden()) << "Calc " << index;
        calc(index);
    }
    // A Net Retirement Income typed, then the Calc button `index`.
    void solveFor(const std::string& income, int index) {
        enter(BoxId::goalIncomeTxt, income);
        pressCalc(index);
    }
    void clickPlanner(const char* name) {
        if (auto* button = form().findChild<QAbstractButton*>(name)) {
            button->click();
        } else {
            PlannerTest::mouseClick(onPlanner(name), QPointF(2, 2));
        }
        settle();
    }
    // Runs the steps of a case, and `check` after each, named for the step;
    // stops at the first fatal failure.
    void eachStep(const std::vector<Step>& steps, const std::function<void(const std::string&)>& check) {
        for (const Step& step : steps) {
            step.run(*this);
            if (HasFatalFailure()) return;
            check(step.what);
            if (HasFatalFailure()) return;
        }
    }
    // Saves the plan under the name `name` in the data folder; returns the
    // bytes saved, none when the plan did not become that file.
    QByteArray saveAs(const QString& name) {
        const std::string path = QDir(dataDir.path()).filePath(name).toStdString();
        dialogs.push(path);
        trigger("mnuSaveAs");
        EXPECT_EQ(doc.app.planPath, path);
        return doc.app.planPath == path ? fileBytes(path) : QByteArray();
    }

    // A plan typed on the Planner: assets and savings in the three
    // categories, a Social Security age that is no whole number of days, and
    // events of several kinds, one of them entered in future dollars.
    void plannerPlan() {
        doc.plan.birthDate = makeDate(1966, 3, 1);
        start();
        planner().uncover();
        enter(BoxId::TDAssetsTxt, "300,000");
        enter(BoxId::TAssetsTxt, "50,000");
        enter(BoxId::TFAssetsTxt, "20,000");
        enter(BoxId::TDContribTxt, "10,000");
        enter(BoxId::SSAgeTxt, "63.37");
        enter(BoxId::SSIncomeTxt, "18,500");
        FinancialEvents& ev = doc.events;
        ASSERT_TRUE(ev.appendEvent({"Home Sale", 150000, 0, 0, 0, makeDate(2050, 6, 1), makeDate(2050, 6, 1), false,
                                    true, false, false, false, 0, 0, ""}));
        ASSERT_TRUE(ev.appendEvent({"College", 0, 0, -25000, 0, makeDate(2030, 9, 1), makeDate(2034, 6, 1), true,
                                    false, false, false, false, 0, 0, ""}));
        ASSERT_TRUE(ev.appendEvent({"Pension", 0, 0, 6000, 0, kRetirementAgeDate, makeDate(2045, 1, 1), true, true,
                                    false, true, false, 1, 1.5, ""}));
        ASSERT_TRUE(ev.appendEvent({"Annuity", 0, 4000, 0, 0, kDistStartAgeDate, makeDate(2048, 1, 1), false, true,
                                    false, false, true, 2, 2.25, ""}));
        form().link().initFields();
        settle();
    }

    // A plan of the layout, as a user of an earlier release saved it, written
    // under the name `name` in the data folder; returns its path.
    std::string olderPlanFile(fixture::Layout layout, const QString& name, bool futureDollars = false) {
        // Without the scrambled texts, which a save stores differently each time.
        fixture::FixturePlan fp = fixture::distinctPlan(2, 0);
        if (futureDollars) fp.scalars["futureDollars"] = 1;
        fp.clientAcctNo.clear();
        fp.clientOther.clear();
        fp.depLabel.fill(0);
        const std::vector<unsigned char> bytes = fixture::writeFixture(layout, fp);
        const std::string path = QDir(dataDir.path()).filePath(name).toStdString();
        QFile f(QString::fromStdString(path));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        return path;
    }

    // A plan of an older layout, as a user of an earlier release saved it,
    // opened from the command line.
    void olderPlan(fixture::Layout layout, bool futureDollars = false) {
        const std::string path = olderPlanFile(layout, "older.tdw", futureDollars);
        start(path);
        ASSERT_EQ(doc.app.planPath, path);
        prompter.clear();
    }
};

inline const auto kInterviewPlan = [](PlanStepsTest& t) { t.newPlanThroughTheInterview(); };
inline const auto kPlannerPlan = [](PlanStepsTest& t) { t.plannerPlan(); };
inline const auto kFutureDollars = [](PlanStepsTest& t) { t.clickPlanner("Text2"); };

inline Step solving(const char* what, const char* income, int index) {
    return {what, [income, index](PlanStepsTest& t) { t.solveFor(income, index); }};
}

// A plan, then the Calc buttons in turn, each after a Net Retirement Income of
// its own is typed (a thousand more each time, so that the plan is unsolved);
// the Distribution Start Age is freed from retirement first. Then `last`.
inline std::vector<Step> throughTheCalcButtons(Step first, int income, std::initializer_list<int> buttons,
                                               std::optional<Step> last = std::nullopt) {
    static const char* const kSolved[kCalcButtonCount] = {
        "Assets at Retirement", "Retirement Age",       "pre-retirement ROI",   "tax-deferred savings",
        "taxable savings",      "tax-free savings",     "post-retirement ROI",  "Other Taxable Income",
        "Life Expectancy",      "Distribution Start Age", "Net Retirement Income", "Leftover Assets"};
    std::vector<Step> steps{std::move(first)};
    for (const int index : buttons) {
        const std::string typed = formatMoney(income);
        income += 1000;
        steps.push_back({kSolved[index], [typed, index](PlanStepsTest& t) {
                             if (index == 9) t.clickPlanner("slaveDistribChk");
                             t.solveFor(typed, index);
                         }});
    }
    if (last) steps.push_back(std::move(*last));
    return steps;
}

}  // namespace kv::test
