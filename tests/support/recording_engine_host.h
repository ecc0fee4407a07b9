#pragma once
// The engine's host as a recorder with scripted answers.

#include <string>
#include <vector>

#include "engine/engine_host.h"
#include "model/records.h"

namespace kv {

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
