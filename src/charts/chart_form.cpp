#include "charts/chart_form.h"

#include <QCloseEvent>
#include <QEvent>

#include <algorithm>

#include "platform/activation_steps.h"

namespace kv {

ChartForm::ChartForm(QWidget* parent) : QWidget(parent, Qt::Window) {}

void ChartForm::enterWindow() {
    // Windows the user left before coming here give back first.
    runActivationSteps();
    if (entered_ || unloading_) return;
    entered_ = true;
    windowEntered();
}

void ChartForm::leaveWindow() {
    // A coming here not yet handled is handled first, so that all is given back.
    runActivationSteps();
    if (!entered_) return;
    entered_ = false;
    windowLeft();
}

void ChartForm::unload() {
    if (unloading_) return;
    leaveWindow();
    unloading_ = true;
    unloadSteps();
    hide();
    if (unloadHandler_) unloadHandler_();
}

void ChartForm::printThrough(PictureOutput* output, std::string offeredName,
                             std::string (*target)(const std::string&)) {
    if (output == nullptr) return;
    const QPointer<ChartForm> self(this);
    const OwnDialogScope own(*this);
    std::string path = std::move(offeredName);
    int copies = 1;
    if (!output->choosePrintTarget(this, path, copies) || self == nullptr) return;
    printFriendly(true);
    if (!path.empty()) {
        output->printOrSaveForm(this, target(path));
    } else {
        // Each copy is a print job of its own; the dialog offers at most 999.
        for (int i = 0; i < std::clamp(copies, 1, 999) && self != nullptr; ++i) {
            output->printOrSaveForm(this, "");
        }
    }
    // The window may have been closed while its picture was taken.
    if (self != nullptr) printFriendly(false);
}

void ChartForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || ownDialogs_ > 0 || unloading_) return;
    // The state at delivery counts, not the event: a move to one of the
    // window's own boxes and back may arrive after the box closed. Coming
    // and leaving may recalculate the plan: they run once the change has
    // been delivered.
    afterActivationChange(*this, isActiveWindow(), [this](bool active) {
        if (active) {
            enterWindow();
        } else {
            leaveWindow();
        }
    });
}

void ChartForm::closeEvent(QCloseEvent* event) {
    event->accept();
    unload();
}

}  // namespace kv
