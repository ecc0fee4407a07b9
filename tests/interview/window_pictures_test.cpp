// Pictures of every Interview page under each entry method, the finish dialog
// and the new-plan screen, drawn offscreen. They are written as PNG files only
// when KV_SCREENSHOT_DIR names a folder, for a person to look at.

#include <QCheckBox>
#include <QPixmap>

#include "interview/new_plan_dialog.h"
#include "window_fixture.h"

namespace kv::test {
namespace {

class InterviewPictureTest : public InterviewWindowTest {
protected:
    void shot(QWidget* w, const std::string& name) {
        const QPixmap picture = w->grab();
        EXPECT_FALSE(picture.isNull()) << name;
        EXPECT_GT(picture.width(), 300) << name;
        const QString folder = qEnvironmentVariable("KV_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            EXPECT_TRUE(picture.save(folder + "/interview-" + QString::fromStdString(name) + ".png")) << name;
        }
    }
};

TEST_F(InterviewPictureTest, EveryPageTheFinishDialogAndTheNewPlanScreen) {
    // A new plan: the first run, without tabs.
    open();
    shot(form.get(), "page1-first-run");
    form->close();

    // An answered plan: the Interview counts as done and shows its tabs.
    doc.app.interviewDone = true;
    doc.client.clientName = "Pat Doe";
    InterviewDetail& d = doc.intvw;
    d.intvw401k = 100000;
    d.intvwIRA = 50000;
    d.intvwCashCDs = 20000;
    d.intvwFunds = 30000;
    d.intvwDebts = -5000;
    d.intvwRoth = 15000;
    d.intvwHomeEquity = 100000;
    d.intvw401kStocks = 60000;
    d.intvw401kBonds = 30000;
    d.intvw401kCash = 10000;
    d.intvwRothBasis = 12000;
    d.intvwContrib401k = 10000;
    d.intvwContribIRA = 4000;
    d.intvwContribRoth = 5000;
    d.intvwFoodMo = 1000;
    d.intvwUtilitiesMo = 300;
    d.intvwHousingMo = 1200;
    d.intvwTravelYr = 3000;
    d.intvwPension = 6000;
    testplans::addEvent(doc, "Mortgage Payments", -12000, 0, kToday, makeDate(2025, 1, 1));
    testplans::addEvent(doc, "Inheritance", 50000, 0, makeDate(2030, 1, 1), makeDate(2030, 1, 1));
    addAccount(doc, "Work 401k", "120,000", "You", "401(k)/401(a)", "Stocks", "10,000");
    addAccount(doc, "Spouse IRA", "40,000", "Spouse", "Traditional IRA", "Bonds", "3,000");
    addAccount(doc, "Savings", "25,000", "You", "Bank Account", "Cash", "2,000");
    addAccount(doc, "Roth", "30,000", "You", "Roth IRA", "Moderate Mix", "5,000");
    addAccount(doc, "Credit card", "-4,000", "You", "Debt", "Cash", "0");

    reopen();
    shot(form.get(), "page1-personal");
    toPage(2);
    shot(form.get(), "page2-assets-totals");
    click("calcRORYes");
    box(InterviewBox::k401Stocks)->setFocus(Qt::TabFocusReason);
    shot(form.get(), "page2-assets-split");
    toPage(3);
    shot(form.get(), "page3-contributions");
    toPage(4);
    box(InterviewBox::mtgAmt)->setFocus(Qt::TabFocusReason);
    shot(form.get(), "page4-events");
    toPage(5);
    box(InterviewBox::ssIncome)->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(find<QWidget>("helpLabel3")->isHidden());
    shot(form.get(), "page5-income");
    toPage(6);
    shot(form.get(), "page6-expenses");

    // The asset list: the account grid with a row open and the IMPORT link,
    // and the contribution grid.
    doc.intvw.assetEntryMethod = 1;
    toPage(2);
    Q_EMIT grid("grid1")->cellClicked(1, 0);
    EXPECT_FALSE(find<QWidget>("importLabel")->isHidden());
    shot(form.get(), "page2-account-grid");
    toPage(3);
    shot(form.get(), "page3-contribution-grid");

    whenDialogOpens([this](QDialog* dialog) {
        shot(dialog, "finish-dialog");
        dialog->reject();
    });
    click("finishBtn");

    NewPlanDialog screen(clock, prompter, help);
    QTimer::singleShot(0, [&] {
        screen.findChild<QLineEdit*>("Text1")->setText("6/1/1960");
        shot(&screen, "new-plan-screen");
        screen.reject();
    });
    screen.askBirthDate();
}

}  // namespace
}  // namespace kv::test
