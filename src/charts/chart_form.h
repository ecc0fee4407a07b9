#pragma once
// The life of the chart windows. A window is created (loaded) on its first
// showing, then shown and hidden; closing it destroys it (unloads it), so the
// next showing loads it afresh. ChartForm is the window itself: it tells its
// subclass when the user comes to it and leaves it, ignoring the moves to
// and from its own message boxes and print dialogs. ChartWindow is the
// Planner's handle on it (the PlannerWindow seam).

#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>

#include "planner/seams.h"
#include "platform/window_routines.h"

class QCloseEvent;
class QEvent;

namespace kv {

class ChartForm : public QWidget {
    Q_OBJECT
public:
    explicit ChartForm(QWidget* parent = nullptr);

    // Closes the window for good: leaves it (as the user going elsewhere
    // would), runs its unload steps, hides it and tells its holder, which
    // deletes it. A second call does nothing.
    void unload();
    bool unloading() const { return unloading_; }
    void setUnloadHandler(std::function<void()> handler) { unloadHandler_ = std::move(handler); }

    // True from the user's coming to the window until leaving it.
    bool entered() const { return entered_; }

    // The picture look (true) or the working look (false), switched on
    // around every capture of the window.
    virtual void printFriendly(bool tf) = 0;

protected:
    // The user came to the window / left it (another window became active,
    // or Cancel or unloading ran the leaving steps). A change of the active
    // window is told once the platform has delivered it
    // (platform/activation_steps.h).
    virtual void windowEntered() {}
    virtual void windowLeft() {}
    virtual void unloadSteps() {}

    // Runs windowEntered / windowLeft unless that already happened.
    void enterWindow();
    void leaveWindow();

    // The Print button: asks the output where the picture goes (offering
    // `offeredName`), and unless that is cancelled captures the window in its
    // picture look, saved under target(chosen name) or printed once per copy.
    void printThrough(PictureOutput* output, std::string offeredName,
                      std::string (*target)(const std::string& chosen));

    // While one lives, activation moves do not count: the window is showing a
    // message box or dialog of its own.
    class OwnDialogScope {
    public:
        explicit OwnDialogScope(ChartForm& form) : form_(&form) { ++form.ownDialogs_; }
        ~OwnDialogScope() {
            if (form_ != nullptr) --form_->ownDialogs_;
        }
        OwnDialogScope(const OwnDialogScope&) = delete;
        OwnDialogScope& operator=(const OwnDialogScope&) = delete;

    private:
        QPointer<ChartForm> form_;
    };

    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> unloadHandler_;
    int ownDialogs_ = 0;
    bool entered_ = false;
    bool unloading_ = false;
};

// The Planner's handle on a chart window (through the seam Seam): loads it
// on its first showing and drops it when it unloads.
template <class Form, class Seam = PlannerWindow>
class ChartWindow : public Seam {
public:
    ChartWindow() = default;
    ~ChartWindow() override { delete form_.data(); }
    ChartWindow(const ChartWindow&) = delete;
    ChartWindow& operator=(const ChartWindow&) = delete;

    void show() override {
        if (form_ == nullptr) {
            form_ = create();
            form_->setUnloadHandler([this] { release(); });
        }
        openInFront(form_);
    }
    void close() override {
        if (form_ != nullptr) form_->unload();
    }
    bool isVisible() const override { return form_ != nullptr && form_->isVisible(); }

    // The loaded window; null before the first showing and after unloading.
    Form* form() const { return form_.data(); }

protected:
    // Loads the window (its constructor runs the load steps).
    virtual Form* create() = 0;

private:
    void release() {
        Form* f = form_.data();
        form_ = nullptr;
        if (f != nullptr) f->deleteLater();
    }

    QPointer<Form> form_;
};

}  // namespace kv
