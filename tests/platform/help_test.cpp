/*
 * Checks the shipped help pages and the window that shows them. Each context the program opens
 * must have a page containing its topic title, every link between pages must lead to a shipped
 * topic, and unknown contexts fall back to context 1. WindowHelpService keeps a single HelpWindow
 * that goes above a modal dialog and returns the front to the window F1 came from. It also
 * survives its parent's deletion. installHelpKey resolves a context from the focused widget up to
 * its window.
 */
#include "platform/help_service.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <vector>

namespace kv {
namespace {

QString pageText(int context) {
    QFile f(helpTopicPath(context));
    // An unopenable page gives empty text, so a missing file fails the non-empty assertion below.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

TEST(HelpTopics, EveryTopicTheProgramOpensHasAPageWithItsTitle) {
    for (int context : {1, 2, 13, 20, 23, 24, 25, 28, 32, 34, 35, 36, 40}) {
        ASSERT_TRUE(hasHelpTopic(context)) << context;
        const QString html = pageText(context);
        ASSERT_FALSE(html.isEmpty()) << context;
        // Scans every topic for the one with this context and checks its title appears in the
        // page.
        for (const HelpTopic& t : helpTopics()) {
            if (t.context == context) {
                EXPECT_TRUE(html.contains(QString::fromUtf8(t.title))) << context;
            }
        }
    }
}

TEST(HelpTopics, EveryLinkBetweenPagesLeadsToAShippedTopic) {
    // Matches only relative links of the form topicN.html; other hrefs are not checked.
    const QRegularExpression link("href=\"topic(\\d+)\\.html\"");
    for (const HelpTopic& t : helpTopics()) {
        auto it = link.globalMatch(pageText(t.context));
        while (it.hasNext()) {
            const int target = it.next().captured(1).toInt();
            EXPECT_TRUE(hasHelpTopic(target)) << "topic " << t.context << " links to " << target;
        }
    }
}

TEST(HelpTopics, AnUnknownContextOpensTheContents) {
    EXPECT_FALSE(hasHelpTopic(999));
    EXPECT_EQ(helpTopicPath(999), helpTopicPath(1));
}

TEST(HelpWindow, ShowsTheTopicAndReusesOneWindow) {
    QWidget planner;
    WindowHelpService help(&planner);
    help.showTopic(28);
    HelpWindow* first = help.window();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->currentTopic(), 28);
    EXPECT_TRUE(first->currentText().contains("Back up your data files"));
    help.showTopic(2);
    EXPECT_EQ(help.window(), first);
    EXPECT_EQ(first->currentTopic(), 2);
    EXPECT_TRUE(first->currentText().contains("Getting Started"));
    // An unknown context opens the contents, which is context 1.
    help.showTopic(77);
    EXPECT_EQ(first->currentTopic(), 1);
}

// F1 in a modal dialog: the help window can be used above it; elsewhere it
// stands beside the other windows.
TEST(HelpWindow, StandsAboveAModalDialogAndBesideOtherWindows) {
    QWidget planner;
    planner.show();
    WindowHelpService help(&planner);
    QDialog modal(&planner);
    bool activeAboveTheDialog = false;
    // exec() blocks, so this zero-delay timer runs inside the dialog's event loop. Closing help
    // and rejecting the dialog lets exec() return.
    QTimer::singleShot(0, &modal, [&] {
        help.showTopic(25);
        QApplication::processEvents();
        activeAboveTheDialog = QApplication::activeModalWidget() == help.window() &&
                               QApplication::activeWindow() == help.window();
        help.window()->close();
        modal.reject();
    });
    modal.exec();
    EXPECT_TRUE(activeAboveTheDialog);
    help.showTopic(1);
    QApplication::processEvents();
    // Once no dialog is open, the window is shown non-modal, beside the Planner.
    EXPECT_EQ(help.window()->windowModality(), Qt::NonModal);
    EXPECT_TRUE(help.window()->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), help.window());
}

// Closed, the help window gives the front back to the window F1 was pressed
// in, not to the Planner it belongs to.
TEST(HelpWindow, ClosedItReturnsToTheWindowItWasOpenedFrom) {
    QWidget planner;
    QWidget interview(&planner, Qt::Window);
    planner.show();
    interview.show();
    WindowHelpService help(&planner);
    interview.activateWindow();
    QApplication::setActiveWindow(&interview);
    QApplication::processEvents();
    help.showTopic(13);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), help.window());
    help.window()->close();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &interview);
}

// F1 opens the topic of the focused control, of its nearest parent that has
// one, else of its window.
TEST(HelpKey, OpensTheTopicOfTheFocusedControlElseOfItsWindow) {
    QWidget window;
    auto* frame = new QWidget(&window);
    auto* inFrame = new QLineEdit(frame);
    auto* own = new QLineEdit(frame);
    auto* plain = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(frame);
    layout->addWidget(plain);
    new QVBoxLayout(frame);
    frame->layout()->addWidget(inFrame);
    frame->layout()->addWidget(own);
    setHelpContext(frame, 32);
    setHelpContext(own, 13);
    std::vector<int> shown;
    installHelpKey(&window, [&shown](int context) { shown.push_back(context); });
    // The window's context is set after the key is installed, so that order still works.
    setHelpContext(&window, 24);
    window.show();
    QApplication::setActiveWindow(&window);
    for (QLineEdit* box : {inFrame, own, plain}) {
        box->setFocus();
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &f1);
    }
    // inFrame takes its frame's 32, own has its own 13, and plain falls back to the window's 24.
    EXPECT_EQ(shown, (std::vector<int>{32, 13, 24}));
    EXPECT_EQ(helpContextOf(nullptr), 0);
}

TEST(HelpWindow, OutlivingItsParentIsSafe) {
    auto planner = std::make_unique<QWidget>();
    WindowHelpService help(planner.get());
    help.showTopic(1);
    // The help window is a child of the planner, so deleting the planner deletes it, and the
    // service then reports no window.
    planner.reset();  // the window goes with its parent
    EXPECT_EQ(help.window(), nullptr);
    // With no parent, the next showTopic creates a fresh window owned by the service.
    help.setParent(nullptr);
    help.showTopic(25);  // a new window, owned by the service
    ASSERT_NE(help.window(), nullptr);
    EXPECT_EQ(help.window()->currentTopic(), 25);
}

}  // namespace
}  // namespace kv
