#pragma once
// The byte layout of a plan file of the current layout (version 2011): a text
// area of 700 records of 200 bytes, then from byte 140,000 a numeric area of
// 4-byte little-endian records: a filler, 14 words per Financial Event, and
// the 216 plan records S1..S216. PlanFileBytes reads any layout's bytes with
// bounds checks; PlanImage builds the bytes of a new file.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kv {

inline constexpr std::size_t kTextRecordSize = 200;
inline constexpr int kTextRecordCount = 700;
inline constexpr std::size_t kNumericAreaStart = 140000;
inline constexpr int kEventWords = 14;
inline constexpr int kPlanRecords = 216;
inline constexpr std::size_t kHeaderBytes = 30;
inline constexpr std::size_t kEventNameLength = 30;
// A scrambled text of k characters takes 3 x (k + 1) digits; 65 characters is
// the most whose digits fit one 200-byte record whole.
inline constexpr std::size_t kScrambledTextLimit = 65;
// No plan file of any layout is larger than this; a bigger file is read only
// this far.
inline constexpr std::size_t kMaxPlanFileBytes = 1u << 20;

// Byte offset of text record k (counted from 1) of the given record size.
constexpr std::size_t textRecordOffset(int k, std::size_t recordSize = kTextRecordSize) {
    return static_cast<std::size_t>(k - 1) * recordSize;
}
// Byte offset of numeric record j (counted from 0 at byte 140,000).
constexpr std::size_t numericRecordOffset(int j) {
    return kNumericAreaStart + 4 * static_cast<std::size_t>(j);
}
// Byte offset of plan record Sk for a plan whose last event is eventCount.
constexpr std::size_t planRecordOffset(int eventCount, int k) {
    return numericRecordOffset(kEventWords * (eventCount + 1) + k);
}
// Length of a file written for a plan whose last event is eventCount.
constexpr std::size_t planFileLength(int eventCount) {
    return planRecordOffset(eventCount, kPlanRecords) + 4;
}
// The last text record a plan with these counts needs.
constexpr int lastTextRecord(int eventCount, int accounts) {
    return accounts > 0 ? 26 + 2 * eventCount + 6 * (accounts - 1) : 20 + 2 * eventCount;
}

// A view of the bytes of a plan file, read with bounds checks: reading past
// the end throws PlanFileError (input past end of file). The bytes are owned
// by the caller and must outlive the view.
class PlanFileBytes {
public:
    PlanFileBytes() = default;
    explicit PlanFileBytes(std::span<const unsigned char> bytes) : bytes_(bytes) {}

    std::size_t size() const { return bytes_.size(); }
    // length bytes from offset, as raw (Windows-1252) text.
    std::string bytesAt(std::size_t offset, std::size_t length) const;
    // Text record k, raw, of the given record size.
    std::string textRecord(int k, std::size_t recordSize = kTextRecordSize) const;
    // A 4-byte little-endian float; throws PlanFileError (bad file format) when
    // it is not a finite number.
    float floatAt(std::size_t offset) const;
    // The same without the check, for words whose bits matter (the filing status).
    float rawFloatAt(std::size_t offset) const;
    std::int16_t int16At(std::size_t offset) const;

private:
    void require(std::size_t offset, std::size_t length) const;
    std::span<const unsigned char> bytes_;
};

// The bytes of a new plan file: every byte starts at zero, as in a new file.
class PlanImage {
public:
    explicit PlanImage(std::size_t length) : bytes_(length, 0) {}
    // Text record k: the Windows-1252 bytes cut to 200 and padded with spaces.
    void putText(int k, const std::string& cp1252);
    void putFloat(std::size_t offset, float value);
    void putInt16(std::size_t offset, std::int16_t value);
    const std::vector<unsigned char>& bytes() const { return bytes_; }
    std::vector<unsigned char>& bytes() { return bytes_; }

private:
    std::vector<unsigned char> bytes_;
};

}  // namespace kv

namespace kv {

// The number of account rows a plan file holds for an acctCount text: the text
// read as a number and rounded, 0 for an empty, non-numeric or negative text.
// May exceed the 100 rows of the table; writer and reader refuse that.
long storedAccountCount(const std::string& acctCount);

}  // namespace kv
