/*
 * Builds the loan calculator dialog: four number boxes, each with a Calc button, plus a read-only
 * annual payment box and a status row. Leaving a box runs that box's rule from loan_calc_rules and
 * writes back the text and value the rule returns. The value goes into inForce_, which a later
 * refusal puts back. A Calc button reads all four boxes, runs one solve rule, writes the answer
 * into its own box and shows Complete. Any edit of a box shows Recalculate again.
 */
#include "calculators/loan_calc_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "calculators/calc_widgets.h"
#include "calculators/calculator_host.h"
#include "calculators/loan_calc_rules.h"
#include "model/format.h"
#include "platform/prompter.h"
#include "platform/window_routines.h"

namespace kv {

namespace {

constexpr int kBoxWidth = 110;

}  // namespace

LoanCalcForm::LoanCalcForm(Prompter& prompter, CalculatorHost& host, QWidget* parent)
    : QDialog(parent), prompter_(prompter), host_(host) {
    setObjectName("loanCalc");
    setWindowTitle("Loan Calculator");
    buildControls();
    setFormFonts(this);

    // The defaults: an amount of 0 at 6.00 % over 12 months, paid at 100 a month.
    const std::array<std::string, kBoxes> texts{formatMoney(0), formatRate(6), formatMoney(12),
                                                formatMoney(100)};
    // These match the texts shown below, so a first refused entry puts back the default value
    // rather than 0.
    inForce_ = {0, 6, 12, 100};
    for (int i = 0; i < kBoxes; ++i) showBoxText(boxes_[i], texts[i]);
    // The annual box is computed from the payment box's text, so it must follow the loop that
    // fills the boxes.
    showAnnualPayment();
    enableCalc(true);

    adjustSize();
    setFixedSize(sizeHint());
    host_.centerOverPlanner(this);
}

LoanCalcForm::~LoanCalcForm() { delete focusWatch_; }  // before the boxes go (FocusWatch)

void LoanCalcForm::buildControls() {
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    outer->addLayout(grid);

    struct Row {
        const char* box;
        const char* button;
        const char* caption;
    };
    const Row rows[kBoxes] = {{"amtTxt", "amtBtn", "Loan Amount  $"},
                              {"rateTxt", "rateBtn", "Annual Interest Rate  %"},
                              {"termTxt", "termBtn", "Term (months)"},
                              {"pmtTxt", "pmtBtn", "Monthly Payment  $"}};
    // Entering a box selects from its start, and leaving it runs boxLeft. The watch is deleted in
    // the destructor, before the boxes.
    focusWatch_ = new FocusWatch(
        this, [](QWidget* w) { selectBoxStart(static_cast<QLineEdit*>(w)); },
        [this](QWidget* w) { boxLeft(w); });
    for (int i = 0; i < kBoxes; ++i) {
        auto* label = new QLabel(rows[i].caption, this);
        QLineEdit* box = makeNumberBox(this, rows[i].box, kBoxWidth);
        label->setBuddy(box);
        auto* calc = makeButton(this, rows[i].button, "Calc", "Calculate this value");
        calc->setFixedWidth(52);
        grid->addWidget(label, i, 0);
        grid->addWidget(box, i, 1);
        grid->addWidget(calc, i, 2);
        boxes_[i] = box;
        calcButtons_[i] = calc;
        focusWatch_->watch(box);
        // Every edit of a box asks for a new calculation.
        connect(box, &QLineEdit::textChanged, this, [this] { enableCalc(true); });
    }
    annualBox_ = makeReadOnlyBox(this, "annTxt", kBoxWidth);
    // The column as wide as the amounts need.
    for (QLineEdit* b : {boxes_[Amount], boxes_[Rate], boxes_[Term], boxes_[Payment], annualBox_}) fitMoneyBox(b);
    grid->addWidget(new QLabel("Annual Payment  $", this), kBoxes, 0);
    grid->addWidget(annualBox_, kBoxes, 1);

    const StatusRow status = addStatusRow(this, outer);
    indicator_ = status.indicator;

    // The Calc buttons are indexed by Box, so each one solves for the box in its own row.
    connect(calcButtons_[Amount], &QPushButton::clicked, this, &LoanCalcForm::amtBtn_Click);
    connect(calcButtons_[Rate], &QPushButton::clicked, this, &LoanCalcForm::rateBtn_Click);
    connect(calcButtons_[Term], &QPushButton::clicked, this, &LoanCalcForm::termBtn_Click);
    connect(calcButtons_[Payment], &QPushButton::clicked, this, &LoanCalcForm::pmtBtn_Click);
    connect(status.help, &QPushButton::clicked, this, &LoanCalcForm::helpBtn_Click);
    // Cancel only hides the dialog, so its inputs are still there at the next showing; only the
    // close box unloads it.
    connect(status.cancel, &QPushButton::clicked, this, &LoanCalcForm::okBtn_Click);

    setHelpContext(this, kLoanHelpContext);
    installHelpKey(this, [this](int context) { host_.showHelp(context); });
}

void LoanCalcForm::enableCalc(bool trueFalse) {
    indicator_->showRecalculate(trueFalse);
    for (QPushButton* b : calcButtons_) b->setEnabled(trueFalse);
}

// setText fires textChanged, which calls enableCalc(true), so any caller that wants Complete must
// disable afterwards.
void LoanCalcForm::writeBox(Box box, const std::string& text, double value) {
    inForce_[box] = value;
    boxes_[box]->setText(QString::fromStdString(text));
}

void LoanCalcForm::showAnnualPayment() {
    annualBox_->setText(QString::fromStdString(loanAnnualPaymentText(boxText(boxes_[Payment]))));
}

// boxIndex gives a negative index for a widget that is not one of the four boxes.
void LoanCalcForm::boxLeft(QWidget* control) {
    const int i = boxIndex(boxes_, control);
    if (i < 0) return;
    const Box box = static_cast<Box>(i);
    const std::string text = boxText(boxes_[box]);
    BoxCheck r;
    switch (box) {
        case Amount: r = loanAmountLeft(text, inForce_[box]); break;
        case Rate: r = loanRateLeft(text, inForce_[box]); break;
        case Term: r = loanTermLeft(text, inForce_[box]); break;
        case Payment: r = loanPaymentLeft(text, inForce_[box]); break;
        case kBoxes: return;
    }
    // A refused entry is still written: the rule's text and value are the value in force or the
    // box's fallback, for example 0 for a negative amount or 1 for a payment of 0.
    if (!r.check) tellExclamation(prompter_, r.check.message);
    writeBox(box, r.text, r.value);
    // Only an accepted payment refreshes the annual box.
    if (box == Payment && r.check) showAnnualPayment();
}

// All four boxes are read even though one of them is about to be overwritten; a read refusal
// leaves every box as it was.
void LoanCalcForm::solve(Box box, SolveResult (*rule)(const LoanValues&)) {
    LoanValues v;
    const Check read = loanValuesFromBoxes(boxText(boxes_[Amount]), boxText(boxes_[Rate]),
                                           boxText(boxes_[Term]), boxText(boxes_[Payment]), v);
    if (!read) {
        tellExclamation(prompter_, read.message);
        return;
    }
    const SolveResult r = rule(v);
    if (!r.check) {
        // The solves' messages have no icon; every box stays as it was.
        prompter_.tell(r.check.message);
        return;
    }
    // An amount of 0 has no rate to find: nothing happens.
    if (!r.writes) return;
    writeBox(box, r.text, r.value);
    if (box == Amount || box == Payment) showAnnualPayment();
    // This must come after writeBox, because the setText in writeBox has just re-enabled the
    // buttons through textChanged.
    enableCalc(false);
}

void LoanCalcForm::amtBtn_Click() { solve(Amount, solveLoanAmount); }

void LoanCalcForm::rateBtn_Click() { solve(Rate, solveLoanRate); }

void LoanCalcForm::termBtn_Click() { solve(Term, solveLoanTerm); }

void LoanCalcForm::pmtBtn_Click() { solve(Payment, solveLoanPayment); }

void LoanCalcForm::helpBtn_Click() { host_.showHelp(kLoanHelpContext); }

void LoanCalcForm::okBtn_Click() { hide(); }

// ReloadingWindow calls this on the first showing and after each close, so every new form starts
// from the constructor's defaults.
QDialog* LoanCalculatorWindow::createForm() { return new LoanCalcForm(prompter_, host_, parent_); }

}  // namespace kv
