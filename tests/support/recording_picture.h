#pragma once
// The picture output of the Print commands: answers the print dialog as
// scripted and records each capture, with what the window looked like at
// that moment.

#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "planner/seams.h"

namespace kv {

class RecordingPicture final : public PictureOutput {
public:
    struct Capture {
        QWidget* form = nullptr;
        std::string path;      // "" for the printer
        QImage image;          // the window as captured, when grabImages is set
        std::string note;      // whatever `inspect` said of the window
    };

    bool choosePrintTarget(QWidget* /*window*/, std::string& path, int& copies) override {
        offered.push_back(path);
        if (!answer) return false;
        path = *answer;
        copies = answerCopies;
        return true;
    }
    void printOrSaveForm(QWidget* form, const std::string& path) override {
        captures.push_back({form, path, grabImages ? form->grab().toImage() : QImage(),
                            inspect ? inspect(*form) : std::string()});
    }

    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (const Capture& c : captures) out.push_back(c.path);
        return out;
    }

    std::optional<std::string> answer;  // none: the print dialog is cancelled
    int answerCopies = 1;
    bool grabImages = true;
    std::function<std::string(QWidget&)> inspect;
    std::vector<std::string> offered;
    std::vector<Capture> captures;
};

}  // namespace kv
