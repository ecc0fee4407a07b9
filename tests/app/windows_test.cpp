// The windows around the Planner as the assembled program shows them: every
// command that opens a window opens it; the event editor and its wizard add a
// loan that a recalculation then takes in; Algorithm Settings' Apply, the
// Social Security calculator's Paste and the ROI calculator's "Set pre-ret
// ROI" leave the plan unsolved and the Planner showing the plan's values; the
// report and the graph lend the dollar mode and give it back; a click on the
// graph's event strip opens the editor on that event; every window shown
// comes to the front, a window closed gives the front back to the window it
// was opened from, a preview's message stands over the preview, and F1 opens
// the topic of the window in use.

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableWidget>

#include "calculators/loan_calc_window.h"
#include "calculators/roi_calc_window.h"
#include "calculators/sepp_calc_window.h"
#include "calculators/ss_calc_window.h"
#include "charts/graph_scale.h"
#include "charts/graph_window.h"
#include "charts/pie_chart_window.h"
#include "editors/alg_settings_window.h"
#include "editors/event_dialog.h"
#include "editors/event_editor_rules.h"
#include "editors/wizard_dialog.h"
#include "editors/wizard_types.h"
#include "interview/interview_window.h"
#include "model/format.h"
#include "planner/window_commands.h"
#include "program_fixture.h"
#include "reports/client_detail_window.h"
#include "reports/preview_window.h"
#include "reports/report_window.h"

