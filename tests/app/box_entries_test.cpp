// What a Planner box shows and what the plan holds agree whenever the plan is
// written, solved or replaced.
//
// A box the user only clicked or tabbed into commits nothing when it is left,
// also when the program wrote another plan's figures into it meanwhile (a
// plan opened while the box has the focus). What the user typed, or set with
// a spin, and has not left yet belongs to the plan it was typed for: it is in
// the plan before a Save, a Calc, a switch of dollars, an Open, a New or the
// Interview's Finish, and never in the plan that comes next.

#include <QToolBar>
#include <QWheelEvent>
#include <utility>

#include "plan_steps.h"

namespace kv::test {
namespace {

enum class FocusBy { Click, Tab };

class BoxEntriesTest : public PlanStepsTest {
public:
    using NewUserTest::answerNewPlanScreen;
    using NewUserTest::finishWithOk;
    using NewUserTest::interview;
    using ProgramTest::activate;
    using ProgramTest::plannerBox;
    using ProgramTest::status;
    using ProgramTest::modalsAnswered;
    // A plan typed on the Planner with a value of its own in every box,
    // solved, and saved as "plan.tdw": no box shows what a new plan shows.
    void savedPlan() {
        plannerPlan();
        if (HasFatalFailure()) return;
        clickPlanner("slaveDistribChk");  // distributions free of retirement
        enter(BoxId::nameTxt, "Focus Plan");
        enter(BoxId::retAgeTxt, "61.5");
        enter(BoxId::distStartTxt, "63.4");
        enter(BoxId::deathTxt, "91.3");
        enter(BoxId::preROITxt, "7.25");
        enter(BoxId::postROITxt, "5.75");
        enter(BoxId::TContribTxt, "2,500");
        enter(BoxId::TFContribTxt, "1,500");
        enter(BoxId::endAssetsTxt, "25,000");
        enter(BoxId::postAdjIncomeTxt, "3,000");
        enter(BoxId::preTaxRateTxt, "18");
        enter(BoxId::postTaxRateTxt, "4.5");
        enter(BoxId::inflationTxt, "2.875");
        pressCalc(10);
        ASSERT_TRUE(doc.app.planComplete);
        file_ = saveAs("plan.tdw");
        ASSERT_FALSE(file_.isEmpty());
        path_ = doc.app.planPath;
        activate(&form());
        prompter.clear();
    }

    QLineEdit* plannerBoxWidget(BoxId id) const { return onPlanner<QLineEdit>(boxInfo(id).name); }

    // The keyboard focus given to a box by a click into it, or by the Tab key.
    void focus(QLineEdit* box, FocusBy by) {
        if (by == FocusBy::Click) {
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
        } else {
            box->setFocus(Qt::TabFocusReason);
        }
        settle();
        ASSERT_TRUE(box->hasFocus()) << box->objectName().toStdString();
    }

    // A toolbar button pressed with the mouse: the toolbar takes no focus.
    void pressToolbar(int position) {
        auto* toolbar = onPlanner<QToolBar>("Toolbar1");
        QWidget* button = toolbar->widgetForAction(onPlanner<QAction>(("Toolbar1_" + std::to_string(position)).c_str()));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
    // A File menu command: the menu takes the keyboard from the box while it
    // is open, and gives it back when it closes.
    void fromFileMenu(const char* command) {
        QWidget* focused = QApplication::focusWidget();
        if (focused != nullptr) {
            QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
            QCoreApplication::sendEvent(focused, &out);
        }
        trigger(command);
    }
    void openBy(bool toolbar) {
        if (toolbar) {
            pressToolbar(2);
        } else {
            fromFileMenu("mnuOpen");
        }
    }

    // The plan saved as `path` opened by a fresh run of the program.
    std::unique_ptr<ProgramRun> reopened(const std::string& path) {
        auto fresh = std::make_unique<ProgramRun>();
        fresh->clock.set(clock.today());
        fresh->start(path);
        EXPECT_EQ(fresh->doc.app.planPath, path);
        return fresh;
    }
    static std::string boxOf(const ProgramRun& run, BoxId id) {
        const auto* box = run.form().findChild<QLineEdit*>(boxInfo(id).name);
        return box == nullptr ? "(none)" : box->text().toStdString();
    }

    // The plan saved now, Save As to a file of its own: the file's bytes
    // exactly, so the plan held is the plan opened.
    void expectThePlanOfTheFile(const std::string& what) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(prompter.asked().empty()) << prompter.asked().front().text;
        EXPECT_FALSE(doc.app.planChanged);
        EXPECT_TRUE(doc.app.planComplete) << status();
        EXPECT_EQ(plannerBox(BoxId::TAssetsTxt), "50,000");
        EXPECT_EQ(byteDifferences(saveAs(QString("again%1.tdw").arg(++saves_)), file_), "");
    }

