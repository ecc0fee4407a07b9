// Start-up and shutdown of the Planner, the plan named on the command line,
// the save-changes prompt and the plan file commands, and help.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSaveFile>
#include <QToolBar>
#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/engine.h"
#include "engine/recalc.h"
#include "model/format.h"
#include "model/settings_store.h"
#include "planfile/asset_csv.h"
#include "planfile/open_plan.h"
#include "planfile/plan_writer.h"
#include "planner/about_box.h"
#include "planner/form1.h"
#include "planner/planner_printing.h"
#include "platform/desktop_launcher.h"
#include "platform/file_dialogs.h"
#include "platform/help_service.h"
#include "platform/prompter.h"
#include "platform/window_routines.h"

namespace kv {

namespace {

// Settings key that load writes the running version text under at the end of start-up;
// versionCheck reads it back on the next start.
constexpr const char* kVersionKey = "Version";

// The file types of the plan dialogs, in Qt's form: "*" is every file here.
std::string planFileFilter() { return std::string(kAppName) + " Files (*.tdw);;All Files (*)"; }
constexpr const char* kAssetListFilter = "Comma Separated (*.csv);;All Files (*)";

// False when s is shorter than end; otherwise only the tail is compared, ignoring case. For
// example "plan.TDW" against ".tdw" gives true, so Save As adds no second extension.
bool endsWithNoCase(const std::string& s, const std::string& end) {
    if (s.size() < end.size()) return false;
    return equalsIgnoreCase(s.substr(s.size() - end.size()), end);
}

// The first item of the marker file's first line: up to a comma or the end of
// the line, blanks and quotes around it removed.
std::string firstItem(const QByteArray& line) {
    // Trace: a line  "1.2, x",y followed by CR LF is cut at the CR, then its leading blanks are
    // dropped. It starts with a quote, so "1.2, x" is returned with its inner comma kept. Without
    // a closing quote the rest of the line is returned. An unquoted  3.1 , old  is cut at the
    // comma and its trailing blanks are trimmed, giving "3.1".
    std::string s = line.toStdString();
    const auto eol = s.find_first_of("\r\n");
    if (eol != std::string::npos) s.resize(eol);
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), blank));
    if (!s.empty() && s.front() == '"') {
        const auto close = s.find('"', 1);
        return s.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    }
    const auto comma = s.find(',');
    if (comma != std::string::npos) s.resize(comma);
    while (!s.empty() && blank(static_cast<unsigned char>(s.back()))) s.pop_back();
    return s;
}

}  // namespace

// ---------------------------------------------------------------------------
// Pure start-up rules

std::string planPathFromCommandLine(const std::string& commandLine) {
    // A path with blanks arrives in double quotes; only that surrounding pair
    // is removed, so a path is never cut short.
    if (commandLine.size() >= 2 && commandLine.front() == '"' && commandLine.back() == '"') {
        // Quotes are stripped only when both the first and the last character are quotes. For
        // example "C:\My Plans\a.tdw" becomes C:\My Plans\a.tdw. A lone quote, or a quote at only
        // one end, is returned unchanged.
        return commandLine.substr(1, commandLine.size() - 2);
    }
    return commandLine;
}

std::string welcomePromptText(const std::string& versionText) {
    const std::string product = kAppName;
    return "Welcome to " + product + " " + versionText + ".  Do you want to read the " + product +
           " Overview and \"Getting Started\" tutorial first? (recommended)";
}

std::string whatChangedPromptText(const std::string& versionText) {
    return "Data files are converted to a new format when they are saved with this version, and "
           "earlier versions cannot read them afterwards.  Please make backup copies of your data "
           "files before you use them with this version.\r\rThere are several important changes in " +
           versionText + ".  Do you want to review a summary of the changes first?";
}

