#include "charts/dib_section.h"

#include <algorithm>
#include <limits>
#include <new>

#include "charts/image_file.h"
#include "model/format.h"

namespace kv {

namespace {

// Bitmaps beyond this many bytes are refused rather than attempted: no window
// comes near it, and it keeps every size computation well inside int range.
constexpr std::int64_t kMaxDibBytes = std::int64_t{1} << 30;

}  // namespace

int DibSection::bytesPerScanLineFor(int width) {
    if (width <= 0) return 0;
    // Rows are padded to whole 32-bit words: (width x 3 + 3) with the two
    // lowest bits cleared.
    const std::int64_t bytes = (std::int64_t{width} * 3 + 3) & ~std::int64_t{3};
    return bytes > std::numeric_limits<int>::max() ? 0 : static_cast<int>(bytes);
}

bool DibSection::create(int width, int height) {
    clearUp();
    if (width <= 0 || height <= 0) return false;
    const std::int64_t stride = bytesPerScanLineFor(width);
    if (stride == 0 || stride * height > kMaxDibBytes) return false;
    try {
        pixels_.assign(static_cast<std::size_t>(stride * height), 0);
    } catch (const std::bad_alloc&) {
        clearUp();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void DibSection::clearUp() {
    std::vector<std::uint8_t>().swap(pixels_);
    width_ = 0;
    height_ = 0;
}

void DibSection::createFromPicture(const QImage& picture) {
    // A null picture has no size, so create() empties the object and fails.
    if (!create(picture.width(), picture.height())) return;
    // The picture's own palette plays no part: the copy is plain 24-bit colour.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull()) {
        clearUp();
        return;
    }
    const int stride = bytesPerScanLine();
    for (int row = 0; row < height_; ++row) {
        const std::uint8_t* src = rgb.constScanLine(row);
        // Image row 0 is the top; the DIB keeps the bottom row first.
        std::uint8_t* dst = pixels_.data() + static_cast<std::size_t>(height_ - 1 - row) * stride;
        for (int x = 0; x < width_; ++x) {
            dst[3 * x] = src[3 * x + 2];      // blue
            dst[3 * x + 1] = src[3 * x + 1];  // green
            dst[3 * x + 2] = src[3 * x];      // red
        }
    }
}

QImage DibSection::toImage() const {
    if (isEmpty()) return {};
    QImage image(width_, height_, QImage::Format_RGB888);
    if (image.isNull()) return {};
    const int stride = bytesPerScanLine();
    for (int row = 0; row < height_; ++row) {
        const std::uint8_t* src =
            pixels_.data() + static_cast<std::size_t>(height_ - 1 - row) * stride;
        std::uint8_t* dst = image.scanLine(row);
        for (int x = 0; x < width_; ++x) {
            dst[3 * x] = src[3 * x + 2];
            dst[3 * x + 1] = src[3 * x + 1];
            dst[3 * x + 2] = src[3 * x];
        }
    }
    return image;
}

std::unique_ptr<DibSection> DibSection::resample(int newHeight, int newWidth) const {
    if (isEmpty()) return nullptr;
    auto out = std::make_unique<DibSection>();
    if (!out->create(newWidth, newHeight)) return nullptr;

    if (newWidth == width_ && newHeight == height_) {
        out->pixels_ = pixels_;
        return out;
    }

    const int srcStride = bytesPerScanLine();
    const int dstStride = out->bytesPerScanLine();
    // Rows and columns are counted as they lie in memory (bottom row first).
    auto at = [&](int row, int col, int channel) -> double {
        return pixels_[static_cast<std::size_t>(row) * srcStride + 3 * col + channel];
    };
    for (int i = 0; i < newHeight; ++i) {
        const float y = static_cast<float>(static_cast<double>(height_ - 1) / newHeight * i);
        // The next row is clamped: a one-row source has no row below its only
        // one, and a rounding of y up to the last row must not step past it.
        const int y0 = std::min(static_cast<int>(y), height_ - 1);
        const int y1 = std::min(y0 + 1, height_ - 1);
        const double fy = y - static_cast<float>(y0);
        for (int j = 0; j < newWidth; ++j) {
            const float x = static_cast<float>(static_cast<double>(width_ - 1) / newWidth * j);
            const int x0 = std::min(static_cast<int>(x), width_ - 1);
            const int x1 = std::min(x0 + 1, width_ - 1);
            const double fx = x - static_cast<float>(x0);
            std::uint8_t* dst =
                out->pixels_.data() + static_cast<std::size_t>(i) * dstStride + 3 * j;
            for (int c = 0; c < 3; ++c) {
                const double left = roundHalfEven(at(y0, x0, c) * (1 - fy) + at(y1, x0, c) * fy);
                const double right = roundHalfEven(at(y0, x1, c) * (1 - fy) + at(y1, x1, c) * fy);
                const double mixed = roundHalfEven(left * (1 - fx) + right * fx);
                dst[c] = static_cast<std::uint8_t>(std::clamp(mixed, 0.0, 255.0));
            }
        }
    }
    return out;
}

bool saveJpeg(const DibSection& dib, const QString& path, int quality, QString* error) {
    QString reason;
    const QImage image = dib.toImage();
    bool ok = false;
    if (image.isNull()) {
        reason = QStringLiteral("There is no picture to save.");
    } else {
        ok = writeImageFile(image, path, "JPG", std::clamp(quality, 0, 100), &reason);
    }
    if (!ok && error) *error = QStringLiteral("Failed to save to JPG ") + path + QLatin1Char('\n') + reason;
    return ok;
}

}  // namespace kv
