#pragma once
// The Financial Event Wizard's window: three pages over the EventWizard rules,
// shown modally over the event editor. Its calculator buttons open the loan
// and 72(t) calculators modally over it; its reverse-mortgage link opens an
// outside page in the desktop's browser.

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "editors/editor_widgets.h"
#include "editors/event_editor_host.h"
#include "editors/wizard_rules.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

class CalculatorWindow;

class EventWizardDialog final : public QDialog {
    Q_OBJECT
public:
    // The editor's services; messages go through the editor's `ui`.
    EventWizardDialog(const EventEditorServices& services, EditorUi& ui, QWidget* parent = nullptr);
    ~EventWizardDialog() override;

    // The editor's wizard button: loads the wizard, preselects the type named
    // `eventName` (else the first type), shows it modally and returns what
    // Finish did (nothing when the user cancelled). The wizard unloads when it
    // closes; the next run starts afresh.
    WizardOutcome run(EventEditor& editor, const std::string& eventName);

    // The rules of the wizard while it is loaded (tests read its form).
    const EventWizard* rules() const { return rules_.get(); }
    // Whether the reverse-mortgage link can open its page.
    bool hasReverseMortgagePage() const;

public Q_SLOTS:
    // Cancel, the Escape key.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void backBtn_Click();
    void nextBtn_Click();
    void finishBtn_Click();
    void Command2_Click();
    void loanBtn_Click();
    void seppBtn_Click();
    void RevMtgBtn_Click();
    void onTypeChosen(int index);
    void onTypeEdited(const QString& text);
    void onStartModeChosen(int index);
    void onEndModeChosen(int index);

private:
    void buildControls();
    void load();
    void unload();
    void showForm();
    // Moves the focus to the box the page asks for first.
    void focusPage();
    template <typename Step>
    void step(Step&& s);
    // What the user types into the box goes to the rules' text step.
    void handTyping(QLineEdit* box, void (EventWizard::*setText)(const std::string&));
    void leaveBox(QLineEdit* box);
    void focusBox(WizardFocus focus);
    void openCalculator(CalculatorWindow* calculator);

    EventEditorServices sv_;
    EditorUi& ui_;
    std::unique_ptr<EventWizard> rules_;
    EventEditor* editor_ = nullptr;
    WizardOutcome outcome_;
    bool busy_ = false;
    RefusalGuard refusals_;
    // The boxes' watchers, taken off before the controls go.
    std::vector<BoxWatcher*> watchers_;

    QLabel* helpLabel_ = nullptr;
    // The rows of the input area; each page shows some of them.
    QWidget* typeRow_ = nullptr;
    QWidget* startRow_ = nullptr;
    QWidget* endRow_ = nullptr;
    QWidget* amountRow_ = nullptr;
    QWidget* rateRow_ = nullptr;
    QComboBox* typeBox_ = nullptr;
    QLabel* startLabel_ = nullptr;
    QComboBox* startModeList_ = nullptr;
    QLineEdit* startBox_ = nullptr;
    QLabel* endLabel_ = nullptr;
    QComboBox* endModeList_ = nullptr;
    QLineEdit* endBox_ = nullptr;
    QLabel* amountLabel_ = nullptr;
    QLineEdit* amountBox_ = nullptr;
    QLabel* rateLabel_ = nullptr;
    QLineEdit* rateBox_ = nullptr;
    QPushButton* loanButton_ = nullptr;
    QPushButton* seppButton_ = nullptr;
    QPushButton* reverseMortgageLink_ = nullptr;
    QLabel* typeLabel_ = nullptr;
    QLabel* descriptionLabel_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* backButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QPushButton* finishButton_ = nullptr;
};

}  // namespace kv
