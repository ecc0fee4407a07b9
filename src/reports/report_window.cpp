#include "reports/report_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/engine.h"
#include "model/settings_store.h"
#include "platform/activation_steps.h"
#include "platform/busy_pointer.h"
#include "platform/help_service.h"
#include "platform/prompter.h"
#include "platform/window_routines.h"
#include "reports/preview_window.h"
#include "reports/report_files.h"
#include "reports/report_font.h"
#include "reports/report_html.h"
#include "reports/report_options_window.h"
#include "reports/year_detail.h"

namespace kv {

namespace {

// The designed size, 13095 x 8490 twips, and the list's and the pane's heights.
constexpr QSize kReportSize(873, 566);
constexpr int kListHeight = 430;
constexpr int kPaneHeight = 90;
// Keeps the list and the pane usable however small the window is made.
constexpr int kMinimumHeight = 300;
constexpr int kMinimumListHeight = 60;
// The list lines kept when the pane takes room for a year's detail: a
// schedule's title rule, column headings and first rows.
constexpr int kListLinesKept = 10;

QPushButton* button(const char* name, const char* caption, const char* tip, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    QFont font("Arial");
    font.setPointSizeF(8.25);
    b->setFont(font);
    return b;
}

// A report line as the list shows it: the heading code is not shown.
QString shownLine(const std::string& line) {
    std::string text = line;
    text.erase(std::remove(text.begin(), text.end(), kHeadingCode), text.end());
    return QString::fromStdString(text);
}

// The detail text as the pane shows it: one line per break.
QString shownDetail(const std::string& text) {
    QString shown;
    const std::vector<std::string> lines = detailLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) shown += '\n';
        shown += QString::fromStdString(lines[i]);
    }
    return shown;
}

}  // namespace

ReportForm::ReportForm(const ReportServices& services, ClientDetailDialog* clientDetails,
                       QWidget* parent)
    : QWidget(parent, Qt::Window), sv_(services), clientDetails_(clientDetails) {
    setObjectName("report");
    setWindowTitle(QString(kAppName) + " Report");
    resize(kReportSize);
    setMinimumHeight(kMinimumHeight);
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(grey);

    topButton_ = button("Command3", "Top", "Scroll to top of report", this);
    scheduleFrame_ = new QFrame(this);
    scheduleFrame_->setObjectName("Frame1");
    scheduleFrame_->setFrameShape(QFrame::StyledPanel);
    savingsButton_ = button("Command4", "Savings Schedule",
                            "Scroll report to savings contributions schedule", scheduleFrame_);
    distributionButton_ = button("Command5", "Distribution Schedule",
                                 "Scroll report to asset distributions schedule", scheduleFrame_);
    savingsButton_->setEnabled(false);
    distributionButton_->setEnabled(false);
    todayOption_ = new QRadioButton("Today's Dollars", scheduleFrame_);
    todayOption_->setObjectName("option1");
    actualOption_ = new QRadioButton("Actual Dollars", scheduleFrame_);
    actualOption_->setObjectName("Option2");
    dollarGroup_ = new QButtonGroup(this);
    dollarGroup_->addButton(todayOption_, 0);
    dollarGroup_->addButton(actualOption_, 1);
    helpButton_ = button("HelpBtn", "Help...", "Display Help", this);
    printReportButton_ = button("Command2", "Print Report...", "Print report", this);
    printDetailButton_ = button("Command6", "Print Detail...", "Print year detail", this);
    printDetailButton_->setEnabled(false);
    cancelButton_ = button("Command1", "Cancel", "Close", this);

    list_ = new QListWidget(this);
    list_->setObjectName("List1");
    list_->setToolTip("Click on Schedule row for year Detail");
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setUniformItemSizes(true);
    list_->setStyleSheet("QListWidget { background: white; color: #202020; }");
    pane_ = new QLabel;
    pane_->setObjectName("Label1");
    pane_->setToolTip("Click a row in the Savings or Distribution Schedule (above frame) to see Detail");
    pane_->setTextFormat(Qt::PlainText);
    pane_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pane_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    paneArea_ = new QScrollArea(this);
    paneArea_->setObjectName("paneArea");
    paneArea_->setWidget(pane_);
    paneArea_->setWidgetResizable(true);
    paneArea_->setFrameShape(QFrame::Box);
    paneArea_->setStyleSheet("QScrollArea, QLabel#Label1 { background: white; color: #202020; }");
    const QFont fixed = reportFont();
    list_->setFont(fixed);
    pane_->setFont(fixed);

    // The boundary between the list and the pane can be dragged.
    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->setObjectName("splitter");
    splitter_->addWidget(list_);
    splitter_->addWidget(paneArea_);
    splitter_->setChildrenCollapsible(false);
    splitter_->setSizes({kListHeight, kPaneHeight});
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 0);

    auto* frameLayout = new QHBoxLayout(scheduleFrame_);
    frameLayout->setContentsMargins(6, 2, 6, 2);
    frameLayout->addWidget(savingsButton_);
    frameLayout->addWidget(distributionButton_);
    auto* options = new QVBoxLayout;
    options->setSpacing(0);
    options->addWidget(todayOption_);
    options->addWidget(actualOption_);
    frameLayout->addLayout(options);
    auto* top = new QHBoxLayout;
    top->addWidget(topButton_);
    top->addWidget(scheduleFrame_);
    top->addStretch(1);
    for (QPushButton* b : {helpButton_, printReportButton_, printDetailButton_, cancelButton_}) {
        top->addWidget(b);
    }
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(5, 5, 5, 5);
    root->addLayout(top);
    root->addWidget(splitter_, 1);

    connect(topButton_, &QPushButton::clicked, this, &ReportForm::topClicked);
    connect(savingsButton_, &QPushButton::clicked, this, &ReportForm::savingsScheduleClicked);
    connect(distributionButton_, &QPushButton::clicked, this, &ReportForm::distributionScheduleClicked);
    connect(dollarGroup_, &QButtonGroup::idClicked, this, &ReportForm::dollarsClicked);
    connect(helpButton_, &QPushButton::clicked, this, &ReportForm::helpClicked);
    connect(printReportButton_, &QPushButton::clicked, this, &ReportForm::printReportClicked);
    connect(printDetailButton_, &QPushButton::clicked, this, &ReportForm::printDetailClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &ReportForm::cancelClicked);
    connect(list_, &QListWidget::currentRowChanged, this, &ReportForm::showYearDetail);

    setFormFonts(this);
    // setFormFonts leaves Arial alone; the list and the pane keep the fixed font.
    list_->setFont(fixed);
    pane_->setFont(fixed);
    centerPopup(this, sv_.host.plannerWindow());

    // The last dollar choice; none means Today's Dollars.
    const std::string dollars = getSettingCompat(sv_.settings, kReportDollarsKey);
    (dollars == "False" ? actualOption_ : todayOption_)->setChecked(true);
}

