// The Financial Event editor's window. Every user action goes to a step of
// EventEditor; afterwards showForm() puts the rules' form back into the
// controls with their signals blocked, so showing never runs a step.

#include "editors/event_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "editors/event_editor_rules.h"
#include "editors/stored_text.h"
#include "editors/wizard_dialog.h"
#include "model/plan_document.h"
#include "platform/help_service.h"
#include "platform/typed_text.h"
#include "platform/window_routines.h"

namespace kv {

namespace {

// Character count handed to the name box's BoxWatcher; the other boxes get kBoxSelectChars.
constexpr int kNameSelectChars = 100;

const QColor kDialogGrey(236, 236, 236);
const QColor kNoteYellow(255, 255, 225);

// Builds a named radio button with its tool tip; the caller adds it to a QButtonGroup so the
// options in one frame exclude each other.
QRadioButton* option(const char* name, const QString& text, const QString& toolTip, QWidget* parent) {
    auto* o = new QRadioButton(text, parent);
    o->setObjectName(name);
    o->setToolTip(toolTip);
    return o;
}

QCheckBox* checkBox(const char* name, const QString& text, const QString& toolTip, QWidget* parent) {
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    c->setToolTip(toolTip);
    return c;
}

}  // namespace

// The dialog owns the TypedText and every control it builds, and all of them are parented to it.
EventDialog::EventDialog(const EventEditorServices& services, QWidget* parent)
    : QDialog(parent), sv_(services), ui_(services.prompter), typed_(new TypedText(this)) {
    setObjectName("EventDialog");
    setWindowTitle("Financial Event");
    // CustomizeWindowHint shows only the hints listed: a title, the system menu and a close
    // button, so there are no minimize or maximize buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The dialog is modeless, so the Planner and other windows stay usable while an event is
    // edited; changeEvent handles what they may change meanwhile.
    setModal(false);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kDialogGrey);
    setPalette(pal);
    buildControls();
    orderTabs();
    // Fonts are set before setFixedSize, because sizeHint depends on the fonts and the size is
    // frozen from it.
    setFormFonts(this);
    setFixedSize(sizeHint());

    // The wizard is built after the controls and shares the editor's services and prompter.
    wizard_ = new EventWizardDialog(sv_, ui_, this);
}

EventDialog::~EventDialog() {
    // The controls lose their focus as they go; nothing may commit then.
    for (BoxWatcher* w : watchers_) delete w;
    // Removing the filters stops events raised during teardown from reaching eventFilter on a
    // half-destroyed dialog.
    bestCategoryNote_->removeEventFilter(this);
    inflationTypeList_->removeEventFilter(this);
}

// ---------------------------------------------------------------------------
// Controls

