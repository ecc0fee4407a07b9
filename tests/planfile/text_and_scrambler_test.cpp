/*
 * Tests the text conversions a plan file relies on: UTF-8 to and from single CP1252 bytes, fitting
 * a record's text to a character limit, scrambling a field into decimal digits and back, and
 * packing a short label into a float. Every case goes through the conversion and back again, and
 * each decoder is fed broken input to show that it yields '?' or an empty string rather than
 * failing.
 */
#include <gtest/gtest.h>

#include <set>

#include "planfile/code_page.h"
#include "planfile/scrambler.h"

namespace kv {
namespace {

TEST(CodePage, AccentsAndTypographicMarksTravelAsSingleBytes) {
    // Each of these 25 characters takes one byte, so the indexes count characters: 'é' is the
    // fourth (index 3), '€' the sixth (index 5), '“' index 7 and '–' index 15.
    const std::string text = "José € “Ñandú” – Œuvre™ ÿ";
    const std::string bytes = utf8ToCp1252(text);
    EXPECT_EQ(bytes.size(), 25u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[3]), 0xE9);   // é
    EXPECT_EQ(static_cast<unsigned char>(bytes[5]), 0x80);   // €
    EXPECT_EQ(static_cast<unsigned char>(bytes[7]), 0x93);   // “
    EXPECT_EQ(static_cast<unsigned char>(bytes[15]), 0x96);  // –
    EXPECT_EQ(cp1252ToUtf8(bytes), text);
}

TEST(CodePage, CharactersWithoutAByteBecomeQuestionMarks) {
    // Each character with no CP1252 byte becomes one '?', however many UTF-8 bytes it took: three
    // for the ideograph, four for the emoji.
    EXPECT_EQ(utf8ToCp1252("a漢b😀c"), "a?b?c");
    // Bytes that are not UTF-8 at all, or a sequence cut short.
    EXPECT_EQ(utf8ToCp1252(std::string("x\xFFy\xC3")), "x?y?");
    // The first two bytes of a three-byte sequence with no third give one '?' each, not one for
    // the whole sequence.
    EXPECT_EQ(utf8ToCp1252(std::string("\xE2\x82")), "??");
}

// In a record, leftOut gathers the characters dropped for want of a byte, and cut is set only when
// the character limit was passed; whatever is kept must survive the round trip through CP1252
// unchanged.
TEST(CodePage, ARecordKeepsWhatItCanHoldAndSaysWhatItCannot) {
    struct Case {
        const char* text;
        std::size_t max;
        const char* kept;
        const char* leftOut;
        bool cut;
    };
    const Case cases[] = {
        {"Retire early", 200, "Retire early", "", false},
        {"Plan \u65E5\u672C", 200, "Plan ", "\u65E5\u672C", false},
        {"Caf\u00E9 \u20AC ?", 200, "Caf\u00E9 \u20AC ?", "", false},  // a question mark of its own stays
        {"abcdef", 4, "abcd", "", true},
        {"\u00E9\u00E9\u00E9", 2, "\u00E9\u00E9", "", true},  // characters, not bytes, are counted
        {"a\xFF" "b", 200, "ab", "\uFFFD", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const RecordText r = recordText(c.text, c.max);
        EXPECT_EQ(r.text, c.kept);
        EXPECT_EQ(r.leftOut, c.leftOut);
        EXPECT_EQ(r.cut, c.cut);
        EXPECT_EQ(cp1252ToUtf8(utf8ToCp1252(r.text)), r.text);
    }
}

// Starting from bytes, all 256 values come back, including the few that CP1252 leaves unassigned,
// so a plan file's bytes are never altered by being read and written again.
TEST(CodePage, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
}

TEST(Scrambler, WorkedExampleWithStartValue100) {
    // 12 digits for 3 characters fits the length rule of the next test: 3 × (3 + 1).
    EXPECT_EQ(scrambleField("abc", 100), "005103004100");
    EXPECT_EQ(unscrambleField("005103004100"), "abc");
}

TEST(Scrambler, LengthIsThreeDigitsPerCharacterPlusThree) {
    // For example, "ab" gives 9 digits and the 65 'z's give 198.
    for (const std::string& text : {std::string("x"), std::string("ab"), std::string("Hello world"), std::string(65, 'z')}) {
        const std::string digits = scrambleField(text, 77);
        EXPECT_EQ(digits.size(), 3 * (text.size() + 1)) << text;
        EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos);
        EXPECT_EQ(unscrambleField(digits), text);
    }
}

TEST(Scrambler, EmptyAndBlankTextsAndTrimming) {
    EXPECT_EQ(scrambleField(""), "");
    EXPECT_EQ(scrambleField("    "), "");
    EXPECT_EQ(unscrambleField(""), "");
    EXPECT_EQ(unscrambleField("   "), "");
    // The round trip drops the outer spaces and keeps the one inside.
    EXPECT_EQ(unscrambleField(scrambleField("  two words  ", 50)), "two words");
    // The stored digits may arrive padded with spaces.
    EXPECT_EQ(unscrambleField("  005103004100   "), "abc");
}

// Start values 10 to 249 are exactly the range that randomStartValue is checked against below, so
// every value a call can draw decodes. A leading '0' means the digits have to be kept as text, not
// read as a number.
TEST(Scrambler, EveryStartValueDecodesAndTheFirstDigitMayBeZero) {
    bool sawLeadingZero = false;
    for (int v = 10; v <= 249; ++v) {
        const std::string digits = scrambleField("Sésame", v);
        sawLeadingZero = sawLeadingZero || digits[0] == '0';
        ASSERT_EQ(unscrambleField(digits), "Sésame") << v;
    }
    EXPECT_TRUE(sawLeadingZero);
}

TEST(Scrambler, FreshStartValueOnEveryCall) {
    std::set<std::string> forms;
    for (int i = 0; i < 20; ++i) {
        // Without a start value, each call draws a new one, so 20 calls are expected to give more
        // than one form.
        const std::string digits = scrambleField("secret");
        EXPECT_EQ(unscrambleField(digits), "secret");
        forms.insert(digits);
    }
    EXPECT_GT(forms.size(), 1u);
    for (int i = 0; i < 1000; ++i) {
        const int v = randomStartValue();
        ASSERT_GE(v, 10);
        ASSERT_LE(v, 249);
    }
}

// Damaged input of any of these kinds decodes to nothing at all, never to part of the text.
TEST(Scrambler, DamagedDigitsReadAsEmpty) {
    const char* const damaged[] = {
        "12345",           // not whole groups
        "00510300410",     // one digit short
        "005103004x00",    // not a digit
        "900103004100",    // a group above 255
        "-05103004100",
    };
    for (const char* d : damaged) EXPECT_EQ(unscrambleField(d), "") << d;
}

TEST(DependentLabel, OneCharacterAlwaysSurvivesAFloat) {
    for (int c = 33; c < 127; ++c) {
        const std::string label(1, static_cast<char>(c));
        for (int v : {10, 100, 105, 249}) {
            // The start value is passed as a callable, so the label can be encoded with a fixed
            // value instead of a random one.
            const float f = encodeDependentLabel(label, [v] { return v; });
            ASSERT_EQ(decodeDependentLabel(f), label) << c << " " << v;
        }
    }
}

TEST(DependentLabel, LongerLabelsComeBackAsTheirLeadingPart) {
    // Only a leading part is promised to come back, and it must be at least one character.
    for (const std::string label : {"Kid", "Grandmother", "Éloïse", "ab"}) {
        const std::string back = decodeDependentLabel(encodeDependentLabel(label));
        ASSERT_FALSE(back.empty()) << label;
        EXPECT_EQ(label.compare(0, back.size(), back), 0) << label << " -> " << back;
    }
    EXPECT_EQ(encodeDependentLabel(""), 0.0f);
    EXPECT_EQ(encodeDependentLabel("   "), 0.0f);
}

// Zero, negative, fractional, huge, NaN, infinite and other whole values all fail to decode as a
// label.
TEST(DependentLabel, NumbersThatAreNoLabelReadAsEmpty) {
    for (float f : {0.0f, -5.0f, 12.5f, 1e30f, std::numeric_limits<float>::quiet_NaN(),
                    std::numeric_limits<float>::infinity(), 1234.0f}) {
        EXPECT_EQ(decodeDependentLabel(f), "") << f;
    }
}

}  // namespace
}  // namespace kv
