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
#include <cmath>

#include "engine/engine.h"
#include "engine/life_expectancy.h"
#include "engine/money_rules.h"
#include "engine/plan_rules.h"
#include "engine/rebasing.h"
#include "engine/recalc.h"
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
    PreToggle_->setChecked(true);
    postToggle_->setChecked(true);

    // The records of a new plan: name, path, dates and ages, rates, amounts,
    // the events table, the expected returns, the algorithm settings, the
    // Interview answers and the asset-list name tables.
    applyNewPlanDefaults(doc_, sv_.clock.today(), [](float age) { return lifeExpectancyAge(age); });
    if (sv_.windows.clientDetail != nullptr) sv_.windows.clientDetail->initDefs();
    e_.st.solvingRetAge = false;
    e_.res.resetResults(doc_);
    // A new plan closes the Interview, whose answers were just emptied.
    if (sv_.windows.interview != nullptr) sv_.windows.interview->close();

    OptionConsume_->setChecked(true);
    optionConsume_click();
    OptionJoint_->setChecked(true);
    doc_.controls.filingStatus = 2;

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

void Form1::initFields() {
    Plan& p = doc_.plan;
    displayReady_ = false;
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

    // The dollar mode and the filing status are the plan's: show them
    // without running their handlers.
    {
        const QSignalBlocker b1(OptionTodayDollars_);
        const QSignalBlocker b2(OptionFutureDollars_);
        OptionFutureDollars_->setChecked(doc_.controls.futureDollarsShown);
        OptionTodayDollars_->setChecked(!doc_.controls.futureDollarsShown);
        const QColor c = doc_.controls.futureDollarsShown ? kFutureColor : kTodayColor;
        for (BoxId id : {BoxId::goalNWTxt, BoxId::goalIncomeTxt, BoxId::endAssetsTxt,
                         BoxId::postAdjIncomeTxt, BoxId::SSIncomeTxt}) {
            paintText(box(id), c);
        }
    }
    {
        const QSignalBlocker b1(OptionSingle_);
        const QSignalBlocker b2(OptionJoint_);
        const QSignalBlocker b3(OptionHoH_);
        QRadioButton* status = doc_.controls.filingStatus == 2   ? OptionJoint_
                               : doc_.controls.filingStatus == 3 ? OptionHoH_
                                                                 : OptionSingle_;
        status->setChecked(true);
    }
    // The Pre-/Post-Retirement switches and Consume/Preserve of an opened plan.
    if (PreToggle_->isChecked() != (doc_.controls.preToggle == 1)) {
        PreToggle_->setChecked(doc_.controls.preToggle == 1);
    }
    if (postToggle_->isChecked() != (doc_.controls.postToggle == 1)) {
        postToggle_->setChecked(doc_.controls.postToggle == 1);
    }
    if (doc_.controls.consume != OptionConsume_->isChecked()) {
        (doc_.controls.consume ? OptionConsume_ : OptionPreserve_)->setChecked(true);
    }

    setBoxText(BoxId::goalIncomeTxt, QString::fromStdString(formatMoney(p.goalIncome)));
    setBoxText(BoxId::goalNWTxt, QString::fromStdString(formatMoney(p.distStartAssets)));
    setSpinValue(BoxId::retAgeTxt, p.curAge + p.yearsToRet);
    setBoxText(BoxId::retAgeTxt, QString::fromStdString(formatRate(p.curAge + p.yearsToRet)));
    setSpinValue(BoxId::distStartTxt, p.distStartAge);
    setBoxText(BoxId::distStartTxt, QString::fromStdString(formatRate(p.distStartAge)));
    slaveDistribChk_->setChecked(p.distAtRet == 1);
    setSpinValue(BoxId::postROITxt, p.postROI);
    setBoxText(BoxId::postROITxt, QString::fromStdString(formatRate(p.postROI)));
    onBoxLeave(BoxId::postROITxt);
    setSpinValue(BoxId::preROITxt, p.preROI);
    setBoxText(BoxId::preROITxt, QString::fromStdString(formatRate(p.preROI)));
    onBoxLeave(BoxId::preROITxt);
    setBoxText(BoxId::TDContribTxt, QString::fromStdString(formatMoney(p.taxDefContrib)));
    setBoxText(BoxId::TContribTxt, QString::fromStdString(formatMoney(p.taxableContrib)));
    setBoxText(BoxId::TFContribTxt, QString::fromStdString(formatMoney(p.taxFreeContrib)));
    setBoxText(BoxId::TFAssetsTxt, QString::fromStdString(formatMoney(p.taxFreeAssets)));
    setBoxText(BoxId::TDAssetsTxt, QString::fromStdString(formatMoney(p.taxDefAssets)));
    setBoxText(BoxId::TAssetsTxt, QString::fromStdString(formatMoney(p.taxableAssets)));
    setBoxText(BoxId::rothContribTxt, QString::fromStdString(formatMoney(p.rothContrib)));
    setSpinValue(BoxId::postTaxRateTxt, p.stateTaxRate);
    setBoxText(BoxId::postTaxRateTxt, QString::fromStdString(formatRate(p.stateTaxRate)));
    onBoxLeave(BoxId::postTaxRateTxt);
    double federal = static_cast<double>(p.fedTaxRate) - p.stateTaxRate;
    if (federal < 0) federal = 0;
    setSpinValue(BoxId::preTaxRateTxt, federal);
    setBoxText(BoxId::preTaxRateTxt, QString::fromStdString(formatRate(federal)));
    onBoxLeave(BoxId::preTaxRateTxt);
    Check1_->setChecked(p.taxesFromSavings == 1);
    Check1_Click();
    // The box shows the rate as entered; in future dollars the projection
    // itself runs without inflation and the entered rate is the base rate.
    const double rate = doc_.controls.futureDollarsShown ? p.baseInflation : p.inflation;
    setSpinValue(BoxId::inflationTxt, rate);
    setBoxText(BoxId::inflationTxt, QString::fromStdString(formatRate(rate)));
    onBoxLeave(BoxId::inflationTxt);

    if (doc_.controls.futureDollarsShown) {
        p.inflation = 0;
        e_.st.deflator = 1;
    }

    showDollarBox(BoxId::postAdjIncomeTxt, p.otherIncome, p.distStartAge - p.curAge);
    setSpinValue(BoxId::deathTxt, p.distStartAge + p.distYears);
    setBoxText(BoxId::deathTxt, QString::fromStdString(formatRate(p.distStartAge + p.distYears)));
    showDollarBox(BoxId::endAssetsTxt, p.endAssets, p.distStartAge + p.distYears - p.curAge);
    setBoxText(BoxId::SSAgeTxt, QString::fromStdString(formatRate(p.ssAge)));
    showDollarBox(BoxId::SSIncomeTxt, p.ssIncome, p.ssAge - p.curAge);
    updateSSEvent();
    ageLabel_->setText(QString::fromStdString(formatRate(p.curAge)));

    calcCurrentAllocation(doc_);

    refreshEventsList();

    calcRothShares(e_);
    setSize();
    displayReady_ = true;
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
