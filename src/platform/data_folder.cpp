/*
 * Finds the per-user application data folder and creates it along with any missing parents,
 * returning empty on failure.
 */
#include "platform/data_folder.h"

#include <QDir>
#include <QStandardPaths>

namespace kv {

QString programDataFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty()) return {};
    if (!QDir().mkpath(folder)) return {};
    return folder;
}

}  // namespace kv
