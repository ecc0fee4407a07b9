/*
 * The ROI / Asset Allocation Calculator's Qt window, built on the rules in roi_calc_rules.h. Each
 * typing, bar move, option click or button first calls a rule function, which changes the Engine's
 * PlanDocument or the RoiCalcState the rules share, and then the show* methods read the new values
 * back into boxes, bars and readouts. Messages are shown only after that redraw. The form keeps
 * only widgets, the leftForProgramWindow_ flag and the ownPopups_ counter, so that its own message
 * boxes and print dialog do not count as leaving the window. RoiCalculatorWindow makes the form on
 * the first show and runs activation on every show.
 */
#include "calculators/roi_calc_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "calculators/calc_widgets.h"
#include "calculators/calculator_host.h"
#include "calculators/roi_calc_rules.h"
#include "engine/engine.h"
#include "platform/typed_text.h"
#include "model/format.h"
#include "model/plan_document.h"
#include "platform/activation_steps.h"
#include "platform/busy_pointer.h"
#include "platform/picture_names.h"
#include "platform/prompter.h"
#include "platform/window_routines.h"

namespace kv {

namespace {

// The grey of the window and its three frames; printFriendly swaps it for white while printing and
// puts it back afterwards.
const QColor kBackground(0xE0, 0xE0, 0xE0);
// The class colours are shared by the row captions, the box text and the segments of the
// allocation bar, so each class looks the same everywhere.
const QColor kStockColor(255, 0, 0);
const QColor kBondColor(0, 0, 255);
const QColor kCashColor(0, 128, 0);
const QColor kRiskColor(255, 128, 0);
// The pale colour covers the part of the risk bar above the risk, so only the risk's share stays
// orange.
const QColor kRiskCover(255, 255, 192);
const QColor kSuggestShade(0xC8, 0xC8, 0xC8);

// The frames build row i from kClasses[i], and the widget arrays are filled in that same order;
// lookups by class go through index(c).
constexpr std::array<AssetClass, 3> kClasses{AssetClass::Stocks, AssetClass::Bonds, AssetClass::Cash};

// Cash falls through the switch to the final return, so every enumerator gets a colour without a
// default label.
QColor classColor(AssetClass c) {
    switch (c) {
        case AssetClass::Stocks: return kStockColor;
        case AssetClass::Bonds: return kBondColor;
        case AssetClass::Cash: break;
    }
    return kCashColor;
}

// Labels paint with WindowText and line edits paint their contents with Text, so both roles are
// set to let one helper colour either kind of widget.
void colorText(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    w->setPalette(p);
}

// Without setAutoFillBackground, a child widget does not paint its Window role, and the colour
// would not show.
void setBackground(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// A box holding only spaces counts as empty, just like an empty box.
bool blank(const QString& text) { return text.trimmed().isEmpty(); }

// The expected-return bars hold ten times the return.
int tenfold(double x) { return static_cast<int>(roundHalfEven(10 * x)); }

// The return is read from doc.mix each time it is needed, so the bars always follow the values in
// force rather than the box text.
float expectedReturn(const PlanDocument& doc, AssetClass c) {
    switch (c) {
        case AssetClass::Stocks: return doc.mix.stockROI;
        case AssetClass::Bonds: return doc.mix.bondROI;
        case AssetClass::Cash: break;
    }
    return doc.mix.cashROI;
}

// One class's row of a frame: its name and box in the class's colour, the
// box's spin bar and "%", from column 0 of `row`.
struct ClassRow {
    QLineEdit* box;
    QScrollBar* bar;
};
// Lays out caption, box, spin bar and "%" in columns 0 to 3 of `row`. The ratio rows pass a barTop
// of 100 with step 1 (whole percents), and the return rows pass 1000 (tenths of a percent, to
// match tenfold).
ClassRow addClassRow(QGridLayout* grid, int row, AssetClass c, const char* caption,
                     const char* boxName, const char* barName, const char* toolTip, int boxWidth,
                     int barTop, int barStep) {
    QWidget* parent = grid->parentWidget();
    auto* label = new QLabel(caption, parent);
    colorText(label, classColor(c));
    QLineEdit* box = makeNumberBox(parent, boxName, boxWidth, toolTip);
    colorText(box, classColor(c));
    QScrollBar* bar = makeSpinBar(parent, barName, 0, barTop, barStep, 10);
    // The bar takes the box's height so that the two line up in the grid row.
    bar->setFixedHeight(box->sizeHint().height());
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    grid->addWidget(bar, row, 2);
    grid->addWidget(new QLabel("%", parent), row, 3);
    return {box, bar};
}

}  // namespace

// ---------------------------------------------------------------------------
// The bars

AllocationBar::AllocationBar(QWidget* parent) : QWidget(parent) {
    setToolTip("Asset allocation");
    // With this fixed size, paintEvent works on an inner area 148 pixels high (one pixel of
    // outline on each side).
    setFixedSize(28, 150);
}

// update() only schedules a repaint, so several calls in a row give a single paint.
void AllocationBar::setShares(double stockShare, double bondAndStockShare) {
    stockShare_ = stockShare;
    bondAndStockShare_ = bondAndStockShare;
    update();
}

// The segments are painted in layers: cash fills the whole bar, bonds cover it from the top down
// to the stocks-and-bonds edge, and stocks cover the top part. For example, with 148 pixels,
// shares of 0.3 and 0.7 give 44 pixels of red, 60 of blue and 44 of green.
void AllocationBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect outer = rect().adjusted(0, 0, -1, -1);
    const QRect inner = outer.adjusted(1, 1, 0, 0);
    const int h = inner.height();
    const auto part = [h](double share) { return static_cast<int>(std::clamp(share, 0.0, 1.0) * h + 0.5); };
    const int stocks = part(stockShare_);
    // Taking the larger value keeps the bond edge from ending above the stock edge, even if
    // bondAndStockShare is below stockShare.
    const int stocksAndBonds = std::max(stocks, part(bondAndStockShare_));
    p.fillRect(inner, kCashColor);
    p.fillRect(QRect(inner.left(), inner.top(), inner.width(), stocksAndBonds), kBondColor);
    p.fillRect(QRect(inner.left(), inner.top(), inner.width(), stocks), kStockColor);
    p.setPen(Qt::black);
    p.drawRect(outer);
}

RiskBar::RiskBar(QWidget* parent) : QWidget(parent) {
    setToolTip("Risk rating (scale of 0 to 10)");
    setFixedSize(20, 150);
}

void RiskBar::setShare(double riskShare) {
    share_ = riskShare;
    update();
}

// For example, with a risk of 3.5 (share 0.35) the cover is (0.65 × 148 + 0.5) = 96 pixels, which
// leaves 52 pixels of orange at the bottom.
void RiskBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect outer = rect().adjusted(0, 0, -1, -1);
    const QRect inner = outer.adjusted(1, 1, 0, 0);
    // The pale cover from the top leaves the risk's share in orange below.
    const int cover = static_cast<int>((1.0 - std::clamp(share_, 0.0, 1.0)) * inner.height() + 0.5);
    p.fillRect(inner, kRiskColor);
    p.fillRect(QRect(inner.left(), inner.top(), inner.width(), cover), kRiskCover);
    p.setPen(Qt::black);
    p.drawRect(outer);
}

