#include "platform/window_routines.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <optional>

namespace kv {
namespace {

TEST(CenterPopup, CentresOverThePlannerButNeverOffTheTopOrLeft) {
    struct Case {
        QRect planner;
        QSize popup;
        QPoint expected;
    };
    const Case cases[] = {
        {QRect(100, 50, 800, 600), QSize(400, 200), QPoint(300, 250)},
        {QRect(0, 0, 800, 600), QSize(801, 600), QPoint(0, 0)},     // half a pixel left: 0
        {QRect(10, 10, 300, 200), QSize(900, 700), QPoint(0, 0)},   // larger popup near top-left
        {QRect(500, 10, 300, 200), QSize(900, 700), QPoint(200, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(centeredTopLeft(c.planner, c.popup), c.expected)
            << c.planner.x() << "," << c.planner.y();
    }
}

// A window placed for its picture: its whole frame at the top right of the
// screen's available area (here one with a panel along the top and the left),
// the inside as wanted, smaller where the room is short, never below its
// smallest size.
TEST(TopRightFrame, TheWholeFrameAtTheTopRightOfTheAvailableArea) {
    const QRect available(60, 30, 1220, 770);  // right edge 1279, bottom 799
    const QMargins frame(1, 22, 1, 4);
    const QSize smallest(700, 533);
    struct Case {
        const char* what;
        QRect available;
        QSize wanted;
        QRect expected;  // the frame
    };
    const Case cases[] = {
        {"room for it", available, QSize(800, 600), QRect(1279 - 801, 30, 802, 626)},
        {"too tall: the height the room leaves", available, QSize(800, 800), QRect(1279 - 801, 30, 802, 770)},
        {"no frame known yet", QRect(0, 0, 1000, 700), QSize(800, 800), QRect(200, 0, 800, 700)},
    };
    for (const Case& c : cases) {
        const QMargins m = c.available == available ? frame : QMargins();
        EXPECT_EQ(topRightFrame(c.available, m, c.wanted, smallest), c.expected) << c.what;
    }
    // A screen smaller than the smallest window: the frame's top left stays on it.
    EXPECT_EQ(topRightFrame(QRect(0, 0, 640, 480), frame, QSize(800, 800), smallest),
              QRect(0, 0, 702, 559));
}

TEST(RightEdgeFrame, TheTopStaysWhereTheWholeFrameFitsBelowIt) {
    const QRect available(60, 30, 1220, 770);  // right edge 1279, bottom 799
    const QMargins frame(1, 22, 1, 4);
    const QSize smallest(479, 489);
    const QSize wanted(487, 516);  // a frame 489 x 542
    const struct {
        const char* what;
        int top;
        int expectedTop;
    } cases[] = {
        {"room below", 100, 100},
        {"too low: up until the bottom edge is on the screen", 500, 799 - 541},
        {"above the area: down onto it", 0, 30},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rightEdgeFrame(available, frame, wanted, smallest, c.top), QRect(1279 - 488, c.expectedTop, 489, 542))
            << c.what;
    }
}

// A window that grows downwards (the Planner with many events): its top stays
// where it is and its whole frame ends on the available area, shorter where
// the room below the top is short; where even its smallest height has no
// room there, it moves up.
TEST(BelowTopFrame, TheWholeFrameEndsOnTheAvailableArea) {
    const QRect available(60, 30, 1220, 770);  // bottom 799
    const QMargins frame(1, 22, 1, 4);          // 26 pixels of frame in height
    const QSize smallest(640, 600);
    const struct {
        const char* what;
        QRect available;
        QMargins frame;
        int top;     // of the frame
        int wanted;  // height of the inside
        QRect expected;
    } cases[] = {
        {"room enough", available, frame, 50, 700, QRect(100, 50, 642, 726)},
        {"the inside fills the room: shorter by the frame", available, frame, 100, 700, QRect(100, 100, 642, 700)},
        {"taller than the room", available, frame, 100, 2000, QRect(100, 100, 642, 700)},
        {"no frame known yet", available, QMargins(), 100, 2000, QRect(100, 100, 640, 700)},
        {"near the bottom: up until the smallest frame ends on the area", available, frame, 500, 2000,
         QRect(100, 799 - 625, 642, 626)},
        {"below the area: up onto it", available, frame, 900, 700, QRect(100, 799 - 625, 642, 626)},
        {"above the area: down onto it", available, frame, 0, 700, QRect(100, 30, 642, 726)},
        {"a screen shorter than the smallest frame: its top edge on it", QRect(0, 0, 1024, 500), frame, 100, 2000,
         QRect(100, 0, 642, 626)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(belowTopFrame(c.available, c.frame, QSize(640, c.wanted), smallest, QPoint(100, c.top)),
                  c.expected)
            << c.what;
    }
}

// The Planner sized before the window manager framed it (shown and sized at
// once, the plan named on the command line) counted no frame; once framed it
// is placed again for what it asked, as belowTopFrame says with its frame.
// Moved or resized with the frame it counted, it stays as it is.
TEST(BelowTopPlacement, AWindowFramedAfterItWasSizedIsPlacedAgainForWhatItAsked) {
    const QRect available(0, 0, 1366, 768);
    const QSize smallest(837, 650);
    const QMargins frame(1, 20, 1, 5);
    BelowTopPlacement placement;
    EXPECT_EQ(placement.framed(available, frame, QPoint(263, 13)), std::nullopt) << "nothing placed yet";
    ASSERT_EQ(placement.place(available, QMargins(), QSize(837, 1000), smallest, QPoint(263, 0)),
              QRect(263, 0, 837, 768));
    const struct {
        const char* what;
        QMargins frame;
        QPoint topLeft;
        std::optional<QRect> expected;
    } steps[] = {
        {"framed: the whole frame on the screen", frame, QPoint(263, 0), QRect(263, 0, 839, 768)},
        {"the same frame again", frame, QPoint(263, 0), std::nullopt},
        {"moved by the user, past the bottom", frame, QPoint(263, 300), std::nullopt},
        {"a frame of another size: placed again where it is", QMargins(4, 30, 4, 8), QPoint(263, 100),
         QRect(263, 768 - 688, 845, 688)},
    };
    for (const auto& s : steps) EXPECT_EQ(placement.framed(available, s.frame, s.topLeft), s.expected) << s.what;

    // Sized with its frame known: nothing more to do once it is moved.
    EXPECT_EQ(placement.place(available, frame, QSize(837, 700), smallest, QPoint(263, 13)), QRect(263, 13, 839, 725));
    EXPECT_EQ(placement.framed(available, frame, QPoint(263, 13)), std::nullopt);
}

// The same on a real window: sized before it is shown (offscreen, a window
// gets its frame when shown), it ends on the available area once shown; a
// move afterwards leaves it where it was put.
TEST(SizeBelowTop, AWindowFramedAfterItWasSizedEndsOnTheAvailableArea) {
    QWidget w;
    const QRect available = w.screen()->availableGeometry();
    w.move(available.topLeft());
    sizeBelowTop(&w, QSize(300, 2 * available.height()), QSize(100, 100));
    ASSERT_EQ(w.frameGeometry(), QRect(available.topLeft(), QSize(300, available.height())));
    w.show();
    QApplication::processEvents();
    const int frameHeight = w.frameGeometry().height() - w.height();
    if (frameHeight == 0) GTEST_SKIP() << "this platform gives windows no frame";

    EXPECT_EQ(w.frameGeometry().top(), available.top());
    EXPECT_EQ(w.frameGeometry().bottom(), available.bottom());
    EXPECT_EQ(w.height(), available.height() - frameHeight);

    w.move(available.left(), available.top() + 50);
    QApplication::processEvents();
    EXPECT_EQ(w.frameGeometry().top(), available.top() + 50);
    EXPECT_EQ(w.height(), available.height() - frameHeight);
}

// Counts the raises of a window (each sends it ZOrderChange).
class RaiseCount final : public QObject {
public:
    int raises = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ZOrderChange) ++raises;
        return false;
    }
};

TEST(ShowInFront, AWindowBehindAnotherComesToTheFrontActiveAndRestored) {
    QWidget planner;
    QWidget dialog(&planner, Qt::Dialog);
    RaiseCount count;
    dialog.installEventFilter(&count);
    planner.show();
    showInFront(&dialog);
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(count.raises, 1);
    EXPECT_EQ(QApplication::activeWindow(), &dialog);

    // Open behind the Planner: shown again, it comes to the front.
    planner.activateWindow();
    QApplication::setActiveWindow(&planner);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &planner);
    showInFront(&dialog);
    QApplication::processEvents();
    EXPECT_EQ(count.raises, 2);
    EXPECT_EQ(QApplication::activeWindow(), &dialog);

