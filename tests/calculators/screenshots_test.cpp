// Pictures of the four calculator windows, written as PNG files into the
// folder named by KV_SCREENSHOT_DIR (the test is skipped without it), so that
// their layout can be looked at.

#include <QDir>
#include <QPixmap>
#include <QPushButton>

#include "calculators/loan_calc_window.h"
#include "calculators/recording_calculator_host.h"
#include "calculators/roi_calc_window.h"
#include "calculators/sepp_calc_window.h"
#include "calculators/ss_calc_window.h"
#include "calculators/window_fixture.h"
#include "engine/engine.h"
#include "model/dates.h"
#include "model/historical_returns.h"
#include "model/plan_document.h"
#include "support/scripted_prompter.h"

namespace kv {
namespace {

// Creates the folder if it is missing, grabs the widget as it is drawn now and writes it as
// name.png; a failed save fails the test, and the file name goes into the failure message.
void save(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("KV_SCREENSHOT_DIR");
    QDir().mkpath(folder);
    ASSERT_TRUE(window->grab().save(QDir(folder).filePath(name + ".png"))) << name.toStdString();
}

// One plan feeds every window that reads the document or engine (SEPP, Social Security and ROI),
// so all the pictures show the same figures. The test is skipped, not failed, when the folder
// variable is absent.
TEST(CalculatorScreenshots, AllFourWindows) {
    if (!qEnvironmentVariableIsSet("KV_SCREENSHOT_DIR")) GTEST_SKIP() << "KV_SCREENSHOT_DIR not set";
    PlanDocument doc;
    Engine engine{doc};
    ScriptedPrompter prompter;
    RecordingCalculatorHost host;
    Plan& p = doc.plan;
    p.birthDate = makeDate(1960, 3, 1);
    p.curAge = 51;
    p.yearsToRet = 14;
    p.distStartAge = 65;
    p.distYears = 22;
    p.preROI = 8;
    p.postROI = 6;
    p.inflation = 3;
    p.ssAge = 66;
    p.ssIncome = 24000;
    doc.tax.taxTableYear = 2011;
    doc.controls.preToggle = 1;
    doc.controls.postToggle = 1;
    loadRiskArrays(doc.hist);
    setDefaultRois(doc.hist, doc.mix);
    doc.mix.roiSource = 1;
    doc.mix.stockPct = 60;
    doc.mix.bondPct = 30;
    doc.mix.cashPct = 10;
    // The tax-deferred balance is put straight into the engine state instead of running a
    // projection; the SEPP window fills its balance box from this value.
    engine.st.taxDefBal = 412000;

    LoanCalculatorWindow loan{prompter, host};
    loan.show();
    test::enter(test::child<QLineEdit>(loan.form(), "amtTxt"), "10000");
    test::child<QPushButton>(loan.form(), "pmtBtn")->click();
    save(loan.form(), "loanCalc");

    SeppCalculatorWindow sepp{engine, prompter, host};
    sepp.show();
    save(sepp.form(), "seppCalc");

    SsCalculator store;
    SsCalculatorWindow ss{doc, store, prompter, host};
    ss.show();
    // The Social Security window is calculated first so that the picture shows results, and then
    // its bar is moved to a set position.
    test::child<QPushButton>(ss.form(), "calcBtn")->click();
    test::moveSpin(test::child<QScrollBar>(ss.form(), "VScroll4_2"), 4);
    save(ss.form(), "ssCalc");

    RoiCalculatorWindow roi{engine, prompter, host, nullptr, nullptr};
    roi.show();
    test::enter(test::child<QLineEdit>(roi.form(), "roiTxt"), "7");
    test::child<QPushButton>(roi.form(), "Command8")->click();
    save(roi.form(), "ROIcalc");
    // The print-friendly layout is taken as a second picture and then switched off again, so the
    // window is left as it was.
    roi.form()->printFriendly(true);
    save(roi.form(), "ROIcalc_print");
    roi.form()->printFriendly(false);

    loan.close();
    sepp.close();
    ss.close();
    // Lets the deletions that the closes queued run before the check and before the windows go out
    // of scope.
    test::flushDeletes();
    // No step may raise a prompt. A message box during capture would mean some entry was refused,
    // and the picture would not show the intended state.
    EXPECT_TRUE(prompter.asked().empty());
}

}  // namespace
}  // namespace kv
