#pragma once
// Plan files hold text one byte per character in the Windows-1252 code page;
// in memory every text is UTF-8. These two conversions are the only bridge.

#include <cstddef>
#include <string>

namespace kv {

// Each UTF-8 character becomes its Windows-1252 byte; a character the code page
// cannot hold, or a byte that is not valid UTF-8, becomes '?'.
std::string utf8ToCp1252(const std::string& utf8);

// Each byte becomes its character in UTF-8. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the
// same number, so that they survive a round trip.
std::string cp1252ToUtf8(const std::string& bytes);

// Decodes the UTF-8 character at pos into c and steps past it; false (and
// one byte stepped) when the bytes there are not a well-formed character.
bool nextUtf8Char(const std::string& s, std::size_t& pos, char32_t& c);

// What a text record can hold of a UTF-8 text: the characters the code page
// has, at most maxChars of them, in UTF-8. leftOut holds the characters the
// code page lacks, in order (a byte that is not valid UTF-8 as U+FFFD); cut
// tells whether characters beyond maxChars were dropped.
struct RecordText {
    std::string text;
    std::string leftOut;
    bool cut = false;
};
RecordText recordText(const std::string& utf8, std::size_t maxChars);

}  // namespace kv
