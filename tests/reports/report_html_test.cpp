// The report and the year detail as HTML: pages of 70 counted lines, the
// in-band codes, anchors, trailer, escaping and the declared character set.

#include "reports/report_html.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "reports/report_text.h"
#include "reports/solved_report.h"
#include "reports/year_detail.h"

namespace kv {
namespace {

constexpr std::string_view kPageBreak = "<p>&nbsp;</p>";

int count(const std::string& text, std::string_view what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The text between the n-th page break and the next (page 0 is the first).
std::string page(const std::string& html, int n) {
    std::size_t from = 0;
    for (int i = 0; i < n; ++i) from = html.find(kPageBreak, from) + kPageBreak.size();
    const std::size_t to = html.find(kPageBreak, from);
    return html.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// A report of plain numbered lines: the window header (lines 0 to 4), then
// `profile` profile lines, then the closing block of nine lines.
ReportText plainReport(int profile) {
    ReportText r;
    r.addText("");
    r.addText("Title Line");
    r.addText("");
    r.addText("plan    path");
    r.addText("");
    for (int i = 0; i < profile; ++i) r.addText("profile " + std::to_string(i));
    r.profileEndLine = r.lastLine();
    r.addText("");
    r.addText(ruleLine());
    for (int i = 1; i <= 7; ++i) r.addText("disclaimer " + std::to_string(i));
    r.addText("");
    return r;
}

TEST(HtmlEscape, OnlyTheThreeMarkupCharacters) {
    EXPECT_EQ(htmlEscape("a & b < c > d"), "a &amp; b &lt; c &gt; d");
    EXPECT_EQ(htmlEscape("\"quoted\" 'single' \u00E9\u2014"), "\"quoted\" 'single' \u00E9\u2014");
    EXPECT_EQ(htmlEscape("&amp;"), "&amp;amp;");
    EXPECT_EQ(htmlEscape(""), "");
}

TEST(ReportHtml, DeclaresUtf8AndWritesTheTextAsIs) {
    ReportText r = plainReport(3);
    r.lines[6] = "   Z\u00F6e \u2020\u2021 \u2014 <b>&";
    const std::string html = reportHtml(r, true).html;
    EXPECT_EQ(html.rfind("<html><head><meta charset='utf-8'>", 0), 0u);
    EXPECT_NE(html.find("   Z\u00F6e \u2020\u2021 \u2014 &lt;b&gt;&amp;\n"), std::string::npos);
    EXPECT_EQ(html.find("<b>&"), std::string::npos);
}

TEST(ReportHtml, SeventyCountedLinesAPage) {
    // The title line is counted from -1 to 0, so the first page holds it and
    // 70 profile lines; the 70th is followed at once by the page break.
    const HtmlOutput out = reportHtml(plainReport(150), false);
    EXPECT_EQ(out.pages, 3);
    EXPECT_EQ(count(out.html, kPageBreak), 2);
    const std::string first = page(out.html, 0);
    EXPECT_NE(first.find("<i>"), std::string::npos);
    EXPECT_NE(first.find("   Title Line\n"), std::string::npos);
    EXPECT_NE(first.find("   profile 69\n\n\n"), std::string::npos);  // two empty lines, then the break
    EXPECT_EQ(first.find("   profile 70\n"), std::string::npos);
    EXPECT_NE(page(out.html, 1).find("   profile 70\n"), std::string::npos);
    EXPECT_NE(page(out.html, 1).find("   profile 139\n\n\n"), std::string::npos);
    // The window's own header lines are not written.
    EXPECT_EQ(out.html.find("plan    path"), std::string::npos);
}

TEST(ReportHtml, ASixBlankLineBreaksThePageOnlyNearItsEnd) {
    struct Case {
        int linesBefore;  // counted lines on the page before the six blanks
        bool breaks;
    };
    for (const Case c : {Case{10, false}, Case{63, false}, Case{64, true}, Case{69, true}}) {
        SCOPED_TRACE(c.linesBefore);
        ReportText r = plainReport(c.linesBefore);
        r.lines.insert(r.lines.begin() + r.profileEndLine + 1, "      ");
        r.profileEndLine += 1;
        const std::string html = reportHtml(r, false).html;
        const std::string last = "   profile " + std::to_string(c.linesBefore - 1) + "\n";
        if (c.breaks) {
            // Taken as the page break: not written, and the page ends there.
            EXPECT_NE(html.find(last + "\n\n" + std::string(kPageBreak)), std::string::npos);
            EXPECT_EQ(html.find("\n      \n"), std::string::npos);
        } else {
            EXPECT_NE(html.find(last + "      \n"), std::string::npos);
        }
    }
}

TEST(ReportHtml, TwoPageStartsInARowMakeOneBreak) {
    // 70 profile lines fill the first page exactly; the savings schedule's own
    // page start that follows writes no second break.
    ReportText r = plainReport(70);
    r.hasSavingsSchedule = true;
    r.savingsEndLine = r.profileEndLine + 5;
    for (int i = 0; i < 5; ++i) r.lines.insert(r.lines.begin() + r.profileEndLine + 1, "   savings");
    const std::string html = reportHtml(r, false).html;
    EXPECT_EQ(count(html, kPageBreak), 1);
    EXPECT_NE(html.find("   profile 69\n\n\n" + std::string(kPageBreak)), std::string::npos);
}

TEST(ReportHtml, HeadingsRulesAndAnchors) {
    const testplans::SolvedReport solved(testplans::buildEventsPlan);
    const ReportText& r = solved.report;

    const HtmlOutput with = reportHtml(r, true);
    EXPECT_EQ(count(with.html, "<a name='Savings Schedule'></a>\n"), 1);
    EXPECT_EQ(count(with.html, "<a name='Distribution Schedule'></a>\n"), 1);
    EXPECT_NE(with.tocText.find("<a href='#Savings Schedule'>Savings Schedule..."), std::string::npos);
    // Each schedule starts a page of its own.
    const std::size_t savings = with.html.find("<a name='Savings Schedule'>");
    EXPECT_EQ(with.html.rfind(kPageBreak, savings) + kPageBreak.size(),
              with.html.rfind("</b><pre>", savings));
    // A heading is a rule, the bold navy title and a rule; the code line's text is dropped.
    EXPECT_NE(with.html.find("<font face='Arial' size=3 color='#000080'>   "
                             "   Beginning Profile as of 3/15/2011\n"),
              std::string::npos);
    EXPECT_EQ(with.html.find('\x0A' + ruleLine()), std::string::npos);
    EXPECT_EQ(with.html.find(ruleLine()), std::string::npos);  // every rule is a table
    EXPECT_NE(with.html.find("Zo\u00EB O'Brien &amp; &lt;Partner&gt;"), std::string::npos);
    EXPECT_NE(with.html.find("College &lt;Tuition&gt; &amp; Fees"), std::string::npos);
    EXPECT_EQ(with.html.find("<Partner>"), std::string::npos);
    // The trailer: the disclaimer in small type, the product line, the end.
    EXPECT_NE(with.html.find("     "
                             "   This report is designed to provide an informative, general guide"),
              std::string::npos);
    EXPECT_NE(with.html.find("        Kestrelvane\u2122, Copyright"), std::string::npos);
    EXPECT_NE(with.html.find("</body></html>\n"), std::string::npos);
    EXPECT_EQ(with.pages, count(with.html, kPageBreak) + 1);

    const HtmlOutput without = reportHtml(r, false);
    EXPECT_EQ(without.html.find("<a name="), std::string::npos);
    EXPECT_TRUE(without.tocText.empty());
}

TEST(ReportHtml, WithoutSavingsScheduleTheDistributionsFollowTheProfile) {
    const testplans::SolvedReport solved(testplans::buildRetiredPlan);
    const ReportText& r = solved.report;
    const std::string html = reportHtml(r, true).html;
    EXPECT_EQ(html.find("Savings Schedule"), std::string::npos);
    const std::size_t anchor = html.find("<a name='Distribution Schedule'></a>\n");
    ASSERT_NE(anchor, std::string::npos);
    // From the heading's code line: the next thing written is the heading's rule.
    EXPECT_EQ(html.find("<table", anchor), anchor + std::string("<a name='Distribution Schedule'></a>\n").size());
}

TEST(ReportHtml, AProfileAloneHasNoAnchors) {
    const HtmlOutput out = reportHtml(plainReport(5), true);
    EXPECT_EQ(out.html.find("<a name="), std::string::npos);
    EXPECT_NE(out.html.find("   profile 4\n \n \n"), std::string::npos);  // two lines of one blank
    EXPECT_NE(out.html.find("     " "   disclaimer 1\n"), std::string::npos);
    EXPECT_NE(out.html.find("     " "   disclaimer 7\n"), std::string::npos);
}

TEST(DetailHtml, TheTitleThenEveryLineOfTheDetail) {
    const ReportText r = plainReport(2);
    const std::string detail =
        std::string(kDetailBreak) + "Savings Detail <1>" + std::string(kDetailBreak) + "  a & b";
    const HtmlOutput out = detailHtml(r, detail);
    EXPECT_NE(out.html.find("   Title Line\n\n</i>"), std::string::npos);
    EXPECT_NE(out.html.find("'>\n    Savings Detail &lt;1&gt;\n      a &amp; b\n"), std::string::npos);
    EXPECT_EQ(out.html.find('\r'), std::string::npos);
    EXPECT_EQ(out.html.find("</body></html>"), std::string::npos);
    EXPECT_EQ(out.html.find("disclaimer"), std::string::npos);
    // A text without any break is one line.
    EXPECT_NE(detailHtml(r, "one line").html.find("one line\n"), std::string::npos);
}

}  // namespace
}  // namespace kv
