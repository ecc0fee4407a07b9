/*
 * Works out the file names for saved pictures, from a plan's path or from a name the user chose.
 * Each function looks only at the part after the last "/", so a dot in a folder name never counts
 * as an extension. The two helpers are shared by all the public functions, and those functions
 * need no order of calls.
 */
#include "platform/picture_names.h"

#include "model/records.h"

namespace kv {

namespace {

// This is the index just after the last "/", or 0 for a bare name; "a/b.tdw" gives 2.
std::size_t fileNameStart(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

// Where the file name's own extension starts (its last "."), or npos.
std::size_t extensionDot(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    // A dot before the file name belongs to a folder. For "v1.2/plan" the dot is at 2 and the name
    // starts at 5, so there is no extension.
    if (dot == std::string::npos || dot < fileNameStart(path)) return std::string::npos;
    return dot;
}

}  // namespace

std::string pictureOfferedName(const std::string& planPath) {
    const std::size_t dot = extensionDot(planPath);
    // For "Untitled" there is no dot, so ".bmp" is appended. For "smith.tdw" the dot is at 5, so
    // "smith." is kept and "bmp" is added.
    if (dot == std::string::npos) return planPath + ".bmp";
    return planPath.substr(0, dot + 1) + "bmp";
}

std::string pictureTargetPath(const std::string& chosen) {
    const std::size_t dot = extensionDot(chosen);
    if (dot == std::string::npos) return chosen;
    const std::string ext = chosen.substr(dot + 1);
    if (equalsIgnoreCase(ext, "rpt") || equalsIgnoreCase(ext, "tdw")) return chosen.substr(0, dot + 1) + "bmp";
    return chosen;
}

std::string graphPictureName(const std::string& chosen) {
    const std::size_t start = fileNameStart(chosen);
    // The search starts one past the name's start, which skips a leading dot. "d/.x.jpg" starts at
    // 2, finds the dot at 4 and gives "d/.x.bmp"; ".x" alone finds none and gives ".x.bmp".
    const std::size_t dot = chosen.find('.', start + 1);
    const std::string stem = dot == std::string::npos ? chosen : chosen.substr(0, dot);
    return stem + ".bmp";
}

bool isPlanFileName(const std::string& chosen) {
    const std::size_t dot = extensionDot(chosen);
    return dot != std::string::npos && equalsIgnoreCase(chosen.substr(dot + 1), "tdw");
}

std::string planFileNameRefused(const std::string& chosen) {
    return chosen + "\n\nThis is the name of a plan file (\".tdw\"). A picture or a printout "
                    "cannot be saved under it; choose another name.";
}

}  // namespace kv
