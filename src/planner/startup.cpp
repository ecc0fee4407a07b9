#include "planner/startup.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cctype>

#include "model/settings_store.h"
#include "planfile/open_plan.h"

namespace kv {

namespace {

constexpr const char* kVersionKey = "Version";

// The first item of the marker file's first line: up to a comma or the end of
// the line, blanks and quotes around it removed.
std::string firstItem(const QByteArray& line) {
    std::string s = line.toStdString();
    const auto eol = s.find_first_of("\r\n");
    if (eol != std::string::npos) s.resize(eol);
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), blank));
    if (!s.empty() && s.front() == '"') {
        const auto close = s.find('"', 1);
        return s.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    }
    const auto comma = s.find(',');
    if (comma != std::string::npos) s.resize(comma);
    while (!s.empty() && blank(static_cast<unsigned char>(s.back()))) s.pop_back();
    return s;
}

}  // namespace

StartPrompt versionCheck(const SettingsStore& settings, const QString& markerPath, const std::string& versionText) {
    const int running = parseVersion(versionText);
    // A: the marker file of the last version that ran.
    if (!markerPath.isEmpty()) {
        QFile marker(markerPath);
        if (marker.open(QIODevice::ReadOnly)) {
            std::string last = getSettingCompat(settings, kVersionKey);
            if (last.empty()) last = firstItem(marker.readLine());
            marker.close();
            if (parseVersion(last) >= running) return StartPrompt::None;
            QSaveFile rewrite(markerPath);
            if (rewrite.open(QIODevice::WriteOnly)) {
                const std::string line = versionText + "\r\n";
                rewrite.write(line.data(), static_cast<qint64>(line.size()));
                if (rewrite.commit()) return StartPrompt::WhatChanged;
            }
            // A marker that cannot be rewritten: the settings value decides.
        }
    }
    // B: the settings value alone.
    const int stored = parseVersion(getSettingCompat(settings, kVersionKey));
    if (stored == 0) return StartPrompt::Welcome;
    if (stored < running) return StartPrompt::WhatChanged;
    return StartPrompt::None;
}

}  // namespace kv
