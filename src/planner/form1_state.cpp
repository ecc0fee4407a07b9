// The Planner's solved and unsolved state: setCalc and the Calc buttons, the
// Pre- and Post-Retirement halves of the panel, and the plan settings held as
// the Planner's check boxes and options. Also the frame around the panel:
// the cover screen, sizing, the busy state and the progress bar.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolBar>
#include <limits>

#include "engine/engine.h"
#include "engine/recalc.h"
#include "engine/solver.h"
#include "model/format.h"
#include "planner/form1.h"

namespace kv {

namespace {

// Keeps the Planner window in step with whether the plan's numbers fit together. setCalc is the
// hub: a nonzero flag means unsolved. It shows or hides the Calc buttons of whichever halves are
// checked, and it enables the graph, report, dollar options and probability text only when the
// plan is solved. When the state changes it repaints the status label and swatch and empties the
// progress bar. The switch and option handlers write the choice into doc_ and then call setCalc,
// passing -1 after a change to the numbers or reapplyFlag to redraw the current state. The frame
// part removes the cover, sizes the window from the event count, disables controls while busy and
// steps the progress fill across Label16_'s width.
const QColor kUnsolvedColor(255, 0, 0);
const QColor kSolvedColor(0, 192, 0);

void setBackground(QWidget* w, const QColor& color) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, color);
    w->setPalette(pal);
}

}  // namespace

// Grows the height by one row per event beyond kListedEventsInDesign, capped at roomBelowTop. With
// rowHeight 20 and two events over that count, the result is designHeight + 40. At or below the
// count the design height is returned uncapped, even if it exceeds the room.
int plannerHeight(int eventCount, int designHeight, int rowHeight, int roomBelowTop) {
    int h = designHeight;
    if (eventCount > kListedEventsInDesign) {
        h = designHeight + rowHeight * eventCount - rowHeight * kListedEventsInDesign;
        if (h > roomBelowTop) h = roomBelowTop;
    }
    return h;
}

// The same rule in twips, using the design's own height and row constants.
int plannerHeightTwips(int eventCount, int roomBelowTopTwips) {
    return plannerHeight(eventCount, kDesignHeightTwips, kEventRowTwips, roomBelowTopTwips);
}

// ---------------------------------------------------------------------------
// setCalc

void Form1::setCalc(int flag) {
    // Callers pass -1 for unsolved and 0 for solved, but any nonzero value counts as unsolved.
    const bool unsolved = flag != 0;
    const bool solved = !unsolved;
    if (PreToggle_->isChecked()) {
        // Buttons 0 to 5 belong to the Pre-Retirement half and 6 to 11 to the Post half. A half
        // that is switched off is left alone here, because its display routine has already hidden
        // its buttons.
        for (int i = 0; i <= 5; ++i) Command1_[i]->setVisible(unsolved);
    }
    if (postToggle_->isChecked()) {
        for (int i = 6; i <= 11; ++i) Command1_[i]->setVisible(unsolved);
        // With the Post-Retirement half active, Assets at Retirement is an output.
        Command1_[0]->setVisible(false);
        const bool consume = OptionConsume_->isChecked();
        // Buttons 8 and 11 exist only under Consume Assets. Button 9 is hidden while distributions
        // start at retirement, because the start age then follows the retirement age.
        Command1_[8]->setVisible(unsolved && consume);
        Command1_[11]->setVisible(unsolved && consume);
        Command1_[9]->setVisible(!slaveDistribChk_->isChecked() && unsolved);
    }

    const Plan& p = doc_.plan;
    // A plan with no years to retirement still counts when the Post-Retirement half is on.
    const bool someYears = p.yearsToRet > 0 || postToggle_->isChecked();
    const bool graph = solved && p.distStartAssets > 0 && someYears;
    const bool report = solved && p.goalIncome > 0 && someYears;
    // A window not built yet keeps its command disabled.
    toolButtons_[11]->setEnabled(graph && sv_.windows.graph != nullptr);
    toolButtons_[12]->setEnabled(report && sv_.windows.report != nullptr);
    // The menu items copy the state just given to toolbar buttons 11 and 12, so they must be set
    // after them.
    mnuGraph_->setEnabled(toolButtons_[11]->isEnabled());
    mnuReport_->setEnabled(toolButtons_[12]->isEnabled());

    // Switching between future and today's dollars needs a solved plan with a positive goal
    // income.
    const bool dollars = solved && p.goalIncome > 0;
    OptionFutureDollars_->setEnabled(dollars);
    OptionTodayDollars_->setEnabled(dollars);
    probTxt_->setEnabled(solved && e_.prob.probOn);

    // Every change marks the plan changed, also one made while it is
    // unsolved already: after an unsolved plan was saved, the next edit
    // must again bring the save-changes prompt, or it would be lost.
    if (unsolved) doc_.app.planChanged = true;

    // Nothing more to do when the state does not change, unless a solve failed.
    if (doc_.app.planComplete == solved && !e_.solver.calcError) return;

    // Label36_ is the coloured state swatch: red when unsolved, green when solved.
    if (unsolved) {
        Label16_->setText("Choose a variable to recalculate");
        Label16_->setToolTip("Displayed numbers do not add up; you must recalculate one");
        setBackground(Label36_, kUnsolvedColor);
    } else {
        QString caption = "Plan complete";
        if (e_.st.borrowed) caption += " (borrowing)";
        Label16_->setText(caption);
        Label16_->setToolTip("All numbers displayed now fit together mathematically");
        setBackground(Label36_, kSolvedColor);
        // Counts only changes into the solved state, or a re-solve after a failed one, because of
        // the early return above.
        ++doc_.app.recalcCount;
    }
    if (sv_.windows.report != nullptr) sv_.windows.report->setEnabled(solved);
    // Stored last so the early return on the next call compares against this state.
    doc_.app.planComplete = solved;
    // Zero steps empties the bar and zeroes the step, so stepProgress adds nothing until the next
    // initProgress.
    initProgress(0);
}

