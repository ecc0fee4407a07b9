/*
 * Builds the Report Options dialog and keeps it in step with the settings store and the open plan.
 * The constructor lays out the widgets, wires their signals and ends with load(), which fills the
 * heading fields from loadReportOptions. The margin and the detail count live in margin_ and
 * detailCount_, not in their labels: each scroll bar move hands the bar's last and new value to
 * marginAfterSpin or detailCountAfterSpin. OK stores options() through storeReportOptions and
 * hides the dialog; Cancel emits cancelled() and hides it. Each time the dialog is shown, the
 * charts tick is enabled only if the plan allows charts.
 */
#include "reports/report_options_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QVBoxLayout>

#include "model/plan_document.h"
#include "platform/help_service.h"
#include "platform/window_routines.h"
#include "reports/client_detail_window.h"
#include "reports/reports_host.h"

namespace kv {

namespace {

// The designed size, 7680 x 4380 twips.
constexpr QSize kOptionsSize(512, 292);

const char* const kIncludeTip = "Include Graph and Pie Charts in report";

// Index order matches TitleAlign (0 left, 1 right, 2 center); -1 from an empty list, or any other
// index, gives left.
Qt::Alignment alignmentOf(int index) {
    switch (index) {
        case 1: return Qt::AlignRight;
        case 2: return Qt::AlignHCenter;
        default: return Qt::AlignLeft;
    }
}

// Starts ticked, like the include flags in a default ReportOptions.
QCheckBox* tick(const char* name, const char* caption, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(true);
    box->setToolTip(kIncludeTip);
    return box;
}

QLabel* label(const char* name, const char* caption, QWidget* parent) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

// The bar's value means nothing by itself: only its change from the last value moves the number
// beside it. Starting at kSpinStart leaves 30 up-arrow steps before the bar reaches 0.
QScrollBar* spinBar(const char* name, QWidget* parent) {
    auto* bar = new QScrollBar(Qt::Vertical, parent);
    bar->setObjectName(name);
    bar->setRange(0, kSpinMax);
    bar->setValue(kSpinStart);
    bar->setFixedSize(17, 24);
    return bar;
}

}  // namespace

ReportOptionsDialog::ReportOptionsDialog(const PlanDocument& doc, SettingsStore& settings,
                                         HelpService& help, ClientDetailDialog* clientDetails,
                                         QWidget* parent)
    : QDialog(parent), doc_(doc), settings_(settings), help_(help), clientDetails_(clientDetails) {
    setObjectName("TitleSpec");
    setWindowTitle("Report Options");
    resize(kOptionsSize);

    // Report Heading
    auto* headingFrame = new QGroupBox("Report Heading", this);
    headingFrame->setObjectName("Frame1");
    headingBox_ = new QTextEdit(headingFrame);
    headingBox_->setObjectName("Text1");
    headingBox_->setAcceptRichText(false);
    headingBox_->setTabChangesFocus(true);
    headingBox_->setStyleSheet("color: blue;");
    headingBox_->setToolTip("Text to appear in the header of the report (Use Control-Enter to add new line)");
    headingBox_->installEventFilter(this);
    alignList_ = new QComboBox(headingFrame);
    alignList_->setObjectName("Combo1");
    alignList_->setToolTip("Title alignment on page");
    pagesList_ = new QComboBox(headingFrame);
    pagesList_->setObjectName("Combo2");
    pagesList_->setToolTip("Which pages to include title");
    marginLabel_ = label("marginLbl", "", headingFrame);
    marginLabel_->setToolTip("Vertical distance for top margin");
    marginSpin_ = spinBar("VScroll1", headingFrame);
    auto* marginCaption = label("Label2", "Top Margin:", headingFrame);
    auto* marginUnit = label("Label3", "cm", headingFrame);
    // The margin row is hidden, so the user cannot move its bar; OK still stores the margin that
    // was loaded.
    for (QWidget* w : std::initializer_list<QWidget*>{marginCaption, marginLabel_, marginSpin_, marginUnit}) {
        w->setVisible(false);
    }
    auto* clientButton = new QPushButton("Include Client Info...", headingFrame);
    clientButton->setObjectName("clientBtn");
    auto* advisorButton = new QPushButton("Include Advisor Info...", headingFrame);
    advisorButton->setObjectName("AdvBtn");

    auto* heading = new QGridLayout(headingFrame);
    heading->addWidget(label("Label5", "Text:", headingFrame), 0, 0, Qt::AlignTop | Qt::AlignRight);
    heading->addWidget(headingBox_, 0, 1, 1, 3);
    heading->addWidget(label("Label8", "Use Control-Enter to add new line", headingFrame), 1, 1, 1, 3);
    heading->addWidget(label("Label1", "Align:", headingFrame), 2, 0, Qt::AlignRight);
    heading->addWidget(alignList_, 2, 1);
    heading->addWidget(label("Label6", "Pages:", headingFrame), 2, 2, Qt::AlignRight);
    heading->addWidget(pagesList_, 2, 3);
    auto* marginRow = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{marginCaption, marginLabel_, marginSpin_, marginUnit}) {
        marginRow->addWidget(w);
    }
    heading->addLayout(marginRow, 3, 0, 1, 4);
    auto* detailButtons = new QHBoxLayout;
    detailButtons->addWidget(clientButton);
    detailButtons->addWidget(advisorButton);
    detailButtons->addStretch(1);
    heading->addLayout(detailButtons, 4, 0, 1, 4);

