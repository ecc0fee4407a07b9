#pragma once
// The report preview's print dialog, answering for the user.

#include <QPrinter>
#include <QString>
#include <deque>
#include <optional>

#include "reports/reports_host.h"

namespace kv::test {

// The print dialog answering for the user: a PDF file name prints to that
// file; std::nullopt (or no answer left) cancels.
class ScriptedPrintDialog final : public ReportPrintDialog {
public:
    void push(std::optional<QString> pdf) { answers_.push_back(std::move(pdf)); }
    bool choosePrinter(QPrinter& printer, QWidget*) override {
        ++shown;
        if (answers_.empty()) return false;
        const std::optional<QString> answer = answers_.front();
        answers_.pop_front();
        if (!answer) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*answer);
        return true;
    }
    int shown = 0;

private:
    std::deque<std::optional<QString>> answers_;
};

}  // namespace kv::test
