/*
 * Creates the probability widgets on the input panel: a switch, a whole-plan figure, and two
 * read-only figures for the phases before and after retirement. The switch's toggled signal is
 * relayed as switched, while showSwitch sets its state with signals blocked so that only a user's
 * click is relayed. showFigures writes texts and visibility from a ProbabilityDisplay. setBusy
 * disables the switch while the Planner is busy.
 */
#include "planner/probability_view.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "engine/monte_carlo.h"

namespace kv {

namespace {

// The success probability of a phase, beside its switch.
QLineEdit* phaseFigure(QWidget* parent, const char* name) {
    // The starting text matches the text that sets the width; the box stays hidden until
    // showFigures makes it visible.
    auto* box = new QLineEdit(" Probability", parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFrame(false);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setToolTip("Probability of success from Monte Carlo simulation (see Help)");
    QFont f = box->font();
    f.setBold(true);
    box->setFont(f);
    // The width fits " Probability 100%" in the bold font plus 12 pixels, so a full 100% figure
    // fits the box.
    box->setFixedWidth(QFontMetrics(f).horizontalAdvance(" Probability 100%") + 12);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Text, QColor(0, 0, 160));
    // A transparent base lets the panel show through the frameless box, so it looks like a label.
    pal.setColor(QPalette::Base, Qt::transparent);
    box->setPalette(pal);
    box->setVisible(false);
    return box;
}

}  // namespace

ProbabilityView::ProbabilityView(QWidget* panel) : QObject(panel) {
    // The Probability switch and the whole-plan figure belong to the window
    // but are never shown.
    switch_ = new QCheckBox("Probability", panel);
    switch_->setObjectName("probChk");
    switch_->setToolTip("Turn on/off Monte Carlo probability analysis");
    switch_->setVisible(false);
    figure_ = new QLabel("N/A", panel);
    figure_->setObjectName("probTxt");
    figure_->setToolTip("Probability of plan success from Monte Carlo simulation (see Help)");
    figure_->setVisible(false);
    pre_ = phaseFigure(panel, "preProbTxt");
    post_ = phaseFigure(panel, "postProbTxt");
    connect(switch_, &QCheckBox::toggled, this, &ProbabilityView::switched);
}

QWidget* ProbabilityView::preRetirementFigure() const { return pre_; }
QWidget* ProbabilityView::postRetirementFigure() const { return post_; }

void ProbabilityView::showSwitch(bool on) {
    // Blocking the signals keeps a programmatic change from being relayed as switched, as if the
    // user had clicked.
    const QSignalBlocker block(switch_);
    switch_->setChecked(on);
}

void ProbabilityView::showFigures(const ProbabilityDisplay& d, bool planSolved) {
    figure_->setText(QString::fromStdString(d.probTxt));
    // The whole-plan figure is enabled only when the display allows it and the plan is solved.
    figure_->setEnabled(d.probTxtEnabled && planSolved);
    pre_->setText(QString::fromStdString(d.preProbTxt));
    pre_->setVisible(d.preProbVisible);
    post_->setText(QString::fromStdString(d.postProbTxt));
    post_->setVisible(d.postProbVisible);
}

void ProbabilityView::setFigureEnabled(bool on) { figure_->setEnabled(on); }
// The switch is disabled while the Planner is busy.
void ProbabilityView::setBusy(bool busy) { switch_->setEnabled(!busy); }

}  // namespace kv