    // The file written back as it was saved, for the next case.
    void restoreFile() {
        QFile f(QString::fromStdString(path_));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(file_);
    }
    // The saved plan opened again, unchanged, with nothing asked.
    void openTheFileAgain() {
        restoreFile();
        if (doc.app.planChanged) prompter.push(PromptAnswer::No);
        dialogs.push(path_);
        trigger("mnuOpen");
        ASSERT_EQ(doc.app.planPath, path_);
        ASSERT_TRUE(doc.app.planComplete);
        activate(&form());
        prompter.clear();
    }

    // The Planner's boxes a user can click into with this plan.
    std::vector<BoxId> usableBoxes() const {
        std::vector<BoxId> ids;
        for (const BoxInfo& info : boxInfos()) {
            const QLineEdit* box = plannerBoxWidget(info.id);
            if (box->isEnabled() && box->isVisibleTo(&form())) ids.push_back(info.id);
        }
        return ids;
    }

    QByteArray file_;
    std::string path_;
    int saves_ = 0;
};

// ---------------------------------------------------------------------------
// A plan opened while a box has the focus

class OpenWithAFocusedBoxTest : public BoxEntriesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OpenWithAFocusedBoxTest, ThePlanOpenedIsItsFile) {
    const bool toolbar = GetParam();
    savedPlan();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<BoxId> boxes = usableBoxes();
    ASSERT_GE(boxes.size(), 20u);
    for (const BoxId id : boxes) {
        for (const FocusBy by : {FocusBy::Click, FocusBy::Tab}) {
            const std::string what = std::string(boxInfo(id).name) + (by == FocusBy::Click ? " by a click" : " by Tab");
            SCOPED_TRACE(what);
            focus(plannerBoxWidget(id), by);
            dialogs.push(path_);
            openBy(toolbar);
            ASSERT_EQ(doc.app.planPath, path_);
            expectThePlanOfTheFile(what);
            activate(&form());
            prompter.clear();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, OpenWithAFocusedBoxTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Toolbar" : "FileMenu";
                         });

// ---------------------------------------------------------------------------
// Text typed and not left when the plan is replaced

struct TypedCase {
    const char* name;
    FocusBy focusBy;
    std::function<void(BoxEntriesTest&)> replace;  // typed "123,456" as Taxable Assets, then this
    std::function<void(BoxEntriesTest&)> check;
    friend void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }
};

class TypedAndNotLeftTest : public BoxEntriesTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedAndNotLeftTest, BelongsToThePlanItWasTypedFor) {
    savedPlan();
    ASSERT_FALSE(HasFatalFailure());
    QLineEdit* assets = plannerBoxWidget(BoxId::TAssetsTxt);
    focus(assets, GetParam().focusBy);
    QTest::keyClicks(assets, "123456");
    ASSERT_EQ(plannerBox(BoxId::TAssetsTxt), "123456");
    ASSERT_EQ(doc.plan.taxableAssets, 50000);
    GetParam().replace(*this);
    if (HasFatalFailure()) return;
    GetParam().check(*this);
}

const char* const kSaveQuestion = "Save changes to file ";

// The save question asked once, and the file then holding the typed amount.
void expectSavedWithTheTypedAmount(BoxEntriesTest& t) {
    ASSERT_FALSE(t.prompter.asked().empty());
    EXPECT_EQ(t.prompter.asked().front().text, kSaveQuestion + t.path_ + "?");
    const auto fresh = t.reopened(t.path_);
    EXPECT_FLOAT_EQ(fresh->doc.plan.taxableAssets, 123456);
    EXPECT_EQ(BoxEntriesTest::boxOf(*fresh, BoxId::TAssetsTxt), "123,456");
}