    // Included Pages
    auto* pagesFrame = new QGroupBox("Included Pages", this);
    pagesFrame->setObjectName("Frame2");
    titlePagesBox_ = tick("titleChk", "Include Title Pages", pagesFrame);
    chartsBox_ = tick("chartChk", "Include Charts", pagesFrame);
    appendicesBox_ = tick("appxChk", "Include Appendices", pagesFrame);
    logoBox_ = tick("logoChk", "Include QDS Logo", pagesFrame);
    includeFirstLabel_ = label("Label7", "Include First", pagesFrame);
    detailCountLabel_ = label("detailsTxt", "", pagesFrame);
    detailCountLabel_->setToolTip("Number of Yearly Details (starting with first) to include in report");
    detailCountLabel_->setMinimumWidth(24);
    detailCountLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    detailSpin_ = spinBar("VScroll2", pagesFrame);
    // The caption ")" closes the label before it, so the row reads "Include First n Yearly Details
    // (or All)".
    allDetailsBox_ = new QCheckBox(")", pagesFrame);
    allDetailsBox_->setObjectName("allChk");
    allDetailsBox_->setToolTip("Include all Yearly Details in report");

    auto* pages = new QVBoxLayout(pagesFrame);
    for (QWidget* w : std::initializer_list<QWidget*>{titlePagesBox_, chartsBox_, appendicesBox_, logoBox_}) {
        pages->addWidget(w);
    }
    auto* detailsRow = new QHBoxLayout;
    detailsRow->addWidget(includeFirstLabel_);
    detailsRow->addWidget(detailCountLabel_);
    detailsRow->addWidget(detailSpin_);
    detailsRow->addWidget(label("Label4", "Yearly Details  (or All", pagesFrame));
    detailsRow->addWidget(allDetailsBox_);
    detailsRow->addStretch(1);
    pages->addLayout(detailsRow);
    pages->addStretch(1);

    okButton_ = new QPushButton("OK", this);
    okButton_->setObjectName("Command1");
    okButton_->setDefault(true);
    auto* cancelButton = new QPushButton("Cancel", this);
    cancelButton->setObjectName("Command2");
    auto* helpButton = new QPushButton("Help", this);
    helpButton->setObjectName("Command3");

    auto* frames = new QHBoxLayout;
    // The heading frame gets three parts of the width to the pages frame's two.
    frames->addWidget(headingFrame, 3);
    frames->addWidget(pagesFrame, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton);
    buttons->addWidget(helpButton);
    auto* root = new QVBoxLayout(this);
    root->addLayout(frames, 1);
    root->addLayout(buttons);

    connect(alignList_, &QComboBox::activated, this, &ReportOptionsDialog::applyAlignment);
    connect(allDetailsBox_, &QCheckBox::clicked, this, &ReportOptionsDialog::allDetailsClicked);
    connect(marginSpin_, &QScrollBar::valueChanged, this, &ReportOptionsDialog::marginSpun);
    connect(detailSpin_, &QScrollBar::valueChanged, this, &ReportOptionsDialog::detailsSpun);
    connect(okButton_, &QPushButton::clicked, this, &ReportOptionsDialog::okClicked);
    connect(cancelButton, &QPushButton::clicked, this, &ReportOptionsDialog::cancelClicked);
    connect(helpButton, &QPushButton::clicked, this, &ReportOptionsDialog::helpClicked);
    connect(advisorButton, &QPushButton::clicked, this, &ReportOptionsDialog::advisorClicked);
    connect(clientButton, &QPushButton::clicked, this, &ReportOptionsDialog::clientClicked);

    setFormFonts(this);
    // Runs last, once every widget it fills exists.
    load();
}

void ReportOptionsDialog::load() {
    const ReportOptions o = loadReportOptions(settings_);
    headingBox_->setPlainText(QString::fromStdString(o.titleText));
    {
        const QSignalBlocker b1(alignList_);
        const QSignalBlocker b2(pagesList_);
        // The lists are filled in TitleAlign and TitlePages order, so the loaded value cast to int
        // is the right row; loadReportOptions already keeps it within 0..2.
        alignList_->clear();
        alignList_->addItems({"Left", "Right", "Center"});
        pagesList_->clear();
        pagesList_->addItems({"First", "All", "None"});
        alignList_->setCurrentIndex(static_cast<int>(o.align));
        pagesList_->setCurrentIndex(static_cast<int>(o.pages));
    }
    margin_ = o.margin;
    marginLabel_->setText(QString::number(margin_));
    // The next spin step is counted from where the bar is now, not from kSpinStart.
    lastMarginScroll_ = marginSpin_->value();
    // The detail count never comes from the settings store; every new dialog starts at 2.
    detailCount_ = o.detailCount;
    detailCountLabel_->setText(QString::number(detailCount_));
    lastDetailsScroll_ = detailSpin_->value();
    // Called directly because activated fires only when the user picks an entry, not on
    // setCurrentIndex.
    applyAlignment();
}