void EventDialog::buildControls() {
    auto* main = new QVBoxLayout(this);
    main->setSpacing(6);

    // The buttons.
    wizardButton_ = makeButton("Command1", "Create using Event Wizard...",
                           "Financial Event Wizard helps you create an event", this);
    deleteButton_ = makeButton("delete", "Delete this Event", "Remove this event from Events list", this);
    helpButton_ = makeButton("helpBtn", "Help...", "Display Help", this);
    saveButton_ = makeButton("OKButton", "Save Event", "Add or change this event", this);
    cancelButton_ = makeButton("CancelButton", "Cancel", "", this);
    auto* wizardRow = new QHBoxLayout;
    wizardRow->addWidget(wizardButton_, 1);
    wizardRow->addWidget(deleteButton_, 1);
    main->addLayout(wizardRow);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(helpButton_);
    buttonRow->addStretch(1);
    buttonRow->addWidget(saveButton_);
    buttonRow->addWidget(cancelButton_);
    main->addLayout(buttonRow);

    // The name.
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(makeLabel("Label1", "Event Name", this));
    nameBox_ = makeBox("nameTxt", "Name describing this event", this);
    // The name box accepts at most kEventNameChars characters as typed.
    nameBox_->setMaxLength(static_cast<int>(kEventNameChars));
    nameRow->addWidget(nameBox_, 1);
    main->addLayout(nameRow);

    // Time of Event.
    timeFrame_ = new QGroupBox("Time of Event", this);
    timeFrame_->setObjectName("timeFrame");
    auto* time = new QGridLayout(timeFrame_);
    pointOption_ = option("pointOption", "Single Point in Time", "Event takes place within a single year", timeFrame_);
    periodOption_ = option("periodOption", "Continuing over Period", "Event spans multiple years", timeFrame_);
    durationLabel_ = makeLabel("durLbl", "", timeFrame_);
    durationLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* timeGroup = new QButtonGroup(timeFrame_);
    timeGroup->addButton(pointOption_);
    timeGroup->addButton(periodOption_);
    time->addWidget(pointOption_, 0, 0, 1, 2);
    time->addWidget(periodOption_, 0, 2, 1, 2);
    time->addWidget(durationLabel_, 0, 4, 1, 2);

    startLabel_ = makeLabel("Label2", "Date", timeFrame_);
    startModeList_ = makeList("Combo2", kStartModeNames, "Select how to specify start", timeFrame_);
    startBox_ = makeBox("startYearTxt", "Start date (or year) of event", timeFrame_);
    startAgeCaption_ = makeLabel("Label14", "Age:", timeFrame_);
    startAgeLabel_ = makeLabel("startAgeLbl", "", timeFrame_);
    endLabel_ = makeLabel("Label3", "End Date", timeFrame_);
    endModeList_ = makeList("Combo3", kEndModeNames, "Select how to specify end", timeFrame_);
    endBox_ = makeBox("endYearTxt", "Ending date (or year) of event", timeFrame_);
    endAgeCaption_ = makeLabel("Label15", "Age:", timeFrame_);
    endAgeLabel_ = makeLabel("endAgeLbl", "", timeFrame_);
    // Both date boxes take the width of the widest date text plus a margin, so a full date never
    // scrolls.
    const int dateBoxWidth = startBox_->fontMetrics().horizontalAdvance("12/31/9999") + 24;
    for (QLineEdit* b : {startBox_, endBox_}) b->setFixedWidth(dateBoxWidth);
    const int ageWidth = startAgeLabel_->fontMetrics().horizontalAdvance("100.00") + 8;
    for (QLabel* l : {startAgeLabel_, endAgeLabel_}) l->setMinimumWidth(ageWidth);
    time->addWidget(startLabel_, 1, 0);
    time->addWidget(startModeList_, 1, 1, 1, 2);
    time->addWidget(startBox_, 1, 3);
    time->addWidget(startAgeCaption_, 1, 4, Qt::AlignRight);
    time->addWidget(startAgeLabel_, 1, 5);
    time->addWidget(endLabel_, 2, 0);
    time->addWidget(endModeList_, 2, 1, 1, 2);
    time->addWidget(endBox_, 2, 3);
    time->addWidget(endAgeCaption_, 2, 4, Qt::AlignRight);
    time->addWidget(endAgeLabel_, 2, 5);
    time->setColumnStretch(2, 1);
    // showForm hides these widgets when the end row is not wanted; keeping their room stops the
    // grid from shifting.
    for (QWidget* w : std::initializer_list<QWidget*>{durationLabel_, endLabel_, endModeList_, endBox_,
                                                      endAgeCaption_, endAgeLabel_}) {
        keepRoomWhenHidden(w);
    }
    main->addWidget(timeFrame_);

    // Change to Assets.
    assetFrame_ = new QGroupBox("Change to Assets", this);
    assetFrame_->setObjectName("assetFrame");
    auto* assets = new QGridLayout(assetFrame_);
    genericOption_ = option("optionGen", "Generic", "Use whichever asset category is most available at the time",
                            assetFrame_);
    specifyOption_ = option("optionSpec", "Specify Category(s)", "Specify which asset category(s) to use",
                            assetFrame_);
    auto* categoryGroup = new QButtonGroup(assetFrame_);
    categoryGroup->addButton(genericOption_);
    categoryGroup->addButton(specifyOption_);
    auto* categoryRow = new QHBoxLayout;
    categoryRow->addWidget(genericOption_);
    categoryRow->addWidget(specifyOption_);
    categoryRow->addStretch(1);
    assets->addLayout(categoryRow, 0, 0, 1, 2);

    todaysDollarsOption_ = option("OptionTod", "Today's Dollars", "Represent amounts in today's dollars", assetFrame_);
    actualDollarsOption_ = option("OptionFut", "Actual Dollars",
                                  "Represent amounts in real dollars as of event start", assetFrame_);
    // The Actual Dollars option is drawn in the same magenta that showForm gives the amounts once
    // they are in actual dollars.
    setTextColor(actualDollarsOption_, kActualDollarsMagenta);
    auto* dollarGroup = new QButtonGroup(assetFrame_);
    dollarGroup->addButton(todaysDollarsOption_);
    dollarGroup->addButton(actualDollarsOption_);
    auto* dollarRow = new QHBoxLayout;
    dollarRow->addWidget(makeLabel("Label7", "Amount(s) in:", assetFrame_));
    dollarRow->addWidget(todaysDollarsOption_);
    dollarRow->addWidget(actualDollarsOption_);
    dollarRow->addStretch(1);
    assets->addLayout(dollarRow, 1, 0, 1, 2);

    // The three arrays are indexed by AmountBox's integer value, so their order must follow that
    // enum: tax-deferred, taxable, tax-free, generic.
    const char* amountNames[] = {"defAmountTxt", "taxAmountTxt", "freeAmountTxt", "genAmountTxt"};
    const char* labelNames[] = {"Label4", "Label5", "Label6", "Label11"};
    const QString amountTips[] = {
        "Amount to add (positive) or withdraw (negative) from your tax-deferred assets in each year of event",
        "Amount to add (positive) or withdraw (negative) from your taxable assets in each year of event",
        "Amount to add (positive) or withdraw (negative) from your tax-free assets in each year of event",
        "Amount to add (positive) or withdraw (negative) from most efficient assets available in each year of "
        "event"};
    for (AmountBox box : kAmountBoxes) {
        const int i = static_cast<int>(box);
        amountLabels_[i] = makeLabel(labelNames[i], "", assetFrame_);
        amountLabels_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        amountBoxes_[i] = makeBox(amountNames[i], amountTips[i], assetFrame_);
        fitMoneyBox(amountBoxes_[i]);
    }
    // The longest caption decides the labels' column.
    amountLabels_[static_cast<int>(AmountBox::Generic)]->setMinimumWidth(
        amountLabels_[0]->fontMetrics().horizontalAdvance("Annual Change to Tax-Deferred Assets  $") + 4);
    // Clicking this note opens Help through eventFilter.
    bestCategoryNote_ = makeLabel("Label12", "Will use best category available (see Help)", assetFrame_);
    bestCategoryNote_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bestCategoryNote_->setCursor(Qt::PointingHandCursor);
    bestCategoryNote_->installEventFilter(this);
    const auto addAmountRow = [&](AmountBox box, int row) {
        const int i = static_cast<int>(box);
        assets->addWidget(amountLabels_[i], row, 0);
        assets->addWidget(amountBoxes_[i], row, 1);
    };
    // On screen the Generic row comes first, then the best-category note, then the three category
    // rows; this order differs from the enum order.
    addAmountRow(AmountBox::Generic, 2);
    assets->addWidget(bestCategoryNote_, 3, 0, 1, 2);
    addAmountRow(AmountBox::TaxDef, 4);
    addAmountRow(AmountBox::Taxable, 5);
    addAmountRow(AmountBox::TaxFree, 6);
    main->addWidget(assetFrame_);

    // Adjustments.
    taxFrame_ = new QGroupBox("Adjustments", this);
    taxFrame_->setObjectName("taxFrame");
    auto* tax = new QGridLayout(taxFrame_);
    taxableCheck_ = checkBox("taxChk", "Taxable", "Apply taxation to event in the year(s) it occurs", taxFrame_);
    penaltyCheck_ = checkBox("penaltyChk", "Subject to Early-Withdrawal Penalty",
                             "Apply 10% penalty to taxable withdrawals made before age 59.5", taxFrame_);
    inflationCheck_ = checkBox("InflationChk", "Inflation-Adjusted",
                               "Annual amounts will be inflation-adjusted each year", taxFrame_);
    keepRoomWhenHidden(inflationCheck_);
    inflationTypeList_ = makeList("Combo1", kInflationTypeNames, "Type of inflation to apply to this event", taxFrame_);
    // The filter eats printable key presses so typing cannot pick an inflation type.
    inflationTypeList_->installEventFilter(this);
    rateBox_ = makeBox("rateTxt", "", taxFrame_);
    rateBox_->setFixedWidth(rateBox_->fontMetrics().horizontalAdvance("-100.00") + 20);
    percentLabel_ = makeLabel("Label8", "%", taxFrame_);
    tax->addWidget(taxableCheck_, 0, 0);
    tax->addWidget(inflationCheck_, 0, 1, 1, 3);
    tax->addWidget(penaltyCheck_, 1, 0, 1, 4);
    auto* rateRow = new QHBoxLayout;
    rateRow->addWidget(makeLabel("Label10", "Event Inflation Rate:", taxFrame_));
    rateRow->addWidget(inflationTypeList_);
    rateRow->addWidget(rateBox_);
    rateRow->addWidget(percentLabel_);
    rateRow->addStretch(1);
    tax->addLayout(rateRow, 2, 0, 1, 4);
    main->addWidget(taxFrame_);

    // The advice note: bordered, centred text on light yellow; its room stays
    // while it is hidden.
    adviceNote_ = makeLabel("noteLbl", "", this);
    adviceNote_->setWordWrap(true);
    adviceNote_->setAlignment(Qt::AlignCenter);
    adviceNote_->setFrameShape(QFrame::Box);
    adviceNote_->setAutoFillBackground(true);
    QPalette notePal = adviceNote_->palette();
    notePal.setColor(QPalette::Window, kNoteYellow);
    notePal.setColor(QPalette::WindowText, Qt::black);
    adviceNote_->setPalette(notePal);
    adviceNote_->setContentsMargins(4, 2, 4, 2);
    // The note is tall enough for five lines, the longest advice texts, so showing it does not
    // resize the fixed-size dialog.
    adviceNote_->setMinimumHeight(adviceNote_->fontMetrics().lineSpacing() * 5 + 8);
    keepRoomWhenHidden(adviceNote_);
    main->addWidget(adviceNote_);

    // Notes.
    main->addWidget(makeLabel("Label9", "Notes", this));
    noteBox_ = new QPlainTextEdit(this);
    noteBox_->setObjectName("noteTxt");
    noteBox_->setToolTip("Add any notes or description you wish to save with this event");
    noteBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    noteBox_->setTabChangesFocus(true);
    // The note box holds three lines; longer notes scroll.
    noteBox_->setFixedHeight(noteBox_->fontMetrics().lineSpacing() * 3 + 12);
    main->addWidget(noteBox_);

    // Amounts and dates show in blue until actual dollars make them magenta.
    for (QLineEdit* b : {startBox_, endBox_, rateBox_}) setTextColor(b, kEntryBlue);

    // What the controls do.
    connect(wizardButton_, &QPushButton::clicked, this, &EventDialog::Command1_Click);
    connect(deleteButton_, &QPushButton::clicked, this, &EventDialog::delete_Click);
    connect(helpButton_, &QPushButton::clicked, this, &EventDialog::helpBtn_Click);
    connect(saveButton_, &QPushButton::clicked, this, &EventDialog::OKButton_Click);
    connect(cancelButton_, &QPushButton::clicked, this, &EventDialog::CancelButton_Click);
    // F1 opens the same help topic as the Help button.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, &EventDialog::helpBtn_Click);

    connect(nameBox_, &QLineEdit::textEdited, this, &EventDialog::onNameEdited);
    connect(noteBox_, &QPlainTextEdit::textChanged, this, &EventDialog::onNoteChanged);
    // Each typed character in these boxes goes straight to the editor's matching setter through
    // one step.
    handTyping(startBox_, &EventEditor::setStartText);
    handTyping(endBox_, &EventEditor::setEndText);
    handTyping(rateBox_, &EventEditor::setRateText);
    for (AmountBox box : kAmountBoxes) {
        // The box is captured by value, so each lambda keeps its own AmountBox after the loop
        // ends.
        connect(amountBox(box), &QLineEdit::textEdited, this,
                [this, box](const QString& t) { step([&](EventEditor& e) { e.setAmountText(box, t.toStdString()); }); });
    }
    // Leaving the name box runs leaveName; the other boxes go through leaveBox, which commits and
    // may refuse.
    watchers_.push_back(
        new BoxWatcher(nameBox_, kNameSelectChars, [this] { step([](EventEditor& e) { e.leaveName(); }); }));
    for (QLineEdit* b : {startBox_, endBox_, rateBox_, amountBox(AmountBox::TaxDef), amountBox(AmountBox::Taxable),
                         amountBox(AmountBox::TaxFree), amountBox(AmountBox::Generic)}) {
        watchers_.push_back(new BoxWatcher(b, kBoxSelectChars, [this, b] { leaveBox(b); }));
    }

    // An option's step runs when it becomes selected.
    connect(pointOption_, &QRadioButton::toggled, this, &EventDialog::pointOption_Click);
    connect(periodOption_, &QRadioButton::toggled, this, &EventDialog::periodOption_Click);
    connect(genericOption_, &QRadioButton::toggled, this, &EventDialog::optionGen_Click);
    connect(specifyOption_, &QRadioButton::toggled, this, &EventDialog::optionSpec_Click);
    connect(todaysDollarsOption_, &QRadioButton::toggled, this, &EventDialog::OptionTod_Click);
    connect(actualDollarsOption_, &QRadioButton::toggled, this, &EventDialog::OptionFut_Click);
    // activated fires only for the user's choice, not for setCurrentIndex, so showForm can set the
    // lists without running a step.
    connect(startModeList_, &QComboBox::activated, this, &EventDialog::onStartModeChosen);
    connect(endModeList_, &QComboBox::activated, this, &EventDialog::onEndModeChosen);
    connect(inflationTypeList_, &QComboBox::activated, this, &EventDialog::onInflationTypeChosen);
    // clicked, unlike toggled, is not sent by setChecked, so only the user's click reaches the
    // rules.
    connect(taxableCheck_, &QCheckBox::clicked, this, &EventDialog::onTaxClicked);
    connect(penaltyCheck_, &QCheckBox::clicked, this, &EventDialog::onPenaltyClicked);
    connect(inflationCheck_, &QCheckBox::clicked, this, &EventDialog::onInflationClicked);
}

