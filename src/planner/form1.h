#pragma once
// The Planner (Form1): the program's main window. It shows one plan on its
// input panel, keeps the solved/unsolved state with its Calc buttons, lists
// the Financial Events, and hosts the engine (messages, progress, status and
// the boxes the solver writes).

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_host.h"
#include "engine/monte_carlo.h"
#include "engine/tax_table_file.h"
#include "planfile/asset_csv.h"
#include "planfile/plan_file_host.h"
#include "planner/input_boxes.h"
#include "planner/planner_services.h"
#include "platform/busy_pointer.h"

class QAction;
class QCheckBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QToolBar;
class QToolButton;

namespace kv {

struct Engine;
struct PlanDocument;
class Form1;
class AboutBox;

// The Planner as the engine's host.
class PlannerEngineHost final : public EngineHost {
public:
    explicit PlannerEngineHost(Form1& form) : form_(form) {}
    void showMessage(const std::string& text, EngineIcon icon) override;
    void showWarning(const std::string& label) override;
    void setBusy(bool busy) override;
    void initProgress(int steps) override;
    void stepProgress() override;
    void setStatusText(const std::string& text) override;
    void processPendingEvents() override;
    bool isReportVisible() const override;
    bool isGraphVisible() const override;
    bool isCoverVisible() const override;
    void setCalc(int flag) override;
    void boxWritten(PlannerBox box, const std::string& text) override;

private:
    Form1& form_;
};

// The Planner as the plan files' host.
class PlannerFileHost final : public PlanFileHost {
public:
    explicit PlannerFileHost(Form1& form) : form_(form) {}
    void showMessage(const std::string& text, MessageIcon icon) override;
    void setBusyPointer(bool busy) override;
    void beep() override;
    void finishPendingEdits() override;

private:
    Form1& form_;
};

// The Planner as the host of the asset-list commands: the plan files' host
// with the replace and overwrite questions and the Interview's assets page.
class PlannerAssetHost final : public AssetListHost {
public:
    explicit PlannerAssetHost(Form1& form) : form_(form) {}
    void showMessage(const std::string& text, MessageIcon icon) override;
    void setBusyPointer(bool busy) override;
    void beep() override;
    void finishPendingEdits() override;
    ReplaceAnswer askReplaceAssets(const std::string& text) override;
    bool askOverwrite(const std::string& text) override;
    void showInterviewAssetsPage() override;

private:
    Form1& form_;
};

// The Planner as the host of the probability analysis: the missing-history
// question, the search for the history files and the settings store.
class PlannerProbabilityHost final : public ProbabilityHost {
public:
    explicit PlannerProbabilityHost(Form1& form) : form_(form) {}
    bool isPlannerVisible() const override;
    bool askYesNo(const std::string& text) override;
    void seekHistory(ProbabilityState& prob) override;
    SettingsStore& settings() override;

private:
    Form1& form_;
};

// The Planner as the host of the tax-table update.
class PlannerUpdateHost final : public TableUpdateHost {
public:
    explicit PlannerUpdateHost(Form1& form) : form_(form) {}
    bool askYesNo(const std::string& text) override;
    void showMessage(const std::string& text, UpdateIcon icon) override;
    void setBusy(bool busy) override;

private:
    Form1& form_;
};

// Where the history file was looked for and not found (after a Yes to the
// missing-history question).
std::string historyNotFoundText(const std::vector<std::string>& folders);

// What the update command says when the tables need no update.
std::string tablesCurrentText(int taxTableYear);

// Twips are the Planner's layout unit (1440 to the inch, 15 to a pixel on a
// 96-dpi screen); the sizing rules are written in them.
inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kDesignHeightTwips = 9100;
inline constexpr int kEventRowTwips = 225;
inline constexpr int kListedEventsInDesign = 8;

// The window height setSize asks for, in twips: the design height, grown by
// one event row for each event beyond the eighth, but never taller than the
// room between the window's top and the bottom of the screen.
int plannerHeightTwips(int eventCount, int roomBelowTopTwips);
// The same rule for any unit: the design height and one row per event.
int plannerHeight(int eventCount, int designHeight, int rowHeight, int roomBelowTop);

// The plan path named on the command line: the arguments joined by blanks,
// and a surrounding pair of double quotes removed. Other characters stay.
std::string planPathFromCommandLine(const std::string& commandLine);

// The texts of the start-up prompts.
std::string welcomePromptText(const std::string& versionText);
std::string whatChangedPromptText(const std::string& versionText);

// Which prompt the start-up version check asks.
enum class StartPrompt { None, Welcome, WhatChanged };

// The version check of start-up: the marker file (the version text of the last
// version that ran, in the program's data folder) and the settings value
// "Version" decide. A marker older than the running version is rewritten.
StartPrompt versionCheck(const SettingsStore& settings, const QString& markerPath,
                         const std::string& versionText);

inline constexpr const char* kMarkerFileName = "xtdwx";

class Form1 final : public QMainWindow {
    Q_OBJECT
public:
    Form1(Engine& engine, PlannerServices& services, QWidget* parent = nullptr);
    ~Form1() override;

