#pragma once
// A Planner over a fresh plan with scripted services: a prompter that answers
// for the user, recorded help and warnings, scripted file dialogs, settings in
// memory, a fixed today, and stand-ins for the neighbouring windows.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QFileInfo>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>
#include <set>

#include "engine/engine.h"
#include "engine/life_expectancy.h"
#include "engine/recalc.h"
#include "model/plan_document.h"
#include "model/format.h"
#include "model/settings_store.h"
#include "planfile/password_prompt.h"
#include "planfile/plan_writer.h"
#include "planner/file_commands.h"
#include "planner/main_window.h"
#include "planner/planner.h"
#include "planner/planner_hosts.h"
#include "planner/planner_services.h"
#include "planner/rules/box_table.h"
#include "planner/rules/planner_rules.h"
#include "planner/startup.h"
#include "planner/status_strip.h"
#include "planner/window_commands.h"
#include "platform/desktop_launcher.h"
#include "platform/file_dialogs.h"
#include "platform/help_service.h"
#include "platform/prompter.h"
#include "platform/warn_window.h"
#include "support/fake_windows.h"
#include "support/fixed_clock.h"
#include "support/in_memory_settings_store.h"
#include "support/recording_desktop_launcher.h"
#include "support/recording_help_service.h"
#include "support/recording_warning_presenter.h"
#include "support/scripted_file_dialogs.h"
#include "support/scripted_password_prompter.h"
#include "support/scripted_prompter.h"

namespace kv::test {

// What the Planner shows, one line per control, for comparing two showings.
struct ShownPlan {
    std::vector<std::string> lines;
    bool operator==(const ShownPlan&) const = default;
    friend void PrintTo(const ShownPlan& shown, std::ostream* os) {
        for (const std::string& line : shown.lines) *os << "\n  " << line;
    }
};

// The lines of two showings that differ, "got | expected" (empty when none).
inline std::string showingDifferences(const ShownPlan& got, const ShownPlan& expected) {
    std::string out;
    for (std::size_t i = 0; i < std::max(got.lines.size(), expected.lines.size()); ++i) {
        const std::string a = i < got.lines.size() ? got.lines[i] : "";
        const std::string b = i < expected.lines.size() ? expected.lines[i] : "";
        if (a != b) out += "\n  " + a + "  |  " + b;
    }
    return out;
}

// A fresh plan and the Planner's services answered for the user: scripted
// message boxes, file dialogs and password prompt, recorded help, warnings
// and desktop, settings in memory, today 15 June 2011, a data folder of its own.
struct PlannerDoubles {
    PlanDocument doc;
    Engine engine{doc};
    ScriptedPrompter prompter;
    RecordingHelpService help;
    RecordingWarningPresenter warnings{doc.app};
    ScriptedFileDialogs dialogs;
    InMemorySettingsStore settings;
    FixedClock clock{makeDate(2011, 6, 15)};
    ScriptedPasswordPrompter passwords;
    QTemporaryDir dataDir;
    RecordingDesktopLauncher launcher;
};

// A plan file as a user saved it: the default plan of someone born on
// 1 February 1961, "Retire Early", with 250,000 in taxable assets and what
// `fill` adds, projected and saved solved or unsolved. Returns the net
// retirement income it was saved with.
inline double writePlanFile(const std::string& path, const Clock& clock, bool solved,
                            const std::function<void(PlanDocument&)>& fill = {}) {
    class SilentFileHost final : public PlanFileHost {
    public:
        void showMessage(const std::string& text, MessageIcon) override { ADD_FAILURE() << text; }
        void setBusyPointer(bool) override {}
        void beep() override {}
        void finishPendingEdits() override {}
    };
    PlanDocument saved;
    Engine e(saved);
    loadDefaultTaxTables(saved);
    loadRiskArrays(saved.hist);
    saved.plan.birthDate = makeDate(1961, 2, 1);
    applyNewPlanDefaults(saved, clock.today(), [](float a) { return lifeExpectancyAge(a); });
    saved.app.versionText = "Desk Release 2011";
    saved.plan.planName = "Retire Early";
    saved.plan.taxableAssets = 250000;
    if (fill) fill(saved);
    e.st.preGrowth = 1 + saved.plan.preROI / 100;
    e.st.postGrowth = 1 + saved.plan.postROI / 100;
    e.st.deflator = static_cast<float>(1 / (1 + saved.plan.inflation / 100));
    EXPECT_TRUE(calcGoal(e));
    saved.app.planComplete = solved;
    saved.app.planPath = path;
    SilentFileHost host;
    EXPECT_TRUE(savePlan(e, host));
    return saved.plan.goalIncome;
}

class PlannerTest : public ::testing::Test, public PlannerDoubles {
public:
    FakeReport report;
    FakeGraph graph;
    FakeEventEditor editor;
    PlannerServices services{prompter, help,           warnings, dialogs,   settings, clock,
                             passwords, dataDir.path(), {},       &launcher, "",
                             {},        nullptr};
    std::unique_ptr<MainWindow> form;
    int exits = 0;

