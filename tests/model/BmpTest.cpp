// The BMP encoder: header fields, row padding, pixel order and byte order.
#include "model/Bmp.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each byte is widened to uint32_t before its shift, so a top byte of 0x80 or more cannot run into
// the sign bit of an int. The bytes 36 00 00 00 read as 54.
uint32_t Read32(const Bytes& b, size_t at)
{
    return uint32_t(b.at(at)) | uint32_t(b.at(at + 1)) << 8 | uint32_t(b.at(at + 2)) << 16 | uint32_t(b.at(at + 3)) << 24;
}

uint32_t Read16(const Bytes& b, size_t at)
{
    return uint32_t(b.at(at)) | uint32_t(b.at(at + 1)) << 8;
}

// A W×H image, bottom row first, whose every byte tells where it came from.
std::vector<uint8_t> PatternImage(uint32_t w, uint32_t h)
{
    std::vector<uint8_t> rgb(size_t(w) * h * 3);
    // Alone, k * 7 would repeat every 256 bytes; the k / 251 term breaks that cycle. Neighbouring
    // channels differ by 7 or 8, so swapped red and blue show up.
    for (size_t k = 0; k < rgb.size(); ++k)
        rgb[k] = static_cast<uint8_t>(k * 7 + k / 251 + 1);
    return rgb;
}

} // namespace

TEST(BmpTest, LittleEndianWriters)
{
    // The writers append, so the four calls are checked as one run of 2 + 2 + 4 + 4 bytes.
    Bytes out;
    WriteLE16(0x1234, out);
    WriteLE16(0xabcdef01, out); // only the low 16 bits
    WriteLE32(0x12345678, out);
    WriteLE32(0xfffffffe, out);
    EXPECT_EQ(out, (Bytes{ 0x34, 0x12, 0x01, 0xef, 0x78, 0x56, 0x34, 0x12, 0xfe, 0xff, 0xff, 0xff }));
}

TEST(BmpTest, HeaderFields)
{
    struct Case { uint32_t w, h; };
    const Case cases[] = { { 1, 1 }, { 3, 2 }, { 700, 555 }, { 641, 3 }, { 2, 1000 } };
    for (const Case& c : cases) {
        const std::vector<uint8_t> rgb = PatternImage(c.w, c.h);
        const Bytes bmp = EncodeBmp(rgb.data(), c.w, c.h);
        // Worked out apart from BmpRowStride, which is compared with it at the end of the loop.
        // Width 3 has 9 bytes of pixels: (9 + 3) / 4 * 4 = 12.
        const uint32_t stride = (3 * c.w + 3) / 4 * 4;
        ASSERT_EQ(bmp.size(), 54 + size_t(stride) * c.h) << c.w << "x" << c.h;
        EXPECT_EQ(bmp[0], 'B');
        EXPECT_EQ(bmp[1], 'M');
        EXPECT_EQ(Read32(bmp, 2), bmp.size());
        EXPECT_EQ(Read16(bmp, 6), 0u);
        EXPECT_EQ(Read16(bmp, 8), 0u);
        // Pixels start after the 14-byte file header and the 40-byte info header.
        EXPECT_EQ(Read32(bmp, 10), 54u);
        EXPECT_EQ(Read32(bmp, 14), 40u);
        EXPECT_EQ(Read32(bmp, 18), c.w);
        // A positive height tells a BMP reader that the bottom row comes first.
        EXPECT_EQ(Read32(bmp, 22), c.h);
        EXPECT_EQ(Read16(bmp, 26), 1u);
        EXPECT_EQ(Read16(bmp, 28), 24u);
        EXPECT_EQ(Read32(bmp, 30), 0u);
        EXPECT_EQ(Read32(bmp, 34), 0u);
        // Pixels per metre, across and then down: 72 per inch is 72 / 0.0254 = 2834.6, rounded.
        EXPECT_EQ(Read32(bmp, 38), 2835u);
        EXPECT_EQ(Read32(bmp, 42), 2835u);
        EXPECT_EQ(Read32(bmp, 46), 0u);
        EXPECT_EQ(Read32(bmp, 50), 0u);
        EXPECT_EQ(BmpRowStride(c.w), stride);
    }
}

