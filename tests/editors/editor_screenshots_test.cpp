// Pictures of the event editor and of each page of the wizard. The windows are
// always drawn; the pictures are written as PNG files only when the
// environment variable KV_SCREENSHOT_DIR names a folder.

#include <QDir>
#include <QPixmap>

#include "editor_window_fixture.h"
#include "editors/wizard_types.h"

namespace kv {
namespace {

class EditorPictures : public test::EditorWindowFixture {
protected:
    void picture(QWidget* w, const char* name) {
        const QPixmap shot = w->grab();
        EXPECT_FALSE(shot.isNull()) << name;
        EXPECT_GT(shot.width(), 300) << name;
        const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        EXPECT_TRUE(shot.save(QDir(dir).filePath(QString("%1.png").arg(name)))) << name;
    }
};

TEST_F(EditorPictures, EditorAndWizardPages) {
    openOn(0);
    picture(dialog.get(), "editor-new-event");

    // A period withdrawal from tax-deferred assets before age 59.5, in actual
    // dollars at its own rate, with the advice note showing.
    enter("nameTxt", "Early IRA withdrawal");
    click("periodOption");
    enter("startYearTxt", "2016");
    enter("endYearTxt", "2019");
    click("optionSpec");
    enter("defAmountTxt", "-12000");
    enter("taxAmountTxt", "9000");
    QTest::mouseClick(find<QCheckBox>("taxChk"), Qt::LeftButton);
    choose("Combo1", kInflationOffset);
    enter("rateTxt", "1.5");
    click("OptionFut");
    find<QPlainTextEdit>("noteTxt")->setPlainText("Covers the years before the pension starts.");
    picture(dialog.get(), "editor-period-event");
    click("OKButton");
    openOn(1);
    picture(dialog.get(), "editor-existing-event");
    click("CancelButton");

    openOn(0);
    runWizard([&](EventWizardDialog& w) {
        picture(&w, "wizard-page1");
        choose("Combo1", kTypeCollege - 1, &w);
        click("nextBtn", &w);
        picture(&w, "wizard-page2-period");
        click("backBtn", &w);
        choose("Combo1", kTypeSepp - 1, &w);
        click("nextBtn", &w);
        picture(&w, "wizard-page2-72t");
        click("backBtn", &w);
        choose("Combo1", kTypeReverseMortgage - 1, &w);
        click("nextBtn", &w);
        picture(&w, "wizard-page2-reverse-mortgage");
        click("backBtn", &w);
        choose("Combo1", kTypeLoanBorrow - 1, &w);
        click("nextBtn", &w);
        click("nextBtn", &w);
        enter(box("amountTxt", &w), "100000");
        enter(box("rateTxt", &w), "6");
        picture(&w, "wizard-page3-loan");
    });
}

}  // namespace
}  // namespace kv
