#pragma once

#include "platform/types.h"
#include "screen/image/cx_image.h"

#include <cstdint>

namespace recog {

// Reduces the picture to two exact colours: every pixel whose red, green and blue each lie
// within `tolerance` of the ink's (both ends included) becomes exactly `ink`, every other pixel
// exactly `background`. A palettised picture is first turned into a 24-bit one. Returns whether
// any pixel became ink.
bool BinariseByColour(screen::CxImage& image, platform::Colour ink, platform::Colour background,
                      std::int32_t tolerance);

} // namespace recog
