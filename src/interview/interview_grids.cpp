// The Current Assets page's view of the entry method, and the two account
// grids: the account grid of the Current Assets page and the contribution
// grid of the Annual Savings Contributions page, both over all 100 rows of the
// asset list. Cells are edited through the grids' editors; every edit goes to
// the grid rules, and the grids are shown again from them. The IMPORT link
// reads an asset list into the grid.

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>

#include "engine/engine.h"
#include "interview/account_cell_delegate.h"
#include "interview/account_grid.h"
#include "interview/interview_texts.h"
#include "interview/interview_window.h"
#include "model/plan_document.h"
#include "planfile/asset_csv.h"
#include "platform/busy_pointer.h"
#include "platform/file_dialogs.h"
#include "platform/prompter.h"

namespace kv {

namespace {

// The size is passed explicitly because a string_view need not end in a null character.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

// A grid of the 100 account rows with its headings.
QTableWidget* makeGrid(QWidget* parent, const char* objectName, const char* tip, int columns,
                       const std::array<std::string_view, 5>& headings) {
    // Every cell of every row gets an item up front, so the item lookups in fillRow and in the
    // click handlers always find one. Headings are set only for the first five columns, so a sixth
    // column gets none. Column 1 holds numbers and is right-aligned.
    auto* grid = new QTableWidget(kMaxAccounts, columns, parent);
    grid->setObjectName(QString::fromUtf8(objectName));
    grid->setToolTip(QString::fromUtf8(tip));
    for (int c = 0; c < 5; ++c) {
        auto* head = new QTableWidgetItem(qs(headings[c]));
        head->setToolTip(QString::fromUtf8(kHeadingTip));
        grid->setHorizontalHeaderItem(c, head);
    }
    for (int r = 0; r < kMaxAccounts; ++r) {
        for (int c = 0; c < columns; ++c) {
            auto* item = new QTableWidgetItem;
            if (c == 1) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    }
    // The heading row is the one fixed row; there is no fixed column.
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->horizontalHeader()->setSectionsClickable(true);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts on a double click, a click on the selected cell, the edit key, or any typed
    // key.
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                          QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid->setColumnWidth(0, 120);
    grid->setColumnWidth(1, 75);
    grid->setColumnWidth(2, 65);
    grid->setColumnWidth(3, 110);
    grid->setColumnWidth(4, 110);
    grid->setMinimumHeight(300);
    return grid;
}

// Sets the cells of one grid row to texts, touching only the cells that change
// (an editor open on a cell keeps its text).
template <typename CellText>
void fillRow(QTableWidget* grid, int row, int columns, CellText cellText) {
    for (int c = 0; c < columns; ++c) {
        QTableWidgetItem* item = grid->item(row, c);
        const QString text = QString::fromStdString(cellText(c));
        if (item->text() != text) item->setText(text);
    }
}

// The asset-list import's questions and messages through the Interview's
// message boxes; its assets page is the one the link sits on.
class InterviewAssetHost final : public AssetListHost {
public:
    explicit InterviewAssetHost(Prompter& prompter) : prompter_(prompter) {}
    void showMessage(const std::string& text, MessageIcon icon) override {
        // Only the exclamation icon is carried over; every other icon shows a plain message.
        prompter_.tell(text, icon == MessageIcon::Exclamation ? PromptIcon::Exclamation : PromptIcon::None);
    }
    void setBusyPointer(bool busy) override { busy_.set(busy); }
    void beep() override { prompter_.beep(); }
    // Nothing is left to finish here, because importLabel_Click commits the focused box before the
    // import starts.
    void finishPendingEdits() override {}
    ReplaceAnswer askReplaceAssets(const std::string& text) override {
        // Yes replaces the assets, No appends to them, and any other answer, such as closing the
        // box, cancels.
        switch (prompter_.ask(text, PromptIcon::Question, PromptButtons::YesNoCancel)) {
            case PromptAnswer::Yes: return ReplaceAnswer::Replace;
            case PromptAnswer::No: return ReplaceAnswer::Append;
            default: return ReplaceAnswer::Cancel;
        }
    }
    bool askOverwrite(const std::string& text) override {
        // Only OK counts as permission to overwrite.
        return prompter_.ask(text, PromptIcon::Question, PromptButtons::OkCancel) == PromptAnswer::Ok;
    }
    void showInterviewAssetsPage() override {}

private:
    Prompter& prompter_;
    BusyPointer busy_;
};

}  // namespace

// ---------------------------------------------------------------------------
// Building

QTableWidget* InterviewForm::buildAccountGrid() {
    // kGridColumns includes the contribution column, which stays in the model but is hidden.
    accountGrid_ = makeGrid(this, "grid1", kAccountGridTip, kGridColumns, kAccountGridHeadings);
    // Column 5 holds each account's contribution, out of sight.
    accountGrid_->setColumnHidden(kColContrib, true);
    QStringList owners;
    for (std::string_view o : kOwnerNames) owners << qs(o);
    using K = CellEditor::Kind;
    // There is one editor spec per column, and the contribution column has none. The commit
    // callback tells the delegate whether the cell's text was accepted. Enter goes to
    // accountEnter.
    accountDelegate_ = new AccountCellDelegate(
        {{K::Text, QStringLiteral("acctNameTxt"), QString::fromUtf8(kAccountNameTip), {}},
         {K::Number, QStringLiteral("acctValueTxt"), QString::fromUtf8(kAccountNameTip), {}},
         {K::List, QStringLiteral("ComboAcctOwner"), QString::fromUtf8(kOwnerTip), owners},
         {K::List, QStringLiteral("ComboAcctType"), QString::fromUtf8(kTaxTypeTip), {}},
         {K::List, QStringLiteral("ComboAcctComp"), QString::fromUtf8(kAllocationTip), {}},
         {K::None, {}, {}, {}}},
        [this](int row, int column, const std::string& text) { return commitAccountCell(row, column, text); },
        [this](int row, int) { accountEnter(row); }, this);
    accountGrid_->setItemDelegate(accountDelegate_);
    // A click opens that row in the rules. A click on any visible column also starts its editor at
    // once.
    connect(accountGrid_, &QTableWidget::cellClicked, this, [this](int row, int column) {
        accountRowChosen(row);
        if (column < kColContrib) accountGrid_->editItem(accountGrid_->item(row, column));
    });
    connect(accountGrid_, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) {
                // Keyboard moves reopen the row only when the row really changes, not when moving
                // between cells of the same row.
                if (row != previousRow) accountRowChosen(row);
            });
    connect(accountGrid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &InterviewForm::sortAccounts);
    return accountGrid_;
}

QTableWidget* InterviewForm::buildContribGrid() {
    // Only column 1, the contribution, has an editor.
    contribGrid_ = makeGrid(this, "Grid2", kContribGridTip, kContribGridColumns, kContribGridHeadings);
    using K = CellEditor::Kind;
    contribDelegate_ = new AccountCellDelegate(
        {{K::None, {}, {}, {}},
         {K::Number, QStringLiteral("acctContribTxt"), QString::fromUtf8(kContribGridTip), {}},
         {K::None, {}, {}, {}},
         {K::None, {}, {}, {}},
         {K::None, {}, {}, {}}},
        [this](int row, int, const std::string& text) { return commitContribCell(row, text); },
        [this](int row, int) { contribEnter(row); }, this);
    contribGrid_->setItemDelegate(contribDelegate_);
    connect(contribGrid_, &QTableWidget::cellClicked, this, [this](int row, int) {
        contribRowChosen(row);
        // Editing starts only if the rules show the contribution editor after the row was opened.
        if (rules_ && rules_->grid().contribShown()) contribGrid_->editItem(contribGrid_->item(row, 1));
    });
    connect(contribGrid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &InterviewForm::sortContributions);
    return contribGrid_;
}

// ---------------------------------------------------------------------------
// The entry method's view

void InterviewForm::refreshAssetView() {
    // The method value is compared exactly. Both 0 and -1 show the table view; any other value
    // shows the grids. Only -1 shows the column headings, and only 0 shows the note.
    const float method = engine_.doc.intvw.assetEntryMethod;
    const bool list = method != 0 && method != -1;
    assetsStack_->setCurrentIndex(list ? 1 : 0);
    contribStack_->setCurrentIndex(list ? 1 : 0);
    for (QLabel* head : columnHeads_) head->setVisible(method == -1);
    noteLabel_->setVisible(method == 0);
    rothBasisRow_->setVisible(rules_->state().rothBasisShown);
    for (const BoxSpec& info : boxTable()) {
        // Each page-2 box except the Roth basis is covered by the grid in list mode. Otherwise the
        // rules decide whether it shows.
        if (info.page == 2 && info.id != InterviewBox::rothBasis) {
            // Under the asset list the grid lies over the table, whose boxes stay as they are.
            box(info.id)->setVisible(list || rules_->boxVisible(info.id));
        }
    }
    // The grids are filled only when they are the view that shows.
    if (list) {
        fillAccountGrid();
        fillContribGrid();
    }
}

void InterviewForm::fillAccountGrid() {
    // The rules number rows from 1, so grid row r reads rules row r + 1.
    const AccountGrid& g = rules_->grid();
    for (int r = 0; r < kMaxAccounts; ++r) {
        fillRow(accountGrid_, r, kGridColumns, [&](int c) { return g.cell(r + 1, c); });
    }
}

void InterviewForm::fillContribGrid() {
    const AccountGrid& g = rules_->grid();
    for (int r = 0; r < kMaxAccounts; ++r) {
        fillRow(contribGrid_, r, kContribGridColumns, [&](int c) { return g.contribCell(r + 1, c); });
        // Only a named account's contribution can be entered.
        QTableWidgetItem* contrib = contribGrid_->item(r, 1);
        // A row's contribution cell becomes editable only when its name cell has text. The other
        // four columns are always read-only. Flags are set only when they differ, as fillRow does
        // for texts.
        const Qt::ItemFlags flags = g.contribCell(r + 1, kColName).empty()
                                        ? Qt::ItemIsEnabled | Qt::ItemIsSelectable
                                        : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
        if (contrib->flags() != flags) contrib->setFlags(flags);
        for (int c : {0, 2, 3, 4}) {
            QTableWidgetItem* item = contribGrid_->item(r, c);
            if (item->flags() != (Qt::ItemIsEnabled | Qt::ItemIsSelectable)) {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
        }
    }
}

void InterviewForm::afterGridChange() {
    if (!rules_) return;
    refresh();
    // The IMPORT link shows while a row of the account grid is open.
    const bool open = rules_->grid().editors().shown && methodAsset_->isChecked() && currentPage() == 2;
    if (open) {
        setHelp2(kGridImportHelp, importLink_);
    } else if (importLink_->isVisible()) {
        setHelp2({}, nullptr);
    }
}

void InterviewForm::closeGridEditors() {
    accountDelegate_->finishEditing();
    contribDelegate_->finishEditing();
}

// ---------------------------------------------------------------------------
// The account grid

void InterviewForm::accountRowChosen(int row) {
    // Row changes caused while a cell is being committed are ignored, and so is row -1, which
    // means no current cell. If the rules refuse to open the row, the help is not changed.
    if (!rules_ || committing_ || row < 0) return;
    if (!rules_->grid().openRow(row + 1)) return;
    setHelp(pageHelpText(2));
    setHelp2(kGridImportHelp, importLink_);
}

bool InterviewForm::commitAccountCell(int row, int column, const std::string& text) {
    // Without rules, or during a commit already running, the text counts as accepted so the
    // delegate can close its editor. Only the value column can be refused; the name goes through
    // leaveName and the three lists through saveEntry.
    if (!rules_ || committing_) return true;
    committing_ = true;
    AccountGrid& g = rules_->grid();
    g.openRow(row + 1);
    Check check = Check::accept();
    switch (column) {
        case kColName:
            g.editors().name = text;
            g.leaveName();
            break;
        case kColValue:
            g.editors().value = text;
            check = g.leaveValue();
            break;
        case kColOwner:
            g.editors().owner = text;
            g.saveEntry();
            break;
        case kColTaxType:
            g.editors().taxType = text;
            g.saveEntry();
            break;
        case kColAlloc:
            g.editors().alloc = text;
            g.saveEntry();
            break;
        default: break;
    }
    afterGridChange();
    if (!check.ok) {
        sv_.prompter.tell(check.message, PromptIcon::Exclamation);
        // The value's editor comes back on its cell, unless Enter moved on.
        QTimer::singleShot(0, accountGrid_, [this, row, column] {
            if (!loaded_ || accountDelegate_->editing()) return;
            accountGrid_->setCurrentCell(row, column);
            accountGrid_->editItem(accountGrid_->item(row, column));
        });
    }
    // The flag is reset only after the refusal message has been shown, so row changes during the
    // message are ignored too.
    committing_ = false;
    return check.ok;
}

void InterviewForm::accountEnter(int row) {
    if (!rules_) return;
    AccountGrid& g = rules_->grid();
    g.openRow(row + 1);
    Check ignored;  // a refused value has given its message when its cell was stored
    // advanceRow reports whether there is a next row to edit; acctRow is 1-based, hence the minus
    // 1.
    const bool next = g.advanceRow(ignored);
    afterGridChange();
    if (next) {
        const int r = g.acctRow() - 1;
        accountGrid_->setCurrentCell(r, kColName);
        accountGrid_->editItem(accountGrid_->item(r, kColName));
    } else {
        setHelp2({}, nullptr);
        // At the last row, focus moves past the grid to the Roth basis box if it shows, and
        // otherwise stays where it is.
        if (rules_->state().rothBasisShown) focusBox(InterviewBox::rothBasis);
    }
}

void InterviewForm::sortAccounts(int column) {
    // Only the five visible columns sort. The focused box is committed first so its text is stored
    // before the rows are reordered.
    if (!rules_ || column < 0 || column >= kColContrib) return;
    commitFocusedBox();
    rules_->grid().sortByColumn(column);
    afterGridChange();
}

// ---------------------------------------------------------------------------
// The contribution grid

void InterviewForm::contribRowChosen(int row) {
    if (!rules_ || committing_ || row < 0) return;
    rules_->grid().openContribRow(row + 1);
    setHelp(pageHelpText(3));
}

bool InterviewForm::commitContribCell(int row, const std::string& text) {
    if (!rules_ || committing_) return true;
    AccountGrid& g = rules_->grid();
    g.openContribRow(row + 1);
    // The row is opened before this test, and the flag is set only after it, so a row without an
    // account leaves nothing to reset.
    if (!g.contribShown()) return true;  // a row without an account takes no contribution
    committing_ = true;
    g.contribEditor() = text;
    const Check check = g.leaveContrib();
    afterGridChange();
    if (!check.ok) {
        sv_.prompter.tell(check.message, PromptIcon::Exclamation);
        QTimer::singleShot(0, contribGrid_, [this, row] {
            if (!loaded_ || contribDelegate_->editing()) return;
            contribGrid_->setCurrentCell(row, 1);
            contribGrid_->editItem(contribGrid_->item(row, 1));
        });
    }
    committing_ = false;
    return check.ok;
}

void InterviewForm::contribEnter(int row) {
    if (!rules_) return;
    AccountGrid& g = rules_->grid();
    g.openContribRow(row + 1);
    Check ignored;
    // When no next row exists, focus moves on to the retirement age box.
    const bool next = g.advanceRow2(ignored);
    afterGridChange();
    if (next) {
        const int r = g.contribRow() - 1;
        contribGrid_->setCurrentCell(r, 1);
        contribGrid_->editItem(contribGrid_->item(r, 1));
    } else {
        focusBox(InterviewBox::retirementAge);
    }
}

void InterviewForm::sortContributions(int column) {
    if (!rules_ || column < 0 || column >= kContribGridColumns) return;
    commitFocusedBox();
    rules_->grid().sortContribByColumn(column);
    afterGridChange();
}

// ---------------------------------------------------------------------------
// The IMPORT link

void InterviewForm::importLabel_Click() {
    // The import is abandoned if the focused box refuses its text.
    if (!rules_ || !commitFocusedBox()) return;
    FileDialogRequest request;
    request.title = kImportDialogTitle;
    request.filter = kAssetFileFilter;
    // A cancelled file dialog yields no value, and an empty path is passed on instead.
    const std::optional<std::string> chosen = sv_.fileDialogs.openFile(request);
    // The host lives only for this import call, including its busy pointer.
    InterviewAssetHost host(sv_.prompter);
    // The grid is refilled from the asset list whether or not a file was read.
    rules_->importAssets(chosen.value_or(std::string()), host);
    afterGridChange();
}

}  // namespace kv
