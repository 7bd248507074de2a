#pragma once

#include "game/canvas.h"

namespace game {

// The two digit fonts of the game, drawn as bitmaps.
//
// The small font (score and tokens on the end-of-game screen) is 5 x 9 pixels in its regular
// style and 6 x 9 in its bold style. The large font (card and reel numbers) is drawn from
// strokes: about 16 x 28 pixels in its regular style, with thinner strokes and other shapes of
// 1, 4 and 7 in its alternate style. Every glyph keeps at least one blank column to its
// neighbours, so a reader can split a number into digits.
enum class SmallDigitStyle { Regular, Bold };
enum class LargeDigitStyle { Regular, Alternate };

// Width and height of a small glyph's ink box; `digit` 0 to 9.
int SmallDigitWidth(SmallDigitStyle style);
constexpr int kSmallDigitHeight = 9;
// Whether the small glyph has ink at (x, y) of its ink box.
bool SmallDigitInk(int digit, SmallDigitStyle style, int x, int y);

// Width and height of a large glyph's ink box.
int LargeDigitWidth(int digit, LargeDigitStyle style);
constexpr int kLargeDigitHeight = 28;
// Whether the large glyph has ink at (x, y) of its ink box.
bool LargeDigitInk(int digit, LargeDigitStyle style, int x, int y);

// Width in pixels of `value` written in the font, with `gap` blank columns between digits.
int SmallNumberWidth(int value, SmallDigitStyle style, int gap);
int LargeNumberWidth(int value, LargeDigitStyle style, int gap);

// Draws a non-negative number with its top-left ink corner at (x, y).
void DrawSmallNumber(Canvas& canvas, int x, int y, int value, SmallDigitStyle style, int gap,
                     Pixel ink);
void DrawLargeNumber(Canvas& canvas, int x, int y, int value, LargeDigitStyle style, int gap,
                     Pixel ink);

} // namespace game
