#include "game/digit_font.h"

#include <array>
#include <string_view>

namespace game {

namespace {

// The small font's regular style, 5 x 9; its '7' is the shape that the reader's first small
// template holds.
constexpr std::array<std::array<std::string_view, 9>, 10> kSmallDigits = {{
    {".###.", "#...#", "#...#", "#..##", "#.#.#", "##..#", "#...#", "#...#", ".###."},
    {"..#..", ".##..", "#.#..", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"},
    {".###.", "#...#", "....#", "....#", "...#.", "..#..", ".#...", "#....", "#####"},
    {".###.", "#...#", "....#", "....#", "..##.", "....#", "....#", "#...#", ".###."},
    {"...#.", "..##.", ".#.#.", "#..#.", "#..#.", "#####", "...#.", "...#.", "...#."},
    {"#####", "#....", "#....", "####.", "....#", "....#", "....#", "#...#", ".###."},
    {"..##.", ".#...", "#....", "####.", "#...#", "#...#", "#...#", "#...#", ".###."},
    {"#####", "....#", "...#.", "..##.", "..#..", "..#..", ".#...", ".#...", ".#..."},
    {".###.", "#...#", "#...#", "#...#", ".###.", "#...#", "#...#", "#...#", ".###."},
    {".###.", "#...#", "#...#", "#...#", ".####", "....#", "....#", "...#.", ".##.."},
}};

struct Point {
    int x;
    int y;
};

// A stroke: a polyline through up to 14 points of the 14 x 26 design grid.
struct Stroke {
    int count;
    Point points[14];
};

struct LargeGlyph {
    int width; // of the design grid, before the stroke's thickness is added
    int strokeCount;
    Stroke strokes[2];
};

constexpr LargeGlyph kLargeRegular[10] = {
    {10,
     1,
     {{11,
       {{5, 0},
        {8, 2},
        {10, 6},
        {10, 16},
        {8, 20},
        {5, 22},
        {2, 20},
        {0, 16},
        {0, 6},
        {2, 2},
        {5, 0}}}}},
    {8, 1, {{3, {{0, 7}, {6, 0}, {6, 22}}}}},
    {10, 1, {{8, {{0, 5}, {2, 1}, {5, 0}, {8, 1}, {10, 5}, {9, 9}, {0, 22}, {10, 22}}}}},
    {10,
     2,
     {{6, {{0, 2}, {4, 0}, {8, 1}, {10, 4}, {9, 8}, {5, 10}}},
      {6, {{5, 10}, {9, 12}, {10, 17}, {8, 21}, {4, 22}, {0, 20}}}}},
    {11, 2, {{3, {{8, 22}, {8, 0}, {0, 15}}}, {2, {{0, 15}, {11, 15}}}}},
    {10, 1, {{9, {{10, 0}, {1, 0}, {0, 9}, {5, 8}, {9, 10}, {10, 15}, {9, 20}, {5, 22}, {0, 20}}}}},
    {10,
     1,
     {{13,
       {{9, 1},
        {5, 0},
        {2, 2},
        {0, 7},
        {0, 16},
        {2, 21},
        {5, 22},
        {8, 21},
        {10, 17},
        {9, 12},
        {5, 10},
        {1, 12},
        {0, 15}}}}},
    {10, 1, {{3, {{0, 0}, {10, 0}, {4, 22}}}}},
    {10,
     2,
     {{9, {{5, 0}, {8, 1}, {9, 4}, {8, 8}, {5, 10}, {2, 8}, {1, 4}, {2, 1}, {5, 0}}},
      {9, {{5, 10}, {9, 12}, {10, 17}, {8, 21}, {5, 22}, {2, 21}, {0, 17}, {1, 12}, {5, 10}}}}},
    {10,
     1,
     {{13,
       {{1, 21},
        {5, 22},
        {8, 20},
        {10, 15},
        {10, 6},
        {8, 1},
        {5, 0},
        {2, 1},
        {0, 5},
        {1, 10},
        {5, 12},
        {9, 10},
        {10, 7}}}}},
};

// The alternate style: a footed 1, an open 4 and a crossed 7; the other digits as above.
constexpr LargeGlyph kLargeAlternate[3] = {
    {10, 2, {{3, {{0, 5}, {5, 0}, {5, 22}}}, {2, {{0, 22}, {10, 22}}}}},
    {11, 2, {{3, {{6, 0}, {0, 15}, {11, 15}}}, {2, {{8, 8}, {8, 22}}}}},
    {10, 2, {{3, {{0, 0}, {10, 0}, {4, 22}}}, {2, {{3, 11}, {9, 11}}}}},
};

const LargeGlyph& LargeGlyphFor(int digit, LargeDigitStyle style) {
    if (style == LargeDigitStyle::Alternate) {
        if (digit == 1) {
            return kLargeAlternate[0];
        }
        if (digit == 4) {
            return kLargeAlternate[1];
        }
        if (digit == 7) {
            return kLargeAlternate[2];
        }
    }
    return kLargeRegular[digit];
}

int ThicknessOf(LargeDigitStyle style) {
    return style == LargeDigitStyle::Regular ? 4 : 3;
}

// Whether (px, py) lies within thickness / 2 of the segment a-b (all in integers).
bool NearSegment(Point a, Point b, int px, int py, int thickness) {
    const long long dx = b.x - a.x;
    const long long dy = b.y - a.y;
    const long long length2 = dx * dx + dy * dy;
    const long long qx = px - a.x;
    const long long qy = py - a.y;
    const long long t = qx * dx + qy * dy;
    const long long th2 = static_cast<long long>(thickness) * thickness;
    if (length2 == 0 || t <= 0) {
        return 4 * (qx * qx + qy * qy) <= th2;
    }
    if (t >= length2) {
        const long long rx = px - b.x;
        const long long ry = py - b.y;
        return 4 * (rx * rx + ry * ry) <= th2;
    }
    const long long cross = qx * dy - qy * dx;
    return 4 * cross * cross <= th2 * length2;
}

int DigitCount(int value) {
    int count = 1;
    while (value >= 10) {
        value /= 10;
        ++count;
    }
    return count;
}

// Calls draw(digit, left) for each digit of value, left to right.
template <typename Draw, typename WidthOf>
void ForEachDigit(int value, int x, int gap, WidthOf widthOf, Draw draw) {
    if (value < 0) {
        value = 0;
    }
    const int count = DigitCount(value);
    int divisor = 1;
    for (int i = 1; i < count; ++i) {
        divisor *= 10;
    }
    for (; divisor > 0; divisor /= 10) {
        const int digit = (value / divisor) % 10;
        draw(digit, x);
        x += widthOf(digit) + gap;
    }
}

} // namespace

int SmallDigitWidth(SmallDigitStyle style) {
    return style == SmallDigitStyle::Regular ? 5 : 6;
}

bool SmallDigitInk(int digit, SmallDigitStyle style, int x, int y) {
    if (digit < 0 || digit > 9 || y < 0 || y >= kSmallDigitHeight || x < 0 ||
        x >= SmallDigitWidth(style)) {
        return false;
    }
    const auto& rows = kSmallDigits[static_cast<std::size_t>(digit)];
    auto regular = [&](int column) {
        return column >= 0 && column < 5 && rows[static_cast<std::size_t>(y)][column] == '#';
    };
    if (style == SmallDigitStyle::Regular) {
        return regular(x);
    }
    // Bold: every stroke one pixel wider to the right.
    return regular(x) || regular(x - 1);
}

int LargeDigitWidth(int digit, LargeDigitStyle style) {
    if (digit < 0 || digit > 9) {
        return 0;
    }
    return LargeGlyphFor(digit, style).width + ThicknessOf(style) + 1;
}

bool LargeDigitInk(int digit, LargeDigitStyle style, int x, int y) {
    if (digit < 0 || digit > 9) {
        return false;
    }
    const LargeGlyph& glyph = LargeGlyphFor(digit, style);
    const int thickness = ThicknessOf(style);
    // The design grid is 22 units high; the glyph is 28 rows, so the grid is stretched by 27/22
    // vertically, kept in integers by working in units of 1/22 row.
    const int margin = thickness / 2;
    const int gx = x - margin;
    for (int s = 0; s < glyph.strokeCount; ++s) {
        const Stroke& stroke = glyph.strokes[s];
        for (int p = 0; p + 1 < stroke.count; ++p) {
            Point a = stroke.points[p];
            Point b = stroke.points[p + 1];
            // Scale y by (28 - thickness - 1) / 22 by scaling x and the point by 22 instead.
            const int span = kLargeDigitHeight - thickness - 1;
            const Point sa{a.x * 22, a.y * span};
            const Point sb{b.x * 22, b.y * span};
            if (NearSegment(sa, sb, gx * 22, (y - margin) * 22, thickness * 22)) {
                return true;
            }
        }
    }
    return false;
}

int SmallNumberWidth(int value, SmallDigitStyle style, int gap) {
    const int count = DigitCount(value < 0 ? 0 : value);
    return count * SmallDigitWidth(style) + (count - 1) * gap;
}

int LargeNumberWidth(int value, LargeDigitStyle style, int gap) {
    int width = -gap;
    ForEachDigit(
        value, 0, gap, [&](int d) { return LargeDigitWidth(d, style); },
        [&](int d, int) { width += LargeDigitWidth(d, style) + gap; });
    return width;
}

void DrawSmallNumber(Canvas& canvas, int x, int y, int value, SmallDigitStyle style, int gap,
                     Pixel ink) {
    ForEachDigit(
        value, x, gap, [&](int) { return SmallDigitWidth(style); },
        [&](int digit, int left) {
            for (int gy = 0; gy < kSmallDigitHeight; ++gy) {
                for (int gx = 0; gx < SmallDigitWidth(style); ++gx) {
                    if (SmallDigitInk(digit, style, gx, gy)) {
                        canvas.Set(left + gx, y + gy, ink);
                    }
                }
            }
        });
}

void DrawLargeNumber(Canvas& canvas, int x, int y, int value, LargeDigitStyle style, int gap,
                     Pixel ink) {
    ForEachDigit(
        value, x, gap, [&](int d) { return LargeDigitWidth(d, style); },
        [&](int digit, int left) {
            for (int gy = 0; gy < kLargeDigitHeight; ++gy) {
                for (int gx = 0; gx < LargeDigitWidth(digit, style); ++gx) {
                    if (LargeDigitInk(digit, style, gx, gy)) {
                        canvas.Set(left + gx, y + gy, ink);
                    }
                }
            }
        });
}

} // namespace game
