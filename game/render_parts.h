#pragma once

#include "game/canvas.h"
#include "game/game_view.h"
#include "game/layout.h"
#include "game/letter_font.h"

#include <string_view>

namespace game {

// Colours shared by several screens.
namespace colours {
constexpr Pixel kOrangeEdge = Rgb(255, 150, 0);
constexpr Pixel kRailNavy = Rgb(10, 46, 64);
constexpr Pixel kPanelInk = Rgb(33, 33, 33);
constexpr Pixel kGold = Rgb(255, 206, 64);
constexpr Pixel kGoldDeep = Rgb(236, 150, 20);
constexpr Pixel kWhite = Rgb(255, 255, 255);
constexpr Pixel kCream = Rgb(255, 246, 222);
} // namespace colours

// The page behind every screen: a night-sky gradient with soft glows, the title and the
// wallet along the top, and the site's rail with the home icon on the right.
void DrawPage(const GameView& view, Canvas& canvas);

// A raised panel: a rounded body with a gradient and a rim.
void DrawPanel(Canvas& canvas, Box box, int radius, Pixel rim, Pixel top, Pixel bottom);

// A bar button: a rounded outline in `edge`, `edgeRows` rows of it along the top and bottom,
// a bevel of `bevelColumns` columns at each end of the face, and the face's vertical gradient
// between.
struct BarButtonLook {
    Pixel edge;
    int edgeRows;
    Pixel bevel;
    int bevelColumns;
    Pixel faceTop;
    Pixel faceBottom;
};
void DrawBarButton(Canvas& canvas, Box box, const BarButtonLook& look);

// A rounded, pill-shaped button: a ring of `ringWidth` in `ring` around a face with a vertical
// gradient; the ends are half circles.
void DrawPillButton(Canvas& canvas, Box box, int ringWidth, Pixel ring, Pixel faceTop,
                    Pixel faceBottom);

// Text styles.
TextStyle PlainText(Pixel fill, int cellWidth, int cellHeight, int advance);
TextStyle OutlinedText(Pixel fill, Pixel outline, int cellWidth, int cellHeight, int advance);
// The big gold title lettering.
TextStyle TitleText(int cellWidth, int cellHeight, int advance);

// A sparkle: a small four-pointed star.
void DrawSparkle(Canvas& canvas, int cx, int cy, int size, Pixel colour);

// The integer sine of an angle in 1/16 degree, scaled by 1024 (a rational approximation, the
// same on every host).
int SineQ10(int angleSixteenths);
int CosineQ10(int angleSixteenths);

} // namespace game
