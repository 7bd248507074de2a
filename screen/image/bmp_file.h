#pragma once

#include "screen/image/cx_image.h"

#include <cstdint>
#include <span>
#include <vector>

namespace screen {

// The size of the BITMAPFILEHEADER that starts a BMP file.
constexpr std::uint32_t kBmpFileHeaderSize = 14;

// The image as a BMP file: the 14-byte file header (type "BM", file size, two reserved words 0,
// offset of the pixels = 14 + 40 + 4 x palette entries) followed by the image's block as held.
// Empty for an empty image, or one too large for the file header's 32-bit size.
std::vector<std::uint8_t> EncodeBmp(const CxImage& image);

// Reads a BMP file (ReadBmpFile tells which) into an image. 32-bit pictures become
// 24-bit images; palettised ones keep their depth and palette. Anything truncated, oversized or
// inconsistent yields an empty image.
CxImage DecodeBmp(std::span<const std::uint8_t> file);

} // namespace screen