namespace kv::test {
namespace {

class WindowsTest : public ProgramTest {
protected:
    // The default plan of a person born on 1 March 1966, solved, on the
    // working Planner.
    void SetUp() override {
        doc.plan.birthDate = makeDate(1966, 3, 1);
        start();
        planner().uncover();
        ASSERT_TRUE(doc.app.planComplete);
        prompter.clear();
    }
    bool solved() const { return status().rfind("Plan complete", 0) == 0; }
    // A Financial Event added to the plan as an opened plan brings it.
    void addEvent(const std::string& name, Date start, Date end, double generic) {
        EventFields f;
        f.name = name;
        f.generic = generic;
        f.start = start;
        f.end = end;
        ASSERT_TRUE(doc.events.appendEvent(f));
        planner().initFields();
        calc(10);
        ASSERT_TRUE(solved());
    }
    // A click on the graph's event strip at `date`, in the row `fromBottom`
    // (rows from the bottom: Social Security, then the events in order).
    void clickStrip(GraphForm* graph, Date date, int fromBottom) {
        graph->flushRedraw();
        const GraphCanvas& c = graph->canvas();
        const GraphScale& s = graph->picture().scale;
        const double x = dateToX(doc.plan, date);
        const QPointF onView(c.strip.left() + x / s.span * c.strip.width(),
                             c.strip.top() + (s.stripRows - fromBottom - 0.5) / s.stripRows * c.strip.height());
        QWidget* strip = in<QWidget>(graph, "Picture2");
        QTest::mouseClick(strip, Qt::LeftButton, {}, (onView - QPointF(strip->pos())).toPoint());
        settle();
    }
};

// ---- every command that opens a window -------------------------------------------

TEST_F(WindowsTest, EveryCommandThatOpensAWindowOpensIt) {
    struct Case {
        const char* command;
        std::function<bool()> shown;
    };
    Program& p = *program;
    const std::vector<Case> cases = {
        {"mnuInterview", [&p] { return p.interview().isVisible(); }},
        {"mnuSettings", [&p] { return p.algSettings().isVisible(); }},
        {"mnuReport", [&p] { return p.report().isVisible(); }},
        {"mnuGraph", [&p] { return p.graph().isVisible(); }},
        {"mnuPieChart", [&p] { return p.pieChart().isVisible(); }},
        {"mnuROICalc", [&p] { return p.roiCalculator().isVisible(); }},
        {"mnuLoanCalc", [&p] { return p.loanCalculator().isVisible(); }},
        {"mnuSeppCalc", [&p] { return p.seppCalculator().isVisible(); }},
        {"mnuSSCalc", [&p] { return p.ssCalculator().isVisible(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        trigger(c.command);
        EXPECT_TRUE(c.shown());
        // The window stays beside the Planner; the next command opens another.
        activate(&form());
    }
    const NeighbourWindows& w = program->windows();
    for (PlannerWindow* window : std::initializer_list<PlannerWindow*>{
             w.interview, w.algSettings, w.clientDetail, w.report, w.graph, w.pieChart, w.roiCalc, w.loanCalc,
             w.seppCalc, w.ssCalc}) {
        window->close();
    }
    settle();
    // Closing the Interview before it is done says how to go on without it.
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_NE(prompter.asked()[0].text.find("If you want to skip the Interview"), std::string::npos);
    prompter.clear();

    // The client and consultant details: their menu entries are hidden; the
    // Interview and the report options open them through the Planner.
    planner().showClientDetail();
    EXPECT_TRUE(program->clientDetail().isVisible());
    EXPECT_TRUE(program->clientDetail().clientMode());
    program->clientDetail().close();
    planner().windowCommands().showConsultantDetail();
    EXPECT_TRUE(program->clientDetail().isVisible());
    EXPECT_FALSE(program->clientDetail().clientMode());
    program->clientDetail().close();

    // "Add..." opens the editor on a new event; the new-plan screen is modal.
    click(&form(), "addEvent");
    EXPECT_TRUE(program->eventEditor().isVisible());
    EXPECT_EQ(doc.events.curEvent, 0);
    program->eventEditor().close();
    whenModal([](QDialog* d) {
        EXPECT_EQ(d->objectName(), "splash");
        d->reject();
    });
    trigger("mnuNew");
    EXPECT_EQ(modalsAnswered, 1);
    // Help and About.
    trigger("mnuHelpHelp");
    EXPECT_EQ(help.shown().back(), 1);
    trigger("mnuAbout");
    EXPECT_TRUE(form().findChild<QDialog*>("About")->isVisible());
    EXPECT_TRUE(prompter.asked().empty()) << prompter.asked().front().text;
}

// ---- every window shown comes to the front -------------------------------------

// Remembers the windows raised (a window's raise sends it ZOrderChange) and
// the windows that became the active one.
class RaisedWindows final : public QObject {
public:
    RaisedWindows() { qApp->installEventFilter(this); }
    ~RaisedWindows() override { qApp->removeEventFilter(this); }
    RaisedWindows(const RaisedWindows&) = delete;
    RaisedWindows& operator=(const RaisedWindows&) = delete;
    bool contains(const QWidget* w) const { return raised_.contains(w); }
    bool activated(const QWidget* w) const { return activated_.contains(w); }
    void clear() {
        raised_.clear();
        activated_.clear();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType() || !static_cast<QWidget*>(watched)->isWindow()) return false;
        if (event->type() == QEvent::ZOrderChange) raised_.insert(watched);
        if (event->type() == QEvent::WindowActivate) activated_.insert(watched);
        return false;
    }

private:
    QSet<const QObject*> raised_;
    QSet<const QObject*> activated_;
};

// A window a command shows, the first time and again while it is open behind
// the Planner, comes to the front and becomes the active one.
TEST_F(WindowsTest, EveryWindowACommandShowsComesToTheFrontAndIsActive) {
    struct Case {
        const char* what;
        std::function<void()> show;
        std::function<QWidget*()> window;
    };
    Program& p = *program;
    const auto command = [this](const char* name) { return [this, name] { trigger(name); }; };
    const std::vector<Case> cases = {
        {"Interview", command("mnuInterview"), [&p] { return &p.interview(); }},
        {"Algorithm Settings", command("mnuSettings"), [&p] { return &p.algSettings(); }},
        {"report", command("mnuReport"), [&p] { return &p.report(); }},
        {"graph", command("mnuGraph"), [&p] { return p.graph().form(); }},
        {"pie charts", command("mnuPieChart"), [&p] { return p.pieChart().form(); }},
        {"ROI calculator", command("mnuROICalc"), [&p] { return p.roiCalculator().form(); }},
        {"loan calculator", command("mnuLoanCalc"), [&p] { return p.loanCalculator().form(); }},
        {"72(t) calculator", command("mnuSeppCalc"), [&p] { return p.seppCalculator().form(); }},
        {"Social Security calculator", command("mnuSSCalc"), [&p] { return p.ssCalculator().form(); }},
        {"client details", [this] { planner().showClientDetail(); }, [&p] { return &p.clientDetail(); }},
        {"About", command("mnuAbout"), [this] { return form().findChild<QDialog*>("About"); }},
        {"event editor", [this] { click(&form(), "addEvent"); }, [&p] { return &p.eventEditor(); }},
    };
    RaisedWindows raised;
    for (const Case& c : cases) {
        for (const char* showing : {"first showing", "shown again"}) {
            SCOPED_TRACE(std::string(c.what) + ", " + showing);
            activate(&form());
            raised.clear();
            c.show();
            settle();
            QWidget* w = c.window();
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->isVisible());
            EXPECT_TRUE(raised.contains(w));
            EXPECT_EQ(QApplication::activeWindow(), w);
        }
    }
}

// ---- back to the window a window was opened from -----------------------------------

// A window the user closes gives the front back to the window it was opened
// from, which becomes the active one again: the graph after the event editor
// its strip opened, the Interview after "Create your own Event...", and so
// on; a window opened from the Planner gives it back to the Planner.
TEST_F(WindowsTest, AWindowTheUserClosesReturnsToTheWindowItWasOpenedFrom) {
    addEvent("Home Sale", makeDate(2020, 7, 1), makeDate(2020, 7, 1), 90000);
    struct Case {
        const char* what;
        std::function<QWidget*()> opener;          // shows the window the user starts in
        std::function<QWidget*(QWidget*)> open;    // the user opens the other window from it
        std::function<void(QWidget*)> close;       // the user closes that one
    };
    Program& p = *program;
    const auto shownBy = [this](const char* command, std::function<QWidget*()> window) {
        return [this, command, window] {
            trigger(command);
            return window();
        };
    };
    const auto openedBy = [this](const char* command, std::function<QWidget*()> window) {
        return [this, command, window](QWidget*) {
            trigger(command);
            return window();
        };
    };
    const auto button = [](const char* name) { return [name](QWidget* w) { click(w, name); }; };
    const auto closeBox = [](QWidget* w) { w->close(); };
    const auto editor = [&p] { return static_cast<QWidget*>(&p.eventEditor()); };
    // The graph open already stays as it is (Save leaves the plan unsolved,
    // which disables the command).
    const auto graph = [this, &p] {
        if (!p.graph().isVisible()) trigger("mnuGraph");
        return static_cast<QWidget*>(p.graph().form());
    };
    const auto fromStrip = [this, editor](QWidget* g) {
        clickStrip(static_cast<GraphForm*>(g), makeDate(2020, 7, 1), 1);
        return editor();
    };
    const auto plannerItself = [this] { return static_cast<QWidget*>(&form()); };
    const std::vector<Case> cases = {
        {"graph, event editor, Save Event", graph, fromStrip, button("OKButton")},
        {"graph, event editor, Cancel", graph, fromStrip, button("CancelButton")},
        {"graph, event editor, its close box", graph, fromStrip, closeBox},
        {"Interview, Create your own Event..., Cancel", shownBy("mnuInterview", [&p] { return &p.interview(); }),
         [this, editor](QWidget* interview) {
             whenModal([](QDialog* wizard) { wizard->reject(); });
             click(interview, "eventBtn");
             settle();
             return editor();
         },
         button("CancelButton")},
        {"Algorithm Settings, 72(t) calculator, Cancel", shownBy("mnuSettings", [&p] { return &p.algSettings(); }),
         [&p](QWidget* settings) -> QWidget* {
             if (!in<QCheckBox>(settings, "allowSeppChk")->isChecked()) click(settings, "allowSeppChk");
             click(settings, "seppCalcBtn");
             settle();
             return p.seppCalculator().form();
         },
         button("okBtn")},
        {"ROI calculator, pie charts, Cancel",
         [this, &p] {
             trigger("mnuPieChart");
             trigger("mnuROICalc");
             return static_cast<QWidget*>(p.roiCalculator().form());
         },
         [&p](QWidget* roi) -> QWidget* {
             click(roi, "Check1");  // a new proposal shows the pies again
             settle();
             return p.pieChart().form();
         },
         button("cancelBtn")},
        {"report, print preview, Esc",
         [this, &p] {
             calc(10);  // the report wants the plan solved
             trigger("mnuReport");
             return static_cast<QWidget*>(&p.report());
         },
         [&p](QWidget* report) -> QWidget* {
             click(report, "Command2");  // Print Report...
             settle();
             return p.report().preview();
         },
         [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }},
        {"Planner, event editor, Cancel", plannerItself,
         [editor](QWidget* planner) {
             click(planner, "addEvent");
             return editor();
         },
         button("CancelButton")},
        {"Planner, graph, Cancel", plannerItself, openedBy("mnuGraph", [&p] { return p.graph().form(); }),
         button("Command1")},
        {"Planner, loan calculator, Cancel", plannerItself,
         openedBy("mnuLoanCalc", [&p] { return p.loanCalculator().form(); }), button("okBtn")},
    };
    RaisedWindows moved;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        activate(&form());
        QWidget* opener = c.opener();
        ASSERT_NE(opener, nullptr);
        activate(opener);
        const QPointer<QWidget> opened = c.open(opener);
        ASSERT_NE(opened, nullptr);
        ASSERT_TRUE(opened->isVisible());
        activate(opened);
        moved.clear();
        c.close(opened);
        settle();
        EXPECT_TRUE(opened == nullptr || !opened->isVisible());
        EXPECT_TRUE(opener->isVisible());
        EXPECT_TRUE(moved.contains(opener));
        EXPECT_EQ(QApplication::activeWindow(), opener);
        // The Planner stays where it is behind the window the user returns to.
        if (opener != &form()) {
            EXPECT_FALSE(moved.contains(&form()));
        }
    }
    EXPECT_TRUE(prompter.asked().empty()) << prompter.asked().front().text;
}

// The wizard shows its calculators modally over itself: closing one returns
// to the wizard, not to the Planner the calculator belongs to.
TEST_F(WindowsTest, ACalculatorTheWizardShowsReturnsToTheWizard) {
    click(&form(), "addEvent");
    EventDialog& editor = program->eventEditor();
    activate(&editor);
    RaisedWindows moved;
    QWidget* wizardShown = nullptr;
    QWidget* activeAfter = nullptr;
    bool wizardRaised = false;
    whenModal([&](QDialog* wizard) {
        wizardShown = wizard;
        activate(wizard);
        whenModal([&](QDialog* calculator) {
            EXPECT_EQ(calculator, program->loanCalculator().form());
            activate(calculator);
            moved.clear();
            click(calculator, "okBtn");
        });
        click(wizard, "loanBtn");
        settle();
        activeAfter = QApplication::activeWindow();
        wizardRaised = moved.contains(wizard);
        wizard->reject();
    });
    click(&editor, "Command1");  // Event Wizard...
    settle();
    EXPECT_EQ(modalsAnswered, 2);
    ASSERT_NE(wizardShown, nullptr);
    EXPECT_EQ(activeAfter, wizardShown);
    EXPECT_TRUE(wizardRaised);
    editor.close();
}

// Each window with its own message boxes, as the program has them.
class WindowMessagesTest : public WindowsTest {
protected:
    void SetUp() override {
        services.windowsPrompter = nullptr;
        WindowsTest::SetUp();
    }
};

// The preview refuses to print over a plan file: its message stands over the
// preview, and the report behind the preview stays where it is, neither
// raised nor made active.
TEST_F(WindowMessagesTest, ThePreviewsMessageStandsOverThePreviewAndTheReportStaysBehind) {
    trigger("mnuReport");
    ReportForm& report = program->report();
    activate(&report);
    click(&report, "Command2");  // Print Report...
    settle();
    const QPointer<PreviewWindow> preview = report.preview();
    ASSERT_NE(preview, nullptr);
    activate(preview);

    reportPrint.push(QDir(dataDir.path()).filePath("My Plan.tdw"));
    RaisedWindows moved;
    const QWidget* boxParent = nullptr;
    QString boxText;
    whenModal([&](QDialog* box) {
        boxParent = box->parentWidget();
        if (auto* message = qobject_cast<QMessageBox*>(box)) boxText = message->text();
        EXPECT_FALSE(moved.contains(&report));
        EXPECT_FALSE(moved.activated(&report));
        box->accept();
    });
    in<QAction>(preview, "Print")->trigger();
    settle();
    EXPECT_EQ(modalsAnswered, 1);
    EXPECT_TRUE(boxText.contains("My Plan.tdw")) << boxText.toStdString();
    EXPECT_EQ(boxParent, preview.data());
    EXPECT_FALSE(moved.contains(&report));
    EXPECT_FALSE(moved.activated(&report));
    // Asked again, and cancelled this time: nothing printed.
    EXPECT_EQ(reportPrint.shown, 2);
    EXPECT_FALSE(QFile::exists(QDir(dataDir.path()).filePath("My Plan.tdw")));
}

// Print in each window that has it: the print dialog, the picture's save
// dialog and the message refusing a plan file's name stand over that window,
// not over the Planner, and afterwards that window is in front and the active
// one, even when the front went to another window meanwhile.
TEST_F(WindowMessagesTest, PrintsDialogsStandOverTheWindowPrintedWhichIsInFrontAfterwards) {
    struct Case {
        const char* what;
        std::function<QWidget*()> open;
        std::function<void(QWidget*)> print;
    };
    Program& p = *program;
    const auto button = [](const char* name) { return [name](QWidget* w) { click(w, name); }; };
    const std::vector<Case> cases = {
        {"graph",
         [this, &p] {
             trigger("mnuGraph");
             return static_cast<QWidget*>(p.graph().form());
         },
         button("Command2")},
        {"pie charts",
         [this, &p] {
             trigger("mnuPieChart");
             return static_cast<QWidget*>(p.pieChart().form());
         },
         button("Command2")},
        {"ROI calculator",
         [this, &p] {
             trigger("mnuROICalc");
             return static_cast<QWidget*>(p.roiCalculator().form());
         },
         button("Command4")},
        {"Planner", [this] { return static_cast<QWidget*>(&form()); }, [this](QWidget*) { trigger("mnuPrint"); }},
    };
    const QDir folder(dataDir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* w = c.open();
        ASSERT_NE(w, nullptr);
        activate(w);
        // A plan file's name, refused; then a picture file.
        const QString shot = folder.filePath(QString::fromUtf8(c.what) + ".bmp");
        printDialogs.clearOwners();
        printDialogs.pushPrint(PrintDialogChoice{true, 1, folder.filePath("Smith.tdw")});
        printDialogs.pushPrint(PrintDialogChoice{true, 1, {}});
        printDialogs.pushSave(shot);
        // The front goes elsewhere while the dialogs are up.
        QWidget* elsewhere = w == &form() ? static_cast<QWidget*>(p.pieChart().form()) : &form();
        printDialogs.whileShown = [elsewhere] { activate(elsewhere); };
        const QWidget* boxOwner = nullptr;
        whenModal([&boxOwner](QDialog* box) {
            boxOwner = box->parentWidget();
            box->accept();
        });
        RaisedWindows moved;
        c.print(w);
        settle();
        printDialogs.whileShown = nullptr;
        EXPECT_EQ(printDialogs.owners(), std::vector<QWidget*>(3, w));
        EXPECT_EQ(boxOwner, w);
        EXPECT_TRUE(QFile::exists(shot));
        EXPECT_TRUE(moved.contains(w));
        EXPECT_EQ(QApplication::activeWindow(), w);
    }
}

// ---- money boxes -------------------------------------------------------------------

// Every money box shows the largest amount it accepts whole, in its own font.
TEST_F(WindowsTest, EveryMoneyBoxShowsTheLargestAmountWhole) {
    trigger("mnuInterview");
    trigger("mnuSettings");
    trigger("mnuLoanCalc");
    trigger("mnuSeppCalc");
    trigger("mnuSSCalc");
    click(&form(), "addEvent");
    struct Case {
        QWidget* window;
        std::vector<const char*> boxes;
    };
    Program& p = *program;
    const Case cases[] = {
        {&form(),
         {"goalNWTxt", "TDContribTxt", "TContribTxt", "TFContribTxt", "goalIncomeTxt", "endAssetsTxt",
          "postAdjIncomeTxt", "SSIncomeTxt", "TDAssetsTxt", "TAssetsTxt", "TFAssetsTxt"}},
        {&p.interview(), {"Text15", "Text22", "Text63", "Text6", "Text64"}},
        {&p.algSettings(), {"k401Txt", "realityTxt", "amtTxt"}},
        {&p.eventEditor(), {"genAmountTxt", "defAmountTxt", "taxAmountTxt", "freeAmountTxt"}},
        {p.loanCalculator().form(), {"amtTxt", "pmtTxt"}},
        {p.seppCalculator().form(), {"balanceTxt", "distTxt"}},
        {p.ssCalculator().form(), {"amountTxt"}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.window, nullptr);
        for (const char* name : c.boxes) {
            auto* box = in<QLineEdit>(c.window, name);
            if (box == nullptr) continue;
            const int widest = box->fontMetrics().horizontalAdvance("-1,000,000,000,000");
            EXPECT_GT(box->width(), widest + 8) << c.window->objectName().toStdString() << " " << name;
        }
    }
}

// ---- F1 -----------------------------------------------------------------------------

// F1 opens the help topic of the focused box, else of its window, in every
// window that has one, the modal ones included.
TEST_F(WindowsTest, F1OpensTheTopicOfTheFocusedBoxOrItsWindow) {
    doc.app.interviewDone = true;  // Finish is open from the first page
    // F1 in the active window, in the control that has its focus.
    const auto pressF1 = [] {
        QWidget* w = QApplication::activeWindow();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w->focusWidget() != nullptr ? w->focusWidget() : w, Qt::Key_F1);
    };
    const auto lastTopic = [this] { return help.shown().empty() ? -1 : help.shown().back(); };
    // Each window's own topic, with no control of it focused.
    struct Case {
        const char* command;
        int topic;
    };
    const Case windows[] = {
        {"mnuInterview", 1}, {"mnuSettings", 1}, {"mnuReport", 24},  {"mnuGraph", 23},
        {"mnuROICalc", 20},  {"mnuLoanCalc", 34}, {"mnuSeppCalc", 34}, {"mnuSSCalc", 40},
    };
    for (const Case& c : windows) {
        SCOPED_TRACE(c.command);
        trigger(c.command);
        QWidget* w = QApplication::activeWindow();
        ASSERT_NE(w, nullptr);
        if (QWidget* focus = w->focusWidget()) focus->clearFocus();
        settle();
        const std::size_t before = help.shown().size();
        pressF1();
        EXPECT_EQ(help.shown().size(), before + 1);
        EXPECT_EQ(lastTopic(), c.topic);
    }
    // The Planner: the topic it holds (the contents at start).
    activate(&form());
    onPlanner<QLineEdit>(boxInfo(BoxId::goalIncomeTxt).name)->setFocus();
    pressF1();
    EXPECT_EQ(lastTopic(), 1);

