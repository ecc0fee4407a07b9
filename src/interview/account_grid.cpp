/*
 * Keeps the Interview's account grid and contribution grid as string tables mirrored from
 * doc_.accounts, with row 0 the headings. populateGrid and populateGrid2 fill them from the asset
 * list, and saveGrid writes the account grid back, closing up rows that have no name. Row editing
 * goes through openRow and the leave functions to saveEntry, which writes the row and saves the
 * whole grid. The contribution editor goes through saveEntry2, which updates the contribution
 * cell, the account grid's hidden column and the list together; sorting reorders the list and
 * refills the grids.
 */
#include "interview/account_grid.h"

#include <algorithm>
#include <vector>

#include "model/format.h"
#include "model/plan_document.h"
#include "platform/prompter.h"

namespace kv {

namespace {

// Non-numbers count as 0, so they sort together with zero amounts.
double numberOrZero(const std::string& text) {
    double x = 0;
    return parseNumber(text, x) ? x : 0;
}

// An account's value or contribution as typed: the message that refuses it
// (no number, or beyond the money boxes' limit), empty when x holds it.
std::string amountRefusal(const std::string& text, double& x) {
    if (!parseNumber(text, x)) return kAccountValueNotNumeric;
    if (beyondBoxAmount(x)) return boxAmountLimitText(kAccountValueSubject);
    return {};
}

bool isDebtType(const std::string& taxType) {
    return taxType == "401k Loan" || taxType == "Mortgage" || taxType == "Debt";
}

const std::string kEmpty;

}  // namespace

std::string gridMoneyText(const std::string& text) {
    double x = 0;
    // Text that does not parse is returned as it was.
    if (!parseNumber(text, x)) return text;
    return formatMoney(x);
}

namespace {

// What an amount cell stores in the asset list: the list's own text while the
// cell still shows it to the dollar and it holds more than that (cents), so
// that a cell passed through changes nothing; else the cell's text.
std::string storedAmount(const std::string& shown, const std::string& held) {
    double s = 0;
    double h = 0;
    // Example: held "100" and a cell that parses to 100 give s == h, so the cell's own text is
    // stored.
    const bool finer = parseNumber(shown, s) && parseNumber(held, h) && s != h;
    return finer && shown == gridMoneyText(held) ? held : shown;
}

}  // namespace

AccountGrid::AccountGrid(PlanDocument& doc, Prompter& prompter) : doc_(doc), prompter_(prompter) {}

const std::string& AccountGrid::cell(int row, int column) const {
    if (row < 0 || row >= kGridRows || column < 0 || column >= kGridColumns) return kEmpty;
    return cells_[row][column];
}

const std::string& AccountGrid::contribCell(int row, int column) const {
    if (row < 0 || row >= kGridRows || column < 0 || column >= kContribGridColumns) return kEmpty;
    return contribCells_[row][column];
}

std::string& AccountGrid::at(int row, int column) { return cells_[row][column]; }

void AccountGrid::populateGrid() {
    showInput(false);
    // Rows past the list's count are blanked, so accounts from an earlier fill do not linger.
    for (auto& row : cells_) row.fill("");
    listValues_.fill("");
    for (int c = 0; c < 5; ++c) cells_[0][c] = kAccountGridHeadings[c];
    const Accounts& a = doc_.accounts;
    const int n = accountCount(a);
    for (int i = 1; i <= n; ++i) {
        cells_[i][kColName] = a.acctName[i];
        listValues_[i] = a.acctValue[i];
        cells_[i][kColValue] = gridMoneyText(a.acctValue[i]);
        cells_[i][kColOwner] = a.acctOwner[i];
        cells_[i][kColTaxType] = a.acctTaxType[i];
        cells_[i][kColAlloc] = a.acctAlloc[i];
        cells_[i][kColContrib] = a.acctContrib[i];
    }
    filled_ = true;
    // The first blank row, or the last row when all 100 hold accounts.
    acctRow_ = std::min(acctRow_, std::min(n + 1, kLastGridRow));
}

void AccountGrid::populateGrid2() {
    contribShown_ = false;
    for (auto& row : contribCells_) row.fill("");
    for (int c = 0; c < 5; ++c) contribCells_[0][c] = kContribGridHeadings[c];
    const Accounts& a = doc_.accounts;
    const int n = accountCount(a);
    for (int i = 1; i <= n; ++i) {
        std::string contrib = gridMoneyText(a.acctContrib[i]);
        // A contribution with no text shows as 0.
        if (contrib.empty()) contrib = "0";
        contribCells_[i] = {a.acctName[i], contrib, a.acctOwner[i], a.acctTaxType[i], a.acctAlloc[i]};
    }
    // Example: with 5 accounts, row 0 becomes 1 and row 9 becomes 5; with none, min(1, 0) makes
    // the range 0..0.
    contribRow_ = std::clamp(contribRow_, std::min(1, n), n);
}

void AccountGrid::saveGrid() {
    if (!filled_) return;
    Accounts& a = doc_.accounts;
    int n = 0;
    for (int row = 1; row <= kLastGridRow; ++row) {
        // Example: names in rows 1 and 3 only become accounts 1 and 2, and acctCount becomes "2".
        if (cells_[row][kColName].empty()) continue;
        ++n;
        a.acctName[n] = cells_[row][kColName];
        // listValues_ is indexed by grid row as filled, so an untouched cell keeps the list's
        // finer value.
        a.acctValue[n] = storedAmount(cells_[row][kColValue], listValues_[row]);
        a.acctOwner[n] = cells_[row][kColOwner];
        a.acctTaxType[n] = cells_[row][kColTaxType];
        a.acctAlloc[n] = cells_[row][kColAlloc];
        a.acctContrib[n] = cells_[row][kColContrib];
    }
    a.acctCount = std::to_string(n);
}

bool AccountGrid::openRow(int row) {
    if (row < 1 || row > kLastGridRow) return false;
    editors_.name = cells_[row][kColName];
    editors_.value = cells_[row][kColValue];
    editors_.owner = cells_[row][kColOwner];
    editors_.taxType = cells_[row][kColTaxType];
    editors_.alloc = cells_[row][kColAlloc];
    // showInput fills an empty owner, tax type or allocation editor with a default before the row
    // counts as open.
    showInput(true);
    acctRow_ = row;
    return true;
}

void AccountGrid::showInput(bool shown) {
    editors_.shown = shown;
    if (!shown) return;
    const Accounts& a = doc_.accounts;
    if (editors_.owner.empty()) editors_.owner = kOwnerNames[0];
    if (editors_.taxType.empty()) editors_.taxType = a.taxTypeNames[1];
    if (editors_.alloc.empty()) editors_.alloc = a.allocNames[1];
}

void AccountGrid::askDeleteRow() {
    if (prompter_.ask(kDeleteAssetQuestion, PromptIcon::None, PromptButtons::YesNo) != PromptAnswer::Yes) return;
    // The name is cleared before saveGrid so the row drops out of the list; populateGrid then
    // redraws the closed-up grid.
    at(acctRow_, kColName).clear();
    saveGrid();
    populateGrid();
}

void AccountGrid::leaveName() {
    if (acctRow_ < 1) return;
    // Only a named row whose name editor was emptied asks; a blank row, or one still named, is
    // just saved.
    if (cells_[acctRow_][kColName].empty() || !editors_.name.empty()) {
        saveEntry();
    } else {
        askDeleteRow();
    }
}

Check AccountGrid::leaveValue() {
    if (acctRow_ < 1) return Check::accept();
    // Empty counts as 0 and is saved without a check.
    if (editors_.value.empty()) {
        editors_.value = "0";
        saveEntry();
        return Check::accept();
    }
    double x = 0;
    if (const std::string refusal = amountRefusal(editors_.value, x); !refusal.empty()) {
        // On refusal, the editor gets back the cell's value and nothing is saved.
        editors_.value = gridMoneyText(cells_[acctRow_][kColValue]);
        return Check::refuse(refusal);
    }
    editors_.value = formatMoney(x);
    saveEntry();
    return Check::accept();
}

void AccountGrid::saveEntry() {
    // The plan is marked changed even when no row is current.
    doc_.app.planChanged = true;
    if (acctRow_ < 1) return;
    if (!editors_.name.empty()) {
        double x = 0;
        // Example: 5000 typed for a "Mortgage" becomes numberText(-5000); zero and negative values
        // stay as typed.
        if (parseNumber(editors_.value, x) && x > 0 && isDebtType(editors_.taxType)) {
            editors_.value = numberText(-x);
        }
        at(acctRow_, kColName) = editors_.name;
        at(acctRow_, kColValue) = gridMoneyText(editors_.value);
        at(acctRow_, kColOwner) = editors_.owner;
        at(acctRow_, kColTaxType) = editors_.taxType;
        at(acctRow_, kColAlloc) = editors_.alloc;
        saveGrid();
    } else if (editors_.shown && !cells_[acctRow_][kColName].empty()) {
        askDeleteRow();
    }
}

bool AccountGrid::advanceRow(Check& valueCheck) {
    valueCheck = leaveValue();
    bool namedBelow = false;
    // Looks for any named row further down, so Enter can walk through blank rows between accounts.
    for (int row = acctRow_ + 1; row <= kLastGridRow && !namedBelow; ++row) {
        namedBelow = !cells_[row][kColName].empty();
    }
    // The next row opens only from rows 1..99, and only if this row or one below has a name, so
    // Enter stops on the first blank row past the last account.
    if ((!editors_.name.empty() || namedBelow) && acctRow_ >= 1 && acctRow_ < kLastGridRow) {
        openRow(acctRow_ + 1);
        return true;
    }
    showInput(false);
    return false;
}

bool AccountGrid::openContribRow(int row) {
    if (row < 1 || row > kLastGridRow) return false;
    // The editor shows only on a named row; other rows just become current.
    contribShown_ = !contribCells_[row][kColName].empty();
    if (contribShown_) contribEditor_ = contribCells_[row][1];
    contribRow_ = row;
    return true;
}

Check AccountGrid::leaveContrib() {
    double x = 0;
    if (const std::string refusal = amountRefusal(contribEditor_, x); !refusal.empty()) {
        if (contribRow_ >= 1) contribEditor_ = gridMoneyText(contribCells_[contribRow_][1]);
        return Check::refuse(refusal);
    }
    contribEditor_ = formatMoney(x);
    saveEntry2();
    return Check::accept();
}

// The account grid's row that becomes account `account` when the grid is
// saved: rows without a name do not count.
int AccountGrid::rowOfAccount(int account) const {
    // Example: with names in rows 1 and 3 only, account 2 is row 3; an account beyond the named
    // rows gives 0.
    int n = 0;
    for (int row = 1; row <= kLastGridRow; ++row) {
        if (!cells_[row][kColName].empty() && ++n == account) return row;
    }
    return 0;
}

void AccountGrid::saveEntry2() {
    doc_.app.planChanged = true;
    // Contribution rows are account numbers, so rows past the account count are not saved.
    if (contribRow_ < 1 || contribRow_ > accountCount(doc_.accounts)) return;
    if (contribCells_[contribRow_][kColName].empty()) return;
    const std::string shown = gridMoneyText(contribEditor_);
    // The list's old text is kept when the shown text is its to-the-dollar form.
    const std::string text = storedAmount(shown, doc_.accounts.acctContrib[contribRow_]);
    contribCells_[contribRow_][1] = shown;
    // The account grid may have blank rows, so its row for this account is found by counting named
    // rows.
    if (const int row = rowOfAccount(contribRow_); row > 0) cells_[row][kColContrib] = text;
    doc_.accounts.acctContrib[contribRow_] = text;
}

bool AccountGrid::advanceRow2(Check& contribCheck) {
    contribCheck = leaveContrib();
    // This runs even when leaveContrib refused, with the editor then holding the cell's own text.
    saveEntry2();
    // The next row opens only while accounts remain below this one.
    if (accountCount(doc_.accounts) > contribRow_) {
        openContribRow(contribRow_ + 1);
        return true;
    }
    return false;
}

void AccountGrid::sortByColumn(int column) {
    if (column < 0 || column >= kGridColumns) return;
    // The grid closes up into the list first, so the sort sees every account.
    saveGrid();
    Accounts& a = doc_.accounts;
    const int n = accountCount(a);
    struct Row {
        std::string name, value, owner, taxType, alloc, contrib;
    };
    std::vector<Row> rows;
    rows.reserve(n);
    for (int i = 1; i <= n; ++i) {
        rows.push_back({a.acctName[i], a.acctValue[i], a.acctOwner[i], a.acctTaxType[i], a.acctAlloc[i],
                        a.acctContrib[i]});
    }
    auto key = [column](const Row& r) -> const std::string& {
        switch (column) {
            case kColName: return r.name;
            case kColValue: return r.value;
            case kColOwner: return r.owner;
            case kColTaxType: return r.taxType;
            case kColAlloc: return r.alloc;
            default: return r.contrib;
        }
    };
    if (column == kColValue || column == kColContrib) {
        // Stable sorts keep tied rows in list order.
        std::stable_sort(rows.begin(), rows.end(), [&](const Row& x, const Row& y) {
            // Example: values "500", "abc" and "1200" order as 1200, 500, abc.
            return numberOrZero(key(x)) > numberOrZero(key(y));
        });
    } else {
        std::stable_sort(rows.begin(), rows.end(), [&](const Row& x, const Row& y) { return key(x) < key(y); });
    }
    for (int i = 1; i <= n; ++i) {
        const Row& r = rows[i - 1];
        a.acctName[i] = r.name;
        a.acctValue[i] = r.value;
        a.acctOwner[i] = r.owner;
        a.acctTaxType[i] = r.taxType;
        a.acctAlloc[i] = r.alloc;
        a.acctContrib[i] = r.contrib;
    }
    // populateGrid hides the editors and may clamp acctRow_, so the row and shown state are kept
    // and put back, and the editors reload from whichever account now sits in that row.
    const int row = acctRow_;
    const bool shown = editors_.shown;
    populateGrid();
    acctRow_ = row;
    if (shown) openRow(row);
}

void AccountGrid::sortContribByColumn(int column) {
    if (column < 0 || column >= kContribGridColumns) return;
    const bool wasFilled = filled_;
    if (!wasFilled) populateGrid();  // the list is sorted through the account grid
    // Contribution grid column 1 is the account grid's hidden column 5; the other columns share
    // their numbers.
    sortByColumn(column == 1 ? kColContrib : column);
    const int row = contribRow_;
    populateGrid2();
    // populateGrid2 may clamp contribRow_, so the row is put back and reopened.
    contribRow_ = row;
    openContribRow(row);
}

}  // namespace kv
