// The BMP writer: BITMAPFILEHEADER, BITMAPINFOHEADER, pixel rows.
#include "Bmp.h"

void WriteLE16(uint32_t value, Bytes& out)
{
    out.push_back(static_cast<uint8_t>(value & 0xff));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xff));
}

void WriteLE32(uint32_t value, Bytes& out)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>((value >> shift) & 0xff));
}

Bytes EncodeBmp(const uint8_t* rgb, uint32_t width, uint32_t height)
{
    const uint32_t stride = BmpRowStride(width);
    const uint32_t pixelBytes = stride * height;
    Bytes out;
    out.reserve(54 + pixelBytes);

    out.push_back('B');
    out.push_back('M');
    WriteLE32(54 + pixelBytes, out); // file size
    WriteLE16(0, out);               // reserved
    WriteLE16(0, out);               // reserved
    WriteLE32(54, out);              // offset of the pixel data
    WriteLE32(40, out);              // size of the info header
    WriteLE32(width, out);
    WriteLE32(height, out);          // positive: rows stored bottom-up
    WriteLE16(1, out);               // planes
    WriteLE16(24, out);              // bits per pixel
    WriteLE32(0, out);               // no compression
    WriteLE32(0, out);               // image size
    WriteLE32(2835, out);            // 72 dpi, horizontally
    WriteLE32(2835, out);            // and vertically
    WriteLE32(0, out);               // colours used
    WriteLE32(0, out);               // important colours

    for (uint32_t row = 0; row < height; ++row) {
        const uint8_t* pixel = rgb + static_cast<size_t>(row) * width * 3;
        for (uint32_t x = 0; x < width; ++x, pixel += 3) {
            out.push_back(pixel[2]);
            out.push_back(pixel[1]);
            out.push_back(pixel[0]);
        }
        out.insert(out.end(), width % 4, 0);
    }
    return out;
}
