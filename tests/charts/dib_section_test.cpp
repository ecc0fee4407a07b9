// The 24-bit bitmap that carries a captured picture to the JPEG writer, and
// the writer itself.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <cstdint>
#include <limits>

#include "charts/dib_section.h"
#include "charts/image_file.h"

namespace kv {
namespace {

// Each row takes 3 bytes a pixel, rounded up to a multiple of 4: width 3 needs 9 bytes and gets
// 12, width 4 needs exactly 12, width 5 needs 15 and gets 16. Zero and negative widths give 0, and
// create is only tried for positive widths.
TEST(DibSectionTest, RowsArePaddedToWholeWords) {
    struct Case {
        int width;
        int bytes;
    };
    const Case cases[] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {0, 0}, {-3, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(DibSection::bytesPerScanLineFor(c.width), c.bytes) << "width " << c.width;
        DibSection dib;
        if (c.width > 0) {
            ASSERT_TRUE(dib.create(c.width, 1));
            EXPECT_EQ(dib.bytesPerScanLine(), c.bytes) << "width " << c.width;
        }
    }
}

// Five pixels need 15 bytes, padded to 16, which leaves one pad byte; two such rows make 32 bytes.
TEST(DibSectionTest, FiveByTwoHasOnePadByteAndThirtyTwoBytes) {
    DibSection dib;
    ASSERT_TRUE(dib.create(5, 2));
    EXPECT_EQ(dib.width(), 5);
    EXPECT_EQ(dib.height(), 2);
    EXPECT_EQ(dib.bytesPerScanLine() - 3 * dib.width(), 1);
    EXPECT_EQ(dib.sizeImage(), 32u);
    ASSERT_NE(dib.dibSectionBitsPtr(), nullptr);
}

// Each object first holds a 4 x 4 bitmap, so the checks below also show that a failed create
// releases it. At 100000 x 100000, 300,000 bytes a row times 100,000 rows is 3e10 bytes, more than
// a 32-bit count holds.
TEST(DibSectionTest, SizesThatCannotBeHeldLeaveItEmpty) {
    const int big = std::numeric_limits<int>::max();
    const int sizes[][2] = {{0, 5}, {5, 0}, {-1, 3}, {3, -1}, {big, 1}, {100000, 100000}};
    for (const auto& s : sizes) {
        DibSection dib;
        ASSERT_TRUE(dib.create(4, 4));
        EXPECT_FALSE(dib.create(s[0], s[1])) << s[0] << " x " << s[1];
        // A failed create also frees what the object held before.
        EXPECT_TRUE(dib.isEmpty());
        EXPECT_EQ(dib.width(), 0);
        EXPECT_EQ(dib.dibSectionBitsPtr(), nullptr);
    }
}

// Top row red, green; bottom row blue, white.
QImage fourColours() {
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 255, 0));
    image.setPixel(0, 1, qRgb(0, 0, 255));
    image.setPixel(1, 1, qRgb(255, 255, 255));
    return image;
}

// Two pixels take 6 bytes, padded to 8, so each row ends in two zero bytes. Converting back with
// toImage must restore the original top-down picture.
TEST(DibSectionTest, PictureIsStoredBottomUpInBlueGreenRedOrder) {
    DibSection dib;
    dib.createFromPicture(fourColours());
    ASSERT_EQ(dib.width(), 2);
    ASSERT_EQ(dib.height(), 2);
    ASSERT_EQ(dib.bytesPerScanLine(), 8);
    const std::uint8_t* p = dib.dibSectionBitsPtr();
    const std::uint8_t expected[16] = {
        255, 0, 0, 255, 255, 255, 0, 0,  // bottom row first: blue, white, padding
        0, 0, 255, 0, 255, 0, 0, 0,      // then the top row: red, green, padding
    };
    for (int i = 0; i < 16; ++i) EXPECT_EQ(p[i], expected[i]) << "byte " << i;
    EXPECT_EQ(dib.toImage().convertToFormat(QImage::Format_RGB32), fourColours());
}