// ---------------------------------------------------------------------------
// Building the window

RoiCalcForm::RoiCalcForm(Engine& engine, RoiCalcState& state, Prompter& prompter,
                         CalculatorHost& host, PictureOutput* picture, PlannerWindow* pieChart,
                         QWidget* parent)
    : QDialog(parent), e_(engine), s_(state), prompter_(prompter), host_(host), picture_(picture),
      pieChart_(pieChart), typed_(new TypedText(this)) {
    setObjectName("ROIcalc");
    setWindowTitle("ROI / Asset Allocation Calculator");
    // A fixed border, no maximise button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setBackground(this, kBackground);
    buildControls();
    setFormFonts(this);
    // adjustSize settles the layout first, so the fixed size fits every control.
    adjustSize();
    setFixedSize(sizeHint());
}

RoiCalcForm::~RoiCalcForm() { delete focusWatch_; }  // before the boxes go (FocusWatch)

void RoiCalcForm::buildControls() {
    // The watcher must exist before the frames are built, because each builder calls
    // focusWatch_->watch on its boxes and bars.
    focusWatch_ = new FocusWatch(
        this, [this](QWidget* w) { boxEntered(w); }, [this](QWidget* w) { boxLeft(w); });

    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* commands = new QGridLayout;
    findPreButton_ = makeButton(this, "Command5", "Find allocation for pre-ret ROI",
                                "Find the best asset allocation for your pre-retirement ROI");
    findPostButton_ = makeButton(this, "Command6", "Find allocation for post-ret ROI",
                                 "Find the best asset allocation for your post-retirement ROI");
    setPreButton_ = makeButton(this, "Command1", "Set pre-ret ROI w/ Projected",
                               "Insert this ROI in the Planner as your pre-retirement ROI");
    setPostButton_ = makeButton(this, "Command2", "Set post-ret ROI w/ Projected",
                                "Insert this ROI in the Planner as your post-retirement ROI");
    commands->addWidget(findPreButton_, 0, 0);
    commands->addWidget(findPostButton_, 0, 1);
    commands->addWidget(setPreButton_, 1, 0);
    commands->addWidget(setPostButton_, 1, 1);
    top->addLayout(commands);
    top->addStretch(1);
    printButton_ = makeButton(this, "Command4", "Print...", "Print this form");
    helpButton_ = makeButton(this, "Command3", "Help...", "Show Help");
    closeButton_ = makeButton(this, "Command7", "Close", "Close");
    auto* topButtons = new QVBoxLayout;
    auto* topRow = new QHBoxLayout;
    topRow->addWidget(printButton_);
    topRow->addWidget(helpButton_);
    topRow->addWidget(closeButton_);
    topButtons->addLayout(topRow);
    topButtons->addStretch(1);
    top->addLayout(topButtons);
    outer->addLayout(top);

    auto* body = new QHBoxLayout;
    auto* leftColumn = new QVBoxLayout;
    leftColumn->addWidget(buildPerformance());
    leftColumn->addWidget(buildReturns());
    leftColumn->addStretch(1);
    body->addLayout(leftColumn);
    body->addWidget(buildAllocation());
    outer->addLayout(body);

    // Buttons are connected only after every frame exists, since the handlers redraw widgets in
    // all three frames.
    connect(setPreButton_, &QPushButton::clicked, this, &RoiCalcForm::Command1_Click);
    connect(setPostButton_, &QPushButton::clicked, this, &RoiCalcForm::Command2_Click);
    connect(helpButton_, &QPushButton::clicked, this, &RoiCalcForm::Command3_Click);
    connect(printButton_, &QPushButton::clicked, this, &RoiCalcForm::Command4_Click);
    connect(findPreButton_, &QPushButton::clicked, this, &RoiCalcForm::Command5_Click);
    connect(findPostButton_, &QPushButton::clicked, this, &RoiCalcForm::Command6_Click);
    connect(closeButton_, &QPushButton::clicked, this, &RoiCalcForm::Command7_Click);

    // F1 passes the window's help context to the host, the same path that the Help button takes.
    setHelpContext(this, kRoiHelpContext);
    installHelpKey(this, [this](int context) { host_.showHelp(context); });
}