    // --- Start-up and shutdown ---
    // The start-up sequence: fonts, caption and cover screen, tax tables,
    // historical returns (then a stored tables file and the Monte Carlo
    // history from the data folders), the default plan, the version prompts, the plan
    // named on the command line, and the version stored in the settings.
    void load(const std::string& commandLine);
    // File Exit: the save-changes prompt; the program ends when it allows.
    void mnuExit_Click();
    // The save-changes prompt; true means go on.
    bool confirmSaveChanges();
    // How the program ends (the application's quit by default; tests record it).
    void setExitHandler(std::function<void()> handler) { exitProgram_ = std::move(handler); }

    // --- Frame ---
    void uncover();
    bool coverShown() const { return coverShown_; }
    void setSize();
    void setBusy(bool flag);
    void initProgress(int steps);
    void stepProgress();
    double progressFill() const { return progressFill_; }
    int designHeight() const { return designHeightPx_; }
    int designWidth() const { return designWidth_; }

    // --- Plan defaults and display ---
    void initDefs();
    void initFields();
    void makeCurrentBtn_Click();
    void updateSSEvent();
    bool displayReady() const { return displayReady_; }

    // --- Financial Events list ---
    void addEvent_Click();
    void List1_ItemCheck(int item);
    void List1_Click(int row);
    // Called by the event editor whenever it closes.
    void eventEditorClosed();
    // Rebuilds the list from the events table (after an event was added or deleted).
    void refreshEventsList();

    // --- Solved and unsolved state ---
    void setCalc(int flag);
    void setPreDisplay(int flag);
    void setPostDisplay(int flag);
    void PreToggle_Click();
    void postToggle_Click();
    void slaveDistribChk_Click();
    void optionConsume_click();
    void optionPreserve_Click();
    void filingStatus_Click();
    void Check1_Click();
    // The dollar-mode switch (the options and their caption texts).
    void optionFutureDollars_Click();
    void optionTodayDollars_Click();
    // The Calc button beside a box.
    void Command1_Click(int index);

    // --- Input boxes ---
    QLineEdit* box(BoxId id) const { return boxes_[static_cast<int>(id)]; }
    QScrollBar* spin(BoxId id) const { return spins_[static_cast<int>(id)]; }
    // The spin's value: ten times the box's value (0 for a box without spin).
    int spinValue(BoxId id) const;
    // Leaving a box: its value is checked and committed to the plan.
    void onBoxLeave(BoxId id);
    // Writes a box as the program does (its change handling runs).
    void writeBox(BoxId id, const std::string& text);

    // --- Shared routines and help ---
    void centerPopup(QWidget* f) const;
    int helpContext() const { return helpContext_; }
    void setHelpContext(int context) { helpContext_ = context; }
    // What pressing F1 does: the topic of the help context.
    void sendF1();
    void mnuHelpHelp_Click();
    void mnuAbout_Click();
    void mnuWebsite_Click();
    // The Interview (also the last step of New) and the client details.
    void mnuInterview_Click();
    void mnuClient_Click();
    // The desktop's calculator; "No calculator available" when none starts.
    void mnuCalc_Click();

    // --- Probability and tax tables ---
    // The Click handling of the Probability check box (run by its toggling).
    void probChk_Click();
    // Copies what the analysis shows (e.g. after calcProbability) into the
    // probability label and the two phase boxes.
    void showProbability();
    // The folders searched for the Monte Carlo history, in order: the per-user
    // data folder, then the installed data folder.
    std::vector<std::string> historyFolders() const;
    // The tax-table update (Help menu); returns what came of it.
    TableUpdateOutcome mnuUpdate_Click();

    // --- File commands (the save-changes prompt runs Save) ---
    void mnuOpen_click();
    void mnuNew_Click();
    bool mnuSave_Click();
    bool mnuSaveAs_Click();
    // A picture of the Planner to the printer or to a BMP or JPEG file.
    void mnuPrint_Click();
    // The asset list from and to comma-separated text.
    void mnuImport_Click();
    void mnuExport_Click();

