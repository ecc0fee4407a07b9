#pragma once
// The 22 boxes of the input panel, built from the box table with their
// captions, spin controls and Calc buttons, and their focus, change and
// leave handling. The frames of the panel place the rows; this class owns the
// controls and tells the panel what the user did with them.

#include <QObject>
#include <array>
#include <functional>
#include <string>

#include "engine/engine_host.h"
#include "planner/rules/box_table.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QWidget;

namespace kv {

class PlanBoxes final : public QObject {
    Q_OBJECT
public:
    explicit PlanBoxes(QObject* parent = nullptr);

    // Builds the row of box `id` in `parent`: its caption in column 0, the box
    // in column 1, its spin in column 2 and its Calc button in column 3 (a
    // null grid builds the caption and box only, for the caller to place).
    void addRow(QWidget* parent, QGridLayout* grid, int row, BoxId id);

    QLineEdit* box(BoxId id) const { return boxes_[index(id)]; }
    QLabel* label(BoxId id) const { return labels_[index(id)]; }
    QScrollBar* spin(BoxId id) const { return spins_[index(id)]; }
    // The Calc button beside a box shown or hidden (it keeps its place).
    void showCalcButton(int i, bool shown);
    std::string text(BoxId id) const;

    // Writes a box as the program does: its change handling runs.
    void write(BoxId id, const std::string& text);
    // Shows a plan value without running the change handling (the plan
    // display); a box with a spin sets the spin to ten times `value` first.
    void show(BoxId id, const std::string& text);
    void show(BoxId id, const std::string& text, double value);
    // Moves a spin to `position` (ten times the box's value) without moving its box.
    void setSpinPosition(BoxId id, int position);
    // The spin's value: ten times the box's value (0 for a box without spin).
    int spinPosition(BoxId id) const;

    // A box, its caption and its spin enabled or disabled together.
    void setRowEnabled(BoxId id, bool enabled);
    // The text colour of the five dollar boxes: blue in today's dollars,
    // purple in future dollars.
    void showDollarColour(bool futureDollars);

    // Whether the user changed the box since the program last wrote it: typed
    // into it, or moved its spin. Only such a box is committed when it is left.
    bool changedByUser(BoxId id) const;
    // Leaves every box the user changed and has not left yet, so that the
    // plan holds what the boxes show (before the plan is written, solved or
    // replaced). With moveFocus, the box or spin that has the keyboard focus
    // is left first, as if the user had tabbed away: moveFocus gives the
    // focus to another control, false when it could not, and the box then
    // just loses the focus. Without it the focus stays where it is.
    void finishEditing(const std::function<bool()>& moveFocus = {});

Q_SIGNALS:
    // The text of a box changed, by the user or the program.
    void edited(kv::BoxId id, const QString& text);
    // The user left a box (or its spin) after changing it: check and commit it.
    void left(kv::BoxId id);
    // A Calc button was pressed.
    void calcClicked(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static std::size_t index(BoxId id) { return static_cast<std::size_t>(id); }
    void leave(BoxId id);
    static void selectFromStart(QLineEdit* box);
    void spinMoved(BoxId id, int barValue);

    std::array<QLineEdit*, kBoxCount> boxes_{};
    std::array<QLabel*, kBoxCount> labels_{};
    std::array<QScrollBar*, kBoxCount> spins_{};
    std::array<QPushButton*, kCalcButtonCount> calcButtons_{};
    QLineEdit* selectOnRelease_ = nullptr;  // a box a mouse press just gave the focus
    // A leave check in progress: the message it shows moves the focus again,
    // which must not start a second check.
    bool leaving_ = false;
};

}  // namespace kv
