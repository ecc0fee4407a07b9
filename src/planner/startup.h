#pragma once
// The version check of start-up: which prompt the Planner asks, from the
// marker file of the last version that ran and the settings value "Version".

#include <QString>
#include <string>

namespace kv {

class SettingsStore;

enum class StartPrompt { None, Welcome, WhatChanged };

inline constexpr const char* kMarkerFileName = "xtdwx";

// The marker file (the version text of the last version that ran, in the
// program's data folder) and the settings value "Version" decide. A marker
// older than the running version is rewritten.
StartPrompt versionCheck(const SettingsStore& settings, const QString& markerPath, const std::string& versionText);

}  // namespace kv
