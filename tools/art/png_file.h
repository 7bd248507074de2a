#pragma once

#include "tools/art/canvas.h"

#include <cstdint>
#include <vector>

namespace art {

// The canvas as a PNG file (8-bit red, green, blue, alpha; uncompressed deflate blocks), each
// pixel drawn as a zoom x zoom square: for looking at the pictures, not for shipping them.
std::vector<std::uint8_t> EncodePng(const Canvas& canvas, int zoom = 1);

} // namespace art