// The engine decides what to recalculate from the button's index.
void Form1::Command1_Click(int index) { calcButton(e_, index); }

// ---------------------------------------------------------------------------
// The two halves of the panel

void Form1::setPreDisplay(int flag) {
    // Enables or disables the Pre-Retirement half's boxes, labels, spins, frame and Check1_.
    const bool on = flag != 0;
    for (QWidget* w : std::initializer_list<QWidget*>{
             box(BoxId::goalNWTxt), labels_[static_cast<int>(BoxId::goalNWTxt)], preFrame_,
             labels_[static_cast<int>(BoxId::retAgeTxt)], box(BoxId::retAgeTxt),
             labels_[static_cast<int>(BoxId::preROITxt)], box(BoxId::preROITxt),
             box(BoxId::TDContribTxt), box(BoxId::TContribTxt), box(BoxId::TFContribTxt),
             labels_[static_cast<int>(BoxId::TDContribTxt)],
             labels_[static_cast<int>(BoxId::TContribTxt)],
             labels_[static_cast<int>(BoxId::TFContribTxt)], Check1_, spin(BoxId::preROITxt),
             spin(BoxId::retAgeTxt)}) {
        w->setEnabled(on);
    }
    // The six Calc buttons are hidden whatever the flag; setCalc shows them again when the plan is
    // unsolved.
    for (int i = 0; i <= 5; ++i) Command1_[i]->setVisible(false);
}

void Form1::setPostDisplay(int flag) {
    const bool on = flag != 0;
    // Read once, before any widget changes, so all three groups below see the same options.
    const bool slave = slaveDistribChk_->isChecked();
    const bool consume = OptionConsume_->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{postFrame_,
                                                      labels_[static_cast<int>(BoxId::goalIncomeTxt)],
                                                      box(BoxId::goalIncomeTxt), OptionConsume_,
                                                      OptionPreserve_, slaveDistribChk_}) {
        w->setEnabled(on);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{box(BoxId::distStartTxt),
                                                      labels_[static_cast<int>(BoxId::distStartTxt)],
                                                      spin(BoxId::distStartTxt)}) {
        // The distribution start age is only editable when it does not follow the retirement age.
        w->setEnabled(on && !slave);
    }
    // The return's spin follows its box: left to the frame, it would come
    // back to life whenever the busy state gave the frame back.
    for (QWidget* w : std::initializer_list<QWidget*>{
             box(BoxId::postAdjIncomeTxt), box(BoxId::postROITxt), spin(BoxId::postROITxt),
             labels_[static_cast<int>(BoxId::postAdjIncomeTxt)],
             labels_[static_cast<int>(BoxId::postROITxt)]}) {
        w->setEnabled(on);
    }
    // With Preserve Assets the life expectancy and the leftover assets are fixed.
    for (QWidget* w : std::initializer_list<QWidget*>{
             spin(BoxId::deathTxt), box(BoxId::deathTxt), labels_[static_cast<int>(BoxId::deathTxt)],
             box(BoxId::endAssetsTxt), labels_[static_cast<int>(BoxId::endAssetsTxt)]}) {
        w->setEnabled(on && consume);
    }
    // Hides buttons 6 to 11 for the same reason as the Pre half; setCalc brings them back.
    for (int i = 6; i <= 11; ++i) Command1_[i]->setVisible(false);
}

