/*
 * Carries out the Planner's file commands by driving the Planner object. Where a plan could be
 * lost, a command first puts the save-changes question, then runs a dialog from the planner's
 * services, then opens, writes or converts the plan through the plan-file and asset functions. The
 * document's planPath and planChanged are the state all of these share. Save turns into Save As
 * while the path is still the untitled one, and Save As puts the old path back whenever the new
 * one is refused or not written.
 */
#include "planner/file_commands.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "model/plan_document.h"
#include "model/settings_store.h"
#include "planfile/asset_csv.h"
#include "planfile/open_plan.h"
#include "planfile/plan_writer.h"
#include "planner/planner.h"
#include "planner/planner_hosts.h"
#include "planner/planner_services.h"
#include "planner/rules/planner_rules.h"
#include "platform/file_dialogs.h"
#include "platform/picture_names.h"
#include "platform/prompter.h"

namespace kv {

namespace {

// The file types of the plan dialogs, in Qt's form: "*" is every file here.
std::string planFileFilter() { return std::string(kAppName) + " Files (*.tdw);;All Files (*)"; }
constexpr const char* kAssetListFilter = "Comma Separated (*.csv);;All Files (*)";

// A string shorter than the ending is never a match; the early return also keeps the start
// position given to substr from wrapping below zero.
bool endsWithNoCase(const std::string& s, const std::string& end) {
    if (s.size() < end.size()) return false;
    return equalsIgnoreCase(s.substr(s.size() - end.size()), end);
}

}  // namespace

// By default the exit handler ends the Qt event loop with code 0; setExitHandler can replace it.
FileCommands::FileCommands(Planner& planner)
    : planner_(planner), exitProgram_([] { QCoreApplication::exit(0); }) {}

bool FileCommands::confirmSaveChanges() {
    // What the user typed belongs to the plan it was typed for: Yes saves
    // it, No drops it with the plan, and it never reaches the next plan.
    planner_.finishEditing();
    AppState& app = planner_.doc().app;
    // An unchanged plan needs no question, and the caller goes on straight away.
    if (!app.planChanged) return true;
    const PromptAnswer a = planner_.services().prompter.ask("Save changes to file " + app.planPath + "?",
                                                            PromptIcon::Question, PromptButtons::YesNoCancel);
    if (a == PromptAnswer::Cancel) return false;
    if (a == PromptAnswer::Yes) {
        save();
        // Yes lets the caller go on only if the save really cleared planChanged. A cancelled Save
        // As dialog, a refused overwrite or a failed write leaves the flag set, which stops the
        // caller just as Cancel does.
        return !app.planChanged;
    }
    return true;
}

void FileCommands::exit() {
    if (confirmSaveChanges()) exitProgram_();
}

bool FileCommands::openPlanAtPath() {
    PlannerServices& sv = planner_.services();
    // The path to open is not passed here: both callers write it into planPath before they call.
    PlanFileServices services{planner_.fileHost(), sv.passwordPrompter, sv.settings};
    return openPlan(planner_.engine(), services);
}

void FileCommands::openFromCommandLine(const std::string& commandLine) {
    // An empty command line opens nothing and leaves the Planner as it is.
    if (commandLine.empty()) return;
    PlanDocument& doc = planner_.doc();
    doc.app.planPath = planPathFromCommandLine(commandLine);
    // The busy state is set before the open, and the setBusy(false) at the end runs whether or not
    // the open succeeded.
    planner_.setBusy(true);
    if (openPlanAtPath()) {
        planner_.setBusy(true);
        planner_.initFields();
        // Only a plan whose savedPlanComplete is non-zero is recalculated after its fields are
        // filled.
        if (doc.app.savedPlanComplete != 0) planner_.recalculate();
        planner_.uncover();
        // As File Open leaves it: a plan just opened holds no changes, also
        // one that was saved unsolved.
        doc.app.planChanged = false;
    }
    planner_.setBusy(false);
}

void FileCommands::open() {
    // Cancel at the save-changes question stops before the dialog appears.
    if (!confirmSaveChanges()) return;
    FileDialogRequest request;
    request.title = "Open";
    request.filter = planFileFilter();
    const std::optional<std::string> chosen = planner_.services().fileDialogs.openFile(request);
    // A cancelled dialog leaves the current plan and its path untouched.
    if (!chosen) return;
    PlanDocument& doc = planner_.doc();
    // initDefs runs before the path is set and the file is opened.
    planner_.initDefs();
    doc.app.planPath = *chosen;
    if (openPlanAtPath()) {
        planner_.setBusy(true);
        planner_.initFields();
        if (doc.app.savedPlanComplete != 0) planner_.recalculate();
        planner_.uncover();
        planner_.setBusy(false);
    }
    doc.app.planChanged = false;
}

bool FileCommands::save() {
    // A plan still on the untitled path has no file to write to, so Save runs Save As and returns
    // its result.
    if (planner_.doc().app.planPath == kUntitledPlanPath) return saveAs();
    return savePlan(planner_.engine(), planner_.fileHost());
}

bool FileCommands::saveAs() {
    AppState& app = planner_.doc().app;
    PlannerServices& sv = planner_.services();
    // A name still being typed is the one offered.
    planner_.leaveEditedBox();
    FileDialogRequest request;
    request.title = "Save As";
    request.filter = planFileFilter();
    // Example: an untitled plan named Retirement is offered as Retirement.tdw, while a plan that
    // has a file offers its current path.
    request.fileName = app.planPath == kUntitledPlanPath ? planner_.doc().plan.planName + ".tdw" : app.planPath;
    // Kept so that every refusal or failed write below can put the previous path back.
    const std::string oldPath = app.planPath;
    const std::optional<std::string> chosen = sv.fileDialogs.saveFile(request);
    if (!chosen) return false;
    // The path is kept as chosen: the file system tells names apart by case.
    std::string path = *chosen;
    // Example: "plan" becomes "plan.tdw", while "PLAN.TDW" already ends in the extension and is
    // left as typed.
    if (!endsWithNoCase(path, ".tdw")) path += ".tdw";
    app.planPath = path;
    const QFileInfo existing(QString::fromStdString(path));
    // Only an existing file with content brings the overwrite question; an empty file of that name
    // is written over without asking.
    if (existing.exists() && existing.size() > 0) {
        sv.prompter.beep();
        if (sv.prompter.ask(path + " already exists - overwrite it?", PromptIcon::Question,
                            PromptButtons::OkCancel) != PromptAnswer::Ok) {
            app.planPath = oldPath;
            return false;
        }
    }
    const bool saved = savePlan(planner_.engine(), planner_.fileHost());
    if (!saved) app.planPath = oldPath;
    // The shown path is refreshed on success and on failure alike, so it matches planPath either
    // way.
    planner_.showPlanPath();
    return saved;
}

void FileCommands::newPlan() {
    PlannerServices& sv = planner_.services();
    NewPlanScreen* screen = sv.windows.newPlanScreen;
    // Without the new-plan screen the command does nothing, not even the save-changes question.
    if (screen == nullptr) return;
    if (!confirmSaveChanges()) return;
    Plan& p = planner_.doc().plan;
    // Asks until a birth date passes the check. An empty answer returns before any default is set,
    // so the current plan stays as it was.
    for (;;) {
        const std::string text = screen->askBirthDate();
        if (text.empty()) return;
        Date birth = 0;
        float age = 0;
        // Today is floored to a whole day before the check, which returns both the birth date and
        // the current age.
        const Check check = newPlanBirthDate(text, std::floor(sv.clock.today()), birth, age);
        if (check) {
            p.birthDate = birth;
            p.curAge = age;
            break;
        }
        // A rejected date shows the check's own message, and the loop asks again.
        sv.prompter.tell(check.message, PromptIcon::Exclamation);
    }
    // Defaults come first, then Make Current, then planChanged is cleared and setCalc(0) runs;
    // only after that is the cover lifted and the Interview shown.
    planner_.initDefs();
    planner_.makeCurrent();
    planner_.doc().app.planChanged = false;
    planner_.setCalc(0);
    planner_.uncover();
    planner_.showInterview();
}

void FileCommands::print() {
    PictureOutput* out = planner_.services().windows.picture;
    if (out == nullptr) return;
    // The name offered comes from the plan path, and the print-target dialog may change it, or
    // clear it to print instead.
    std::string path = pictureOfferedName(planner_.doc().app.planPath);
    int copies = 1;
    if (!out->choosePrintTarget(planner_.window(), path, copies)) return;
    // A non-empty path means one picture file, whatever copy count came back.
    if (!path.empty()) {
        // A picture never replaces a plan or a report file.
        out->printOrSaveForm(planner_.window(), pictureTargetPath(path));
        return;
    }
    // The printer gets at least one copy, even when the dialog returns a count below 1.
    for (int i = 0; i < std::max(1, copies); ++i) out->printOrSaveForm(planner_.window(), "");
}

void FileCommands::exportAssets() {
    // The asset help context is set before the dialog opens, so help asked for from the dialog
    // finds it.
    planner_.setHelpContext(kAssetHelpContext);
    FileDialogRequest request;
    request.title = "Export Assets";
    request.filter = kAssetListFilter;
    request.fileName = proposedAssetFileName(planner_.doc());
    const std::optional<std::string> chosen = planner_.services().fileDialogs.saveFile(request);
    if (!chosen) return;
    // The list is exported only to a path the user chose; a cancelled dialog writes nothing.
    exportAssetsCommand(planner_.doc(), *chosen, planner_.assetHost());
}

void FileCommands::importAssets() {
    planner_.setHelpContext(kAssetHelpContext);
    FileDialogRequest request;
    request.title = "Import Assets";
    request.filter = kAssetListFilter;
    const std::optional<std::string> chosen = planner_.services().fileDialogs.openFile(request);
    if (!chosen) return;
    importAssetsCommand(planner_.doc(), *chosen, planner_.assetHost());
}

}  // namespace kv
