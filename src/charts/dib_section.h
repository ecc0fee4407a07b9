#pragma once
// A 24-bit device-independent bitmap held in memory, and the JPEG writer that
// reads it.
//
// The pixel buffer keeps the classic DIB layout because that is the contract
// between the picture capture and the JPEG writer: three bytes per pixel in
// the order blue, green, red; rows stored bottom-up (the first row in memory
// is the bottom row of the image); every row padded to a multiple of 4 bytes.

#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class DibSection {
public:
    DibSection() = default;

    // Makes an empty (black) bitmap of the given size, first freeing any
    // earlier one. A size that is not positive, or too large to hold, leaves
    // the object empty and gives false.
    bool create(int width, int height);

    // Fills the bitmap from a captured picture, converted to 24 bits per
    // pixel. A null picture, or one that cannot be held, leaves it empty.
    void createFromPicture(const QImage& picture);

    // Frees the pixels; the object is empty again.
    void clearUp();

    bool isEmpty() const { return pixels_.empty(); }

    // Bytes of one stored row: width x 3 rounded up to a multiple of 4.
    int bytesPerScanLine() const { return bytesPerScanLineFor(width_); }
    static int bytesPerScanLineFor(int width);

    int width() const { return width_; }
    int height() const { return height_; }

    // Bytes of the whole pixel buffer (the header's image size).
    std::size_t sizeImage() const { return pixels_.size(); }

    // The first pixel byte (blue of the bottom-left pixel), or null when empty.
    std::uint8_t* dibSectionBitsPtr() { return pixels_.empty() ? nullptr : pixels_.data(); }
    const std::uint8_t* dibSectionBitsPtr() const {
        return pixels_.empty() ? nullptr : pixels_.data();
    }

    // A copy of this bitmap at newWidth x newHeight (the height comes first
    // among the arguments): an exact copy for the same size, otherwise
    // each target pixel a bilinear mix of its four source neighbours. Null
    // when this bitmap is empty or the new size cannot be created.
    std::unique_ptr<DibSection> resample(int newHeight, int newWidth) const;

    // The bitmap as an upright image (top row first), for writers that take
    // images rather than raw DIB bytes. Null when empty.
    QImage toImage() const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

// Writes the bitmap as a JPEG file of the given quality (0 to 100; the
// picture output uses 90), upright. The file is written to a temporary file
// beside the target and renamed over it only when complete, so a failed write
// leaves any existing file untouched. On failure returns false and, when
// `error` is given, sets it to "Failed to save to JPG " followed by the path,
// a line feed and the reason.
bool saveJpeg(const DibSection& dib, const QString& path, int quality, QString* error = nullptr);

}  // namespace kv
