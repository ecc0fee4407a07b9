// The Planner as the host of the engine and of the plan files.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "planner/form1.h"
#include "platform/prompter.h"
#include "platform/warn_window.h"

namespace kv {

namespace {

// Translates the engine's box enumerator into the form's enumerator of the same name. A value that
// no case names falls back to goalNWTxt, so the caller always gets a box.
BoxId boxOf(PlannerBox box) {
    switch (box) {
        case PlannerBox::goalNWTxt: return BoxId::goalNWTxt;
        case PlannerBox::retAgeTxt: return BoxId::retAgeTxt;
        case PlannerBox::preROITxt: return BoxId::preROITxt;
        case PlannerBox::TDContribTxt: return BoxId::TDContribTxt;
        case PlannerBox::TContribTxt: return BoxId::TContribTxt;
        case PlannerBox::TFContribTxt: return BoxId::TFContribTxt;
        case PlannerBox::postROITxt: return BoxId::postROITxt;
        case PlannerBox::postAdjIncomeTxt: return BoxId::postAdjIncomeTxt;
        case PlannerBox::deathTxt: return BoxId::deathTxt;
        case PlannerBox::distStartTxt: return BoxId::distStartTxt;
        case PlannerBox::goalIncomeTxt: return BoxId::goalIncomeTxt;
        case PlannerBox::endAssetsTxt: return BoxId::endAssetsTxt;
    }
    return BoxId::goalNWTxt;
}

// Maps the engine's three icons onto the prompter's icons; any other value shows no icon.
PromptIcon iconOf(EngineIcon icon) {
    switch (icon) {
        case EngineIcon::None: return PromptIcon::None;
        case EngineIcon::Exclamation: return PromptIcon::Exclamation;
        case EngineIcon::Information: return PromptIcon::Information;
    }
    return PromptIcon::None;
}

}  // namespace

// Engine messages go through the prompter's tell, and nothing comes back to the engine.
void PlannerEngineHost::showMessage(const std::string& text, EngineIcon icon) {
    form_.sv_.prompter.tell(text, iconOf(icon));
}

void PlannerEngineHost::showWarning(const std::string& label) { form_.sv_.warnings.showWarning(label); }

void PlannerEngineHost::setBusy(bool busy) { form_.setBusy(busy); }

void PlannerEngineHost::initProgress(int steps) { form_.initProgress(steps); }

void PlannerEngineHost::stepProgress() { form_.stepProgress(); }

// The engine's status line is the text of Label16_ on the form.
void PlannerEngineHost::setStatusText(const std::string& text) {
    form_.Label16_->setText(QString::fromStdString(text));
}

// Runs Qt's pending events once, so the form repaints and takes input while the engine is still
// working.
void PlannerEngineHost::processPendingEvents() { QCoreApplication::processEvents(); }

// A window that was never created counts as hidden.
bool PlannerEngineHost::isReportVisible() const {
    const ReportWindow* w = form_.sv_.windows.report;
    return w != nullptr && w->isVisible();
}

bool PlannerEngineHost::isGraphVisible() const {
    const PlannerWindow* w = form_.sv_.windows.graph;
    return w != nullptr && w->isVisible();
}

// The cover's visibility comes from the form's coverShown_ flag, not from a widget.
bool PlannerEngineHost::isCoverVisible() const { return form_.coverShown_; }

void PlannerEngineHost::setCalc(int flag) { form_.setCalc(flag); }

// The engine's text reaches the box through writeBox. Every box except nameTxt has textChanged
// connected, so the form's change handling runs for this text as well.
void PlannerEngineHost::boxWritten(PlannerBox box, const std::string& text) {
    form_.writeBox(boxOf(box), text);
}

// Only Exclamation keeps its icon; every other file icon shows as none.
void PlannerFileHost::showMessage(const std::string& text, MessageIcon icon) {
    form_.sv_.prompter.tell(text, icon == MessageIcon::Exclamation ? PromptIcon::Exclamation
                                                                    : PromptIcon::None);
}

void PlannerFileHost::setBusyPointer(bool busy) { form_.busyPointer_.set(busy); }

void PlannerFileHost::beep() { form_.sv_.prompter.beep(); }

void PlannerFileHost::finishPendingEdits() {
    // Moving the focus off a box still being edited runs its leave handling,
    // so the plan holds what the box shows before it is written.
    for (int i = 0; i < kBoxCount; ++i) {
        // Only the first box holding focus is handled, then the loop ends.
        QLineEdit* b = form_.boxes_[i];
        if (!b->hasFocus()) continue;
        // onBoxLeave increments leaveCount_ on every call. If the count has not changed after the
        // focus move, the leave handling did not run.
        const int before = form_.leaveCount_;
        // Focus goes to the Add Event button when that button is enabled; otherwise the box just
        // drops focus.
        if (form_.addEvent_->isEnabled()) {
            form_.addEvent_->setFocus();
        } else {
            b->clearFocus();
        }
        // Without an active window no focus event arrives: leave the box here.
        if (form_.leaveCount_ == before) form_.onBoxLeave(static_cast<BoxId>(i));
        break;
    }
    // Lets queued focus and change events finish before the caller goes on.
    QCoreApplication::processEvents();
}

// The asset host reuses the file host's message, pointer, beep and edit finishing, so the two
// hosts behave alike.
void PlannerAssetHost::showMessage(const std::string& text, MessageIcon icon) {
    form_.fileHost_.showMessage(text, icon);
}

void PlannerAssetHost::setBusyPointer(bool busy) { form_.fileHost_.setBusyPointer(busy); }

void PlannerAssetHost::beep() { form_.fileHost_.beep(); }

void PlannerAssetHost::finishPendingEdits() { form_.fileHost_.finishPendingEdits(); }

// Yes replaces the assets and No appends them; Cancel or any other answer cancels.
ReplaceAnswer PlannerAssetHost::askReplaceAssets(const std::string& text) {
    switch (form_.sv_.prompter.ask(text, PromptIcon::Question, PromptButtons::YesNoCancel)) {
        case PromptAnswer::Yes: return ReplaceAnswer::Replace;
        case PromptAnswer::No: return ReplaceAnswer::Append;
        default: return ReplaceAnswer::Cancel;
    }
}

// Only Ok counts as consent to overwrite.
bool PlannerAssetHost::askOverwrite(const std::string& text) {
    return form_.sv_.prompter.ask(text, PromptIcon::Question, PromptButtons::OkCancel) == PromptAnswer::Ok;
}

// Nothing happens when the Interview window does not exist.
void PlannerAssetHost::showInterviewAssetsPage() {
    if (form_.sv_.windows.interview != nullptr) form_.sv_.windows.interview->selectAssetsTab();
}

}  // namespace kv