ReportForm::~ReportForm() {
    // The preview deletes its files before the private folder goes.
    delete preview_.data();
}

PreviewWindow* ReportForm::preview() const { return preview_.data(); }

ReportOptionsDialog* ReportForm::reportOptions() {
    if (options_ == nullptr) {
        options_ = new ReportOptionsDialog(sv_.engine.doc, sv_.settings, sv_.help, clientDetails_, this);
        connect(options_, &ReportOptionsDialog::cancelled, this,
                [this] { printReportButton_->setEnabled(false); });
    }
    return options_;
}

void ReportForm::show() {
    showInFront(this);
    // Shown again while the platform still counts it as the active window:
    // no activation event comes, so the hand-over runs here.
    if (isActiveWindow()) activate();
}

void ReportForm::close() {
    deactivate();
    hide();
}

bool ReportForm::event(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowActivate || type == QEvent::WindowDeactivate) {
        // The hand-over recalculates the plan: it runs once the change has
        // been delivered, the window left giving back before the one entered
        // takes.
        afterActivationChange(*this, type == QEvent::WindowActivate, [this](bool active) {
            if (active) {
                activate();
            } else {
                deactivate();
            }
        });
    }
    return QWidget::event(event);
}

void ReportForm::closeEvent(QCloseEvent* event) {
    // Closing only hides the window; the Planner gets its own dollars back.
    event->ignore();
    close();
}

void ReportForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        cancelClicked();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        helpClicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ReportForm::actualDollars() const { return actualOption_->isChecked(); }

// ---------------------------------------------------------------------------
// The dollar hand-over

void ReportForm::activate() {
    // Windows the user left before coming here give back first.
    runActivationSteps();
    if (active_) return;
    active_ = true;
    // What the Planner had when this activation began: given back as it was,
    // so that nothing changed elsewhere meanwhile is lost or restored stale.
    PlanDocument& doc = sv_.engine.doc;
    savedFutureDollars_ = doc.controls.futureDollarsShown;
    savedPlanChanged_ = doc.app.planChanged;
    // The window is disabled while the plan is unsolved, and keeps the report
    // of the plan last solved: lending it dollars would project the plan
    // again and throw away what the user typed.
    if (!doc.app.planComplete) return;
    if (doc.app.recalcCount == lastRecalcCount_) {
        sv_.host.selectDollars(actualDollars());
        return;
    }
    rebuild();
}

void ReportForm::deactivate() {
    // An activation not yet handled borrows first, so that all is given back.
    runActivationSteps();
    if (!active_) return;
    active_ = false;
    PlanDocument& doc = sv_.engine.doc;
    sv_.host.selectDollars(savedFutureDollars_);
    doc.app.planChanged = savedPlanChanged_;
    lastRecalcCount_ = doc.app.recalcCount;
}

