#include "platform/file_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include "model/records.h"

namespace kv {

QString qtFileFilter(const std::string& filter) {
    const QString text = QString::fromStdString(filter);
    // Already in Qt's form: nothing to convert.
    if (!text.contains('|')) return text;
    const QStringList parts = text.split('|');
    QStringList out;
    // Descriptions stand at the even places, their patterns after them. Qt
    // matches the patterns it finds in the description's parentheses, so
    // those are rebuilt from the pattern part: "*.*" would hide every file
    // without a dot in its name here, where "*" means every file.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        if (description.isEmpty()) continue;
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
            const QString pattern = p.trimmed();
            if (pattern.isEmpty()) continue;
            patterns << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
        }
        if (patterns.isEmpty()) {
            out << description;
            continue;
        }
        if (description.endsWith(')')) {
            const qsizetype open = description.lastIndexOf('(');
            if (open >= 0) description = description.left(open).trimmed();
        }
        out << description + QStringLiteral(" (") + patterns.join(' ') + QLatin1Char(')');
    }
    return out.join(";;");
}

QString documentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

QString dialogStartPath(const std::string& fileName, const std::string& planPath, const QString& documents) {
    const QString name = QString::fromStdString(fileName);
    // A name with a folder of its own (the open plan's path, a name beside it).
    if (name.contains(QLatin1Char('/'))) return name;
    QString folder = documents;
    if (!planPath.empty() && planPath != kUntitledPlanPath) {
        const QFileInfo plan(QString::fromStdString(planPath));
        if (plan.absoluteDir().exists()) folder = plan.absolutePath();
    }
    return name.isEmpty() ? folder : QDir(folder).filePath(name);
}

QWidget* dialogOwner(QWidget* fallback) {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return fallback;
}

QString QtFileDialogs::startPath(const FileDialogRequest& r) const {
    return dialogStartPath(r.fileName, planPath_ != nullptr ? *planPath_ : std::string(), documentsFolder());
}

std::optional<std::string> QtFileDialogs::openFile(const FileDialogRequest& r) {
    const QString name = QFileDialog::getOpenFileName(dialogOwner(parent_), QString::fromStdString(r.title), startPath(r),
                                                      qtFileFilter(r.filter));
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
}

std::optional<std::string> QtFileDialogs::saveFile(const FileDialogRequest& r) {
    // The commands ask their own overwrite question, so the dialog does not.
    const QString name =
        QFileDialog::getSaveFileName(dialogOwner(parent_), QString::fromStdString(r.title), startPath(r),
                                     qtFileFilter(r.filter), nullptr, QFileDialog::DontConfirmOverwrite);
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
}

}  // namespace kv