    // Minimised: back at its normal size.
    dialog.showMinimized();
    showInFront(&dialog);
    QApplication::processEvents();
    EXPECT_FALSE(dialog.isMinimized());
    EXPECT_TRUE(dialog.isVisible());
    showInFront(nullptr);  // nothing to show: nothing happens
}

// The window the user is in, as a click on it makes it.
void activate(QWidget* w) {
    w->activateWindow();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
}

// A window opened from another gives the front back to it when the user
// closes it; closed by another window, or after its opener has gone, it
// leaves the windows as they are.
TEST(OpenInFront, TheWindowTheUserClosesGivesTheFrontBackToTheWindowItWasOpenedFrom) {
    QWidget planner;
    QWidget graph(&planner, Qt::Window);
    QWidget editor(&planner, Qt::Dialog);
    RaiseCount graphRaises;
    graph.installEventFilter(&graphRaises);
    planner.show();
    graph.show();
    EXPECT_FALSE(returnToOpener(&editor)) << "never opened through openInFront";
    EXPECT_FALSE(returnToOpener(nullptr));

    // The editor goes; how many times the graph came forward meanwhile.
    const auto closeEditor = [&] {
        graphRaises.raises = 0;
        editor.hide();
        QApplication::processEvents();
        return graphRaises.raises;
    };

    // Opened from the graph, then shown again from itself: the graph stays its opener.
    activate(&graph);
    openInFront(&editor);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &editor);
    openInFront(&editor);
    QApplication::processEvents();
    EXPECT_EQ(closeEditor(), 1);
    EXPECT_EQ(QApplication::activeWindow(), &graph);

