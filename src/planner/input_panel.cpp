/*
 * Builds the Planner's input area from one shared PlanBoxes and the frames placed around it. It
 * moves data both ways between the panel and the engine's document. The show methods push
 * doc_.controls and doc_.plan into the frames and boxes. Signals from the boxes and frames reach
 * the handlers below, which write the choice into doc_ and then call planner_.setCalc: -1 after a
 * change to the numbers, or reapplySolvedState to redraw the current state. The two half switches
 * call each other's handlers so that at least one half stays on.
 */
#include "planner/input_panel.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "engine/engine.h"
#include "engine/money_rules.h"
#include "model/format.h"
#include "model/plan_document.h"
#include "planner/events_list.h"
#include "planner/panel_frames.h"
#include "planner/plan_boxes.h"
#include "planner/probability_view.h"
#include "planner/rules/box_rules.h"
#include "planner/rules/planner_rules.h"
#include "planner/seams.h"
#include "platform/prompter.h"

namespace kv {

namespace {

// The dollar boxes that are inputs, shown in the dollars in force.
constexpr BoxId kConvertedDollarBoxes[] = {BoxId::endAssetsTxt, BoxId::postAdjIncomeTxt, BoxId::SSIncomeTxt};

}  // namespace

InputPanel::InputPanel(Engine& engine, Prompter& prompter, const NeighbourWindows& windows, PlannerLink& planner,
                       QWidget* parent)
    : QWidget(parent), e_(engine), doc_(engine.doc), prompter_(prompter), planner_(planner) {
    // Every frame draws its boxes from this one PlanBoxes, so each box exists once and all box
    // signals arrive through it.
    boxes_ = new PlanBoxes(this);
    probability_ = new ProbabilityView(this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(6);

    // Plan name and file.
    auto* nameRow = new QHBoxLayout;
    boxes_->addRow(this, nullptr, 0, BoxId::nameTxt);
    // The name box is laid out by hand in its own row, left-aligned, bold and of fixed width.
    QLineEdit* name = boxes_->box(BoxId::nameTxt);
    name->setAlignment(Qt::AlignLeft);
    name->setFixedWidth(260);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    planPath_ = new QLabel(this);
    planPath_->setObjectName("fileText");
    // Hidden until showPlanPath reveals it.
    planPath_->setVisible(false);
    planPath_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    nameRow->addWidget(boxes_->label(BoxId::nameTxt));
    nameRow->addWidget(name);
    nameRow->addSpacing(12);
    nameRow->addWidget(planPath_, 1);
    outer->addLayout(nameRow);

    // The probability view's two figures are placed inside the Pre and Post frames.
    pre_ = new PreRetirementFrame(*boxes_, probability_->preRetirementFigure(), this);
    beginning_ = new BeginningStatusFrame(*boxes_, this);
    events_ = new EventsList(doc_, windows.eventEditor, planner_, this);
    post_ = new PostRetirementFrame(*boxes_, probability_->postRetirementFigure(), this);
    tax_ = new TaxFrame(*boxes_, this);
    inflation_ = new InflationFrame(*boxes_, this);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(10);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    left->setSpacing(4);
    right->setSpacing(4);
    left->addWidget(pre_);
    left->addWidget(beginning_);
    // The events list takes the left column's spare height; the right column is padded with
    // stretch instead.
    left->addWidget(events_, 1);
    right->addWidget(post_);
    right->addWidget(tax_);
    right->addWidget(inflation_);
    right->addStretch(1);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    outer->addLayout(columns, 1);

    // Starts in today's-dollar colouring; showPlan sets the colouring the plan holds.
    boxes_->showDollarColour(false);

    // Connected only once every frame exists.
    connect(boxes_, &PlanBoxes::edited, this, &InputPanel::boxEdited);
    connect(boxes_, &PlanBoxes::left, this, &InputPanel::boxLeft);
    connect(boxes_, &PlanBoxes::calcClicked, this, &InputPanel::calcClicked);
    connect(pre_, &PreRetirementFrame::switched, this, &InputPanel::preRetirementSwitched);
    connect(pre_, &PreRetirementFrame::taxesFromSavingsClicked, this, &InputPanel::taxesFromSavingsClicked);
    connect(post_, &PostRetirementFrame::switched, this, &InputPanel::postRetirementSwitched);
    connect(post_, &PostRetirementFrame::startAtRetirementClicked, this, &InputPanel::startAtRetirementClicked);
    connect(post_, &PostRetirementFrame::consumeAssetsChosen, this, &InputPanel::consumeAssetsChosen);
    connect(post_, &PostRetirementFrame::preserveAssetsChosen, this, &InputPanel::preserveAssetsChosen);
    connect(tax_, &TaxFrame::filingStatusChosen, this, &InputPanel::filingStatusChosen);
    connect(beginning_, &BeginningStatusFrame::makeCurrentClicked, this, &InputPanel::makeCurrentClicked);
    connect(inflation_, &InflationFrame::dollarsChosen, this, &InputPanel::dollarsChosen);
    connect(probability_, &ProbabilityView::switched, this, &InputPanel::probabilitySwitched);
}

InputPanel::~InputPanel() {
    // A focused box loses the focus as it is destroyed, after this panel's
    // own part is gone: its leave check must not reach the panel then.
    boxes_->disconnect(this);
}

// ---------------------------------------------------------------------------
// Showing the plan

void InputPanel::showPlan(bool planDateIsToday) {
    const PlannerControls& c = doc_.controls;
    if (!planDateIsToday) beginning_->setMakeCurrentEnabled(true);  // never disabled here

    inflation_->showDollars(c.futureDollarsShown);
    boxes_->showDollarColour(c.futureDollarsShown);
    // Options are shown before the boxes, so the halves' enabled state is in place when the texts
    // arrive.
    showOptions();

    // The two texts the engine reads are the boxes' own; the dollar boxes
    // convert at the inflation box's rate, so it is shown first.
    doc_.controls.inflationText = shownText(e_, BoxId::inflationTxt);
    doc_.controls.deathText = shownText(e_, BoxId::deathTxt);
    // Every box in the table, in table order, is refreshed from the engine.
    for (const BoxInfo& info : boxInfos()) showBox(info.id);
    showPlanDateAndAge();
    events_->refresh();
}

void InputPanel::showOptions() {
    const PlannerControls& c = doc_.controls;
    const Plan& p = doc_.plan;
    // The switches as the plan holds them, and the halves as they leave them.
    tax_->showFilingStatus(c.filingStatus);
    post_->showConsumeAssets(c.consume);
    pre_->showSwitch(c.preToggle == 1);
    post_->showSwitch(c.postToggle == 1);
    post_->showStartAtRetirement(p.distAtRet == 1);
    pre_->showTaxesFromSavings(p.taxesFromSavings == 1);
    pre_->setHalfEnabled(c.preToggle == 1);
    post_->setHalfEnabled(c.postToggle == 1, p.distAtRet == 1, c.consume);
    if (c.preToggle == 1) pre_->setAssetsAtRetirementInput(c.postToggle != 1);
    // Choosing Preserve Assets leaves the life expectancy as it was; only
    // switching the Post-Retirement half disables it.
    if (c.postToggle == 1) post_->setLifeExpectancyEnabled(true);
}

void InputPanel::showBox(BoxId id) {
    // Only a box with a spin also receives a spin position.
    if (boxInfo(id).spin.exists()) {
        boxes_->show(id, shownText(e_, id), shownValue(e_, id));
    } else {
        boxes_->show(id, shownText(e_, id));
    }
}

void InputPanel::showPlanPath(const std::string& path, bool shown) {
    planPath_->setText(QString::fromStdString(path));
    planPath_->setVisible(shown);
}

void InputPanel::showPlanDateAndAge() {
    beginning_->showPlanDate(QString::fromStdString(shortDateText(doc_.plan.planDate)));
    beginning_->showAge(QString::fromStdString(formatRate(doc_.plan.curAge)));
}

void InputPanel::setMakeCurrentEnabled(bool on) { beginning_->setMakeCurrentEnabled(on); }

void InputPanel::showCalcButtons(bool unsolved) {
    const PlannerControls& c = doc_.controls;
    // A half that is off keeps its buttons hidden.
    if (c.preToggle == 1) pre_->showCalcButtons(unsolved);
    if (c.postToggle == 1) post_->showCalcButtons(unsolved, doc_.plan.distAtRet == 1, c.consume);
}

void InputPanel::setDollarOptionsEnabled(bool options, bool captions) {
    inflation_->setDollarOptionsEnabled(options, captions);
}

void InputPanel::showDollars(bool futureDollars) {
    inflation_->showDollars(futureDollars);
    boxes_->showDollarColour(futureDollars);
}

// The sign turns the box's years into a conversion forward to future dollars or back to today's,
// at the inflation box's rate.
void InputPanel::convertDollarBoxes(bool toFutureDollars) {
    const double rate = inflationBoxRate(doc_);
    const double sign = toFutureDollars ? 1.0 : -1.0;
    for (BoxId id : kConvertedDollarBoxes) {
        writeBox(id, convertShownAmount(boxes_->text(id), rate, sign * boxInfo(id).dollarYears(doc_.plan)));
    }
}

void InputPanel::showDollarAmounts() {
    for (BoxId id : kConvertedDollarBoxes) {
        // A box the user is still editing keeps the text that was typed.
        if (!boxes_->box(id)->isModified()) boxes_->show(id, shownText(e_, id));
    }
}

void InputPanel::setBusy(bool busy) {
    post_->setBusy(busy);
    inflation_->setBusy(busy);
    beginning_->setBusy(busy);
    pre_->setBusy(busy);
    tax_->setBusy(busy);
    probability_->setBusy(busy);
    events_->setBusy(busy);
}

void InputPanel::focusPlanName() { boxes_->box(BoxId::nameTxt)->setFocus(); }

// ---------------------------------------------------------------------------
// Boxes

void InputPanel::writeBox(BoxId id, const std::string& text) { boxes_->write(id, text); }
std::string InputPanel::boxText(BoxId id) const { return boxes_->text(id); }

// Writes the text as if typed and runs the same leave check the box runs on losing focus. Returns
// whether the text was accepted.
bool InputPanel::enterBox(BoxId id, const std::string& text) {
    boxes_->write(id, text);
    const BoxLeave leave = kv::leaveBox(e_, id, text);
    showLeave(leave);
    return leave.accepted;
}

void InputPanel::finishEditing() { boxes_->finishEditing(); }

void InputPanel::leaveEditedBox() {
    // The step passed in moves focus to the events list.
    boxes_->finishEditing([this] { return events_->takeFocus(); });
}

void InputPanel::showLeave(const BoxLeave& leave) {
    // Messages are shown before the corrected texts are written back.
    for (const std::string& message : leave.messages) prompter_.tell(message, PromptIcon::Exclamation);
    for (const auto& [id, text] : leave.shown) boxes_->write(id, text);
}

void InputPanel::boxEdited(BoxId id, const QString& text) {
    // The engine and the plan files read these two boxes' texts.
    if (id == BoxId::inflationTxt) doc_.controls.inflationText = text.toStdString();
    if (id == BoxId::deathTxt) doc_.controls.deathText = text.toStdString();
    const SpinRange& spin = boxInfo(id).spin;
    if (spin.exists()) {
        // A box with a spin moves it and marks the plan unsolved only for a
        // number within the spin's range.
        const std::optional<int> position = spinPositionFor(text.toStdString(), spin);
        // Text that is not a number within the spin's range neither moves the spin nor marks the
        // plan unsolved.
        if (!position) return;
        boxes_->setSpinPosition(id, *position);
    }
    // Any other edit marks the plan unsolved.
    planner_.setCalc(-1);
}

void InputPanel::boxLeft(BoxId id) { showLeave(kv::leaveBox(e_, id, boxes_->text(id))); }

// ---------------------------------------------------------------------------
// Switches

void InputPanel::reapplySolvedState() { planner_.setCalc(doc_.app.planComplete ? 0 : -1); }

// Clearing Pre with Post off turns Post on. That call cannot come back here, because
// postRetirementSwitched(true) only calls this method when it is given false.
void InputPanel::preRetirementSwitched(bool on) {
    doc_.controls.preToggle = on ? 1 : 0;
    pre_->setHalfEnabled(on);
    if (!on) {
        // At least one half is always on: clearing this one checks the other.
        if (doc_.controls.postToggle != 1) {
            post_->showSwitch(true);
            postRetirementSwitched(true);
        }
        // Retirement is now: the retirement age becomes the current age.
        doc_.plan.yearsToRet = 0;
        // Sets the retirement age box to the current age through the leave check, as if the user
        // had typed it.
        enterBox(BoxId::retAgeTxt, numberText(doc_.plan.curAge));
        planner_.setCalc(-1);
    } else {
        pre_->setAssetsAtRetirementInput(doc_.controls.postToggle != 1);
    }
    // Redraws with both switches in their final state, after the -1 above has marked the plan
    // unsolved.
    reapplySolvedState();
}

// Does nothing when the half is already off. Otherwise it updates the switch's look, then runs the
// handler itself.
void InputPanel::switchPreRetirementOff() {
    if (doc_.controls.preToggle != 1) return;
    pre_->showSwitch(false);
    preRetirementSwitched(false);
}

void InputPanel::postRetirementSwitched(bool on) {
    doc_.controls.postToggle = on ? 1 : 0;
    post_->setHalfEnabled(on, doc_.plan.distAtRet == 1, doc_.controls.consume);
    // Clearing Post with Pre off turns Pre on, so one half always stays on.
    if (!on && doc_.controls.preToggle != 1) {
        pre_->showSwitch(true);
        preRetirementSwitched(true);
    }
    // Without the Post-Retirement half, Assets at Retirement is the input solved for.
    if (doc_.controls.preToggle == 1) pre_->setAssetsAtRetirementInput(!on);
    reapplySolvedState();
}

void InputPanel::startAtRetirementClicked(bool on) {
    doc_.plan.distAtRet = on ? 1 : 0;
    if (on) {
        // Moves the start age in the plan first, so the box is written from the new value.
        startDistributionsAtRetirement(e_);
        writeBox(BoxId::distStartTxt, formatRate(doc_.plan.distStartAge));
        post_->setDistributionStartFree(false);
        planner_.setCalc(-1);
    } else {
        // Freeing the box changes no number.
        post_->setDistributionStartFree(true);
        reapplySolvedState();
    }
}

// Shows the chosen option, then runs the same handler that a click on it runs.
void InputPanel::chooseConsumeAssets(bool consume) {
    post_->showConsumeAssets(consume);
    if (consume) {
        consumeAssetsChosen();
    } else {
        preserveAssetsChosen();
    }
}

void InputPanel::consumeAssetsChosen() {
    doc_.controls.consume = true;
    post_->setLifeExpectancyEnabled(true);
    // Written after the mode is set, so the box shows the amount that matches Consume Assets.
    writeBox(BoxId::endAssetsTxt, shownText(e_, BoxId::endAssetsTxt));
    post_->setLeftoverAssetsEnabled(true);
    planner_.setCalc(-1);
}

void InputPanel::preserveAssetsChosen() {
    // The plan keeps its leftover assets for Consume Assets; the box shows
    // the preservation target the solver aims at instead.
    doc_.controls.consume = false;
    writeBox(BoxId::endAssetsTxt, shownText(e_, BoxId::endAssetsTxt));
    post_->setLeftoverAssetsEnabled(false);
    planner_.setCalc(-1);
}

void InputPanel::filingStatusChosen(int status) {
    // Stores the status code the tax frame sends; every change marks the plan unsolved.
    doc_.controls.filingStatus = status;
    planner_.setCalc(-1);
}

void InputPanel::taxesFromSavingsClicked(bool on) {
    // Stored as 1 or 0 in the plan, like the Check1_ handler in Form1.
    doc_.plan.taxesFromSavings = on ? 1 : 0;
    planner_.setCalc(-1);
}

}  // namespace kv
