// The Financial Event Wizard's window. As in the editor, each user action
// runs a step of the rules and showForm() puts the form back into the
// controls with their signals blocked.

#include "editors/wizard_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "editors/event_form.h"
#include "editors/wizard_types.h"
#include "planner/seams.h"
#include "platform/desktop_launcher.h"
#include "platform/help_service.h"
#include "platform/window_routines.h"

namespace kv {

namespace {

const QColor kBandGrey(224, 224, 224);

// Every wizard entry box gets the same fixed width: the width of "1,000,000,000,000" in the box's
// font plus 20 pixels.
QLineEdit* entryBox(const char* name, const QString& toolTip, QWidget* parent) {
    QLineEdit* box = makeBox(name, toolTip, parent);
    setTextColor(box, kEntryBlue);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance("1,000,000,000,000") + 20);
    return box;
}

// A plain QWidget paints its palette's Window colour only when autoFillBackground is on, so both
// settings are needed for the band colour to show.
void filled(QWidget* w, const QColor& color) {
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, color);
    w->setPalette(pal);
}

// A row of the input area: its caption above its controls.
QWidget* inputRow(QWidget* parent, QLabel* caption, std::initializer_list<QWidget*> controls) {
    auto* row = new QWidget(parent);
    auto* v = new QVBoxLayout(row);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    // The caption and controls are reparented into the row, so showForm can show or hide a whole
    // row with a single setVisible.
    caption->setParent(row);
    v->addWidget(caption);
    auto* h = new QHBoxLayout;
    for (QWidget* w : controls) {
        w->setParent(row);
        h->addWidget(w);
    }
    // The trailing stretch keeps the controls at their own widths, packed to the left.
    h->addStretch(1);
    v->addLayout(h);
    return row;
}

}  // namespace

EventWizardDialog::EventWizardDialog(const EventEditorServices& services, EditorUi& ui, QWidget* parent)
    : QDialog(parent), sv_(services), ui_(ui) {
    setObjectName("Wizard");
    setWindowTitle("Financial Event Wizard");
    // CustomizeWindowHint limits the frame to the hints listed: a title, the system menu and the
    // close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    buildControls();
    setFormFonts(this);
    // F1 opens the topic of the editor the wizard fills.
    installHelpKey(this, sv_.help, kEventEditorHelpTopic);
    // Sized for its fullest page: two rows of dates and a side button.
    for (QWidget* w : {typeRow_, amountRow_, rateRow_}) w->hide();
    // The fixed size comes from this one hint, so the dialog keeps the same size whichever rows
    // later pages show or hide.
    setFixedSize(sizeHint());
}

EventWizardDialog::~EventWizardDialog() {
    // The controls lose their focus as they go; nothing may commit then.
    for (BoxWatcher* w : watchers_) delete w;
    // Removing the filter keeps the type box's last focus-out from reaching eventFilter and
    // running leaveTypeBox while the dialog is being torn down.
    typeBox_->removeEventFilter(this);
}

