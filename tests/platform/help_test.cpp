#include "platform/help_service.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QWidget>

namespace kv {
namespace {

QString pageText(int context) {
    QFile f(helpTopicPath(context));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

TEST(HelpTopics, EveryTopicTheProgramOpensHasAPageWithItsTitle) {
    for (int context : {1, 2, 13, 20, 23, 24, 25, 28, 32, 34, 35, 36, 40}) {
        ASSERT_TRUE(hasHelpTopic(context)) << context;
        const QString html = pageText(context);
        ASSERT_FALSE(html.isEmpty()) << context;
        for (const HelpTopic& t : helpTopics()) {
            if (t.context == context) {
                EXPECT_TRUE(html.contains(QString::fromUtf8(t.title))) << context;
            }
        }
    }
}

TEST(HelpTopics, EveryLinkBetweenPagesLeadsToAShippedTopic) {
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
    help.showTopic(77);
    EXPECT_EQ(first->currentTopic(), 1);
}

TEST(HelpWindow, OutlivingItsParentIsSafe) {
    auto planner = std::make_unique<QWidget>();
    WindowHelpService help(planner.get());
    help.showTopic(1);
    planner.reset();  // the window goes with its parent
    EXPECT_EQ(help.window(), nullptr);
    help.setParent(nullptr);
    help.showTopic(25);  // a new window, owned by the service
    ASSERT_NE(help.window(), nullptr);
    EXPECT_EQ(help.window()->currentTopic(), 25);
}

}  // namespace
}  // namespace kv