QGroupBox* RoiCalcForm::buildPerformance() {
    performanceFrame_ = new QGroupBox("Performance", this);
    performanceFrame_->setObjectName("Frame1");
    auto* g = new QGridLayout(performanceFrame_);
    auto* f = performanceFrame_;

    g->addWidget(new QLabel("Target ROI:", f), 0, 0);
    targetBox_ = makeNumberBox(f, "roiTxt", 64, "The ROI you are seeking to achieve");
    focusWatch_->watch(targetBox_);
    connect(targetBox_, &QLineEdit::textEdited, this, &RoiCalcForm::targetEdited);
    g->addWidget(targetBox_, 0, 1);
    g->addWidget(new QLabel("%", f), 0, 2);
    findBestButton_ = makeButton(f, "Command8", "Find Best Allocation",
                                 "Find the best asset allocation for Target ROI");
    connect(findBestButton_, &QPushButton::clicked, this, &RoiCalcForm::Command8_Click);
    g->addWidget(findBestButton_, 0, 3);

    // unitLabel is captured by reference, so after the three readouts it points to the last unit
    // label, the probability row's "%", which the hiding loop below needs.
    QLabel* unitLabel = nullptr;
    auto readout = [f, g, &unitLabel](int row, const char* caption, const char* name, const char* tip,
                                      const char* unit, QLabel*& captionLabel) {
        captionLabel = new QLabel(caption, f);
        auto* value = new QLabel(f);
        value->setObjectName(name);
        value->setToolTip(tip);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        value->setFixedWidth(64);
        g->addWidget(captionLabel, row, 0);
        g->addWidget(value, row, 1);
        unitLabel = new QLabel(unit, f);
        g->addWidget(unitLabel, row, 2);
        return value;
    };
    // The first two rows' captions are not kept; only the probability caption is stored, so that
    // it can be hidden.
    QLabel* caption = nullptr;
    projectedLabel_ = readout(1, "Projected ROI:", "Label6", "The projected ROI for this asset allocation",
                              "%", caption);
    riskLabel_ = readout(2, "Volatility Risk Factor:", "Label7",
                         "The projected risk level due to volatility for this asset allocation over "
                         "this time period",
                         "0-10", caption);
    probabilityLabel_ = readout(3, "Monte Carlo Probability:", "Label20",
                                "The probability of achieving your Target ROI with this asset "
                                "allocation over this time period",
                                "%", probabilityCaption_);
    // The probability stays hidden with its caption and its "%"; the row
    // keeps its place.
    for (QLabel* hidden : {probabilityLabel_, probabilityCaption_, unitLabel}) {
        hidden->setVisible(false);
        QSizePolicy keep = hidden->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        hidden->setSizePolicy(keep);
    }
    // The stretch in the empty column 4 keeps the controls packed to the left.
    g->setColumnStretch(4, 1);
    return performanceFrame_;
}

