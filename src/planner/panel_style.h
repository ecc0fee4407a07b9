#pragma once
// The colours of the Planner's panel and the two palette helpers its parts share.

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace kv {

// Amounts in today's dollars are blue, in actual (future) dollars purple.
inline const QColor kTodaysDollarColour(0, 0, 255);
inline const QColor kFutureDollarColour(192, 0, 192);
// The status strip: red while unsolved, green while solved.
inline const QColor kUnsolvedColour(255, 0, 0);
inline const QColor kSolvedColour(0, 192, 0);

// The colour of a widget's text, whether or not its window is active.
inline void setTextColour(QWidget* w, const QColor& colour) {
    QPalette pal = w->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(g, QPalette::WindowText, colour);
        pal.setColor(g, QPalette::Text, colour);
    }
    w->setPalette(pal);
}

// The colour of a box's text in every state, disabled included (an output
// box keeps the colour of its dollars).
inline void setBoxTextColour(QWidget* w, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Text, colour);
    w->setPalette(pal);
}

// The colour a widget fills its background with.
inline void setBackground(QWidget* w, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
}

}  // namespace kv