void EventDialog::orderTabs() {
    // Tab follows this list; the amount boxes go in screen order, Generic first, not in the enum
    // order.
    chainTabs({wizardButton_,        deleteButton_,        helpButton_,
               saveButton_,          cancelButton_,        nameBox_,
               pointOption_,         periodOption_,        startModeList_,
               startBox_,            endModeList_,         endBox_,
               genericOption_,       specifyOption_,       todaysDollarsOption_,
               actualDollarsOption_, amountBox(AmountBox::Generic), amountBox(AmountBox::TaxDef),
               amountBox(AmountBox::Taxable), amountBox(AmountBox::TaxFree), taxableCheck_,
               penaltyCheck_,        inflationCheck_,      inflationTypeList_,
               rateBox_,             noteBox_});
}

// ---------------------------------------------------------------------------
// Opening and closing

void EventDialog::show() {
    if (open()) {
        const FinancialEvents& ev = sv_.doc.events;
        // Only an index from 1 to eventCount is kept; anything else becomes 0. With eventCount 3,
        // curEvent 5 gives 0.
        const int wanted = ev.curEvent >= 1 && ev.curEvent <= ev.eventCount ? ev.curEvent : 0;
        // The open form already shows that event, so the editing is left alone and the window is
        // only brought forward.
        if (wanted == rules_->form().eventIndex) {
            openInFront(this);
            return;
        }
        // Another event is wanted: the open editing is cancelled before the new load.
        cancelStep();
    }
    load();
}