const TypedCase kTypedCases[] = {
    {"ToolbarOpenYesSavesItFirst", FocusBy::Click,
     [](BoxEntriesTest& t) {
         t.prompter.push(PromptAnswer::Yes);
         t.dialogs.push(t.path_);
         t.pressToolbar(2);
     },
     [](BoxEntriesTest& t) {
         expectSavedWithTheTypedAmount(t);
         EXPECT_EQ(t.plannerBox(BoxId::TAssetsTxt), "123,456");
         EXPECT_FLOAT_EQ(t.doc.plan.taxableAssets, 123456);
         EXPECT_FALSE(t.doc.app.planChanged);
     }},
    {"FileMenuOpenNoDropsIt", FocusBy::Tab,
     [](BoxEntriesTest& t) {
         t.prompter.push(PromptAnswer::No);
         t.dialogs.push(t.path_);
         t.fromFileMenu("mnuOpen");
     },
     [](BoxEntriesTest& t) {
         ASSERT_EQ(t.prompter.asked().size(), 1u);
         EXPECT_EQ(t.prompter.asked()[0].text, kSaveQuestion + t.path_ + "?");
         t.prompter.clear();
         t.expectThePlanOfTheFile("opened after No");
     }},
    {"OpenCancelledKeepsItInThePlan", FocusBy::Click,
     [](BoxEntriesTest& t) {
         t.prompter.push(PromptAnswer::Cancel);
         t.pressToolbar(2);
     },
     [](BoxEntriesTest& t) {
         EXPECT_EQ(t.prompter.asked().size(), 1u);
         EXPECT_EQ(t.plannerBox(BoxId::TAssetsTxt), "123,456");
         EXPECT_FLOAT_EQ(t.doc.plan.taxableAssets, 123456);
         EXPECT_TRUE(t.doc.app.planChanged);
         EXPECT_EQ(byteDifferences(fileBytes(t.path_), t.file_), "");
     }},
    {"NewNoStartsFromTheNewPlansValue", FocusBy::Tab,
     [](BoxEntriesTest& t) {
         t.prompter.push(PromptAnswer::No);
         t.answerNewPlanScreen("6/1/1960");
         t.fromFileMenu("mnuNew");
     },
     [](BoxEntriesTest& t) {
         EXPECT_EQ(t.modalsAnswered, 1);
         EXPECT_EQ(t.doc.app.planPath, kUntitledPlanPath);
         EXPECT_EQ(t.doc.plan.taxableAssets, 0);
         EXPECT_EQ(t.plannerBox(BoxId::TAssetsTxt), "0");
         EXPECT_EQ(byteDifferences(fileBytes(t.path_), t.file_), "");
     }},
    {"NewYesSavesItFirst", FocusBy::Click,
     [](BoxEntriesTest& t) {
         t.prompter.push(PromptAnswer::Yes);
         t.answerNewPlanScreen("6/1/1960");
         t.pressToolbar(1);
     },
     [](BoxEntriesTest& t) {
         expectSavedWithTheTypedAmount(t);
         EXPECT_EQ(t.doc.plan.taxableAssets, 0);
         EXPECT_EQ(t.plannerBox(BoxId::TAssetsTxt), "0");
     }},
    {"ExitYesSavesItFirst", FocusBy::Tab,
     [](BoxEntriesTest& t) {
         t.prompter.push(PromptAnswer::Yes);
         t.fromFileMenu("mnuExit");
     },
     [](BoxEntriesTest& t) {
         EXPECT_EQ(t.exits, 1);
         expectSavedWithTheTypedAmount(t);
     }},
    {"InterviewFinishTakesItBeforeItsOwnAnswers", FocusBy::Click,
     [](BoxEntriesTest& t) {
         // The Interview has no Taxable Assets of the plan's kind: its Finish
         // writes its own asset answers, but a rate it does not ask about
         // stays as typed on the Planner.
         QLineEdit* rate = t.plannerBoxWidget(BoxId::inflationTxt);
         rate->setFocus(Qt::TabFocusReason);
         QTest::keyClicks(rate, "3.5");
         t.pressToolbar(7);
         ASSERT_TRUE(t.interview().isVisible());
         BoxEntriesTest::activate(&t.interview());
         t.finishWithOk();
     },
     [](BoxEntriesTest& t) {
         EXPECT_FALSE(t.interview().isVisible());
         EXPECT_FLOAT_EQ(t.doc.plan.inflation, 3.5f);
         EXPECT_FLOAT_EQ(t.doc.plan.baseInflation, 3.5f);
         EXPECT_EQ(t.plannerBox(BoxId::inflationTxt), "3.50");
         EXPECT_EQ(t.doc.controls.inflationText, "3.50");
     }},
};

