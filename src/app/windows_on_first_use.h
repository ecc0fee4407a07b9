#pragma once
// The windows around the Planner are built on their first use, not at start:
// each stands behind the seam the Planner and the other windows reach it
// through, and the window itself is built the first time a caller needs it
// (a showing, a question to ask, a mode to set before a showing). Until then
// it is not visible, closing it does nothing, and what the Planner does to
// every plan is done without it (the client details of a new plan emptied,
// the report's enabled state kept for its first showing).

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "charts/charts_picture_output.h"
#include "editors/alg_settings_window.h"
#include "editors/event_dialog.h"
#include "interview/interview_window.h"
#include "interview/new_plan_dialog.h"
#include "model/plan_document.h"
#include "planner/seams.h"
#include "reports/client_detail_window.h"
#include "reports/client_details.h"
#include "reports/report_window.h"

namespace kv {

// The window behind a seam, built by `build` when first needed.
template <class Seam, class Window>
class OnFirstUse : public Seam {
public:
    using Build = std::function<std::unique_ptr<Window>()>;
    explicit OnFirstUse(Build build) : build_(std::move(build)) {}
    OnFirstUse(const OnFirstUse&) = delete;
    OnFirstUse& operator=(const OnFirstUse&) = delete;

    // The window, built now when it was not.
    Window& window() {
        if (!window_) {
            window_ = build_();
            whenBuilt(*window_);
        }
        return *window_;
    }
    // The window once built; null before.
    Window* built() const { return window_.get(); }
    // The window goes (the program ends).
    void destroy() { window_.reset(); }

protected:
    // What the seam was told before the window existed, handed on to it.
    virtual void whenBuilt(Seam& /*window*/) {}
    Seam& seam() { return window(); }
    Seam* builtSeam() const { return window_.get(); }

private:
    Build build_;
    std::unique_ptr<Window> window_;
};

// A modeless window: shown means built; one never built is not visible and
// has nothing to close.
template <class Seam, class Window>
class WindowOnFirstUse : public OnFirstUse<Seam, Window> {
public:
    using OnFirstUse<Seam, Window>::OnFirstUse;
    void show() override { this->seam().show(); }
    void close() override {
        if (Seam* w = this->builtSeam()) w->close();
    }
    bool isVisible() const override {
        const Seam* w = this->builtSeam();
        return w != nullptr && w->isVisible();
    }
};

class AlgSettingsOnFirstUse final : public WindowOnFirstUse<PlannerWindow, AlgSettings> {
public:
    using WindowOnFirstUse::WindowOnFirstUse;
};

class EventEditorOnFirstUse final : public WindowOnFirstUse<EventEditorWindow, EventDialog> {
public:
    using WindowOnFirstUse::WindowOnFirstUse;
    void showWithWizard() override { seam().showWithWizard(); }
};

class InterviewOnFirstUse final : public WindowOnFirstUse<InterviewWindow, InterviewForm> {
public:
    using WindowOnFirstUse::WindowOnFirstUse;
    void selectAssetsTab() override { seam().selectAssetsTab(); }
};

// The report follows the solved state from the start; a report built later
// takes the state last set.
class ReportOnFirstUse final : public WindowOnFirstUse<ReportWindow, ReportForm> {
public:
    using WindowOnFirstUse::WindowOnFirstUse;
    void setEnabled(bool enabled) override {
        enabled_ = enabled;
        if (ReportWindow* w = builtSeam()) w->setEnabled(enabled);
    }

private:
    void whenBuilt(ReportWindow& window) override { window.setEnabled(enabled_); }
    bool enabled_ = true;
};

// A new plan empties the client's details in the plan, whether or not their
// window was ever built.
class ClientDetailOnFirstUse final : public WindowOnFirstUse<ClientDetailWindow, ClientDetailDialog> {
public:
    ClientDetailOnFirstUse(PlanDocument& doc, Build build) : WindowOnFirstUse(std::move(build)), doc_(doc) {}
    void initDefs() override {
        if (ClientDetailWindow* w = builtSeam()) {
            w->initDefs();
        } else {
            initClientDefs(doc_.client);
        }
    }
    void setClient() override { seam().setClient(); }
    void setCompany() override { seam().setCompany(); }

private:
    PlanDocument& doc_;
};

class NewPlanScreenOnFirstUse final : public OnFirstUse<NewPlanScreen, NewPlanDialog> {
public:
    using OnFirstUse::OnFirstUse;
    std::string askBirthDate() override { return seam().askBirthDate(); }
};

// The printer behind the picture output is set up on the first print.
class PictureOnFirstUse final : public OnFirstUse<PictureOutput, ChartsPictureOutput> {
public:
    using OnFirstUse::OnFirstUse;
    bool choosePrintTarget(QWidget* window, std::string& path, int& copies) override {
        return seam().choosePrintTarget(window, path, copies);
    }
    void printOrSaveForm(QWidget* form, const std::string& path) override { seam().printOrSaveForm(form, path); }
};

}  // namespace kv