    // A box of the Interview's first page, which has no topic of its own:
    // the Interview's.
    InterviewForm& interview = program->interview();
    activate(&interview);
    in<QLineEdit>(&interview, "Text1")->setFocus();
    const std::size_t before = help.shown().size();
    pressF1();
    EXPECT_EQ(help.shown().size(), before + 1);
    EXPECT_EQ(lastTopic(), 1);

    // The client details and the event editor.
    planner().showClientDetail();
    settle();
    pressF1();
    EXPECT_EQ(lastTopic(), 35);
    program->clientDetail().close();
    click(&form(), "addEvent");
    EventDialog& editor = program->eventEditor();
    activate(&editor);
    pressF1();
    EXPECT_EQ(lastTopic(), 25);

    // The modal ones: the wizard (the editor's topic), the Interview's finish
    // dialog (the Interview's), the new-plan screen (the contents until its
    // "Click here" opens the tax categories).
    int modalTopic = -1;
    const auto f1AndClose = [&](QDialog* d) {
        activate(d);
        pressF1();
        modalTopic = lastTopic();
        d->reject();
    };
    whenModal(f1AndClose);
    click(&editor, "Command1");
    settle();
    EXPECT_EQ(modalTopic, 25);
    editor.close();

    modalTopic = -1;
    activate(&interview);
    whenModal(f1AndClose);
    click(&interview, "finishBtn");
    settle();
    EXPECT_EQ(modalTopic, 1);

