#pragma once
// File names of the report's HTML output and of its saved copies.

#include <string>

namespace kv {

struct PlanDocument;

// The temporary HTML file inside the report's private folder.
inline constexpr const char* kReportFileName = "_rpt";

// The save dialog's file types.
inline constexpr const char* kHtmlSaveFilter = "HTML Files (*.html)|*.html|All Files (*.*)|*.*";

// The name the save dialog proposes: the plan's path with a final ".tdw" (in
// any case) replaced by ".html", any other path as it is; for a plan never
// saved, the plan's name (characters that cannot stand in a file name
// replaced by "_"; "Report" when it is empty) followed by ".html". The
// path's case is kept.
std::string proposedHtmlName(const PlanDocument& doc);

// The file a chosen name is saved as: ".html" appended unless the name ends
// in exactly ".html" (case counts, so "a.HTML" becomes "a.HTML.html").
std::string htmlFileName(const std::string& chosen);

// The name of a chart picture saved beside an ".html" file: the name without
// its ".html" followed by `suffix` ("_pieChart.jpg", "_graph.jpg").
std::string pictureBesideHtml(const std::string& htmlName, const std::string& suffix);

}  // namespace kv
