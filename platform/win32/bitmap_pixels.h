#pragma once

#include "platform/bitmap.h"

#include <cstdint>
#include <windows.h>

namespace platform::win32 {

// The largest picture read into memory: a side of 32767 pixels and 2^25 pixels in all (128 MB
// of colours). Larger ones fail like a bitmap that cannot be created.
constexpr std::int32_t kMaxBitmapSide = 32767;
constexpr std::int64_t kMaxBitmapPixels = std::int64_t{1} << 25;

bool IsReadableSize(std::int64_t width, std::int64_t height);

// Reads the pixels of a bitmap that is not selected into any device context (GetDIBits with
// DIB_RGB_COLORS on `dc`). `deviceDepth` is the bits per pixel of the device the bitmap belongs
// to and goes into `out.bitsPerPixel`: above 8, the pixels are fetched at 24 bits as colours;
// at 8 or below, at that depth rounded up to 1, 4 or 8, as indexes into the palette of 2, 16 or
// 256 entries that comes with them. Returns false, leaving `out` empty, when the bitmap cannot
// be read.
bool ReadBitmapPixels(HDC dc, HBITMAP bitmap, int deviceDepth, Bitmap& out);

} // namespace platform::win32
