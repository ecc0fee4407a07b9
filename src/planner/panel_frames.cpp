/*
 * Builds the five frames of the Planner's input panel and shows in them what they are told. Each
 * frame places its rows in a four-column grid through PlanBoxes::addRow, so the boxes, spins and
 * Calc buttons belong to PlanBoxes, while the frame holds only its own switches and options. The
 * show methods set switches with their signals blocked, so a displayed state never runs a handler,
 * and user choices leave only through the frames' signals. Calc buttons are addressed by index: 0
 * to 5 are Pre-Retirement's, 6 to 11 Post-Retirement's.
 */
#include "planner/panel_frames.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "planner/panel_style.h"
#include "planner/plan_boxes.h"

namespace kv {

namespace {

// A copy of the widget's current font with bold set; the widget itself is not changed.
QFont boldFont(const QWidget* w) {
    QFont f = w->font();
    f.setBold(true);
    return f;
}

// The frame's own layout: its heading above its group box.
QVBoxLayout* stacked(QWidget* self) {
    // No margins, so the heading and the group box sit flush with the frame widget's edges.
    auto* v = new QVBoxLayout(self);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    return v;
}

// Created without a title; the bold heading above it is a separate label.
QGroupBox* groupBox(QWidget* parent, const char* name) {
    auto* frame = new QGroupBox(parent);
    frame->setObjectName(name);
    return frame;
}

// A grid for a frame's rows: caption, box, spin, Calc. The spin and Calc
// columns keep their width in every frame, so the boxes line up.
QGridLayout* rowsOf(QGroupBox* frame) {
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    // Column 0, the caption, takes all spare width, which pushes the box, spin and Calc columns to
    // the right.
    grid->setColumnStretch(0, 1);
    // Minimum widths keep the spin column (2) and the Calc column (3) the same in every frame,
    // even where no Calc button is shown.
    grid->setColumnMinimumWidth(2, 16);
    grid->setColumnMinimumWidth(3, 44);
    return grid;
}

QLabel* heading(QWidget* parent, const char* text) {
    auto* title = new QLabel(text, parent);
    title->setFont(boldFont(title));
    return title;
}

// A frame under a bold title, as the frame's whole content: the group box
// named `name` and the grid for its rows.
QGridLayout* titledFrame(QWidget* self, const char* title, const char* name, QGroupBox*& frame) {
    // The group box goes back to the caller through the reference argument, and the rows are then
    // added to the returned grid.
    QVBoxLayout* v = stacked(self);
    v->addWidget(heading(self, title));
    frame = groupBox(self, name);
    v->addWidget(frame);
    return rowsOf(frame);
}

// The switch of a half with its success figure on the right.
QCheckBox* switchRow(QVBoxLayout* into, QWidget* parent, const char* name, const char* text,
                     QWidget* phaseProbability) {
    auto* toggle = new QCheckBox(text, parent);
    toggle->setObjectName(name);
    toggle->setFont(boldFont(toggle));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(toggle);
    row->addStretch(1);
    // The figure is reparented to this widget and placed at the right end of the row; a null
    // figure leaves the switch alone on its row.
    if (phaseProbability != nullptr) {
        phaseProbability->setParent(parent);
        row->addWidget(phaseProbability);
    }
    into->addLayout(row);
    return toggle;
}

// The check state is set with the button's signals blocked, so toggled does not fire and no Click
// handling runs.
void showChecked(QAbstractButton* button, bool on) {
    const QSignalBlocker block(button);
    button->setChecked(on);
}

// Runs `chosen` when an option button becomes checked.
template <typename Handler>
void onChosen(QRadioButton* option, QObject* context, Handler chosen) {
    // Only the change to checked runs the handler; the toggled(false) of the option being left is
    // dropped, so one choice runs one handler.
    QObject::connect(option, &QRadioButton::toggled, context, [chosen](bool on) {
        if (on) chosen();
    });
}

}  // namespace

// ---------------------------------------------------------------------------
// Pre-Retirement

PreRetirementFrame::PreRetirementFrame(PlanBoxes& boxes, QWidget* phaseProbability, QWidget* parent)
    : QWidget(parent), boxes_(boxes) {
    // The switch is a child of this widget and not of the group box, so disabling the group box
    // for the half leaves the switch usable to turn the half back on.
    QVBoxLayout* v = stacked(this);
    toggle_ = switchRow(v, this, "PreToggle", "Pre-Retirement", phaseProbability);
    frame_ = groupBox(this, "preFrame");
    QGridLayout* g = rowsOf(frame_);
    int row = 0;
    // Rows 0 to 5 in this order; setHalfEnabled repeats the same list, so a row added here must be
    // added there too.
    for (BoxId id : {BoxId::goalNWTxt, BoxId::retAgeTxt, BoxId::preROITxt, BoxId::TDContribTxt,
                     BoxId::TContribTxt, BoxId::TFContribTxt}) {
        boxes_.addRow(frame_, g, row++, id);
    }
    taxesFromSavings_ = new QCheckBox("Deduct Taxes from Savings", frame_);
    taxesFromSavings_->setObjectName("Check1");
    // The check box spans all four columns below the six rows, aligned right.
    g->addWidget(taxesFromSavings_, row, 0, 1, 4, Qt::AlignRight);
    v->addWidget(frame_);

    // The design's state: the half on, Assets at Retirement an output.
    toggle_->setChecked(true);
    setAssetsAtRetirementInput(false);
    // The connections are made only after the initial check state is set, so building the frame
    // emits no switched signal.
    connect(toggle_, &QCheckBox::toggled, this, &PreRetirementFrame::switched);
    connect(taxesFromSavings_, &QCheckBox::toggled, this, &PreRetirementFrame::taxesFromSavingsClicked);
}

void PreRetirementFrame::showSwitch(bool on) { showChecked(toggle_, on); }
void PreRetirementFrame::showTaxesFromSavings(bool on) { showChecked(taxesFromSavings_, on); }

// Disables the group box and each of its rows through PlanBoxes, then hides Calc buttons 0 to 5;
// the switch stays usable because it lies outside the group box.
void PreRetirementFrame::setHalfEnabled(bool on) {
    frame_->setEnabled(on);
    for (BoxId id : {BoxId::goalNWTxt, BoxId::retAgeTxt, BoxId::preROITxt, BoxId::TDContribTxt,
                     BoxId::TContribTxt, BoxId::TFContribTxt}) {
        boxes_.setRowEnabled(id, on);
    }
    // Setting the check box's own enabled flag keeps it off even when setBusy(false) enables the
    // group box again.
    taxesFromSavings_->setEnabled(on);
    showCalcButtons(false);
}

// Only the row's enabled state changes; with input false, the Assets at Retirement row is left as
// an output.
void PreRetirementFrame::setAssetsAtRetirementInput(bool input) { boxes_.setRowEnabled(BoxId::goalNWTxt, input); }

void PreRetirementFrame::showCalcButtons(bool shown) {
    for (int i = 0; i <= 5; ++i) boxes_.showCalcButton(i, shown);
}

// Busy disables the switch as well as the group box, unlike setHalfEnabled, which leaves the
// switch usable.
void PreRetirementFrame::setBusy(bool busy) {
    frame_->setEnabled(!busy);
    toggle_->setEnabled(!busy);
}

// ---------------------------------------------------------------------------
// Post-Retirement

PostRetirementFrame::PostRetirementFrame(PlanBoxes& boxes, QWidget* phaseProbability, QWidget* parent)
    : QWidget(parent), boxes_(boxes) {
    QVBoxLayout* v = stacked(this);
    toggle_ = switchRow(v, this, "postToggle", "Post-Retirement", phaseProbability);
    frame_ = groupBox(this, "postFrame");
    QGridLayout* g = rowsOf(frame_);
    // Rows 0 to 7: the check box takes row 2 and the Consume/Preserve pair row 5, each next to the
    // rows it governs.
    boxes_.addRow(frame_, g, 0, BoxId::goalIncomeTxt);
    boxes_.addRow(frame_, g, 1, BoxId::distStartTxt);
    startAtRetirement_ = new QCheckBox("Start Distributions at Retirement", frame_);
    startAtRetirement_->setObjectName("slaveDistribChk");
    g->addWidget(startAtRetirement_, 2, 0, 1, 4, Qt::AlignRight);
    boxes_.addRow(frame_, g, 3, BoxId::deathTxt);
    boxes_.addRow(frame_, g, 4, BoxId::endAssetsTxt);
    // The two options share a parent widget, so Qt's auto-exclusivity makes them one exclusive
    // pair, separate from the filing status and dollar options.
    auto* consumeGroup = new QWidget(frame_);
    auto* cg = new QHBoxLayout(consumeGroup);
    cg->setContentsMargins(0, 0, 0, 0);
    consume_ = new QRadioButton("Consume Assets", consumeGroup);
    consume_->setObjectName("OptionConsume");
    preserve_ = new QRadioButton("Preserve Assets", consumeGroup);
    preserve_->setObjectName("OptionPreserve");
    // Consume is checked before the signals are connected below, so no choice is emitted while the
    // frame is built.
    consume_->setChecked(true);
    cg->addWidget(consume_);
    cg->addWidget(preserve_);
    auto* options = new QHBoxLayout;
    options->addStretch(1);
    options->addWidget(consumeGroup);
    g->addLayout(options, 5, 0, 1, 4);
    boxes_.addRow(frame_, g, 6, BoxId::postROITxt);
    boxes_.addRow(frame_, g, 7, BoxId::postAdjIncomeTxt);
    v->addWidget(frame_);

    toggle_->setChecked(true);
    connect(toggle_, &QCheckBox::toggled, this, &PostRetirementFrame::switched);
    connect(startAtRetirement_, &QCheckBox::toggled, this, &PostRetirementFrame::startAtRetirementClicked);
    // onChosen passes on only the option that becomes checked, so one click emits exactly one of
    // these two signals.
    onChosen(consume_, this, [this] { Q_EMIT consumeAssetsChosen(); });
    onChosen(preserve_, this, [this] { Q_EMIT preserveAssetsChosen(); });
}

void PostRetirementFrame::showSwitch(bool on) { showChecked(toggle_, on); }
void PostRetirementFrame::showStartAtRetirement(bool on) { showChecked(startAtRetirement_, on); }

// Both options are blocked because checking one unchecks the other, and either change would
// otherwise fire a toggled handler.
void PostRetirementFrame::showConsumeAssets(bool consume) {
    const QSignalBlocker b1(consume_);
    const QSignalBlocker b2(preserve_);
    (consume ? consume_ : preserve_)->setChecked(true);
}

// Each widget's enabled flag is set explicitly, then each row. Example: on true,
// startsAtRetirement true and consume false leave the income, return and other income enabled, and
// disable the distribution start, life expectancy and leftover assets.
void PostRetirementFrame::setHalfEnabled(bool on, bool startsAtRetirement, bool consume) {
    for (QWidget* w : std::initializer_list<QWidget*>{frame_, consume_, preserve_, startAtRetirement_}) {
        w->setEnabled(on);
    }
    boxes_.setRowEnabled(BoxId::goalIncomeTxt, on);
    boxes_.setRowEnabled(BoxId::distStartTxt, on && !startsAtRetirement);
    // The return's spin follows its box: left to the frame, it would come
    // back to life whenever the busy state gave the frame back.
    boxes_.setRowEnabled(BoxId::postAdjIncomeTxt, on);
    boxes_.setRowEnabled(BoxId::postROITxt, on);
    // With Preserve Assets the life expectancy and the leftover assets are fixed.
    boxes_.setRowEnabled(BoxId::deathTxt, on && consume);
    boxes_.setRowEnabled(BoxId::endAssetsTxt, on && consume);
    // Every Calc button of this half is hidden; showCalcButtons brings back those that the state
    // allows.
    for (int i = 6; i <= 11; ++i) boxes_.showCalcButton(i, false);
}

// Only the row changes; the Start Distributions check box is not touched.
void PostRetirementFrame::setDistributionStartFree(bool free) { boxes_.setRowEnabled(BoxId::distStartTxt, free); }
void PostRetirementFrame::setLifeExpectancyEnabled(bool on) { boxes_.setRowEnabled(BoxId::deathTxt, on); }
void PostRetirementFrame::setLeftoverAssetsEnabled(bool on) { boxes_.setRowEnabled(BoxId::endAssetsTxt, on); }

// All six are set first and the exceptions then overwrite them, so the order matters: 8 and 11
// follow Consume Assets, and 9 follows a free distribution start. Example: unsolved,
// startsAtRetirement true and consume false show only 6, 7 and 10.
void PostRetirementFrame::showCalcButtons(bool unsolved, bool startsAtRetirement, bool consume) {
    for (int i = 6; i <= 11; ++i) boxes_.showCalcButton(i, unsolved);
    // With the Post-Retirement half active, Assets at Retirement is an output.
    boxes_.showCalcButton(0, false);
    boxes_.showCalcButton(8, unsolved && consume);
    boxes_.showCalcButton(11, unsolved && consume);
    boxes_.showCalcButton(9, !startsAtRetirement && unsolved);
}

void PostRetirementFrame::setBusy(bool busy) {
    frame_->setEnabled(!busy);
    toggle_->setEnabled(!busy);
}

// ---------------------------------------------------------------------------
// Beginning Status

BeginningStatusFrame::BeginningStatusFrame(PlanBoxes& boxes, QWidget* parent) : QWidget(parent) {
    // titledFrame sets frame_ through its reference argument before the rows below are placed in
    // it.
    QGridLayout* g = titledFrame(this, "Beginning Status", "beginFrame", frame_);
    auto* dateRow = new QHBoxLayout;
    auto* dateCaption = new QLabel("Plan Date:", frame_);
    planDate_ = new QLabel(frame_);
    planDate_->setObjectName("dateLabel");
    auto* ageCaption = new QLabel("Age:", frame_);
    age_ = new QLabel(frame_);
    age_->setObjectName("ageLabel");
    makeCurrent_ = new QPushButton("Make Current", frame_);
    makeCurrent_->setObjectName("makeCurrentBtn");
    makeCurrent_->setToolTip("Move the plan date to today");
    // The button stays disabled until the panel enables it through setMakeCurrentEnabled.
    makeCurrent_->setEnabled(false);
    dateRow->setSpacing(6);
    dateRow->addWidget(dateCaption);
    dateRow->addWidget(planDate_);
    dateRow->addSpacing(16);
    dateRow->addWidget(ageCaption);
    dateRow->addWidget(age_);
    dateRow->addStretch(1);
    dateRow->addWidget(makeCurrent_);
    // The date row spans all four columns of row 0, so the asset rows start at row 1.
    g->addLayout(dateRow, 0, 0, 1, 4);
    boxes.addRow(frame_, g, 1, BoxId::TDAssetsTxt);
    boxes.addRow(frame_, g, 2, BoxId::TAssetsTxt);
    boxes.addRow(frame_, g, 3, BoxId::TFAssetsTxt);
    // The click is passed on as the frame's own signal; the frame takes no other action on it.
    connect(makeCurrent_, &QPushButton::clicked, this, &BeginningStatusFrame::makeCurrentClicked);
}

void BeginningStatusFrame::showPlanDate(const QString& text) { planDate_->setText(text); }
void BeginningStatusFrame::showAge(const QString& text) { age_->setText(text); }
void BeginningStatusFrame::setMakeCurrentEnabled(bool on) { makeCurrent_->setEnabled(on); }
void BeginningStatusFrame::setBusy(bool busy) { frame_->setEnabled(!busy); }

// ---------------------------------------------------------------------------
// Income Tax and Social Security

TaxFrame::TaxFrame(PlanBoxes& boxes, QWidget* parent) : QWidget(parent) {
    QGridLayout* g = titledFrame(this, "Income Tax and Social Security", "taxFrame", frame_);
    int row = 0;
    for (BoxId id : {BoxId::preTaxRateTxt, BoxId::postTaxRateTxt, BoxId::SSAgeTxt, BoxId::SSIncomeTxt,
                     BoxId::rothContribTxt}) {
        boxes.addRow(frame_, g, row++, id);
    }
    // The Roth basis belongs to the layout but is never shown.
    boxes.label(BoxId::rothContribTxt)->setVisible(false);
    boxes.box(BoxId::rothContribTxt)->setVisible(false);
    auto* filing = new QWidget(frame_);
    auto* fl = new QHBoxLayout(filing);
    fl->setContentsMargins(0, 0, 0, 0);
    single_ = new QRadioButton("Single", filing);
    single_->setObjectName("OptionSingle");
    joint_ = new QRadioButton("Joint", filing);
    joint_->setObjectName("OptionJoint");
    headOfHousehold_ = new QRadioButton("Head of Hs", filing);
    headOfHousehold_->setObjectName("OptionHoH");
    // Joint is the starting choice; the three options share the filing widget as parent, so they
    // form one exclusive group.
    joint_->setChecked(true);
    fl->addStretch(1);
    fl->addWidget(single_);
    fl->addWidget(joint_);
    fl->addWidget(headOfHousehold_);
    g->addWidget(filing, row, 0, 1, 4);
    // Each option emits its own number, 1, 2 or 3, which is the numbering showFilingStatus reads.
    onChosen(single_, this, [this] { Q_EMIT filingStatusChosen(1); });
    onChosen(joint_, this, [this] { Q_EMIT filingStatusChosen(2); });
    onChosen(headOfHousehold_, this, [this] { Q_EMIT filingStatusChosen(3); });
}

// Any status other than 2 or 3 shows Single. All three options are blocked, because checking one
// unchecks whichever was checked before.
void TaxFrame::showFilingStatus(int status) {
    const QSignalBlocker b1(single_);
    const QSignalBlocker b2(joint_);
    const QSignalBlocker b3(headOfHousehold_);
    (status == 2 ? joint_ : status == 3 ? headOfHousehold_ : single_)->setChecked(true);
}

void TaxFrame::setBusy(bool busy) { frame_->setEnabled(!busy); }

// ---------------------------------------------------------------------------
// Inflation

InflationFrame::InflationFrame(PlanBoxes& boxes, QWidget* parent) : QWidget(parent) {
    QGridLayout* g = titledFrame(this, "Inflation", "inflationFrame", frame_);
    boxes.addRow(frame_, g, 0, BoxId::inflationTxt);
    // The two options sit in separate row widgets, so auto-exclusivity does not join them; the
    // QButtonGroup below makes them exclusive.
    g->addWidget(dollarRow(todays_, todaysCaption_, false), 1, 0, 1, 4);
    g->addWidget(dollarRow(future_, futureCaption_, true), 2, 0, 1, 4);
    todays_->setChecked(true);
    auto* dollars = new QButtonGroup(this);
    dollars->addButton(todays_);
    dollars->addButton(future_);

    // Choosing a dollar option runs its switch; choosing the one already in
    // force again (a click that changes nothing) recalculates the plan.
    for (QRadioButton* option : {todays_, future_}) {
        const bool future = option == future_;
        // Each press clears the flag, and toggled sets it before clicked arrives, so clicked emits
        // only for a click on the option already in force. Example: with Today's in force,
        // clicking Future gives pressed (flag false), toggled (flag true, emit) and clicked (no
        // emit, reset); clicking Today's gives pressed and clicked (emit).
        connect(option, &QRadioButton::pressed, this, [this] { toggledByPress_ = false; });
        connect(option, &QRadioButton::toggled, this, [this, future](bool on) {
            // The toggled(false) of the option being left is ignored, so one change emits once.
            if (!on) return;
            toggledByPress_ = true;
            Q_EMIT dollarsChosen(future);
        });
        connect(option, &QRadioButton::clicked, this, [this, future] {
            if (!toggledByPress_) Q_EMIT dollarsChosen(future);
            toggledByPress_ = false;
        });
    }
}

// Returns the row widget and hands back the new option and caption through the reference
// arguments; frame_ must already exist, since the row is created inside it.
QWidget* InflationFrame::dollarRow(QRadioButton*& option, QLineEdit*& caption, bool future) {
    auto* row = new QWidget(frame_);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    const char* tip = future ? "Show/enter future amounts in real inflated dollars"
                             : "Show/enter future amounts in today's dollars";
    option = new QRadioButton(row);
    option->setObjectName(future ? "OptionFutureDollars" : "OptionTodayDollars");
    option->setAccessibleName(future ? "Show/Enter Amounts in Actual (Future) Dollars"
                                     : "Show/Enter Amounts in Today's Dollars");
    option->setToolTip(tip);
    // The caption is a read-only line edit that cannot take focus, separate from the option, so
    // its clicks reach eventFilter rather than the option.
    caption = new QLineEdit(future ? "Actual (Future) Dollars" : "Today's Dollars", row);
    caption->setObjectName(future ? "Text2" : "Text1");
    caption->setReadOnly(true);
    caption->setFrame(false);
    caption->setFocusPolicy(Qt::NoFocus);
    caption->setCursor(Qt::PointingHandCursor);
    caption->setToolTip(tip);
    QPalette pal = caption->palette();
    // Its own colour while usable; the platform's greyed text while disabled.
    const QColor colour = future ? QColor(192, 0, 192) : QColor(0, 0, 192);
    pal.setColor(QPalette::Active, QPalette::Text, colour);
    pal.setColor(QPalette::Inactive, QPalette::Text, colour);
    // A transparent base lets the row's background show through the line edit.
    pal.setColor(QPalette::Base, Qt::transparent);
    caption->setPalette(pal);
    caption->setFont(boldFont(caption));
    // This frame filters the caption's events, and eventFilter turns a mouse release on it into
    // dollarsChosen.
    caption->installEventFilter(this);
    h->addWidget(option);
    h->addWidget(caption, 1);
    return row;
}

// A mouse release on a caption emits only while that caption is enabled, and it is consumed either
// way, so the line edit never handles it; other events and objects go to the base filter.
bool InflationFrame::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == todaysCaption_ || watched == futureCaption_) && event->type() == QEvent::MouseButtonRelease) {
        // The caption texts switch the dollar mode also while the options
        // themselves are disabled for a plan without an income; while the
        // plan is unsolved they are disabled too.
        if (static_cast<QWidget*>(watched)->isEnabled()) Q_EMIT dollarsChosen(watched == futureCaption_);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Both buttons are set with their signals blocked, so neither toggledByPress_ nor dollarsChosen is
// touched by a displayed state.
void InflationFrame::showDollars(bool futureDollars) {
    const QSignalBlocker b1(todays_);
    const QSignalBlocker b2(future_);
    future_->setChecked(futureDollars);
    todays_->setChecked(!futureDollars);
}

// The options and the captions are enabled independently, so the captions can stay clickable while
// the options are disabled.
void InflationFrame::setDollarOptionsEnabled(bool options, bool captions) {
    todays_->setEnabled(options);
    future_->setEnabled(options);
    todaysCaption_->setEnabled(captions);
    futureCaption_->setEnabled(captions);
}

// Only the group box changes; the options and captions lie inside it and follow its state.
void InflationFrame::setBusy(bool busy) { frame_->setEnabled(!busy); }

}  // namespace kv
