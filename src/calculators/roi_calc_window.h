#pragma once
// The ROI / Asset Allocation Calculator window (ROIcalc): where the expected
// returns come from, the allocation around one fixed ratio, by a suggestion
// for a risk tolerance or by a search for a target return, its projected
// return, risk and probability, and putting the projected return into the
// Planner as the pre- or post-retirement return. Made on the first showing and
// then only hidden, whatever closes it; its own values (RoiCalcState) last as
// long as the program. The rules are in allocation_search.h and
// roi_calc_rules.h.

#include <QDialog>
#include <QPointer>
#include <array>
#include <string>
#include <vector>

#include "calculators/allocation_search.h"
#include "planner/seams.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSlider;

namespace kv {

class CalculatorHost;
class FocusWatch;
class Prompter;
class TypedText;
struct Engine;
struct RoiActivation;

inline constexpr int kRoiHelpContext = 20;

// The stacked allocation bar: stocks (red) on top of bonds (blue), cash
// (green) the rest, each as its share of the bar's height.
class AllocationBar final : public QWidget {
public:
    explicit AllocationBar(QWidget* parent);
    void setShares(double stockShare, double bondAndStockShare);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double stockShare_ = 0;
    double bondAndStockShare_ = 0;
};

// The risk bar: orange from the bottom for the risk (0..10), pale yellow above.
class RiskBar final : public QWidget {
public:
    explicit RiskBar(QWidget* parent);
    void setShare(double riskShare);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double share_ = 0;
};

class RoiCalcForm final : public QDialog {
    Q_OBJECT
public:
    // `picture` prints or saves the window (none: Print does nothing);
    // `pieChart` is the pie-chart window, told to show a new proposal while
    // it is open (none: nothing to tell).
    RoiCalcForm(Engine& engine, RoiCalcState& state, Prompter& prompter, CalculatorHost& host,
                PictureOutput* picture, PlannerWindow* pieChart, QWidget* parent = nullptr);
    ~RoiCalcForm() override;

    // What the window does each time it becomes the active window: the plan's
    // allocation, the proposed duration, the ROI source, the target, the
    // Planner's switches and the period captions.
    void activation();
    RoiActivation showActivation();
    // Lays the window out for a picture (true) or back for work (false).
    void printFriendly(bool tf);

protected:
    bool event(QEvent* event) override;

private Q_SLOTS:
    void Command1_Click();  // Set pre-ret ROI w/ Projected
    void Command2_Click();  // Set post-ret ROI w/ Projected
    void Command3_Click();  // Help...
    void Command4_Click();  // Print...
    void Command5_Click();  // Find allocation for pre-ret ROI
    void Command6_Click();  // Find allocation for post-ret ROI
    void Command7_Click();  // Close
    void Command8_Click();  // Find Best Allocation
    void Reset_Click();
    void Check1_Click(bool checked);
    void Slider1_Change(int tolerance);

private:
    void buildControls();
    QGroupBox* buildPerformance();
    QGroupBox* buildAllocation();
    QGroupBox* buildReturns();

    // Handlers of the boxes and bars.
    void ratioEdited(AssetClass c, const QString& text);
    void ratioBarMoved(AssetClass c, int value);
    void fixedChosen(AssetClass c);
    void durationEdited(const QString& text);
    void durationBarMoved(int tenths);
    void durationLeft();
    void returnEdited(AssetClass c, const QString& text);
    void returnBarMoved(AssetClass c, int value);
    void returnLeft(AssetClass c);
    void targetEdited(const QString& text);
    void targetLeft();
    void periodChosen(int index);
    void userEnteredChosen();
    void monteCarloChosen();
    void boxEntered(QWidget* control);
    void boxLeft(QWidget* control);

    // Showing the calculator's values (never runs a rule).
    void showRatios();
    void showReturns();
    void showSource();
    void showSuggestion();
    void showDuration();
    void showDurationChange();
    void showPerformance();
    // After a command put a new proposal into the asset mix: everything that
    // shows it, and the pie charts when they are open.
    void showProposal(const std::vector<std::string>& messages);
    void setPlannerRoi(bool pre);

    // A message box of this window. While it (or the print dialog) is open the
    // window is not left for another window, so its return is no activation.
    void tell(const std::string& text);

