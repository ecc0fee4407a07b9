#pragma once
// The Planner's side of the probability of success: the Probability switch
// and the whole-plan figure (both kept hidden, as designed), and the figure of
// each phase shown beside the Pre- and Post-Retirement switches while the
// analysis has one.

#include <QObject>

class QCheckBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace kv {

struct ProbabilityDisplay;

class ProbabilityView final : public QObject {
    Q_OBJECT
public:
    explicit ProbabilityView(QWidget* panel);

    // The figures beside the two switches, for the frames to place.
    QWidget* preRetirementFigure() const;
    QWidget* postRetirementFigure() const;

    // The switch as the analysis leaves it, without its Click handling.
    void showSwitch(bool on);
    // What the analysis shows: the whole-plan figure enabled while the
    // analysis is on and the plan solved, the phase figures while they hold one.
    void showFigures(const ProbabilityDisplay& display, bool planSolved);
    // The whole-plan figure usable or not (the solved state decides).
    void setFigureEnabled(bool on);
    void setBusy(bool busy);

Q_SIGNALS:
    void switched(bool on);

private:
    QCheckBox* switch_;
    QLabel* figure_;
    QLineEdit* pre_;
    QLineEdit* post_;
};

}  // namespace kv
