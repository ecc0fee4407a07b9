/*
 * Turns the report text or the detail text into the preview's HTML. HtmlWriter holds the page
 * state. prtLine counts each line, turns coded lines into headings and rule lines into rule
 * tables, and calls newPage when a page fills. report and detail each begin with initPrint, which
 * resets the count and the output, and both write the italic title line first. A new writer is
 * built for every call.
 */
#include "reports/report_html.h"

#include "model/settings_store.h"
#include "reports/report_text.h"
#include "reports/year_detail.h"

namespace kv {

namespace {

constexpr std::string_view kDocumentHead =
    "<html><head><meta charset='utf-8'>"
    "<style type='text/css'>p{page-break-after:always}</style></head><body>";
constexpr std::string_view kMonospaceStart =
    "</b><pre><font face='monospace,Lucida Sans Typewriter,Lucida Console,Courier New,Quicktype Mono,Courier' "
    "size=2 color='#000000'>";
constexpr std::string_view kRuleTable =
    "<table border=0 width=865 cellspacing=0 cellpadding=0><tr><td width=23></td>"
    "<td style='border-bottom-style:solid;border-bottom-width:1px;border-color:black;"
    "font-size:20%'>&nbsp;</td></tr></table><br>";
constexpr std::string_view kSpacerTable =
    "<table border=0 width=10 cellspacing=0 cellpadding=0><tr><td style='font-size:30%'>&nbsp;"
    "</td></tr></table>";
constexpr std::string_view kHeadingStart = "<b><pre><font face='Arial' size=3 color='#000080'>   ";
constexpr std::string_view kPageEnd = "<p>&nbsp;</p>";
constexpr std::string_view kWideStart =
    "<pre><font face='monospace,Lucida Sans Typewriter,Lucida Console,Courier New,Quicktype Mono,Courier' "
    "span style='font-size:120%'>";
constexpr std::string_view kSmallStart =
    "<pre><font face='Arial,Lucida Console,Courier New,Courier' size=1>";
constexpr std::string_view kDocumentEnd = "</body></html>";

constexpr std::string_view kCopyrightLine = "Copyright (c) 2011 Kestrelvane Software.  All rights reserved.";

// A page-break line is taken when this many lines of the page or fewer remain.
constexpr int kBreakRoom = 6;

// The line is trimmed of blanks on both sides first. A line of only blanks is never a rule, so the
// page-break line falls through to plain text.
bool isRule(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1) == ruleLine();
}

bool isCoded(std::string_view text) {
    return !text.empty() && text.find(kHeadingCode) != std::string_view::npos;
}

// The page state and the primitives that write the document.
class HtmlWriter {
public:
    HtmlWriter(const ReportText& report, bool includeTitlePages)
        : report_(report), titlePages_(includeTitlePages) {}

    HtmlOutput report();
    HtmlOutput detail(std::string_view detailText);

private:
    void line(std::string_view text) {
        out_.html += text;
        out_.html += '\n';
    }
    void fragment(std::string_view text) { out_.html += text; }

    // pageLine_ starts at -1. The title line brings it to 0, so the newPage that follows returns
    // at once, and the profile shares page one with the title.
    void initPrint() {
        pageLine_ = -1;
        pageNo_ = 1;
        out_ = HtmlOutput{};
        fragment(kDocumentHead);
        fragment(kMonospaceStart);
    }
    void italics(bool on) {
        fragment(on ? "<i>" : "</i>");
        fragment(kMonospaceStart);
    }
    void printUnderline() {
        fragment(kRuleTable);
        fragment(kSpacerTable);
        fragment(kMonospaceStart);
    }
    void printBold() {
        printUnderline();
        fragment(kHeadingStart);
    }

    // One counted line: a heading opening, a rule, or the text itself.
    void prtLine(std::string_view text) {
        // With 70 lines a page and room 6, a break line at pageLine_ 64 or more starts a page. At
        // 63 it is written as ordinary text and counted.
        if (text == kPageBreakLine && kHtmlPageLines - pageLine_ <= kBreakRoom) {
            newPage();
            return;
        }
        if (isCoded(text)) {
            printBold();
        } else if (isRule(text)) {
            printUnderline();
        } else {
            line(text);
        }
        // The line that brings the count to 70 closes the page.
        if (++pageLine_ >= kHtmlPageLines) newPage();
    }
    // A line of the report, escaped.
    void reportLine(int index) {
        // Indexes outside the list are skipped, so fixed offsets such as profileEndLine + 3 never
        // read past the end.
        if (index < 0 || index > report_.lastLine()) return;
        prtLine(htmlEscape(report_.lines[static_cast<std::size_t>(index)]));
    }
    void reportLines(int from, int to) {
        for (int i = from; i <= to; ++i) reportLine(i);
    }

