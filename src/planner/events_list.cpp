/*
 * Shows the document's user events as checkable rows, where row r is event index r + 1. A check
 * change writes evOff and reports to the planner with setCalc(-1). A click on a name opens the
 * event editor on that event and disables the list until editorClosed. filling_ keeps programmatic
 * check changes away from itemChanged. checkToggled_ makes the click that follows a check-mark
 * toggle, or a refill, only clear the selection instead of opening the editor. setBusy disables
 * the controls, and Add also needs an editor.
 */
#include "planner/events_list.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "model/plan_document.h"
#include "planner/seams.h"

namespace kv {

EventsList::EventsList(PlanDocument& doc, EventEditorWindow* editor, PlannerLink& planner, QWidget* parent)
    : QWidget(parent), doc_(doc), editor_(editor), planner_(planner) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    auto* title = new QLabel("Financial Events", this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    v->addWidget(title);
    auto* frame = new QGroupBox(this);
    frame->setObjectName("eventsFrame");
    auto* h = new QHBoxLayout(frame);
    h->setContentsMargins(8, 6, 8, 6);
    list_ = new QListWidget(frame);
    list_->setObjectName("List1");
    list_->setToolTip("Tick an event to include it in the plan; click its name to edit it");
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setUniformItemSizes(true);
    list_->setMinimumHeight(list_->fontMetrics().height() * 5);
    auto* buttons = new QVBoxLayout;
    addEvent_ = new QPushButton("Add...", frame);
    addEvent_->setObjectName("addEvent");
    addEvent_->setToolTip("Add a new Financial Event");
    addEvent_->setEnabled(editor_ != nullptr);
    detail_ = new QPushButton("Detail...", frame);
    detail_->setObjectName("detailBtn");
    detail_->setVisible(false);
    buttons->addWidget(addEvent_);
    buttons->addWidget(detail_);
    buttons->addStretch(1);
    h->addWidget(list_, 1);
    h->addLayout(buttons);
    v->addWidget(frame, 1);

    connect(addEvent_, &QPushButton::clicked, this, &EventsList::addEventClicked);
    // The hidden "Detail..." button opens the client details.
    connect(detail_, &QPushButton::clicked, this, [this] { planner_.showClientDetail(); });
    connect(list_, &QListWidget::itemChanged, this, &EventsList::itemChanged);
    connect(list_, &QListWidget::itemClicked, this, &EventsList::rowClicked);
}

void EventsList::setEditor(EventEditorWindow* editor) {
    editor_ = editor;
    addEvent_->setEnabled(!busy_ && editor_ != nullptr);
}

void EventsList::refresh() {
    const FinancialEvents& ev = doc_.events;
    // Setting a row's check state emits itemChanged, so the guard keeps the rebuild from writing
    // back into evOff.
    filling_ = true;
    list_->clear();
    // This makes the clicked(-1) below only clear the selection, and that call also resets the
    // flag.
    checkToggled_ = true;
    list_->setEnabled(!busy_);
    const int count = userEventCount(ev);
    for (int i = 1; i <= count; ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(ev.evName[i]), list_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(ev.evOff[i] ? Qt::Unchecked : Qt::Checked);
    }
    filling_ = false;
    // Leaving no row selected is itself a click on the list, which ends the
    // fill's check-mark guard, so the next click on a name opens its event.
    clicked(-1);
}

void EventsList::append(const std::string& name) {
    // Checking the new row is a check mark like the user's: the event is on.
    const int row = list_->count();
    // The row is inserted unchecked under the guard. The unguarded setChecked then goes through
    // checkChanged, which needs the document's eventCount to already include the new event.
    insert(row, name, false);
    if (list_->isEnabled()) setChecked(row, true);
}

void EventsList::insert(int row, const std::string& name, bool checked) {
    filling_ = true;
    auto* item = new QListWidgetItem(QString::fromStdString(name));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    // An out-of-range row is clamped: -1 inserts at the top, and any row past the end appends.
    list_->insertItem(std::clamp(row, 0, list_->count()), item);
    filling_ = false;
}

void EventsList::remove(int row) {
    if (row < 0 || row >= list_->count()) return;
    filling_ = true;
    // takeItem only unlinks the item from the list, so it is deleted here.
    delete list_->takeItem(row);
    filling_ = false;
}

bool EventsList::checked(int row) const {
    const QListWidgetItem* item = list_->item(row);
    return item != nullptr && item->checkState() == Qt::Checked;
}

void EventsList::setChecked(int row, bool on) {
    // As a click on its check mark: the event follows (while the list is usable).
    if (QListWidgetItem* item = list_->item(row)) item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void EventsList::setListEnabled(bool enabled) { list_->setEnabled(enabled); }
bool EventsList::listEnabled() const { return list_->isEnabled(); }
int EventsList::topRow() const { return list_->verticalScrollBar()->value(); }
void EventsList::setTopRow(int row) { list_->verticalScrollBar()->setValue(row); }
int EventsList::count() const { return list_->count(); }
// This is the first row's height, or 0 when the list is empty.
int EventsList::rowHeight() const { return list_->count() > 0 ? list_->sizeHintForRow(0) : 0; }

void EventsList::clearSelection() {
    const int top = topRow();
    // Signals are blocked so that clearing the selection fires no click or change handlers. The
    // scroll position is restored afterwards.
    const QSignalBlocker block(list_);
    list_->setCurrentRow(-1);
    list_->clearSelection();
    setTopRow(top);
}

void EventsList::editorClosed() {
    list_->setEnabled(true);
    clearSelection();
}

void EventsList::openEditor(int index) {
    if (editor_ == nullptr) return;
    // Add passes 0. A row's click sets curEvent to row + 1 itself.
    doc_.events.curEvent = static_cast<short>(index);
    editor_->show();
}

bool EventsList::takeFocus() {
    if (!addEvent_->isEnabled()) return false;
    addEvent_->setFocus();
    return true;
}

void EventsList::setBusy(bool busy) {
    busy_ = busy;
    list_->setEnabled(!busy);
    detail_->setEnabled(!busy);
    addEvent_->setEnabled(!busy && editor_ != nullptr);
}

void EventsList::addEventClicked() { openEditor(0); }

void EventsList::itemChanged(QListWidgetItem* item) {
    if (filling_ || item == nullptr) return;
    checkChanged(list_->row(item));
}

void EventsList::rowClicked(QListWidgetItem* item) { clicked(list_->row(item)); }

void EventsList::checkChanged(int row) {
    // Row 0 is event 1. Rows past the document's eventCount are ignored.
    if (row < 0 || row >= list_->count() || row + 1 > doc_.events.eventCount) return;
    QListWidgetItem* item = list_->item(row);
    const int index = row + 1;
    // The list is disabled while the editor is open, so the toggle is undone to match the
    // document.
    if (!list_->isEnabled()) {
        // An event open in the editor keeps its check mark.
        filling_ = true;
        item->setCheckState(doc_.events.evOff[index] ? Qt::Unchecked : Qt::Checked);
        filling_ = false;
        return;
    }
    doc_.events.evOff[index] = item->checkState() != Qt::Checked;
    planner_.setCalc(-1);
    // A click on a check mark is also followed by itemClicked. The flag makes that click only
    // clear the selection.
    checkToggled_ = true;
}

void EventsList::clicked(int row) {
    if (checkToggled_) {
        clearSelection();
    } else if (row >= 0 && row < doc_.events.eventCount) {
        doc_.events.curEvent = static_cast<short>(row + 1);
        if (editor_ != nullptr) {
            // Closing the editor clears the selection, so the row was taken first.
            editor_->close();
            doc_.events.curEvent = static_cast<short>(row + 1);
            // Over the cover the editor stays closed. Otherwise the list stays disabled until
            // editorClosed re-enables it.
            if (!planner_.coverShown()) {
                editor_->show();
                list_->setEnabled(false);
            }
        } else {
            clearSelection();
        }
    }
    // The flag is used up by a single click.
    checkToggled_ = false;
}

}  // namespace kv
