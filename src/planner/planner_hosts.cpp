/*
 * Adapts the Planner to the callback interfaces of the engine, the plan files, the asset list, the
 * probability analysis and the tax-table update. Each host method forwards either to the Planner's
 * services (prompter, warnings, neighbouring windows, settings) or to the Planner's own busy,
 * progress, status and box methods. Each subsystem's icon enum is mapped onto the prompter's
 * icons, and the prompter's answers onto each interface's answer type. The asset host holds a file
 * host and sends the four calls it shares with the plan files through it. The history search takes
 * its folders from historyFolders, which orders the services' data folders.
 */
#include "planner/planner_hosts.h"

#include <QWidget>

#include "engine/history_file.h"
#include "planner/planner.h"
#include "planner/planner_services.h"
#include "planner/rules/planner_rules.h"
#include "platform/activation_steps.h"
#include "platform/prompter.h"
#include "platform/warn_window.h"

namespace kv {

namespace {

// Each of the three engine icons has a matching prompter icon; the return after the switch covers
// any value outside them.
PromptIcon iconOf(EngineIcon icon) {
    switch (icon) {
        case EngineIcon::None: return PromptIcon::None;
        case EngineIcon::Exclamation: return PromptIcon::Exclamation;
        case EngineIcon::Information: return PromptIcon::Information;
    }
    return PromptIcon::None;
}

}  // namespace

// Empty folders are skipped, and the installed folder is dropped when its path equals the one
// already listed, so a shared folder is searched once. With both folders empty the list is empty;
// with only the installed folder set, that folder is the sole entry.
std::vector<std::string> historyFolders(const PlannerServices& sv) {
    std::vector<std::string> folders;
    for (const QString& folder : {sv.dataFolder, sv.installedDataFolder}) {
        if (folder.isEmpty()) continue;
        const std::string path = folder.toStdString();
        if (folders.empty() || folders.front() != path) folders.push_back(path);
    }
    return folders;
}

// ---------------------------------------------------------------------------
// Engine

void PlannerEngineHost::showMessage(const std::string& text, EngineIcon icon) {
    // Engine messages appear as the prompter's message box with the mapped icon.
    planner_.services().prompter.tell(text, iconOf(icon));
}

void PlannerEngineHost::showWarning(const std::string& label) { planner_.services().warnings.showWarning(label); }
void PlannerEngineHost::setBusy(bool busy) { planner_.setBusy(busy); }
void PlannerEngineHost::initProgress(int steps) { planner_.initProgress(steps); }
void PlannerEngineHost::stepProgress() { planner_.stepProgress(); }
void PlannerEngineHost::setStatusText(const std::string& text) { planner_.showStatusText(text); }
// The status text and the progress bar show; nothing else runs inside the
// recalculation (platform/activation_steps.h).
void PlannerEngineHost::processPendingEvents() { letPlatformRepaint(); }

// A report window that was never handed over (null) counts as not visible.
bool PlannerEngineHost::isReportVisible() const {
    const ReportWindow* w = planner_.services().windows.report;
    return w != nullptr && w->isVisible();
}

bool PlannerEngineHost::isGraphVisible() const {
    const PlannerWindow* w = planner_.services().windows.graph;
    return w != nullptr && w->isVisible();
}

// The cover's visibility comes from the Planner's coverShown flag, not from asking a widget.
bool PlannerEngineHost::isCoverVisible() const { return planner_.coverShown(); }
void PlannerEngineHost::setCalc(int flag) { planner_.setCalc(flag); }
// The Planner both shows the text and runs that box's change handling.
void PlannerEngineHost::boxWritten(PlannerBox box, const std::string& text) { planner_.writeBox(box, text); }

// ---------------------------------------------------------------------------
// Plan files and the asset list

void PlannerFileHost::showMessage(const std::string& text, MessageIcon icon) {
    // Only Exclamation keeps an icon; every other file-host icon is shown with none.
    planner_.services().prompter.tell(text, icon == MessageIcon::Exclamation ? PromptIcon::Exclamation
                                                                           : PromptIcon::None);
}

// Only the pointer changes here; unlike setBusy, nothing is routed through the Planner's busy
// state.
void PlannerFileHost::setBusyPointer(bool busy) { planner_.busyPointer().set(busy); }
void PlannerFileHost::beep() { planner_.services().prompter.beep(); }
// Pending edits are finished by leaving the edited box, so a value still being typed is taken in
// before the file operation goes on.
void PlannerFileHost::finishPendingEdits() { planner_.leaveEditedBox(); }

// These four calls go through the contained file host, so asset-list messages, the beep and the
// busy pointer behave exactly as the plan files' do.
void PlannerAssetHost::showMessage(const std::string& text, MessageIcon icon) { files_.showMessage(text, icon); }
void PlannerAssetHost::setBusyPointer(bool busy) { files_.setBusyPointer(busy); }
void PlannerAssetHost::beep() { files_.beep(); }
void PlannerAssetHost::finishPendingEdits() { files_.finishPendingEdits(); }

ReplaceAnswer PlannerAssetHost::askReplaceAssets(const std::string& text) {
    // Yes maps to replacing the list and No to appending to it; Cancel and any other answer map to
    // Cancel.
    switch (planner_.services().prompter.ask(text, PromptIcon::Question, PromptButtons::YesNoCancel)) {
        case PromptAnswer::Yes: return ReplaceAnswer::Replace;
        case PromptAnswer::No: return ReplaceAnswer::Append;
        default: return ReplaceAnswer::Cancel;
    }
}

bool PlannerAssetHost::askOverwrite(const std::string& text) {
    // Only an Ok answer returns true.
    return planner_.services().prompter.ask(text, PromptIcon::Question, PromptButtons::OkCancel) == PromptAnswer::Ok;
}

void PlannerAssetHost::showInterviewAssetsPage() {
    // Without an Interview window the request does nothing.
    if (InterviewWindow* interview = planner_.services().windows.interview) interview->selectAssetsTab();
}

// ---------------------------------------------------------------------------
// Probability

bool PlannerProbabilityHost::isPlannerVisible() const { return planner_.window()->isVisible(); }

// The question uses the Exclamation icon with Yes and No buttons; only Yes returns true.
bool PlannerProbabilityHost::askYesNo(const std::string& text) {
    return planner_.services().prompter.ask(text, PromptIcon::Exclamation, PromptButtons::YesNo) ==
           PromptAnswer::Yes;
}

void PlannerProbabilityHost::seekHistory(ProbabilityState& prob) {
    Prompter& prompter = planner_.services().prompter;
    const std::vector<std::string> folders = historyFolders(planner_.services());
    // loadHistory tries the folders in historyFolders' order and fills prob; it returns whether a
    // file loaded, plus any messages.
    const HistoryLookup found = loadHistory(prob, folders);
    // A refused file is reported even when a later folder held a good one:
    // the user's own file is the one they expect to be used.
    for (const std::string& message : found.messages) prompter.tell(message, PromptIcon::Exclamation);
    // Without this the question would come back with no hint of where the
    // file belongs.
    if (!found.loaded && found.messages.empty()) prompter.tell(historyNotFoundText(folders), PromptIcon::Exclamation);
}

SettingsStore& PlannerProbabilityHost::settings() { return planner_.services().settings; }

// ---------------------------------------------------------------------------
// Tax-table update

bool PlannerUpdateHost::askYesNo(const std::string& text) {
    return planner_.services().prompter.ask(text, PromptIcon::Question, PromptButtons::YesNo) == PromptAnswer::Yes;
}

void PlannerUpdateHost::showMessage(const std::string& text, UpdateIcon icon) {
    // Information keeps its icon; every other update icon is shown as Critical.
    planner_.services().prompter.tell(text, icon == UpdateIcon::Information ? PromptIcon::Information
                                                                           : PromptIcon::Critical);
}

// The update's busy state goes through the Planner's setBusy, the same as the engine's.
void PlannerUpdateHost::setBusy(bool busy) { planner_.setBusy(busy); }

}  // namespace kv
