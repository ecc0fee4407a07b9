/*
 * Declares the in-memory store: one ordered map from name triples to values, written by
 * saveSetting and read back by getSetting.
 */
#pragma once
// A settings store held in memory, for tests and benchmarks.

#include <map>
#include <string>
#include <tuple>

#include "model/settings_store.h"

namespace kv {

class InMemorySettingsStore final : public SettingsStore {
public:
    std::string getSetting(const std::string& app, const std::string& section, const std::string& key,
                           const std::string& defaultValue) const override;
    void saveSetting(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& value) override;

private:
    // Two settings that differ in any one of the three names are separate entries.
    std::map<std::tuple<std::string, std::string, std::string>, std::string> values_;
};

}  // namespace kv
