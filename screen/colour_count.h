#pragma once

#include "platform/bitmap.h"
#include "platform/types.h"
#include "screen/image/cx_image.h"

#include <cstdint>

namespace screen {

// The number of pixels whose red, green and blue each lie within `tolerance` of the colour's,
// bounds included. In a palettised image only pixels of exactly the colour count.
std::uint64_t CountColourPixels(const CxImage& image, platform::Colour colour,
                                std::int32_t tolerance);

// The same for a platform bitmap, read into an image first; 0 when it cannot be.
std::uint64_t CountColourPixels(const platform::Bitmap& bitmap, platform::Colour colour,
                                std::int32_t tolerance);

} // namespace screen