// The bitmap held a 3 x 3 picture beforehand, so this shows that a null picture clears it.
TEST(DibSectionTest, NullPictureLeavesItEmpty) {
    DibSection dib;
    ASSERT_TRUE(dib.create(3, 3));
    dib.createFromPicture(QImage());
    EXPECT_TRUE(dib.isEmpty());
    EXPECT_TRUE(dib.toImage().isNull());
}

// Sets blue, green and red of pixel (row, col), rows counted in memory order.
void setPixel(DibSection& dib, int row, int col, int b, int g, int r) {
    // Row 0 is the first row in memory, which is the picture's bottom row. For example, row 1,
    // column 2 of a 3-wide bitmap is byte 1 x 12 + 6 = 18.
    std::uint8_t* p = dib.dibSectionBitsPtr() + row * dib.bytesPerScanLine() + 3 * col;
    p[0] = static_cast<std::uint8_t>(b);
    p[1] = static_cast<std::uint8_t>(g);
    p[2] = static_cast<std::uint8_t>(r);
}

// Channel c is 0 for blue, 1 for green and 2 for red.
int channel(const DibSection& dib, int row, int col, int c) {
    return dib.dibSectionBitsPtr()[row * dib.bytesPerScanLine() + 3 * col + c];
}

// resample takes rows first and then columns, so (2, 3) keeps the 3-wide, 2-high size. The loop
// also compares the pad bytes. The fill values wrap modulo 256 through the cast.
TEST(DibSectionResampleTest, SameSizeIsAnExactCopy) {
    DibSection dib;
    ASSERT_TRUE(dib.create(3, 2));
    for (int i = 0; i < static_cast<int>(dib.sizeImage()); ++i)
        dib.dibSectionBitsPtr()[i] = static_cast<std::uint8_t>(i * 7 + 1);
    auto copy = dib.resample(2, 3);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->sizeImage(), dib.sizeImage());
    for (std::size_t i = 0; i < dib.sizeImage(); ++i)
        EXPECT_EQ(copy->dibSectionBitsPtr()[i], dib.dibSectionBitsPtr()[i]);
}

TEST(DibSectionResampleTest, MixesRowsWithHalvesRoundedToEven) {
    // 3 x 2 to 2 x 2: columns step by 1 (x = 0, 1), rows by 0.5 (y = 0, 0.5).
    DibSection dib;
    ASSERT_TRUE(dib.create(3, 2));
    const int row0[3] = {10, 20, 30};
    const int row1[3] = {23, 40, 61};
    // Green holds 255 minus blue, so rounding is also checked on a second channel whose halves
    // fall differently.
    for (int x = 0; x < 3; ++x) {
        setPixel(dib, 0, x, row0[x], 255 - row0[x], 0);
        setPixel(dib, 1, x, row1[x], 255 - row1[x], 0);
    }
    auto out = dib.resample(2, 2);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->width(), 2);
    EXPECT_EQ(out->height(), 2);
    EXPECT_EQ(channel(*out, 0, 0, 0), 10);
    EXPECT_EQ(channel(*out, 0, 1, 0), 20);
    EXPECT_EQ(channel(*out, 1, 0, 0), 16);  // (10 + 23) / 2 = 16.5 -> 16
    // At y = 0.5 and x = 1, the values 20 and 40 mix to exactly 30, so no rounding is involved.
    EXPECT_EQ(channel(*out, 1, 1, 0), 30);
    EXPECT_EQ(channel(*out, 1, 0, 1), 238);  // (245 + 232) / 2 = 238.5 -> 238
    EXPECT_EQ(channel(*out, 1, 1, 2), 0);
}

