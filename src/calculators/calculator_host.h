#pragma once
// What the calculator windows need of the Planner. The Planner implements it;
// tests use a recorder. The calculators change the plan only through their
// rules; this interface lets the Planner show the result and mark the plan
// unsolved.

#include <string>

class QWidget;

namespace kv {

// The Planner boxes a calculator fills: the pre- and post-retirement returns
// (ROI calculator) and the Social Security age and income (Social Security
// calculator's Paste).
enum class PlannerInput { preROITxt, postROITxt, SSAgeTxt, SSIncomeTxt };

class CalculatorHost {
public:
    virtual ~CalculatorHost() = default;

    // The Planner's solved/unsolved switch (setCalc): -1 marks the plan unsolved.
    virtual void setCalc(int flag) = 0;
    // The plan already holds the value behind `box`; the box shows `text`
    // without running its change or leave handling again.
    virtual void showPlannerBox(PlannerInput box, const std::string& text) = 0;
    // Places a calculator window centred over the Planner (centerPopup).
    virtual void centerOverPlanner(QWidget* window) = 0;
    // Opens the help topic of a help-context number, as F1 does.
    virtual void showHelp(int context) = 0;
    // Opens an outside page in the user's web browser.
    virtual void openWebPage(const std::string& address) = 0;
};

}  // namespace kv
