// Pictures of the assembled program as a user meets it, for a person to look
// at: written only when KV_SCREENSHOT_DIR names a folder. Run on a virtual
// screen to see the desktop's own drawing, e.g.
//
//   xvfb-run -a -s "-screen 0 1600x1200x24" env QT_QPA_PLATFORM=xcb
//     KV_SCREENSHOT_DIR=/tmp/shots build/release/tests/app_tests
//     --gtest_filter='ProgramScreenshots*'
//
// (one command line).
//
// A window shown over another is pictured as the screen shows them: each
// window's picture painted at its place, in the order they stand.

#include <QComboBox>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>

#include "calculators/loan_calc_window.h"
#include "calculators/roi_calc_window.h"
#include "calculators/sepp_calc_window.h"
#include "calculators/ss_calc_window.h"
#include "charts/graph_window.h"
#include "charts/pie_chart_window.h"
#include "editors/alg_settings_window.h"
#include "editors/event_dialog.h"
#include "editors/wizard_types.h"
#include "new_user_fixture.h"
#include "reports/client_detail_window.h"
#include "reports/preview_window.h"
#include "reports/report_window.h"

namespace kv::test {
namespace {

class ProgramScreenshots : public NewUserTest {
protected:
    void SetUp() override {
        folder_ = qEnvironmentVariable("KV_SCREENSHOT_DIR");
        if (folder_.isEmpty()) GTEST_SKIP() << "KV_SCREENSHOT_DIR is not set";
        QDir().mkpath(folder_);
    }
    // The window's picture, and its caption in captions.txt (a picture of
    // the window's inside shows no title bar).
    void save(QWidget* w, const char* name) {
        ASSERT_NE(w, nullptr) << name;
        settle();
        EXPECT_TRUE(w->grab().save(path(name))) << name;
        QFile captions(QDir(folder_).filePath("captions.txt"));
        ASSERT_TRUE(captions.open(QIODevice::Append | QIODevice::Text));
        captions.write(QString("%1: %2\n").arg(QString::fromUtf8(name), w->window()->windowTitle()).toUtf8());
    }
    // Windows standing over one another, the first at the bottom.
    void saveOver(std::initializer_list<QWidget*> windows, const char* name) {
        settle();
        QRect all;
        for (QWidget* w : windows) all |= w->frameGeometry();
        QPixmap canvas(all.size());
        canvas.fill(QColor(0x30, 0x50, 0x70));
        QPainter painter(&canvas);
        for (QWidget* w : windows) painter.drawPixmap(w->geometry().topLeft() - all.topLeft(), w->grab());
        painter.end();
        EXPECT_TRUE(canvas.save(path(name))) << name;
    }
    QString path(const char* name) const { return QDir(folder_).filePath(QString::fromUtf8(name) + ".png"); }

    QString folder_;
};

TEST_F(ProgramScreenshots, TheCoverScreen) {
    start();
    save(&form(), "cover_screen");
}

TEST_F(ProgramScreenshots, EveryWindowOfANewUsersPlan) {
    newPlanScreenTyped = [this](QDialog* d) { save(d, "new_plan_screen"); };
    pageAnswered = [this](int page) {
        const std::string name = "interview_page_" + std::to_string(page);
        save(&interview(), name.c_str());
    };
    newPlanThroughTheInterview();
    if (HasFatalFailure()) return;
    save(&form(), "planner_unsolved");
    calc(10);
    save(&form(), "planner");

    // The event editor over the Planner, and its wizard for a loan.
    click(&form(), "addEvent");
    EventDialog& editor = program->eventEditor();
    activate(&editor);
    saveOver({&form(), &editor}, "editor_over_planner");
    whenModal([this, &editor](QDialog* wizard) {
        activate(wizard);
        save(wizard, "wizard_page_1");
        pick(wizard, "Combo1", kTypeLoanBorrow - 1);
        save(wizard, "wizard_page_1_loan");
        click(wizard, "nextBtn");
        typeIn(wizard, "startTxt", "1/1/2015");
        typeIn(wizard, "endTxt", "1/1/2045");
        save(wizard, "wizard_page_2");
        click(wizard, "nextBtn");
        typeIn(wizard, "amountTxt", "100000");
        typeIn(wizard, "rateTxt", "6");
        save(wizard, "wizard_page_3");
        saveOver({&form(), &editor, wizard}, "wizard_over_editor");
        click(wizard, "finishBtn");
    });
    click(&editor, "Command1");
    settle();
    save(&form(), "planner_with_loan");
    calc(10);

    // An existing event opened from the list.
    activate(&form());
    auto* list = onPlanner<QListWidget>("List1");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    settle();
    saveOver({&form(), &editor}, "editor_existing_event");
    editor.close();

    trigger("mnuSettings");
    save(&program->algSettings(), "algorithm_settings");
    program->algSettings().close();

    trigger("mnuReport");
    ReportForm& report = program->report();
    activate(&report);
    click(&report, "Command4");
    save(&report, "report_savings_detail");
    click(&report, "Command5");
    save(&report, "report_distribution_detail");
    click(&report, "Command2");
    settle();
    save(report.preview(), "report_preview");
    if (report.preview() != nullptr) report.preview()->close();
    report.close();

    trigger("mnuGraph");
    GraphForm* graph = program->graph().form();
    ASSERT_NE(graph, nullptr);
    activate(graph);
    graph->flushRedraw();
    click(graph, "OptionBar");
    graph->flushRedraw();
    save(graph, "graph_bars_today");
    click(graph, "OptionLine");
    graph->flushRedraw();
    save(graph, "graph_lines_today");
    click(graph, "OptionFD");
    graph->flushRedraw();
    save(graph, "graph_lines_actual");
    click(graph, "OptionBar");
    graph->flushRedraw();
    save(graph, "graph_bars_actual");
    click(graph, "OptionTD");
    program->graph().close();
    activate(&form());

    trigger("mnuROICalc");
    RoiCalcForm* roi = program->roiCalculator().form();
    activate(roi);
    typeIn(roi, "roiTxt", "7");
    click(roi, "Command8");
    save(roi, "roi_calculator");
    trigger("mnuPieChart");
    save(program->pieChart().form(), "pie_charts");
    program->pieChart().close();
    program->roiCalculator().close();

    trigger("mnuLoanCalc");
    QDialog* loan = program->loanCalculator().form();
    activate(loan);
    typeIn(loan, "amtTxt", "10000");
    click(loan, "pmtBtn");
    save(loan, "loan_calculator");
    trigger("mnuSeppCalc");
    save(program->seppCalculator().form(), "sepp_calculator");
    trigger("mnuSSCalc");
    QDialog* ss = program->ssCalculator().form();
    activate(ss);
    click(ss, "calcBtn");
    save(ss, "ss_calculator");

    planner().showClientDetail();
    save(&program->clientDetail(), "client_details");
    program->clientDetail().close();
}

}  // namespace
}  // namespace kv::test
