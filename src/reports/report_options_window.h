#pragma once
// The Report Options dialog ("Report Options"): the heading text with its
// alignment and pages, the top margin, the pages a printed report includes,
// and the way to the client and consultant details. The report output reads
// its "Include Title Pages" tick; creating the dialog loads it unseen.

#include <QDialog>

#include "reports/report_options.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QTextEdit;

namespace kv {

class ClientDetailDialog;
class HelpService;
class SettingsStore;
struct PlanDocument;

class ReportOptionsDialog final : public QDialog {
    Q_OBJECT
public:
    // clientDetails may be null (the two detail buttons then do nothing).
    ReportOptionsDialog(const PlanDocument& doc, SettingsStore& settings, HelpService& help,
                        ClientDetailDialog* clientDetails, QWidget* parent = nullptr);

    // "Include Title Pages" is ticked.
    bool includeTitlePages() const;
    // The options as the dialog shows them.
    ReportOptions options() const;

Q_SIGNALS:
    // Cancel was pressed: the report window's "Print Report..." is disabled
    // until one of its print commands enables it again.
    void cancelled();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void applyAlignment();
    void allDetailsClicked();
    void marginSpun(int value);
    void detailsSpun(int value);
    void okClicked();
    void cancelClicked();
    void helpClicked();
    void advisorClicked();
    void clientClicked();

private:
    void load();

    const PlanDocument& doc_;
    SettingsStore& settings_;
    HelpService& help_;
    ClientDetailDialog* clientDetails_;

    QTextEdit* headingBox_ = nullptr;
    QComboBox* alignList_ = nullptr;
    QComboBox* pagesList_ = nullptr;
    QLabel* marginLabel_ = nullptr;
    QScrollBar* marginSpin_ = nullptr;
    QCheckBox* titlePagesBox_ = nullptr;
    QCheckBox* chartsBox_ = nullptr;
    QCheckBox* appendicesBox_ = nullptr;
    QCheckBox* logoBox_ = nullptr;
    QLabel* includeFirstLabel_ = nullptr;
    QLabel* detailCountLabel_ = nullptr;
    QScrollBar* detailSpin_ = nullptr;
    QCheckBox* allDetailsBox_ = nullptr;
    QPushButton* okButton_ = nullptr;

    int margin_ = kMinTitleMargin;
    int detailCount_ = 2;
    int lastMarginScroll_ = kSpinStart;
    int lastDetailsScroll_ = kSpinStart;
};

}  // namespace kv
