#include "editors/alg_settings_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "editors/alg_settings_host.h"
#include "platform/activation_steps.h"
#include "platform/desktop_launcher.h"
#include "platform/help_service.h"
#include "platform/leave_check.h"
#include "platform/window_routines.h"

namespace kv {

namespace {

std::size_t at(auto e) { return static_cast<std::size_t>(e); }

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The caption of the link to the outside page of 72(t) rates.
constexpr const char* kRatesLinkCaption = "Estimated 72(t) interest rates";

// Entering a box selects the start of its text (at most 20 characters), so
// that typing replaces the value.
void selectStart(QLineEdit* box) {
    box->setSelection(0, std::min<int>(20, static_cast<int>(box->text().size())));
}

// The platform's input box: one line of text, OK and Cancel (Cancel, or
// closing the box, gives the empty text).
class InputBoxDatePrompt final : public DependentDatePrompt {
public:
    explicit InputBoxDatePrompt(QWidget* parent) : parent_(parent) {}
    std::string ask(const std::string& title, const std::string& prompt, const std::string& proposal) override {
        QInputDialog box(parent_);
        box.setInputMode(QInputDialog::TextInput);
        box.setWindowTitle(qs(title));
        box.setLabelText(qs(prompt));
        box.setTextValue(qs(proposal));
        // The start date's question is a paragraph long.
        for (QLabel* label : box.findChildren<QLabel*>()) label->setWordWrap(true);
        if (box.exec() != QDialog::Accepted) return {};
        return box.textValue().toStdString();
    }

private:
    QWidget* parent_;
};

std::unique_ptr<DependentDatePrompt> ownPromptUnless(DependentDatePrompt* given, QWidget* parent) {
    if (given != nullptr) return nullptr;
    return std::make_unique<InputBoxDatePrompt>(parent);
}

}  // namespace

// The dialog's message boxes. While the dialog loads, the messages that
// loading gives (the Interview not matching the Planner, its warnings) are
// held until the dialog is on the screen, so that they stand over it.
class AlgSettings::HeldPrompter final : public Prompter {
public:
    explicit HeldPrompter(Prompter& real) : real_(real) {}

    PromptAnswer ask(const std::string& text, PromptIcon icon, PromptButtons buttons) override {
        if (holding_ && buttons == PromptButtons::Ok) {
            held_.push_back({text, icon, buttons, {}});
            return PromptAnswer::Ok;
        }
        return real_.ask(text, icon, buttons);
    }
    void beep() override { real_.beep(); }

