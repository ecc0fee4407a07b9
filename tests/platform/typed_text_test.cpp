#include "platform/typed_text.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <memory>

namespace kv {
namespace {

// A window with two boxes showing "plan" values, and another window to go to.
class TypedTextTest : public ::testing::Test {
public:
    TypedTextTest() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        first->setText("10");
        second->setText("20");
        window.show();
        other.show();
        activate(&window);
    }
    static void activate(QWidget* w) {
        w->activateWindow();
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
    }
    static void typeInto(QLineEdit* box, const QString& text) {
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // The window shows the plan again: every box is written.
    void showPlan() const {
        keeper->keepWhile([this] {
            first->setText("11");
            second->setText("21");
        });
    }

    QWidget window;
    QLineEdit* first = new QLineEdit(&window);
    QLineEdit* second = new QLineEdit(&window);
    std::unique_ptr<TypedText> keeper = std::make_unique<TypedText>(&window);
    QWidget other;
};

TEST_F(TypedTextTest, TheBoxBeingTypedInKeepsItsTextCursorAndSelection) {
    typeInto(first, "345");
    activate(&other);
    activate(&window);
    EXPECT_EQ(keeper->box(), first);
    first->setSelection(3, -2);  // "45" selected from its end, the cursor after "3"
    showPlan();
    EXPECT_EQ(first->text(), "345");
    EXPECT_EQ(first->selectedText(), "45");
    EXPECT_EQ(first->cursorPosition(), 1);
    EXPECT_EQ(second->text(), "21");  // the other boxes show the plan
    // Still being typed in at the next showing.
    showPlan();
    EXPECT_EQ(first->text(), "345");
}

// Once the box is left, or entered again within the window, or the window
// put away, the plan's value is shown again.
TEST_F(TypedTextTest, ABoxLeftEnteredAgainOrPutAwayShowsThePlan) {
    struct Case {
        const char* name;
        std::function<void(TypedTextTest&)> after;
    };
    const Case cases[] = {
        {"left for the other box", [](TypedTextTest& t) { t.second->setFocus(Qt::TabFocusReason); }},
        {"left and entered again",
         [](TypedTextTest& t) {
             t.second->setFocus(Qt::TabFocusReason);
             t.first->setFocus(Qt::BacktabFocusReason);
         }},
        {"window hidden and shown",
         [](TypedTextTest& t) {
             t.window.hide();
             t.window.show();
             activate(&t.window);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        typeInto(first, "345");
        c.after(*this);
        EXPECT_EQ(keeper->box(), nullptr);
        showPlan();
        EXPECT_EQ(first->text(), "11");
    }
}

TEST_F(TypedTextTest, ABoxWithoutTypingShowsThePlan) {
    first->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(keeper->box(), nullptr);
    showPlan();
    EXPECT_EQ(first->text(), "11");
}

}  // namespace
}  // namespace kv
