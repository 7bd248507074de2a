#include "game/letter_font.h"

#include <array>
#include <cstddef>
#include <vector>

namespace game {

namespace {

struct LetterGlyph {
    char ch;
    std::array<std::string_view, 7> rows;
};

constexpr LetterGlyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {':', {".....", "..#..", "..#..", ".....", "..#..", "..#..", "....."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
};

const LetterGlyph* GlyphFor(char ch) {
    for (const LetterGlyph& glyph : kGlyphs) {
        if (glyph.ch == ch) {
            return &glyph;
        }
    }
    return nullptr;
}

bool GlyphInk(const LetterGlyph& glyph, const TextStyle& style, int x, int y) {
    if (x < 0 || y < 0 || x >= style.cellWidth || y >= style.cellHeight) {
        return false;
    }
    const int sx = x * 5 / style.cellWidth;
    const int sy = y * 7 / style.cellHeight;
    return glyph.rows[static_cast<std::size_t>(sy)][static_cast<std::size_t>(sx)] == '#';
}

} // namespace

int TextWidth(std::string_view text, const TextStyle& style) {
    if (text.empty()) {
        return 0;
    }
    return static_cast<int>(text.size() - 1) * style.advance + style.cellWidth;
}

void DrawText(Canvas& canvas, int x, int y, std::string_view text, const TextStyle& style) {
    // The ink of the whole text first, so that outlines never cover a neighbour's fill.
    const int width = TextWidth(text, style) + 2;
    const int height = style.cellHeight + 2;
    std::vector<char> ink(static_cast<std::size_t>(width * height), 0);
    auto inkAt = [&](int ix, int iy) -> char& {
        return ink[static_cast<std::size_t>(iy * width + ix)];
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const LetterGlyph* glyph = GlyphFor(text[i]);
        if (glyph == nullptr) {
            continue;
        }
        const int left = static_cast<int>(i) * style.advance;
        for (int gy = 0; gy < style.cellHeight; ++gy) {
            for (int gx = 0; gx < style.cellWidth; ++gx) {
                if (GlyphInk(*glyph, style, gx, gy)) {
                    inkAt(left + gx + 1, gy + 1) = 1;
                }
            }
        }
    }
    if (style.outlined) {
        for (int iy = 0; iy < height; ++iy) {
            for (int ix = 0; ix < width; ++ix) {
                if (inkAt(ix, iy) != 0) {
                    continue;
                }
                bool near = false;
                for (int dy = -1; dy <= 1 && !near; ++dy) {
                    for (int dx = -1; dx <= 1 && !near; ++dx) {
                        const int nx = ix + dx;
                        const int ny = iy + dy;
                        near =
                            nx >= 0 && ny >= 0 && nx < width && ny < height && inkAt(nx, ny) != 0;
                    }
                }
                if (near) {
                    canvas.Set(x + ix - 1, y + iy - 1, style.outline);
                }
            }
        }
    }
    for (int iy = 0; iy < height; ++iy) {
        const Pixel fill = style.shaded
                               ? Mix(style.fill, style.fillBottom, iy - 1, style.cellHeight - 1)
                               : style.fill;
        for (int ix = 0; ix < width; ++ix) {
            if (inkAt(ix, iy) != 0) {
                canvas.Set(x + ix - 1, y + iy - 1, fill);
            }
        }
    }
}

void DrawTextCentred(Canvas& canvas, int cx, int y, std::string_view text, const TextStyle& style) {
    DrawText(canvas, cx - TextWidth(text, style) / 2, y, text, style);
}

} // namespace game
