/*
 * Supplies per-column editors for a table view and sends every edit to callbacks instead of the
 * model. createEditor builds a line edit or combo box from the column's CellEditor and tags it
 * with its row and column. setEditorData loads the cell's text; setModelData and Enter hand the
 * text to commit_, and Enter then calls enter_ with the tagged cell. editor_ tracks the last
 * editor, so the window can ask whether one is open and commit it.
 */
#include "interview/account_cell_delegate.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace kv {

namespace {
constexpr const char* kRowProperty = "kvRow";
constexpr const char* kColumnProperty = "kvColumn";
}  // namespace

AccountCellDelegate::AccountCellDelegate(std::vector<CellEditor> columns, Commit commit, Enter enter,
                                         QObject* parent)
    : QStyledItemDelegate(parent), columns_(std::move(columns)), commit_(std::move(commit)), enter_(std::move(enter)) {}

void AccountCellDelegate::setItems(int column, const QStringList& items) {
    // Out-of-range columns are ignored, and the new items reach only editors created afterwards.
    if (column >= 0 && column < static_cast<int>(columns_.size())) columns_[column].items = items;
}

QWidget* AccountCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                           const QModelIndex& index) const {
    if (index.column() < 0 || index.column() >= static_cast<int>(columns_.size())) return nullptr;
    const CellEditor& c = columns_[index.column()];
    QWidget* editor = nullptr;
    switch (c.kind) {
        // No editor opens on a None column, so its cells cannot be edited.
        case CellEditor::Kind::None: return nullptr;
        case CellEditor::Kind::Text:
        case CellEditor::Kind::Number: {
            auto* line = new QLineEdit(parent);
            if (c.kind == CellEditor::Kind::Number) line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            editor = line;
            break;
        }
        case CellEditor::Kind::List: {
            // A value is picked from the list; nothing can be typed.
            auto* list = new QComboBox(parent);
            list->addItems(c.items);
            // Picking an item stores it at once, as leaving the list would.
            connect(list, &QComboBox::activated, this, [this, list] {
                auto* self = const_cast<AccountCellDelegate*>(this);
                Q_EMIT self->commitData(list);
            });
            editor = list;
            break;
        }
    }
    editor->setObjectName(c.objectName);
    editor->setToolTip(c.toolTip);
    // eventFilter reads these back to tell enter_ which cell was stored.
    editor->setProperty(kRowProperty, index.row());
    editor->setProperty(kColumnProperty, index.column());
    // editor_ is a QPointer, so it turns null once Qt deletes the editor.
    editor_ = editor;
    return editor;
}

void AccountCellDelegate::detach() {
    commit_ = nullptr;
    enter_ = nullptr;
}

bool AccountCellDelegate::editing() const {
    // A closed editor is hidden at once and deleted later.
    return editor_ != nullptr && !editor_->isHidden();
}

void AccountCellDelegate::finishEditing() {
    if (!editing()) return;
    QWidget* editor = editor_;
    Q_EMIT commitData(editor);
    Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void AccountCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        // An empty cell takes the list's first item ("You", "Traditional IRA", "Cash").
        const int at = list->findText(text);
        // A text that is not in the list falls back to item 0.
        list->setCurrentIndex(at >= 0 ? at : 0);
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(text);
        // The text is selected so that typing replaces it.
        line->selectAll();
    }
}

void AccountCellDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    QString text;
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        text = list->currentText();
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        text = line->text();
    }
    // After detach, commit_ is null and the edit is dropped; commit_'s accepted flag is not used
    // here.
    if (commit_) commit_(index.row(), index.column(), text.toStdString());
}

bool AccountCellDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor != nullptr && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The cell is read from the editor's own properties before closeEditor starts closing
            // it.
            const int row = editor->property(kRowProperty).toInt();
            const int column = editor->property(kColumnProperty).toInt();
            Q_EMIT commitData(editor);
            Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
            // enter_ runs after the commit, so the grid rules see the stored cell.
            if (enter_) enter_(row, column);
            return true;  // the key is dropped
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace kv