// Decides which start-up question to ask. A readable marker file takes precedence, and the
// settings value is used on its own only when there is no marker or its rewrite fails.
StartPrompt versionCheck(const SettingsStore& settings, const QString& markerPath,
                         const std::string& versionText) {
    const int running = parseVersion(versionText);
    // A: the marker file of the last version that ran.
    if (!markerPath.isEmpty()) {
        QFile marker(markerPath);
        if (marker.open(QIODevice::ReadOnly)) {
            // The stored settings value outranks the marker's contents; the marker's first item is
            // read only when settings hold no version.
            std::string last = getSettingCompat(settings, kVersionKey);
            if (last.empty()) last = firstItem(marker.readLine());
            marker.close();
            // An equal or newer version means no question, and the marker is left as it is.
            if (parseVersion(last) >= running) return StartPrompt::None;
            // QSaveFile writes to a temporary file and replaces the marker only on commit. A
            // failed write therefore leaves the old marker intact. With an older readable marker,
            // the answer is WhatChanged once the rewrite succeeds, never Welcome.
            QSaveFile rewrite(markerPath);
            if (rewrite.open(QIODevice::WriteOnly)) {
                const std::string line = versionText + "\r\n";
                rewrite.write(line.data(), static_cast<qint64>(line.size()));
                if (rewrite.commit()) return StartPrompt::WhatChanged;
            }
            // A marker that cannot be rewritten: the settings value decides.
        }
    }
    // B: the settings value alone.
    const int stored = parseVersion(getSettingCompat(settings, kVersionKey));
    // Zero from the settings value gives Welcome. An older stored version gives WhatChanged. The
    // same or a newer one gives None.
    if (stored == 0) return StartPrompt::Welcome;
    if (stored < running) return StartPrompt::WhatChanged;
    return StartPrompt::None;
}

// ---------------------------------------------------------------------------
// Start-up

void Form1::load(const std::string& commandLine) {
    setFormFonts(this);
    hide();
    helpContext_ = 1;

    // The design size: the panel with its menus and toolbar, never below the
    // 9100 twips the panel was laid out for.
    doc_.app.versionText = std::string(kVersionWords) + kVersionYear;
    versionLabel_->setText(QString::fromStdString(doc_.app.versionText));
    adjustSize();
    const QSize hint = sizeHint();
    designWidth_ = hint.width();
    // The height never drops below the twips constant converted to pixels, but grows when the hint
    // needs more.
    designHeightPx_ = std::max(kDesignHeightTwips / kTwipsPerPixel, hint.height());

    // The cover screen: only its two labels and the close box are commands.
    Toolbar1_->hide();
    // The Help menu is only hidden, not disabled, while the other three menus are both hidden and
    // disabled.
    for (QMenu* m : {mnuFile_, mnuDetails_, mnuData_, mnuHelp_}) m->menuAction()->setVisible(false);
    for (QMenu* m : {mnuFile_, mnuDetails_, mnuData_}) m->menuAction()->setEnabled(false);

    setFixedWidth(designWidth_);
    setMinimumHeight(designHeightPx_);
    resize(designWidth_, designHeightPx_);
    show();
    setCaption(false);
    layoutCover();

    // Built-in tables load first so that readTables, inside loadDataFiles, can replace them with
    // stored ones.
    loadDefaultTaxTables(doc_);
    loadRiskArrays(doc_.hist);
    loadDataFiles();

    initDefs();
    // Cleared after initDefs so that the defaults alone never trigger the save-changes question.
    doc_.app.planChanged = false;

    // The version question and any help it opens come before the command-line plan is opened.
    startUpVersionCheck();
    openCommandLinePlan(commandLine);

    // Saved only after the check. Saving first would make versionCheck find the running version
    // and always answer None.
    saveSettingCompat(sv_.settings, kVersionKey, doc_.app.versionText);
}

void Form1::startUpVersionCheck() {
    // An empty data folder gives an empty marker path, so versionCheck falls back to the settings
    // value alone.
    const QString marker = sv_.dataFolder.isEmpty() ? QString() : sv_.dataFolder + "/" + kMarkerFileName;
    const std::string& version = doc_.app.versionText;
    switch (versionCheck(sv_.settings, marker, version)) {
        case StartPrompt::Welcome:
            if (sv_.prompter.ask(welcomePromptText(version), PromptIcon::None, PromptButtons::YesNo) ==
                PromptAnswer::Yes) {
                // sendF1 shows whatever helpContext_ holds, so the topic is chosen just before it.
                // The context stays at this value until another command changes it.
                helpContext_ = 2;
                sendF1();
            }
            break;
        case StartPrompt::WhatChanged:
            if (sv_.prompter.ask(whatChangedPromptText(version), PromptIcon::None,
                                 PromptButtons::YesNo) == PromptAnswer::Yes) {
                helpContext_ = 28;
                sendF1();
            }
            break;
        case StartPrompt::None: break;
    }
}

// Callers put the target path in doc_.app.planPath before calling this. The open runs through
// openPlan with the file host, password prompter and settings.
bool Form1::openPlanAtPath() {
    PlanFileServices services{fileHost_, sv_.passwordPrompter, sv_.settings};
    return openPlan(e_, services);
}

