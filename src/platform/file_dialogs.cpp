#include "platform/file_dialogs.h"

#include <QFileDialog>
#include <QStringList>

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

}  // namespace kv
