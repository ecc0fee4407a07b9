#include "platform/file_dialogs.h"

#include <QFileDialog>
#include <QStringList>

namespace kv {

QString qtFileFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList out;
    // Descriptions stand at the even places, their patterns after them.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) continue;
        out << parts[i];
    }
    return out.join(";;");
}

std::optional<std::string> QtFileDialogs::openFile(const FileDialogRequest& r) {
    const QString name = QFileDialog::getOpenFileName(parent_, QString::fromStdString(r.title),
                                                      QString::fromStdString(r.fileName),
                                                      qtFileFilter(r.filter));
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
}

std::optional<std::string> QtFileDialogs::saveFile(const FileDialogRequest& r) {
    // The commands ask their own overwrite question, so the dialog does not.
    const QString name = QFileDialog::getSaveFileName(
        parent_, QString::fromStdString(r.title), QString::fromStdString(r.fileName),
        qtFileFilter(r.filter), nullptr, QFileDialog::DontConfirmOverwrite);
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
}

std::optional<std::string> ScriptedFileDialogs::next(const FileDialogRequest& request) {
    requests_.push_back(request);
    if (answers_.empty()) return std::nullopt;
    auto answer = answers_.front();
    answers_.pop_front();
    return answer;
}

std::optional<std::string> ScriptedFileDialogs::openFile(const FileDialogRequest& request) {
    return next(request);
}

std::optional<std::string> ScriptedFileDialogs::saveFile(const FileDialogRequest& request) {
    return next(request);
}

}  // namespace kv
