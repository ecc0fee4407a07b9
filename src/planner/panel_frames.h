#pragma once
// The parts of the Planner's input panel, each owning its frame and the
// switches in it: the Pre-Retirement and Post-Retirement halves, Beginning
// Status, Income Tax and Social Security, and Inflation. The boxes in them
// belong to PlanBoxes; a frame places their rows and turns them on and off
// with the frame. A frame shows what it is told and reports what the user
// chose; the rules live with the panel.

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kv {

class PlanBoxes;

// "Pre-Retirement": the switch, Assets at Retirement, the Retirement Age,
// the return and the three savings, "Deduct Taxes from Savings".
class PreRetirementFrame final : public QWidget {
    Q_OBJECT
public:
    // phaseProbability: the success figure shown beside the switch.
    PreRetirementFrame(PlanBoxes& boxes, QWidget* phaseProbability, QWidget* parent);

    // The switch as the plan holds it, without its Click handling.
    void showSwitch(bool on);
    void showTaxesFromSavings(bool on);
    // The half enabled or disabled with its boxes; its Calc buttons hidden.
    void setHalfEnabled(bool on);
    // Assets at Retirement is an input only while the Post-Retirement half is off.
    void setAssetsAtRetirementInput(bool input);
    // Calc buttons 0..5 shown (the plan unsolved) or hidden.
    void showCalcButtons(bool shown);
    // While the Planner is busy the frame and its switch are disabled.
    void setBusy(bool busy);

Q_SIGNALS:
    void switched(bool on);
    void taxesFromSavingsClicked(bool on);

private:
    PlanBoxes& boxes_;
    QCheckBox* toggle_;
    QGroupBox* frame_;
    QCheckBox* taxesFromSavings_;
};

// "Post-Retirement": the switch, the income, the distribution start with
// "Start Distributions at Retirement", the life expectancy, the leftover
// assets with Consume or Preserve Assets, the return and other income.
class PostRetirementFrame final : public QWidget {
    Q_OBJECT
public:
    PostRetirementFrame(PlanBoxes& boxes, QWidget* phaseProbability, QWidget* parent);

    void showSwitch(bool on);
    void showStartAtRetirement(bool on);
    void showConsumeAssets(bool consume);
    // The half enabled or disabled; its Calc buttons hidden. The distribution
    // start stays off while it follows the retirement age, the life
    // expectancy and the leftover assets while assets are preserved.
    void setHalfEnabled(bool on, bool startsAtRetirement, bool consume);
    // The distribution start row free to type in, or following the retirement age.
    void setDistributionStartFree(bool free);
    void setLifeExpectancyEnabled(bool on);
    void setLeftoverAssetsEnabled(bool on);
    // Calc buttons 6..11 as the unsolved state allows them: the leftover
    // assets and life expectancy only with Consume Assets, the distribution
    // start only while it is free; never Assets at Retirement's.
    void showCalcButtons(bool unsolved, bool startsAtRetirement, bool consume);
    void setBusy(bool busy);

Q_SIGNALS:
    void switched(bool on);
    void startAtRetirementClicked(bool on);
    void consumeAssetsChosen();
    void preserveAssetsChosen();

private:
    PlanBoxes& boxes_;
    QCheckBox* toggle_;
    QGroupBox* frame_;
    QCheckBox* startAtRetirement_;
    QRadioButton* consume_;
    QRadioButton* preserve_;
};

// "Beginning Status": the Plan Date and age with "Make Current", and the three
// starting asset totals.
class BeginningStatusFrame final : public QWidget {
    Q_OBJECT
public:
    BeginningStatusFrame(PlanBoxes& boxes, QWidget* parent);
    void showPlanDate(const QString& text);
    void showAge(const QString& text);
    void setMakeCurrentEnabled(bool on);
    void setBusy(bool busy);

Q_SIGNALS:
    void makeCurrentClicked();

private:
    QGroupBox* frame_;
    QLabel* planDate_;
    QLabel* age_;
    QPushButton* makeCurrent_;
};

// "Income Tax and Social Security": the two tax rates, the Social Security
// age and income, the hidden Roth basis, and the filing status.
class TaxFrame final : public QWidget {
    Q_OBJECT
public:
    TaxFrame(PlanBoxes& boxes, QWidget* parent);
    // 1 Single, 2 Joint, 3 Head of household; shown without Click handling.
    void showFilingStatus(int status);
    void setBusy(bool busy);

Q_SIGNALS:
    void filingStatusChosen(int status);

private:
    QGroupBox* frame_;
    QRadioButton* single_;
    QRadioButton* joint_;
    QRadioButton* headOfHousehold_;
};

// "Inflation": the rate and the dollar mode, with the caption texts beside
// the two options, which switch the mode also while the options are not
// offered (a solved plan without an income).
class InflationFrame final : public QWidget {
    Q_OBJECT
public:
    InflationFrame(PlanBoxes& boxes, QWidget* parent);
    // The option in force, without running the switch.
    void showDollars(bool futureDollars);
    // The two options, and their caption texts, usable or not.
    void setDollarOptionsEnabled(bool options, bool captions);
    void setBusy(bool busy);

Q_SIGNALS:
    // A dollar option chosen, or its caption text clicked: also when the
    // mode chosen is already in force (the plan is then only recalculated).
    void dollarsChosen(bool futureDollars);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* dollarRow(QRadioButton*& option, QLineEdit*& caption, bool future);

    QGroupBox* frame_;
    QRadioButton* todays_ = nullptr;
    QRadioButton* future_ = nullptr;
    QLineEdit* todaysCaption_ = nullptr;
    QLineEdit* futureCaption_ = nullptr;
    bool toggledByPress_ = false;  // the last press on an option changed it
};

}  // namespace kv
