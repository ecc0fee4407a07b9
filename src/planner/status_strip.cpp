/*
 * Paints the Planner's status as a sunken frame holding a dark-blue progress bar beneath a
 * centred, bold, white label. showUnsolved and showSolved set the label's text and tooltip and the
 * frame's background colour. initProgress must run before stepProgress, because it fixes each
 * step's width from the label's width at that moment. resizeEvent fits the label and the bar to
 * the frame's contents and raises the label again so the bar stays behind the text.
 */
#include "planner/status_strip.h"

#include <QLabel>

#include "planner/panel_style.h"
#include "planner/rules/planner_rules.h"

namespace kv {

StatusStrip::StatusStrip(QWidget* parent) : QFrame(parent) {
    setObjectName("Label36");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setAutoFillBackground(true);
    // Tall enough for one line of text with a margin above and below it.
    setFixedHeight(fontMetrics().height() + 12);
    bar_ = new QFrame(this);
    bar_->setObjectName("Shape10");
    bar_->setAutoFillBackground(true);
    setBackground(bar_, QColor(0, 0, 128));
    bar_->setGeometry(0, 0, 0, height());
    text_ = new QLabel(this);
    text_->setObjectName("Label16");
    text_->setAlignment(Qt::AlignCenter);
    QFont f = text_->font();
    f.setBold(true);
    text_->setFont(f);
    setTextColour(text_, Qt::white);
}

void StatusStrip::showUnsolved() {
    text_->setText("Choose a variable to recalculate");
    text_->setToolTip("Displayed numbers do not add up; you must recalculate one");
    setBackground(this, kUnsolvedColour);
}

void StatusStrip::showSolved(bool borrowed) {
    text_->setText(borrowed ? "Plan complete (borrowing)" : "Plan complete");
    text_->setToolTip("All numbers displayed now fit together mathematically");
    setBackground(this, kSolvedColour);
}

void StatusStrip::showText(const QString& text) { text_->setText(text); }
QString StatusStrip::text() const { return text_->text(); }

void StatusStrip::initProgress(int steps) {
    fill_ = 0;
    step_ = 0;
    // Example: a 300-pixel label and 60 steps give 5 pixels a step; 0 steps leave step_ at 0, so
    // stepProgress never grows the bar.
    if (steps > 0) step_ = static_cast<double>(text_->width()) / steps;
    bar_->resize(0, bar_->height());
}

void StatusStrip::stepProgress() {
    // 45 twips are 3 pixels; the fill grows only while it is no more than 3 pixels short of the
    // label's width, so the last step may pass that mark by up to one step.
    if (fill_ <= text_->width() - 45.0 / kTwipsPerPixel) fill_ += step_;
    bar_->resize(static_cast<int>(fill_), bar_->height());
}

void StatusStrip::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    const QRect inside = contentsRect();
    text_->setGeometry(inside);
    // The fill keeps its pixel width across a resize; it is not rescaled to the new width.
    bar_->setGeometry(inside.left(), inside.top(), static_cast<int>(fill_), inside.height());
    text_->raise();
}

}  // namespace kv
