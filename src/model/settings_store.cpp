/*
 * Reads a setting under the program's own name, then the sibling product's, then the default;
 * saving writes only the program's own name.
 */
#include "model/settings_store.h"

namespace kv {

std::string getSettingCompat(const SettingsStore& store, const std::string& key,
                             const std::string& defaultValue) {
    // The empty default lets a stored empty value fall through like a missing key.
    std::string value = store.getSetting(kAppName, kSettingsSection, key, "");
    if (value.empty()) value = store.getSetting(kCompatAppName, kSettingsSection, key, "");
    if (value.empty()) value = defaultValue;
    return value;
}

void saveSettingCompat(SettingsStore& store, const std::string& key, const std::string& value) {
    store.saveSetting(kAppName, kSettingsSection, key, value);
}

}  // namespace kv