void EventWizardDialog::buildControls() {
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 8);
    main->setSpacing(0);

    // The instructions on a white band.
    auto* helpBand = new QWidget(this);
    filled(helpBand, Qt::white);
    auto* helpLayout = new QVBoxLayout(helpBand);
    helpLayout->setContentsMargins(12, 10, 12, 10);
    helpLabel_ = makeLabel("helpLabel", "", helpBand);
    helpLabel_->setWordWrap(true);
    helpLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The help label is 78 average characters wide and at least seven lines tall, so its band
    // keeps its size as the text changes from page to page.
    helpLabel_->setFixedWidth(helpLabel_->fontMetrics().averageCharWidth() * 78);
    helpLabel_->setMinimumHeight(helpLabel_->fontMetrics().lineSpacing() * 7);
    helpLayout->addWidget(helpLabel_);
    main->addWidget(helpBand);

    // The input area: the side buttons at the left, the page's rows at the right.
    auto* input = new QWidget(this);
    auto* inputLayout = new QHBoxLayout(input);
    inputLayout->setContentsMargins(12, 10, 12, 10);
    // The side buttons share one place; a page shows one of them at most.
    auto* side = new QWidget(input);
    auto* sideLayout = new QGridLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    loanButton_ = makeButton("loanBtn", "Loan Calculator...", "Use Loan Calculator to determine dates and amounts", side);
    seppButton_ = makeButton("seppBtn", "72(t) Calculator...", "Use 72(t) Calculator to determine start date and amount",
                         side);
    reverseMortgageLink_ = makeButton("RevMtgBtn", "Reverse Mortgage Calculator", "", side);
    reverseMortgageLink_->setFlat(true);
    reverseMortgageLink_->setCursor(Qt::PointingHandCursor);
    QFont linkFont = reverseMortgageLink_->font();
    linkFont.setUnderline(true);
    reverseMortgageLink_->setFont(linkFont);
    setTextColor(reverseMortgageLink_, kEntryBlue);
    for (QPushButton* b : {loanButton_, seppButton_, reverseMortgageLink_}) {
        // All three side buttons share grid cell 0,0; showForm makes at most one of them visible.
        sideLayout->addWidget(b, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    }
    // Row 1 takes up the spare height, which keeps the visible side button at the top.
    sideLayout->setRowStretch(1, 1);
    // The column takes the width of the widest button, so the rows beside it stay put when a
    // different button shows.
    side->setFixedWidth(std::max({loanButton_->sizeHint().width(), seppButton_->sizeHint().width(),
                                  reverseMortgageLink_->sizeHint().width()}));
    inputLayout->addWidget(side);

    auto* rows = new QVBoxLayout;
    typeBox_ = new QComboBox(input);
    typeBox_->setObjectName("Combo1");
    typeBox_->setEditable(true);
    // The type box accepts typing, but NoInsert keeps typed text from ever becoming a list item;
    // the text reaches the rules through onTypeEdited instead.
    typeBox_->setInsertPolicy(QComboBox::NoInsert);
    typeBox_->setMaxVisibleItems(kWizardTypeCount);
    // The items are types 1 to kWizardTypeCount in order, so list index i stands for type i + 1;
    // onTypeChosen and showForm both rely on this offset.
    for (int t = 1; t <= kWizardTypeCount; ++t) typeBox_->addItem(QString::fromUtf8(wizardTypeName(t)));
    setTextColor(typeBox_, kEntryBlue);
    // The filter exists only so that leaving the type box can run leaveTypeBox (see eventFilter).
    typeBox_->installEventFilter(this);
    typeRow_ = inputRow(input, makeLabel("comboLabel", "Event Type", input), {typeBox_});

    startLabel_ = makeLabel("startLabel", "", input);
    startModeList_ = makeList("Combo2", kStartModeNames, "Select how to specify start", input);
    startBox_ = entryBox("startTxt", "Start date (or year) of event", input);
    startRow_ = inputRow(input, startLabel_, {startModeList_, startBox_});
    endLabel_ = makeLabel("endLabel", "", input);
    endModeList_ = makeList("Combo3", kEndModeNames, "Select how to specify end", input);
    endBox_ = entryBox("endTxt", "End date (or year) of event", input);
    endRow_ = inputRow(input, endLabel_, {endModeList_, endBox_});
    amountLabel_ = makeLabel("amountLabel", "", input);
    amountBox_ = entryBox("amountTxt", "", input);
    amountRow_ = inputRow(input, amountLabel_, {amountBox_});
    rateLabel_ = makeLabel("rateLabel", "Interest Rate  %", input);
    rateBox_ = entryBox("rateTxt", "", input);
    rateRow_ = inputRow(input, rateLabel_, {rateBox_});
    for (QWidget* row : {typeRow_, startRow_, endRow_, amountRow_, rateRow_}) rows->addWidget(row);
    rows->addStretch(1);
    inputLayout->addLayout(rows, 1);
    main->addWidget(input, 1);

    // The type's name and description on a grey band.
    auto* typeBand = new QWidget(this);
    filled(typeBand, kBandGrey);
    auto* typeLayout = new QVBoxLayout(typeBand);
    typeLayout->setContentsMargins(12, 6, 12, 6);
    typeLabel_ = makeLabel("typeLabel", "", typeBand);
    QFont typeFont = typeLabel_->font();
    typeFont.setUnderline(true);
    typeFont.setBold(true);
    typeLabel_->setFont(typeFont);
    descriptionLabel_ = makeLabel("Label2", "", typeBand);
    descriptionLabel_->setWordWrap(true);
    descriptionLabel_->setMinimumHeight(descriptionLabel_->fontMetrics().lineSpacing() * 2);
    descriptionLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    typeLayout->addWidget(typeLabel_);
    typeLayout->addWidget(descriptionLabel_);
    main->addWidget(typeBand);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    main->addWidget(line);
    main->addSpacing(8);

    cancelButton_ = makeButton("Command2", "Cancel", "Cancel", this);
    backButton_ = makeButton("backBtn", "< Back", "Return to the previous step", this);
    nextButton_ = makeButton("nextBtn", "Next >", "Move to the next step", this);
    finishButton_ = makeButton("finishBtn", "Finish", "Create this Financial Event", this);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 0, 12, 0);
    buttons->addStretch(1);
    for (QPushButton* b : {cancelButton_, backButton_, nextButton_, finishButton_}) buttons->addWidget(b);
    main->addLayout(buttons);

    chainTabs({typeBox_, startModeList_, startBox_, endModeList_, endBox_, amountBox_, rateBox_, loanButton_,
               seppButton_, reverseMortgageLink_, cancelButton_, backButton_, nextButton_, finishButton_});

    connect(cancelButton_, &QPushButton::clicked, this, &EventWizardDialog::Command2_Click);
    connect(backButton_, &QPushButton::clicked, this, &EventWizardDialog::backBtn_Click);
    connect(nextButton_, &QPushButton::clicked, this, &EventWizardDialog::nextBtn_Click);
    connect(finishButton_, &QPushButton::clicked, this, &EventWizardDialog::finishBtn_Click);
    connect(loanButton_, &QPushButton::clicked, this, &EventWizardDialog::loanBtn_Click);
    connect(seppButton_, &QPushButton::clicked, this, &EventWizardDialog::seppBtn_Click);
    connect(reverseMortgageLink_, &QPushButton::clicked, this, &EventWizardDialog::RevMtgBtn_Click);
    // activated and textEdited fire only for user actions, so the index and text changes that
    // showForm makes never feed back into the rules.
    connect(typeBox_, &QComboBox::activated, this, &EventWizardDialog::onTypeChosen);
    connect(typeBox_->lineEdit(), &QLineEdit::textEdited, this, &EventWizardDialog::onTypeEdited);
    connect(startModeList_, &QComboBox::activated, this, &EventWizardDialog::onStartModeChosen);
    connect(endModeList_, &QComboBox::activated, this, &EventWizardDialog::onEndModeChosen);
    handTyping(startBox_, &EventWizard::setStartText);
    handTyping(endBox_, &EventWizard::setEndText);
    handTyping(amountBox_, &EventWizard::setAmountText);
    handTyping(rateBox_, &EventWizard::setRateText);
    for (QLineEdit* b : {startBox_, endBox_, amountBox_, rateBox_}) {
        // Each watcher calls leaveBox when its box is left; they are kept here so the destructor
        // can delete them before the boxes go.
        watchers_.push_back(new BoxWatcher(b, kBoxSelectChars, [this, b] { leaveBox(b); }));
    }
}

