// Uncompressed 24-bit BMP encoding: 54 bytes of headers, then bottom-up rows
// of blue-green-red pixels padded to a multiple of 4 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

using Bytes = std::vector<uint8_t>;

void WriteLE16(uint32_t value, Bytes& out);
void WriteLE32(uint32_t value, Bytes& out);

// Length of one stored row: 3·W rounded up to a multiple of 4.
inline uint32_t BmpRowStride(uint32_t width) { return 3 * width + width % 4; }

// Encodes a W×H image given as tightly packed RGB rows, bottom row first
// (what glReadPixels returns at pack alignment 1).
Bytes EncodeBmp(const uint8_t* rgbBottomUp, uint32_t width, uint32_t height);
