/*
 * A dialog for the Social Security calculator: four input boxes (start age, income, life
 * expectancy, ROI), a read-only inflation box, a result grid with fine-tuning bars, and a Paste
 * button. The constructor builds the controls and then fills the boxes from the plan. It keeps the
 * check messages this produces until SsCalculatorWindow::formShown calls runOpeningChecks. Leaving
 * a box runs that box's check through FocusWatch, and inForce_ holds the last accepted value of
 * each box. Calculate Table sends the box texts to the shared SsCalculator and shows its table.
 * The fine bars and Paste then work on single rows of that table. The default button moves from
 * Calculate to Paste once a table exists and moves back after any edit.
 */
#include "calculators/ss_calc_window.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "calculators/calc_widgets.h"
#include "calculators/calculator_host.h"
#include "model/format.h"
#include "model/plan_document.h"
#include "platform/outside_pages.h"
#include "platform/prompter.h"
#include "platform/window_routines.h"

namespace kv {

namespace {

// Column 0 is given zero width in buildGrid, so only three columns show: age, first-year income
// and lifetime benefit.
constexpr int kGridColumns = 4;
// The grid rows and the fine-tuning bars share this height, so each bar lines up with its row.
constexpr int kGridRowHeight = 22;
constexpr int kGridWidth = 300;
constexpr int kBoxWidth = 100;
// The fine-tuning bars start at their top (9 tenths) until a table is calculated.
constexpr int kFineBarStart = 9;

}  // namespace

// The controls are built and the window is sized before the boxes get their text. showBoxText and
// the spin bars need the widgets to exist.
SsCalcForm::SsCalcForm(PlanDocument& doc, SsCalculator& store, Prompter& prompter,
                       CalculatorHost& host, QWidget* parent)
    : QDialog(parent), doc_(doc), store_(store), prompter_(prompter), host_(host) {
    setObjectName("ssCalc");
    setWindowTitle("Social Security Calculator");
    buildControls();
    setFormFonts(this);
    adjustSize();
    // The window is fixed at the size its layout asks for and cannot be resized.
    setFixedSize(sizeHint());
    host_.centerOverPlanner(this);

    // The plan's values put through the boxes' checks; their messages come
    // once the window shows (runOpeningChecks).
    const SsInputs in = ssInitialInputs(doc_, openingMessages_);
    // The order must match the Box enum (StartAge, Income, Life, Roi), because the loop indexes
    // boxes_ and inForce_ with i.
    const std::array<std::string, kBoxes> texts{in.startAge, in.income, in.lifeAge, in.roi};
    for (int i = 0; i < kBoxes; ++i) {
        showBoxText(boxes_[i], texts[i]);
        double v = 0;
        // A text that does not read as a number leaves 0 in force for that box.
        inForce_[i] = readBoxNumber(texts[i], v) ? v : 0;
    }
    inflationBox_->setText(QString::fromStdString(in.inflation));
    // The start age is truncated, life expectancy is rounded half-even, and ROI is scaled by ten.
    // For example, 6.5 % puts the ROI bar at 65.
    showSpinValue(bars_[StartAge], static_cast<int>(inForce_[StartAge]));
    showSpinValue(bars_[Life], static_cast<int>(roundHalfEven(inForce_[Life])));
    showSpinValue(bars_[Roi], static_cast<int>(roundHalfEven(10 * inForce_[Roi])));
    makeDefault(calcButton_);
}

SsCalcForm::~SsCalcForm() { delete focusWatch_; }  // before the boxes go (FocusWatch)

void SsCalcForm::buildControls() {
    auto* outer = new QHBoxLayout(this);
    auto* frame = new QFrame(this);
    frame->setObjectName("Frame1");
    frame->setFrameShape(QFrame::StyledPanel);
    auto* left = new QVBoxLayout(frame);
    outer->addWidget(frame);

    // On entering a line edit, FocusWatch selects from the start of its text; on leaving, it runs
    // that box's check through boxLeft.
    focusWatch_ = new FocusWatch(
        this,
        [](QWidget* w) {
            if (auto* box = qobject_cast<QLineEdit*>(w)) selectBoxStart(box);
        },
        [this](QWidget* w) { boxLeft(w); });

    auto* inputs = new QGridLayout;
    left->addLayout(inputs);
    struct Row {
        const char* box;
        const char* caption;
        const char* tip;
        const char* bar;
        int lower, upper;
        int help;
    };
    // The Income row has no bar, so bars_[Income] stays null from its {} initialiser. The ROI
    // bar's range of 0 to 2000 is in tenths of a percent.
    const Row rows[kBoxes] = {
        {"ageTxt", "Social Security Start Age ", "Start Age for your known Social Security Benefit",
         "VScroll1", kSsLowestAge, kSsHighestAge, kSsBoxHelpContext},
        {"amountTxt", "Social Security Income  $",
         "Your known Social Security annual benefit at Start Age in today's dollars", nullptr, 0, 0,
         kSsIncomeHelpContext},
        {"lifeTxt", "Life Expectancy", "Age to which you expect to live", "VScroll2", 63, 200,
         kSsBoxHelpContext},
        {"roiTxt", "Expected ROI  %",
         "Return on Investment you expect to earn during the period you receive Social Security",
         "VScroll3", 0, 2000, kSsBoxHelpContext},
    };
    for (int i = 0; i < kBoxes; ++i) {
        auto* label = new QLabel(rows[i].caption, frame);
        QLineEdit* box = makeNumberBox(frame, rows[i].box, kBoxWidth, rows[i].tip);
        label->setBuddy(box);
        setHelpContext(box, rows[i].help);
        inputs->addWidget(label, i, 0);
        inputs->addWidget(box, i, 1);
        boxes_[i] = box;
        focusWatch_->watch(box);
        // Typing in a box makes Enter mean Calculate Table again.
        connect(box, &QLineEdit::textEdited, this, [this] { makeDefault(calcButton_); });
        if (rows[i].bar != nullptr) {
            QScrollBar* bar = makeSpinBar(frame, rows[i].bar, rows[i].lower, rows[i].upper, 1, 10);
            // Each bar is as tall as its box so it sits in the box's grid row.
            bar->setFixedHeight(box->sizeHint().height());
            setHelpContext(bar, rows[i].help);
            inputs->addWidget(bar, i, 2);
            bars_[i] = bar;
        }
    }
    // A bar writes its value into its box; the ROI bar holds ten times the rate.
    onSpinMoved(bars_[StartAge], this, [this](int v) {
        boxes_[StartAge]->setText(QString::fromStdString(formatMoney(v)));
        makeDefault(calcButton_);
    });
    onSpinMoved(bars_[Life], this, [this](int v) {
        boxes_[Life]->setText(QString::fromStdString(formatMoney(v)));
        makeDefault(calcButton_);
    });
    onSpinMoved(bars_[Roi], this, [this](int v) {
        boxes_[Roi]->setText(QString::fromStdString(formatRate(v / 10.0)));
        makeDefault(calcButton_);
    });

    auto* inflationLabel = new QLabel("Inflation", frame);
    inflationBox_ = makeReadOnlyBox(frame, "Text1", kBoxWidth);
    // The column as wide as the income needs.
    for (QLineEdit* b : boxes_) fitMoneyBox(b);
    fitMoneyBox(inflationBox_);
    inflationBox_->setToolTip("Inflation rate from the Planner");
    {
        // The read-only inflation box takes the tooltip colours so it looks different from the
        // editable boxes.
        QPalette pal = inflationBox_->palette();
        pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
        pal.setColor(QPalette::Text, pal.color(QPalette::ToolTipText));
        inflationBox_->setPalette(pal);
    }
    setHelpContext(inflationBox_, kSsIncomeHelpContext);
    inputs->addWidget(inflationLabel, kBoxes, 0);
    inputs->addWidget(inflationBox_, kBoxes, 1);

    calcButton_ = makeButton(frame, "calcBtn", "Calculate Table",
                             "Calculate table below based on the information above");
    left->addWidget(calcButton_, 0, Qt::AlignLeft);

    buildGrid(left);

    pasteButton_ = makeButton(frame, "pasteBtn", "Paste Selected Values to Planner",
                              "Paste selected Social Security Age and Income values to the planner");
    pasteButton_->setEnabled(false);
    setHelpContext(pasteButton_, kSsPasteHelpContext);
    left->addWidget(pasteButton_, 0, Qt::AlignLeft);

    auto* right = new QVBoxLayout;
    cancelButton_ = makeButton(this, "okBtn", "Cancel");
    helpButton_ = makeButton(this, "helpBtn", "Help");
    agencyButton_ = makeButton(this, "Command1", kSsAgencyCaption);
    // If no agency address is configured, the button stays hidden and Command1_Click cannot be
    // reached.
    agencyButton_->setVisible(!ssCalculatorAddress().empty());
    right->addWidget(cancelButton_);
    right->addWidget(helpButton_);
    right->addWidget(agencyButton_);
    right->addStretch(1);
    outer->addLayout(right);

    connect(calcButton_, &QPushButton::clicked, this, &SsCalcForm::calcBtn_Click);
    connect(pasteButton_, &QPushButton::clicked, this, &SsCalcForm::pasteBtn_Click);
    connect(cancelButton_, &QPushButton::clicked, this, &SsCalcForm::okBtn_Click);
    connect(helpButton_, &QPushButton::clicked, this, &SsCalcForm::helpBtn_Click);
    connect(agencyButton_, &QPushButton::clicked, this, &SsCalcForm::Command1_Click);

    setHelpContext(this, kSsHelpContext);
    installHelpKey(this, [this](int context) { host_.showHelp(context); });
}

void SsCalcForm::buildGrid(QVBoxLayout* layout) {
    // The header labels and the grid are parented to the frame that owns the layout, the same
    // frame as the input boxes.
    QWidget* frame = layout->parentWidget();
    // The two header lines above the grid's columns.
    for (const char* line : {"Start     First Year", "Age      SS Income    Lifetime Benefit"}) {
        layout->addWidget(new QLabel(line, frame));
    }

    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    grid_ = new QTableWidget(kSsRows, kGridColumns, frame);
    grid_->setObjectName("grid1");
    grid_->setToolTip("Select a row to paste to the Planner");
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setFrameShape(QFrame::NoFrame);
    grid_->verticalHeader()->setDefaultSectionSize(kGridRowHeight);
    grid_->verticalHeader()->setMinimumSectionSize(kGridRowHeight);
    // The zero-width column 0 still holds items. The selection and current cell are set on it,
    // while showRow and Paste use columns 1 to 3.
    grid_->setColumnWidth(0, 0);
    grid_->setColumnWidth(1, kGridWidth * 20 / 100);
    grid_->setColumnWidth(2, kGridWidth * 34 / 100);
    // Column 3 takes what remains so the three widths add up to kGridWidth: 300*20/100 = 60,
    // 300*34/100 = 102, and 300 - 60 - 102 = 138.
    grid_->setColumnWidth(3, kGridWidth - kGridWidth * 20 / 100 - kGridWidth * 34 / 100);
    // The fixed size fits exactly kSsRows rows, which is why both scroll bars are turned off.
    grid_->setFixedSize(kGridWidth + 2, kSsRows * kGridRowHeight + 1);
    for (int r = 0; r < kSsRows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(c == 1 ? Qt::AlignLeft | Qt::AlignVCenter
                                          : Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(r, c, item);
        }
    }
    // The grid stays disabled, and Paste with it, until a table has been calculated.
    grid_->setEnabled(false);
    connect(grid_, &QTableWidget::cellClicked, this, [this](int r, int) { grid1_Click(r); });
    row->addWidget(grid_);

    // One fine-tuning bar beside each of rows 0 to 7; row 8 (age 70) has none.
    auto* bars = new QVBoxLayout;
    bars->setSpacing(0);
    bars->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < kSsFineTunedRows; ++i) {
        // Each fine bar runs from 0 to 9 tenths of a year past its row's age. Bar i moves grid row
        // i through fineTuned.
        QScrollBar* bar = makeSpinBar(frame, ("VScroll4_" + std::to_string(i)).c_str(), 0, 9, 1, 1);
        bar->setFixedHeight(kGridRowHeight);
        showSpinValue(bar, kFineBarStart);
        onSpinMoved(bar, this, [this, i](int t) { fineTuned(i, t); });
        bars->addWidget(bar);
        fineBars_[i] = bar;
    }
    // An empty space one row high stands in for the last row, which has no bar. This keeps the bar
    // column as tall as the grid.
    bars->addSpacing(kGridRowHeight);
    row->addLayout(bars);
    row->addStretch(1);
    layout->addLayout(row);
}