// ---------------------------------------------------------------------------
// Loading, running and unloading

void EventWizardDialog::load() {
    rules_ = std::make_unique<EventWizard>(sv_.doc, ui_, sv_.clock);
    // busy_ is set while the new rules load, so step and leaveBox ignore any control signal that
    // arrives before load returns.
    busy_ = true;
    rules_->load();
    busy_ = false;
}

void EventWizardDialog::unload() {
    rules_.reset();
    editor_ = nullptr;
}

// The order matters: new rules are built, the name is passed to inWizardList, the editor is
// recorded, the outcome is cleared and the form is shown, all before exec blocks. The outcome is
// copied before unload destroys the rules and clears editor_.
WizardOutcome EventWizardDialog::run(EventEditor& editor, const std::string& eventName) {
    load();
    busy_ = true;
    rules_->inWizardList(eventName);
    busy_ = false;
    editor_ = &editor;
    // This reset keeps an outcome from an earlier run from being returned when this run is
    // cancelled.
    outcome_ = WizardOutcome{};
    showForm();
    sv_.host.centerOverPlanner(this);
    exec();
    const WizardOutcome outcome = outcome_;
    unload();
    return outcome;
}

void EventWizardDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The page's box gets focus only here, once the window is visible, because focusPage does
    // nothing while the dialog is hidden.
    focusPage();
}

void EventWizardDialog::reject() {
    // Cancel and Escape both end here, and the run then returns an empty WizardOutcome.
    outcome_ = WizardOutcome{};
    QDialog::reject();
}

void EventWizardDialog::Command2_Click() { reject(); }

bool EventWizardDialog::hasReverseMortgagePage() const {
    // The link needs both a launcher to open it and an address that isWebPageAddress accepts.
    return sv_.launcher != nullptr && isWebPageAddress(sv_.reverseMortgageAddress);
}

