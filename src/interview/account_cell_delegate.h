#pragma once
// The editors of the Interview's account grids: a text box for a name, value
// or contribution, a list for the owner, tax type and allocation. An edit is
// never written into the table by the view: it goes to the window, which hands
// it to the grid rules and shows the grid again from them. Enter stores the
// cell and moves on as the grid rules say.

#include <QPointer>
#include <QStringList>
#include <QStyledItemDelegate>
#include <array>
#include <functional>
#include <string>

namespace kv {

// One column's editor.
struct CellEditor {
    enum class Kind { None, Text, Number, List } kind = Kind::None;
    QString objectName;
    QString toolTip;
    QStringList items;  // a list's items
};

class AccountCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    // commit stores an edited cell (row and column of the table) and returns
    // whether it was accepted; enter runs after Enter stored the cell.
    using Commit = std::function<bool(int row, int column, const std::string& text)>;
    using Enter = std::function<void(int row, int column)>;

    AccountCellDelegate(std::vector<CellEditor> columns, Commit commit, Enter enter, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // The list items of a column (the tax types and allocations come from the plan).
    void setItems(int column, const QStringList& items);

    // Stops handing edits on: the window that took them is going away.
    void detach();

    // Whether an editor is open on a cell.
    bool editing() const;
    // Stores the open editor's cell and closes it.
    void finishEditing();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    std::vector<CellEditor> columns_;
    Commit commit_;
    Enter enter_;
    mutable QPointer<QWidget> editor_;  // the editor last opened
};

}  // namespace kv