INSTANTIATE_TEST_SUITE_P(Ways, TypedAndNotLeftTest, ::testing::ValuesIn(kTypedCases),
                         [](const ::testing::TestParamInfo<TypedCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// A value set with a spin

enum class After { Save, Calc, Open, New, DollarSwitch };

struct SpinAfterCase {
    const char* name;
    After after;
    friend void PrintTo(const SpinAfterCase& c, std::ostream* os) { *os << c.name; }
};

class SpinValueTest : public BoxEntriesTest, public ::testing::WithParamInterface<SpinAfterCase> {
public:
    // The box's spin moved one way: by a click on its arrow (the top arrow
    // raises the value), which gives the spin the focus, or by the mouse
    // wheel over it, which does not.
    void moveSpin(BoxId id, bool up, bool byWheel) {
        auto* bar = onPlanner<QScrollBar>(boxInfo(id).spin.name);
        if (byWheel) {
            const QPointF at(bar->width() / 2.0, bar->height() / 2.0);
            QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(bar, &wheel);
            settle();
            ASSERT_FALSE(bar->hasFocus());
            return;
        }
        const QRect arrow =
            PlannerTest::spinPart(bar, up ? QStyle::SC_ScrollBarSubLine : QStyle::SC_ScrollBarAddLine);
        ASSERT_FALSE(arrow.isEmpty());
        QTest::mouseClick(bar, Qt::LeftButton, {}, arrow.center());
        settle();
    }
};

TEST_P(SpinValueTest, ThePlanHoldsTheValueShown) {
    savedPlan();
    ASSERT_FALSE(HasFatalFailure());
    for (const BoxInfo& info : boxInfos()) {
        if (!info.spin.exists()) continue;
        for (const auto& [up, byWheel] : {std::pair{true, false}, {false, false}, {true, true}, {false, true}}) {
            const std::string what =
                std::string(info.spin.name) + (up ? " up" : " down") + (byWheel ? " by the wheel" : " by an arrow");
            SCOPED_TRACE(what);
            openTheFileAgain();
            ASSERT_FALSE(HasFatalFailure());
            const std::string before = plannerBox(info.id);
            moveSpin(info.id, up, byWheel);
            ASSERT_FALSE(HasFatalFailure());
            const std::string shown = plannerBox(info.id);
            ASSERT_NE(shown, before);
            ASSERT_FALSE(doc.app.planComplete);

            switch (GetParam().after) {
                case After::Save: pressToolbar(3); break;
                case After::Calc:
                    calc(10);
                    pressToolbar(3);
                    break;
                case After::Open:
                    prompter.push(PromptAnswer::Yes);
                    dialogs.push(path_);
                    pressToolbar(2);
                    // The plan opened is the plan saved (unsolved): it shows the value.
                    EXPECT_EQ(plannerBox(info.id), shown);
                    break;
                case After::New:
                    prompter.push(PromptAnswer::Yes);
                    answerNewPlanScreen("6/1/1960");
                    fromFileMenu("mnuNew");
                    break;
                case After::DollarSwitch:
                    // The "Actual Dollars" caption: the plan is unsolved, so
                    // the dollars wait for a Calc.
                    clickPlanner("Text2");
                    EXPECT_EQ(plannerBox(info.id), shown);
                    EXPECT_FALSE(doc.controls.futureDollarsShown);
                    EXPECT_FALSE(doc.app.planComplete);
                    pressToolbar(3);
                    break;
            }
            ASSERT_FALSE(HasFatalFailure());
            const auto fresh = reopened(path_);
            EXPECT_EQ(boxOf(*fresh, info.id), shown);
            if (GetParam().after == After::Calc) {
                // The figures shown are those of the plan saved.
                EXPECT_EQ(rowDifferences(fresh->engine.res, engine.res), "");
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, SpinValueTest,
                         ::testing::Values(SpinAfterCase{"Save", After::Save}, SpinAfterCase{"Calc", After::Calc},
                                           SpinAfterCase{"Open", After::Open}, SpinAfterCase{"New", After::New},
                                           SpinAfterCase{"DollarSwitch", After::DollarSwitch}),
                         [](const ::testing::TestParamInfo<SpinAfterCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kv::test