void EventDialog::load() {
    // A fresh EventEditor for each opening, so no state from an earlier opening carries over.
    rules_ = std::make_unique<EventEditor>(sv_.doc, ui_, sv_.clock);
    // busy_ stays set during load, so any signal the load causes is dropped by step and leaveBox.
    busy_ = true;
    rules_->load();
    busy_ = false;
    loaded_ = true;
    // The note box still holds what the last opening showed or the user typed:
    // a new opening writes it in any case.
    shownNote_.reset();
    showForm();
    sv_.host.centerOverPlanner(this);
    openInFront(this);
    nameBox_->setFocus(Qt::OtherFocusReason);
}

void EventDialog::close() { cancelStep(); }

bool EventDialog::isVisible() const { return open() && QWidget::isVisible(); }

void EventDialog::showWithWizard() {
    // Setting curEvent to 0 makes show() load, or keep, the form for index 0 before the wizard
    // runs.
    sv_.doc.events.curEvent = 0;
    show();
    // The wizard starts only if the window actually opened.
    if (open()) Command1_Click();
}

void EventDialog::cancelStep() {
    // Cancel, Escape, the close button and close() all come here; once the window is no longer
    // open, later calls do nothing.
    if (!open()) return;
    // The rules cancel first; the window is hidden and the host told only afterwards.
    rules_->cancel();
    rules_->setVisible(false);
    loaded_ = false;
    QDialog::hide();
    sv_.host.eventEditorClosed();
}

