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
    std::optional<std::string> openFile(const FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const FileDialogRequest& request) override;

private:
    QWidget* parent_;
};

}  // namespace kv