    modalTopic = -1;
    doc.app.planChanged = false;  // no save question before the screen
    activate(&form());
    whenModal(f1AndClose);
    trigger("mnuNew");
    EXPECT_EQ(modalTopic, 1);
    EXPECT_EQ(modalsAnswered, 3);
}

// ---- the event editor and its wizard ---------------------------------------------

TEST_F(WindowsTest, ALoanAddedThroughTheEditorAndItsWizardIsTakenInByARecalculation) {
    const double incomeBefore = doc.plan.goalIncome;
    click(&form(), "addEvent");
    EventDialog& editor = program->eventEditor();
    ASSERT_TRUE(editor.isVisible());
    activate(&editor);

    whenModal([this](QDialog* wizard) {
        EXPECT_EQ(wizard->windowTitle(), "Financial Event Wizard");
        activate(wizard);
        pick(wizard, "Combo1", kTypeLoanBorrow - 1);
        click(wizard, "nextBtn");
        typeIn(wizard, "startTxt", "1/1/2015");
        typeIn(wizard, "endTxt", "1/1/2045");
        click(wizard, "nextBtn");
        typeIn(wizard, "amountTxt", "100000");
        typeIn(wizard, "rateTxt", "6");
        click(wizard, "finishBtn");
    });
    click(&editor, "Command1");
    settle();
    EXPECT_EQ(modalsAnswered, 1);

    // The two linked events, listed and checked; the plan waits for a recalculation.
    ASSERT_EQ(doc.events.eventCount, 2);
    EXPECT_EQ(doc.events.evGeneric[2], -7200.0f);
    EXPECT_EQ(eventRows(), (std::vector<std::string>{"Receive Loan", "Repay Loan"}));
    auto* list = onPlanner<QListWidget>("List1");
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
    EXPECT_TRUE(prompter.sawText("Two events have been created to model this loan: 'Receive Loan' and 'Repay Loan'.  "
                                 "You can edit these events directly to rename or make adjustments."));
    EXPECT_EQ(status(), "Choose a variable to recalculate");
    EXPECT_TRUE(doc.app.planChanged);

    calc(10);
    EXPECT_TRUE(solved()) << status();
    EXPECT_NE(doc.plan.goalIncome, incomeBefore);

    // A click on the new row opens the editor on that event, with the list
    // disabled until it closes.
    activate(&form());
    const QPoint row = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
    settle();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(doc.events.curEvent, 2);
    EXPECT_FALSE(list->isEnabled());
    editor.close();
    EXPECT_TRUE(list->isEnabled());
    EXPECT_TRUE(list->selectedItems().isEmpty());
}

// "Add..." while the editor is open on an existing event: the Planner and the
// editor agree that the open event is closed unchanged and a new one opens,
// with the list usable again.
TEST_F(WindowsTest, AddWhileTheEditorIsOpenOnAnEventOpensANewOneAndKeepsTheOld) {
    addEvent("Home Sale", makeDate(2020, 7, 1), makeDate(2020, 7, 1), 90000);
    addEvent("Boat", makeDate(2025, 7, 1), makeDate(2025, 7, 1), -30000);
    const FinancialEvents before = doc.events;
    activate(&form());
    auto* list = onPlanner<QListWidget>("List1");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    settle();
    EventDialog& editor = program->eventEditor();
    ASSERT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.rules()->form().nameTxt, "Home Sale");
    EXPECT_FALSE(list->isEnabled());

