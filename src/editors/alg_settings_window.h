#pragma once
// The Algorithm Settings dialog: a modeless window over AlgSettingsRules. It
// shows the rules' form, hands every user action to a handler of the rules,
// shows what the rules refuse and gives the focus back to the box refused.
// Filling the controls from the form never runs a handler.
//
// The Planner opens and closes it through PlannerWindow; each showing after a
// close loads the plan's settings afresh, and nothing typed survives a close.

#include <QDialog>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "editors/alg_settings_rules.h"
#include "planner/seams.h"
#include "platform/outside_pages.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace kv {

class AlgSettingsHost;
class DesktopLauncher;
class HelpService;
struct Engine;

// The help topic of the dialog (its Help... button and F1).
inline constexpr int kAlgSettingsHelpContext = 1;

class AlgSettings final : public QDialog, public PlannerWindow {
    Q_OBJECT

public:
    // `prompter` shows every message box of the dialog; `datePrompt` asks for
    // a dependent's dates (null: the platform's input box over the dialog);
    // `seppCalc` is the 72(t) Calculator (null: its button stays disabled).
    AlgSettings(Engine& engine, Prompter& prompter, AlgSettingsHost& host, HelpService& help,
                DesktopLauncher& launcher, CalculatorWindow* seppCalc,
                DependentDatePrompt* datePrompt = nullptr, QWidget* parent = nullptr);
    ~AlgSettings() override;
    AlgSettings(const AlgSettings&) = delete;
    AlgSettings& operator=(const AlgSettings&) = delete;

    // PlannerWindow: shows the dialog (loading the plan's settings when it is
    // not open), closes it discarding what was not applied, and whether it is
    // shown. While Optimize runs the dialog cannot be closed.
    void show() override;
    void close() override;
    bool isVisible() const override;

    // The outside page of 72(t) rates; an address that is not a web page
    // hides the link.
    void setRatesPageAddress(const std::string& address);

    const AlgSettingsForm& form() const { return rules_.form(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void ApplyBtn_Click();
    void OKButton_Click();
    void cancelBtn_Click();
    void DefaultBtn_Click();
    void HelpBtn_Click();
    void addDepBtn_Click();
    void seppCalcBtn_Click();
    void seppLbl_Click();
    void optSeppBtn_Click();

private:
    class HeldPrompter;

    // Building the window.
    void buildControls();
    QGroupBox* buildReportFrame();
    QGroupBox* buildWithdrawFrame();
    QGroupBox* buildEarly401kFrame();
    QGroupBox* buildDependentsFrame();
    QGroupBox* buildRrpFrame();
    QGroupBox* buildSeppFrame();
    QGroupBox* buildBorrowFrame();
    QGroupBox* buildProbFrame();
    QLineEdit* makeBox(AlgBox box, const char* tip, int chars);
    QScrollBar* makeBar(AlgBar bar, const char* tip, int pageStep);
    QCheckBox* makeCheck(AlgCheck check, const QString& caption, const char* tip);
    QComboBox* makeList(AlgList list, const char* tip);
    QRadioButton* makeOption(const char* name, const QString& caption, const char* tip);
    QLabel* makeLabel(const char* name, const QString& caption);
    void connectControls();

    // Showing the form.
    void display();
    void displayList(AlgList list);

    // Handling the user's actions.
    void boxEdited(AlgBox box);
    void boxLeft(AlgBox box);
    void barMoved(AlgBar bar, int value);
    void barLeft(AlgBar bar);
    void itemChosen(AlgList list, int index);
    void refused(const Check& check, AlgBox box);
    std::optional<AlgBox> focusedBox() const;
    void finishApply(const AlgApplyResult& result);
    void load();
    void unload();

    std::unique_ptr<HeldPrompter> prompter_;
    AlgSettingsRules rules_;
    AlgSettingsHost& host_;
    HelpService& help_;
    DesktopLauncher& launcher_;
    CalculatorWindow* seppCalc_;
    std::unique_ptr<DependentDatePrompt> ownDatePrompt_;
    DependentDatePrompt& datePrompt_;
    std::string ratesAddress_;
    bool leaving_ = false;  // a box's leave check is running

    std::array<QLineEdit*, kAlgBoxCount> boxes_{};
    std::array<QCheckBox*, kAlgCheckCount> checks_{};
    std::array<QScrollBar*, kAlgBarCount> bars_{};
    std::array<QComboBox*, kAlgListCount> lists_{};
    std::array<QWidget*, kAlgControlCount> controls_{};
    std::array<QRadioButton*, kFloorOptions> floorOptions_{};
    std::array<QRadioButton*, 3> methodOptions_{};   // OptionRmd, OptionAmort, OptionAnn
    std::array<QRadioButton*, 3> borrowOptions_{};   // OptionFlex, OptionConserv, OptionNoBorrow
    std::array<QRadioButton*, 3> probOptions_{};     // OptionFormula, OptionCurrent, OptionCalc
    QButtonGroup* probGroup_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* defaultsButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    QPushButton* applyButton_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* addDependentButton_ = nullptr;
    QPushButton* calculatorButton_ = nullptr;
    QPushButton* optimizeButton_ = nullptr;
    QLabel* ratesLink_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
};

}  // namespace kv
