#pragma once
// A printer that keeps what is painted on it instead of printing it: every
// piece of text, line, rectangle and picture, the sheet it went to and where
// on that sheet. It has a PDF printer's paper, margins and resolution
// (A4 unless a test sets another), and writes no file.
//
// What is painted is kept whether or not a clip would hide it: a text the
// clip hides still goes into a PDF file and to the printer.

#include <QPrinter>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

namespace kv {

class RecordingPrinter final : public QPrinter {
public:
    struct Drawn {
        int sheet = 0;   // from 0
        QString text;    // empty for a line, a rectangle or a picture
        QRectF rect;     // in dots from the top left of the printable area
    };

    RecordingPrinter();
    ~RecordingPrinter() override;

    bool newPage() override;
    QPaintEngine* paintEngine() const override;

    const std::vector<Drawn>& drawn() const;
    // The sheets begun: 0 until something is painted.
    int sheets() const;

private:
    class Engine;
    std::unique_ptr<Engine> engine_;
};

}  // namespace kv
