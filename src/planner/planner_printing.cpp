/*
 * Derives the picture file names for the Print command and adapts the charts subsystem's
 * print-target dialogs and printer to the PictureOutput seam. Both name helpers find the extension
 * as the last dot after the last '/', so dots in folder names are ignored. ChartsPictureOutput
 * owns a single QPrinter: choosePrintTarget has the dialogs set it up, and printOrSaveForm then
 * prints or saves through that same printer.
 */
#include "planner/planner_printing.h"

#include <QPrinter>
#include <QString>
#include <QWidget>

#include "charts/picture_output.h"
#include "model/format.h"

namespace kv {

namespace {

// Where the file name's own extension starts (its "."), or npos when the
// name has none. Dots in the folders do not count.
std::size_t extensionDot(const std::string& path) {
    // Only '/' is taken as a folder separator. For "/a.b/plan" the dot at 2 comes before nameStart
    // 5, so the result is npos.
    const std::size_t slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < nameStart) return std::string::npos;
    return dot;
}

// Case is folded for ASCII letters only, and strings of different lengths are never equal.
bool equalsNoCase(const std::string& a, const char* b) {
    const std::string bs = b;
    if (a.size() != bs.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(bs[i])) return false;
    }
    return true;
}

}  // namespace

std::string printOfferedName(const std::string& planPath) {
    const std::size_t dot = extensionDot(planPath);
    if (dot == std::string::npos) return planPath + ".bmp";
    // The dot is kept and everything after it is replaced, so "plan.tdw" becomes "plan.bmp".
    return planPath.substr(0, dot + 1) + "bmp";
}

std::string printTargetPath(const std::string& chosen) {
    const std::size_t dot = extensionDot(chosen);
    if (dot == std::string::npos) return chosen;
    const std::string ext = chosen.substr(dot + 1);
    // "Report.RPT" becomes "Report.bmp", while "chart.png" is returned unchanged.
    if (equalsNoCase(ext, "rpt") || equalsNoCase(ext, "tdw")) return chosen.substr(0, dot + 1) + "bmp";
    return chosen;
}

ChartsPictureOutput::ChartsPictureOutput(PrintTargetDialogs& dialogs, Prompter& prompter,
                                         int settleMilliseconds)
    : dialogs_(dialogs), prompter_(prompter), printer_(std::make_unique<QPrinter>()),
      settle_(settleMilliseconds) {}

ChartsPictureOutput::~ChartsPictureOutput() = default;

bool ChartsPictureOutput::choosePrintTarget(std::string& path, int& copies) {
    QString target = QString::fromStdString(path);
    // path is updated only when the dialog is accepted; on cancel it keeps the value passed in.
    if (!kv::choosePrintTarget(dialogs_, *printer_, target, copies)) return false;
    path = target.toStdString();
    return true;
}

void ChartsPictureOutput::printOrSaveForm(QWidget* form, const std::string& path) {
    // A null form prints and saves nothing.
    if (form == nullptr) return;
    kv::printOrSaveForm(*form, QString::fromStdString(path), *printer_, prompter_, settle_);
}

}  // namespace kv