    click(&form(), "addEvent");
    settle();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(doc.events.curEvent, 0);
    EXPECT_EQ(editor.rules()->form().nameTxt, "Event");
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(eventRows(), (std::vector<std::string>{"Home Sale", "Boat"}));
    // Cancel stores nothing: both events as they were.
    editor.close();
    ASSERT_EQ(doc.events.eventCount, 2);
    EXPECT_EQ(doc.events.evName[1], before.evName[1]);
    EXPECT_EQ(doc.events.evGeneric[1], before.evGeneric[1]);
    EXPECT_EQ(doc.events.evName[2], before.evName[2]);
    EXPECT_TRUE(solved());
}

// ---- Algorithm Settings -------------------------------------------------------------

TEST_F(WindowsTest, AlgorithmSettingsApplyLeavesThePlanUnsolved) {
    doc.app.planChanged = false;
    trigger("mnuSettings");
    AlgSettings& settingsWindow = program->algSettings();
    ASSERT_TRUE(settingsWindow.isVisible());
    activate(&settingsWindow);
    click(&settingsWindow, "OptionNoBorrow");
    EXPECT_EQ(settingsWindow.windowTitle(), "Algorithm Settings - Changed");
    EXPECT_TRUE(solved());  // nothing reaches the plan before Apply
    click(&settingsWindow, "ApplyBtn");
    EXPECT_EQ(doc.alg.borrowLevel, 0);
    EXPECT_EQ(status(), "Choose a variable to recalculate");
    EXPECT_TRUE(doc.app.planChanged);
    EXPECT_FALSE(onPlanner<QAction>("mnuReport")->isEnabled());
    click(&settingsWindow, "OKButton");
    EXPECT_FALSE(settingsWindow.isVisible());
    calc(10);
    EXPECT_TRUE(solved());
}

