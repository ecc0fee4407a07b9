/*
 * Turns short texts into decimal digits and back, and packs dependent labels into float words. The
 * Windows-1252 bytes become a chain of three-digit groups, each the previous group XOR the next
 * byte, and the digit string is then rotated. unscrambleBytes undoes the two rotations and XORs
 * neighbouring groups. Start values come from a per-thread generator or from the caller's source.
 */
#include "planfile/scrambler.h"

#include <cmath>
#include <cstdint>
#include <random>

#include "model/text.h"
#include "planfile/code_page.h"
#include "planfile/plan_layout.h"

namespace kv {

namespace {

// Values outside 10..249 are wrapped into it: 250 gives 20, 0 gives 10, and -1 gives 249.
int normaliseStartValue(int v) {
    if (v >= 10 && v <= 249) return v;
    const int r = v % 240;
    return 10 + (r < 0 ? r + 240 : r);
}

// A group is always 0..255, since a start value of at most 249 XOR a byte stays below 256.
void appendGroup(std::string& out, int value) {
    out += static_cast<char>('0' + value / 100);
    out += static_cast<char>('0' + (value / 10) % 10);
    out += static_cast<char>('0' + value % 10);
}

// Scrambles Windows-1252 bytes (already trimmed, not empty).
std::string scrambleBytes(const std::string& bytes, int startValue) {
    int v = normaliseStartValue(startValue);
    std::string out;
    out.reserve(3 * (bytes.size() + 1));
    appendGroup(out, v);
    for (char ch : bytes) {
        v ^= static_cast<unsigned char>(ch);
        appendGroup(out, v);
    }
    // Moves the first g digits to the end, g being the number of groups, then moves the last digit
    // to the front. For two bytes: 9 digits, rotated left by 3, then right by 1.
    const std::size_t g = out.size() / 3;
    std::string rotated = out.substr(g) + out.substr(0, g);
    return rotated.back() + rotated.substr(0, rotated.size() - 1);
}

// The Windows-1252 bytes of trimmed digits; false when they are not a
// well-formed scrambled form.
bool unscrambleBytes(const std::string& digits, std::string& bytes) {
    bytes.clear();
    const std::size_t n = digits.size();
    if (n == 0) return true;
    if (n % 3 != 0) return false;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
    }
    // Undoes the scrambler's rotations in reverse order. The first group is the start value, so it
    // yields no byte.
    const std::string undoLast = digits.substr(1) + digits[0];
    const std::size_t g = n / 3;
    const std::string groups = undoLast.substr(n - g) + undoLast.substr(0, n - g);
    int previous = -1;
    for (std::size_t i = 0; i < n; i += 3) {
        const int value = (groups[i] - '0') * 100 + (groups[i + 1] - '0') * 10 + (groups[i + 2] - '0');
        if (value > 255) {
            bytes.clear();
            return false;
        }
        if (previous >= 0) bytes += static_cast<char>(static_cast<unsigned char>(value ^ previous));
        previous = value;
    }
    return true;
}

std::mt19937& generator() {
    // Seeded once per thread from the system's random device.
    thread_local std::mt19937 gen{std::random_device{}()};
    return gen;
}

}  // namespace

int randomStartValue() {
    std::uniform_int_distribution<int> dist(10, 249);
    return dist(generator());
}

std::string scrambleField(const std::string& text) { return scrambleField(text, randomStartValue()); }

std::string scrambleField(const std::string& text, int startValue) {
    const std::string bytes = trimSpaces(utf8ToCp1252(text));
    if (bytes.empty()) return "";
    return scrambleBytes(bytes, startValue);
}

std::string unscrambleField(const std::string& stored) {
    std::string bytes;
    if (!unscrambleBytes(trimSpaces(stored), bytes)) return "";
    return cp1252ToUtf8(bytes);
}

float encodeDependentLabel(const std::string& label, const StartValueSource& startValues) {
    const std::string bytes = trimSpaces(utf8ToCp1252(label));
    if (bytes.empty()) return 0.0f;
    const int first = normaliseStartValue(startValues ? startValues() : randomStartValue());
    // Beyond four characters the digits (15 and more) are far past what a float
    // holds exactly; shorter leading parts are tried from the longest down.
    const std::size_t longest = bytes.size() < 4 ? bytes.size() : 4;
    // Tries lengths from longest to shortest, and for each length all 240 start values from first
    // onward. Digits that begin with 0 are skipped because decoding writes the number without
    // leading zeros. A try is accepted only when the float gives back the same integer.
    for (std::size_t length = longest; length >= 1; --length) {
        const std::string part = bytes.substr(0, length);
        for (int k = 0; k < 240; ++k) {
            const int v = 10 + (first - 10 + k) % 240;
            const std::string digits = scrambleBytes(part, v);
            if (digits[0] == '0') continue;
            std::uint64_t n = 0;
            for (char c : digits) n = n * 10 + static_cast<std::uint64_t>(c - '0');
            const float f = static_cast<float>(n);
            if (static_cast<std::uint64_t>(f) == n) return f;
        }
    }
    return 0.0f;  // not reached: one character always fits
}

std::string decodeDependentLabel(float number) {
    // Numbers below 1e18 fit a uint64. to_string writes them without leading zeros, as the encoder
    // guaranteed.
    if (!std::isfinite(number) || number <= 0.0f || number >= 1e18f) return "";
    const double whole = static_cast<double>(number);
    if (std::trunc(whole) != whole) return "";
    const std::string digits = std::to_string(static_cast<std::uint64_t>(whole));
    return unscrambleField(digits);
}

}  // namespace kv
