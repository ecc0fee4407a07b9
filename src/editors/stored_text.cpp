/*
 * Checks a name or note for a plan file in three tests, and the first one that fails gives the
 * refusal. First the text is converted to the single-byte code page and back, and it is refused if
 * the round trip changes it. Next its bytes are scanned for refused values. Last, the byte count
 * is compared with maxChars.
 */
#include "editors/stored_text.h"

#include "planfile/code_page.h"

namespace kv {

Check checkStoredText(const std::string& text, const std::string& what, std::size_t maxChars,
                      bool multiLine, const std::string& title) {
    const std::string bytes = utf8ToCp1252(text);
    // A character the code page cannot hold comes back different, so any mismatch refuses the
    // whole text before any byte is examined.
    if (cp1252ToUtf8(bytes) != text) {
        return Check::refuse(what + " holds characters that a plan file cannot store.", title);
    }
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        const bool lineBreakOrTab = c == '\r' || c == '\n' || c == '\t';
        // Bytes below 0x20 are refused unless multiLine permits CR, LF or tab; 0x7F and the other
        // listed byte values are refused in either mode.
        if ((c < 0x20 && !(multiLine && lineBreakOrTab)) || c == 0x7F || c == 0x81 || c == 0x8D ||
            c == 0x8F || c == 0x90 || c == 0x9D) {
            return Check::refuse(what + (multiLine ? " cannot hold control characters."
                                                   : " cannot hold tabs, line breaks or control characters."),
                                 title);
        }
    }
    // The length is counted after conversion, one byte per stored character. So "café" counts as 4
    // even though its UTF-8 form takes 5 bytes.
    if (bytes.size() > maxChars) {
        return Check::refuse(what + " cannot be longer than " + std::to_string(maxChars) + " characters.",
                             title);
    }
    return Check::accept();
}

}  // namespace kv