void Form1::openCommandLinePlan(const std::string& commandLine) {
    // No argument leaves the cover screen and default plan in place.
    if (commandLine.empty()) return;
    doc_.app.planPath = planPathFromCommandLine(commandLine);
    setBusy(true);
    if (openPlanAtPath()) {
        setBusy(true);
        initFields();
        // Only a plan that was saved solved is solved again on opening.
        if (doc_.app.savedPlanComplete != 0) calcGoal(e_);
        uncover();
        // As File Open leaves it: a plan just opened holds no changes, also
        // one that was saved unsolved.
        doc_.app.planChanged = false;
    }
    // Busy is cleared whether or not the open succeeded.
    setBusy(false);
}

// ---------------------------------------------------------------------------
// Shutdown

bool Form1::confirmSaveChanges() {
    // Returns true when the caller may go on. An unchanged plan never asks.
    if (!doc_.app.planChanged) return true;
    const PromptAnswer a = sv_.prompter.ask("Save changes to file " + doc_.app.planPath + "?",
                                            PromptIcon::Question, PromptButtons::YesNoCancel);
    if (a == PromptAnswer::Cancel) return false;
    if (a == PromptAnswer::Yes) {
        mnuSave_Click();
        // After Yes, the caller proceeds only if the save cleared planChanged. A failed or
        // cancelled Save As therefore stops an Exit or an Open.
        return !doc_.app.planChanged;
    }
    return true;
}

void Form1::mnuExit_Click() {
    if (confirmSaveChanges()) exitProgram_();
}

// ---------------------------------------------------------------------------
// File commands

bool Form1::mnuSave_Click() {
    // An untitled plan has no file to write to, so Save falls through to Save As and returns its
    // result.
    if (doc_.app.planPath == kUntitledPlanPath) return mnuSaveAs_Click();
    return savePlan(e_, fileHost_);
}

bool Form1::mnuSaveAs_Click() {
    AppState& app = doc_.app;
    FileDialogRequest request;
    request.title = "Save As";
    request.filter = planFileFilter();
    // An untitled plan is offered the name box text plus ".tdw", and a named plan its current
    // path.
    request.fileName = app.planPath == kUntitledPlanPath ? box(BoxId::nameTxt)->text().toStdString() + ".tdw"
                                                          : app.planPath;
    const std::string oldPath = app.planPath;
    const std::optional<std::string> chosen = sv_.fileDialogs.saveFile(request);
    if (!chosen) return false;
    // The path is kept as chosen: the file system tells names apart by case.
    std::string path = *chosen;
    // For example "Smith" becomes "Smith.tdw", while "Smith.TDW" is kept as typed.
    if (!endsWithNoCase(path, ".tdw")) path += ".tdw";
    app.planPath = path;
    const QFileInfo existing(QString::fromStdString(path));
    // An existing empty file is overwritten without asking.
    if (existing.exists() && existing.size() > 0) {
        sv_.prompter.beep();
        if (sv_.prompter.ask(path + " already exists - overwrite it?", PromptIcon::Question,
                             PromptButtons::OkCancel) != PromptAnswer::Ok) {
            // Declining restores the earlier path, so the plan keeps its old file name.
            app.planPath = oldPath;
            return false;
        }
    }
    const bool saved = savePlan(e_, fileHost_);
    if (!saved) app.planPath = oldPath;
    // The label follows the path after every save attempt and is hidden for an untitled plan.
    fileText_->setText(QString::fromStdString(app.planPath));
    fileText_->setVisible(app.planPath != kUntitledPlanPath);
    return saved;
}

void Form1::mnuOpen_click() {
    if (!confirmSaveChanges()) return;
    FileDialogRequest request;
    request.title = "Open";
    request.filter = planFileFilter();
    const std::optional<std::string> chosen = sv_.fileDialogs.openFile(request);
    if (!chosen) return;
    // Defaults are reset before opening. A failed open therefore still leaves a fresh plan, and
    // the flag below is cleared either way.
    initDefs();
    doc_.app.planPath = *chosen;
    if (openPlanAtPath()) {
        setBusy(true);
        initFields();
        if (doc_.app.savedPlanComplete != 0) {
            // A stale error from the previous plan is cleared before solving the opened one.
            e_.solver.calcError = false;
            calcGoal(e_);
        }
        uncover();
        setBusy(false);
    }
    doc_.app.planChanged = false;
}

