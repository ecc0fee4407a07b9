#pragma once
// Printing the report's HTML on paper: margins of at least 15 mm, the text
// at one size on every page, as large as the widest line of the report lets
// it be across the printable width, and "Page n of N" at the foot of each
// page. A page of the report starts a new sheet; a page taller than a sheet
// continues on the next, cut between whole lines, a paragraph that no longer
// fits going whole to the next sheet (sheet_breaks.h).

class QPrinter;
class QTextDocument;

namespace kv {

struct ReportPrintout {
    int pages = 0;               // sheets printed (0 when the printer could not start)
    double textPointSize = 0;    // the printed size of the report's fixed-width text
};

// Prints a copy of `document` on `printer`. The copy is tidied for paper
// first: its fixed-width text takes the report's fixed-width font, the rules
// span the text, and the blank room around preformatted blocks goes.
ReportPrintout printReportDocument(const QTextDocument& document, QPrinter& printer);

}  // namespace kv
