#pragma once
// The Financial Event editor's window: a modeless dialog that shows the
// EventEditor's form, hands every change the user makes to its rules, and
// carries out what Save, Delete and the wizard's Finish return through the
// EventEditorHost. The Planner reaches it through EventEditorWindow.

#include <QDialog>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editors/editor_widgets.h"
#include "editors/event_editor_host.h"
#include "editors/event_form.h"
#include "planner/seams.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace kv {

class EventEditor;
class EventWizardDialog;
class TypedText;

class EventDialog final : public QDialog, public EventEditorWindow {
    Q_OBJECT
public:
    explicit EventDialog(const EventEditorServices& services, QWidget* parent = nullptr);
    ~EventDialog() override;

    // EventEditorWindow. show() opens the editor on the events table's
    // curEvent; when it is already open on that event it only comes to the
    // front, and when it is open on another one (the Planner's "Add..." while
    // an existing event is open) that one is closed first, so that Save and
    // Delete always act on the event the dialog shows.
    void show() override;
    void close() override;
    bool isVisible() const override;
    void showWithWizard() override;

    // The rules behind the open dialog (tests read its form); null before the
    // first opening.
    const EventEditor* rules() const { return rules_.get(); }
    EventWizardDialog* wizard() const { return wizard_; }

public Q_SLOTS:
    // Cancel, the Escape key.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void Command1_Click();
    void OKButton_Click();
    void delete_Click();
    void helpBtn_Click();
    void CancelButton_Click();
    void onNameEdited(const QString& text);
    void onNoteChanged();
    void pointOption_Click(bool selected);
    void periodOption_Click(bool selected);
    void optionGen_Click(bool selected);
    void optionSpec_Click(bool selected);
    void OptionTod_Click(bool selected);
    void OptionFut_Click(bool selected);
    void onStartModeChosen(int index);
    void onEndModeChosen(int index);
    void onInflationTypeChosen(int index);
    void onTaxClicked(bool checked);
    void onPenaltyClicked(bool checked);
    void onInflationClicked(bool checked);

private:
    void buildControls();
    void orderTabs();
    void load();
    // The Cancel step: the dialog unloads, nothing is stored, and the Planner's
    // list is released.
    void cancelStep();
    // Puts the rules' form into the controls without running any step.
    void showForm();
    // Runs one step of the rules for a user's action and shows the result.
    template <typename Step>
    void step(Step&& s);
    // What the user types into the box goes to the rules' text step.
    void handTyping(QLineEdit* box, void (EventEditor::*setText)(const std::string&));
    void leaveBox(QLineEdit* box);
    void focusControl(EditorFocus focus);
    void carryOut(const EditorOutcome& outcome);
    QLineEdit* amountBox(AmountBox box) const { return amountBoxes_[static_cast<int>(box)]; }
    bool open() const { return loaded_ && rules_ != nullptr; }

    EventEditorServices sv_;
    PrompterEditorUi ui_;
    TypedText* typed_;  // made before the boxes, so that it lets go of the focus signal before they go
    std::unique_ptr<EventEditor> rules_;
    bool loaded_ = false;
    // A commit or step is running: focus changes it causes commit nothing.
    bool busy_ = false;
    RefusalGuard refusals_;
    // The boxes' watchers, taken off before the controls go.
    std::vector<BoxWatcher*> watchers_;
    // The note last written into the box or typed there; none after a new
    // opening, when the box is written whatever it holds.
    std::optional<std::string> shownNote_;
    EventWizardDialog* wizard_ = nullptr;

    QPushButton* wizardButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QLineEdit* nameBox_ = nullptr;
    QGroupBox* timeFrame_ = nullptr;
    QRadioButton* pointOption_ = nullptr;
    QRadioButton* periodOption_ = nullptr;
    QLabel* durationLabel_ = nullptr;
    QLabel* startLabel_ = nullptr;
    QComboBox* startModeList_ = nullptr;
    QLineEdit* startBox_ = nullptr;
    QLabel* startAgeCaption_ = nullptr;
    QLabel* startAgeLabel_ = nullptr;
    QLabel* endLabel_ = nullptr;
    QComboBox* endModeList_ = nullptr;
    QLineEdit* endBox_ = nullptr;
    QLabel* endAgeCaption_ = nullptr;
    QLabel* endAgeLabel_ = nullptr;
    QGroupBox* assetFrame_ = nullptr;
    QRadioButton* genericOption_ = nullptr;
    QRadioButton* specifyOption_ = nullptr;
    QRadioButton* todaysDollarsOption_ = nullptr;
    QRadioButton* actualDollarsOption_ = nullptr;
    QLabel* bestCategoryNote_ = nullptr;
    std::array<QLineEdit*, 4> amountBoxes_{};
    std::array<QLabel*, 4> amountLabels_{};
    QGroupBox* taxFrame_ = nullptr;
    QCheckBox* taxableCheck_ = nullptr;
    QCheckBox* penaltyCheck_ = nullptr;
    QCheckBox* inflationCheck_ = nullptr;
    QComboBox* inflationTypeList_ = nullptr;
    QLineEdit* rateBox_ = nullptr;
    QLabel* percentLabel_ = nullptr;
    QLabel* adviceNote_ = nullptr;
    QPlainTextEdit* noteBox_ = nullptr;
};

}  // namespace kv
