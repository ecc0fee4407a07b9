#pragma once
// What the engine needs of the windows. The engine never shows a window: its
// messages, the dismissible warning, the busy state, the progress bar, the
// status text, the chance to repaint, the visibility of the report, graph and
// cover screen, the solved/unsolved switch and the Planner boxes it rewrites all
// go through this one interface. The Planner implements it; an Engine without a
// host (Engine::host == nullptr) runs with no windows at all, every call being
// skipped and every window counting as hidden.

#include <string>

namespace kv {

struct Engine;
struct AppState;

// The Planner boxes the solver and the recalculation write. The order is the
// order of the Calc buttons beside them, so a button index converts directly.
enum class PlannerBox {
    goalNWTxt,         // Assets at Retirement Age
    retAgeTxt,         // Retirement Age
    preROITxt,         // pre-retirement Return on Investments
    TDContribTxt,      // Tax-Deferred Annual Savings
    TContribTxt,       // Taxable Annual Savings
    TFContribTxt,      // Tax-Free Annual Savings
    postROITxt,        // post-retirement Return on Investments
    postAdjIncomeTxt,  // Other Taxable Income
    deathTxt,          // Life Expectancy
    distStartTxt,      // Distribution Start Age
    goalIncomeTxt,     // Net Retirement Income
    endAssetsTxt,      // Leftover Assets at Death
};

inline constexpr int kCalcButtonCount = 12;  // Calc buttons 0..11

// The icon of a message box; every message box has an OK button and the
// product name as its title.
enum class EngineIcon { None, Exclamation, Information };

class EngineHost {
public:
    virtual ~EngineHost() = default;

    // A message box with an OK button.
    virtual void showMessage(const std::string& text, EngineIcon icon) = 0;
    // The dismissible warning window, shown modal with `label` as its text. Its
    // "Don't show me this again" box sets the plan's hideBorrowWarning or
    // hideIncomeWarning (told apart by the label's last ten characters).
    virtual void showWarning(const std::string& label) = 0;

    // The Planner busy (commands disabled, hourglass) or idle again.
    virtual void setBusy(bool busy) = 0;
    // The status-line progress bar: started for `steps` steps (0 empties it),
    // and advanced by one step.
    virtual void initProgress(int steps) = 0;
    virtual void stepProgress() = 0;
    // The status caption (Label16).
    virtual void setStatusText(const std::string& text) = 0;
    // Lets the platform repaint in the middle of the work. Nothing the user
    // does may start inside it.
    virtual void processPendingEvents() = 0;

    virtual bool isReportVisible() const = 0;
    virtual bool isGraphVisible() const = 0;
    virtual bool isCoverVisible() const = 0;

    // The Planner's solved/unsolved switch: -1 unsolved, 0 solved.
    virtual void setCalc(int flag) = 0;
    // The engine changed the value behind a Planner box; `text` is what the box
    // now shows. Writing a box counts as a change of the plan, so the Planner
    // marks it unsolved until the next setCalc(0).
    virtual void boxWritten(PlannerBox box, const std::string& text) = 0;
};

// The host of an engine, or a silent one when it has none. The silent host
// keeps no state: every call does nothing and every window is hidden.
EngineHost& hostOf(const Engine& e);

class NullEngineHost final : public EngineHost {
public:
    void showMessage(const std::string&, EngineIcon) override {}
    void showWarning(const std::string&) override {}
    void setBusy(bool) override {}
    void initProgress(int) override {}
    void stepProgress() override {}
    void setStatusText(const std::string&) override {}
    void processPendingEvents() override {}
    bool isReportVisible() const override { return false; }
    bool isGraphVisible() const override { return false; }
    bool isCoverVisible() const override { return false; }
    void setCalc(int) override {}
    void boxWritten(PlannerBox, const std::string&) override {}
};

}  // namespace kv
