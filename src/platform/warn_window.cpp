/*
 * Builds and runs the modal warning dialog. WarnWindowPresenter creates a fresh Warn on the stack
 * for each warning, sets its text, calls prepare and then exec, so a dialog lives only for one
 * call. Clicking the check box writes a suppression flag into the shared AppState at once. The
 * flag is chosen from the label's current text.
 */
#include "platform/warn_window.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/settings_store.h"
#include "platform/prompter.h"
#include "platform/window_routines.h"

namespace kv {

namespace {
constexpr const char* kIncomeWarningEnd = "Interview.";
}

void applyWarningSuppression(AppState& app, const std::string& warningText, bool checked) {
    const std::string end = kIncomeWarningEnd;
    // This is a suffix test: "... Interview." matches, while "Interview. Then" does not. Any text
    // shorter than the suffix sets the borrowing flag.
    const bool incomeWarning = warningText.size() >= end.size() &&
                               warningText.compare(warningText.size() - end.size(), end.size(), end) == 0;
    if (incomeWarning) {
        // Unticking clears the flag again, so the last click before OK decides.
        app.hideIncomeWarning = checked;
    } else {
        app.hideBorrowWarning = checked;
    }
}

Warn::Warn(AppState& app, QWidget* planner, Prompter* beeper)
    : QDialog(planner), app_(app), planner_(planner), beeper_(beeper) {
    setObjectName("Warn");
    setModal(true);
    label_ = new QLabel(this);
    label_->setObjectName("Label1");
    label_->setWordWrap(true);
    // Plain text keeps characters in a warning from being read as rich-text markup.
    label_->setTextFormat(Qt::PlainText);
    label_->setMinimumWidth(420);
    check_ = new QCheckBox("Don't show me this again", this);
    check_->setObjectName("Check1");
    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("OKButton");
    ok_->setDefault(true);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(ok_, QDialogButtonBox::AcceptRole);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addSpacing(8);
    layout->addWidget(check_);
    layout->addWidget(buttons);

    // clicked fires only for user clicks, not for setChecked. Unticking the box in prepare
    // therefore never clears a flag.
    connect(check_, &QCheckBox::clicked, this, [this](bool checked) {
        applyWarningSuppression(app_, label_->text().toStdString(), checked);
    });
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

void Warn::setWarningText(const std::string& text) {
    label_->setText(QString::fromStdString(text));
    adjustSize();
}

void Warn::prepare() {
    setWindowTitle(QString::fromUtf8(kAppName));
    setFormFonts(this);
    adjustSize();
    centerPopup(this, planner_);
    check_->setChecked(false);
    // The beep is skipped when no prompter was given.
    if (beeper_ != nullptr) beeper_->beep();
}

void WarnWindowPresenter::showWarning(const std::string& text) {
    // The presenter keeps no dialog between warnings, so each warning starts with the box
    // unticked.
    Warn warn(app_, planner_, beeper_);
    warn.setWarningText(text);
    warn.prepare();
    warn.exec();
}

}  // namespace kv
