#pragma once

#include "tools/art/canvas.h"

#include <cstdint>
#include <span>
#include <vector>

namespace art {

// An icon file holding each canvas as one 32-bit image with alpha, in the given order: the
// 6-byte directory header, one 16-byte entry per image, then per image a BITMAPINFOHEADER whose
// height counts both masks (twice the picture's), the colour rows (blue, green, red, alpha,
// bottom row first) and the 1-bit AND mask (set where the pixel is fully transparent, rows padded
// to 4 bytes). Pictures must be 1 to 256 pixels on a side; empty when one is not.
std::vector<std::uint8_t> EncodeIco(std::span<const Canvas> images);

} // namespace art
