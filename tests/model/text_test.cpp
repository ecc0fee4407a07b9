/*
 * Checks that the text helpers count and cut UTF-8 strings by character, with a stray byte
 * counting as one character. It also checks that the two trims differ only in whether tabs count
 * as blanks.
 */
#include "model/text.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(TextChars, CutAndCountByCharactersNeverByBytes) {
    EXPECT_EQ(textLength("Crème"), 5);
    EXPECT_EQ(textLength("a\xC3"), 2);  // a stray byte is one character
    EXPECT_EQ(leftChars("Crème brûlée", 5), "Crème");
    EXPECT_EQ(leftChars("été", 2), "ét");
    EXPECT_EQ(leftChars("abc", 9), "abc");
    EXPECT_EQ(leftChars("abc", -1), "");
    // charsFrom skips n characters, so 6 starts after "Crème " and any count at or past the end
    // gives empty text.
    EXPECT_EQ(charsFrom("Crème brûlée", 6), "brûlée");
    EXPECT_EQ(charsFrom("éé", 1), "é");
    EXPECT_EQ(charsFrom("abc", 3), "");
    EXPECT_EQ(charsFrom("abc", 7), "");
    // The two halves always make the whole text again.
    const std::string text = "Spouse    Épargne \xE2\x82";
    for (int n = 0; n <= textLength(text) + 1; ++n) EXPECT_EQ(leftChars(text, n) + charsFrom(text, n), text) << n;
}

TEST(TextTrim, SpacesAloneOrSpacesAndTabs) {
    EXPECT_EQ(trimSpaces("  You  "), "You");
    EXPECT_EQ(trimSpaces("\t You \t"), "\t You \t");
    EXPECT_EQ(trimSpaces("    "), "");
    EXPECT_EQ(trimBlanks("\t 12.5 \t"), "12.5");
    EXPECT_EQ(trimBlanks(" a b "), "a b");
    EXPECT_EQ(trimBlanks("\t"), "");
}

}  // namespace
}  // namespace kv
