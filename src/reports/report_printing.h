#pragma once
// Printing the report's HTML: every page of the document (the text between two
// page breaks) on one printed page, scaled to fit, so the printout has the
// pages the report was cut into however large the printer's page is.

class QPrinter;
class QTextDocument;

namespace kv {

// Prints a copy of `document` on `printer` and returns the number of pages
// printed (0 when the printer could not start).
int printReportDocument(const QTextDocument& document, QPrinter& printer);

}  // namespace kv
