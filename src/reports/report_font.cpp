#include "reports/report_font.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace kv {

QString reportFontFamily(const QStringList& families, const FixedPitchTest& isFixed) {
    // In order of preference; names of one group are equals, the list's
    // order decides between them.
    const QStringList preferred[] = {{"lucida sans typewriter"},
                                     {"lucida console", "quicktype mono"},
                                     {"courier new"}};
    for (const QStringList& names : preferred) {
        for (const QString& family : families) {
            if (names.contains(family, Qt::CaseInsensitive) && isFixed(family)) return family;
        }
    }
    for (const QString& family : families) {
        if (isFixed(family)) return family;
    }
    return {};
}

bool qtConfirmsFixedPitch(const QString& family) {
    if (QFontDatabase::isPrivateFamily(family) || !QFontDatabase::isFixedPitch(family)) return false;
    // An alias such as "Monospace" is listed as fixed-pitch whatever font
    // fontconfig substitutes for it; the font Qt really picks must be one.
    QFont font(family);
    font.setPointSize(8);
    return QFontInfo(font).fixedPitch();
}

QFont reportFont() {
    const QString family = reportFontFamily(QFontDatabase::families(), qtConfirmsFixedPitch);
    QFont font = family.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont(family);
    font.setFixedPitch(true);
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(8);
    return font;
}

}  // namespace kv