void ReportForm::setListShown(bool shown) {
    listHidden_ = !shown;
    for (QWidget* w : std::initializer_list<QWidget*>{list_, topButton_, savingsButton_, distributionButton_}) {
        w->setVisible(shown);
    }
    // The splitter lays out a hidden list with no height when its layout runs
    // meanwhile (the Planner's dollar switch lets the screen catch up during a
    // rebuild); shown again, the list would keep no height until the
    // splitter's next layout, and a scroll made before that would be lost to
    // a list with nothing to scroll. It gets its room back at once.
    if (shown) splitter_->refresh();
}

void ReportForm::rebuild() {
    BusyPointer busy;
    busy.set(true);
    showDetail({});
    printDetailButton_->setEnabled(false);
    setListShown(false);
    savingsButton_->setEnabled(false);
    distributionButton_->setEnabled(false);
    buildReport(sv_.engine, sv_.host, ReportRequest{actualDollars(), sv_.clock.today()}, report_);
    {
        const QSignalBlocker blocker(list_);
        list_->clear();
        QStringList lines;
        lines.reserve(static_cast<int>(report_.lines.size()));
        for (const std::string& line : report_.lines) lines << shownLine(line);
        list_->addItems(lines);
    }
    savingsButton_->setEnabled(report_.hasSavingsSchedule);
    distributionButton_->setEnabled(report_.hasDistribSchedule);
    setListShown(true);
}

void ReportForm::dollarsClicked() {
    if (!isVisible()) return;
    // The Planner's own dollars are taken before the window's choice is lent.
    runActivationSteps();
    const int selected = list_->currentRow();
    const QModelIndex topIndex = list_->indexAt(QPoint(1, 1));
    const int topRow = topIndex.isValid() ? topIndex.row() : 0;
    rebuild();
    if (QListWidgetItem* item = list_->item(topRow)) {
        list_->scrollToItem(item, QAbstractItemView::PositionAtTop);
    }
    // Selecting the line again shows its detail in the new dollars.
    if (selected >= 0 && selected < list_->count()) list_->setCurrentRow(selected);
    saveSettingCompat(sv_.settings, kReportDollarsKey, actualDollars() ? "False" : "True");
}

// ---------------------------------------------------------------------------
// Moving around the report

void ReportForm::topClicked() {
    if (list_->count() == 0) return;
    list_->setCurrentRow(0);
    list_->clearSelection();
    list_->scrollToTop();
}

void ReportForm::jumpToSchedule(int base) {
    const int heading = base + 5;
    const int firstRow = base + 10;
    if (heading < 0 || firstRow >= list_->count()) return;
    // The schedule's heading shows at the top of the list, its first row selected.
    setListShown(false);
    list_->scrollToItem(list_->item(list_->count() - 1));
    list_->scrollToItem(list_->item(heading), QAbstractItemView::PositionAtTop);
    setListShown(true);
    list_->setFocus();
    list_->setCurrentRow(firstRow);
    // The pane may have taken room from the list for the year's detail: the
    // heading and the column headings stay in sight above the selected row.
    showFromTop(heading, firstRow);
}

void ReportForm::showFromTop(int top, int row) {
    QListWidgetItem* selected = list_->item(row);
    if (selected == nullptr) return;
    const QRect view = list_->viewport()->rect();
    for (int first = top; first <= row; ++first) {
        list_->scrollToItem(list_->item(first), QAbstractItemView::PositionAtTop);
        if (view.contains(list_->visualItemRect(selected))) return;
    }
}

void ReportForm::savingsScheduleClicked() { jumpToSchedule(report_.profileEndLine); }

void ReportForm::distributionScheduleClicked() {
    jumpToSchedule(savingsButton_->isEnabled() ? report_.savingsEndLine : report_.profileEndLine);
}

// ---------------------------------------------------------------------------
// The year detail

void ReportForm::showYearDetail() {
    if (listHidden_) return;
    std::string text = yearDetail(sv_.engine, report_, list_->currentRow(), !actualDollars());
    printDetailButton_->setEnabled(!text.empty());
    showDetail(std::move(text));
}

void ReportForm::showDetail(std::string text) {
    detailText_ = std::move(text);
    const QString shown = shownDetail(detailText_);
    if (!detailText_.empty() && isVisible()) {
        fitPane(static_cast<int>(shown.count('\n')) + 1);
        list_->setFocus();
    }
    pane_->setText(detailText_.empty() ? QString() : shown);
}