void Form1::mnuNew_Click() {
    NewPlanScreen* screen = sv_.windows.newPlanScreen;
    if (screen == nullptr) return;
    if (!confirmSaveChanges()) return;
    Plan& p = doc_.plan;
    // Asks until a valid date is given. An empty answer leaves the current plan untouched, because
    // nothing has been reset yet.
    for (;;) {
        const std::string text = screen->askBirthDate();
        if (text.empty()) return;
        Date birth = 0;
        const Date today = sv_.clock.today();
        bool valid = parseDateText(text, birth);
        double age = 0;
        if (valid) {
            // A date after today is moved back 36525 days, a century of 365.25-day years.
            if (birth > today) birth -= 36525;
            age = (today - birth) / kDaysPerYear;
            // Ages of 200 or more count as invalid, like unparseable text, and lead to the message
            // and another request.
            valid = age < 200;
        }
        if (valid) {
            p.birthDate = birth;
            p.curAge = static_cast<float>(age);
            break;
        }
        sv_.prompter.tell("The birthdate you entered is invalid, please re-enter as mm/dd/yyyy",
                          PromptIcon::Exclamation);
    }
    // The new plan gets defaults, a current date and a clean flag before the interview window
    // opens on it.
    initDefs();
    makeCurrentBtn_Click();
    doc_.app.planChanged = false;
    setCalc(0);
    uncover();
    mnuInterview_Click();
}

// ---------------------------------------------------------------------------
// Window openers that other windows use as well

void Form1::mnuInterview_Click() {
    InterviewWindow* interview = sv_.windows.interview;
    if (interview == nullptr) return;
    // The busy pointer covers only the opening of the modeless interview window, not the time it
    // stays open.
    busyPointer_.set(true);
    interview->show();  // modeless, in its normal window state
    busyPointer_.set(false);
}

void Form1::mnuClient_Click() {
    ClientDetailWindow* details = sv_.windows.clientDetail;
    if (details == nullptr) return;
    // The client is loaded into the window before it is shown.
    details->setClient();
    details->show();
}

// ---------------------------------------------------------------------------
// Help, About, web site

void Form1::sendF1() { sv_.help.showTopic(helpContext_); }

void Form1::mnuHelpHelp_Click() {
    helpContext_ = 1;
    sendF1();
    // Lets pending events run so that the help request is handled right away.
    QCoreApplication::processEvents();
}

void Form1::mnuAbout_Click() {
    // Created on first use and then kept in about_ and reused. raise brings an already open box to
    // the front.
    if (about_ == nullptr) about_ = new AboutBox(*this);
    about_->show();
    about_->raise();
}

void Form1::mnuWebsite_Click() {
    // Without an address or a launcher the command does nothing, and says nothing.
    if (sv_.websiteAddress.empty() || sv_.launcher == nullptr) return;
    sv_.launcher->openUrl(sv_.websiteAddress);
}

void Form1::mnuCalc_Click() {
    // The first of the desktops' calculators found on the PATH.
    if (sv_.launcher != nullptr && startFirstProgramFound(*sv_.launcher, desktopCalculators())) return;
    sv_.prompter.tell("No calculator available", PromptIcon::Exclamation);
}

// ---------------------------------------------------------------------------
// Print

void Form1::mnuPrint_Click() {
    PictureOutput* out = sv_.windows.picture;
    if (out == nullptr) return;
    // choosePrintTarget may change both the offered path and the copy count. Cancelling it prints
    // nothing.
    std::string path = printOfferedName(doc_.app.planPath);
    int copies = 1;
    if (!out->choosePrintTarget(path, copies)) return;
    // A file target is written once, whatever the copy count.
    if (!path.empty()) {
        // A picture never replaces a plan or a report file.
        out->printOrSaveForm(this, printTargetPath(path));
        return;
    }
    // A count of zero or below still prints one copy.
    for (int i = 0; i < std::max(1, copies); ++i) out->printOrSaveForm(this, "");
}

// ---------------------------------------------------------------------------
// Asset list import and export

void Form1::mnuExport_Click() {
    // The asset help context is set as soon as the command starts, also when the dialog is
    // cancelled.
    helpContext_ = kAssetHelpContext;
    FileDialogRequest request;
    request.title = "Export Assets";
    request.filter = kAssetListFilter;
    request.fileName = proposedAssetFileName(doc_);
    const std::optional<std::string> chosen = sv_.fileDialogs.saveFile(request);
    if (!chosen) return;
    // The export goes to the chosen path as it is, with no extension added, unlike Save As.
    exportAssetsCommand(doc_, *chosen, assetHost_);
}

void Form1::mnuImport_Click() {
    helpContext_ = kAssetHelpContext;
    FileDialogRequest request;
    request.title = "Import Assets";
    request.filter = kAssetListFilter;
    const std::optional<std::string> chosen = sv_.fileDialogs.openFile(request);
    if (!chosen) return;
    // The chosen file goes straight to the import. Unlike Open, there is no save-changes question
    // first.
    importAssetsCommand(doc_, *chosen, assetHost_);
}

}  // namespace kv