// ---- the report -----------------------------------------------------------------------

TEST_F(WindowsTest, TheReportShowsTheSolvedPlanAndGivesTheDollarModeBack) {
    trigger("mnuReport");
    ReportForm& report = program->report();
    ASSERT_TRUE(report.isVisible());
    activate(&report);
    ASSERT_GT(report.report().lines.size(), 100u);
    EXPECT_EQ(report.windowTitle(), "Kestrelvane Report");
    // The Planner's fonts do not reach the report's fixed-width columns: a
    // narrow and a wide letter take the same room (whatever fontconfig says
    // of the font's spacing).
    const QFontMetrics columns(in<QListWidget>(&report, "List1")->font());
    EXPECT_EQ(columns.horizontalAdvance(QLatin1Char('i')), columns.horizontalAdvance(QLatin1Char('M')));

    // Actual dollars while the report is active: the Planner shows them too.
    click(&report, "Option2");
    settle();
    EXPECT_TRUE(doc.controls.futureDollarsShown);
    EXPECT_TRUE(onPlanner<QRadioButton>("OptionFutureDollars")->isChecked());

    // Back on the Planner: its own option, its changed flag, solved.
    activate(&form());
    EXPECT_FALSE(doc.controls.futureDollarsShown);
    EXPECT_TRUE(onPlanner<QRadioButton>("OptionTodayDollars")->isChecked());
    EXPECT_FALSE(doc.app.planChanged);
    EXPECT_TRUE(solved());
    report.close();
    EXPECT_FALSE(report.isVisible());
}