QGroupBox* RoiCalcForm::buildAllocation() {
    allocationFrame_ = new QGroupBox("Asset Allocation", this);
    allocationFrame_->setObjectName("Frame2");
    auto* f = allocationFrame_;
    auto* v = new QVBoxLayout(f);

    auto* upper = new QHBoxLayout;
    auto* ratios = new QGridLayout;
    ratios->addWidget(new QLabel("Fix", f), 0, 4, Qt::AlignCenter);
    const char* boxNames[3] = {"stockAATxt", "bondAATxt", "cashAATxt"};
    const char* barNames[3] = {"VScroll1", "VScroll2", "VScroll3"};
    const char* optionNames[3] = {"option1", "Option2", "Option3"};
    const char* captions[3] = {"Stocks", "Bonds", "Cash"};
    const char* tips[3] = {"Your asset allocation stock ratio", "Your asset allocation bond ratio",
                           "Your asset allocation cash ratio"};
    // The exclusive group lets only one class be fixed at a time; checking one option unchecks the
    // others.
    auto* fixedGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        const AssetClass c = kClasses[i];
        const ClassRow r = addClassRow(ratios, i + 1, c, captions[i], boxNames[i], barNames[i], tips[i], 48, 100, 1);
        // Entering the box selects its text; leaving it checks nothing more
        // (every change was checked as it was typed).
        focusWatch_->watch(r.box);
        connect(r.box, &QLineEdit::textEdited, this, [this, c](const QString& t) { ratioEdited(c, t); });
        // A bar move is handled as if its value had been typed into the box (see ratioBarMoved).
        onSpinMoved(r.bar, this, [this, c](int value) { ratioBarMoved(c, value); });
        auto* option = new QRadioButton(f);
        option->setObjectName(optionNames[i]);
        option->setToolTip("Make this ratio fixed");
        fixedGroup->addButton(option);
        connect(option, &QRadioButton::clicked, this, [this, c] { fixedChosen(c); });
        ratios->addWidget(option, i + 1, 4, Qt::AlignCenter);
        ratioBoxes_[i] = r.box;
        ratioBars_[i] = r.bar;
        fixedOptions_[i] = option;
    }
    ratios->setRowStretch(4, 1);
    upper->addLayout(ratios);
    upper->addSpacing(12);

    allocationBar_ = new AllocationBar(f);
    upper->addWidget(allocationBar_, 0, Qt::AlignTop);
    upper->addSpacing(12);
    auto* riskColumn = new QVBoxLayout;
    riskColumn->addWidget(new QLabel("Risk", f), 0, Qt::AlignHCenter);
    auto* riskRow = new QHBoxLayout;
    riskBar_ = new RiskBar(f);
    riskRow->addWidget(riskBar_);
    auto* scale = new QVBoxLayout;
    scale->addWidget(new QLabel("High", f));
    scale->addStretch(1);
    scale->addWidget(new QLabel("Medium", f));
    scale->addStretch(1);
    scale->addWidget(new QLabel("Low", f));
    riskRow->addLayout(scale);
    riskColumn->addLayout(riskRow);
    riskColumn->addStretch(1);
    upper->addLayout(riskColumn);
    upper->addStretch(1);
    v->addLayout(upper);

    auto* durationRow = new QHBoxLayout;
    auto* durationLabel = new QLabel("Duration (years until money will be needed)", f);
    durationLabel->setWordWrap(true);
    durationBox_ = makeNumberBox(f, "durationTxt", 64,
                                 "Number of years in this asset allocation (determines risk level)");
    focusWatch_->watch(durationBox_);
    connect(durationBox_, &QLineEdit::textEdited, this, &RoiCalcForm::durationEdited);
    // The bar holds tenths of a year from 0 to 1000 (0 to 100 years), and each step moves it by
    // half a year.
    durationBar_ = makeSpinBar(f, "VScroll4", 0, 1000, 5, 10);
    durationBar_->setFixedHeight(durationBox_->sizeHint().height());
    // The bar is watched as well, so leaving it runs the same duration check as leaving the box.
    focusWatch_->watch(durationBar_);
    onSpinMoved(durationBar_, this, [this](int tenths) { durationBarMoved(tenths); });
    durationRow->addWidget(durationLabel, 1);
    durationRow->addWidget(durationBox_);
    durationRow->addWidget(durationBar_);
    v->addLayout(durationRow);

    suggestArea_ = new QFrame(f);
    suggestArea_->setObjectName("suggestArea");
    setBackground(suggestArea_, kSuggestShade);
    {
        // The disabled tolerance labels stay readable on the shade.
        QPalette pal = suggestArea_->palette();
        pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x70, 0x70, 0x70));
        suggestArea_->setPalette(pal);
    }
    auto* sv = new QVBoxLayout(suggestArea_);
    suggestCheck_ = new QCheckBox("Suggest Asset Allocation", suggestArea_);
    suggestCheck_->setObjectName("Check1");
    suggestCheck_->setToolTip(
        "Let Kestrelvane suggest an asset allocation for the given risk tolerance and years until money is "
        "needed");
    // clicked is emitted only on user action, so the setChecked call in showSuggestion does not
    // run suggestChecked again.
    connect(suggestCheck_, &QCheckBox::clicked, this, &RoiCalcForm::Check1_Click);
    sv->addWidget(suggestCheck_);
    toleranceLabel_ = new QLabel("Risk Tolerance", suggestArea_);
    toleranceLabel_->setAlignment(Qt::AlignHCenter);
    sv->addWidget(toleranceLabel_);
    toleranceSlider_ = new QSlider(Qt::Horizontal, suggestArea_);
    toleranceSlider_->setObjectName("Slider1");
    toleranceSlider_->setToolTip("Your tolerance for risk (influences asset allocation suggestion)");
    toleranceSlider_->setRange(5, 95);
    toleranceSlider_->setSingleStep(1);
    toleranceSlider_->setPageStep(10);
    toleranceSlider_->setTickPosition(QSlider::TicksBelow);
    toleranceSlider_->setTickInterval(10);
    // valueChanged also fires on setValue, which is why showSuggestion blocks the slider's signals
    // while it moves it.
    connect(toleranceSlider_, &QSlider::valueChanged, this, &RoiCalcForm::Slider1_Change);
    sv->addWidget(toleranceSlider_);
    toleranceScale_ = new QLabel(suggestArea_);
    toleranceScale_->setObjectName("toleranceScale");
    toleranceScale_->setText("Low");
    auto* scaleRow = new QHBoxLayout;
    auto* highLabel = new QLabel("High", suggestArea_);
    // This object name is how showSuggestion and printFriendly find the "High" label, since no
    // member holds it.
    highLabel->setObjectName("toleranceHigh");
    scaleRow->addWidget(toleranceScale_);
    scaleRow->addStretch(1);
    scaleRow->addWidget(highLabel);
    sv->addLayout(scaleRow);
    v->addWidget(suggestArea_);

    resetButton_ = makeButton(f, "Reset", "Reset Actual",
                              "Set asset allocation to values you have entered in the Interview");
    connect(resetButton_, &QPushButton::clicked, this, &RoiCalcForm::Reset_Click);
    v->addWidget(resetButton_, 0, Qt::AlignLeft);
    v->addStretch(1);
    return allocationFrame_;
}

