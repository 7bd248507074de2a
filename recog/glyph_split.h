#pragma once

#include "platform/types.h"
#include "screen/image/cx_image.h"

#include <cstdint>
#include <span>
#include <vector>

namespace recog {

// Splitting a two-colour picture into glyphs at blank columns. A column is blank when none of
// its pixels is exactly the ink colour.

// The blank column just left of the next glyph at or after column x: the columns from x on are
// walked; once a blank column has been seen, the first column with ink ends the walk and its
// left neighbour is returned. A glyph touching column x without a blank column before it is
// therefore skipped. -1 when the columns run out.
std::int32_t FindGlyphStart(const screen::CxImage& image, platform::Colour ink, std::int32_t x);

// The first blank column at or after column x; -1 when there is none, so a glyph that reaches
// the right edge is not read.
std::int32_t FindGlyphEnd(const screen::CxImage& image, platform::Colour ink, std::int32_t x);

// For each column of a 24-bit picture, 1 when it holds a pixel of the ink colour: worked out
// once, row by row, for the two searches below.
std::vector<std::uint8_t> InkColumns(const screen::CxImage& image, platform::Colour ink);
// FindGlyphStart and FindGlyphEnd on those columns.
std::int32_t FindGlyphStart(std::span<const std::uint8_t> inkColumns, std::int32_t x);
std::int32_t FindGlyphEnd(std::span<const std::uint8_t> inkColumns, std::int32_t x);

// The first pixel equal to `colour` among columns [left, right] and rows [top, bottom]: rows one
// by one, downward from `top` or upward from `bottom`, each row left to right. (-1, -1) when
// there is none. The ranges are clipped to the picture.
platform::Point FindFirstPixel(const screen::CxImage& image, platform::Colour colour,
                               std::int32_t left, std::int32_t right, std::int32_t top,
                               std::int32_t bottom, bool upward);

// A copy of the 24-bit picture's region from (left, top) to (right, bottom), both corners
// included; empty when the region is empty or not inside the picture.
screen::CxImage CropImage(const screen::CxImage& image, std::int32_t left, std::int32_t top,
                          std::int32_t right, std::int32_t bottom);

} // namespace recog
