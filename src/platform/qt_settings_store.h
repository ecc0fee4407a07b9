#pragma once
// The per-user settings store on QSettings: one store per application name
// (organisation and application both that name), the section as a group.

#include <QString>

#include "model/settings_store.h"

namespace kv {

class QtSettingsStore final : public SettingsStore {
public:
    // The platform's native per-user store.
    QtSettingsStore() = default;
    // INI files under `folder` instead (folder/<app>/<app>.ini), so that tests
    // and portable installs never touch the user's real settings.
    explicit QtSettingsStore(QString folder) : folder_(std::move(folder)) {}

    std::string getSetting(const std::string& app, const std::string& section, const std::string& key,
                           const std::string& defaultValue) const override;
    void saveSetting(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& value) override;

private:
    QString folder_;
};

}  // namespace kv