    // Starts the Planner as the program does, with these windows built.
    void start(const std::string& commandLine = "", bool withWindows = true) {
        if (withWindows) {
            services.windows.report = &report;
            services.windows.graph = &graph;
            services.windows.eventEditor = &editor;
        }
        form = std::make_unique<MainWindow>(engine, services);
        planner().files().setExitHandler([this] { ++exits; });
        form->load(commandLine);
    }

    Planner& planner() const { return form->planner(); }
    PlannerLink& link() const { return form->link(); }
    FileCommands& files() const { return planner().files(); }
    WindowCommands& commands() const { return planner().windowCommands(); }
    // A box, its spin, and the spin's value (ten times the box's).
    QLineEdit* box(BoxId id) const { return find<QLineEdit>(boxInfo(id).name); }
    QScrollBar* spin(BoxId id) const {
        const char* name = boxInfo(id).spin.name;
        return name == nullptr ? nullptr : find<QScrollBar>(name);
    }
    int spinValue(BoxId id) const {
        const QScrollBar* s = spin(id);
        return s == nullptr ? 0 : -s->value();  // the bar holds the value negated
    }
    double progressFill() const { return find<StatusStrip>("Label36")->progressFill(); }
    // A click on row `row` of the events list (-1: on no row).
    void clickListRow(int row) {
        auto* list = find<QListWidget>("List1");
        Q_EMIT list->itemClicked(list->item(row));
    }

