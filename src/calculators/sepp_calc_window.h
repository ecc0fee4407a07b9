#pragma once
// The 72(t) calculator window (seppCalc): the beginning age, interest rate,
// annuity factor, beginning balance and first-year distribution of a series
// of substantially equal periodic payments, under the Minimum Distribution,
// Amortization or Annuity method, each worked out from the others by the
// rules of sepp_calc_rules.h. It takes its first values from the plan and the
// last projection and writes nothing back. The Planner and Algorithm Settings
// show it modeless, the Financial Event Wizard modally.

#include <QDialog>
#include <array>

#include "calculators/reloading_window.h"
#include "calculators/sepp_calc_rules.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QLabel;

namespace kv {

class CalculatorHost;
class FocusWatch;
class Prompter;
class StatusIndicator;
struct Engine;

inline constexpr int kSeppHelpContext = 34;
inline constexpr int kSeppAgeHelpContext = 13;
inline constexpr int kSeppRateHelpContext = 31;
inline constexpr int kSeppAmountHelpContext = 15;

// Command1 opens the page of estimated 72(t) interest rates, the build
// setting KV_SEPP_RATES_URL (platform/outside_pages.h); by default the
// federal rates the reasonable rate is tied to. Without an address the
// button is hidden.
inline constexpr const char* kSeppRatesCaption = "IRS Applicable Federal Rates...";

class SeppCalcForm final : public QDialog {
    Q_OBJECT
public:
    SeppCalcForm(const Engine& engine, Prompter& prompter, CalculatorHost& host,
                 QWidget* parent = nullptr);
    ~SeppCalcForm() override;

    // "Recalculate" with the Calc buttons of the method enabled, or
    // "Complete" with all five disabled.
    void enableCalc(bool trueFalse);

private Q_SLOTS:
    void ageBtn_Click();
    void rateBtn_Click();
    void factorBtn_Click();
    void balanceBtn_Click();
    void distBtn_Click();
    void methodClick();
    void helpBtn_Click();
    void okBtn_Click();
    void Command1_Click();

private:
    enum Box { Age, Rate, Factor, Balance, Distribution, kBoxes };

    void buildControls();
    void boxChanged(Box box);
    void boxLeft(QWidget* control);
    // Puts a result into a box as the program does (its change handling runs).
    void writeBox(Box box, const std::string& text, double value);
    // The method display: which controls the method enables, the
    // distribution's label, then "Recalculate".
    void showMethod();
    SeppMethod method() const;
    // The five boxes read for a Calc button; false (message shown) when one
    // holds a text that is not a number.
    bool readValues(SeppValues& out);
    // A solve's outcome: its box written when it has an answer, its message
    // when it failed, "Complete" when it succeeded.
    void finishSolve(Box box, const SolveResult& r);

    const Engine& engine_;
    Prompter& prompter_;
    CalculatorHost& host_;
    FocusWatch* focusWatch_ = nullptr;
    std::array<QLineEdit*, kBoxes> boxes_{};
    std::array<QPushButton*, kBoxes> calcButtons_{};
    // The value each box last held (a refused entry puts it back).
    std::array<double, kBoxes> inForce_{};
    QScrollBar* ageBar_ = nullptr;
    QScrollBar* rateBar_ = nullptr;
    QLabel* rateLabel_ = nullptr;
    QLabel* factorLabel_ = nullptr;
    QLabel* distributionLabel_ = nullptr;
    QLineEdit* yearsBox_ = nullptr;
    QRadioButton* minimumOption_ = nullptr;
    QRadioButton* amortizationOption_ = nullptr;
    QRadioButton* annuityOption_ = nullptr;
    StatusIndicator* indicator_ = nullptr;
    QPushButton* ratesButton_ = nullptr;
};

class SeppCalculatorWindow final : public ReloadingWindow {
public:
    SeppCalculatorWindow(const Engine& engine, Prompter& prompter, CalculatorHost& host,
                         QWidget* parent = nullptr)
        : engine_(engine), prompter_(prompter), host_(host), parent_(parent) {}

protected:
    QDialog* createForm() override;

private:
    const Engine& engine_;
    Prompter& prompter_;
    CalculatorHost& host_;
    QWidget* parent_;
};

}  // namespace kv
