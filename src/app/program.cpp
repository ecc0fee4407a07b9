/*
 * Builds the Planner and the windows around it, then hands the Planner all of them. The MainWindow
 * comes first. Then come the host adapters, which forward window requests to its link. The
 * calculators, graph and pie charts are built at once. The picture output, event editor, settings,
 * report, client details, Interview and new-plan screen are wrapped in builders that run on first
 * use. Each window gets a prompter from prompterFor; its owner lambda is only called when a box
 * opens, so it may name a window not yet built. The destructor takes the windows back from the
 * Planner before tearing them down, the Planner last.
 */
#include "app/program.h"

#include "app/window_hosts.h"
#include "app/window_prompter.h"
#include "app/windows_on_first_use.h"
#include "calculators/loan_calc_window.h"
#include "calculators/roi_calc_window.h"
#include "calculators/sepp_calc_window.h"
#include "calculators/ss_calc_window.h"
#include "charts/charts_picture_output.h"
#include "charts/graph_window.h"
#include "charts/pie_chart_window.h"
#include "editors/alg_settings_window.h"
#include "editors/event_dialog.h"
#include "engine/engine.h"
#include "interview/interview_window.h"
#include "interview/new_plan_dialog.h"
#include "planner/main_window.h"
#include "planner/planner.h"
#include "planner/planner_services.h"
#include "platform/desktop_launcher.h"
#include "platform/outside_pages.h"
#include "reports/client_detail_window.h"
#include "reports/preview_window.h"
#include "reports/report_window.h"

