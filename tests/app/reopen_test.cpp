// A plan saved and opened again by a fresh run of the program (which projects a
// plan saved solved as it opens it) shows what it showed before the save: every
// box of the Planner with the same text, the same solved state, and the same
// projection to the dollar. Saved again, it gives the same bytes.
//
// Each case builds a plan step by step as a user would; after each step the
// plan goes through that round trip.

#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <cmath>
#include <optional>
#include <sstream>

#include "new_user_fixture.h"
#include "planfile/fixture_writer.h"

namespace kv::test {
namespace {

// The rows of two projections that differ by more than a dollar (or in a flag,
// a time or the row markers), "column row: got | expected", the first twelve;
// empty when none.
std::string rowDifferences(const ResultsTable& got, const ResultsTable& want) {
    std::ostringstream out;
    int listed = 0;
    if (got.retRow != want.retRow || got.endRow != want.endRow) {
        out << "\n  rows " << got.retRow << ".." << got.endRow << " | " << want.retRow << ".." << want.endRow;
        return out.str();
    }
    const auto money = [&](const char* name, const auto& a, const auto& b) {
        for (int r = 0; r <= want.endRow; ++r) {
            if (!(std::fabs(static_cast<double>(a[r]) - static_cast<double>(b[r])) <= 1.0) && ++listed <= 12) {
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
std::string byteDifferences(const QByteArray& got, const QByteArray& want) {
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

// What the Planner shows, for comparing a plan with the plan reopened. The
// Assets at Retirement are not kept by a plan file: a plan opened solved shows
// them projected again, one opened unsolved the assets at distribution start
// the file keeps in their place, so they are left out of an unsolved showing.
ShownPlan shownForComparing(const ProgramRun& run) {
    ShownPlan shown = PlannerTest::shownOn(run.form());
    if (!run.doc.app.planComplete) {
        std::erase_if(shown.lines, [](const std::string& line) { return line.rfind("goalNWTxt=", 0) == 0; });
    }
    return shown;
}

class ReopenTest;

struct Step {
    const char* what;
    std::function<void(ReopenTest&)> run;
};

struct ReopenCase {
    const char* name;
    std::vector<Step> steps;
};

class ReopenTest : public NewUserTest, public ::testing::WithParamInterface<ReopenCase> {
public:
    using NewUserTest::newPlanThroughTheInterview;
    using NewUserTest::start;

    // Types into a Planner box and leaves it.
    void enter(BoxId id, const std::string& text) {
        auto* box = onPlanner<QLineEdit>(boxInfo(id).name);
        box->setText(QString::fromStdString(text));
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

    // A plan typed on the Planner: assets and savings in the three
    // categories, a Social Security age that is no whole number of days, and
    // events of several kinds.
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

    // Saves the plan, opens it in a fresh run of the program, and compares.
    void expectReopensAsShown(const std::string& step) {
        SCOPED_TRACE(step);
        ++saves_;
        const std::string path = QDir(dataDir.path()).filePath(QString("plan%1.tdw").arg(saves_)).toStdString();
        dialogs.push(path);
        trigger("mnuSaveAs");
        ASSERT_EQ(doc.app.planPath, path);
        const QByteArray saved = fileBytes(path);
        ASSERT_FALSE(saved.isEmpty());

        ProgramRun fresh;
        fresh.clock.set(clock.today());
        fresh.start(path);
        ASSERT_EQ(fresh.doc.app.planPath, path);
        EXPECT_EQ(showingDifferences(shownForComparing(fresh), shownForComparing(*this)), "");
        EXPECT_EQ(fresh.doc.app.planComplete, doc.app.planComplete);
        if (doc.app.planComplete) {
            EXPECT_EQ(rowDifferences(fresh.engine.res, engine.res), "");
        }
        EXPECT_TRUE(fresh.prompter.asked().empty()) << fresh.prompter.asked().front().text;

        // Saved again by the fresh run: the same bytes.
        const std::string again = path + ".again.tdw";
        fresh.dialogs.push(again);
        fresh.form().findChild<QAction*>("mnuSaveAs")->trigger();
        settle();
        EXPECT_EQ(byteDifferences(fileBytes(again), saved), "") << "the plan saved again differs from the plan opened";
    }

private:
    int saves_ = 0;
};

TEST_P(ReopenTest, EveryStepReopensAsItWasShown) {
    for (const Step& step : GetParam().steps) {
        step.run(*this);
        if (HasFatalFailure()) return;
        expectReopensAsShown(step.what);
        if (HasFatalFailure()) return;
    }
}

const auto kInterviewPlan = [](ReopenTest& t) { t.newPlanThroughTheInterview(); };
const auto kPlannerPlan = [](ReopenTest& t) { t.plannerPlan(); };
const auto kFutureDollars = [](ReopenTest& t) { t.clickPlanner("Text2"); };

Step solving(const char* what, const char* income, int index) {
    return {what, [income, index](ReopenTest& t) { t.solveFor(income, index); }};
}

// A plan, then the Calc buttons in turn, each after a Net Retirement Income of
// its own is typed (a thousand more each time, so that the plan is unsolved);
// the Distribution Start Age is freed from retirement first. Then `last`.
std::vector<Step> throughTheCalcButtons(Step first, int income, std::initializer_list<int> buttons,
                                        std::optional<Step> last = std::nullopt) {
    static const char* const kSolved[kCalcButtonCount] = {
        "Assets at Retirement", "Retirement Age",       "pre-retirement ROI",   "tax-deferred savings",
        "taxable savings",      "tax-free savings",     "post-retirement ROI",  "Other Taxable Income",
        "Life Expectancy",      "Distribution Start Age", "Net Retirement Income", "Leftover Assets"};
    std::vector<Step> steps{std::move(first)};
    for (const int index : buttons) {
        const std::string typed = formatMoney(income);
        income += 1000;
        steps.push_back({kSolved[index], [typed, index](ReopenTest& t) {
                             if (index == 9) t.clickPlanner("slaveDistribChk");
                             t.solveFor(typed, index);
                         }});
    }
    if (last) steps.push_back(std::move(*last));
    return steps;
}

// A plan of an older layout, as a user of an earlier release saved it.
void olderPlan(ReopenTest& t, fixture::Layout layout) {
    // Without the scrambled texts, which a save stores differently each time.
    fixture::FixturePlan fp = fixture::distinctPlan(2, 0);
    fp.clientAcctNo.clear();
    fp.clientOther.clear();
    fp.depLabel.fill(0);
    const std::vector<unsigned char> bytes = fixture::writeFixture(layout, fp);
    const std::string path = QDir(t.dataDir.path()).filePath("older.tdw").toStdString();
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    f.close();
    t.start(path);
    ASSERT_EQ(t.doc.app.planPath, path);
    t.prompter.clear();
}

const ReopenCase kCases[] = {
    {"InterviewPlanThroughTheCalcButtonsInTurn",
     {{"transferred from the Interview, unsolved", kInterviewPlan},
      {"Net Retirement Income solved", [](ReopenTest& t) { t.pressCalc(10); }},
      solving("Retirement Age solved", "50,000", 1),
      solving("pre-retirement ROI solved", "60,000", 2),
      solving("tax-deferred savings solved", "62,000", 3),
      solving("Life Expectancy solved", "64,000", 8),
      solving("post-retirement ROI solved", "66,000", 6),
      solving("Other Taxable Income solved", "68,000", 7),
      solving("Leftover Assets solved", "50,000", 11)}},
    {"PlannerPlanThroughEveryCalcButton",
     throughTheCalcButtons({"typed on the Planner", kPlannerPlan}, 45000, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})},
    {"PlannerPlanThroughEveryCalcButtonInFutureDollars",
     throughTheCalcButtons({"typed on the Planner, solved, then shown in future dollars",
                            [](ReopenTest& t) {
                                kPlannerPlan(t);
                                t.pressCalc(10);
                                kFutureDollars(t);
                            }},
                           90000, {1, 2, 3, 6, 7, 8, 9, 11},
                           Step{"unsolved by a typed saving", [](ReopenTest& t) { t.enter(BoxId::TContribTxt, "2,500"); }})},
    {"StartOfDistributionsMovedWithoutACalc",
     {{"typed on the Planner", kPlannerPlan},
      {"distributions freed from retirement and started at 67",
       [](ReopenTest& t) {
           t.clickPlanner("slaveDistribChk");
           t.enter(BoxId::distStartTxt, "67.3");
           t.pressCalc(10);
       }},
      {"Retirement Age typed past the start",
       [](ReopenTest& t) {
           t.enter(BoxId::retAgeTxt, "68.6");
           t.pressCalc(10);
       }},
      {"distributions tied to retirement again",
       [](ReopenTest& t) {
           t.enter(BoxId::retAgeTxt, "61.45");
           t.clickPlanner("slaveDistribChk");
           t.pressCalc(10);
       }}}},
    {"PreserveAssets",
     {{"typed on the Planner", kPlannerPlan},
      {"Preserve Assets chosen and solved",
       [](ReopenTest& t) {
           t.clickPlanner("OptionPreserve");
           t.pressCalc(10);
       }},
      solving("Retirement Age", "40,000", 1),
      {"in future dollars", kFutureDollars}}},
    {"InflationOfThreeDecimalsInFutureDollars",
     {{"typed on the Planner", kPlannerPlan},
      {"inflation 2.875 solved",
       [](ReopenTest& t) {
           t.enter(BoxId::inflationTxt, "2.875");
           t.pressCalc(10);
       }},
      {"in future dollars", kFutureDollars},
      solving("tax-deferred savings", "100,000", 3)}},
    {"HalvesSwitchedOff",
     {{"typed on the Planner", kPlannerPlan},
      {"Post-Retirement off, savings solved for assets at retirement",
       [](ReopenTest& t) {
           t.clickPlanner("postToggle");
           t.enter(BoxId::goalNWTxt, "900,000");
           t.pressCalc(3);
       }},
      {"Post-Retirement on, Pre-Retirement off",
       [](ReopenTest& t) {
           t.clickPlanner("postToggle");
           t.clickPlanner("PreToggle");
           t.pressCalc(10);
       }}}},
    {"OlderLayout2007",
     {{"opened", [](ReopenTest& t) { olderPlan(t, fixture::Layout::Y2007); }},
      {"changed and solved",
       [](ReopenTest& t) {
           t.enter(BoxId::TContribTxt, "3,500");
           // The recalculation of the half that is on.
           t.pressCalc(t.doc.controls.postToggle == 1 ? 10 : 0);
       }}}},
    {"OlderLayoutBefore2006",
     {{"opened", [](ReopenTest& t) { olderPlan(t, fixture::Layout::Y2005); }},
      {"changed and solved",
       [](ReopenTest& t) {
           t.enter(BoxId::TContribTxt, "3,500");
           // The recalculation of the half that is on.
           t.pressCalc(t.doc.controls.postToggle == 1 ? 10 : 0);
       }}}},
};

INSTANTIATE_TEST_SUITE_P(Plans, ReopenTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReopenCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kv::test
