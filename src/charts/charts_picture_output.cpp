/*
 * Serves the Planner's Print command by handing the shared dialogs, the prompter, this object's
 * own printer and the settle delay to the free functions of the same names, remembering the window
 * each call came from.
 */
#include "charts/charts_picture_output.h"

#include <QPrinter>
#include <QString>
#include <QWidget>

#include "charts/picture_output.h"

namespace kv {

ChartsPictureOutput::ChartsPictureOutput(PrintTargetDialogs& dialogs, Prompter& prompter, int settleMilliseconds)
    : dialogs_(dialogs), prompter_(prompter), printer_(std::make_unique<QPrinter>()), settle_(settleMilliseconds) {}

ChartsPictureOutput::~ChartsPictureOutput() = default;

bool ChartsPictureOutput::choosePrintTarget(QWidget* window, std::string& path, int& copies) {
    window_ = window;
    QString target = QString::fromStdString(path);
    // A cancelled choice returns false and leaves path as it was; the chosen target is copied back
    // only on success.
    if (!kv::choosePrintTarget(dialogs_, window, *printer_, prompter_, target, copies)) return false;
    path = target.toStdString();
    return true;
}

void ChartsPictureOutput::printOrSaveForm(QWidget* form, const std::string& path) {
    if (form == nullptr) return;
    window_ = form;
    kv::printOrSaveForm(*form, QString::fromStdString(path), *printer_, prompter_, settle_);
}

}  // namespace kv
