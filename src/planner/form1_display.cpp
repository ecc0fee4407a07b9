// Putting a plan on the Planner: the defaults of a new plan (initDefs), the
// display of the plan held in the records (initFields), "Make Current", the
// Social Security event, the Financial Events list and the dollar mode.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <climits>
#include <memory>
#include <vector>
#include <cmath>

#include "engine/engine.h"
#include "engine/life_expectancy.h"
#include "engine/money_rules.h"
#include "engine/plan_rules.h"
#include "engine/rebasing.h"
#include "engine/recalc.h"
#include "engine/solver.h"
#include "model/format.h"
#include "planner/form1.h"
#include "platform/prompter.h"

namespace kv {

namespace {

const QColor kTodayColor(0, 0, 255);
const QColor kFutureColor(192, 0, 192);

void paintText(QLineEdit* box, const QColor& color) {
    QPalette pal = box->palette();
    pal.setColor(QPalette::Text, color);
    box->setPalette(pal);
}

}  // namespace

// ---------------------------------------------------------------------------
// Writing boxes

void Form1::setBoxText(BoxId id, const QString& text) { box(id)->setText(text); }

void Form1::writeBox(BoxId id, const std::string& text) { setBoxText(id, QString::fromStdString(text)); }

void Form1::setSpinValue(BoxId id, double boxValue) {
    QScrollBar* s = spin(id);
    if (s == nullptr) return;
    // The spin holds ten times the box's value as a 16-bit integer.
    double v = std::round(boxValue * 10.0);
    if (!std::isfinite(v)) v = 0;
    v = std::clamp(v, static_cast<double>(SHRT_MIN), static_cast<double>(SHRT_MAX));
    const QSignalBlocker block(s);
    s->setValue(-static_cast<int>(v));  // the bar holds the value negated
}

int Form1::spinValue(BoxId id) const {
    const QScrollBar* s = spin(id);
    return s == nullptr ? 0 : -s->value();
}

void Form1::showDollarBox(BoxId id, double amount, double years) {
    const double shown = doc_.controls.futureDollarsShown ? inflate(doc_, amount, years) : amount;
    setBoxText(id, QString::fromStdString(formatMoney(shown)));
}

void Form1::updateSSEvent() { kv::updateSSEvent(doc_); }

// ---------------------------------------------------------------------------
// initDefs

void Form1::initDefs() {
    // The records of a new plan: name, path, dates and ages, rates, amounts,
    // both halves of the panel on, Consume Assets, the events table, the
    // expected returns, the algorithm settings, the Interview answers and the
    // asset-list name tables.
    applyNewPlanDefaults(doc_, sv_.clock.today(), [](float age) { return lifeExpectancyAge(age); });
    doc_.controls.consume = true;
    doc_.controls.filingStatus = 2;
    if (sv_.windows.clientDetail != nullptr) sv_.windows.clientDetail->initDefs();
    e_.st.solvingRetAge = false;
    e_.res.resetResults(doc_);
    // A new plan closes the Interview, whose answers were just emptied.
    if (sv_.windows.interview != nullptr) sv_.windows.interview->close();

    initFields();
    updateSSEvent();
    doc_.app.forceRecalc = true;
    // The schedule of the new plan is aligned to its own plan date before it is
    // projected; otherwise the figures shown as solved would come from the
    // alignment of the plan held before (or none at start-up), and File New,
    // which re-aligns in Make Current and then calls the plan solved, would
    // show numbers that a recalculation does not reproduce.
    calcScheduleAlignment(e_);
    calcGoal(e_);
}

// ---------------------------------------------------------------------------
// initFields

void Form1::showSwitches() {
    const PlannerControls& c = doc_.controls;
    const Plan& p = doc_.plan;
    std::vector<std::unique_ptr<QSignalBlocker>> blocks;
    for (QObject* o : std::initializer_list<QObject*>{
             OptionTodayDollars_, OptionFutureDollars_, OptionSingle_, OptionJoint_, OptionHoH_, PreToggle_,
             postToggle_, OptionConsume_, OptionPreserve_, slaveDistribChk_, Check1_}) {
        blocks.push_back(std::make_unique<QSignalBlocker>(o));
    }
    OptionFutureDollars_->setChecked(c.futureDollarsShown);
    OptionTodayDollars_->setChecked(!c.futureDollarsShown);
    const QColor color = c.futureDollarsShown ? kFutureColor : kTodayColor;
    for (BoxId id : {BoxId::goalNWTxt, BoxId::goalIncomeTxt, BoxId::endAssetsTxt, BoxId::postAdjIncomeTxt,
                     BoxId::SSIncomeTxt}) {
        paintText(box(id), color);
    }
    QRadioButton* status = c.filingStatus == 2 ? OptionJoint_ : c.filingStatus == 3 ? OptionHoH_ : OptionSingle_;
    status->setChecked(true);
    (c.consume ? OptionConsume_ : OptionPreserve_)->setChecked(true);
    PreToggle_->setChecked(c.preToggle == 1);
    postToggle_->setChecked(c.postToggle == 1);
    slaveDistribChk_->setChecked(p.distAtRet == 1);
    Check1_->setChecked(p.taxesFromSavings == 1);

    // The halves of the panel as the switches leave them.
    setPreDisplay(PreToggle_->isChecked() ? -1 : 0);
    setPostDisplay(postToggle_->isChecked() ? -1 : 0);
    if (PreToggle_->isChecked()) {
        const bool input = !postToggle_->isChecked();
        box(BoxId::goalNWTxt)->setEnabled(input);
        labels_[static_cast<int>(BoxId::goalNWTxt)]->setEnabled(input);
    }
    // Choosing Preserve Assets leaves the life expectancy as it was; only
    // switching the Post-Retirement half disables it.
    if (postToggle_->isChecked()) {
        for (QWidget* w : std::initializer_list<QWidget*>{box(BoxId::deathTxt), spin(BoxId::deathTxt),
                                                          labels_[static_cast<int>(BoxId::deathTxt)]}) {
            w->setEnabled(true);
        }
    }
}

void Form1::initFields() {
    Plan& p = doc_.plan;
    displayReady_ = false;
    showingPlan_ = true;
    for (PlannerWindow* w : std::initializer_list<PlannerWindow*>{
             sv_.windows.interview, sv_.windows.roiCalc, sv_.windows.algSettings,
             sv_.windows.eventEditor}) {
        if (w != nullptr) w->close();
    }

    setBoxText(BoxId::nameTxt, QString::fromStdString(p.planName));
    fileText_->setText(QString::fromStdString(doc_.app.planPath));
    fileText_->setVisible(doc_.app.planPath != kUntitledPlanPath);
    dateLabel_->setText(QString::fromStdString(shortDateText(p.planDate)));
    if (std::floor(sv_.clock.today()) != std::floor(p.planDate)) makeCurrentBtn_->setEnabled(true);

    e_.st.deflator = static_cast<float>(1.0 / (1.0 + p.inflation / 100.0));
    e_.st.preGrowth = 1.0 + p.preROI / 100.0;
    e_.st.postGrowth = 1.0 + p.postROI / 100.0;

    // The switches are the plan's: shown as they are, without their Click
    // handling, whose rules would read boxes that still show the plan held
    // before.
    showSwitches();

    // The boxes show the plan as it is: no box's rules run while it is shown.
    // A dollar box shows its amount in the dollar mode in force.
    showDollarBox(BoxId::goalIncomeTxt, p.goalIncome, 1);
    setBoxText(BoxId::goalNWTxt, QString::fromStdString(formatMoney(p.distStartAssets)));
    showRate(BoxId::retAgeTxt, p.curAge + p.yearsToRet);
    showRate(BoxId::distStartTxt, p.distStartAge);
    showRate(BoxId::postROITxt, p.postROI);
    showRate(BoxId::preROITxt, p.preROI);
    setBoxText(BoxId::TDContribTxt, QString::fromStdString(formatMoney(p.taxDefContrib)));
    setBoxText(BoxId::TContribTxt, QString::fromStdString(formatMoney(p.taxableContrib)));
    setBoxText(BoxId::TFContribTxt, QString::fromStdString(formatMoney(p.taxFreeContrib)));
    setBoxText(BoxId::TFAssetsTxt, QString::fromStdString(formatMoney(p.taxFreeAssets)));
    setBoxText(BoxId::TDAssetsTxt, QString::fromStdString(formatMoney(p.taxDefAssets)));
    setBoxText(BoxId::TAssetsTxt, QString::fromStdString(formatMoney(p.taxableAssets)));
    setBoxText(BoxId::rothContribTxt, QString::fromStdString(formatMoney(p.rothContrib)));
    showRate(BoxId::postTaxRateTxt, p.stateTaxRate);
    double federal = static_cast<double>(p.fedTaxRate) - p.stateTaxRate;
    if (federal < 0) federal = 0;
    showRate(BoxId::preTaxRateTxt, federal);
    // The box shows the rate as entered; in future dollars the projection
    // itself runs without inflation and the entered rate is the base rate.
    showRate(BoxId::inflationTxt, doc_.controls.futureDollarsShown ? p.baseInflation : p.inflation);

    if (doc_.controls.futureDollarsShown) {
        p.inflation = 0;
        e_.st.deflator = 1;
    }

    showDollarBox(BoxId::postAdjIncomeTxt, p.otherIncome, p.distStartAge - p.curAge);
    showRate(BoxId::deathTxt, p.distStartAge + p.distYears);
    showEndAssets();
    setBoxText(BoxId::SSAgeTxt, QString::fromStdString(formatRate(p.ssAge)));
    showDollarBox(BoxId::SSIncomeTxt, p.ssIncome, p.ssAge - p.curAge);
    updateSSEvent();
    ageLabel_->setText(QString::fromStdString(formatRate(p.curAge)));

    calcCurrentAllocation(doc_);

    refreshEventsList();

    calcRothShares(e_);
    setSize();
    showingPlan_ = false;
    displayReady_ = true;
    // A plan just put on the Planner is unsolved until its callers project it.
    setCalc(-1);
}

void Form1::showRate(BoxId id, double value) {
    setSpinValue(id, value);
    setBoxText(id, QString::fromStdString(formatRate(value)));
}

void Form1::showEndAssets() {
    const Plan& p = doc_.plan;
    if (doc_.controls.consume) {
        showDollarBox(BoxId::endAssetsTxt, p.endAssets, p.distYears + p.distStartAge - p.curAge);
    } else {
        // The preservation target is already in the dollars shown.
        setBoxText(BoxId::endAssetsTxt, QString::fromStdString(formatMoney(whatsGoal(e_))));
    }
}

// ---------------------------------------------------------------------------
// Make Current

void Form1::makeCurrentBtn_Click() {
    Plan& p = doc_.plan;
    if (doc_.controls.futureDollarsShown) {
        const PromptAnswer a = sv_.prompter.ask(
            "Warning:  Pressing 'Make Current' while variables are shown in future-dollar amounts "
            "will adjust their today's-dollar amounts.",
            PromptIcon::Question, PromptButtons::OkCancel);
        if (a != PromptAnswer::Ok) return;
    }
    const Date today = sv_.clock.today();
    rebaseEventsToPlanDate(doc_, p.planDate, today);
    p.planDate = today;

    const float newAge = static_cast<float>((today - p.birthDate) / kDaysPerYear);
    const float retirementAge = static_cast<float>(p.curAge + p.yearsToRet);
    if (retirementAge < newAge || !PreToggle_->isChecked()) {
        p.yearsToRet = 0;
        p.curAge = newAge;
        setBoxText(BoxId::retAgeTxt, QString::fromStdString(numberText(newAge)));
        onBoxLeave(BoxId::retAgeTxt);
        PreToggle_->setChecked(false);
        PreToggle_Click();
    }
    // The Retirement Age stays where it was.
    p.yearsToRet = p.curAge + p.yearsToRet - newAge;
    p.curAge = newAge;

    ageLabel_->setText(QString::fromStdString(formatRate(p.curAge)));
    dateLabel_->setText(QString::fromStdString(shortDateText(p.planDate)));
    calcScheduleAlignment(e_);
    makeCurrentBtn_->setEnabled(false);
    doc_.app.planChanged = true;
    setCalc(-1);
}

// ---------------------------------------------------------------------------
// Financial Events list

void Form1::refreshEventsList() {
    const FinancialEvents& ev = doc_.events;
    fillingList_ = true;
    List1_->clear();
    checkToggled_ = true;
    List1_->setEnabled(!busy_);
    const int count = std::clamp<int>(ev.eventCount, 0, kMaxUserEvents);
    for (int i = 1; i <= count; ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(ev.evName[i]), List1_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(ev.evOff[i] ? Qt::Unchecked : Qt::Checked);
    }
    fillingList_ = false;
    // Leaving no row selected is itself a click on the list, which ends the
    // fill's check-mark guard, so the next click on a name opens its event.
    List1_Click(-1);
}

void Form1::addEvent_Click() {
    if (sv_.windows.eventEditor == nullptr) return;
    doc_.events.curEvent = 0;
    sv_.windows.eventEditor->show();
}

void Form1::onListItemChanged(QListWidgetItem* item) {
    if (fillingList_ || item == nullptr) return;
    List1_ItemCheck(List1_->row(item));
}

void Form1::List1_ItemCheck(int item) {
    if (item < 0 || item >= List1_->count() || item + 1 > doc_.events.eventCount) return;
    QListWidgetItem* row = List1_->item(item);
    const int index = item + 1;
    if (!List1_->isEnabled()) {
        // An event open in the editor keeps its check mark.
        fillingList_ = true;
        row->setCheckState(doc_.events.evOff[index] ? Qt::Unchecked : Qt::Checked);
        fillingList_ = false;
        return;
    }
    doc_.events.evOff[index] = row->checkState() != Qt::Checked;
    setCalc(-1);
    checkToggled_ = true;
}

namespace {

// Clears the list's selection without scrolling it.
void clearListSelection(QListWidget* list) {
    const int top = list->verticalScrollBar()->value();
    const QSignalBlocker block(list);
    list->setCurrentRow(-1);
    list->clearSelection();
    list->verticalScrollBar()->setValue(top);
}

}  // namespace

void Form1::List1_Click(int row) {
    if (checkToggled_) {
        clearListSelection(List1_);
    } else if (row >= 0 && row < doc_.events.eventCount) {
        doc_.events.curEvent = static_cast<short>(row + 1);
        EventEditorWindow* editor = sv_.windows.eventEditor;
        if (editor != nullptr) {
            // Closing the editor clears the selection, so the row was taken first.
            editor->close();
            doc_.events.curEvent = static_cast<short>(row + 1);
            if (!coverShown_) {
                editor->show();
                List1_->setEnabled(false);
            }
        } else {
            clearListSelection(List1_);
        }
    }
    checkToggled_ = false;
}

void Form1::eventEditorClosed() {
    List1_->setEnabled(true);
    clearListSelection(List1_);
}

// ---------------------------------------------------------------------------
// Today's and future dollars

namespace {

double shownNumber(const QLineEdit* box) {
    double v = 0;
    if (!parseNumber(box->text().toStdString(), v)) return 0;
    return v;
}

}  // namespace

void Form1::optionFutureDollars_Click() {
    Plan& p = doc_.plan;
    if (!doc_.controls.futureDollarsShown) {
        const double r = inflationBoxRate(doc_);
        auto grow = [&](BoxId id, double years) {
            const double v = shownNumber(box(id)) * std::pow(1.0 + r / 100.0, years);
            setBoxText(id, QString::fromStdString(formatMoney(v)));
        };
        grow(BoxId::endAssetsTxt, p.distYears + p.distStartAge - p.curAge);
        grow(BoxId::postAdjIncomeTxt, p.distStartAge - p.curAge);
        grow(BoxId::SSIncomeTxt, p.ssAge - p.curAge);
        for (BoxId id : {BoxId::goalNWTxt, BoxId::goalIncomeTxt, BoxId::endAssetsTxt,
                         BoxId::postAdjIncomeTxt, BoxId::SSIncomeTxt}) {
            paintText(box(id), kFutureColor);
        }
        // Only the display changed: the plan is solved again.
        setCalc(0);
        p.baseInflation = p.inflation;
        p.inflation = 0;
        e_.st.deflator = 1;
    }
    p.futureDollars = true;
    doc_.controls.futureDollarsShown = true;
    setBusy(true);
    {
        const QSignalBlocker b1(OptionTodayDollars_);
        const QSignalBlocker b2(OptionFutureDollars_);
        OptionFutureDollars_->setChecked(true);
    }
    doc_.app.forceRecalc = true;
    doc_.app.planComplete = false;
    calcGoal(e_);
    setBusy(false);
}

void Form1::optionTodayDollars_Click() {
    Plan& p = doc_.plan;
    if (doc_.controls.futureDollarsShown) {
        const double r = inflationBoxRate(doc_);
        auto shrink = [&](BoxId id, double years) {
            const double v = shownNumber(box(id)) * std::pow(1.0 + r / 100.0, -years);
            setBoxText(id, QString::fromStdString(formatMoney(v)));
        };
        shrink(BoxId::endAssetsTxt, p.distYears + p.distStartAge - p.curAge);
        shrink(BoxId::postAdjIncomeTxt, p.distStartAge - p.curAge);
        shrink(BoxId::SSIncomeTxt, p.ssAge - p.curAge);
        for (BoxId id : {BoxId::goalNWTxt, BoxId::goalIncomeTxt, BoxId::endAssetsTxt,
                         BoxId::postAdjIncomeTxt, BoxId::SSIncomeTxt}) {
            paintText(box(id), kTodayColor);
        }
        setCalc(0);
    }
    p.futureDollars = false;
    doc_.controls.futureDollarsShown = false;
    setBusy(true);
    {
        const QSignalBlocker b1(OptionTodayDollars_);
        const QSignalBlocker b2(OptionFutureDollars_);
        OptionTodayDollars_->setChecked(true);
    }
    onBoxLeave(BoxId::inflationTxt);
    doc_.app.forceRecalc = true;
    doc_.app.planComplete = false;
    calcGoal(e_);
    setBusy(false);
}

}  // namespace kv
