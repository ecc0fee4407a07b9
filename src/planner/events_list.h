#pragma once
// The Planner's "Financial Events" box: the list of the user's events with a
// check mark per row (checked: the event is enabled), through which an event
// is switched on or off and opened in the event editor, and "Add..." for a
// new event. Row k shows event k + 1; event 0, the Social Security event, is
// never listed.

#include <QWidget>
#include <string>

class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace kv {

struct PlanDocument;
class EventEditorWindow;
class PlannerLink;

class EventsList final : public QWidget {
    Q_OBJECT
public:
    // editor: the event editor, or null while it is not built (Add... stays off).
    EventsList(PlanDocument& doc, EventEditorWindow* editor, PlannerLink& planner, QWidget* parent);

    // The event editor, handed over once it is built (null: Add... stays off).
    void setEditor(EventEditorWindow* editor);
    // The list built again from the events table, no row selected.
    void refresh();
    void append(const std::string& name);
    void insert(int row, const std::string& name, bool checked);
    void remove(int row);
    bool checked(int row) const;
    void setChecked(int row, bool checked);
    void setListEnabled(bool enabled);
    bool listEnabled() const;
    int topRow() const;
    void setTopRow(int row);
    // Clears the selection without scrolling the list.
    void clearSelection();
    // The event editor closed: the list is usable again, nothing selected.
    void editorClosed();
    // Opens the editor on event `index` (0: a new event).
    void openEditor(int index);
    // The keyboard focus on "Add..."; false while it is disabled.
    bool takeFocus();
    // Busy: the list and its buttons are disabled.
    void setBusy(bool busy);
    int count() const;
    // The height of one row, in pixels (the window grows by it per event).
    int rowHeight() const;

private Q_SLOTS:
    void addEventClicked();
    void itemChanged(QListWidgetItem* item);
    void rowClicked(QListWidgetItem* item);

private:
    void checkChanged(int row);
    void clicked(int row);

    PlanDocument& doc_;
    EventEditorWindow* editor_;
    PlannerLink& planner_;
    QListWidget* list_;
    QPushButton* addEvent_;
    QPushButton* detail_;
    bool busy_ = false;
    bool filling_ = false;       // rows are being written by the program
    bool checkToggled_ = false;  // the click that follows a check mark opens nothing
};

}  // namespace kv
