#pragma once
// Per-user preferences: text values under an application name, a section and a key.

#include <string>

namespace kv {

inline constexpr const char* kAppName = "Kestrelvane";
inline constexpr const char* kCompatAppName = "Tidewell";
inline constexpr const char* kSettingsSection = "Settings";

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored text, or defaultValue when the key holds nothing.
    virtual std::string getSetting(const std::string& app, const std::string& section,
                                   const std::string& key, const std::string& defaultValue) const = 0;
    virtual void saveSetting(const std::string& app, const std::string& section,
                             const std::string& key, const std::string& value) = 0;
};

// The program's value of key in section "Settings"; when that is empty, the
// sibling product's value; when that is empty too, defaultValue.
std::string getSettingCompat(const SettingsStore& store, const std::string& key,
                             const std::string& defaultValue = "");

// Saves key in section "Settings" under the program's own name.
void saveSettingCompat(SettingsStore& store, const std::string& key, const std::string& value);

}  // namespace kv
