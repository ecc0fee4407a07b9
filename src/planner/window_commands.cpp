/*
 * Runs the Planner's window commands through the windows and services the Planner holds. Each
 * command fetches its target from planner_.services(), returns at once when that window or service
 * is absent, and otherwise shows it, some with the busy pointer or the Planner's busy state around
 * the call. The About box is built on first use and kept in about_. The table update answers
 * through the prompter and marks the plan unsolved when the tax table year changed.
 */
#include "planner/window_commands.h"

#include <QCoreApplication>

#include "model/plan_document.h"
#include "planner/about_box.h"
#include "planner/planner.h"
#include "planner/planner_hosts.h"
#include "planner/planner_services.h"
#include "planner/rules/planner_rules.h"
#include "platform/desktop_launcher.h"
#include "platform/help_service.h"
#include "platform/prompter.h"
#include "platform/window_routines.h"

namespace kv {

WindowCommands::WindowCommands(Planner& planner) : planner_(planner) {}

void WindowCommands::showInterview() {
    InterviewWindow* interview = planner_.services().windows.interview;
    if (interview == nullptr) return;
    // The busy pointer is on only while show runs and is cleared once it returns.
    planner_.busyPointer().set(true);
    interview->show();  // modeless, in its normal window state
    planner_.busyPointer().set(false);
}

void WindowCommands::showSettings() { showCalculator(planner_.services().windows.algSettings, false); }

void WindowCommands::showClientDetail() {
    ClientDetailWindow* details = planner_.services().windows.clientDetail;
    if (details == nullptr) return;
    // setClient comes before show so the window opens on the plan's client; showConsultantDetail
    // picks the adviser's details the same way.
    details->setClient();
    details->show();
}

void WindowCommands::showConsultantDetail() {
    ClientDetailWindow* details = planner_.services().windows.clientDetail;
    if (details == nullptr) return;
    details->setCompany();
    details->show();
}

// hourglass decides whether the busy pointer wraps the show; showSettings passes false.
void WindowCommands::showCalculator(PlannerWindow* calculator, bool hourglass) {
    if (calculator == nullptr) return;
    if (hourglass) planner_.busyPointer().set(true);
    calculator->show();
    if (hourglass) planner_.busyPointer().set(false);
}

void WindowCommands::showBusy(PlannerWindow* window) {
    if (window == nullptr) return;
    // Uses the Planner's own busy state rather than just the pointer, so its commands are disabled
    // while the window shows.
    planner_.setBusy(true);
    window->show();
    planner_.setBusy(false);
}

void WindowCommands::showPieChart() {
    if (PlannerWindow* pie = planner_.services().windows.pieChart) pie->show();
}

void WindowCommands::sendF1() { planner_.services().help.showTopic(planner_.helpContext()); }

void WindowCommands::showHelpContents() {
    // The context is set before sendF1 because sendF1 opens whatever topic the current context
    // names.
    planner_.setHelpContext(1);
    sendF1();
    QCoreApplication::processEvents();
}

void WindowCommands::showAbout() {
    // Built on the first call only; its text and web-site button are fixed then, and later calls
    // show the same box again.
    if (about_ == nullptr) {
        about_ = new AboutBox(aboutText(planner_.doc().app.versionText, planner_.services().websiteAddress),
                              !planner_.services().websiteAddress.empty(), *planner_.window());
        // The box itself is the connection's context, so the connection ends with the box.
        QObject::connect(about_, &AboutBox::websiteClicked, about_, [this] { openWebsite(); });
        planner_.centerPopup(*about_);
    }
    showInFront(about_);
}

void WindowCommands::openWebsite() { planner_.openWebPage(planner_.services().websiteAddress); }

void WindowCommands::startDesktopCalculator() {
    // The first of the desktops' calculators found on the PATH.
    DesktopLauncher* launcher = planner_.services().launcher;
    // With no launcher, or when no calculator starts, the message below is shown.
    if (launcher != nullptr && startFirstProgramFound(*launcher, desktopCalculators())) return;
    planner_.services().prompter.tell("No calculator available", PromptIcon::Exclamation);
}

TableUpdateOutcome WindowCommands::updateTables() {
    PlannerServices& sv = planner_.services();
    // The command is disabled without these; the file must never land in
    // whatever folder the program happens to run in.
    if (sv.tablesDownloader == nullptr || sv.dataFolder.isEmpty()) return TableUpdateOutcome::Unavailable;
    PlanDocument& doc = planner_.doc();
    // Read before the update so that a change of tax table year can be seen afterwards.
    const int yearBefore = doc.tax.taxTableYear;
    const TableUpdateOutcome outcome = kv::updateTables(
        doc, sv.dataFolder.toStdString(), {sv.settings, sv.clock, *sv.tablesDownloader, planner_.updateHost()});
    // Asked for by the user, the update always answers, also when there is
    // nothing to fetch.
    if (outcome == TableUpdateOutcome::NotDue || outcome == TableUpdateOutcome::TablesCurrent) {
        sv.prompter.tell(tablesCurrentText(doc.tax.taxTableYear), PromptIcon::Information);
    }
    // Under other tables the numbers on the panel no longer fit together.
    if (doc.tax.taxTableYear != yearBefore) planner_.setCalc(-1);
    return outcome;
}

}  // namespace kv
