#include "reports/report_options.h"

#include <algorithm>
#include <cmath>

#include "model/format.h"
#include "model/records.h"
#include "model/settings_store.h"

namespace kv {

namespace {

// Keeps a stored number within what an int and the dialog can show.
constexpr double kLargestStoredNumber = 1000000;

// The whole number a stored text holds; 0 when it is empty or not a number.
int storedNumber(const SettingsStore& settings, const char* key) {
    double v = 0;
    if (!parseNumber(getSettingCompat(settings, key), v) || !std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(std::trunc(v), -kLargestStoredNumber, kLargestStoredNumber));
}

// A list index read back; one outside the list selects its first entry.
int listIndex(int stored, int entries) { return stored >= 0 && stored < entries ? stored : 0; }

}  // namespace

ReportOptions loadReportOptions(const SettingsStore& settings) {
    ReportOptions o;
    o.titleText = getSettingCompat(settings, kTitleTextKey);
    o.align = static_cast<TitleAlign>(listIndex(storedNumber(settings, kTitleAlignKey), 3));
    o.pages = static_cast<TitlePages>(listIndex(storedNumber(settings, kTitlePagesKey), 3));
    o.margin = std::max(storedNumber(settings, kTitleMarginKey), kMinTitleMargin);
    return o;
}

bool storeReportOptions(SettingsStore& settings, const ReportOptions& options) {
    if (options.titleText.empty()) return false;
    saveSettingCompat(settings, kTitleTextKey, options.titleText);
    saveSettingCompat(settings, kTitleAlignKey, std::to_string(static_cast<int>(options.align)));
    saveSettingCompat(settings, kTitlePagesKey, std::to_string(static_cast<int>(options.pages)));
    saveSettingCompat(settings, kTitleMarginKey, std::to_string(options.margin));
    return true;
}

bool chartsAvailable(const Plan& plan) { return plan.goalIncome > 0 && plan.distStartAssets > 0; }

int marginAfterSpin(int margin, int lastValue, int newValue) {
    const long long next = static_cast<long long>(margin) + lastValue - newValue;
    return static_cast<int>(std::clamp<long long>(next, kMinTitleMargin, static_cast<long long>(kLargestStoredNumber)));
}

int detailCountAfterSpin(int count, int lastValue, int newValue) {
    const long long next = static_cast<long long>(count) + lastValue - newValue;
    return static_cast<int>(std::clamp<long long>(next, 0, static_cast<long long>(kLargestStoredNumber)));
}

}  // namespace kv
