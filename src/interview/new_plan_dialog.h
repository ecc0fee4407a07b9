#pragma once
// The new-plan screen ("splash"): what a new plan needs, a link to the help
// on the tax categories, and the birth date. The Planner's New command shows
// it modally through NewPlanScreen and builds the plan from the date; the
// screen refuses a date that gives no age (the rules of new_plan.h) and stays
// open until it has one or the user cancels.

#include <QDialog>
#include <string>

#include "planner/seams.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

class Clock;
class HelpService;
class Prompter;

class NewPlanDialog final : public QDialog, public NewPlanScreen {
    Q_OBJECT
public:
    NewPlanDialog(const Clock& clock, Prompter& prompter, HelpService& help, QWidget* parent = nullptr);

    // The Planner, which the screen is centred over.
    void setPlanner(QWidget* planner) { planner_ = planner; }

    // Shows the screen modally; the text of its birth-date box when it
    // closes: a birth date that gives an age, or empty when cancelled.
    std::string askBirthDate() override;

    // Cancel, Esc and the close box: the box is emptied, then the screen hides.
    void reject() override;

private Q_SLOTS:
    void Text1_Change(const QString& text);
    void Command1_Click();
    void hotLabel_Click();

private:
    const Clock& clock_;
    Prompter& prompter_;
    HelpService& help_;
    QWidget* planner_ = nullptr;
    QLabel* title_;
    QLabel* intro_;
    QLabel* detail_;
    QLineEdit* birthDateBox_;
    QPushButton* continueButton_;
    QPushButton* cancelButton_;
};

}  // namespace kv