// The flag that re-applies the current state.
static int reapplyFlag(const PlanDocument& doc) { return doc.app.planComplete ? 0 : -1; }

// One half is always on: clearing Pre checks Post. Retirement then becomes now, so yearsToRet is 0
// and the retirement age box shows the current age, run through its own leave check.
void Form1::PreToggle_Click() {
    const bool checked = PreToggle_->isChecked();
    doc_.controls.preToggle = checked ? 1 : 0;
    setPreDisplay(checked ? -1 : 0);
    if (!checked) {
        postToggle_->setChecked(true);  // its Click handling runs when it changes
        doc_.plan.yearsToRet = 0;
        setBoxText(BoxId::retAgeTxt, QString::fromStdString(numberText(doc_.plan.curAge)));
        onBoxLeave(BoxId::retAgeTxt);
        // Marks the plan unsolved before the final setCalc redraws the buttons with both switches
        // in their final state.
        setCalc(-1);
    } else {
        // Assets at Retirement is an input only when the Post half is off; otherwise it is an
        // output.
        const bool input = !postToggle_->isChecked();
        box(BoxId::goalNWTxt)->setEnabled(input);
        labels_[static_cast<int>(BoxId::goalNWTxt)]->setEnabled(input);
    }
    setCalc(reapplyFlag(doc_));
}

void Form1::postToggle_Click() {
    const bool checked = postToggle_->isChecked();
    doc_.controls.postToggle = checked ? 1 : 0;
    setPostDisplay(checked ? -1 : 0);
    // Unchecking Post checks Pre, whose own Click handling then runs.
    if (!checked) PreToggle_->setChecked(true);
    if (PreToggle_->isChecked()) {
        const bool input = !postToggle_->isChecked();
        box(BoxId::goalNWTxt)->setEnabled(input);
        labels_[static_cast<int>(BoxId::goalNWTxt)]->setEnabled(input);
    }
    setCalc(reapplyFlag(doc_));
}

void Form1::slaveDistribChk_Click() {
    Plan& p = doc_.plan;
    const bool checked = slaveDistribChk_->isChecked();
    if (checked) {
        // Keeps life expectancy fixed while moving the start age to the retirement age. For
        // example, start 65 with 25 years gives 90; with curAge 40 and yearsToRet 22 the start
        // becomes 62 and distYears becomes 28.
        const double lifeExpectancy = p.distYears + p.distStartAge;
        p.distStartAge = p.curAge + p.yearsToRet;
        p.distYears = lifeExpectancy - p.distStartAge;
        setBoxText(BoxId::distStartTxt, QString::fromStdString(formatRate(p.distStartAge)));
        for (QWidget* w : std::initializer_list<QWidget*>{box(BoxId::distStartTxt),
                                                          spin(BoxId::distStartTxt),
                                                          labels_[static_cast<int>(BoxId::distStartTxt)]}) {
            w->setEnabled(false);
        }
        setCalc(-1);
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{box(BoxId::distStartTxt),
                                                          spin(BoxId::distStartTxt),
                                                          labels_[static_cast<int>(BoxId::distStartTxt)]}) {
            w->setEnabled(true);
        }
        // Unlocking the start age changes no number, so the current state is only reapplied.
        setCalc(reapplyFlag(doc_));
    }
    p.distAtRet = checked ? 1 : 0;
}

void Form1::optionConsume_click() {
    doc_.controls.consume = true;
    for (QWidget* w : std::initializer_list<QWidget*>{box(BoxId::deathTxt), spin(BoxId::deathTxt),
                                                      labels_[static_cast<int>(BoxId::deathTxt)]}) {
        w->setEnabled(true);
    }
    // Refreshes the leftover assets box for the Consume mode just set.
    showEndAssets();
    box(BoxId::endAssetsTxt)->setEnabled(true);
    labels_[static_cast<int>(BoxId::endAssetsTxt)]->setEnabled(true);
    setCalc(-1);
}

