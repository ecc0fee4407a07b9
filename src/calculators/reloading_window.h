#pragma once
// The life of the 72(t), loan and Social Security calculator windows: made on
// the first showing, only hidden by Cancel (or Esc), so that their inputs are
// there at the next showing, and destroyed by the close box, so that the next
// showing makes them afresh from the plan.

#include <QDialog>
#include <QObject>
#include <QPointer>

#include "planner/seams.h"

namespace kv {

class ReloadingWindow : public CalculatorWindow {
public:
    ReloadingWindow();
    ~ReloadingWindow() override;
    ReloadingWindow(const ReloadingWindow&) = delete;
    ReloadingWindow& operator=(const ReloadingWindow&) = delete;

    // Shows the window modeless (made first when it is not loaded), restored
    // to the normal state when it was minimized, in front.
    void show() override;
    // Unloads the window; the next showing makes it afresh.
    void close() override;
    bool isVisible() const override;
    // Hides a modeless showing, then shows it modally until it is hidden or closed.
    void showModal() override;

    // The window while it is loaded; null before the first showing and after
    // the close box.
    QDialog* form() const { return form_; }

protected:
    // Makes the window: its controls, its defaults and its place on the screen.
    virtual QDialog* createForm() = 0;
    // Runs once a newly made window is first shown (or, for a modal showing,
    // just before it), for what the window does after it appears.
    virtual void formShown(QDialog* /*form*/) {}

private:
    class CloseWatch final : public QObject {
    public:
        explicit CloseWatch(ReloadingWindow* owner) : owner_(owner) {}

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override;

    private:
        ReloadingWindow* owner_;
    };

    // The window, made when it is not loaded; `made` tells whether it was.
    QDialog* load(bool& made);
    void unload();

    CloseWatch closeWatch_;
    QPointer<QDialog> form_;
};

}  // namespace kv
