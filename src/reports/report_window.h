#pragma once
// The report window ("Kestrelvane Report"): the plan report as fixed-width
// lines, the year detail of a clicked schedule row below it, the jump buttons,
// the window's own Today's / Actual Dollars choice, and "Print Report..." /
// "Print Detail..." which write the HTML the preview shows.
//
// The dollar mode is lent to the Planner while the window is active: on
// activation the window selects its own choice in the Planner (rebuilding the
// report when the plan was recalculated since the window was last left, or is
// unsolved), and on deactivation it selects the Planner's own option again and
// puts the Planner's changed flag back as it was when this activation began.
// Both run once the platform has delivered the change of windows
// (platform/activation_steps.h), the window left before the window entered.
//
// The window is created once and never destroyed while the program runs:
// closing it only hides it.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>

#include "planner/seams.h"
#include "reports/report_text.h"
#include "reports/reports_host.h"

class QButtonGroup;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSplitter;
class QTemporaryDir;

namespace kv {

class ClientDetailDialog;
class PreviewWindow;
class ReportOptionsDialog;

inline constexpr const char* kReportDollarsKey = "ReportDollars";

class ReportForm final : public QWidget, public ReportWindow {
    Q_OBJECT
public:
    // clientDetails: the client details window the report options open (may be null).
    ReportForm(const ReportServices& services, ClientDetailDialog* clientDetails,
               QWidget* parent = nullptr);
    ~ReportForm() override;
    ReportForm(const ReportForm&) = delete;
    ReportForm& operator=(const ReportForm&) = delete;

    // ReportWindow
    void show() override;   // shown, restored when minimized, and made active
    void close() override;  // gives the Planner its dollar mode back and hides
    bool isVisible() const override { return QWidget::isVisible(); }
    void setEnabled(bool enabled) override { QWidget::setEnabled(enabled); }

    // The report as last built and the detail the pane shows.
    const ReportText& report() const { return report_; }
    const std::string& detailText() const { return detailText_; }
    // The open preview, if any.
    PreviewWindow* preview() const;
    // The report options, created unseen on first use.
    ReportOptionsDialog* reportOptions();
    // The HTML file the print commands write ("_rpt" in the window's private
    // temporary folder); empty before the first print.
    QString reportFilePath() const { return reportFilePath_; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private Q_SLOTS:
    void topClicked();
    void savingsScheduleClicked();
    void distributionScheduleClicked();
    void dollarsClicked();
    void helpClicked();
    void printReportClicked();
    void printDetailClicked();
    void cancelClicked();
    void showYearDetail();

private:
    void activate();
    void deactivate();
    void rebuild();
    void setListShown(bool shown);
    void showDetail(std::string text);
    void fitPane(int lines);
    bool growWindow(int grow);
    void jumpToSchedule(int base);
    // Scrolls the list so that line `top` is the first shown, or the first
    // line after it that leaves line `row` wholly in sight.
    void showFromTop(int top, int row);
    bool actualDollars() const;

    void closePreview();
    bool writeReportFile(const std::string& html);
    void openPreview();

    const ReportServices& sv_;
    ClientDetailDialog* clientDetails_;

    ReportText report_;
    std::string detailText_;
    // Set while the list is rebuilt or moved: selections then show nothing.
    bool listHidden_ = false;

    // The dollar hand-over: taken at every activation, given back at the next
    // deactivation.
    bool active_ = false;
    bool savedFutureDollars_ = false;
    bool savedPlanChanged_ = false;
    int lastRecalcCount_ = 0;

    std::unique_ptr<QTemporaryDir> tempDir_;
    QString reportFilePath_;
    QPointer<PreviewWindow> preview_;
    ReportOptionsDialog* options_ = nullptr;

    QPushButton* topButton_ = nullptr;
    QFrame* scheduleFrame_ = nullptr;
    QPushButton* savingsButton_ = nullptr;
    QPushButton* distributionButton_ = nullptr;
    QRadioButton* todayOption_ = nullptr;
    QRadioButton* actualOption_ = nullptr;
    QButtonGroup* dollarGroup_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    QPushButton* printReportButton_ = nullptr;
    QPushButton* printDetailButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QListWidget* list_ = nullptr;
    QScrollArea* paneArea_ = nullptr;
    QLabel* pane_ = nullptr;
};

}  // namespace kv
