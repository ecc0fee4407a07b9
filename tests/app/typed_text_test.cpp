// What the user types into a box is never lost by looking at help or at
// another window: in every window with boxes, text typed into a box (not yet
// left) is still there after F1 opened the help window and the help was
// closed, and after a visit to the Planner; leaving the box afterwards hands
// the text to the box's rules as always.

#include <QAbstractSpinBox>
#include <QComboBox>

#include "editors/event_dialog.h"
#include "editors/wizard_types.h"
#include "new_user_fixture.h"

namespace kv::test {
namespace {

class TypedTextTest : public NewUserTest {
protected:
    void SetUp() override {
        help.showInWindow();
        doc.plan.birthDate = makeDate(1966, 3, 1);
        start();
        planner().uncover();
        prompter.clear();
    }

    static std::string nameOf(const QWidget* w) { return w->objectName().toStdString(); }

    // F1 in the focused control of `window`: the help window comes up in
    // front; Esc closes it, and `window` is in front again.
    void lookAtHelp(QWidget* window) {
        QWidget* focus = window->focusWidget();
        QTest::keyClick(focus != nullptr ? focus : window, Qt::Key_F1);
        settle();
        HelpWindow* h = help.window();
        ASSERT_NE(h, nullptr);
        ASSERT_TRUE(h->isVisible());
        activate(h);
        ASSERT_EQ(QApplication::activeWindow(), h);
        QTest::keyClick(h, Qt::Key_Escape);
        settle();
        EXPECT_FALSE(h->isVisible());
        EXPECT_EQ(QApplication::activeWindow(), window);
    }
    // The Planner made the active window, then `window` again.
    void visitThePlanner(QWidget* window) {
        activate(&form());
        ASSERT_EQ(QApplication::activeWindow(), &form());
        activate(window);
    }

    // Types into a box of `window` without leaving it, then looks at help
    // and at the Planner: the box still holds the typing, and the focus.
    void typeAndLookAway(QWidget* window, QLineEdit* box, const QString& text) {
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        QTest::keyClicks(box, text);
        lookAtHelp(window);
        visitThePlanner(window);
        EXPECT_EQ(box->text(), text);
        EXPECT_TRUE(box->hasFocus());
    }