QGroupBox* RoiCalcForm::buildReturns() {
    returnsFrame_ = new QGroupBox("Expected ROI Averages for Investment Types", this);
    returnsFrame_->setObjectName("Frame3");
    auto* f = returnsFrame_;
    auto* h = new QHBoxLayout(f);
    auto* boxes = new QGridLayout;
    const char* boxNames[3] = {"stockROITxt", "bondROITxt", "cashROITxt"};
    const char* barNames[3] = {"VScroll7", "VScroll6", "VScroll5"};
    const char* captions[3] = {"Stocks", "Bonds", "Cash"};
    const char* tips[3] = {"Average annual return expected for stocks",
                           "Average annual return expected for bonds",
                           "Average annual return expected for cash (and cash equivalents)"};
    for (int i = 0; i < 3; ++i) {
        const AssetClass c = kClasses[i];
        // A barTop of 1000 lets the bar hold a return of 0 to 100 in tenths of a percent.
        const ClassRow r = addClassRow(boxes, i, c, captions[i], boxNames[i], barNames[i], tips[i], 64, 1000, 1);
        focusWatch_->watch(r.box);
        // Leaving either the box or its bar runs returnLeft for that class.
        focusWatch_->watch(r.bar);
        connect(r.box, &QLineEdit::textEdited, this, [this, c](const QString& t) { returnEdited(c, t); });
        onSpinMoved(r.bar, this, [this, c](int value) { returnBarMoved(c, value); });
        returnBoxes_[i] = r.box;
        returnBars_[i] = r.bar;
    }
    boxes->setRowStretch(3, 1);
    h->addLayout(boxes);

    auto* options = new QVBoxLayout;
    options->setSpacing(2);
    auto* group = new QButtonGroup(this);
    // Option i stands for kPeriodCodes[i]. Its caption is empty until activation writes the texts
    // from periodCaptions.
    const char* periodNames[5] = {"Option4", "Option9", "Option5", "Option6", "Option8"};
    for (int i = 0; i < 5; ++i) {
        auto* o = new QRadioButton(f);
        o->setObjectName(periodNames[i]);
        o->setToolTip("Use statistical averages from this period for expected returns");
        group->addButton(o);
        options->addWidget(o);
        connect(o, &QRadioButton::clicked, this, [this, i] { periodChosen(i); });
        periodOptions_[i] = o;
    }
    userOption_ = new QRadioButton("User-entered", f);
    userOption_->setObjectName("Option7");
    userOption_->setToolTip("Use your own estimates for expected returns");
    group->addButton(userOption_);
    options->addWidget(userOption_);
    connect(userOption_, &QRadioButton::clicked, this, &RoiCalcForm::userEnteredChosen);
    monteCarloOption_ = new QRadioButton("Monte Carlo avg over Duration", f);
    monteCarloOption_->setObjectName("Option10");
    monteCarloOption_->setToolTip("Find averages for your period using Monte Carlo");
    // The option starts hidden and disabled; activation sets only its enabled state, from
    // monteCarloEnabled.
    monteCarloOption_->setVisible(false);
    monteCarloOption_->setEnabled(false);
    // Because it is in the same group, choosing it unchecks the period and user-entered options.
    group->addButton(monteCarloOption_);
    options->addWidget(monteCarloOption_);
    connect(monteCarloOption_, &QRadioButton::clicked, this, &RoiCalcForm::monteCarloChosen);
    options->addWidget(new QLabel("*Inclusive", f));
    h->addLayout(options);
    return returnsFrame_;
}

// ---------------------------------------------------------------------------
// Activation

bool RoiCalcForm::event(QEvent* event) {
    // activeWindow() is null when another program is active, and it is this window while focus
    // only moves between its own boxes; neither case counts as leaving.
    if (event->type() == QEvent::WindowDeactivate) {
        // Another window of the program takes over (not a box of this window,
        // not another program): coming back is an activation.
        QWidget* now = QApplication::activeWindow();
        // ownPopups_ is above zero while this window's message boxes or print dialog are open, so
        // those never trigger an activation when they close.
        leftForProgramWindow_ = ownPopups_ == 0 && now != nullptr && now != this;
    } else if (event->type() == QEvent::WindowActivate && leftForProgramWindow_) {
        leftForProgramWindow_ = false;
        // Its messages wait until the change has been delivered.
        afterActivationChange(*this, true, [this](bool) { activation(); });
    }
    // Every event still reaches QDialog, so normal activation handling goes on as usual.
    return QDialog::event(event);
}

void RoiCalcForm::activation() {
    // The flag is cleared here too, because show() calls activation directly.
    leftForProgramWindow_ = false;
    RoiActivation a;
    // A box the user is typing in keeps the typing until the box is left.
    typed_->keepWhile([this, &a] { a = showActivation(); });
    // The messages come after keepWhile has finished, so every box is already redrawn when they
    // appear.
    for (const std::string& m : a.messages) tell(m);
}

// activate() changes the plan and state first. Duration text goes in before the bar, and the
// period captions before the returns and source. Performance comes last because it reads
// everything above.
RoiActivation RoiCalcForm::showActivation() {
    const RoiActivation a = activate(e_, s_);
    showRatios();
    showBoxText(durationBox_, a.durationText);
    showDuration();
    monteCarloOption_->setEnabled(a.monteCarloEnabled);
    for (std::size_t i = 0; i < periodOptions_.size(); ++i) {
        periodOptions_[i]->setText(QString::fromStdString(a.periodCaptions[i]));
    }
    showReturns();
    showSource();
    showBoxText(targetBox_, a.targetText);
    setPreButton_->setEnabled(a.preButtonsEnabled);
    findPreButton_->setEnabled(a.preButtonsEnabled);
    setPostButton_->setEnabled(a.postButtonsEnabled);
    findPostButton_->setEnabled(a.postButtonsEnabled);
    showSuggestion();
    showPerformance();
    return a;
}

// ---------------------------------------------------------------------------
// Showing the calculator's values

void RoiCalcForm::showRatios() {
    for (AssetClass c : kClasses) {
        const int i = index(c);
        // The box shows the plan's percentage, while the bar shows the state's own ratioBars
        // value.
        showBoxText(ratioBoxes_[i], numberText(classPct(e_.doc, c)));
        showSpinValue(ratioBars_[i], s_.ratioBars[i]);
        // The fixed class's box and bar are disabled.
        const bool fixed = c == s_.fixedClass;
        ratioBoxes_[i]->setEnabled(!fixed);
        ratioBars_[i]->setEnabled(!fixed);
        // setChecked on the fixed option alone is enough, because the exclusive group unchecks the
        // other two; the blocker stops any toggled signals during the change.
        const QSignalBlocker block(fixedOptions_[i]);
        if (fixed) fixedOptions_[i]->setChecked(true);
    }
}

