// Pictures of the report windows for a person to look at: written only when
// KV_SCREENSHOT_DIR names a folder, e.g.
//
//   KV_SCREENSHOT_DIR=/tmp/shots build/asan/tests/reports_tests --gtest_filter='Screenshots*'

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QPixmap>

#include "reports/client_detail_window.h"
#include "reports/preview_window.h"
#include "reports/report_options_window.h"
#include "reports/report_window_fixture.h"

namespace kv::test {
namespace {

class Screenshots : public ReportWindowTest {
protected:
    void SetUp() override {
        folder_ = qEnvironmentVariable("KV_SCREENSHOT_DIR");
        if (folder_.isEmpty()) GTEST_SKIP() << "KV_SCREENSHOT_DIR is not set";
        QDir().mkpath(folder_);
    }
    void save(QWidget& w, const char* name) {
        settle();
        EXPECT_TRUE(w.grab().save(QDir(folder_).filePath(QString(name) + ".png")));
    }
    QString folder_;
};

TEST_F(Screenshots, ReportPreviewOptionsAndDetails) {
    solvePlan();
    ReportForm& w = openReport();
    button("Command5")->click();
    save(w, "report_distribution_detail");
    button("Command4")->click();
    save(w, "report_savings_detail");

    button("Command2")->click();
    ASSERT_NE(w.preview(), nullptr);
    save(*w.preview(), "preview");
    // The printed report, as the print dialog's "Print to File (PDF)" writes it
    // (pdftoppm -png -r 60 report.pdf page turns its pages into pictures).
    printDialog.push(QDir(folder_).filePath("report.pdf"));
    w.preview()->findChild<QAction*>("Print")->trigger();

    ReportOptionsDialog* options = w.reportOptions();
    options->show();
    save(*options, "report_options");
    options->hide();

    ClientDetailDialog details(doc, settings, help, host);
    doc.client.clientName = "Zo\u00EB O'Brien";
    doc.client.clientCity = "Springfield, IL 62701";
    doc.client.planPassword = "pw";
    details.setClient();
    details.show();
    save(details, "client_details");
    details.close();
    details.setCompany();
    details.show();
    save(details, "consultant_details");
}

}  // namespace
}  // namespace kv::test
