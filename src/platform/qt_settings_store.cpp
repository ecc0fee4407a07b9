/*
 * Reads and writes single string settings through QSettings, with the section as a group and the
 * key inside it. Each call opens a fresh store and keeps none between calls. folder_ chooses
 * between the native per-user store and an INI file under that folder.
 */
#include "platform/qt_settings_store.h"

#include <QSettings>
#include <memory>

namespace kv {
namespace {

std::unique_ptr<QSettings> openStore(const QString& folder, const std::string& app) {
    const QString name = QString::fromStdString(app);
    // With folder "/tmp/t" and app "Kv", the file is "/tmp/t/Kv/Kv.ini".
    if (folder.isEmpty()) return std::make_unique<QSettings>(name, name);
    return std::make_unique<QSettings>(folder + "/" + name + "/" + name + ".ini",
                                       QSettings::IniFormat);
}

}  // namespace

std::string QtSettingsStore::getSetting(const std::string& app, const std::string& section,
                                        const std::string& key,
                                        const std::string& defaultValue) const {
    const auto store = openStore(folder_, app);
    store->beginGroup(QString::fromStdString(section));
    const QVariant v = store->value(QString::fromStdString(key));
    store->endGroup();
    if (!v.isValid()) return defaultValue;
    const std::string text = v.toString().toStdString();
    // A missing key and a stored empty string both return defaultValue, so an empty value never
    // reads back as empty.
    return text.empty() ? defaultValue : text;
}

void QtSettingsStore::saveSetting(const std::string& app, const std::string& section,
                                  const std::string& key, const std::string& value) {
    const auto store = openStore(folder_, app);
    store->beginGroup(QString::fromStdString(section));
    store->setValue(QString::fromStdString(key), QString::fromStdString(value));
    store->endGroup();
    // sync writes the change out before this store is destroyed, so the next call's fresh store
    // sees it.
    store->sync();
}

}  // namespace kv
