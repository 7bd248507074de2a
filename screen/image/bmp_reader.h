#pragma once

#include "platform/bitmap.h"

#include <cstdint>
#include <span>

namespace screen {

// The most pixels ReadBmpFile hands over (16384 x 16384): far beyond any screen or picture of
// the program, small enough that a hostile header cannot exhaust the memory.
constexpr std::uint64_t kMaxBmpPixels = std::uint64_t{1} << 28;

// Reads a BMP file: uncompressed, 1, 4, 8, 24 or 32 bits per pixel, rows bottom-up or top-down,
// with a BITMAPINFOHEADER or one of its longer successors. Palettised pictures keep their depth
// and hand over palette indexes with the palette the file lists; 24- and 32-bit pictures hand
// over colours. Returns false, leaving `out` empty, for anything truncated, inconsistent or
// larger than kMaxBmpPixels.
bool ReadBmpFile(std::span<const std::uint8_t> file, platform::Bitmap& out);

} // namespace screen