    template <typename T>
    T* find(const char* name) const {
        T* w = form->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QPushButton* calc(int i) const { return find<QPushButton>(("Command1_" + std::to_string(i)).c_str()); }

    // The Calc buttons that show (hidden buttons keep their place in the layout).
    std::set<int> visibleCalcButtons() const {
        std::set<int> shown;
        for (int i = 0; i < kCalcButtonCount; ++i) {
            if (!calc(i)->isHidden()) shown.insert(i);
        }
        return shown;
    }
    std::string status() const { return find<QLabel>("Label16")->text().toStdString(); }
    QColor stripColor() const { return find<QWidget>("Label36")->palette().color(QPalette::Window); }

    // Types into a box and leaves it, as the user does.
    void enter(BoxId id, const std::string& text) { type(boxInfo(id).name, text); }
    // Where a part of a spin is drawn, as the style lays it out.
    static QRect spinPart(QScrollBar* bar, QStyle::SubControl part) {
        QStyleOptionSlider opt;
        opt.initFrom(bar);
        opt.orientation = bar->orientation();
        opt.minimum = bar->minimum();
        opt.maximum = bar->maximum();
        opt.sliderPosition = bar->sliderPosition();
        opt.sliderValue = bar->value();
        opt.singleStep = bar->singleStep();
        opt.pageStep = bar->pageStep();
        opt.upsideDown = bar->invertedAppearance();
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, bar);
    }
    // A text typed into a box, not yet left: the box holds it as the user's.
    static void typeText(QLineEdit* box, const std::string& text) {
        box->setText(QString::fromStdString(text));
        box->setModified(true);
    }
    // Leaves a box with the text it holds.
    void leave(BoxId id) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box(id), &out);
    }

    // The same by the box's objectName: the text typed, then the keyboard
    // focus leaving the box.
    void type(const char* boxName, const std::string& text) {
        QLineEdit* box = find<QLineEdit>(boxName);
        typeText(box, text);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &out);
    }
    // A check box or option button set as a click would set it.
    void setChecked(const char* name, bool on) { find<QAbstractButton>(name)->setChecked(on); }
    // A click on a button, or on a clickable label or caption text.
    void click(const char* name) {
        if (auto* button = form->findChild<QAbstractButton*>(name)) {
            button->click();
            return;
        }
        mouseClick(find<QWidget>(name), QPointF(2, 2));
    }
    // The left button pressed and released at `at` in widget w.
    static void mouseClick(QWidget* w, const QPointF& at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
        QCoreApplication::sendEvent(w, &release);
    }

    // The Planner with the default plan of a person born on 1 March 1966,
    // started as after an earlier run of this version (no first-run prompt)
    // and past its cover screen.
    void startUncovered() {
        settings.saveSetting(kAppName, kSettingsSection, "Version", "Desk Release 2011");
        doc.plan.birthDate = makeDate(1966, 3, 1);
        start();
        planner().uncover();
    }
    // A menu command or toolbar button.
    void trigger(const char* actionName) { find<QAction>(actionName)->trigger(); }

    // What the Planner shows: every box, every option and check box, the
    // status strip and its colour, the age and the plan date.
    ShownPlan shownPlan() const { return shownOn(*form); }
    static ShownPlan shownOn(const QWidget& planner) {
        const auto child = [&planner](const char* name) {
            QWidget* w = planner.findChild<QWidget*>(name);
            EXPECT_NE(w, nullptr) << name;
            return w;
        };
        std::vector<std::string> shown;
        for (const char* name :
             {"nameTxt", "goalNWTxt", "retAgeTxt", "preROITxt", "TDContribTxt", "TContribTxt", "TFContribTxt",
              "goalIncomeTxt", "distStartTxt", "deathTxt", "endAssetsTxt", "postROITxt", "postAdjIncomeTxt",
              "preTaxRateTxt", "postTaxRateTxt", "SSAgeTxt", "SSIncomeTxt", "rothContribTxt", "TDAssetsTxt",
              "TAssetsTxt", "TFAssetsTxt", "inflationTxt"}) {
            const auto* box = static_cast<QLineEdit*>(child(name));
            shown.push_back(std::string(name) + "=" + box->text().toStdString() +
                            (box->isEnabled() ? "" : " (off)"));
        }
        for (const char* name : {"OptionSingle", "OptionJoint", "OptionHoH", "OptionConsume", "OptionPreserve",
                                 "OptionTodayDollars", "OptionFutureDollars", "PreToggle", "postToggle",
                                 "slaveDistribChk", "Check1"}) {
            shown.push_back(std::string(name) + "=" +
                            (static_cast<QAbstractButton*>(child(name))->isChecked() ? "1" : "0"));
        }
        shown.push_back("status=" + static_cast<QLabel*>(child("Label16"))->text().toStdString() + " " +
                        child("Label36")->palette().color(QPalette::Window).name().toStdString());
        shown.push_back("age=" + static_cast<QLabel*>(child("ageLabel"))->text().toStdString());
        shown.push_back("date=" + static_cast<QLabel*>(child("dateLabel"))->text().toStdString());
        return ShownPlan{shown};
    }

    // One Financial Event of every kind: generic and per category, a period
    // and a point in time, from the retirement age and the distribution start
    // age, to death, taxed, with penalty, in future dollars, each inflation
    // type, and one disabled. The list on the Planner shows them.
    void addEventsOfEveryKind() {
        FinancialEvents& ev = doc.events;
        const Date start = makeDate(2015, 7, 1);
        auto add = [&ev](EventFields f) { ASSERT_TRUE(ev.appendEvent(f)); };
        EventFields generic{"Inheritance", 50000, 0, 0, 0, start, start, false, false, false, false, false, 0, 0,
                            "from an aunt"};
        add(generic);
        EventFields college{"College", 0, 0, -12000, 0, makeDate(2018, 9, 1), makeDate(2022, 6, 1), true, false,
                            false, false, false, 1, 1.5, ""};
        add(college);
        EventFields pension{"Pension", 0, 0, 8000, 0, kRetirementAgeDate, makeDate(2040, 1, 1), true, true, false,
                            true, false, 0, 0, ""};
        add(pension);
        EventFields annuity{"Annuity", 0, 6000, 0, 0, kDistStartAgeDate, makeDate(2045, 1, 1), false, true, false,
                            false, true, 2, 2.25, ""};
        add(annuity);
        EventFields early{"Early withdrawal", 0, -5000, 0, -2000, makeDate(2016, 1, 1), makeDate(2019, 1, 1), false,
                          true, true, false, false, 0, 0, ""};
        add(early);
        EventFields off{"Boat", -30000, 0, 0, 0, makeDate(2020, 4, 1), makeDate(2020, 4, 1), false, false, false,
                        false, false, 0, 0, ""};
        add(off);
        ev.evOff[ev.eventCount] = true;
        link().initFields();
    }
};



}  // namespace kv::test
