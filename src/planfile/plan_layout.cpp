/*
 * Reads the little-endian fields of a plan file's bytes and writes them into a PlanImage. Every
 * read is bounds-checked, and a short file throws PlanFileError with the input-past-end code.
 * Writes go through at(), so an offset past the image throws.
 */
#include "planfile/plan_layout.h"

#include <bit>
#include <cmath>

#include "model/format.h"
#include "planfile/file_errors.h"

namespace kv {

void PlanFileBytes::require(std::size_t offset, std::size_t length) const {
    // The offset is tested first, so size - offset cannot underflow and offset + length is never
    // formed.
    if (offset > bytes_.size() || length > bytes_.size() - offset) {
        throw PlanFileError(kErrInputPastEnd, "the file ends before its last record");
    }
}

std::string PlanFileBytes::bytesAt(std::size_t offset, std::size_t length) const {
    require(offset, length);
    return std::string(reinterpret_cast<const char*>(bytes_.data() + offset), length);
}

std::string PlanFileBytes::textRecord(int k, std::size_t recordSize) const {
    return bytesAt(textRecordOffset(k, recordSize), recordSize);
}

float PlanFileBytes::rawFloatAt(std::size_t offset) const {
    require(offset, 4);
    const unsigned char* p = bytes_.data() + offset;
    // Builds the value byte by byte, so the result does not depend on the host's byte order.
    const std::uint32_t bits = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                               (static_cast<std::uint32_t>(p[2]) << 16) |
                               (static_cast<std::uint32_t>(p[3]) << 24);
    return std::bit_cast<float>(bits);
}

float PlanFileBytes::floatAt(std::size_t offset) const {
    const float f = rawFloatAt(offset);
    // NaN and infinity count as a bad format here; rawFloatAt is for callers that take any bit
    // pattern.
    if (!std::isfinite(f)) throw PlanFileError(kErrInvalidFormat, "one of its numbers is not a finite number");
    return f;
}

std::int16_t PlanFileBytes::int16At(std::size_t offset) const {
    require(offset, 2);
    const unsigned char* p = bytes_.data() + offset;
    const auto bits = static_cast<std::uint16_t>(p[0] | (p[1] << 8));
    return std::bit_cast<std::int16_t>(bits);
}

void PlanImage::putText(int k, const std::string& cp1252) {
    const std::size_t offset = textRecordOffset(k);
    for (std::size_t i = 0; i < kTextRecordSize; ++i) {
        // Pads with spaces to the fixed record size; text longer than the record is cut off.
        bytes_.at(offset + i) = i < cp1252.size() ? static_cast<unsigned char>(cp1252[i]) : ' ';
    }
}

void PlanImage::putFloat(std::size_t offset, float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes_.at(offset + i) = static_cast<unsigned char>(bits >> (8 * i));
}

void PlanImage::putInt16(std::size_t offset, std::int16_t value) {
    const auto bits = std::bit_cast<std::uint16_t>(value);
    bytes_.at(offset) = static_cast<unsigned char>(bits & 0xFF);
    bytes_.at(offset + 1) = static_cast<unsigned char>(bits >> 8);
}

long storedAccountCount(const std::string& acctCount) {
    double n = 0;
    // Unparsable or negative text gives 0, and the count is capped at one million after rounding.
    if (!parseNumber(acctCount, n)) return 0;
    n = roundHalfEven(n);
    if (n < 0) return 0;
    if (n > 1e6) return 1000000;
    return static_cast<long>(n);
}

}  // namespace kv