namespace kv {

namespace {

// A desktop without programs or a browser, for services that name none.
class NoDesktop final : public DesktopLauncher {
public:
    // Gives an empty path and false from every call, so each caller sees a launch that could not
    // happen instead of reaching a null launcher.
    std::string findProgram(const std::string&) override { return {}; }
    bool startProgram(const std::string&, const std::vector<std::string>&) override { return false; }
    bool openUrl(const std::string&) override { return false; }
};

}  // namespace

Program::Program(Engine& engine, ProgramServices& services) : engine_(engine), sv_(services) {
    PlannerServices& ps = sv_.planner;
    PlanDocument& doc = engine_.doc;

    // The Planner first: every window reaches it through its link, and it is
    // the parent the windows are centred over.
    ps.windows = {};
    // The MainWindow must exist before the hosts below, which keep references to its link, and
    // before the first prompterFor call, since each WindowPrompter falls back to planner_.get().
    planner_ = std::make_unique<MainWindow>(engine_, ps);
    PlannerLink& link = planner_->link();
    QWidget* plannerWindow = planner_.get();

    // The windows built on first use: each builder runs once, when the
    // window is first needed, with the seams and message boxes made here.
    // The print path's messages stand over the window being printed.
    Prompter* pictureBoxes = &prompterFor([this] {
        // Until the picture output is built, built() gives null, and its boxes stand over the open
        // modal dialog or the Planner instead.
        const ChartsPictureOutput* output = picture_->built();
        return output != nullptr ? output->window() : nullptr;
    });
    // The builder keeps pictureBoxes as a pointer; the prompter lives in prompters_, declared
    // before picture_ and so destroyed after it, or is the shared test prompter.
    picture_ = std::make_unique<PictureOnFirstUse>([this, pictureBoxes] {
        return std::make_unique<ChartsPictureOutput>(sv_.printDialogs, *pictureBoxes, sv_.pictureSettleMilliseconds);
    });
    // Each host forwards to the same link; the reports and charts hosts also read the document to
    // know which dollar option is showing.
    editorHost_ = std::make_unique<EditorPlannerHost>(link);
    settingsHost_ = std::make_unique<SettingsPlannerHost>(link);
    calculatorHost_ = std::make_unique<CalculatorPlannerHost>(link, ps.help);
    transferHost_ = std::make_unique<TransferPlannerHost>(link);
    reportsHost_ = std::make_unique<ReportsPlannerHost>(link, doc);
    chartsHost_ = std::make_unique<ChartsPlannerHost>(link, doc);

    // The calculators and the charts load their windows on first use.
    loanCalc_ = std::make_unique<LoanCalculatorWindow>(
        prompterFor([this] { return loanCalc_->form(); }), *calculatorHost_, plannerWindow);
    // The owner lambda reads seppCalc_ only when a box opens, by which time the make_unique result
    // has been stored.
    seppCalc_ = std::make_unique<SeppCalculatorWindow>(
        engine_, prompterFor([this] { return seppCalc_->form(); }), *calculatorHost_, plannerWindow);
    // ssTables_ is a member, so the same tables reach this calculator and, later, the Interview.
    ssCalc_ = std::make_unique<SsCalculatorWindow>(doc, ssTables_, prompterFor([this] { return ssCalc_->form(); }),
                                                   *calculatorHost_, plannerWindow);
    // The picture wrapper is passed, not its output, so passing it builds nothing.
    pieChart_ = std::make_unique<PieChartWindow>(engine_, *chartsHost_, picture_.get(), plannerWindow);
    // The pie charts must already exist here, since the ROI calculator is handed pieChart_.get().
    roiCalc_ = std::make_unique<RoiCalculatorWindow>(engine_, prompterFor([this] {
                                                         return static_cast<QWidget*>(roiCalc_->form());
                                                     }),
                                                     *calculatorHost_, picture_.get(), pieChart_.get(), plannerWindow);

    // The event editor, with the calculators its wizard shows modally.
    Prompter* editorBoxes = &prompterFor([this] { return static_cast<QWidget*>(eventEditor_->built()); });
    // The editor's builder reads loanCalc_ and seppCalc_ when it runs; both are built eagerly
    // above, so they are never null then.
    eventEditor_ = std::make_unique<EventEditorOnFirstUse>([this, editorBoxes, plannerWindow] {
        PlannerServices& ps = sv_.planner;
        EventEditorServices editor{engine_.doc,     *editorBoxes,     ps.help,     ps.clock, *editorHost_,
                                   loanCalc_.get(), seppCalc_.get(), &launcher()};
        // The reverse-mortgage address is set after the aggregate is filled, on the copy handed to
        // the EventDialog.
        editor.reverseMortgageAddress = reverseMortgagePageAddress();
        return std::make_unique<EventDialog>(editor, plannerWindow);
    });

    // The graph takes the editor's wrapper, which is why eventEditor_ is created before graph_.
    graph_ = std::make_unique<GraphWindow>(
        GraphWindowServices{engine_, *chartsHost_, ps.settings,
                            prompterFor([this] { return static_cast<QWidget*>(graph_->form()); }), ps.help,
                            eventEditor_.get(), picture_.get()},
        plannerWindow);

    Prompter* settingsBoxes = &prompterFor([this] { return static_cast<QWidget*>(algSettings_->built()); });
    // Algorithm Settings gets the 72(t) calculator and the date prompt; a null datePrompt is
    // passed through as it is.
    algSettings_ = std::make_unique<AlgSettingsOnFirstUse>([this, settingsBoxes, plannerWindow] {
        return std::make_unique<AlgSettings>(engine_, *settingsBoxes, *settingsHost_, sv_.planner.help, launcher(),
                                             seppCalc_.get(), sv_.datePrompt, plannerWindow);
    });

    // The report and the client details, which the report options open.
    Prompter& reportBoxes = prompterFor([this] { return static_cast<QWidget*>(report_->built()); });
    // Preview boxes stand over the report's preview once the report is built; before that the
    // lambda gives null and the usual fallback applies.
    Prompter& previewBoxes = prompterFor([this] {
        const ReportForm* report = report_->built();
        return report != nullptr ? static_cast<QWidget*>(report->preview()) : nullptr;
    });
    // The services are kept in a member rather than a local because the report's builder
    // dereferences them later, at first use.
    reportServices_ = std::make_unique<ReportServices>(ReportServices{
        engine_, *reportsHost_, reportBoxes, previewBoxes, ps.help, ps.fileDialogs, ps.settings, ps.clock,
        sv_.reportPrintDialog, sv_.reportFolder});
    clientDetail_ = std::make_unique<ClientDetailOnFirstUse>(doc, [this, plannerWindow] {
        return std::make_unique<ClientDetailDialog>(engine_.doc, sv_.planner.settings, sv_.planner.help,
                                                    *reportsHost_, plannerWindow);
    });
    // Calling window() on the client-detail wrapper means building the report also builds the
    // client details when they are not built yet.
    report_ = std::make_unique<ReportOnFirstUse>([this, plannerWindow] {
        return std::make_unique<ReportForm>(*reportServices_, &clientDetail_->window(), plannerWindow);
    });

    // The Interview is a window of its own beside the Planner (centred over
    // it, not owned by it); the new-plan screen is modal.
    Prompter* interviewBoxes = &prompterFor([this] { return static_cast<QWidget*>(interview_->built()); });
    // The Interview shares the editor wrapper and ssTables_ with the other windows, and gets its
    // planner after construction rather than as a Qt parent.
    interview_ = std::make_unique<InterviewOnFirstUse>([this, interviewBoxes, plannerWindow] {
        PlannerServices& ps = sv_.planner;
        InterviewServices interview{*interviewBoxes,
                                    ps.help,
                                    ps.fileDialogs,
                                    ps.clock,
                                    *transferHost_,
                                    eventEditor_.get(),
                                    &ssTables_,
                                    &launcher(),
                                    ssCalculatorAddress()};
        auto form = std::make_unique<InterviewForm>(engine_, std::move(interview));
        form->setPlanner(plannerWindow);
        return form;
    });
    Prompter* newPlanBoxes = &prompterFor([this] { return static_cast<QWidget*>(newPlanScreen_->built()); });
    // The new-plan screen likewise gets the Planner with setPlanner after it is made, not through
    // its constructor.
    newPlanScreen_ = std::make_unique<NewPlanScreenOnFirstUse>([this, newPlanBoxes, plannerWindow] {
        auto screen = std::make_unique<NewPlanDialog>(sv_.planner.clock, *newPlanBoxes, sv_.planner.help);
        screen->setPlanner(plannerWindow);
        return screen;
    });

    // The set is filled only after every wrapper and window exists, so the Planner never receives
    // a null entry from here.
    windows_.eventEditor = eventEditor_.get();
    windows_.algSettings = algSettings_.get();
    windows_.interview = interview_.get();
    windows_.newPlanScreen = newPlanScreen_.get();
    windows_.report = report_.get();
    windows_.clientDetail = clientDetail_.get();
    windows_.graph = graph_.get();
    windows_.pieChart = pieChart_.get();
    windows_.roiCalc = roiCalc_.get();
    windows_.loanCalc = loanCalc_.get();
    windows_.seppCalc = seppCalc_.get();
    windows_.ssCalc = ssCalc_.get();
    windows_.picture = picture_.get();
    // windows_ keeps a copy, so windows() returns the same set the Planner holds.
    planner_->planner().setWindows(windows_);
}

Program::~Program() {
    // Nothing the Planner does while the windows go may reach one that is
    // gone; the windows go before the Planner they reach through their link.
    planner_->planner().setWindows({});
    // Each window goes before any window it was handed: the Interview and graph before the event
    // editor, the report before the client details, and the ROI calculator before the pie charts.
    // The editor and settings go before the calculators.
    newPlanScreen_->destroy();
    interview_->destroy();
    report_->destroy();
    clientDetail_->destroy();
    algSettings_->destroy();
    graph_.reset();
    eventEditor_->destroy();
    roiCalc_.reset();
    pieChart_.reset();
    ssCalc_.reset();
    seppCalc_.reset();
    loanCalc_.reset();
    // The Planner goes last, because every host and window reaches it through its link.
    planner_.reset();
}

// Each of these accessors builds its window through the wrapper when it was not built yet.
EventDialog& Program::eventEditor() { return eventEditor_->window(); }
AlgSettings& Program::algSettings() { return algSettings_->window(); }
InterviewForm& Program::interview() { return interview_->window(); }
NewPlanDialog& Program::newPlanScreen() { return newPlanScreen_->window(); }
ReportForm& Program::report() { return report_->window(); }
ClientDetailDialog& Program::clientDetail() { return clientDetail_->window(); }
ChartsPictureOutput& Program::picture() { return picture_->window(); }

void Program::load(const std::string& commandLine) { planner_->load(commandLine); }

// With windowsPrompter set, `owner` is dropped and every window shares one prompter. Otherwise the
// new WindowPrompter is owned by prompters_. The returned reference stays valid when the vector
// grows, since only the unique_ptrs move.
Prompter& Program::prompterFor(std::function<QWidget*()> owner) {
    if (sv_.windowsPrompter != nullptr) return *sv_.windowsPrompter;
    prompters_.push_back(std::make_unique<WindowPrompter>(std::move(owner), planner_.get()));
    return *prompters_.back();
}

DesktopLauncher& Program::launcher() {
    if (sv_.planner.launcher != nullptr) return *sv_.planner.launcher;
    // The fallback is made once, on first need, and reused by later calls.
    if (!noLauncher_) noLauncher_ = std::make_unique<NoDesktop>();
    return *noLauncher_;
}

}  // namespace kv
