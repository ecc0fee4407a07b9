#pragma once
// Routines every window of the program shares: placing a popup over the
// Planner or a window at the screen's top right, sizing a window that grows
// below its top, bringing a window to the front (and back to the window it was
// opened from when it closes), showing a box's text, and giving a window's
// controls the desktop's UI font.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <string>

class QLineEdit;
class QWidget;

namespace kv {

// Top-left corner that centres a window of size `popup` over `planner`,
// never above or left of the screen's edge (a negative coordinate becomes 0).
QPoint centeredTopLeft(const QRect& planner, const QSize& popup);

// Moves window f to the centre of the Planner window.
void centerPopup(QWidget* f, const QWidget* planner);

// The frame's place and size for a window that goes to the top right of
// `available` (a screen's available area): the frame is the window's inside
// grown by `frame`; the inside is `wanted` wherever the area has room for it
// with its frame, as large as the room allows elsewhere, and never smaller
// than `smallest`. A frame still wider than the area keeps its left edge in
// it, and one still taller its top edge.
QRect topRightFrame(const QRect& available, const QMargins& frame, const QSize& wanted, const QSize& smallest);

// The same frame at the right edge of `available` with its top at `top`, or
// as near to it as keeps the whole frame in the area (a frame taller than the
// area keeps its top edge in it).
QRect rightEdgeFrame(const QRect& available, const QMargins& frame, const QSize& wanted, const QSize& smallest,
                     int top);

// The frame's place and size for a window that keeps its frame's top left at
// `topLeft` and grows downwards: the inside is `wanted` wherever the room
// from that top to the bottom of `available` has space for it with its frame,
// as tall as that room allows elsewhere, and never smaller than `smallest`;
// its width is limited by the area's width in the same way. A frame that
// still runs past the bottom of the area (the smallest height has no room
// below the top) moves up until its bottom edge is on it; one taller than the
// area keeps its top edge in it.
QRect belowTopFrame(const QRect& available, const QMargins& frame, const QSize& wanted, const QSize& smallest,
                    const QPoint& topLeft);

// What a window sized below its top asked for, kept until its frame is known.
// A window shown and sized at once (the Planner opening the plan named on the
// command line) is sized before the window manager has framed it, counting no
// frame; the frame it gets afterwards would run past the bottom of the area.
class BelowTopPlacement {
public:
    // The frame's place for the inside `wanted` (belowTopFrame), remembered
    // with the frame it counts.
    QRect place(const QRect& available, const QMargins& frame, const QSize& wanted, const QSize& smallest,
                const QPoint& topLeft);

    // The window moved or resized, now with `frame` around it and its
    // frame's top left at `topLeft`: where the frame is not the one the last
    // placement counted (the window manager framed the window since), the
    // place for what was asked last with this frame, which is remembered;
    // none where it is the one counted (the user moved or resized the
    // window, which stays where the user put it) or nothing was placed.
    std::optional<QRect> framed(const QRect& available, const QMargins& frame, const QPoint& topLeft);

private:
    QSize wanted_;
    QSize smallest_;
    QMargins frame_;
    bool placed_ = false;
};

// Sizes window w and moves it, frame and all, to the top right of its
// screen's available area, as topRightFrame says.
void placeAtTopRight(QWidget* w, const QSize& wanted, const QSize& smallest);

// Sizes window w and moves it, frame and all, to the right edge of its
// screen's available area, its top where it was as far as the area allows,
// as rightEdgeFrame says.
void placeAtRightEdge(QWidget* w, const QSize& wanted, const QSize& smallest);

// Sizes window w, its frame's top left where it was as far as its screen's
// available area allows, as belowTopFrame says. Once the window manager has
// framed w (a move or resize of w brings a frame other than the one counted),
// w is placed again for the same size, as BelowTopPlacement says, while it is
// shown in its normal state.
void sizeBelowTop(QWidget* w, const QSize& wanted, const QSize& smallest);

// Shows window w in front of the program's other windows and makes it the
// active one; a minimised window comes back at its normal size. Every window
// the program shows goes through here, so that none opens behind the Planner
// or another window (where a window that disables the Planner's list would
// leave the user before a grey list and no window in sight).
void showInFront(QWidget* w);

// Shows window w as showInFront does, as opened from the window the user is
// working in (the active one), which w remembers: when the user closes w (it
// goes while the user is in it), that window comes back to the front and is
// the active one again, if it is still shown. A window that another window
// closes leaves the windows as they are; a window shown again from itself
// keeps the window it was opened from.
void openInFront(QWidget* w);

// Only the remembering of openInFront, for a window shown another way (a
// modal showing, which returns to its opener in the same way when it closes).
void rememberOpener(QWidget* w);

// Brings the window w was opened from back to the front and makes it the
// active one; false when there is none to go back to (w was not opened
// through openInFront, or that window has closed since).
bool returnToOpener(const QWidget* w);

// Makes a money box wide enough to show whole, in its own font, every amount
// it accepts (up to kMaxBoxAmount of model/format.h either way): its width is
// fixed at that, or stays at its own fixed width where that is wider.
void fitMoneyBox(QLineEdit* box);

// Writes a box's text without running its change handling (showing a plan
// never runs a rule); a box that shows the text already is left alone, so
// the cursor and the selection stay where the user put them.
void showBoxText(QLineEdit* box, const std::string& text);

// Every control of f (f included) whose font is not Arial takes the family of
// the desktop's UI font; size and style stay. Controls keep Arial wherever it
// was chosen on purpose.
void setFormFonts(QWidget* f);

}  // namespace kv
