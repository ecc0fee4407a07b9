#pragma once
// The client and consultant details window: eleven name, address and contact
// lines, each with a "Show on Report" tick, in client mode (the plan's client
// and its password) or consultant mode (the adviser's own details in the
// settings store). Every showing builds it afresh from the stored values; OK
// and Cancel both close it.

#include <QDialog>
#include <array>

#include "planner/seams.h"
#include "reports/client_details.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;

namespace kv {

class HelpService;
class ReportsHost;
class SettingsStore;
struct PlanDocument;

class ClientDetailDialog final : public QDialog, public ClientDetailWindow {
    Q_OBJECT
public:
    ClientDetailDialog(PlanDocument& doc, SettingsStore& settings, HelpService& help,
                       ReportsHost& host, QWidget* parent = nullptr);

    // ClientDetailWindow
    void show() override;  // modeless
    void close() override;
    bool isVisible() const override { return QDialog::isVisible(); }
    // A new plan: the plan's client emptied, and the client details of the
    // plan before closed.
    void initDefs() override;
    void setClient() override { clientMode_ = true; }
    void setCompany() override { clientMode_ = false; }

    // Shown modally (the report options open it so); returns when it closes.
    void showModal();

    bool clientMode() const { return clientMode_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private Q_SLOTS:
    void protectClicked();
    void hidePasswordClicked();
    void okClicked();
    void cancelClicked();

private:
    // Fills the window for the mode the callers chose.
    void fillFromStore();
    ClientDetailEntries entries() const;

    PlanDocument& doc_;
    SettingsStore& settings_;
    HelpService& help_;
    ReportsHost& host_;
    bool clientMode_ = true;

    std::array<QLineEdit*, kDetailLines> boxes_{};
    std::array<QCheckBox*, kDetailLines> showTicks_{};
    QLabel* line10Label_ = nullptr;
    QFrame* passwordFrame_ = nullptr;
    QCheckBox* protectBox_ = nullptr;
    QLabel* passwordLabel_ = nullptr;
    QLineEdit* passwordBox_ = nullptr;
    QStackedLayout* passwordStack_ = nullptr;
    QCheckBox* hidePasswordBox_ = nullptr;
};

}  // namespace kv