// ---------------------------------------------------------------------------
// Showing the form

void EventWizardDialog::showForm() {
    // Between runs there are no rules, so there is nothing to show.
    if (rules_ == nullptr) return;
    const WizardForm& f = rules_->form();
    QString help = qs(f.helpLabel);
    // "\r\n" must be replaced before a lone '\r'; in the other order, "a\r\nb" would become
    // "a\n\nb" and show an extra blank line.
    help.replace("\r\n", "\n");
    help.replace('\r', '\n');
    if (helpLabel_->text() != help) helpLabel_->setText(help);

    // A typeNum below 1 leaves the list's index as it is, and only the edit text below is updated.
    if (f.typeNum >= 1) {
        showListIndex(typeBox_, f.typeNum - 1);
    }
    if (typeBox_->currentText() != qs(f.typeName)) {
        // setEditText is blocked and runs only on a difference, so showing the form never sends
        // the type box's own signals back into the rules.
        const QSignalBlocker block(typeBox_);
        typeBox_->setEditText(qs(f.typeName));
    }
    showLabelText(typeLabel_, f.typeLabel);
    showLabelText(descriptionLabel_, f.descLabel);
    showLabelText(startLabel_, f.startLabel);
    showLabelText(endLabel_, f.endLabel);
    showLabelText(amountLabel_, f.amountLabel);
    showDateRow(startModeList_, f.startMode, startBox_, f.startTxt, f.startEnabled);
    showDateRow(endModeList_, f.endMode, endBox_, f.endTxt, f.endEnabled);
    showBoxText(amountBox_, f.amountTxt);
    showBoxText(rateBox_, f.rateTxt);

    typeRow_->setVisible(f.typeRowVisible());
    startRow_->setVisible(f.startRowVisible());
    endRow_->setVisible(f.endRowVisible());
    amountRow_->setVisible(f.amountRowVisible());
    rateRow_->setVisible(f.rateRowVisible());
    const WizardSideButton side = f.sideButton();
    loanButton_->setVisible(side == WizardSideButton::Loan);
    // The calculator buttons follow the page for visibility, but each one is enabled only when the
    // services supply its calculator.
    loanButton_->setEnabled(sv_.loanCalc != nullptr);
    seppButton_->setVisible(side == WizardSideButton::Sepp);
    seppButton_->setEnabled(sv_.seppCalc != nullptr);
    // Unlike the calculator buttons, the link is hidden outright when there is no page to open.
    reverseMortgageLink_->setVisible(side == WizardSideButton::ReverseMortgage && hasReverseMortgagePage());

    backButton_->setEnabled(f.backEnabled);
    nextButton_->setEnabled(f.nextEnabled);
    finishButton_->setEnabled(f.finishEnabled);
    // The rules name a single default button, so at most one of the three is made the default.
    backButton_->setDefault(f.defaultButton == WizardButton::Back);
    nextButton_->setDefault(f.defaultButton == WizardButton::Next);
    finishButton_->setDefault(f.defaultButton == WizardButton::Finish);
}

// Each keystroke in the box reaches the given EventWizard setter as UTF-8 text through step, which
// then redraws the form.
void EventWizardDialog::handTyping(QLineEdit* box, void (EventWizard::*setText)(const std::string&)) {
    connect(box, &QLineEdit::textEdited, this,
            [this, setText](const QString& t) { step([&](EventWizard& w) { (w.*setText)(t.toStdString()); }); });
}

template <typename Step>
void EventWizardDialog::step(Step&& s) {
    // busy_ makes steps non-reentrant: a signal raised while another step, a commit, a load or a
    // calculator is running is dropped rather than queued.
    if (rules_ == nullptr || busy_) return;
    busy_ = true;
    s(*rules_);
    busy_ = false;
    // The form is redrawn after every step that actually ran.
    showForm();
}

void EventWizardDialog::focusPage() {
    if (rules_ == nullptr || !isVisible()) return;
    // Page 1 focuses the type box, page 2 the start box, and any other page the amount box.
    switch (rules_->form().wizPage) {
        case 1: takeFocus(typeBox_); break;
        case 2: takeFocus(startBox_); break;
        default: takeFocus(amountBox_); break;
    }
}