TEST(BmpTest, RowsArePaddedWithZerosToAMultipleOfFour)
{
    struct Case { uint32_t w, stride, padding; };
    // The padding equals the width modulo 4, because 3 * w + w is a multiple of 4. Both groups of
    // widths cover all four remainders.
    const Case cases[] = {
        { 640, 1920, 0 }, { 641, 1924, 1 }, { 642, 1928, 2 }, { 643, 1932, 3 },
        { 1, 4, 1 }, { 2, 8, 2 }, { 3, 12, 3 }, { 4, 12, 0 },
    };
    const uint32_t h = 3;
    for (const Case& c : cases) {
        EXPECT_EQ(BmpRowStride(c.w), c.stride) << "width " << c.w;
        const std::vector<uint8_t> rgb = PatternImage(c.w, h);
        const Bytes bmp = EncodeBmp(rgb.data(), c.w, h);
        ASSERT_EQ(bmp.size(), 54 + size_t(c.stride) * h) << "width " << c.w;
        for (uint32_t row = 0; row < h; ++row) {
            const size_t rowStart = 54 + size_t(row) * c.stride;
            // Every pixel, blue green red, from the same row of the input.
            for (uint32_t x = 0; x < c.w; ++x) {
                // Input rows have no padding: at width 641, row 1 starts at byte 1923 here but at
                // 54 + 1924 in the file.
                const size_t in = (size_t(row) * c.w + x) * 3;
                const size_t out = rowStart + 3 * x;
                ASSERT_EQ(bmp[out], rgb[in + 2]) << "width " << c.w << " row " << row << " x " << x;
                ASSERT_EQ(bmp[out + 1], rgb[in + 1]) << "width " << c.w << " row " << row << " x " << x;
                ASSERT_EQ(bmp[out + 2], rgb[in]) << "width " << c.w << " row " << row << " x " << x;
            }
            for (uint32_t k = 0; k < c.padding; ++k)
                EXPECT_EQ(bmp[rowStart + 3 * c.w + k], 0) << "width " << c.w << " row " << row;
        }
    }
}

TEST(BmpTest, EmptyImageIsJustTheHeaders)
{
    // With no pixels to read, a null pointer has to be accepted.
    const Bytes bmp = EncodeBmp(nullptr, 0, 0);
    ASSERT_EQ(bmp.size(), 54u);
    EXPECT_EQ(Read32(bmp, 2), 54u);
    EXPECT_EQ(Read32(bmp, 18), 0u);
    EXPECT_EQ(Read32(bmp, 22), 0u);
}

// The read-back comes bottom row first, and so does the file: a red pixel at
// the bottom left of the view is the first pixel stored.
TEST(BmpTest, BottomLeftRedPixelIsStoredFirst)
{
    const uint32_t w = 5, h = 4;
    std::vector<uint8_t> rgb(w * h * 3, 0);
    rgb[0] = 255; // bottom-left: red
    // (3 * 5 + 4) * 3 + 2 = 59, the last byte of the 60.
    rgb[(size_t(h - 1) * w + (w - 1)) * 3 + 2] = 255; // top-right: blue
    const Bytes bmp = EncodeBmp(rgb.data(), w, h);
    const uint32_t stride = BmpRowStride(w);
    // Blue and green come first in the file, so the red 255 is the third byte.
    EXPECT_EQ(bmp[54], 0);
    EXPECT_EQ(bmp[55], 0);
    EXPECT_EQ(bmp[56], 255);
    const size_t topRight = 54 + size_t(h - 1) * stride + 3 * (w - 1);
    EXPECT_EQ(bmp[topRight], 255);
    EXPECT_EQ(bmp[topRight + 1], 0);
    EXPECT_EQ(bmp[topRight + 2], 0);
    // The count takes in the row padding too, so a stray byte anywhere after the headers fails the
    // test.
    size_t nonZero = 0;
    for (size_t k = 54; k < bmp.size(); ++k)
        nonZero += bmp[k] != 0;
    EXPECT_EQ(nonZero, 2u);
}