// The life expectancy widgets are left as they are; only switching the Post half disables them.
void Form1::optionPreserve_Click() {
    doc_.controls.consume = false;
    showEndAssets();
    box(BoxId::endAssetsTxt)->setEnabled(false);
    labels_[static_cast<int>(BoxId::endAssetsTxt)]->setEnabled(false);
    setCalc(-1);
}

// Stores code 2 for OptionJoint_, 3 for OptionHoH_ and 1 for anything else.
void Form1::filingStatus_Click() {
    if (OptionJoint_->isChecked()) {
        doc_.controls.filingStatus = 2;
    } else if (OptionHoH_->isChecked()) {
        doc_.controls.filingStatus = 3;
    } else {
        doc_.controls.filingStatus = 1;
    }
    setCalc(-1);
}

void Form1::Check1_Click() {
    // Stored as 1 or 0 in the plan, and any change marks the plan unsolved.
    doc_.plan.taxesFromSavings = Check1_->isChecked() ? 1 : 0;
    setCalc(-1);
}

// ---------------------------------------------------------------------------
// Frame: cover screen, sizing, busy state, progress

void Form1::uncover() {
    // The menus are made visible first, and only File, Details and Data are enabled afterwards.
    for (QMenu* m : {mnuHelp_, mnuFile_, mnuDetails_, mnuData_}) m->menuAction()->setVisible(true);
    coverFrame_->hide();
    coverShown_ = false;
    Toolbar1_->show();
    setCaption(true);
    for (QMenu* m : {mnuFile_, mnuDetails_, mnuData_}) m->menuAction()->setEnabled(true);
    // Typing starts in the plan name once the cover is gone.
    box(BoxId::nameTxt)->setFocus();
}

void Form1::setSize() {
    // The rule of the design in pixels: one list row per event beyond the
    // eighth, never taller than the room below the window's top.
    int room = std::numeric_limits<int>::max();
    if (const QScreen* screen = this->screen()) {
        // Room is the distance from the window's top to the bottom of the screen's available area.
        // Without a screen there is no cap.
        room = screen->availableGeometry().bottom() + 1 - geometry().top();
    }
    int rowPx = List1_->count() > 0 ? List1_->sizeHintForRow(0) : 0;
    // An empty list, or a zero size hint, falls back to the design row height converted from
    // twips.
    if (rowPx <= 0) rowPx = kEventRowTwips / kTwipsPerPixel;
    const int px = std::max(plannerHeight(List1_->count(), designHeightPx_, rowPx, room), minimumHeight());
    resize(width(), px);
    // Lets the resize take effect before the caller continues.
    QCoreApplication::processEvents();
}

void Form1::setBusy(bool flag) {
    busy_ = flag;
    const bool on = !flag;
    // Label31_ also needs the new-plan window to exist.
    Label31_->setEnabled(on && sv_.windows.newPlanScreen != nullptr);
    Label32_->setEnabled(on);
    for (QMenu* m : {mnuFile_, mnuDetails_, mnuData_}) m->menuAction()->setEnabled(on);
    Toolbar1_->setEnabled(on);
    for (QWidget* w : std::initializer_list<QWidget*>{postFrame_, inflationFrame_, beginFrame_, preFrame_,
                                                      taxFrame_, probChk_, detailBtn_, List1_,
                                                      PreToggle_, postToggle_}) {
        w->setEnabled(on);
    }
    // Adding an event also needs the event editor window.
    addEvent_->setEnabled(on && sv_.windows.eventEditor != nullptr);
    busyPointer_.set(flag);
}

void Form1::initProgress(int steps) {
    progressFill_ = 0;
    progressStep_ = 0;
    // For example, a 300-pixel label with 60 steps fills 5 pixels per step.
    if (steps > 0) progressStep_ = static_cast<double>(Label16_->width()) / steps;
    Shape10_->resize(0, Shape10_->height());
}

void Form1::stepProgress() {
    // The fill stops within 45 twips of the status label's end.
    if (progressFill_ <= Label16_->width() - 45.0 / kTwipsPerPixel) progressFill_ += progressStep_;
    // The fill is truncated to whole pixels for the shape's width.
    Shape10_->resize(static_cast<int>(progressFill_), Shape10_->height());
}

}  // namespace kv
