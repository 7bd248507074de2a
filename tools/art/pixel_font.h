#pragma once

#include "tools/art/canvas.h"
#include "tools/art/shapes.h"

#include <string_view>

namespace art {

// The two bitmap fonts of our pictures, capital letters only.
enum class PixelFont {
    Bold,  // 10 rows, strokes two pixels wide: the labels of the button faces
    Small, // 7 rows, strokes one pixel wide: the labels printed on the skin
};

// Whether the font has a glyph for the character.
bool HasGlyph(PixelFont font, char letter);
// Rows of a glyph's bitmap.
int FontHeight(PixelFont font);
// Width in pixels of the text as DrawText lays it out, `tracking` empty columns between letters.
int TextWidth(PixelFont font, std::string_view text, int tracking = 1);
// Draws the text with its top-left at (x, y), each set pixel of a glyph in `paint` (which gets
// the pixel's centre). A character that the font lacks is drawn as an empty box, so that a
// missing glyph shows instead of vanishing.
void DrawText(Canvas& canvas, PixelFont font, std::string_view text, int x, int y,
              const Paint& paint, int tracking = 1);

} // namespace art