    // Every box of `window` that takes typing keeps what is typed into it
    // through F1 and, where `visit` is true, a visit to the Planner. The typing is then undone as the user would undo it, and the
    // box is left for the next one. Returns how many boxes were tried.
    int everyBoxKeepsItsText(QWidget* window, bool visit) {
        int tried = 0;
        for (QLineEdit* b : window->findChildren<QLineEdit*>()) {
            if (!b->isVisible() || !b->isEnabled() || b->isReadOnly() || b->focusPolicy() == Qt::NoFocus) continue;
            // The edit lines inside lists and spin boxes belong to those.
            QWidget* owner = b->parentWidget();
            if (qobject_cast<QComboBox*>(owner) != nullptr || qobject_cast<QAbstractSpinBox*>(owner) != nullptr) {
                continue;
            }
            SCOPED_TRACE(nameOf(window) + " " + nameOf(b));
            activate(window);
            b->setFocus(Qt::TabFocusReason);
            settle();
            if (!b->hasFocus()) continue;  // a box that hands its focus on
            const QString before = b->text();
            b->selectAll();
            QTest::keyClicks(b, before.startsWith(QLatin1String("1234")) ? QStringLiteral("4321")
                                                                         : QStringLiteral("1234"));
            const QString typed = b->text();
            if (typed == before) continue;  // a box that takes no digits
            ++tried;

            lookAtHelp(window);
            EXPECT_EQ(b->text(), typed) << "after F1";
            EXPECT_TRUE(b->hasFocus());
            if (visit) {
                visitThePlanner(window);
                EXPECT_EQ(b->text(), typed) << "after the Planner";
            }

            b->selectAll();
            if (before.isEmpty()) {
                QTest::keyClick(b, Qt::Key_Delete);
            } else {
                QTest::keyClicks(b, before);
            }
        }
        // The last box is left as well.
        window->setFocus(Qt::TabFocusReason);
        settle();
        return tried;
    }
};

// ---- every box of every window -------------------------------------------------

TEST_F(TypedTextTest, EveryInterviewBoxKeepsItsTextThroughHelpAndThePlanner) {
    doc.app.interviewDone = true;  // the tab strip leads to every page
    trigger("mnuInterview");
    InterviewForm& w = interview();
    ASSERT_TRUE(w.isVisible());
    int tried = 0;
    for (int page = 1; page <= 6; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        activate(&w);
        ASSERT_EQ(w.currentPage(), page);
        // Each event group answered "Yes", so that its boxes take typing.
        if (page == 4) {
            for (const char* yes : {"Option5", "Option7", "Option9", "Option12"}) click(&w, yes);
        }
        tried += everyBoxKeepsItsText(&w, true);
        next();
    }
    EXPECT_GE(tried, 30);
}

TEST_F(TypedTextTest, EveryBoxOfTheWindowsBesideThePlannerKeepsItsText) {
    // Each window is opened as the user opens it, and comes up in front.
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    const std::vector<Case> cases = {
        {"event editor", [this] { click(&form(), "addEvent"); }},
        {"event editor in actual dollars",
         [this] {
             click(&form(), "addEvent");
             click(&program->eventEditor(), "OptionFut");
         }},
        {"Algorithm Settings", [this] { trigger("mnuSettings"); }},
        {"ROI calculator", [this] { trigger("mnuROICalc"); }},
        {"loan calculator", [this] { trigger("mnuLoanCalc"); }},
        {"72(t) calculator", [this] { trigger("mnuSeppCalc"); }},
        {"Social Security calculator", [this] { trigger("mnuSSCalc"); }},
        {"client details", [this] { planner().showClientDetail(); }},
        {"graph", [this] { trigger("mnuGraph"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        settle();
        QWidget* w = QApplication::activeWindow();
        ASSERT_NE(w, nullptr);
        ASSERT_NE(w, &form());
        EXPECT_GT(everyBoxKeepsItsText(w, true), 0);
        w->close();
        settle();
        activate(&form());
    }
}

TEST_F(TypedTextTest, EveryPlannerBoxKeepsItsTextThroughHelp) {
    EXPECT_GE(everyBoxKeepsItsText(&form(), false), 15);
}

TEST_F(TypedTextTest, EveryBoxOfTheModalWindowsKeepsItsTextThroughHelp) {
    // The wizard, opened from the event editor, on the pages of an
    // inheritance: its type, its date, its amount.
    click(&form(), "addEvent");
    EventDialog& editor = program->eventEditor();
    int tried = 0;
    whenModal([this, &tried](QDialog* wizard) {
        activate(wizard);
        pick(wizard, "Combo1", kTypeInheritance - 1);
        for (int page = 1; page <= 3; ++page) {
            tried += everyBoxKeepsItsText(wizard, false);
            click(wizard, "nextBtn");
            settle();
        }
        wizard->reject();
    });
    click(&editor, "Command1");
    settle();
    EXPECT_GE(tried, 2);
    editor.close();

    // The new-plan screen's birth date.
    tried = 0;
    whenModal([this, &tried](QDialog* screen) {
        activate(screen);
        tried += everyBoxKeepsItsText(screen, false);
        click(screen, "Command2");
    });
    trigger("mnuNew");
    EXPECT_EQ(tried, 1);
}

// ---- what was typed reaches the plan ---------------------------------------------

// The life expectancy typed over the old one, looked up in help and carried
// past the Planner, is the plan's once the box is left and Finish pressed;
// an inheritance amount typed and not left is the event's at Finish.
TEST_F(TypedTextTest, TypedInterviewAnswersReachThePlanAtFinish) {
    doc.app.interviewDone = true;  // Finish is open on every page
    trigger("mnuInterview");
    InterviewForm& w = interview();
    activate(&w);
    typeAndLookAway(&w, w.box(InterviewBox::lifeExpectancy), "95");
    in<QWidget>(&w, "helpBtn")->setFocus(Qt::TabFocusReason);
    settle();

    next();
    next();
    next();
    ASSERT_EQ(w.currentPage(), 4);
    click(&w, "Option9");
    typeIn(&w, "IhtDateTxt", "2030");
    typeAndLookAway(&w, w.box(InterviewBox::ihtAmt), "77777");

    finishWithOk();
    ASSERT_FALSE(w.isVisible());
    EXPECT_EQ(doc.controls.deathText, "95.00");
    const int inheritance = doc.events.findEvent("Inheritance");
    ASSERT_GT(inheritance, 0);
    EXPECT_EQ(doc.events.evGeneric[inheritance], 77777);
}

// An amount typed into the event editor and looked up in help is the one
// Save stores.
TEST_F(TypedTextTest, AnAmountTypedIntoTheEventEditorIsTheOneSaved) {
    click(&form(), "addEvent");
    EventDialog& editor = program->eventEditor();
    activate(&editor);
    typeIn(&editor, "nameTxt", "Gift");
    typeAndLookAway(&editor, in<QLineEdit>(&editor, "genAmountTxt"), "4321");
    click(&editor, "OKButton");
    settle();
    const int gift = doc.events.findEvent("Gift");
    ASSERT_GT(gift, 0);
    EXPECT_EQ(doc.events.evGeneric[gift], 4321);
}

}  // namespace
}  // namespace kv::test
