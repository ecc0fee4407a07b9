#pragma once
// The open and save dialogs. Filters are written the way the program's
// commands give them ("Description (*.ext)|*.ext|All Files (*.*)|*.*"); a
// cancelled dialog gives no name.

#include <optional>
#include <string>

#include <QString>

class QWidget;

namespace kv {

// Converts a filter written "Desc (*.a)|*.a|All Files (*.*)|*.*" into Qt's
// form "Desc (*.a);;All Files (*)": each description keeps its words and
// takes its patterns from the pattern part ("*.*" becomes "*", which on this
// platform is what matches every file; several patterns "*.a;*.b" become
// "*.a *.b"). A trailing "|" is ignored; a filter already in Qt's form (no
// "|") is returned unchanged.
QString qtFileFilter(const std::string& filter);

struct FileDialogRequest {
    std::string title;
    std::string filter;
    std::string fileName;  // the name the dialog starts with
};

// The user's documents folder (the home folder where the desktop names none).
QString documentsFolder();

// Where a file dialog starts: a name that carries its folder is kept; a bare
// name (or none) goes into the folder of the open plan (planPath, when the
// plan has been saved and its folder exists), else into `documents`. Never
// the program's working folder, which is seldom the user's.
QString dialogStartPath(const std::string& fileName, const std::string& planPath, const QString& documents);

// The window a file dialog stands over: the modal dialog that is up, else
// the program's active window (the one the user asked from), else
// `fallback`. The windows behind keep their order.
QWidget* dialogOwner(QWidget* fallback);

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<std::string> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> saveFile(const FileDialogRequest& request) = 0;
};

class QtFileDialogs final : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    // The open plan's path (AppState::planPath), read at each dialog: the
    // dialogs start in its folder (dialogStartPath).
    void setPlanPath(const std::string* planPath) { planPath_ = planPath; }
    std::optional<std::string> openFile(const FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const FileDialogRequest& request) override;

private:
    QString startPath(const FileDialogRequest& request) const;

    QWidget* parent_;
    const std::string* planPath_ = nullptr;
};

}  // namespace kv