void RoiCalcForm::showReturns() {
    const auto texts = expectedReturnTexts(e_.doc);
    for (AssetClass c : kClasses) {
        const int i = index(c);
        showBoxText(returnBoxes_[i], texts[i]);
        showSpinValue(returnBars_[i], tenfold(expectedReturn(e_.doc, c)));
    }
}

// Maps the ROI source code to its option. 0 chooses "User-entered", 6 chooses Monte Carlo, and any
// other code is looked up in kPeriodCodes; for example, code 5 is index 1, the 1960 option. An
// unknown code leaves the checked option as it was.
void RoiCalcForm::showSource() {
    const int source = e_.doc.mix.roiSource;
    QRadioButton* chosen = nullptr;
    if (source == kRoiUserEntered) chosen = userOption_;
    if (source == kRoiMonteCarlo) chosen = monteCarloOption_;
    for (std::size_t i = 0; i < kPeriodCodes.size(); ++i) {
        if (kPeriodCodes[i] == source) chosen = periodOptions_[i];
    }
    if (chosen == nullptr) return;
    const QSignalBlocker block(chosen);
    chosen->setChecked(true);
}

// Both blockers keep this redraw from feeding back into suggestChecked or riskToleranceMoved; an
// unblocked setValue would run Slider1_Change and start a new proposal.
void RoiCalcForm::showSuggestion() {
    {
        const QSignalBlocker block(suggestCheck_);
        suggestCheck_->setChecked(s_.suggestOn);
    }
    {
        const QSignalBlocker block(toleranceSlider_);
        toleranceSlider_->setValue(s_.riskTolerance);
    }
    toleranceSlider_->setEnabled(s_.suggestOn);
    toleranceLabel_->setEnabled(s_.suggestOn);
    toleranceScale_->setEnabled(s_.suggestOn);
    // The High label is found by object name, because no member holds it.
    if (auto* high = suggestArea_->findChild<QLabel*>("toleranceHigh")) high->setEnabled(s_.suggestOn);
}

// durationTenths is the state's bar value, so the bar follows the duration the rules have taken.
void RoiCalcForm::showDuration() { showSpinValue(durationBar_, s_.durationTenths); }

void RoiCalcForm::showDurationChange() {
    showDuration();
    // A new duration brings a new suggestion, and new Monte Carlo averages
    // when they are the source of the returns.
    showRatios();
    showSuggestion();
    if (e_.doc.mix.roiSource == kRoiMonteCarlo) showReturns();
    showPerformance();
}

// performance() also refreshes mixROI, so this must run after any change to the mix or the
// returns, and before anything that reads the projected return.
void RoiCalcForm::showPerformance() {
    const RoiPerformance p = performance(e_, s_);
    projectedLabel_->setText(QString::fromStdString(p.projectedText));
    riskLabel_->setText(QString::fromStdString(p.riskText));
    probabilityLabel_->setText(QString::fromStdString(p.probabilityText));
    allocationBar_->setShares(p.stockShare, p.bondAndStockShare);
    riskBar_->setShare(p.riskShare);
}

// Redraws the allocation parts after a search, a reset or a change to the suggestion, and then
// shows the messages the rule returned.
void RoiCalcForm::showProposal(const std::vector<std::string>& messages) {
    showRatios();
    showSuggestion();
    showPerformance();
    for (const std::string& m : messages) tell(m);
    // The pie charts show the proposed allocation beside the current one.
    if (pieChart_ != nullptr && pieChart_->isVisible()) pieChart_->show();
}

// The counter brackets the message box, so the deactivation it causes is not taken as leaving for
// another window.
void RoiCalcForm::tell(const std::string& text) {
    ++ownPopups_;
    tellExclamation(prompter_, text);
    --ownPopups_;
}

// ---------------------------------------------------------------------------
// Boxes and bars

void RoiCalcForm::boxEntered(QWidget* control) {
    // selectBoxStart runs only for line edits; entering a bar selects nothing.
    if (auto* box = qobject_cast<QLineEdit*>(control)) selectBoxStart(box);
    // The target box makes Enter run the search.
    if (control == targetBox_) findBestButton_->setDefault(true);
}

// Ratio boxes have no check on leaving. The duration box and bar share one check, and each return
// box and bar shares the check of its class.
void RoiCalcForm::boxLeft(QWidget* control) {
    if (control == durationBox_ || control == durationBar_) {
        durationLeft();
    } else if (control == targetBox_) {
        targetLeft();
    }
    for (AssetClass c : kClasses) {
        if (control == returnBoxes_[index(c)] || control == returnBars_[index(c)]) returnLeft(c);
    }
}

// Every edit goes straight through the ratio rules, so the redraw follows at once, whether the
// value was accepted or not.
void RoiCalcForm::ratioEdited(AssetClass c, const QString& text) {
    const Check k = ratioTyped(e_.doc, s_, c, text.toStdString(), true);
    // A refusal puts the stored ratio back into the box; an accepted one is
    // written back as a whole number, with its balancing partner.
    showRatios();
    showSuggestion();
    showPerformance();
    // The message comes after the redraw, so the box already shows the ratio in force while the
    // message is open.
    if (!k) tell(k.message);
}

void RoiCalcForm::ratioBarMoved(AssetClass c, int value) {
    // The bar's whole-percent value becomes text and takes the same path as typing, for example 40
    // becomes "40".
    const Check k = ratioTyped(e_.doc, s_, c, numberText(value), true);
    showRatios();
    showSuggestion();
    showPerformance();
    if (!k) tell(k.message);
}

