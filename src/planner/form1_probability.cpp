// The Planner's side of the probability analysis and of the tax tables: the
// Probability check box and the phase figures, the search for the monthly
// history files, the tables file read at start-up and the update command.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "engine/engine.h"
#include "engine/history_file.h"
#include "engine/monte_carlo.h"
#include "engine/tax_table_file.h"
#include "model/historical_returns.h"
#include "model/tax_tables.h"
#include "planner/form1.h"
#include "platform/prompter.h"

namespace kv {

std::string historyNotFoundText(const std::vector<std::string>& folders) {
    std::string text = std::string("The monthly history file ") + kHistoryFileName + " was not found";
    for (std::size_t i = 0; i < folders.size(); ++i) text += (i == 0 ? " in " : " or in ") + folders[i];
    return text + ".";
}

std::string tablesCurrentText(int taxTableYear) {
    return "IRS tables and ROI Calculator values are up to date for " + std::to_string(taxTableYear) +
           ".";
}

// ---------------------------------------------------------------------------
// Hosts

bool PlannerProbabilityHost::isPlannerVisible() const { return form_.isVisible(); }

bool PlannerProbabilityHost::askYesNo(const std::string& text) {
    return form_.sv_.prompter.ask(text, PromptIcon::Exclamation, PromptButtons::YesNo) ==
           PromptAnswer::Yes;
}

void PlannerProbabilityHost::seekHistory(ProbabilityState& prob) {
    const std::vector<std::string> folders = form_.historyFolders();
    const HistoryLookup found = loadHistory(prob, folders);
    // A refused file is reported even when a later folder held a good one:
    // the user's own file is the one they expect to be used.
    for (const std::string& message : found.messages) {
        form_.sv_.prompter.tell(message, PromptIcon::Exclamation);
    }
    // Without this the question would come back with no hint of where the
    // file belongs.
    if (!found.loaded && found.messages.empty()) {
        form_.sv_.prompter.tell(historyNotFoundText(folders), PromptIcon::Exclamation);
    }
}

SettingsStore& PlannerProbabilityHost::settings() { return form_.sv_.settings; }

bool PlannerUpdateHost::askYesNo(const std::string& text) {
    return form_.sv_.prompter.ask(text, PromptIcon::Question, PromptButtons::YesNo) == PromptAnswer::Yes;
}

void PlannerUpdateHost::showMessage(const std::string& text, UpdateIcon icon) {
    form_.sv_.prompter.tell(text, icon == UpdateIcon::Information ? PromptIcon::Information
                                                                  : PromptIcon::Critical);
}

void PlannerUpdateHost::setBusy(bool busy) { form_.setBusy(busy); }

// ---------------------------------------------------------------------------
// Data files

std::vector<std::string> Form1::historyFolders() const {
    std::vector<std::string> folders;
    for (const QString& folder : {sv_.dataFolder, sv_.installedDataFolder}) {
        if (folder.isEmpty()) continue;
        const std::string path = folder.toStdString();
        if (folders.empty() || folders.front() != path) folders.push_back(path);
    }
    return folders;
}

void Form1::loadDataFiles() {
    // Tables that an earlier update stored replace the built-in ones; any
    // other file leaves the built-in tables in force.
    if (!sv_.dataFolder.isEmpty()) readTables(doc_, sv_.dataFolder.toStdString());
    // The history is loaded quietly: a file that cannot be used is reported
    // when the analysis is switched on and the history is looked for again.
    loadHistory(e_.prob, historyFolders());
}

// ---------------------------------------------------------------------------
// Probability

void Form1::probChk_Click() {
    probChkClick(e_, probChk_->isChecked(), probHost_);
    // The analysis may have been switched off again (No to the missing-history
    // question); the box shows what is in force, without a second Click.
    {
        const QSignalBlocker block(probChk_);
        probChk_->setChecked(e_.prob.probOn);
    }
    if (!e_.prob.probOn) {
        // Percentages of an analysis that is off would be figures of the plan
        // as it was when it last ran: they are taken down.
        ProbabilityDisplay& d = e_.prob.display;
        d.probTxt = "N/A";
        d.preProbVisible = false;
        d.postProbVisible = false;
    }
    showProbability();
}

void Form1::showProbability() {
    const ProbabilityDisplay& d = e_.prob.display;
    probTxt_->setText(QString::fromStdString(d.probTxt));
    // As the Click handling and setCalc leave it: enabled while the analysis
    // is on and the plan is solved.
    probTxt_->setEnabled(d.probTxtEnabled && doc_.app.planComplete);
    preProbTxt_->setText(QString::fromStdString(d.preProbTxt));
    preProbTxt_->setVisible(d.preProbVisible);
    postProbTxt_->setText(QString::fromStdString(d.postProbTxt));
    postProbTxt_->setVisible(d.postProbVisible);
}

// ---------------------------------------------------------------------------
// Tax tables

TableUpdateOutcome Form1::mnuUpdate_Click() {
    // The command is disabled without these; the file must never land in
    // whatever folder the program happens to run in.
    if (sv_.tablesDownloader == nullptr || sv_.dataFolder.isEmpty()) return TableUpdateOutcome::Unavailable;
    const int yearBefore = doc_.tax.taxTableYear;
    const TableUpdateOutcome outcome =
        updateTables(doc_, sv_.dataFolder.toStdString(),
                     {sv_.settings, sv_.clock, *sv_.tablesDownloader, updateHost_});
    // Asked for by the user, the update always answers, also when there is
    // nothing to fetch.
    if (outcome == TableUpdateOutcome::NotDue || outcome == TableUpdateOutcome::TablesCurrent) {
        sv_.prompter.tell(tablesCurrentText(doc_.tax.taxTableYear), PromptIcon::Information);
    }
    // Under other tables the numbers on the panel no longer fit together.
    if (doc_.tax.taxTableYear != yearBefore) setCalc(-1);
    return outcome;
}

}  // namespace kv