    QLineEdit* ratioBox(AssetClass c) const { return ratioBoxes_[index(c)]; }
    static int index(AssetClass c) { return static_cast<int>(c) - 1; }

    Engine& e_;
    RoiCalcState& s_;
    Prompter& prompter_;
    CalculatorHost& host_;
    PictureOutput* picture_;
    PlannerWindow* pieChart_;
    TypedText* typed_;  // made before the boxes, so that it lets go of the focus signal before they go
    FocusWatch* focusWatch_ = nullptr;

    // Activation: only a return from another window of the program counts,
    // not one from this window's own message boxes or another program.
    int ownPopups_ = 0;
    bool leftForProgramWindow_ = false;

    QPushButton* printButton_ = nullptr;     // Command4
    QPushButton* helpButton_ = nullptr;      // Command3
    QPushButton* closeButton_ = nullptr;     // Command7
    QPushButton* findPreButton_ = nullptr;   // Command5
    QPushButton* findPostButton_ = nullptr;  // Command6
    QPushButton* setPreButton_ = nullptr;    // Command1
    QPushButton* setPostButton_ = nullptr;   // Command2
    QPushButton* findBestButton_ = nullptr;  // Command8
    QPushButton* resetButton_ = nullptr;     // Reset

    QGroupBox* performanceFrame_ = nullptr;
    QGroupBox* allocationFrame_ = nullptr;
    QGroupBox* returnsFrame_ = nullptr;
    QLineEdit* targetBox_ = nullptr;        // roiTxt
    QLabel* projectedLabel_ = nullptr;      // Label6
    QLabel* riskLabel_ = nullptr;           // Label7
    QLabel* probabilityLabel_ = nullptr;    // Label20
    QLabel* probabilityCaption_ = nullptr;

    std::array<QLineEdit*, 3> ratioBoxes_{};     // stockAATxt, bondAATxt, cashAATxt
    std::array<QScrollBar*, 3> ratioBars_{};     // VScroll1..3
    std::array<QRadioButton*, 3> fixedOptions_{};  // option1, Option2, Option3
    AllocationBar* allocationBar_ = nullptr;
    RiskBar* riskBar_ = nullptr;
    QLineEdit* durationBox_ = nullptr;      // durationTxt
    QScrollBar* durationBar_ = nullptr;     // VScroll4
    QCheckBox* suggestCheck_ = nullptr;     // Check1
    QSlider* toleranceSlider_ = nullptr;    // Slider1
    QLabel* toleranceLabel_ = nullptr;
    QLabel* toleranceScale_ = nullptr;
    QFrame* suggestArea_ = nullptr;

    std::array<QLineEdit*, 3> returnBoxes_{};  // stockROITxt, bondROITxt, cashROITxt
    std::array<QScrollBar*, 3> returnBars_{};  // VScroll7, VScroll6, VScroll5
    std::array<QRadioButton*, 5> periodOptions_{};  // Option4, Option9, Option5, Option6, Option8
    QRadioButton* userOption_ = nullptr;         // Option7
    QRadioButton* monteCarloOption_ = nullptr;   // Option10
};

// The calculator as the Planner sees it: made on the first showing, then only
// shown and hidden. Its own values live here, so they last as long as the program.
class RoiCalculatorWindow final : public PlannerWindow {
public:
    RoiCalculatorWindow(Engine& engine, Prompter& prompter, CalculatorHost& host,
                        PictureOutput* picture, PlannerWindow* pieChart, QWidget* parent = nullptr);
    ~RoiCalculatorWindow() override;
    RoiCalculatorWindow(const RoiCalculatorWindow&) = delete;
    RoiCalculatorWindow& operator=(const RoiCalculatorWindow&) = delete;

    // Shows it in the normal state, in front, and runs its activation.
    void show() override;
    // The calculator only hides itself.
    void close() override;
    bool isVisible() const override;

    // The window once it has been shown; null before.
    RoiCalcForm* form() const { return form_; }
    const RoiCalcState& state() const { return state_; }

private:
    Engine& engine_;
    Prompter& prompter_;
    CalculatorHost& host_;
    PictureOutput* picture_;
    PlannerWindow* pieChart_;
    QWidget* parent_;
    RoiCalcState state_;
    QPointer<RoiCalcForm> form_;
};

}  // namespace kv