// Only the ratios need redrawing: choosing the fixed class enables and disables boxes but changes
// no values.
void RoiCalcForm::fixedChosen(AssetClass c) {
    chooseFixedClass(e_.doc, s_, c);
    showRatios();
}

void RoiCalcForm::durationEdited(const QString& text) {
    QString t = text;
    // An emptied box is written back as zero in the rate format, so the duration becomes 0 at once
    // instead of waiting for the check on leaving.
    if (blank(t)) {
        t = QString::fromStdString(formatRate(0));
        showBoxText(durationBox_, t.toStdString());
    }
    // When durationTyped refuses the text, nothing is redrawn; the box keeps the typing until it
    // is left.
    if (durationTyped(e_, s_, t.toStdString())) showDurationChange();
}

void RoiCalcForm::durationBarMoved(int tenths) {
    // The rule returns the text it took as typed, and the box shows exactly that text, for example
    // 125 tenths gives "12.50".
    showBoxText(durationBox_, kv::durationBarMoved(e_, s_, tenths));
    showDurationChange();
}

void RoiCalcForm::durationLeft() {
    const BoxCheck r = kv::durationLeft(e_, s_, boxText(durationBox_));
    if (!r.check) tell(r.check.message);
    // After a refusal, the text is the duration in force; after an acceptance, it is the new value
    // in "#,##0.00".
    showBoxText(durationBox_, r.text);
    showDurationChange();
}

void RoiCalcForm::returnEdited(AssetClass c, const QString& text) {
    QLineEdit* box = returnBoxes_[index(c)];
    // An emptied box shows zero first, so all three texts read below start with a number.
    if (blank(text)) showBoxText(box, formatRate(0));
    // All three boxes are read because readUserRois takes the whole set of returns at once.
    const std::array<std::string, 3> texts{boxText(returnBoxes_[0]), boxText(returnBoxes_[1]),
                                           boxText(returnBoxes_[2])};
    if (!expectedReturnTyped(e_.doc, texts, c)) return;
    // Only the edited class's bar moves; the other returns are unchanged.
    showSpinValue(returnBars_[index(c)], tenfold(expectedReturn(e_.doc, c)));
    showSource();
    showPerformance();
}

void RoiCalcForm::returnBarMoved(AssetClass c, int value) {
    // For example, a bar value of 72 shows "7.20". Passing `c` as the edited class lets the other
    // boxes, which show rounded returns, keep their exact values.
    showBoxText(returnBoxes_[index(c)], formatRate(value / 10.0));
    readUserRois(e_.doc, {boxText(returnBoxes_[0]), boxText(returnBoxes_[1]), boxText(returnBoxes_[2])}, c);
    showSource();
    showPerformance();
}

void RoiCalcForm::returnLeft(AssetClass c) {
    QLineEdit* box = returnBoxes_[index(c)];
    // The return in force is passed so that a refusal can put it back into the box.
    const BoxCheck r = expectedReturnLeft(boxText(box), expectedReturn(e_.doc, c));
    if (!r.check) tell(r.check.message);
    showBoxText(box, r.text);
}

void RoiCalcForm::targetEdited(const QString& text) {
    // The target follows the typing at once, and the readouts are redrawn with it.
    targetTyped(s_, text.toStdString());
    showPerformance();
}

void RoiCalcForm::targetLeft() {
    const BoxCheck r = kv::targetLeft(s_, boxText(targetBox_));
    if (!r.check) tell(r.check.message);
    showBoxText(targetBox_, r.text);
    // Readouts are redrawn because a refused target returns to the last one accepted.
    showPerformance();
}

void RoiCalcForm::periodChosen(int index) {
    // index 0 to 4 picks the code, for example index 2 gives code 2, the 1969 period. Every code
    // in the table is 1 to 5, so selectPeriod accepts each one.
    selectPeriod(e_.doc, kPeriodCodes[static_cast<std::size_t>(index)]);
    showReturns();
    showSource();
    showPerformance();
}

// Nothing is redrawn: the returns stay as they are, and the clicked option already shows the new
// source.
void RoiCalcForm::userEnteredChosen() { selectUserEntered(e_.doc); }

void RoiCalcForm::monteCarloChosen() {
    // Without history the returns and source stay as they were, so nothing is redrawn.
    if (!selectMonteCarlo(e_, s_)) return;
    showReturns();
    showSource();
    showPerformance();
}

// ---------------------------------------------------------------------------
// Buttons

void RoiCalcForm::Check1_Click(bool checked) {
    // An empty message list is passed because this command produces no messages.
    suggestChecked(e_.doc, s_, checked);
    showProposal({});
}

void RoiCalcForm::Slider1_Change(int tolerance) {
    riskToleranceMoved(e_.doc, s_, tolerance);
    showProposal({});
}

// The duration box is written from s_.duration, the proposed duration that resetActual set.
void RoiCalcForm::Reset_Click() {
    const std::vector<std::string> messages = resetActual(e_, s_);
    showBoxText(durationBox_, formatRate(s_.duration));
    showDuration();
    showProposal(messages);
}

void RoiCalcForm::Command8_Click() {
    // The busy pointer is cleared before showProposal, so it is normal again while the messages
    // are shown.
    BusyPointer busy;
    busy.set(true);
    // The target box's raw text is passed, and calcAssetAlloc reads the target from it.
    const std::vector<std::string> messages = calcAssetAlloc(e_, s_, boxText(targetBox_));
    busy.set(false);
    showProposal(messages);
}

