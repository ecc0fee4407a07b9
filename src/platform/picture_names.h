#pragma once
// The file names the Print commands work with (the Planner's, the graph's,
// the pie charts' and the ROI calculator's): the name offered in the save
// dialog, and the file a chosen name becomes.
// Only the file's own name counts, never a "." in its folders, and the case
// of folders and names is kept (file names are case-sensitive here).

#include <string>

namespace kv {

// The name offered in the save dialog: the plan's path with the file name's
// extension replaced by "bmp" (smith.tdw -> smith.bmp); a name without an
// extension ("Untitled") gets ".bmp" appended.
std::string pictureOfferedName(const std::string& planPath);

// The target for a chosen name (the Planner, the pie charts, the ROI
// calculator): a file name ending in ".rpt" or
// ".tdw" (any case) has that extension replaced by "bmp", so a plan or report
// file is never overwritten by a picture; every other name is kept as chosen
// (a ".jpg" name gives a JPEG, anything else a bitmap).
std::string pictureTargetPath(const std::string& chosen);

// The graph's target for a chosen name: always a bitmap, named by the file
// name cut at its first "." (report.rpt -> report.bmp, a.b.jpg -> a.bmp).
// A dot that starts the file name does not cut it.
std::string graphPictureName(const std::string& chosen);

// Whether a name chosen for a picture or a printout is a plan file's: its
// file name ends in ".tdw" (any case). Such a name is refused, so a picture
// or a PDF never replaces a plan.
bool isPlanFileName(const std::string& chosen);

// The message that refuses such a name.
std::string planFileNameRefused(const std::string& chosen);

}  // namespace kv
