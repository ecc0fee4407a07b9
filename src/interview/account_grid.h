#pragma once
// The Interview's two account grids over the asset list: the account grid of
// the Current Assets page (name, value, owner, tax type, allocation and, out of
// sight, the contribution) and the contribution grid of the Annual Savings
// Contributions page. A row is edited through editors laid over it; every
// accepted edit goes into the grid and into the asset list at once.
//
// The grids hold all 100 accounts the asset list can hold (rows 1..100 under
// the heading row 0), so closing the Interview never drops the 100th account.

#include <array>
#include <string>
#include <string_view>

#include "model/check.h"
#include "model/records.h"

namespace kv {

struct PlanDocument;
class Prompter;

inline constexpr int kGridRows = kMaxAccounts + 1;  // the heading row and 100 account rows
inline constexpr int kLastGridRow = kMaxAccounts;

enum GridColumn : int {
    kColName = 0,
    kColValue = 1,
    kColOwner = 2,
    kColTaxType = 3,
    kColAlloc = 4,
    kColContrib = 5,  // the account grid's hidden column; the contribution grid's is column 1
};
inline constexpr int kGridColumns = 6;
inline constexpr int kContribGridColumns = 5;

inline constexpr std::array<std::string_view, 5> kAccountGridHeadings = {
    "Asset Name", "Value ($)", "Owner", "Tax Type", "Allocation"};
inline constexpr std::array<std::string_view, 5> kContribGridHeadings = {
    "Asset Name", "Contrib ($)", "Owner", "Tax Type", "Allocation"};

inline constexpr const char* kAccountValueSubject = "Account value";
inline constexpr const char* kAccountValueNotNumeric = "Account value must be numeric";
inline constexpr const char* kDeleteAssetQuestion = "Delete this Asset?";
// The lower help line while a row is edited; the gap is where the "IMPORT" link lies.
inline constexpr const char* kGridImportHelp =
    "You can also                assets from a file (see Help under Import/Export Assets).";

// The editors of the account grid's row being edited.
struct GridEditors {
    std::string name;
    std::string value;
    std::string owner;
    std::string taxType;
    std::string alloc;
    bool shown = false;  // the five editors and the "IMPORT" link
};

class AccountGrid {
public:
    AccountGrid(PlanDocument& doc, Prompter& prompter);

    // Cells of the account grid (rows 0..100, columns 0..5) and of the
    // contribution grid (columns 0..4). Row 0 is the heading row.
    const std::string& cell(int row, int column) const;
    const std::string& contribCell(int row, int column) const;

    // Whether the account grid was filled since the Interview loaded; until
    // then saveGrid leaves the asset list alone.
    bool filled() const { return filled_; }

    // Fill the grids from the asset list (editors hidden).
    void populateGrid();
    void populateGrid2();
    // Writes the account grid back into the asset list: each row with a name
    // becomes the next account, blank rows close up. A value cell that still
    // shows the asset list's value to the dollar keeps the list's cents.
    void saveGrid();

    // --- The account grid's row editors ---
    GridEditors& editors() { return editors_; }
    const GridEditors& editors() const { return editors_; }
    int acctRow() const { return acctRow_; }
    // Chooses a row (a click, or code after moving the current row): loads the
    // editors from its cells and shows them. False on the heading row.
    bool openRow(int row);
    // Shows or hides the editors; shown combo editors without text take their
    // first item ("You", "Traditional IRA", "Cash").
    void showInput(bool shown);
    // Leaving the name editor: saves the row, or asks "Delete this Asset?"
    // when an account's name was erased.
    void leaveName();
    // Leaving the value editor: empty is 0; a number is reformatted and the
    // row saved; anything else is refused and the cell's value comes back.
    Check leaveValue();
    // Writes the editors into the row and the asset list. A positive value of
    // a debt type ("401k Loan", "Mortgage", "Debt") is stored negative.
    void saveEntry();
    // Enter in an editor: the value is left, then the next row opens (true)
    // unless this was an empty row after the last account or the last row;
    // then the editors are hidden (false) and the focus goes on to the
    // Roth-basis box. valueCheck receives the value editor's check.
    bool advanceRow(Check& valueCheck);

    // --- The contribution grid's editor ---
    std::string& contribEditor() { return contribEditor_; }
    bool contribShown() const { return contribShown_; }
    int contribRow() const { return contribRow_; }
    // Chooses a row of the contribution grid; the editor shows on a named row.
    bool openContribRow(int row);
    // Leaving the contribution editor: a number (the empty text is none) is
    // reformatted and saved; anything else is refused, the cell's value back.
    // The text the cell shows, left as it was, keeps the list's cents.
    Check leaveContrib();
    void saveEntry2();
    // Enter in the contribution editor: the next account's row opens (true),
    // or after the last account the focus goes on to the retirement age (false).
    bool advanceRow2(Check& contribCheck);
    void hideContribEditor() { contribShown_ = false; }

    // --- Sorting by a column heading ---
    // Account grid columns 0..4 (5 the contribution): value and contribution
    // numerically, largest first; the others as text, ascending, case-sensitive.
    void sortByColumn(int column);
    // Contribution grid columns 0..4 (1 the contribution): both grids and the
    // asset list take the same order.
    void sortContribByColumn(int column);

private:
    std::string& at(int row, int column);
    int rowOfAccount(int account) const;
    void askDeleteRow();

    PlanDocument& doc_;
    Prompter& prompter_;
    std::array<std::array<std::string, kGridColumns>, kGridRows> cells_{};
    std::array<std::array<std::string, kContribGridColumns>, kGridRows> contribCells_{};
    // Each row's value as the asset list held it when the grid was filled,
    // which its value cell shows to the dollar.
    std::array<std::string, kGridRows> listValues_{};
    bool filled_ = false;
    GridEditors editors_;
    int acctRow_ = 0;
    std::string contribEditor_ = "0";
    bool contribShown_ = false;
    int contribRow_ = 0;
};

// The text of an amount as the grids show it: "##,###,##0" for a number,
// other text unchanged.
std::string gridMoneyText(const std::string& text);

}  // namespace kv
