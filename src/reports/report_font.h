#pragma once
// The fixed-width font of the report window's list and detail pane.
//
// The report's columns line up only in a font whose characters all have one
// width, so a family counts only when Qt confirms it is fixed-pitch: a name
// alone proves nothing (fontconfig's "monospace" may stand for a font Qt lays
// out with two widths).

#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>

namespace kv {

// Whether Qt confirms `family` as fixed-pitch.
using FixedPitchTest = std::function<bool(const QString& family)>;

// The report's family among `families` (the platform's font list, in its own
// order) that `isFixed` confirms: Lucida Sans Typewriter; else Lucida Console
// or QuickType Mono, whichever the list names first; else Courier New; else
// the first other confirmed family. Names compare without regard to case.
// Empty when the list has no confirmed family.
QString reportFontFamily(const QStringList& families, const FixedPitchTest& isFixed);

// Qt's own answer: the font database says the family is fixed-pitch and the
// font it really gives for that name is too.
bool qtConfirmsFixedPitch(const QString& family);

// The list's and the pane's font, size 8: the family above from the
// platform's fonts, or the system's fixed font when none is confirmed.
QFont reportFont();

}  // namespace kv
