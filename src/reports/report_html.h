#pragma once
// The report and the year detail as HTML for the preview window, which shows,
// prints and saves it.
//
// The output is preformatted monospace text cut into pages of 70 counted
// lines. The report's in-band codes become HTML: a boxed heading a rule, a
// bold navy title and a rule; a rule line a thin rule table; a line of six
// blanks a page break when six or fewer lines of the page remain. The title
// line opens the document in italics, the schedules get anchors (when the
// report options include title pages), and a trailer in small type with the
// disclaimer, the product name and the copyright line closes the report.
//
// The document is UTF-8 and says so in its head, so the rule, the footnote
// marks, the trademark sign and any accented name show as written. Text that
// comes from the report or the detail pane has "&", "<" and ">" written as
// character references; the program's own tags are written as they stand.
// Lines end with a line feed.

#include <string>
#include <string_view>

namespace kv {

struct ReportText;

inline constexpr int kHtmlPageLines = 70;

// "&" -> "&amp;", "<" -> "&lt;", ">" -> "&gt;"; every other character as it is.
std::string htmlEscape(std::string_view text);

struct HtmlOutput {
    std::string html;
    // Pages started (the page breaks written plus one).
    int pages = 1;
    // The table-of-contents entries gathered at the anchors; nothing writes
    // them into the document.
    std::string tocText;
};

// The whole report: the title line, the profile from line 5 (the window's
// own title block is left out), each schedule on a page of its own with its
// anchor ("Savings Schedule", "Distribution Schedule") when includeTitlePages,
// and the trailer.
HtmlOutput reportHtml(const ReportText& report, bool includeTitlePages);

// The year detail: the report's title line, then each line of the detail text.
// No anchors, no trailer and no document end.
HtmlOutput detailHtml(const ReportText& report, std::string_view detailText);

}  // namespace kv
