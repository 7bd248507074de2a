#pragma once

#include "game/canvas.h"

#include <string_view>

namespace game {

// The capital letters, digits and a few signs of the game's labels, as a 5 x 7 bitmap font.
// Text is drawn with every glyph stretched to cellWidth x cellHeight (nearest pixel), glyphs
// `advance` pixels apart, and an optional one-pixel outline around the ink.
struct TextStyle {
    int cellWidth = 5;
    int cellHeight = 7;
    int advance = 7;
    Pixel fill = 0;
    bool outlined = false;
    Pixel outline = 0;
    // Rows of the fill from the top mix towards `fillBottom` (a gloss); equal to fill for none.
    Pixel fillBottom = 0;
    bool shaded = false;
};

// Width in pixels of the text's ink (outline excluded).
int TextWidth(std::string_view text, const TextStyle& style);

// Draws the text with the top-left corner of its first glyph's cell at (x, y).
void DrawText(Canvas& canvas, int x, int y, std::string_view text, const TextStyle& style);

// Draws the text centred on column cx.
void DrawTextCentred(Canvas& canvas, int cx, int y, std::string_view text, const TextStyle& style);

} // namespace game
