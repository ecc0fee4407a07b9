/*
 * Checks how a "don't show again" tick hides one of two warnings in AppState:
 * applyWarningSuppression picks the income flag when the text ends as kIncome does, else the
 * borrow flag. The Warn window unticks its box and beeps when prepared, and applies each tick or
 * untick at once rather than on OK; RecordingWarningPresenter ticks the same way when told to.
 */
#include "platform/warn_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "platform/prompter.h"
#include "support/recording_warning_presenter.h"
#include "support/scripted_prompter.h"

namespace kv {
namespace {

const std::string kIncome =
    "\r\rWarning:  Your Net Retirement Income is less than your Retirement Expenses you "
    "estimated in the Interview.";
const std::string kBorrow =
    "Warning:  Your Taxable assets will become negative during your lifetime, requiring you "
    "to borrow money.";

TEST(WarningSuppression, TheTextsEndingDecidesWhichWarningIsSuppressed) {
    struct Case {
        std::string text;
        bool checked;
        bool hideIncome;
        bool hideBorrow;
    };
    // Only kIncome's ending, full stop included, picks the income flag; kBorrow, "Interview" and
    // "" all pick the borrow flag, and an unticked box sets neither.
    const Case cases[] = {
        {kIncome, true, true, false},
        {kBorrow, true, false, true},
        {"Interview", true, false, true},  // the full stop belongs to the ending
        {"", true, false, true},
        {kIncome, false, false, false},
    };
    for (const Case& c : cases) {
        // A fresh AppState for each case, so no flag carries over from the one before.
        AppState app;
        applyWarningSuppression(app, c.text, c.checked);
        EXPECT_EQ(app.hideIncomeWarning, c.hideIncome) << c.text;
        EXPECT_EQ(app.hideBorrowWarning, c.hideBorrow) << c.text;
    }
}

TEST(WarnWindow, LoadsUntickedWithABeepAndTheText) {
    AppState app;
    ScriptedPrompter beeper;
    QWidget planner;
    planner.setGeometry(100, 100, 800, 600);
    Warn warn(app, &planner, &beeper);
    warn.setWarningText(kBorrow);
    // Ticked first, so the next checks show that prepare unticks it.
    warn.dontShowBox()->setChecked(true);
    warn.prepare();
    EXPECT_EQ(warn.windowTitle().toStdString(), "Kestrelvane");
    EXPECT_FALSE(warn.dontShowBox()->isChecked());
    EXPECT_EQ(beeper.beeps(), 1);
    EXPECT_EQ(warn.label()->text().toStdString(), kBorrow);
    EXPECT_EQ(warn.dontShowBox()->text().toStdString(), "Don't show me this again");
    EXPECT_TRUE(warn.okButton()->isDefault());
}

TEST(WarnWindow, TickingThenUntickingBeforeOkLeavesTheWarningOn) {
    AppState app;
    Warn warn(app, nullptr, nullptr);
    warn.setWarningText(kIncome);
    warn.prepare();
    warn.dontShowBox()->click();
    EXPECT_TRUE(app.hideIncomeWarning);
    warn.dontShowBox()->click();
    EXPECT_FALSE(app.hideIncomeWarning);
    warn.okButton()->click();
    EXPECT_EQ(warn.result(), QDialog::Accepted);
    EXPECT_FALSE(app.hideBorrowWarning);
}

TEST(RecordingWarningPresenter, TicksLikeTheWindowWhenAsked) {
    AppState app;
    RecordingWarningPresenter w(app);
    w.showWarning(kBorrow);
    EXPECT_FALSE(app.hideBorrowWarning);
    // From here each warning shown acts as if its box were ticked; kBorrow above was shown
    // unticked and left its flag off.
    w.setTickDontShow(true);
    w.showWarning(kIncome);
    EXPECT_TRUE(app.hideIncomeWarning);
    EXPECT_EQ(w.shown().size(), 2u);
}

}  // namespace
}  // namespace kv