    // On an empty page this does nothing, so two breaks in a row make one page. Otherwise the page
    // ends with two blank lines and a paragraph, which the head's style breaks after. Monospace is
    // then opened again.
    void newPage() {
        if (pageLine_ == 0) return;
        if (pageLine_ > 0) {
            line("");
            line("");
            fragment(kPageEnd);
            fragment(kMonospaceStart);
            ++pageNo_;
            ++out_.pages;
        }
        pageLine_ = 0;
    }

    // The anchor and the entry are written only when title pages are asked for. The entry's number
    // is pageNo_ + 1.
    void toc(std::string_view name) {
        if (!titlePages_) return;
        line("<a name='" + std::string(name) + "'></a>");
        out_.tocText += "<a href='#" + std::string(name) + "'>" + std::string(name) + "..." +
                        std::to_string(pageNo_ + 1) + "</a><br><br>";
    }

    // The blank after the title goes through line, not prtLine, so it is not counted.
    void printNonPlusHeader() {
        italics(true);
        reportLine(1);
        line("");
        italics(false);
    }

    void printTrailer();

    const ReportText& report_;
    const bool titlePages_;
    int pageLine_ = -1;
    int pageNo_ = 1;
    HtmlOutput out_;
};

void HtmlWriter::printTrailer() {
    prtLine(" ");
    prtLine(" ");
    printUnderline();
    fragment(kSmallStart);
    // The seven disclaimer lines; the report's last line (blank) is left out.
    const int count = static_cast<int>(report_.lines.size());
    for (int k = 8; k >= 2; --k) {
        fragment("     ");
        reportLine(count - k);
    }
    prtLine("        " + std::string(kAppName) + "\u2122, " + std::string(kCopyrightLine));
    // The document end also passes through prtLine, so it counts as a line of the last page.
    prtLine(kDocumentEnd);
}

HtmlOutput HtmlWriter::report() {
    initPrint();
    printNonPlusHeader();
    newPage();
    // The window's own title block (lines 0 to 4) is not written.
    reportLines(5, report_.profileEndLine);
    // An end line of 0 means that schedule was not written.
    if (report_.savingsEndLine > 0) {
        newPage();
        toc("Savings Schedule");
        // From the heading's code line: its blank and page-break lines are skipped.
        reportLines(report_.profileEndLine + 3, report_.savingsEndLine);
    }
    if (report_.distribEndLine > 0) {
        // s is the distribution heading's code line: three past the savings end, or past the
        // profile end when there is no savings schedule. Lines s + 4 onward come after the wide
        // font opening, in 120% monospace.
        const int s = (report_.savingsEndLine > 0 ? report_.savingsEndLine : report_.profileEndLine) + 3;
        newPage();
        toc("Distribution Schedule");
        reportLines(s, s + 3);
        fragment(kWideStart);
        reportLines(s + 4, s + 6);
        fragment(kWideStart);
        reportLines(s + 7, report_.distribEndLine);
    }
    printTrailer();
    return std::move(out_);
}

HtmlOutput HtmlWriter::detail(std::string_view detailText) {
    initPrint();
    printNonPlusHeader();
    newPage();
    // Each part of the detail text is escaped and counted like a report line.
    for (const std::string& part : detailLines(detailText)) prtLine(htmlEscape(part));
    return std::move(out_);
}

}  // namespace

// Quotes are left as they are. For example "a<b & c" becomes "a&lt;b &amp; c".
std::string htmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c; break;
        }
    }
    return out;
}

// The writer is built fresh, so pages and tocText never carry over from an earlier call.
HtmlOutput reportHtml(const ReportText& report, bool includeTitlePages) {
    return HtmlWriter(report, includeTitlePages).report();
}

HtmlOutput detailHtml(const ReportText& report, std::string_view detailText) {
    return HtmlWriter(report, false).detail(detailText);
}

}  // namespace kv