    // Opened from the graph and closed from the Planner, where the user went.
    openInFront(&editor);
    activate(&planner);
    EXPECT_EQ(closeEditor(), 0);
    EXPECT_EQ(QApplication::activeWindow(), &planner);

    // The graph closed before the editor: nothing to go back to.
    activate(&graph);
    openInFront(&editor);
    graph.hide();
    activate(&editor);
    EXPECT_FALSE(returnToOpener(&editor));
    EXPECT_EQ(closeEditor(), 0);
    EXPECT_FALSE(graph.isVisible());
}

TEST(FitMoneyBox, ABoxTakesTheWidthTheLargestAmountNeedsOrKeepsAWiderOne) {
    QLineEdit narrow;
    narrow.setFixedWidth(40);
    QLineEdit free;
    QLineEdit wide;
    wide.setFixedWidth(1000);
    for (QLineEdit* b : {&narrow, &free, &wide}) fitMoneyBox(b);
    const int widest = narrow.fontMetrics().horizontalAdvance("-1,000,000,000,000");
    EXPECT_GT(narrow.minimumWidth(), widest);
    EXPECT_EQ(narrow.minimumWidth(), narrow.maximumWidth());
    EXPECT_EQ(free.minimumWidth(), narrow.minimumWidth());
    EXPECT_EQ(free.maximumWidth(), free.minimumWidth());
    EXPECT_EQ(wide.minimumWidth(), 1000);
    EXPECT_EQ(wide.maximumWidth(), 1000);
}

TEST(SetFormFonts, ArialStaysEveryOtherFontTakesTheUiFamilyKeepingSizeAndStyle) {
    QWidget form;
    auto* arial = new QLabel("a", &form);
    QFont af("Arial", 12);
    arial->setFont(af);
    auto* arialLower = new QLabel("b", &form);
    QFont al("arial", 9);
    arialLower->setFont(al);
    auto* other = new QLabel("c", &form);
    QFont of("Courier", 36);
    of.setBold(true);
    of.setItalic(true);
    other->setFont(of);

    setFormFonts(&form);

    const QString ui = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    EXPECT_EQ(arial->font().family(), "Arial");
    EXPECT_EQ(arialLower->font().family(), "arial");
    EXPECT_EQ(other->font().family(), ui);
    EXPECT_EQ(other->font().pointSize(), 36);
    EXPECT_TRUE(other->font().bold());
    EXPECT_TRUE(other->font().italic());
    setFormFonts(nullptr);  // nothing to do, no failure
}

// A window the form owns (a dialog over the Planner) is not one of its
// controls: it keeps its fonts, a fixed-width one included.
TEST(SetFormFonts, WindowsTheFormOwnsKeepTheirFonts) {
    QWidget form;
    auto* control = new QLabel("a", &form);
    control->setFont(QFont("Courier", 10));
    auto* dialog = new QWidget(&form, Qt::Window);
    auto* fixed = new QLabel("b", dialog);
    QFont mono("Courier", 10);
    fixed->setFont(mono);

    setFormFonts(&form);

    EXPECT_EQ(control->font().family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    EXPECT_EQ(fixed->font().family(), "Courier");
}

}  // namespace
}  // namespace kv