void EventDialog::CancelButton_Click() { cancelStep(); }

// Escape reaches QDialog::reject; routing it here sends it through the same cancel path as the
// Cancel button.
void EventDialog::reject() { cancelStep(); }

void EventDialog::closeEvent(QCloseEvent* event) {
    cancelStep();
    event->accept();
}

void EventDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Works only when the window becomes the active one, is open, and no step is running.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !open() || busy_) return;
    // The Planner's base rate may have changed while another window was
    // active. A rate the user is still typing stays in its box, and so does
    // an amount: it is taken at the rate now shown when the box is left.
    const std::string typedRate = rules_->form().rateTxt;
    // The box TypedText reports as being typed in, if any; its text is put back into the rules
    // after activate.
    const QLineEdit* typing = typed_->box();
    busy_ = true;
    rules_->activate();
    // The typed rate is put back only while the rate box can be used.
    if (rules_->form().rateEnabled) rules_->setRateText(typedRate);
    for (AmountBox box : kAmountBoxes) {
        if (amountBox(box) == typing) rules_->setAmountText(box, typing->text().toStdString());
    }
    busy_ = false;
    showForm();
}

bool EventDialog::eventFilter(QObject* watched, QEvent* event) {
    // The release over the best-category note is consumed so the label does nothing else with it.
    if (watched == bestCategoryNote_ && event->type() == QEvent::MouseButtonRelease) {
        helpBtn_Click();
        return true;
    }
    // The inflation type takes no typing: a typed character does not pick an
    // entry (the arrow keys still do).
    if (watched == inflationTypeList_ && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // Arrow and other navigation keys carry no printable text and still reach the list.
        if (!typed.isEmpty() && typed.at(0).isPrint()) return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Showing the form

void EventDialog::showForm() {
    // Before the first load there is no form to show.
    if (rules_ == nullptr) return;
    const EventForm& f = rules_->form();
    setWindowTitle(qs(f.caption));

    wizardButton_->setText(qs(f.wizardCaption));
    wizardButton_->setEnabled(f.wizardEnabled);
    deleteButton_->setVisible(f.deleteVisible);
    // Exactly one of Save and the wizard button is the default, so Enter presses that one.
    const bool saveDefault = f.defaultButton == EditorDefault::Save;
    saveButton_->setDefault(saveDefault);
    wizardButton_->setDefault(!saveDefault);

    showBoxText(nameBox_, f.nameTxt);
    // The note box is rewritten only when its text differs from what it last showed; setPlainText
    // would move the caret while the user types.
    if (!shownNote_ || f.noteTxt != *shownNote_) {
        // Blocked so setPlainText does not fire textChanged, which would run onNoteChanged and a
        // step.
        const QSignalBlocker block(noteBox_);
        noteBox_->setPlainText(qs(f.noteTxt));
        shownNote_ = f.noteTxt;
    }

    showChecked(pointOption_, !f.period);
    showChecked(periodOption_, f.period);
    showLabelText(startLabel_, f.startLabel);
    showDateRow(startModeList_, f.startMode, startBox_, f.startYearTxt, f.startBoxEnabled);
    showLabelText(startAgeLabel_, f.startAgeLbl);
    showDateRow(endModeList_, f.endMode, endBox_, f.endYearTxt, f.endBoxEnabled);
    showLabelText(endAgeLabel_, f.endAgeLbl);
    showLabelText(durationLabel_, f.durLbl);
    for (QWidget* w : std::initializer_list<QWidget*>{endLabel_, endModeList_, endBox_, endAgeCaption_,
                                                      endAgeLabel_, durationLabel_, inflationCheck_}) {
        // The end row, the duration and the inflation box are all shown or hidden by one test of
        // the form.
        w->setVisible(f.endRowVisible());
    }

    showChecked(genericOption_, !f.specifyCategories);
    showChecked(specifyOption_, f.specifyCategories);
    showChecked(todaysDollarsOption_, !f.actualDollars);
    showChecked(actualDollarsOption_, f.actualDollars);
    // Amounts are magenta in actual dollars and blue otherwise, and the option buttons match those
    // colours.
    const QColor amountColor = f.amountsInActualDollars() ? kActualDollarsMagenta : kEntryBlue;
    for (AmountBox box : kAmountBoxes) {
        const int i = static_cast<int>(box);
        showBoxText(amountBoxes_[i], f.amountTxt[i]);
        showLabelText(amountLabels_[i], f.amountLabel[i]);
        setTextColor(amountBoxes_[i], amountColor);
        // The Generic box is always usable; the three category boxes and their labels follow
        // categoryBoxesEnabled.
        if (box != AmountBox::Generic) {
            amountBoxes_[i]->setEnabled(f.categoryBoxesEnabled());
            amountLabels_[i]->setEnabled(f.categoryBoxesEnabled());
        }
    }

    showChecked(taxableCheck_, f.taxChk);
    taxableCheck_->setEnabled(f.taxChkEnabled);
    showChecked(penaltyCheck_, f.penaltyChk);
    penaltyCheck_->setEnabled(f.penaltyChkEnabled);
    showChecked(inflationCheck_, f.inflationChk);
    showListIndex(inflationTypeList_, f.inflType);
    showBoxText(rateBox_, f.rateTxt);
    rateBox_->setEnabled(f.rateEnabled);
    percentLabel_->setEnabled(f.rateEnabled);
    rateBox_->setToolTip(qs(f.rateToolTip));

    // The note's text breaks its lines with carriage returns as well.
    QString note = qs(f.adviceNote);
    // The pair is replaced first: "a\r\nb" becomes "a\nb". Doing the lone '\r' first would turn it
    // into "a\n\nb", an empty line.
    note.replace("\r\n", "\n");
    note.replace('\r', '\n');
    // The label is only set when its text changes, which spares a relayout on each step.
    if (adviceNote_->text() != note) adviceNote_->setText(note);
    // An empty advice note hides the label; its room stays, so the layout does not jump.
    adviceNote_->setVisible(!f.adviceNote.empty());
}

void EventDialog::handTyping(QLineEdit* box, void (EventEditor::*setText)(const std::string&)) {
    // textEdited fires only for user edits, not for setText, so showForm writing the box runs no
    // step.
    connect(box, &QLineEdit::textEdited, this,
            [this, setText](const QString& t) { step([&](EventEditor& e) { (e.*setText)(t.toStdString()); }); });
}

template <typename Step>
void EventDialog::step(Step&& s) {
    // A step started while another runs is dropped; this stops showForm's updates from feeding
    // back into the rules.
    if (!open() || busy_) return;
    busy_ = true;
    s(*rules_);
    busy_ = false;
    // Every step ends by putting the whole form back into the controls.
    showForm();
}

// ---------------------------------------------------------------------------
// Boxes

void EventDialog::onNameEdited(const QString& text) {
    step([&](EventEditor& e) { e.setNameText(text.toStdString()); });
}

void EventDialog::onNoteChanged() {
    const std::string text = noteBox_->toPlainText().toStdString();
    // shownNote_ is recorded before the step, so the showForm that follows sees the same text and
    // leaves the box and its caret alone.
    shownNote_ = text;
    step([&](EventEditor& e) { e.setNoteText(text); });
}

void EventDialog::leaveBox(QLineEdit* box) {
    if (!open() || busy_) return;
    busy_ = true;
    // A box that matches none of the tests keeps c as default-constructed.
    Check c;
    if (box == startBox_) {
        c = rules_->commitStart();
    } else if (box == endBox_) {
        c = rules_->commitEnd();
    } else if (box == rateBox_) {
        c = rules_->commitRate();
    } else {
        for (AmountBox b : kAmountBoxes) {
            if (box == amountBox(b)) c = rules_->commitAmount(b);
        }
    }
    busy_ = false;
    // The form is shown first, so a refused box shows the rules' text before the focus goes back
    // to it.
    showForm();
    if (!c) {
        // The refusal is recorded with refusals_, which the button handlers consult through
        // swallowClick before acting.
        refusals_.refused();
        if (isVisible()) takeFocus(box);
    }
}

void EventDialog::focusControl(EditorFocus focus) {
    // A hidden window takes no focus; EditorFocus::None leaves the focus where it is.
    if (!isVisible()) return;
    QWidget* w = nullptr;
    switch (focus) {
        case EditorFocus::None: return;
        case EditorFocus::NameBox: w = nameBox_; break;
        case EditorFocus::StartModeList: w = startModeList_; break;
        case EditorFocus::StartBox: w = startBox_; break;
        case EditorFocus::EndBox: w = endBox_; break;
        case EditorFocus::RateBox: w = rateBox_; break;
        case EditorFocus::GenericBox: w = amountBox(AmountBox::Generic); break;
        case EditorFocus::TaxDefBox: w = amountBox(AmountBox::TaxDef); break;
        case EditorFocus::TaxableBox: w = amountBox(AmountBox::Taxable); break;
        case EditorFocus::TaxFreeBox: w = amountBox(AmountBox::TaxFree); break;
    }
    takeFocus(w);
}

// ---------------------------------------------------------------------------
// Options, lists and check boxes

void EventDialog::pointOption_Click(bool selected) {
    // toggled fires for the option turned on and for the one turned off; acting only on selected
    // runs one step per change.
    if (selected) step([](EventEditor& e) { e.pointOption_Click(); });
}

void EventDialog::periodOption_Click(bool selected) {
    if (selected) step([](EventEditor& e) { e.periodOption_Click(); });
}

void EventDialog::optionGen_Click(bool selected) {
    if (selected) step([](EventEditor& e) { e.optionGen_Click(); });
}

void EventDialog::optionSpec_Click(bool selected) {
    if (selected) step([](EventEditor& e) { e.optionSpec_Click(); });
}

void EventDialog::OptionTod_Click(bool selected) {
    if (selected) step([](EventEditor& e) { e.selectTodaysDollars(); });
}

void EventDialog::OptionFut_Click(bool selected) {
    if (selected) step([](EventEditor& e) { e.selectActualDollars(); });
}

void EventDialog::onStartModeChosen(int index) {
    // The focus moves after the step, so the start box is already in its new state when it gets
    // the focus.
    step([&](EventEditor& e) { e.selectStartMode(index); });
    // A fixed date or age is typed next.
    if (index == kStartFixedDate || index == kStartFixedAge) focusControl(EditorFocus::StartBox);
}

void EventDialog::onEndModeChosen(int index) {
    step([&](EventEditor& e) { e.selectEndMode(index); });
    // These three end modes take a typed value, so the end box is focused.
    if (index == kEndFixedDate || index == kEndFixedAge || index == kEndNumberOfYears) {
        focusControl(EditorFocus::EndBox);
    }
}

void EventDialog::onInflationTypeChosen(int index) {
    step([&](EventEditor& e) { e.selectInflationType(index); });
    // An offset or a fixed rate is typed into the rate box, so it takes the focus.
    if (index == kInflationOffset || index == kFixedRate) focusControl(EditorFocus::RateBox);
}

void EventDialog::onTaxClicked(bool checked) {
    step([&](EventEditor& e) { e.setTaxChecked(checked); });
}

void EventDialog::onPenaltyClicked(bool checked) {
    step([&](EventEditor& e) { e.setPenaltyChecked(checked); });
}

void EventDialog::onInflationClicked(bool checked) {
    step([&](EventEditor& e) { e.setInflationChecked(checked); });
}

// ---------------------------------------------------------------------------
// Buttons

void EventDialog::helpBtn_Click() { sv_.help.showTopic(kEventEditorHelpTopic); }

void EventDialog::carryOut(const EditorOutcome& outcome) {
    // An outcome with no refusal only redraws the form and moves the focus; the list, plan and
    // window are not touched.
    if (!outcome.refusal) {
        showForm();
        focusControl(outcome.focus);
        return;
    }
    // Each list change is passed to the host in the order the rules gave them.
    for (const ListChange& change : outcome.list) sv_.host.changeEventsList(change);
    if (outcome.markUnsolved) sv_.host.markPlanUnsolved();
    // Closing goes through cancelStep, so the rules and the host are told as for Cancel.
    if (outcome.closeEditor) cancelStep();
    // Back to the window the editor was opened from (the graph, the
    // Interview); the Planner when that has closed since.
    if (outcome.bringPlannerToFront && !returnToOpener(this)) sv_.host.bringPlannerToFront();
    // The form is redrawn only if the editor stayed open.
    if (!outcome.closeEditor) {
        showForm();
        focusControl(outcome.focus);
    }
}

void EventDialog::OKButton_Click() {
    // A click right after a refused box may be swallowed by refusals_, so nothing is saved or
    // deleted then.
    if (!open() || busy_ || refusals_.swallowClick()) return;
    busy_ = true;
    const EditorOutcome outcome = rules_->OKButton_Click();
    busy_ = false;
    carryOut(outcome);
}

void EventDialog::delete_Click() {
    if (!open() || busy_ || refusals_.swallowClick()) return;
    busy_ = true;
    const EditorOutcome outcome = rules_->delete_Click();
    busy_ = false;
    carryOut(outcome);
}

void EventDialog::Command1_Click() {
    // The wizard runs only while the form allows it; its name text seeds the wizard.
    if (!open() || busy_ || refusals_.swallowClick() || !rules_->form().wizardEnabled) return;
    busy_ = true;
    const WizardOutcome outcome = wizard_->run(*rules_, rules_->form().nameTxt);
    busy_ = false;
    // The editor can be closed while the wizard runs, so it is tested again before the rules are
    // touched.
    if (!open()) return;
    if (outcome.editorFilled && rules_->form().rateEnabled) {
        // The rate the wizard put into the box counts at once, as when the
        // focus leaves the box for the name box.
        rules_->commitRate();
    }
    // wizardClosed runs after any rate commit, once the wizard's values are in the rules.
    rules_->wizardClosed();
    // An outcome that closes the editor or changes the list goes through carryOut; any other
    // return just redraws the form and moves to the name box.
    if (outcome.editor.closeEditor || !outcome.editor.list.empty()) {
        carryOut(outcome.editor);
        return;
    }
    showForm();
    focusControl(EditorFocus::NameBox);
}

}  // namespace kv
