#include "platform/window_routines.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QSignalBlocker>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "model/format.h"

namespace kv {

QPoint centeredTopLeft(const QRect& planner, const QSize& popup) {
    int left = (planner.width() - popup.width()) / 2 + planner.left();
    int top = (planner.height() - popup.height()) / 2 + planner.top();
    if (top < 0) top = 0;
    if (left < 0) left = 0;
    return {left, top};
}

void centerPopup(QWidget* f, const QWidget* planner) {
    if (f == nullptr || planner == nullptr) return;
    f->move(centeredTopLeft(planner->frameGeometry(), f->frameGeometry().size()));
}

namespace {

// The frame's size for an inside `wanted` where `room` (frame included) has
// space for it, as large as the room allows elsewhere, never smaller than
// `smallest`.
QSize frameSize(const QSize& room, const QMargins& frame, const QSize& wanted, const QSize& smallest) {
    return wanted.boundedTo(room.shrunkBy(frame)).expandedTo(smallest).grownBy(frame);
}

// `placed` moved up until its bottom edge is in `available`, then down until
// its top edge is (a frame taller than the area keeps its top edge in it).
QRect keptInHeight(QRect placed, const QRect& available) {
    if (placed.bottom() > available.bottom()) placed.moveBottom(available.bottom());
    if (placed.top() < available.top()) placed.moveTop(available.top());
    return placed;
}

}  // namespace

QRect rightEdgeFrame(const QRect& available, const QMargins& frame, const QSize& wanted, const QSize& smallest,
                     int top) {
    QRect placed(QPoint(0, 0), frameSize(available.size(), frame, wanted, smallest));
    placed.moveTopRight(QPoint(available.right(), top));
    placed = keptInHeight(placed, available);
    if (placed.left() < available.left()) placed.moveLeft(available.left());
    return placed;
}

QRect topRightFrame(const QRect& available, const QMargins& frame, const QSize& wanted, const QSize& smallest) {
    return rightEdgeFrame(available, frame, wanted, smallest, available.top());
}

QRect belowTopFrame(const QRect& available, const QMargins& frame, const QSize& wanted, const QSize& smallest,
                    const QPoint& topLeft) {
    // The room from the top (or from the area's top, for a top above it) to
    // the area's bottom.
    const QSize room(available.width(), available.bottom() + 1 - std::max(topLeft.y(), available.top()));
    return keptInHeight(QRect(topLeft, frameSize(room, frame, wanted, smallest)), available);
}

namespace {

// The watch of kind Watch kept on window w, if any.
template <class Watch>
Watch* watchOf(const QWidget* w) {
    for (QObject* child : w->children()) {
        if (auto* watch = dynamic_cast<Watch*>(child)) return watch;
    }
    return nullptr;
}

// The frame the window manager puts around window w (none known before the
// window manager has framed it, which may be a while after it is shown).
QMargins frameMargins(const QWidget* w) {
    const QRect inside = w->geometry();
    const QRect outside = w->frameGeometry();
    return QMargins(inside.left() - outside.left(), inside.top() - outside.top(), outside.right() - inside.right(),
                    outside.bottom() - inside.bottom());
}

void placeFrame(QWidget* w, const QMargins& frame, const QRect& placed) {
    w->resize(placed.size().shrunkBy(frame));
    // A window's position is that of its frame.
    w->move(placed.topLeft());
}

// Kept on a window sized through sizeBelowTop: once a move or resize of the
// window has been delivered, the window is placed again where its frame is
// not the one its last placement counted.
class BelowTopWatch final : public QObject {
public:
    explicit BelowTopWatch(QWidget* w) : QObject(w), window_(w) { w->installEventFilter(this); }
    BelowTopPlacement placement;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
        if (watched == window_ && moved && !pending_) {
            pending_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    pending_ = false;
                    placeAgain();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    void placeAgain() {
        // A window hidden, minimised, maximised or full screen has a frame of
        // another kind, or none, for a while: it keeps its place.
        constexpr Qt::WindowStates kOtherFrame = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
        if (!window_->isVisible() || (window_->windowState() & kOtherFrame) || window_->screen() == nullptr) return;
        const QMargins frame = frameMargins(window_);
        const std::optional<QRect> placed =
            placement.framed(window_->screen()->availableGeometry(), frame, window_->frameGeometry().topLeft());
        if (placed) placeFrame(window_, frame, *placed);
    }

    QWidget* window_;
    bool pending_ = false;
};

}  // namespace

QRect BelowTopPlacement::place(const QRect& available, const QMargins& frame, const QSize& wanted,
                               const QSize& smallest, const QPoint& topLeft) {
    wanted_ = wanted;
    smallest_ = smallest;
    frame_ = frame;
    placed_ = true;
    return belowTopFrame(available, frame, wanted, smallest, topLeft);
}

std::optional<QRect> BelowTopPlacement::framed(const QRect& available, const QMargins& frame,
                                               const QPoint& topLeft) {
    if (!placed_ || frame == frame_) return std::nullopt;
    return place(available, frame, wanted_, smallest_, topLeft);
}

void placeAtTopRight(QWidget* w, const QSize& wanted, const QSize& smallest) {
    if (w == nullptr || w->screen() == nullptr) return;
    const QMargins frame = frameMargins(w);
    placeFrame(w, frame, topRightFrame(w->screen()->availableGeometry(), frame, wanted, smallest));
}

void placeAtRightEdge(QWidget* w, const QSize& wanted, const QSize& smallest) {
    if (w == nullptr || w->screen() == nullptr) return;
    const QMargins frame = frameMargins(w);
    placeFrame(w, frame,
               rightEdgeFrame(w->screen()->availableGeometry(), frame, wanted, smallest, w->frameGeometry().top()));
}

void sizeBelowTop(QWidget* w, const QSize& wanted, const QSize& smallest) {
    if (w == nullptr || w->screen() == nullptr) return;
    BelowTopWatch* watch = watchOf<BelowTopWatch>(w);
    if (watch == nullptr) watch = new BelowTopWatch(w);
    const QMargins frame = frameMargins(w);
    placeFrame(w, frame,
               watch->placement.place(w->screen()->availableGeometry(), frame, wanted, smallest,
                                      w->frameGeometry().topLeft()));
}

void showInFront(QWidget* w) {
    if (w == nullptr) return;
    if (w->isMinimized()) {
        w->showNormal();
    } else {
        w->show();
    }
    w->raise();
    w->activateWindow();
}

namespace {

// True while the user is in window w: w, or a window of its own (a message
// box or a dialog over it), has the focus. Read from the platform's focus
// window, which a window going keeps until the platform moves the focus,
// where the active widget window is already gone.
bool userIsIn(const QWidget* w) {
    const QWindow* own = w->windowHandle();
    if (own == nullptr) return false;
    for (const QWindow* f = QGuiApplication::focusWindow(); f != nullptr; f = f->transientParent()) {
        if (f == own) return true;
    }
    return false;
}

// Kept on a window opened through openInFront: the window it was opened
// from, brought back to the front when the user closes the window.
class OpenerWatch final : public QObject {
public:
    explicit OpenerWatch(QWidget* w) : QObject(w), window_(w) { w->installEventFilter(this); }
    void setOpener(QWidget* opener) { opener_ = opener; }
    // The opener to the front, while it is shown.
    bool bringBack() const {
        if (opener_ == nullptr || !opener_->isVisible()) return false;
        showInFront(opener_);
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The program hides the window while the user is in it: the user
        // closed it. A window minimised is hidden by the platform instead.
        if (watched == window_ && event->type() == QEvent::Hide && !event->spontaneous() && userIsIn(window_)) {
            bringBack();
        }
        return false;
    }

private:
    QWidget* window_;
    QPointer<QWidget> opener_;
};

}  // namespace

void rememberOpener(QWidget* w) {
    if (w == nullptr) return;
    QWidget* active = QApplication::activeWindow();
    // Shown again from itself, w keeps the window it was opened from.
    if (active == nullptr || userIsIn(w)) return;
    OpenerWatch* watch = watchOf<OpenerWatch>(w);
    if (watch == nullptr) watch = new OpenerWatch(w);
    watch->setOpener(active);
}

void openInFront(QWidget* w) {
    rememberOpener(w);
    showInFront(w);
}

bool returnToOpener(const QWidget* w) {
    const OpenerWatch* watch = w != nullptr ? watchOf<OpenerWatch>(w) : nullptr;
    return watch != nullptr && watch->bringBack();
}

void fitMoneyBox(QLineEdit* box) {
    // The widest amount, and room for the box's frame, margins and cursor.
    constexpr int kFrameAndMargins = 16;
    const QString widest = QString::fromStdString(formatMoney(-kMaxBoxAmount));
    const int needed = box->fontMetrics().horizontalAdvance(widest) + kFrameAndMargins;
    const bool fixed = box->minimumWidth() == box->maximumWidth();
    box->setFixedWidth(fixed ? std::max(box->minimumWidth(), needed) : needed);
}

void showBoxText(QLineEdit* box, const std::string& text) {
    const QString t = QString::fromStdString(text);
    // Left alone when it shows the text already, so the cursor and the
    // selection stay where the user put them.
    if (box->text() == t) return;
    const QSignalBlocker block(box);
    box->setText(t);
}

namespace {

void applyUiFont(QWidget* w, const QString& family) {
    QFont font = w->font();
    if (font.family().compare("Arial", Qt::CaseInsensitive) == 0) return;
    if (font.family() == family) return;
    font.setFamily(family);
    w->setFont(font);
}

// The controls of window w: its child widgets and theirs, but not the other
// windows it owns (a dialog over the Planner sets up its own fonts, and the
// report keeps its fixed-width one).
void applyUiFontToControls(QWidget* w, const QString& family) {
    for (QObject* child : w->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control == nullptr || control->isWindow()) continue;
        applyUiFont(control, family);
        applyUiFontToControls(control, family);
    }
}

}  // namespace

void setFormFonts(QWidget* f) {
    if (f == nullptr) return;
    const QString family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    if (family.isEmpty()) return;
    applyUiFont(f, family);
    applyUiFontToControls(f, family);
}

}  // namespace kv