// Makes the pane tall enough for `lines` lines. The list gives up room first,
// down to kListLinesKept lines; for what is still missing the window grows
// (moving up when it would leave the screen), unless it is maximized. When
// the screen is too small the window takes the screen's height and the list
// gives up the room the pane needs.
void ReportForm::fitPane(int lines) {
    const int frame = 2 * paneArea_->frameWidth() + 4;
    const int needed = lines * QFontMetrics(pane_->font()).lineSpacing() + frame;
    const int have = paneArea_->height();
    if (have >= needed) return;

    const int listHeight = list_->height();
    const int listKept = std::min(listHeight, kListLinesKept * list_->sizeHintForRow(0) + 2 * list_->frameWidth());
    const int grow = needed - (splitter_->height() - splitter_->handleWidth() - listKept);
    bool screenFull = false;
    if (grow > 0 && !isMaximized()) screenFull = growWindow(grow);

    const int total = splitter_->height() - splitter_->handleWidth();
    const int pane = std::clamp(needed, 0, std::max(0, total - kMinimumListHeight));
    splitter_->setSizes({std::max(kMinimumListHeight, total - pane), pane});
    // The selected line stays in sight: second from the top when the list
    // had to give up room.
    QListWidgetItem* selected = list_->currentItem();
    if (selected == nullptr) return;
    if (screenFull) {
        if (QListWidgetItem* above = list_->item(std::max(0, list_->row(selected) - 1))) {
            list_->scrollToItem(above, QAbstractItemView::PositionAtTop);
        }
    } else {
        list_->scrollToItem(selected);
    }
}

// The window grows by `grow`, moving up when it would leave the screen; true
// when even the screen's whole height is too little.
bool ReportForm::growWindow(int grow) {
    QRect screenArea(0, 0, 1 << 20, 1 << 20);
    if (QScreen* s = screen()) screenArea = s->availableGeometry();
    const QRect outer = frameGeometry();
    const int decoration = outer.height() - height();
    int newHeight = height() + grow;
    int newTop = outer.top();
    const int over = outer.top() + outer.height() + grow - (screenArea.top() + screenArea.height());
    bool screenFull = false;
    if (over > 0) {
        if (over > outer.top() - screenArea.top()) {
            newTop = screenArea.top();
            newHeight = screenArea.height() - decoration;
            screenFull = true;
        } else {
            newTop = outer.top() - over;
        }
    }
    move(outer.left(), newTop);
    resize(width(), newHeight);
    if (QLayout* l = layout()) l->activate();
    return screenFull;
}

// ---------------------------------------------------------------------------
// Buttons

void ReportForm::helpClicked() { sv_.help.showTopic(kReportHelpTopic); }

void ReportForm::cancelClicked() {
    deactivate();
    hide();
}

void ReportForm::closePreview() {
    if (preview_) preview_->close();
    delete preview_.data();
}

bool ReportForm::writeReportFile(const std::string& html) {
    auto fail = [this](const QString& why) {
        sv_.prompter.tell(why.toStdString(), PromptIcon::Exclamation);
        return false;
    };
    if (!tempDir_) {
        const QString folder = sv_.temporaryFolder.isEmpty() ? QDir::tempPath() : sv_.temporaryFolder;
        tempDir_ = std::make_unique<QTemporaryDir>(QDir(folder).filePath("kestrelvane-report-XXXXXX"));
        if (!tempDir_->isValid()) {
            const QString error = tempDir_->errorString();
            tempDir_.reset();
            return fail("The report's temporary folder could not be made in " + folder + ".\n\n" + error);
        }
        reportFilePath_ = tempDir_->filePath(kReportFileName);
        sv_.engine.doc.app.reportFilePath = reportFilePath_.toStdString();
    }
    QFile file(reportFilePath_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return fail(file.errorString());
    const qint64 size = static_cast<qint64>(html.size());
    if (file.write(html.data(), size) != size || !file.flush()) return fail(file.errorString());
    file.close();
    if (file.error() != QFileDevice::NoError) return fail(file.errorString());
    return true;
}

void ReportForm::openPreview() {
    preview_ = new PreviewWindow(sv_, reportFilePath_, {reportFilePath_}, this);
    openInFront(preview_);
}

void ReportForm::printReportClicked() {
    // After the report options' Cancel the first print command only enables
    // "Print Report..." again.
    if (!printReportButton_->isEnabled()) {
        printReportButton_->setEnabled(true);
        return;
    }
    closePreview();
    const bool titlePages = reportOptions()->includeTitlePages();
    if (!writeReportFile(reportHtml(report_, titlePages).html)) return;
    openPreview();
}

void ReportForm::printDetailClicked() {
    if (!printReportButton_->isEnabled()) {
        printReportButton_->setEnabled(true);
        return;
    }
    closePreview();
    if (!writeReportFile(detailHtml(report_, detailText_).html)) return;
    openPreview();
}

}  // namespace kv
