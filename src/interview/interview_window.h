#pragma once
// The Interview window: the help column at the left, the tab strip, the six
// pages built from the box table, and Help, Skip/Cancel, Back, Next and
// Finish along the bottom. Every user action goes to InterviewRules; the
// window shows what the rules hold afterwards. The Planner reaches it through
// InterviewWindow (show, close, isVisible, selectAssetsTab).
//
// The window is built once and loaded (filled from the plan, with fresh
// working values) each time it is shown while not loaded; closing it by any
// means stores the account grid and unloads it.

#include <QDialog>
#include <QPointer>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "interview/box_table.h"
#include "interview/interview_rules.h"
#include "planner/seams.h"
#include "platform/outside_pages.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QStackedWidget;
class QTabBar;
class QTableWidget;
class QWindow;

namespace kv {

struct Engine;
class AccountCellDelegate;
class Clock;
class DesktopLauncher;
class FileDialogs;
class HelpService;
class Prompter;
class SsResultSink;
class TypedText;

// What the Interview uses besides the plan and the engine.
struct InterviewServices {
    Prompter& prompter;
    HelpService& help;
    FileDialogs& fileDialogs;  // the IMPORT link's open dialog
    const Clock& clock;
    TransferHost& transfer;    // the Planner's steps of Finish's transfer
    // "Create your own Event..." shows it for a new event with its wizard;
    // none: the button is disabled.
    EventEditorWindow* eventEditor = nullptr;
    // The Social Security calculator's table, filled by "Calculate Best Age"; may be none.
    SsResultSink* ssCalc = nullptr;
    // Opens the benefit calculator page; none: the page's button and link are not shown.
    DesktopLauncher* launcher = nullptr;
    // The page (the build setting KV_SS_CALCULATOR_URL); empty: its button and link are not shown.
    std::string ssCalculatorAddress = kv::ssCalculatorAddress();
};

inline constexpr int kBoxSlots = static_cast<int>(InterviewBox::otherYr) + 1;

// The Interview's help topic, opened by its Help... button and by F1 where
// the focused box has none of its own: the contents.
inline constexpr int kInterviewHelpContext = 1;

class InterviewForm final : public QDialog, public InterviewWindow {
    Q_OBJECT
public:
    InterviewForm(Engine& engine, InterviewServices services, QWidget* parent = nullptr);
    ~InterviewForm() override;

    // The Planner, which the window and its finish dialog are centred over.
    void setPlanner(QWidget* planner) { planner_ = planner; }

    // InterviewWindow
    void show() override;
    void close() override;
    bool isVisible() const override;
    void selectAssetsTab() override;

    // The rules of the loaded window (null while it is not loaded).
    InterviewRules* rules() { return rules_.get(); }
    int currentPage() const;
    QLineEdit* box(InterviewBox id) const { return boxes_[static_cast<int>(id)]; }

    // Esc and the close box: the closing step (the skip button's).
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void nextBtn_Click();
    void backBtn_Click();
    void TabStrip1_Click(int index);
    void cancelBtn_Click();
    void finishBtn_Click();
    void HelpBtn_Click();
    void lifeExpBtn_Click();
    void importLabel_Click();
    void ssLink_Click();
    void ssAgeBtn_Click();
    void eventBtn_Click();
    void Check1_Click(bool ticked);
    void focusWindowChanged(QWindow* window);

private:
    // Building (the frame here, the pages and grids in their own files).
    void buildFrame();
    void buildBoxes();
    QWidget* buildPersonalPage();
    QWidget* buildAssetsPage();
    QWidget* buildContributionsPage();
    QWidget* buildIncomePage();
    QWidget* buildEventsPage();
    QWidget* buildExpensesPage();
    QTableWidget* buildAccountGrid();
    QTableWidget* buildContribGrid();
    void setTabOrders();
    QLabel* boxLabel(InterviewBox id);
    QLabel* label(const char* objectName, const QString& text);
    void watch(QWidget* control, std::string help);
    // The tooltip colours of the help column and the expense total.
    static void useTipColours(QWidget* w);

    // The window's life: load, activation, closing.
    void load();
    void activate();
    void closingStep();

    // Pages.
    void showPage(const PageView& view);
    bool commitFocusedBox();

    // Boxes.
    void boxGotFocus(InterviewBox id, Qt::FocusReason reason);
    bool leaveBox(InterviewBox id);
    bool showResult(const LeaveResult& result);
    void focusBox(InterviewBox id);
    void showNotices(const std::vector<InterviewNotice>& notices);
    void setHelp(const std::string& text);
    void setHelp2(const std::string& text, QLabel* link);
    void placeLink(QLabel* link, QString text);

