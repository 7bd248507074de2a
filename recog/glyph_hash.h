#pragma once

#include "screen/image/cx_image.h"

#include <cstdint>

namespace recog {

// A label of a glyph picture that tells dumped glyphs apart: a CRC-32 style sum over the rows
// from the top, each row's 3 x width pixel bytes in the order blue, green, red, with the
// complement taken after every byte and no final inversion. Meant for 24-bit pictures.
std::uint32_t GlyphHash(const screen::CxImage& box);

} // namespace recog
