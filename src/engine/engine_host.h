#pragma once
// What the engine needs of the windows. The engine never shows a window: its
// messages, the dismissible warning, the busy state, the progress bar, the
// status text, the chance to repaint, the visibility of the report, graph and
// cover screen, the solved/unsolved switch and the Planner boxes it rewrites all
// go through this one interface. The Planner implements it; an Engine without a
// host (Engine::host == nullptr) runs with no windows at all, every call being
// skipped and every window counting as hidden.

#include <string>
#include <vector>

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
    // Lets the platform process pending events and repaint.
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

// A test double: records every call in order and answers the visibility
// questions from its scripted flags. stepProgress is counted, not recorded, so
// that a long search does not fill the record.
class RecordingEngineHost final : public EngineHost {
public:
    enum class Kind {
        Message,
        Warning,
        SetBusy,
        InitProgress,
        StatusText,
        PendingEvents,
        SetCalc,
        BoxWritten
    };
    struct Call {
        Kind kind;
        std::string text;  // message, warning label, status or box text
        int value = 0;     // icon, busy flag, progress steps, setCalc flag or box
    };

    // Scripted answers.
    bool reportVisible = false;
    bool graphVisible = false;
    bool coverVisible = false;
    // When set with `app`, every warning is closed with "Don't show me this
    // again" ticked, which sets the suppression the warning window would set.
    bool tickDontShowAgain = false;
    AppState* app = nullptr;

    std::vector<Call> calls;
    int progressSteps = 0;

    void showMessage(const std::string& text, EngineIcon icon) override;
    void showWarning(const std::string& label) override;
    void setBusy(bool busy) override;
    void initProgress(int steps) override;
    void stepProgress() override { ++progressSteps; }
    void setStatusText(const std::string& text) override;
    void processPendingEvents() override;
    bool isReportVisible() const override { return reportVisible; }
    bool isGraphVisible() const override { return graphVisible; }
    bool isCoverVisible() const override { return coverVisible; }
    void setCalc(int flag) override;
    void boxWritten(PlannerBox box, const std::string& text) override;

    // The recorded calls of one kind, in order.
    std::vector<Call> callsOf(Kind kind) const;
    // The flags of the setCalc calls, in order.
    std::vector<int> setCalcFlags() const;
    // The text last written into a box; empty when it was never written.
    std::string lastBoxText(PlannerBox box) const;
    bool wasWritten(PlannerBox box) const;
    void clear();
};

}  // namespace kv