void SsCalcForm::makeDefault(QPushButton* button) { button->setDefault(true); }

void SsCalcForm::runOpeningChecks() {
    for (const std::string& message : openingMessages_) tellExclamation(prompter_, message);
    // Clearing the list means a second call shows nothing.
    openingMessages_.clear();
}

BoxCheck SsCalcForm::leaveCheck(Box box) const {
    // Each check gets the box's in-force value so that it can return that value when the entry is
    // refused.
    const std::string text = boxText(boxes_[box]);
    switch (box) {
        case StartAge: return ssStartAgeLeft(text, inForce_[box]);
        case Income: return ssIncomeLeft(text, inForce_[box]);
        case Life: return ssLifeLeft(text, inForce_[box]);
        // Roi and the kBoxes sentinel both fall through to the ROI check after the switch.
        case Roi:
        case kBoxes: break;
    }
    return ssRoiLeft(text, inForce_[Roi]);
}

void SsCalcForm::showLeaveCheck(Box box, const BoxCheck& r) {
    // The message comes first, then the box shows the check's text and its value goes into force,
    // whether or not it was accepted.
    if (!r.check) tellExclamation(prompter_, r.check.message);
    showBoxText(boxes_[box], r.text);
    inForce_[box] = r.value;
    // After a refusal, focus returns to the box and the bar and default button are left unchanged.
    if (!r.check) {
        boxes_[box]->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The bar beside an accepted value follows it (the ROI bar holds ten times the rate).
    if (bars_[box] != nullptr) {
        showSpinValue(bars_[box], static_cast<int>(roundHalfEven(box == Roi ? 10 * r.value : r.value)));
    }
    makeDefault(calcButton_);
}

void SsCalcForm::boxLeft(QWidget* control) {
    // boxIndex gives a negative index for a widget that is not one of the four boxes, and such a
    // widget is ignored.
    const int i = boxIndex(boxes_, control);
    if (i >= 0) showLeaveCheck(static_cast<Box>(i), leaveCheck(static_cast<Box>(i)));
}

void SsCalcForm::calcBtn_Click() {
    // The same field order that ssInitialInputs fills, with inflation last.
    const SsInputs in{boxText(boxes_[StartAge]), boxText(boxes_[Income]), boxText(boxes_[Life]),
                      boxText(boxes_[Roi]), boxText(inflationBox_)};
    const SsCalculator::Outcome out = store_.calculateTable(doc_, in);
    if (!out.check) {
        // Enter reached Calculate Table before the box being edited was
        // checked: the box's own check speaks.
        for (int i = 0; i < kBoxes; ++i) {
            // refusedBox names a box by its object name ("ageTxt", "amountTxt", "lifeTxt" or
            // "roiTxt"). Only the first match is checked.
            if (out.refusedBox == boxes_[i]->objectName().toStdString()) {
                showLeaveCheck(static_cast<Box>(i), leaveCheck(static_cast<Box>(i)));
                return;
            }
        }
        // A refusal that names none of the boxes is only reported, and the grid keeps its old
        // contents.
        tellExclamation(prompter_, out.check.message);
        return;
    }
    const auto rows = store_.table();
    for (int i = 0; i < kSsRows; ++i) showRow(i, rows[i]);
    // After a new calculation every row starts at its whole age, so each fine bar goes back to 0
    // tenths.
    for (QScrollBar* bar : fineBars_) showSpinValue(bar, 0);
    grid_->setEnabled(true);
    // Selecting row 0 gives Paste a row at once, so it can be enabled and made the default.
    grid_->setCurrentCell(0, 0);
    pasteButton_->setEnabled(true);
    makeDefault(pasteButton_);
}

void SsCalcForm::showRow(int row, const SsRow& values) {
    grid_->item(row, 1)->setText(QString::fromStdString(values.age));
    grid_->item(row, 2)->setText(QString::fromStdString(values.firstYear));
    grid_->item(row, 3)->setText(QString::fromStdString(values.lifetime));
}

void SsCalcForm::grid1_Click(int row) {
    // A click anywhere in a row makes that row current through the hidden column, so Paste uses
    // it.
    grid_->setCurrentCell(row, 0);
    makeDefault(pasteButton_);
}

void SsCalcForm::fineTuned(int row, int tenths) {
    grid_->setCurrentCell(row, 0);
    // Only this row is recomputed by the store for the chosen tenths. Moving a bar also selects
    // its row.
    showRow(row, store_.fineTuned(row, tenths));
    makeDefault(pasteButton_);
}

void SsCalcForm::pasteBtn_Click() {
    const int row = grid_->currentRow();
    // With no current row, Paste does nothing.
    if (row < 0) return;
    // The row's shown texts are what gets pasted, so a fine-tuned row pastes its tuned age and
    // income.
    const SsRow values{grid_->item(row, 1)->text().toStdString(),
                       grid_->item(row, 2)->text().toStdString(),
                       grid_->item(row, 3)->text().toStdString()};
    const SsPaste paste = pasteToPlan(doc_, values);
    if (!paste.check) {
        tellExclamation(prompter_, paste.check.message);
        return;
    }
    // The plan holds the age and income and its Social Security event is
    // rebuilt: the Planner shows them and the plan waits for a recalculation.
    host_.setCalc(-1);
    host_.showPlannerBox(PlannerInput::SSAgeTxt, paste.ageText);
    host_.showPlannerBox(PlannerInput::SSIncomeTxt, paste.incomeText);
    // Focus returns to Paste after the Planner's boxes have been updated.
    pasteButton_->setFocus(Qt::OtherFocusReason);
}

// Cancel only hides the form. Its boxes and table stay as they were until the window is loaded
// afresh.
void SsCalcForm::okBtn_Click() { hide(); }

void SsCalcForm::helpBtn_Click() { host_.showHelp(kSsHelpContext); }

void SsCalcForm::Command1_Click() { host_.openWebPage(ssCalculatorAddress()); }

QDialog* SsCalculatorWindow::createForm() {
    // Every load builds a new form around the same store, so the tables outlive the form.
    return new SsCalcForm(doc_, store_, prompter_, host_, parent_);
}

void SsCalculatorWindow::formShown(QDialog* form) {
    // The form here is the one createForm returned, so the cast matches its type. Its opening
    // messages show only after the window is visible.
    static_cast<SsCalcForm*>(form)->runOpeningChecks();
}

}  // namespace kv
