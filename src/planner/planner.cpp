#include "planner/planner.h"

#include <QCoreApplication>
#include <QDir>
#include <cmath>

#include "engine/engine.h"
#include "engine/history_file.h"
#include "engine/life_expectancy.h"
#include "engine/money_rules.h"
#include "engine/plan_rules.h"
#include "engine/recalc.h"
#include "engine/tax_table_file.h"
#include "model/format.h"
#include "model/historical_returns.h"
#include "model/plan_document.h"
#include "model/settings_store.h"
#include "model/tax_tables.h"
#include "planner/command_bar.h"
#include "planner/cover_screen.h"
#include "planner/events_list.h"
#include "planner/file_commands.h"
#include "planner/input_panel.h"
#include "planner/main_window.h"
#include "planner/planner_hosts.h"
#include "planner/planner_services.h"
#include "planner/probability_view.h"
#include "planner/rules/box_table.h"
#include "planner/rules/planner_rules.h"
#include "planner/startup.h"
#include "planner/status_strip.h"
#include "planner/window_commands.h"
#include "platform/desktop_launcher.h"
#include "platform/help_service.h"
#include "platform/outside_pages.h"
#include "platform/prompter.h"
#include "platform/window_routines.h"

namespace kv {

namespace {

constexpr const char* kVersionKey = "Version";

}  // namespace

Planner::Planner(Engine& engine, PlannerServices& services, QObject* parent)
    : QObject(parent),
      e_(engine),
      sv_(services),
      engineHost_(std::make_unique<PlannerEngineHost>(*this)),
      fileHost_(std::make_unique<PlannerFileHost>(*this)),
      assetHost_(std::make_unique<PlannerAssetHost>(*this)),
      probabilityHost_(std::make_unique<PlannerProbabilityHost>(*this)),
      updateHost_(std::make_unique<PlannerUpdateHost>(*this)),
      files_(std::make_unique<FileCommands>(*this)),
      windowCommands_(std::make_unique<WindowCommands>(*this)) {
    e_.host = engineHost_.get();
}

void Planner::attach(const PlannerParts& parts) {
    parts_.emplace(parts);
    InputPanel& panel = parts_->panel;
    connect(&panel, &InputPanel::calcClicked, this, &Planner::calculate);
    connect(&panel, &InputPanel::makeCurrentClicked, this, &Planner::makeCurrentClicked);
    connect(&panel, &InputPanel::dollarsChosen, this, [this](bool future) { selectDollars(future); });
    connect(&panel, &InputPanel::probabilitySwitched, this, &Planner::probabilitySwitched);
    connect(&parts_->cover, &CoverScreen::newPlanClicked, this, [this] { files_->newPlan(); });
    connect(&parts_->cover, &CoverScreen::openPlanClicked, this, [this] { files_->open(); });
    connectCommands();
    parts_->commands.showAvailability(sv_.windows, sv_.tablesDownloader != nullptr && !sv_.dataFolder.isEmpty());
    parts_->cover.setCommandsEnabled(true, sv_.windows.newPlanScreen != nullptr);
}

void Planner::setWindows(const NeighbourWindows& windows) {
    sv_.windows = windows;
    parts_->panel.events().setEditor(windows.eventEditor);
    parts_->commands.showAvailability(sv_.windows, sv_.tablesDownloader != nullptr && !sv_.dataFolder.isEmpty());
    parts_->cover.setCommandsEnabled(true, sv_.windows.newPlanScreen != nullptr);
}

Planner::~Planner() {
    if (e_.host == engineHost_.get()) e_.host = nullptr;
}

PlanDocument& Planner::doc() { return e_.doc; }

void Planner::connectCommands() {
    CommandBar& c = parts_->commands;
    FileCommands* files = files_.get();
    WindowCommands* w = windowCommands_.get();
    const NeighbourWindows& windows = sv_.windows;
    c.onCommand("mnuNew", this, [files] { files->newPlan(); });
    c.onCommand("mnuOpen", this, [files] { files->open(); });
    c.onCommand("mnuSave", this, [files] { files->save(); });
    c.onCommand("mnuSaveAs", this, [files] { files->saveAs(); });
    c.onCommand("mnuImport", this, [files] { files->importAssets(); });
    c.onCommand("mnuExport", this, [files] { files->exportAssets(); });
    c.onCommand("mnuPrint", this, [files] { files->print(); });
    c.onCommand("mnuExit", this, [files] { files->exit(); });
    c.onCommand("mnuInterview", this, [w] { w->showInterview(); });
    c.onCommand("mnuROICalc", this, [w, &windows] { w->showCalculator(windows.roiCalc, true); });
    c.onCommand("mnuLoanCalc", this, [w, &windows] { w->showCalculator(windows.loanCalc, false); });
    c.onCommand("mnuSeppCalc", this, [w, &windows] { w->showCalculator(windows.seppCalc, false); });
    c.onCommand("mnuSSCalc", this, [w, &windows] { w->showCalculator(windows.ssCalc, false); });
    c.onCommand("mnuCalc", this, [w] { w->startDesktopCalculator(); });
    c.onCommand("mnuSettings", this, [w] { w->showSettings(); });
    c.onCommand("mnuClient", this, [w] { w->showClientDetail(); });
    c.onCommand("mnuInfo", this, [w] { w->showConsultantDetail(); });
    c.onCommand("mnuReport", this, [w, &windows] { w->showBusy(windows.report); });
    c.onCommand("mnuGraph", this, [w, &windows] { w->showBusy(windows.graph); });
    c.onCommand("mnuPieChart", this, [w] { w->showPieChart(); });
    c.onCommand("mnuHelpHelp", this, [w] { w->showHelpContents(); });
    c.onCommand("mnuUpdate", this, [w] { w->updateTables(); });
    c.onCommand("mnuAbout", this, [w] { w->showAbout(); });
    c.onCommand("mnuWebsite", this, [w] { w->openWebsite(); });
}

// ---------------------------------------------------------------------------
// Start-up

void Planner::start(const std::string& commandLine) {
    PlanDocument& d = doc();
    loadDefaultTaxTables(d);
    loadRiskArrays(d.hist);
    loadDataFiles();

    initDefs();
    d.app.planChanged = false;

    startUpVersionCheck();
    files_->openFromCommandLine(commandLine);

    saveSettingCompat(sv_.settings, kVersionKey, d.app.versionText);
}

void Planner::loadDataFiles() {
    // Tables that an earlier update stored replace the built-in ones; any
    // other file leaves the built-in tables in force.
    if (!sv_.dataFolder.isEmpty()) readTables(doc(), sv_.dataFolder.toStdString());
    // The history is loaded quietly: a file that cannot be used is reported
    // when the analysis is switched on and the history is looked for again.
    loadHistory(e_.prob, historyFolders(sv_));
}

void Planner::startUpVersionCheck() {
    const QString marker = sv_.dataFolder.isEmpty() ? QString() : sv_.dataFolder + "/" + kMarkerFileName;
    const std::string& version = doc().app.versionText;
    switch (versionCheck(sv_.settings, marker, version)) {
        case StartPrompt::Welcome:
            if (sv_.prompter.ask(welcomePromptText(version), PromptIcon::None, PromptButtons::YesNo) ==
                PromptAnswer::Yes) {
                showHelpTopic(2);
            }
            break;
        case StartPrompt::WhatChanged:
            if (sv_.prompter.ask(whatChangedPromptText(version), PromptIcon::None, PromptButtons::YesNo) ==
                PromptAnswer::Yes) {
                showHelpTopic(28);
            }
            break;
        case StartPrompt::None: break;
    }
}

// ---------------------------------------------------------------------------
// The solved and unsolved state

void Planner::setCalc(int flag) { setCalc(flag, false); }

void Planner::setCalc(int flag, bool repaint) {
    PlanDocument& d = doc();
    const bool unsolved = flag != 0;
    const bool solved = !unsolved;
    parts_->panel.showCalcButtons(unsolved);

    const Plan& p = d.plan;
    const bool someYears = p.yearsToRet > 0 || d.controls.postToggle == 1;
    const bool graph = solved && p.distStartAssets > 0 && someYears;
    const bool report = solved && p.goalIncome > 0 && someYears;
    // A window not built yet keeps its command disabled.
    parts_->commands.setGraphAndReportEnabled(graph && sv_.windows.graph != nullptr,
                                             report && sv_.windows.report != nullptr);
    parts_->panel.setDollarOptionsEnabled(solved && p.goalIncome > 0, solved);
    parts_->panel.probability().setFigureEnabled(solved && e_.prob.probOn);

    // Every change marks the plan changed, also one made while it is
    // unsolved already: after an unsolved plan was saved, the next edit
    // must again bring the save-changes prompt, or it would be lost.
    if (unsolved) d.app.planChanged = true;

    // Nothing more to do when the state does not change, unless a solve
    // failed: its unsolved state is shown again.
    if (d.app.planComplete == solved && !repaint) return;

    if (unsolved) {
        parts_->status.showUnsolved();
    } else {
        parts_->status.showSolved(e_.st.borrowed);
        ++d.app.recalcCount;
    }
    if (sv_.windows.report != nullptr) sv_.windows.report->setEnabled(solved);
    if (sv_.windows.graph != nullptr) sv_.windows.graph->setDollarsEnabled(solved);
    d.app.planComplete = solved;
    initProgress(0);
}

void Planner::show(const CalcResult& result) {
    if (result.failed) setCalc(-1, true);
    parts_->panel.showDollarAmounts();
}

void Planner::recalculate() { show(calcGoal(e_)); }

void Planner::calculate(int index) {
    // A Calc solves the plan the boxes show.
    finishEditing();
    show(calcButton(e_, index));
}

// ---------------------------------------------------------------------------
// A new plan and its display

void Planner::initDefs() {
    PlanDocument& d = doc();
    // The records of a new plan: name, path, dates and ages, rates, amounts,
    // both halves of the panel on, Consume Assets, Joint, the events table,
    // the expected returns, the algorithm settings, the Interview answers
    // and the asset-list name tables.
    applyNewPlanDefaults(d, sv_.clock.today(), [](float age) { return lifeExpectancyAge(age); });
    d.controls.consume = true;
    d.controls.filingStatus = 2;
    if (sv_.windows.clientDetail != nullptr) sv_.windows.clientDetail->initDefs();
    e_.st.solvingRetAge = false;
    e_.res.resetResults(d);
    // A new plan closes the Interview, whose answers were just emptied.
    if (sv_.windows.interview != nullptr) sv_.windows.interview->close();

    initFields();
    updateSSEvent(d);
    d.app.forceRecalc = true;
    // The schedule of the new plan is aligned to its own plan date before it is
    // projected; otherwise the figures shown as solved would come from the
    // alignment of the plan held before (or none at start-up), and File New,
    // which re-aligns in Make Current and then calls the plan solved, would
    // show numbers that a recalculation does not reproduce.
    calcScheduleAlignment(e_);
    recalculate();
}

void Planner::initFields() {
    PlanDocument& d = doc();
    Plan& p = d.plan;
    for (PlannerWindow* w : std::initializer_list<PlannerWindow*>{sv_.windows.interview, sv_.windows.roiCalc,
                                                                  sv_.windows.algSettings, sv_.windows.eventEditor}) {
        if (w != nullptr) w->close();
    }
    // The projection's factors for the plan's rates; in future dollars the
    // projection runs without inflation.
    e_.st.deflator = static_cast<float>(1.0 / (1.0 + p.inflation / 100.0));
    e_.st.preGrowth = 1.0 + p.preROI / 100.0;
    e_.st.postGrowth = 1.0 + p.postROI / 100.0;
    if (d.controls.futureDollarsShown) {
        p.inflation = 0;
        e_.st.deflator = 1;
    }

    showPlanPath();
    parts_->panel.showPlan(std::floor(sv_.clock.today()) == std::floor(p.planDate));
    updateSSEvent(d);
    calcCurrentAllocation(d);
    calcRothShares(e_);
    parts_->window.setSize(parts_->panel.events().count(), parts_->panel.events().rowHeight());
    // A plan just put on the Planner is unsolved until its callers project it.
    setCalc(-1);
}

void Planner::showPlanPath() {
    const std::string& path = doc().app.planPath;
    parts_->panel.showPlanPath(path, path != kUntitledPlanPath);
}

// ---------------------------------------------------------------------------
// Make Current

void Planner::makeCurrentClicked() { makeCurrent(); }

bool Planner::makeCurrent() {
    if (!confirmMakeCurrent()) return false;
    applyMakeCurrent();
    return true;
}

bool Planner::confirmMakeCurrent() {
    if (!doc().controls.futureDollarsShown) return true;
    return sv_.prompter.ask("Warning:  Pressing 'Make Current' while variables are shown in future-dollar amounts "
                            "will adjust their today's-dollar amounts.",
                            PromptIcon::Question, PromptButtons::OkCancel) == PromptAnswer::Ok;
}

void Planner::applyMakeCurrent() {
    PlanDocument& d = doc();
    Plan& p = d.plan;
    const float newAge = movePlanDateToToday(e_, sv_.clock.today());
    const float retirementAge = static_cast<float>(p.curAge + p.yearsToRet);
    // Retirement has passed, or the plan has no years before it: the
    // retirement age becomes today's age and Pre-Retirement goes off.
    if (retirementAge < newAge || d.controls.preToggle != 1) {
        p.yearsToRet = 0;
        p.curAge = newAge;
        parts_->panel.enterBox(BoxId::retAgeTxt, numberText(newAge));
        parts_->panel.switchPreRetirementOff();
    }
    keepRetirementAge(e_, newAge);
    parts_->panel.showPlanDateAndAge();
    parts_->panel.setMakeCurrentEnabled(false);
    d.app.planChanged = true;
    setCalc(-1);
}

// ---------------------------------------------------------------------------
// Consume or Preserve Assets, and today's or future dollars

void Planner::selectConsumeAssets() { parts_->panel.chooseConsumeAssets(true); }
void Planner::selectPreserveAssets() { parts_->panel.chooseConsumeAssets(false); }

void Planner::selectDollars(bool futureDollars) {
    PlanDocument& d = doc();
    // A rate or amount typed and not yet left (a caption takes no focus) is
    // the plan's before the boxes are converted at the plan's rate.
    finishEditing();
    // The switch projects the plan again and solves its Net Retirement
    // Income: on an unsolved plan that would throw away what the user typed
    // and pick the variable the user has yet to choose. So the choice waits
    // for a solved plan; the option in force is shown again.
    if (!d.app.planComplete) {
        parts_->panel.showDollars(d.controls.futureDollarsShown);
        return;
    }
    // Switching modes converts the three dollar boxes as they show; only the
    // display changed, so the plan is solved again.
    if (d.controls.futureDollarsShown != futureDollars) {
        parts_->panel.convertDollarBoxes(futureDollars);
        parts_->panel.showDollars(futureDollars);
        setCalc(0);
    }
    if (futureDollars) {
        chooseFutureDollars(e_);
    } else {
        chooseTodaysDollars(e_);
    }
    setBusy(true);
    parts_->panel.showDollars(futureDollars);
    d.app.forceRecalc = true;
    d.app.planComplete = false;
    recalculate();
    setBusy(false);
}

namespace {

BoxId entryBox(PlannerEntry entry) {
    switch (entry) {
        case PlannerEntry::preRetirementRoi: return BoxId::preROITxt;
        case PlannerEntry::postRetirementRoi: return BoxId::postROITxt;
        case PlannerEntry::socialSecurityAge: return BoxId::SSAgeTxt;
        case PlannerEntry::socialSecurityIncome: return BoxId::SSIncomeTxt;
        case PlannerEntry::planName: return BoxId::nameTxt;
    }
    return BoxId::nameTxt;
}

}  // namespace

bool Planner::enterValue(PlannerEntry entry, const std::string& text) {
    return parts_->panel.enterBox(entryBox(entry), text);
}

void Planner::showPlanValue(PlannerEntry entry) { parts_->panel.showBox(entryBox(entry)); }

void Planner::showPlanOptions() { parts_->panel.showOptions(); }

// ---------------------------------------------------------------------------
// Probability

void Planner::probabilitySwitched(bool on) {
    probChkClick(e_, on, *probabilityHost_);
    ProbabilityView& view = parts_->panel.probability();
    // The analysis may have been switched off again (No to the missing-history
    // question); the switch shows what is in force, without a second Click.
    view.showSwitch(e_.prob.probOn);
    if (!e_.prob.probOn) {
        // Percentages of an analysis that is off would be figures of the plan
        // as it was when it last ran: they are taken down.
        ProbabilityDisplay& d = e_.prob.display;
        d.probTxt = "N/A";
        d.preProbVisible = false;
        d.postProbVisible = false;
    }
    view.showFigures(e_.prob.display, doc().app.planComplete);
}

// ---------------------------------------------------------------------------
// The events list

void Planner::refreshEventsList() { parts_->panel.events().refresh(); }
int Planner::eventItemCount() const { return parts_->panel.events().count(); }
void Planner::appendEventItem(const std::string& name) { parts_->panel.events().append(name); }
void Planner::insertEventItem(int row, const std::string& name, bool checked) {
    parts_->panel.events().insert(row, name, checked);
}
void Planner::removeEventItem(int row) { parts_->panel.events().remove(row); }
bool Planner::eventItemChecked(int row) const { return parts_->panel.events().checked(row); }
void Planner::setEventItemChecked(int row, bool checked) { parts_->panel.events().setChecked(row, checked); }
void Planner::setEventsListEnabled(bool enabled) { parts_->panel.events().setListEnabled(enabled); }
bool Planner::eventsListEnabled() const { return parts_->panel.events().listEnabled(); }
int Planner::eventsListTopRow() const { return parts_->panel.events().topRow(); }
void Planner::setEventsListTopRow(int row) { parts_->panel.events().setTopRow(row); }
void Planner::clearEventsListSelection() { parts_->panel.events().clearSelection(); }
void Planner::eventEditorClosed() { parts_->panel.events().editorClosed(); }
void Planner::openEventEditor(int index) { parts_->panel.events().openEditor(index); }

// ---------------------------------------------------------------------------
// Commands other windows run

void Planner::newPlan() { files_->newPlan(); }
void Planner::showInterview() { windowCommands_->showInterview(); }
void Planner::showSettings() { windowCommands_->showSettings(); }
void Planner::importAssets() { files_->importAssets(); }
void Planner::showClientDetail() { windowCommands_->showClientDetail(); }
void Planner::showHelpContents() { windowCommands_->showHelpContents(); }

void Planner::showHelpTopic(int context) {
    helpContext_ = context;
    windowCommands_->sendF1();
}

void Planner::openWebPage(const std::string& address) {
    if (!isWebPageAddress(address) || sv_.launcher == nullptr) return;
    sv_.launcher->openUrl(address);
}

// ---------------------------------------------------------------------------
// The window

void Planner::uncover() {
    parts_->commands.showCoverMode(false);
    parts_->cover.hide();
    coverShown_ = false;
    parts_->window.showCaption(true);
    parts_->panel.focusPlanName();
}

bool Planner::coverShown() const { return coverShown_; }

void Planner::setBusy(bool busy) {
    parts_->cover.setCommandsEnabled(!busy, sv_.windows.newPlanScreen != nullptr);
    parts_->commands.setBusy(busy);
    parts_->panel.setBusy(busy);
    busyPointer_.set(busy);
}

void Planner::initProgress(int steps) { parts_->status.initProgress(steps); }
void Planner::stepProgress() { parts_->status.stepProgress(); }
void Planner::showStatusText(const std::string& text) { parts_->status.showText(QString::fromStdString(text)); }
void Planner::writeBox(PlannerBox box, const std::string& text) { parts_->panel.writeBox(boxOf(box), text); }
void Planner::finishEditing() { parts_->panel.finishEditing(); }
void Planner::leaveEditedBox() { parts_->panel.leaveEditedBox(); }

void Planner::centerPopup(QWidget& w) { kv::centerPopup(&w, &parts_->window); }

void Planner::bringToFront() {
    showInFront(&parts_->window);
}

QWidget* Planner::window() { return &parts_->window; }

}  // namespace kv