// ---- the graph --------------------------------------------------------------------------

TEST_F(WindowsTest, AClickOnTheGraphsEventStripOpensTheEditorOnThatEvent) {
    addEvent("Home Sale", makeDate(2020, 7, 1), makeDate(2020, 7, 1), 90000);
    addEvent("Boat", makeDate(2025, 7, 1), makeDate(2025, 7, 1), -30000);
    trigger("mnuGraph");
    GraphForm* graph = program->graph().form();
    ASSERT_NE(graph, nullptr);
    activate(graph);
    RaisedWindows raised;
    clickStrip(graph, makeDate(2025, 7, 1), 2);  // the Boat's row
    EXPECT_TRUE(program->eventEditor().isVisible());
    // In front of the graph, where the user clicked.
    EXPECT_TRUE(raised.contains(&program->eventEditor()));
    EXPECT_EQ(QApplication::activeWindow(), &program->eventEditor());
    EXPECT_EQ(doc.events.curEvent, 2);
    EXPECT_EQ(program->eventEditor().rules()->form().nameTxt, "Boat");
    EXPECT_FALSE(onPlanner<QListWidget>("List1")->isEnabled());
    program->eventEditor().close();
    EXPECT_TRUE(onPlanner<QListWidget>("List1")->isEnabled());
}

