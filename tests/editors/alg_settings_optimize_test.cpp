// Optimize: the search for the 72(t) share with the highest Net Retirement
// Income, which proposes the share in the dialog and leaves the plan alone.

#include <cstring>

#include "editors/alg_settings_fixture.h"
#include "editors/alg_settings_optimizer.h"
#include "engine/engine_host.h"
#include "support/recording_engine_host.h"

namespace kv {
namespace {

using test::AlgSettingsTest;
using test::planImage;

// The results table and the running state compared field by field.
void expectSameProjection(const Engine& a, const ResultsTable& res, const ProjectionState& st) {
    EXPECT_EQ(std::memcmp(a.res.resTotal.data(), res.resTotal.data(), sizeof res.resTotal), 0);
    EXPECT_EQ(std::memcmp(a.res.resTaxDef.data(), res.resTaxDef.data(), sizeof res.resTaxDef), 0);
    EXPECT_EQ(std::memcmp(a.res.resTax.data(), res.resTax.data(), sizeof res.resTax), 0);
    EXPECT_EQ(a.res.endRow, res.endRow);
    EXPECT_EQ(a.res.retRow, res.retRow);
    EXPECT_EQ(a.st.taxDefBal, st.taxDefBal);
    EXPECT_EQ(a.st.taxableBal, st.taxableBal);
    EXPECT_EQ(a.st.borrowed, st.borrowed);
}

class OptimizeTest : public AlgSettingsTest {
protected:
    void SetUp() override {
        AlgSettingsTest::SetUp();
        engine.host = &host;
        useEarlyRetirementPlan();
        host.clear();
    }
    RecordingEngineHost host;
};

TEST_F(OptimizeTest, TriesEveryWholeFivePercentUpToAll) {
    const ShareSearch search = searchSeppShare(engine);
    ASSERT_EQ(search.trials.size(), 21u);
    for (std::size_t k = 0; k < search.trials.size(); ++k) {
        EXPECT_EQ(search.trials[k].share, static_cast<float>(5.0 * k / 100)) << k;
    }
    EXPECT_EQ(search.trials.back().share, 1.0f);
    // The best is the solved trial with the highest income, the smaller share on a tie.
    ASSERT_TRUE(search.found);
    for (const ShareTrial& t : search.trials) {
        if (!t.solved) continue;
        EXPECT_LE(t.income, search.bestIncome);
        if (t.income == search.bestIncome) {
            EXPECT_GE(t.share, search.bestShare);
        }
    }
}

TEST_F(OptimizeTest, ProposesAShareAndChangesNoPlanValue) {
    openDialog();
    const auto image = planImage(engine);
    const auto res = std::make_unique<ResultsTable>(engine.res);
    const ProjectionState st = engine.st;
    const double income = doc.plan.goalIncome;

    std::vector<int> progress;
    std::vector<bool> busy;
    bool cancelRefused = false;
    AlgOptimizeHooks hooks;
    hooks.busy = [&busy](bool b) { busy.push_back(b); };
    hooks.progress = [&](int done, int total) {
        progress.push_back(done);
        EXPECT_EQ(total, 21);
        EXPECT_TRUE(form().busy);
        EXPECT_TRUE(form().progressVisible);
        EXPECT_FALSE(form().isEnabled(AlgControl::seppFrame));
        EXPECT_FALSE(form().isEnabled(AlgControl::OKButton));
        EXPECT_TRUE(form().isEnabled(AlgControl::reportFrame));
        EXPECT_TRUE(form().isEnabled(AlgControl::early401kFrame));
        // The window cannot be closed, applied or optimized again meanwhile.
        cancelRefused = !rules.cancel() && !rules.canClose() && !rules.ok().closes &&
                        !rules.apply().stored && !rules.optimize().ran;
    };
    const AlgOptimizeResult r = rules.optimize(hooks);

    ASSERT_TRUE(r.ran);
    ASSERT_TRUE(r.proposed);
    EXPECT_TRUE(cancelRefused);
    EXPECT_EQ(progress.size(), 21u);
    EXPECT_EQ(progress.back(), 21);
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
    EXPECT_EQ(host.callsOf(RecordingEngineHost::Kind::SetBusy).size(), 2u);
    EXPECT_FALSE(form().busy);
    EXPECT_FALSE(form().progressVisible);
    EXPECT_TRUE(form().isEnabled(AlgControl::seppFrame));
    EXPECT_TRUE(rules.canClose());

    // The proposal is the dialog's: percent, bar, amount, "Unspecified", changed.
    EXPECT_EQ(text(AlgBox::pctTxt), formatRate(100.0 * r.share));
    EXPECT_EQ(form().pending.share, r.share);
    EXPECT_EQ(form().barValue(AlgBar::VScroll2), static_cast<int>(std::lround(1000.0 * r.share)));
    EXPECT_TRUE(form().changed);

    // Nothing of the plan moved: its values, its share, its warnings' state,
    // its projection and its solved income.
    EXPECT_EQ(planImage(engine), image);
    EXPECT_EQ(doc.alg.seppShare, 0.3f);
    EXPECT_EQ(doc.plan.goalIncome, income);
    EXPECT_FALSE(doc.app.hideBorrowWarning);
    EXPECT_FALSE(doc.app.hideIncomeWarning);
    expectSameProjection(engine, *res, st);

    // Applied and recalculated, the share gives the income the search found.
    ASSERT_TRUE(rules.apply().stored);
    EXPECT_EQ(doc.alg.seppShare, r.share);
    ASSERT_TRUE(calcGoal(engine));
    EXPECT_EQ(doc.plan.goalIncome, r.income);
    // This plan gains from a share other than the one applied.
    EXPECT_NE(r.share, 0.3f);
    EXPECT_GT(r.income, income);
}

TEST_F(OptimizeTest, CancelAfterOptimizeKeepsTheAppliedShare) {
    openDialog();
    ASSERT_TRUE(rules.optimize().proposed);
    EXPECT_TRUE(rules.cancel());
    EXPECT_EQ(doc.alg.seppShare, 0.3f);
}

TEST_F(OptimizeTest, WhenEveryTrialFailsItSaysSoAndChangesNothing) {
    // Leftover assets no income can leave: every solve fails.
    doc.plan.endAssets = 1e12;
    openDialog();
    rules.editBox(AlgBox::pctTxt, "40");
    const auto image = planImage(engine);
    const AlgOptimizeResult r = rules.optimize();
    ASSERT_TRUE(r.ran);
    EXPECT_FALSE(r.proposed);
    EXPECT_TRUE(prompter.sawText(
        "Kestrelvane could not calculate a Net Retirement Income for any share of your tax-deferred "
        "assets, so the percent was left as it was."));
    EXPECT_EQ(text(AlgBox::pctTxt), "40");
    EXPECT_EQ(form().pending.share, 0.4f);
    EXPECT_EQ(planImage(engine), image);
    EXPECT_FALSE(engine.solver.calcError);
    // One message for the whole search: the solver's own boxes of the 21
    // failed trials are held back, each text kept once, and the Planner's
    // host gets its engine back afterwards.
    EXPECT_EQ(r.failedTrials, 21);
    EXPECT_TRUE(host.callsOf(RecordingEngineHost::Kind::Message).empty());
    EXPECT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(r.heldBack,
              (std::vector<std::string>{"Kestrelvane was unable to calculate this variable to a reasonable "
                                        "value.  Check to make sure your other variables are set to "
                                        "reasonable values."}));
    EXPECT_EQ(engine.host, &host);
    calcGoal(engine);
    EXPECT_FALSE(host.callsOf(RecordingEngineHost::Kind::Message).empty());
}

TEST_F(OptimizeTest, WarningsAreHeldBackDuringTheSearchOnly) {
    // Borrowing and an income below the Interview's expenses would each warn.
    doc.intvw.intvwFoodMo = 1e6;
    doc.app.hideIncomeWarning = false;
    openDialog();
    ASSERT_TRUE(rules.optimize().ran);
    EXPECT_TRUE(host.callsOf(RecordingEngineHost::Kind::Warning).empty());
    // Nor are window events let through halfway through a trial.
    EXPECT_TRUE(host.callsOf(RecordingEngineHost::Kind::PendingEvents).empty());
    EXPECT_FALSE(doc.app.hideIncomeWarning);
    calcGoal(engine);
    EXPECT_FALSE(host.callsOf(RecordingEngineHost::Kind::Warning).empty());
    EXPECT_FALSE(host.callsOf(RecordingEngineHost::Kind::PendingEvents).empty());
}

}  // namespace
}  // namespace kv
