/*
 * Each engine host call is appended to `calls` as a Call holding its kind, a text and one integer,
 * so tests can check both order and arguments; the query methods filter that single record.
 * showWarning can also act as a user who ticks "Don't show me this again", setting the matching
 * hide flag in the AppState it is given.
 */
#include "support/recording_engine_host.h"

namespace kv {

void RecordingEngineHost::showMessage(const std::string& text, EngineIcon icon) {
    calls.push_back({Kind::Message, text, static_cast<int>(icon)});
}


void RecordingEngineHost::showWarning(const std::string& label) {
    calls.push_back({Kind::Warning, label, 0});
    // The warning is recorded first, so it appears in `calls` even without a suppression; with no
    // tick flag or no app, nothing else happens.
    if (!tickDontShowAgain || app == nullptr) return;
    // The warning window tells its two texts apart by their last ten characters.
    const bool incomeWarning =
        label.size() >= 10 && label.compare(label.size() - 10, 10, "Interview.") == 0;
    // Example: a label ending "...the Interview." matches the ten characters "Interview." and sets
    // hideIncomeWarning; any other label, including one shorter than ten characters, sets
    // hideBorrowWarning.
    if (incomeWarning) {
        app->hideIncomeWarning = true;
    } else {
        app->hideBorrowWarning = true;
    }
}


// The busy flag is stored as 1 or 0 in value.
void RecordingEngineHost::setBusy(bool busy) { calls.push_back({Kind::SetBusy, "", busy ? 1 : 0}); }


void RecordingEngineHost::initProgress(int steps) {
    calls.push_back({Kind::InitProgress, "", steps});
}


void RecordingEngineHost::setStatusText(const std::string& text) {
    calls.push_back({Kind::StatusText, text, 0});
}


void RecordingEngineHost::processPendingEvents() { calls.push_back({Kind::PendingEvents, "", 0}); }


void RecordingEngineHost::setCalc(int flag) { calls.push_back({Kind::SetCalc, "", flag}); }


void RecordingEngineHost::boxWritten(PlannerBox box, const std::string& text) {
    calls.push_back({Kind::BoxWritten, text, static_cast<int>(box)});
}


std::vector<RecordingEngineHost::Call> RecordingEngineHost::callsOf(Kind kind) const {
    std::vector<Call> out;
    for (const Call& c : calls) {
        if (c.kind == kind) out.push_back(c);
    }
    return out;
}


std::vector<int> RecordingEngineHost::setCalcFlags() const {
    std::vector<int> out;
    for (const Call& c : calls) {
        if (c.kind == Kind::SetCalc) out.push_back(c.value);
    }
    return out;
}


// The search runs from the newest call, so a box written twice gives its later text; "" can also
// mean the box was written empty, which wasWritten tells apart.
std::string RecordingEngineHost::lastBoxText(PlannerBox box) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
        if (it->kind == Kind::BoxWritten && it->value == static_cast<int>(box)) return it->text;
    }
    return "";
}


bool RecordingEngineHost::wasWritten(PlannerBox box) const {
    for (const Call& c : calls) {
        if (c.kind == Kind::BoxWritten && c.value == static_cast<int>(box)) return true;
    }
    return false;
}


// Also resets the stepProgress counter, which is kept apart from `calls`; the scripted answers and
// app stay as they were.
void RecordingEngineHost::clear() {
    calls.clear();
    progressSteps = 0;
}

}  // namespace kv