    // Showing the rules' state.
    void refresh();
    void refreshBoxes();
    void refreshControls();
    void refreshAssetView();
    void fillAccountGrid();
    void fillContribGrid();
    void afterGridChange();
    void setSpin(QScrollBar* spin, const QString& text);
    void spinMoved(InterviewBox box, int value);

    // The account grids.
    bool commitAccountCell(int row, int column, const std::string& text);
    bool commitContribCell(int row, const std::string& text);
    void accountEnter(int row);
    void contribEnter(int row);
    void accountRowChosen(int row);
    void contribRowChosen(int row);
    void sortAccounts(int column);
    void sortContributions(int column);
    void closeGridEditors();

    Engine& engine_;
    InterviewServices sv_;
    TypedText* typed_;  // made before the boxes, so that it lets go of the focus signal before they go
    QWidget* planner_ = nullptr;
    std::unique_ptr<InterviewRules> rules_;
    bool loaded_ = false;
    bool leaving_ = false;      // a box's leave check is running
    bool committing_ = false;   // a grid cell's edit is being stored
    InterviewBox refusedBox_ = InterviewBox::None;  // the box whose entry was just refused
    // The box whose entry a command (Next, Back, a tab, Finish) checked while
    // the box kept the focus: the focus leaving it afterwards, as the page
    // changes, checks the same entry no second time.
    InterviewBox checkedBox_ = InterviewBox::None;
    QPointer<QWindow> lastFocusWindow_;

    std::array<QLineEdit*, kBoxSlots> boxes_{};
    std::array<QLabel*, kBoxSlots> boxLabels_{};
    std::vector<std::pair<QWidget*, std::string>> controlHelp_;

    QFrame* helpColumn_ = nullptr;
    QLabel* helpLabel_ = nullptr;
    QLabel* helpLabel2_ = nullptr;
    QLabel* ssLink_ = nullptr;      // helpLabel3, "(or click here)"
    QLabel* importLink_ = nullptr;  // importLabel, "IMPORT"
    QTabBar* tabs_ = nullptr;
    QStackedWidget* frames_ = nullptr;
    std::array<QGroupBox*, 6> frameBoxes_{};
    QPushButton* helpButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* backButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QPushButton* finishButton_ = nullptr;

    // Personal Information.
    QLabel* ageLabel_ = nullptr;
    QPushButton* lifeExpButton_ = nullptr;
    QRadioButton* notRetiredOption_ = nullptr;
    QRadioButton* retiredOption_ = nullptr;
    std::array<QRadioButton*, 3> filingOptions_{};
    QScrollBar* fedSpin_ = nullptr;
    QScrollBar* stateSpin_ = nullptr;

    // Current Assets and Contributions.
    QRadioButton* methodNo_ = nullptr;
    QRadioButton* methodYes_ = nullptr;
    QRadioButton* methodAsset_ = nullptr;
    QStackedWidget* assetsStack_ = nullptr;
    QLabel* noteLabel_ = nullptr;
    std::array<QLabel*, 3> columnHeads_{};
    QWidget* rothBasisRow_ = nullptr;
    QTableWidget* accountGrid_ = nullptr;
    AccountCellDelegate* accountDelegate_ = nullptr;
    QStackedWidget* contribStack_ = nullptr;
    QTableWidget* contribGrid_ = nullptr;
    AccountCellDelegate* contribDelegate_ = nullptr;

    // Loans and Financial Events.
    struct EventGroupControls {
        QRadioButton* yes = nullptr;
        QRadioButton* no = nullptr;
        std::vector<QWidget*> members;  // the boxes' labels, enabled with the boxes
    };
    std::array<EventGroupControls, kEventGroups> eventGroups_{};
    QPushButton* eventButton_ = nullptr;

    // Retirement Income.
    QCheckBox* distAtRetBox_ = nullptr;
    QRadioButton* preserveOption_ = nullptr;
    QRadioButton* consumeOption_ = nullptr;
    std::vector<QWidget*> leftoverMembers_;
    QPushButton* ssLinkButton_ = nullptr;
    QPushButton* ssAgeButton_ = nullptr;

    // Anticipated Retirement Expenses.
    QLabel* totalLabel_ = nullptr;
};

}  // namespace kv