TEST_F(WindowsTest, TheGraphLendsItsDollarModeOnlyWhileActive) {
    trigger("mnuGraph");
    GraphForm* graph = program->graph().form();
    ASSERT_NE(graph, nullptr);
    activate(graph);
    click(graph, "OptionFD");
    settle();
    EXPECT_TRUE(doc.controls.futureDollarsShown);
    activate(&form());
    EXPECT_FALSE(doc.controls.futureDollarsShown);
    EXPECT_FALSE(doc.app.planChanged);
    EXPECT_TRUE(solved());
}

// ---- the calculators --------------------------------------------------------------------

TEST_F(WindowsTest, SocialSecurityPasteShowsTheAgeAndIncomeOnThePlannerAndLeavesThePlanUnsolved) {
    trigger("mnuSSCalc");
    auto* ss = program->ssCalculator().form();
    ASSERT_NE(ss, nullptr);
    activate(ss);
    click(ss, "calcBtn");
    auto* grid = in<QTableWidget>(ss, "grid1");
    Q_EMIT grid->cellClicked(6, 2);  // start at 68
    const std::string income = grid->item(6, 2)->text().toStdString().substr(1);  // without the "$"
    click(ss, "pasteBtn");
    settle();

    EXPECT_EQ(doc.plan.ssAge, 68.0f);
    EXPECT_EQ(plannerBox(BoxId::SSAgeTxt), "68.00");
    EXPECT_EQ(plannerBox(BoxId::SSIncomeTxt), income);
    EXPECT_EQ(formatMoney(doc.plan.ssIncome), income);
    // The Social Security event follows, and the plan waits for a recalculation.
    EXPECT_EQ(doc.events.evGeneric[0], doc.plan.ssIncome);
    EXPECT_EQ(status(), "Choose a variable to recalculate");
    EXPECT_TRUE(prompter.asked().empty()) << prompter.asked().front().text;
    calc(10);
    EXPECT_TRUE(solved());
}

TEST_F(WindowsTest, SetPreRetirementRoiShowsTheReturnOnThePlannerAndThePiesShowTheProposedMix) {
    trigger("mnuPieChart");
    PieChartForm* pies = program->pieChart().form();
    ASSERT_NE(pies, nullptr);
    trigger("mnuROICalc");
    RoiCalcForm* roi = program->roiCalculator().form();
    ASSERT_NE(roi, nullptr);
    activate(roi);
    typeIn(roi, "durationTxt", "10");
    typeIn(roi, "roiTxt", "7");
    click(roi, "Command8");  // Find Best Allocation
    settle();
    const std::string projected = in<QLabel>(roi, "Label6")->text().toStdString();
    click(roi, "Command1");  // Set pre-ret ROI w/ Projected
    settle();

    EXPECT_EQ(formatRate(doc.plan.preROI), projected);
    EXPECT_EQ(plannerBox(BoxId::preROITxt), projected);
    EXPECT_EQ(status(), "Choose a variable to recalculate");
    // The pies show the mix the calculator proposed.
    const std::vector<std::string> proposed = {in<QLineEdit>(roi, "stockAATxt")->text().toStdString() + "%",
                                               in<QLineEdit>(roi, "bondAATxt")->text().toStdString() + "%",
                                               in<QLineEdit>(roi, "cashAATxt")->text().toStdString() + "%"};
    const PieChart& pie = pies->pies()[PieId::ProposedMix];
    EXPECT_EQ(std::vector<std::string>(pie.percentLabels.begin(), pie.percentLabels.end()), proposed);
    EXPECT_TRUE(prompter.asked().empty()) << prompter.asked().front().text;
}

// ---- the end ------------------------------------------------------------------------------

TEST_F(WindowsTest, ClosingThePlannerEndsTheProgramWithEveryWindowOpen) {
    for (const char* command : {"mnuInterview", "mnuSettings", "mnuReport", "mnuGraph", "mnuPieChart",
                                "mnuROICalc", "mnuLoanCalc", "mnuSeppCalc", "mnuSSCalc"}) {
        trigger(command);
    }
    planner().showClientDetail();
    click(&form(), "addEvent");
    form().close();
    EXPECT_EQ(exits, 1);
    // Everything goes with the program (the leak check sees it all freed).
    program.reset();
}

}  // namespace
}  // namespace kv::test
