// The report's fixed-width family: the preferred names in their order, each
// only when Qt confirms it is fixed-pitch, then any confirmed family.

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QSet>

#include "reports/report_font.h"

namespace kv {
namespace {

// Checks that reportFontFamily picks from a platform family list, with the fixed-pitch check
// answered from each case's confirmed list so the result depends only on the names and which ones
// are confirmed. It then checks that the real reportFont() gives a fixed-pitch font of 8 points on
// the machine running the test.
TEST(ReportFontTest, PreferredNamesFirstAndOnlyConfirmedFamilies) {
    struct Case {
        const char* what;
        QStringList families;  // the platform's list, in its order
        QStringList confirmed; // the families Qt confirms as fixed-pitch
        // The family expected back, spelled as in families; empty when no family is confirmed.
        QString chosen;
    };
    const Case cases[] = {
        {"Lucida Sans Typewriter before the others, wherever listed",
         {"Courier New", "Lucida Console", "Lucida Sans Typewriter"},
         {"Courier New", "Lucida Console", "Lucida Sans Typewriter"},
         "Lucida Sans Typewriter"},
        {"Lucida Console and QuickType Mono: the list's order decides",
         {"DejaVu Sans Mono", "QuickType Mono", "Courier New", "lucida console"},
         {"DejaVu Sans Mono", "QuickType Mono", "Courier New", "lucida console"},
         "QuickType Mono"},
        {"a preferred name Qt does not confirm is passed over",
         {"Lucida Sans Typewriter", "Lucida Console", "Courier New"},
         {"Lucida Console", "Courier New"},
         "Lucida Console"},
        {"Courier New before other fixed families",
         {"DejaVu Sans Mono", "Courier New"},
         {"DejaVu Sans Mono", "Courier New"},
         "Courier New"},
        {"an unconfirmed Courier New (a substitute) gives the first confirmed family",
         {"Courier New", "Monospace", "Noto Sans Mono", "Nimbus Mono PS", "DejaVu Sans Mono"},
         {"Nimbus Mono PS", "DejaVu Sans Mono"},
         "Nimbus Mono PS"},
        {"names compare without regard to case and come back as listed",
         {"COURIER NEW"},
         {"COURIER NEW"},
         "COURIER NEW"},
        {"no confirmed family", {"Noto Sans Mono", "DejaVu Sans", "Monospace"}, {}, ""},
    };
    for (const Case& c : cases) {
        // The set lookup is exact and case-sensitive, so confirmed names must match families
        // letter for letter, as "lucida console" does in the second case.
        const QSet<QString> confirmed(c.confirmed.begin(), c.confirmed.end());
        const FixedPitchTest isFixed = [&](const QString& f) { return confirmed.contains(f); };
        // c.what names the failing case, since every case runs inside one test.
        EXPECT_EQ(reportFontFamily(c.families, isFixed), c.chosen) << c.what;
    }
}

TEST(ReportFontTest, TheFontQtGivesIsFixedPitchWhateverFontsAreInstalled) {
    const QFont font = reportFont();
    // QFontInfo reports the font Qt actually resolved, which can differ from the requested family
    // when that family is not installed.
    EXPECT_TRUE(QFontInfo(font).fixedPitch()) << font.family().toStdString();
    EXPECT_EQ(font.pointSize(), 8);
}

}  // namespace
}  // namespace kv
