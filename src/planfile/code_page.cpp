/*
 * Converts text between UTF-8 in memory and the one-byte Windows-1252 form of plan files, and
 * splits a UTF-8 text into what a text record can hold and what it cannot. nextUtf8Char is the
 * decoder behind both the conversion to bytes and recordText. kHighTable holds the only bytes
 * whose characters differ from the code points of the same number, so byteOf searches it by
 * character and cp1252ToUtf8 indexes it by byte. recordText uses byteOf only to test whether a
 * character fits the code page.
 */
#include "planfile/code_page.h"

namespace kv {

namespace {

// The characters of bytes 0x80..0x9F; every other byte is the character of the
// same number. The undefined bytes map to the C1 control of the same number.
constexpr char32_t kHighTable[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

// Writes one, two or three bytes. The callers here pass only bytes and kHighTable entries, all
// below 0x10000, so the four-byte form never arises; for example, 0x20AC gives E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

int byteOf(char32_t c) {
    // Code points below 0x80 and from 0xA0 to 0xFF are their own byte. Anything else is looked up
    // in kHighTable, so U+20AC gives 0x80 and U+0081 gives 0x81, while U+0080, or any character
    // absent from the table, gives '?'.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (int i = 0; i < 32; ++i) {
        if (kHighTable[i] == c) return 0x80 + i;
    }
    return '?';
}

}  // namespace

bool nextUtf8Char(const std::string& s, std::size_t& pos, char32_t& c) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        c = b0;
        ++pos;
        return true;
    }
    int extra = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // The lead byte fixes how many continuation bytes follow and the smallest value that length
    // may encode. A stray continuation byte, or a lead byte from 0xF8 to 0xFF, falls to the else
    // branch.
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        value = b0 & 0x1F;
        minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        value = b0 & 0x0F;
        minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        value = b0 & 0x07;
        minimum = 0x10000;
    } else {
        ++pos;
        return false;
    }
    // Every continuation byte must lie inside s, so a sequence cut off at the end of the text
    // fails here instead of reading past it.
    if (pos + static_cast<std::size_t>(extra) >= s.size()) {
        ++pos;
        return false;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[pos + k]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return false;
        }
        value = (value << 6) | (b & 0x3F);
    }
    // Refuses overlong forms, values past U+10FFFF and UTF-16 surrogates. C0 80 decodes to 0,
    // which is below its minimum of 0x80, and is refused; C3 A9 passes as (0x03 << 6) | 0x29 =
    // 0xE9.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++pos;
        return false;
    }
    pos += static_cast<std::size_t>(extra) + 1;
    c = value;
    return true;
}

std::string utf8ToCp1252(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c = 0;
        if (nextUtf8Char(utf8, pos, c)) {
            out += static_cast<char>(byteOf(c));
        } else {
            out += '?';
        }
    }
    return out;
}

std::string cp1252ToUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F) {
            appendUtf8(out, kHighTable[b - 0x80]);
        } else {
            appendUtf8(out, b);
        }
    }
    return out;
}

RecordText recordText(const std::string& utf8, std::size_t maxChars) {
    RecordText out;
    std::size_t kept = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t start = pos;
        char32_t c = 0;
        if (!nextUtf8Char(utf8, pos, c)) {
            out.leftOut += "\xEF\xBF\xBD";
            continue;
        }
        // A literal '?' is kept as text, while any other character whose lookup falls back to '?'
        // is one the code page lacks. Such characters go to leftOut even after the limit is
        // reached, but a storable character past maxChars only sets cut. With maxChars 1, "é€"
        // keeps é and sets cut.
        if (c != '?' && byteOf(c) == '?') {
            out.leftOut += utf8.substr(start, pos - start);
        } else if (kept < maxChars) {
            out.text += utf8.substr(start, pos - start);
            ++kept;
        } else {
            out.cut = true;
        }
    }
    return out;
}

}  // namespace kv