void EventWizardDialog::focusBox(WizardFocus focus) {
    // While the dialog is hidden no box takes focus, and WizardFocus::None leaves the focus where
    // it is.
    if (!isVisible()) return;
    QWidget* w = nullptr;
    switch (focus) {
        case WizardFocus::None: return;
        case WizardFocus::TypeBox: w = typeBox_; break;
        case WizardFocus::StartBox: w = startBox_; break;
        case WizardFocus::EndBox: w = endBox_; break;
        case WizardFocus::AmountBox: w = amountBox_; break;
        case WizardFocus::RateBox: w = rateBox_; break;
    }
    takeFocus(w);
}

// ---------------------------------------------------------------------------
// The type and the boxes

void EventWizardDialog::onTypeChosen(int index) {
    // The list index is shifted by one: index 0 stands for type 1.
    step([&](EventWizard& w) { w.selectType(index + 1); });
}

void EventWizardDialog::onTypeEdited(const QString& text) {
    step([&](EventWizard& w) { w.setTypeText(text.toStdString()); });
}

bool EventWizardDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == typeBox_ && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Losing focus to another window or to the box's own popup list is not leaving the box.
        // Only a move within the dialog commits the typed type, and the event is passed on in
        // every case.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            step([](EventWizard& w) { w.leaveTypeBox(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

void EventWizardDialog::onStartModeChosen(int index) {
    step([&](EventWizard& w) { w.selectStartMode(index); });
    // Only the start modes that need a typed value move the focus into the start box.
    if (index == kStartFixedDate || index == kStartFixedAge) focusBox(WizardFocus::StartBox);
}

void EventWizardDialog::onEndModeChosen(int index) {
    step([&](EventWizard& w) { w.selectEndMode(index); });
    // The same applies to the end modes that take a typed date, age or number of years.
    if (index == kEndFixedDate || index == kEndFixedAge || index == kEndNumberOfYears) {
        focusBox(WizardFocus::EndBox);
    }
}

void EventWizardDialog::leaveBox(QLineEdit* box) {
    // The commit is skipped inside another step. Otherwise the box's own commit runs under busy_,
    // and the form is redrawn even when the commit is refused.
    if (rules_ == nullptr || busy_) return;
    busy_ = true;
    Check c;
    if (box == startBox_) {
        c = rules_->commitStart();
    } else if (box == endBox_) {
        c = rules_->commitEnd();
    } else if (box == amountBox_) {
        c = rules_->commitAmount();
    } else if (box == rateBox_) {
        c = rules_->commitRate();
    }
    busy_ = false;
    showForm();
    if (!c) {
        // A refusal is reported to refusals_, which every button handler checks through
        // swallowClick before it acts. Focus returns to the refused box while the dialog is
        // visible.
        refusals_.refused();
        if (isVisible()) takeFocus(box);
    }
}

// ---------------------------------------------------------------------------
// Buttons

void EventWizardDialog::nextBtn_Click() {
    if (refusals_.swallowClick()) return;
    // After the page changes, focus moves to the new page's first box.
    step([](EventWizard& w) { w.next(); });
    focusPage();
}

void EventWizardDialog::backBtn_Click() {
    if (refusals_.swallowClick()) return;
    step([](EventWizard& w) { w.back(); });
    focusPage();
}

void EventWizardDialog::finishBtn_Click() {
    // Finish needs rules and the editor that run was given, and it is dropped inside another step
    // or when refusals_ swallows the click.
    if (rules_ == nullptr || editor_ == nullptr || busy_ || refusals_.swallowClick()) return;
    busy_ = true;
    const WizardOutcome outcome = rules_->finish(*editor_);
    busy_ = false;
    // When finish closes the wizard, its outcome is kept and exec returns Accepted. Otherwise the
    // form is redrawn and focus goes to the box the outcome names.
    if (outcome.closeWizard) {
        outcome_ = outcome;
        done(Accepted);
        return;
    }
    showForm();
    focusBox(outcome.focus);
}

void EventWizardDialog::openCalculator(CalculatorWindow* calculator) {
    if (calculator == nullptr || busy_) return;
    busy_ = true;
    // The calculator runs modally, and busy_ stays set until it closes, so no wizard step or
    // commit runs meanwhile. A missing calculator does nothing.
    calculator->showModal();
    busy_ = false;
}

void EventWizardDialog::loanBtn_Click() { openCalculator(sv_.loanCalc); }

void EventWizardDialog::seppBtn_Click() { openCalculator(sv_.seppCalc); }

void EventWizardDialog::RevMtgBtn_Click() {
    // The page is checked again at click time, so a click with no launcher or no valid address
    // opens nothing.
    if (hasReverseMortgagePage()) sv_.launcher->openUrl(sv_.reverseMortgageAddress);
}

}  // namespace kv
