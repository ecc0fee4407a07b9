#pragma once
// The dismissible warning window: a warning text, "Don't show me this again"
// and OK. Ticking the box suppresses that kind of warning while the program
// runs; the kind is told by the text itself (the low-income warning ends
// with "Interview.", every other text is the borrowing warning).

#include <QDialog>
#include <string>
#include <vector>

#include "model/records.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace kv {

class Prompter;

// The suppression that the check box sets for a warning text.
void applyWarningSuppression(AppState& app, const std::string& warningText, bool checked);

class Warn final : public QDialog {
    Q_OBJECT
public:
    // planner is the window to centre over; beeper sounds the warning beep.
    Warn(AppState& app, QWidget* planner, Prompter* beeper);
    void setWarningText(const std::string& text);
    // The load steps: caption, fonts, centred over the Planner, box unticked, a beep.
    void prepare();

    QLabel* label() const { return label_; }
    QCheckBox* dontShowBox() const { return check_; }
    QPushButton* okButton() const { return ok_; }

private:
    AppState& app_;
    QWidget* planner_;
    Prompter* beeper_;
    QLabel* label_;
    QCheckBox* check_;
    QPushButton* ok_;
};

// How the engine's warnings reach the user.
class WarningPresenter {
public:
    virtual ~WarningPresenter() = default;
    // Shows the warning modally and returns when it is closed.
    virtual void showWarning(const std::string& text) = 0;
};

// Shows the Warn window modally over the Planner.
class WarnWindowPresenter final : public WarningPresenter {
public:
    WarnWindowPresenter(AppState& app, QWidget* planner, Prompter* beeper)
        : app_(app), planner_(planner), beeper_(beeper) {}
    void setPlanner(QWidget* planner) { planner_ = planner; }
    void showWarning(const std::string& text) override;

private:
    AppState& app_;
    QWidget* planner_;
    Prompter* beeper_;
};

}  // namespace kv
