#pragma once
// The loan calculator window (loanCalc): a loan's amount, annual rate, term in
// months and monthly payment, each worked out from the other three by the
// rules of loan_calc_rules.h. It reads nothing of the plan and writes nothing
// into it. The Planner shows it modeless, the Financial Event Wizard modally.

#include <QDialog>
#include <array>

#include "calculators/reloading_window.h"

class QLineEdit;
class QPushButton;

namespace kv {

class CalculatorHost;
class FocusWatch;
class Prompter;
class StatusIndicator;
struct LoanValues;
struct SolveResult;

inline constexpr int kLoanHelpContext = 34;

class LoanCalcForm final : public QDialog {
    Q_OBJECT
public:
    LoanCalcForm(Prompter& prompter, CalculatorHost& host, QWidget* parent = nullptr);
    ~LoanCalcForm() override;

    // "Recalculate" with the four Calc buttons enabled, or "Complete" with them disabled.
    void enableCalc(bool trueFalse);

private Q_SLOTS:
    void amtBtn_Click();
    void rateBtn_Click();
    void termBtn_Click();
    void pmtBtn_Click();
    void helpBtn_Click();
    void okBtn_Click();

private:
    enum Box { Amount, Rate, Term, Payment, kBoxes };

    void buildControls();
    void boxLeft(QWidget* control);
    // Puts a result into a box as the program does (its change handling runs).
    void writeBox(Box box, const std::string& text, double value);
    void showAnnualPayment();
    // A Calc button: the four boxes read (a box that holds no number is
    // refused with its message), the rule's answer written into `box`.
    void solve(Box box, SolveResult (*rule)(const LoanValues&));

    Prompter& prompter_;
    CalculatorHost& host_;
    FocusWatch* focusWatch_ = nullptr;
    std::array<QLineEdit*, kBoxes> boxes_{};
    std::array<QPushButton*, kBoxes> calcButtons_{};
    // The value each box last held (a refused entry puts it back).
    std::array<double, kBoxes> inForce_{};
    QLineEdit* annualBox_ = nullptr;
    StatusIndicator* indicator_ = nullptr;
};

class LoanCalculatorWindow final : public ReloadingWindow {
public:
    LoanCalculatorWindow(Prompter& prompter, CalculatorHost& host, QWidget* parent = nullptr)
        : prompter_(prompter), host_(host), parent_(parent) {}

protected:
    QDialog* createForm() override;

private:
    Prompter& prompter_;
    CalculatorHost& host_;
    QWidget* parent_;
};

}  // namespace kv