void RoiCalcForm::Command5_Click() {
    BusyPointer busy;
    busy.set(true);
    const std::vector<std::string> messages = findForPreRoi(e_, s_);
    busy.set(false);
    // After the search, the target box shows the Planner's pre-retirement return and the duration
    // box the proposed duration the search used.
    showBoxText(targetBox_, formatRate(e_.doc.plan.preROI));
    showBoxText(durationBox_, formatRate(s_.duration));
    showDuration();
    showProposal(messages);
}

void RoiCalcForm::Command6_Click() {
    BusyPointer busy;
    busy.set(true);
    const std::vector<std::string> messages = findForPostRoi(e_, s_);
    busy.set(false);
    // The post-retirement search sets a duration of half the years of distributions, and the box
    // shows it here.
    showBoxText(targetBox_, formatRate(e_.doc.plan.postROI));
    showBoxText(durationBox_, formatRate(s_.duration));
    showDuration();
    showProposal(messages);
}

void RoiCalcForm::setPlannerRoi(bool pre) {
    // The projected return as the window shows it.
    showPerformance();
    const BoxCheck r = pre ? setPlannerPreRoi(e_) : setPlannerPostRoi(e_);
    if (!r.check) tell(r.check.message);
    // Writing the Planner's box marks the plan unsolved, whatever its check said.
    host_.setCalc(-1);
    // The Planner's box shows r.text: the new value when accepted, or after a refusal whatever
    // text the rule returned.
    host_.showPlannerBox(pre ? PlannerInput::preROITxt : PlannerInput::postROITxt, r.text);
}

void RoiCalcForm::Command1_Click() { setPlannerRoi(true); }

void RoiCalcForm::Command2_Click() { setPlannerRoi(false); }

void RoiCalcForm::Command3_Click() { host_.showHelp(kRoiHelpContext); }

// Close only hides the window; the form and its state stay, and the next show runs activation
// again.
void RoiCalcForm::Command7_Click() { hide(); }

void RoiCalcForm::Command4_Click() {
    // Without a picture output, Print does nothing.
    if (picture_ == nullptr) return;
    std::string path;
    int copies = 1;
    // The print dialog is one of this window's own popups, so closing it does not trigger an
    // activation.
    ++ownPopups_;
    const bool chosen = picture_->choosePrintTarget(this, path, copies);
    --ownPopups_;
    if (!chosen) return;
    printFriendly(true);
    // A chosen path gives a single save to that file. Otherwise the form is printed `copies`
    // times, and at least once.
    if (!path.empty()) {
        picture_->printOrSaveForm(this, pictureTargetPath(path));
    } else {
        for (int i = 0; i < std::max(1, copies); ++i) picture_->printOrSaveForm(this, "");
    }
    printFriendly(false);
}

// Hides the command controls and whitens the backgrounds while tf is true; the second call, with
// false, undoes both. A maximised or minimised window is shown normal first.
void RoiCalcForm::printFriendly(bool tf) {
    if (isMaximized() || isMinimized()) showNormal();
    for (QWidget* w : std::initializer_list<QWidget*>{setPreButton_, setPostButton_, helpButton_,
                                                      printButton_, suggestCheck_, toleranceSlider_,
                                                      resetButton_, toleranceLabel_, toleranceScale_}) {
        w->setVisible(!tf);
    }
    if (auto* high = suggestArea_->findChild<QLabel*>("toleranceHigh")) high->setVisible(!tf);
    // The shaded suggestion area loses its shade; the window and its frames
    // turn white, and the option buttons with them (they have no background
    // of their own).
    const QColor background = tf ? QColor(Qt::white) : kBackground;
    setBackground(suggestArea_, tf ? background : kSuggestShade);
    setBackground(this, background);
    for (QWidget* w : std::initializer_list<QWidget*>{performanceFrame_, allocationFrame_, returnsFrame_}) {
        setBackground(w, background);
    }
    // repaint paints at once rather than scheduling, so the form already has its print colours
    // when it is captured.
    repaint();
}

// ---------------------------------------------------------------------------
// The calculator as the Planner sees it

RoiCalculatorWindow::RoiCalculatorWindow(Engine& engine, Prompter& prompter, CalculatorHost& host,
                                         PictureOutput* picture, PlannerWindow* pieChart,
                                         QWidget* parent)
    : engine_(engine), prompter_(prompter), host_(host), picture_(picture), pieChart_(pieChart),
      parent_(parent) {}

// form_ is read through data(); when the form was never made, the pointer is null and delete does
// nothing.
RoiCalculatorWindow::~RoiCalculatorWindow() { delete form_.data(); }

void RoiCalculatorWindow::show() {
    if (form_ == nullptr) {
        // Loading: the window is made, the cash ratio is the fixed value, the
        // window is centred over the Planner and shown, then activated.
        form_ = new RoiCalcForm(engine_, state_, prompter_, host_, picture_, pieChart_, parent_);
        // The fixed value is taken from the plan's cash percentage before activation, and again
        // afterwards, so it matches the cash ratio that activation leaves in the plan.
        state_.fixedValue = engine_.doc.mix.cashPct;
        host_.centerOverPlanner(form_);
        showInFront(form_);
        form_->activation();
        state_.fixedValue = engine_.doc.mix.cashPct;
        return;
    }
    // Later shows bring the existing form to the front and activate it again, without building a
    // new window.
    showInFront(form_);
    form_->activation();
}

void RoiCalculatorWindow::close() {
    // Closing only hides the form; it is kept for the next show.
    if (form_ != nullptr) form_->hide();
}

// A form that was never made counts as not visible.
bool RoiCalculatorWindow::isVisible() const { return form_ != nullptr && form_->isVisible(); }

}  // namespace kv
