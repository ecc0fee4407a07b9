#pragma once
// The report options: a heading text with its alignment and the pages that
// carry it, a top margin, and which pages a printed report includes. The
// heading settings live in the settings store (section "Settings"); the
// included pages are the dialog's own ticks, which start ticked.

#include <string>

namespace kv {

class SettingsStore;
struct Plan;

inline constexpr const char* kTitleTextKey = "titleText";
inline constexpr const char* kTitleAlignKey = "titleAlign";
inline constexpr const char* kTitlePagesKey = "titlePages";
inline constexpr const char* kTitleMarginKey = "titleMargin";

// Choices of the alignment and pages lists, in list order.
enum class TitleAlign { Left = 0, Right = 1, Center = 2 };
enum class TitlePages { First = 0, All = 1, None = 2 };

inline constexpr int kMinTitleMargin = 2;
inline constexpr int kSpinStart = 30;  // where both spin bars start (range 0..1000)
inline constexpr int kSpinMax = 1000;

struct ReportOptions {
    std::string titleText;
    TitleAlign align = TitleAlign::Left;
    TitlePages pages = TitlePages::First;
    int margin = kMinTitleMargin;
    // "Include Title Pages", "Include Charts", "Include Appendices",
    // "Include QDS Logo": ticked until the user clears them.
    bool titlePages = true;
    bool charts = true;
    bool appendices = true;
    bool logo = true;
    // "Include First n Yearly Details (or All)".
    int detailCount = 2;
    bool allDetails = false;
};

// The options as the dialog loads them: the heading text, alignment, pages and
// margin from the settings store (an empty or unreadable number reads as 0, a
// margin below 2 as 2), everything else as a new dialog starts.
ReportOptions loadReportOptions(const SettingsStore& settings);

// OK: with a heading text, stores the heading text, the alignment and the pages
// (as their list indexes) and the margin; with an empty text stores nothing.
// True when it stored.
bool storeReportOptions(SettingsStore& settings, const ReportOptions& options);

// "Include Charts" can be chosen only for a plan with a net retirement income
// and assets at the distribution start.
bool chartsAvailable(const Plan& plan);

// The spin bars: the up arrow lowers the bar's value by one and the number
// beside it grows by one. Given the last and the new bar value, the new
// number: the margin never below 2, the count of details never below 0.
int marginAfterSpin(int margin, int lastValue, int newValue);
int detailCountAfterSpin(int count, int lastValue, int newValue);

}  // namespace kv
