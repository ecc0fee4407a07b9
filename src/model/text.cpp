#include "model/text.h"

namespace kv {

namespace {

bool isContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length in bytes of the character that starts at text[i]: a lead byte and the
// continuation bytes that follow it (at most three), or 1 for a stray byte.
std::size_t charBytes(std::string_view text, std::size_t i) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    std::size_t want = 1;
    if (lead >= 0xF0 && lead <= 0xF4) {
        want = 4;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        want = 3;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        want = 2;
    }
    std::size_t n = 1;
    while (n < want && i + n < text.size() &&
           isContinuationByte(static_cast<unsigned char>(text[i + n]))) {
        ++n;
    }
    return n;
}

// Bytes taken by the first n characters.
std::size_t bytesOfChars(std::string_view text, int n) {
    std::size_t i = 0;
    for (int k = 0; k < n && i < text.size(); ++k) i += charBytes(text, i);
    return i;
}

bool isSpace(char c) { return c == ' '; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

template <typename Pred>
std::string_view trimmed(std::string_view t, Pred drop) {
    while (!t.empty() && drop(t.front())) t.remove_prefix(1);
    while (!t.empty() && drop(t.back())) t.remove_suffix(1);
    return t;
}

}  // namespace

int textLength(std::string_view text) {
    int n = 0;
    for (std::size_t i = 0; i < text.size(); i += charBytes(text, i)) ++n;
    return n;
}

std::string leftChars(std::string_view text, int n) {
    return std::string(text.substr(0, bytesOfChars(text, n)));
}

std::string charsFrom(std::string_view text, int first) {
    return std::string(text.substr(bytesOfChars(text, first)));
}

std::string trimSpaces(std::string_view text) { return std::string(trimmed(text, isSpace)); }

std::string_view trimBlanks(std::string_view text) { return trimmed(text, isBlank); }

}  // namespace kv
