#pragma once
// The Planner's status line: the status text on a strip that is green while
// the plan is solved and red while it is not, with the progress bar of a
// recalculation filling it from the left.

#include <QFrame>

class QLabel;

namespace kv {

class StatusStrip final : public QFrame {
    Q_OBJECT
public:
    explicit StatusStrip(QWidget* parent);

    // "Choose a variable to recalculate" on red.
    void showUnsolved();
    // "Plan complete" on green, " (borrowing)" appended after a projection that borrowed.
    void showSolved(bool borrowed);
    // Any other status text (the recalculation in progress).
    void showText(const QString& text);
    QString text() const;

    // Starts the progress bar for a number of steps (0 empties it), and
    // advances it one step; the fill stops within 45 twips of the strip's end.
    void initProgress(int steps);
    void stepProgress();
    // The width of the progress fill, in pixels.
    double progressFill() const { return fill_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QFrame* bar_;
    QLabel* text_;
    double fill_ = 0;
    double step_ = 0;
};

}  // namespace kv