// Both halves round down to the even neighbour: 0 and 101 give 50.5, which becomes 50, and 101 and
// 200 give 150.5, which becomes 150.
TEST(DibSectionResampleTest, OneRowSourceMixesColumnsWithoutLeavingTheBitmap) {
    // 3 x 1 to 4 x 1: x = 0, 0.5, 1, 1.5; there is no second source row.
    DibSection dib;
    ASSERT_TRUE(dib.create(3, 1));
    const int values[3] = {0, 101, 200};
    for (int x = 0; x < 3; ++x) setPixel(dib, 0, x, values[x], values[x], values[x]);
    auto out = dib.resample(1, 4);
    ASSERT_NE(out, nullptr);
    const int expected[4] = {0, 50, 101, 150};  // 50.5 -> 50, 150.5 -> 150
    for (int j = 0; j < 4; ++j)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(channel(*out, 0, j, c), expected[j]) << j;
}

// An empty source, or any size that is zero or negative, gives a null pointer rather than an empty
// bitmap.
TEST(DibSectionResampleTest, EmptySourceOrSizeGivesNone) {
    DibSection empty;
    EXPECT_EQ(empty.resample(2, 2), nullptr);
    DibSection dib;
    ASSERT_TRUE(dib.create(2, 2));
    EXPECT_EQ(dib.resample(0, 2), nullptr);
    EXPECT_EQ(dib.resample(2, -1), nullptr);
}

// Top half red, bottom half blue.
QImage redOverBlue(int width, int height) {
    // Rows above height / 2 are red. At height 20, rows 0 to 9 are red and rows 10 to 19 are blue.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, y < height / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    return image;
}

// Each channel may differ by up to 39, because JPEG encoding is lossy.
bool nearly(QRgb actual, QRgb expected) {
    return std::abs(qRed(actual) - qRed(expected)) < 40 &&
           std::abs(qGreen(actual) - qGreen(expected)) < 40 &&
           std::abs(qBlue(actual) - qBlue(expected)) < 40;
}

// A width of 37 needs 111 bytes a row, padded to 112, so the writer must skip the pad byte. The
// probes at rows 2 and 17 lie away from the colour edge at row 10, and red at the top shows the
// bottom-up rows were turned upright.
TEST(SaveJpegTest, WritesAnUprightJpegOfTheBitmapsSize) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DibSection dib;
    dib.createFromPicture(redOverBlue(37, 20));
    const QString path = dir.filePath("pic.jpg");
    QString error;
    ASSERT_TRUE(saveJpeg(dib, path, 90, &error)) << error.toStdString();
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage back = reader.read();
    ASSERT_EQ(back.size(), QSize(37, 20));
    EXPECT_TRUE(nearly(back.pixel(18, 2), qRgb(255, 0, 0)));
    EXPECT_TRUE(nearly(back.pixel(18, 17), qRgb(0, 0, 255)));
}

// Returns an empty array when the file cannot be opened, so a missing file never matches expected
// content.
QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The error text must begin with "Failed to save to JPG", then the path and a newline. The old
// bytes must survive unchanged.
TEST(SaveJpegTest, EmptyBitmapFailsAndKeepsTheExistingFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("old.jpg");
    writeFile(path, "the old picture");
    DibSection empty;
    QString error;
    EXPECT_FALSE(saveJpeg(empty, path, 90, &error));
    EXPECT_TRUE(error.startsWith("Failed to save to JPG " + path + "\n")) << error.toStdString();
    EXPECT_EQ(readAll(path), QByteArray("the old picture"));
}

// The listing includes hidden files and must hold only old.bmp, so the failed write leaves no
// temporary file behind.
TEST(ImageFileTest, FailedEncodingKeepsTheExistingFileAndLeavesNoTemporaryFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("old.bmp");
    writeFile(path, "the old picture");
    QString reason;
    EXPECT_FALSE(writeImageFile(redOverBlue(4, 4), path, "no-such-format", -1, &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(readAll(path), QByteArray("the old picture"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.bmp"});
}

}  // namespace
}  // namespace kv
