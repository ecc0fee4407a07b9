/*
 * Settings live in one map keyed by the (app, section, key) triple; saving overwrites the value,
 * and reading looks the triple up.
 */
#include "support/in_memory_settings_store.h"

namespace kv {

std::string InMemorySettingsStore::getSetting(const std::string& app, const std::string& section,
                                              const std::string& key,
                                              const std::string& defaultValue) const {
    const auto it = values_.find({app, section, key});
    // A stored empty value also reads as the default, so saving "" cannot override a caller's
    // default.
    if (it == values_.end() || it->second.empty()) return defaultValue;
    return it->second;
}

void InMemorySettingsStore::saveSetting(const std::string& app, const std::string& section,
                                        const std::string& key, const std::string& value) {
    values_[{app, section, key}] = value;
}

}  // namespace kv
