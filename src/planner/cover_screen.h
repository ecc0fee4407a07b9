#pragma once
// The cover screen over the whole Planner at start-up: the product's name and
// version, a picture, and the two commands "Start a New Retirement Plan" and
// "Open an Existing Plan".

#include <QFrame>

class QLabel;

namespace kv {

class CoverScreen final : public QFrame {
    Q_OBJECT
public:
    explicit CoverScreen(QWidget* parent);

    void showVersion(const QString& versionText);
    // Busy: both commands off. "Start a New Retirement Plan" needs the
    // new-plan screen.
    void setCommandsEnabled(bool enabled, bool newPlanAvailable);

Q_SIGNALS:
    void newPlanClicked();
    void openPlanClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* link(const char* name, const char* text);
    void hover(QObject* watched);

    QLabel* newPlan_ = nullptr;
    QLabel* openPlan_ = nullptr;
    QWidget* picture_ = nullptr;
    QLabel* version_ = nullptr;
};

}  // namespace kv