bool ReportOptionsDialog::includeTitlePages() const { return titlePagesBox_->isChecked(); }

ReportOptions ReportOptionsDialog::options() const {
    ReportOptions o;
    o.titleText = headingBox_->toPlainText().toStdString();
    // currentIndex is -1 for an empty list; max turns it into 0 (Left, First).
    o.align = static_cast<TitleAlign>(std::max(0, alignList_->currentIndex()));
    o.pages = static_cast<TitlePages>(std::max(0, pagesList_->currentIndex()));
    o.margin = margin_;
    o.titlePages = titlePagesBox_->isChecked();
    o.charts = chartsBox_->isChecked();
    o.appendices = appendicesBox_->isChecked();
    o.logo = logoBox_->isChecked();
    o.detailCount = detailCount_;
    o.allDetails = allDetailsBox_->isChecked();
    return o;
}

// This runs on every show, so a change to the plan between shows is picked up. A tick cleared here
// stays cleared if charts later become available; only the user ticks it again.
void ReportOptionsDialog::showEvent(QShowEvent* event) {
    // Charts need a net retirement income and assets at the distribution start.
    const bool charts = chartsAvailable(doc_.plan);
    chartsBox_->setEnabled(charts);
    if (!charts) chartsBox_->setChecked(false);
    QDialog::showEvent(event);
}

void ReportOptionsDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        helpClicked();
        return;
    }
    // Escape goes through cancelClicked so that cancelled() is emitted; QDialog's own Escape
    // handling would reject without it.
    if (event->key() == Qt::Key_Escape) {
        cancelClicked();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool ReportOptionsDialog::eventFilter(QObject* watched, QEvent* event) {
    // In the heading text Enter presses OK and Control-Enter starts a new line.
    if (watched == headingBox_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ControlModifier) {
                headingBox_->insertPlainText("\n");
            } else {
                okButton_->click();
            }
            // Returning true consumes the key, so the text edit does not add a line break of its
            // own.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ReportOptionsDialog::applyAlignment() {
    // Sets the document's default option, so every paragraph without its own alignment follows the
    // list.
    QTextOption option = headingBox_->document()->defaultTextOption();
    option.setAlignment(alignmentOf(alignList_->currentIndex()));
    headingBox_->document()->setDefaultTextOption(option);
}

// The box starts unticked and clicked fires only on user clicks, so the spin controls start
// enabled without a call from load().
void ReportOptionsDialog::allDetailsClicked() {
    const bool some = !allDetailsBox_->isChecked();
    includeFirstLabel_->setEnabled(some);
    detailSpin_->setEnabled(some);
    detailCountLabel_->setEnabled(some);
}

// Example: margin 2, bar 30 -> 29 (up arrow) gives 2 + 30 - 29 = 3. Bar 30 -> 31 gives 1, which is
// raised to 2. The last value is updated afterwards, so each move is counted once.
void ReportOptionsDialog::marginSpun(int value) {
    margin_ = marginAfterSpin(margin_, lastMarginScroll_, value);
    marginLabel_->setText(QString::number(margin_));
    lastMarginScroll_ = value;
}

// Example: count 2, bar 30 -> 29 gives 3. Bar 30 -> 31 three times gives 1, 0, 0, since the count
// stops at 0.
void ReportOptionsDialog::detailsSpun(int value) {
    detailCount_ = detailCountAfterSpin(detailCount_, lastDetailsScroll_, value);
    detailCountLabel_->setText(QString::number(detailCount_));
    lastDetailsScroll_ = value;
}

void ReportOptionsDialog::okClicked() {
    // With an empty heading nothing is stored, yet the dialog still hides. The include ticks and
    // the detail count are never stored; they live only in this dialog, read through options() and
    // includeTitlePages().
    storeReportOptions(settings_, options());
    // The dialog hides rather than closes, so its fields and ticks stay as they are for the next
    // show.
    hide();
}

void ReportOptionsDialog::cancelClicked() {
    // Emitted before hiding, so a listener sees the dialog still visible.
    Q_EMIT cancelled();
    hide();
}

void ReportOptionsDialog::helpClicked() { help_.showTopic(kReportHelpTopic); }

void ReportOptionsDialog::advisorClicked() {
    // Both detail buttons share one detail dialog; each sets its mode before showing it.
    if (clientDetails_ == nullptr) return;
    clientDetails_->setCompany();
    clientDetails_->showModal();
}

void ReportOptionsDialog::clientClicked() {
    if (clientDetails_ == nullptr) return;
    clientDetails_->setClient();
    clientDetails_->showModal();
}

}  // namespace kv