    Engine& engine() { return e_; }
    PlanDocument& doc() { return doc_; }
    PlannerServices& services() { return sv_; }
    PlannerEngineHost& engineHost() { return engineHost_; }
    PlannerFileHost& fileHost() { return fileHost_; }
    PlannerProbabilityHost& probabilityHost() { return probHost_; }
    BusyPointer& busyPointer() { return busyPointer_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class PlannerEngineHost;
    friend class PlannerFileHost;
    friend class PlannerAssetHost;
    friend class PlannerProbabilityHost;
    friend class PlannerUpdateHost;

    void buildMenus();
    void buildToolbar();
    QWidget* buildPanel();
    QWidget* buildCover();
    QWidget* buildStatusLine();
    QGroupBox* makeFrame(const char* name);
    void addBoxRow(QWidget* parent, QGridLayout* grid, int row, BoxId id, int calcIndex);
    void connectBoxes();
    void layoutCover();
    void refreshCommandAvailability();
    void setCaption(bool planner);
    void setBoxText(BoxId id, const QString& text);
    void setSpinValue(BoxId id, double boxValue);
    void onBoxChange(BoxId id);
    bool spinTxtChange(BoxId id);
    bool spinTxtLostFocus(BoxId id, float& val);
    void onSpinMoved(BoxId id, int barValue);
    void showDollarBox(BoxId id, double amount, double years);
    void showRate(BoxId id, double value);
    void showEndAssets();
    void showSwitches();
    double lifeExpectancyShown() const;
    void onListItemChanged(QListWidgetItem* item);
    void startUpVersionCheck();
    void loadDataFiles();
    void openCommandLinePlan(const std::string& commandLine);
    bool openPlanAtPath();
    void coverHover(QObject* watched);
    void boxGotFocus(QLineEdit* box, Qt::FocusReason reason);

    Engine& e_;
    PlanDocument& doc_;
    PlannerServices& sv_;
    PlannerEngineHost engineHost_;
    PlannerFileHost fileHost_;
    PlannerAssetHost assetHost_;
    PlannerProbabilityHost probHost_;
    PlannerUpdateHost updateHost_;
    BusyPointer busyPointer_;
    std::function<void()> exitProgram_;
    AboutBox* about_ = nullptr;

    // Menus and toolbar.
    QMenu* mnuFile_ = nullptr;
    QMenu* mnuDetails_ = nullptr;
    QMenu* mnuData_ = nullptr;
    QMenu* mnuHelp_ = nullptr;
    QToolBar* Toolbar1_ = nullptr;
    std::array<QAction*, 15> toolButtons_{};  // positions 1..14
    QAction* mnuGraph_ = nullptr;
    QAction* mnuReport_ = nullptr;

    // Cover screen.
    QFrame* coverFrame_ = nullptr;
    QLabel* Label31_ = nullptr;
    QLabel* Label32_ = nullptr;
    QWidget* Image1_ = nullptr;
    QLabel* versionLabel_ = nullptr;

    // Input panel.
    std::array<QLineEdit*, kBoxCount> boxes_{};
    std::array<QLabel*, kBoxCount> labels_{};
    std::array<QScrollBar*, kBoxCount> spins_{};
    std::array<QPushButton*, kCalcButtonCount> Command1_{};
    QGroupBox* preFrame_ = nullptr;
    QGroupBox* postFrame_ = nullptr;
    QGroupBox* taxFrame_ = nullptr;
    QGroupBox* beginFrame_ = nullptr;
    QGroupBox* inflationFrame_ = nullptr;
    QGroupBox* eventsFrame_ = nullptr;
    QCheckBox* PreToggle_ = nullptr;
    QCheckBox* postToggle_ = nullptr;
    QCheckBox* slaveDistribChk_ = nullptr;
    QCheckBox* Check1_ = nullptr;
    QCheckBox* probChk_ = nullptr;
    QLabel* probTxt_ = nullptr;
    QLineEdit* preProbTxt_ = nullptr;
    QLineEdit* postProbTxt_ = nullptr;
    QRadioButton* OptionConsume_ = nullptr;
    QRadioButton* OptionPreserve_ = nullptr;
    QRadioButton* OptionSingle_ = nullptr;
    QRadioButton* OptionJoint_ = nullptr;
    QRadioButton* OptionHoH_ = nullptr;
    QRadioButton* OptionTodayDollars_ = nullptr;
    QRadioButton* OptionFutureDollars_ = nullptr;
    QLineEdit* Text1_ = nullptr;
    QLineEdit* Text2_ = nullptr;
    QLabel* fileText_ = nullptr;
    QLabel* dateLabel_ = nullptr;
    QLabel* ageLabel_ = nullptr;
    QPushButton* makeCurrentBtn_ = nullptr;
    QPushButton* detailBtn_ = nullptr;
    QListWidget* List1_ = nullptr;
    QPushButton* addEvent_ = nullptr;

    // Status line.
    QFrame* Label36_ = nullptr;
    QFrame* Shape10_ = nullptr;
    QLabel* Label16_ = nullptr;

    // Form-level state.
    int designHeightPx_ = 0;
    int designWidth_ = 0;
    double progressFill_ = 0;  // width of the progress fill, pixels
    double progressStep_ = 0;
    bool displayReady_ = false;
    bool showingPlan_ = false;  // initFields is filling the controls
    bool checkToggled_ = false;
    bool fillingList_ = false;
    bool coverShown_ = true;
    bool busy_ = false;
    int helpContext_ = 1;
    int leaveCount_ = 0;  // leave handlings run so far
    bool leavingBox_ = false;  // a leave check started by the focus is running
    bool dollarToggled_ = false;  // the last press on a dollar option changed it
};

}  // namespace kv
