// The client and consultant details window and the report options dialog,
// driven through their controls.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

#include "reports/client_detail_window.h"
#include "reports/report_options_window.h"
#include "reports/report_window_fixture.h"

namespace kv::test {
namespace {

// Drives one ClientDetailDialog built on the fixture's document, settings store, help and host,
// then reads back what its controls show and what they wrote into doc and settings.
class DetailsWindowTest : public ReportWindowTest {
protected:
    // Builds the events plan through the fixture's engine before each test, so the dialog has plan
    // data to show.
    DetailsWindowTest() { testplans::buildEventsPlan(e); }

    // Finds a child widget by its object name, and a missing name is recorded as a failure that
    // carries the name.
    template <typename T>
    T* in(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QLineEdit* box(const char* name) { return in<QLineEdit>(&details, name); }
    // Ticks are numbered from 1 here but named from 0, so tick(3) is Check3_2 and tick(11) is
    // Check3_10.
    QCheckBox* tick(int n) { return in<QCheckBox>(&details, ("Check3_" + std::to_string(n - 1)).c_str()); }

    // Its arguments are base-class members, and those are constructed before this member, so they
    // already exist when the dialog is built.
    ClientDetailDialog details{doc, settings, help, host};
};

// With no client name stored, the name box falls back to the interview name while the title takes
// the plan name. Saving writes the typed name back to the client, the interview and the plan, and
// asks the host for one name refresh.
TEST_F(DetailsWindowTest, ClientModeShowsThePlansClient) {
    doc.plan.planName = "Anonymous";
    doc.client.clientName = "";
    doc.intvw.intvwName = "Typed In Interview";
    doc.client.clientCity = "Springfield";
    doc.client.planPassword = "";
    saveSettingCompat(settings, clientHideKey(3), "1");
    // setClient and show are called through the ClientDetailWindow base, the interface other code
    // uses to reach the dialog.
    ClientDetailWindow& seam = details;
    seam.setClient();
    seam.show();

    EXPECT_TRUE(details.isVisible());
    EXPECT_EQ(details.windowTitle(), "Client Detail for Anonymous");
    EXPECT_EQ(box("nameTxt")->text(), "Typed In Interview");
    EXPECT_EQ(box("cityTxt")->text(), "Springfield");
    EXPECT_FALSE(tick(3)->isChecked());
    EXPECT_TRUE(tick(1)->isChecked());
    EXPECT_TRUE(in<QWidget>(&details, "Frame2")->isVisible());
    // Not protected: the password box, its tick and its label are dimmed.
    EXPECT_FALSE(in<QCheckBox>(&details, "Check1")->isChecked());
    EXPECT_FALSE(box("passwordTxt")->isEnabled());
    EXPECT_FALSE(in<QCheckBox>(&details, "Check2")->isEnabled());
    EXPECT_FALSE(in<QLabel>(&details, "Label11")->isEnabled());
    // The box keeps password echo even while it is dimmed.
    EXPECT_EQ(box("passwordTxt")->echoMode(), QLineEdit::Password);

    // Ticking protection enables the password box and its label together.
    in<QCheckBox>(&details, "Check1")->click();
    EXPECT_TRUE(box("passwordTxt")->isEnabled());
    EXPECT_TRUE(in<QLabel>(&details, "Label11")->isEnabled());
    box("passwordTxt")->setText("s3cret");
    box("nameTxt")->setText("Zo\u00EB Client");
    box("acctTxt")->setText("A-1");
    tick(3)->click();
    in<QPushButton>(&details, "Command1")->click();

    EXPECT_FALSE(details.isVisible());
    EXPECT_EQ(doc.client.clientName, "Zo\u00EB Client");
    EXPECT_EQ(doc.client.clientAcctNo, "A-1");
    EXPECT_EQ(doc.client.planPassword, "s3cret");
    EXPECT_EQ(doc.intvw.intvwName, "Zo\u00EB Client");
    EXPECT_EQ(doc.plan.planName, "Zo\u00EB Client");
    EXPECT_EQ(host.nameRefreshes, 1);
    EXPECT_TRUE(doc.app.planChanged);
    EXPECT_EQ(getSettingCompat(settings, clientHideKey(3)), "0");
}

// With passwords hidden and a password stored, both ticks come up set and Label15 stands where the
// password box would be. Cancel throws the edit away, leaves planChanged false and does not write
// the hide setting, even though Check2 was cleared.
TEST_F(DetailsWindowTest, HiddenPasswordsAndCancel) {
    doc.client.planPassword = "pw";
    saveSettingCompat(settings, kHidePasswordsKey, "1");
    details.setClient();
    details.show();
    EXPECT_TRUE(in<QCheckBox>(&details, "Check1")->isChecked());
    EXPECT_TRUE(in<QCheckBox>(&details, "Check2")->isChecked());
    EXPECT_FALSE(box("passwordTxt")->isVisible());
    EXPECT_TRUE(in<QLabel>(&details, "Label15")->isVisible());
    EXPECT_FALSE(in<QLabel>(&details, "Label11")->isEnabled());
    in<QCheckBox>(&details, "Check2")->click();  // shown again
    EXPECT_TRUE(box("passwordTxt")->isVisible());
    EXPECT_TRUE(in<QLabel>(&details, "Label11")->isEnabled());

    box("companyTxt")->setText("changed");
    in<QPushButton>(&details, "cancelBtn")->click();
    EXPECT_FALSE(details.isVisible());
    EXPECT_EQ(doc.client.clientCompany, "");
    EXPECT_FALSE(doc.app.planChanged);
    EXPECT_EQ(getSettingCompat(settings, kHidePasswordsKey), "1");
}

TEST_F(DetailsWindowTest, ConsultantModeUsesTheSettingsStore) {
    const std::string planName = doc.plan.planName;
    // Consultant mode hides Frame2 and sets every line tick, which makes the window shorter than
    // it is in client mode.
    details.setCompany();
    details.show();
    EXPECT_EQ(details.windowTitle(), "Consultant Detail");
    EXPECT_FALSE(in<QWidget>(&details, "Frame2")->isVisible());
    for (int n = 1; n <= kDetailLines; ++n) EXPECT_TRUE(tick(n)->isChecked());
    // A second dialog in client mode, built and shown inside the lambda, gives the height to
    // compare against, and it is destroyed when the lambda returns.
    const int clientHeight = [&] {
        ClientDetailDialog other(doc, settings, help, host);
        other.setClient();
        other.show();
        return other.height();
    }();
    EXPECT_LT(details.height(), clientHeight);

    box("nameTxt")->setText("Adviser & Co");
    box("acctTxt")->setText("99-123");
    tick(11)->click();
    // OK in consultant mode writes to the settings store rather than to the client. It leaves the
    // plan name alone and refreshes no names, yet it still marks the plan changed.
    in<QPushButton>(&details, "Command1")->click();
    EXPECT_EQ(getSettingCompat(settings, "companyName"), "Adviser & Co");
    EXPECT_EQ(getSettingCompat(settings, "companyTaxId"), "99-123");
    EXPECT_EQ(getSettingCompat(settings, companyHideKey(11)), "1");
    EXPECT_EQ(doc.plan.planName, planName);
    EXPECT_TRUE(doc.app.planChanged);
    EXPECT_EQ(host.nameRefreshes, 0);

    // Every showing is built afresh from what is stored.
    details.setCompany();
    details.show();
    EXPECT_EQ(box("nameTxt")->text(), "Adviser & Co");
    EXPECT_FALSE(tick(11)->isChecked());
    // Closing through the base interface hides the dialog.
    static_cast<ClientDetailWindow&>(details).close();
    EXPECT_FALSE(details.isVisible());
}

TEST_F(DetailsWindowTest, InitDefsEmptiesTheClient) {
    doc.client.clientName = "Someone";
    doc.client.planPassword = "pw";
    static_cast<ClientDetailWindow&>(details).initDefs();
    EXPECT_EQ(doc.client.clientName, "");
    EXPECT_EQ(doc.client.planPassword, "");
}

// A new plan while the client details of the plan before are open (shown
// from the Planner's menu, modeless): they close, so that neither what they
// showed nor what was typed into them reaches the new plan. The consultant's
// details stay open.
TEST_F(DetailsWindowTest, ANewPlanClosesTheClientDetailsOfThePlanBefore) {
    doc.client.clientName = "Ann";
    doc.client.planPassword = "secret";
    ClientDetailWindow& seam = details;
    seam.setClient();
    seam.show();
    // The city is typed into the focused box without OK, so it exists only in the control, and
    // after initDefs the stored city is still empty.
    box("cityTxt")->setFocus();
    box("cityTxt")->insert("Springfield");
    seam.initDefs();
    EXPECT_FALSE(details.isVisible());
    EXPECT_EQ(doc.client.clientName, "");
    EXPECT_EQ(doc.client.clientCity, "");
    EXPECT_EQ(doc.client.planPassword, "");

    // The same initDefs call with the dialog in consultant mode leaves it open.
    seam.setCompany();
    seam.show();
    seam.initDefs();
    EXPECT_TRUE(details.isVisible());
}

TEST_F(DetailsWindowTest, OptionsLoadFromTheSettingsStore) {
    saveSettingCompat(settings, kTitleTextKey, "Heading");
    saveSettingCompat(settings, kTitleAlignKey, "1");
    saveSettingCompat(settings, kTitlePagesKey, "2");
    // The options dialog reads the stored heading, alignment and page setting in its constructor,
    // without being shown.
    ReportOptionsDialog options(doc, settings, help, &details);
    EXPECT_EQ(options.windowTitle(), "Report Options");
    EXPECT_EQ(in<QTextEdit>(&options, "Text1")->toPlainText(), "Heading");
    EXPECT_EQ(in<QComboBox>(&options, "Combo1")->currentText(), "Right");
    EXPECT_EQ(in<QComboBox>(&options, "Combo2")->currentText(), "None");
    // The stored alignment reaches both the combo and the heading text's own alignment.
    EXPECT_EQ(in<QTextEdit>(&options, "Text1")->document()->defaultTextOption().alignment(), Qt::AlignRight);
    EXPECT_EQ(in<QLabel>(&options, "marginLbl")->text(), "2");
    EXPECT_EQ(in<QLabel>(&options, "detailsTxt")->text(), "2");
    EXPECT_TRUE(options.includeTitlePages());
    EXPECT_FALSE(options.isVisible());
}

// OK with an empty heading closes the dialog but stores nothing, so the alignment chosen first
// stays unwritten. Once a heading is typed, the same OK stores the heading, alignment index 2 as
// "2", and the page and margin values.
TEST_F(DetailsWindowTest, OptionsOkStoresOnlyWithAHeading) {
    ReportOptionsDialog options(doc, settings, help, &details);
    options.show();
    in<QComboBox>(&options, "Combo1")->setCurrentIndex(2);
    in<QPushButton>(&options, "Command1")->click();
    EXPECT_FALSE(options.isVisible());
    EXPECT_EQ(getSettingCompat(settings, kTitleAlignKey), "");

    options.show();
    in<QTextEdit>(&options, "Text1")->setPlainText("Plan for Zo\u00EB");
    in<QPushButton>(&options, "Command1")->click();
    EXPECT_EQ(getSettingCompat(settings, kTitleTextKey), "Plan for Zo\u00EB");
    EXPECT_EQ(getSettingCompat(settings, kTitleAlignKey), "2");
    EXPECT_EQ(getSettingCompat(settings, kTitlePagesKey), "0");
    EXPECT_EQ(getSettingCompat(settings, kTitleMarginKey), "2");
}

TEST_F(DetailsWindowTest, OptionsTicksAndSpinBar) {
    ReportOptionsDialog options(doc, settings, help, &details);
    auto* spin = in<QScrollBar>(&options, "VScroll2");
    // The label moves opposite to the bar. One step down in value turns 2 into 3, and five steps
    // up go 3, 2, 1, 0 and then stay at 0.
    spin->setValue(spin->value() - 1);  // the up arrow
    EXPECT_EQ(in<QLabel>(&options, "detailsTxt")->text(), "3");
    for (int i = 0; i < 5; ++i) spin->setValue(spin->value() + 1);
    EXPECT_EQ(in<QLabel>(&options, "detailsTxt")->text(), "0");

    // Ticking allChk dims the bar and its label, and unticking it brings the bar back.
    in<QCheckBox>(&options, "allChk")->click();
    EXPECT_FALSE(spin->isEnabled());
    EXPECT_FALSE(in<QLabel>(&options, "detailsTxt")->isEnabled());
    in<QCheckBox>(&options, "allChk")->click();
    EXPECT_TRUE(spin->isEnabled());

    // No net income: charts cannot be included.
    doc.plan.goalIncome = 0;
    // show() checks the income again, so after goalIncome drops to 0 the chart tick is dimmed and
    // cleared.
    options.show();
    EXPECT_FALSE(in<QCheckBox>(&options, "chartChk")->isEnabled());
    EXPECT_FALSE(in<QCheckBox>(&options, "chartChk")->isChecked());

    in<QPushButton>(&options, "Command3")->click();
    // Command3 asks help for one topic, the number this dialog passes.
    EXPECT_EQ(help.shown(), std::vector<int>{24});
}

TEST_F(DetailsWindowTest, OptionsTextsAreSpelledRight) {
    ReportOptionsDialog options(doc, settings, help, &details);
    EXPECT_EQ(in<QCheckBox>(&options, "appxChk")->text(), "Include Appendices");
    EXPECT_EQ(in<QLabel>(&options, "marginLbl")->toolTip(), "Vertical distance for top margin");
}

TEST_F(DetailsWindowTest, OptionsOpenTheDetailsModally) {
    ReportOptionsDialog options(doc, settings, help, &details);
    bool wasModal = false;
    std::string caption;
    // The zero-delay timer fires inside the modal loop that the button click starts, so it sees
    // the details while they are open. Clicking Cancel ends that loop so that click() returns.
    QTimer::singleShot(0, [&] {
        wasModal = details.isModal() && details.isVisible();
        caption = details.windowTitle().toStdString();
        in<QPushButton>(&details, "cancelBtn")->click();
    });
    in<QPushButton>(&options, "AdvBtn")->click();
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(caption, "Consultant Detail");
    // AdvBtn leaves the dialog in consultant mode, and clientBtn below switches it to client mode
    // with the plan-name title.
    EXPECT_FALSE(details.clientMode());

    QTimer::singleShot(0, [&] {
        caption = details.windowTitle().toStdString();
        in<QPushButton>(&details, "cancelBtn")->click();
    });
    in<QPushButton>(&options, "clientBtn")->click();
    EXPECT_EQ(caption, "Client Detail for " + doc.plan.planName);
    EXPECT_TRUE(details.clientMode());
}

}  // namespace
}  // namespace kv::test
