#pragma once
// The Social Security calculator window (ssCalc): from a benefit known for one
// start age, the first-year and lifetime benefits of every start age from 62
// to 70, fine-tuned in tenths of a year, and Paste of a row's age and income
// into the plan. The tables live in an SsCalculator that outlives the window
// (the Interview's "Calculate Best Age" fills it through the engine whether or
// not the window was ever shown); the same store is handed to the window.

#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "calculators/reloading_window.h"
#include "calculators/ss_calc_rules.h"

class QLineEdit;
class QPushButton;
class QScrollBar;
class QTableWidget;
class QVBoxLayout;

namespace kv {

class CalculatorHost;
class FocusWatch;
class Prompter;
struct PlanDocument;

inline constexpr int kSsHelpContext = 40;
inline constexpr int kSsBoxHelpContext = 13;
inline constexpr int kSsIncomeHelpContext = 4;
inline constexpr int kSsPasteHelpContext = 20;

// Command1 opens the Social Security Administration's benefit calculators,
// the build setting KV_SS_CALCULATOR_URL (platform/outside_pages.h); without
// an address the button is hidden.
inline constexpr const char* kSsAgencyCaption = "Social Security Administration...";

class SsCalcForm final : public QDialog {
    Q_OBJECT
public:
    SsCalcForm(PlanDocument& doc, SsCalculator& store, Prompter& prompter, CalculatorHost& host,
               QWidget* parent = nullptr);
    ~SsCalcForm() override;

    // The messages of the start-age, life-expectancy and ROI boxes' checks of
    // the plan's values, shown once the new window shows.
    void runOpeningChecks();

private Q_SLOTS:
    void calcBtn_Click();
    void pasteBtn_Click();
    void grid1_Click(int row);
    void fineTuned(int row, int tenths);
    void okBtn_Click();
    void helpBtn_Click();
    void Command1_Click();

private:
    enum Box { StartAge, Income, Life, Roi, kBoxes };

    void buildControls();
    void buildGrid(QVBoxLayout* layout);
    void boxLeft(QWidget* control);
    BoxCheck leaveCheck(Box box) const;
    // Shows a leave check's outcome: its message (the focus then back in the
    // box), the box's text, and the spin bar of an accepted value.
    void showLeaveCheck(Box box, const BoxCheck& r);
    void showRow(int row, const SsRow& values);
    void makeDefault(QPushButton* button);

    PlanDocument& doc_;
    SsCalculator& store_;
    Prompter& prompter_;
    CalculatorHost& host_;
    FocusWatch* focusWatch_ = nullptr;
    std::array<QLineEdit*, kBoxes> boxes_{};
    // The value each box last held (a refused entry puts it back).
    std::array<double, kBoxes> inForce_{};
    // The spin bars of the start age, life expectancy and ROI (none for the income).
    std::array<QScrollBar*, kBoxes> bars_{};
    QLineEdit* inflationBox_ = nullptr;
    QTableWidget* grid_ = nullptr;
    std::array<QScrollBar*, kSsFineTunedRows> fineBars_{};
    QPushButton* calcButton_ = nullptr;
    QPushButton* pasteButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    QPushButton* agencyButton_ = nullptr;
    std::vector<std::string> openingMessages_;
};

class SsCalculatorWindow final : public ReloadingWindow {
public:
    SsCalculatorWindow(PlanDocument& doc, SsCalculator& store, Prompter& prompter,
                       CalculatorHost& host, QWidget* parent = nullptr)
        : doc_(doc), store_(store), prompter_(prompter), host_(host), parent_(parent) {}

    // The stored tables, also while the window is not loaded.
    SsCalculator& store() { return store_; }

protected:
    QDialog* createForm() override;
    void formShown(QDialog* form) override;

private:
    PlanDocument& doc_;
    SsCalculator& store_;
    Prompter& prompter_;
    CalculatorHost& host_;
    QWidget* parent_;
};

}  // namespace kv
