/*
 * Builds the Planner's menus and toolbar. Every command is a QAction named after its menu entry
 * and found again with findChild on the window. Each toolbar button is a separate action whose
 * triggered signal triggers the menu action, so a handler attached with onCommand runs from either
 * place. The toolbar does not follow the menu actions' enabled state on its own, so
 * showAvailability and setGraphAndReportEnabled copy it onto buttons_, which is indexed by toolbar
 * position. The menus must be built before the toolbar, because the toolbar connects to the menu
 * actions by name.
 */
#include "planner/command_bar.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "planner/seams.h"

namespace kv {

namespace {

// The menu command each toolbar position runs (positions 4, 6, 10 and 13 separate the groups).
constexpr const char* kButtonCommands[15] = {nullptr,       "mnuNew",     "mnuOpen", "mnuSave",      nullptr,
                                             "mnuPrint",    nullptr,      "mnuInterview", "mnuROICalc", "mnuSettings",
                                             nullptr,       "mnuGraph",   "mnuReport", nullptr,     "mnuHelpHelp"};

}  // namespace

CommandBar::CommandBar(QMainWindow& window, const std::string& websiteAddress) : QObject(&window) {
    setObjectName("commandBar");
    buildMenus(window, websiteAddress);
    buildToolbar(window);
}

// The search runs recursively over the window's children and yields nullptr for an unknown name.
// Most callers use the result directly, so a name must be one that buildMenus creates.
QAction* CommandBar::command(const char* name) const { return parent()->findChild<QAction*>(name); }

bool CommandBar::enabled(const char* name) const {
    const QAction* a = command(name);
    return a != nullptr && a->isEnabled();
}

void CommandBar::buildMenus(QMainWindow& window, const std::string& websiteAddress) {
    // The object name set here is what command() later finds the action by.
    auto add = [](QMenu* menu, const char* text, const char* name) {
        QAction* a = menu->addAction(QString::fromUtf8(text));
        a->setObjectName(name);
        return a;
    };
    QMenuBar* bar = window.menuBar();
    file_ = bar->addMenu("&File");
    file_->setObjectName("mnuFile");
    add(file_, "&New", "mnuNew");
    add(file_, "&Open...", "mnuOpen");
    file_->addSeparator();
    add(file_, "&Save", "mnuSave");
    add(file_, "Save &As...", "mnuSaveAs");
    file_->addSeparator();
    // The Import and Export entries and their separator are hidden but still exist, so
    // showAvailability can still set their enabled state.
    add(file_, "&Import Assets...", "mnuImport")->setVisible(false);
    add(file_, "&Export Assets...", "mnuExport")->setVisible(false);
    file_->addSeparator()->setVisible(false);
    add(file_, "&Print...", "mnuPrint");
    add(file_, "E&xit", "mnuExit");

    details_ = bar->addMenu("&Details");
    details_->setObjectName("mnuDetails");
    add(details_, "&Interview...", "mnuInterview");
    add(details_, "&ROI Calculator...", "mnuROICalc");
    add(details_, "&Loan Calculator...", "mnuLoanCalc");
    add(details_, "&72(t) Calculator...", "mnuSeppCalc");
    add(details_, "&Social Security Calculator...", "mnuSSCalc");
    add(details_, "Ca&lculator...", "mnuCalc");
    add(details_, "&Algorithm Settings...", "mnuSettings");
    add(details_, "Client &Detail...", "mnuClient")->setVisible(false);
    add(details_, "&Consultant Detail...", "mnuInfo")->setVisible(false);

    reports_ = bar->addMenu("&Reports");
    reports_->setObjectName("mnuData");
    add(reports_, "&Report...", "mnuReport");
    add(reports_, "&Graph...", "mnuGraph");
    add(reports_, "&Pie Chart...", "mnuPieChart");

    help_ = bar->addMenu("&Help");
    help_->setObjectName("mnuHelp");
    add(help_, "&Contents...", "mnuHelpHelp");
    // Newer tax tables and historical averages, fetched from the maker's server.
    add(help_, "&Update IRS Tables...", "mnuUpdate");
    add(help_, "&About Kestrelvane...", "mnuAbout");
    // The web-site entry shows the address itself; without one it stays hidden.
    QAction* website = add(help_, "", "mnuWebsite");
    // Set after creation from the address itself: the entry's text is the web-site address.
    website->setText(QString::fromStdString(websiteAddress));
    website->setVisible(!websiteAddress.empty());
}

void CommandBar::buildToolbar(QMainWindow& window) {
    toolbar_ = new QToolBar(&window);
    toolbar_->setObjectName("Toolbar1");
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setIconSize(QSize(20, 20));
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    window.addToolBar(Qt::TopToolBarArea, toolbar_);

    QStyle* st = window.style();
    struct Button {
        int position;
        const char* tip;
        QStyle::StandardPixmap icon;
    };
    const Button buttons[] = {
        {1, "New Plan", QStyle::SP_FileIcon},
        {2, "Open Plan", QStyle::SP_DialogOpenButton},
        {3, "Save Plan", QStyle::SP_DialogSaveButton},
        {5, "Print this Page", QStyle::SP_FileDialogDetailedView},
        {7, "Interview", QStyle::SP_FileDialogContentsView},
        {8, "Calculators", QStyle::SP_ComputerIcon},
        {9, "Algorithm Settings", QStyle::SP_FileDialogListView},
        {11, "Graphs", QStyle::SP_DesktopIcon},
        {12, "Report", QStyle::SP_FileDialogInfoView},
        {14, "Help", QStyle::SP_MessageBoxQuestion},
    };
    // Walks positions 1 to 14, and any gap before a button's position becomes a separator. After
    // Save (3) position is 4, so Print (5) first gets one separator and position becomes 5. This
    // yields separators at 4, 6, 10 and 13, matching the null entries of kButtonCommands.
    int position = 1;
    for (const Button& b : buttons) {
        while (position < b.position) {
            toolbar_->addSeparator();
            ++position;
        }
        auto* a = new QAction(st->standardIcon(b.icon), QString::fromUtf8(b.tip), toolbar_);
        a->setObjectName(QString("Toolbar1_%1").arg(b.position));
        a->setToolTip(QString::fromUtf8(b.tip));
        // kButtonCommands maps the position to its menu command. For example, position 8 triggers
        // mnuROICalc, and position 11 triggers mnuGraph.
        connect(a, &QAction::triggered, command(kButtonCommands[b.position]), &QAction::trigger);
        toolbar_->addAction(a);
        // Entries 0, 4, 6, 10 and 13 of buttons_ stay null.
        buttons_[static_cast<std::size_t>(b.position)] = a;
        ++position;
    }
    // The two drop-downs, found by their tags.
    auto dropDown = [this](int at, const char* tag,
                           std::initializer_list<std::pair<const char*, const char*>> entries) {
        // Each drop-down entry triggers its menu command and mirrors that command's enabled state.
        // The initial setEnabled is needed because enabledChanged reports only later changes.
        auto* menu = new QMenu(toolbar_);
        menu->setObjectName(tag);
        for (const auto& [text, name] : entries) {
            QAction* target = command(name);
            QAction* a = menu->addAction(QString::fromUtf8(text));
            a->setObjectName(QString("%1_%2").arg(tag, name));
            connect(a, &QAction::triggered, target, &QAction::trigger);
            connect(target, &QAction::enabledChanged, a, &QAction::setEnabled);
            a->setEnabled(target->isEnabled());
        }
        // widgetForAction returns the button the toolbar built for the action. If it is not a
        // QToolButton, no drop-down is attached. MenuButtonPopup makes a click on the button run
        // its own command, while the arrow opens the menu.
        auto* button = qobject_cast<QToolButton*>(toolbar_->widgetForAction(buttons_[static_cast<std::size_t>(at)]));
        if (button != nullptr) {
            button->setObjectName(QString("Toolbar1_%1_button").arg(at));
            button->setMenu(menu);
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
    };
    // Position 8 is Calculators and position 11 is Graphs, both set up as buttons in the loop
    // above.
    dropDown(8, "calc",
             {{"ROI Calculator", "mnuROICalc"},
              {"Loan Calculator", "mnuLoanCalc"},
              {"72(t) Calculator", "mnuSeppCalc"},
              {"Social Security Calculator", "mnuSSCalc"},
              {"Calculator", "mnuCalc"}});
    dropDown(11, "graph", {{"Graph", "mnuGraph"}, {"Pie Chart", "mnuPieChart"}});
}

void CommandBar::showCoverMode(bool cover) {
    // In cover mode Help is hidden but stays enabled. Leaving cover mode shows and re-enables all
    // four menus.
    toolbar_->setVisible(!cover);
    for (QMenu* m : {help_, file_, details_, reports_}) m->menuAction()->setVisible(!cover);
    for (QMenu* m : {file_, details_, reports_}) m->menuAction()->setEnabled(!cover);
}

void CommandBar::setBusy(bool busy) {
    // Help stays usable while busy. Disabling the toolbar as a whole leaves each button's own
    // enabled flag as it was, so ending the busy state restores them.
    for (QMenu* m : {file_, details_, reports_}) m->menuAction()->setEnabled(!busy);
    toolbar_->setEnabled(!busy);
}

void CommandBar::setGraphAndReportEnabled(bool graph, bool report) {
    // Both the buttons and the menu commands are set, because the buttons do not follow the
    // commands by themselves.
    buttons_[11]->setEnabled(graph);
    buttons_[12]->setEnabled(report);
    command("mnuGraph")->setEnabled(graph);
    command("mnuReport")->setEnabled(report);
}

void CommandBar::showAvailability(const NeighbourWindows& w, bool tablesUpdateAvailable) {
    // command(name) must exist for every name passed here.
    auto set = [this](const char* name, bool available) { command(name)->setEnabled(available); };
    set("mnuNew", w.newPlanScreen != nullptr);
    set("mnuPrint", w.picture != nullptr);
    set("mnuImport", true);
    set("mnuExport", true);
    set("mnuInterview", w.interview != nullptr);
    set("mnuROICalc", w.roiCalc != nullptr);
    set("mnuLoanCalc", w.loanCalc != nullptr);
    set("mnuSeppCalc", w.seppCalc != nullptr);
    set("mnuSSCalc", w.ssCalc != nullptr);
    set("mnuSettings", w.algSettings != nullptr);
    set("mnuClient", w.clientDetail != nullptr);
    set("mnuInfo", w.clientDetail != nullptr);
    set("mnuPieChart", w.pieChart != nullptr);
    set("mnuUpdate", tablesUpdateAvailable);
    // Graph and Report also follow the solved state.
    if (w.graph == nullptr) set("mnuGraph", false);
    // These are only ever switched off here. When the window exists, the state from
    // setGraphAndReportEnabled stands.
    if (w.report == nullptr) set("mnuReport", false);
    // These buttons copy their menu command's state. Open (2) and Help (14) are not changed here,
    // and Calculators (8) is handled below.
    for (int pos : {1, 3, 5, 7, 9, 11, 12}) {
        buttons_[static_cast<std::size_t>(pos)]->setEnabled(command(kButtonCommands[pos])->isEnabled());
    }
    // Calculators: the button itself opens the ROI calculator. Its drop-down
    // also holds the desktop's calculator, which is always offered, so the
    // button stays enabled; without the ROI calculator a click on it opens
    // the drop-down instead.
    buttons_[8]->setEnabled(true);
    if (auto* button = qobject_cast<QToolButton*>(toolbar_->widgetForAction(buttons_[8]))) {
        // InstantPopup makes a click anywhere on the button open the drop-down instead of running
        // mnuROICalc.
        button->setPopupMode(w.roiCalc != nullptr ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
    }
}

}  // namespace kv
