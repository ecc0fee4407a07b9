/*
 * Builds the file names for saving the report: the name the save dialog proposes, the name a
 * chosen file is saved under, and the names of chart pictures copied beside it. The private
 * helpers make a plan name usable as a file name and compare an ending without regard to case.
 */
#include "reports/report_files.h"

#include "model/plan_document.h"

namespace kv {

namespace {

constexpr std::string_view kHtmlEnding = ".html";

bool endsWithIgnoringCase(const std::string& text, std::string_view ending) {
    return text.size() >= ending.size() &&
           equalsIgnoreCase(std::string_view(text).substr(text.size() - ending.size()), ending);
}

// A plan name as a file name: no folder separators or control characters.
std::string fileNameOf(const std::string& name) {
    std::string out;
    for (char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        // For example "A/B:1" becomes "A_B:1"; only separators, control characters and DEL are
        // replaced.
        out += (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) ? '_' : c;
    }
    // These names would point at a folder rather than a file.
    if (out.empty() || out == "." || out == "..") out = "Report";
    return out;
}

}  // namespace

std::string proposedHtmlName(const PlanDocument& doc) {
    const std::string& path = doc.app.planPath;
    if (path.empty() || path == kUntitledPlanPath) {
        return fileNameOf(doc.plan.planName) + std::string(kHtmlEnding);
    }
    // "Plan.TDW" keeps "Plan." and gains "html", giving "Plan.html".
    if (endsWithIgnoringCase(path, ".tdw")) return path.substr(0, path.size() - 3) + "html";
    return path;
}

std::string htmlFileName(const std::string& chosen) {
    if (chosen.size() >= kHtmlEnding.size() &&
        chosen.compare(chosen.size() - kHtmlEnding.size(), kHtmlEnding.size(), kHtmlEnding) == 0) {
        return chosen;
    }
    return chosen + std::string(kHtmlEnding);
}

std::string pictureBesideHtml(const std::string& htmlName, const std::string& suffix) {
    // A name shorter than ".html" keeps nothing, so the result is the suffix alone.
    const std::size_t keep = htmlName.size() >= kHtmlEnding.size() ? htmlName.size() - kHtmlEnding.size() : 0;
    return htmlName.substr(0, keep) + suffix;
}

}  // namespace kv
