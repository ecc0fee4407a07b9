/*
 * Runs the 72(t) calculator dialog. The constructor lays out five number boxes with Calc buttons,
 * two spin bars, a read-only years box, three method radio buttons and a status row, then fills
 * the boxes from seppLoadBoxes. Any edit of a box runs boxChanged, which keeps the spin bar and
 * years box in step and shows Recalculate. Leaving a box runs its check from sepp_calc_rules.h and
 * stores the checked value in inForce_. A Calc button reads all five boxes, runs the matching
 * solve and passes the outcome to finishSolve, while the chosen method decides which boxes and
 * Calc buttons are enabled.
 */
#include "calculators/sepp_calc_window.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "calculators/calc_widgets.h"
#include "calculators/calculator_host.h"
#include "engine/engine.h"
#include "model/format.h"
#include "platform/outside_pages.h"
#include "platform/prompter.h"
#include "platform/window_routines.h"

namespace kv {

namespace {

// The spin bars hold ten times their box's value.
constexpr int kAgeBarTop = 3500;
// With kAgeBarTop these are the age box's top of 350 and the rate box's top of 20, each times ten,
// so a bar position of 155 stands for 15.5.
constexpr int kRateBarTop = 200;
constexpr int kBoxWidth = 110;

}  // namespace

SeppCalcForm::SeppCalcForm(const Engine& engine, Prompter& prompter, CalculatorHost& host,
                           QWidget* parent)
    : QDialog(parent), engine_(engine), prompter_(prompter), host_(host) {
    setObjectName("seppCalc");
    setWindowTitle("72(t) Calculator");
    buildControls();
    setFormFonts(this);

    // The plan's current age, 5 %, a factor of 15, the tax-deferred balance
    // the last projection left, and the Minimum Distribution payment of those.
    const SeppBoxes b = seppLoadBoxes(engine_);
    // The texts are listed in Box order (Age, Rate, Factor, Balance, Distribution), so texts[i]
    // lands in boxes_[i].
    const std::array<std::string, kBoxes> texts{b.age, b.rate, b.factor, b.balance, b.distribution};
    for (int i = 0; i < kBoxes; ++i) {
        showBoxText(boxes_[i], texts[i]);
        double v = 0;
        // Seeding inForce_ with the loaded value means a refused first entry puts back what the
        // window opened with; a loaded text that is not a number seeds 0.
        inForce_[i] = readBoxNumber(texts[i], v) ? v : 0;
    }
    spinFollowsBox(ageBar_, b.age);
    spinFollowsBox(rateBar_, b.rate);
    yearsBox_->setText(QString::fromStdString(seppYearsText(engine_.doc, b.age)));
    // setChecked does not emit clicked, so methodClick does not run and showMethod is called by
    // hand below.
    minimumOption_->setChecked(true);
    // showMethod ends in enableCalc(true), so the enableCalc(false) that follows must come after
    // it to leave every Calc button disabled.
    showMethod();
    // The distribution shown is the one worked out for these values.
    enableCalc(false);

    adjustSize();
    // The dialog is fixed at the size its layout asks for and cannot be resized.
    setFixedSize(sizeHint());
    minimumOption_->setFocus();
}

SeppCalcForm::~SeppCalcForm() { delete focusWatch_; }  // before the boxes go (FocusWatch)

void SeppCalcForm::buildControls() {
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    outer->addLayout(top);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    top->addLayout(grid);

    // One row per box, in Box order: the object names of the box, its Calc button and its label,
    // the caption, and the help context.
    struct Row {
        const char* box;
        const char* button;
        const char* caption;
        const char* labelName;
        int help;
    };
    const Row rows[kBoxes] = {
        {"ageTxt", "ageBtn", "Beginning Age", "ageLbl", kSeppAgeHelpContext},
        {"iRateTxt", "rateBtn", "Interest Rate  %", "iRateLbl", kSeppRateHelpContext},
        {"factorTxt", "factorBtn", "Annuity Factor", "factorLbl", kSeppRateHelpContext},
        {"balanceTxt", "balanceBtn", "Beginning Account Balance  $", "balanceLbl",
         kSeppAmountHelpContext},
        {"distTxt", "distBtn", "First Year Distribution  $", "Label2", kSeppAmountHelpContext},
    };
    // The watcher's first callback selects the start of a line edit; the second hands the control
    // to boxLeft, which runs that box's check.
    focusWatch_ = new FocusWatch(
        this,
        [](QWidget* w) {
            if (auto* box = qobject_cast<QLineEdit*>(w)) selectBoxStart(box);
        },
        [this](QWidget* w) { boxLeft(w); });
    for (int i = 0; i < kBoxes; ++i) {
        auto* label = new QLabel(rows[i].caption, this);
        label->setObjectName(rows[i].labelName);
        QLineEdit* box = makeNumberBox(this, rows[i].box, kBoxWidth);
        label->setBuddy(box);
        setHelpContext(box, rows[i].help);
        auto* calc = makeButton(this, rows[i].button, "Calc", "Calculate this value");
        calc->setFixedWidth(52);
        grid->addWidget(label, i, 0);
        grid->addWidget(box, i, 1);
        // Column 2 stays free for the spin bars placed beside the age and rate boxes below.
        grid->addWidget(calc, i, 3);
        boxes_[i] = box;
        calcButtons_[i] = calc;
        focusWatch_->watch(box);
        const Box which = static_cast<Box>(i);
        // Every text change, typed, set by a spin bar or written by writeBox, runs boxChanged.
        connect(box, &QLineEdit::textChanged, this, [this, which] { boxChanged(which); });
        if (i == Rate) rateLabel_ = label;
        if (i == Factor) factorLabel_ = label;
        if (i == Distribution) distributionLabel_ = label;
    }
    ageBar_ = makeSpinBar(this, "VScroll7", 0, kAgeBarTop, 1, 10);
    rateBar_ = makeSpinBar(this, "VScroll1", 0, kRateBarTop, 1, 10);
    setHelpContext(ageBar_, kSeppAgeHelpContext);
    setHelpContext(rateBar_, kSeppRateHelpContext);
    for (QScrollBar* bar : {ageBar_, rateBar_}) {
        // Each bar takes the height of a box so it fits within its grid row.
        bar->setFixedHeight(boxes_[Age]->sizeHint().height());
        focusWatch_->watch(bar);
    }
    grid->addWidget(ageBar_, Age, 2);
    grid->addWidget(rateBar_, Rate, 2);
    // Moving a bar writes its value into its box, which then follows as typed.
    onSpinMoved(ageBar_, this, [this](int v) { boxes_[Age]->setText(QString::fromStdString(formatRate(v / 10.0))); });
    onSpinMoved(rateBar_, this, [this](int v) { boxes_[Rate]->setText(QString::fromStdString(formatRate(v / 10.0))); });

    yearsBox_ = makeReadOnlyBox(this, "Label5", kBoxWidth);
    // The column as wide as the balance and the distribution need.
    for (QLineEdit* b : boxes_) fitMoneyBox(b);
    fitMoneyBox(yearsBox_);
    grid->addWidget(new QLabel("Number of Years", this), kBoxes, 0);
    grid->addWidget(yearsBox_, kBoxes, 1);

    auto* methods = new QFrame(this);
    methods->setObjectName("methodFrame");
    methods->setFrameShape(QFrame::StyledPanel);
    auto* ml = new QVBoxLayout(methods);
    minimumOption_ = new QRadioButton("Minimum Distribution", methods);
    minimumOption_->setObjectName("OptionRmd");
    amortizationOption_ = new QRadioButton("Amortization", methods);
    amortizationOption_->setObjectName("OptionAmort");
    annuityOption_ = new QRadioButton("Annuity", methods);
    annuityOption_->setObjectName("OptionAnn");
    auto* group = new QButtonGroup(this);
    for (QRadioButton* o : {minimumOption_, amortizationOption_, annuityOption_}) {
        group->addButton(o);
        ml->addWidget(o);
        setHelpContext(o, kSeppRateHelpContext);
        connect(o, &QRadioButton::clicked, this, &SeppCalcForm::methodClick);
    }
    ml->addStretch(1);
    top->addWidget(methods, 0, Qt::AlignTop);

    ratesButton_ = makeButton(this, "Command1", kSeppRatesCaption);
    // The button stays hidden when seppRatesAddress is empty.
    ratesButton_->setVisible(!seppRatesAddress().empty());
    const StatusRow status = addStatusRow(this, outer, ratesButton_);
    indicator_ = status.indicator;

    connect(calcButtons_[Age], &QPushButton::clicked, this, &SeppCalcForm::ageBtn_Click);
    connect(calcButtons_[Rate], &QPushButton::clicked, this, &SeppCalcForm::rateBtn_Click);
    connect(calcButtons_[Factor], &QPushButton::clicked, this, &SeppCalcForm::factorBtn_Click);
    connect(calcButtons_[Balance], &QPushButton::clicked, this, &SeppCalcForm::balanceBtn_Click);
    connect(calcButtons_[Distribution], &QPushButton::clicked, this, &SeppCalcForm::distBtn_Click);
    connect(status.help, &QPushButton::clicked, this, &SeppCalcForm::helpBtn_Click);
    // The cancel button is wired to okBtn_Click, which only hides the form.
    connect(status.cancel, &QPushButton::clicked, this, &SeppCalcForm::okBtn_Click);
    connect(ratesButton_, &QPushButton::clicked, this, &SeppCalcForm::Command1_Click);

    setHelpContext(this, kSeppHelpContext);
    installHelpKey(this, [this](int context) { host_.showHelp(context); });
}

// Minimum Distribution is the fallback when neither of the other two options is checked.
SeppMethod SeppCalcForm::method() const {
    if (amortizationOption_->isChecked()) return SeppMethod::Amortization;
    if (annuityOption_->isChecked()) return SeppMethod::Annuity;
    return SeppMethod::MinimumDistribution;
}

// Distribution and Balance follow trueFalse alone; Age, Rate and Factor are enabled only when
// trueFalse is true and the method's display allows them.
void SeppCalcForm::enableCalc(bool trueFalse) {
    indicator_->showRecalculate(trueFalse);
    const SeppMethodDisplay d = seppMethodDisplay(method());
    calcButtons_[Distribution]->setEnabled(trueFalse);
    calcButtons_[Balance]->setEnabled(trueFalse);
    calcButtons_[Age]->setEnabled(trueFalse && d.ageCalcEnabled);
    calcButtons_[Rate]->setEnabled(trueFalse && d.rateEnabled);
    calcButtons_[Factor]->setEnabled(trueFalse && d.factorEnabled);
}

void SeppCalcForm::showMethod() {
    const SeppMethodDisplay d = seppMethodDisplay(method());
    // The rate's box, label and bar and the factor's box and label follow the method; their Calc
    // buttons are handled by the enableCalc(true) at the end.
    boxes_[Rate]->setEnabled(d.rateEnabled);
    rateLabel_->setEnabled(d.rateEnabled);
    rateBar_->setEnabled(d.rateEnabled);
    boxes_[Factor]->setEnabled(d.factorEnabled);
    factorLabel_->setEnabled(d.factorEnabled);
    distributionLabel_->setText(QString::fromStdString(d.distributionLabel));
    enableCalc(true);
}

void SeppCalcForm::methodClick() { showMethod(); }

void SeppCalcForm::boxChanged(Box box) {
    const std::string text = boxText(boxes_[box]);
    if (box == Age) {
        spinFollowsBox(ageBar_, text);
        // The years box is recomputed from the raw text on each keystroke, so it goes empty while
        // the age text is not a number.
        yearsBox_->setText(QString::fromStdString(seppYearsText(engine_.doc, text)));
    } else if (box == Rate) {
        spinFollowsBox(rateBar_, text);
    }
    // Any change, even one written by a solve, switches back to Recalculate; finishSolve therefore
    // writes the box before calling enableCalc(false).
    enableCalc(true);
}

void SeppCalcForm::writeBox(Box box, const std::string& text, double value) {
    inForce_[box] = value;
    boxes_[box]->setText(QString::fromStdString(text));
}

void SeppCalcForm::boxLeft(QWidget* control) {
    // Leaving a spin bar checks its box.
    if (control == ageBar_) control = boxes_[Age];
    if (control == rateBar_) control = boxes_[Rate];
    // A negative index means the control is none of the five boxes, so there is nothing to check.
    const int i = boxIndex(boxes_, control);
    if (i < 0) return;
    const Box box = static_cast<Box>(i);
    const std::string text = boxText(boxes_[box]);
    BoxCheck r;
    switch (box) {
        case Age: r = seppAgeLeft(text, inForce_[box]); break;
        case Rate: r = seppRateLeft(text, inForce_[box]); break;
        case Factor: r = seppFactorLeft(text, inForce_[box]); break;
        case Balance:
        case Distribution: r = seppAmountLeft(text, inForce_[box]); break;
        // kBoxes only marks the array size and is never a real box.
        case kBoxes: return;
    }
    if (!r.check) tellExclamation(prompter_, r.check.message);
    // The box is written even on refusal: the rule's text and value (inForce or the range limit)
    // replace the entry and become the new inForce_.
    writeBox(box, r.text, r.value);
    // Only a refused factor takes the focus back to its box.
    if (!r.check && box == Factor) boxes_[Factor]->setFocus(Qt::OtherFocusReason);
}

bool SeppCalcForm::readValues(SeppValues& out) {
    const Check read = seppValuesFromBoxes(boxText(boxes_[Age]), boxText(boxes_[Rate]),
                                           boxText(boxes_[Factor]), boxText(boxes_[Balance]),
                                           boxText(boxes_[Distribution]), out);
    // On refusal `out` is left unchanged and the caller runs no solve.
    if (!read) tellExclamation(prompter_, read.message);
    return read.ok;
}

void SeppCalcForm::finishSolve(Box box, const SolveResult& r) {
    // A search that found no answer still leaves its last try in the box.
    if (r.writes) writeBox(box, r.text, r.value);
    // A failed solve leaves the Calc buttons and Recalculate as they were, after any last try the
    // search wrote.
    if (!r.check) {
        tellExclamation(prompter_, r.check.message);
        return;
    }
    enableCalc(false);
}

void SeppCalcForm::ageBtn_Click() {
    SeppValues v;
    // Each Calc reads the boxes' current texts, not inForce_, so a text typed but not yet left
    // still counts.
    if (readValues(v)) finishSolve(Age, solveSeppAge(method(), v));
}

void SeppCalcForm::rateBtn_Click() {
    SeppValues v;
    if (readValues(v)) finishSolve(Rate, solveSeppRate(v));
}

void SeppCalcForm::factorBtn_Click() {
    SeppValues v;
    if (readValues(v)) finishSolve(Factor, solveSeppFactor(v));
}

void SeppCalcForm::balanceBtn_Click() {
    SeppValues v;
    if (readValues(v)) finishSolve(Balance, solveSeppBalance(method(), v));
}

void SeppCalcForm::distBtn_Click() {
    SeppValues v;
    if (readValues(v)) finishSolve(Distribution, solveSeppDistribution(method(), v));
}

void SeppCalcForm::helpBtn_Click() { host_.showHelp(kSeppHelpContext); }

// Hiding keeps the form and its values for the next show.
void SeppCalcForm::okBtn_Click() { hide(); }

void SeppCalcForm::Command1_Click() { host_.openWebPage(seppRatesAddress()); }

QDialog* SeppCalculatorWindow::createForm() {
    // Each call builds a new form, so its boxes load again from the engine through seppLoadBoxes.
    return new SeppCalcForm(engine_, prompter_, host_, parent_);
}

}  // namespace kv
