/*
 * Checks the text primitives the report is built from: counting and cutting UTF-8 text by
 * character, placing fields at columns on a line, the three-blank indent and heading block of
 * ReportText, and the money, percent and date strings. All column arithmetic is in characters, so
 * an accented letter or a multi-byte mark takes one column whatever its byte length.
 */
#include "reports/report_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kv {
namespace {

// ---------------------------------------------------------------------------
// Characters of UTF-8 text

TEST(ReportTextLength, CountsCharactersNotBytes) {
    EXPECT_EQ(textLength(""), 0);
    EXPECT_EQ(textLength("Cafe"), 4);
    // "Café" is five bytes but four characters.
    EXPECT_EQ(textLength("Café"), 4);
    EXPECT_EQ(textLength("Smith & Söhne <Family>"), 22);
    EXPECT_EQ(textLength(ruleLine()), kReportWidth);
    EXPECT_EQ(textLength(std::string(kDaggerMark) + std::string(kOrdinalMark)), 2);
    // A stray byte counts as one character rather than swallowing its neighbours.
    EXPECT_EQ(textLength("a\xC3"), 2);
    // Two lone continuation bytes count as one character each.
    EXPECT_EQ(textLength("\x80\x80x"), 3);
}

TEST(ReportTextLength, LeftCharsNeverCutsACharacterInTwo) {
    // Five characters here are six bytes, since è takes two.
    EXPECT_EQ(leftChars("Crème brûlée", 5), "Crème");
    EXPECT_EQ(leftChars("Crème brûlée", 12), "Crème brûlée");
    EXPECT_EQ(leftChars("Crème brûlée", 50), "Crème brûlée");
    EXPECT_EQ(leftChars("abc", 0), "");
    EXPECT_EQ(leftChars("abc", -3), "");
}

// ---------------------------------------------------------------------------
// The line primitives

TEST(AddFld, RightAlignsAtTheColumnOrShowsARunOfHashes) {
    // Room is the column minus the line's length: "ab" at column 8 leaves 6, so three blanks pad
    // the three-character field.
    const struct {
        const char* out;
        const char* fld;
        int col;
        const char* result;
    } cases[] = {
        {"ab", "xyz", 8, "ab   xyz"},
        {"ab", "xyz", 5, "abxyz"},              // exactly as long as the room: no blank
        {"ab", "wxyz", 5, "ab###"},             // one character longer: room '#'
        {"abcde", "x", 5, "abcde"},             // a room of 0 leaves the line unchanged
        {"", "123456789012345678", 17, "################"},  // capped at 16: one column short
        {"ab", "Zoë", 6, "ab Zoë"},             // counted in characters
        {"ab\u2021", "$1", 6, "ab\u2021 $1"},   // a mark takes one column
        {"abcdef", "$1", 4, "abcdef$1"},        // past the column: the field follows directly
    };
    for (const auto& c : cases) {
        std::string out = c.out;
        addFld(c.fld, c.col, out);
        EXPECT_EQ(out, c.result) << c.out << " + " << c.fld << " at " << c.col;
    }
}

TEST(AddFld, FieldsAfterAMarkKeepTheirColumns) {
    std::string a = "x";
    addFld("$5", 10, a);
    a += kTildeMark;
    addFld("$7", 20, a);
    std::string b = "x";
    addFld("$5", 10, b);
    b += "~";
    addFld("$7", 20, b);
    // "x" padded to column 10 is 10 characters, the mark makes 11, and "$7" fills the 9 columns to
    // 20 with 7 blanks.
    EXPECT_EQ(textLength(a), 20);
    EXPECT_EQ(a, b);
    std::string c = "x";
    addFld("$5", 10, c);
    c += kDoubleDaggerMark;  // three bytes in UTF-8, one column
    addFld("$7", 20, c);
    EXPECT_EQ(textLength(c), 20);
    EXPECT_EQ(c.substr(c.size() - 3), " $7");
}

TEST(AddLJFld, LeftAlignsAfterTheColumnOrFollowsALongerLine) {
    std::string out = "Name:";
    // The return is the column the field starts at: "Name:" is 5 characters, padded with 7 blanks
    // to 12.
    EXPECT_EQ(addLJFld("Ann", 12, out), 12);
    EXPECT_EQ(out, "Name:       Ann");

    std::string longer = "A long label:";
    EXPECT_EQ(addLJFld("x", 5, longer), 13) << "the column rises to the line's length";
    EXPECT_EQ(longer, "A long label:x");

    std::string accented = "Zoë";
    addLJFld("|", 5, accented);
    EXPECT_EQ(accented, "Zoë  |");
}

TEST(ReportTextLines, AddTextIndentsAndAddTitleWritesTheHeadingBlock) {
    ReportText r;
    r.addText("");
    r.addText("Hello");
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0], "   ") << "a blank line is three blanks, never empty";
    EXPECT_EQ(r.lines[1], "   Hello");

    r.clear();
    // Six lines: a blank, the page break, the heading-coded rule, the title, a plain rule and a
    // blank.
    r.addTitle("Retirement Goal");
    ASSERT_EQ(r.lines.size(), 6u);
    EXPECT_EQ(r.lines[0], "   ");
    EXPECT_EQ(r.lines[1], kPageBreakLine);
    EXPECT_EQ(r.lines[2], "   " + std::string(1, kHeadingCode) + ruleLine());
    EXPECT_EQ(r.lines[3], "   Retirement Goal");
    EXPECT_EQ(r.lines[4], "   " + ruleLine());
    EXPECT_EQ(r.lines[5], "   ");
    // lastLine is the index of the last line, one less than the count.
    EXPECT_EQ(r.lastLine(), 5);
}

// ---------------------------------------------------------------------------
// Number and date forms

TEST(ReportFormats, NumbersAndDatesAsTheReportPrintsThem) {
    // Whole dollars: 1234.5 rounds up to $1,235, and -0.4 rounds to zero and loses its sign.
    EXPECT_EQ(moneyText(1234.5), "$1,235");
    EXPECT_EQ(moneyText(1234567.4), "$1,234,567");
    EXPECT_EQ(moneyText(0), "$0");
    EXPECT_EQ(moneyText(-14000), "-$14,000");
    EXPECT_EQ(moneyText(-0.4), "$0");
    EXPECT_EQ(liabilityText(1500), "($1,500)");
    EXPECT_EQ(twoDecimalText(1234.5), "1,234.50");
    EXPECT_EQ(percentText(20), "20.00%");
    EXPECT_EQ(oneDecimalText(45.04), "45.0");
    // Unlike twoDecimalText, this form has no thousands separator.
    EXPECT_EQ(oneDecimalText(1234.56), "1234.6");
    EXPECT_EQ(oneDecimalText(-0.04), "0.0");
    // wholePercentText and fractionPercentText take a fraction, percentText a percentage.
    EXPECT_EQ(wholePercentText(0.25), "25%");
    EXPECT_EQ(wholePercentText(0.1), "10%");
    EXPECT_EQ(fractionPercentText(0.05), "5.00%");
    EXPECT_EQ(fractionPercentText(1), "100.00%");
    EXPECT_EQ(monthYearText(makeDate(2028, 3, 14)), "03/2028");
    EXPECT_EQ(yearText(makeDate(2028, 3, 14)), "2028");
    // 17 years after 03/2011 is 03/2028, printed in parentheses after two blanks.
    EXPECT_EQ(monthYearOfYears(makeDate(2011, 3, 15), 17), "  (03/2028)");
}

}  // namespace
}  // namespace kv