    void hold() { holding_ = true; }
    void release() {
        holding_ = false;
        const std::vector<PromptRecord> held = std::move(held_);
        held_.clear();
        for (const PromptRecord& r : held) real_.ask(r.text, r.icon, r.buttons);
    }

private:
    Prompter& real_;
    bool holding_ = false;
    std::vector<PromptRecord> held_;
};

AlgSettings::AlgSettings(Engine& engine, Prompter& prompter, AlgSettingsHost& host, HelpService& help,
                         DesktopLauncher& launcher, CalculatorWindow* seppCalc, DependentDatePrompt* datePrompt,
                         QWidget* parent)
    : QDialog(parent),
      prompter_(std::make_unique<HeldPrompter>(prompter)),
      rules_(engine, *prompter_),
      host_(host),
      help_(help),
      launcher_(launcher),
      seppCalc_(seppCalc),
      ownDatePrompt_(ownPromptUnless(datePrompt, this)),
      datePrompt_(datePrompt != nullptr ? *datePrompt : *ownDatePrompt_) {
    setModal(false);
    buildControls();
    connectControls();
    setRatesPageAddress(seppRatesAddress());
    setWindowTitle(QString::fromLatin1(kAlgCaption));
}

AlgSettings::~AlgSettings() = default;

void AlgSettings::setRatesPageAddress(const std::string& address) {
    ratesAddress_ = isWebPageAddress(address) ? address : std::string();
    if (ratesAddress_.empty()) {
        ratesLink_->clear();
        ratesLink_->hide();
        return;
    }
    ratesLink_->setText(QStringLiteral("<a href=\"rates\">%1</a>").arg(QString::fromLatin1(kRatesLinkCaption)));
    ratesLink_->setToolTip(qs(ratesAddress_));
    ratesLink_->show();
}

void AlgSettings::connectControls() {
    for (int i = 0; i < kAlgBoxCount; ++i) {
        const auto box = static_cast<AlgBox>(i);
        connect(boxes_[at(i)], &QLineEdit::textEdited, this, [this, box] { boxEdited(box); });
    }
    for (int i = 0; i < kAlgCheckCount; ++i) {
        const auto check = static_cast<AlgCheck>(i);
        connect(checks_[at(i)], &QCheckBox::clicked, this, [this, check](bool on) {
            rules_.clickCheck(check, on);
            display();
        });
    }
    // Showing the form blocks the bars' signals: a change that gets through
    // is the user's.
    for (int i = 0; i < kAlgBarCount; ++i) {
        const auto bar = static_cast<AlgBar>(i);
        connect(bars_[at(i)], &QScrollBar::valueChanged, this, [this, bar](int v) { barMoved(bar, v); });
    }
    for (int i = 0; i < kAlgListCount; ++i) {
        const auto list = static_cast<AlgList>(i);
        connect(lists_[at(i)], &QComboBox::activated, this, [this, list](int index) { itemChosen(list, index); });
    }
    for (int i = 0; i < kFloorOptions; ++i) {
        connect(floorOptions_[at(i)], &QRadioButton::clicked, this, [this, i] {
            rules_.chooseFloor(i);
            display();
        });
    }
    for (int i = 0; i < 3; ++i) {
        connect(methodOptions_[at(i)], &QRadioButton::clicked, this, [this, i] {
            rules_.chooseMethod(static_cast<SeppMethod>(i));
            display();
        });
        connect(borrowOptions_[at(i)], &QRadioButton::clicked, this, [this, i] {
            rules_.chooseBorrowing(static_cast<BorrowChoice>(i));
            display();
        });
        connect(probOptions_[at(i)], &QRadioButton::clicked, this, [this, i] {
            rules_.chooseProbability(static_cast<ProbChoice>(i));
            display();
        });
    }
    connect(cancelButton_, &QPushButton::clicked, this, &AlgSettings::cancelBtn_Click);
    connect(defaultsButton_, &QPushButton::clicked, this, &AlgSettings::DefaultBtn_Click);
    connect(helpButton_, &QPushButton::clicked, this, &AlgSettings::HelpBtn_Click);
    connect(applyButton_, &QPushButton::clicked, this, &AlgSettings::ApplyBtn_Click);
    connect(okButton_, &QPushButton::clicked, this, &AlgSettings::OKButton_Click);
    connect(addDependentButton_, &QPushButton::clicked, this, &AlgSettings::addDepBtn_Click);
    connect(calculatorButton_, &QPushButton::clicked, this, &AlgSettings::seppCalcBtn_Click);
    connect(optimizeButton_, &QPushButton::clicked, this, &AlgSettings::optSeppBtn_Click);
    connect(ratesLink_, &QLabel::linkActivated, this, &AlgSettings::seppLbl_Click);
}

// ---------------------------------------------------------------------------
// Opening and closing

void AlgSettings::show() {
    if (!rules_.form().open || !QWidget::isVisible()) load();
    showInFront(this);
}

void AlgSettings::load() {
    prompter_->hold();
    // The dialog opens afresh, its focus on its first control as the window
    // becomes active: the control that had the focus when it last closed
    // (the bar a Tab moved to, say) would otherwise have it back, and the
    // first click would leave it, with its check and its message, again.
    if (QWidget* last = focusWidget(); last != nullptr && !isVisible()) {
        const bool wasLeaving = leaving_;
        leaving_ = true;
        last->clearFocus();
        leaving_ = wasLeaving;
    }
    rules_.open();
    display();
    adjustSize();
    host_.centerOverPlanner(this);
    QDialog::show();
    prompter_->release();
    display();
}

void AlgSettings::close() {
    if (!rules_.canClose()) return;
    unload();
}

void AlgSettings::unload() {
    if (rules_.form().open) rules_.cancel();
    QDialog::hide();
}

bool AlgSettings::isVisible() const { return QWidget::isVisible(); }

void AlgSettings::closeEvent(QCloseEvent* event) {
    // Never while Optimize runs: its search must finish and put the plan back.
    if (!rules_.canClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void AlgSettings::reject() {
    if (!rules_.canClose()) return;
    if (rules_.form().open) rules_.cancel();
    QDialog::reject();
}

void AlgSettings::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        HelpBtn_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------------------
// Showing the form

void AlgSettings::display() {
    const AlgSettingsForm& f = rules_.form();
    setWindowTitle(qs(f.caption.empty() ? std::string(kAlgCaption) : f.caption));

    for (int i = 0; i < kAlgBoxCount; ++i) {
        QLineEdit* b = boxes_[at(i)];
        const QString t = qs(f.text[at(i)]);
        if (b->text() == t) continue;
        const QSignalBlocker block(b);
        b->setText(t);
    }
    for (int i = 0; i < kAlgCheckCount; ++i) {
        const QSignalBlocker block(checks_[at(i)]);
        checks_[at(i)]->setChecked(f.checked[at(i)]);
    }
    for (int i = 0; i < kAlgBarCount; ++i) {
        const QSignalBlocker block(bars_[at(i)]);
        bars_[at(i)]->setValue(f.bar[at(i)]);
    }
    for (int i = 0; i < kAlgListCount; ++i) displayList(static_cast<AlgList>(i));

    for (int i = 0; i < kFloorOptions; ++i) {
        QRadioButton* o = floorOptions_[at(i)];
        o->setText(qs(f.floorCaption[at(i)]));
        o->setVisible(f.floorVisible[at(i)]);
        o->setChecked(i == f.floorOption);
    }
    methodOptions_[at(f.method)]->setChecked(true);
    borrowOptions_[at(f.borrowing)]->setChecked(true);
    if (f.probability) {
        probOptions_[at(*f.probability)]->setChecked(true);
    } else {
        probGroup_->setExclusive(false);
        for (QRadioButton* o : probOptions_) o->setChecked(false);
        probGroup_->setExclusive(true);
    }

    for (int i = 0; i < kAlgControlCount; ++i) controls_[at(i)]->setEnabled(f.enabled[at(i)]);
    // Without a 72(t) Calculator to show, its button stays disabled.
    if (seppCalc_ == nullptr) calculatorButton_->setEnabled(false);

    progressBar_->setRange(0, f.progressMax);
    progressBar_->setValue(f.progress);
    progressBar_->setVisible(f.progressVisible);
}

void AlgSettings::displayList(AlgList list) {
    const AlgListState& l = rules_.form().listState(list);
    QComboBox* c = lists_[at(list)];
    const QSignalBlocker block(c);
    bool same = c->count() == static_cast<int>(l.items.size());
    for (int i = 0; same && i < c->count(); ++i) same = c->itemText(i) == qs(l.items[at(i)]);
    if (!same) {
        c->clear();
        for (const std::string& item : l.items) c->addItem(qs(item));
    }
    c->setCurrentIndex(l.hasSelection() ? l.index : -1);
}

// ---------------------------------------------------------------------------
// The user's actions

void AlgSettings::boxEdited(AlgBox box) {
    rules_.editBox(box, boxes_[at(box)]->text().toStdString());
    display();
}

void AlgSettings::boxLeft(AlgBox box) {
    leaving_ = true;
    const Check c = rules_.leaveBox(box);
    display();
    if (!c) refused(c, box);
    leaving_ = false;
}

void AlgSettings::barMoved(AlgBar bar, int value) {
    rules_.moveBar(bar, value);
    display();
}

void AlgSettings::barLeft(AlgBar bar) {
    const std::optional<AlgBox> box = boxCheckedByBar(bar);
    if (!box) return;
    leaving_ = true;
    const Check c = rules_.leaveBar(bar);
    display();
    if (!c) refused(c, *box);
    leaving_ = false;
}

void AlgSettings::itemChosen(AlgList list, int index) {
    const Check c = rules_.chooseItem(list, index);
    display();
    // An account chosen fills the amount box, whose check may refuse it.
    if (!c) refused(c, list == AlgList::Combo2 ? AlgBox::amtTxt : AlgBox::k401Txt);
}

// A refusal: its message, then the box (showing its last accepted value)
// takes the focus back. Moving the focus back leaves no other box.
void AlgSettings::refused(const Check& check, AlgBox box) {
    const bool wasLeaving = leaving_;
    leaving_ = true;
    prompter_->ask(check.message, refusalIcon(box), PromptButtons::Ok);
    display();
    QLineEdit* b = boxes_[at(box)];
    if (b->isEnabled() && b->isVisible()) {
        b->setFocus(Qt::OtherFocusReason);
        selectStart(b);
    }
    leaving_ = wasLeaving;
}

std::optional<AlgBox> AlgSettings::focusedBox() const {
    const QWidget* w = QApplication::focusWidget();
    if (w == nullptr) return std::nullopt;
    for (int i = 0; i < kAlgBoxCount; ++i) {
        if (boxes_[at(i)] == w) return static_cast<AlgBox>(i);
    }
    for (int i = 0; i < kAlgBarCount; ++i) {
        if (bars_[at(i)] == w) return boxCheckedByBar(static_cast<AlgBar>(i));
    }
    return std::nullopt;
}

bool AlgSettings::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A message box, another window or a menu takes the keyboard away
        // without leaving the box: the user comes back to it.
        const bool away = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        for (int i = 0; i < kAlgBoxCount; ++i) {
            QLineEdit* b = boxes_[at(i)];
            if (watched != b) continue;
            if (type == QEvent::FocusIn) {
                if (away) break;
                b->event(event);
                selectStart(b);
                // A click places the cursor after the focus arrives.
                if (reason == Qt::MouseFocusReason) {
                    QTimer::singleShot(0, b, [b] {
                        if (b->hasFocus()) selectStart(b);
                    });
                }
                return true;
            }
            if (!away && !leaving_) runLeaveCheck(b, reason, [this, i] { boxLeft(static_cast<AlgBox>(i)); });
            break;
        }
        if (type == QEvent::FocusOut && !away && !leaving_) {
            for (int i = 0; i < kAlgBarCount; ++i) {
                QScrollBar* bar = bars_[at(i)];
                if (watched == bar) runLeaveCheck(bar, reason, [this, i] { barLeft(static_cast<AlgBar>(i)); });
            }
        }
    }
    if (type == QEvent::KeyPress) {
        // Typing into a list chooses nothing: only picking an item does.
        for (QComboBox* c : lists_) {
            if (watched != c) continue;
            const QString typed = static_cast<QKeyEvent*>(event)->text();
            if (!typed.isEmpty() && typed.at(0).isPrint()) return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Buttons

void AlgSettings::ApplyBtn_Click() { finishApply(rules_.apply(focusedBox())); }

void AlgSettings::OKButton_Click() { finishApply(rules_.ok(focusedBox())); }

void AlgSettings::finishApply(const AlgApplyResult& result) {
    display();
    if (!result.check) {
        if (result.focus) {
            refused(result.check, *result.focus);
        } else {
            prompter_->tell(result.check.message, PromptIcon::Exclamation);
        }
        return;
    }
    if (result.planUnsolved) host_.markUnsolved();
    if (result.closes) QDialog::hide();
}

void AlgSettings::cancelBtn_Click() { reject(); }

void AlgSettings::DefaultBtn_Click() {
    rules_.defaults();
    display();
}

void AlgSettings::HelpBtn_Click() { help_.showTopic(kAlgSettingsHelpContext); }

void AlgSettings::addDepBtn_Click() {
    rules_.addDependent(datePrompt_);
    display();
}

void AlgSettings::seppCalcBtn_Click() {
    if (seppCalc_ != nullptr) seppCalc_->show();
}

void AlgSettings::seppLbl_Click() {
    if (!ratesAddress_.empty()) launcher_.openUrl(ratesAddress_);
}

void AlgSettings::optSeppBtn_Click() {
    AlgOptimizeHooks hooks;
    hooks.busy = [this](bool busy) {
        if (busy) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            QApplication::restoreOverrideCursor();
        }
        display();
    };
    // The bar moves with every share tried; the window repaints between two
    // trials, and nothing else runs inside the search (no input, and no other
    // window's activation, which may recalculate the plan).
    hooks.progress = [this](int, int) {
        display();
        progressBar_->repaint();
        letPlatformRepaint();
    };
    rules_.optimize(hooks);
    display();
    raise();
    activateWindow();
}

}  // namespace kv
